// The VARDELLE site window driven for real under Wine: created from its site
// file, fed the controller's commands, clicked; the relay as the card
// stand-in logged it, the site file and the result files read back.  With
// TV_CAPTURE_SITE set to a folder, the window is also saved there as BMP.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/commandes_sites.h"
#include "core/commandes_tty.h"
#include "core/nombres.h"
#include "core/trace.h"
#include "sites/bridges/site_dialogues.h"
#include "tests/sites/bridges/fenetre_site_essai.h"

namespace {

const SiteEssai VARDELLE = {"VARDELLEVisuClass", "SITE VARDELLE QUELM", "QUELM_VARDELLE.INI",
                            &hWndVARDELLEVisu, 1};

// Offsets and thresholds of 8 significant digits, an offset and a threshold
// the file holds refused, a threshold the file lacks.
const std::vector<ReglageEssai> REGLAGES = {
    {"OFFSET", "HLS2", 1088, "12.3456"}, {"OFFSET", "P1A", 1112, "1234.5679"},
    {"OFFSET", "P2A", 1114, "1,5"},      {"SEUIL", "HLS2", 1104, "12.3456"},
    {"SEUIL", "P2A", 1096, "1234.5679"}, {"SEUIL", "P3A", 1098, "-1"},
    {"SEUIL", "P1A", 1094, nullptr},
};

class VardelleVisu : public FenetreSiteEssai {
  protected:
    VardelleVisu() : FenetreSiteEssai(VARDELLE) {}
    static void SetUpTestSuite() { Prepare_Suite("tv_vardelle_"); }

    void SetUp() override {
        Prepare_Param(2);
        // The scratch folder is named by the process id, which Wine gives
        // again: a folder "absent" that an earlier run made must go, or the
        // tests that write into a missing folder would find it there.
        const std::string absent = repertoire_ + "\\absent";
        WIN32_FIND_DATAA f;
        HANDLE h = FindFirstFileA((absent + "\\*").c_str(), &f);
        if (h != INVALID_HANDLE_VALUE) {
            do DeleteFileA((absent + "\\" + f.cFileName).c_str());
            while (FindNextFileA(h, &f));
            FindClose(h);
        }
        RemoveDirectoryA(absent.c_str());

        ASSERT_NO_FATAL_FAILURE(Alloue_Installation(2, 1));
        // Slots 1..5 levelling sensors on rack 1, slots 6..10 crack meters on
        // rack 2: ten sensors, so slots 9 and 10 are out of the eight columns.
        for (int s = 1; s <= 10; ++s) {
            char nom[16];
            std::snprintf(nom, sizeof nom, s <= 5 ? "HLS0%d" : "F%d_VD", s <= 5 ? s : s - 5);
            Capteur(s, s <= 5 ? 1 : 60, nom, s <= 5 ? 1 : 2, s <= 5 ? s : s - 5);
        }
        Ecrit_Ini("DEF", "ACTIVATE", "1");
        Ecrit_Ini("PARAM", "HLS_REF_0 ", "1");
        Ecrit_Ini("PARAM", "HLS_REF_1 ", "4");
        Ecrit_Ini("PARAM", "ACQUISITION_VITESSE", "3600000");
        for (int k = 1; k <= 5; ++k) {
            Ecrit_Ini("OFFSET", ("HLS" + std::to_string(k) + "_POS_R").c_str(),
                      std::to_string(k).c_str());
            Ecrit_Ini("OFFSET", ("HLS" + std::to_string(k)).c_str(), "0.25");
            Ecrit_Ini("SEUIL", ("HLS" + std::to_string(k)).c_str(), "100");
            Ecrit_Ini("SEUIL", ("P" + std::to_string(k) + "A_POS_R").c_str(),
                      std::to_string(5 + k).c_str());
            Ecrit_Ini("SEUIL", ("P" + std::to_string(k) + "A").c_str(), k == 5 ? "0.5" : "100");
            if (k <= 4) {
                Ecrit_Ini("SEUIL", ("P" + std::to_string(k) + "B_POS_R").c_str(),
                          std::to_string(5 + k).c_str());
                Ecrit_Ini("SEUIL", ("P" + std::to_string(k) + "B").c_str(), "100");
            }
        }
        Ecoute();
    }

    void Capteur(int s, int type, const char* nom, int r, int v) {
        const SensorRecord& c = Capteur_Site(1, s, type, nom, r, v, 10.0 + s, 20.0);
        Tab_Racks[r]->Valeur_Convertie[2 * (v - 1)] = c.valeur[1];
        Tab_Racks[r]->Valeur_Convertie[2 * (v - 1) + 1] = c.valeur[2];
    }

    // Value cells drawn since the traces were cleared.
    int Cellules_Dessinees() const {
        int n = 0;
        for (const InstrioTrace& t : Traces)
            if (t.primitive == INSTRIO_VALEUR && t.boite.top >= 447 && t.boite.left >= 302) ++n;
        return n;
    }
    // The crack meter of slot 10 (pair 5, channel A) steps by d.
    void Saut_Slot10(double d) { Tab_Reseaux[1]->capteur[10].valeur[1] += d; }

};

TEST_F(VardelleVisu, CreatedFromItsSiteFile) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    const QuelmSite& s = moteur->site;
    EXPECT_EQ(s.ACTIVATE, 1);
    EXPECT_EQ(s.HLS_REF_1, 4);
    EXPECT_EQ(s.pos_a[5], 10);
    EXPECT_DOUBLE_EQ(s.seuil_a[5], 0.5);
    EXPECT_DOUBLE_EQ(s.offset_hls[3], 0.25);
    EXPECT_EQ(moteur->Nb_Vitesse_Reelle, 24);
    EXPECT_EQ(moteur->Nb_Vitesse_Extrapole, 6);
    EXPECT_EQ(pParam->Carte_ES_Initialisee, 1);
    EXPECT_EQ(Relais(), 0);  // the card is reset at the first site window's creation
    EXPECT_TRUE(boites_.empty());
    // Ten sensors: the column bar runs over 0..2.
    int mini = -1, maxi = -1;
    HWND barre = FindWindowExA(vue, nullptr, "ScrollBar", nullptr);
    ASSERT_NE(barre, nullptr);
    GetScrollRange(barre, SB_CTL, &mini, &maxi);
    EXPECT_EQ(maxi - mini, 2);
}

TEST_F(VardelleVisu, ScrolledOutSensorAlarmsHoldKeepsRelayAndFlagsAndDeactivationLeavesTheRelay) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Relais(), 0);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 0);
    EXPECT_EQ(Premiere_Colonne_Site(vue), 0);

    // Six samples fill the short history; the seventh sees a step of 1 mm
    // on the crack meter of slot 10, which no column shows.
    for (int i = 0; i < 6; ++i) Echantillon();
    Saut_Slot10(1.0);
    Echantillon();
    EXPECT_NEAR(moteur->site.Vitesse_Extrapole_A[5], 4.0 / 6.0, 1e-12);
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 1);
    EXPECT_EQ(pParam->Alarme_VR_VARDELLE, 0);
    EXPECT_EQ(Relais(), 1);

    // A repaint leaves the live flags alone.
    Peint();
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 1);

    // HOLD during the alarm: the table freezes, flags and relay go on.
    Clic(115, 347);
    EXPECT_EQ(pParam->Hold_VARDELLE, 1);
    Traces.clear();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Cellules_Dessinees(), 0);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 1);
    EXPECT_EQ(Relais(), 1);
    Capture("vardelle_hold");

    // The step leaves the short window: the alarm ends, the relay goes off
    // while HOLD is still on.
    for (int i = 0; i < 6; ++i) Echantillon();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 0);
    EXPECT_EQ(Relais(), 0);
    Clic(115, 347);
    EXPECT_EQ(pParam->Hold_VARDELLE, 0);
    Traces.clear();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Cellules_Dessinees(), 8 * 7);

    // A new step switches the relay on again; deactivating the site leaves
    // it on although the alarm clears.
    Saut_Slot10(1.0);
    Echantillon();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Relais(), 1);
    reponse_ = IDYES;
    Clic(100, 152);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, "Voulez vous  vraiment d\xe9sactiver le site VARDELLE");
    EXPECT_EQ(moteur->site.ACTIVATE, 0);
    EXPECT_EQ(Lit_Ini("DEF", "ACTIVATE"), "0");
    EXPECT_EQ(Tab_Racks[1]->Etat_Rack, 5);
    EXPECT_EQ(Tab_Racks[2]->Etat_Rack, 5);
    for (int i = 0; i < 6; ++i) Echantillon();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 0);
    EXPECT_EQ(Relais(), 1);

    // Messages from elsewhere do not switch the relay or the racks.
    Commande_Operateur(moteur->profil->cmd_relais_off);
    Commande_Operateur(moteur->profil->cmd_active_site);
    EXPECT_EQ(Relais(), 1);
    EXPECT_EQ(Tab_Racks[1]->Etat_Rack, 5);

    // Activated again: the racks come back, the next cycle decides.
    Clic(100, 152);
    EXPECT_EQ(moteur->site.ACTIVATE, 1);
    EXPECT_EQ(Tab_Racks[1]->Etat_Rack, 0);
    EXPECT_EQ(Tab_Racks[1]->Voie[1].Type, 1);
    // The crack meter was typed 0 while the site was off, so its history
    // kept the step: the alarm and the relay come back until it leaves.
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 1);
    EXPECT_EQ(Relais(), 1);
    for (int i = 0; i < 6; ++i) Echantillon();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Relais(), 0);
}

// The cycle draws a cell again only when what it shows changed; a paint draws
// them all and the cycles after it go on from there.
TEST_F(VardelleVisu, CycleRedrawsOnlyTheCellsThatChanged) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Commande(SITE_CYCLE_ACQUISITION);
    Traces.clear();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Cellules_Dessinees(), 0);

    // Slot 2 is the second column.
    Tab_Reseaux[1]->capteur[2].valeur[1] += 0.5;
    Traces.clear();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_GE(Cellules_Dessinees(), 1);
    for (const InstrioTrace& t : Traces)
        if (t.primitive == INSTRIO_VALEUR && t.boite.top >= 447 && t.boite.left >= 302) {
            EXPECT_EQ(t.boite.left, 302 + 75) << t.texte;
        }
    Traces.clear();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Cellules_Dessinees(), 0);

    // A paint draws every cell, the next cycle none.
    Traces.clear();
    Peint();
    EXPECT_EQ(Cellules_Dessinees(), 8 * 7);
    Traces.clear();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Cellules_Dessinees(), 0);
}

TEST_F(VardelleVisu, RackFaultSwitchesTheRelayWithoutRateAlarm) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    pParam->Alarme_Course_Haute[2] = 1;
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VR_VARDELLE, 0);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 0);
    EXPECT_EQ(Relais(), 1);
    pParam->Alarme_Course_Haute[2] = 0;
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Relais(), 0);
}

TEST_F(VardelleVisu, ScrollingShowsTheLastColumnsAndKeepsEveryAlarm) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    HWND barre = FindWindowExA(vue, nullptr, "ScrollBar", nullptr);
    for (int i = 0; i < 5; ++i)
        SendMessageA(vue, WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(barre));
    EXPECT_EQ(Premiere_Colonne_Site(vue), 2);
    Traces.clear();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Cellules_Dessinees(), 8 * 7);
}

TEST_F(VardelleVisu, OffsetDialogShowsTheRecordAndWritesTheSiteFile) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    std::string vu_hls1, vu_titre;
    Joue_Dialogue([&] {
        HWND d = Dialogue_Ouvert();
        ASSERT_NE(d, nullptr);
        vu_titre = Titre_Fenetre(d);
        vu_hls1 = Texte_Controle(d, 1087);
        SetDlgItemTextA(d, 1088, "2.5");
        SetDlgItemTextA(d, 1112, "-0.125");
        SendMessageA(d, WM_COMMAND, SITE_DLG_VALIDER, 0);
        SendMessageA(d, WM_COMMAND, SITE_DLG_SORTIR, 0);
    });
    Clic(115, 285);
    EXPECT_EQ(vu_titre, "Modification de l'offet des capteurs");
    EXPECT_EQ(vu_hls1, "0.25");  // the record's value, not "0.000"
    EXPECT_DOUBLE_EQ(moteur->site.offset_hls[2], 2.5);
    EXPECT_DOUBLE_EQ(moteur->site.copie_offset_hls[2], 2.5);
    EXPECT_EQ(Lit_Ini("OFFSET", "HLS2"), "2.5");
    EXPECT_EQ(Lit_Ini("OFFSET", "HLS1"), "0.25");
    EXPECT_EQ(Lit_Ini("OFFSET", "P1A"), "-0.125");
    EXPECT_EQ(Lit_Ini("OFFSET", "DATE"), "31/01/2024");
    EXPECT_EQ(Lit_Ini("OFFSET", "HEURE"), "23:59:00");
    EXPECT_EQ(Lit_Ini("OFFSET", "HLS2_POS_R"), "2");  // other keys stay
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 1);
    EXPECT_TRUE(boites_.empty());
}

// Each dialog opened and closed without a change, by each way out, writes
// nothing: the file keeps its bytes (an 8-digit value is not rounded to the
// digits a box shows, a threshold never given is not written as 0, a refused
// text is not replaced), and the site keeps its values.
TEST_F(VardelleVisu, DialogsClosedWithoutAChangeWriteNothing) {
    Verifie_Fermetures_Sans_Changement(REGLAGES);
}

// Each box changed and validated writes its key alone (an 8-digit value, the
// threshold never given, the offset and threshold the file holds refused),
// with the date and time of the change, and the next start reads it back
// equal.
TEST_F(VardelleVisu, OneFieldValidatedWritesOnlyItsKeyAndIsReadBackAtTheNextStart) {
    Verifie_Changements(REGLAGES);
}

// A site file that cannot be written (read-only, or held by another program):
// the threshold the operator gives does not go into use, so the alarm it
// would end goes on, and he is told; writable again, the same entry is
// written and ends it.
TEST_F(VardelleVisu, AThresholdTheSiteFileCannotTakeIsNotPutInUse) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    for (int i = 0; i < 6; ++i) Echantillon();
    Saut_Slot10(1.0);
    Echantillon();
    Commande(SITE_CYCLE_ACQUISITION);
    ASSERT_EQ(pParam->Alarme_VE_VARDELLE, 1);  // F3Z_VD over its 0.5
    Verifie_Fichier_Bloque("SEUIL", 1102, "100", [this] {
        EXPECT_EQ(moteur->site.seuil_a[5], 0.5);
        Commande(SITE_CYCLE_ACQUISITION);
        EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 1);
        EXPECT_EQ(Relais(), 1);
    });
    boites_.clear();
    Dialogue_Reglages("SEUIL", [](HWND d) {
        SetDlgItemTextA(d, 1102, "100");
        Clic_Dialogue(d, SITE_DLG_VALIDER);
        Clic_Dialogue(d, SITE_DLG_SORTIR);
    });
    EXPECT_TRUE(boites_.empty());
    EXPECT_EQ(Lit_Ini("SEUIL", "P5A"), "100.");
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 0);
    EXPECT_EQ(Relais(), 0);
}

// An offset or threshold typed that is no finite number as a whole, lies
// beyond what the site file is read back with (a threshold below 0), or is
// longer than a box takes (pasted) is refused with a box naming its field:
// the record, the alarms and the site file keep the former value (no
// "1.#INF" written, no alarm raised, no text cut and read as its start).
TEST_F(VardelleVisu, EntriesThatOverflowOrAreNoNumbersAreRefusedAndTheOldValueKept) {
    // Read whole, 500; cut to its first 255 characters, 0.5.
    const std::string collee = "0.5" + std::string(260, '0') + "e3";
    const struct {
        const char* nom;
        int x, y;  // the label that opens the dialog
        int controle;
        const char* texte;
        const char* section;
        const char* cle;
        const char* libelle;
    } cas[] = {
        {"offset overflows", 115, 285, 1088, "1e999", "OFFSET", "HLS2", "HLS2"},
        {"offset not finite", 115, 285, 1112, "-inf", "OFFSET", "P1A", "F1X_VD"},
        {"offset comma decimal", 115, 285, 1091, "1,5", "OFFSET", "HLS5", "HLS5"},
        {"threshold overflows", 115, 307, 1094, "1e999", "SEUIL", "P1A", "F1X_VD"},
        {"threshold not finite", 115, 307, 1102, "nan", "SEUIL", "P5A", "F3Z_VD"},
        // Beyond what the site file is read back with: written, it would be
        // refused at the next start and the creation value taken.
        {"offset beyond a billion", 115, 285, 1088, "2e9", "OFFSET", "HLS2",
         "HLS2 [-1e+009 ; 1e+009]"},
        {"threshold beyond a billion", 115, 307, 1094, "2e9", "SEUIL", "P1A",
         "F1X_VD [0 ; 1e+009]"},
        {"offset with a unit", 115, 285, 1088, "5 mm", "OFFSET", "HLS2", "HLS2"},
        {"offset empty", 115, 285, 1088, "", "OFFSET", "HLS2", "HLS2"},
        {"threshold negative", 115, 307, 1094, "-1", "SEUIL", "P1A", "F1X_VD [0 ; 1e+009]"},
        {"offset pasted longer than a box takes", 115, 285, 1088, collee.c_str(), "OFFSET", "HLS2",
         "HLS2"},
    };
    ASSERT_NO_FATAL_FAILURE(Cree());
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string avant = Lit_Ini(c.section, c.cle);
        boites_.clear();
        std::string montre_avant, montre_apres;
        Joue_Dialogue([&] {
            HWND d = Dialogue_Ouvert();
            ASSERT_NE(d, nullptr);
            montre_avant = Texte_Controle(d, c.controle);
            SetDlgItemTextA(d, c.controle, c.texte);
            SendMessageA(d, WM_COMMAND, SITE_DLG_VALIDER, 0);
            montre_apres = Texte_Controle(d, c.controle);
            SendMessageA(d, WM_COMMAND, SITE_DLG_SORTIR, 0);
        });
        Clic(c.x, c.y);
        EXPECT_EQ(montre_apres, montre_avant);  // its former value shown again
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_NE(boites_[0].texte.find(std::string(": ") + c.libelle), std::string::npos) << boites_[0].texte;
        // The section is written after the dialog: the same value.
        EXPECT_EQ(std::atof(Lit_Ini(c.section, c.cle).c_str()), std::atof(avant.c_str()));
        Commande(SITE_CYCLE_ACQUISITION);
        EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 0);
        EXPECT_EQ(pParam->Alarme_VR_VARDELLE, 0);
        EXPECT_EQ(Relais(), 0);
    }
    for (const char* section : {"OFFSET", "SEUIL"})
        for (const char* cle : {"HLS2", "HLS5", "P1A", "P5A"})
            EXPECT_EQ(Lit_Ini(section, cle).find("#"), std::string::npos) << section << "/" << cle;
}

// An offset typed and taken is written as the site file keeps it and read
// back equal when the window is made again (the next start).
TEST_F(VardelleVisu, TypedOffsetIsReadBackEqualAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Joue_Dialogue([&] {
        HWND d = Dialogue_Ouvert();
        ASSERT_NE(d, nullptr);
        SetDlgItemTextA(d, 1088, " -1e9 ");
        SetDlgItemTextA(d, 1112, "0.123456789");
        SendMessageA(d, WM_COMMAND, SITE_DLG_VALIDER, 0);
        SendMessageA(d, WM_COMMAND, SITE_DLG_SORTIR, 0);
    });
    Clic(115, 285);
    EXPECT_TRUE(boites_.empty()) << boites_[0].texte;
    const QuelmSite avant = moteur->site;
    EXPECT_EQ(avant.offset_hls[2], -1e9);
    DestroyWindow(vue);
    vue = nullptr;
    boites_.clear();
    ASSERT_NO_FATAL_FAILURE(Cree());
    EXPECT_TRUE(boites_.empty()) << boites_[0].texte;
    EXPECT_EQ(moteur->site.offset_hls[2], avant.offset_hls[2]);
    EXPECT_EQ(std::memcmp(moteur->site.offset_a, avant.offset_a, sizeof avant.offset_a), 0);
    EXPECT_EQ(Lit_Ini("OFFSET", "P1A"), "0.12345679");
}

// What the site file holds wrong is told at the creation, without waiting,
// and in the error log, in the operator's language: a value that is more than a
// number, and a reference outside the network.
TEST_F(VardelleVisu, SiteFileFaultsAreToldInTheOperatorsLanguage) {
    Ecrit_Ini("OFFSET", "HLS3", "0.25 mm");
    Ecrit_Ini("PARAM", "HLS_REF_1 ", "42");
    const struct {
        WORD langue;
        std::string illisibles, reference;
    } cas[] = {
        {LANGUE_FRANCAIS,
         "Site VARDELLE : QUELM_VARDELLE.INI : valeurs refus\xe9"
         "es (pas un nombre, non finies ou hors limites ; le s\xe9parateur d\xe9"
         "cimal est le point), la valeur par d\xe9"
         "faut est gard\xe9"
         "e : OFFSET/HLS3",
         "Site VARDELLE : la r\xe9"
         "f\xe9"
         "rence HLS_REF_1 (42) ne d\xe9signe aucun capteur du r\xe9seau 1 ; "
         "les niveaux relatifs et les vitesses qui s'y rapportent restent \xe0 0."},
        {LANGUE_ANGLAIS,
         "Site VARDELLE: QUELM_VARDELLE.INI: values refused (not a number, not finite or out of "
         "range; the decimal separator is the point), the default is kept: OFFSET/HLS3",
         "Site VARDELLE: the reference HLS_REF_1 (42) names no sensor of network 1; the relative "
         "levels and the "
         "speeds that refer to it stay at 0."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.langue);
        Langue_Courante = c.langue;
        DeleteFileA((repertoire_ + "\\erreur.log").c_str());
        boites_.clear();
        ASSERT_NO_FATAL_FAILURE(Cree());
        ASSERT_EQ(boites_.size(), 2u);
        EXPECT_EQ(boites_[0].texte, c.illisibles);
        EXPECT_EQ(boites_[1].texte, c.reference);
        // Nobody need answer them: the window's creation does not wait.
        EXPECT_FALSE(boites_[0].bloquante);
        EXPECT_FALSE(boites_[1].bloquante);
        EXPECT_DOUBLE_EQ(moteur->site.offset_hls[3], 0.0);  // refused: the creation value
        const std::string journal = Lit_Fichier(repertoire_ + "\\erreur.log");
        EXPECT_NE(journal.find(c.illisibles), std::string::npos) << journal;
        EXPECT_NE(journal.find(c.reference), std::string::npos) << journal;
        DestroyWindow(vue);
        vue = nullptr;
    }
}

// A site file without its [SEUIL] section is named at the window's creation,
// and a threshold it never gave raises no alarm: neither at once on rates
// of 0, nor on a drift.
TEST_F(VardelleVisu, ASiteFileWithoutThresholdsNamesItAndRaisesNoAlarm) {
    WritePrivateProfileStringA("SEUIL", nullptr, nullptr, Ini().c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, Ini().c_str());
    ASSERT_NO_FATAL_FAILURE(Cree());
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_FALSE(boites_[0].bloquante);
    EXPECT_NE(boites_[0].texte.find("[SEUIL]"), std::string::npos) << boites_[0].texte;
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VR_VARDELLE, 0);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 0);
    for (int i = 0; i < 6; ++i) Echantillon();
    Tab_Reseaux[1]->capteur[2].valeur[1] += 1.0;
    Echantillon();
    EXPECT_GT(std::fabs(moteur->site.Vitesse_Extrapole_HLS[2]), 0.0);
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VR_VARDELLE, 0);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 0);
    EXPECT_EQ(Relais(), 0);
}

// "Annuler" drops what was typed and shows the values in use again; what is
// validated is in use and in the file from then on, which "Annuler" keeps.
TEST_F(VardelleVisu, ThresholdDialogInEnglishCancelsAndWritesTheSiteFile) {
    Langue_Courante = LANGUE_ANGLAIS;
    ASSERT_NO_FATAL_FAILURE(Cree());
    std::string vu_titre, apres_annuler, apres_valider_annuler;
    Joue_Dialogue([&] {
        HWND d = Dialogue_Ouvert();
        ASSERT_NE(d, nullptr);
        vu_titre = Titre_Fenetre(d);
        SetDlgItemTextA(d, 1094, "7");
        SendMessageA(d, WM_COMMAND, SITE_DLG_ANNULER, 0);
        apres_annuler = Texte_Controle(d, 1094);
        SetDlgItemTextA(d, 1102, "0.05");
        SendMessageA(d, WM_COMMAND, SITE_DLG_VALIDER, 0);
        SendMessageA(d, WM_COMMAND, SITE_DLG_ANNULER, 0);
        apres_valider_annuler = Texte_Controle(d, 1102);
        SendMessageA(d, WM_COMMAND, SITE_DLG_SORTIR, 0);
    });
    Clic(115, 307);
    EXPECT_EQ(vu_titre, "Thresholds of the HLS sensors and crack meters    Vardelle site");
    EXPECT_EQ(apres_annuler, "100");  // the value in use, as shown at the opening
    EXPECT_EQ(apres_valider_annuler, "0.05");
    EXPECT_DOUBLE_EQ(moteur->site.seuil_a[1], 100.0);
    EXPECT_DOUBLE_EQ(moteur->site.seuil_a[5], 0.05);
    EXPECT_EQ(Lit_Ini("SEUIL", "P1A"), "100");  // as the test laid it
    EXPECT_EQ(Lit_Ini("SEUIL", "P5A"), "5.e-002");
}

TEST_F(VardelleVisu, FailedKeyWritesGiveOneBox) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    // A directory that does not exist: every key write fails.
    std::snprintf(pParam->Repertoire_Appli, sizeof pParam->Repertoire_Appli, "%s\\absent",
                  repertoire_.c_str());
    reponse_ = IDYES;
    Clic(100, 152);
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_NE(boites_[1].texte.find("VARDELLE"), std::string::npos);
    EXPECT_NE(boites_[1].texte.find(" 1 "), std::string::npos);
    EXPECT_EQ(moteur->site.ACTIVATE, 0);
    EXPECT_NE(Lit_Fichier(repertoire_ + "\\erreur.log").find("VARDELLE"), std::string::npos);
}

// A disk that fills up while a validated offset is written: the site file
// stays whole as it was (not one key of the entry half in it), the offset in
// use stays the file's, and the operator is told once, with the keys lost
// and what the system said.
TEST_F(VardelleVisu, AFullDiskLeavesTheSiteFileAsItWas) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    const std::string avant = Lit_Fichier(Ini());
    Joue_Dialogue([&] {
        HWND d = Dialogue_Ouvert();
        ASSERT_NE(d, nullptr);
        SetDlgItemTextA(d, 1088, "2.5");
        Simule_Disque_Plein(200);
        SendMessageA(d, WM_COMMAND, SITE_DLG_VALIDER, 0);
        Simule_Disque_Plein(-1);
        SendMessageA(d, WM_COMMAND, SITE_DLG_SORTIR, 0);
    });
    Clic(115, 285);
    EXPECT_DOUBLE_EQ(moteur->site.offset_hls[2], 0.25);  // the file's, still in use
    EXPECT_EQ(Lit_Fichier(Ini()), avant);
    EXPECT_EQ(GetFileAttributesA((Ini() + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_TRUE(boites_[0].bloquante);  // the operator's change: a box
    EXPECT_NE(boites_[0].texte.find("VARDELLE"), std::string::npos) << boites_[0].texte;
    EXPECT_NE(boites_[0].texte.find("112"), std::string::npos) << boites_[0].texte;  // ERROR_DISK_FULL
    // With room again, the entry validated is written.
    Joue_Dialogue([&] {
        HWND d = Dialogue_Ouvert();
        ASSERT_NE(d, nullptr);
        SetDlgItemTextA(d, 1088, "2.5");
        SendMessageA(d, WM_COMMAND, SITE_DLG_VALIDER, 0);
        SendMessageA(d, WM_COMMAND, SITE_DLG_SORTIR, 0);
    });
    Clic(115, 285);
    EXPECT_DOUBLE_EQ(moteur->site.offset_hls[2], 2.5);
    EXPECT_EQ(Lit_Ini("OFFSET", "HLS2"), "2.5");
    EXPECT_EQ(Lit_Ini("OFFSET", "HLS2_POS_R"), "2");
    // Written as "quelm_vardelle.ini", it replaced the file of that name in
    // whatever case, and left no second one beside it.
    int fichiers = 0;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((repertoire_ + "\\*").c_str(), &f);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    do fichiers += lstrcmpiA(f.cFileName, "quelm_vardelle.ini") == 0 ? 1 : 0;
    while (FindNextFileA(h, &f));
    FindClose(h);
    EXPECT_EQ(fichiers, 1);
}

TEST_F(VardelleVisu, ResultFileAcrossMidnightAndMonthAndAfterAStop) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    ParamBlock* p = pParam;
    Fichier_Du_Jour_Mesures();
    const std::string jan = repertoire_ + "\\MESURES_31_01_2024_VARDELLE.TXT";
    const std::string feb = repertoire_ + "\\MESURES_01_02_2024_VARDELLE.TXT";
    DeleteFileA(jan.c_str());
    DeleteFileA(feb.c_str());
    p->Jour = 31;
    p->Mois = 1;
    p->Annee = 2024;
    EXPECT_TRUE(Commande_Sites(nullptr, TTY_FICHIER_VARDELLE, 0));
    Commande_Sites(nullptr, TTY_FICHIER_VARDELLE, 0);
    p->Jour = 1;
    p->Mois = 2;
    std::snprintf(p->Texte_Date, sizeof p->Texte_Date, "01/02/2024");
    std::snprintf(p->Texte_Heure, sizeof p->Texte_Heure, "00:00:10");
    Commande_Sites(nullptr, TTY_FICHIER_VARDELLE, 0);
    const std::string t_jan = Lit_Fichier(jan);
    EXPECT_EQ(Lignes(t_jan), 4 + 2);
    EXPECT_NE(t_jan.find("\n2\t31/01/2024\t23:59:00\t"), std::string::npos);
    std::string t_feb = Lit_Fichier(feb);
    EXPECT_EQ(Lignes(t_feb), 4 + 1);
    EXPECT_NE(t_feb.find("\n1\t01/02/2024\t00:00:10\t"), std::string::npos);

    // Stop of the recording: the file is closed and its handle cleared; the
    // next save of the same day appends a header and line 1 again.
    Commande_Sites(nullptr, TTY_FERME_FICHIERS_SITES, 0);
    EXPECT_EQ(Fichier_Fenetre_Site(vue)->fichier, nullptr);
    Commande_Sites(nullptr, TTY_FICHIER_VARDELLE, 0);
    t_feb = Lit_Fichier(feb);
    EXPECT_EQ(Lignes(t_feb), 2 * (4 + 1));
    EXPECT_TRUE(boites_.empty());
    Commande_Sites(nullptr, TTY_FERME_FICHIERS_SITES, 0);
}

TEST_F(VardelleVisu, MidnightDuringAnOutageTellsEachDaysFileItsOwnLosses) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Minuit_Pendant_Une_Panne(TTY_FICHIER_VARDELLE, "VARDELLE");
}

// A site file that cannot be opened loses the site's records, told once
// without a box, and stops nothing; the file is tried at every save and the
// records go on, after a header, as soon as it can be opened.
TEST_F(VardelleVisu, UnopenableResultFileLosesRecordsWithoutStoppingTheRecording) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    ParamBlock* p = pParam;
    p->sauve_fichier = 1;
    p->Format_Fichier = 0;
    p->Sauvegarde_Active = 1;
    p->Nombre_Enregistrements = 5;
    std::snprintf(p->NomFichier, sizeof p->NomFichier, "MESURES.TXT");
    std::snprintf(p->NomFichier_Seul, sizeof p->NomFichier_Seul, "MESURES.TXT");
    const std::string dossier = repertoire_ + "\\absent";
    std::snprintf(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier, "%s\\MESURES.TXT",
                  dossier.c_str());
    p->Jour = 2;
    p->Mois = 2;
    p->Annee = 2024;
    for (const char* heure : {"10:00:00", "10:01:00", "10:02:00"}) {
        std::snprintf(p->Texte_Heure, sizeof p->Texte_Heure, "%s", heure);
        Commande_Sites(nullptr, TTY_FICHIER_VARDELLE, 0);
    }
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_FALSE(boites_[0].bloquante);
    EXPECT_NE(boites_[0].texte.find("10:00:00"), std::string::npos) << boites_[0].texte;
    EXPECT_NE(boites_[0].texte.find("MESURES_02_02_2024_VARDELLE.TXT"), std::string::npos);
    EXPECT_EQ(p->Nombre_Enregistrements, 5);
    EXPECT_EQ(p->Sauvegarde_Active, 1);
    EXPECT_NE(Lit_Fichier(repertoire_ + "\\erreur.log").find("10:00:00"), std::string::npos);

    ASSERT_TRUE(CreateDirectoryA(dossier.c_str(), nullptr));
    std::snprintf(p->Texte_Heure, sizeof p->Texte_Heure, "10:03:00");
    Commande_Sites(nullptr, TTY_FICHIER_VARDELLE, 0);
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_NE(boites_[1].texte.find("10:02:00"), std::string::npos) << boites_[1].texte;
    const std::string t = Lit_Fichier(dossier + "\\MESURES_02_02_2024_VARDELLE.TXT");
    EXPECT_EQ(Lignes(t), 4 + 1);
    EXPECT_NE(t.find("\n1\t"), std::string::npos);
    EXPECT_NE(t.find("\t10:03:00\t"), std::string::npos);
    Commande_Sites(nullptr, TTY_FERME_FICHIERS_SITES, 0);

    // A line torn by a stop of the program is cut when the file is opened
    // again: the next header starts on a line of its own.
    const std::string chemin = dossier + "\\MESURES_02_02_2024_VARDELLE.TXT";
    {
        std::ofstream f(chemin, std::ios::binary | std::ios::app);
        f << "2\t02/02/2024\t10:04:00\t\t1";
    }
    Commande_Sites(nullptr, TTY_FICHIER_VARDELLE, 0);
    Commande_Sites(nullptr, TTY_FERME_FICHIERS_SITES, 0);
    const std::string u = Lit_Fichier(chemin);
    EXPECT_EQ(u.substr(0, t.size()), t);
    EXPECT_EQ(Lignes(u), 2 * (4 + 1));
    EXPECT_EQ(u.find("10:04:00"), std::string::npos);
}

TEST_F(VardelleVisu, AboutBoxFromTheLogoEvenWhileInactive) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    moteur->site.ACTIVATE = 0;
    std::string vu_titre;
    int autorise = -1;
    Joue_Dialogue([&] {
        HWND d = Dialogue_Ouvert();
        vu_titre = Titre_Fenetre(d);
        autorise = pParam->Affichage_Alarme_Autorise;
        SendMessageA(d, WM_COMMAND, IDOK, 0);
    });
    Clic(100, 440);
    EXPECT_EQ(vu_titre, "A propos de Tarvane");
    EXPECT_EQ(autorise, 0);
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 1);
}

TEST_F(VardelleVisu, ScaleAndTimeBaseEntry) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    auto boite = [&] { return FindWindowExA(vue, nullptr, "Edit", nullptr); };
    // Top value: opened, typed, validated by the next press.
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(230, 70));
    ASSERT_NE(boite(), nullptr);
    char texte[32] = {};
    GetWindowTextA(boite(), texte, sizeof texte);
    EXPECT_STREQ(texte, "15.");
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 0);
    SetWindowTextA(boite(), "20");
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 200));
    EXPECT_EQ(boite(), nullptr);
    EXPECT_DOUBLE_EQ(moteur->site.ordonnee_max[1], 20.0);
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 1);
    // A bottom value above the top is refused with its message.
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(230, 320));
    SetWindowTextA(boite(), "25");
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 200));
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, D3[43]);
    EXPECT_DOUBLE_EQ(moteur->site.ordonnee_min[1], 0.0);
    // A time base typed with every rack off: no minimum, no division by 0.
    pParam->Nb_Racks_Actifs = 0;
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(420, 370));
    SetWindowTextA(boite(), "120");
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 200));
    EXPECT_DOUBLE_EQ(pParam->Base_Temps, 120.0);
    EXPECT_STREQ(pParam->Timing_bases_String, "120");
    EXPECT_EQ(boites_.size(), 1u);
    // The unit button: 120 s become 120 h.
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(490, 370));
    EXPECT_EQ(pParam->Base_Heure, 1);
    EXPECT_DOUBLE_EQ(pParam->Base_Temps, 120.0 * 3600.0);
    // The state file keeps whole seconds in both units, as the restore
    // reads them back: the time base in use, never the text typed.
    EXPECT_STREQ(pParam->Timing_bases_String, "432000");
}

// The boxes read their whole text: a scale or a time base that only begins
// with a number, or none, or a scale beyond a billion, is refused with the
// box that names it, the value in use kept; a time base bounded by its limits
// is kept as the limit, in whole seconds, never as typed.
TEST_F(VardelleVisu, TypedScaleAndTimeBaseAreReadWholeAndNeverStoredAsTyped) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    auto boite = [&] { return FindWindowExA(vue, nullptr, "Edit", nullptr); };
    pParam->Nb_Racks_Actifs = 0;
    pParam->Base_Heure = 0;
    pParam->Base_Temps = 120.0;
    std::snprintf(pParam->Timing_bases_String, sizeof pParam->Timing_bases_String, "120");
    const double haut = moteur->site.ordonnee_max[1];
    for (const char* texte : {"20 mm", "1,5", "", "2e9", "1e300", "nan"}) {
        SCOPED_TRACE(std::string("top \"") + texte + "\"");
        boites_.clear();
        SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(230, 70));
        ASSERT_NE(boite(), nullptr);
        SetWindowTextA(boite(), texte);
        SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 200));
        EXPECT_EQ(boite(), nullptr);
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_NE(boites_[0].texte.find("Ordonnee_Max [-1e+009 ; 1e+009]"), std::string::npos) << boites_[0].texte;
        EXPECT_EQ(moteur->site.ordonnee_max[1], haut);
    }
    for (const char* texte : {"1,5", "300 s", "", "abc"}) {
        SCOPED_TRACE(std::string("time base \"") + texte + "\"");
        boites_.clear();
        SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(420, 370));
        ASSERT_NE(boite(), nullptr);
        SetWindowTextA(boite(), texte);
        SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 200));
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_NE(boites_[0].texte.find("Timing_bases_String"), std::string::npos) << boites_[0].texte;
        EXPECT_STREQ(pParam->Timing_bases_String, "120");
        EXPECT_DOUBLE_EQ(pParam->Base_Temps, 120.0);
    }
    // Bounded: the limit kept, in whole seconds.
    boites_.clear();
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(420, 370));
    SetWindowTextA(boite(), "40000");
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 200));
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_DOUBLE_EQ(pParam->Base_Temps, 36000.0);
    EXPECT_STREQ(pParam->Timing_bases_String, "36000");
    // Taken: whole seconds.
    boites_.clear();
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(420, 370));
    SetWindowTextA(boite(), "150.5");
    SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 200));
    EXPECT_TRUE(boites_.empty());
    EXPECT_DOUBLE_EQ(pParam->Base_Temps, 150.0);
    EXPECT_STREQ(pParam->Timing_bases_String, "150");
}

// ACQUISITION_VITESSE=1 would sample one reading over and over between two
// acquisition cycles (400 ms here: two racks of 200 ms), and every rate cell
// would show 0: refused at the creation and named with the bounds and why;
// the rates are sampled every 10 s, whose steps give them.
TEST_F(VardelleVisu, ASamplingPeriodShorterThanTheAcquisitionCycleIsToldAndNotTaken) {
    Ecrit_Ini("PARAM", "ACQUISITION_VITESSE", "1");
    ASSERT_NO_FATAL_FAILURE(Cree());
    EXPECT_EQ(moteur->site.ACQUISITION_VITESSE, 10000);
    std::string textes;
    for (const BoiteMessageVue& b : boites_) {
        textes += b.texte + "\n";
        EXPECT_FALSE(b.bloquante);
    }
    EXPECT_NE(textes.find("ACQUISITION_VITESSE absent ou hors de 400 \xe0 3600000 ms"), std::string::npos) << textes;
    EXPECT_NE(textes.find("cycle d'acquisition"), std::string::npos) << textes;
    EXPECT_NE(textes.find("toutes les 10000 ms"), std::string::npos) << textes;
    for (int i = 0; i < 6; ++i) Echantillon();
    Saut_Slot10(1.0);
    Echantillon();
    EXPECT_NE(moteur->site.Vitesse_Extrapole_A[5], 0.0);
}

// Pair 5's channel B with a threshold in the file and no sensor on its
// input: the threshold is read, and the channel raises no alarm nor the relay
// (its cells are grey).  A sampling period of 0 and a threshold beyond a
// double are refused at the creation and named in the site-file warning.
TEST_F(VardelleVisu, SiteFileChannelBFiveZeroPeriodAndOverflowingThreshold) {
    Ecrit_Ini("SEUIL", "P5B_POS_R", "10");
    Ecrit_Ini("SEUIL", "P5B", "0.75");
    Ecrit_Ini("PARAM", "ACQUISITION_VITESSE", "0");
    Ecrit_Ini("SEUIL", "P2A", "4.e5003");
    Tab_Racks[2]->Voie[5].Degre_T = -1;  // slot 10: channel B has no sensor
    ASSERT_NO_FATAL_FAILURE(Cree());
    const QuelmSite& s = moteur->site;
    EXPECT_EQ(s.pos_b[5], 10);
    EXPECT_DOUBLE_EQ(s.seuil_b[5], 0.75);
    EXPECT_EQ(s.ACQUISITION_VITESSE, 10000);
    EXPECT_EQ(s.seuil_a[2], 0.0);
    std::string textes;
    for (const BoiteMessageVue& b : boites_) textes += b.texte + "\n";
    EXPECT_NE(textes.find("ACQUISITION_VITESSE"), std::string::npos) << textes;
    EXPECT_NE(textes.find("10000 ms"), std::string::npos) << textes;
    EXPECT_NE(textes.find("SEUIL/P2A"), std::string::npos) << textes;
    const std::string journal = Lit_Fichier(repertoire_ + "\\erreur.log");
    EXPECT_NE(journal.find("ACQUISITION_VITESSE"), std::string::npos) << journal;
    // P2A refused (0): put back a threshold the rates stay under.
    moteur->site.seuil_a[2] = 100.0;
    // Any threshold would do for a channel with no sensor: none alarms.
    moteur->site.seuil_b[5] = 0.0;
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VR_VARDELLE, 0);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 0);
    EXPECT_EQ(Relais(), 0);
    // With its sensor, the same threshold alarms.
    Tab_Racks[2]->Voie[5].Degre_T = 1;
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VR_VARDELLE, 1);
    EXPECT_EQ(Relais(), 1);
}

// HOLD freezes the table and the graph: a repaint while it is on (the
// window uncovered, a scroll) shows what was frozen, not an empty table and
// graph; HOLD off, the live values come back.
TEST_F(VardelleVisu, ARepaintDuringHoldShowsWhatWasFrozen) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    SendMessageA(vue, WM_TIMER, SITE_TIMER_LISTES, 0);
    auto avance = [](double pas, int points) {
        for (int i = 0; i < points; ++i) {
            for (int s = 1; s <= 10; ++s) Tab_Reseaux[1]->capteur[s].valeur[1] += pas;
            SendMessageA(hWndVARDELLEVisu, WM_COMMAND, SITE_AJOUTE_POINT, 1);
            SendMessageA(hWndVARDELLEVisu, WM_COMMAND, SITE_TRACE_COURBES, 0);
        }
        SendMessageA(hWndVARDELLEVisu, WM_COMMAND, SITE_CYCLE_ACQUISITION, 0);
    };
    struct Trait {
        int primitive;
        RECT boite;
        double valeur;
        COLORREF fond;
        bool operator==(const Trait& o) const {
            return primitive == o.primitive && EqualRect(&boite, &o.boite) && valeur == o.valeur &&
                   fond == o.fond;
        }
    };
    // The cells of the table and the strokes of the curves.
    auto table_et_courbes = [] {
        std::vector<Trait> t;
        for (const InstrioTrace& x : Traces) {
            const bool cellule = x.primitive == INSTRIO_VALEUR && x.boite.top >= 447 &&
                                 x.boite.left >= 302;
            const bool courbe = x.primitive == INSTRIO_LIGNE && x.boite.left > 276 &&
                                x.boite.top >= 78 && x.boite.top <= 329 && x.fond != 0x808080;
            if (cellule || courbe) t.push_back({x.primitive, x.boite, x.valeur, x.fond});
        }
        return t;
    };
    avance(0.02, 40);
    Traces.clear();
    Peint();
    const std::vector<Trait> figes = table_et_courbes();
    ASSERT_GE(figes.size(), 8u * 7u + 100u);

    Clic(115, 347);  // HOLD
    ASSERT_EQ(pParam->Hold_VARDELLE, 1);
    avance(0.5, 20);  // the sensors move on, and the curves behind the screen
    Traces.clear();
    Peint();
    EXPECT_TRUE(table_et_courbes() == figes);
    Capture("vardelle_hold_repeint");

    Clic(115, 347);  // HOLD off: the next cycle shows the live values
    ASSERT_EQ(pParam->Hold_VARDELLE, 0);
    Traces.clear();
    Commande(SITE_CYCLE_ACQUISITION);
    Peint();
    EXPECT_FALSE(table_et_courbes() == figes);
}

TEST_F(VardelleVisu, PaintedWindowWithCurvesLegendAndPictures) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    SendMessageA(vue, WM_TIMER, SITE_TIMER_LISTES, 0);
    const CourbesSite* c = Courbes_Fenetre_Site(vue);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nombre[1], 14);
    for (int i = 0; i < 120; ++i) {
        for (int s = 1; s <= 10; ++s)
            Tab_Reseaux[1]->capteur[s].valeur[1] = 5.0 + s * 0.5 + 0.02 * i;
        Commande(SITE_AJOUTE_POINT, 1);
        Commande(SITE_TRACE_COURBES);
    }
    Commande(SITE_CYCLE_ACQUISITION);
    Traces.clear();
    Peint();
    Commande(SITE_CYCLE_ACQUISITION);
    int lignes_graphe = 0;
    bool legende = false, titre = false;
    for (const InstrioTrace& t : Traces) {
        if (t.primitive == INSTRIO_LIGNE && t.boite.left > 276 && t.boite.top >= 78 &&
            t.boite.top <= 329 && t.fond != 0x808080)
            ++lignes_graphe;
        if (std::strcmp(t.texte, "F1_VD_DA") == 0) legende = true;
        if (std::strcmp(t.texte, D3[85]) == 0) titre = true;
    }
    EXPECT_GT(lignes_graphe, 100);
    EXPECT_TRUE(legende);
    EXPECT_TRUE(titre);
    for (const char* nom : {"D_BMP", "V24h_NS_BMP", "V24h_EX_NS_BMP", "T_NS_BMP", "LOGO_NEW",
                            "FEU_ROUGE_FICHIER", "SECONDE_BMP", "TEMPS_SEUL_BMP"})
        EXPECT_NE(FindResourceA(hInstAppli, nom, reinterpret_cast<LPCSTR>(RT_BITMAP)), nullptr)
            << nom;
    Capture("vardelle");
    // The rate view: the V24 button.
    Clic(890, 100);
    EXPECT_EQ(moteur->site.type_affichage, 2);
    Peint();
    Capture("vardelle_v24");
}

}  // namespace
