#include "core/journal_erreurs.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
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
// The lines kept in memory only: those the file beside their log could not
// take (and, in a process that is not the station, every line kept).
AttenteJournal attente;
ULONGLONG dernier_essai = 0;

// A kept line is tried again at most this often by the clock.
constexpr ULONGLONG INTERVALLE_ESSAIS_MS = 5000;

bool station = true;
// Logs whose file beside them may hold lines: found at the take-up, or
// appended to since.  Only the station touches those files, so this is known
// without looking; the file itself is read whenever its lines are written.
std::set<std::string> gardes;
// Logs whose lines kept aside by an earlier run this process took up.
std::set<std::string> repris;
// Logs whose file beside them stays after its lines were written (it could
// not be removed), with the count of its first bytes the log holds: new
// lines go to the log, and only what is added to that file later is
// written from it.
std::map<std::string, uint64_t> faites;
// Logs whose file beside them was found read-only, or neither rewritten nor
// removed: told once.
std::set<std::string> gardes_dites;
// Logs whose rotation was refused and told: told again only after one went
// through.
std::set<std::string> rotations_refusees;

void (*crochet_vidange)(EtapeVidange) = nullptr;
void Etape(EtapeVidange e) {
    if (crochet_vidange) crochet_vidange(e);
}

// What the writer tells of itself: told once the line being written is
// done, never from inside its writing.  `ecrite`: its line (of `date` and
// `heure`) is already on its way to the log.
struct Note {
    std::string chemin, texte;
    bool ecrite = false;
    std::string date, heure;
};
std::vector<Note> notes;

// The one lock of the writer: a kernel mutex, so that the end of the program
// can wait for it with a bound, and taken again by the thread that holds it.
HANDLE Verrou() {
    static const HANDLE verrou = CreateMutexA(nullptr, FALSE, nullptr);
    return verrou;
}
// The thread inside the writer, 0 when none.
DWORD fil_ecrivain = 0;

// Taken without a bound by the windows' thread: the only other thread that
// ever holds it is an unforeseen end, which takes it with a bound of its own
// (DELAI_JOURNAL_FIN_MS), writes one line and ends the process holding it.
class Tenue {
public:
    explicit Tenue(DWORD delai = INFINITE) {
        const DWORD r = Verrou() ? WaitForSingleObject(Verrou(), delai) : WAIT_OBJECT_0;
        // Abandoned: a thread ended inside the writer; the lock is ours.
        tenue_ = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
        if (!tenue_) return;
        avant_ = fil_ecrivain;
        fil_ecrivain = GetCurrentThreadId();
    }
    ~Tenue() {
        if (!tenue_ || garde_) return;
        fil_ecrivain = avant_;
        if (Verrou()) ReleaseMutex(Verrou());
    }
    Tenue(const Tenue&) = delete;
    Tenue& operator=(const Tenue&) = delete;
    bool Tenu() const { return tenue_; }
    // Inside the writer already when taken: the thread came back into it.
    bool Reentree() const { return avant_ == GetCurrentThreadId(); }
    // Kept to the end of the process.
    void Garde_Jusqu_A_La_Fin() { garde_ = true; }

private:
    bool tenue_ = false, garde_ = false;
    DWORD avant_ = 0;
};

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
// The mark of the file beside the log kept apart, when that file cannot
// take it ("erreur.attente.marque.log", core/attente_journal.h).
std::string Chemin_Marque(const std::string& chemin) { return Chemin_Voisin(chemin, ".attente.marque"); }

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

HANDLE Ouvre_Fin(const std::string& chemin) {
    return CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Lines at the end of the open file, whole or not at all, on the disk when
// it returns (Ajoute_Entier).  A last line a stop left without its end (a
// killed process, a power cut, another program) is ended first, its bytes
// kept: a person reads the log, and a part of a line still says what
// happened.  The text itself then starts on a line of its own.
bool Ajoute_Lignes(HANDLE f, const std::string& texte) {
    std::vector<std::string> morceaux;
    if (Derniere_Ligne_Ouverte(f)) morceaux.push_back("\n");
    morceaux.push_back(texte);
    return Ajoute_Entier(f, morceaux, __FILE__, __LINE__);
}

bool Ajoute_Ligne_Fichier(const std::string& chemin, const std::string& texte) {
    HANDLE f = Ouvre_Fin(chemin);
    if (f == INVALID_HANDLE_VALUE) return false;
    const bool ok = Ajoute_Lignes(f, texte);
    CloseHandle(f);
    return ok;
}

bool Ajoute_Au_Journal(const std::string& chemin, const std::string& ligne) {
    Tourne(chemin, ligne.size() + 1);
    return Ajoute_Ligne_Fichier(chemin, ligne);
}

std::string Texte(const std::vector<std::string>& lignes) {
    std::string texte;
    for (const std::string& l : lignes) texte += l;
    return texte;
}

uint64_t Taille_Ouverte(HANDLE f) {
    LARGE_INTEGER taille{};
    return GetFileSizeEx(f, &taille) ? static_cast<uint64_t>(taille.QuadPart) : 0;
}

// At most `n` bytes of the open file from `debut` on.
std::string Lit_Depuis(HANDLE f, uint64_t debut, uint64_t n) {
    std::string texte;
    const uint64_t taille = Taille_Ouverte(f);
    if (debut >= taille) return texte;
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(debut);
    if (!SetFilePointerEx(f, position, nullptr, FILE_BEGIN)) return texte;
    texte.resize(static_cast<std::size_t>(std::min(n, taille - debut)));
    DWORD lus = 0;
    std::size_t fait = 0;
    while (fait < texte.size() &&
           ReadFile(f, &texte[fait], static_cast<DWORD>(std::min<std::size_t>(texte.size() - fait, 1u << 20)), &lus,
                    nullptr) &&
           lus > 0)
        fait += lus;
    texte.resize(fait);
    return texte;
}

// True when the lines of the log `chemin` are in the file beside it (or
// may be) or in memory: a new line of it comes after them.
bool Attend(const std::string& chemin) { return gardes.count(chemin) > 0 || attente.Attend(chemin); }

// A line the log could not take: appended to the file beside the log, so
// that a stop of the program does not lose it, with the lines kept in
// memory before it (they keep their order).  Where that file cannot take
// it, it is kept in memory, and the empty marker beside the log is made,
// once (a name takes no room on a full disk): its time tells the next start
// from when lines may have been lost.  A process that is not the station
// keeps it in memory only.  True when it is on the disk.
bool Garde_Ligne(const std::string& chemin, const std::string& ligne, bool alarme) {
    if (station) {
        const std::string garde = Chemin_Garde(chemin);
        const std::string texte = Texte(attente.Lignes_De(chemin)) + ligne;
        // A file made anew owes nothing to what was noted of an older one.
        if (GetFileAttributesA(garde.c_str()) == INVALID_FILE_ATTRIBUTES) {
            faites.erase(chemin);
            DeleteFileA(Chemin_Marque(chemin).c_str());
        }
        // Even when it fails, the file may have been made (empty): it goes
        // once the log has the lines.
        gardes.insert(chemin);
        if (Taille_Fichier(garde) + texte.size() <= TAILLE_MAX_GARDE && Ajoute_Ligne_Fichier(garde, texte)) {
            attente.Retire(chemin);
            return true;
        }
    }
    attente.Ajoute(chemin, ligne, alarme);
    if (station) {
        HANDLE f = CreateFileA(Chemin_Perte(chemin).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    }
    return false;
}

// Lines a run kept beside the log and could not write before it stopped
// (Garde_Ligne): taken up once by the station, ahead of every line of its
// own; they stay in their file, which is read when they are written.  The
// marker of lines kept nowhere becomes a line saying from when alarm lines
// may have been lost, kept behind them; once that line is on the disk, the
// marker goes.  True when lines wait.
bool Reprend(const std::string& chemin) {
    if (!station || repris.count(chemin)) return false;
    repris.insert(chemin);
    const std::string garde = Chemin_Garde(chemin), perte = Chemin_Perte(chemin);
    if (GetFileAttributesA(garde.c_str()) != INVALID_FILE_ATTRIBUTES)
        gardes.insert(chemin);
    else
        DeleteFileA(Chemin_Marque(chemin).c_str());  // the mark of no file
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(perte.c_str(), GetFileExInfoStandard, &a)) return Attend(chemin);
    FILETIME local;
    SYSTEMTIME t;
    char date[16] = {}, heure[16] = {};
    if (FileTimeToLocalFileTime(&a.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &t))
        Formate_Date_Heure(t, date, heure);
    char note[1024];
    std::snprintf(note, sizeof note, Texte_Programme(MSG_JOURNAL_PERTE_ARRET), date, heure, garde.c_str());
    Note n{chemin, note, true};
    if (Garde_Ligne(chemin, Ligne_Du_Moment("", note, &n.date, &n.heure), true)) DeleteFileA(perte.c_str());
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
    if (attente.Alarmes_Perdues() + attente.Autres_Perdues() == 0 || Attend(chemin)) return;
    if (Ajoute_Au_Journal(chemin, Ligne_Pertes(attente.Alarmes_Perdues(), attente.Autres_Perdues())))
        attente.Pertes_Dites();
}

// What is still to be written of the file beside the log `chemin`, of text
// `texte`: past the bytes the log already holds (noted this run, or in the
// mark kept apart) when it stayed after its lines were written; else its
// lines, marked by its own mark or by the one kept apart.  `faits`: the
// bytes passed over.
Garde Garde_A_Ecrire(const std::string& chemin, const std::string& texte, uint64_t& faits) {
    std::string a_part;
    if (Lit_Tout(Chemin_Marque(chemin), a_part) != 0) a_part.clear();
    const MarqueAPart m = Lit_Marque_A_Part(a_part);
    const auto i = faites.find(chemin);
    faits = i != faites.end() ? i->second : m.faites;
    // A count beyond the file is not this file's.
    if (faits > texte.size()) faits = 0;
    Garde g = Lit_Garde(texte.substr(static_cast<std::size_t>(faits)));
    if (!g.marquee && m.marquee) {
        g.marquee = true;
        g.debut = m.debut;
    }
    return g;
}

// Told once for the log `chemin`, in the log and the notice window.
void Note_Garde(const std::string& chemin, MessageProgramme message, DWORD code) {
    if (!gardes_dites.insert(chemin).second) return;
    char texte[2048];
    if (message == MSG_JOURNAL_GARDE_LECTURE_SEULE)
        std::snprintf(texte, sizeof texte, Texte_Programme(message), Chemin_Garde(chemin).c_str(), chemin.c_str());
    else
        std::snprintf(texte, sizeof texte, Texte_Programme(message), Chemin_Garde(chemin).c_str(),
                      Texte_Erreur_Systeme(code).c_str(), chemin.c_str());
    Note n;
    n.chemin = chemin;
    n.texte = texte;
    notes.push_back(n);
}

// The file beside the log rewritten whole as `garde`: 0, or the system's
// code.  The file is the program's own: a read-only mark on it (a copy, an
// installer) is taken off first, and that is told.
DWORD Ecrit_Garde(const std::string& chemin, const Garde& garde) {
    const std::string fichier = Chemin_Garde(chemin);
    const DWORD attributs = GetFileAttributesA(fichier.c_str());
    if (attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_READONLY)) {
        const DWORD sans = attributs & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
        if (SetFileAttributesA(fichier.c_str(), sans ? sans : FILE_ATTRIBUTE_NORMAL))
            Note_Garde(chemin, MSG_JOURNAL_GARDE_LECTURE_SEULE, 0);
    }
    return Ecrit_Fichier_Entier(fichier, Texte_Garde(garde), __FILE__, __LINE__).code;
}

// The lines kept for the log `chemin`, those of the file beside it first,
// then those kept in memory, written in one whole append; then the file goes.
// Before the append, every one of them goes into that file, rewritten whole
// (new file, then swap) with the mark of where they begin in the log
// (core/attente_journal.h): nothing is then kept in memory only (the marker
// of lines kept nowhere goes, and the count of the lines memory could not
// hold goes in with them), and a stop after the append and before the file
// goes leaves the mark, from which the next writing leaves out the lines the
// log already has (and cuts off a line the stop cut short).  A file that
// cannot be rewritten (held by another program) has its mark kept apart,
// beside it; one that cannot be removed once its lines are in the log stays,
// noted as written, and new lines go to the log: told once.  Where no mark
// can be kept at all, the lines wait: none is written unmarked.  True when
// none is left.
bool Vide_Journal(const std::string& chemin) {
    if (!Attend(chemin)) return true;
    // A log that cannot be opened: nothing is read nor written.
    HANDLE f = Ouvre_Fin(chemin);
    if (f == INVALID_HANDLE_VALUE) return false;
    const std::string garde_chemin = Chemin_Garde(chemin), marque_chemin = Chemin_Marque(chemin);
    Garde garde;
    uint64_t taille_garde = 0, faits = 0;
    if (gardes.count(chemin)) {
        std::string texte;
        const DWORD code = Lit_Tout(garde_chemin, texte);
        // Unreadable for now (held by another program): tried again later,
        // the lines behind them too.
        if (code != 0 && code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
            CloseHandle(f);
            return false;
        }
        taille_garde = texte.size();
        garde = Garde_A_Ecrire(chemin, texte, faits);
    }
    if (garde.marquee) {
        const DejaEcrites deja =
            Deja_Ecrites(Lit_Depuis(f, garde.debut, Texte(garde.lignes).size()), garde.lignes);
        if (deja.coupee) {
            LARGE_INTEGER fin{};
            fin.QuadPart = static_cast<LONGLONG>(garde.debut + deja.octets);
            SetFilePointerEx(f, fin, nullptr, FILE_BEGIN);
            SetEndOfFile(f);
        }
        garde.lignes.erase(garde.lignes.begin(), garde.lignes.begin() + static_cast<std::ptrdiff_t>(deja.lignes));
    }
    const bool de_la_garde = !garde.lignes.empty();
    const std::vector<std::string> memoire = attente.Lignes_De(chemin);
    std::string texte = Texte(garde.lignes) + Texte(memoire);
    bool ok = true;
    if (!texte.empty()) {
        // Past its limit, the log is turned first: the mark names the log
        // the lines go to.
        if (Taille_Ouverte(f) > 0 && Taille_Ouverte(f) + texte.size() + 1 > taille_max) {
            CloseHandle(f);
            Tourne(chemin, texte.size() + 1);
            f = Ouvre_Fin(chemin);
            if (f == INVALID_HANDLE_VALUE) return false;
        }
        if (station) {
            Garde marquee;
            marquee.marquee = true;
            marquee.debut = Taille_Ouverte(f) + (Derniere_Ligne_Ouverte(f) ? 1 : 0);
            marquee.lignes = garde.lignes;
            marquee.lignes.insert(marquee.lignes.end(), memoire.begin(), memoire.end());
            const bool pertes = attente.Alarmes_Perdues() + attente.Autres_Perdues() > 0;
            if (pertes) marquee.lignes.push_back(Ligne_Pertes(attente.Alarmes_Perdues(), attente.Autres_Perdues()));
            const DWORD code = Ecrit_Garde(chemin, marquee);
            if (code == 0) {
                // Every line on the disk: none in memory only any more.
                attente.Retire(chemin);
                if (pertes) attente.Pertes_Dites();
                DeleteFileA(Chemin_Perte(chemin).c_str());
                gardes.insert(chemin);
                faites.erase(chemin);
                DeleteFileA(marque_chemin.c_str());
                taille_garde = Texte_Garde(marquee).size();
                faits = 0;
                texte = Texte(marquee.lignes);
                Etape(EtapeVidange::Marquee);
            } else if (de_la_garde) {
                MarqueAPart a_part;
                a_part.faites = faits;
                a_part.marquee = true;
                a_part.debut = marquee.debut;
                ok = !Ecrit_Fichier_Entier(marque_chemin, Texte_Marque_A_Part(a_part), __FILE__, __LINE__);
                if (ok) {
                    Note_Garde(chemin, MSG_JOURNAL_GARDE_BLOQUEE, code);
                    Etape(EtapeVidange::Marquee);
                }
            }
        }
        ok = ok && Ajoute_Lignes(f, texte);
    }
    CloseHandle(f);
    if (!ok) return false;
    Etape(EtapeVidange::Ecrites);
    attente.Retire(chemin);
    if (gardes.count(chemin)) {
        if (DeleteFileA(garde_chemin.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) {
            faites.erase(chemin);
            DeleteFileA(marque_chemin.c_str());
        } else {
            // Not removed (held by another program): its lines are in the
            // log, which new lines now go to; what they were is noted apart
            // for a later start, which writes only what is added to it.
            const DWORD code = GetLastError();
            faites[chemin] = taille_garde;
            MarqueAPart a_part;
            a_part.faites = taille_garde;
            Ecrit_Fichier_Entier(marque_chemin, Texte_Marque_A_Part(a_part), __FILE__, __LINE__);
            if (de_la_garde) Note_Garde(chemin, MSG_JOURNAL_GARDE_BLOQUEE, code);
        }
        gardes.erase(chemin);
    }
    if (station) DeleteFileA(Chemin_Perte(chemin).c_str());
    Etape(EtapeVidange::Finie);
    return !Attend(chemin);
}

// Writes the kept lines of every log that can take them.
void Vide_Attente() {
    std::vector<std::string> journaux(gardes.begin(), gardes.end());
    for (const std::string& chemin : attente.Journaux())
        if (!gardes.count(chemin)) journaux.push_back(chemin);
    if (journaux.empty()) return;
    dernier_essai = GetTickCount64();
    for (const std::string& chemin : journaux)
        if (Vide_Journal(chemin)) Dit_Pertes(chemin);
}

bool Ecrit_Ligne(const std::string& chemin, const std::string& ligne, bool alarme) {
    Reprend(chemin);
    // A line comes after every line of its log raised before it.
    Vide_Attente();
    if (!Attend(chemin) && Ajoute_Au_Journal(chemin, ligne)) {
        Dit_Pertes(chemin);
        return true;
    }
    Garde_Ligne(chemin, ligne, alarme);
    dernier_essai = GetTickCount64();
    return false;
}

// In the log: the operator learns that the log has a gap or grows past its
// limit.  Inside the writer.
void Ecrit_Notes() {
    // By index: writing may add a note.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].ecrite) continue;
        Note n = notes[i];
        Ecrit_Ligne(n.chemin, Ligne_Du_Moment("", n.texte, &n.date, &n.heure), false);
        n.ecrite = true;
        notes[i] = n;
    }
}

// And listed in the notice window, outside the writer: by the windows'
// thread only, which owns the notice window; another thread (an unforeseen
// end on a watcher's or the database link's) must not wait for it, it may be
// the one held.  The windows' thread shows them at its next line.
void Montre_Notes() {
    static bool en_cours = false;  // the windows' thread's own
    if (!Fil_Des_Fenetres() || en_cours) return;
    en_cours = true;
    for (;;) {
        Note n;
        {
            Tenue t;
            if (notes.empty() || !notes.front().ecrite) break;
            n = notes.front();
            notes.erase(notes.begin());
        }
        Avis_Journalise(n.texte, n.date, n.heure);
    }
    en_cours = false;
}

}  // namespace

bool Ecrit_Journal_Erreurs(const std::string& repertoire, const std::string& ligne, bool alarme) {
    if (repertoire.empty()) return false;
    bool ecrite = false;
    {
        Tenue t;
        ecrite = Ecrit_Ligne(Chemin_Journal(repertoire), ligne, alarme);
        Ecrit_Notes();
    }
    Montre_Notes();
    return ecrite;
}

void Ecrit_Journal_Erreurs_Fin(const std::string& repertoire, const std::string& ligne) {
    if (repertoire.empty()) return;
    Tenue t(DELAI_JOURNAL_FIN_MS);
    t.Garde_Jusqu_A_La_Fin();
    // The writer's state may be half changed by the fault that ends the
    // program (it arose inside it), or held by a thread that does not come
    // back: the line goes alone, whole.
    if (!t.Tenu() || t.Reentree()) {
        Ajoute_Ligne_Fichier(Chemin_Journal(repertoire), ligne);
        return;
    }
    Ecrit_Ligne(Chemin_Journal(repertoire), ligne, false);
    Ecrit_Notes();
}

bool Reessaie_Journal_Erreurs(bool maintenant) {
    bool vide = false;
    {
        Tenue t;
        // What a stopped run kept aside comes first, at the start.
        const std::string repertoire = Texte_Repertoire_Application();
        if (!repertoire.empty() && Reprend(Chemin_Journal(repertoire))) maintenant = true;
        if (maintenant || GetTickCount64() - dernier_essai >= INTERVALLE_ESSAIS_MS) Vide_Attente();
        Ecrit_Notes();
        vide = gardes.empty() && attente.Vide();
    }
    Montre_Notes();
    return vide;
}

void Regle_Station_Journal(bool est_station) {
    Tenue t;
    station = est_station;
}

std::size_t Lignes_Journal_En_Attente() {
    Tenue t;
    std::size_t n = attente.Lignes().size();
    for (const std::string& chemin : gardes) {
        std::string texte;
        uint64_t faits = 0;
        if (Lit_Tout(Chemin_Garde(chemin), texte) == 0) n += Garde_A_Ecrire(chemin, texte, faits).lignes.size();
    }
    return n;
}

void Regle_Taille_Max_Journal_Erreurs(uint64_t octets) {
    Tenue t;
    taille_max = octets > 0 ? octets : TAILLE_MAX_JOURNAL_ERREURS;
}

void Oublie_Journal_En_Attente() {
    Tenue t;
    attente = AttenteJournal{};
    gardes.clear();
    repris.clear();
    faites.clear();
    gardes_dites.clear();
    rotations_refusees.clear();
    notes.clear();
    dernier_essai = 0;
}

void Regle_Crochet_Vidange(void (*crochet)(EtapeVidange)) {
    Tenue t;
    crochet_vidange = crochet;
}
