// tide_synth: writes a synthetic (made-up) tide model into a folder, so that a
// demonstration installation has tide files to work with.
//
//   tide_synth <folder> [model-name] [--all-sea] [--zero-green] [--step <degrees>]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "tide/maree_synthetique.h"

// Exit status is 2 for a usage error, 1 when a file could not be written, and 0 on success.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: tide_synth <folder> [model-name] [--all-sea] [--zero-green] [--step "
                     "<degrees>]\n");
        return 2;
    }
    std::string dossier = argv[1];
    std::string nom = "synthetique";
    maree::OptionsModeleSynthetique options;
    // Arguments after the folder come in any order; each word not starting with '-' sets the model
    // name, and the last one wins.
    for (int i = 2; i < argc; ++i) {
        // --step with no value after it falls through to the unknown-option branch. atof gives 0
        // for a non-number, and the writer refuses 0 as out of range.
        if (std::strcmp(argv[i], "--all-sea") == 0)
            options.masque_mixte = false;
        else if (std::strcmp(argv[i], "--zero-green") == 0)
            options.green_nulle = true;
        else if (std::strcmp(argv[i], "--step") == 0 && i + 1 < argc)
            options.pas_degres = std::atof(argv[++i]);
        else if (argv[i][0] != '-')
            nom = argv[i];
        else {
            std::fprintf(stderr, "tide_synth: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    std::error_code ec;
    // Errors are collected in ec and not checked; a folder that cannot be made surfaces as the
    // failed mask write.
    std::filesystem::create_directories(dossier, ec);
    std::string erreur;
    if (!maree::Ecrit_Modele_Synthetique(dossier, nom, options, erreur)) {
        std::fprintf(stderr, "tide_synth: %s\n", erreur.c_str());
        return 1;
    }
    std::printf("synthetic tide model \"%s\" written to %s\n", nom.c_str(), dossier.c_str());
    return 0;
}
