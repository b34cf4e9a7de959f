// The sheet window driven for real under Wine: start-up sheets loaded from the
// application directory, the controller's sheet commands served by the
// controller's own code, acquisition cycles, the reset of the reference, the
// table scrolled; the drawing primitives report the values shown.  With
// TV_CAPTURE_FEUILLES set to a folder, the window is saved there as a BMP.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/commandes_feuilles.h"
#include "tests/support/capture.h"
#include "tests/support/dialogue_joue.h"
#include "core/boite_message.h"
#include "core/erreur_systeme.h"
#include "core/fautes_repetees.h"
#include "core/carte_es.h"
#include "core/commandes_tty.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/profil_ini.h"
#include "core/records.h"
#include "core/trace.h"
#include "core/porte.h"
#include "platform/instrio32.h"
#include "recording/choix_fichier.h"
#include "recording/fichiers_programme.h"
#include "sheets/commandes_ft.h"
#include "sheets/feuille_traitement.h"
#include "sheets/fichier_feuille.h"
#include "sheets/fichier_feuille_profil.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/dialogues_site.h"
#include "tests/sheets/capteurs_factices.h"
#include "tests/sheets/fixture_feuilles.h"
#include "tests/support/classes_essai.h"
#include "tests/support/dialogue_joue.h"
#include "tests/support/programme_essai.h"
#include "tests/support/repertoire_temp.h"
#include "tests/support/pompe.h"
#include "views/common/dialogue.h"
#include "views/groupe/dialogues_enregistrement.h"

namespace {

std::vector<InstrioTrace> Traces;
void __cdecl Enregistre(const InstrioTrace* t, void*) {
    Traces.push_back(*t);
}

// Value boxes drawn at a rectangle since the traces were cleared.
std::vector<InstrioTrace> A(int g, int h, int d, int b) {
    std::vector<InstrioTrace> r;
    for (const InstrioTrace& t : Traces)
        if (t.boite.left == g && t.boite.top == h && t.boite.right == d && t.boite.bottom == b &&
            (t.primitive == INSTRIO_VALEUR || t.primitive == INSTRIO_VALEUR_TEXTE))
            r.push_back(t);
    return r;
}
// Last value shown in cell `ligne` (540 raw, 570 result) of column d.
InstrioTrace Cellule(int d, int ligne) {
    const auto v = A(80 * d + 72, ligne, 80 * d + 140, ligne + 23);
    return v.empty() ? InstrioTrace{} : v.back();
}
bool Texte_Dessine(const char* texte) {
    for (const InstrioTrace& t : Traces)
        if ((t.primitive == INSTRIO_TEXTE || t.primitive == INSTRIO_TEXTE_HWND) &&
            std::strcmp(t.texte, texte) == 0)
            return true;
    return false;
}

LRESULT CALLBACK Controleur_Essai(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && Commande_Feuilles(h, LOWORD(w), l)) return 0;
    return DefWindowProcA(h, m, w, l);
}

// Point line of a sheet file: offset and one term on the serial `serie`.
std::string Ligne(int p, char axe, double offset, const char* serie) {
    char t[256];
    if (serie)
        std::snprintf(t, sizeof t, "Point_%d_%c = %g;(+;1;%s;1;);(+;0;0;0;);(+;0;0;0;);1;\n", p,
                      axe, offset, serie);
    else
        std::snprintf(t, sizeof t, "Point_%d_%c = %g;(+;0;0;0;);(+;0;0;0;);(+;0;0;0;);1;\n", p, axe,
                      offset);
    return t;
}

// A sheet of n points: point p has X = 10 p and Z = sensor p.
std::string Feuille_Texte(int n, const std::string& traitement, int seuil_voie = -1,
                          const char* serie_1 = nullptr) {
    std::string s = "[DATE_TRAITEMENT]\nDATE = 01/12/2026\nHEURE = 08:00:00\n[POINTS_DE_MESURE]\n";
    s += "NB_POINTS = " + std::to_string(n) + "\n";
    for (int p = 1; p <= n; ++p) {
        char serie[16];
        std::snprintf(serie, sizeof serie, "SN%02d", p);
        s += Ligne(p, 'X', 10.0 * p, nullptr) + Ligne(p, 'Y', 0.0, nullptr) +
             Ligne(p, 'Z', 0.0, p == 1 && serie_1 ? serie_1 : serie);
    }
    s += "[TRAITEMENT]\n" + traitement;
    s += "[OPTION_GRAPHIQUE]\nTYPE_GRAPHIQUE = 0\nCOULEUR_GRAPHIQUE = 1\n";
    s += "[SORTIE_RELAIS]\nSEUIL_VOIE = " + std::to_string(seuil_voie) + "\n";
    return s;
}

constexpr int NB_CAPTEURS = 10;

class FenetreFeuilles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Prepare_Programme();
        // Wizard page 1 is another window: its stand-in is enough here.
        Enregistre_Classes({{"FeuilleTraitementWndClass", FeuilleTraitementWndProc},
                            {"ControleurFeuillesEssai", Controleur_Essai},
                            {"PointMesureVisuWndClass", Procedure_Attente}});
        ASSERT_TRUE(Alloue_Feuilles_Controleur());
    }

    void SetUp() override {
        Param_Feuilles(rep);
        ASSERT_NO_FATAL_FAILURE(Reseau_Niveaux(NB_CAPTEURS));
        for (int s = 1; s <= NB_CAPTEURS; ++s) {
            Tab_Reseaux[1]->capteur[s].type = 1;
            Niveau(s, 1.5 * s);
        }
        Raz_Feuilles(false);
        Oublie_Carte_Relais();
        // What an earlier test left going on is not this test's.
        Oublie_Fautes_Repetees();
        boites.clear();
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites.push_back(b);
            return IDOK;
        });
        hWndTTY = CreateWindowA("ControleurFeuillesEssai", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                nullptr, hInstAppli, nullptr);
        ASSERT_NE(hWndTTY, nullptr);
        Traces.clear();
        Instrio_Installe_Enregistreur(Enregistre, nullptr, 1);
    }

    void TearDown() override {
        if (hWndFeuilleTraitement && IsWindow(hWndFeuilleTraitement))
            DestroyWindow(hWndFeuilleTraitement);
        hWndFeuilleTraitement = nullptr;
        if (hWndTTY) DestroyWindow(hWndTTY);
        hWndTTY = nullptr;
        if (hWndPointMesureVisu) DestroyWindow(hWndPointMesureVisu);
        hWndPointMesureVisu = nullptr;
        Instrio_Installe_Enregistreur(nullptr, nullptr, 0);
        Retire_Hook_Boite_Message();
        Retire_Hook_Choix_Fichier();
    }
    // The operator's choice in the sheet chooser: a file, or a cancel.
    void Choisira(const std::string& nom) { Choisira_Dans(rep, nom); }

    static void Niveau(int s, double v) { Tab_Reseaux[1]->capteur[s].valeur[1] = v; }

    static void Jour(int jour, int mois, int annee) {
        pParam->Jour = jour;
        pParam->Mois = mois;
        pParam->Annee = annee;
    }
    // The program's results file: `fichier` in the test's folder, named `nom`
    // and, without its date, `nom_seul`.
    void Fichier_Jour(const std::string& fichier, const char* nom, const char* nom_seul) {
        ParamBlock* p = pParam;
        std::snprintf(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier, "%s",
                      rep.fichier(fichier).c_str());
        std::snprintf(p->NomFichier, sizeof p->NomFichier, "%s", nom);
        std::snprintf(p->NomFichier_Seul, sizeof p->NomFichier_Seul, "%s", nom_seul);
    }

    // A text-file recording under way, the sheets writing at every save.
    static void Enregistrement_Synchrone() {
        ParamBlock* p = pParam;
        p->sauve_fichier = 1;
        p->Format_Fichier = 0;
        p->Type_Sauvegarde_Traitement = 1;
        p->Sauvegarde_Active = 1;
    }

    // Start-up sheets named in the parameters, then the window as the
    // controller creates it.
    void Ouvre(const std::vector<std::string>& noms) {
        pParam->AUTO = 1;
        pParam->NB_MODELES = 2;
        pParam->NB_FEUILLE = static_cast<int>(noms.size());
        for (std::size_t i = 0; i < noms.size(); ++i)
            std::snprintf(pParam->Nom_Feuille[i + 1], sizeof pParam->Nom_Feuille[i + 1], "%s",
                          noms[i].c_str());
        hWndFeuilleTraitement = CreateWindowExA(
            0, "FeuilleTraitementWndClass", "Feuilles de traitement",
            WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
            CW_USEDEFAULT, 850, 750, nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(hWndFeuilleTraitement, nullptr);
        fenetre = hWndFeuilleTraitement;
        Pompe_Messages();
    }
    // The controller's notices come from the cycle and the recording, for
    // nobody; every other command is the operator's menu item or button.
    void Commande(int id, int notification = 0) {
        static const int notices[] = {FT_CYCLE_ACQUISITION,  FT_ECRIT_RESULTATS,    FT_ENTETE_RESULTATS,
                                      FT_OUVRE_FICHIER_JOUR, FT_FERME_FICHIER_JOUR, FT_TEST_SEUIL_SAUVEGARDE};
        if (std::find(std::begin(notices), std::end(notices), id) != std::end(notices)) {
            SendMessageA(fenetre, WM_COMMAND, MAKEWPARAM(id, notification), 0);
            return;
        }
        ActionOperateur operateur;
        SendMessageA(fenetre, WM_COMMAND, MAKEWPARAM(id, notification), 0);
    }
    // The window's own state (its list, scroll bar, menu and first column).
    Etat_Fenetre_Feuilles& Etat() { return *Etat_Feuilles(fenetre); }
    void Repeint() {
        InvalidateRect(fenetre, nullptr, TRUE);
        UpdateWindow(fenetre);
    }
    void Choisit(int entree) {
        SendMessageA(Etat().hWndListeFeuilles, CB_SETCURSEL, entree, 0);
        Commande(FT_CHOIX_FEUILLE, CBN_SELCHANGE);
    }
    std::string Entree_Liste(int i) {
        char t[128] = {};
        SendMessageA(Etat().hWndListeFeuilles, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(t));
        return t;
    }
    // The card's stand-in driver beside the program; it logs the channels.
    void Pose_Carte() {
        char exe[MAX_PATH];
        const std::string chemin_exe(exe, GetModuleFileNameA(nullptr, exe, sizeof exe));
        ASSERT_TRUE(CopyFileA((chemin_exe.substr(0, chemin_exe.find_last_of('\\')) +
                               "\\PCITORNT.dll").c_str(),
                              rep.fichier("PCITORNT.DLL").c_str(), FALSE));
        Oublie_Carte_Relais();
    }
    // State of card channel `voie` as the stand-in driver logged it (-1: never).
    int Etat_Voie(int voie) {
        const std::string cle = "Voie" + std::to_string(voie);
        return static_cast<int>(GetPrivateProfileIntA("CARTE0", cle.c_str(), -1,
                                                     rep.fichier("PCITORNT_ETAT.TXT").c_str()));
    }
    void Capture(const char* nom) {
        const std::string dossier = Dossier_Capture("TV_CAPTURE_FEUILLES");
        if (!dossier.empty()) Capture_Fenetre(fenetre, dossier + "\\" + nom + ".bmp");
    }

    RepertoireTemp rep;
    HWND fenetre = nullptr;
    std::vector<BoiteMessageVue> boites;
};

// Ten points relative to their initial values, three relative to point 1.
const std::string INITIALES =
    "NATURE_TRAITEMENT = 1\nREF_TRAITEMENT = 1\nAXE_CALCUL = 2\n"
    "PREMIERE_VALEUR = 1.;2.;3.;4.;5.;6.;7.;8.;9.;10.\n";
const std::string REFERENCE_1 =
    "NATURE_TRAITEMENT = 2\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\nPOINT_REF = 1\n";

TEST_F(FenetreFeuilles, StartUpSheetsAreListedComputedShownAndScrolled) {
    rep.ecrit("alpha.fe", Feuille_Texte(10, INITIALES));
    rep.ecrit("beta.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe", "beta.fe"}));
    EXPECT_TRUE(boites.empty());
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    EXPECT_EQ(Feuille_Affichee, 1);  // the last one loaded
    ASSERT_NE(Etat().hWndListeFeuilles, nullptr);
    ASSERT_EQ(SendMessageA(Etat().hWndListeFeuilles, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Entree_Liste(0), "alpha");
    EXPECT_EQ(Entree_Liste(1), "beta");
    // The processing objects were built by the controller's command.
    EXPECT_NE(Table_Feuilles[0]->points[10].traitement, nullptr);
    EXPECT_NE(Table_Feuilles[1]->points[3].traitement, nullptr);
    // Three points: no scroll bar.
    EXPECT_EQ(Etat().hWndAscenseurTableau, nullptr);

    // A cycle computes both sheets and draws the displayed one.
    Traces.clear();
    Niveau(1, 2.0);
    Niveau(3, 7.25);
    Commande(FT_CYCLE_ACQUISITION);
    EXPECT_DOUBLE_EQ(Table_Feuilles[0]->resultats[1], 1.0);   // 2.0 - 1.
    EXPECT_DOUBLE_EQ(Table_Feuilles[0]->resultats[3], 4.25);  // 7.25 - 3.
    EXPECT_DOUBLE_EQ(Table_Feuilles[1]->resultats[3], 5.25);  // 7.25 - 2.0
    EXPECT_DOUBLE_EQ(Table_Feuilles[1]->resultats[2], 1.0);   // 3.0 - 2.0
    const InstrioTrace ref = Cellule(1, 570);
    EXPECT_EQ(ref.primitive, INSTRIO_VALEUR);
    EXPECT_DOUBLE_EQ(ref.valeur, 0.0);
    EXPECT_EQ(ref.fond, RGB(255, 70, 0));  // the reference point in orange
    EXPECT_EQ(ref.couleur, RGB(0, 0, 0));
    EXPECT_DOUBLE_EQ(Cellule(3, 540).valeur, 7.25);
    EXPECT_EQ(Cellule(3, 540).decimales, 3);
    EXPECT_DOUBLE_EQ(Cellule(3, 570).valeur, 5.25);
    EXPECT_EQ(Cellule(3, 570).decimales, 5);
    EXPECT_EQ(Cellule(3, 570).fond, RGB(0, 0, 255));
    EXPECT_EQ(Cellule(3, 570).couleur, RGB(255, 255, 0));
    EXPECT_TRUE(A(80 * 4 + 72, 540, 80 * 4 + 140, 563).empty());  // no fourth point

    // The operator chooses the first sheet: ten points, a scroll bar 1..3.
    Choisit(0);
    EXPECT_EQ(Feuille_Affichee, 0);
    ASSERT_NE(Etat().hWndAscenseurTableau, nullptr);
    int bas = 0, haut = 0;
    GetScrollRange(Etat().hWndAscenseurTableau, SB_CTL, &bas, &haut);
    EXPECT_EQ(bas, 1);
    EXPECT_EQ(haut, 3);
    // Its reset item follows REF_TRAITEMENT.
    EXPECT_FALSE(GetMenuState(GetMenu(fenetre), FT_RAZ_REFERENCE, MF_BYCOMMAND) & MF_GRAYED);
    Traces.clear();
    Repeint();
    EXPECT_TRUE(Texte_Dessine("alpha"));
    EXPECT_TRUE(Texte_Dessine("Tableau de valeurs"));
    EXPECT_TRUE(Texte_Dessine("8"));
    EXPECT_FALSE(Texte_Dessine("9"));
    EXPECT_DOUBLE_EQ(Cellule(1, 570).valeur, 1.0);
    Capture("feuilles_alpha");

    // Reset of the reference: every result is 0 at the next cycle, and the
    // file holds the new initial values.
    Commande(FT_RAZ_REFERENCE);
    EXPECT_STREQ(Table_Feuilles[0]->DATE, "14/12/2026");
    Traces.clear();
    Commande(FT_CYCLE_ACQUISITION);
    for (int p = 1; p <= 10; ++p) EXPECT_DOUBLE_EQ(Table_Feuilles[0]->resultats[p], 0.0) << p;
    EXPECT_DOUBLE_EQ(Cellule(3, 570).valeur, 0.0);
    EXPECT_NE(rep.lit("alpha.fe").find("PREMIERE_VALEUR=2.;3.;7.25;6.;7.5;9.;10.5;12.;13.5;15."),
              std::string::npos)
        << rep.lit("alpha.fe");

    // Scrolling: one column right, then a page right stops at point 3.
    SendMessageA(fenetre, WM_HSCROLL, SB_LINERIGHT,
                 reinterpret_cast<LPARAM>(Etat().hWndAscenseurTableau));
    EXPECT_EQ(Etat().Premiere_Colonne, 2);
    SendMessageA(fenetre, WM_HSCROLL, SB_PAGERIGHT,
                 reinterpret_cast<LPARAM>(Etat().hWndAscenseurTableau));
    EXPECT_EQ(Etat().Premiere_Colonne, 3);
    EXPECT_EQ(GetScrollPos(Etat().hWndAscenseurTableau, SB_CTL), 3);
    Niveau(10, 20.0);
    Traces.clear();
    Commande(FT_CYCLE_ACQUISITION);
    EXPECT_DOUBLE_EQ(Cellule(8, 540).valeur, 20.0);  // point 10 in the last column
    EXPECT_DOUBLE_EQ(Cellule(8, 570).valeur, 5.0);
    EXPECT_DOUBLE_EQ(Cellule(1, 540).valeur, 7.25);  // point 3 first
    Traces.clear();
    Repeint();
    EXPECT_TRUE(Texte_Dessine("10"));
    EXPECT_FALSE(Texte_Dessine("2"));
    Capture("feuilles_defilee");
    SendMessageA(fenetre, WM_HSCROLL, SB_PAGELEFT,
                 reinterpret_cast<LPARAM>(Etat().hWndAscenseurTableau));
    EXPECT_EQ(Etat().Premiere_Colonne, 1);

    // Back to the short sheet: the scroll bar goes.
    Choisit(1);
    EXPECT_EQ(Etat().hWndAscenseurTableau, nullptr);

    // Closing the displayed sheet shows the lowest remaining one.
    Commande(FT_FERMER_FEUILLE);
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 1);
    EXPECT_EQ(Feuille_Affichee, 0);
    EXPECT_EQ(Table_Feuilles[1]->active, 0);
    EXPECT_EQ(SendMessageA(Etat().hWndListeFeuilles, CB_GETCOUNT, 0, 0), 1);
    Commande(FT_FERMER_FEUILLE);
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 0);
    EXPECT_TRUE(GetMenuState(GetMenu(fenetre), FT_FERMER_FEUILLE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(GetMenu(fenetre), FT_COPIER_FEUILLE_ACTIVE, MF_BYCOMMAND) & MF_GRAYED);
}

// A sheet file saved by an editor as UTF-8 begins with a byte-order mark: the
// reset of the reference reads back from it as written, the date and the
// initial values together.  A reset the file cannot take changes nothing,
// in the file or in use, and the operator is told so.
TEST_F(FenetreFeuilles, AResetOfTheReferenceHoldsOnlyWhenItsFileHoldsIt) {
    const std::string texte = "\xEF\xBB\xBF" + Feuille_Texte(3, INITIALES);
    rep.ecrit("alpha.fe", texte);
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    ASSERT_TRUE(boites.empty());
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 1);
    for (int s = 1; s <= 3; ++s) Niveau(s, 10.0 * s);
    const auto relue = [this](SheetRecord& f) {
        return Lit_Fichier_Feuille(f, Lecteur_Profil(rep.fichier("alpha.fe")), VarianteLecture::Ouverture,
                                   Capteurs_Partages(), rep.fichier("alpha.fe"));
    };

    Commande(FT_RAZ_REFERENCE);
    EXPECT_TRUE(boites.empty());
    EXPECT_STREQ(Table_Feuilles[0]->DATE, "14/12/2026");
    const std::string apres = rep.lit("alpha.fe");
    EXPECT_EQ(apres.rfind("\xEF\xBB\xBF[DATE_TRAITEMENT]", 0), 0u) << apres;
    {
        FeuilleTest lue;
        ASSERT_TRUE(relue(*lue).acceptee);
        EXPECT_STREQ(lue->DATE, "14/12/2026");
        for (int p = 1; p <= 3; ++p) EXPECT_DOUBLE_EQ(lue->PREMIERE_VALEUR[p], 10.0 * p) << p;
    }

    // The disk full: nothing changes, and the box says so.
    std::snprintf(pParam->Texte_Date, sizeof pParam->Texte_Date, "15/12/2026");
    for (int s = 1; s <= 3; ++s) Niveau(s, 20.0 * s);
    Simule_Disque_Plein(0);
    Commande(FT_RAZ_REFERENCE);
    Simule_Disque_Plein(-1);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_TRUE(boites[0].bloquante);
    EXPECT_NE(boites[0].texte.find("Rien n'est chang"), std::string::npos) << boites[0].texte;
    EXPECT_NE(boites[0].texte.find("alpha.fe"), std::string::npos) << boites[0].texte;
    EXPECT_EQ(rep.lit("alpha.fe"), apres);
    EXPECT_STREQ(Table_Feuilles[0]->DATE, "14/12/2026");
    Commande(FT_CYCLE_ACQUISITION);
    for (int p = 1; p <= 3; ++p) EXPECT_DOUBLE_EQ(Table_Feuilles[0]->resultats[p], 10.0 * p) << p;

    // The same for a save threshold: in use only once the file holds it.
    const auto seuil = [this](const char* texte) {
        DialogueJoue joue([texte](HWND d) {
            Clic_Dialogue(d, 1084);  // records on threshold
            SetDlgItemTextA(d, 1085, texte);
            Clic_Dialogue(d, IDOK);
        });
        Commande(FT_TYPE_SAUVEGARDE);
    };
    pParam->Type_Sauvegarde_Traitement = 1;
    boites.clear();
    Simule_Disque_Plein(0);
    seuil("0.75");
    Simule_Disque_Plein(-1);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_NE(boites[0].texte.find("Rien n'est chang"), std::string::npos) << boites[0].texte;
    EXPECT_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, 0.0);
    EXPECT_EQ(pParam->Type_Sauvegarde_Traitement, 1);
    EXPECT_EQ(rep.lit("alpha.fe"), apres);
    boites.clear();
    seuil("0.75");
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, 0.75);
    EXPECT_EQ(pParam->Type_Sauvegarde_Traitement, 0);
    EXPECT_EQ(Lecteur_Profil(rep.fichier("alpha.fe"))("TRAITEMENT", "SEUIL_SAUVEGARDE"), "0.75");
}

TEST_F(FenetreFeuilles, RefusedMissingAndRelaySheetsAtStartUp) {
    // An unknown serial number: refused with the sheet box, the slot stays
    // free.  A missing file: told, not passed over.  Two sheets naming a
    // relay channel without a card driver: one message, both sheets open
    // with their relay out of use, and the program goes on.
    rep.ecrit("inconnu.fe", Feuille_Texte(2, REFERENCE_1, -1, "SN99"));
    rep.ecrit("relais1.fe", Feuille_Texte(2, REFERENCE_1, 3));
    rep.ecrit("relais2.fe", Feuille_Texte(2, REFERENCE_1, 0));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"inconnu.fe", "absent.fe", "relais1.fe", "relais2.fe"}));
    ASSERT_EQ(boites.size(), 3u);
    EXPECT_EQ(boites[0].titre, TITRE_ERREUR_FEUILLE);
    EXPECT_NE(boites[0].texte.find("inconnu.fe"), std::string::npos);
    EXPECT_NE(boites[1].texte.find(rep.fichier("absent.fe") + "\" : introuvable"), std::string::npos)
        << boites[1].texte;
    EXPECT_FALSE(boites[1].bloquante);
    EXPECT_NE(boites[2].texte.find("DIGIMETRIE PCI-TOR48"), std::string::npos);
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 2);
    EXPECT_EQ(Table_Feuilles[0]->active, 1);
    EXPECT_STREQ(Table_Feuilles[0]->nom_fe, "relais1");
    EXPECT_EQ(Table_Feuilles[0]->SEUIL_VOIE, -1);
    EXPECT_EQ(Table_Feuilles[1]->SEUIL_VOIE, -1);
    EXPECT_NE(rep.lit("relais1.fe").find("SEUIL_VOIE = 3"),
              std::string::npos);  // the file keeps it
}

// A cause present at every tick is told when it starts; one that flickers
// (a value near its limit) stays the same fault and is not told again; once
// it has stayed away, its end is told with its count, and a later return is
// a new fault.
TEST_F(FenetreFeuilles, ErrorBoxesOfTheCycleAreShownOncePerCause) {
    int64_t horloge = 1000;
    Regle_Horloge_Fautes([&] { return horloge; });
    rep.ecrit("beta.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"beta.fe"}));
    boites.clear();
    Niveau(2, -5000.0);
    for (int i = 0; i < 5; ++i, ++horloge) Commande(FT_CYCLE_ACQUISITION);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, "erreurV4");
    for (int i = 0; i < 20; ++i, ++horloge) {
        Niveau(2, i % 2 ? -5000.0 : 3.0);
        Commande(FT_CYCLE_ACQUISITION);
        Balaye_Fautes_Repetees();
    }
    EXPECT_EQ(boites.size(), 1u);  // flickering: the same fault
    Niveau(2, 3.0);
    horloge += EtatFautes::SILENCE;
    Commande(FT_CYCLE_ACQUISITION);
    Balaye_Fautes_Repetees();
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_NE(boites[1].texte.find("(15 "), std::string::npos) << boites[1].texte;
    EXPECT_NE(boites[1].texte.find("erreurV4"), std::string::npos) << boites[1].texte;
    EXPECT_FALSE(boites[1].bloquante);
    Niveau(2, -5000.0);
    Commande(FT_CYCLE_ACQUISITION);
    ASSERT_EQ(boites.size(), 3u);  // back after its end: told again
    EXPECT_EQ(boites[2].texte, "erreurV4");
    // The painting shows the value and opens no box.
    Repeint();
    EXPECT_EQ(boites.size(), 3u);
    Regle_Horloge_Fautes(nullptr);
}

// A line through two points of the same abscissa is no line: the sheet shows
// dashes, is told once until it clears ("erreur-valeur", a warning that does
// not wait), its relay claims nothing within thresholds, and its results
// file carries the record with the not-a-number text.
TEST_F(FenetreFeuilles, ADegenerateLineIsToldOnceRecordedAndItsRelayNotGreen) {
    ASSERT_NO_FATAL_FAILURE(Pose_Carte());
    const std::string plate =
        "NATURE_TRAITEMENT = 8\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"
        "AXE_AFFICH_INSTALL = 0\nPOINT_REF_1 = 2\nPOINT_REF_2 = 2\n";
    rep.ecrit("plate.fe", Feuille_Texte(3, plate, 4));
    rep.ecrit("droite.fe",
              Feuille_Texte(3,
                            "NATURE_TRAITEMENT = 8\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"
                            "AXE_AFFICH_INSTALL = 0\nPOINT_REF_1 = 1\nPOINT_REF_2 = 3\n"));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"droite.fe", "plate.fe"}));
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    ASSERT_EQ(Feuille_Affichee, 1);
    auto etat = [&] { return Etat_Voie(4); };
    for (int i = 0; i < 4; ++i) {
        Traces.clear();
        Commande(FT_CYCLE_ACQUISITION);
    }
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, "erreur-valeur\nplate");
    EXPECT_EQ(boites[0].titre, "Erreur");
    EXPECT_FALSE(boites[0].bloquante);
    const InstrioTrace t = Cellule(2, 570);
    EXPECT_EQ(t.primitive, INSTRIO_VALEUR_TEXTE);
    EXPECT_STREQ(t.texte, "---");
    EXPECT_DOUBLE_EQ(Cellule(2, 540).valeur, 3.0);  // the raw value is still a number
    // No result: the relay is not switched off as "within thresholds", and
    // its indicator shows dashes, neither green nor red.
    EXPECT_EQ(etat(), 1);
    EXPECT_TRUE(Texte_Dessine("Etat Relais"));
    bool voyant_tirets = false, voyant_vert = false;
    for (const InstrioTrace& r : Traces) {
        if (r.boite.left == 140 && r.boite.top == 413 && r.primitive == INSTRIO_RECTANGLE &&
            r.fond == RGB(0, 255, 0))
            voyant_vert = true;
        if ((r.primitive == INSTRIO_TEXTE || r.primitive == INSTRIO_TEXTE_HWND) &&
            r.boite.left == 142 && r.boite.top == 415 && std::strcmp(r.texte, "---") == 0)
            voyant_tirets = true;
    }
    EXPECT_TRUE(voyant_tirets);
    EXPECT_FALSE(voyant_vert);
    Capture("feuilles_droite_indefinie");

    // Its results file takes the record, with the numbers that are none.
    Jour(14, 12, 2026);
    Fichier_Jour("JOUR.TXT", "JOUR.TXT", "JOUR.TXT");
    Feuille_Courante = Feuille_Affichee;
    Commande(FT_OUVRE_FICHIER_JOUR);
    Commande(FT_ENTETE_RESULTATS);
    Table_Feuilles[1]->SEUIL_SAUVEGARDE = 100.0;
    Commande(FT_TEST_SEUIL_SAUVEGARDE);
    EXPECT_EQ(pParam->Seuil_Depasse, 1);
    Commande(FT_ECRIT_RESULTATS);
    const std::string fichier = rep.lit("JOUR_14_12_2026_plate.TXT");
    EXPECT_NE(fichier.find("\n1\t14/12/2026\t12:00:00\t"), std::string::npos) << fichier;
    EXPECT_NE(fichier.find("\t1.#QNAN\t"), std::string::npos) << fichier;

    // The line through points 1 and 3 (X 10 and 30, levels 1.5 and 4.5)
    // passes through point 2 (X 20, level 3.0); it says nothing.
    EXPECT_NEAR(Table_Feuilles[0]->resultats[2], 0.0, 1e-12);
    Choisit(0);
    Traces.clear();
    Commande(FT_CYCLE_ACQUISITION);
    EXPECT_EQ(Cellule(2, 570).primitive, INSTRIO_VALEUR);
    EXPECT_NEAR(Cellule(2, 570).valeur, 0.0, 1e-12);
    EXPECT_EQ(boites.size(), 1u);
    // Closed, its fault is over, told with its count; opened again, the
    // sheet is told again.
    Choisit(1);
    Commande(FT_FERMER_FEUILLE);
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_NE(boites[1].texte.find("erreur-valeur\nplate"), std::string::npos) << boites[1].texte;
    EXPECT_NE(boites[1].texte.find("(5 "), std::string::npos) << boites[1].texte;
    Choisira("plate.fe");
    Commande(FT_OUVRIR_FEUILLE);
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    Commande(FT_CYCLE_ACQUISITION);
    ASSERT_EQ(boites.size(), 3u);
    EXPECT_EQ(boites[2].texte, "erreur-valeur\nplate.fe");
}

// Three aligned reference points (and a mean plane over aligned points)
// define no plane: told once per sheet, naming the points.
TEST_F(FenetreFeuilles, AnUndefinedPlaneIsToldNamingItsPoints) {
    // The points lie at X 10 p, Y 0: all on one line.
    rep.ecrit("plan.fe", Feuille_Texte(4, "NATURE_TRAITEMENT = 5\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"
                                          "POINT_A = 1\nPOINT_B = 2\nPOINT_C = 4\n"));
    rep.ecrit("moyen.fe", Feuille_Texte(4, "NATURE_TRAITEMENT = 4\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"plan.fe", "moyen.fe"}));
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    for (int i = 0; i < 3; ++i) Commande(FT_CYCLE_ACQUISITION);
    ASSERT_EQ(boites.size(), 2u);
    for (const BoiteMessageVue& b : boites) {
        EXPECT_FALSE(b.bloquante);
        EXPECT_EQ(b.titre, TITRE_ERREUR_FEUILLE);
    }
    EXPECT_EQ(boites[0].texte,
              "Feuille plan : les points de r\xe9" "f\xe9rence 1, 2, 4 sont align\xe9s ; le plan de "
              "r\xe9" "f\xe9rence n'est pas d\xe9" "fini, la feuille n'a pas de r\xe9sultat.");
    EXPECT_NE(boites[1].texte.find("Feuille moyen : tous ses points sont align"), std::string::npos)
        << boites[1].texte;
    for (int p = 1; p <= 4; ++p) EXPECT_FALSE(Valeur_Valide(Table_Feuilles[0]->resultats[p])) << p;
}

// Sheet files refused at start-up: a mean whose list disagrees with its
// count, a file cut before its processing.  Nobody is there to answer: each is
// told by a warning that names the file and the key, and the others load.
TEST_F(FenetreFeuilles, SheetsRefusedAtStartUpAreToldWithoutWaiting) {
    rep.ecrit("moyenne.fe", Feuille_Texte(4, "NATURE_TRAITEMENT = 3\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"
                                             "NB_POINTS_MOYENNE = 3\nPOINTS_CONSIDERES = 1;2;2\n"));
    std::string coupee = Feuille_Texte(3, REFERENCE_1);
    coupee.resize(coupee.find("[TRAITEMENT]"));
    rep.ecrit("coupee.fe", coupee);
    rep.ecrit("beta.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"moyenne.fe", "coupee.fe", "beta.fe"}));
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 1);
    EXPECT_STREQ(Table_Feuilles[0]->nom_fe, "beta");
    ASSERT_EQ(boites.size(), 2u);
    for (const BoiteMessageVue& b : boites) {
        EXPECT_FALSE(b.bloquante);
        EXPECT_EQ(b.titre, TITRE_ERREUR_FEUILLE);
    }
    EXPECT_NE(boites[0].texte.find(rep.fichier("moyenne.fe") + "\", cl\xe9 POINTS_CONSIDERES : le point 2 est cit\xe9 deux fois"),
              std::string::npos)
        << boites[0].texte;
    EXPECT_NE(boites[1].texte.find(rep.fichier("coupee.fe") + "\" : la section [TRAITEMENT] manque"),
              std::string::npos)
        << boites[1].texte;
    // Opened by the operator, the same file is refused by a box he answers.
    Choisira("coupee.fe");
    Commande(FT_OUVRIR_FEUILLE);
    ASSERT_EQ(boites.size(), 3u);
    EXPECT_TRUE(boites[2].bloquante);
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 1);
}

// A start-up sheet whose graph colour or slab is refused loads, computes and
// records; the keys that only draw take their default and are named in the
// warning, which waits for nobody.
TEST_F(FenetreFeuilles, ASheetWithARefusedDisplayOnlyKeyLoadsAndRecords) {
    std::string texte = Feuille_Texte(3, REFERENCE_1);
    texte.replace(texte.find("TYPE_GRAPHIQUE = 0\nCOULEUR_GRAPHIQUE = 1\n"),
                  std::string("TYPE_GRAPHIQUE = 0\nCOULEUR_GRAPHIQUE = 1\n").size(),
                  "TYPE_GRAPHIQUE = 3\nCOULEUR_GRAPHIQUE = vert\nCENTRE = 0;0;nan\nRAYON = 5\n");
    rep.ecrit("alpha.fe", texte);
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 1);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_FALSE(boites[0].bloquante);
    EXPECT_NE(boites[0].texte.find(rep.fichier("alpha.fe")), std::string::npos) << boites[0].texte;
    EXPECT_NE(boites[0].texte.find("COULEUR_GRAPHIQUE CENTRE"), std::string::npos) << boites[0].texte;
    EXPECT_EQ(Table_Feuilles[0]->RAYON, 5.0);
    EXPECT_EQ(Table_Feuilles[0]->CENTRE[0], 0.0);

    Enregistrement_Synchrone();
    Jour(14, 12, 2026);
    Fichier_Jour("MESURES_14_12_2026.TXT", "MESURES_14_12_2026.TXT", "MESURES.TXT");
    Commande(FT_CYCLE_ACQUISITION);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    EXPECT_NE(rep.lit("MESURES_14_12_2026_alpha.TXT").find("\n1\t"), std::string::npos);
    Commande(FT_FERMER_FEUILLE);
}

// Start-up sheets that cannot be read (a device's name, a folder, an empty
// file, a file whose values are not finite or absurd) are each told without
// waiting, naming the file and why; the others load, and a line sheet
// refused never drives its relay.
TEST_F(FenetreFeuilles, StartUpSheetsThatCannotBeReadAreToldEachAndDriveNothing) {
    ASSERT_NO_FATAL_FAILURE(Pose_Carte());
    ASSERT_TRUE(CreateDirectoryA(rep.fichier("dossier.fe").c_str(), nullptr));
    rep.ecrit("vide.fe", "");
    const std::string droite =
        "NATURE_TRAITEMENT = 8\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"
        "AXE_AFFICH_INSTALL = 0\nPOINT_REF_1 = 1\nPOINT_REF_2 = 3\n";
    std::string infinie = Feuille_Texte(3, droite, 5);
    infinie.replace(infinie.find("Point_2_Z = 0;"), 13, "Point_2_Z = 1.#INF");
    rep.ecrit("infinie.fe", infinie);
    std::string nature = Feuille_Texte(3, REFERENCE_1);
    nature.replace(nature.find("NATURE_TRAITEMENT = 2"), 21, "NATURE_TRAITEMENT = 99");
    rep.ecrit("nature.fe", nature);
    std::string seuil = Feuille_Texte(3, REFERENCE_1 + "SEUIL_SAUVEGARDE = nan\n");
    rep.ecrit("seuil.fe", seuil);
    rep.ecrit("beta.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(
        Ouvre({"CON.fe", "dossier.fe", "vide.fe", "infinie.fe", "nature.fe", "seuil.fe", "beta.fe"}));
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 1);
    EXPECT_STREQ(Table_Feuilles[0]->nom_fe, "beta");
    const struct {
        const char* fichier;
        const char* cause;
    } attendus[] = {
        {"CON.fe", "\" : c'est un nom de p\xe9riph\xe9rique"},
        {"dossier.fe", "\" : c'est un dossier"},
        {"vide.fe", "\", cl\xe9 NB_POINTS : la feuille n'a aucun point"},
        {"infinie.fe", "\", cl\xe9 POINT_2_Z : \"1.#INF\" n'est pas une valeur permise"},
        {"nature.fe", "\", cl\xe9 NATURE_TRAITEMENT : \"99\" n'est pas une valeur permise"},
        {"seuil.fe", "\", cl\xe9 SEUIL_SAUVEGARDE : \"nan\" n'est pas une valeur permise"},
    };
    ASSERT_EQ(boites.size(), std::size(attendus));
    for (std::size_t i = 0; i < std::size(attendus); ++i) {
        SCOPED_TRACE(attendus[i].fichier);
        EXPECT_FALSE(boites[i].bloquante);
        EXPECT_EQ(boites[i].titre, TITRE_ERREUR_FEUILLE);
        EXPECT_NE(boites[i].texte.find(rep.fichier(attendus[i].fichier) + attendus[i].cause),
                  std::string::npos)
            << boites[i].texte;
    }
    // The refused line sheet's channel is never switched on, whatever the
    // levels do.
    for (double niveau : {3.0, 50.0, -50.0}) {
        Niveau(2, niveau);
        Commande(FT_CYCLE_ACQUISITION);
        EXPECT_NE(Etat_Voie(5), 1) << niveau;
    }
}

// A result that rounds to zero at the table's 5 decimals is shown as zero.
TEST_F(FenetreFeuilles, ATinyNegativeResultIsShownAsZero) {
    rep.ecrit("beta.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"beta.fe"}));
    Niveau(1, 0.1 + 0.2);
    Niveau(2, 0.3);  // 0.3 - (0.1 + 0.2) = -5.55e-17
    Traces.clear();
    Commande(FT_CYCLE_ACQUISITION);
    ASSERT_LT(Table_Feuilles[0]->resultats[2], 0.0);
    const InstrioTrace t = Cellule(2, 570);
    EXPECT_EQ(t.primitive, INSTRIO_VALEUR);
    EXPECT_EQ(t.valeur, 0.0);
    EXPECT_FALSE(std::signbit(t.valeur));
}

// A reference line through points 1 and 3 of three, thresholds -1 and 2,
// relay channel 5.
const std::string DIGUE = [] {
    std::string texte = Feuille_Texte(3,
                                      "NATURE_TRAITEMENT = 8\nREF_TRAITEMENT = 0\nAXE_CALCUL = 2\n"
                                      "AXE_AFFICH_INSTALL = 0\nPOINT_REF_1 = 1\nPOINT_REF_2 = 3\n",
                                      5);
    return texte.replace(texte.find("[OPTION_GRAPHIQUE]\n"), 19,
                         "[OPTION_GRAPHIQUE]\nSEUIL_BAS = -1\nSEUIL_HAUT = 2\n");
}();

TEST_F(FenetreFeuilles, RelayOfALineSheetThatIsNotDisplayedFollowsItsThresholds) {
    ASSERT_NO_FATAL_FAILURE(Pose_Carte());
    rep.ecrit("digue.fe", DIGUE);
    rep.ecrit("autre.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"digue.fe", "autre.fe"}));
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    ASSERT_EQ(Table_Feuilles[0]->SEUIL_VOIE, 5);
    ASSERT_NE(Feuille_Affichee, 0);  // the line sheet is not the one shown
    auto etat = [&] { return Etat_Voie(5); };
    struct Cas {
        double niveau_2;  // point 2's level; the line gives 3.0 there
        int relais;
    };
    // Above by exactly the high threshold: not counted; beyond: on; back
    // inside: off; below the low threshold: on.
    for (const Cas& c : {Cas{3.0, 0}, Cas{5.0, 0}, Cas{5.01, 1}, Cas{3.5, 0}, Cas{1.9, 1}}) {
        Niveau(2, c.niveau_2);
        Commande(FT_CYCLE_ACQUISITION);
        EXPECT_EQ(etat(), c.relais) << c.niveau_2;
        EXPECT_EQ(Table_Feuilles[0]->nb_hors_seuils, c.relais);
    }
    EXPECT_TRUE(boites.empty());
    // Shown, the line sheet draws its graph: a segment per pair of points,
    // the threshold lines, the relay indicator red.
    Choisit(0);
    Traces.clear();
    Commande(FT_CYCLE_ACQUISITION);
    EXPECT_TRUE(Texte_Dessine("Etat Relais"));
    EXPECT_EQ(etat(), 1);
    Capture("feuilles_graphe_2d");

    // The high threshold typed in place; a click elsewhere validates it.
    auto clic = [&](int x, int y) {
        SendMessageA(fenetre, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    };
    clic(430, 395);
    HWND edit = GetDlgItem(fenetre, FT_EDIT_SEUIL);
    ASSERT_NE(edit, nullptr);
    char t[32] = {};
    GetWindowTextA(edit, t, sizeof t);
    EXPECT_STREQ(t, "2.");
    SetWindowTextA(edit, "0.5");
    clic(10, 10);
    EXPECT_EQ(GetDlgItem(fenetre, FT_EDIT_SEUIL), nullptr);
    EXPECT_TRUE(boites.empty());
    // Point 2 at +0.6 is now beyond the high threshold.
    Niveau(2, 3.6);
    Commande(FT_CYCLE_ACQUISITION);
    EXPECT_EQ(etat(), 1);
    // A low threshold not below the high one is refused, the value kept.
    clic(710, 395);
    edit = GetDlgItem(fenetre, FT_EDIT_SEUIL);
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "0.5");
    clic(710, 395);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, D3[43]);
    EXPECT_EQ(GetDlgItem(fenetre, FT_EDIT_SEUIL), nullptr);
    Niveau(2, 3.0);
    Commande(FT_CYCLE_ACQUISITION);
    EXPECT_EQ(etat(), 0);  // -1 kept: 0 is inside
}

// A threshold typed that is no number as a whole (an overflow, a value that
// is not finite, a decimal comma) is refused with a box naming it, never read
// as 0: as a high threshold 0 would switch the relay on.  The old threshold
// stays, and so does the relay.
TEST_F(FenetreFeuilles, TypedThresholdsThatAreNoNumbersAreRefusedAndTheOldKept) {
    ASSERT_NO_FATAL_FAILURE(Pose_Carte());
    rep.ecrit("digue.fe", DIGUE);
    ASSERT_NO_FATAL_FAILURE(Ouvre({"digue.fe"}));
    Choisit(0);
    Niveau(2, 3.5);  // +0.5 on the line: inside
    Commande(FT_CYCLE_ACQUISITION);
    ASSERT_EQ(Etat_Voie(5), 0);
    auto clic = [&](int x, int y) { SendMessageA(fenetre, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); };
    const struct {
        int x;  // the box: 430 the high threshold, 710 the low one
        const char* texte;
        const char* cle;
    } cas[] = {{430, "1e999", "SEUIL_HAUT"}, {430, "inf", "SEUIL_HAUT"}, {430, "0,25", "SEUIL_HAUT"},
               {430, "", "SEUIL_HAUT"},      {710, "-1e999", "SEUIL_BAS"}, {710, "nan", "SEUIL_BAS"},
               // Beyond the sheet file's bounds of its thresholds.
               {430, "2e9", "SEUIL_HAUT [-1e+009 ; 1e+009]"}, {710, "-1e300", "SEUIL_BAS [-1e+009 ; 1e+009]"},
               {430, "3 mm", "SEUIL_HAUT"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        boites.clear();
        clic(c.x, 395);
        HWND edit = GetDlgItem(fenetre, FT_EDIT_SEUIL);
        ASSERT_NE(edit, nullptr);
        SetWindowTextA(edit, c.texte);
        clic(10, 10);
        EXPECT_EQ(GetDlgItem(fenetre, FT_EDIT_SEUIL), nullptr);
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_NE(boites[0].texte.find(std::string(": ") + c.cle), std::string::npos) << boites[0].texte;
        Commande(FT_CYCLE_ACQUISITION);
        EXPECT_EQ(Etat_Voie(5), 0);
        EXPECT_EQ(Table_Feuilles[0]->nb_hors_seuils, 0);
    }
    // The old thresholds in force: beyond 2, on.
    Niveau(2, 5.1);
    Commande(FT_CYCLE_ACQUISITION);
    EXPECT_EQ(Etat_Voie(5), 1);
}

// The operator in the save-type dialog a timer finds: the threshold button,
// `saisi` typed, then OK; what the box then shows, and whether the dialog
// stayed open (then cancelled).
struct SeuilTape {
    const char* saisi = nullptr;
    std::string montre;
    bool ouvert = false;
};
SeuilTape Seuil_Tape;
void Tape_Seuil(const char* saisi) {
    Seuil_Tape = SeuilTape{saisi, "", false};
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND d = Dialogue_Du_Fil();
        if (!d) return;
        KillTimer(nullptr, id);
        SendMessageA(d, WM_COMMAND, 1084, 0);
        SetDlgItemTextA(d, 1085, Seuil_Tape.saisi);
        SendMessageA(d, WM_COMMAND, IDOK, 0);
        Seuil_Tape.ouvert = IsWindow(d) && IsWindowVisible(d);
        char lu[32] = {};
        GetDlgItemTextA(d, 1085, lu, sizeof lu);
        Seuil_Tape.montre = lu;
        if (Seuil_Tape.ouvert) SendMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
}

// The save threshold typed as an operator may type it, then the next start
// (the sheet read again from its file as a start-up sheet): a threshold is
// either refused in the dialog (it stays open, the threshold in force shown
// again, named with the bounds of the sheet file) or written and read back
// equal.  A negative threshold or one beyond a billion, which the sheet
// file's reader refuses, would have dropped the whole sheet at the restart.
TEST_F(FenetreFeuilles, SaveThresholdTypedIsRefusedOrReadBackEqualAtTheNextStart) {
    std::string texte = Feuille_Texte(3, REFERENCE_1);
    texte.replace(texte.find("[TRAITEMENT]\n"), 13, "[TRAITEMENT]\nSEUIL_SAUVEGARDE = 0.5\n");
    const struct {
        const char* saisi;
        bool pris;
        double valeur;
    } cas[] = {{"-1", false, 0},      {"2e9", false, 0},        {"1e300", false, 0}, {"1,5", false, 0},
               {"5 mm", false, 0},    {"", false, 0},           {"1 ; mm", false, 0}, {"0.75", true, 0.75},
               {"1e9", true, 1e9},    {"0", true, 0.0},         {"0.12345678912", true, 0.12345678912}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string("\"") + c.saisi + "\"");
        rep.ecrit("alpha.fe", texte);
        ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
        Feuille_Courante = 0;
        ASSERT_DOUBLE_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, 0.5);
        boites.clear();
        Tape_Seuil(c.saisi);
        pParam->Type_Sauvegarde_Traitement = 1;
        Commande(FT_TYPE_SAUVEGARDE);
        if (c.pris) {
            EXPECT_TRUE(boites.empty()) << boites[0].texte;
            EXPECT_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, c.valeur);
        } else {
            EXPECT_TRUE(Seuil_Tape.ouvert);
            ASSERT_EQ(boites.size(), 1u);
            EXPECT_NE(boites[0].texte.find("SEUIL_SAUVEGARDE [0 ; 1e+009]"), std::string::npos) << boites[0].texte;
            EXPECT_EQ(Seuil_Tape.montre, "0.5");
            EXPECT_DOUBLE_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, 0.5);
        }
        const double en_usage = Table_Feuilles[0]->SEUIL_SAUVEGARDE;
        // The next start: the window and its sheets made again from the file.
        DestroyWindow(hWndFeuilleTraitement);
        hWndFeuilleTraitement = nullptr;
        Raz_Feuilles(false);
        boites.clear();
        ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
        EXPECT_TRUE(boites.empty()) << boites[0].texte;
        ASSERT_EQ(Table_Feuilles[0]->active, 1);
        EXPECT_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, en_usage);
        DestroyWindow(hWndFeuilleTraitement);
        hWndFeuilleTraitement = nullptr;
        Raz_Feuilles(false);
    }
}

// The save-type dialog refuses a threshold that is no number as a whole and
// stays open: nothing is taken, nothing is written to the sheet file.
TEST_F(FenetreFeuilles, SaveTypeDialogRefusesWhatIsNoNumber) {
    std::string texte = Feuille_Texte(3, REFERENCE_1);
    texte.replace(texte.find("[TRAITEMENT]\n"), 13, "[TRAITEMENT]\nSEUIL_SAUVEGARDE = 0.5\n");
    rep.ecrit("alpha.fe", texte);
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    Feuille_Courante = 0;
    ASSERT_DOUBLE_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, 0.5);
    const std::string avant = rep.lit("alpha.fe");
    for (const char* t : {"1e999", "-inf", "nan", "0,75", "0.75 mm", "", "-1", "2e9"}) {
        SCOPED_TRACE(t);
        boites.clear();
        Tape_Seuil(t);
        pParam->Type_Sauvegarde_Traitement = 1;
        Commande(FT_TYPE_SAUVEGARDE);
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_NE(boites[0].texte.find(": SEUIL_SAUVEGARDE"), std::string::npos) << boites[0].texte;
        EXPECT_EQ(Seuil_Tape.montre, "0.5");  // the threshold in force shown again
        EXPECT_DOUBLE_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, 0.5);
        EXPECT_EQ(pParam->Type_Sauvegarde_Traitement, 1);
        EXPECT_EQ(rep.lit("alpha.fe"), avant);
    }
}

TEST_F(FenetreFeuilles, ReplayOfAThreeRecordFileInSteps) {
    // A daily result file in the recording's form: two header lines, the
    // units with the networks, the titles, three records.
    std::string fichier =
        "P\xe9riode d'\xe9" "chantillonage\t1.0 s\tH  LOCAL\t\nP\xe9riode de sauvegarde\t60.0 s\n"
        "\t\t\tRESEAUX 1\t(mm)\t(RMS)\t(mm)\t(RMS)\t\n"
        "NUMERO\tDate \tHeure \t\tD_HLS01\tE_D_HLS01\tD_HLS02\tE_D_HLS02\t\n";
    const char* niveaux[3][3] = {{"14:07:09", "1.", "3.5"}, {"14:08:09", "2.", "2.5"},
                                 {"14:09:09", "3.", "0.5"}};
    for (int k = 0; k < 3; ++k)
        fichier += std::to_string(k + 1) + "\t05/03/2024\t" + niveaux[k][0] + "\t\t" +
                   niveaux[k][1] + "\t0.\t" + niveaux[k][2] + "\t0.\t\n";
    rep.ecrit("MESURES_05_03_2024.TXT", fichier);
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    pParam->Mode_Simulation_Fichier = 1;
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 1);
    // The day's results file of the sheet, recording, its menu item checked.
    ParamBlock* p = pParam;
    Jour(5, 3, 2024);
    Fichier_Jour("REJEU.TXT", "REJEU.TXT", "REJEU.TXT");
    Commande(FT_OUVRE_FICHIER_JOUR);
    Commande(FT_ENTETE_RESULTATS);
    CheckMenuItem(Etat().Menu_Feuilles, FT_ENREGISTREMENT_RESULTATS, MF_BYCOMMAND | MF_CHECKED);
    const std::string resultats = "REJEU_05_03_2024_alpha.TXT";

    // The file given at start-up; chosen twice, the buttons are made once.
    auto boutons = [&] {
        int n = 0;
        for (HWND b = FindWindowExA(fenetre, nullptr, "BUTTON", nullptr); b;
             b = FindWindowExA(fenetre, b, "BUTTON", nullptr))
            ++n;
        return n;
    };
    for (int fois = 0; fois < 2; ++fois) {
        Fichier_Relecture_Demarrage(rep.fichier("MESURES_05_03_2024.TXT").c_str());
        Commande(FT_LECTURE_FICHIER_SIMUL);
    }
    EXPECT_EQ(boutons(), 4);
    ASSERT_GT(p->Enregistrement_Simulation, 0);
    EXPECT_EQ(p->Debut_Enregistrement_Simulation, p->Enregistrement_Simulation);
    // The file replayed is the program's while it replays it: no chooser
    // writes into it.
    EXPECT_NE(Fichier_Du_Programme(rep.fichier("mesures_05_03_2024.txt")).qui.find("en relecture"), std::string::npos);
    // " Bouclage " sets the loop and starts nothing.
    HWND bouclage = GetDlgItem(fenetre, FT_BOUCLAGE);
    ASSERT_NE(bouclage, nullptr);
    const int avant_bouclage = p->Enregistrement_Simulation;
    SendMessageA(bouclage, BM_CLICK, 0, 0);
    EXPECT_EQ(p->Simulation_En_Boucle, 1);
    EXPECT_EQ(p->Enregistrement_Simulation, avant_bouclage);
    SendMessageA(bouclage, BM_CLICK, 0, 0);
    EXPECT_EQ(p->Simulation_En_Boucle, 0);

    for (int k = 0; k < 3; ++k) {
        Commande(FT_PAS_A_PAS);
        EXPECT_DOUBLE_EQ(Tab_Reseaux[1]->capteur[1].valeur[1], std::stod(niveaux[k][1]));
        EXPECT_NEAR(Table_Feuilles[0]->resultats[2],
                    std::stod(niveaux[k][2]) - std::stod(niveaux[k][1]), 1e-9);
        EXPECT_NE(rep.lit(resultats).find(std::string("\n\t05/03/2024\t") + niveaux[k][0] + "\t"),
                  std::string::npos)
            << k;
    }
    // The fourth step reaches the end: the file is closed, the sheet still
    // recording; the fifth does nothing.
    Commande(FT_PAS_A_PAS);
    EXPECT_EQ(p->Enregistrement_Simulation, -1);
    EXPECT_EQ(Table_Feuilles[0]->fichier_resultats, nullptr);
    EXPECT_EQ(Table_Feuilles[0]->enregistrement, 1);
    const std::string fin = rep.lit(resultats);
    Commande(FT_PAS_A_PAS);
    EXPECT_EQ(rep.lit(resultats), fin);
    EXPECT_TRUE(DeleteFileA(rep.fichier(resultats).c_str()));
    EXPECT_TRUE(boites.empty());
    pParam->Mode_Simulation_Fichier = 0;
}

// A replayed file whose header lacks the installation's network is refused:
// the replay does not start and the error log names the file and why, in
// the operator's language.
TEST_F(FenetreFeuilles, ReplayOfAFileWithoutTheNetworkIsLoggedInTheOperatorsLanguage) {
    rep.ecrit("AUTRE.TXT",
              "\t\t\tRESEAUX 2\t(mm)\t\nNUMERO\tDate \tHeure "
              "\t\tD_HLS01\t\n1\t05/03/2024\t14:00\t\t1.\t\n");
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    pParam->Mode_Simulation_Fichier = 1;
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 1);
    const std::string chemin = rep.fichier("AUTRE.TXT");
    const struct {
        WORD langue;
        std::string ligne;
    } cas[] = {
        {LANGUE_FRANCAIS, "Relecture du fichier \"" + chemin +
                              "\" : le r\xe9seau 1 de l'installation n'est pas dans l'en-t\xeate "
                              "(\"RESEAUX 1\" absent)"},
        {LANGUE_ANGLAIS,
         "Replay of the file \"" + chemin +
             "\": network 1 of the installation is not in the header (no \"RESEAUX 1\")"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.langue);
        Langue_Courante = c.langue;
        DeleteFileA(rep.fichier("erreur.log").c_str());
        Fichier_Relecture_Demarrage(chemin.c_str());
        Commande(FT_LECTURE_FICHIER_SIMUL);
        EXPECT_EQ(pParam->Enregistrement_Simulation, -1);
        const std::string journal = rep.lit("erreur.log");
        EXPECT_NE(journal.find(c.ligne), std::string::npos) << journal;
    }
    Langue_Courante = LANGUE_FRANCAIS;
    EXPECT_TRUE(boites.empty());
    pParam->Mode_Simulation_Fichier = 0;
}

TEST_F(FenetreFeuilles, SaveTypeDialogKeepsTheParsedThreshold) {
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    Feuille_Courante = 0;
    static std::string montre;
    static int etat_edit = -1;
    // Typed with spaces and a trailing zero: the file keeps the number.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND d = Dialogue_Du_Fil();
        if (!d) return;
        KillTimer(nullptr, id);
        char t[32] = {};
        GetDlgItemTextA(d, 1085, t, sizeof t);
        montre = t;
        SendMessageA(d, WM_COMMAND, 1084, 0);
        etat_edit = IsWindowEnabled(GetDlgItem(d, 1085)) ? 1 : 0;
        SetDlgItemTextA(d, 1085, " 0.750 ");
        SendMessageA(d, WM_COMMAND, IDOK, 0);
    });
    pParam->Type_Sauvegarde_Traitement = 1;
    Commande(FT_TYPE_SAUVEGARDE);
    EXPECT_EQ(montre, "0");  // the threshold in use, shown whole
    EXPECT_EQ(etat_edit, 1);
    EXPECT_EQ(pParam->Type_Sauvegarde_Traitement, 0);
    EXPECT_DOUBLE_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, 0.75);
    char lu[32] = {};
    GetPrivateProfileStringA("TRAITEMENT", "SEUIL_SAUVEGARDE", "", lu, sizeof lu,
                             rep.fichier("alpha.fe").c_str());
    EXPECT_STREQ(lu, "0.75");
    // Cancel puts the threshold and the type back.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND d = Dialogue_Du_Fil();
        if (!d) return;
        KillTimer(nullptr, id);
        SendMessageA(d, WM_COMMAND, 1086, 0);
        SendMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
    Commande(FT_TYPE_SAUVEGARDE);
    EXPECT_EQ(pParam->Type_Sauvegarde_Traitement, 0);
    EXPECT_DOUBLE_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, 0.75);
    // Not during a recording.
    pParam->Sauvegarde_Active = 1;
    Commande(FT_TYPE_SAUVEGARDE);
    pParam->Sauvegarde_Active = 0;
    EXPECT_TRUE(boites.empty());
}

TEST_F(FenetreFeuilles, OnePointOverItsThresholdMakesEveryRecordingSheetWrite) {
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    rep.ecrit("beta.fe", Feuille_Texte(4, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe", "beta.fe"}));
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    ParamBlock* p = pParam;
    Jour(14, 12, 2026);
    Fichier_Jour("JOUR.TXT", "JOUR.TXT", "JOUR.TXT");
    // Each sheet shown in turn gets its day's file and its header.
    for (int s = 0; s < 2; ++s) {
        Choisit(s);
        Feuille_Courante = Feuille_Affichee;
        Commande(FT_OUVRE_FICHIER_JOUR);
        Commande(FT_ENTETE_RESULTATS);
    }
    const char* fichiers[2] = {"JOUR_14_12_2026_alpha.TXT", "JOUR_14_12_2026_beta.TXT"};
    Commande(FT_CYCLE_ACQUISITION);
    for (int s = 0; s < 2; ++s) {
        Table_Feuilles[s]->SEUIL_SAUVEGARDE = 100.0;
        EXPECT_EQ(Table_Feuilles[s]->enregistrement, 1);
    }
    Commande(FT_TEST_SEUIL_SAUVEGARDE);
    EXPECT_EQ(p->Seuil_Depasse, 0);
    // Beta's last point (4.5 above its reference) reaches beta's threshold.
    Table_Feuilles[1]->SEUIL_SAUVEGARDE = 4.5;
    Commande(FT_TEST_SEUIL_SAUVEGARDE);
    EXPECT_EQ(p->Seuil_Depasse, 1);
    Commande(FT_ECRIT_RESULTATS);
    EXPECT_NE(rep.lit(fichiers[0]).find("\n1\t14/12/2026\t12:00:00\t0.\t1.5\t3.\t\n"),
              std::string::npos)
        << rep.lit(fichiers[0]);
    EXPECT_NE(rep.lit(fichiers[1]).find("\n1\t14/12/2026\t12:00:00\t0.\t1.5\t3.\t4.5\t\n"),
              std::string::npos)
        << rep.lit(fichiers[1]);
    EXPECT_TRUE(boites.empty());
}

TEST_F(FenetreFeuilles, DestroyedDuringARecordingLeavesNoSheetBehind) {
    rep.ecrit("alpha.fe", Feuille_Texte(10, INITIALES));
    rep.ecrit("beta.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe", "beta.fe"}));
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    pParam->Sauvegarde_Active = 1;
    const HWND liste = Etat().hWndListeFeuilles;
    DestroyWindow(fenetre);
    EXPECT_EQ(hWndFeuilleTraitement, nullptr);
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 0);
    // Nothing of the window is left: its list went with it, and its state.
    EXPECT_FALSE(IsWindow(liste));
    EXPECT_EQ(Etat_Feuilles(fenetre), nullptr);
    for (int s = 0; s < NB_FEUILLES; ++s) EXPECT_EQ(Table_Feuilles[s]->active, 0) << s;
}

TEST_F(FenetreFeuilles, ASheetWrittenByTheProgramReadsBackIdentically) {
    rep.ecrit("alpha.fe", Feuille_Texte(10, INITIALES));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 1);
    const SheetRecord& lu = *Table_Feuilles[0];
    // The wizard's save of the slot into a new file, then read back in a
    // free slot: same definition, and written again the same bytes.
    Feuille_Courante = 0;
    const std::string copie = rep.fichier("copie.fe");
    ASSERT_TRUE(Ecriture_Fichier_Feuille(copie.c_str()));
    const std::string texte = rep.lit("copie.fe");
    Feuille_Courante = 5;
    ASSERT_TRUE(Nomme_Feuille(*Table_Feuilles[5], copie.c_str(), "copie.fe"));
    ASSERT_TRUE(Lecture_Fichier_Feuille(fenetre, copie.c_str(), VarianteLecture::Ouverture));
    const SheetRecord& relu = *Table_Feuilles[5];
    EXPECT_EQ(relu.NB_POINTS, lu.NB_POINTS);
    EXPECT_EQ(relu.NATURE_TRAITEMENT, lu.NATURE_TRAITEMENT);
    EXPECT_EQ(relu.REF_TRAITEMENT, lu.REF_TRAITEMENT);
    EXPECT_EQ(relu.AXE_CALCUL, lu.AXE_CALCUL);
    EXPECT_STREQ(relu.DATE, lu.DATE);
    for (int p = 1; p <= lu.NB_POINTS; ++p) {
        EXPECT_DOUBLE_EQ(relu.PREMIERE_VALEUR[p], lu.PREMIERE_VALEUR[p]) << p;
        for (int a = 0; a < 3; ++a) {
            EXPECT_DOUBLE_EQ(relu.points[p].axes[a].offset_axe, lu.points[p].axes[a].offset_axe);
            const SensorTerm& t = relu.points[p].axes[a].termes[1];
            const SensorTerm& u = lu.points[p].axes[a].termes[1];
            EXPECT_EQ(t.capteur, u.capteur);
            EXPECT_EQ(t.reseau, u.reseau);
            EXPECT_EQ(t.signe, u.signe);
            EXPECT_STREQ(t.nom_capteur, u.nom_capteur);
        }
    }
    const std::string seconde = rep.fichier("seconde.fe");
    ASSERT_TRUE(Ecriture_Fichier_Feuille(seconde.c_str()));
    EXPECT_EQ(rep.lit("seconde.fe"), texte);
    Raz_Feuille(*Table_Feuilles[5]);
}

TEST_F(FenetreFeuilles, OpenedSheetsCopiesAndANewSheet) {
    rep.ecrit("alpha.fe", Feuille_Texte(10, INITIALES));
    rep.ecrit("beta.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    // Opened from the chooser: listed with its extension, displayed.
    Choisira("beta.fe");
    Commande(FT_OUVRIR_FEUILLE);
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    EXPECT_EQ(Feuille_Affichee, 1);
    EXPECT_STREQ(Table_Feuilles[1]->nom_fe, "beta.fe");
    EXPECT_EQ(Entree_Liste(1), "beta.fe");
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 1);
    // A cancelled open changes nothing.
    Choisira("");
    Commande(FT_OUVRIR_FEUILLE);
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 2);

    // "Copier Feuille Sauvegardée" cancelled: wizard page 1 on a copy of the
    // displayed sheet in the next free slot, which stays inactive.
    Commande(FT_COPIER_FEUILLE_SAUVEGARDEE);
    EXPECT_NE(hWndPointMesureVisu, nullptr);
    EXPECT_EQ(Feuille_Courante, 2);
    EXPECT_EQ(Table_Feuilles[2]->active, 0);
    EXPECT_EQ(Table_Feuilles[2]->NB_POINTS, 3);
    EXPECT_EQ(Table_Feuilles[2]->POINT_REF, 1);
    EXPECT_STREQ(Table_Feuilles[2]->points[2].axes[2].termes[1].nom_capteur, "SN02");
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 2);

    // A new sheet: the slot reset by the controller, page 1 opened anew.
    Commande(FT_NOUVELLE_FEUILLE);
    EXPECT_EQ(Feuille_Courante, 2);
    EXPECT_EQ(Table_Feuilles[2]->NB_POINTS, 0);
    EXPECT_NE(hWndPointMesureVisu, nullptr);
    EXPECT_EQ(pParam->Affichage_Alarme_Autorise, 0);

    // Ten sheets open: the commands that need a slot do nothing.
    for (int s = 2; s < NB_FEUILLES; ++s) {
        Choisira("beta.fe");
        Commande(FT_OUVRIR_FEUILLE);
    }
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 10);
    const int courante = Feuille_Courante;
    Commande(FT_COPIER_FEUILLE_ACTIVE);
    Commande(FT_NOUVELLE_FEUILLE);
    EXPECT_EQ(Feuille_Courante, courante);
    EXPECT_EQ(Nb_Feuilles_Ouvertes, 10);
}

TEST_F(FenetreFeuilles, DailySheetResultsFileKeptByTheController) {
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    ParamBlock* p = pParam;
    Enregistrement_Synchrone();
    Jour(14, 12, 2026);
    Fichier_Jour("MESURES_14_12_2026.TXT", "MESURES_14_12_2026.TXT", "MESURES.TXT");
    auto compteur = [] { return Fichier_Resultats_Feuille(0).compteur; };

    // Two records on the same day: one file, counted twice.
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    EXPECT_TRUE(rep.existe("MESURES_14_12_2026_alpha.TXT"));
    EXPECT_EQ(compteur(), 2u);
    EXPECT_EQ(Table_Feuilles[0]->chemin_resultats, rep.fichier("MESURES_14_12_2026_alpha.TXT"));
    EXPECT_STREQ(p->NomFichier_Traitement, "MESURES_14_12_2026_alpha.TXT");
    EXPECT_TRUE(boites.empty());
    // The header once, then the two records numbered 1 and 2.
    {
        const std::string t = rep.lit("MESURES_14_12_2026_alpha.TXT");
        EXPECT_EQ(t.rfind("Debut de sauvegarde : ", 0), 0u) << t;
        EXPECT_EQ(t.find("Debut de sauvegarde", 1), std::string::npos);
        EXPECT_NE(t.find("\n1\t"), std::string::npos);
        EXPECT_NE(t.find("\n2\t"), std::string::npos);
        EXPECT_EQ(t.find('\r'), std::string::npos);
    }

    // Next day, on threshold with nothing over it: the new file is opened
    // and left empty, and at the day after it is deleted.
    Table_Feuilles[0]->SEUIL_SAUVEGARDE = 1e9;
    p->Type_Sauvegarde_Traitement = 0;
    p->Jour = 15;
    std::snprintf(p->NomFichier, sizeof p->NomFichier, "MESURES_15_12_2026.TXT");
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    EXPECT_TRUE(rep.existe("MESURES_15_12_2026_alpha.TXT"));
    EXPECT_EQ(compteur(), 0u);
    p->Jour = 16;
    std::snprintf(p->NomFichier, sizeof p->NomFichier, "MESURES_16_12_2026.TXT");
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    EXPECT_FALSE(rep.existe("MESURES_15_12_2026_alpha.TXT"));
    EXPECT_TRUE(rep.existe("MESURES_16_12_2026_alpha.TXT"));
    EXPECT_TRUE(rep.existe("MESURES_14_12_2026_alpha.TXT"));

    // A restart on the same day finds the morning's file: this run writes
    // nothing into it, and midnight must not take the morning's records.
    rep.ecrit("MESURES_17_12_2026_alpha.TXT", "matin\n");
    p->Jour = 17;
    std::snprintf(p->NomFichier, sizeof p->NomFichier, "MESURES_17_12_2026.TXT");
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    p->Jour = 18;
    std::snprintf(p->NomFichier, sizeof p->NomFichier, "MESURES_18_12_2026.TXT");
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    EXPECT_EQ(rep.lit("MESURES_17_12_2026_alpha.TXT"), "matin\n");
    // Over its threshold, the sheet writes into the new day's file.
    Table_Feuilles[0]->SEUIL_SAUVEGARDE = 0.0;
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    EXPECT_EQ(compteur(), 1u);
    EXPECT_NE(rep.lit("MESURES_18_12_2026_alpha.TXT").find("\n1\t"), std::string::npos);
    EXPECT_TRUE(boites.empty());
    Commande(FT_FERMER_FEUILLE);
    EXPECT_TRUE(DeleteFileA(rep.fichier("MESURES_18_12_2026_alpha.TXT").c_str()));
}

// A sheet results file that cannot be opened or written stops nothing: the
// sheet stays recording, the file is tried at every save, the loss is told
// once without a box, and the records go on after a new header.
TEST_F(FenetreFeuilles, ResultsFileThatFailsLosesRecordsAndTheyGoOn) {
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    ParamBlock* p = pParam;
    Enregistrement_Synchrone();
    Jour(3, 3, 2026);
    Fichier_Jour("absent\\MESURES_03_03_2026.TXT", "MESURES_03_03_2026.TXT", "MESURES.TXT");
    const std::string fichier = "absent\\MESURES_03_03_2026_alpha.TXT";
    auto sauve = [&](const char* heure) {
        std::snprintf(p->Texte_Heure, sizeof p->Texte_Heure, "%s", heure);
        SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    };
    // Started with a folder that is not there: nothing told yet, no record
    // was due.
    Commande(FT_OUVRE_FICHIER_JOUR);
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(Table_Feuilles[0]->enregistrement, 1);
    EXPECT_EQ(Table_Feuilles[0]->fichier_resultats, nullptr);
    for (const char* heure : {"10:00:00", "10:01:00"}) sauve(heure);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_FALSE(boites[0].bloquante);
    EXPECT_NE(boites[0].texte.find("10:00:00"), std::string::npos) << boites[0].texte;
    // The file by its full path, and what the system said.
    EXPECT_NE(boites[0].texte.find(rep.fichier(fichier) + " : " + Texte_Erreur_Systeme(ERROR_PATH_NOT_FOUND)),
              std::string::npos)
        << boites[0].texte;
    EXPECT_EQ(p->Sauvegarde_Active, 1);

    ASSERT_TRUE(CreateDirectoryA(rep.fichier("absent").c_str(), nullptr));
    sauve("10:02:00");
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_NE(boites[1].texte.find("10:01:00"), std::string::npos) << boites[1].texte;
    std::string t = rep.lit(fichier);
    EXPECT_EQ(t.rfind("Debut de sauvegarde : ", 0), 0u) << t;
    EXPECT_NE(t.find("\n1\t14/12/2026\t10:02:00\t"), std::string::npos) << t;

    // A full disk: the lines due are cut back, then the records go on after
    // a new header.
    Simule_Disque_Plein(10);
    sauve("10:03:00");
    sauve("10:04:00");
    Simule_Disque_Plein(-1);
    EXPECT_EQ(rep.lit(fichier), t);
    ASSERT_EQ(boites.size(), 3u);
    EXPECT_NE(boites[2].texte.find("10:03:00"), std::string::npos) << boites[2].texte;
    EXPECT_NE(boites[2].texte.find(rep.fichier(fichier) + " : " + Texte_Erreur_Systeme(ERROR_DISK_FULL)),
              std::string::npos)
        << boites[2].texte;
    sauve("10:05:00");
    sauve("10:06:00");
    ASSERT_EQ(boites.size(), 4u);
    EXPECT_NE(boites[3].texte.find("10:04:00"), std::string::npos) << boites[3].texte;
    // After the gap, as in every file: a new header, the records numbered
    // again from 1.
    std::string apres = rep.lit(fichier).substr(t.size());
    EXPECT_EQ(apres.rfind("Debut de sauvegarde : ", 0), 0u) << apres;
    EXPECT_NE(apres.find("\n1\t14/12/2026\t10:05:00\t"), std::string::npos) << apres;
    EXPECT_NE(apres.find("\n2\t14/12/2026\t10:06:00\t"), std::string::npos) << apres;

    // A write refused for another cause than space (the file made
    // read-only) is told as the system said it.
    t = rep.lit(fichier);
    Simule_Refus_Ecriture(ERROR_ACCESS_DENIED);
    sauve("10:07:00");
    Simule_Refus_Ecriture(0);
    ASSERT_EQ(boites.size(), 5u);
    EXPECT_NE(boites[4].texte.find(rep.fichier(fichier) + " : " + Texte_Erreur_Systeme(ERROR_ACCESS_DENIED)),
              std::string::npos)
        << boites[4].texte;
    sauve("10:08:00");
    apres = rep.lit(fichier).substr(t.size());
    EXPECT_EQ(apres.rfind("Debut de sauvegarde : ", 0), 0u) << apres;
    EXPECT_NE(apres.find("\n1\t14/12/2026\t10:08:00\t"), std::string::npos) << apres;
    for (const BoiteMessageVue& b : boites) EXPECT_FALSE(b.bloquante);
    Commande(FT_FERMER_FEUILLE);
}

// No file for a sheet without a name: with no sheet open, or while a new one
// waits in the wizard, the recording's start and saves make no
// "<daily file>_.TXT".  A torn line of a reopened results file is cut.
TEST_F(FenetreFeuilles, NoResultsFileForASheetWithoutANameAndATornLineIsCut) {
    Enregistrement_Synchrone();
    Jour(4, 3, 2026);
    Fichier_Jour("MESURES_04_03_2026.TXT", "MESURES_04_03_2026.TXT", "MESURES.TXT");
    auto fichiers_sans_nom = [&] {
        WIN32_FIND_DATAA d;
        HANDLE h = FindFirstFileA(rep.fichier("*_.TXT").c_str(), &d);
        if (h == INVALID_HANDLE_VALUE) return 0;
        int n = 0;
        do ++n;
        while (FindNextFileA(h, &d));
        FindClose(h);
        return n;
    };
    ASSERT_NO_FATAL_FAILURE(Ouvre({}));
    Commande(FT_NOUVELLE_FEUILLE);
    Commande(FT_OUVRE_FICHIER_JOUR);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    EXPECT_EQ(fichiers_sans_nom(), 0);
    DestroyWindow(hWndPointMesureVisu);
    hWndPointMesureVisu = nullptr;
    DestroyWindow(fenetre);
    Raz_Feuilles(true);

    // A sheet shown, a new one in the wizard: the start names the file after
    // the sheet shown.  Its file carries a line torn by a stop.
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    const std::string jour = "MESURES_04_03_2026_alpha.TXT";
    rep.ecrit(jour, "matin\n1\t04/03/2026\t09:");
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    Commande(FT_NOUVELLE_FEUILLE);
    EXPECT_NE(Feuille_Courante, Feuille_Affichee);
    Commande(FT_OUVRE_FICHIER_JOUR);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    EXPECT_EQ(fichiers_sans_nom(), 0);
    const std::string t = rep.lit(jour);
    EXPECT_EQ(t.rfind("matin\nDebut de sauvegarde : ", 0), 0u) << t;
    EXPECT_TRUE(boites.empty());
    Commande(FT_FERMER_FEUILLE);
}

// A file chosen from the menu gets its header with its first record, never
// alone: a first record that a full disk refuses takes its header back with
// it, and the file holds one header before its lines.
TEST_F(FenetreFeuilles, AChosenFileGetsItsHeaderOnceWithItsFirstRecord) {
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    Enregistrement_Synchrone();
    Jour(6, 3, 2026);
    Fichier_Jour("MESURES_06_03_2026.TXT", "MESURES_06_03_2026.TXT", "MESURES.TXT");
    Choisira("CHOISI.TXT");
    Commande(FT_ENREGISTREMENT_RESULTATS);
    ASSERT_EQ(Table_Feuilles[0]->enregistrement, 1);
    EXPECT_EQ(rep.lit("CHOISI.TXT"), "");
    Simule_Disque_Plein(0);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    Simule_Disque_Plein(-1);
    EXPECT_EQ(rep.lit("CHOISI.TXT"), "");
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_NE(boites[0].texte.find(rep.fichier("CHOISI.TXT")), std::string::npos) << boites[0].texte;
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    const std::string t = rep.lit("CHOISI.TXT");
    EXPECT_EQ(t.rfind("Debut de sauvegarde : ", 0), 0u) << t;
    EXPECT_EQ(t.find("Debut de sauvegarde", 1), std::string::npos) << t;
    EXPECT_NE(t.find("\n1\t"), std::string::npos) << t;
    EXPECT_NE(t.find("\n2\t"), std::string::npos) << t;
    // No day's file while the sheet records into the chosen one.
    EXPECT_FALSE(rep.existe("MESURES_06_03_2026_alpha.TXT"));
    Commande(FT_ENREGISTREMENT_RESULTATS);
    EXPECT_EQ(Table_Feuilles[0]->enregistrement, 0);
    EXPECT_TRUE(DeleteFileA(rep.fichier("CHOISI.TXT").c_str()));
    Commande(FT_FERMER_FEUILLE);
}

// A file the operator chose that the program did not write keeps every
// byte: his notes without a final line end get the first record after one,
// never glued to them.  One of the program's results files chosen again is
// repaired as at any opening.
TEST_F(FenetreFeuilles, TheOperatorsChosenFileKeepsEveryByte) {
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    Enregistrement_Synchrone();
    Jour(6, 3, 2026);
    Fichier_Jour("MESURES_06_03_2026.TXT", "MESURES_06_03_2026.TXT", "MESURES.TXT");
    const std::string resultats = "Debut de sauvegarde : 05/03/2026\t10:00:00\nNUMERO\tDate\tHeure\t\n"
                                  "1\t05/03/2026\t10:00:00\t0.\t\n";
    const struct {
        const char* nom;
        std::string avant;
        std::string garde;  // what stays of it before the first header
        bool programme;     // one of the program's files: repaired at the opening
    } cas[] = {
        {"one line without its end", "mes notes", "mes notes\n", false},
        {"lines, the last without its end", "ligne 1\nligne 2", "ligne 1\nligne 2\n", false},
        {"lines that end like a torn header", "notes\nDebut de sauvegarde : 05/03/2026\t1",
         "notes\nDebut de sauvegarde : 05/03/2026\t1\n", false},
        {"whole lines", "ligne 1\n", "ligne 1\n", false},
        {"a results file of the program, its record torn", resultats + "2\t05/03", resultats, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        boites.clear();
        rep.ecrit("notes.txt", c.avant);
        Choisira("notes.txt");
        Commande(FT_ENREGISTREMENT_RESULTATS);
        ASSERT_EQ(Table_Feuilles[0]->enregistrement, 1);
        // Nothing cut at the opening but a torn record of the program's.
        EXPECT_EQ(rep.lit("notes.txt"), c.programme ? c.garde : c.avant);
        SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
        SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
        const std::string t = rep.lit("notes.txt");
        EXPECT_EQ(t.substr(0, c.garde.size()), c.garde) << t;
        EXPECT_EQ(t.find("Debut de sauvegarde : 14/12/2026"), c.garde.size()) << t;
        EXPECT_NE(t.find("\n1\t14/12/2026"), std::string::npos) << t;
        EXPECT_NE(t.find("\n2\t14/12/2026"), std::string::npos) << t;
        EXPECT_TRUE(boites.empty()) << boites.front().texte;
        Commande(FT_ENREGISTREMENT_RESULTATS);
        EXPECT_EQ(Table_Feuilles[0]->enregistrement, 0);
    }
    EXPECT_TRUE(DeleteFileA(rep.fichier("notes.txt").c_str()));
    Commande(FT_FERMER_FEUILLE);
}

// The same sheet twice: each records into a file of its own, the second's
// name followed by "_2", and neither loses a record.  The ranks go by the
// sheet files, then the slots: the first slot has the plain name whichever
// records first, and the second is told once where its records go.
TEST_F(FenetreFeuilles, TwoSheetsOfOneNameRecordIntoTwoFiles) {
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe", "alpha.fe"}));
    ASSERT_EQ(Nb_Feuilles_Ouvertes, 2);
    Enregistrement_Synchrone();
    Jour(7, 3, 2026);
    Fichier_Jour("MESURES_07_03_2026.TXT", "MESURES_07_03_2026.TXT", "MESURES.TXT");
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    Choisit(0);
    ASSERT_EQ(Feuille_Affichee, 0);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    const std::string premier = rep.lit("MESURES_07_03_2026_alpha.TXT");
    const std::string second = rep.lit("MESURES_07_03_2026_alpha_2.TXT");
    EXPECT_NE(premier.find("\n2\t"), std::string::npos) << premier;
    EXPECT_EQ(premier.find("\n3\t"), std::string::npos) << premier;
    EXPECT_NE(second.find("\n3\t"), std::string::npos) << second;
    // Each block names the sheet file that writes it.
    EXPECT_NE(premier.find("\nFeuille de traitement : " + rep.fichier("alpha.fe") + "\n"), std::string::npos)
        << premier;
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_FALSE(boites[0].bloquante);
    EXPECT_NE(boites[0].texte.find(rep.fichier("MESURES_07_03_2026_alpha_2.TXT")), std::string::npos)
        << boites[0].texte;
    for (int i = 0; i < 2; ++i) {
        Choisit(0);
        Commande(FT_FERMER_FEUILLE);
    }
    EXPECT_TRUE(DeleteFileA(rep.fichier("MESURES_07_03_2026_alpha.TXT").c_str()));
    EXPECT_TRUE(DeleteFileA(rep.fichier("MESURES_07_03_2026_alpha_2.TXT").c_str()));
}

TEST_F(FenetreFeuilles, ClosedDayFileTakesNoLine) {
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    Jour(2, 3, 2026);
    Fichier_Jour("MESURES.TXT", "MESURES.TXT", "MESURES.TXT");
    Commande(FT_OUVRE_FICHIER_JOUR);
    ASSERT_EQ(Table_Feuilles[0]->enregistrement, 1);
    Commande(FT_ENTETE_RESULTATS);
    Commande(FT_ECRIT_RESULTATS);
    Commande(FT_FERME_FICHIER_JOUR);
    // The stop closes the day's file and the sheet stops recording.
    EXPECT_EQ(Table_Feuilles[0]->fichier_resultats, nullptr);
    EXPECT_EQ(Table_Feuilles[0]->enregistrement, 0);
    EXPECT_EQ(GetMenuState(Etat().Menu_Feuilles, FT_ENREGISTREMENT_RESULTATS, MF_BYCOMMAND) & MF_CHECKED, 0u);
    const std::string avant = rep.lit("MESURES_02_03_2026_alpha.TXT");
    Commande(FT_ECRIT_RESULTATS);
    EXPECT_EQ(rep.lit("MESURES_02_03_2026_alpha.TXT"), avant);
    EXPECT_NE(avant.find("NUMERO\tDate\tHeure\t point 1\t"), std::string::npos);
    EXPECT_TRUE(boites.empty());

    // Closing the sheet closes its file: it can be removed at once.
    Commande(FT_FERMER_FEUILLE);
    EXPECT_TRUE(DeleteFileA(rep.fichier("MESURES_02_03_2026_alpha.TXT").c_str()));
}

// A reset of the reference while the sheet records: the records after it are
// relative to the new reference, and so is the block of the results file
// they go into, whose header names the new date and initial values.  The
// initial values in use are those the sheet file reads back, every digit of
// the readings kept.
TEST_F(FenetreFeuilles, AResetDuringARecordingOpensANewBlockNamingTheNewReference) {
    rep.ecrit("alpha.fe", Feuille_Texte(2, "NATURE_TRAITEMENT = 1\nREF_TRAITEMENT = 1\nAXE_CALCUL = 2\n"
                                           "PREMIERE_VALEUR = 1.;2.\n"));
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    Enregistrement_Synchrone();
    Jour(14, 12, 2026);
    Fichier_Jour("MESURES_14_12_2026.TXT", "MESURES_14_12_2026.TXT", "MESURES.TXT");
    Niveau(1, 1234.567891);
    Niveau(2, 3.0);
    Commande(FT_CYCLE_ACQUISITION);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);

    std::snprintf(pParam->Texte_Heure, sizeof pParam->Texte_Heure, "12:00:45");
    Commande(FT_RAZ_REFERENCE);
    ASSERT_TRUE(boites.empty()) << boites[0].texte;
    {
        FeuilleTest lue;
        ASSERT_TRUE(Lit_Fichier_Feuille(*lue, Lecteur_Profil(rep.fichier("alpha.fe")), VarianteLecture::Ouverture,
                                        Capteurs_Partages(), rep.fichier("alpha.fe"))
                        .acceptee);
        for (int p = 1; p <= 2; ++p) EXPECT_EQ(Table_Feuilles[0]->PREMIERE_VALEUR[p], lue->PREMIERE_VALEUR[p]) << p;
        EXPECT_EQ(lue->PREMIERE_VALEUR[1], 1234.567891);
    }
    Commande(FT_CYCLE_ACQUISITION);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);
    SendMessageA(hWndTTY, WM_COMMAND, TTY_ENREGISTRE_FEUILLES, 0);

    const std::string t = rep.lit("MESURES_14_12_2026_alpha.TXT");
    const std::size_t second = t.find("Debut de sauvegarde", 1);
    ASSERT_NE(second, std::string::npos) << t;
    EXPECT_EQ(t.find("Debut de sauvegarde", second + 1), std::string::npos) << t;
    const std::string premier = t.substr(0, second), bloc = t.substr(second);
    EXPECT_NE(premier.find("Date valeurs initiales : 01/12/2026  08:00:00\nValeurs initiales = 1.\t2.\t\n"),
              std::string::npos)
        << t;
    EXPECT_NE(premier.find("\n1\t14/12/2026\t12:00:00\t1233.5679\t1.\t\n"), std::string::npos) << t;
    EXPECT_EQ(bloc.rfind("Debut de sauvegarde : 14/12/2026\t12:00:45\n", 0), 0u) << t;
    EXPECT_NE(bloc.find("Date valeurs initiales : 14/12/2026  12:00:45\nValeurs initiales = 1234.5679\t3.\t\n"),
              std::string::npos)
        << t;
    EXPECT_NE(bloc.find("\n1\t14/12/2026\t12:00:45\t0.\t0.\t\n"), std::string::npos) << t;
    EXPECT_NE(bloc.find("\n2\t14/12/2026\t12:00:45\t"), std::string::npos) << t;
    Commande(FT_FERMER_FEUILLE);
}

// The results file the operator picks is never one of the program's own: the
// logs, the state file, the INI files, a daily result file of any day, a
// bridge site's or the tide's day file (its window open or not), an open
// sheet's file, another sheet's results file, the alignment site's result
// file, the instrument library's installation file, the tide model's files,
// the database link's data source and database, the 3-D view's file, the
// synoptic's picture, the program itself, whatever the path that leads there.
// Each is refused with a box naming it; nothing on the disk changes and the
// sheet does not record.  The choosers of the alignment site's result file
// and of the recording settings' result file, which write into the dated
// path they make of the choice, refuse the same files and a choice whose
// dated path, on one day or another, is one of them, but for the file each
// names itself.
TEST_F(FenetreFeuilles, AResultsFileChosenAmongTheProgramsOwnIsRefused) {
    rep.ecrit("alpha.fe", Feuille_Texte(3, REFERENCE_1));
    rep.ecrit("beta.fe", Feuille_Texte(3, REFERENCE_1));
    ASSERT_TRUE(CreateDirectoryA(rep.fichier("logs").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(rep.fichier("autre").c_str(), nullptr));
    for (const char* f : {"erreur.log", "korvin.log", "logs\\WriteFileTVN.log", "PARAM.INI", "TRAITEMENT.INI",
                          "MESURES_14_12_2026.TXT"})
        rep.ecrit(f, "[x]\nligne\n");
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe", "beta.fe"}));
    Jour(14, 12, 2026);
    Fichier_Jour("MESURES_14_12_2026.TXT", "MESURES_14_12_2026.TXT", "MESURES.TXT");
    Pose_Fichiers_Programme(rep);
    std::snprintf(pParam->Chemin_NomFichier_Traitement, sizeof pParam->Chemin_NomFichier_Traitement, "%s\\autre\\",
                  rep.chemin().c_str());
    std::snprintf(pParam->NomFichier_Traitement_Seul, sizeof pParam->NomFichier_Traitement_Seul, "MAREE.TXT");
    // The alignment site writes into the file its chooser dated the next
    // day.
    std::snprintf(pParam->Chemin_Fichier_Site, sizeof pParam->Chemin_Fichier_Site, "%s",
                  rep.fichier("CIBLE_15_12_2026.TXT").c_str());
    std::snprintf(pParam->Nom_Fichier_Site, sizeof pParam->Nom_Fichier_Site, "CIBLE_15_12_2026.TXT");
    // beta records into a file of its choice.
    Choisit(1);
    Choisira("BETA.TXT");
    Commande(FT_ENREGISTREMENT_RESULTATS);
    ASSERT_EQ(Table_Feuilles[1]->enregistrement, 1);
    Choisit(0);
    ASSERT_EQ(Feuille_Affichee, 0);

    std::vector<CasFichierProgramme> cas = {
        {"erreur.log", "journal", TOUS_CHOIX, ""},
        {"ERREUR.LOG", "journal", TOUS_CHOIX, ""},
        {"erreur.perte.log", "journal", TOUS_CHOIX, ""},
        {"korvin.log", "fichier d'état", TOUS_CHOIX, ""},
        {"logs\\..\\Korvin.log", "fichier d'état", TOUS_CHOIX, ""},
        {"logs\\WriteFileTVN.log", "journal", TOUS_CHOIX, ""},
        {"logs\\WriteComTVN.log", "journal", TOUS_CHOIX, ""},
        {"PARAM.INI", "PARAM.INI", TOUS_CHOIX, ""},
        {"param.ini", "PARAM.INI", TOUS_CHOIX, ""},
        {"TRAITEMENT.INI", "TRAITEMENT.INI", TOUS_CHOIX, ""},
        {"QUELM_VARDELLE.INI", "QUELM_VARDELLE.INI", TOUS_CHOIX, ""},
        {"win_com.ini", "win_com.ini", TOUS_CHOIX, ""},
        {"MESURES_14_12_2026.TXT", "fichier de résultats journalier", TOUS_CHOIX, ""},
        {"MESURES_15_12_2026.TXT", "fichier de résultats journalier", TOUS_CHOIX, ""},
        {"mesures_01_01_2025.txt", "fichier de résultats journalier", TOUS_CHOIX, ""},
        {"MESURES_14_12_2026_VARDELLE.TXT", "site VARDELLE", TOUS_CHOIX, ""},
        {"MESURES_20_12_2026_MORTAN.TXT", "site MORTAN", TOUS_CHOIX, ""},
        {"MESURES_14_12_2026_TM_E.TXT", "marée", TOUS_CHOIX, ""},
        {"autre\\MAREE_14_12_2026_TM_DI.TXT", "marée", TOUS_CHOIX, ""},
        {"alpha.fe", "feuille ouverte alpha", TOUS_CHOIX, ""},
        {"beta.fe", "feuille ouverte beta", TOUS_CHOIX, ""},
        {"BETA.TXT", "beta.fe", TOUS_CHOIX, ""},
        // The alignment site's file, which its own chooser takes again; a
        // stem whose next day is that file.
        {"CIBLE_15_12_2026.TXT", "résultats du site", RESULTATS_FEUILLE | FICHIER_JOURNALIER, ""},
        {"CIBLE.TXT", "résultats du site", FICHIER_JOURNALIER, rep.fichier("CIBLE_15_12_2026.TXT")},
    };
    for (const CasFichierProgramme& c : Cas_Fichiers_Programme(rep)) cas.push_back(c);
    const std::string site = pParam->Chemin_Fichier_Site, journalier = pParam->Chemin_NomFichier;
    const auto avant = Contenu_Dossier(rep.chemin());
    const auto refus_vu = [&](const CasFichierProgramme& c) {
        Refus_Vu(boites, rep, c);
        EXPECT_TRUE(Contenu_Dossier(rep.chemin()) == avant);
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.choisi);
        Choisira(c.choisi);
        if (c.refuse & RESULTATS_FEUILLE) {
            SCOPED_TRACE("résultats de la feuille");
            boites.clear();
            Commande(FT_ENREGISTREMENT_RESULTATS);
            refus_vu(c);
            EXPECT_EQ(Table_Feuilles[0]->enregistrement, 0);
            EXPECT_FALSE(GetMenuState(GetMenu(fenetre), FT_ENREGISTREMENT_RESULTATS, MF_BYCOMMAND) & MF_CHECKED);
        }
        if (c.refuse & SITE_ALIGNEMENT) {
            SCOPED_TRACE("Répertoire du site");
            boites.clear();
            std::string pendant;
            {
                DialogueJoue joue([&](HWND d) {
                    Clic_Dialogue(d, IDC_SITE_REPERTOIRE);
                    pendant = pParam->Chemin_Fichier_Site;
                    Clic_Dialogue(d, IDOK);
                });
                ActionOperateur operateur;
                Ouvre_Dialogue_Site(fenetre, "PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVEDlgProc, 0);
            }
            refus_vu(c);
            EXPECT_EQ(pendant, site);
            EXPECT_EQ(pParam->Chemin_Fichier_Site, site);
        }
        if (c.refuse & FICHIER_JOURNALIER) {
            SCOPED_TRACE("Préférences, fichier de mesure");
            boites.clear();
            std::string pendant;
            {
                DialogueJoue joue([&](HWND d) {
                    Clic_Dialogue(d, 201);
                    pendant = pParam->Chemin_NomFichier;
                    Clic_Dialogue(d, IDCANCEL);
                });
                ActionOperateur operateur;
                Ouvre_Dialogue_Vue(fenetre, "PARAM_SAUVE", PARAM_SAUVEDlgProc);
            }
            refus_vu(c);
            EXPECT_EQ(pendant, journalier);
            EXPECT_EQ(pParam->Chemin_NomFichier, journalier);
        }
    }
    // The recording settings' chooser names the daily files' stem again:
    // taken, the names as they were.
    boites.clear();
    Choisira("MESURES.TXT");
    {
        DialogueJoue joue([&](HWND d) {
            Clic_Dialogue(d, 201);
            Clic_Dialogue(d, IDCANCEL);
        });
        ActionOperateur operateur;
        Ouvre_Dialogue_Vue(fenetre, "PARAM_SAUVE", PARAM_SAUVEDlgProc);
    }
    EXPECT_TRUE(boites.empty()) << boites[0].texte;
    EXPECT_EQ(pParam->Chemin_NomFichier, journalier);
    EXPECT_TRUE(Contenu_Dossier(rep.chemin()) == avant);
    // The site's chooser takes its own file again.
    Choisira("CIBLE_15_12_2026.TXT");
    {
        DialogueJoue joue([&](HWND d) {
            Clic_Dialogue(d, IDC_SITE_REPERTOIRE);
            Clic_Dialogue(d, IDCANCEL);
        });
        ActionOperateur operateur;
        Ouvre_Dialogue_Site(fenetre, "PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVEDlgProc, 0);
    }
    EXPECT_TRUE(boites.empty()) << boites[0].texte;
    EXPECT_EQ(pParam->Chemin_Fichier_Site, site);
    EXPECT_TRUE(Contenu_Dossier(rep.chemin()) == avant);
    // A file of the operator's own is taken, without a question: the
    // records are added to it.
    boites.clear();
    Choisira("MESURES_NOTES.TXT");
    Commande(FT_ENREGISTREMENT_RESULTATS);
    EXPECT_TRUE(boites.empty()) << boites[0].texte;
    EXPECT_EQ(Table_Feuilles[0]->enregistrement, 1);
    Commande(FT_ENREGISTREMENT_RESULTATS);
    Choisit(1);
    Commande(FT_ENREGISTREMENT_RESULTATS);
    Commande(FT_FERMER_FEUILLE);
    Commande(FT_FERMER_FEUILLE);
}

// The save-type dialog opened and closed without a change, by each of its
// ways out, leaves every file as it was and the threshold in use as its file
// keeps it, shown whole in its box; one change validated writes that key
// alone, read back equal at the next start.
TEST_F(FenetreFeuilles, SaveTypeDialogWithoutAChangeWritesNothing) {
    const std::string traitement_ini = "[FILTRE_VOIE]\n1=2;1;2\n";
    const struct {
        const char* seuil;  // the sheet file's SEUIL_SAUVEGARDE line, or none
        const char* montre;
    } fichiers[] = {{"SEUIL_SAUVEGARDE = 0.12345678912\n", "0.12345678912"},
                    {"SEUIL_SAUVEGARDE = 1234.5678\n", "1234.5678"},
                    {"", "0"}};
    enum Sortie { Valider, Valider_Synchrone, Annuler, Fermer };
    for (const auto& fichier : fichiers) {
        for (Sortie sortie : {Valider, Valider_Synchrone, Annuler, Fermer}) {
            SCOPED_TRACE(std::string(fichier.seuil) + " sortie " + std::to_string(sortie));
            std::string texte = Feuille_Texte(3, REFERENCE_1);
            texte.replace(texte.find("[TRAITEMENT]\n"), 13, std::string("[TRAITEMENT]\n") + fichier.seuil);
            rep.ecrit("alpha.fe", texte);
            rep.ecrit("TRAITEMENT.INI", traitement_ini);
            ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
            Feuille_Courante = 0;
            const double seuil = Table_Feuilles[0]->SEUIL_SAUVEGARDE;
            const auto avant = Contenu_Dossier(rep.chemin());
            pParam->Type_Sauvegarde_Traitement = 0;
            std::string montre;
            {
                DialogueJoue joue([&](HWND d) {
                    char t[64] = {};
                    GetDlgItemTextA(d, 1085, t, sizeof t);
                    montre = t;
                    if (sortie == Valider) Clic_Dialogue(d, IDOK);
                    if (sortie == Valider_Synchrone) {
                        Clic_Dialogue(d, 1086);
                        Clic_Dialogue(d, IDOK);
                    }
                    if (sortie == Annuler) Clic_Dialogue(d, IDCANCEL);
                    if (sortie == Fermer) SendMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
                });
                Commande(FT_TYPE_SAUVEGARDE);
            }
            EXPECT_EQ(montre, fichier.montre);
            EXPECT_TRUE(boites.empty()) << boites[0].texte;
            EXPECT_TRUE(Contenu_Dossier(rep.chemin()) == avant) << rep.lit("alpha.fe");
            EXPECT_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, seuil);
            EXPECT_EQ(pParam->Type_Sauvegarde_Traitement, sortie == Valider_Synchrone ? 1 : 0);
            DestroyWindow(hWndFeuilleTraitement);
            hWndFeuilleTraitement = nullptr;
            Raz_Feuilles(false);
        }
    }

    // One change: the threshold's line alone, read back at the next start.
    std::string texte = Feuille_Texte(3, REFERENCE_1);
    texte.replace(texte.find("[TRAITEMENT]\n"), 13, "[TRAITEMENT]\nSEUIL_SAUVEGARDE = 0.12345678912\n");
    rep.ecrit("alpha.fe", texte);
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    Feuille_Courante = 0;
    {
        DialogueJoue joue([](HWND d) {
            SetDlgItemTextA(d, 1085, "0.75");
            Clic_Dialogue(d, IDOK);
        });
        Commande(FT_TYPE_SAUVEGARDE);
    }
    std::string attendu = texte;
    attendu.replace(attendu.find("SEUIL_SAUVEGARDE = 0.12345678912"), 32, "SEUIL_SAUVEGARDE=0.75");
    EXPECT_EQ(rep.lit("alpha.fe"), attendu);
    EXPECT_EQ(rep.lit("TRAITEMENT.INI"), traitement_ini);
    DestroyWindow(hWndFeuilleTraitement);
    hWndFeuilleTraitement = nullptr;
    Raz_Feuilles(false);
    ASSERT_NO_FATAL_FAILURE(Ouvre({"alpha.fe"}));
    EXPECT_EQ(Table_Feuilles[0]->SEUIL_SAUVEGARDE, 0.75);
}

TEST(DefilementTableau, RequestsAgainstTheNumberOfPoints) {
    struct Cas {
        int premiere, n, requete, position, attendu;
    } cas[] = {
        {12, 20, SB_LINERIGHT, 0, 13}, {13, 20, SB_LINERIGHT, 0, 13},
        {12, 20, SB_PAGERIGHT, 0, 13}, {13, 20, SB_PAGELEFT, 0, 5},
        {1, 20, SB_LINELEFT, 0, 1},    {5, 20, SB_THUMBPOSITION, 9, 9},
        {5, 20, SB_THUMBTRACK, 9, 5},  {5, 20, SB_ENDSCROLL, 0, 5},
        {1, 9, SB_PAGERIGHT, 0, 2},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Colonne_Apres_Defilement(c.premiere, c.n, c.requete, c.position), c.attendu)
            << c.premiere << " " << c.n << " " << c.requete;
}

}  // namespace
