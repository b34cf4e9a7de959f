// Names a file chooser derives from the path the operator picked.  The name
// is always the part after the last backslash, whatever the current folder.
// Win32-free.
#pragma once
#include <cstddef>
#include <string>

// Name after the last backslash (the whole text when there is none).
std::string Nom_Apres_Barre(const std::string& chemin);

// The path less its extension: its last four characters, unless the name
// after the last backslash is too short to have one.
std::string Sans_Extension(const std::string& chemin);

struct NomsChoixResultat {
    std::string chemin;      // Chemin&NomFichier: dated path
    std::string nom;         // NomFichier: dated name
    std::string nom_seul;    // NomFichier_Seul: undated base name
    std::string chemin_trt;  // Chemin_Fichier_TrT
};

// Result-file chooser.  False when one of the names would not fit a field of
// `taille` bytes (terminator included).
bool Noms_Choix_Resultat(const std::string& choisi, int jour, int mois, int annee,
                         std::size_t taille, NomsChoixResultat& noms);

struct NomsChoixReglage {
    std::string chemin;  // Chemin_Fichier_Site: dated path
    std::string nom;     // Nom_Fichier_Site: dated name
};

// Site result-file chooser: a date suffix "_DD_MM_YYYY" already in the chosen
// name is replaced, otherwise the extension is.
bool Noms_Choix_Reglage(const std::string& choisi, int jour, int mois, int annee, std::size_t taille,
                        NomsChoixReglage& noms);

// Path and name of the sheet and text choosers: false when they do not fit.
bool Chemin_Et_Nom(const std::string& choisi, std::size_t taille_chemin, std::size_t taille_nom,
                   std::string& chemin, std::string& nom);
