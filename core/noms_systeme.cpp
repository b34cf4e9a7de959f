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

// A path rather than a name alone: it says where the file is.
bool Est_Chemin(const std::string& texte) { return texte.find_first_of("\\/:") != std::string::npos; }

// Names alone compare as names; two paths that differ as texts may still
// lead to one file (a short name, "..", a separator doubled), and compare as
// the full paths the system makes of them.
int Ordre_Fichiers(const std::string& a, const std::string& b) {
    const int r = Ordre(a, b);
    if (r == 0 || !Est_Chemin(a) || !Est_Chemin(b)) return r;
    return Ordre(Chemin_Complet(a), Chemin_Complet(b));
}

// `complet` (a full path) with the short names of the part of it that exists
// replaced by the names they stand for; what does not exist yet follows as it
// stands.  A name the system shortened always holds a '~': a path without
// one is its own long form, and the disk is not asked.
std::string Forme_Longue(const std::string& complet) {
    std::string existant = complet, suite;
    while (existant.find('~') != std::string::npos) {
        std::vector<char> longue(MAX_PATH);
        DWORD n = GetLongPathNameA(existant.c_str(), longue.data(), static_cast<DWORD>(longue.size()));
        if (n >= longue.size()) {
            longue.resize(n + 1);
            n = GetLongPathNameA(existant.c_str(), longue.data(), static_cast<DWORD>(longue.size()));
        }
        if (n > 0 && n < longue.size()) return std::string(longue.data(), n) + suite;
        const std::size_t barre = existant.find_last_of("\\/");
        if (barre == std::string::npos) break;
        suite = existant.substr(barre) + suite;
        existant.erase(barre);
    }
    return complet;
}

}  // namespace

bool Meme_Nom_Fichier(const std::string& a, const std::string& b) { return Ordre_Fichiers(a, b) == 0; }

int Compare_Noms_Fichiers(const std::string& a, const std::string& b) { return Ordre_Fichiers(a, b); }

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
    return Forme_Longue(c);
}

bool Dossier_Dans(const std::string& dossier, const std::string& repertoire) {
    const std::string d = Chemin_Complet(dossier), r = Chemin_Complet(repertoire);
    if (d.size() < r.size()) return false;
    if (!Meme_Nom_Fichier(d.substr(0, r.size()), r)) return false;
    return d.size() == r.size() || Separateur(d[r.size()]) || Separateur(r.back());
}
