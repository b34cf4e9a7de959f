#include "core/nombres.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Beyond what a double carries; keeps the scratch buffer bounded.
constexpr int CHIFFRES_MAX = 40;

// Non-finite values keep the texts the Windows run-time library gave them,
// which is what earlier files hold.
bool Texte_Non_Fini(double x, std::string& texte) {
    if (std::isinf(x)) {
        texte = std::signbit(x) ? "-1.#INF" : "1.#INF";
        return true;
    }
    if (std::isnan(x)) {
        texte = std::signbit(x) ? "-1.#IND" : "1.#QNAN";
        return true;
    }
    return false;
}

// The rounded significant digits of |x| and its decimal exponent, taken from
// the C library's exponent form so that rounding is done once, correctly.
void Chiffres_Et_Exposant(double x, int chiffres, std::string& mantisse, int& exposant) {
    char tampon[CHIFFRES_MAX + 16];
    std::snprintf(tampon, sizeof tampon, "%.*e", chiffres - 1, std::fabs(x));
    mantisse.clear();
    const char* p = tampon;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p != '.') mantisse += *p;
    }
    exposant = (*p == 'e') ? std::atoi(p + 1) : 0;
}

void Retire_Zeros_Finaux(std::string& fraction) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

std::string Forme_Exposant(const std::string& mantisse, int exposant, bool garde_point) {
    std::string fraction = mantisse.substr(1);
    Retire_Zeros_Finaux(fraction);
    std::string texte(1, mantisse[0]);
    if (garde_point || !fraction.empty()) texte += '.' + fraction;
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%03d", exposant < 0 ? '-' : '+', std::abs(exposant));
    return texte + exp;
}

// Plain notation of the digits with the decimal exponent given; the digits
// cover every integer position since the exponent is below their count.
std::string Forme_Fixe(const std::string& mantisse, int exposant, bool garde_point) {
    std::string entier;
    std::string fraction;
    if (exposant >= 0) {
        entier = mantisse.substr(0, static_cast<std::size_t>(exposant) + 1);
        fraction = mantisse.substr(static_cast<std::size_t>(exposant) + 1);
    } else {
        entier = "0";
        fraction = std::string(static_cast<std::size_t>(-exposant - 1), '0') + mantisse;
    }
    Retire_Zeros_Finaux(fraction);
    if (garde_point || !fraction.empty()) return entier + '.' + fraction;
    return entier;
}

int Borne_Chiffres(int chiffres) {
    if (chiffres < 1) return 1;
    if (chiffres > CHIFFRES_MAX) return CHIFFRES_MAX;
    return chiffres;
}

}  // namespace

std::string Texte_Nombre(double x, int chiffres) {
    std::string texte;
    if (Texte_Non_Fini(x, texte)) return texte;
    chiffres = Borne_Chiffres(chiffres);
    std::string mantisse;
    int exposant = 0;
    Chiffres_Et_Exposant(x, chiffres, mantisse, exposant);
    const std::string signe = std::signbit(x) ? "-" : "";
    if (exposant >= -1 && exposant <= chiffres - 1) {
        return signe + Forme_Fixe(mantisse, exposant, true);
    }
    return signe + Forme_Exposant(mantisse, exposant, true);
}

std::string Texte_Nombre_General(double x, int chiffres) {
    std::string texte;
    if (Texte_Non_Fini(x, texte)) return texte;
    chiffres = Borne_Chiffres(chiffres);
    std::string mantisse;
    int exposant = 0;
    Chiffres_Et_Exposant(x, chiffres, mantisse, exposant);
    const std::string signe = std::signbit(x) ? "-" : "";
    if (exposant >= -4 && exposant < chiffres) {
        return signe + Forme_Fixe(mantisse, exposant, false);
    }
    return signe + Forme_Exposant(mantisse, exposant, false);
}

double Valeur_Relue(const std::string& texte, double x) {
    double relu = x;
    return Lit_Reel(texte, relu) ? relu : x;
}

namespace {

// The first text of `forme` with `chiffres_min` digits or more that reads
// back as `x`; 17 digits carry every double.
template <typename Forme>
std::string Premier_Texte_Relu(double x, int chiffres_min, Forme forme) {
    for (int chiffres = chiffres_min; chiffres < 17; ++chiffres) {
        const std::string texte = forme(x, chiffres);
        double relu = 0.0;
        if (Lit_Reel(texte, relu) && relu == x) return texte;
    }
    return forme(x, 17);
}

}  // namespace

std::string Texte_Reel_Relu(double x, int chiffres_min) {
    return Premier_Texte_Relu(x, chiffres_min, Texte_Nombre_General);
}

std::string Texte_Nombre_Relu(double x, int chiffres_min) {
    return Premier_Texte_Relu(x, chiffres_min, Texte_Nombre);
}

std::string Texte_Reel_Court(double x) {
    const std::string general = Texte_Reel_Relu(x, 1);
    if (!std::isfinite(x) || std::fabs(x) >= 1e17) return general;
    for (int decimales = 0; decimales <= 20; ++decimales) {
        char texte[64];
        std::snprintf(texte, sizeof texte, "%.*f", decimales, x);
        std::string fixe = texte;
        if (fixe.find('.') != std::string::npos) {
            while (fixe.back() == '0') fixe.pop_back();
            if (fixe.back() == '.') fixe.pop_back();
        }
        double relu = 0.0;
        if (Lit_Reel(fixe, relu) && relu == x) return fixe.size() <= general.size() ? fixe : general;
        if (fixe.size() > general.size()) break;
    }
    return general;
}

double Valeur_Affichee(double x, int decimales) {
    if (!std::isfinite(x)) return x;
    if (decimales < 0) decimales = 0;
    if (decimales > 30) decimales = 30;
    char texte[400];
    std::snprintf(texte, sizeof texte, "%.*f", decimales, x);
    for (const char* c = texte; *c; ++c)
        if (*c >= '1' && *c <= '9') return x;
    return 0.0;
}

namespace {

bool Blanc(char c) { return c == ' ' || c == '\t'; }

// The text without its surrounding blanks, and its sign taken off.
bool Coeur(const std::string& texte, std::string& coeur, bool& negatif) {
    std::size_t debut = 0;
    std::size_t fin = texte.size();
    while (debut < fin && Blanc(texte[debut])) ++debut;
    while (fin > debut && Blanc(texte[fin - 1])) --fin;
    negatif = false;
    if (debut < fin && (texte[debut] == '+' || texte[debut] == '-')) {
        negatif = texte[debut] == '-';
        ++debut;
    }
    coeur = texte.substr(debut, fin - debut);
    return !coeur.empty();
}

bool Chiffre(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool Lit_Reel(const std::string& texte, double& x) {
    std::string coeur;
    bool negatif = false;
    if (!Coeur(texte, coeur, negatif)) return false;
    // Digits, at most one point, at least one digit; then an optional
    // exponent with its own optional sign and at least one digit.
    std::size_t i = 0;
    int chiffres = 0;
    bool point = false;
    for (; i < coeur.size(); ++i) {
        if (Chiffre(coeur[i])) {
            ++chiffres;
        } else if (coeur[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (chiffres == 0) return false;
    if (i < coeur.size() && (coeur[i] == 'e' || coeur[i] == 'E')) {
        ++i;
        if (i < coeur.size() && (coeur[i] == '+' || coeur[i] == '-')) ++i;
        const std::size_t debut_exposant = i;
        while (i < coeur.size() && Chiffre(coeur[i])) ++i;
        if (i == debut_exposant) return false;
    }
    if (i != coeur.size()) return false;
    // Only digits, one point and an exponent are left: the conversion reads
    // them the same in every C library; the bounds of a double are checked.
    errno = 0;
    char* fin = nullptr;
    const double v = std::strtod(coeur.c_str(), &fin);
    if (errno == ERANGE || fin != coeur.c_str() + coeur.size() || !std::isfinite(v)) return false;
    // An underflow to zero of a value that is not zero is no value read.
    if (v == 0.0) {
        for (char c : coeur) {
            if (c == 'e' || c == 'E') break;
            if (c >= '1' && c <= '9') return false;
        }
    }
    x = negatif ? -v : v;
    return true;
}

bool Lit_Entier(const std::string& texte, long long& n) {
    std::string coeur;
    bool negatif = false;
    if (!Coeur(texte, coeur, negatif)) return false;
    // A whole number written with a fraction of zeros ("1.0", "20.", "3.00")
    // is that number: the point and its zeros go.
    const std::size_t point = coeur.find('.');
    if (point != std::string::npos) {
        if (point == 0 || coeur.find_first_not_of('0', point + 1) != std::string::npos) return false;
        coeur.erase(point);
    }
    unsigned long long v = 0;
    constexpr unsigned long long MAX = 9223372036854775807ULL;
    for (char c : coeur) {
        if (!Chiffre(c)) return false;
        const unsigned chiffre = static_cast<unsigned>(c - '0');
        if (v > (MAX + (negatif ? 1 : 0) - chiffre) / 10) return false;
        v = v * 10 + chiffre;
    }
    n = negatif ? static_cast<long long>(0ULL - v) : static_cast<long long>(v);
    return true;
}

bool Lit_Nombre_Saisi(const char* texte, double& valeur) {
    return texte && Lit_Reel(texte, valeur);
}

bool Lit_Entier_Saisi(const char* texte, int32_t& valeur) {
    long long n = 0;
    if (!texte || !Lit_Entier(texte, n) || n < std::numeric_limits<int32_t>::min() ||
        n > std::numeric_limits<int32_t>::max())
        return false;
    valeur = static_cast<int32_t>(n);
    return true;
}

NumeroTape Lit_Numero_Tape(const char* texte, int32_t& n) {
    if (!texte) return NumeroTape::Vide;
    std::string blanc;
    bool negatif = false;
    if (!Coeur(texte, blanc, negatif) && !negatif) return NumeroTape::Vide;
    return Lit_Entier_Saisi(texte, n) ? NumeroTape::Nombre : NumeroTape::Refuse;
}
