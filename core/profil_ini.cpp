#include "core/profil_ini.h"

#include <windows.h>

#include <vector>

#include "core/texte.h"

namespace {

// The whole file when it begins with the UTF-8 byte-order mark, else empty.
// The profile functions would take the mark for a part of the first line
// (Windows: its first section is lost) or decode a Windows-1252 text after it
// as UTF-8 (Wine: "Démonstration" read as "D?monstration").
std::string Fichier_Avec_Marque(const std::string& chemin) {
    HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::string();
    std::string texte;
    char marque[3] = {};
    DWORD lus = 0;
    if (ReadFile(f, marque, sizeof marque, &lus, nullptr) && lus == 3 &&
        std::string(marque, 3) == "\xEF\xBB\xBF") {
        texte.assign(marque, 3);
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
