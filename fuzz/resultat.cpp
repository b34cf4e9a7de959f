// The daily result file read back for a replay: the header, then every
// record to the end, against two networks with a few sensors.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/outils_fuzz.h"
#include "sheets/relecture_fichier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    static fuzz::FichierTemp fichier(".TXT");
    const std::string& chemin = fichier.Ecrit(donnees, taille);
    static NetworkRecord* reseaux[3];
    if (!reseaux[1]) {
        const char* noms[2][3] = {{"HLS01", "HLS02", "P1"}, {"WPS01", "CLI01", "T"}};
        for (int n = 1; n <= 2; ++n) {
            reseaux[n] = static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord)));
            reseaux[n]->nb_capteurs = 3;
            for (int s = 1; s <= 3; ++s)
                std::strcpy(reseaux[n]->capteur[s].nom, noms[n - 1][s - 1]);
        }
    }
    static ReplayColumn colonnes[MAX_COLONNES_RELECTURE];
    std::memset(colonnes, 0, sizeof colonnes);
    FauteLecture faute;
    int position = Lecture_Fichier_Resultat(chemin.c_str(), 0, 0, 2, colonnes, reseaux, &faute);
    // A header refused always says why, naming the file; one read says nothing.
    if ((position < 0) != static_cast<bool>(faute)) __builtin_trap();
    if (faute) {
        if (faute.fichier != chemin) __builtin_trap();
        fuzz::Compose(faute);
    }
    // Every record moves the position on, so a file of n bytes has fewer
    // than n records.
    for (std::size_t lus = 0; position >= 0; ++lus) {
        FauteLecture fin;
        const int suivante =
            Lecture_Fichier_Resultat(chemin.c_str(), 1, position, 2, colonnes, reseaux, &fin);
        if (suivante >= 0 && (suivante <= position || lus > taille || fin)) __builtin_trap();
        if (fin) fuzz::Compose(fin);
        position = suivante;
    }
    std::string option;
    Option_Relecture(fuzz::Texte(donnees, std::min<std::size_t>(taille, 512)).c_str(), option);
    return 0;
}
