#include "core/journal_erreurs.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "core/ajout_entier.h"
#include "core/attente_journal.h"
#include "core/ecriture_entiere.h"
#include "core/avis.h"
#include "core/erreur_systeme.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/porte.h"
#include "core/trace.h"

namespace {

uint64_t taille_max = TAILLE_MAX_JOURNAL_ERREURS;
AttenteJournal attente;
ULONGLONG dernier_essai = 0;

// A kept line is tried again at most this often by the clock.
constexpr ULONGLONG INTERVALLE_ESSAIS_MS = 5000;

// The file beside the log takes the lines kept up to this size (the room in
// memory holds about as much); beyond, a line is kept in memory only.
constexpr uint64_t TAILLE_MAX_GARDE = 512 * 1024;

// Logs whose lines kept aside by an earlier run this process took up.
std::set<std::string> repris;
// Logs whose rotation was refused and told: told again only after one went
// through.
std::set<std::string> rotations_refusees;

// What the writer tells of itself: told once the line being written is
// done, never from inside its writing.  `ecrite`: its line (of `date` and
// `heure`) is already on its way to the log.
struct Note {
    std::string chemin, texte;
    bool ecrite = false;
    std::string date, heure;
};
std::vector<Note> notes;
bool notes_en_cours = false;

uint64_t Taille_Fichier(const std::string& chemin) {
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &a)) return 0;
    return (static_cast<uint64_t>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

std::string Chemin_Journal(const std::string& repertoire) {
    std::string chemin = repertoire;
    if (chemin.back() != '\\' && chemin.back() != '/') chemin += '\\';
    return chemin + "erreur.log";
}

// "...\erreur.log" -> "...\erreur<suffixe>.log", as the trace logs are named.
std::string Chemin_Voisin(const std::string& chemin, const char* suffixe) {
    std::string voisin = chemin;
    const std::size_t point = voisin.rfind('.');
    const std::size_t barre = voisin.find_last_of("\\/");
    if (point == std::string::npos || (barre != std::string::npos && point < barre)) return voisin + suffixe;
    return voisin.insert(point, suffixe);
}

// The lines the log could not take, kept beside it ("erreur.attente.log"),
// and the empty file whose time says from when lines may have been lost
// ("erreur.perte.log").
std::string Chemin_Garde(const std::string& chemin) { return Chemin_Voisin(chemin, ".attente"); }
std::string Chemin_Perte(const std::string& chemin) { return Chemin_Voisin(chemin, ".perte"); }

// Past its limit the log becomes erreur.1.log.  A rotation refused
// (erreur.1.log held by another program or read-only) leaves the log growing
// rather than lose a line: it is told once and tried again at every line.
void Tourne(const std::string& chemin, std::size_t ajout) {
    const uint64_t taille = Taille_Fichier(chemin);
    if (taille == 0 || taille + ajout <= taille_max) return;
    const std::string precedent = Chemin_Voisin(chemin, ".1");
    if (MoveFileExA(chemin.c_str(), precedent.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        rotations_refusees.erase(chemin);
        return;
    }
    const DWORD code = GetLastError();
    if (!rotations_refusees.insert(chemin).second) return;
    char texte[1024];
    std::snprintf(texte, sizeof texte, Texte_Programme(MSG_JOURNAL_ROTATION_IMPOSSIBLE), chemin.c_str(),
                  precedent.c_str(), Texte_Erreur_Systeme(code).c_str());
    notes.push_back(Note{chemin, texte});
}

// One line at the end of the file, whole or not at all, on the disk when it
// returns (Ajoute_Entier).  A last line a stop left without its end (a killed
// process, a power cut, another program) is ended first, its bytes kept: a
// person reads the log, and a part of a line still says what happened.  The
// line itself then starts on a line of its own.
bool Ajoute_Ligne_Fichier(const std::string& chemin, const std::string& ligne) {
    HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    std::vector<std::string> morceaux;
    if (Derniere_Ligne_Ouverte(f)) morceaux.push_back("\n");
    morceaux.push_back(ligne);
    const bool ok = Ajoute_Entier(f, morceaux, __FILE__, __LINE__);
    CloseHandle(f);
    return ok;
}

bool Ajoute_Au_Journal(const std::string& chemin, const std::string& ligne) {
    Tourne(chemin, ligne.size() + 1);
    return Ajoute_Ligne_Fichier(chemin, ligne);
}

// A line the log could not take: kept in memory, and in the file beside the
// log so that a stop of the program does not lose it.  Where that file
// cannot take it either, the empty marker beside the log is made, once (a
// name takes no room on a full disk): its time tells the next start from
// when lines may have been lost.
void Garde(const std::string& chemin, const std::string& ligne, bool alarme) {
    attente.Ajoute(chemin, ligne, alarme);
    const std::string garde = Chemin_Garde(chemin);
    if (Taille_Fichier(garde) + ligne.size() <= TAILLE_MAX_GARDE && Ajoute_Ligne_Fichier(garde, ligne)) return;
    HANDLE f = CreateFileA(Chemin_Perte(chemin).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
}

// Lines a run kept beside the log and could not write before it stopped
// (Garde): taken up once by the process, ahead of every line of its own, in
// their order and with their own times, and kept aside as they were until
// the log takes them.  The marker of lines kept nowhere becomes a line saying
// from when alarm lines may have been lost; once that line is kept beside the
// log, the marker goes.  True when lines were taken up.
bool Reprend(const std::string& chemin) {
    if (repris.count(chemin)) return false;
    const std::string garde = Chemin_Garde(chemin), perte = Chemin_Perte(chemin);
    std::string texte;
    // Unreadable for now (held by another program): tried again later.  No
    // file is nothing kept.
    const DWORD code = Lit_Tout(garde, texte);
    if (code != 0 && code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) return false;
    repris.insert(chemin);
    const std::vector<std::string> lignes = Lignes_Gardees(texte);
    for (const std::string& l : lignes) attente.Ajoute(chemin, l, Ligne_Journal_Alarmes(l));
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(perte.c_str(), GetFileExInfoStandard, &a)) {
        if (lignes.empty()) DeleteFileA(garde.c_str());
        return !lignes.empty();
    }
    FILETIME local;
    SYSTEMTIME t;
    char date[16] = {}, heure[16] = {};
    if (FileTimeToLocalFileTime(&a.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &t))
        Formate_Date_Heure(t, date, heure);
    char note[1024];
    std::snprintf(note, sizeof note, Texte_Programme(MSG_JOURNAL_PERTE_ARRET), date, heure, garde.c_str());
    Note n{chemin, note, true};
    const std::string ligne = Ligne_Du_Moment("", note, &n.date, &n.heure);
    attente.Ajoute(chemin, ligne, true);
    if (Taille_Fichier(garde) + ligne.size() <= TAILLE_MAX_GARDE && Ajoute_Ligne_Fichier(garde, ligne))
        DeleteFileA(perte.c_str());
    notes.push_back(n);
    return true;
}

std::string Ligne_Pertes(std::size_t alarmes, std::size_t autres) {
    char texte[512];
    std::snprintf(texte, sizeof texte, Texte_Programme(MSG_JOURNAL_LIGNES_PERDUES),
                  std::to_string(alarmes + autres).c_str(), std::to_string(alarmes).c_str());
    return Ligne_Du_Moment("", texte);
}

// The count of the lines lost, once the log `chemin` has no line kept.
void Dit_Pertes(const std::string& chemin) {
    if (attente.Alarmes_Perdues() + attente.Autres_Perdues() == 0 || attente.Attend(chemin)) return;
    if (Ajoute_Au_Journal(chemin, Ligne_Pertes(attente.Alarmes_Perdues(), attente.Autres_Perdues())))
        attente.Pertes_Dites();
}

// Writes the kept lines that can be, oldest first.  A log that took all of
// its lines needs nothing kept beside it any more.
void Vide_Attente() {
    if (attente.Vide()) return;
    dernier_essai = GetTickCount64();
    for (const std::string& chemin : attente.Ecrit(Ajoute_Au_Journal)) {
        if (attente.Attend(chemin)) continue;
        DeleteFileA(Chemin_Garde(chemin).c_str());
        DeleteFileA(Chemin_Perte(chemin).c_str());
        Dit_Pertes(chemin);
    }
}

bool Ecrit_Ligne(const std::string& chemin, const std::string& ligne, bool alarme) {
    Reprend(chemin);
    // A line comes after every line of its log raised before it.
    Vide_Attente();
    if (!attente.Attend(chemin) && Ajoute_Au_Journal(chemin, ligne)) {
        Dit_Pertes(chemin);
        return true;
    }
    Garde(chemin, ligne, alarme);
    dernier_essai = GetTickCount64();
    return false;
}

// In the log, and listed in the notice window: the operator learns that the
// log has a gap or grows past its limit.
void Dit_Notes() {
    if (notes_en_cours) return;
    notes_en_cours = true;
    // Written at once; shown by the windows' thread only, which owns the
    // notice window: another thread (an unforeseen end on a watcher's or the
    // database link's) must not wait for it, it may be the one held.  The
    // windows' thread shows them at its next line.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].ecrite) continue;
        // A copy: writing may add a note.
        Note n = notes[i];
        Ecrit_Ligne(n.chemin, Ligne_Du_Moment("", n.texte, &n.date, &n.heure), false);
        n.ecrite = true;
        notes[i] = n;
    }
    while (Fil_Des_Fenetres() && !notes.empty()) {
        const Note n = notes.front();
        notes.erase(notes.begin());
        Avis_Journalise(n.texte, n.date, n.heure);
    }
    notes_en_cours = false;
}

}  // namespace

bool Ecrit_Journal_Erreurs(const std::string& repertoire, const std::string& ligne, bool alarme) {
    if (repertoire.empty()) return false;
    const bool ecrite = Ecrit_Ligne(Chemin_Journal(repertoire), ligne, alarme);
    Dit_Notes();
    return ecrite;
}

bool Reessaie_Journal_Erreurs(bool maintenant) {
    // What a stopped run kept aside comes first, at the start.
    const std::string repertoire = Texte_Repertoire_Application();
    if (!repertoire.empty() && Reprend(Chemin_Journal(repertoire))) maintenant = true;
    if (!attente.Vide() && (maintenant || GetTickCount64() - dernier_essai >= INTERVALLE_ESSAIS_MS))
        Vide_Attente();
    Dit_Notes();
    return attente.Vide();
}

std::size_t Lignes_Journal_En_Attente() { return attente.Lignes().size(); }

void Regle_Taille_Max_Journal_Erreurs(uint64_t octets) {
    taille_max = octets > 0 ? octets : TAILLE_MAX_JOURNAL_ERREURS;
}

void Oublie_Journal_En_Attente() {
    attente = AttenteJournal{};
    repris.clear();
    rotations_refusees.clear();
    notes.clear();
}
