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
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/commandes_sites.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/procedures.h"
#include "core/records.h"
#include "core/trace.h"
#include "platform/instrio32.h"
#include "platform/pcitornt/pcitornt.h"
#include "sites/bridges/site_dialogues.h"
#include "sites/bridges/site_visu.h"
#include "tests/sites/bridges/outils_fenetre_site.h"
#include "tests/support/capture.h"
#include "tests/support/classes_essai.h"
#include "tests/support/pertes_minuit.h"
#include "tests/support/programme_essai.h"

// One offset or threshold of the site file as a test lays it, and the box of
// its dialog: `texte` null for a key the file lacks.
struct ReglageEssai {
    const char* section;  // "OFFSET" or "SEUIL"
    const char* cle;
    int controle;
    const char* texte;
};

// How a site file is kept from being written.
enum class BlocageEssai { LectureSeule, Tenu };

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

    // The labels that open the offset and threshold dialogs.
    static constexpr int X_REGLAGES = 115, Y_OFFSETS = 285, Y_SEUILS = 307;
    static int Y_Dialogue(const char* section) {
        return std::strcmp(section, "OFFSET") == 0 ? Y_OFFSETS : Y_SEUILS;
    }

    // The dialog of `section` opened by the operator and played by `joue`,
    // which must end it.
    void Dialogue_Reglages(const char* section, const std::function<void(HWND)>& joue) {
        Joue_Dialogue([&] {
            HWND d = Dialogue_Ouvert();
            ASSERT_NE(d, nullptr);
            joue(d);
        });
        Clic(X_REGLAGES, Y_Dialogue(section));
    }

    // The keys laid in the site file (a null text removes the key).
    void Pose_Reglages(const std::vector<ReglageEssai>& reglages) {
        for (const ReglageEssai& r : reglages) Ecrit_Ini(r.section, r.cle, r.texte);
    }

    // The offsets, thresholds (given or not) and, with `dates`, the dates of
    // the site in use, as bytes.
    static std::string Reglages(const QuelmSite& s, bool dates = true) {
        std::string t;
        auto ajoute = [&t](const void* p, std::size_t n) {
            t.append(static_cast<const char*>(p), n);
        };
        ajoute(s.offset_hls, sizeof s.offset_hls);
        ajoute(s.copie_offset_hls, sizeof s.copie_offset_hls);
        ajoute(s.offset_a, sizeof s.offset_a);
        ajoute(s.copie_offset_a, sizeof s.copie_offset_a);
        ajoute(s.offset_b, sizeof s.offset_b);
        ajoute(s.copie_offset_b, sizeof s.copie_offset_b);
        ajoute(s.seuil_hls, sizeof s.seuil_hls);
        ajoute(s.copie_seuil_hls, sizeof s.copie_seuil_hls);
        ajoute(s.seuil_a, sizeof s.seuil_a);
        ajoute(s.copie_seuil_a, sizeof s.copie_seuil_a);
        ajoute(s.seuil_b, sizeof s.seuil_b);
        ajoute(s.copie_seuil_b, sizeof s.copie_seuil_b);
        ajoute(s.seuil_donne_hls, sizeof s.seuil_donne_hls);
        ajoute(s.seuil_donne_a, sizeof s.seuil_donne_a);
        ajoute(s.seuil_donne_b, sizeof s.seuil_donne_b);
        if (dates) {
            for (const char* d :
                 {s.date_offset, s.heure_offset, s.copie_date_offset, s.copie_heure_offset,
                  s.date_seuil, s.heure_seuil, s.copie_date_seuil, s.copie_heure_seuil})
                t += std::string(d) + "|";
        }
        return t;
    }

    // The lines of an INI text but those of `cles` in `section` (names
    // without regard to case).
    static std::vector<std::string> Lignes_Sauf(const std::string& texte, const char* section,
                                                std::vector<std::string> cles) {
        auto minuscules = [](std::string t) {
            for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return t;
        };
        for (std::string& c : cles) c = minuscules(c);
        std::vector<std::string> lignes;
        std::istringstream in(texte);
        std::string ligne, courante;
        while (std::getline(in, ligne)) {
            if (!ligne.empty() && ligne[0] == '[')
                courante = minuscules(ligne.substr(1, ligne.find(']') - 1));
            const auto egal = ligne.find('=');
            if (courante == minuscules(section) && egal != std::string::npos &&
                std::find(cles.begin(), cles.end(), minuscules(ligne.substr(0, egal))) !=
                    cles.end())
                continue;
            lignes.push_back(ligne);
        }
        return lignes;
    }

    // Made from the file of `reglages`: every dialog opened and closed
    // without a change, by each way out: the file's bytes and the values in
    // use stay as they were, nothing is said, and each box shows what the
    // file keeps (its own text of a refused value, nothing for a key it
    // lacks).
    void Verifie_Fermetures_Sans_Changement(const std::vector<ReglageEssai>& reglages) {
        Pose_Reglages(reglages);
        ASSERT_NO_FATAL_FAILURE(Cree());
        const std::string avant = Lit_Fichier(Ini());
        const std::string en_service = Reglages(moteur->site);
        const struct {
            const char* nom;
            std::function<void(HWND)> joue;
        } sorties[] = {
            {"Sortir", [](HWND d) { Clic_Dialogue(d, SITE_DLG_SORTIR); }},
            {"Fermer", [](HWND d) { Clic_Dialogue(d, SITE_DLG_FERMER); }},
            {"close box", [](HWND d) { SendMessageA(d, WM_CLOSE, 0, 0); }},
            {"Annuler, Sortir",
             [](HWND d) {
                 Clic_Dialogue(d, SITE_DLG_ANNULER);
                 Clic_Dialogue(d, SITE_DLG_SORTIR);
             }},
            {"Valider with nothing typed, Fermer",
             [](HWND d) {
                 Clic_Dialogue(d, SITE_DLG_VALIDER);
                 Clic_Dialogue(d, SITE_DLG_FERMER);
             }},
            {"typed, Sortir",
             [&reglages](HWND d) {
                 for (const ReglageEssai& r : reglages) SetDlgItemTextA(d, r.controle, "3");
                 Clic_Dialogue(d, SITE_DLG_SORTIR);
             }},
            {"typed, Annuler, Valider, Sortir",
             [&reglages](HWND d) {
                 for (const ReglageEssai& r : reglages) SetDlgItemTextA(d, r.controle, "3");
                 Clic_Dialogue(d, SITE_DLG_ANNULER);
                 Clic_Dialogue(d, SITE_DLG_VALIDER);
                 Clic_Dialogue(d, SITE_DLG_SORTIR);
             }},
            {"R.A.Z, Fermer",
             [](HWND d) {
                 Clic_Dialogue(d, SITE_DLG_RAZ);
                 Clic_Dialogue(d, SITE_DLG_FERMER);
             }},
        };
        boites_.clear();
        for (const char* section : {"OFFSET", "SEUIL"}) {
            for (const auto& sortie : sorties) {
                SCOPED_TRACE(std::string(section) + ": " + sortie.nom);
                std::map<int, std::string> vus;
                Dialogue_Reglages(section, [&](HWND d) {
                    for (const ReglageEssai& r : reglages)
                        if (std::strcmp(r.section, section) == 0)
                            vus[r.controle] = Texte_Controle(d, r.controle);
                    sortie.joue(d);
                });
                EXPECT_EQ(Lit_Fichier(Ini()), avant);
                EXPECT_TRUE(Reglages(moteur->site) == en_service);
                for (const BoiteMessageVue& b : boites_) ADD_FAILURE() << b.texte;
                boites_.clear();
                for (const ReglageEssai& r : reglages)
                    if (std::strcmp(r.section, section) == 0)
                        EXPECT_EQ(vus[r.controle], r.texte ? r.texte : "") << r.cle;
            }
        }
    }

    // The field of the box `controle` of the dialog of `section`.
    ChampDialogue Champ_Du_Controle(const char* section, int controle) const {
        const GenreDialogue g =
            std::strcmp(section, "OFFSET") == 0 ? GenreDialogue::Offset : GenreDialogue::Seuil;
        for (const ChampDialogue& c :
             Champs_Dialogue(moteur ? *moteur->profil : Profil_Vardelle(), g))
            if (c.controle == controle) return c;
        ADD_FAILURE() << "no box " << controle;
        return {};
    }

    // Made from the file of `reglages`, each of its boxes in turn changed
    // and validated, then the dialog left by "Sortir": only its key, and the
    // date and time of the change, are written, the value goes into use, as
    // the file keeps it (8 significant digits), and the next start reads it
    // back equal with every other value as it was; what the file holds
    // refused is named again, but for the value now given.
    void Verifie_Changements(const std::vector<ReglageEssai>& reglages) {
        for (const ReglageEssai& r : reglages) {
            SCOPED_TRACE(std::string(r.section) + "/" + r.cle);
            const bool offset = std::strcmp(r.section, "OFFSET") == 0;
            // Typed with more digits than the file keeps.
            const char* tape = offset ? " -7.65432191 " : "0.123456789";
            const char* ecrit = offset ? "-7.6543219" : "0.12345679";
            const double valeur = offset ? -7.6543219 : 0.12345679;
            Pose_Reglages(reglages);
            boites_.clear();
            ASSERT_NO_FATAL_FAILURE(Cree());
            std::string refus_avant;
            for (const BoiteMessageVue& b : boites_) refus_avant += b.texte + "\n";
            boites_.clear();
            const std::string avant = Lit_Fichier(Ini());
            Dialogue_Reglages(r.section, [&](HWND d) {
                SetDlgItemTextA(d, r.controle, tape);
                Clic_Dialogue(d, SITE_DLG_VALIDER);
                EXPECT_EQ(Texte_Controle(d, r.controle), ecrit);  // as the file keeps it
                Clic_Dialogue(d, SITE_DLG_SORTIR);
            });
            for (const BoiteMessageVue& b : boites_) ADD_FAILURE() << b.texte;
            const std::string apres = Lit_Fichier(Ini());
            EXPECT_EQ(Lignes_Sauf(apres, r.section, {r.cle, "DATE", "HEURE"}),
                      Lignes_Sauf(avant, r.section, {r.cle, "DATE", "HEURE"}));
            EXPECT_EQ(Lit_Ini(r.section, r.cle), ecrit);
            EXPECT_EQ(Lit_Ini(r.section, "DATE"), "31/01/2024");
            EXPECT_EQ(Lit_Ini(r.section, "HEURE"), "23:59:00");
            const ChampDialogue champ = Champ_Du_Controle(r.section, r.controle);
            EXPECT_EQ(*Champ_Reel(moteur->site, champ.champ, champ.k), valeur);
            const std::string en_service = Reglages(moteur->site, false);

            // The next start.
            DestroyWindow(vue);
            vue = nullptr;
            boites_.clear();
            ASSERT_NO_FATAL_FAILURE(Cree());
            EXPECT_TRUE(Reglages(moteur->site, false) == en_service);
            std::string refus_apres;
            for (const BoiteMessageVue& b : boites_) refus_apres += b.texte + "\n";
            for (const ReglageEssai& autre : reglages) {
                const std::string nom = std::string(autre.section) + "/" + autre.cle;
                if (refus_avant.find(nom) == std::string::npos) continue;
                EXPECT_EQ(refus_apres.find(nom) == std::string::npos, &autre == &r)
                    << nom << ": " << refus_apres;
            }
            DestroyWindow(vue);
            vue = nullptr;
        }
    }

    // The site file kept from being written, read-only then held by another
    // program without sharing, the operator validates `tape` in the box
    // `controle` of `section`: told while the dialog stays open, what was
    // typed left in the box; the file's bytes and the values in use stay as
    // they were.  `ensuite` checks what the site does then.
    void Verifie_Fichier_Bloque(const char* section, int controle, const char* tape,
                                const std::function<void()>& ensuite) {
        for (const BlocageEssai blocage : {BlocageEssai::LectureSeule, BlocageEssai::Tenu}) {
            SCOPED_TRACE(blocage == BlocageEssai::Tenu ? "held" : "read-only");
            const std::string avant = Lit_Fichier(Ini());
            const std::string en_service = Reglages(moteur->site);
            HANDLE tenu = INVALID_HANDLE_VALUE;
            if (blocage == BlocageEssai::LectureSeule) {
                // Windows refuses to put another file in the place of a
                // read-only one, Wine does not: the writes refused as there.
                Simule_Refus_Ecriture(ERROR_ACCESS_DENIED);
            } else {
                tenu =
                    CreateFileA(Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
            }
            boites_.clear();
            std::string texte_apres;
            Dialogue_Reglages(section, [&](HWND d) {
                SetDlgItemTextA(d, controle, tape);
                Clic_Dialogue(d, SITE_DLG_VALIDER);
                texte_apres = Texte_Controle(d, controle);
                Clic_Dialogue(d, SITE_DLG_SORTIR);
            });
            if (tenu != INVALID_HANDLE_VALUE) CloseHandle(tenu);
            Simule_Refus_Ecriture(0);
            EXPECT_EQ(Lit_Fichier(Ini()), avant);
            EXPECT_TRUE(Reglages(moteur->site) == en_service);
            EXPECT_EQ(texte_apres, tape);
            ASSERT_EQ(boites_.size(), 1u);
            EXPECT_TRUE(boites_[0].bloquante);
            EXPECT_NE(boites_[0].texte.find(moteur->profil->nom), std::string::npos)
                << boites_[0].texte;
            EXPECT_NE(boites_[0].texte.find(Texte_Programme(MSG_SITE_REGLAGES_GARDES)),
                      std::string::npos)
                << boites_[0].texte;
            // (erreur.log, refused too by the stand-in, keeps its line for
            // later.)
            if (blocage == BlocageEssai::Tenu)
                EXPECT_NE(Lit_Fichier(repertoire_ + "\\erreur.log").find(moteur->profil->nom),
                          std::string::npos);
            ensuite();
        }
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
