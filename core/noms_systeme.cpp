#include "core/noms_systeme.h"

#include <windows.h>

#include <vector>

namespace {

std::wstring Large(const std::string& texte) {
    if (texte.empty()) return std::wstring();
    const int n = MultiByteToWideChar(CP_ACP, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring large(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, texte.data(), static_cast<int>(texte.size()), large.data(), n);
    return large;
}

int Ordre(const std::string& a, const std::string& b) {
    const std::wstring la = Large(a), lb = Large(b);
    const int r = CompareStringOrdinal(la.c_str(), static_cast<int>(la.size()), lb.c_str(),
                                       static_cast<int>(lb.size()), TRUE);
    // A comparison the system refuses leaves the texts' own order.
    if (r == 0) return a.compare(b);
    return r - CSTR_EQUAL;
}

bool Separateur(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool Meme_Nom_Fichier(const std::string& a, const std::string& b) { return Ordre(a, b) == 0; }

int Compare_Noms_Fichiers(const std::string& a, const std::string& b) { return Ordre(a, b); }

std::string Chemin_Complet(const std::string& chemin) {
    if (chemin.empty()) return chemin;
    std::vector<char> complet(MAX_PATH);
    DWORD n = GetFullPathNameA(chemin.c_str(), static_cast<DWORD>(complet.size()), complet.data(), nullptr);
    if (n >= complet.size()) {
        complet.resize(n + 1);
        n = GetFullPathNameA(chemin.c_str(), static_cast<DWORD>(complet.size()), complet.data(), nullptr);
    }
    if (n == 0 || n >= complet.size()) return chemin;
    std::string c(complet.data(), n);
    // "C:\\" keeps its separator: without it, it would be the drive's current folder.
    while (c.size() > 3 && Separateur(c.back())) c.pop_back();
    return c;
}

bool Dossier_Dans(const std::string& dossier, const std::string& repertoire) {
    const std::string d = Chemin_Complet(dossier), r = Chemin_Complet(repertoire);
    if (d.size() < r.size()) return false;
    if (!Meme_Nom_Fichier(d.substr(0, r.size()), r)) return false;
    return d.size() == r.size() || Separateur(d[r.size()]) || Separateur(r.back());
}
