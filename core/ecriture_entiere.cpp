#include "core/ecriture_entiere.h"

#include <algorithm>

#include "core/erreur_systeme.h"
#include "core/chemins.h"
#include "core/faute_lecture.h"
#include "core/messages.h"
#include "core/noms_systeme.h"
#include "core/profil_ini.h"
#include "core/texte.h"
#include "core/trace.h"

namespace {

EchecReecriture Echec(const std::string& chemin, DWORD code) {
    EchecReecriture e;
    e.echoue = true;
    e.code = code != 0 ? code : ERROR_GEN_FAILURE;
    e.chemin = chemin;
    return e;
}

// The name the file has on the disk.  Wine finds a file whatever the case of
// the name asked ("quelm_vardelle.ini" for "QUELM_VARDELLE.INI"), but a
// rename onto the name as asked would leave the old file beside the new one.
std::string Nom_Sur_Disque(const std::string& chemin) {
    if (chemin.find_first_of("*?") != std::string::npos) return chemin;
    WIN32_FIND_DATAA trouve;
    HANDLE h = FindFirstFileA(chemin.c_str(), &trouve);
    if (h == INVALID_HANDLE_VALUE) return chemin;
    FindClose(h);
    const std::size_t barre = chemin.find_last_of("\\/");
    return (barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1)) + trouve.cFileName;
}

// The temporary file beside `cible`, created for writing: `cible` + ".tmp"
// when that path fits the platform's paths (a file left there by a stop is
// written over); else, for a path accepted up to the platform's last
// character, a short name of the same folder that fits, created new (never
// over another file).  INVALID_HANDLE_VALUE with `code` on failure.
HANDLE Cree_Provisoire(const std::string& cible, std::string& provisoire, DWORD& code) {
    provisoire = cible + ".tmp";
    if (provisoire.size() < TAILLE_CHEMIN) {
        HANDLE f = CreateFileA(provisoire.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) code = GetLastError();
        return f;
    }
    const std::size_t barre = cible.find_last_of("\\/");
    const std::string dossier = barre == std::string::npos ? std::string() : cible.substr(0, barre + 1);
    const std::string nom = cible.substr(dossier.size());
    // The target's name fits after its folder: so does a name as short.
    const std::size_t place = TAILLE_CHEMIN - 1 - std::min(dossier.size(), TAILLE_CHEMIN - 2);
    static const char CHIFFRES[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    DWORD erreur = ERROR_FILE_EXISTS;
    for (unsigned n = 0; n < 36 * 36; ++n) {
        std::string court;
        for (unsigned k = n; court.empty() || k > 0; k /= 36) court.insert(court.begin(), CHIFFRES[k % 36]);
        if (court.size() + 1 <= place) court = "~" + court;
        if (court.size() + 4 <= place) court += ".tmp";
        if (court.size() > place) break;
        if (Meme_Nom_Fichier(court, nom)) continue;
        provisoire = dossier + court;
        HANDLE f = CreateFileA(provisoire.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) return f;
        erreur = GetLastError();
        if (erreur != ERROR_FILE_EXISTS && erreur != ERROR_ALREADY_EXISTS) break;
    }
    code = erreur;
    provisoire.clear();
    return INVALID_HANDLE_VALUE;
}


}  // namespace

DWORD Lit_Tout(const std::string& chemin, std::string& texte) {
    constexpr std::size_t TAILLE_MAX = 64u << 20;
    texte.clear();
    HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return GetLastError();
    char tampon[16384];
    DWORD code = 0, lus = 0;
    for (;;) {
        if (!ReadFile(f, tampon, sizeof tampon, &lus, nullptr)) {
            code = GetLastError();
            break;
        }
        if (lus == 0) break;
        texte.append(tampon, lus);
        // Not an INI file: rewriting it from a part would lose the rest.
        if (texte.size() > TAILLE_MAX) {
            code = ERROR_FILE_TOO_LARGE;
            break;
        }
    }
    CloseHandle(f);
    return code;
}

EchecReecriture Ecrit_Fichier_Entier(const std::string& chemin, const std::string& contenu,
                                   const char* source, int ligne) {
    const std::string cible = Nom_Sur_Disque(chemin);
    // A file made read-only is not to be written: Windows refuses it, and so
    // does the rewrite wherever it runs (Wine lets the new file take its
    // place).  Its other attributes go to the new file.
    const DWORD attributs = GetFileAttributesA(cible.c_str());
    if (attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_READONLY))
        return Echec(chemin, ERROR_ACCESS_DENIED);
    std::string provisoire;
    DWORD code = 0;
    HANDLE f = Cree_Provisoire(cible, provisoire, code);
    if (f == INVALID_HANDLE_VALUE) return Echec(chemin, code);
    for (std::size_t fait = 0; fait < contenu.size() && code == 0;) {
        const DWORD morceau = static_cast<DWORD>(std::min<std::size_t>(contenu.size() - fait, 1u << 20));
        DWORD ecrits = 0;
        if (!Ecriture_Fichier_Trace(f, contenu.data() + fait, morceau, &ecrits, nullptr, source, ligne))
            code = GetLastError();
        else if (ecrits == 0)
            code = ERROR_WRITE_FAULT;
        fait += ecrits;
    }
    // Flushed and closed without fault, or the new content may not be on
    // the disk when it takes the old one's place.
    if (code == 0 && !FlushFileBuffers(f)) code = GetLastError();
    if (!CloseHandle(f) && code == 0) code = GetLastError();
    // Hidden or system, it stays so.  The content is what matters: a
    // system (or a file system) that cannot keep the mark does not stop it.
    constexpr DWORD GARDES = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (code == 0 && attributs != INVALID_FILE_ATTRIBUTES && (attributs & GARDES))
        SetFileAttributesA(provisoire.c_str(), attributs & GARDES);
    if (code == 0 && !MoveFileExA(provisoire.c_str(), cible.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        code = GetLastError();
    if (code == 0) return EchecReecriture{};
    DeleteFileA(provisoire.c_str());
    return Echec(chemin, code);
}

namespace {

EchecReecriture Echec_Relecture(const std::string& chemin, const std::vector<std::string>& cles) {
    EchecReecriture e = Echec(chemin, ERROR_INVALID_DATA);
    for (const std::string& c : cles) e.non_relues += (e.non_relues.empty() ? "" : " ") + c;
    return e;
}

}  // namespace

EchecReecriture Ecrit_Cles_Ini(const std::string& chemin, const std::vector<CleIni>& cles,
                             const char* source, int ligne) {
    std::string texte;
    const DWORD code = Lit_Tout(chemin, texte);
    // A file that is there but cannot be read is not written from nothing.
    if (code != 0 && code != ERROR_FILE_NOT_FOUND) return Echec(chemin, code);
    const bool absent = code == ERROR_FILE_NOT_FOUND;
    // A text the start-up could not read (UTF-16 saved without its mark) is
    // not the program's to mend: keys written into it would be read, and
    // the rest not.
    if (!absent && !Texte_Ini_Lisible(texte)) {
        EchecReecriture e = Echec(chemin, ERROR_INVALID_DATA);
        e.illisible = true;
        return e;
    }
    // Nothing to change: nothing written.
    if (!absent && Cles_Non_Relues(Lecteur_Texte_Ini(texte), cles).empty()) return EchecReecriture{};
    // What the next start would read of it, checked before anything is
    // written: a key that would not read back is a change that would be lost.
    const std::string nouveau = Texte_Ini_Modifie(texte, cles);
    std::vector<std::string> non_relues = Cles_Non_Relues(Lecteur_Texte_Ini(nouveau), cles);
    if (!non_relues.empty()) return Echec_Relecture(chemin, non_relues);
    if (EchecReecriture e = Ecrit_Fichier_Entier(chemin, nouveau, source, ligne)) return e;
    // Then through the start-up's own reader, the platform's for a file
    // without a byte-order mark.
    non_relues = Cles_Non_Relues(Lecteur_Profil(chemin), cles);
    if (non_relues.empty()) return EchecReecriture{};
    EchecReecriture echec = Echec_Relecture(chemin, non_relues);
    // The old file put back, or the new one taken away; when that fails too
    // the disk holds the new text, and the failure says so.
    DWORD retour = 0;
    if (absent) {
        if (!DeleteFileA(chemin.c_str())) retour = GetLastError();
    } else if (const EchecReecriture e = Ecrit_Fichier_Entier(chemin, texte, source, ligne)) {
        retour = e.code;
    }
    if (retour != 0) {
        echec.code = retour;
        echec.nouveau_sur_disque = true;
    }
    return echec;
}

std::string Texte_Echec_Ecriture(const EchecReecriture& echec) {
    FauteLecture f = Faute(echec.illisible                ? MSG_REECRITURE_ILLISIBLE
                           : echec.nouveau_sur_disque ? MSG_REECRITURE_NON_RELUE_NON_RETABLIE
                           : echec.non_relues.empty() ? MSG_REECRITURE_IMPOSSIBLE
                                                      : MSG_REECRITURE_NON_RELUE);
    f.fichier = echec.chemin;
    f.cle = echec.non_relues;
    f.texte = Texte_Erreur_Systeme(echec.code);
    return Texte_Faute(f);
}
