// Recording started and stopped from the real sensor-group view: its button,
// the pseudo-click of the program's own senders, and the database refusal.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/acquisition.h"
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

// After the settings dialog the two keys go back to PARAM.INI in one write
// of the whole file, every other line as it was; on a full disk the file
// stays as it was and the operator, whose change it was, is told by a box.
TEST_F(EnregistrementVue, PreferencesWriteTwoKeysOfParamIniWholeOrNotAtAll) {
    const std::string avant =
        "; demo\r\n[PARAMETRES]\r\nClient=Demo\r\nRedemarrageAuto=1\r\n\r\nSauveParametres=0\r\n"
        "fichier = MESURES\r\n";
    dossier_.ecrit("PARAM.INI", avant);
    pParam->RedemarrageAuto = 0;
    pParam->SauveParametres = 1;
    crochet_annule = SetWindowsHookExA(WH_CALLWNDPROCRET, Annule_Dialogue, nullptr, GetCurrentThreadId());
    const auto preferences = [this] {
        ActionOperateur operateur;
        Relache(GV_CLIC_PREFERENCES, 0, 0);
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
    UnhookWindowsHookEx(crochet_annule);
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
    crochet_annule = SetWindowsHookExA(WH_CALLWNDPROCRET, Annule_Dialogue, nullptr, GetCurrentThreadId());
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        dossier_.ecrit("PARAM.INI", c.texte);
        pParam->RedemarrageAuto = 1;
        pParam->SauveParametres = 1;
        boites_.clear();
        {
            ActionOperateur operateur;
            Relache(GV_CLIC_PREFERENCES, 0, 0);
        }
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
    UnhookWindowsHookEx(crochet_annule);
}

}  // namespace
