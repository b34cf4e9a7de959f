/*
 * Checks names read from files and builds the paths they lead to. Refus_Nom cuts a name at each
 * separator and judges every component. It looks for a way out of the application directory, a
 * device name and any forbidden character. Paths are refused once they reach TAILLE_CHEMIN, and
 * Faute_Nom turns a refusal into a FauteLecture. The rest builds and re-dates daily names and
 * copies C strings within a capacity.
 */
#include "core/noms_fichiers.h"
#include <cstdio>
#include <cstring>

namespace {

bool Separateur(char c) { return c == '\\' || c == '/'; }

// Also true for an empty component, so callers test for emptiness first.
bool Points_Et_Blancs(const std::string& composant) {
    return composant.find_first_not_of(". ") == std::string::npos;
}

// Windows opens these names as devices in any folder, an extension or blanks
// after them changing nothing ("nul.txt", "COM1 .log"); the digits include
// the superscripts 1, 2 and 3 of Windows-1252.
bool Nom_Peripherique(const std::string& composant) {
    // The base stops at the first dot and loses its trailing blanks: "COM1 .log" gives "COM1".
    std::string base = composant.substr(0, composant.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    std::string m;
    // Only ASCII letters are upper-cased, so "nul" matches "NUL".
    for (char c : base) m += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    for (const char* nom : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (m == nom) return true;
    if (m.size() != 4 || (m.compare(0, 3, "COM") != 0 && m.compare(0, 3, "LPT") != 0)) return false;
    const unsigned char chiffre = static_cast<unsigned char>(m[3]);
    return (chiffre >= '1' && chiffre <= '9') || chiffre == 0xB9 || chiffre == 0xB2 || chiffre == 0xB3;
}

bool Caractere_Interdit(unsigned char c) {
    return c < 0x20 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*';
}

}  // namespace

// A drive or a leading separator is judged on the whole text. After that, the first device or
// character fault is kept, but a dot-and-blank component returns Hors_Repertoire at once. For
// example, "a\\..\\b" is refused as Hors_Repertoire, while "a\\" ends in an empty component and
// gives Caractere.
RefusNom Refus_Nom(const std::string& texte) {
    if (texte.empty()) return RefusNom::Aucun;
    if (Separateur(texte[0]) || texte.find(':') != std::string::npos) return RefusNom::Hors_Repertoire;
    RefusNom refus = RefusNom::Aucun;
    std::size_t debut = 0;
    for (;;) {
        std::size_t fin = debut;
        while (fin < texte.size() && !Separateur(texte[fin])) ++fin;
        const std::string composant = texte.substr(debut, fin - debut);
        // Leaving the directory weighs most: it is told whatever else is wrong.
        if (!composant.empty() && Points_Et_Blancs(composant)) return RefusNom::Hors_Repertoire;
        if (refus == RefusNom::Aucun && Nom_Peripherique(composant)) refus = RefusNom::Peripherique;
        if (refus == RefusNom::Aucun && composant.empty()) refus = RefusNom::Caractere;
        for (unsigned char c : composant)
            if (refus == RefusNom::Aucun && Caractere_Interdit(c)) refus = RefusNom::Caractere;
        // The loop still judges the empty piece after a final separator before it stops.
        if (fin == texte.size()) break;
        debut = fin + 1;
    }
    return refus;
}

// For example, "AUX.TXT" is a device on its own, but its dated name "AUX_..._.TXT" is not. A
// device refusal of the base is therefore dropped, while any other fault of the base still counts.
RefusNom Refus_Nom_Jour(const std::string& base, int jour, int mois, int annee) {
    const RefusNom jour_refuse = Refus_Nom(Nom_Date(base, jour, mois, annee));
    if (jour_refuse != RefusNom::Aucun) return jour_refuse;
    const RefusNom base_refusee = Refus_Nom(base);
    return base_refusee == RefusNom::Peripherique ? RefusNom::Aucun : base_refusee;
}

std::string Chemin_Dans(const std::string& repertoire, const std::string& nom) {
    // No folder: the name alone, as the folder of the process finds it.
    const bool barre = repertoire.empty() || Separateur(repertoire.back());
    std::string chemin = repertoire + (barre ? "" : "\\") + nom;
    // The path must stay shorter than TAILLE_CHEMIN: "C:\\app" with "x.txt" gives "C:\\app\\x.txt"
    // when it fits.
    return chemin.size() < TAILLE_CHEMIN ? chemin : std::string();
}

std::string Dossier_Absolu(const std::string& dossier, const std::string& repertoire_appli) {
    if (!dossier.empty() && (Separateur(dossier[0]) || dossier.find(':') != std::string::npos))
        return dossier.size() < TAILLE_CHEMIN ? dossier : std::string();
    // No installed folder gives the application directory as it is, with no length check.
    return dossier.empty() ? repertoire_appli : Chemin_Dans(repertoire_appli, dossier);
}

std::string Chemin_Jour_Et_Derives(const std::string& dossier, const std::string& nom,
                                   RefusNom* pourquoi) {
    const std::string chemin = Chemin_Dans(dossier, nom);
    RefusNom refus = RefusNom::Aucun;
    // Trop_Long is tested first. Otherwise the path needs RESERVE_FICHIERS_DERIVES (44) more
    // characters under TAILLE_CHEMIN.
    if (chemin.empty())
        refus = RefusNom::Trop_Long;
    else if (chemin.size() + RESERVE_FICHIERS_DERIVES >= TAILLE_CHEMIN)
        refus = RefusNom::Derives_Trop_Longs;
    if (pourquoi) *pourquoi = refus;
    return refus == RefusNom::Aucun ? chemin : std::string();
}

FauteLecture Faute_Nom(const std::string& fichier, const std::string& cle, const std::string& valeur,
                       RefusNom refus) {
    FauteLecture f;
    switch (refus) {
    // No refusal returns a default FauteLecture with no file or key filled in.
    case RefusNom::Aucun: return f;
    case RefusNom::Hors_Repertoire: f = Faute(MSG_NOM_HORS_REPERTOIRE); break;
    case RefusNom::Peripherique: f = Faute(MSG_NOM_PERIPHERIQUE); break;
    case RefusNom::Caractere: f = Faute(MSG_NOM_CARACTERE); break;
    case RefusNom::Trop_Long: f = Faute(MSG_NOM_TROP_LONG); break;
    case RefusNom::Derives_Trop_Longs: f = Faute(MSG_NOM_DERIVES_TROP_LONGS); break;
    }
    f.fichier = fichier;
    f.cle = cle;
    f.texte = valeur;
    // Every refusal carries both limits: the longest path and the reserved sheet-name length.
    f.nombre = static_cast<long long>(TAILLE_CHEMIN - 1);
    f.attendu = static_cast<long long>(LONGUEUR_NOM_FEUILLE_RESERVEE);
    return f;
}

bool Est_Nom_Seul(const std::string& texte) {
    // Unlike Refus_Nom, this accepts device names and < > " | ? *.
    if (texte.empty() || Points_Et_Blancs(texte)) return false;
    for (unsigned char c : texte)
        if (c < 0x20 || c == ':' || Separateur(static_cast<char>(c))) return false;
    return true;
}

bool Copie_Bornee(char* dst, std::size_t cap, const char* src) {
    // A zero capacity writes nothing. Otherwise the copy is cut to cap-1 characters and
    // terminated: cap 4 with "abcdef" gives "abc" and returns false.
    if (cap == 0) return false;
    if (!src) src = "";
    std::size_t n = std::strlen(src);
    bool tient = n < cap;
    if (!tient) n = cap - 1;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return tient;
}

bool Ajout_Borne(char* dst, std::size_t cap, const char* src) {
    // When no terminator is found within cap, nothing is written and the result is false.
    std::size_t deja = strnlen(dst, cap);
    if (deja >= cap) return false;
    return Copie_Bornee(dst + deja, cap - deja, src);
}

std::string Nom_Date(const std::string& base, int jour, int mois, int annee) {
    // For example, "CLIENT.TXT" gives the stem "CLIENT". Each day and month is padded to two
    // digits (5 becomes "05").
    std::string tige = base.size() >= 4 ? base.substr(0, base.size() - 4) : std::string();
    char suffixe[32];
    std::snprintf(suffixe, sizeof suffixe, "_%02d_%02d_%04d.TXT", jour, mois, annee);
    return tige + suffixe;
}

std::string Redate_Chemin(const std::string& chemin, int jour, int mois, int annee) {
    // "_DD_MM_YYYY.TXT" is 15 characters.
    const std::size_t debut_nom = chemin.find_last_of('\\') == std::string::npos
                                      ? 0
                                      : chemin.find_last_of('\\') + 1;
    std::string nom = chemin.substr(debut_nom);
    if (nom.size() < 15) return chemin;
    std::string date = nom.substr(nom.size() - 15);
    // Only the underscores and the point are checked, not the digits. The new name always ends in
    // ".TXT".
    if (date[0] != '_' || date[3] != '_' || date[6] != '_' || date[11] != '.') return chemin;
    std::string tige = nom.substr(0, nom.size() - 15);
    char suffixe[32];
    std::snprintf(suffixe, sizeof suffixe, "_%02d_%02d_%04d.TXT", jour, mois, annee);
    return chemin.substr(0, debut_nom) + tige + suffixe;
}
