/*
 * Keeps the warnings waiting for the operator and renders them as the window's text, and builds a
 * warning's erreur.log line. Ajoute merges a repeat of a waiting warning (same title and text)
 * into that entry and moves it to the end. Beyond MAXIMUM it drops the oldest and counts it. Texte
 * and Ligne_Avis_Log both flatten texts through Texte_Une_Ligne.
 */
#include "core/avis_liste.h"

#include <algorithm>

// A run of CR and LF becomes one " / ", and only between characters, so leading and trailing line
// ends vanish: "a\r\n\r\nb\n" gives "a / b".
std::string Texte_Une_Ligne(const std::string& texte) {
    std::string ligne;
    ligne.reserve(texte.size());
    bool fin_de_ligne = false;
    for (char c : texte) {
        if (c == '\r' || c == '\n') {
            fin_de_ligne = true;
            continue;
        }
        if (fin_de_ligne && !ligne.empty()) ligne += " / ";
        fin_de_ligne = false;
        ligne += c == '\t' ? ' ' : c;
    }
    return ligne;
}

void ListeAvis::Ajoute(const std::string& date, const std::string& heure, const std::string& titre,
                       const std::string& texte) {
    // Date and time differ at each raising, so only title and text identify a warning.
    auto meme = std::find_if(notes_.begin(), notes_.end(), [&](const AvisNote& n) {
        return n.titre == titre && n.texte == texte;
    });
    if (meme != notes_.end()) {
        // Copied before erase, which invalidates the iterator; pushed back so the newest stays
        // last.
        AvisNote n = *meme;
        notes_.erase(meme);
        n.date = date;
        n.heure = heure;
        n.fois += 1;
        notes_.push_back(n);
        return;
    }
    // Only a new entry can exceed the limit; a repeat keeps the size.
    if (notes_.size() >= MAXIMUM) {
        notes_.erase(notes_.begin());
        ++perdues_;
    }
    notes_.push_back(AvisNote{date, heure, titre, texte, 1});
}

std::string ListeAvis::Texte() const {
    std::string t;
    if (perdues_ > 0) t += "(+" + std::to_string(perdues_) + ") erreur.log\r\n";
    for (const AvisNote& n : notes_) {
        std::string ligne;
        if (!n.titre.empty()) ligne += Texte_Une_Ligne(n.titre) + " : ";
        ligne += Texte_Une_Ligne(n.texte);
        // Only the title and text are cut, not the time or count: 620 characters show the first
        // 500 and the marker.
        if (ligne.size() > MAXIMUM_AFFICHE) ligne = ligne.substr(0, MAXIMUM_AFFICHE) + "... (erreur.log)";
        t += n.date + " " + n.heure + "  " + ligne;
        if (n.fois > 1) t += "  (x" + std::to_string(n.fois) + ")";
        t += "\r\n";
    }
    return t;
}

std::string Ligne_Avis_Log(const std::string& date, const std::string& heure,
                           const std::string& titre, const std::string& texte) {
    std::string ligne = date + "\t" + heure + "\tAvertissement:";
    const std::string t = Texte_Une_Ligne(titre);
    if (!t.empty()) ligne += t + " : ";
    return ligne + Texte_Une_Ligne(texte) + "\n";
}
