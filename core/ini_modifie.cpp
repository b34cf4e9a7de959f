#include "core/ini_modifie.h"

#include <cctype>
#include <cstddef>

namespace {

struct Ligne {
    std::size_t debut;  // first character
    std::size_t fin;    // end of the content, before the line end
    std::size_t suite;  // start of the next line
};

std::vector<Ligne> Lignes(const std::string& texte) {
    std::vector<Ligne> lignes;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        const std::size_t lf = texte.find('\n', debut);
        const std::size_t suite = lf == std::string::npos ? texte.size() : lf + 1;
        std::size_t fin = lf == std::string::npos ? texte.size() : lf;
        if (fin > debut && texte[fin - 1] == '\r') --fin;
        lignes.push_back({debut, fin, suite});
        debut = suite;
    }
    return lignes;
}

std::string Sans_Blancs(const std::string& s) {
    std::size_t d = 0, f = s.size();
    while (d < f && std::isspace(static_cast<unsigned char>(s[d]))) ++d;
    while (f > d && std::isspace(static_cast<unsigned char>(s[f - 1]))) --f;
    return s.substr(d, f - d);
}

bool Meme_Nom(const std::string& a, const std::string& b) {
    const std::string x = Sans_Blancs(a), y = Sans_Blancs(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(x[i])) != std::toupper(static_cast<unsigned char>(y[i])))
            return false;
    }
    return true;
}

// The line end the file already uses: that of its first line.
std::string Fin_De_Ligne(const std::string& texte) {
    const std::size_t lf = texte.find('\n');
    if (lf == std::string::npos) return "\r\n";
    return lf > 0 && texte[lf - 1] == '\r' ? "\r\n" : "\n";
}

// Section named by a line "[name]", or false.
bool Section_De(const std::string& contenu, std::string& nom) {
    const std::string l = Sans_Blancs(contenu);
    if (l.empty() || l[0] != '[') return false;
    const std::size_t ferme = l.find(']');
    nom = l.substr(1, ferme == std::string::npos ? std::string::npos : ferme - 1);
    return true;
}

std::string Modifie(const std::string& texte, const CleIni& c, const std::string& fin_ligne) {
    std::string valeur = c.valeur;
    const std::size_t coupure = valeur.find_first_of("\r\n");
    if (coupure != std::string::npos) valeur.erase(coupure);
    const std::string nouvelle = c.cle + "=" + valeur;

    const std::vector<Ligne> lignes = Lignes(texte);
    bool dans_section = false, section_vue = false;
    std::size_t apres_derniere = std::string::npos;  // where a missing key goes
    for (const Ligne& l : lignes) {
        const std::string contenu = texte.substr(l.debut, l.fin - l.debut);
        std::string nom;
        if (Section_De(contenu, nom)) {
            if (dans_section) break;  // the end of our section
            if (!section_vue && Meme_Nom(nom, c.section)) {
                dans_section = section_vue = true;
                apres_derniere = l.suite;
            }
            continue;
        }
        if (!dans_section) continue;
        const std::string net = Sans_Blancs(contenu);
        if (net.empty()) continue;
        apres_derniere = l.suite;
        if (net[0] == ';') continue;
        const std::size_t egal = contenu.find('=');
        if (egal == std::string::npos || !Meme_Nom(contenu.substr(0, egal), c.cle)) continue;
        return texte.substr(0, l.debut) + nouvelle + texte.substr(l.fin);
    }
    // A last line without its line end gets one before what follows it.
    const bool sans_fin = !texte.empty() && texte.back() != '\n';
    if (section_vue) {
        std::string avant = texte.substr(0, apres_derniere);
        if (apres_derniere == texte.size() && sans_fin) avant += fin_ligne;
        return avant + nouvelle + fin_ligne + texte.substr(apres_derniere);
    }
    return texte + (sans_fin ? fin_ligne : "") + "[" + c.section + "]" + fin_ligne + nouvelle + fin_ligne;
}

}  // namespace

std::string Texte_Ini_Modifie(const std::string& texte, const std::vector<CleIni>& cles) {
    const std::string fin_ligne = Fin_De_Ligne(texte);
    std::string resultat = texte;
    for (const CleIni& c : cles) resultat = Modifie(resultat, c, fin_ligne);
    return resultat;
}
