// A warning nobody was asked about: written to erreur.log, listed in the
// notice window, which shows in front without a message loop of its own, and
// seen by a test's hook as a box that does not wait.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/avis.h"
#include "core/boite_message.h"
#include "core/porte.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/pompe.h"

namespace {

class AvisTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        hInstAppli = GetModuleHandleA(nullptr);
        Enregistre_Classes(hInstAppli);
    }
    void SetUp() override {
        std::strncpy(Repertoire_Application, dossier.chemin().c_str(), sizeof Repertoire_Application - 1);
        Efface_Avis();
    }
    void TearDown() override {
        Retire_Hook_Boite_Message();
        if (hWndAvis) DestroyWindow(hWndAvis);
        Repertoire_Application[0] = '\0';
    }
    RepertoireTemp dossier;
};

TEST_F(AvisTest, AWarningGoesToTheLogAndToTheWindowWhichShowsInFront) {
    Avis("Valeur illisible : TEMPO", "SITE VARDELLE");
    Avis("Disque plein\nrecords lost");
    const std::string log = dossier.lit("erreur.log");
    EXPECT_NE(log.find("\tAvertissement:SITE VARDELLE : Valeur illisible : TEMPO\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\tAvertissement:Disque plein / records lost\n"), std::string::npos) << log;

    ASSERT_NE(hWndAvis, nullptr);
    EXPECT_TRUE(IsWindowVisible(hWndAvis));
    EXPECT_TRUE(GetWindowLongA(hWndAvis, GWL_EXSTYLE) & WS_EX_TOPMOST);
    char texte[512] = {};
    GetDlgItemTextA(hWndAvis, 100, texte, sizeof texte);
    EXPECT_NE(std::strstr(texte, "SITE VARDELLE : Valeur illisible : TEMPO"), nullptr) << texte;
    EXPECT_NE(std::strstr(texte, "Disque plein / records lost"), nullptr) << texte;

    // The operator's OK clears the list and hides the window; the next warning shows it again.
    SendMessageA(hWndAvis, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hWndAvis, IDOK)));
    EXPECT_TRUE(Avis_En_Cours().Notes().empty());
    EXPECT_FALSE(IsWindowVisible(hWndAvis));
    Avis("encore");
    EXPECT_TRUE(IsWindowVisible(hWndAvis));
    ASSERT_EQ(Avis_En_Cours().Notes().size(), 1u);
}

// A warning whose title only says it is a warning (the program's own word,
// in the language of the moment): erreur.log's line already says so, once,
// and so does the notice window's caption; the text follows at once.
TEST_F(AvisTest, AWarningTitledAsAWarningSaysItOnce) {
    const WORD avant = Langue_Courante;
    for (const WORD langue : {LANGUE_FRANCAIS, LANGUE_ANGLAIS}) {
        Langue_Courante = langue;
        const std::string titre = Texte_Programme(MSG_AVERTISSEMENT);
        SCOPED_TRACE(titre);
        Efface_Avis();
        DeleteFileA(dossier.fichier("erreur.log").c_str());
        Avis("Valeur refus\xe9" "e : TEMPO", titre.c_str());
        const std::string log = dossier.lit("erreur.log");
        EXPECT_NE(log.find("\tAvertissement:Valeur refus\xe9" "e : TEMPO\n"), std::string::npos) << log;
        EXPECT_EQ(log.find(titre + " : "), std::string::npos) << log;
        ASSERT_EQ(Avis_En_Cours().Notes().size(), 1u);
        EXPECT_EQ(Avis_En_Cours().Texte().find(titre + " : "), std::string::npos) << Avis_En_Cours().Texte();
    }
    Langue_Courante = avant;
}

// What the screen shows at the centre of a window's client area.
COLORREF Pixel_Ecran(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    POINT c = {r.right / 2, r.bottom / 2};
    ClientToScreen(h, &c);
    HDC ecran = GetDC(nullptr);
    const COLORREF p = GetPixel(ecran, c.x, c.y);
    ReleaseDC(nullptr, ecran);
    return p;
}

LRESULT CALLBACK Procedure_Rouge(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

TEST_F(AvisTest, TheWindowIsSeenOverAWindowOpenedAfterIt) {
    Avis("devant");
    ASSERT_NE(hWndAvis, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = Procedure_Rouge;
    wc.hInstance = hInstAppli;
    wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
    wc.lpszClassName = "AvisTestRouge";
    RegisterClassA(&wc);
    // A view opened, then activated, over the whole screen after the warning.
    HWND vue = CreateWindowExA(0, "AvisTestRouge", "vue", WS_POPUP | WS_VISIBLE, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                               nullptr, hInstAppli, nullptr);
    ASSERT_NE(vue, nullptr);
    SetActiveWindow(vue);
    BringWindowToTop(vue);
    Pompe_Messages(1500);
    EXPECT_NE(Pixel_Ecran(GetDlgItem(hWndAvis, IDOK)), RGB(255, 0, 0));
    DestroyWindow(vue);
    UnregisterClassA("AvisTestRouge", hInstAppli);
    DeleteObject(wc.hbrBackground);
}

// A box of the program (kept on top, as every box is) that waits for the
// operator stays in front of the notice window, which comes back on top once
// the box is gone.
TEST_F(AvisTest, ABoxOfTheProgramStaysInFrontOfTheWindow) {
    Avis("derriere la question");
    ASSERT_NE(hWndAvis, nullptr);
    HWND boite = CreateWindowExA(WS_EX_TOPMOST, "#32770", "question", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 60,
                                 400, 150, nullptr, nullptr, hInstAppli, nullptr);
    ASSERT_NE(boite, nullptr);
    SetForegroundWindow(boite);
    Pompe_Messages(1500);
    auto devant = [](HWND haut, HWND bas) {
        for (HWND w = GetWindow(haut, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
            if (w == bas) return true;
        return false;
    };
    ASSERT_EQ(GetForegroundWindow(), boite);
    EXPECT_TRUE(devant(boite, hWndAvis));
    DestroyWindow(boite);
    Pompe_Messages(1500);
    EXPECT_TRUE(GetWindowLongA(hWndAvis, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(AvisTest, AHookSeesAWarningAsABoxThatDoesNotWait) {
    std::vector<BoiteMessageVue> vues;
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& v) {
        vues.push_back(v);
        return IDOK;
    });
    Avis("a", "b");
    {
        ActionOperateur operateur;
        Boite_Message(nullptr, "question", "c", MB_YESNO);
    }
    ASSERT_EQ(vues.size(), 2u);
    EXPECT_FALSE(vues[0].bloquante);
    EXPECT_EQ(vues[0].texte, "a");
    EXPECT_EQ(vues[0].titre, "b");
    EXPECT_TRUE(vues[1].bloquante);
    // No window while a test stands in for the operator, as for boxes.
    EXPECT_EQ(hWndAvis, nullptr);
    EXPECT_EQ(Avis_En_Cours().Notes().size(), 1u);
}

TEST_F(AvisTest, AWarningIsListedWhenTheLogCannotBeWritten) {
    std::strncpy(Repertoire_Application, (dossier.chemin() + "\\absent").c_str(),
                 sizeof Repertoire_Application - 1);
    Avis("le dossier manque");
    EXPECT_EQ(Avis_En_Cours().Notes().size(), 1u);
    EXPECT_NE(hWndAvis, nullptr);
}

// A step that must run to its end holds its warnings: each is in the log at
// once, and shown (to the hook here) when the outermost step has ended.
TEST_F(AvisTest, HeldWarningsAreLoggedAtOnceAndShownWhenTheOutermostStepEnds) {
    std::vector<std::string> vus;
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& v) {
        vus.push_back(v.texte);
        return IDOK;
    });
    {
        AvisDifferes restauration;
        Avis("un");
        {
            AvisDifferes creation;
            Avis("deux");
        }
        EXPECT_TRUE(vus.empty());
        const std::string log = dossier.lit("erreur.log");
        EXPECT_NE(log.find("Avertissement:un\n"), std::string::npos) << log;
        EXPECT_NE(log.find("Avertissement:deux\n"), std::string::npos) << log;
    }
    EXPECT_EQ(vus, (std::vector<std::string>{"un", "deux"}));
    Avis("trois");
    EXPECT_EQ(vus.size(), 3u);
}

namespace {
int Ticks_Pendant_Boite = 0;
void CALLBACK Compte_Tick(HWND, UINT, UINT_PTR, DWORD) { ++Ticks_Pendant_Boite; }
}  // namespace

// A fatal error: its cause is in the log before the box shows, and while the
// box waits (for the operator, here a thread) nothing of the program runs:
// neither a timer nor a posted message.
TEST_F(AvisTest, AFatalErrorIsLoggedThenHeldInABoxThatRunsNothingBehindIt) {
    Ticks_Pendant_Boite = 0;
    bool poste_traite = false;
    HWND fenetre = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, hInstAppli, nullptr);
    ASSERT_NE(fenetre, nullptr);
    const UINT_PTR minuterie = SetTimer(nullptr, 0, 10, Compte_Tick);
    PostMessageA(fenetre, WM_NULL, 0, 0);

    struct Operateur {
        std::string dossier;
        std::string log_pendant;
        int ticks_pendant = -1;
        bool vue = false;
    } op;
    op.dossier = dossier.chemin();
    HANDLE fil = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* o = static_cast<Operateur*>(p);
            HWND boite = nullptr;
            for (int i = 0; i < 1000 && !boite; ++i) {
                boite = FindWindowA("#32770", "Fin du programme");
                if (!boite) Sleep(10);
            }
            if (!boite) return 1;
            o->vue = true;
            Sleep(300);  // the box up: time for thirty ticks had anything run them
            o->ticks_pendant = Ticks_Pendant_Boite;
            FILE* f = std::fopen((o->dossier + "\\erreur.log").c_str(), "rb");
            if (f) {
                char t[512] = {};
                o->log_pendant.assign(t, std::fread(t, 1, sizeof t - 1, f));
                std::fclose(f);
            }
            PostMessageA(boite, WM_COMMAND, IDOK, 0);
            return 0;
        },
        &op, 0, nullptr);
    ASSERT_NE(fil, nullptr);
    Avis_Fatal("Plus de m\xe9moire", "Fin du programme");
    WaitForSingleObject(fil, INFINITE);
    CloseHandle(fil);
    KillTimer(nullptr, minuterie);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message == WM_NULL && m.hwnd == fenetre) poste_traite = true;
    DestroyWindow(fenetre);

    ASSERT_TRUE(op.vue);
    EXPECT_EQ(op.ticks_pendant, 0);
    EXPECT_TRUE(poste_traite);  // still waiting after the box: it was not run behind it
    EXPECT_NE(op.log_pendant.find("\tAvertissement:Fin du programme : Plus de m\xe9moire\n"), std::string::npos)
        << op.log_pendant;
}

// Nobody answers the box of a fatal error: it closes itself after its delay
// (shortened here), so that the program can end and be started again.
TEST_F(AvisTest, AFatalErrorBoxNobodyAnswersClosesItself) {
    // Stands in for the operator only if the box outlives its delay by far.
    struct Garde {
        bool fermee_par_la_garde = false;
        bool fin = false;
    } garde;
    HANDLE fil = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* g = static_cast<Garde*>(p);
            for (int i = 0; i < 1500 && !g->fin; ++i) Sleep(10);
            if (g->fin) return 0;
            if (HWND boite = FindWindowA("#32770", "Fin sans personne")) {
                g->fermee_par_la_garde = true;
                PostMessageA(boite, WM_COMMAND, IDOK, 0);
            }
            return 0;
        },
        &garde, 0, nullptr);
    ASSERT_NE(fil, nullptr);
    Regle_Delai_Avis_Fatal(300);
    const ULONGLONG debut = GetTickCount64();
    Avis_Fatal("Biblioth\xe8que instrio32 : ouverture impossible.", "Fin sans personne");
    const ULONGLONG duree = GetTickCount64() - debut;
    garde.fin = true;
    WaitForSingleObject(fil, INFINITE);
    CloseHandle(fil);
    Regle_Delai_Avis_Fatal(DELAI_AVIS_FATAL_MS);
    EXPECT_FALSE(garde.fermee_par_la_garde);
    EXPECT_GE(duree, 250u);
    EXPECT_LT(duree, 10000u);
    EXPECT_EQ(FindWindowA("#32770", "Fin sans personne"), nullptr);
    EXPECT_NE(dossier.lit("erreur.log").find("Fin sans personne : Biblioth"), std::string::npos);
}

}  // namespace
