// What a dialog can leave behind on a station: the files of the application
// folder with their bytes, and the registry values the program sets (its
// directory, the automatic logon).  Taken before and after a dialog, it tells
// that a dialog closed without a change wrote nothing, and which files one
// change touched.
#pragma once
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// Every file under `dossier` by its path there, with its bytes.
inline std::map<std::string, std::string> Fichiers_Du_Dossier(const std::string& dossier) {
    std::map<std::string, std::string> fichiers;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dossier, ec)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::ostringstream octets;
        octets << f.rdbuf();
        fichiers[std::filesystem::relative(e.path(), dossier).string()] = octets.str();
    }
    return fichiers;
}

// A registry value as text ("<absent>" when there is none).
inline std::string Valeur_Registre(HKEY racine, const char* cle, const char* nom) {
    char valeur[1024] = {};
    DWORD taille = sizeof valeur - 1;
    if (RegGetValueA(racine, cle, nom, RRF_RT_ANY, nullptr, valeur, &taille) != ERROR_SUCCESS) return "<absent>";
    return std::string(valeur, taille);
}

struct EtatDisque {
    std::map<std::string, std::string> fichiers;
    std::string registre;
    bool operator==(const EtatDisque& autre) const {
        return fichiers == autre.fichiers && registre == autre.registre;
    }
};

inline EtatDisque Etat_Disque(const std::string& dossier) {
    EtatDisque e;
    e.fichiers = Fichiers_Du_Dossier(dossier);
    e.registre = Valeur_Registre(HKEY_LOCAL_MACHINE, "SOFTWARE\\Korvin\\Tarvane\\R&D", "Répertoire") + "|" +
                 Valeur_Registre(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon",
                                 "AutoAdminLogon");
    return e;
}

// The files that differ between two states, by their paths ("+" added, "-"
// gone), for a message.
inline std::string Differences(const EtatDisque& avant, const EtatDisque& apres) {
    std::string d;
    for (const auto& [nom, octets] : apres.fichiers) {
        const auto a = avant.fichiers.find(nom);
        if (a == avant.fichiers.end())
            d += " +" + nom;
        else if (a->second != octets)
            d += " " + nom;
    }
    for (const auto& [nom, octets] : avant.fichiers)
        if (!apres.fichiers.count(nom)) d += " -" + nom;
    if (avant.registre != apres.registre) d += " registry";
    return d;
}
