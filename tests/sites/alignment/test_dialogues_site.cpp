// The site dialogs run modally under Wine with the "operator" acting from
// inside: the fields they write, what "Annuler" restores, the checks of the
// laser zero point.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/porte.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/dialogues_site.h"
#include "sites/alignment/reglage_base.h"
#include "tests/sites/alignment/fixture_site.h"

namespace {

// A field handed to the dialog that edits it.
template <typename T>
LPARAM Champ(T* champ) {
    return reinterpret_cast<LPARAM>(champ);
}

// The dialog opened by the operator with `parametre` (the record or field it
// edits).
INT_PTR Joue(const char* nom, DLGPROC proc, LPARAM parametre, std::function<void(HWND)> action) {
    DialogueJoue jeu(std::move(action));
    ActionOperateur operateur;
    return Ouvre_Dialogue_Site(nullptr, nom, proc, parametre);
}
INT_PTR Joue(const char* nom, DLGPROC proc, std::function<void(HWND)> action) {
    return Joue(nom, proc, 0, std::move(action));
}

void Clic(HWND d, int id) {
    Clic_Dialogue(d, id);
}
bool Coche(HWND d, int id) {
    return IsDlgButtonChecked(d, id) == BST_CHECKED;
}
void Choisit(HWND d, int id) {
    for (int b : {IDC_SITE_QUITTER, IDC_SITE_QUITTER_SAUVER, IDC_SITE_CONTINUER})
        CheckDlgButton(d, b, b == id ? BST_CHECKED : BST_UNCHECKED);
}
std::string Texte(HWND d, int id) {
    char t[64] = {};
    GetDlgItemTextA(d, id, t, sizeof t);
    return t;
}

class DialoguesSite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        hInstAppli = GetModuleHandleA(nullptr);
        pParam = Cree_ParamBlock(hInstAppli);
        Langue_Courante = LANGUE_FRANCAIS;
    }
    void SetUp() override {
        Remet_Param();
        pParam->Affichage_Alarme_Autorise = 1;
        boites_.clear();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites_.push_back(b);
            return IDOK;
        });
    }
    void TearDown() override { Retire_Hook_Boite_Message(); }
    std::vector<BoiteMessageVue> boites_;
};

TEST_F(DialoguesSite, FinArvelEcritLeChoixEtNeSeFermeQueParValider) {
    pParam->Choix_Fin_Phase3 = 2;
    bool sauver = false, quitter = true, continuer = true;
    Joue("FIN_ARVEL", FIN_ARVELDlgProc, [&](HWND d) {
        sauver = Coche(d, IDC_SITE_QUITTER_SAUVER);
        quitter = Coche(d, IDC_SITE_QUITTER);
        continuer = GetDlgItem(d, IDC_SITE_CONTINUER) != nullptr;
        Clic(d, IDCANCEL);  // Esc does nothing
        Choisit(d, IDC_SITE_QUITTER);
        Clic(d, IDOK);
    });
    EXPECT_TRUE(sauver);
    EXPECT_FALSE(quitter);
    EXPECT_FALSE(continuer);
    EXPECT_EQ(pParam->Choix_Fin_Phase3, 0);
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 1);
}

TEST_F(DialoguesSite, FinPhase3ErreurPartDeQuitter) {
    pParam->Choix_Fin_Phase3 = 2;
    bool quitter = false;
    Joue("FIN_PHASE3_ERREUR", FIN_PHASE3_ERREURDlgProc, [&](HWND d) {
        quitter = Coche(d, IDC_SITE_QUITTER);
        Clic(d, IDOK);
    });
    EXPECT_TRUE(quitter);
    EXPECT_EQ(pParam->Choix_Fin_Phase3, 0);
}

TEST_F(DialoguesSite, FinPhase3DuRailGardeLeChoixALEtape4) {
    int etape = 4;
    pParam->Choix_Fin_Phase3 = 1;
    Joue("FIN_PHASE3", FIN_PHASE3_NORVADlgProc, Champ(&etape), [](HWND d) {
        Choisit(d, IDC_SITE_CONTINUER);
        Clic(d, IDOK);
    });
    EXPECT_EQ(pParam->Choix_Fin_Phase3, 1);
}

TEST_F(DialoguesSite, PositionCibleValiderEtAnnuler) {
    ReglageBaseRecord* r = Cree_Reglage_Base();
    const LPARAM cible = Champ(r);
    r->Y_cible = 1000;
    r->Disto_Ref = 10;
    std::string montre;
    Joue("POSITION_CIBLE", POSITION_CIBLEDlgProc, cible, [&](HWND d) {
        montre = Texte(d, IDC_CIBLE_Y);
        SetDlgItemTextA(d, IDC_CIBLE_X, "12.5");
        SetDlgItemTextA(d, IDC_CIBLE_CHEMINEMENT, " 7 ");
        SetDlgItemTextA(d, IDC_CIBLE_WPS3_Y, "-3e-1");
        Clic(d, IDOK);
    });
    EXPECT_EQ(montre, "1000");
    EXPECT_TRUE(boites_.empty());
    EXPECT_EQ(r->X_cible, 12.5);
    EXPECT_EQ(r->longueur_cheminement, 7.0);
    EXPECT_EQ(r->WPS3_YC, -0.3);
    EXPECT_EQ(r->Y_cible, 1000.0);
    EXPECT_EQ(r->Disto_Ref, 10.0);
    Joue("POSITION_CIBLE", POSITION_CIBLEDlgProc, cible, [](HWND d) {
        SetDlgItemTextA(d, IDC_CIBLE_X, "99");
        Clic(d, IDCANCEL);
    });
    EXPECT_EQ(r->X_cible, 12.5);
    Detruit_Reglage_Base(r);
    // Without a target record the dialog edits nothing and still ends.
    EXPECT_EQ(Joue("POSITION_CIBLE", POSITION_CIBLEDlgProc, [](HWND d) { Clic(d, IDOK); }), IDOK);
}

// A field that is not a number is refused: nothing is taken, the field shows
// its former value again, the operator is told which field it is, and the
// dialog stays open for a correction.
TEST_F(DialoguesSite, PositionCibleRefuseCeQuiNEstPasUnNombre) {
    ReglageBaseRecord* r = Cree_Reglage_Base();
    const LPARAM cible = Champ(r);
    const char* refuses[] = {"abc", "12,5", "", "  ", "1e999", "nan", "-inf", "12.5 m", "-", "2e9", "1e300"};
    for (const char* texte : refuses) {
        SCOPED_TRACE(std::string("\"") + texte + "\"");
        r->X_cible = 0;
        r->Disto_Ref = 10;
        r->longueur_cheminement = 100;
        boites_.clear();
        std::string cheminement, disto;
        bool actif = false;
        Joue("POSITION_CIBLE", POSITION_CIBLEDlgProc, cible, [&](HWND d) {
            SetDlgItemTextA(d, IDC_CIBLE_X, "12.5");
            SetDlgItemTextA(d, IDC_CIBLE_CHEMINEMENT, texte);
            SetDlgItemTextA(d, IDC_CIBLE_DISTO_REF, texte);
            Clic(d, IDOK);
            cheminement = Texte(d, IDC_CIBLE_CHEMINEMENT);
            disto = Texte(d, IDC_CIBLE_DISTO_REF);
            actif = r->X_cible == 0;  // nothing taken yet
            // The operator corrects one field and validates again.
            SetDlgItemTextA(d, IDC_CIBLE_DISTO_REF, "11");
            Clic(d, IDOK);
        });
        EXPECT_TRUE(actif);
        EXPECT_EQ(cheminement, "100");
        EXPECT_EQ(disto, "10");
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_TRUE(boites_[0].bloquante);
        EXPECT_EQ(boites_[0].titre, "Erreur");
        // Named by their keys, with the bounds REGLAGE_BASE.INI gives them.
        EXPECT_NE(boites_[0].texte.find("Disto_Ref [-1e+009 ; 1e+009] longueur_cheminement [-1e+009 ; 1e+009]"),
                  std::string::npos)
            << boites_[0].texte;
        EXPECT_EQ(boites_[0].texte.rfind("Position de la cible : ", 0), 0u) << boites_[0].texte;
        EXPECT_EQ(r->X_cible, 12.5);
        EXPECT_EQ(r->Disto_Ref, 11.0);
        EXPECT_EQ(r->longueur_cheminement, 100.0);
    }
    Detruit_Reglage_Base(r);
}

TEST_F(DialoguesSite, PointZeroBornes) {
    double x0 = 12;
    Joue("POINT_ZERO", POINT_ZERODlgProc, Champ(&x0), [](HWND d) {
        SetDlgItemTextA(d, IDC_SITE_X0, "500");
        Clic(d, IDOK);
        SetDlgItemTextA(d, IDC_SITE_X0, "-500");
        Clic(d, IDOK);
        Clic(d, IDCANCEL);
    });
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_NE(boites_[0].texte.find("500"), std::string::npos);
    EXPECT_NE(boites_[1].texte.find("zéro"), std::string::npos);
    EXPECT_EQ(boites_[0].titre, "Erreur");
    EXPECT_EQ(x0, 12.0);
    Joue("POINT_ZERO", POINT_ZERODlgProc, Champ(&x0), [](HWND d) {
        SetDlgItemTextA(d, IDC_SITE_X0, "499.9");
        Clic(d, IDOK);
    });
    EXPECT_EQ(x0, 499.9);
    x0 = 750;
    Joue("POINT_ZERO", POINT_ZERODlgProc, Champ(&x0), [](HWND d) { Clic(d, IDCANCEL); });
    EXPECT_EQ(x0, 500.0);
    // Read whole: a text that only begins with a number, or none, is refused
    // with the box naming X0, which keeps its value, shown again; the dialog
    // stays open.
    for (const char* texte : {"1,5", "12 m", "", "abc", "1e999"}) {
        SCOPED_TRACE(texte);
        x0 = 12;
        boites_.clear();
        std::string montre;
        Joue("POINT_ZERO", POINT_ZERODlgProc, Champ(&x0), [&](HWND d) {
            SetDlgItemTextA(d, IDC_SITE_X0, texte);
            Clic(d, IDOK);
            montre = Texte(d, IDC_SITE_X0);
            SetDlgItemTextA(d, IDC_SITE_X0, "1.5");
            Clic(d, IDOK);
        });
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_NE(boites_[0].texte.find("X0"), std::string::npos) << boites_[0].texte;
        EXPECT_EQ(montre, "12");
        EXPECT_EQ(x0, 1.5);
    }
}

TEST_F(DialoguesSite, ChainetteEchapVautNon) {
    int reponse = 1;
    Joue("ID_CHAINETTE", ID_CHAINETTEDlgProc, Champ(&reponse), [](HWND d) { Clic(d, IDCANCEL); });
    EXPECT_EQ(reponse, 0);
    Joue("ID_CHAINETTE", ID_CHAINETTEDlgProc, Champ(&reponse), [](HWND d) { Clic(d, IDOK); });
    EXPECT_EQ(reponse, 1);
}

}  // namespace
