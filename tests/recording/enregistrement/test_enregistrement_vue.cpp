// Recording started and stopped from the real sensor-group view: its button,
// the pseudo-click of the program's own senders, and the database refusal.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "app/acquisition.h"
#include "core/messages.h"
#include "core/reglages.h"
#include "recording/fichier_log.h"
#include "recording/fichier_log_texte.h"
#include "sensors/acquisition_plan.h"
#include "tests/support/dialogue_joue.h"
#include "tests/support/ouverture_automatique.h"
#include "recording/fichier_resultat.h"
#include "core/porte.h"
#include "core/procedures.h"
#include "core/profil_ini.h"
#include "core/texte.h"
#include "core/trace.h"
#include "outils_programme.h"
#include "platform/instrio32.h"
#include "views/groupe/commandes_gv.h"

namespace {

// Texts drawn in boxes by the library, and a modal dialog cancelled as soon
// as it is initialised.
std::vector<InstrioTrace> Traces;
void __cdecl Enregistre_Trace(const InstrioTrace* t, void*) { Traces.push_back(*t); }

HHOOK crochet_annule = nullptr;
LRESULT CALLBACK Annule_Dialogue(int code, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(l);
    if (code == HC_ACTION && m->message == WM_INITDIALOG) EndDialog(m->hwnd, IDCANCEL);
    return CallNextHookEx(crochet_annule, code, w, l);
}

class EnregistrementVue : public ::testing::Test, public ProgrammeEnregistrement {
protected:
    void SetUp() override {
        hInstAppli = GetModuleHandleA(nullptr);
        static bool classe = false;
        if (!classe) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = GroupeVisuWndProc;
            wc.hInstance = hInstAppli;
            wc.lpszClassName = "GroupeVisuWndClass";
            RegisterClassA(&wc);
            classe = true;
        }
        if (!Table_TopZero) ASSERT_TRUE(Alloue_TopZero());
        ParamBlock* p = pParam;
        p->Periode_Rack = 350;
        p->Nb_Racks_Actifs = 3;
        p->Periode_Acq = 1.05;
        p->Periode_Sauvegarde_Continu = 60.0;
        p->TypeSauvegarde = 1;
        p->SauveParametres = 1;
        p->Base_Temps = 216;
        p->Section_Type70 = 1;
        Copie(p->NomFichier, "ESSAI_04_03_2024.TXT");
        Copie(p->Chemin_NomFichier, dossier_.chemin() + "\\ESSAI_04_03_2024.TXT");
        Fichier_Resultat = nullptr;
        vue_ = CreateWindowExA(0, "GroupeVisuWndClass", "GROUPE VISU", WS_OVERLAPPED, 0, 0, 960, 700,
                               nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(vue_, nullptr);
        hWndGroupeVisu = vue_;
        KillTimer(vue_, TIMER_GROUPES);
    }
    void TearDown() override {
        Ferme_Fichier_Resultat();
        if (vue_ && IsWindow(vue_)) DestroyWindow(vue_);
        hWndGroupeVisu = nullptr;
    }
    void Relache(WPARAM w, int x, int y) { SendMessageA(vue_, WM_LBUTTONUP, w, MAKELPARAM(x, y)); }
    // The operator's "Préférences", played in the dialog by `jeu`, which
    // closes it.
    void Preferences(std::function<void(HWND)> jeu) {
        DialogueJoue joue(std::move(jeu));
        ActionOperateur operateur;
        Relache(GV_CLIC_PREFERENCES, 0, 0);
    }
    std::string Etat() { return dossier_.lit("korvin.log"); }
    HWND vue_ = nullptr;
};

TEST_F(EnregistrementVue, PseudoClickStartsAndStopsTheRecording) {
    Relache(GV_CLIC_SAUVEGARDE, 0, 0);
    ParamBlock* p = pParam;
    EXPECT_EQ(p->Sauvegarde_Active, 1);
    EXPECT_EQ(p->SauvegardeEnCours, 1);
    EXPECT_EQ(std::string(p->Chemin_NomFichier), dossier_.chemin() + "\\ESSAI_05_03_2024.TXT");
    EXPECT_STREQ(p->NomFichier, "ESSAI_04_03_2024.TXT");
    EXPECT_TRUE(dossier_.existe("ESSAI_05_03_2024.TXT"));
    EXPECT_EQ(Periode_Sauvegarde_Ticks, 57u);  // 60 s in ticks of 1,050 ms
    EXPECT_NE(Etat().find("SauvegardeEnCours=1"), std::string::npos);

    Tab_Racks[1]->NbPt = 4;
    Tab_Racks[2]->NbPt = 3;
    Enregistre_Mesures(nullptr);
    EXPECT_NE(dossier_.lit("ESSAI_05_03_2024.TXT").find("\n1\t05/03/2024"), std::string::npos);

    Relache(GV_CLIC_SAUVEGARDE, 0, 0);
    EXPECT_EQ(p->Sauvegarde_Active, 0);
    EXPECT_EQ(p->SauvegardeEnCours, 0);
    EXPECT_EQ(Fichier_Resultat, nullptr);
    EXPECT_NE(Etat().find("SauvegardeEnCours=0"), std::string::npos);
}

TEST_F(EnregistrementVue, ARealReleaseAddingUpToTheCodeIsNotAPseudoClick) {
    Relache(MK_RBUTTON | MK_CONTROL, 300, 300);
    EXPECT_EQ(pParam->Sauvegarde_Active, 0);
    Relache(0, 60, 220);  // on the recording item
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
}

TEST_F(EnregistrementVue, AStopOrderedByTheControllerKeepsTheResumeFlag) {
    Relache(GV_CLIC_SAUVEGARDE, 0, 0);
    SendMessageA(vue_, WM_COMMAND, GV_ARRET_SAUVEGARDE, 0);
    EXPECT_EQ(pParam->Sauvegarde_Active, 0);
    EXPECT_EQ(pParam->SauvegardeEnCours, 1);
    EXPECT_EQ(Fichier_Resultat, nullptr);
}

TEST_F(EnregistrementVue, AnOutOfDateDatabaseIsRefusedBeforeAnythingIsOpened) {
    pParam->Format_Fichier = 1;
    pParam->Compteur_Modif_Config = 2;
    pParam->Compteur_Modif_Config_Table = 1;
    Relache(GV_CLIC_SAUVEGARDE, 0, 0);
    EXPECT_EQ(pParam->Sauvegarde_Active, 0);
    EXPECT_EQ(pParam->SauvegardeEnCours, 0);
    EXPECT_FALSE(dossier_.existe("ESSAI_05_03_2024.TXT"));
    EXPECT_FALSE(dossier_.existe("korvin.log"));
    ASSERT_EQ(boites_.size(), 1u);
    EXPECT_EQ(boites_[0].texte, D4[32]);
    EXPECT_EQ(boites_[0].titre, D4[31]);
}

// A database recording started by hand connects the link; when that fails
// the alarm 6000 flag is up instead of a green light with no rows.
TEST_F(EnregistrementVue, ADatabaseStartConnectsAndRaises6000WhenItCannot) {
    pParam->Format_Fichier = 1;
    pParam->type_lien_access = 0;
    pParam->Base_Connectee = 0;
    pParam->Erreur_Transfert_ODBC = 0;
    ProgrammeEnregistrement::Copie(pParam->DataSource, "absente.dsn");
    ProgrammeEnregistrement::Copie(pParam->Table_Access, "MESURES");
    Relache(GV_CLIC_SAUVEGARDE, 0, 0);
    // The connection is the link's thread's: its answer is taken.
    ASSERT_TRUE(Attente_Lien_Base(30000));
    EXPECT_EQ(pParam->Sauvegarde_Active, 1);
    EXPECT_EQ(pParam->Base_Connectee, 0);
    EXPECT_EQ(pParam->Erreur_Transfert_ODBC, 1);
    EXPECT_EQ(boites_.size(), 1u);
    Relache(GV_CLIC_SAUVEGARDE, 0, 0);
}

// The tide-corrected result file is named beside the result file, but
// nothing writes it: it is not created, so no recording day leaves an empty
// file behind.
TEST_F(EnregistrementVue, TideResultFileNamedBesideTheResultFileButNotCreated) {
    pParam->Methode_Traitement = 2;
    pParam->Calcul_Elevation_Deviation = 1;
    pParam->Calcul_Direct_Indirect = 2;
    Relache(GV_CLIC_SAUVEGARDE, 0, 0);
    EXPECT_EQ(std::string(pParam->Chemin_Fichier_TM), dossier_.chemin() + "\\ESSAI_05_03_2024_TM_DI.TXT");
    EXPECT_FALSE(dossier_.existe("ESSAI_05_03_2024_TM_DI.TXT"));
    Relache(GV_CLIC_SAUVEGARDE, 0, 0);
    EXPECT_FALSE(dossier_.existe("ESSAI_05_03_2024_TM_DI.TXT"));
}

TEST_F(EnregistrementVue, PreferencesRedrawTheFileLabelCutFromTwentyFourCharacters) {
    struct Cas {
        const char* nom;
        const char* libelle;
    } cas[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWX.TXT", "ABCDEFGHIJKLMNOPQRSTUVWX~"},  // exactly 24
        {"ABCDEFGHIJKLMNOPQRSTUVW.TXT", "ABCDEFGHIJKLMNOPQRSTUVW"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ.TXT", "ABCDEFGHIJKLMNOPQRSTUVWX~"},
    };
    crochet_annule = SetWindowsHookExA(WH_CALLWNDPROCRET, Annule_Dialogue, nullptr, GetCurrentThreadId());
    Instrio_Installe_Enregistreur(Enregistre_Trace, nullptr, 0);
    for (const Cas& c : cas) {
        Copie(pParam->NomFichier, c.nom);
        Traces.clear();
        {
            ActionOperateur operateur;  // his "Préférences", the dialog cancelled
            Relache(GV_CLIC_PREFERENCES, 0, 0);
        }
        std::string libelle = "(none)";
        for (const InstrioTrace& t : Traces) {
            if (t.primitive == INSTRIO_VALEUR_TEXTE && t.boite.left == 37 && t.boite.top == 602) libelle = t.texte;
        }
        EXPECT_EQ(libelle, c.libelle) << c.nom;
    }
    Instrio_Installe_Enregistreur(nullptr, nullptr, 0);
    UnhookWindowsHookEx(crochet_annule);
}

// The two keys the operator changed in the settings dialog go back to
// PARAM.INI in one write of the whole file, every other line as it was; on a full disk the file
// stays as it was and the operator, whose change it was, is told by a box.
TEST_F(EnregistrementVue, PreferencesWriteTwoKeysOfParamIniWholeOrNotAtAll) {
    const std::string avant =
        "; demo\r\n[PARAMETRES]\r\nClient=Demo\r\nRedemarrageAuto=1\r\n\r\nSauveParametres=0\r\n"
        "fichier = MESURES\r\n";
    dossier_.ecrit("PARAM.INI", avant);
    pParam->Periode_Sauvegarde_Temporaire = 600.0;
    // The operator turns the restart off and the saved parameters on.
    const auto preferences = [this] {
        pParam->RedemarrageAuto = 1;
        pParam->SauveParametres = 0;
        Preferences([](HWND d) {
            Clic_Dialogue(d, 1156);
            Clic_Dialogue(d, 1158);
            Clic_Dialogue(d, IDOK);
        });
    };
    for (long long place : {0LL, 30LL}) {
        boites_.clear();
        Simule_Disque_Plein(place);
        preferences();
        Simule_Disque_Plein(-1);
        EXPECT_EQ(dossier_.lit("PARAM.INI"), avant);
        // The box first; the state file, saved after it, is told without
        // waiting (once until a save goes through).
        ASSERT_FALSE(boites_.empty());
        EXPECT_TRUE(boites_[0].bloquante);
        EXPECT_NE(boites_[0].texte.find("param.ini"), std::string::npos) << boites_[0].texte;
        for (std::size_t i = 1; i < boites_.size(); ++i) {
            EXPECT_FALSE(boites_[i].bloquante);
            EXPECT_NE(boites_[i].texte.find("korvin.log"), std::string::npos) << boites_[i].texte;
        }
    }
    boites_.clear();
    preferences();
    EXPECT_TRUE(boites_.empty());
    std::string attendu = avant;
    attendu.replace(attendu.find("RedemarrageAuto=1"), 17, "RedemarrageAuto=0");
    attendu.replace(attendu.find("SauveParametres=0"), 17, "SauveParametres=1");
    EXPECT_EQ(dossier_.lit("PARAM.INI"), attendu);
    EXPECT_FALSE(dossier_.existe("param.ini.tmp"));
}

// PARAM.INI as editors save it: each rewrite of the two keys reads back
// through the start-up's reader as written, the byte-order mark and the
// encoding kept; a file the writer cannot rewrite so is left as it was and
// the operator told.
TEST_F(EnregistrementVue, PreferencesReadBackFromParamIniWhateverItsForm) {
    const auto utf16 = [](const std::string& utf8) { return std::string("\xFF\xFE") + Utf8_Vers_Utf16(utf8, false); };
    const std::string corps = "[PARAMETRES]\r\nClient=D\xC3\xA9mo\r\nRedemarrageAuto=0\r\nSauveParametres=0\r\n";
    const struct {
        const char* nom;
        std::string texte;
        bool relu;
    } cas[] = {
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + corps, true},
        {"UTF-16", utf16(corps), true},
        {"UTF-16 cut inside a character", utf16(corps) + "x", false},
        {"duplicate sections", "[PARAMETRES]\r\nClient=Demo\r\n[PARAMETRES]\r\nRedemarrageAuto=0\r\n", true},
        {"[ S ] with blanks", "[ PARAMETRES ]\r\nRedemarrageAuto=0\r\nSauveParametres=0", true},
        {"a [S line without ]", "[PARAMETRES\r\nRedemarrageAuto=0\r\nSauveParametres=0\r\n", true},
    };
    pParam->Periode_Sauvegarde_Temporaire = 600.0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        dossier_.ecrit("PARAM.INI", c.texte);
        pParam->RedemarrageAuto = 0;
        pParam->SauveParametres = 0;
        boites_.clear();
        Preferences([](HWND d) {
            Clic_Dialogue(d, 1154);
            Clic_Dialogue(d, 1158);
            Clic_Dialogue(d, IDOK);
        });
        const std::string apres = dossier_.lit("PARAM.INI");
        const LecteurIni lire = Lecteur_Profil(dossier_.chemin() + "\\PARAM.INI");
        if (c.relu) {
            EXPECT_TRUE(boites_.empty()) << (boites_.empty() ? "" : boites_[0].texte);
            EXPECT_EQ(lire("PARAMETRES", "RedemarrageAuto"), "1");
            EXPECT_EQ(lire("PARAMETRES", "SauveParametres"), "1");
            EXPECT_EQ(Marque_Ini(apres), Marque_Ini(c.texte));
        } else {
            EXPECT_EQ(apres, c.texte);
            ASSERT_FALSE(boites_.empty());
            EXPECT_TRUE(boites_[0].bloquante);
            EXPECT_NE(boites_[0].texte.find("RedemarrageAuto"), std::string::npos) << boites_[0].texte;
        }
        EXPECT_FALSE(dossier_.existe("PARAM.INI.tmp"));
    }
}

namespace {

// The keys of the lines one text has and the other has not: what a rewrite
// changed, line by line.
std::vector<std::string> Cles_Changees(const std::string& avant, const std::string& apres) {
    const auto lignes = [](const std::string& t) {
        std::vector<std::string> l;
        std::size_t d = 0;
        while (d < t.size()) {
            std::size_t f = t.find('\n', d);
            if (f == std::string::npos) f = t.size();
            std::string ligne = t.substr(d, f - d);
            if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            l.push_back(ligne);
            d = f + 1;
        }
        std::sort(l.begin(), l.end());
        return l;
    };
    const std::vector<std::string> a = lignes(avant), b = lignes(apres);
    std::vector<std::string> differentes;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(differentes));
    std::vector<std::string> cles;
    for (const std::string& l : differentes) {
        const std::string cle = l.substr(0, l.find('='));
        if (std::find(cles.begin(), cles.end(), cle) == cles.end()) cles.push_back(cle);
    }
    return cles;
}

}  // namespace

// "Préférences" writes only what the operator changed and confirmed.  The
// installation's files hold values a four-digit box would round (12345,
// 86399, 0.12345, 2.0125, 1000.5), no RedemarrageAuto and a SauveParametres
// refused; the automatic logon is not set.  Each dialog closed without a
// change, by each of its ways out, leaves PARAM.INI, CIRCULANT.INI,
// korvin.log and the logon as they were; one field changed and confirmed
// changes that key alone, which reads back equal at the next start.
TEST_F(EnregistrementVue, PreferencesWriteOnlyWhatTheOperatorChanged) {
    const std::string param =
        "; station\r\n[PARAMETRES]\r\nacquisition_distance=12.5\r\nsauvegarde_mesure_distance=12345\r\n"
        "Periode_Sauvegarde_Temporaire=86399\r\nPeriode_Sauvegarde_Intervalle_Temporaire=0\r\n"
        "sauve_continu=%c\r\nSauveParametres=2\r\nfichier=ESSAI.TXT\r\nClient=Demo\r\nCircuitCirculant=%c\r\n";
    const std::string circulant =
        "[PARAMETRES]\r\nCirculant_acquisition_enr_vf=1\r\nCirculant_acquisition_enr_vo=0.12345\r\n"
        "Circulant_acquisition_pres=0.12345\r\nCirculant_temp_mesure=86399\r\n"
        "Circulant_temperature_at_pp=12.3456\r\nCirculant_temperature_circul_eau=1000.5\r\n"
        "Circulant_temperature_et2_circul_eau=5\r\nCirculant_pression_mini=0.12345\r\n"
        "Circulant_pression_maxi=2.0125\r\nCirculant_stabilisation_vo=86399\r\n";
    const auto clic = [](int id) { return [id](HWND d) { Clic_Dialogue(d, id); }; };
    const auto tape = [](int id, const char* t) { return [id, t](HWND d) { SetDlgItemTextA(d, id, t); }; };
    const auto spinner = [](int id, int sens) {
        return [id, sens](HWND d) {
            SendMessageA(d, WM_VSCROLL, sens > 0 ? SB_LINEUP : SB_LINEDOWN, reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
        };
    };
    const auto fin = clic(IDOK);
    const auto annuler = clic(IDCANCEL);
    const auto entree = [](HWND d) { SendMessageA(d, WM_KEYUP, VK_RETURN, 0); };
    using Geste = std::function<void(HWND)>;
    struct Cas {
        const char* nom;
        bool circulant;
        std::vector<Geste> gestes;       // the last one closes the dialog
        std::vector<std::string> etat;   // keys of korvin.log that change
        std::vector<std::string> ini;    // keys of PARAM.INI that change
        const char* ouverture;           // the automatic logon after ("" absent)
        double ParamBlock::*champ;       // a value the operator typed, and what it holds
        double valeur;
    };
    const Cas cas[] = {
        {"Fin", false, {fin}, {}, {}, "", nullptr, 0},
        {"Annuler", false, {annuler}, {}, {}, "", nullptr, 0},
        {"Enter", false, {entree}, {}, {}, "", nullptr, 0},
        {"typed, stepped, clicked, then Annuler", false,
         {tape(210, "60"), spinner(1020, 1), clic(1154), clic(1158), clic(1196), annuler}, {}, {}, "",
         nullptr, 0},
        {"a spinner up and down, a pair clicked as shown", false,
         {spinner(209, 1), spinner(209, -1), spinner(204, 1), spinner(204, -1), clic(1156), clic(1160), fin}, {},
         {}, "", nullptr, 0},
        {"circulation, Fin", true, {fin}, {}, {}, "", nullptr, 0},
        {"circulation, Annuler", true, {annuler}, {}, {}, "", nullptr, 0},
        {"circulation, Enter", true, {entree}, {}, {}, "", nullptr, 0},
        {"circulation, a spinner up and down", true, {spinner(220, 1), spinner(220, -1), fin}, {}, {}, "",
         nullptr, 0},
        {"the save period", false, {tape(210, "12346"), fin}, {"Periode_Sauvegarde_Continu"}, {}, "",
         &ParamBlock::Periode_Sauvegarde_Continu, 12346},
        {"the sampling period, put on whole cycles", false, {tape(203, "13.1"), fin}, {"Periode_Acq"}, {},
         "", &ParamBlock::Periode_Acq, 13.0},
        {"the duration stepped", false, {spinner(1020, -1), fin}, {"Periode_Sauvegarde_Temporaire"}, {},
         "", &ParamBlock::Periode_Sauvegarde_Temporaire, 86398.5},
        {"the restart chosen", false, {clic(1154), fin}, {"RedemarrageAuto"}, {"RedemarrageAuto"}, "1", nullptr, 0},
        {"the saved parameters chosen", false, {clic(1158), fin}, {"SauveParametres"}, {"SauveParametres"},
         "", nullptr, 0},
        {"the time reference", false, {clic(1196), fin}, {"Type_Heure"}, {}, "", nullptr, 0},
        {"circulation, the save period", true, {tape(231, "12346"), fin}, {"Periode_Sauvegarde_Continu"}, {},
         "", &ParamBlock::Periode_Sauvegarde_Continu, 12346},
        {"circulation, the restart chosen", true, {clic(1154), entree}, {"RedemarrageAuto"}, {"RedemarrageAuto"},
         "1", nullptr, 0},
        // The circulation's durations live in memory only: no file changes.
        {"circulation, a duration", true, {tape(219, "1000"), fin}, {}, {}, "",
         &ParamBlock::Circulant_temperature_circul_eau, 1000},
    };
    const std::string ouverture_avant = Ouverture_Automatique();
    ParamBlock* p = pParam;
    p->Periode_Rack = 250;
    p->Nb_Racks_Actifs = 1;  // a cycle of 0.25 s
    p->Circulation_En_Cours = 1;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The installation as the start-up reads it; the state file as it
        // saved it.
        char texte_param[512];
        std::snprintf(texte_param, sizeof texte_param, param.c_str(), c.circulant ? '0' : '1', c.circulant ? '1' : '0');
        dossier_.ecrit("PARAM.INI", texte_param);
        dossier_.ecrit("CIRCULANT.INI", circulant);
        Lit_Reglages_Ini(Lecteur_Profil(dossier_.fichier("PARAM.INI")), SourceIni::Param, *p, dossier_.chemin(), 5, 3,
                         2024);
        Lit_Reglages_Ini(Lecteur_Profil(dossier_.fichier("CIRCULANT.INI")), SourceIni::Circulant, *p,
                         dossier_.chemin(), 5, 3, 2024);
        ASSERT_EQ(p->RedemarrageAuto, 0);
        ASSERT_EQ(p->SauveParametres, 0);
        ASSERT_EQ(p->Periode_Sauvegarde_Continu, 12345);
        p->Type_Heure = 0;
        ASSERT_EQ(Sauve_Fichier_Log(p, vue_, Config_Inst, Tab_Racks, Tab_Reseaux, Repertoire_Application), 1);
        const ParamBlock avant = *p;
        const std::string etat = dossier_.lit("korvin.log"), ini = dossier_.lit("PARAM.INI");
        ASSERT_NE(etat.find("Periode_Sauvegarde_Continu=12345\r\n"), std::string::npos) << etat;
        Regle_Ouverture_Automatique("");
        boites_.clear();

        Preferences([&c](HWND d) {
            for (const Geste& g : c.gestes) g(d);
        });
        EXPECT_TRUE(boites_.empty()) << boites_[0].texte;
        EXPECT_EQ(Cles_Changees(etat, dossier_.lit("korvin.log")), c.etat);
        EXPECT_EQ(Cles_Changees(ini, dossier_.lit("PARAM.INI")), c.ini);
        EXPECT_EQ(dossier_.lit("CIRCULANT.INI"), circulant);
        EXPECT_EQ(Ouverture_Automatique(), c.ouverture);
        // What was not changed holds every digit it had.
        for (double ParamBlock::*champ :
             {&ParamBlock::Periode_Acq, &ParamBlock::Periode_Sauvegarde_Continu, &ParamBlock::Periode_Sauvegarde_Temporaire,
              &ParamBlock::Circulant_acquisition_pres, &ParamBlock::Circulant_temperature_at_pp,
              &ParamBlock::Circulant_temperature_circul_eau, &ParamBlock::Circulant_pression_mini,
              &ParamBlock::Circulant_pression_maxi, &ParamBlock::Circulant_stabilisation_vo})
            EXPECT_EQ(p->*champ, champ == c.champ ? c.valeur : avant.*champ);

        // The next start: PARAM.INI read again, then the state file restored.
        ParamBlock relu = *p;
        Lit_Reglages_Ini(Lecteur_Profil(dossier_.fichier("PARAM.INI")), SourceIni::Param, relu, dossier_.chemin(), 5,
                         3, 2024);
        EXPECT_EQ(relu.RedemarrageAuto, p->RedemarrageAuto);
        EXPECT_EQ(relu.SauveParametres, p->SauveParametres);
        std::vector<std::string> refusees;
        Lit_Parametres_Etat(Lecteur_Texte(dossier_.lit("korvin.log")), relu, "Demo", dossier_.chemin(), 5, 3, 2024,
                            Cycle_S(*p), &refusees);
        EXPECT_TRUE(refusees.empty()) << refusees[0];
        for (double ParamBlock::*champ : {&ParamBlock::Periode_Acq, &ParamBlock::Periode_Sauvegarde_Continu,
                                          &ParamBlock::Periode_Sauvegarde_Temporaire})
            EXPECT_EQ(relu.*champ, p->*champ);
        EXPECT_EQ(relu.Type_Heure, p->Type_Heure);
    }
    Regle_Ouverture_Automatique(ouverture_avant);
}

// An installation as the start-up leaves it: its PARAM.INI and CIRCULANT.INI
// read, the sampling period on whole cycles, and the state file the quit
// (or the zero-reference view) writes from the record.  What the files and
// the record hold then is what a dialog left without a change must leave.
struct Installation {
    std::string param, circulant, etat;
    std::vector<unsigned char> record;
};

class PreferencesInstallees : public EnregistrementVue {
protected:
    Installation Installe(const std::string& param, const std::string& circulant, int periode_rack, int racks) {
        ParamBlock* p = pParam;
        p->Periode_Rack = periode_rack;
        p->Nb_Racks_Actifs = racks;
        dossier_.ecrit("PARAM.INI", param);
        dossier_.ecrit("CIRCULANT.INI", circulant);
        Lit_Reglages_Ini(Lecteur_Profil(dossier_.fichier("PARAM.INI")), SourceIni::Param, *p, dossier_.chemin(), 5, 3,
                         2024);
        Lit_Reglages_Ini(Lecteur_Profil(dossier_.fichier("CIRCULANT.INI")), SourceIni::Circulant, *p,
                         dossier_.chemin(), 5, 3, 2024);
        Fixe_Periode_Acq(*p, p->Periode_Acq, Cycle_S(*p));
        Quitte();
        Regle_Ouverture_Automatique("");
        boites_.clear();
        return {dossier_.lit("PARAM.INI"), dossier_.lit("CIRCULANT.INI"), dossier_.lit("korvin.log"), Record()};
    }
    // The state save of a confirmed quit.
    void Quitte() {
        ASSERT_EQ(Sauve_Fichier_Log(pParam, vue_, Config_Inst, Tab_Racks, Tab_Reseaux, Repertoire_Application), 1);
    }
    static std::vector<unsigned char> Record() {
        std::vector<unsigned char> r(sizeof(ParamBlock));
        std::memcpy(r.data(), pParam, r.size());
        return r;
    }
    // The fields of the record that differ from the installation's.
    static std::vector<std::string> Champs_Changes(const std::vector<unsigned char>& avant) {
        const ParamBlock& a = *reinterpret_cast<const ParamBlock*>(avant.data());
        const ParamBlock& n = *pParam;
        std::vector<std::string> champs;
#define TV_CHAMP(nom) \
    if (std::memcmp(&a.nom, &n.nom, sizeof a.nom) != 0) champs.push_back(#nom);
        TV_CHAMP(Periode_Acq) TV_CHAMP(Periode_Sauvegarde_Continu) TV_CHAMP(Periode_Sauvegarde_Temporaire)
        TV_CHAMP(Periode_Sauvegarde_Intervalle_Temporaire) TV_CHAMP(TypeSauvegarde) TV_CHAMP(SauvegardeCoupParCoup)
        TV_CHAMP(Type_Heure) TV_CHAMP(Format_Fichier) TV_CHAMP(RedemarrageAuto) TV_CHAMP(SauveParametres)
        TV_CHAMP(Circulant_pression_mini) TV_CHAMP(Circulant_pression_maxi) TV_CHAMP(Circulant_stabilisation_vo)
        TV_CHAMP(Circulant_temperature_circul_eau) TV_CHAMP(Chemin_NomFichier) TV_CHAMP(NomFichier)
#undef TV_CHAMP
        if (champs.empty() && std::memcmp(avant.data(), pParam, avant.size()) != 0) champs.push_back("(other)");
        return champs;
    }
};

const char* const PARAM_STATION =
    "[PARAMETRES]\r\nacquisition_distance=1\r\nsauvegarde_mesure_distance=60\r\n"
    "Periode_Sauvegarde_Temporaire=600\r\nPeriode_Sauvegarde_Intervalle_Temporaire=0\r\n"
    "RedemarrageAuto=0\r\nSauveParametres=1\r\nfichier=ESSAI.TXT\r\nClient=Demo\r\nCircuitCirculant=%d\r\n"
    "sauve_continu=%d\r\n";
const char* const CIRCULANT_STATION =
    "[PARAMETRES]\r\nCirculant_pression_mini=0.6\r\nCirculant_pression_maxi=1.8\r\n"
    "Circulant_temperature_circul_eau=10\r\nCirculant_temperature_at_pp=4\r\nCirculant_stabilisation_vo=6\r\n";

std::string Param_Station(bool circulant) {
    char texte[512];
    // The circulation's own mode: temporary saving, which a running
    // circulation forces.
    std::snprintf(texte, sizeof texte, PARAM_STATION, circulant ? 1 : 0, circulant ? 0 : 1);
    return texte;
}

// A control of "Préférences" changes the dialog only.  Each gesture, then
// "Annuler", Escape or the close box, then a quit: korvin.log, PARAM.INI,
// CIRCULANT.INI, the automatic logon and the record are the installation's,
// byte for byte.  The same gesture then "Fin": the keys it changes, no other.
TEST_F(PreferencesInstallees, AControlChangesTheDialogOnlyUntilFin) {
    using Geste = std::function<void(HWND)>;
    const auto spinner = [](int id, int sens) {
        return [id, sens](HWND d) {
            SendMessageA(d, WM_VSCROLL, sens > 0 ? SB_LINEUP : SB_LINEDOWN, reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
        };
    };
    struct Cas {
        const char* nom;
        bool circulant;
        Geste geste;
        std::vector<std::string> etat;    // keys of korvin.log "Fin" changes
        std::vector<std::string> champs;  // fields of the record "Fin" changes
    };
    const Cas cas[] = {
        {"shot by shot clicked", false, [](HWND d) { SendDlgItemMessageA(d, 1109, BM_CLICK, 0, 0); },
         {"Periode_Acq", "Periode_Sauvegarde_Continu", "SauvegardeCoupParCoup"},
         {"Periode_Acq", "Periode_Sauvegarde_Continu", "SauvegardeCoupParCoup"}},
        {"interval stepped", false, spinner(1022, +1), {"Periode_Sauvegarde_Intervalle_Temporaire"},
         {"Periode_Sauvegarde_Intervalle_Temporaire"}},
        {"time reference clicked", false, [](HWND d) { Clic_Dialogue(d, 1196); }, {"Type_Heure"}, {"Type_Heure"}},
        {"circulation, band stepped", true, spinner(216, +1), {}, {"Circulant_pression_maxi"}},
        {"circulation, band stepped down", true, spinner(214, -1), {}, {"Circulant_pression_mini"}},
        {"circulation, circulation time stepped", true, spinner(220, +1), {},
         {"Circulant_temperature_circul_eau"}},
    };
    const struct {
        const char* nom;
        Geste geste;
        bool fin;
    } sorties[] = {
        {"Annuler", [](HWND d) { Clic_Dialogue(d, IDCANCEL); }, false},
        // Through the dialog's own loop, as the keyboard and the caption give them.
        {"Escape", [](HWND d) { PostMessageA(d, WM_KEYDOWN, VK_ESCAPE, 0); }, false},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
        {"Fin", [](HWND d) { Clic_Dialogue(d, IDOK); }, true},
    };
    pParam->Circulation_En_Cours = 1;
    for (const Cas& c : cas) {
        for (const auto& sortie : sorties) {
            SCOPED_TRACE(std::string(c.nom) + ", " + sortie.nom);
            const Installation fixe = Installe(Param_Station(c.circulant), CIRCULANT_STATION, 250, 1);
            Preferences([&](HWND d) {
                c.geste(d);
                sortie.geste(d);
            });
            EXPECT_TRUE(boites_.empty()) << boites_[0].texte;
            Quitte();
            EXPECT_EQ(dossier_.lit("PARAM.INI"), fixe.param);
            EXPECT_EQ(dossier_.lit("CIRCULANT.INI"), fixe.circulant);
            EXPECT_EQ(Ouverture_Automatique(), "");
            if (!sortie.fin) {
                EXPECT_EQ(dossier_.lit("korvin.log"), fixe.etat);
                EXPECT_EQ(Champs_Changes(fixe.record), std::vector<std::string>{});
            } else {
                EXPECT_EQ(Cles_Changees(fixe.etat, dossier_.lit("korvin.log")), c.etat);
                EXPECT_EQ(Champs_Changes(fixe.record), c.champs);
            }
        }
    }
}

// "Fin" whose restart choice PARAM.INI cannot take (read-only): nothing
// changes, neither the record, nor the automatic logon, nor the state file,
// nor what else was changed with it, and the operator is told.
TEST_F(PreferencesInstallees, ARestartChoiceParamIniRefusesChangesNothingAndIsTold) {
    pParam->Circulation_En_Cours = 1;
    for (bool circulant : {false, true}) {
        SCOPED_TRACE(circulant ? "circulation" : "no circulation");
        const Installation fixe = Installe(Param_Station(circulant), CIRCULANT_STATION, 250, 1);
        const std::string ini = dossier_.fichier("PARAM.INI");
        ASSERT_TRUE(SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY));
        Preferences([circulant](HWND d) {
            Clic_Dialogue(d, 1154);  // the restart: "Oui"
            Clic_Dialogue(d, 1160);  // the saved settings: "Non"
            SetDlgItemTextA(d, circulant ? 231 : 210, "120");
            Clic_Dialogue(d, IDOK);
        });
        ASSERT_TRUE(SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL));
        ASSERT_EQ(boites_.size(), 1u);
        EXPECT_TRUE(boites_[0].bloquante);
        EXPECT_EQ(boites_[0].texte.rfind(Texte_Programme(MSG_REGLAGES_SAUVEGARDE_GARDES), 0), 0u) << boites_[0].texte;
        EXPECT_NE(boites_[0].texte.find("param.ini"), std::string::npos) << boites_[0].texte;
        EXPECT_EQ(dossier_.lit("PARAM.INI"), fixe.param);
        EXPECT_EQ(dossier_.lit("korvin.log"), fixe.etat);
        EXPECT_EQ(Ouverture_Automatique(), "");
        EXPECT_EQ(Champs_Changes(fixe.record), std::vector<std::string>{});
    }
}

// "Fin" with nothing changed takes the values the files give, whatever the
// rules between the periods say of them (the records go so without the
// dialog): the circulation demo as shipped (a save every 5 s, a sampling of
// 4.32 s), a save period of 12345 s over a sampling of 1 s.  It closes and
// writes nothing.  A period the operator changes is judged by the rules.
TEST_F(PreferencesInstallees, AnUntouchedFinTakesTheValuesTheFilesGive) {
    const auto demo = [](const char* nom) {
        std::ifstream f(std::string(TV_DEMO_REGLAGES) + "/circulation/" + nom, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    std::string longue = Param_Station(false);
    longue.replace(longue.find("sauvegarde_mesure_distance=60"), 29, "sauvegarde_mesure_distance=12345");
    const struct {
        const char* nom;
        std::string param, circulant;
        int periode_rack, racks;
        int boite;  // the save period's box
        const char* change;
        int message;  // of a save period changed so
    } cas[] = {
        // Three racks at 115200 baud: cycles of 1.08 s, the 5 s sampling
        // put on 4 of them.
        {"circulation demo", demo("PARAM.INI"), demo("CIRCULANT.INI"), 360, 3, 231, "5.5", 48},
        {"a save period of 12345 s", longue, CIRCULANT_STATION, 250, 1, 210, "12346", 47},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_FALSE(c.param.empty());
        pParam->Circulation_En_Cours = 1;
        const Installation fixe = Installe(c.param, c.circulant, c.periode_rack, c.racks);
        if (c.boite == 231) {
            ASSERT_EQ(pParam->CircuitCirculant, 1);
            ASSERT_DOUBLE_EQ(pParam->Periode_Acq, 4.32);
            ASSERT_DOUBLE_EQ(pParam->Periode_Sauvegarde_Continu, 5);
        }
        // A "Fin" that stays open is left by "Annuler".
        const auto fin = [this](HWND d) {
            Clic_Dialogue(d, IDOK);
            if (!boites_.empty()) Clic_Dialogue(d, IDCANCEL);
        };
        Preferences(fin);
        EXPECT_TRUE(boites_.empty()) << boites_[0].texte;
        EXPECT_EQ(dossier_.lit("PARAM.INI"), fixe.param);
        EXPECT_EQ(dossier_.lit("CIRCULANT.INI"), fixe.circulant);
        EXPECT_EQ(dossier_.lit("korvin.log"), fixe.etat);
        EXPECT_EQ(Champs_Changes(fixe.record), std::vector<std::string>{});

        boites_.clear();
        Preferences([&](HWND d) {
            SetDlgItemTextA(d, c.boite, c.change);
            fin(d);
        });
        EXPECT_EQ(boites_.size(), 1u);
        if (!boites_.empty()) EXPECT_EQ(boites_[0].texte, D2[c.message]);
        EXPECT_EQ(dossier_.lit("korvin.log"), fixe.etat);
        EXPECT_EQ(Champs_Changes(fixe.record), std::vector<std::string>{});
    }
}

}  // namespace
