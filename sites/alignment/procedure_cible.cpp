/*
 * Runs the target window's procedure. Each entry point takes the ProcedureCible state and the
 * window's SortiesCible, opens an Evenement on the state, and reaches the window only through the
 * local Fenetre wrapper, so every outgoing call is bracketed by an Appel on that same state. The
 * procedure's state lives in the record m.base and the flags m.d. Demarre_Procedure must run
 * first, because the other entry points dereference m.base without checking it. Relache calls
 * Commande_Lecture_Laser and Commande_Valide_Point itself, and the end of a series calls Relache
 * again with a pseudo-click code.
 */
#include "sites/alignment/procedure_cible.h"

#include "core/param.h"

namespace {

// The window's actions, each an exchange with the parameter record.
struct Fenetre {
    ProcedureCible& m;
    SortiesCible& s;

    // The Appel guard is built before f runs and destroyed after it returns, so it spans exactly
    // one window call. The returned value (int, double or EntreesPointCible) passes through
    // unchanged, and void lambdas make auto deduce void.
    template <typename F>
    auto Appelle(F f) {
        Appel<ProcedureCible> a(m);
        return f();
    }
    void Dessine(DessinCible quoi, int argument = 0) {
        Appelle([&] { s.Dessine(quoi, argument); });
    }
    void Invalide(RegionCible region, int argument = 0) {
        Appelle([&] { s.Invalide(region, argument); });
    }
    void Repeint() {
        Appelle([&] { s.Repeint(); });
    }
    void Zones_Fin_De_Serie() {
        Appelle([&] { s.Zones_Fin_De_Serie(); });
    }
    int Demande(QuestionCible q) {
        return Appelle([&] { return s.Demande(q); });
    }
    void Ecrit_Bloc() {
        Appelle([&] { s.Ecrit_Bloc(); });
    }
    void Refuse(RefusCible r, double valeur = 0) {
        Appelle([&] { s.Refuse(r, valeur); });
    }
    void Service(ServiceCible service) {
        Appelle([&] { s.Service(service); });
    }
    double Lecture_Laser() {
        return Appelle([&] { return s.Lecture_Laser(); });
    }
    EntreesPointCible Capteurs() {
        return Appelle([&] { return s.Capteurs(); });
    }
};

// The end of a series: FIN_ARVEL, and in the target phase the buttons'
// end-of-series places, the block when asked for, the series closed.
void Fin_Serie(Fenetre& f) {
    ProcedureCible& m = f.m;
    DrapeauxSite& d = m.d;
    ReglageBaseRecord* r = m.base;
    // The dialog's answer is stored before the step is checked, so Choix_Fin_Phase3 changes even
    // outside step 3.
    d.Choix_Fin_Phase3 = f.Demande(QuestionCible::Fin);
    if (r->etape != 3) return;
    f.Invalide(RegionCible::Bande_Selecteurs);
    f.Zones_Fin_De_Serie();
    // Only an answer of 1 writes the block; any other answer just closes the series.
    if (d.Choix_Fin_Phase3 == 1) f.Ecrit_Bloc();
    d.Fin_Phase3 = 1;
    r->etape = 3;
    f.Dessine(DessinCible::Boutons);
    // The call passes no zones and the histogram code. Fin_Phase3 is now 1 and etape 3, so the
    // last step of that nested Relache draws Fin inactive.
    Relache(m, {}, REG_CLIC_HISTOGRAMME, f.s);
}

}  // namespace

void Demarre_Procedure(ProcedureCible& m, ReglageBaseRecord* base, ParamBlock* param) {
    m.base = base;
    // The mirror is linked before the flags are set and published after, so what is published
    // already shows phase 1 and the sensor view.
    Lie_Miroir(m.miroir, m.d, param);
    m.d.Phase_Site = 1;
    m.d.Vue_Capteurs = 1;
    Publie(m.miroir, m.d);
}

void Appui(ProcedureCible& m, ZonesCible z, SortiesCible& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageBaseRecord* r = m.base;
    DrapeauxSite& d = m.d;
    // The pressed look of the button under the cursor.
    const int choix = d.Choix_Fin_Phase3;
    if (z(ZoneCible::Mesure_Laser) && d.Phase_Site == 1) f.Dessine(DessinCible::Mesure_Laser, 1);
    if (z(ZoneCible::Validation) && r->Clic_Autorise == 1 && r->etape == 3 && choix != 1) {
        if (choix == 0)
            f.Dessine(DessinCible::Validation, 0);
        else
            f.Dessine(DessinCible::Validation_Enfoncee);
    }
    if (z(ZoneCible::Fin) && r->Clic_Autorise == 1 && r->etape == 3) {
        if (choix == 0 || choix == 1)
            f.Dessine(DessinCible::Fin, 0);
        else
            f.Dessine(DessinCible::Fin_Enfonce);
    }
    if (z(ZoneCible::Vue)) {
        // This toggle turns any nonzero view into 0 and 0 into 1.
        d.Vue_Capteurs = d.Vue_Capteurs == 0 ? 1 : 0;
        f.Invalide(RegionCible::Vue);
        f.Repeint();
        f.Invalide(RegionCible::Panneau);
        f.Repeint();
        // The histogram strip is invalidated only when switching to view 0, the view that adds it.
        if (d.Vue_Capteurs == 0) {
            f.Invalide(RegionCible::Bande_Histogramme);
            f.Repeint();
        }
        f.Invalide(RegionCible::Bande_Boutons);
        f.Repeint();
    }
    // Remnants of the rail procedure: they only touch the shared fields.
    const ZoneCible points[3] = {ZoneCible::Point_1, ZoneCible::Point_2, ZoneCible::Point_3};
    // Zone Point_k is points[k - 1]. The first point that matches clears Clic_Autorise, so at most
    // one point is taken per press until the next Tic sets the flag again.
    for (int k = 1; k <= 3; ++k) {
        if (!z(points[k - 1])) continue;
        if (r->Clic_Autorise == 1 && d.Calcul_Chainette == 0) {
            d.Table_Points_Effacee = 0;
            d.Point_Courant = k;
            f.Invalide(RegionCible::Point, k);
            r->Clic_Autorise = 0;
        }
    }
}

void Relache(ProcedureCible& m, ZonesCible z, int code, SortiesCible& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageBaseRecord* r = m.base;
    DrapeauxSite& d = m.d;
    if (z(ZoneCible::Mesure_Laser) && d.Phase_Site == 1) {
        Commande_Lecture_Laser(m, s);
        f.Dessine(DessinCible::Mesure_Laser, 0);
    }
    // The laser is read first, so the validation uses this reading. Clic_Autorise is cleared only
    // after Commande_Valide_Point, because the reading sets it back to 1.
    if (z(ZoneCible::Validation) && r->Clic_Autorise == 1 && r->etape == 3 && d.Fin_Phase3 != 1) {
        Commande_Lecture_Laser(m, s);
        f.Dessine(DessinCible::Validation, d.Choix_Fin_Phase3 == 2 ? 1 : 0);
        Commande_Valide_Point(m, 0, s);
        r->Clic_Autorise = 0;
    } else if (r->Clic_Autorise == 1 && z(ZoneCible::Fin) && r->etape == 3) {
        if (d.Choix_Fin_Phase3 == 0 || d.Choix_Fin_Phase3 == 1)
            f.Dessine(DessinCible::Fin, 0);
        else
            Fin_Serie(f);
    }
    // The target position can be asked in phase 1, or in any phase while no point is stored.
    if (z(ZoneCible::Position) && (d.Phase_Site == 1 || r->nb_points == 0)) {
        f.Demande(QuestionCible::Position_Cible);
        f.Invalide(RegionCible::Graphe);
    }
    // Any release that is not a save, in step 3 with the series still open, draws Fin active.
    if (z(ZoneCible::Sauvegarde) || code == REG_CLIC_SAUVEGARDE)
        f.Service(ServiceCible::Bascule_Enregistrement);
    else if (r->etape == 3 && d.Fin_Phase3 != 1)
        f.Dessine(DessinCible::Fin, 1);
    if (z(ZoneCible::Preferences)) f.Service(ServiceCible::Preferences);
    if (z(ZoneCible::Racks)) f.Service(ServiceCible::Vue_Racks);
    if (z(ZoneCible::Phase1)) {
        r->etape = 1;
        d.Point_Valide[0] = 0;
        d.Phase_Site = 1;
        f.Dessine(DessinCible::Panneau_Vierge);
        f.Invalide(RegionCible::Fenetre);
    }
    if (z(ZoneCible::Phase_Cible)) {
        // The target phase opens only while no catenary is identified. Otherwise the refusal box
        // is shown, and Message_Chainette keeps the clicks that arrive while it is open from
        // opening a second one.
        if (d.Chainette_Identifiee == 0) {
            r->nb_points = 0;
            d.Phase_Site = 3;
            d.Choix_Fin_Phase3 = 2;
            r->etape = 3;
            d.Fin_Phase3 = 0;
            f.Invalide(RegionCible::Fenetre);
        } else if (r->Message_Chainette == 0) {
            r->Message_Chainette = 1;
            f.Refuse(RefusCible::Sans_Chainette);
            r->Message_Chainette = 0;
        }
    }
    // Once the series is closed, every release ends with Fin drawn inactive.
    if (d.Fin_Phase3 == 1 && r->etape == 3) f.Dessine(DessinCible::Fin, 0);
}

void Tic(ProcedureCible& m, SortiesCible& s) {
    Evenement e(m);
    Fenetre f{m, s};
    // Clicks are enabled again on each tick, which undoes the clearing done by a validation or a
    // point press.
    m.base->Clic_Autorise = 1;
    if (m.d.Phase_Site == 1) {
        f.Dessine(DessinCible::Cellule_Laser);
    } else if (m.d.Phase_Site == 3) {
        f.Dessine(DessinCible::Cellule_Laser);
        Commande_Valeurs_Point(m, s);
    }
}

void Commande_Lecture_Laser(ProcedureCible& m, SortiesCible& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageBaseRecord* r = m.base;
    r->Clic_Autorise = 1;
    const double v = f.Lecture_Laser();
    const ClasseLectureCible classe = Classe_Lecture_Cible(v);
    // Battery, failed-measure and system-error readings zero Mesure_Laser before the box.
    // Message_Disto lets only one such box be open at a time.
    if (classe == ClasseLectureCible::Batterie || classe == ClasseLectureCible::Mesure_Ratee ||
        classe == ClasseLectureCible::Erreur_Systeme) {
        // One box at a time: its loop keeps the tick coming.
        if (r->Message_Disto == 0) {
            r->Mesure_Laser = 0;
            r->Message_Disto = 1;
            f.Refuse(RefusCible::Laser, v);
            r->Message_Disto = 0;
            // Laser_Valide is cleared only in phase 3; in other phases the previous value stays.
            if (m.d.Phase_Site == 3) r->Laser_Valide = 0;
        }
    } else if (classe == ClasseLectureCible::Hors_Plage) {
        // No distance the meter can give: the point is not taken.
        r->Mesure_Laser = 0;
        if (m.d.Phase_Site == 3) r->Laser_Valide = 0;
    } else {
        r->Mesure_Laser = v;
        r->Laser_Valide = 1;
    }
    // The curvature correction runs on every reading, including refused ones where Mesure_Laser is
    // 0.
    Correction_Courbure_ARVEL(r);
    r->Clic_Autorise = 1;
}

void Commande_Valide_Point(ProcedureCible& m, long l, SortiesCible& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageBaseRecord* r = m.base;
    // The sensors are captured before the validation, so the point combines this call's sensor
    // values with the last laser reading.
    Capture_Point_ARVEL(r, f.Capteurs());
    const ValidationPoint v = Valide_Point_ARVEL(r, m.d.Phase_Site, l);
    if (v.dessine_compte) f.Dessine(DessinCible::Compte_Points);
    // message_plein keeps a nested validation from opening a second full-columns box.
    if (v.refuse_plein && !m.message_plein) {
        m.message_plein = true;
        f.Refuse(RefusCible::Points_Pleins);
        m.message_plein = false;
    }
}

void Commande_Valeurs_Point(ProcedureCible& m, SortiesCible& s) {
    Evenement e(m);
    Fenetre f{m, s};
    ReglageBaseRecord* r = m.base;
    Capture_Point_ARVEL(r, f.Capteurs());
    Valeurs_Point_ARVEL(r);
    const int phase = m.d.Phase_Site;
    // The large offsets are drawn only when points exist, in phases 3 to 5, in the sensor view.
    // The count is drawn on every call.
    if (r->nb_points != 0 && phase >= 3 && phase <= 5 && m.d.Vue_Capteurs == 1)
        f.Dessine(DessinCible::Grandes_Valeurs);
    f.Dessine(DessinCible::Compte_Points);
}
