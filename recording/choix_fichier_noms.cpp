/*
 * Turns the path an operator chose into the dated paths and names the choosers store. Each builder
 * cuts the chosen name down to a stem, then appends the day's date as DD_MM_YYYY and ".TXT". It
 * then checks every result against the caller's field size. Results are built in a local record
 * and copied out only once all of them fit, so a refused choice leaves the caller's record as it
 * was.
 */
#include "recording/choix_fichier_noms.h"

#include <cctype>
#include <cstdio>

namespace {

std::string Date(int jour, int mois, int annee) {
    char texte[32];
    // Day and month are padded to two digits and the year is printed as it is: day 7 of month 3
    // gives "07_03_" followed by the year.
    std::snprintf(texte, sizeof texte, "%02d_%02d_%d", jour, mois, annee);
    return texte;
}

bool Chiffres(const std::string& s, std::size_t debut, std::size_t n) {
    for (std::size_t i = debut; i < debut + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// "<stem>_DD_MM_YYYY.ext" with a three-letter extension.
bool Nom_Date(const std::string& nom) {
    // The last 15 characters are the date suffix, the dot and a three-letter extension; a name of
    // 15 or fewer has no stem before them.
    if (nom.size() < 16) return false;
    const std::string d = nom.substr(nom.size() - 15);
    return d[0] == '_' && Chiffres(d, 1, 2) && d[3] == '_' && Chiffres(d, 4, 2) && d[6] == '_' &&
           Chiffres(d, 7, 4) && d[11] == '.';
}

}  // namespace

std::string Nom_Apres_Barre(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of('\\');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

std::string Sans_Extension(const std::string& chemin) {
    // Four characters are cut without looking for a dot: "C:\x\rapport" becomes "C:\x\rap".
    if (Nom_Apres_Barre(chemin).size() <= 4) return chemin;
    return chemin.substr(0, chemin.size() - 4);
}

bool Noms_Choix_Resultat(const std::string& choisi, int jour, int mois, int annee,
                         std::size_t taille, NomsChoixResultat& noms) {
    const std::string tige = Sans_Extension(choisi);
    NomsChoixResultat n;
    n.chemin = tige + "_" + Date(jour, mois, annee) + ".TXT";
    n.nom = Nom_Apres_Barre(n.chemin);
    // The dated name ends in "_DD_MM_YYYY.TXT", which is 15 characters, so cutting them leaves the
    // stem. "C:\d\essai.dat" gives nom "essai_07_03_<year>.TXT" and nom_seul "essai.TXT".
    n.nom_seul = n.nom.substr(0, n.nom.size() - 15) + ".TXT";
    n.chemin_trt = tige + "_TrT_" + Date(jour, mois, annee) + ".TXT";
    for (const std::string* s : {&n.chemin, &n.nom, &n.nom_seul, &n.chemin_trt}) {
        if (s->size() >= taille) return false;
    }
    noms = n;
    return true;
}

bool Noms_Choix_Reglage(const std::string& choisi, int jour, int mois, int annee, std::size_t taille,
                        NomsChoixReglage& noms) {
    const std::string nom = Nom_Apres_Barre(choisi);
    // Choosing a file that is already dated replaces its date instead of adding a second one:
    // "site_01_02_<year>.TXT" becomes "site" plus the new date.
    const std::string tige = Nom_Date(nom) ? choisi.substr(0, choisi.size() - 15) : Sans_Extension(choisi);
    NomsChoixReglage n;
    n.chemin = tige + "_" + Date(jour, mois, annee) + ".TXT";
    n.nom = Nom_Apres_Barre(n.chemin);
    // The chosen path must fit as well as the dated one, since the site chooser opens that undated
    // path.
    if (n.chemin.size() >= taille || choisi.size() >= taille) return false;
    noms = n;
    return true;
}

bool Chemin_Et_Nom(const std::string& choisi, std::size_t taille_chemin, std::size_t taille_nom,
                   std::string& chemin, std::string& nom) {
    const std::string n = Nom_Apres_Barre(choisi);
    if (choisi.size() >= taille_chemin || n.size() >= taille_nom) return false;
    chemin = choisi;
    nom = n;
    return true;
}
