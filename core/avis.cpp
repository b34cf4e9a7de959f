#include "core/avis.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/boite_message.h"
#include "core/faute_lecture.h"
#include "core/globals.h"
#include "core/journal_erreurs.h"
#include "core/messages.h"
#include "core/porte.h"
#include "core/trace.h"

namespace {

ListeAvis& Liste() {
    static ListeAvis liste;
    return liste;
}

struct AvisRetenu {
    std::string texte, titre;
    UINT icone;
};

int Profondeur_Differee = 0;
std::vector<AvisRetenu>& Retenus() {
    static std::vector<AvisRetenu> retenus;
    return retenus;
}
// A step that never ends (held by a box nobody answers) must not pile its
// warnings up: the first ones are held, the others only counted (each is in
// erreur.log and the list already).
constexpr std::size_t MAX_RETENUS = ListeAvis::MAXIMUM;
std::size_t Retenus_En_Plus = 0;

// erreur.log may be unwritable (a full disk is one of the faults told here):
// the warning is still listed, and its line kept for the log.
void Ecrit_Log(const std::string& ligne, bool dossier_programme = false) {
    std::string repertoire = Texte_Repertoire_Application();
    if (repertoire.empty() && dossier_programme) repertoire = Dossier_Programme();
    Ecrit_Journal_Erreurs(repertoire, ligne);
}

// Top centre of the screen, over every window of the program.
void Montre_Fenetre() {
    if (!hWndAvis) {
        constexpr int LARGEUR = 560, HAUTEUR = 230;
        const int x = (GetSystemMetrics(SM_CXSCREEN) - LARGEUR) / 2;
        hWndAvis = CreateWindowExA(WS_EX_TOPMOST, "AvisWndClass", Texte_Programme(MSG_AVERTISSEMENT),
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, x > 0 ? x : 0,
                                   40, LARGEUR, HAUTEUR, nullptr, nullptr, hInstAppli, nullptr);
        if (!hWndAvis) return;
    }
    SendMessageA(hWndAvis, WM_COMMAND, AVIS_MISE_A_JOUR, 0);
}

void Montre(const std::string& t, const std::string& c, UINT icone) {
    // A test that stands in for the operator sees the warning as a box that
    // does not wait; no window is shown then, as no box is.
    if (Boite_Message_Observee(t.c_str(), c.c_str(), icone | MB_OK)) return;
    Montre_Fenetre();
}

struct BoiteFatale {
    std::string texte, titre;
    UINT type;
};

// The box thread owns its copy: it may outlive the wait for it.
DWORD WINAPI Fil_Boite_Fatale(LPVOID parametre) {
    const auto* b = static_cast<const BoiteFatale*>(parametre);
    MessageBoxA(nullptr, b->texte.c_str(), b->titre.c_str(), b->type);
    delete b;
    return 0;
}

DWORD Delai_Avis_Fatal = DELAI_AVIS_FATAL_MS;

// Answers the box of a fatal error as its OK would.
BOOL CALLBACK Ferme_Boite_Fatale(HWND h, LPARAM) {
    char classe[16] = {};
    GetClassNameA(h, classe, sizeof classe);
    if (lstrcmpA(classe, "#32770") == 0) PostMessageA(h, WM_COMMAND, IDOK, 0);
    return TRUE;
}

}  // namespace

std::string Ligne_Du_Moment(const std::string& titre, const std::string& texte, std::string* date_,
                            std::string* heure_) {
    SYSTEMTIME maintenant;
    GetLocalTime(&maintenant);
    char date[16] = {}, heure[16] = {};
    Formate_Date_Heure(maintenant, date, heure);
    if (date_) *date_ = date;
    if (heure_) *heure_ = heure;
    return Ligne_Avis_Log(date, heure, titre, texte);
}

std::string Dossier_Programme() {
    char chemin[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, chemin, sizeof chemin);
    if (n == 0 || n >= sizeof chemin) return "";
    std::string dossier(chemin, n);
    const std::size_t barre = dossier.find_last_of("\\/");
    return barre == std::string::npos ? std::string() : dossier.substr(0, barre);
}

void Fin_Imprevue(const std::string& cause) {
    // The first end writes its cause; an end on another thread at the same
    // time (the database link's and a watcher's) waits for that line to be
    // whole before it ends the process, for a bounded time: the first one may
    // itself wait for the writer that long.  A fault of the thread writing
    // the cause (the memory it needs may be what failed) ends the process
    // without a second try.
    static volatile LONG ecrivain = 0;
    static volatile LONG ecrite = 0;
    const LONG moi = static_cast<LONG>(GetCurrentThreadId());
    const LONG premier = InterlockedCompareExchange(&ecrivain, moi, 0);
    if (premier == 0) {
        std::string repertoire = Texte_Repertoire_Application();
        if (repertoire.empty()) repertoire = Dossier_Programme();
        FauteLecture f = Faute(MSG_FIN_ERREUR_NON_TRAITEE);
        f.texte = cause;
        Ecrit_Journal_Erreurs_Fin(repertoire, Ligne_Du_Moment("", Texte_Faute(f), nullptr, nullptr));
        InterlockedExchange(&ecrite, 1);
    } else if (premier != moi) {
        const ULONGLONG fin = GetTickCount64() + 2 * DELAI_JOURNAL_FIN_MS;
        while (InterlockedCompareExchange(&ecrite, 0, 0) == 0 && GetTickCount64() < fin) Sleep(10);
    }
    TerminateProcess(GetCurrentProcess(), CODE_SORTIE_FATALE);
    // TerminateProcess does not return for the calling process; were it to
    // fail, the process still ends with the code rather than wait alive.
    std::_Exit(CODE_SORTIE_FATALE);
}

namespace {

// Listed, and shown unless a step holds the warnings.
void Liste_Et_Montre(const std::string& date, const std::string& heure, const std::string& c,
                     const std::string& t, UINT icone) {
    Liste().Ajoute(date, heure, c, t);
    if (Profondeur_Differee > 0) {
        if (Retenus().size() < MAX_RETENUS)
            Retenus().push_back({t, c, icone});
        else
            ++Retenus_En_Plus;
        return;
    }
    Montre(t, c, icone);
}

}  // namespace

void Avis(const char* texte, const char* titre, UINT icone) {
    const std::string t = texte ? texte : "";
    std::string c = titre ? titre : "";
    // A title that only says it is a warning: erreur.log's line and the
    // notice window's caption say so already, once.
    if (c == Texte_Programme(MSG_AVERTISSEMENT)) c.clear();
    std::string date, heure;
    Ecrit_Log(Ligne_Du_Moment(c, t, &date, &heure));
    Liste_Et_Montre(date, heure, c, t, icone);
}

void Avis_Journalise(const std::string& texte, const std::string& date, const std::string& heure) {
    Liste_Et_Montre(date, heure, "", texte, MB_ICONWARNING);
}

namespace {
struct AvisAutreFil {
    std::string texte, titre;
};
}  // namespace

void Avis_Autre_Fil(const std::string& texte, const char* titre) {
    auto* a = new AvisAutreFil{texte, titre ? titre : ""};
    if (!hWndTTY || !Poste_Message(hWndTTY, MSG_AVIS_AUTRE_FIL, 0, reinterpret_cast<LPARAM>(a))) delete a;
}

void Avis_D_Un_Autre_Fil(LPARAM l) {
    const std::unique_ptr<AvisAutreFil> a(reinterpret_cast<AvisAutreFil*>(l));
    if (a) Avis(a->texte, a->titre.c_str());
}

AvisDifferes::AvisDifferes() { ++Profondeur_Differee; }

AvisDifferes::~AvisDifferes() {
    if (--Profondeur_Differee > 0) return;
    // Taken out first: telling one may raise another.
    std::vector<AvisRetenu> retenus;
    retenus.swap(Retenus());
    const std::size_t en_plus = Retenus_En_Plus;
    Retenus_En_Plus = 0;
    for (const AvisRetenu& a : retenus) Montre(a.texte, a.titre, a.icone);
    if (en_plus == 0) return;
    char texte[256];
    std::snprintf(texte, sizeof texte, Texte_Programme(MSG_AVIS_RETENUS_EN_PLUS),
                  std::to_string(en_plus).c_str());
    std::string date, heure;
    Ligne_Du_Moment("", texte, &date, &heure);
    Liste().Ajoute(date, heure, "", texte);
    Montre(texte, "", MB_ICONWARNING);
}

void Regle_Delai_Avis_Fatal(DWORD ms) { Delai_Avis_Fatal = ms; }

void Avis_Fatal(const char* texte, const char* titre, UINT icone) {
    auto* b = new BoiteFatale{texte ? texte : "", titre ? titre : "", icone | MB_OK};
    Ecrit_Log(Ligne_Du_Moment(b->titre, b->texte, nullptr, nullptr), true);
    if (Boite_Message_Observee(b->texte.c_str(), b->titre.c_str(), b->type, true)) {
        delete b;
        return;
    }
    // Without an owner it would open behind a window kept on top.
    b->type |= MB_TOPMOST | MB_SETFOREGROUND;
    DWORD id_fil = 0;
    HANDLE fil = CreateThread(nullptr, 0, Fil_Boite_Fatale, b, 0, &id_fil);
    if (!fil) {
        delete b;
        return;
    }
    // Only the messages other threads send (the box's activation) are
    // answered while it is up; nothing posted and no timer is run.  Nobody
    // answering, the box closes itself after its delay: the program must end
    // so that whatever supervises the station can start it again.
    const ULONGLONG fin = GetTickCount64() + Delai_Avis_Fatal;
    bool fermee = false;
    for (;;) {
        const ULONGLONG maintenant = GetTickCount64();
        if (maintenant >= fin && !fermee) {
            EnumThreadWindows(id_fil, Ferme_Boite_Fatale, 0);
            fermee = true;
        }
        const DWORD attente = fermee ? DELAI_FERMETURE_BOITE_FATALE_MS : static_cast<DWORD>(fin - maintenant);
        const DWORD r = MsgWaitForMultipleObjects(1, &fil, FALSE, attente, QS_SENDMESSAGE);
        if (r == WAIT_OBJECT_0 + 1) {
            MSG m;
            PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            continue;
        }
        if (r == WAIT_TIMEOUT && !fermee) continue;
        break;
    }
    CloseHandle(fil);
}

const ListeAvis& Avis_En_Cours() { return Liste(); }

void Efface_Avis() { Liste().Efface(); }
