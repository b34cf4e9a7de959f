#include "core/porte.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/avis.h"

namespace {

enum class Origine : unsigned char { Personne, Operateur };

// The last message a loop of this thread took off its queue, and where it
// came from.
struct Recu {
    bool valide = false;
    // Its dispatch has reached a procedure of the program already: a message
    // equal to it sent later is not it.
    bool consomme = false;
    // Real input (a key, a click): the controls it reached answer it.
    bool entree = false;
    Origine origine = Origine::Personne;
    HWND h = nullptr;
    UINT message = 0;
    WPARAM w = 0;
    LPARAM l = 0;
};

struct DialogueEnCours {
    DLGPROC procedure;
    LPARAM parametre;
    // A dialog that stays open after its opener returned owns this record.
    bool non_modal = false;
};

struct EtatFil {
    // The origins of the dispatches now running, innermost last.
    std::vector<Origine> pile;
    Recu dernier;
    HHOOK crochet = nullptr;
    // The dialog the gate is opening: its procedure is taken at its first
    // message (the dialog manager sends some before WM_INITDIALOG).
    DialogueEnCours* dialogue_a_installer = nullptr;
    // The dialogs opened to stay open, while they are: the thread's loop
    // gives them their keys.
    std::vector<HWND> non_modaux;
};

EtatFil& Fil() {
    thread_local EtatFil etat;
    return etat;
}

// The messages the program posted, with the origin of the chain that posted
// them, until a loop takes them off the queue.  Posts may come from any
// thread.
struct Poste {
    HWND h;
    UINT message;
    WPARAM w;
    LPARAM l;
    Origine origine;
};
SRWLOCK Verrou_Postes = SRWLOCK_INIT;
std::deque<Poste>& Postes() {
    static std::deque<Poste> postes;
    return postes;
}
// A message posted to a window that went away is never taken: the list is
// cleaned of those, and bounded whatever happens.
constexpr std::size_t POSTES_NETTOYAGE = 256;
constexpr std::size_t POSTES_MAXIMUM = 4096;

void Note_Poste(const Poste& p) {
    AcquireSRWLockExclusive(&Verrou_Postes);
    std::deque<Poste>& postes = Postes();
    if (postes.size() >= POSTES_NETTOYAGE) {
        std::deque<Poste> restants;
        for (const Poste& q : postes)
            if (IsWindow(q.h)) restants.push_back(q);
        postes.swap(restants);
    }
    if (postes.size() >= POSTES_MAXIMUM) postes.pop_front();
    postes.push_back(p);
    ReleaseSRWLockExclusive(&Verrou_Postes);
}

// Takes the post this message is, if it is one of the program's.
bool Retire_Poste(const MSG& m, Origine& origine) {
    bool trouve = false;
    AcquireSRWLockExclusive(&Verrou_Postes);
    std::deque<Poste>& postes = Postes();
    for (auto i = postes.begin(); i != postes.end(); ++i) {
        if (i->h == m.hwnd && i->message == m.message && i->w == m.wParam && i->l == m.lParam) {
            origine = i->origine;
            postes.erase(i);
            trouve = true;
            break;
        }
    }
    ReleaseSRWLockExclusive(&Verrou_Postes);
    return trouve;
}

// A key, a character, a click, a wheel turn: the operator's hand.  A pointer
// that only moves does nothing he asked for.
bool Est_Entree(UINT m) {
    if (m >= WM_KEYFIRST && m <= WM_KEYLAST) return true;
    if (m >= WM_LBUTTONDOWN && m <= WM_MOUSELAST) return true;
    return m >= WM_NCLBUTTONDOWN && m <= WM_NCXBUTTONDBLCLK;
}

// What a menu or an accelerator posts: a command with no control.
bool Est_Commande_Menu(const MSG& m) {
    return (m.message == WM_COMMAND && m.lParam == 0) || m.message == WM_SYSCOMMAND ||
           m.message == WM_MENUCOMMAND;
}

void Note_Retire(const MSG& m) {
    Recu r;
    r.valide = true;
    r.h = m.hwnd;
    r.message = m.message;
    r.w = m.wParam;
    r.l = m.lParam;
    Origine poste = Origine::Personne;
    if (m.hwnd && Retire_Poste(m, poste)) {
        r.origine = poste;
    } else if (Est_Entree(m.message)) {
        r.origine = Origine::Operateur;
        r.entree = true;
    } else if (Est_Commande_Menu(m)) {
        r.origine = Origine::Operateur;
    }
    Fil().dernier = r;
}

LRESULT CALLBACK Crochet_Messages(int code, WPARAM retire, LPARAM l) {
    if (code == HC_ACTION && retire == PM_REMOVE && l != 0) Note_Retire(*reinterpret_cast<const MSG*>(l));
    return CallNextHookEx(nullptr, code, retire, l);
}

// The notifications a control sends its parent about the input it has just
// received.
bool Est_Notification(UINT m) {
    return m == WM_COMMAND || m == WM_NOTIFY || m == WM_HSCROLL || m == WM_VSCROLL;
}

// Whether `cible` (the window the last input went to) is `h`, one of its
// children, or the drop-down list of the control `controle` names.
bool Reponse_A(HWND h, HWND cible, HWND controle) {
    if (cible == h || IsChild(h, cible)) return true;
    return controle != nullptr && IsWindow(controle) && IsChild(h, controle) &&
           GetParent(cible) == controle;
}

Origine Origine_Entree(HWND h, UINT m, WPARAM w, LPARAM l) {
    EtatFil& f = Fil();
    // A timer answers nobody, even in the loop of a dialog an operator opened.
    if (m == WM_TIMER) return Origine::Personne;
    Recu& d = f.dernier;
    if (d.valide && !d.consomme && d.h == h && d.message == m && d.w == w && d.l == l) {
        d.consomme = true;
        return d.origine;
    }
    if (d.valide && d.entree && d.origine == Origine::Operateur && d.h != nullptr && Est_Notification(m) &&
        Reponse_A(h, d.h, m == WM_COMMAND ? reinterpret_cast<HWND>(l) : nullptr))
        return Origine::Operateur;
    if (!f.pile.empty()) return f.pile.back();
    // A click or a key another program sends (an operator's tool standing in
    // for his hand); anything else sent from elsewhere answers nobody.
    if (Est_Entree(m) && InSendMessageEx(nullptr) != ISMEX_NOSEND) return Origine::Operateur;
    return Origine::Personne;
}

class Origine_Tenue {
  public:
    explicit Origine_Tenue(Origine o) { Fil().pile.push_back(o); }
    ~Origine_Tenue() { Fil().pile.pop_back(); }
    Origine_Tenue(const Origine_Tenue&) = delete;
    Origine_Tenue& operator=(const Origine_Tenue&) = delete;
};

// A modal loop of the gate: what it takes off the queue is noted as the
// last message; once it returns, the handler that opened it sees its own
// message as the last one again.
class BoucleModale {
  public:
    BoucleModale() : sauve_(Fil().dernier) { Installe_Crochet_Porte(); }
    ~BoucleModale() { Fil().dernier = sauve_; }
    BoucleModale(const BoucleModale&) = delete;
    BoucleModale& operator=(const BoucleModale&) = delete;

  private:
    Recu sauve_;
};

// An exception no procedure of the program caught must not unwind through
// the system's own frames (which may swallow it, leaving the handler half
// done): it ends the program here, its cause written.
std::string Nom_Type(const char* mangle) {
    int etat = 0;
    char* nom = abi::__cxa_demangle(mangle, nullptr, nullptr, &etat);
    std::string texte = etat == 0 && nom ? nom : mangle;
    std::free(nom);
    return texte;
}

[[noreturn]] void Fin_Sur_Exception(UINT message) {
    std::string cause;
    try {
        throw;
    } catch (const std::exception& e) {
        cause = Nom_Type(typeid(e).name()) + " : " + e.what();
    } catch (...) {
        const std::type_info* t = abi::__cxa_current_exception_type();
        cause = t ? Nom_Type(t->name()) : std::string("?");
    }
    char quand[32];
    std::snprintf(quand, sizeof quand, " (message 0x%04X)", message);
    Fin_Imprevue(cause + quand);
}

const char* const PROPRIETE_DIALOGUE = "Tarvane.Porte.Dialogue";

INT_PTR CALLBACK Dialogue_Par_La_Porte(HWND d, UINT m, WPARAM w, LPARAM l) {
    auto* e = static_cast<DialogueEnCours*>(GetPropA(d, PROPRIETE_DIALOGUE));
    if (e == nullptr) {
        e = Fil().dialogue_a_installer;
        if (e == nullptr) return FALSE;
        Fil().dialogue_a_installer = nullptr;
        SetPropA(d, PROPRIETE_DIALOGUE, e);
    }
    const Origine o = Origine_Entree(d, m, w, l);
    if (m == WM_INITDIALOG) l = e->parametre;
    INT_PTR r;
    try {
        Origine_Tenue tenue(o);
        r = e->procedure(d, m, w, l);
    } catch (...) {
        Fin_Sur_Exception(m);
    }
    if (m == WM_NCDESTROY) {
        RemovePropA(d, PROPRIETE_DIALOGUE);
        if (e->non_modal) {
            auto& ouverts = Fil().non_modaux;
            ouverts.erase(std::remove(ouverts.begin(), ouverts.end(), d), ouverts.end());
            delete e;
        }
    }
    return r;
}

// The thread the program's windows run on: the first to use the gate.
volatile LONG Fil_Interface = 0;

}  // namespace

void Installe_Crochet_Porte() {
    EtatFil& f = Fil();
    if (f.crochet) return;
    InterlockedCompareExchange(&Fil_Interface, static_cast<LONG>(GetCurrentThreadId()), 0);
    f.crochet = SetWindowsHookExA(WH_GETMESSAGE, Crochet_Messages, nullptr, GetCurrentThreadId());
}

bool Fil_Des_Fenetres() {
    const LONG fil = Fil_Interface;
    return fil == 0 || fil == static_cast<LONG>(GetCurrentThreadId());
}

ActionOperateur::ActionOperateur() { Fil().pile.push_back(Origine::Operateur); }
ActionOperateur::~ActionOperateur() { Fil().pile.pop_back(); }

bool Action_Operateur() {
    const EtatFil& f = Fil();
    return !f.pile.empty() && f.pile.back() == Origine::Operateur;
}

BOOL Poste_Message(HWND h, UINT message, WPARAM w, LPARAM l) {
    const Origine o = Action_Operateur() ? Origine::Operateur : Origine::Personne;
    if (h != nullptr) Note_Poste({h, message, w, l, o});
    const BOOL r = PostMessageA(h, message, w, l);
    if (!r && h != nullptr) {
        // Not queued: nothing will take it.
        MSG m{};
        m.hwnd = h;
        m.message = message;
        m.wParam = w;
        m.lParam = l;
        Origine ignoree;
        Retire_Poste(m, ignoree);
    }
    return r;
}

LRESULT Procedure_Par_La_Porte(WNDPROC procedure, HWND h, UINT message, WPARAM w, LPARAM l) {
    Installe_Crochet_Porte();
    try {
        Origine_Tenue tenue(Origine_Entree(h, message, w, l));
        return procedure(h, message, w, l);
    } catch (...) {
        Fin_Sur_Exception(message);
    }
}

INT_PTR Porte_Dialogue(HINSTANCE module, LPCDLGTEMPLATEA modele, HWND proprietaire, DLGPROC procedure,
                       LPARAM parametre, OuverturePorte ouverture) {
    if (ouverture != OuverturePorte::Maintenue && !Action_Operateur()) return DIALOGUE_NON_OUVERT;
    BoucleModale boucle;
    DialogueEnCours e{procedure, parametre};
    EtatFil& f = Fil();
    DialogueEnCours* avant = f.dialogue_a_installer;
    f.dialogue_a_installer = &e;
    const INT_PTR r = DialogBoxIndirectParamA(module, modele, proprietaire, Dialogue_Par_La_Porte, parametre);
    f.dialogue_a_installer = avant;
    return r;
}

HWND Porte_Dialogue_Non_Modal(HINSTANCE module, LPCDLGTEMPLATEA modele, HWND proprietaire, DLGPROC procedure,
                              LPARAM parametre, OuverturePorte ouverture) {
    if (ouverture != OuverturePorte::Maintenue && !Action_Operateur()) return nullptr;
    Installe_Crochet_Porte();
    auto* e = new DialogueEnCours{procedure, parametre, true};
    EtatFil& f = Fil();
    DialogueEnCours* avant = f.dialogue_a_installer;
    f.dialogue_a_installer = e;
    const HWND d = CreateDialogIndirectParamA(module, modele, proprietaire, Dialogue_Par_La_Porte, parametre);
    // Not made, or made and gone already: the record was never taken, or
    // went with the dialog.
    if (f.dialogue_a_installer == e) delete e;
    f.dialogue_a_installer = avant;
    if (d != nullptr && IsWindow(d)) f.non_modaux.push_back(d);
    return d;
}

bool Porte_Message_Dialogue(MSG* message) {
    for (const HWND d : Fil().non_modaux)
        if (IsDialogMessageA(d, message)) return true;
    return false;
}

void Porte_Menu(HMENU menu, UINT drapeaux, int x, int y, HWND proprietaire) {
    if (!Action_Operateur()) return;
    int commande = 0;
    {
        BoucleModale boucle;
        commande = static_cast<int>(
            TrackPopupMenu(menu, drapeaux | TPM_RETURNCMD, x, y, 0, proprietaire, nullptr));
    }
    if (commande != 0) Poste_Message(proprietaire, WM_COMMAND, static_cast<WPARAM>(commande), 0);
}

BOOL Porte_Choix_Fichier(OPENFILENAMEA* ofn, bool sauvegarde) {
    if (!Action_Operateur()) return FALSE;
    BoucleModale boucle;
    return sauvegarde ? GetSaveFileNameA(ofn) : GetOpenFileNameA(ofn);
}

int Porte_Boite(HWND proprietaire, const char* texte, const char* titre, UINT type) {
    BoucleModale boucle;
    return MessageBoxA(proprietaire, texte, titre, type);
}
