/*
 * Formats one double with a printf-style format, then widens any exponent to three digits: for
 * example "1.5e+05" becomes "1.5e+005". Formate_Largeur calls Formate, then pads on the left to a
 * given width.
 */
#include "fem/format_nombres.h"

#include <cstdio>
#include <cstring>

namespace fem_interne {

std::string Formate(const char* format, double valeur) {
    char tampon[128];
    // Output longer than 127 characters is cut off by snprintf.
    std::snprintf(tampon, sizeof tampon, format, valeur);
    std::string texte = tampon;
    const size_t e = texte.find_first_of("eE");
    // Text with no 'e' or 'E', or one that ends right after it, is returned unchanged.
    if (e == std::string::npos || e + 1 >= texte.size()) {
        return texte;
    }
    size_t debut = e + 1;
    if (texte[debut] == '+' || texte[debut] == '-') {
        ++debut;
    }
    size_t fin = debut;
    while (fin < texte.size() && texte[fin] >= '0' && texte[fin] <= '9') {
        ++fin;
    }
    const size_t chiffres = fin - debut;
    if (chiffres > 0 && chiffres < 3) {
        texte.insert(debut, 3 - chiffres, '0');
    }
    return texte;
}

std::string Formate_Largeur(const char* format, double valeur, int largeur) {
    std::string texte = Formate(format, valeur);
    // Padding only adds spaces; text already wider than largeur is kept whole.
    if (static_cast<int>(texte.size()) < largeur) {
        texte.insert(0, static_cast<size_t>(largeur) - texte.size(), ' ');
    }
    return texte;
}

}  // namespace fem_interne
