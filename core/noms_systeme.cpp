#include "core/noms_systeme.h"

#include <windows.h>

#include <utility>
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

namespace {

bool Debut_Sans_Casse(const std::string& texte, std::size_t debut, const char* mot) {
    for (std::size_t i = 0; mot[i]; ++i) {
        if (debut + i >= texte.size()) return false;
        const char c = texte[debut + i];
        if ((c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) != mot[i]) return false;
    }
    return true;
}

// End of the component that starts at `debut` (the next separator, or the
// end of the text).
std::size_t Fin_Composant(const std::string& s, std::size_t debut) {
    std::size_t i = debut;
    while (i < s.size() && !Separateur(s[i])) ++i;
    return i;
}

// Length of the root of a full path, its separator included: "C:\\", the
// "\\\\?\\C:\\" form, "\\\\serveur\\partage\\", "\\\\?\\UNC\\serveur\\partage\\";
// 0 for a text without one.
std::size_t Longueur_Racine(const std::string& s) {
    const auto apres = [&s](std::size_t i) { return i < s.size() ? i + 1 : i; };
    if (s.size() >= 2 && s[1] == ':') return apres(2);
    if (s.size() < 2 || !Separateur(s[0]) || !Separateur(s[1])) return 0;
    if (s.size() >= 4 && (s[2] == '?' || s[2] == '.') && Separateur(s[3])) {
        if (Debut_Sans_Casse(s, 4, "UNC") && s.size() > 7 && Separateur(s[7]))
            return apres(Fin_Composant(s, apres(Fin_Composant(s, 8))));
        if (s.size() >= 6 && s[5] == ':') return apres(6);
        return apres(Fin_Composant(s, 4));
    }
    return apres(Fin_Composant(s, apres(Fin_Composant(s, 2))));
}

// The folder holding `complet`; the root itself for a root.
std::string Parent(const std::string& complet) {
    const std::size_t racine = Longueur_Racine(complet);
    if (complet.size() <= racine) return complet;
    const std::size_t barre = complet.find_last_of("\\/");
    if (barre == std::string::npos || barre < racine) return complet.substr(0, racine);
    return complet.substr(0, barre);
}

std::string Dernier_Nom(const std::string& complet) {
    const std::size_t racine = Longueur_Racine(complet);
    if (complet.size() <= racine) return std::string();
    const std::size_t barre = complet.find_last_of("\\/");
    return barre == std::string::npos ? complet : complet.substr(barre + 1);
}

// Volume and file index of what `chemin` opens, asking for no right on it
// and sharing everything (a file another program holds is still known); a
// folder is opened as such.
bool Identite_Disque(const std::string& chemin, uint32_t& volume, uint64_t& index) {
    HANDLE h = CreateFileA(chemin.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION i{};
    const bool lu = GetFileInformationByHandle(h, &i) != 0;
    CloseHandle(h);
    if (!lu) return false;
    volume = i.dwVolumeSerialNumber;
    index = (static_cast<uint64_t>(i.nFileIndexHigh) << 32) | i.nFileIndexLow;
    return true;
}

}  // namespace

bool Chemin_Reseau(const std::string& chemin) {
    if (chemin.size() < 2 || !Separateur(chemin[0]) || !Separateur(chemin[1])) return false;
    if (chemin.size() >= 4 && (chemin[2] == '?' || chemin[2] == '.') && Separateur(chemin[3]))
        return Debut_Sans_Casse(chemin, 4, "UNC") && chemin.size() > 7 && Separateur(chemin[7]);
    return true;
}

LieuDisque::LieuDisque(const std::string& chemin, bool texte_seul)
    : complet_(Chemin_Complet(chemin)), texte_seul_(texte_seul) {
    // A root keeps its separator: without it "C:" is the drive's current
    // folder.
    if (complet_.size() < Longueur_Racine(complet_ + "\\")) complet_ += '\\';
    if (texte_seul || complet_.empty()) return;
    std::string existant = complet_;
    std::vector<std::string> noms;
    for (;;) {
        if (Identite_Disque(existant, volume_, index_)) {
            ancre_connue_ = true;
            suite_.assign(noms.rbegin(), noms.rend());
            return;
        }
        const std::string parent = Parent(existant);
        if (parent == existant) return;
        noms.push_back(Dernier_Nom(existant));
        existant = parent;
    }
}

bool LieuDisque::Meme(const LieuDisque& autre) const {
    if (!ancre_connue_ || !autre.ancre_connue_) return Ordre(complet_, autre.complet_) == 0;
    if (volume_ != autre.volume_ || index_ != autre.index_ || suite_.size() != autre.suite_.size()) return false;
    for (std::size_t i = 0; i < suite_.size(); ++i)
        if (Ordre(suite_[i], autre.suite_[i]) != 0) return false;
    return true;
}

LieuDisque LieuDisque::Dossier() const {
    const std::string parent = Parent(complet_);
    if (parent == complet_) return *this;
    if (!ancre_connue_ || suite_.empty()) return LieuDisque(parent, texte_seul_);
    LieuDisque d = *this;
    d.complet_ = parent;
    d.suite_.pop_back();
    return d;
}

bool LieuDisque::Sous(const LieuDisque& dossier) const {
    LieuDisque l = Dossier();
    for (;;) {
        if (l.Meme(dossier)) return true;
        LieuDisque haut = l.Dossier();
        if (haut.complet_ == l.complet_) return false;
        l = std::move(haut);
    }
}

std::string LieuDisque::Nom() const { return Dernier_Nom(complet_); }
