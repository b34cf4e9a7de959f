// The rail-selection dialog run modally under Wine, the "operator" acting from
// inside through button clicks and the list's notification: the lines offered
// and shown chosen for each number of rails, what "Valider" writes, the
// channel file written at the choice of a WPS.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/trace.h"
#include "sites/alignment/selection_rail.h"
#include "tests/sites/alignment/fixture_site.h"
#include "tests/support/capture.h"
#include "tests/support/repertoire_temp.h"

namespace {

bool valide = false;

// The dialog opened as the start-up opens it (it returns at once and stays
// open), the thread's loop run as the program's runs it (the dialogs the
// gate keeps open take their keys first), until "Valider"
// closes it (a minute at most).  IDOK once its continuation was called.
INT_PTR Joue(std::function<void(HWND)> action) {
    DialogueJoue jeu(std::move(action));
    valide = false;
    const HWND d = Ouvre_Selection_Rail(nullptr, [] { valide = true; });
    if (!d) return -1;
    const ULONGLONG fin = GetTickCount64() + 60000;
    while (IsWindow(d) && GetTickCount64() < fin) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (Porte_Message_Dialogue(&m)) continue;
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    EXPECT_FALSE(IsWindow(d)) << "the dialog is still open";
    EXPECT_EQ(Selection_Rail_Ouverte(), nullptr);
    return valide ? IDOK : 0;
}

// A click on a button as the mouse gives it: the button changes its own state
// and tells the dialog.
void Clic(HWND d, int id) {
    SendMessageA(GetDlgItem(d, id), BM_CLICK, 0, 0);
}
bool Coche(HWND d, int id) {
    return IsDlgButtonChecked(d, id) == BST_CHECKED;
}
bool Active(HWND d, int id) {
    return IsWindowEnabled(GetDlgItem(d, id)) != FALSE;
}

// Lines shown chosen, as "1..8" digits, and lines offered.
std::string Lignes_Cochees(HWND d) {
    std::string s;
    for (int k = 1; k <= 8; ++k)
        if (Coche(d, IDC_RAIL_LIGNE[k - 1])) s += char('0' + k);
    return s;
}
std::string Lignes_Offertes(HWND d) {
    std::string s;
    for (int k = 1; k <= 8; ++k)
        if (Active(d, IDC_RAIL_LIGNE[k - 1])) s += char('0' + k);
    return s;
}

// The operator picks `nom` in the WPS list.
void Choisit_WPS(HWND d, const char* nom) {
    HWND liste = GetDlgItem(d, IDC_RAIL_WPS);
    const LRESULT i = SendMessageA(liste, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(nom));
    ASSERT_NE(i, CB_ERR) << nom;
    SendMessageA(liste, CB_SETCURSEL, i, 0);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_RAIL_WPS, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(liste));
}

std::string Texte(HWND h) {
    char t[128] = {};
    GetWindowTextA(h, t, sizeof t);
    return t;
}

HWND dialogue_en_cours = nullptr;
bool encore_ouvert = false;

const char* const WIN_COM =
    "[0]\r\nvoie_6=ZERO;WPS2\r\n"
    "[1]\r\nvoie_1=HLS1;HLS\r\nvoie_6=ANCIEN;WPS2\r\nvoie_60=AUTRE;WPS1\r\n"
    "[2]\r\nvoie_6=DEUX;WPS2\r\n";

class SelectionRail : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        hInstAppli = GetModuleHandleA(nullptr);
        pParam = Cree_ParamBlock(hInstAppli);
    }
    void SetUp() override {
        Remet_Param();
        Langue_Courante = LANGUE_FRANCAIS;
        std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s",
                      rep_.chemin().c_str());
        std::strcpy(pParam->Liste_WPS[0], "Default");
        std::strcpy(pParam->Liste_WPS[1], "WPS_NORD");
        std::strcpy(pParam->Liste_WPS[2], "WPS_EST");
        std::strcpy(pParam->Liste_WPS[3], "WPS_CENTRE");
        pParam->nb_wps_liste = 3;
    }
    RepertoireTemp rep_;
};

// For each number of rails N and line R chosen before: the lines offered, the
// line shown chosen, and what "Valider" keeps without a choice of the
// operator.  The laser and correction buttons open on "DISTO PRO 4A" and
// "SANS" whatever the record held.
TEST_F(SelectionRail, LignesOffertesEtChoisiesSelonNombreDeRails) {
    struct Cas {
        int n, r;
        const char* offertes;
        const char* cochee;
        int rail_valide;
    };
    const Cas cas[] = {
        {3, 2, "123", "2", 2},      {3, 5, "123", "", 5},      {8, 0, "12345678", "1", 1},
        {2, 9, "12", "", 9},        {2, 0, "12", "", 0},       {3, -4, "123", "1", 1},
        {2, 2, "12", "2", 2},       {1, 7, "1", "1", 1},       {8, 8, "12345678", "8", 8},
        {5, 6, "12345", "", 6},     {0, 3, "12345678", "", 3}, {9, 2, "12345678", "", 2},
        {-1, 4, "12345678", "", 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "N=" << c.n << " R=" << c.r);
        pParam->Nombres_Rails = c.n;
        pParam->Rail_Selectionne = c.r;
        pParam->Type_Laser = 1;
        pParam->Correction_Geoide = 1;
        std::string offertes, cochee;
        bool pro4a = false, pro = true, sans = false, avec = true;
        const INT_PTR r = Joue([&](HWND d) {
            offertes = Lignes_Offertes(d);
            cochee = Lignes_Cochees(d);
            pro4a = Coche(d, IDC_RAIL_DISTO_PRO_4A);
            pro = Coche(d, IDC_RAIL_DISTO_PRO);
            sans = Coche(d, IDC_RAIL_SANS);
            avec = Coche(d, IDC_RAIL_AVEC);
            Clic(d, IDOK);
        });
        EXPECT_EQ(r, IDOK);
        EXPECT_EQ(offertes, c.offertes);
        EXPECT_EQ(cochee, c.cochee);
        EXPECT_TRUE(pro4a && sans && !pro && !avec);
        EXPECT_EQ(pParam->Rail_Selectionne, c.rail_valide);
        EXPECT_EQ(pParam->Type_Laser, 2);
        EXPECT_EQ(pParam->Correction_Geoide, 0);
    }
}

// The operator's clicks: a line clears the others, each pair of buttons
// excludes itself, Esc and the close box leave the dialog open.
TEST_F(SelectionRail, ChoixDeLOperateurEtValider) {
    pParam->Nombres_Rails = 4;
    pParam->Rail_Selectionne = 2;
    std::string apres_ligne, apres_retour;
    bool pro = false, pro4a = true, avec = false, sans = true, encore = false;
    const INT_PTR r = Joue([&](HWND d) {
        Clic(d, IDC_RAIL_LIGNE[3]);
        apres_ligne = Lignes_Cochees(d);
        Clic(d, IDC_RAIL_LIGNE[0]);
        Clic(d, IDC_RAIL_LIGNE[2]);
        apres_retour = Lignes_Cochees(d);
        Clic(d, IDC_RAIL_DISTO_PRO);
        Clic(d, IDC_RAIL_AVEC);
        pro = Coche(d, IDC_RAIL_DISTO_PRO);
        pro4a = Coche(d, IDC_RAIL_DISTO_PRO_4A);
        avec = Coche(d, IDC_RAIL_AVEC);
        sans = Coche(d, IDC_RAIL_SANS);
        // Esc, the close box and the close message go through the thread's
        // loop; "Valider" comes later from a timer, which a dialog ended by
        // any of them would never see.
        PostMessageA(GetDlgItem(d, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
        PostMessageA(d, WM_CLOSE, 0, 0);
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        dialogue_en_cours = d;
        SetTimer(d, 1, 300, [](HWND h, UINT, UINT_PTR, DWORD) {
            KillTimer(h, 1);
            encore_ouvert = h == dialogue_en_cours && IsWindowVisible(h);
            Clic(h, IDOK);
        });
    });
    encore = encore_ouvert;
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(apres_ligne, "4");
    EXPECT_EQ(apres_retour, "3");
    EXPECT_TRUE(pro && !pro4a && avec && !sans);
    EXPECT_TRUE(encore);
    EXPECT_EQ(pParam->Rail_Selectionne, 3);
    EXPECT_EQ(pParam->Type_Laser, 1);
    EXPECT_EQ(pParam->Correction_Geoide, 1);

    // Back to "DISTO PRO 4A" and "SANS" from the other buttons, then Enter,
    // which the gate's dialog takes from the thread's loop as "Valider".
    const INT_PTR entree = Joue([&](HWND d) {
        Clic(d, IDC_RAIL_DISTO_PRO);
        Clic(d, IDC_RAIL_DISTO_PRO_4A);
        Clic(d, IDC_RAIL_AVEC);
        Clic(d, IDC_RAIL_SANS);
        PostMessageA(d, WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(entree, IDOK);
    EXPECT_EQ(pParam->Rail_Selectionne, 3);
    EXPECT_EQ(pParam->Type_Laser, 2);
    EXPECT_EQ(pParam->Correction_Geoide, 0);
}

// The list shows "Default" and the names read; a WPS picked goes at once to
// key voie_6 of section "1" of win_com.ini, every other line of the file
// staying as it was; "Default" leaves the file alone.
TEST_F(SelectionRail, ChoixWpsEcritVoie6DeLaSection1) {
    rep_.ecrit("win_com.ini", WIN_COM);
    pParam->Nombres_Rails = 2;
    std::string texte_liste;
    std::vector<std::string> entrees;
    std::string pendant, apres_defaut;
    Joue([&](HWND d) {
        HWND liste = GetDlgItem(d, IDC_RAIL_WPS);
        texte_liste = Texte(liste);
        const LRESULT n = SendMessageA(liste, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char t[64] = {};
            SendMessageA(liste, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t));
            entrees.push_back(t);
        }
        ASSERT_NO_FATAL_FAILURE(Choisit_WPS(d, "WPS_EST"));
        pendant = rep_.lit("win_com.ini");
        rep_.ecrit("win_com.ini", WIN_COM);
        ASSERT_NO_FATAL_FAILURE(Choisit_WPS(d, "Default"));
        apres_defaut = rep_.lit("win_com.ini");
        Clic(d, IDOK);
    });
    EXPECT_EQ(texte_liste, "Default");
    EXPECT_EQ(entrees, (std::vector<std::string>{"Default", "WPS_CENTRE", "WPS_EST", "WPS_NORD"}));
    const std::string fichier = rep_.fichier("win_com.ini");
    std::string attendu = WIN_COM;
    attendu.replace(attendu.find("ANCIEN"), 6, "WPS_EST");
    EXPECT_EQ(pendant, attendu);
    EXPECT_EQ(apres_defaut, WIN_COM);
    // Nothing else was touched by "Valider".
    EXPECT_EQ(rep_.lit("win_com.ini"), WIN_COM);
}

TEST_F(SelectionRail, ChoixWpsCreeLeFichierAbsentEtNoteUnEchec) {
    pParam->Nombres_Rails = 3;
    Joue([&](HWND d) {
        ASSERT_NO_FATAL_FAILURE(Choisit_WPS(d, "WPS_CENTRE"));
        Clic(d, IDOK);
    });
    char v[64] = {};
    GetPrivateProfileStringA("1", "voie_6", "", v, sizeof v, rep_.fichier("win_com.ini").c_str());
    EXPECT_STREQ(v, "WPS_CENTRE;WPS2");

    // A channel file that cannot be written: the error log says so, and the
    // operator who chose is told by a box.
    DeleteFileA(rep_.fichier("win_com.ini").c_str());
    ASSERT_TRUE(CreateDirectoryA(rep_.fichier("win_com.ini").c_str(), nullptr));
    std::vector<BoiteMessageVue> boites;
    Installe_Hook_Boite_Message([&boites](const BoiteMessageVue& b) {
        boites.push_back(b);
        return IDOK;
    });
    Joue([&](HWND d) {
        ActionOperateur operateur;
        ASSERT_NO_FATAL_FAILURE(Choisit_WPS(d, "WPS_NORD"));
        Clic(d, IDOK);
    });
    Retire_Hook_Boite_Message();
    const std::string journal = rep_.lit("erreur.log");
    EXPECT_NE(journal.find(Texte_Programme(MSG_WIN_COM_ECRITURE)), std::string::npos) << journal;
    EXPECT_NE(journal.find("WPS_NORD;WPS2"), std::string::npos) << journal;
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte.rfind(rep_.fichier("win_com.ini"), 0), 0u) << boites[0].texte;
    EXPECT_TRUE(boites[0].bloquante);  // the operator's choice: a box
    RemoveDirectoryA(rep_.fichier("win_com.ini").c_str());

    // A full disk: the file keeps its former channel, whole.
    rep_.ecrit("win_com.ini", WIN_COM);
    Installe_Hook_Boite_Message([&boites](const BoiteMessageVue& b) {
        boites.push_back(b);
        return IDOK;
    });
    Simule_Disque_Plein(10);
    Joue([&](HWND d) {
        ActionOperateur operateur;
        ASSERT_NO_FATAL_FAILURE(Choisit_WPS(d, "WPS_EST"));
        Clic(d, IDOK);
    });
    Simule_Disque_Plein(-1);
    Retire_Hook_Boite_Message();
    EXPECT_EQ(rep_.lit("win_com.ini"), WIN_COM);
    EXPECT_EQ(boites.size(), 2u);
}

// Both languages carry the template with the same controls; the pictures go
// to the folder named by TV_CAPTURE_SELECTION_RAIL.
TEST_F(SelectionRail, FrancaisEtAnglais) {
    const std::string dossier = Dossier_Capture("TV_CAPTURE_SELECTION_RAIL");
    pParam->Nombres_Rails = 3;
    pParam->Rail_Selectionne = 2;
    for (WORD langue : {LANGUE_FRANCAIS, LANGUE_ANGLAIS}) {
        Langue_Courante = langue;
        std::string titre, ligne1;
        int controles = 0;
        Joue([&](HWND d) {
            titre = Texte(d);
            ligne1 = Texte(GetDlgItem(d, IDC_RAIL_LIGNE[0]));
            for (int id : IDC_RAIL_LIGNE) controles += GetDlgItem(d, id) != nullptr;
            for (int id : {IDC_RAIL_WPS, IDC_RAIL_DISTO_PRO, IDC_RAIL_DISTO_PRO_4A, IDC_RAIL_AVEC,
                           IDC_RAIL_SANS, IDOK})
                controles += GetDlgItem(d, id) != nullptr;
            if (!dossier.empty()) {
                ShowWindow(d, SW_SHOW);
                UpdateWindow(d);
                Capture_Fenetre(d,
                                dossier + (langue == LANGUE_FRANCAIS ? "\\selection_rail_fr.bmp"
                                                                     : "\\selection_rail_en.bmp"),
                                false);
            }
            Clic(d, IDOK);
        });
        EXPECT_EQ(controles, 14);
        if (langue == LANGUE_FRANCAIS) {
            EXPECT_EQ(titre, "Selection des param\xe8tres de ligne");
            EXPECT_EQ(ligne1, "Ligne \xe0 retard 1");
        } else {
            EXPECT_EQ(titre, "Selection of the parameters of line");
            EXPECT_EQ(ligne1, "Delay line 1");
        }
    }
}

}  // namespace
