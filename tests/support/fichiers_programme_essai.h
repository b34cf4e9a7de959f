// The program's own files as an installation has them, and the choices a
// chooser that writes must refuse: one table for the tests of every such
// chooser, and what they compare to tell that nothing on the disk changed.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/param.h"
#include "tests/support/chemin_wine.h"
#include "tests/support/repertoire_temp.h"

// A path as given (a drive, a network or "\\?\" path), not a name of the
// test's folder.
inline bool Chemin_Absolu(const std::string& nom) {
    return nom.find(':') != std::string::npos || (!nom.empty() && (nom[0] == '\\' || nom[0] == '/'));
}

// Every file under `dossier` (sub-folders included) with its bytes: what a
// test compares to tell that nothing on the disk changed.
inline std::map<std::string, std::string> Contenu_Dossier(const std::string& dossier) {
    std::map<std::string, std::string> contenu;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((dossier + "\\*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return contenu;
    do {
        const std::string nom = d.cFileName;
        if (nom == "." || nom == "..") continue;
        const std::string chemin = dossier + "\\" + nom;
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            for (const auto& f : Contenu_Dossier(chemin)) contenu.insert(f);
            contenu[chemin + "\\"] = "";
            continue;
        }
        std::string octets;
        HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            char tampon[4096];
            DWORD lu = 0;
            while (ReadFile(f, tampon, sizeof tampon, &lu, nullptr) && lu > 0) octets.append(tampon, lu);
            CloseHandle(f);
        }
        contenu[chemin] = octets;
    } while (FindNextFileA(h, &d));
    FindClose(h);
    return contenu;
}

// The program's files, as an installation has them in its application
// directory (the test's folder), that no chooser may take: the day's result
// file of 14/12/2026 (MESURES_14_12_2026.TXT) and the day before's, the
// parameters, the instrument library's installation file, a grid and a
// per-sensor cache of the tide model, the data source of the database link
// and the database it names (by the Unix path a driver under Wine is given),
// the 3-D view's file, the synoptic's picture.
inline void Pose_Fichiers_Programme(const RepertoireTemp& rep) {
    ParamBlock* p = pParam;
    p->Jour = 14;
    p->Mois = 12;
    p->Annee = 2026;
    std::snprintf(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier, "%s",
                  rep.fichier("MESURES_14_12_2026.TXT").c_str());
    std::snprintf(p->NomFichier, sizeof p->NomFichier, "MESURES_14_12_2026.TXT");
    std::snprintf(p->NomFichier_Seul, sizeof p->NomFichier_Seul, "MESURES.TXT");
    for (const char* f : {"MESURES_14_12_2026.TXT", "MESURES_13_12_2026.TXT", "PARAM.INI", "INSTRIO32.INI",
                          "Interpol.dat", "synoptique.bmp", "tarvane.db"})
        if (!rep.existe(f)) rep.ecrit(f, "[x]\nligne\n");
    CreateDirectoryA(rep.fichier("Traitement").c_str(), nullptr);
    CreateDirectoryA(rep.fichier("Traitement\\Maree").c_str(), nullptr);
    rep.ecrit("Traitement\\Maree\\m2.SYNTHETIQUE", "grille");
    rep.ecrit("Traitement\\Maree\\TILT_X_HLS01", "cache");
    std::snprintf(p->Repertoire_Maree, sizeof p->Repertoire_Maree, "%s", rep.fichier("Traitement\\Maree").c_str());
    std::string base = Chemin_Par_Z(rep.fichier("tarvane.db"));
    if (base.empty()) {
        base = rep.fichier("tarvane.db");
    } else {
        base.erase(0, 2);
        for (char& c : base)
            if (c == '\\') c = '/';
    }
    rep.ecrit("tarvane.dsn", "[ODBC]\nDRIVER=SQLite3\nDATABASE=" + base + "\n");
    std::snprintf(p->DataSource, sizeof p->DataSource, "tarvane.dsn");
    std::snprintf(p->Synoptique, sizeof p->Synoptique, "%s", rep.fichier("synoptique.bmp").c_str());
}

// The choosers that write, as the operator reaches them.
enum ChoixEcriture : unsigned {
    RESULTATS_FEUILLE = 1,   // the sheet's results file (command 345)
    SITE_ALIGNEMENT = 2,     // the alignment site's "Répertoire"
    FICHIER_JOURNALIER = 4,  // the recording settings' result file
    SAUVEGARDE_FEUILLE = 8,  // the wizard's save
    RESULTAT_MAREE = 16,     // the tide simulation's result file ("Répertoire")
    TOUS_CHOIX = 31,
};

// A choice that is, or lands on, one of the program's files: the path chosen
// (in the test's folder, or as given when absolute), what the refusal's box
// names it, the choosers that refuse it (the others take it: it is not the
// program's for them) and the path the box shows (the chosen one when empty:
// the dated path a dated chooser would write into else).
struct CasFichierProgramme {
    std::string choisi;
    const char* nomme;
    unsigned refuse;
    std::string montre;
};

// The choices onto the files Pose_Fichiers_Programme lays: each chooser
// refuses them, but the daily files' stem, which only the site's chooser
// dates into the day's file (the recording settings' chooser names that
// stem again, the tide simulation's writes its own files beside the daily
// file as it does by default).  The application folder is also reached through Z: (under
// Wine), the "\\?\" prefix and a short name.
inline std::vector<CasFichierProgramme> Cas_Fichiers_Programme(const RepertoireTemp& rep) {
    std::vector<CasFichierProgramme> cas = {
        {"MESURES_14_12_2026.TXT", "fichier de résultats journalier", TOUS_CHOIX, ""},
        {"mesures_13_12_2026.txt", "fichier de résultats journalier", TOUS_CHOIX, ""},
        {"MESURES.TXT", "fichier de résultats journalier", SITE_ALIGNEMENT, rep.fichier("MESURES_14_12_2026.TXT")},
        {"MESURES_20_12_2026.TXT", "fichier de résultats journalier", TOUS_CHOIX, ""},
        {"INSTRIO32.INI", "configuration INSTRIO32.INI", TOUS_CHOIX, ""},
        {"Traitement\\Maree\\m2.SYNTHETIQUE", "modèle de marée", TOUS_CHOIX, ""},
        {"traitement\\maree\\TILT_X_HLS01", "modèle de marée", TOUS_CHOIX, ""},
        {"Traitement\\Maree\\nouveau.txt", "modèle de marée", TOUS_CHOIX, ""},
        {"tarvane.dsn", "source de données tarvane.dsn", TOUS_CHOIX, ""},
        {"tarvane.db", "base de données", TOUS_CHOIX, ""},
        {"Interpol.dat", "Interpol.dat", TOUS_CHOIX, ""},
        {"synoptique.bmp", "synoptique.bmp", TOUS_CHOIX, ""},
        {"tarvane.exe", "tarvane.exe", TOUS_CHOIX, ""},
        {"\\\\?\\" + rep.fichier("korvin.log"), "fichier d'état", TOUS_CHOIX, ""},
    };
    const std::string z = Chemin_Par_Z(rep.chemin());
    if (!z.empty()) {
        cas.push_back({z + "\\param.ini", "PARAM.INI", TOUS_CHOIX, ""});
        cas.push_back({z + "\\MESURES_14_12_2026.TXT", "fichier de résultats journalier", TOUS_CHOIX, ""});
        cas.push_back({z + "\\Traitement\\Maree\\m2.SYNTHETIQUE", "modèle de marée", TOUS_CHOIX, ""});
        cas.push_back({z + "\\Mesures.txt", "fichier de résultats journalier", SITE_ALIGNEMENT,
                       z + "\\Mesures_14_12_2026.TXT"});
    }
    char court[MAX_PATH] = {};
    const DWORD n = GetShortPathNameA(rep.fichier("INSTRIO32.INI").c_str(), court, sizeof court);
    if (n > 0 && n < sizeof court && std::string(court).find('~') != std::string::npos)
        cas.push_back({court, "INSTRIO32.INI", TOUS_CHOIX, ""});
    return cas;
}

// The path a case's box shows.
inline std::string Chemin_Montre(const RepertoireTemp& rep, const CasFichierProgramme& c) {
    if (!c.montre.empty()) return c.montre;
    return Chemin_Absolu(c.choisi) ? c.choisi : rep.fichier(c.choisi);
}

// The box of a case's refusal, the only one shown: it blocks, shows the
// path, names the file and says it is not taken.
inline void Refus_Vu(const std::vector<BoiteMessageVue>& boites, const RepertoireTemp& rep,
                     const CasFichierProgramme& c) {
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_TRUE(boites[0].bloquante);
    EXPECT_NE(boites[0].texte.find(Chemin_Montre(rep, c) + "\n\n"), std::string::npos) << boites[0].texte;
    EXPECT_NE(boites[0].texte.find(c.nomme), std::string::npos) << boites[0].texte;
    EXPECT_NE(boites[0].texte.find("il n'est pas pris"), std::string::npos) << boites[0].texte;
}
