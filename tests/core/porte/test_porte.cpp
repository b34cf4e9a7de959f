// The gate: what a window procedure runs answers an operator only when it
// comes from his hand (a click, a key, a menu command, or anything a handler
// of those sends or posts), never when it comes from a timer, a post of the
// program made for nobody, or another thread; and what waits for an answer
// opens only then.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/avis.h"
#include "core/boite_message.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/porte.h"
#include "core/procedures.h"
#include "tests/support/pompe.h"
#include "tests/support/repertoire_temp.h"

namespace {

constexpr UINT CHAINE = WM_APP + 1;   // sends CHAINE_SUITE to itself
constexpr UINT CHAINE_SUITE = WM_APP + 2;
constexpr UINT SIMPLE = WM_APP + 3;
constexpr int ID_MENU = 42;

struct Vu {
    UINT message;
    WPARAM w;
    bool operateur;
};
std::vector<Vu> Vus;
int Reponse_Timer = -1;

bool Operateur_A_Vu(UINT message, WPARAM w) {
    for (const Vu& v : Vus)
        if (v.message == message && v.w == w) return v.operateur;
    ADD_FAILURE() << "message " << message << " " << w << " not seen";
    return false;
}
bool A_Vu(UINT message) {
    for (const Vu& v : Vus)
        if (v.message == message) return true;
    return false;
}

LRESULT CALLBACK Espion(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case CHAINE:
        Vus.push_back({m, w, Action_Operateur()});
        SendMessageA(h, CHAINE_SUITE, w, 0);
        return 0;
    case CHAINE_SUITE:
    case SIMPLE:
    case WM_COMMAND:
    case WM_LBUTTONDOWN:
    case WM_ENTERMENULOOP:
        Vus.push_back({m, w, Action_Operateur()});
        return 0;
    case WM_TIMER:
        KillTimer(h, w);
        Vus.push_back({m, w, Action_Operateur()});
        Reponse_Timer = Boite_Message(h, "Continuer ?", "Essai", MB_YESNO);
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
LRESULT CALLBACK Trampoline_Essai(HWND h, UINT m, WPARAM w, LPARAM l) {
    return Procedure_Par_La_Porte(Espion, h, m, w, l);
}

// A dialog with one button, built in memory.
#pragma pack(push, 4)
struct ModeleBouton {
    DLGTEMPLATE t;
    WORD menu, classe, titre;
    DLGITEMTEMPLATE bouton;
    WORD classe_bouton[2];
    WORD texte_bouton[3];
    WORD extra;
};
#pragma pack(pop)
ModeleBouton Modele() {
    ModeleBouton m{};
    m.t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
    m.t.cdit = 1;
    m.t.x = 10;
    m.t.y = 10;
    m.t.cx = 120;
    m.t.cy = 60;
    m.bouton.style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    m.bouton.x = 10;
    m.bouton.y = 10;
    m.bouton.cx = 60;
    m.bouton.cy = 20;
    m.bouton.id = IDOK;
    m.classe_bouton[0] = 0xFFFF;
    m.classe_bouton[1] = 0x0080;
    m.texte_bouton[0] = 'O';
    m.texte_bouton[1] = 'K';
    return m;
}

void Clic_Reel(HWND cible) {
    RECT r;
    GetWindowRect(cible, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT in[2] = {};
    in[0].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].type = INPUT_MOUSE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}
void Touche_Reelle(WORD touche) {
    INPUT in[2] = {};
    in[0].type = INPUT_KEYBOARD;
    in[0].ki.wVk = touche;
    in[1].type = INPUT_KEYBOARD;
    in[1].ki.wVk = touche;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

// What the dialog of the click test saw.
struct Dialogue {
    bool init_operateur = false;
    bool timer_operateur = true;
    INT_PTR imbrique = 0;
    bool clic_operateur = false;
    int ticks = 0;
};
Dialogue Vu_Dialogue;

INT_PTR CALLBACK Dialogue_Proc(HWND d, UINT m, WPARAM w, LPARAM) {
    switch (m) {
    case WM_INITDIALOG:
        Vu_Dialogue.init_operateur = Action_Operateur();
        SetTimer(d, 1, 100, nullptr);
        return TRUE;
    case WM_TIMER:
        // A timer in the loop of a dialog the operator opened answers nobody:
        // nothing it would open opens.
        if (++Vu_Dialogue.ticks == 1) {
            Vu_Dialogue.timer_operateur = Action_Operateur();
            const ModeleBouton modele = Modele();
            Vu_Dialogue.imbrique = Porte_Dialogue(GetModuleHandleA(nullptr), &modele.t, d, Dialogue_Proc, 0);
            SetForegroundWindow(d);
            Clic_Reel(GetDlgItem(d, IDOK));
        } else if (Vu_Dialogue.ticks > 40) {
            EndDialog(d, IDCANCEL);  // the click never came
        }
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(w) == IDOK) {
            Vu_Dialogue.clic_operateur = Action_Operateur();
            EndDialog(d, IDOK);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

class Porte : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        hInstAppli = GetModuleHandleA(nullptr);
        Enregistre_Classes(hInstAppli);
        WNDCLASSA wc{};
        wc.lpfnWndProc = Trampoline_Essai;
        wc.hInstance = hInstAppli;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "EssaiPorte";
        RegisterClassA(&wc);
        Langue_Courante = LANGUE_FRANCAIS;
    }
    void SetUp() override {
        std::strncpy(Repertoire_Application, dossier.chemin().c_str(), sizeof Repertoire_Application - 1);
        Vus.clear();
        Reponse_Timer = -1;
        h = CreateWindowExA(0, "EssaiPorte", "porte", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                            nullptr, hInstAppli, nullptr);
        ASSERT_NE(h, nullptr);
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites.push_back(b);
            return IDYES;
        });
    }
    void TearDown() override {
        Retire_Hook_Boite_Message();
        DestroyWindow(h);
        Pompe_Messages();
        Efface_Avis();
        Repertoire_Application[0] = '\0';
    }
    RepertoireTemp dossier;
    HWND h = nullptr;
    std::vector<BoiteMessageVue> boites;
};

TEST_F(Porte, AChainAnswersWhoeverStartedIt) {
    EXPECT_FALSE(Action_Operateur());
    SendMessageA(h, CHAINE, 1, 0);
    {
        ActionOperateur operateur;
        EXPECT_TRUE(Action_Operateur());
        SendMessageA(h, CHAINE, 2, 0);
    }
    EXPECT_FALSE(Action_Operateur());
    EXPECT_FALSE(Operateur_A_Vu(CHAINE, 1));
    EXPECT_FALSE(Operateur_A_Vu(CHAINE_SUITE, 1));
    EXPECT_TRUE(Operateur_A_Vu(CHAINE, 2));
    EXPECT_TRUE(Operateur_A_Vu(CHAINE_SUITE, 2));
}

// A post of the program keeps the origin of the chain that posted it, run
// whenever and by whichever loop; a command with no control that the
// program did not post is a menu's or an accelerator's, the operator's; a
// timer is nobody's, armed by whoever.
TEST_F(Porte, APostKeepsItsOriginAndATimerAnswersNobody) {
    Poste_Message(h, SIMPLE, 1, 0);
    Poste_Message(h, WM_COMMAND, 2, 0);
    {
        ActionOperateur operateur;
        Poste_Message(h, SIMPLE, 3, 0);
        SetTimer(h, 4, 10, nullptr);
    }
    PostMessageA(h, WM_COMMAND, ID_MENU, 0);
    PostMessageA(h, SIMPLE, 5, 0);
    Pompe_Messages();
    Pompe_Messages(200);
    EXPECT_FALSE(Operateur_A_Vu(SIMPLE, 1));
    EXPECT_FALSE(Operateur_A_Vu(WM_COMMAND, 2));
    EXPECT_TRUE(Operateur_A_Vu(SIMPLE, 3));
    EXPECT_TRUE(Operateur_A_Vu(WM_COMMAND, ID_MENU));
    EXPECT_FALSE(Operateur_A_Vu(SIMPLE, 5));
    EXPECT_FALSE(Operateur_A_Vu(WM_TIMER, 4));
    // The box the timer raised waited for nobody and answered No.
    EXPECT_EQ(Reponse_Timer, IDNO);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_FALSE(boites[0].bloquante);
}

// A click another program sends stands for the operator's hand; any other
// message from another thread answers nobody.
TEST_F(Porte, FromAnotherThreadOnlyAClickIsTheOperators) {
    HANDLE fil = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            HWND cible = static_cast<HWND>(p);
            SendMessageA(cible, SIMPLE, 6, 0);
            SendMessageA(cible, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            return 0;
        },
        h, 0, nullptr);
    ASSERT_NE(fil, nullptr);
    while (MsgWaitForMultipleObjects(1, &fil, FALSE, 5000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) Pompe_Messages();
    CloseHandle(fil);
    EXPECT_FALSE(Operateur_A_Vu(SIMPLE, 6));
    EXPECT_TRUE(Operateur_A_Vu(WM_LBUTTONDOWN, MK_LBUTTON));
}

TEST_F(Porte, ABoxForNobodyIsAWarningThatGivesItsAnswer) {
    EXPECT_EQ(Boite_Message(h, "Fichier absent", "Essai", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(Boite_Message(h, "Sauver ?", "Essai", MB_YESNO), IDNO);
    EXPECT_EQ(Boite_Message(h, "Quitter ?", "Essai", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(Boite_Message(h, "Garder ?", "Essai", MB_YESNO, IDYES), IDYES);
    ASSERT_EQ(boites.size(), 4u);
    for (const BoiteMessageVue& b : boites) EXPECT_FALSE(b.bloquante) << b.texte;
    EXPECT_EQ(boites[0].texte, "Fichier absent");
    EXPECT_EQ(boites[1].texte, "Sauver ?\nPersonne n'a r\xe9pondu : r\xe9ponse \xab Non \xbb retenue.");
    // Told in erreur.log too, as every warning.
    const std::string log = dossier.lit("erreur.log");
    EXPECT_NE(log.find("Essai : Sauver ? / Personne n'a r"), std::string::npos) << log;

    boites.clear();
    {
        ActionOperateur operateur;
        EXPECT_EQ(Boite_Message(h, "Sauver ?", "Essai", MB_YESNO), IDYES);
    }
    // A question kept by decision waits even for nobody.
    EXPECT_EQ(Question_Maintenue(h, "Quitter ?", "Essai", MB_OKCANCEL), IDYES);
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_TRUE(boites[0].bloquante);
    EXPECT_TRUE(boites[1].bloquante);
}

LRESULT CALLBACK Controleur_Essai(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == MSG_AVIS_AUTRE_FIL) {
        Avis_D_Un_Autre_Fil(l);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// A box raised on another thread (a serial port's watcher) waits for nobody
// and is handed to the windows' thread, where the controller tells it.
TEST_F(Porte, ABoxOfAnotherThreadIsToldOnTheWindowsThread) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Controleur_Essai;
    wc.hInstance = hInstAppli;
    wc.lpszClassName = "EssaiControleurPorte";
    RegisterClassA(&wc);
    hWndTTY = CreateWindowExA(0, "EssaiControleurPorte", "", 0, 0, 0, 10, 10, nullptr, nullptr, hInstAppli, nullptr);
    ASSERT_NE(hWndTTY, nullptr);
    int reponse = 0;
    HANDLE fil = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            *static_cast<int*>(p) = Boite_Message(nullptr, "Failed to create event for thread!", "TTY Error!",
                                                  MB_ICONEXCLAMATION | MB_OK);
            return 0;
        },
        &reponse, 0, nullptr);
    ASSERT_NE(fil, nullptr);
    WaitForSingleObject(fil, 10000);
    CloseHandle(fil);
    EXPECT_EQ(reponse, IDOK);
    EXPECT_TRUE(boites.empty());  // nothing told on the watcher's thread
    Pompe_Messages();
    DestroyWindow(hWndTTY);
    hWndTTY = nullptr;
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_FALSE(boites[0].bloquante);
    EXPECT_EQ(boites[0].titre, "TTY Error!");
    EXPECT_NE(dossier.lit("erreur.log").find("TTY Error! : Failed to create event for thread!"), std::string::npos);
}

// The operator's real click on the button of a dialog he opened answers him,
// while the dialog's own loop runs a timer that answers nobody: nothing the
// timer would open opens, however deep.
TEST_F(Porte, ARealClickInADialogIsTheOperatorsItsTimerIsNot) {
    Vu_Dialogue = Dialogue{};
    const ModeleBouton modele = Modele();
    INT_PTR r = 0;
    {
        ActionOperateur operateur;
        r = Porte_Dialogue(hInstAppli, &modele.t, h, Dialogue_Proc, 0);
    }
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(Vu_Dialogue.init_operateur);
    EXPECT_FALSE(Vu_Dialogue.timer_operateur);
    EXPECT_EQ(Vu_Dialogue.imbrique, DIALOGUE_NON_OUVERT);
    EXPECT_TRUE(Vu_Dialogue.clic_operateur);
}

TEST_F(Porte, NothingOpensForNobodyButAKeptDialog) {
    Vu_Dialogue = Dialogue{};
    const ModeleBouton modele = Modele();
    EXPECT_EQ(Porte_Dialogue(hInstAppli, &modele.t, h, Dialogue_Proc, 0), DIALOGUE_NON_OUVERT);
    EXPECT_FALSE(Vu_Dialogue.init_operateur);
    EXPECT_EQ(Vu_Dialogue.ticks, 0);

    // A menu shows nothing for nobody.
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, ID_MENU, "item");
    Porte_Menu(menu, TPM_RIGHTBUTTON, 50, 50, h);
    EXPECT_FALSE(A_Vu(WM_ENTERMENULOOP));
    // The operator's: the item he takes is posted, and is his.
    SetForegroundWindow(h);
    SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        Touche_Reelle(VK_DOWN);
        Touche_Reelle(VK_RETURN);
    });
    {
        ActionOperateur operateur;
        Porte_Menu(menu, TPM_RIGHTBUTTON, 50, 50, h);
    }
    DestroyMenu(menu);
    Pompe_Messages();
    EXPECT_TRUE(A_Vu(WM_ENTERMENULOOP));
    EXPECT_TRUE(Operateur_A_Vu(WM_COMMAND, ID_MENU));

    // A kept dialog opens for nobody: its own timer still answers nobody, and
    // the operator's click ends it.
    Vu_Dialogue = Dialogue{};
    EXPECT_EQ(Porte_Dialogue(hInstAppli, &modele.t, h, Dialogue_Proc, 0, OuverturePorte::Maintenue), IDOK);
    EXPECT_FALSE(Vu_Dialogue.init_operateur);
    EXPECT_FALSE(Vu_Dialogue.timer_operateur);
    EXPECT_TRUE(Vu_Dialogue.clic_operateur);
}

// The windows of the table run their own procedures through the gate.
TEST_F(Porte, TheTableWindowsRunTheirProceduresThroughTheirTrampolines) {
    HWND attente = CreateWindowExA(0, "QUELMDebugClass", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                   hInstAppli, nullptr);
    ASSERT_NE(attente, nullptr);
    EXPECT_TRUE(Fenetre_En_Attente(attente));
    EXPECT_TRUE(Procedure_Est(attente, Procedure_Attente));
    EXPECT_FALSE(Procedure_Est(attente, GroupeVisuWndProc));
    DestroyWindow(attente);
}

}  // namespace
