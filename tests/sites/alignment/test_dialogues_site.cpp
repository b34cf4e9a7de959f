// The site dialogs run modally under Wine with the "operator" acting from
// inside: the fields they write, what "Annuler" restores, the checks of the
// laser zero point; and, over every dialog that edits a value the program
// keeps, that a close without a change writes nothing, and that one change
// changes that value alone.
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
#include "core/profil_ini.h"
#include "recording/choix_fichier.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/dialogues_site.h"
#include "sites/alignment/reglage_base.h"
#include "tests/sites/alignment/fixture_site.h"
#include "tests/support/etat_disque.h"
#include "views/common/dialogue.h"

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
    // "Annuler" leaves X0 as it was, even one beyond the laser's range.
    x0 = 750;
    Joue("POINT_ZERO", POINT_ZERODlgProc, Champ(&x0), [](HWND d) { Clic(d, IDCANCEL); });
    EXPECT_EQ(x0, 750.0);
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

// --- A close without a change writes nothing --------------------------------------------

// The bytes of a value, to tell it unchanged to the last bit.
template <typename T>
std::string Octets(const T& x) {
    return std::string(reinterpret_cast<const char*>(&x), sizeof x);
}

// The site file of the target window as installers write it: values of 8
// significant digits and more, "Disto_Ref" absent, a decimal comma the
// reading refuses (the value is then 0, the text stays in the file).
const char* const SITE_CIBLE =
    "[PARAMETRES]\r\nHLS2_XC=1234.5678\r\nHLS2_YC=-12.345678\r\nHLS2_ZC=0\r\nWPS2_XC=10\r\n"
    "WPS2_YC=1,5\r\nWPS2_ZC=0.12345678\r\nWPS3_XC=20\r\nWPS3_YC=-98765.432\r\n"
    "WPS3_ZC=0.1234567890123\r\nX_cible=1500.0001\r\nY_cible=0.30000000000000004\r\n"
    "Z_cible=-7.6543219\r\nrayon_terre=6378.1370\r\nlongueur_cheminement=123.45678\r\n"
    "fichier=CIBLE.TXT\r\n";
const char* const ETAT = "[PARAMETRES]\r\nSauveParametres=1\r\nPeriode_Acq=1,5\r\n";

// One dialog of the table: what it edits, kept as bytes, and the operator's
// one change with the value it gives.
struct LigneDialogue {
    const char* nom;
    DLGPROC procedure;
    std::function<LPARAM()> parametre;
    std::function<std::string()> valeurs;  // every value the dialog may change
    std::function<void(HWND)> change;      // the operator's one change
    std::function<std::string()> attendu;  // the values after that change alone
};

class DialoguesSiteDisque : public DialoguesSite {
  protected:
    void SetUp() override {
        DialoguesSite::SetUp();
        std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s", app_.chemin().c_str());
        app_.ecrit("REGLAGE_BASE.INI", SITE_CIBLE);
        app_.ecrit("korvin.log", ETAT);
        pParam->SauveParametres = 1;
        pParam->Jour = 5;
        pParam->Mois = 3;
        pParam->Annee = 2024;
        std::snprintf(pParam->Nom_Fichier_Site, sizeof pParam->Nom_Fichier_Site, "CIBLE.TXT");
        std::snprintf(pParam->Chemin_Fichier_Site, sizeof pParam->Chemin_Fichier_Site, "%s",
                      app_.fichier("CIBLE.TXT").c_str());
        base_ = Cree_Reglage_Base();
        ASSERT_NE(base_, nullptr);
        Lecture_Reglage_Base(Lecteur_Profil(app_.fichier("REGLAGE_BASE.INI")), base_, nullptr);
        ASSERT_EQ(base_->X_cible, 1500.0001);
        x0_ = 12.3456789012345;
        troncons_ = 200;
        Installe_Hook_Choix_Fichier([this](OPENFILENAMEA& ofn, bool, DWORD*) {
            std::snprintf(ofn.lpstrFile, ofn.nMaxFile, "%s", app_.fichier("NOUVEAU.txt").c_str());
            return true;
        });
    }
    void TearDown() override {
        Retire_Hook_Choix_Fichier();
        Detruit_Reglage_Base(base_);
        Repertoire_Application[0] = '\0';
        DialoguesSite::TearDown();
    }
    std::string Cible() const {
        std::string o;
        for (double x : {base_->X_cible, base_->Y_cible, base_->Z_cible, base_->Disto_Ref, base_->WPS2_ZC,
                         base_->WPS2_YC, base_->WPS3_ZC, base_->WPS3_YC, base_->longueur_cheminement})
            o += Octets(x);
        return o;
    }
    std::vector<LigneDialogue> Lignes() {
        ParamBlock* p = pParam;
        return {
            {"PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVEDlgProc, [] { return LPARAM(0); },
             [p] { return std::string(p->Chemin_Fichier_Site) + "|" + p->Nom_Fichier_Site; },
             [](HWND d) { Clic(d, IDC_SITE_REPERTOIRE); },
             [this] { return app_.fichier("NOUVEAU_05_03_2024.TXT") + "|NOUVEAU_05_03_2024.TXT"; }},
            {"POINT_ZERO", POINT_ZERODlgProc, [this] { return Champ(&x0_); }, [this] { return Octets(x0_); },
             [](HWND d) { SetDlgItemTextA(d, IDC_SITE_X0, "7.5"); }, [] { return Octets(7.5); }},
            {"POSITION_CIBLE", POSITION_CIBLEDlgProc, [this] { return Champ(base_); }, [this] { return Cible(); },
             [](HWND d) { SetDlgItemTextA(d, IDC_CIBLE_Y, "250"); },
             [this] {
                 const double y = base_->Y_cible;
                 base_->Y_cible = 250;
                 const std::string o = Cible();
                 base_->Y_cible = y;
                 return o;
             }},
            {"NB_POINTS", NB_POINTSDlgProc, [this] { return Champ(&troncons_); },
             [this] { return Octets(troncons_); },
             [](HWND d) { SetDlgItemTextA(d, IDC_SITE_NB_TRONCONS, "150"); }, [] { return Octets(150); }},
        };
    }

    RepertoireTemp app_;
    ReglageBaseRecord* base_ = nullptr;
    double x0_ = 0;
    int troncons_ = 0;
};

// Every dialog, closed by each of its buttons without a change (after a
// change the operator took back by "Annuler" or the close box too): the
// values it edits stay to the last bit, and the application folder's files,
// the state file and the site file included, and the registry stay as they
// were.  One change, validated, changes that value alone.
TEST_F(DialoguesSiteDisque, UneFermetureSansChangementNEcritRien) {
    struct Fermeture {
        const char* nom;
        bool apres_change;
        std::function<void(HWND)> ferme;
    };
    const Fermeture fermetures[] = {
        {"Annuler", false, [](HWND d) { Clic(d, IDCANCEL); }},
        {"case de fermeture", false, [](HWND d) { SendMessageA(d, WM_CLOSE, 0, 0); }},
        {"Valider", false, [](HWND d) { Clic(d, IDOK); }},
        {"changement puis Annuler", true, [](HWND d) { Clic(d, IDCANCEL); }},
        {"changement puis case de fermeture", true, [](HWND d) { SendMessageA(d, WM_CLOSE, 0, 0); }},
    };
    for (const LigneDialogue& l : Lignes()) {
        for (const Fermeture& f : fermetures) {
            SCOPED_TRACE(std::string(l.nom) + ", " + f.nom);
            const EtatDisque disque = Etat_Disque(app_.chemin());
            const std::string valeurs = l.valeurs();
            Joue(l.nom, l.procedure, l.parametre(), [&](HWND d) {
                if (f.apres_change) l.change(d);
                f.ferme(d);
            });
            EXPECT_TRUE(boites_.empty()) << boites_[0].texte;
            EXPECT_TRUE(l.valeurs() == valeurs);
            EXPECT_TRUE(Etat_Disque(app_.chemin()) == disque) << Differences(disque, Etat_Disque(app_.chemin()));
        }
        SCOPED_TRACE(std::string(l.nom) + ", un changement");
        const EtatDisque disque = Etat_Disque(app_.chemin());
        Joue(l.nom, l.procedure, l.parametre(), [&](HWND d) {
            l.change(d);
            Clic(d, IDOK);
        });
        EXPECT_TRUE(boites_.empty()) << boites_[0].texte;
        EXPECT_TRUE(l.valeurs() == l.attendu());
        EXPECT_TRUE(Etat_Disque(app_.chemin()) == disque) << Differences(disque, Etat_Disque(app_.chemin()));
    }
}

// A value refused while the dialog is open is not taken, not even for the
// time the operator takes to correct it: the window draws from the field
// meanwhile.  The end questions leave their field as it is until "Valider".
TEST_F(DialoguesSiteDisque, UnRefusNePrendRienPendantQueLeDialogueEstOuvert) {
    const std::string x0 = Octets(x0_);
    std::string pendant;
    Joue("POINT_ZERO", POINT_ZERODlgProc, Champ(&x0_), [&](HWND d) {
        SetDlgItemTextA(d, IDC_SITE_X0, "600");
        Clic(d, IDOK);
        pendant = Octets(x0_);
        Clic(d, IDCANCEL);
    });
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_TRUE(pendant == x0);
    EXPECT_TRUE(Octets(x0_) == x0);
    // A text longer than a box takes is refused whole, not read from its start.
    const std::string long_texte = "1." + std::string(LONGUEUR_MAX_BOITE, '0');
    boites_.clear();
    Joue("POSITION_CIBLE", POSITION_CIBLEDlgProc, Champ(base_), [&](HWND d) {
        SetDlgItemTextA(d, IDC_CIBLE_X, long_texte.c_str());
        Clic(d, IDOK);
        Clic(d, IDCANCEL);
    });
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_NE(boites_[0].texte.find("X_cible"), std::string::npos) << boites_[0].texte;
    EXPECT_EQ(base_->X_cible, 1500.0001);
    // "Continuer" held is shown as "Quitter " and stays held while the
    // question is open.
    for (auto [nom, proc] : {std::pair{"FIN_PHASE3_ERREUR", FIN_PHASE3_ERREURDlgProc},
                             std::pair{"FIN_PHASE4", FIN_PHASE4DlgProc}}) {
        SCOPED_TRACE(nom);
        pParam->Choix_Fin_Phase3 = pParam->Choix_Fin_Phase4 = 2;
        int pendant_choix = -1;
        bool quitter = false;
        Joue(nom, proc, [&](HWND d) {
            quitter = Coche(d, IDC_SITE_QUITTER);
            Clic(d, IDCANCEL);  // Esc and the close box do nothing
            SendMessageA(d, WM_CLOSE, 0, 0);
            pendant_choix = std::string(nom) == "FIN_PHASE4" ? pParam->Choix_Fin_Phase4 : pParam->Choix_Fin_Phase3;
            Clic(d, IDOK);
        });
        EXPECT_TRUE(quitter);
        EXPECT_EQ(pendant_choix, 2);
        EXPECT_EQ(std::string(nom) == "FIN_PHASE4" ? pParam->Choix_Fin_Phase4 : pParam->Choix_Fin_Phase3, 0);
    }
}

}  // namespace
