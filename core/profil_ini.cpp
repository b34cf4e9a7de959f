#include "core/profil_ini.h"

#include <windows.h>

#include <vector>

LecteurIni Lecteur_Profil(const std::string& chemin, std::size_t taille) {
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
