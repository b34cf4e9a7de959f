#include "core/profil_ini.h"

#include <windows.h>

#include <cctype>
#include <vector>

#include "core/texte.h"

namespace {

// The whole file when it begins with a byte-order mark, else empty.  The
// profile functions would take a UTF-8 mark for a part of the first line
// (Windows: its first section is lost) or decode a Windows-1252 text after it
// as UTF-8 (Wine: "Démonstration" read as "D?monstration"); a UTF-16 text
// they read through the code page of the machine.  Read here, every marked
// file reads the same wherever the program runs, and as the writer of its
// keys checks it (core/ini_modifie.h).
std::string Fichier_Avec_Marque(const std::string& chemin) {
    HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::string();
    std::string texte;
    char marque[3] = {};
    DWORD lus = 0;
    if (ReadFile(f, marque, sizeof marque, &lus, nullptr) && lus >= 2 &&
        Marque_Ini(std::string(marque, lus)) != MarqueIni::Aucune) {
        texte.assign(marque, lus);
        char tampon[4096];
        while (ReadFile(f, tampon, sizeof tampon, &lus, nullptr) && lus > 0) texte.append(tampon, lus);
    }
    CloseHandle(f);
    return texte;
}

}  // namespace

LecteurIni Lecteur_Profil(const std::string& chemin, std::size_t taille) {
    const std::string marque = Fichier_Avec_Marque(chemin);
    if (!marque.empty()) return Lecteur_Texte_Ini(marque, taille);
    return [chemin, taille](const char* section, const char* cle) {
        std::vector<char> tampon(taille ? taille : 512, '\0');
        for (;;) {
            const DWORD n = GetPrivateProfileStringA(section, cle, "", tampon.data(),
                                                     static_cast<DWORD>(tampon.size()), chemin.c_str());
            if (taille) return std::string(tampon.data());
            // A value read whole that filled the buffer may have been cut:
            // read again with room to spare.
            if (n + 1 < tampon.size() || tampon.size() >= (1u << 20)) return std::string(tampon.data(), n);
            tampon.resize(tampon.size() * 4);
        }
    };
}

namespace {

// The names Windows keeps for devices in every folder, whatever extension
// follows them ("CON.fe", "nul.txt", "COM1.INI").
bool Nom_Peripherique(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of("\\/:");
    std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    nom = nom.substr(0, nom.find('.'));
    while (!nom.empty() && nom.back() == ' ') nom.pop_back();
    for (char& c : nom) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const noms[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const char* n : noms)
        if (nom == n) return true;
    return nom.size() == 4 && (nom.compare(0, 3, "COM") == 0 || nom.compare(0, 3, "LPT") == 0) &&
           nom[3] >= '1' && nom[3] <= '9';
}

}  // namespace

AccesFichier Acces_Fichier(const std::string& chemin) {
    if (Nom_Peripherique(chemin)) return AccesFichier::Peripherique;
    // The profile functions and CreateFileA take no longer path.
    if (chemin.size() >= MAX_PATH) return AccesFichier::Impossible;
    const DWORD attributs = GetFileAttributesA(chemin.c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES) {
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? AccesFichier::Absent
                                                                      : AccesFichier::Impossible;
    }
    if (attributs & FILE_ATTRIBUTE_DIRECTORY) return AccesFichier::Dossier;
    HANDLE h = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return AccesFichier::Impossible;
    const DWORD type = GetFileType(h);
    CloseHandle(h);
    return type == FILE_TYPE_DISK ? AccesFichier::Lisible : AccesFichier::Peripherique;
}
