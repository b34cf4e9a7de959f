#include "core/trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/avis.h"
#include "core/fautes_repetees.h"
#include "core/globals.h"

namespace {

// Where the logs lived before the application directory came from the
// registry; used only while that directory is still unknown.
constexpr const char* REPERTOIRE_TRACES_FIXE = "C:\\program files\\Korvin\\logs";

// The source tree of this build, so that the logs name files as a maintainer
// finds them in the sources.
#ifdef TV_RACINE_SOURCES
constexpr const char* RACINE_SOURCES = TV_RACINE_SOURCES;
#else
constexpr const char* RACINE_SOURCES = "";
#endif

uint64_t taille_max_traces = static_cast<uint64_t>(TAILLE_TRACES_KO_DEFAUT) * 1024;

// Bytes the simulated full disk still takes; negative: no limit.
long long octets_libres_simules = -1;
// The write that fills the simulated disk succeeds with a short count.
bool ecriture_courte_simulee = false;
// The code every write fails with; 0: none.
DWORD refus_simule = 0;

uint64_t Taille_Fichier(const std::string& chemin) {
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &a)) return 0;
    return (static_cast<uint64_t>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

// Best effort: a log that cannot be opened (disk full, folder not creatable)
// never stops the write it describes.  Text mode, so the line ends in CR LF.
void Ajoute_Trace(const char* nom_log, HANDLE fichier, LPCVOID tampon, DWORD nb_octets,
                  const char* source, int ligne) {
    const std::string repertoire = Repertoire_Traces();
    const std::string chemin = repertoire + "\\" + nom_log;
    const std::string texte =
        Ligne_Trace(Chemin_Source_Relatif(source, RACINE_SOURCES).c_str(), ligne,
                    reinterpret_cast<std::uintptr_t>(fichier), tampon, nb_octets);
    // Bytes on disk: every LF is written as CR LF.
    const uint64_t taille_ligne =
        texte.size() + static_cast<uint64_t>(std::count(texte.begin(), texte.end(), '\n'));
    const uint64_t taille = Taille_Fichier(chemin);
    if (taille > 0 && taille + taille_ligne > taille_max_traces) {
        std::string precedent(nom_log);
        precedent.insert(precedent.rfind('.'), ".1");
        MoveFileExA(chemin.c_str(), (repertoire + "\\" + precedent).c_str(),
                    MOVEFILE_REPLACE_EXISTING);
    }
    FILE* log = std::fopen(chemin.c_str(), "a");
    if (log == nullptr) {
        // The folder may have been removed by hand, or never made.
        CreateDirectoryA(repertoire.c_str(), nullptr);
        log = std::fopen(chemin.c_str(), "a");
        if (log == nullptr) return;
    }
    std::fwrite(texte.data(), 1, texte.size(), log);
    std::fclose(log);
}

}  // namespace

void Regle_Taille_Max_Traces(int32_t kilo_octets) {
    if (kilo_octets < TAILLE_TRACES_KO_MIN || kilo_octets > TAILLE_TRACES_KO_MAX)
        kilo_octets = TAILLE_TRACES_KO_DEFAUT;
    taille_max_traces = static_cast<uint64_t>(kilo_octets) * 1024;
}

uint64_t Taille_Max_Traces() { return taille_max_traces; }

std::string Chemin_Source_Relatif(const char* source, const char* racine) {
    if (source == nullptr) return "";
    const std::size_t n = racine != nullptr ? std::strlen(racine) : 0;
    if (n == 0) return source;
    auto pareil = [](char a, char b) {
        if (a == '\\') a = '/';
        if (b == '\\') b = '/';
        return a == b;
    };
    std::size_t i = 0;
    while (i < n && source[i] != '\0' && pareil(source[i], racine[i])) ++i;
    if (i < n) return source;
    // The root must end at a folder boundary: "/src/tv" is not the root of
    // "/src/tv2/app.cpp".
    const bool racine_finie = racine[n - 1] == '/' || racine[n - 1] == '\\';
    if (!racine_finie) {
        if (source[n] != '/' && source[n] != '\\') return source;
        ++i;
    }
    return source + i;
}

std::string Repertoire_Traces() {
    if (Repertoire_Application[0] == '\0') return REPERTOIRE_TRACES_FIXE;
    std::string repertoire = Texte_Repertoire_Application();
    if (repertoire.back() != '\\' && repertoire.back() != '/') repertoire += '\\';
    return repertoire + "logs";
}

void Simule_Disque_Plein(long long octets_libres, bool ecriture_courte) {
    octets_libres_simules = octets_libres;
    ecriture_courte_simulee = ecriture_courte;
}

void Simule_Refus_Ecriture(unsigned long code) { refus_simule = static_cast<DWORD>(code); }

BOOL Ecriture_Fichier_Trace(HANDLE fichier, LPCVOID tampon, DWORD nb_octets, LPDWORD nb_ecrits,
                            LPOVERLAPPED recouvrement, const char* source, int ligne) {
    Ajoute_Trace("WriteFileTVN.log", fichier, tampon, nb_octets, source, ligne);
    if (refus_simule != 0) {
        if (nb_ecrits) *nb_ecrits = 0;
        SetLastError(refus_simule);
        return FALSE;
    }
    if (octets_libres_simules < 0 || nb_octets <= octets_libres_simules) {
        if (octets_libres_simules >= 0) octets_libres_simules -= nb_octets;
        return WriteFile(fichier, tampon, nb_octets, nb_ecrits, recouvrement);
    }
    // What still fits goes to the file, as on a disk that fills up.
    const DWORD place = static_cast<DWORD>(octets_libres_simules);
    octets_libres_simules = 0;
    DWORD ecrits = 0;
    if (place > 0) WriteFile(fichier, tampon, place, &ecrits, recouvrement);
    if (nb_ecrits) *nb_ecrits = ecrits;
    if (ecriture_courte_simulee && ecrits > 0) return TRUE;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

BOOL Ecriture_Com_Trace(HANDLE port, LPCVOID tampon, DWORD nb_octets, LPDWORD nb_ecrits,
                        LPOVERLAPPED recouvrement, const char* source, int ligne) {
    Ajoute_Trace("WriteComTVN.log", port, tampon, nb_octets, source, ligne);
    return WriteFile(port, tampon, nb_octets, nb_ecrits, recouvrement);
}

void Formate_Date_Heure(SYSTEMTIME instant, char* date, char* heure) {
    Formate_Date_Heure_Champs(instant.wDay, instant.wMonth, instant.wYear, instant.wHour,
                              instant.wMinute, instant.wSecond, date, heure);
}

void Message_Erreur_Ligne(HWND, const char* fichier, int ligne, const char* variable, int genre,
                          float valeur) {
    // The solver runs for a sheet of the start-up and whenever a shown
    // surface is built again, and reports the same fault once per element
    // of a mesh it refuses: told without waiting, as a fault that repeats,
    // one per report line of the solver whatever its value.  The key
    // begins with the caption.
    static SourceFautes fautes([](const AnnonceFaute& a) {
        const std::string titre = a.faute.cle.substr(0, a.faute.cle.find('\t'));
        Avis(Texte_Annonce_Faute(a), titre.c_str(), MB_ICONERROR);
    });
    const std::string f = fichier ? fichier : "";
    fautes.Constate(f + "\t" + std::to_string(ligne) + "\t" + (variable ? variable : ""),
                    Texte_Erreur_Ligne(fichier, ligne, variable, genre, valeur));
}
