// The number and field parsers of the dialogs and of the files: the checked
// reading of the installation files' numbers and of the dialogs' typed
// numbers, names read from files, site numbers and graph scales, sheet wizard
// fields, save settings, channel filters of "TRAITEMENT.INI", the terms of a
// sheet, the ';' fields of the state and result files and the replay option.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/lecteur_ini.h"
#include "core/nombres.h"
#include "core/noms_fichiers.h"
#include "core/reglages.h"
#include "core/texte.h"
#include "fuzz/outils_fuzz.h"
#include "recording/reglages_sauvegarde.h"
#include "sheets/assistant_feuille.h"
#include "sheets/fichier_feuille.h"
#include "sheets/filtres_voie.h"
#include "sheets/relecture_fichier.h"
#include "sites/bridges/site_pont.h"
#include "sites/bridges/site_pont_graphe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const std::string texte = fuzz::Texte(donnees, taille);
    const char* c = texte.c_str();
    // What the installation files' reading accepts is a finite number, and
    // an integer it accepts reads as the same real.
    double x = 0.0;
    if (Lit_Reel(texte, x) && !std::isfinite(x)) __builtin_trap();
    long long entier = 0;
    if (Lit_Entier(texte, entier) && std::llabs(entier) < (1LL << 53) &&
        (!Lit_Reel(texte, x) || x != static_cast<double>(entier)))
        __builtin_trap();
    if (Lit_Reel_Borne(texte, -GRANDEUR_MAX, GRANDEUR_MAX, x) == Lu::Accepte && std::fabs(x) > GRANDEUR_MAX)
        __builtin_trap();
    double champ = 0.0;
    if (Lit_Edition_Echelle(texte, champ) && std::fabs(champ) > GRANDEUR_MAX) __builtin_trap();
    if (Lit_Reel_Champ(texte, BORNES_OFFSET_FEUILLE, champ) && std::fabs(champ) > GRANDEUR_MAX) __builtin_trap();
    // A file's value with its comment reads as the value alone; a typed one
    // never takes a comment.
    if (Lit_Reel_Fichier(texte, x) && !std::isfinite(x)) __builtin_trap();
    if (Lit_Nombre_Saisi(c, champ) && std::strstr(c, " ;")) __builtin_trap();
    int32_t tape = 0;
    Lit_Numero_Tape(c, tape);
    double saisi = 0.0;
    if (Lit_Nombre_Saisi(c, saisi) && !std::isfinite(saisi)) __builtin_trap();
    Pas_Periode_Acq(saisi, 0.35, 1);
    int32_t entier_saisi = 0;
    Lit_Entier_Saisi(c, entier_saisi);
    Refus_Nom(texte);
    Texte_Ini_Sans_Marque(texte);
    for (int type : {1, 10, 20, 50, 70}) Lit_Filtre_Voie(type, texte);
    SensorTerm terme{};
    Lecture_Terme_Capteur(terme, texte);
    for (const Reglage& r : Table_Reglages()) Valeur_Dans_Bornes(r, texte);
    std::string chemin;
    Option_Relecture(c, chemin);
    char ligne[1024];
    const std::size_t n = std::min(texte.size(), sizeof ligne - 1);
    std::memcpy(ligne, texte.data(), n);
    ligne[n] = '\0';
    static char cellules[40][TAILLE_CHAMP];
    Decoupe_Champs(ligne, cellules, 0, 40);
    Position_Texte(static_cast<int>(taille % 7), c, ";");
    return 0;
}
