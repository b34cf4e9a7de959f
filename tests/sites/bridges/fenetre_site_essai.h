// The fixture both bridge-site window tests build on, as both windows are one
// implementation: the program's records and folders set as at start-up, the
// card stand-in copied beside them and its channels read back, the drawing
// recorder and message-box hook on, and the window made and driven the way
// the controller and the operator (clicks, commands, dialogs) do.  Each
// site's test adds its own sensors, site-file keys and probes.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/commandes_sites.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/records.h"
#include "core/porte.h"
#include "core/trace.h"
#include "platform/instrio32.h"
#include "platform/pcitornt/pcitornt.h"
#include "sites/bridges/site_visu.h"
#include "tests/sites/bridges/outils_fenetre_site.h"
#include "tests/support/capture.h"
#include "tests/support/pertes_minuit.h"
#include "tests/support/classes_essai.h"
#include "tests/support/programme_essai.h"

// What tells one site's window from the other's.
struct SiteEssai {
    const char* classe;  // window class
    const char* titre;   // window title
    const char* ini;     // site file name
    HWND* fenetre;       // the program's handle of the open window
    int voie_relais;     // the site's relay channel of card 0
};

class FenetreSiteEssai : public ::testing::Test {
  protected:
    explicit FenetreSiteEssai(const SiteEssai& site) : site_(site) {}

    // Both site classes are registered, so that either test can open the
    // other site beside its own.  prefixe names the scratch folder.
    static void Prepare_Suite(const char* prefixe) {
        Prepare_Programme();
        Enregistre_Classes(
            {{"MORTANVisuClass", MORTANVisuWndProc}, {"VARDELLEVisuClass", VARDELLEVisuWndProc}});
        repertoire_ = Dossier_Temporaire(prefixe + std::to_string(GetCurrentProcessId()));
        // Wine gives a later run the same process number: the folder that a
        // test needs absent may be left from it.
        std::error_code ec;
        std::filesystem::remove_all(repertoire_ + "\\absent", ec);
        ASSERT_TRUE(CopyFileA((Repertoire_Programme() + "\\PCITORNT.dll").c_str(),
                              (repertoire_ + "\\PCITORNT.DLL").c_str(), FALSE));
    }

    // The records as at start-up, with nb_racks racks polled; the site file,
    // the card's state and the error log of an earlier test removed.
    void Prepare_Param(int nb_racks) {
        Param_Depart();
        Langue_Courante = LANGUE_FRANCAIS;
        for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
        ParamBlock* p = pParam;
        lstrcpynA(Repertoire_Application, repertoire_.c_str(), sizeof Repertoire_Application);
        lstrcpynA(p->Repertoire_Appli, repertoire_.c_str(), sizeof p->Repertoire_Appli);
        p->Periode_Rack = 200;
        p->Nb_Racks_Actifs = nb_racks;
        p->Base_Temps = 3600;
        p->Base_Heure = 0;
        std::snprintf(p->Timing_bases_String, sizeof p->Timing_bases_String, "3600");
        p->Sens_defilement_graphique = 0;
        p->Affichage_Alarme_Autorise = 1;
        std::snprintf(p->Texte_Date, sizeof p->Texte_Date, "31/01/2024");
        std::snprintf(p->Texte_Heure, sizeof p->Texte_Heure, "23:59:00");
        Instrio_Pret = 0;
        Fenetre_Principale_Creee = 0;
        for (const char* nom : {site_.ini, "PCITORNT_ETAT.TXT", "erreur.log"})
            DeleteFileA((repertoire_ + "\\" + nom).c_str());
    }

    // The installation's records: nb_racks racks and nb_reseaux networks.
    static void Alloue_Installation(int nb_racks, int nb_reseaux) {
        ASSERT_TRUE(Alloue_Config_Inst());
        Config_Inst->Nb_Racks = nb_racks;
        Config_Inst->Nb_Reseaux = nb_reseaux;
        ASSERT_TRUE(Alloue_Racks(nb_racks));
        ASSERT_TRUE(Alloue_Reseaux(nb_reseaux));
    }

    // Sensor slot s of network n on channel v of rack r, its values a and t;
    // the rack's channel of the same type and name, drawn with 3 and 2
    // decimals.
    static SensorRecord& Capteur_Site(int n, int s, int type, const char* nom, int r, int v,
                                      double a, double t) {
        NetworkRecord* res = Tab_Reseaux[n];
        res->nb_capteurs = std::max(res->nb_capteurs, s);
        SensorRecord& c = res->capteur[s];
        c.type = type;
        c.rack = c.rack_valeurs = r;
        c.voie = v;
        std::snprintf(c.nom, sizeof c.nom, "%s", nom);
        c.valeur[1] = a;
        c.valeur[2] = t;
        ChannelRecord& voie = Tab_Racks[r]->Voie[v];
        voie.Type = type;
        voie.Degre_A = 1;
        voie.Degre_T = 1;
        voie.Decimales_A = 3;
        voie.Decimales_T = 2;
        std::snprintf(voie.Nom_Capteur, sizeof voie.Nom_Capteur, "%s", nom);
        Tab_Racks[r]->Nb_Voies_A = std::max(Tab_Racks[r]->Nb_Voies_A, v);
        Tab_Racks[r]->Nb_Voies_B = std::max(Tab_Racks[r]->Nb_Voies_B, v);
        return c;
    }

    // The drawing recorder from an empty log, and the boxes answered reponse_.
    void Ecoute() {
        Traces.clear();
        Instrio_Installe_Enregistreur(Enregistre, nullptr, 1);
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& v) {
            boites_.push_back(v);
            return reponse_;
        });
    }

    void TearDown() override {
        if (vue && IsWindow(vue)) DestroyWindow(vue);
        EXPECT_EQ(*site_.fenetre, nullptr);
        Instrio_Installe_Enregistreur(nullptr, nullptr, 0);
        Retire_Hook_Boite_Message();
        Operateur = nullptr;
    }

    std::string Ini() const { return repertoire_ + "\\" + site_.ini; }
    void Ecrit_Ini(const char* section, const char* cle, const char* valeur) {
        WritePrivateProfileStringA(section, cle, valeur, Ini().c_str());
    }
    std::string Lit_Ini(const char* section, const char* cle) const {
        char t[256] = {};
        GetPrivateProfileStringA(section, cle, "", t, sizeof t, Ini().c_str());
        return t;
    }

    void Cree() {
        vue = CreateWindowExA(0, site_.classe, site_.titre,
                              WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_MINIMIZEBOX | 8, 0, 0,
                              960, 700, nullptr, nullptr, hInstAppli, nullptr);
        ASSERT_NE(vue, nullptr);
        *site_.fenetre = vue;
        moteur = Moteur_Fenetre_Site(vue);
        ASSERT_NE(moteur, nullptr);
    }
    LRESULT Commande(int id, LPARAM l = 0) { return SendMessageA(vue, WM_COMMAND, id, l); }
    // A menu item the operator chose.
    LRESULT Commande_Operateur(int id) {
        ActionOperateur operateur;
        return Commande(id);
    }
    void Echantillon() { SendMessageA(vue, WM_TIMER, SITE_TIMER_VITESSES, 0); }
    void Clic(int x, int y) {
        ActionOperateur operateur;
        SendMessageA(vue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(vue, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    void Peint() {
        InvalidateRect(vue, nullptr, TRUE);
        UpdateWindow(vue);
    }

    // Card channel as the card stand-in last wrote it, -1 when never.
    int Voie(int n) const {
        return static_cast<int>(
            GetPrivateProfileIntA("CARTE0", ("Voie" + std::to_string(n)).c_str(), -1,
                                  (repertoire_ + "\\" + PCITOR_FICHIER_ETAT).c_str()));
    }
    int Relais() const { return Voie(site_.voie_relais); }

    // The test's operator plays the next dialog the window opens.
    static void Joue_Dialogue(std::function<void()> joue) {
        Operateur = std::move(joue);
        SetTimer(nullptr, 0, 50, Tic_Operateur);
    }

    // The daily file MESURES.TXT in the test's folder, recorded as text: the
    // sites' files are named after it.
    static void Fichier_Du_Jour_Mesures() {
        ParamBlock* p = pParam;
        p->sauve_fichier = 1;
        p->Format_Fichier = 0;
        std::snprintf(p->NomFichier, sizeof p->NomFichier, "MESURES.TXT");
        std::snprintf(p->NomFichier_Seul, sizeof p->NomFichier_Seul, "MESURES.TXT");
        std::snprintf(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier, "%s\\MESURES.TXT",
                      repertoire_.c_str());
    }

    // Midnight during an outage (a full disk) on the site's result file,
    // saved by the controller's step `commande` (TTY_FICHIER_VARDELLE or
    // TTY_FICHIER_MORTAN): each day's file names its own lost records, the
    // old day's gap told closed at the change of day before the new day's
    // loss, which starts on the new file.
    void Minuit_Pendant_Une_Panne(int commande, const std::string& site) {
        ParamBlock* p = pParam;
        Fichier_Du_Jour_Mesures();
        const std::string ancien = "MESURES_31_01_2024_" + site + ".TXT";
        const std::string nouveau = "MESURES_01_02_2024_" + site + ".TXT";
        for (const std::string& f : {ancien, nouveau}) DeleteFileA((repertoire_ + "\\" + f).c_str());
        auto sauve = [&](int jour, int mois, const char* heure) {
            p->Jour = jour;
            p->Mois = mois;
            p->Annee = 2024;
            std::snprintf(p->Texte_Date, sizeof p->Texte_Date, "%02d/%02d/2024", jour, mois);
            std::snprintf(p->Texte_Heure, sizeof p->Texte_Heure, "%s", heure);
            Commande_Sites(nullptr, commande, 0);
        };
        sauve(31, 1, "23:59:00");
        Simule_Disque_Plein(0);
        sauve(31, 1, "23:59:20");
        sauve(31, 1, "23:59:40");
        sauve(1, 2, "00:00:00");
        sauve(1, 2, "00:00:20");
        Simule_Disque_Plein(-1);
        sauve(1, 2, "00:00:40");
        std::vector<std::string> dits;
        for (const BoiteMessageVue& b : boites_) {
            EXPECT_FALSE(b.bloquante) << b.texte;
            dits.push_back(b.texte);
        }
        Verifie_Pertes_Minuit(dits, {ancien, "31/01/2024", "23:59:20", "23:59:40", 2},
                              {nouveau, "01/02/2024", "00:00:00", "00:00:20", 2});
        // Each file keeps its own records: the old day's its first, the new
        // day's a header block, then its first record written.
        const std::string t_ancien = Lit_Fichier(repertoire_ + "\\" + ancien);
        EXPECT_EQ(Lignes(t_ancien), 4 + 1) << t_ancien;
        EXPECT_NE(t_ancien.find("\n1\t31/01/2024\t23:59:00\t"), std::string::npos) << t_ancien;
        const std::string t_nouveau = Lit_Fichier(repertoire_ + "\\" + nouveau);
        EXPECT_EQ(Lignes(t_nouveau), 4 + 1) << t_nouveau;
        EXPECT_NE(t_nouveau.find("\n1\t01/02/2024\t00:00:40\t"), std::string::npos) << t_nouveau;
        Commande_Sites(nullptr, TTY_FERME_FICHIERS_SITES, 0);
    }

    void Capture(const char* nom) {
        const std::string dossier = Dossier_Capture("TV_CAPTURE_SITE");
        if (!dossier.empty()) Capture_Fenetre(vue, dossier + "\\" + nom + ".bmp");
    }

    static inline std::string repertoire_;
    const SiteEssai& site_;
    HWND vue = nullptr;
    SitePont* moteur = nullptr;
    std::vector<BoiteMessageVue> boites_;
    int reponse_ = IDOK;
};
