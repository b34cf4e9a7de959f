// The MORTAN site window driven for real under Wine: created from its site
// file, fed the controller's commands, clicked; the relay on card channel 0
// as the card stand-in logged it, the on-off input boxes, the site file
// written in MORTAN's key order and the result file read back.  With
// TV_CAPTURE_SITE set to a folder, the window is also saved there as BMP.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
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
#include "sites/bridges/site_dialogues.h"
#include "tests/sites/bridges/fenetre_site_essai.h"
#include "tests/support/pompe.h"

namespace {

// Keys of a section in the order the file holds them.
std::vector<std::string> Cles_Section(const std::string& texte, const std::string& section) {
    std::vector<std::string> cles;
    std::istringstream in(texte);
    std::string ligne;
    bool dedans = false;
    while (std::getline(in, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        if (!ligne.empty() && ligne[0] == '[') {
            dedans = ligne == "[" + section + "]";
            continue;
        }
        const auto egal = ligne.find('=');
        if (dedans && egal != std::string::npos) cles.push_back(ligne.substr(0, egal));
    }
    return cles;
}

constexpr COLORREF ROUGE = 0x0000FF, VERT = 0x00FF00;

// Network 2: slot 1 C1/C2 (rack 3 channel 1), slot 2 C3/C4 (channel 2),
// slots 3..5 the on-off inputs TR1..TR3 (channels 4..6).
constexpr int SLOT_TR[3] = {3, 4, 5};

const SiteEssai MORTAN = {"MORTANVisuClass", "SITE MORTAN QUELM", "QUELM_MORTAN.INI",
                          &hWndMORTANVisu, 0};

// Offsets and thresholds of 8 significant digits, an offset and a threshold
// the file holds refused, a threshold the file lacks.
const std::vector<ReglageEssai> REGLAGES = {
    {"OFFSET", "P1A", 1121, "12.3456"},  {"OFFSET", "P1B", 1122, "1234.5679"},
    {"OFFSET", "P2A", 1123, "1,5"},      {"SEUIL", "P1B", 1095, "12.3456"},
    {"SEUIL", "P2A", 1096, "1234.5679"}, {"SEUIL", "P2B", 1097, "-1"},
    {"SEUIL", "P1A", 1094, nullptr},
};

class MortanVisu : public FenetreSiteEssai {
  protected:
    MortanVisu() : FenetreSiteEssai(MORTAN) {}
    static void SetUpTestSuite() { Prepare_Suite("tv_mortan_"); }

    void SetUp() override {
        Prepare_Param(3);
        std::memset(Voies_Masquees, 0, sizeof Voies_Masquees);

        ASSERT_NO_FATAL_FAILURE(Alloue_Installation(3, 2));
        Capteur(1, "C1C2", 1, 1.0);
        Capteur(2, "C3C4", 2, 1.5);
        Capteur(3, "TR1", 4, 0.0);
        Capteur(4, "TR2", 5, 0.0);
        Capteur(5, "TR3", 6, 0.0);
        for (int s : SLOT_TR) Tab_Reseaux[2]->capteur[s].valeur[2] = 0.0;
        Ecrit_Ini("DEF", "ACTIVATE", "1");
        Ecrit_Ini("PARAM", "HLS_REF_0 ", "1");
        Ecrit_Ini("PARAM", "ACQUISITION_VITESSE", "3600000");
        Ecrit_Ini("PARAM", "P1A_POS_R", "1");
        Ecrit_Ini("PARAM", "P1B_POS_R", "1");
        Ecrit_Ini("PARAM", "P2A_POS_R", "2");
        Ecrit_Ini("PARAM", "P2B_POS_R", "2");
        Ecrit_Ini("PARAM", "BIN_1A_POS_R ", "3");
        Ecrit_Ini("PARAM", "BIN_2A_POS_R ", "4");
        Ecrit_Ini("PARAM", "BIN_1B_POS_R ", "5");
        for (const char* c : {"P1A", "P1B", "P2A", "P2B"}) Ecrit_Ini("SEUIL", c, "0.5");
        Ecrit_Ini("OFFSET", "P1A", "0.");
        Ecoute();
    }

    void Capteur(int s, const char* nom, int v, double a) {
        Capteur_Site(2, s, 60, nom, 3, v, a, 2.0);
    }
    // TR1 and TR2 are read on channel A of their slots, TR3 on channel B.
    double& Entree(int i) { return Tab_Reseaux[2]->capteur[SLOT_TR[i]].valeur[i == 2 ? 2 : 1]; }

    // Last fill of an on-off input box since the traces were cleared, 0 when none.
    COLORREF Boite_TR(int i) const {
        const RectangleSite& r = moteur->profil->rc_tr[i];
        COLORREF c = 0;
        for (const InstrioTrace& t : Traces)
            if (t.primitive == INSTRIO_RECTANGLE && t.boite.left == r.gauche &&
                t.boite.top == r.haut && t.boite.right == r.droite && t.boite.bottom == r.bas)
                c = t.fond;
        return c;
    }

};

TEST_F(MortanVisu, CreatedFromItsSiteFileMaskingRack3OnOffChannels) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    const QuelmSite& s = moteur->site;
    EXPECT_EQ(s.ACTIVATE, 1);
    EXPECT_EQ(s.pos_a[2], 2);
    EXPECT_EQ(s.pos_bin_a[2], 4);
    EXPECT_EQ(s.pos_bin_b[1], 5);
    EXPECT_DOUBLE_EQ(s.seuil_b[2], 0.5);
    EXPECT_EQ(Lit_Ini("DEF", "ACTIVATE"), "1");  // written back at creation
    EXPECT_EQ(Tab_Racks[3]->Etat_Rack, 0);
    for (int v = 4; v <= 6; ++v) EXPECT_NE(Voies_Masquees[3][v], 0) << v;
    EXPECT_EQ(Voies_Masquees[3][1], 0);
    EXPECT_EQ(Relais(), 0);
    EXPECT_TRUE(boites_.empty());
}

TEST_F(MortanVisu, OnOffInputSwitchesTheRelayOnChannel0AndItsBox) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    struct Pas {
        double valeur;
        int etat;
    };
    // 2.5 is off, 2.51 on, 0 off again.
    for (const Pas& pas : {Pas{2.5, 0}, Pas{2.51, 1}, Pas{0.0, 0}}) {
        Entree(1) = pas.valeur;
        Traces.clear();
        Commande(SITE_CYCLE_ACQUISITION);
        EXPECT_EQ(pParam->Etat_TR_MORTAN[1], pas.etat) << pas.valeur;
        EXPECT_EQ(pParam->Etat_TR_MORTAN[0], 0);
        EXPECT_EQ(Relais(), pas.etat) << pas.valeur;
        EXPECT_EQ(Boite_TR(1), pas.etat ? ROUGE : VERT) << pas.valeur;
        EXPECT_EQ(Boite_TR(0), VERT);
        EXPECT_EQ(pParam->Alarme_VR_MORTAN, 0);
        EXPECT_EQ(pParam->Alarme_VE_MORTAN, 0);
    }
    // A repaint neither moves the inputs nor draws their boxes.
    Entree(2) = 5.0;
    Traces.clear();
    Peint();
    EXPECT_EQ(pParam->Etat_TR_MORTAN[2], 0);
    EXPECT_EQ(Boite_TR(2), 0u);
    EXPECT_EQ(moteur->Indice_TR[0], SLOT_TR[0] - 1);
}

TEST_F(MortanVisu, RateAlarmLeavesTheRelayAndRack3FaultSwitchesIt) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Commande(SITE_CYCLE_ACQUISITION);
    for (int i = 0; i < 6; ++i) Echantillon();
    Tab_Reseaux[2]->capteur[1].valeur[1] += 1.0;
    Echantillon();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VE_MORTAN, 1);
    EXPECT_EQ(Relais(), 0);
    pParam->Alarme_Course_Basse[3] = 1;
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Relais(), 1);
    pParam->Alarme_Course_Basse[3] = 0;
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Relais(), 0);
}

TEST_F(MortanVisu, InactiveCycleFreezesTheFlagsAndTheRelay) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Entree(1) = 3.0;
    Commande(SITE_CYCLE_ACQUISITION);
    ASSERT_EQ(Relais(), 1);
    reponse_ = IDYES;
    Clic(100, 152);
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, "Voulez vous  vraiment d\xe9sactiver le site MORTAN");
    EXPECT_EQ(moteur->site.ACTIVATE, 0);
    EXPECT_EQ(Lit_Ini("DEF", "ACTIVATE"), "0");
    EXPECT_EQ(Tab_Racks[3]->Etat_Rack, 5);
    Entree(1) = 0.0;
    Traces.clear();
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Etat_TR_MORTAN[1], 1);
    EXPECT_EQ(Relais(), 1);
    EXPECT_EQ(Boite_TR(1), 0u);
    // Messages from elsewhere change nothing.
    Commande_Operateur(moteur->profil->cmd_relais_off);
    Commande_Operateur(moteur->profil->cmd_active_site);
    EXPECT_EQ(Relais(), 1);
    EXPECT_EQ(moteur->site.ACTIVATE, 0);
}

TEST_F(MortanVisu, StoredInactiveStateAppliedAtCreationAndOnceMore) {
    Ecrit_Ini("DEF", nullptr, nullptr);  // no [DEF]: inactive
    ASSERT_NO_FATAL_FAILURE(Cree());
    EXPECT_EQ(moteur->site.ACTIVATE, 0);
    EXPECT_EQ(Lit_Ini("DEF", "ACTIVATE"), "0");
    EXPECT_EQ(Tab_Racks[3]->Etat_Rack, 5);
    // Something brings the rack back before the second application.
    Tab_Racks[3]->Etat_Rack = 0;
    SendMessageA(vue, WM_TIMER, SITE_TIMER_DESACTIVATION, 0);
    EXPECT_EQ(Tab_Racks[3]->Etat_Rack, 5);
    // The section missing is named, without waiting.
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_FALSE(boites_[0].bloquante);
    EXPECT_NE(boites_[0].texte.find("[DEF]"), std::string::npos) << boites_[0].texte;
}

TEST_F(MortanVisu, CurveListsRebuiltFromTheInputsKnownAtActivation) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    auto a_entree = [&] {
        const CourbesSite* c = Courbes_Fenetre_Site(vue);
        for (int k = 1; k <= 4; ++k)
            for (int j = 1; j <= COURBES_PAR_GENRE; ++j)
                for (int s : SLOT_TR)
                    if (c->liste[k][j].capteur == s) return true;
        return false;
    };
    auto a_capteur = [&](int s) {
        const CourbesSite* c = Courbes_Fenetre_Site(vue);
        for (int j = 1; j <= COURBES_PAR_GENRE; ++j)
            if (c->liste[2][j].capteur == s) return true;
        return false;
    };
    // Built before any cycle: the inputs are not known yet.
    SendMessageA(vue, WM_TIMER, SITE_TIMER_LISTES, 0);
    EXPECT_TRUE(a_capteur(1));
    EXPECT_TRUE(a_entree());  // the inputs are not known yet
    Commande(SITE_CYCLE_ACQUISITION);
    reponse_ = IDYES;
    Clic(100, 152);
    Clic(100, 152);
    ASSERT_EQ(moteur->site.ACTIVATE, 1);
    Pompe_Messages(400);  // the lists' timer, armed by the activation
    EXPECT_FALSE(a_entree());
    EXPECT_TRUE(a_capteur(1));
    EXPECT_TRUE(a_capteur(2));
}

TEST_F(MortanVisu, DialogsWriteTheSiteFileInMortansOrderEvenInactive) {
    // No threshold section: the writers lay the keys in their own order.
    Ecrit_Ini("SEUIL", nullptr, nullptr);
    reponse_ = IDYES;
    ASSERT_NO_FATAL_FAILURE(Cree());
    Clic(100, 152);  // inactive: the settings still answer
    ASSERT_EQ(moteur->site.ACTIVATE, 0);
    std::string titre_offset;
    Joue_Dialogue([&] {
        HWND d = Dialogue_Ouvert();
        ASSERT_NE(d, nullptr);
        titre_offset = Titre_Fenetre(d);
        SetDlgItemTextA(d, 1121, "0.5");
        SetDlgItemTextA(d, 1122, "-1.25");
        SetDlgItemTextA(d, 1123, "2");
        SetDlgItemTextA(d, 1124, "3");
        SendMessageA(d, WM_COMMAND, SITE_DLG_VALIDER, 0);
        SendMessageA(d, WM_COMMAND, SITE_DLG_SORTIR, 0);
    });
    Clic(115, 285);
    EXPECT_EQ(titre_offset, "Modification de l'offet des fissurom\xe8tres");
    EXPECT_DOUBLE_EQ(moteur->site.offset_b[1], -1.25);
    EXPECT_DOUBLE_EQ(moteur->site.offset_b[2], 3.0);

    Langue_Courante = LANGUE_ANGLAIS;
    std::string titre_seuil;
    Joue_Dialogue([&] {
        HWND d = Dialogue_Ouvert();
        ASSERT_NE(d, nullptr);
        titre_seuil = Titre_Fenetre(d);
        SetDlgItemTextA(d, 1097, "0.25");
        SetDlgItemTextA(d, 1095, "0.75");
        SendMessageA(d, WM_COMMAND, SITE_DLG_VALIDER, 0);
        SendMessageA(d, WM_COMMAND, SITE_DLG_SORTIR, 0);
    });
    Clic(115, 307);
    EXPECT_EQ(titre_seuil, "Crack meter thresholds   MORTAN site");
    EXPECT_DOUBLE_EQ(moteur->site.seuil_b[1], 0.75);

    const std::string texte = Lit_Fichier(Ini());
    EXPECT_EQ(Cles_Section(texte, "OFFSET"),
              (std::vector<std::string>{"P1A", "P2A", "P1B", "P2B", "DATE", "HEURE"}));
    // Only the thresholds given, in MORTAN's order.
    EXPECT_EQ(Cles_Section(texte, "SEUIL"),
              (std::vector<std::string>{"P1B", "P2B", "DATE", "HEURE"}));
    EXPECT_EQ(Lit_Ini("OFFSET", "P1B"), "-1.25");
    EXPECT_EQ(Lit_Ini("SEUIL", "P1B"), "0.75");
    EXPECT_EQ(Lit_Ini("SEUIL", "DATE"), "31/01/2024");
    // The missing section named at the creation, then the deactivation
    // question.
    ASSERT_EQ(boites_.size(), 2u);
    EXPECT_NE(boites_[0].texte.find("[SEUIL]"), std::string::npos) << boites_[0].texte;
    EXPECT_FALSE(boites_[0].bloquante);
}

// Each dialog opened and closed without a change, by each way out ("R.A.Z"
// included), writes nothing: the file keeps its bytes, the site its values.
TEST_F(MortanVisu, DialogsClosedWithoutAChangeWriteNothing) {
    Verifie_Fermetures_Sans_Changement(REGLAGES);
}

// Each box changed and validated writes its key alone (an 8-digit value, the
// threshold never given, the offset and threshold the file holds refused),
// with the date and time of the change, and the next start reads it back
// equal.
TEST_F(MortanVisu, OneFieldValidatedWritesOnlyItsKeyAndIsReadBackAtTheNextStart) {
    Verifie_Changements(REGLAGES);
}

// "R.A.Z" puts 0 in the threshold boxes; only "Valider" writes them, and
// then they are in use (a threshold of 0 alarms at once).
TEST_F(MortanVisu, ResetThresholdsAreWrittenOnlyWhenValidated) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Dialogue_Reglages("SEUIL", [](HWND d) {
        Clic_Dialogue(d, SITE_DLG_RAZ);
        EXPECT_EQ(Texte_Controle(d, 1096), "0");
        Clic_Dialogue(d, SITE_DLG_VALIDER);
        Clic_Dialogue(d, SITE_DLG_FERMER);
    });
    for (const char* cle : {"P1A", "P1B", "P2A", "P2B"})
        EXPECT_EQ(Lit_Ini("SEUIL", cle), "0.") << cle;
    EXPECT_EQ(moteur->site.seuil_b[2], 0.0);
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(pParam->Alarme_VR_MORTAN, 1);
}

// A site file that cannot be written (read-only, or held by another program):
// the threshold the operator gives does not go into use, so the rate alarm
// it would end goes on, and he is told.
TEST_F(MortanVisu, AThresholdTheSiteFileCannotTakeIsNotPutInUse) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    for (int i = 0; i < 6; ++i) Echantillon();
    Tab_Reseaux[2]->capteur[1].valeur[1] += 1.0;
    Echantillon();
    Commande(SITE_CYCLE_ACQUISITION);
    ASSERT_EQ(pParam->Alarme_VE_MORTAN, 1);  // C1 over its 0.5
    Verifie_Fichier_Bloque("SEUIL", 1094, "100", [this] {
        EXPECT_EQ(moteur->site.seuil_a[1], 0.5);
        Commande(SITE_CYCLE_ACQUISITION);
        EXPECT_EQ(pParam->Alarme_VE_MORTAN, 1);
    });
}

TEST_F(MortanVisu, ResultFileNamedForTheSite) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    ParamBlock* p = pParam;
    Fichier_Du_Jour_Mesures();
    const std::string nom = repertoire_ + "\\MESURES_31_01_2024_MORTAN.TXT";
    DeleteFileA(nom.c_str());
    p->Jour = 31;
    p->Mois = 1;
    p->Annee = 2024;
    EXPECT_TRUE(Commande_Sites(nullptr, TTY_FICHIER_MORTAN, 0));
    Commande_Sites(nullptr, TTY_FICHIER_MORTAN, 0);
    Commande_Sites(nullptr, TTY_FERME_FICHIERS_SITES, 0);
    const std::string t = Lit_Fichier(nom);
    EXPECT_EQ(Lignes(t), 4 + 2);
    for (const char* c : {"V24_C1", "V24ex_C1", "V24_C4", "V24ex_C4"})
        EXPECT_NE(t.find(c), std::string::npos) << c;
    EXPECT_NE(t.find("\n2\t31/01/2024\t23:59:00\t"), std::string::npos);
    EXPECT_TRUE(boites_.empty());
}

TEST_F(MortanVisu, MidnightDuringAnOutageTellsEachDaysFileItsOwnLosses) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Minuit_Pendant_Une_Panne(TTY_FICHIER_MORTAN, "MORTAN");
}

TEST_F(MortanVisu, PaintedWindowWithInputBoxesAndRelay) {
    ASSERT_NO_FATAL_FAILURE(Cree());
    Entree(0) = 4.0;
    Commande(SITE_CYCLE_ACQUISITION);
    SendMessageA(vue, WM_TIMER, SITE_TIMER_LISTES, 0);
    EXPECT_EQ(Relais(), 1);
    Traces.clear();
    Peint();
    int fonds = 0, tr = 0, titres_tr = 0, titres = 0;
    for (const InstrioTrace& t : Traces) {
        if (std::strncmp(t.texte, "Etat de TR", 10) == 0) ++tr;
        if (t.boite.top == 425 && t.texte[0] != '\0') {
            ++titres;
            if (std::strncmp(t.texte, "TR", 2) == 0) ++titres_tr;
        }
        if (t.primitive == INSTRIO_RECTANGLE && t.boite.left == 0 && t.fond == 0x80FF80) ++fonds;
    }
    EXPECT_EQ(tr, 3);
    EXPECT_EQ(fonds, 1);   // the light-green background
    EXPECT_EQ(titres, 2);  // C1C2 and C3C4 only: the inputs leave no column
    EXPECT_EQ(titres_tr, 0);
    // The boxes come back with the next cycle.
    Commande(SITE_CYCLE_ACQUISITION);
    EXPECT_EQ(Boite_TR(0), ROUGE);
    Capture("mortan");
}

TEST_F(MortanVisu, BothSitesTogetherEachOnItsOwnRelayChannel) {
    const std::string ini_vardelle = repertoire_ + "\\QUELM_VARDELLE.INI";
    WritePrivateProfileStringA("DEF", "ACTIVATE", "1", ini_vardelle.c_str());
    ASSERT_NO_FATAL_FAILURE(Cree());
    HWND vardelle =
        CreateWindowExA(0, "VARDELLEVisuClass", "SITE VARDELLE QUELM", WS_VISIBLE | WS_BORDER | 8,
                        20, 20, 960, 700, nullptr, nullptr, hInstAppli, nullptr);
    ASSERT_NE(vardelle, nullptr);
    hWndVARDELLEVisu = vardelle;
    auto cycles = [&] {
        Commande(SITE_CYCLE_ACQUISITION);
        SendMessageA(vardelle, WM_COMMAND, SITE_CYCLE_ACQUISITION, 0);
    };
    struct Pas {
        double tr2;
        int course_rack2, course_rack3;
        int voie0, voie1;
    };
    const Pas pas[] = {
        {3.0, 0, 0, 1, 0},  // MORTAN's input: channel 0 only
        {3.0, 1, 0, 1, 1},  // VARDELLE's rack 2: channel 1 as well
        {0.0, 1, 0, 0, 1},  // the input ends: channel 1 stays
        {0.0, 0, 1, 1, 0},  // MORTAN's rack 3 range alarm: channel 0 only
        {0.0, 0, 0, 0, 0},
    };
    for (const Pas& q : pas) {
        Entree(1) = q.tr2;
        pParam->Alarme_Course_Haute[2] = q.course_rack2;
        pParam->Alarme_Course_Haute[3] = q.course_rack3;
        cycles();
        EXPECT_EQ(Voie(0), q.voie0) << q.tr2 << " " << q.course_rack2 << q.course_rack3;
        EXPECT_EQ(Voie(1), q.voie1) << q.tr2 << " " << q.course_rack2 << q.course_rack3;
    }
    EXPECT_EQ(pParam->Etat_TR_MORTAN[1], 0);
    EXPECT_EQ(pParam->Alarme_VE_VARDELLE, 0);
    DestroyWindow(vardelle);
    EXPECT_EQ(hWndVARDELLEVisu, nullptr);
    DeleteFileA(ini_vardelle.c_str());
}

}  // namespace
