#include "core/ajout_entier.h"

#include "core/trace.h"

namespace {

// One piece whole; when not, `code` is what the system said (left 0 when
// it called the second write a success too).
bool Ecrit_Morceau(HANDLE fichier, const std::string& m, const char* source, int ligne, DWORD& code) {
    const char* texte = m.data();
    DWORD reste = static_cast<DWORD>(m.size());
    // The rest of a short write goes once more: a disk that filled up now
    // fails it with its own error.
    for (int essai = 0; essai < 2 && reste > 0; ++essai) {
        DWORD ecrits = 0;
        if (!Ecriture_Fichier_Trace(fichier, texte, reste, &ecrits, nullptr, source, ligne)) {
            code = GetLastError();
            return false;
        }
        if (ecrits > reste) ecrits = reste;
        texte += ecrits;
        reste -= ecrits;
    }
    return reste == 0;
}

}  // namespace

bool Ajoute_Entier(HANDLE fichier, const std::vector<std::string>& morceaux, const char* source,
                   int ligne, unsigned long* erreur) {
    LARGE_INTEGER fin{};
    const LARGE_INTEGER zero{};
    if (!SetFilePointerEx(fichier, zero, &fin, FILE_END)) {
        if (erreur) *erreur = GetLastError();
        return false;
    }
    DWORD code = 0;
    bool ok = true;
    for (const std::string& m : morceaux) {
        if (!Ecrit_Morceau(fichier, m, source, ligne, code)) {
            ok = false;
            break;
        }
    }
    if (ok && !FlushFileBuffers(fichier)) {
        code = GetLastError();
        ok = false;
    }
    if (!ok) {
        SetFilePointerEx(fichier, fin, nullptr, FILE_BEGIN);
        SetEndOfFile(fichier);
        if (erreur) *erreur = code;
    }
    return ok;
}

bool Derniere_Ligne_Ouverte(HANDLE fichier) {
    LARGE_INTEGER dernier{};
    dernier.QuadPart = -1;
    char c = 0;
    DWORD lus = 0;
    return SetFilePointerEx(fichier, dernier, nullptr, FILE_END) && ReadFile(fichier, &c, 1, &lus, nullptr) &&
           lus == 1 && c != '\n';
}
