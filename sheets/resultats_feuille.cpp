/*
 * Builds the text of a sheet's results file and manages which daily file receives it.
 * Entete_Resultats writes a header describing the sheet, ending in the tab-separated "NUMERO"
 * titles line. Ligne_Resultats writes one record whose columns follow those titles.
 * Chemin_Fichier_Jour_Feuille and Choix_Chemin_Jour pick a dated path, and Prend_Fichier_Jour
 * opens it. Ecrit_Enregistrement_Feuille then numbers and appends records, repeating the header on
 * a file's first record or while its follow-up reports a gap. The file handle is opaque; opening,
 * writing, closing and removal all go through the OperationsResultatsFeuille callbacks.
 */
#include "sheets/resultats_feuille.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/lecteur_ini.h"
#include "core/nombres.h"
#include "platform/instrio32_records.h"
#include "sheets/fichier_feuille.h"

namespace {

// The header's first words, the same whatever the language.
const char* const DEBUT_ENTETE = "Debut de sauvegarde : ";

// Fixed-size character fields may lack a terminator, so strnlen bounds the copy.
std::string Champ(const char* texte, std::size_t taille) {
    return std::string(texte, strnlen(texte, taille));
}

std::string Texte_Nature(const SheetRecord& f) {
    const int n = std::min(f.NB_POINTS, MAX_POINTS_FEUILLE);
    switch (f.NATURE_TRAITEMENT) {
    case NATURE_VALEUR_INITIALE:
        return "Mesure brute - Valeur Initiale";
    case NATURE_POINT_REFERENCE:
        return "Mesure brute - Mesure d'un point de r\xe9"
               "f\xe9"
               "rence -- Point de r\xe9"
               "f\xe9"
               "rence : " +
               std::to_string(f.POINT_REF);
    case NATURE_MOYENNE: {
        std::string t =
            "Mesure brute - Moyenne calcul\xe9"
            "e sur une s\xe9lection de points\n"
            "S\xe9lection de points = ";
        // When the counts are equal the text says all points. Otherwise it lists each point
        // flagged 1, as "1 ; 3 ; ".
        if (f.NB_POINTS_MOYENNE == f.NB_POINTS) return t + " tous";
        for (int p = 1; p <= n; ++p)
            if (f.points_moyenne[p] == 1) t += std::to_string(p) + " ; ";
        return t;
    }
    case NATURE_PLAN_MOYEN:
        return "Mesure brute - Plan moyen calcule sur une selection de points\n"
               "Selection de points =  tous ";
    case NATURE_PLAN_REFERENCE:
        return "Mesure brute - Plan de r\xe9"
               "f\xe9"
               "rence -- Points de r\xe9"
               "f\xe9"
               "rence" +
               std::to_string(f.POINT_A) + " ; " + std::to_string(f.POINT_B) + " ; " +
               std::to_string(f.POINT_C);
    case NATURE_DROITE_REFERENCE:
        return "Mesure brute - Droite de r\xe9"
               "f\xe9"
               "rence -  : " +
               std::to_string(f.POINT_REF_1) + " ; " + std::to_string(f.POINT_REF_2) + " ; ";
    // An unknown nature yields an empty description.
    default:
        return "";
    }
}

// A term counts only when both its network and its sensor are nonzero.
bool Terme_Utilise(const SensorTerm& t) {
    return t.reseau != 0 && t.capteur != 0;
}

}  // namespace

std::string Entete_Resultats(const SheetRecord& f, const char* date, const char* heure,
                             const AccesCapteurs& capteurs) {
    static const char* const AXES = "XYZ";
    const int n = std::min(f.NB_POINTS, MAX_POINTS_FEUILLE);
    std::string t = DEBUT_ENTETE + std::string(date) + "\t" + heure + "\n";
    t += "Feuille de traitement : " + Champ(f.chemin_fe, sizeof f.chemin_fe) + "\n";
    t += "Traitement en cours : " + Texte_Nature(f) + "\n";
    t += "Axe principal de traitement = ";
    // An axis letter is written only for AXE_CALCUL 0..2; any other value leaves the field blank.
    if (f.AXE_CALCUL >= 0 && f.AXE_CALCUL <= 2) t += std::string(1, AXES[f.AXE_CALCUL]) + " ";
    t += "\nDefinition des points de mesure : \n";
    t += "Nombre de points = " + std::to_string(f.NB_POINTS) + "\n";
    for (int p = 1; p <= n; ++p) {
        for (int a = 0; a < NB_AXES; ++a) {
            const SheetAxis& axe = f.points[p].axes[a];
            t += "Point_" + std::to_string(p) + "_" + AXES[a] + " = ";
            bool utilise = false;
            for (int k = 1; k <= MAX_TERMES_AXE; ++k) utilise |= Terme_Utilise(axe.termes[k]);
            // An axis with no used term is left empty after " = ", without its offset.
            if (utilise) {
                t += Texte_Nombre(axe.offset_axe, 8);
                for (int k = 1; k <= MAX_TERMES_AXE; ++k) {
                    const SensorTerm& s = axe.termes[k];
                    if (!Terme_Utilise(s)) continue;
                    const SensorRecord* c = capteurs.Capteur(s.reseau, s.capteur);
                    // The live sensor's name is preferred; the term's saved label is used when the
                    // sensor cannot be found.
                    const std::string nom =
                        c ? Champ(c->nom, sizeof c->nom) : Champ(s.libelle, sizeof s.libelle);
                    // A sign of -1 writes a minus; any other value writes a plus.
                    t += std::string(s.signe == -1 ? " - " : " + ") + "(" + nom + " , voie " +
                         std::to_string(s.voie) + ")";
                }
            }
            t += "\n";
        }
    }
    t += "R\xe9"
         "f\xe9"
         "rence de traitement : ";
    // Any nonzero REF_TRAITEMENT writes the initial-value reference with its date and values.
    if (f.REF_TRAITEMENT == 0) {
        t += " mesure brute \n";
    } else {
        t += " mesure brute - valeur initiale \n";
        t += "Date valeurs initiales : " + Champ(f.DATE, sizeof f.DATE) + "  " +
             Champ(f.HEURE, sizeof f.HEURE) + "\n";
        t += "Valeurs initiales = ";
        for (int p = 1; p <= n; ++p) t += Texte_Nombre(f.PREMIERE_VALEUR[p], 8) + "\t";
        t += "\n";
    }
    t += "on ecrit les resultats successifs pour chaque point, et le cas echeant l'equation du "
         "plan\n";
    const int nature = f.NATURE_TRAITEMENT;
    if (nature == NATURE_PLAN_MOYEN || nature == NATURE_PLAN_REFERENCE) {
        // Indexed by AXE_CALCUL; each form puts that axis's coordinate alone on the left.
        static const char* const PLANS[3] = {"a * Y + b * Z + X = c ", "a * Z + b * X + Y = c ",
                                             "a * X + b * Y + Z = c "};
        t += "Equation du plan : 3 coefficients a, b, c tels que -> ";
        if (f.AXE_CALCUL >= 0 && f.AXE_CALCUL <= 2) t += PLANS[f.AXE_CALCUL];
        t += "\n";
    } else if (nature == NATURE_DROITE_REFERENCE) {
        t += "Equation du plan : 3 coefficients a, b,  tels que ->  Y  = a*X+ b \n";
    }
    // Ligne_Resultats must write the same column count: 3 fixed columns, one per point, then 3
    // plane or 2 line coefficients. The replay reader finds this line by its "NUMERO" prefix.
    t += "NUMERO\tDate\tHeure\t";
    for (int p = 1; p <= n; ++p) t += " point " + std::to_string(p) + "\t";
    if (nature == NATURE_PLAN_MOYEN || nature == NATURE_PLAN_REFERENCE)
        t += " a \t b \t c ";
    else if (nature == NATURE_DROITE_REFERENCE)
        t += " a \t b ";
    t += "\n";
    return t;
}

std::string Ligne_Resultats(const SheetRecord& f, const std::string& numero, const char* date,
                            const char* heure) {
    const int n = std::min(f.NB_POINTS, MAX_POINTS_FEUILLE);
    std::string t = numero + "\t" + date + "\t" + heure + "\t";
    for (int p = 1; p <= n; ++p) t += Texte_Nombre(f.resultats[p], 8) + "\t";
    const int nature = f.NATURE_TRAITEMENT;
    // The c column is written as -plan[3]; plan[2] is not written. Points use 8 digits and
    // coefficients 10.
    if (nature == NATURE_PLAN_MOYEN || nature == NATURE_PLAN_REFERENCE)
        t += Texte_Nombre(f.plan[0], 10) + "\t" + Texte_Nombre(f.plan[1], 10) + "\t" +
             Texte_Nombre(-f.plan[3], 10);
    else if (nature == NATURE_DROITE_REFERENCE)
        t += Texte_Nombre(f.pente_droite, 10) + "\t" + Texte_Nombre(f.origine_droite, 10);
    t += "\n";
    return t;
}

// Only recording sheets are checked, and the loop visits every point of each without stopping
// early.
bool Seuil_Sauvegarde_Depasse(SheetRecord* const table[NB_FEUILLES]) {
    bool depasse = false;
    for (int s = 0; s < NB_FEUILLES; ++s) {
        const SheetRecord* f = table[s];
        if (!Feuille_Enregistre(f)) continue;
        const int n = std::min(f->NB_POINTS, MAX_POINTS_FEUILLE);
        for (int p = 1; p <= n; ++p) {
            const double r = f->resultats[p];
            // An invalid result triggers the save, and so does a magnitude equal to the threshold:
            // with a threshold of 0.5, a result of -0.5 gives true.
            if (!Valeur_Valide(r) || std::fabs(r) >= f->SEUIL_SAUVEGARDE) depasse = true;
        }
    }
    return depasse;
}

// The value is formatted and then read back from that text, so the stored threshold equals what is
// displayed. On refusal, valeur and texte are left unchanged.
bool Lit_Seuil_Sauvegarde(const char* saisi, double& valeur, std::string& texte) {
    double v = 0.0;
    if (!Lit_Saisie_Bornee(saisi, BORNES_SEUIL_SAUVEGARDE, v)) return false;
    texte = Texte_Nombre_Seuil(v);
    valeur = Valeur_Relue(texte, v);
    return true;
}

bool Debut_Entete_Resultats_Feuille(const std::string& ligne) {
    return ligne.rfind(DEBUT_ENTETE, 0) == 0;
}

// The close callback runs only with a handle and a callback, but the handle is always nulled so it
// is never closed twice.
void Ferme_Fichier_Feuille(FichierResultatsFeuille&, void*& fichier,
                           const OperationsResultatsFeuille& ops) {
    if (fichier && ops.ferme) ops.ferme(fichier);
    fichier = nullptr;
}

AnnonceEcriture Prend_Fichier_Jour(FichierResultatsFeuille& e, void*& fichier,
                                   const DateFichierFeuille& date, const std::string& chemin,
                                   const OperationsResultatsFeuille& ops) {
    // An open handle on the same path and date needs nothing.
    if (fichier && e.chemin == chemin && e.date == date) return {};
    // A new date announces a file change; a new path on the same date does not.
    const AnnonceEcriture changement =
        e.date == date ? AnnonceEcriture{} : e.suivi.Change_Fichier();
    Ferme_Fichier_Feuille(e, fichier, ops);
    // A file this run created is handed to retire_si_vide when the path moves away from it.
    if (e.cree && e.chemin != chemin && ops.retire_si_vide) ops.retire_si_vide(e.chemin);
    if (e.chemin != chemin) e.cree = false;
    e.du_jour = true;
    e.chemin = chemin;
    e.date = date;
    // The counter resets, so the first record written to the new file carries the header.
    e.compteur = 0;
    bool cree = false;
    // An empty path or a missing opener leaves the handle null. Since du_jour is now set, the next
    // write reports an opening failure.
    if (!chemin.empty() && ops.ouvre) fichier = ops.ouvre(chemin, cree);
    // A file made by an earlier opening of this run stays this run's.
    if (fichier) e.cree = e.cree || cree;
    return changement;
}

AnnonceEcriture Ecrit_Enregistrement_Feuille(FichierResultatsFeuille& e, void* fichier,
                                             const std::function<std::string()>& entete,
                                             const std::function<std::string(uint32_t)>& ligne,
                                             const std::string& date, const std::string& heure,
                                             const OperationsResultatsFeuille& ops) {
    if (!fichier) {
        // Before any daily file has been taken, a write without a handle is silently skipped.
        if (!e.du_jour) return {};
        Numerotation_Apres_Perte(e.compteur);
        return e.suivi.Echec(EchecEcriture::Ouverture, e.chemin, date, heure,
                             ops.erreur_ouverture ? ops.erreur_ouverture(e.chemin) : 0);
    }
    // The counter goes up before the write, and the line is numbered with the new value.
    ++e.compteur;
    std::vector<std::string> morceaux;
    // Never glued to the last line of a file the operator chose.
    if (e.fin_de_ligne_due) morceaux.push_back("\n");
    if (e.compteur == 1 || e.suivi.En_Lacune()) morceaux.push_back(entete());
    morceaux.push_back(ligne(e.compteur));
    unsigned long code = 0;
    // Separator, header and line go in one append. Any failure is reported with the code the
    // callback set.
    if (!ops.ajoute || !ops.ajoute(fichier, morceaux, code)) {
        Numerotation_Apres_Perte(e.compteur);
        return e.suivi.Echec(EchecEcriture::Ecriture, e.chemin, date, heure, code);
    }
    // The pending line end is cleared only after a successful append.
    e.fin_de_ligne_due = false;
    return e.suivi.Reussite();
}

std::string Chemin_Fichier_Jour_Feuille(const std::string& chemin_nom_fichier,
                                        const std::string& nom_fichier,
                                        const std::string& nom_fichier_seul, int jour, int mois,
                                        int annee, const std::string& nom_feuille, int rang) {
    // Removing n characters or more from s gives an empty string.
    auto sans_fin = [](const std::string& s, std::size_t n) {
        return n >= s.size() ? std::string() : s.substr(0, s.size() - n);
    };
    char date[48];
    // Day and month are padded to two digits and the year to four, between underscores.
    std::snprintf(date, sizeof date, "_%02d_%02d_%04d_", jour, mois, annee);
    const std::string suffixe = rang > 1 ? "_" + std::to_string(rang) : std::string();
    // The directory is chemin_nom_fichier minus the length of nom_fichier, and the base name is
    // nom_fichier_seul minus its last four characters. Rank 1 has no suffix, so rank 2 of sheet F1
    // ends in "F1_2.TXT".
    return sans_fin(chemin_nom_fichier, nom_fichier.size()) + sans_fin(nom_fichier_seul, 4) + date +
           nom_feuille + suffixe + ".TXT";
}

CheminJourChoisi Choix_Chemin_Jour(const DemandeCheminJour& d) {
    // Enough ranks for every sheet of one name after the program's files.
    constexpr int RANG_MAX = 3 * NB_FEUILLES;
    const auto meme = [&d](const std::string& a, const std::string& b) { return d.meme ? d.meme(a, b) : a == b; };
    const auto qui_a = [&meme](const std::vector<FichierPris>& pris, const std::string& c) -> const FichierPris* {
        for (const FichierPris& p : pris)
            if (meme(p.chemin, c)) return &p;
        return nullptr;
    };
    // The ranks the program leaves to the sheets, in order; built only as
    // far as the file the sheet holds, which it keeps while it is still one
    // of them and no other sheet has it (every record asks again).
    std::vector<std::pair<int, std::string>> libres;
    const std::pair<int, std::string>* choisi = nullptr;
    // The loop stops once choisi is set, so no later emplace_back can move the element it points
    // to.
    for (int rang = 1; rang <= RANG_MAX && !choisi; ++rang) {
        std::string c = d.chemin(rang);
        if (c.empty() || qui_a(d.programme, c)) continue;
        libres.emplace_back(rang, std::move(c));
        // The file the sheet holds is kept only while no other sheet has it.
        if (!d.actuel.empty() && meme(libres.back().second, d.actuel) && !qui_a(d.feuilles, libres.back().second))
            choisi = &libres.back();
    }
    // Its place among the sheets of its name, else the next rank free: the
    // ranks before its place are those of the sheets before it.
    const std::size_t place = d.devant.size();
    for (std::size_t k = 0; !choisi && k < libres.size(); ++k) {
        // The search starts at the sheet's place and wraps around. With three free ranks and place
        // 1, indices 1, 2 and 0 are tried.
        const std::size_t i = (place + k) % libres.size();
        if (!qui_a(d.feuilles, libres[i].second)) choisi = &libres[i];
    }
    CheminJourChoisi r;
    // If no rank is free, an empty result is returned.
    if (!choisi) return r;
    r.chemin = choisi->second;
    r.rang = choisi->first;
    r.propre = d.chemin(1);
    // For a rank other than 1, qui names who holds the rank-1 path: the program, another sheet, or
    // else the first sheet ahead of this one.
    if (r.rang != 1) {
        if (const FichierPris* p = qui_a(d.programme, r.propre))
            r.qui = p->qui;
        else if (const FichierPris* f = qui_a(d.feuilles, r.propre))
            r.qui = f->qui;
        else if (!d.devant.empty())
            r.qui = d.devant.front();
    }
    return r;
}

std::string Texte_Nombre_Seuil(double v) {
    return Texte_Reel_Feuille(v, CHIFFRES_SEUIL_SAUVEGARDE);
}
