// The recording dialogs driven for real: created from their templates, their
// boxes filled, their buttons pressed through the messages a click sends.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/langue.h"
#include "core/noms_fichiers.h"
#include "core/porte.h"
#include "recording/choix_fichier.h"
#include "recording/fichier_log.h"
#include "recording/fichier_log_texte.h"
#include "recording/fichier_resultat.h"
#include "sensors/acquisition_plan.h"
#include "outils_programme.h"
#include "tests/support/capture.h"
#include "tests/support/dialogue_joue.h"
#include "tests/support/pompe.h"
#include "views/groupe/dialogues_enregistrement.h"
#include "views/groupe/familles.h"

namespace {

class Dialogue : public ::testing::Test, public ProgrammeEnregistrement {
protected:
    void SetUp() override {
        hInstAppli = GetModuleHandleA(nullptr);
        pParam->Nb_Racks_Actifs = 1;
        pParam->Periode_Rack = 350;  // tick 0.35 s
        pParam->Periode_Acq = 0.7;
        pParam->Periode_Sauvegarde_Continu = 60.0;
        pParam->Periode_Sauvegarde_Temporaire = 600.0;
        pParam->Periode_Sauvegarde_Intervalle_Temporaire = 0;
        pParam->TypeSauvegarde = 1;
        pParam->CircuitCirculant = 0;
        pParam->Lien_Base_Disponible = 0;
        pParam->Sauvegarde_Demarree = 1;
    }
    void TearDown() override {
        if (d_ && IsWindow(d_)) DestroyWindow(d_);
    }
    void Ouvre(const char* nom, DLGPROC proc) {
        LPCDLGTEMPLATEA modele = Modele_Dialogue(nom);
        ASSERT_NE(modele, nullptr) << nom;
        d_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), modele, nullptr, proc, 0);
        ASSERT_NE(d_, nullptr);
        // Kept off the display (mapping and unmapping a window costs seconds
        // under Wine without a window manager); the end of the dialog is seen
        // through the hiding EndDialog asks for.
        fin_ = false;
        SetPropA(d_, "fin", &fin_);
        ancienne_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(d_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Dialogue::Espion)));
        SetPropA(d_, "proc", reinterpret_cast<HANDLE>(ancienne_));
    }
    static LRESULT CALLBACK Espion(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_WINDOWPOSCHANGING && (reinterpret_cast<WINDOWPOS*>(l)->flags & SWP_HIDEWINDOW)) {
            *static_cast<bool*>(GetPropA(h, "fin")) = true;
        }
        return CallWindowProcA(reinterpret_cast<WNDPROC>(GetPropA(h, "proc")), h, m, w, l);
    }
    void Texte(int id, const char* t) { SetDlgItemTextA(d_, id, t); }
    std::string Lit(int id) {
        char t[256] = {};
        GetDlgItemTextA(d_, id, t, sizeof t);
        return t;
    }
    void Bouton(int id) { SendMessageA(d_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d_, id))); }
    void Clic(int id) {
        // A click on a radio button or check box as the control reports it.
        HWND c = GetDlgItem(d_, id);
        SendMessageA(c, BM_CLICK, 0, 0);
    }
    void Spinner(int id, int sens) {
        SendMessageA(d_, WM_VSCROLL, sens > 0 ? SB_LINEUP : SB_LINEDOWN,
                     reinterpret_cast<LPARAM>(GetDlgItem(d_, id)));
    }
    bool Ouvert() { return !fin_; }
    // The operator works the dialogs: their refusals are boxes, their
    // buttons open the choosers.
    ActionOperateur operateur_;
    // Slot of table 2 of the last box shown, -1 when none.
    int Dernier_Message() {
        if (boites_.empty()) return -1;
        for (int s = 0; s < NB_SLOTS_TABLE; ++s)
            if (boites_.back().texte == D2[s]) return s;
        return -2;
    }
    HWND d_ = nullptr;
    bool fin_ = false;
    WNDPROC ancienne_ = nullptr;
};

TEST_F(Dialogue, AcquisitionPeriodSnapsToWholeTicks) {
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    EXPECT_EQ(Lit(203), "0.7");
    EXPECT_EQ(Lit(210), "60");
    Texte(203, "1");
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_DOUBLE_EQ(pParam->Periode_Acq, 0.7);
    DestroyWindow(d_);
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    Texte(203, "0.1");
    Bouton(IDOK);
    EXPECT_DOUBLE_EQ(pParam->Periode_Acq, 0.35);
}

TEST_F(Dialogue, RatioChecksOfContinuousSaving) {
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    Texte(210, "701");
    Bouton(IDOK);
    EXPECT_TRUE(Ouvert());
    EXPECT_EQ(Dernier_Message(), 47);
    EXPECT_EQ(En_Utf8(boites_.back().titre), "Fenetre d'erreur");
    Texte(210, "1");
    Bouton(IDOK);
    EXPECT_EQ(Dernier_Message(), 48);
    Texte(210, "1.4");
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_DOUBLE_EQ(pParam->Periode_Sauvegarde_Continu, 1.4);
}

TEST_F(Dialogue, TemporarySavingChecks) {
    pParam->TypeSauvegarde = 0;
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    EXPECT_EQ(IsDlgButtonChecked(d_, 226), BST_CHECKED);
    Bouton(IDOK);  // 600 s, 60 s, no interval
    EXPECT_FALSE(Ouvert());
    EXPECT_EQ(pParam->Sauvegarde_Demarree, 0);

    pParam->Sauvegarde_Demarree = 1;
    DestroyWindow(d_);
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    Texte(1023, "1");
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_EQ(pParam->Sauvegarde_Demarree, 1);

    DestroyWindow(d_);
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    Texte(1021, "1800");
    Texte(1023, "1");
    Bouton(IDOK);
    EXPECT_TRUE(Ouvert());
    EXPECT_EQ(Dernier_Message(), 98);
    Texte(1023, "0");
    Texte(1021, "60");
    Bouton(IDOK);
    EXPECT_EQ(Dernier_Message(), 49);
    // A duration of zero, which the state file would refuse at the next
    // start, keeps the dialog open with the box that names it.
    const std::size_t n = boites_.size();
    Texte(1021, "0");
    Bouton(IDOK);
    EXPECT_TRUE(Ouvert());
    ASSERT_EQ(boites_.size(), n + 1);
    EXPECT_NE(boites_.back().texte.find("Periode_Sauvegarde_Temporaire [0.001 ; 86400]"), std::string::npos)
        << boites_.back().texte;
    EXPECT_EQ(Lit(1021), "60");
}

// Every control of the two dialogs that edit changes the dialog only: the
// record stays byte for byte as the dialog found it until a "Fin", and
// "Annuler", Escape and the close box leave it so.  "Fin" takes what the
// controls say.
TEST_F(Dialogue, ControlsChangeOnlyTheDialogUntilFin) {
    pParam->Circulant_pression_mini = 0.6;
    pParam->Circulant_pression_maxi = 1.8;
    pParam->Circulant_temperature_circul_eau = 10;
    Copie_Bornee(Chemin_Fichier_TrT, sizeof Chemin_Fichier_TrT, "C:\\AVANT_TrT.TXT");
    Installe_Hook_Choix_Fichier([this](OPENFILENAMEA& ofn, bool, DWORD*) {
        lstrcpynA(ofn.lpstrFile, (dossier_.chemin() + "\\AUTRE.TXT").c_str(), ofn.nMaxFile);
        return true;
    });
    enum Sortie { ANNULER, ECHAP, FERMETURE, FIN };
    struct Cas {
        const char* nom;
        bool circulant;
        bool circulation;  // a circulation runs
        std::function<void()> geste;
        std::function<void()> apres_fin;  // what "Fin" took
    };
    ParamBlock* p = pParam;
    const Cas cas[] = {
        {"shot by shot clicked", false, false, [&] { Clic(1109); EXPECT_EQ(Lit(1109), "Actif"); },
         [&] { EXPECT_EQ(p->SauvegardeCoupParCoup, 1); EXPECT_DOUBLE_EQ(p->Periode_Sauvegarde_Continu, 0.35); }},
        {"interval stepped", false, false, [&] { Spinner(1022, +1); EXPECT_EQ(Lit(1023), "1"); },
         [&] { EXPECT_EQ(p->Periode_Sauvegarde_Intervalle_Temporaire, 1); }},
        {"sampling period stepped", false, false, [&] { Spinner(204, +1); EXPECT_EQ(Lit(203), "1.05"); },
         [&] { EXPECT_DOUBLE_EQ(p->Periode_Acq, 1.05); }},
        {"save period stepped", false, false, [&] { Spinner(209, -1); EXPECT_EQ(Lit(210), "59.5"); },
         [&] { EXPECT_DOUBLE_EQ(p->Periode_Sauvegarde_Continu, 59.5); }},
        {"time reference", false, false, [&] { Clic(1196); },
         [&] { EXPECT_EQ(p->Type_Heure, 1); }},
        {"result file chosen", false, false,
         [&] { Bouton(201); EXPECT_EQ(Lit(202), dossier_.chemin() + "\\AUTRE_05_03_2024.TXT"); },
         [&] {
             EXPECT_STREQ(p->NomFichier_Seul, "AUTRE.TXT");
             EXPECT_STREQ(p->NomFichier, "AUTRE_05_03_2024.TXT");
             EXPECT_STRNE(Chemin_Fichier_TrT, "C:\\AVANT_TrT.TXT");
         }},
        {"circulation, band stepped", true, true, [&] { Spinner(216, +1); EXPECT_EQ(Lit(215), "2.3"); },
         [&] { EXPECT_DOUBLE_EQ(p->Circulant_pression_maxi, 2.3); }},
        {"circulation, circulation time stepped", true, true, [&] { Spinner(220, -1); },
         [&] { EXPECT_DOUBLE_EQ(p->Circulant_temperature_circul_eau, 9.5); }},
        {"circulation, save period stepped", true, true, [&] { Spinner(230, +1); EXPECT_EQ(Lit(231), "60.5"); },
         [&] { EXPECT_DOUBLE_EQ(p->Periode_Sauvegarde_Continu, 60.5); }},
        {"circulation, result file chosen", true, false, [&] { Bouton(201); },
         [&] { EXPECT_STREQ(p->NomFichier_Seul, "AUTRE.TXT"); }},
    };
    for (const Cas& c : cas) {
        for (Sortie sortie : {ANNULER, ECHAP, FERMETURE, FIN}) {
            SCOPED_TRACE(std::string(c.nom) + ", way out " + std::to_string(sortie));
            const ParamBlock fixe = *pParam;
            p->CircuitCirculant = c.circulant ? 1 : 0;
            p->Circulation_En_Cours = c.circulation ? 1 : 0;
            p->TypeSauvegarde = c.circulation ? 0 : 1;
            p->Periode_Sauvegarde_Temporaire = 600;
            const std::string trt = Chemin_Fichier_TrT;
            std::vector<unsigned char> avant(sizeof(ParamBlock));
            std::memcpy(avant.data(), pParam, sizeof(ParamBlock));
            const auto inchange = [&] {
                return std::memcmp(avant.data(), pParam, sizeof(ParamBlock)) == 0 && trt == Chemin_Fichier_TrT;
            };
            ASSERT_NO_FATAL_FAILURE(Ouvre(c.circulant ? "PARAM_SAUVE_CIRCULANT" : "PARAM_SAUVE",
                                          c.circulant ? PARAM_SAUVE_CIRCULANTDlgProc : PARAM_SAUVEDlgProc));
            boites_.clear();
            c.geste();
            EXPECT_TRUE(inchange());
            switch (sortie) {
            case ANNULER: Bouton(IDCANCEL); break;
            // What the dialog manager makes of Escape and of the close box.
            case ECHAP: {
                MSG m{GetDlgItem(d_, 203), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
                IsDialogMessageA(d_, &m);
                break;
            }
            case FERMETURE:
                SendMessageA(d_, WM_SYSCOMMAND, SC_CLOSE, 0);
                for (int i = 0; i < 50 && Ouvert(); ++i) Pompe_Messages(10);
                break;
            case FIN: Bouton(IDOK); break;
            }
            EXPECT_FALSE(Ouvert());
            EXPECT_TRUE(boites_.empty()) << boites_[0].texte;
            if (sortie == FIN)
                c.apres_fin();
            else
                EXPECT_TRUE(inchange());
            DestroyWindow(d_);
            d_ = nullptr;
            *pParam = fixe;
            Copie_Bornee(Chemin_Fichier_TrT, sizeof Chemin_Fichier_TrT, "C:\\AVANT_TrT.TXT");
        }
    }
    Retire_Hook_Choix_Fichier();
}

// "Annuler" takes nothing back that the dialog did not change: the day's
// file name that a new day gave while the dialog was open stays, a result
// file chosen in it or not.
TEST_F(Dialogue, CancelAcrossMidnightKeepsTheNewDaysName) {
    Installe_Hook_Choix_Fichier([this](OPENFILENAMEA& ofn, bool, DWORD*) {
        lstrcpynA(ofn.lpstrFile, (dossier_.chemin() + "\\AUTRE.TXT").c_str(), ofn.nMaxFile);
        return true;
    });
    for (bool choix : {false, true}) {
        SCOPED_TRACE(choix ? "a file chosen first" : "no file chosen");
        ParamBlock* p = pParam;
        p->Jour = 5;
        Copie_Bornee(p->NomFichier, sizeof p->NomFichier, "ESSAI_05_03_2024.TXT");
        Copie_Bornee(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier,
                     (dossier_.chemin() + "\\ESSAI_05_03_2024.TXT").c_str());
        ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
        if (choix) Bouton(201);
        // Midnight under a recording the dialog did not stop: the first
        // record of the new day moves the file to the new day's name.
        p->Sauvegarde_Active = 1;
        Jour_Dernier_Fichier = 5;
        p->Jour = 6;
        Copie_Bornee(p->Texte_Date, sizeof p->Texte_Date, "06/03/2024");
        Enregistre_Mesures(nullptr);
        ASSERT_STREQ(p->NomFichier, "ESSAI_06_03_2024.TXT");
        Bouton(IDCANCEL);
        EXPECT_FALSE(Ouvert());
        EXPECT_STREQ(p->NomFichier, "ESSAI_06_03_2024.TXT");
        EXPECT_EQ(std::string(p->Chemin_NomFichier), dossier_.chemin() + "\\ESSAI_06_03_2024.TXT");
        EXPECT_STREQ(p->NomFichier_Seul, "ESSAI.TXT");
        Ferme_Fichier_Resultat();
        p->Sauvegarde_Active = 0;
        DestroyWindow(d_);
        d_ = nullptr;
    }
    Retire_Hook_Choix_Fichier();
}

// Without a database link "ACCESS ( MDB)" cannot be chosen; a record that
// names the database shows neither button, keeps it through a "Fin" that
// changes nothing, and takes "ASCII (txt)" when the operator clicks it.
TEST_F(Dialogue, ShotByShotSetsOneTickAndDatabaseNeedsALink) {
    pParam->Format_Fichier = 1;
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d_, 229)));
    EXPECT_EQ(IsDlgButtonChecked(d_, 229), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d_, 1165), BST_UNCHECKED);
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_EQ(pParam->Format_Fichier, 1);
    DestroyWindow(d_);
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    Bouton(1165);
    Clic(1109);
    Texte(203, "5");
    Texte(210, "100");
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_DOUBLE_EQ(pParam->Periode_Acq, 0.35);
    EXPECT_DOUBLE_EQ(pParam->Periode_Sauvegarde_Continu, 0.35);
    EXPECT_EQ(pParam->Format_Fichier, 0);
}

// Shot by shot, the periods are one cycle: set when the operator chooses
// the mode or types a period, kept as they are by a "Fin" that changes
// nothing.
TEST_F(Dialogue, ShotByShotKeepsThePeriodsItHoldsWhenNothingChanges) {
    pParam->SauvegardeCoupParCoup = 1;
    pParam->Periode_Acq = 0.7;
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    EXPECT_EQ(Lit(203), "0.7");
    EXPECT_EQ(Lit(210), "60");
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_DOUBLE_EQ(pParam->Periode_Acq, 0.7);
    EXPECT_DOUBLE_EQ(pParam->Periode_Sauvegarde_Continu, 60.0);
    DestroyWindow(d_);
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    Texte(210, "61");
    Bouton(IDOK);
    EXPECT_DOUBLE_EQ(pParam->Periode_Acq, 0.35);
    EXPECT_DOUBLE_EQ(pParam->Periode_Sauvegarde_Continu, 0.35);
}

// The save period's spinner steps within the period's bounds, those the
// state file reads it back with: a step to 0 is refused with the box that
// names them, the period kept.
TEST_F(Dialogue, SavePeriodSpinnerStopsAtItsBounds) {
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    Spinner(209, -1);
    EXPECT_EQ(Lit(210), "59.5");
    Texte(210, "0.2");
    boites_.clear();
    Spinner(209, -1);
    EXPECT_EQ(Lit(210), "59.5");
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_NE(boites_[0].texte.find("sauvegarde_mesure_distance [0.001 ; 86400]"), std::string::npos)
        << boites_[0].texte;
    EXPECT_DOUBLE_EQ(pParam->Periode_Sauvegarde_Continu, 60.0);
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_DOUBLE_EQ(pParam->Periode_Sauvegarde_Continu, 59.5);
}

// The sampling period in whole cycles, with active racks and with every rack
// deactivated, where the timer still runs one rack period a cycle: typed and
// confirmed, stepped by its spinner (the box shows what the period holds),
// and written by the state file.
TEST_F(Dialogue, SamplingPeriodOnWholeCyclesWithOrWithoutActiveRacks) {
    enum Geste { SAISIE, HAUT, BAS, ETAT };
    struct Cas {
        int actifs, periode_rack;
        double ouverture;   // the period when the dialog opens
        Geste geste;
        const char* saisie; // typed first
        const char* boite;  // the box after the gesture
        double periode;     // the period held, and written in the state file
    } cas[] = {
        {1, 350, 0.7, SAISIE, "1", nullptr, 0.7},
        {1, 350, 0.7, SAISIE, "0", nullptr, 0.35},   // below one cycle: one cycle
        {0, 350, 0.7, SAISIE, "1", nullptr, 0.7},    // no rack: cycles of one rack period
        {0, 350, 0.7, SAISIE, "0", nullptr, 0.35},
        {0, 720, 5.0, SAISIE, "5", nullptr, 4.32},
        {0, 350, 0.7, HAUT, nullptr, "1.05", 1.05},
        {0, 350, 0.7, BAS, "0.35", "0.7", 0.7},      // down from one short cycle: one second's
        {1, 1440, 1.44, BAS, nullptr, "1.44", 1.44}, // down from one long cycle: it stays
        {0, 1440, 1.44, BAS, nullptr, "1.44", 1.44},
        {0, 720, 5.0, ETAT, nullptr, nullptr, 4.32},  // the state file alone
        {0, 350, 0.0, ETAT, nullptr, nullptr, 0.35},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.actifs) + " x " + std::to_string(c.periode_rack) + " ms, " +
                     std::to_string(c.ouverture) + " s, gesture " + std::to_string(c.geste));
        pParam->Nb_Racks_Actifs = c.actifs;
        pParam->Periode_Rack = c.periode_rack;
        pParam->Periode_Acq = c.ouverture;
        if (c.geste != ETAT) {
            ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
            if (c.saisie) Texte(203, c.saisie);
            if (c.geste == SAISIE) {
                Texte(210, "60");
                Bouton(IDOK);
                EXPECT_FALSE(Ouvert());
            } else {
                Spinner(204, c.geste == HAUT ? +1 : -1);
                EXPECT_EQ(Lit(203), c.boite);
                Bouton(IDOK);
                EXPECT_FALSE(Ouvert());
            }
            EXPECT_NEAR(pParam->Periode_Acq, c.periode, 1e-9);
            DestroyWindow(d_);
            d_ = nullptr;
        }
        ASSERT_EQ(Sauve_Fichier_Log(pParam, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux,
                                    Repertoire_Application),
                  1);
        char ecrit[64] = {};
        GetPrivateProfileStringA("PARAMETRES", "Periode_Acq", "", ecrit, sizeof ecrit,
                                 dossier_.fichier("korvin.log").c_str());
        EXPECT_NEAR(std::strtod(ecrit, nullptr), c.periode, 1e-9) << ecrit;
    }
}

TEST_F(Dialogue, ReadOnlyDialogClosesOnlyWithFin) {
    pParam->TypeSauvegarde = 1;
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE_STATIC", PARAM_SAUVE_STATICDlgProc));
    EXPECT_EQ(Lit(1186), "0.7");
    Clic(226);
    EXPECT_EQ(IsDlgButtonChecked(d_, 225), BST_CHECKED);
    Bouton(IDCANCEL);
    EXPECT_TRUE(Ouvert());
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_EQ(pParam->TypeSauvegarde, 1);
    DestroyWindow(d_);
    // With a circulation circuit it shows the temporary mode the circuit
    // forces, and only shows it.
    pParam->CircuitCirculant = 1;
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE_STATIC", PARAM_SAUVE_STATICDlgProc));
    EXPECT_EQ(IsDlgButtonChecked(d_, 226), BST_CHECKED);
    Bouton(IDOK);
    EXPECT_EQ(pParam->TypeSauvegarde, 1);
}

// Without a circulation the dynamic group is only shown: its boxes, the
// pressure band's included, and their spinners are disabled, and "Fin"
// takes nothing of them.
TEST_F(Dialogue, WithoutACirculationTheDynamicGroupIsOnlyShown) {
    pParam->CircuitCirculant = 1;
    pParam->Circulation_En_Cours = 0;
    pParam->Circulant_pression_mini = 0.6;
    pParam->Circulant_pression_maxi = 1.8;
    const ParamBlock avant = *pParam;
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE_CIRCULANT", PARAM_SAUVE_CIRCULANTDlgProc));
    for (int id : {238, 218, 228, 227, 212, 211, 213, 214, 215, 216, 219, 220, 231, 224})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d_, id))) << id;
    for (int id : {203, 204, 210, 209, 1021, 221})
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d_, id))) << id;
    EXPECT_EQ(Lit(213), "0.6");
    EXPECT_EQ(Lit(215), "1.8");
    Spinner(216, +1);
    EXPECT_EQ(Lit(215), "1.8");
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_TRUE(boites_.empty());
    EXPECT_EQ(pParam->Circulant_pression_maxi, avant.Circulant_pression_maxi);
    EXPECT_EQ(pParam->Circulant_pression_mini, avant.Circulant_pression_mini);
}

TEST_F(Dialogue, CirculationForcesTemporarySaving) {
    pParam->CircuitCirculant = 1;
    pParam->Circulation_En_Cours = 1;
    pParam->Circulant_stabilisation_vo = 30;
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE_CIRCULANT", PARAM_SAUVE_CIRCULANTDlgProc));
    // Shown, and taken at "Fin".
    EXPECT_EQ(IsDlgButtonChecked(d_, 226), BST_CHECKED);
    EXPECT_EQ(pParam->TypeSauvegarde, 1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d_, 225)));
    EXPECT_EQ(Lit(231), "60");
    Texte(224, "60");
    Bouton(IDOK);
    EXPECT_TRUE(Ouvert());
    EXPECT_EQ(Dernier_Message(), 49);
    Spinner(218, +1);
    EXPECT_EQ(Lit(238), "30.5");
    EXPECT_DOUBLE_EQ(pParam->Circulant_stabilisation_vo, 30);
    Texte(224, "120");
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_DOUBLE_EQ(pParam->Periode_Sauvegarde_Temporaire, 120.0);
    EXPECT_DOUBLE_EQ(pParam->Circulant_stabilisation_vo, 30.5);
    EXPECT_EQ(pParam->TypeSauvegarde, 0);
}

// What the operator types is a number as a whole or is refused: a decimal
// comma, a unit, a number beyond what the program holds or not finite, a
// circulation duration beyond its counter, a pressure band that cannot judge
// a pressure.  The dialog stays open with a message naming the keys, the
// refused boxes show their former values, and nothing typed is taken (the
// state file and PARAM.INI written after the dialog get the old values).
TEST_F(Dialogue, EntriesThatAreNoNumbersOrOverflowAreRefusedAndTheOldValuesKept) {
    pParam->CircuitCirculant = 1;
    pParam->Circulation_En_Cours = 1;
    pParam->Circulant_pression_mini = 0.6;
    pParam->Circulant_pression_maxi = 1.8;
    pParam->Circulant_temperature_at_pp = 4;
    const struct {
        const char* nom;
        const char* dialogue;
        int boite;
        const char* texte;
        const char* cles;  // named in the message
        bool bande;        // the band's message
    } cas[] = {
        {"comma decimal", "PARAM_SAUVE", 210, "1,5", "sauvegarde_mesure_distance", false},
        {"unit", "PARAM_SAUVE", 1021, "600 s", "Periode_Sauvegarde_Temporaire", false},
        {"overflow", "PARAM_SAUVE", 203, "1e999", "acquisition_distance", false},
        {"not finite", "PARAM_SAUVE", 1021, "inf", "Periode_Sauvegarde_Temporaire", false},
        {"hours not whole", "PARAM_SAUVE", 1023, "1.5", "Periode_Sauvegarde_Intervalle_Temporaire", false},
        {"band, comma decimal", "PARAM_SAUVE_CIRCULANT", 215, "1,8", "Circulant_pression_maxi", false},
        {"band, not finite", "PARAM_SAUVE_CIRCULANT", 213, "nan", "Circulant_pression_mini", false},
        {"band, overflow", "PARAM_SAUVE_CIRCULANT", 213, "-1e999", "Circulant_pression_mini", false},
        {"band inverted", "PARAM_SAUVE_CIRCULANT", 213, "2.5", "Circulant_pression_mini Circulant_pression_maxi", true},
        {"band empty", "PARAM_SAUVE_CIRCULANT", 215, "0.6", "Circulant_pression_mini Circulant_pression_maxi", true},
        {"duration beyond its counter", "PARAM_SAUVE_CIRCULANT", 228, "1e12", "Circulant_temperature_at_pp", false},
        {"negative duration", "PARAM_SAUVE_CIRCULANT", 228, "-5", "Circulant_temperature_at_pp", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const ParamBlock avant = *pParam;
        ASSERT_NO_FATAL_FAILURE(
            Ouvre(c.dialogue, std::string(c.dialogue) == "PARAM_SAUVE" ? PARAM_SAUVEDlgProc : PARAM_SAUVE_CIRCULANTDlgProc));
        const std::string affiche = Lit(c.boite);
        Texte(c.boite, c.texte);
        boites_.clear();
        Bouton(IDOK);
        EXPECT_TRUE(Ouvert());
        ASSERT_EQ(boites_.size(), 1u);
        const std::string& t = boites_[0].texte;
        EXPECT_NE(t.find(c.cles), std::string::npos) << t;
        const char* debut = c.bande ? "Bande de pression refus" : "Valeurs refus";
        EXPECT_EQ(t.rfind(debut, 0), 0u) << t;
        EXPECT_EQ(En_Utf8(boites_[0].titre), "Fenetre d'erreur");
        EXPECT_EQ(Lit(c.boite), affiche);  // its former value shown again
        for (double ParamBlock::*champ :
             {&ParamBlock::Periode_Acq, &ParamBlock::Periode_Sauvegarde_Continu, &ParamBlock::Periode_Sauvegarde_Temporaire,
              &ParamBlock::Circulant_pression_mini, &ParamBlock::Circulant_pression_maxi,
              &ParamBlock::Circulant_temperature_at_pp})
            EXPECT_EQ(pParam->*champ, avant.*champ);
        EXPECT_EQ(pParam->Periode_Sauvegarde_Intervalle_Temporaire, avant.Periode_Sauvegarde_Intervalle_Temporaire);
        // A spinner does not step from what cannot be read either.
        if (!c.bande) {
            Texte(c.boite, c.texte);
            boites_.clear();
            const int spinner = c.boite == 210 ? 209 : c.boite == 1021 ? 1020 : c.boite == 1023 ? 1022
                                : c.boite == 213 ? 214 : c.boite == 215 ? 216 : c.boite == 228 ? 227 : 0;
            if (spinner) {
                Spinner(spinner, +1);
                EXPECT_EQ(boites_.size(), 1u);
                EXPECT_EQ(Lit(c.boite), affiche);
                EXPECT_EQ(pParam->Circulant_pression_maxi, avant.Circulant_pression_maxi);
                EXPECT_EQ(pParam->Periode_Sauvegarde_Continu, avant.Periode_Sauvegarde_Continu);
            }
        }
        Bouton(IDCANCEL);
        DestroyWindow(d_);
        d_ = nullptr;
    }
    // A step that would leave the band unable to judge is refused too.
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE_CIRCULANT", PARAM_SAUVE_CIRCULANTDlgProc));
    pParam->Circulant_pression_mini = 1.5;
    Texte(213, "1.5");
    boites_.clear();
    Spinner(214, +1);
    EXPECT_EQ(boites_.size(), 1u);
    EXPECT_DOUBLE_EQ(pParam->Circulant_pression_mini, 1.5);
    // A band that can judge is taken.
    Texte(213, "0.8");
    Texte(215, "2.5");
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_DOUBLE_EQ(pParam->Circulant_pression_mini, 0.8);
    EXPECT_DOUBLE_EQ(pParam->Circulant_pression_maxi, 2.5);
}

// Every box of the save settings typed as an operator may type it: either
// refused at "Fin" (the dialog open, the box showing its former value again,
// the key named with the bounds the state file reads it back with) or taken,
// and then written by the state file and read back by the restore equal to
// what was taken.  Nothing typed is replaced at the next start: a save
// period of more than a day or an interval of more than a year, which the
// ratio checks let through, are refused here as the restore would refuse
// them.
TEST_F(Dialogue, EveryTypedPeriodIsRefusedOrReadBackEqualAtTheNextStart) {
    struct Champ {
        int boite;
        const char* cle;
        double ParamBlock::*reel;
        int32_t ParamBlock::*entier;
    };
    const Champ acquisition{203, "acquisition_distance", &ParamBlock::Periode_Acq, nullptr};
    const Champ periode{210, "sauvegarde_mesure_distance", &ParamBlock::Periode_Sauvegarde_Continu, nullptr};
    const Champ duree{1021, "Periode_Sauvegarde_Temporaire", &ParamBlock::Periode_Sauvegarde_Temporaire, nullptr};
    const Champ intervalle{1023, "Periode_Sauvegarde_Intervalle_Temporaire", nullptr,
                           &ParamBlock::Periode_Sauvegarde_Intervalle_Temporaire};
    const struct {
        const Champ* champ;
        const char* texte;
        bool pris;
        double valeur;  // held when taken
    } cas[] = {
        // The sampling period: any number is put on whole cycles of 0.35 s.
        {&acquisition, "-1", true, 0.35},          {&acquisition, "2e9", false, 0},
        {&acquisition, "1e300", false, 0},         {&acquisition, "1,5", false, 0},
        {&acquisition, "5 mm", false, 0},          {&acquisition, "", false, 0},
        {&acquisition, "1.4", true, 1.4},
        {&periode, "-1", false, 0},                {&periode, "2e9", false, 0},
        {&periode, "1e300", false, 0},             {&periode, "1,5", false, 0},
        {&periode, "5 mm", false, 0},              {&periode, "", false, 0},
        {&periode, "30 ; s", false, 0},            {&periode, "30", true, 30.0},
        {&periode, "12.345678912345", true, 12.345678912345},
        {&duree, "-1", false, 0},                  {&duree, "2e9", false, 0},
        {&duree, "1e300", false, 0},               {&duree, "1,5", false, 0},
        {&duree, "5 mm", false, 0},                {&duree, "", false, 0},
        {&duree, "86400", true, 86400.0},          {&duree, "86401", false, 0},
        {&intervalle, "-1", false, 0},             {&intervalle, "2e9", false, 0},
        {&intervalle, "1e300", false, 0},          {&intervalle, "1,5", false, 0},
        {&intervalle, "5 mm", false, 0},           {&intervalle, "", false, 0},
        {&intervalle, "8760", true, 8760},         {&intervalle, "8761", false, 0},
        {&intervalle, "2.0", true, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.champ->cle) + " = \"" + c.texte + "\"");
        const ParamBlock avant = *pParam;
        ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
        const std::string affiche = Lit(c.champ->boite);
        Texte(c.champ->boite, c.texte);
        boites_.clear();
        Bouton(IDOK);
        if (!c.pris) {
            EXPECT_TRUE(Ouvert());
            ASSERT_EQ(boites_.size(), 1u);
            EXPECT_EQ(boites_[0].texte.rfind("Valeurs refus", 0), 0u) << boites_[0].texte;
            EXPECT_NE(boites_[0].texte.find(std::string(c.champ->cle) + " ["), std::string::npos)
                << boites_[0].texte;
            EXPECT_EQ(Lit(c.champ->boite), affiche);
            if (c.champ->reel) EXPECT_EQ(pParam->*c.champ->reel, avant.*c.champ->reel);
            if (c.champ->entier) EXPECT_EQ(pParam->*c.champ->entier, avant.*c.champ->entier);
            Bouton(IDCANCEL);
            DestroyWindow(d_);
            d_ = nullptr;
            continue;
        }
        EXPECT_FALSE(Ouvert());
        EXPECT_TRUE(boites_.empty()) << boites_[0].texte;
        if (c.champ->reel) EXPECT_NEAR(pParam->*c.champ->reel, c.valeur, 1e-9);
        if (c.champ->entier) EXPECT_EQ(pParam->*c.champ->entier, static_cast<int32_t>(c.valeur));
        DestroyWindow(d_);
        d_ = nullptr;
        // The next start: the state file written, read back by the restore.
        pParam->SauveParametres = 1;
        ASSERT_EQ(Sauve_Fichier_Log(pParam, nullptr, Config_Inst, Tab_Racks, Tab_Reseaux, Repertoire_Application), 1);
        ParamBlock relu = *pParam;
        relu.Periode_Acq = relu.Periode_Sauvegarde_Continu = relu.Periode_Sauvegarde_Temporaire = -99.0;
        relu.Periode_Sauvegarde_Intervalle_Temporaire = -99;
        std::vector<std::string> hors_bornes;
        Lit_Parametres_Etat(Lecteur_Texte(dossier_.lit("korvin.log")), relu, "CLIENT",
                            dossier_.chemin(), 5, 3, 2024, Cycle_S(*pParam), &hors_bornes);
        EXPECT_TRUE(hors_bornes.empty()) << hors_bornes[0];
        for (double ParamBlock::*champ : {&ParamBlock::Periode_Acq, &ParamBlock::Periode_Sauvegarde_Continu,
                                          &ParamBlock::Periode_Sauvegarde_Temporaire})
            EXPECT_EQ(relu.*champ, pParam->*champ);
        EXPECT_EQ(relu.Periode_Sauvegarde_Intervalle_Temporaire, pParam->Periode_Sauvegarde_Intervalle_Temporaire);
        // The next row starts from the dialog's opening values.
        *pParam = avant;
    }
}

// A box shows its value with every digit the files keep, so that a "Fin"
// that changes nothing gives it back whole and a spinner steps from it; a
// text longer than a box takes is refused, never cut to a number.
TEST_F(Dialogue, BoxesShowEveryDigitAndALongTextIsRefusedWhole) {
    pParam->Periode_Sauvegarde_Continu = 123.456789;
    pParam->Periode_Sauvegarde_Temporaire = 86399.0;
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    EXPECT_EQ(Lit(210), "123.456789");
    EXPECT_EQ(Lit(1021), "86399");
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_EQ(pParam->Periode_Sauvegarde_Continu, 123.456789);
    EXPECT_EQ(pParam->Periode_Sauvegarde_Temporaire, 86399.0);
    DestroyWindow(d_);

    // The half-second spinner goes on past 1000.
    pParam->Periode_Sauvegarde_Continu = 1000.0;
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_SAUVE", PARAM_SAUVEDlgProc));
    Spinner(209, +1);
    EXPECT_EQ(Lit(210), "1000.5");
    Spinner(209, +1);
    EXPECT_EQ(Lit(210), "1001");
    EXPECT_EQ(pParam->Periode_Sauvegarde_Continu, 1000.0);

    // 65 characters whose first 63 read as 120: refused, the box named.
    const std::string long_texte = "120." + std::string(60, '0') + "5";
    Texte(210, long_texte.c_str());
    boites_.clear();
    Bouton(IDOK);
    EXPECT_TRUE(Ouvert());
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_NE(boites_[0].texte.find("sauvegarde_mesure_distance ["), std::string::npos) << boites_[0].texte;
    EXPECT_EQ(Lit(210), "1001");
    Bouton(IDCANCEL);
    EXPECT_EQ(pParam->Periode_Sauvegarde_Continu, 1000.0);
}

TEST_F(Dialogue, PointNameDialog) {
    pParam->Nom_Point_Mesure[0] = '\0';
    ASSERT_NO_FATAL_FAILURE(Ouvre("NOM_DUPOINT_MESURE", NOM_DUPOINT_MESUREDlgProc));
    EXPECT_EQ(Lit(1110), " ");
    Bouton(IDCANCEL);
    EXPECT_TRUE(Ouvert());
    Texte(1110, std::string(70, 'p').c_str());
    Bouton(IDOK);
    EXPECT_FALSE(Ouvert());
    EXPECT_EQ(std::string(pParam->Nom_Point_Mesure), std::string(63, 'p'));
}

// The modal path of the view: the alarm window held back while it is open.
TEST_F(Dialogue, ModalOpeningHoldsTheAlarmWindowBack) {
    static int autorise_pendant = -1;
    pParam->Affichage_Alarme_Autorise = 1;
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND d = Dialogue_Du_Fil();
        if (!d) return;
        KillTimer(nullptr, id);
        autorise_pendant = pParam->Affichage_Alarme_Autorise;
        SetDlgItemTextA(d, 1110, "Pile 7");
        SendMessageA(d, WM_COMMAND, IDOK, 0);
    });
    Ouvre_Dialogue_Vue(nullptr, "NOM_DUPOINT_MESURE", NOM_DUPOINT_MESUREDlgProc);
    EXPECT_EQ(autorise_pendant, 0);
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 1);
    EXPECT_STREQ(pParam->Nom_Point_Mesure, "Pile 7");
}

class DialogueCourbes : public Dialogue {
protected:
    void SetUp() override {
        Dialogue::SetUp();
        std::memset(groupes_, 0, sizeof groupes_);
        Table_Groupes[1] = groupes_;
        Reseau_Courant = 1;
        pParam->Type_Capteur_Affiche = 1;
        NetworkRecord& n = *Tab_Reseaux[1];
        n.nb_capteurs = 0;
        InstallationEnregistrement::Capteur(n, 1, 1, "HLS_C", 1, 1);
        InstallationEnregistrement::Capteur(n, 2, 10, "ZORT", 1, 1);
        InstallationEnregistrement::Capteur(n, 3, 1, "HLS_A", 1, 1);
        InstallationEnregistrement::Capteur(n, 4, 1, "HLS_B", 1, 1);
        Voie_Groupe* g = groupes_[1];
        g[1] = {1, 1, "HLS_C"};
        g[3] = {3, 1, "HLS_A"};
        g[5] = {4, 1, "HLS_B"};
    }
    void TearDown() override {
        Dialogue::TearDown();
        Table_Groupes[1] = nullptr;
    }
    void Choisit(int liste, const char* texte) {
        SendDlgItemMessageA(d_, liste, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(texte));
        SendMessageA(d_, WM_COMMAND, MAKEWPARAM(liste, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(GetDlgItem(d_, liste)));
    }
    Groupe_Capteurs groupes_[NB_TYPES_GROUPES];
};

TEST_F(DialogueCourbes, OpeningListsTheSensorsOfTheShownType) {
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_DESSIN_COURBE", PARAM_DESSIN_COURBEDlgProc));
    Voie_Groupe* g = groupes_[1];
    EXPECT_EQ(g[10].capteur, 3);
    EXPECT_STREQ(g[11].nom, "HLS_C");
    EXPECT_STREQ(g[12].nom, "HLS_A");
    EXPECT_EQ(g[13].capteur, 4);
    char premier[32] = {};
    SendDlgItemMessageA(d_, 1113, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(premier));
    EXPECT_STREQ(premier, "HLS_A");  // alphabetical
    EXPECT_EQ(IsDlgButtonChecked(d_, 1002), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d_, 1001), BST_UNCHECKED);
    EXPECT_EQ(Lit(1120), "HLS_B");
    // The current curve is the highest drawn one: a sensor choice rebinds it.
    Choisit(1113, "HLS_C");
    EXPECT_EQ(g[5].capteur, 1);
    EXPECT_STREQ(g[5].nom, "HLS_C");
}

TEST_F(DialogueCourbes, BindingStaysAfterEscapeButNotTheBoxes) {
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_DESSIN_COURBE", PARAM_DESSIN_COURBEDlgProc));
    Choisit(1008, "courbe2");
    EXPECT_EQ(IsDlgButtonChecked(d_, 1001), BST_CHECKED);
    Choisit(1113, "HLS_B");
    Voie_Groupe* g = groupes_[1];
    EXPECT_EQ(g[2].capteur, 4);
    EXPECT_EQ(Lit(1117), "HLS_B");
    Bouton(IDCANCEL);
    EXPECT_EQ(g[2].actif, 0);
    EXPECT_EQ(g[2].capteur, 4);
    DestroyWindow(d_);
    ASSERT_NO_FATAL_FAILURE(Ouvre("PARAM_DESSIN_COURBE", PARAM_DESSIN_COURBEDlgProc));
    Choisit(1008, "courbe2");
    Bouton(IDOK);
    EXPECT_EQ(g[2].actif, 1);
    EXPECT_EQ(g[1].actif, 1);
}

// With TV_CAPTURE_DIALOGUES naming a folder, each dialog is shown and saved
// there as a BMP file, in French and in English.
TEST_F(Dialogue, Captures) {
    const std::string dossier = Dossier_Capture("TV_CAPTURE_DIALOGUES");
    if (dossier.empty()) GTEST_SKIP() << "TV_CAPTURE_DIALOGUES not set";
    struct {
        const char* nom;
        DLGPROC proc;
        int circulation;  // Circulation_En_Cours
        const char* fichier;
    } dialogues[] = {{"PARAM_SAUVE", PARAM_SAUVEDlgProc, 1, "PARAM_SAUVE"},
                     {"PARAM_SAUVE_CIRCULANT", PARAM_SAUVE_CIRCULANTDlgProc, 1, "PARAM_SAUVE_CIRCULANT"},
                     {"PARAM_SAUVE_CIRCULANT", PARAM_SAUVE_CIRCULANTDlgProc, 0, "PARAM_SAUVE_CIRCULANT_ARRET"},
                     {"PARAM_SAUVE_STATIC", PARAM_SAUVE_STATICDlgProc, 1, "PARAM_SAUVE_STATIC"},
                     {"PARAM_DESSIN_COURBE", PARAM_DESSIN_COURBEDlgProc, 1, "PARAM_DESSIN_COURBE"},
                     {"NOM_DUPOINT_MESURE", NOM_DUPOINT_MESUREDlgProc, 1, "NOM_DUPOINT_MESURE"}};
    for (WORD langue : {LANGUE_FRANCAIS, LANGUE_ANGLAIS}) {
        Langue_Courante = langue;
        for (const auto& d : dialogues) {
            pParam->Circulation_En_Cours = d.circulation;
            HWND h = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), Modele_Dialogue(d.nom), nullptr,
                                                d.proc, 0);
            ASSERT_NE(h, nullptr);
            ShowWindow(h, SW_SHOW);
            UpdateWindow(h);
            Pompe_Messages(200);
            const std::string chemin =
                dossier + "\\" + d.fichier + (langue == LANGUE_FRANCAIS ? "_FR" : "_UK") + ".bmp";
            EXPECT_TRUE(Capture_Fenetre(h, chemin, false)) << chemin;
            DestroyWindow(h);
        }
    }
    Langue_Courante = LANGUE_FRANCAIS;
}

TEST_F(Dialogue, EnglishTemplatesServeTheOtherLanguages) {
    Langue_Courante = LANGUE_ALLEMAND;
    EXPECT_NE(Modele_Dialogue("PARAM_SAUVE"), nullptr);
    EXPECT_NE(Modele_Dialogue("NOM_DUPOINT_MESURE"), nullptr);
    Langue_Courante = LANGUE_FRANCAIS;
}

}  // namespace
