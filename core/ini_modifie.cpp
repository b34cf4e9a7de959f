#include "core/ini_modifie.h"

#include <cctype>
#include <cstddef>

#include "core/nombres.h"
#include "core/texte.h"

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

bool Nombre(const std::string& valeur) {
    double x = 0.0;
    return Lit_Reel(Sans_Blancs(valeur), x);
}

// The comment that follows the value on its line ("20 ; secondes"), with
// the blanks before it, which the readers of a number pass over
// (Sans_Commentaire, core/lecteur_ini.h): kept when the key takes a
// number, so that the line keeps its note, whether the value it replaces
// was a number or a text that was refused as one ("1,5 ; note").  Empty
// when the line has none, or when the new value is a text: a text read
// whole would take the comment into its value.
std::string Commentaire_Garde(const std::string& ancienne, const std::string& nouvelle) {
    const std::string valeur = Sans_Commentaire(ancienne);
    if (valeur.size() == ancienne.size() || !Nombre(nouvelle)) return std::string();
    std::size_t debut = valeur.size();
    while (debut > 0 && (ancienne[debut - 1] == ' ' || ancienne[debut - 1] == '\t')) --debut;
    const std::string commentaire = ancienne.substr(debut);
    // A comment glued to the value would be read as a part of it.
    return commentaire[0] == ';' ? " " + commentaire : commentaire;
}

// The line end the file already uses: that of its first line.
std::string Fin_De_Ligne(const std::string& texte) {
    const std::size_t lf = texte.find('\n');
    if (lf == std::string::npos) return "\r\n";
    return lf > 0 && texte[lf - 1] == '\r' ? "\r\n" : "\n";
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
        if (Ligne_Section_Ini(contenu, nom)) {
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
        return texte.substr(0, l.debut) + nouvelle + Commentaire_Garde(contenu.substr(egal + 1), valeur) +
               texte.substr(l.fin);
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

std::string Modifie_Tout(const std::string& texte, const std::vector<CleIni>& cles) {
    const std::string fin_ligne = Fin_De_Ligne(texte);
    std::string resultat = texte;
    for (const CleIni& c : cles) resultat = Modifie(resultat, c, fin_ligne);
    return resultat;
}

// The keys in UTF-8, for a text that is.
std::vector<CleIni> En_Utf8(const std::vector<CleIni>& cles) {
    std::vector<CleIni> utf8;
    for (const CleIni& c : cles)
        utf8.push_back({Texte_1252_Vers_Utf8(c.section), Texte_1252_Vers_Utf8(c.cle),
                        Texte_1252_Vers_Utf8(c.valeur)});
    return utf8;
}

}  // namespace

std::string Texte_Ini_Modifie(const std::string& texte, const std::vector<CleIni>& cles) {
    const MarqueIni marque = Marque_Ini(texte);
    const std::string tete = texte.substr(0, Longueur_Marque(marque));
    const std::string reste = texte.substr(tete.size());
    switch (marque) {
    case MarqueIni::Aucune:
        return Modifie_Tout(texte, cles);
    case MarqueIni::Utf8:
        // The mark kept, and what follows it read as the readers read it:
        // UTF-8, or Windows-1252 when it is not UTF-8.
        return tete + Modifie_Tout(reste, Est_Utf8(reste) ? En_Utf8(cles) : cles);
    case MarqueIni::Utf16_Petit:
    case MarqueIni::Utf16_Grand: {
        const bool grand = marque == MarqueIni::Utf16_Grand;
        std::string utf8;
        // Rewritten in its own encoding only when every other line comes
        // back as it was.
        if (!Utf16_Vers_Utf8(reste, grand, utf8) || Utf8_Vers_Utf16(utf8, grand) != reste) return texte;
        return tete + Utf8_Vers_Utf16(Modifie_Tout(utf8, En_Utf8(cles)), grand);
    }
    }
    return texte;
}

std::vector<std::string> Cles_Non_Relues(const LecteurIni& lire, const std::vector<CleIni>& cles) {
    std::vector<std::string> non_relues;
    for (std::size_t i = 0; i < cles.size(); ++i) {
        const CleIni& c = cles[i];
        // A key set twice holds its last value.
        bool remplacee = false;
        for (std::size_t j = i + 1; j < cles.size(); ++j)
            remplacee = remplacee || (Meme_Nom(cles[j].section, c.section) && Meme_Nom(cles[j].cle, c.cle));
        if (remplacee) continue;
        std::string lu = lire ? lire(c.section.c_str(), c.cle.c_str()) : std::string();
        // A number reads without the comment its line kept.
        if (Nombre(c.valeur)) lu = Sans_Commentaire(lu);
        // A value cut by a line end is not the value asked for.
        if (c.valeur.find_first_of("\r\n") == std::string::npos && Sans_Blancs(lu) == Sans_Blancs(c.valeur))
            continue;
        const std::string nom = c.section + "/" + c.cle;
        bool vu = false;
        for (const std::string& n : non_relues) vu = vu || n == nom;
        if (!vu) non_relues.push_back(nom);
    }
    return non_relues;
}
