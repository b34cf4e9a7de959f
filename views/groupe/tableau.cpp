/*
 * Works out what the group view's value table and statistics panel show: which sensor slots of a
 * network fill the table columns, which statistic rows a displayed type draws, and the result-file
 * label. The callers draw from these results.
 */
#include "views/groupe/tableau.h"

#include <cstring>

#include "sensors/types_capteurs.h"

Colonnes_Tableau Scanne_Tableau(int reseau, int famille, int premier, int capteur_rinka) {
    Colonnes_Tableau t;
    // An invalid or absent network yields no columns and a slot_rinka of 0.
    if (reseau < 0 || reseau >= TAILLE_TAB_RESEAUX || Tab_Reseaux[reseau] == nullptr) return t;
    const NetworkRecord& r = *Tab_Reseaux[reseau];
    const int nb = Nombre_Capteurs_Reseau(reseau);
    if (premier < 0) premier = 0;
    int k70 = 0;
    // The scan starts just after the premier skipped slots and stops once eight columns are found.
    for (int s = premier + 1; s <= nb; ++s) {
        if (t.nombre == NB_COURBES_MAX) break;
        const int type = r.capteur[s].type;
        // The group shown takes the sensors of its own type and those of the
        // types that share its group (the one-axis tilt sensors in 50's).
        const bool membre = type == famille || (famille > 0 && Groupe_Du_Type(type) == famille);
        if (!membre) continue;
        // k70 counts only the member RINKA sensors after the skipped slots, so capteur_rinka 2
        // picks the second one found; every RINKA sensor takes a column either way.
        if (type == TYPE_RINKA && ++k70 == capteur_rinka) t.slot_rinka = s;
        t.capteur[t.nombre++] = s;
    }
    return t;
}

Lignes_Statistiques Statistiques_Famille(int t) {
    Lignes_Statistiques l;
    const TypeCapteur* type = Type_Capteur(t);
    if (type == nullptr) return l;
    switch (type->vue.panneau) {
    case PanneauStatistiques::Valeurs: {
        // Rows 1 and 2 show values only when the type has a second quantity; otherwise they are
        // greyed.
        const Etat_Ligne deuxieme =
            (type->grandeurs & GRANDEUR_2) != 0 ? Etat_Ligne::Valeur : Etat_Ligne::Grisee;
        l.panneau = true;
        l.type_statistique = type->vue.statistique;
        l.ligne[0] = Etat_Ligne::Valeur;
        l.ligne[1] = deuxieme;
        l.ligne[2] = deuxieme;
        break;
    }
    case PanneauStatistiques::Grise:
        l.panneau = true;
        l.ligne[0] = l.ligne[1] = l.ligne[2] = Etat_Ligne::Grisee;
        break;
    case PanneauStatistiques::Aucun:
        break;
    }
    return l;
}

std::string Texte_Fichier_Resultat(int format_fichier, const char* nom_fichier,
                                   const char* table_access, bool& dessine, bool des_24) {
    dessine = true;
    // Format 1 shows the database table name; a null name gives an empty label that is still
    // drawn.
    if (format_fichier == 1) return table_access ? std::string(table_access) : std::string();
    if (format_fichier != 0) {
        dessine = false;
        return std::string();
    }
    std::string nom = nom_fichier ? nom_fichier : "";
    // Drops the last four characters as the extension, so "mesures.dat" becomes "mesures"; a name
    // shorter than four characters gives an empty label.
    nom = nom.size() >= 4 ? nom.substr(0, nom.size() - 4) : std::string();
    // A 30-character name keeps its first 24 characters plus "~"; with des_24, a name of exactly
    // 24 characters also gets the "~".
    if (nom.size() > 24 || (des_24 && nom.size() == 24)) nom = nom.substr(0, 24) + "~";
    return nom;
}
