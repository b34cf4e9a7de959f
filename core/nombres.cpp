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
bool Chiffre(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks around it, when it is made of a sign, digits
// (with a decimal point when `decimal`) and, when `decimal`, an exponent.
bool Forme_Nombre(const char* texte, bool decimal, std::string& nombre) {
    if (!texte) return false;
    const char* debut = texte;
    while (Blanc(*debut)) ++debut;
    const char* fin = debut + std::char_traits<char>::length(debut);
    while (fin > debut && Blanc(fin[-1])) --fin;
    nombre.assign(debut, fin);
    std::size_t i = 0;
    if (i < nombre.size() && (nombre[i] == '+' || nombre[i] == '-')) ++i;
    std::size_t chiffres = 0;
    while (i < nombre.size() && Chiffre(nombre[i])) ++i, ++chiffres;
    if (decimal && i < nombre.size() && nombre[i] == '.') {
        ++i;
        while (i < nombre.size() && Chiffre(nombre[i])) ++i, ++chiffres;
    }
    if (chiffres == 0) return false;
    if (decimal && i < nombre.size() && (nombre[i] == 'e' || nombre[i] == 'E')) {
        ++i;
        if (i < nombre.size() && (nombre[i] == '+' || nombre[i] == '-')) ++i;
        std::size_t exposant = 0;
        while (i < nombre.size() && Chiffre(nombre[i])) ++i, ++exposant;
        if (exposant == 0) return false;
    }
    return i == nombre.size();
}

}  // namespace

bool Lit_Nombre_Saisi(const char* texte, double& valeur) {
    std::string nombre;
    if (!Forme_Nombre(texte, true, nombre)) return false;
    const double x = std::strtod(nombre.c_str(), nullptr);
    if (!std::isfinite(x)) return false;
    valeur = x;
    return true;
}

bool Lit_Entier_Saisi(const char* texte, int32_t& valeur) {
    std::string nombre;
    if (!Forme_Nombre(texte, false, nombre)) return false;
    errno = 0;
    const long long n = std::strtoll(nombre.c_str(), nullptr, 10);
    if (errno == ERANGE || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return false;
    valeur = static_cast<int32_t>(n);
    return true;
}
