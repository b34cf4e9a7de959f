/*
 * Runs the rail window's procedure through its steps: the sensor check, the catenary points (phase
 * 2), the manual sections (3), the automatic series (4) and the manual check (5). Laser readings
 * are asynchronous here. Demande_Lecture records in m.lecture what the reply must continue with,
 * and Reponse_Lecture_Laser clears it and runs that continuation (Suite_Validation, Suite_Point or
 * the series' section). Only one reading is ever pending. Boxes are guarded by Sous_Garde,
 * dans_tick and garde_plein, because their loops dispatch ticks and clicks again. The end handlers
 * call Relache again with pseudo-click codes, and the state lives in m.rail and m.d.
 */
#include "sites/alignment/procedure_rail.h"

#include <cstring>

#include "core/param.h"
#include "sites/alignment/moindres_carres.h"

namespace {

// The window's actions, each an exchange with the parameter record.
struct Fenetre {
    ProcedureRail& m;
    SortiesRail& s;

    template <typename F>
    auto Appelle(F f) {
        // The Appel guard spans only the one window call, and the lambda's result, or void, passes
        // through unchanged.
        Appel<ProcedureRail> a(m);
        return f();
    }
    void Dessine(DessinRail quoi, int argument = 0) {
        Appelle([&] { s.Dessine(quoi, argument); });
    }
    void Invalide(RegionRail region, int argument = 0) {
        Appelle([&] { s.Invalide(region, argument); });
    }
    void Repeint() {
        Appelle([&] { s.Repeint(); });
    }
    void Zones_Fin_De_Serie() {
        Appelle([&] { s.Zones_Fin_De_Serie(); });
    }
    int Demande(QuestionRail q) {
        return Appelle([&] { return s.Demande(q); });
    }
    void Ecrit_Bloc() {
        Appelle([&] { s.Ecrit_Bloc(); });
    }
    void Refuse(RefusRail r, double valeur = 0) {
        // Unlike the target window, the refusal also carries m.dans_tick, which is true during a
        // tick of the series and while a series reading's reply is handled.
        Appelle([&] { s.Refuse(r, valeur, m.dans_tick); });
    }
    void Bip() {
        Appelle([&] { s.Bip(); });
    }
    void Service(ServiceRail service) {
        Appelle([&] { s.Service(service); });
    }
    void Demande_Lecture_Laser() {
        Appelle([&] { s.Demande_Lecture_Laser(); });
    }
    EntreesRail Capteurs() {
        return Appelle([&] { return s.Capteurs(); });
    }
    bool Sature(const PaireSaturation& p) {
        return Appelle([&] { return s.Sature(p); });
    }
};

// Asks the meter for one reading, whose reply goes on with `suite`; false,
// nothing asked, while one is pending.
bool Demande_Lecture(Fenetre& f, SuiteLecture suite, int point = 0, bool appui = false) {
    ProcedureRail& m = f.m;
    // A reading already pending blocks any new request. Acq is set to 1 at the request, and
    // Suite_Validation or Suite_Point later clear it.
    if (m.lecture != SuiteLecture::Aucune) return false;
    m.rail->Acq = 1;
    m.lecture = suite;
    m.point_lu = point;
    m.point_appui = appui;
    f.Demande_Lecture_Laser();
    return true;
}

// One message at a time: the boxes' loops keep dispatching ticks and clicks.
template <typename F>
void Sous_Garde(int& garde, F f) {
    // The guard is 0 when free and 1 while f runs, so any call made from inside f's box does
    // nothing.
    if (garde != 0) return;
    garde = 1;
    f();
    garde = 0;
}

const double* Coefficients() {
    static const double zero[3] = {0, 0, 0};
    // Without a least-squares buffer, the sections are computed with three zero coefficients.
    return Tampon_Moindres_Carres ? Tampon_Moindres_Carres->Vecteur_X : zero;
}

void Retire_Identification(Fenetre& f) {
    DrapeauxSite& d = f.m.d;
    // Point_Valide[0] (the typed X0) is kept; only the measured points and the identification are
    // dropped.
    d.Point_Valide[1] = d.Point_Valide[2] = d.Point_Valide[3] = 0;
    d.Calcul_Chainette = 0;
    d.Chainette_Identifiee = 0;
    f.Invalide(RegionRail::Graphe);
    f.Repeint();
    f.Invalide(RegionRail::Table);
    f.Repeint();
}

void Choisit_Onglet(Fenetre& f, int onglet) {
    bool avant[5];
    std::memcpy(avant, f.m.choisi, sizeof avant);
    // Exactly one of the five tabs is left chosen. For example, with tab 0 chosen, choosing 0
    // again invalidates nothing, while choosing 2 invalidates the whole window.
    for (int i = 0; i < 5; ++i) f.m.choisi[i] = i == onglet;
    if (std::memcmp(avant, f.m.choisi, sizeof avant) != 0 || !avant[onglet])
        f.Invalide(RegionRail::Tout);
}

// The section display redrawn from what is stored, without a reading.
void Redessine(Fenetre& f) {
    const int phase = f.m.d.Phase_Site;
    // Only phases 3 to 5 have a section display.
    if (phase < 3 || phase > 5) return;
    f.Dessine(DessinRail::Troncon, 1);
    f.Dessine(DessinRail::Compteur);
}

// The end-of-series rectangles, shown.
void Zones_Fin_De_Serie(Fenetre& f) {
    f.Zones_Fin_De_Serie();
    f.Invalide(RegionRail::Validation);
    f.Invalide(RegionRail::Fin);
}

void Fin_Phase3(Fenetre& f, int code) {
    ProcedureRail& m = f.m;
    DrapeauxSite& d = m.d;
    ReglageRailRecord* r = m.rail;
    // On a real click, a choice of 0 or 1 means the series is already decided, so Fin is only
    // redrawn. The pseudo-click from a saturation always goes on to a dialog.
    if ((d.Choix_Fin_Phase3 == 0 || d.Choix_Fin_Phase3 == 1) && code != REG_CLIC_FIN_PHASE3) {
        f.Dessine(DessinRail::Fin, 2);
        return;
    }
    if (code == REG_CLIC_FIN_PHASE3) {
        // The saturation pseudo-click asks the error form of the question and leaves the histogram
        // selector as it is.
        d.Choix_Fin_Phase3 = f.Demande(QuestionRail::Fin_Phase3_Erreur);
    } else {
        d.Choix_Fin_Phase3 = f.Demande(QuestionRail::Fin_Phase3);
        if (d.Choix_Fin_Phase3 != 2) r->selecteur_histo = 0;
    }
    f.Dessine(DessinRail::Fin, 0);
    // Only step 3 closes the series. In another step, only the answer and the Fin button change.
    if (r->etat_etape != 3) return;
    f.Invalide(RegionRail::Bande_Selecteurs);
    if (d.Choix_Fin_Phase3 == 0 || d.Choix_Fin_Phase3 == 1) {
        Zones_Fin_De_Serie(f);
        if (d.Choix_Fin_Phase3 == 1) f.Ecrit_Bloc();
        d.Fin_Phase3 = 1;
    }
    // This call passes the histogram code. With the selectors active (step 3 in view 0, or steps 4
    // to 6), it acts as a Dzi click: selecteur_histo becomes 2, serie_histo_tracee 4, and the
    // section is redrawn.
    Relache(m, {}, REG_CLIC_HISTOGRAMME, f.s);
}

void Fin_Phase5(Fenetre& f, int code) {
    ProcedureRail& m = f.m;
    DrapeauxSite& d = m.d;
    ReglageRailRecord* r = m.rail;
    if (code == REG_CLIC_FIN_PHASE5) {
        d.Choix_Fin_Phase3 = f.Demande(QuestionRail::Fin_Phase3_Erreur);
        f.Invalide(RegionRail::Bande_Selecteurs);
        if (d.Choix_Fin_Controle_Manuel != 2) r->selecteur_histo = 0;
    } else {
        d.Choix_Fin_Controle_Manuel = f.Demande(QuestionRail::Fin_Controle_Manuel);
        const int choix = d.Choix_Fin_Controle_Manuel;
        if (choix != 2) r->selecteur_histo = 0;
        f.Invalide(RegionRail::Bande_Selecteurs);
        // Step 7 makes the first nested Relache skip the selectors. For an answer of 0 or 1, the
        // step becomes 6 and the second call selects histogram 2. For an answer of 2, the step
        // stays 7 and both calls skip the selectors.
        r->etat_etape = 7;
        Relache(m, {}, REG_CLIC_HISTOGRAMME, f.s);
        if (choix == 0 || choix == 1) {
            Zones_Fin_De_Serie(f);
            if (choix == 1) f.Ecrit_Bloc();
            d.Fin_Controle_Manuel = 2;
            r->etat_etape = 6;
        }
        Relache(m, {}, REG_CLIC_HISTOGRAMME, f.s);
    }
    f.Dessine(DessinRail::Fin, 0);
}

void Fin_Controle_Auto(Fenetre& f) {
    DrapeauxSite& d = f.m.d;
    ReglageRailRecord* r = f.m.rail;
    // The automatic check moves to step 6 and marks the catenary identified, whatever the answer.
    // Only an answer of 1 writes the block.
    r->etat_etape = 6;
    d.Fin_Controle_Auto = 0;
    d.Choix_Fin_Phase4 = f.Demande(QuestionRail::Fin_Phase4);
    d.Chainette_Identifiee = 1;
    r->selecteur_histo = 0;
    if (d.Choix_Fin_Phase4 == 1) f.Ecrit_Bloc();
    f.Invalide(RegionRail::Graphe_Auto);
    f.Invalide(RegionRail::Fin_Auto);
    f.Service(ServiceRail::Clic_Origine);
}

// A release on the validate button of a manual step (3 or 5) while a reading
// is awaited and the step is not closed: the laser is read, and at its reply
// the section is stored (Suite_Validation).
bool Valide_Etape(Fenetre& f, ZonesRail z, int code, int etape, int fin) {
    ReglageRailRecord* r = f.m.rail;
    // Only a real release (code 0) validates. The result is false when the step, Acq or the end
    // flag rule it out, and also when a reading is already pending.
    if (code != 0 || !z(ZoneRail::Validation) || r->Acq != 1 || r->etat_etape != etape || fin == 1)
        return false;
    return Demande_Lecture(f, SuiteLecture::Validation);
}

// The reading of a validation is in: the section stored (the first one also
// checks the top zero).
void Suite_Validation(Fenetre& f) {
    ReglageRailRecord* r = f.m.rail;
    f.Dessine(DessinRail::Validation, 0);
    Commande_Valide_Troncon(f.m, 0, f.s);
    // cmpt_tc is 1 right after the first section is stored, so the top-zero test runs once per
    // series. Acq stays 0 until the next tick.
    if (r->cmpt_tc == 1) Commande_Test_TopZero(f.m, f.s);
    r->Acq = 0;
}

// The phase buttons.
void Onglets(Fenetre& f, ZonesRail z) {
    ProcedureRail& m = f.m;
    DrapeauxSite& d = m.d;
    ReglageRailRecord* r = m.rail;
    // The later phases need all three coefficients to be nonzero.
    const bool coef = r->Coef[0] != 0 && r->Coef[1] != 0 && r->Coef[2] != 0;
    if (z(ZoneRail::Phase1)) {
        r->etat_etape = 1;
        d.Point_Valide[0] = 0;
        d.Phase_Site = 1;
        Choisit_Onglet(f, 0);
    } else if (z(ZoneRail::Phase2)) {
        // Phase 2 starts a new catenary: all four points, the calculation, the identification and
        // the section count are reset.
        for (int k = 0; k < 4; ++k) d.Point_Valide[k] = 0;
        d.Calcul_Chainette = 0;
        r->etat_etape = 2;
        d.Chainette_Identifiee = 0;
        d.Phase_Site = 2;
        r->cmpt_tc = 0;
        Choisit_Onglet(f, 1);
    } else if (z(ZoneRail::Phase3)) {
        // Phase 3 needs either a catenary identified in this window or a valid stored one, plus
        // the coefficients.
        if ((d.Chainette_Identifiee == 1 || r->chainette_valide != 0) && coef) {
            r->topzero_valide = 0;
            r->cmpt_tc = 0;
            // The question's return value is not used. The step goes on only when
            // reponse_chainette in the record is 1, and this branch sets it to 1 only when there
            // is no old catenary.
            if (r->chainette_ancienne != 0)
                f.Demande(QuestionRail::Id_Chainette);
            else
                r->reponse_chainette = 1;
            if (r->reponse_chainette == 1) {
                d.Phase_Site = 3;
                d.Choix_Fin_Phase3 = 2;
                r->etat_etape = 3;
                r->selecteur_histo = 1;
                d.Fin_Phase3 = 0;
                Choisit_Onglet(f, 2);
            }
        } else {
            // Refusing phase 3 goes through garde_message_phase3, so ticks and clicks from the
            // box's loop do not open another.
            Sous_Garde(r->garde_message_phase3, [&] { f.Refuse(RefusRail::Sans_Chainette); });
        }
    } else if (z(ZoneRail::Controle_Manuel)) {
        // The manual check needs a stored valid catenary (an identification in this window alone
        // is not enough) and opens in the histogram view.
        if (r->chainette_valide != 0 && coef) {
            d.Choix_Fin_Controle_Manuel = 2;
            d.Fin_Controle_Manuel = 0;
            d.Phase_Site = 5;
            r->selecteur_histo = 1;
            d.Vue_Capteurs = 0;
            r->cmpt_tc = 0;
            r->etat_etape = 5;
            Choisit_Onglet(f, 3);
        }
    }
}

bool Quatre_Points(const DrapeauxSite& d) {
    return d.Point_Valide[0] && d.Point_Valide[1] && d.Point_Valide[2] && d.Point_Valide[3];
}

// Catenary point k taken with the last reading (point 0: the typed X0 only),
// its line drawn, and, once the catenary is identified, the fit run again.
void Capture_Point(Fenetre& f, int k, long l) {
    ProcedureRail& m = f.m;
    ReglageRailRecord* r = m.rail;
    DrapeauxSite& d = m.d;
    // Point 0 only clears the typed X0. An l of 2000 captures nothing and leaves Point_Valide[k]
    // as it was.
    if (k == 0) {
        Efface_Point_Zero(r);
    } else if (l != 2000) {
        const bool valide = r->mesure_laser_valide != 0;
        d.Point_Valide[k] = valide ? 1 : 0;
        Capture_Point_Rail(r, k, valide, f.Capteurs());
        // The guard is tested first, so while a box is already open, a point out of the top-zero
        // threshold is kept rather than erased.
        if (TopZero_Point_Hors_Seuil(r, k) && r->garde_message_point == 0) {
            Sous_Garde(r->garde_message_point, [&] { f.Refuse(RefusRail::TopZero); });
            Efface_Point_TopZero(r, k);
            d.Point_Valide[k] = 0;
        }
    }
    if (d.Point_Valide[0] || d.Point_Valide[1] || d.Point_Valide[2] || d.Point_Valide[3])
        f.Dessine(DessinRail::Ligne_Point, k);
    if (d.Chainette_Identifiee != 1) return;
    const ParamBlock* p = m.miroir.param;
    // The geoid correction is applied only when a parameter record exists and its flag is 1.
    // Without a record, the date and time texts are empty.
    const auto res = Identifie_Chainette(
        r, Tampon_Moindres_Carres, p && p->Correction_Geoide == 1, p ? p->Texte_Date : "",
        p ? p->Texte_Heure : "", [&f](const PaireSaturation& paire) { return f.Sature(paire); });
    // All three refusals share garde_message_calcul, so only the first one whose guard is free
    // appears. An invalid calculation alone keeps the identification; saturation or a misalignment
    // of 0 or more withdraws it.
    if (!res.calcul_valide)
        Sous_Garde(r->garde_message_calcul, [&] { f.Refuse(RefusRail::Calcul); });
    bool retire = false;
    if (res.sature) {
        Sous_Garde(r->garde_message_calcul, [&] { f.Refuse(RefusRail::Saturation); });
        retire = true;
    }
    if (res.desalignement >= 0) {
        Sous_Garde(r->garde_message_calcul, [&] { f.Refuse(RefusRail::Desalignement); });
        retire = true;
    }
    if (retire) Retire_Identification(f);
}

// The reading of catenary point k is in: the point captured and, when its
// button asked for it, the button shown and a tick awaited before the next.
void Suite_Point(Fenetre& f, int k, bool appui) {
    // The capture is always made with l 0 here. Only a press on a point button (appui) then shows
    // the button and clears Acq, which blocks further point presses until the next tick.
    Capture_Point(f, k, 0);
    if (!appui) return;
    f.Invalide(RegionRail::Point, k);
    f.m.rail->Acq = 0;
    if (Quatre_Points(f.m.d)) f.Invalide(RegionRail::Sauve);
}

}  // namespace

void Demarre_Procedure(ProcedureRail& m, ReglageRailRecord* rail, ParamBlock* param) {
    m.rail = rail;
    // As in the target window, the flags are published after phase 1 and the sensor view are set.
    Lie_Miroir(m.miroir, m.d, param);
    m.d.Phase_Site = 1;
    m.d.Vue_Capteurs = 1;
    Publie(m.miroir, m.d);
}

bool Histogramme_Montre(const ProcedureRail& m) {
    const DrapeauxSite& d = m.d;
    // For example, phase 3 in the sensor view gives false, while phase 4 or 5 gives true in either
    // view.
    return (d.Phase_Site >= 3 && d.Phase_Site <= 5) && (d.Vue_Capteurs == 0 || d.Phase_Site != 3);
}

void Redessine_Troncon(ProcedureRail& m, SortiesRail& s) {
    Evenement e(m);
    Fenetre f{m, s};
    Redessine(f);
}

// --- Presses and releases --------------------------------------------------------------

void Appui(ProcedureRail& m, ZonesRail z, SortiesRail& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageRailRecord* r = m.rail;
    DrapeauxSite& d = m.d;
    // The step is read once, so the branches below test the step this press began in.
    const int etape = r->etat_etape;
    if (z(ZoneRail::Mesure_Laser) && d.Phase_Site == 1) f.Dessine(DessinRail::Mesure_Laser, 1);
    // (a) series selectors.
    const bool selecteurs = r->cmpt_tc != 0 &&
                            ((d.Vue_Capteurs == 0 && d.Phase_Site == 3) || d.Phase_Site == 4) &&
                            etape != 5 && r->selecteur_histo != 0;
    // The selectors' arguments (Dzi 2, Dyi 3, Dze 1) are the same choices that the release stores
    // in selecteur_histo.
    if (selecteurs && z(ZoneRail::Dzi))
        f.Dessine(DessinRail::Selecteurs, 2);
    else if (selecteurs && z(ZoneRail::Dyi))
        f.Dessine(DessinRail::Selecteurs, 3);
    else if (selecteurs && z(ZoneRail::Dze))
        f.Dessine(DessinRail::Selecteurs, 1);
    // (b) validate and end of phase 3.
    if (z(ZoneRail::Validation) && r->Acq == 1 && etape == 3 && d.Choix_Fin_Phase3 != 1) {
        f.Dessine(DessinRail::Validation, d.Choix_Fin_Phase3 == 0 ? 2 : 1);
    } else if (z(ZoneRail::Fin) && r->Acq == 1 && (etape == 3 || etape == 4)) {
        f.Dessine(DessinRail::Fin, d.Choix_Fin_Phase3 == 2 ? 1 : 2);
        // A press on Fin during a running series (choice 2) marks the automatic end, which the
        // release then carries out through Fin_Controle_Auto.
        if (etape == 4 && d.Choix_Fin_Phase4 == 2) {
            d.Fin_Controle_Auto = 1;
            f.Dessine(DessinRail::Fin, 2);
        }
    }
    // (c) validate and end of the manual check.
    const int choix5 = d.Choix_Fin_Controle_Manuel;
    if (z(ZoneRail::Validation) && r->Acq == 1 && etape == 5) {
        f.Dessine(DessinRail::Validation, choix5 == 0 || choix5 == 1 ? 2 : 1);
    } else if (z(ZoneRail::Fin) && r->Acq == 1 && etape == 5) {
        f.Dessine(DessinRail::Fin, choix5 == 2 ? 1 : 2);
        // With choice 2, the press sets Fin_Controle_Manuel to 1, which the release needs before
        // it calls Fin_Phase5.
        if (choix5 == 2) {
            d.Fin_Controle_Manuel = 1;
            f.Dessine(DessinRail::Fin, 2);
        }
    }
    // In phases 4 and 5 the view stays as it is.
    if (z(ZoneRail::Vue) && d.Phase_Site != 4 && d.Phase_Site != 5) {
        d.Vue_Capteurs = d.Vue_Capteurs == 0 ? 1 : 0;
        // The whole upper panel: the gauges' arrows and value boxes reach
        // beyond the areas the two views share.
        f.Invalide(RegionRail::Panneau_Vue);
        f.Repeint();
    }
    // (d) catenary points.
    bool point = false;
    // Point 0 is handled at once: the question takes the typed X0, and with Point_Courant 0 the
    // validation captures it immediately, with no reading.
    if (z(ZoneRail::Point_0) && etape == 2 && d.Calcul_Chainette == 0) {
        d.Point_Courant = 0;
        f.Demande(QuestionRail::Point_Zero);
        d.Table_Points_Effacee = 0;
        Commande_Valide_Point_Chainette(m, 0, s);
        d.Point_Valide[0] = 1;
        f.Invalide(RegionRail::Point, 0);
        point = true;
    } else {
        const ZoneRail zones_points[4] = {ZoneRail::Point_0, ZoneRail::Point_1, ZoneRail::Point_2,
                                          ZoneRail::Point_3};
        // Points 1 to 3 wait for a reading. The first matching point asks for it and returns, so
        // Sauve and Annuler are not looked at in that press.
        for (int k = 1; k <= 3; ++k) {
            if (!z(zones_points[k]) || r->Acq != 1 || d.Calcul_Chainette != 0 ||
                d.Phase_Site != 2 || Lecture_En_Cours(m))
                continue;
            d.Table_Points_Effacee = 0;
            d.Point_Courant = k;
            // The capture and the button go on at the reading's reply
            // (Suite_Point).
            Demande_Lecture(f, SuiteLecture::Point, k, true);
            return;
        }
    }
    const bool quatre = Quatre_Points(d);
    if (point && quatre) f.Invalide(RegionRail::Sauve);
    // Saving needs the four points, phase 2 and no point pressed in the same call. Only an answer
    // of 1 identifies the catenary and moves to step 3.
    if (!point && z(ZoneRail::Sauve) && quatre && d.Phase_Site == 2) {
        if (f.Demande(QuestionRail::Sauve) == 1) {
            d.Calcul_Chainette = 1;
            for (int k = 0; k < 4; ++k) d.Point_Valide[k] = 0;
            d.Chainette_Identifiee = 1;
            // Calcul_Chainette is already 1, so this call captures the current point at once
            // instead of asking a reading. With the catenary now identified, Capture_Point also
            // runs the fit.
            Commande_Valide_Point_Chainette(m, 0, s);
            r->etat_etape = 3;
            f.Dessine(DessinRail::Date_Chainette);
            for (int k = 0; k < 4; ++k) f.Invalide(RegionRail::Point, k);
            f.Invalide(RegionRail::Sauve);
        }
    } else if (z(ZoneRail::Annuler) && d.Phase_Site == 2) {
        f.Dessine(DessinRail::Annuler, 1);
        // Cancelling resets the points and the identification, clears the catenary and returns to
        // step 2.
        if (f.Demande(QuestionRail::Annule) == 1) {
            d.Calcul_Chainette = 0;
            for (int k = 0; k < 4; ++k) d.Point_Valide[k] = 0;
            d.Chainette_Identifiee = 0;
            Commande_Raz_Chainette(m);
            r->etat_etape = 2;
            f.Dessine(DessinRail::Date_Chainette);
            f.Dessine(DessinRail::Annuler, 0);
            for (int k = 0; k < 4; ++k) f.Invalide(RegionRail::Point, k);
            f.Invalide(RegionRail::Sauve);
            d.Table_Points_Effacee = 1;
            f.Invalide(RegionRail::Table_Points);
        }
    }
}

void Relache(ProcedureRail& m, ZonesRail z, int code, SortiesRail& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageRailRecord* r = m.rail;
    DrapeauxSite& d = m.d;
    // The button stays pressed until the reading's reply releases it.
    if (z(ZoneRail::Mesure_Laser) && d.Phase_Site == 1 &&
        !Demande_Lecture(f, SuiteLecture::Mesure_Laser))
        f.Dessine(DessinRail::Mesure_Laser, 0);
    // Series selectors.
    const int etape = r->etat_etape;
    const bool selecteurs =
        ((d.Vue_Capteurs == 0 && etape == 3) || etape == 4 || etape == 5 || etape == 6) &&
        etape != 7;
    if (selecteurs) {
        int choix = 0;
        // The histogram pseudo-code selects choice 2, as a click on Dzi would.
        if (z(ZoneRail::Dzi) || code == REG_CLIC_HISTOGRAMME)
            choix = 2;
        else if (z(ZoneRail::Dyi))
            choix = 3;
        else if (z(ZoneRail::Dze))
            choix = 1;
        if (choix != 0) {
            r->selecteur_histo = choix;
            r->serie_histo_tracee = 4;
            f.Dessine(DessinRail::Selecteurs, choix);
            f.Dessine(DessinRail::Axe_Histogramme);
            Redessine(f);
        } else if (((d.Vue_Capteurs == 0 && etape == 3) || d.Phase_Site == 4 ||
                    d.Phase_Site == 5) &&
                   r->selecteur_histo == 0) {
            r->serie_histo_tracee = 4;
            f.Dessine(DessinRail::Selecteurs, 0);
        }
    }
    // Validate and end of phase 3.
    bool valide = Valide_Etape(f, z, code, 3, d.Fin_Phase3);
    if (!valide && r->Acq == 1 &&
        ((code == 0 && z(ZoneRail::Fin) && r->etat_etape == 3) || code == REG_CLIC_FIN_PHASE3))
        Fin_Phase3(f, code);
    // Validate and end of the manual check.
    valide = Valide_Etape(f, z, code, 5, d.Fin_Controle_Manuel);
    if (!valide && r->Acq == 1 &&
        ((code == 0 && z(ZoneRail::Fin) && r->etat_etape == 5) || code == REG_CLIC_FIN_PHASE5)) {
        // Fin_Phase5 runs only after the press on Fin set Fin_Controle_Manuel to 1; otherwise Fin
        // is just redrawn released.
        if (d.Fin_Controle_Manuel == 1)
            Fin_Phase5(f, code);
        else
            f.Dessine(DessinRail::Fin, 0);
    }
    // The automatic check.
    if ((code == 0 && z(ZoneRail::Fin) && r->etat_etape == 4) || code == REG_CLIC_FIN_PHASE4) {
        // Fin_Controle_Auto is set by a press on Fin, by the tick at the series' end, or by a
        // saturation in phase 4.
        if (d.Fin_Controle_Auto == 1) Fin_Controle_Auto(f);
    }
    if (code == 0 && z(ZoneRail::Annuler) && d.Phase_Site == 2) f.Dessine(DessinRail::Annuler, 0);
    if (code == 0 && z(ZoneRail::Courbes)) {
        f.Demande(QuestionRail::Courbes);
        f.Invalide(RegionRail::Courbes);
    }
    if ((code == 0 && z(ZoneRail::Sauvegarde)) || code == REG_CLIC_SAUVEGARDE)
        f.Service(ServiceRail::Bascule_Enregistrement);
    if (code == 0 && z(ZoneRail::Preferences)) f.Service(ServiceRail::Preferences);
    if (code == 0 && z(ZoneRail::Racks)) f.Service(ServiceRail::Vue_Racks);
    // Pseudo-clicks stop here, so the calls from the end handlers never change phase.
    if (code != 0) return;
    Onglets(f, z);
}

// --- Tick ------------------------------------------------------------------------------

void Tic(ProcedureRail& m, SortiesRail& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageRailRecord* r = m.rail;
    DrapeauxSite& d = m.d;
    // Each tick sets Acq again, which lets the buttons and point presses that require Acq 1 work
    // again.
    r->Acq = 1;
    switch (d.Phase_Site) {
    case 1:
        f.Dessine(DessinRail::Cellule_Laser, 0);
        break;
    case 3:
        if (d.Vue_Capteurs == 1) f.Dessine(DessinRail::Jauge_Laser);
        f.Dessine(DessinRail::Cellule_Laser, 1);
        Commande_Valeurs_Troncon(m, s);
        break;
    case 4:
        f.Dessine(DessinRail::Cellule_Laser, 0);
        // A box of the series keeps the ticks coming: they must not start
        // another reading inside it, nor while the meter is still answering.
        if (m.dans_tick || Lecture_En_Cours(m)) break;
        m.dans_tick = true;
        // While fewer sections than nb_troncons_auto are counted and the series runs (choice 2),
        // each free tick asks for one reading. When the count equals it, the tick ends the check
        // through the phase-4 pseudo-click and a beep.
        if (r->cmpt_tc < r->nb_troncons_auto && d.Choix_Fin_Phase4 == 2 &&
            d.Fin_Controle_Auto != 1) {
            // The section is stored at the reply (Reponse_Lecture_Laser).
            Demande_Lecture(f, SuiteLecture::Serie);
        } else if (r->cmpt_tc == r->nb_troncons_auto && r->etat_etape != 6) {
            d.Fin_Controle_Auto = 1;
            Relache(m, {}, REG_CLIC_FIN_PHASE4, s);
            f.Bip();
        }
        // The reply comes after this tick has returned, which is why Reponse_Lecture_Laser sets
        // dans_tick again for a series reading.
        m.dans_tick = false;
        break;
    case 5:
        f.Dessine(DessinRail::Cellule_Laser, 0);
        Commande_Valeurs_Troncon(m, s);
        break;
    default:
        break;
    }
}

// --- Commands --------------------------------------------------------------------------

void Commande_Lecture_Laser(ProcedureRail& m, SortiesRail& s) {
    Evenement e(m);
    Fenetre f{m, s};
    // A command reading has no continuation: its reply only goes through Traite_Lecture_Laser.
    Demande_Lecture(f, SuiteLecture::Commande);
}

bool Lecture_En_Cours(const ProcedureRail& m) {
    return m.lecture != SuiteLecture::Aucune;
}

void Reponse_Lecture_Laser(ProcedureRail& m, double v, SortiesRail& s) {
    // Any reply with no reading pending, or with no record, is ignored.
    if (m.lecture == SuiteLecture::Aucune || !m.rail) return;
    Evenement e(m);
    Fenetre f{m, s};
    ReglageRailRecord* r = m.rail;
    const SuiteLecture suite = m.lecture;
    // The pending reading is cleared before its continuation runs, so the continuation may ask for
    // a new one.
    m.lecture = SuiteLecture::Aucune;
    // A reading of the series was asked by nobody: its boxes wait for nobody,
    // and the ticks their loops bring start no further reading.
    const bool dans_tick = m.dans_tick;
    if (suite == SuiteLecture::Serie) m.dans_tick = true;
    // Traite_Lecture_Laser gets the reading first; any refusal it reports shows the value read.
    Traite_Lecture_Laser(r, m.d.Phase_Site, v,
                         [&f, v](ClasseLaserRail) { f.Refuse(RefusRail::Laser, v); });
    switch (suite) {
    case SuiteLecture::Mesure_Laser:
        f.Dessine(DessinRail::Mesure_Laser, 0);
        break;
    case SuiteLecture::Validation:
        Suite_Validation(f);
        break;
    case SuiteLecture::Point:
        Suite_Point(f, m.point_lu, m.point_appui);
        break;
    case SuiteLecture::Serie:
        Commande_Valide_Troncon(m, 0, s);
        f.Bip();
        break;
    case SuiteLecture::Commande:
    case SuiteLecture::Aucune:
        break;
    }
    // The caller's dans_tick is put back, whatever the continuation did.
    m.dans_tick = dans_tick;
}

void Commande_Valide_Point_Chainette(ProcedureRail& m, long l, SortiesRail& s) {
    Evenement e(m);
    Fenetre f{m, s};
    DrapeauxSite& d = m.d;
    // Only phase 2 with a current point of 0 to 3 does anything.
    if (d.Phase_Site != 2) return;
    const int k = d.Point_Courant;
    if (k < 0 || k > 3) return;
    // A point read from the meter is captured at the reading's reply.
    if (k != 0 && l != 2000 && d.Calcul_Chainette != 1) {
        Demande_Lecture(f, SuiteLecture::Point, k, false);
        return;
    }
    Capture_Point(f, k, l);
}

void Commande_Valide_Troncon(ProcedureRail& m, long l, SortiesRail& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageRailRecord* r = m.rail;
    DrapeauxSite& d = m.d;
    const int phase = d.Phase_Site;
    // Without a fit buffer, the section is computed with zero coefficients.
    Releve_Troncon(r, f.Capteurs(), Coefficients());
    bool sature = false;
    // The search stops at the first saturated pair.
    for (const PaireSaturation& paire : Paires_Saturation_Troncon(*r)) {
        if (f.Sature(paire)) {
            sature = true;
            break;
        }
    }
    // A saturation ends the running phase through its pseudo-click. Phase 4 sets Fin_Controle_Auto
    // first so that Relache calls Fin_Controle_Auto, and phase 3 gets no beep. The section is
    // still validated below.
    if (sature && r->garde_message_point == 0) {
        if (phase == 4) d.Fin_Controle_Auto = 1;
        Sous_Garde(r->garde_message_point, [&] { f.Refuse(RefusRail::Saturation); });
        if (phase == 4) {
            Relache(m, {}, REG_CLIC_FIN_PHASE4, s);
            f.Bip();
        } else if (phase == 5) {
            Relache(m, {}, REG_CLIC_FIN_PHASE5, s);
            f.Bip();
        } else if (phase == 3) {
            Relache(m, {}, REG_CLIC_FIN_PHASE3, s);
        }
    }
    const ValidationTroncon v = Valide_Troncon_Rail(r, phase, l, Coefficients());
    if (v.dessine_section) f.Dessine(DessinRail::Troncon, 1);
    if (v.dessine_section || v.dessine_compte) f.Dessine(DessinRail::Compteur);
    // garde_plein keeps a nested validation from opening a second full-sections box.
    if (v.refuse_plein && !m.garde_plein) {
        m.garde_plein = true;
        f.Refuse(RefusRail::Troncons_Pleins);
        m.garde_plein = false;
    }
}

void Commande_Valeurs_Troncon(ProcedureRail& m, SortiesRail& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageRailRecord* r = m.rail;
    Releve_Troncon_Live(r, f.Capteurs());
    const bool section = Valeurs_Troncon_Rail(r, Coefficients());
    const int phase = m.d.Phase_Site;
    if (section && phase >= 3 && phase <= 5) f.Dessine(DessinRail::Troncon, 0);
    // The counter is drawn when no section was computed, or in phases 3 to 5.
    if (!section || (phase >= 3 && phase <= 5)) f.Dessine(DessinRail::Compteur);
}

void Commande_Test_TopZero(ProcedureRail& m, SortiesRail& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageRailRecord* r = m.rail;
    if (!Test_TopZero(r)) return;
    // The red top zero is drawn even when the guard skipped the box.
    Sous_Garde(r->garde_message_point, [&] { f.Refuse(RefusRail::TopZero); });
    f.Dessine(DessinRail::TopZero_Rouge);
}

void Commande_Raz_Chainette(ProcedureRail& m) {
    Raz_Chainette(m.rail);
}
