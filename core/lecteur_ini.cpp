/*
 * Gives INI readers over a text and the checked readings of numbers. A value is first stripped of
 * its comment, then found absent, accepted or refused. LectureValeurs applies this key by key: an
 * absent or refused key keeps the caller's default, and each refused key is named once for the
 * single warning Faute builds.
 */
#include "core/lecteur_ini.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/nombres.h"
#include "core/texte.h"

LecteurIni Lecteur_Texte_Ini(const std::string& texte, std::size_t taille) {
    // The text is parsed once, and every copy of the returned function shares that parse.
    auto table = std::make_shared<TexteIni>(Lit_Texte_Ini(texte));
    return [table, taille](const char* section, const char* cle) {
        const std::string valeur = Valeur_Texte_Ini(*table, section, cle);
        // With taille 8, a value keeps 7 characters, as a buffer of 8 with its NUL would hold.
        return taille ? valeur.substr(0, taille - 1) : valeur;
    };
}

namespace {

bool Blanc_Seul(const std::string& texte) {
    return texte.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

std::string Sans_Commentaire(const std::string& texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // A ';' begins a comment only at the start or after a blank. "20 ; s" gives "20 ", while
        // "1;2" is kept whole.
        if (texte[i] == ';' && (i == 0 || texte[i - 1] == ' ' || texte[i - 1] == '\t'))
            return texte.substr(0, i);
    }
    return texte;
}

bool Lit_Reel_Fichier(const std::string& texte, double& x) {
    return Lit_Reel(Sans_Commentaire(texte), x);
}

bool Lit_Entier_Fichier(const std::string& texte, long long& n) {
    return Lit_Entier(Sans_Commentaire(texte), n);
}

Lu Lit_Reel_Borne(const std::string& texte, double min, double max, double& x) {
    const std::string valeur = Sans_Commentaire(texte);
    // A blank value, or a comment alone, is Absent before any parsing, so x keeps the caller's
    // default.
    if (Blanc_Seul(valeur)) return Lu::Absent;
    double v = 0.0;
    if (!Lit_Reel(valeur, v) || v < min || v > max) return Lu::Refuse;
    x = v;
    return Lu::Accepte;
}

Lu Lit_Entier_Borne(const std::string& texte, long long min, long long max, long long& n) {
    const std::string valeur = Sans_Commentaire(texte);
    if (Blanc_Seul(valeur)) return Lu::Absent;
    long long v = 0;
    if (!Lit_Entier(valeur, v) || v < min || v > max) return Lu::Refuse;
    n = v;
    return Lu::Accepte;
}

bool Lit_Saisie_Bornee(const char* texte, Bornes b, double& x) {
    double v = 0.0;
    if (!Lit_Nombre_Saisi(texte, v) || v < b.minimum || v > b.maximum) return false;
    x = v;
    return true;
}

bool Lit_Saisie_Entiere_Bornee(const char* texte, long long min, long long max, int32_t& n) {
    int32_t v = 0;
    if (!Lit_Entier_Saisi(texte, v) || v < min || v > max) return false;
    n = v;
    return true;
}

namespace {

// Whole bounds below a million plain ("86400"), the others in the shortest
// general form that reads back as the bound ("0.001", "1e+009").
std::string Texte_Borne(double x) {
    // The fabs test keeps the cast within long long. 86400 prints "86400", while 0.001 and 1e9
    // take the general form.
    if (x == std::trunc(x) && std::fabs(x) < 1e6) return std::to_string(static_cast<long long>(x));
    return Texte_Reel_Relu(x, 1);
}

}  // namespace

std::string Nom_Bornes(const std::string& nom, Bornes b) {
    return nom + " [" + Texte_Borne(b.minimum) + " ; " + Texte_Borne(b.maximum) + "]";
}

LectureValeurs::LectureValeurs(LecteurIni lire, std::string fichier, bool sections)
    : lire_(std::move(lire)), fichier_(std::move(fichier)), sections_(sections) {}

std::string LectureValeurs::Texte(const char* section, const char* cle) const {
    return lire_ ? lire_(section, cle) : std::string();
}

bool LectureValeurs::Presente(const char* section, const char* cle) const {
    // A key holding only a comment counts as absent, as Lu::Absent does.
    return !Blanc_Seul(Sans_Commentaire(Texte(section, cle)));
}

std::string LectureValeurs::Nom(const char* section, const char* cle) const {
    return sections_ ? std::string(section) + "/" + cle : std::string(cle);
}

void LectureValeurs::Refuse(const char* section, const char* cle) {
    const std::string nom = Nom(section, cle);
    // Repeated refusals of a key name it once, in the order of first refusal.
    if (std::find(refusees_.begin(), refusees_.end(), nom) == refusees_.end())
        refusees_.push_back(nom);
}

double LectureValeurs::Reel(const char* section, const char* cle, double defaut, double min,
                            double max) {
    double x = defaut;
    // x starts at the default and is overwritten only on Accepte.
    if (Lit_Reel_Borne(Texte(section, cle), min, max, x) == Lu::Refuse) Refuse(section, cle);
    return x;
}

int32_t LectureValeurs::Entier(const char* section, const char* cle, int32_t defaut, long long min,
                               long long max) {
    long long n = defaut;
    // An int32 field holds no more, whatever bounds the caller gives.
    min = std::max<long long>(min, INT32_MIN);
    max = std::min<long long>(max, INT32_MAX);
    // With max 1e12, the bound becomes 2147483647, so a text of 3000000000 is refused rather than
    // wrapped by the cast below.
    if (Lit_Entier_Borne(Texte(section, cle), min, max, n) == Lu::Refuse) Refuse(section, cle);
    return static_cast<int32_t>(n);
}

int32_t LectureValeurs::Choix(const char* section, const char* cle, int32_t defaut,
                              std::initializer_list<int32_t> valeurs) {
    long long n = defaut;
    const Lu lu = Lit_Entier_Borne(Texte(section, cle), INT32_MIN, INT32_MAX, n);
    // An Absent key keeps the default through n. An accepted number outside the list, such as 2
    // for {0, 1}, is refused like an unreadable one.
    if (lu == Lu::Refuse ||
        (lu == Lu::Accepte && std::find(valeurs.begin(), valeurs.end(), n) == valeurs.end())) {
        Refuse(section, cle);
        return defaut;
    }
    return static_cast<int32_t>(n);
}

FauteLecture LectureValeurs::Faute() const {
    return Faute_Cles(MSG_VALEURS_REFUSEES, fichier_, refusees_);
}
