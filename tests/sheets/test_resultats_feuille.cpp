// Sheet results files: a simulated recording written with the save rule,
// read back and compared; the threshold test; each sheet's own file, count
// and change of day; the rotation's removal rule; the paths of two sheets of
// one name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "sheets/cycle_feuilles.h"
#include "sheets/resultats_feuille.h"
#include "tests/sheets/capteurs_factices.h"
#include "tests/support/lignes.h"

namespace {


std::vector<std::string> Champs(const std::string& ligne) {
    std::vector<std::string> r;
    std::string c;
    std::istringstream in(ligne);
    while (std::getline(in, c, '\t')) r.push_back(c);
    return r;
}

// Files in memory: what the window's operations do on disk.
struct Disque {
    std::map<std::string, std::string> fichiers;
    std::map<void*, std::string> ouverts;
    std::set<std::string> refuse_ouverture, refuse_ecriture;
    int jetons[64] = {};
    int suivant = 0;
    OperationsResultatsFeuille Operations() {
        OperationsResultatsFeuille ops;
        ops.ouvre = [this](const std::string& chemin, bool& cree) -> void* {
            if (refuse_ouverture.count(chemin)) return nullptr;
            cree = fichiers.find(chemin) == fichiers.end();
            fichiers[chemin];
            void* f = &jetons[suivant++ % 64];
            ouverts[f] = chemin;
            return f;
        };
        ops.ajoute = [this](void* f, const std::vector<std::string>& morceaux, unsigned long& code) {
            const auto o = ouverts.find(f);
            if (o == ouverts.end()) {
                ADD_FAILURE() << "write through a closed handle";
                return false;
            }
            if (refuse_ecriture.count(o->second)) {
                code = 112;  // the disk is full; the file is cut back: nothing stays
                return false;
            }
            for (const std::string& m : morceaux) fichiers[o->second] += m;
            return true;
        };
        ops.ferme = [this](void* f) { ouverts.erase(f); };
        ops.retire_si_vide = [this](const std::string& chemin) {
            const auto i = fichiers.find(chemin);
            if (i != fichiers.end() && i->second.empty()) fichiers.erase(i);
        };
        return ops;
    }
    int Compte(const std::string& chemin, const std::string& texte) {
        const std::string& t = fichiers[chemin];
        int n = 0;
        for (std::size_t i = t.find(texte); i != std::string::npos; i = t.find(texte, i + 1)) ++n;
        return n;
    }
};

// The numbers of a file's record lines, in order, and 0 for each header.
std::vector<int> Numeros(const std::string& texte) {
    std::vector<int> r;
    for (const std::string& l : Lignes(texte)) {
        if (l.rfind("Debut de sauvegarde : ", 0) == 0) r.push_back(0);
        if (!l.empty() && l[0] >= '1' && l[0] <= '9' && l.find('\t') != std::string::npos)
            r.push_back(std::stoi(l));
    }
    return r;
}

class Resultats : public ::testing::Test {
  protected:
    Resultats() {
        for (int s = 0; s < NB_FEUILLES; ++s) table[s] = slots[s].f.get();
        for (int i = 0; i < 3; ++i)
            hls[i] =
                capteurs.Ajoute(1, "HLS0" + std::to_string(i + 1), "SN-" + std::to_string(i + 1));
    }
    static void Point_Niveau(SheetRecord& f, int p, double x, int capteur, int signe = 1) {
        f.points[p].axes[0].offset_axe = x;
        f.points[p].axes[2].termes[1] = SensorTerm{1, 1, capteur, signe, "", ""};
        if (p > f.NB_POINTS) f.NB_POINTS = p;
    }
    // Slot 1: the reference line through points 1 and 3, recording.
    SheetRecord& Droite() {
        SheetRecord& d = *table[1];
        d.NATURE_TRAITEMENT = NATURE_DROITE_REFERENCE;
        d.AXE_CALCUL = 2;
        d.POINT_REF_1 = 1;
        d.POINT_REF_2 = 3;
        std::snprintf(d.chemin_fe, sizeof d.chemin_fe, "C:\\Feuilles\\droite.fe");
        Point_Niveau(d, 1, 0, hls[0]);
        Point_Niveau(d, 2, 5, hls[1], -1);
        Point_Niveau(d, 3, 10, hls[2]);
        d.active = 1;
        d.enregistrement = 1;
        Cree_Objets_Points(d, 1, capteurs);
        return d;
    }
    void Tick() {
        double moyennes[NB_FEUILLES] = {};
        int ouvertes = 0;
        for (SheetRecord* f : table) ouvertes += f->active;
        Traite_Cycle_Feuilles(table, ouvertes, 1, moyennes, capteurs, {});
    }

    CapteursFactices capteurs;
    int hls[3] = {};
    FeuilleTest slots[NB_FEUILLES];
    SheetRecord* table[NB_FEUILLES] = {};
};

TEST_F(Resultats, SimulatedRecordingWrittenReadBackAndCompared) {
    SheetRecord& d = Droite();
    d.SEUIL_SAUVEGARDE = 0.5;
    Disque disque;
    const OperationsResultatsFeuille ops = disque.Operations();
    FichierResultatsFeuille e;
    void* fichier = nullptr;
    const std::string chemin = "C:\\R\\JOUR_14_12_2026_droite.TXT";
    Prend_Fichier_Jour(e, fichier, {14, 12, 2026}, chemin, ops);
    ASSERT_NE(fichier, nullptr);
    const double niveaux[4][3] = {{1, -1, 1}, {1, -2.5, 1}, {1, -1.2, 1}, {1, -0.5, 3}};
    std::vector<std::vector<double>> attendus;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < 3; ++i) capteurs.Valeur(1, hls[i], niveaux[k][i]);
        Tick();
        if (!Seuil_Sauvegarde_Depasse(table)) continue;
        const std::string heure = "10:00:0" + std::to_string(k);
        const AnnonceEcriture a = Ecrit_Enregistrement_Feuille(
            e, fichier, [&] { return Entete_Resultats(d, "14/12/2026", "10:00:00", capteurs); },
            [&](uint32_t n) { return Ligne_Resultats(d, std::to_string(n), "14/12/2026", heure.c_str()); },
            "14/12/2026", heure, ops);
        EXPECT_TRUE(a.vide());
        attendus.push_back(
            {d.resultats[1], d.resultats[2], d.resultats[3], d.pente_droite, d.origine_droite});
    }
    const std::string texte = disque.fichiers[chemin];
    EXPECT_EQ(texte.find('\r'), std::string::npos);
    const auto l = Lignes(texte);
    ASSERT_GE(l.size(), 10u);
    EXPECT_EQ(l[0], "Debut de sauvegarde : 14/12/2026\t10:00:00");
    // The sheet file that writes the block.
    EXPECT_EQ(l[1], "Feuille de traitement : C:\\Feuilles\\droite.fe");
    EXPECT_EQ(l[2],
              "Traitement en cours : Mesure brute - Droite de r\xe9"
              "f\xe9"
              "rence -  : 1 ; 3 ; ");
    EXPECT_EQ(l[3], "Axe principal de traitement = Z ");
    EXPECT_EQ(l[5], "Nombre de points = 3");
    EXPECT_EQ(l[6], "Point_1_X = ");
    EXPECT_EQ(l[8], "Point_1_Z = 0. + (HLS01 , voie 1)");
    EXPECT_EQ(l[11], "Point_2_Z = 0. - (HLS02 , voie 1)");
    EXPECT_EQ(l[15],
              "R\xe9"
              "f\xe9"
              "rence de traitement :  mesure brute ");
    EXPECT_EQ(l[17], "Equation du plan : 3 coefficients a, b,  tels que ->  Y  = a*X+ b ");
    EXPECT_EQ(l[18], "NUMERO\tDate\tHeure\t point 1\t point 2\t point 3\t a \t b ");
    // Only the saves with a point beyond 0.5 gave lines, numbered from 1.
    ASSERT_EQ(l.size(), 19u + attendus.size());
    ASSERT_EQ(attendus.size(), 2u);
    EXPECT_NEAR(attendus[0][1], 1.5, 1e-9);
    EXPECT_NEAR(attendus[1][1], -1.5, 1e-9);
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        const auto c = Champs(l[19 + i]);
        ASSERT_EQ(c.size(), 8u) << l[19 + i];
        EXPECT_EQ(c[0], std::to_string(i + 1));
        EXPECT_EQ(c[1], "14/12/2026");
        for (int j = 0; j < 5; ++j) EXPECT_NEAR(std::stod(c[3 + j]), attendus[i][j], 1e-6);
    }
}

TEST_F(Resultats, ThresholdZeroEqualAndAnySheetMakesAllWrite) {
    SheetRecord& a = *table[0];
    SheetRecord& b = *table[5];
    for (SheetRecord* f : {&a, &b}) {
        f->active = f->enregistrement = 1;
        f->NB_POINTS = 2;
    }
    struct Cas {
        double seuil_a, r_a, seuil_b, r_b;
        bool depasse;
    };
    const Cas cas[] = {
        {0.0, 0.0, 0.0, 0.0, true},   // no threshold in the file: every save
        {2.0, 2.0, 9.0, 0.0, true},   // the limit itself counts
        {2.0, -2.0, 9.0, 0.0, true},  // negative too
        {2.0, 1.999, 9.0, 0.0, false}, {2.0, 0.0, 9.0, -9.5, true},  // the other sheet alone
        {2.0, NAN, 9.0, 0.0, true},  // a result that cannot be computed: recorded as such
        {2.0, INFINITY, 9.0, 0.0, true},
    };
    for (const Cas& c : cas) {
        a.SEUIL_SAUVEGARDE = c.seuil_a;
        a.resultats[1] = c.r_a;
        b.SEUIL_SAUVEGARDE = c.seuil_b;
        b.resultats[2] = c.r_b;
        EXPECT_EQ(Seuil_Sauvegarde_Depasse(table), c.depasse) << c.r_a << " " << c.r_b;
    }
    // A sheet that is not recording, or not active, is not tested.
    a.SEUIL_SAUVEGARDE = 1.0;
    a.resultats[1] = 0.0;
    b.resultats[2] = 100.0;
    b.enregistrement = 0;
    EXPECT_FALSE(Seuil_Sauvegarde_Depasse(table));
    b.enregistrement = 1;
    b.active = 0;
    EXPECT_FALSE(Seuil_Sauvegarde_Depasse(table));
}

TEST(ResultatsTextes, HeaderOfEveryNatureAndReplayLine) {
    CapteursFactices capteurs;
    FeuilleTest slot;
    SheetRecord& f = *slot;
    f.NB_POINTS = 6;
    f.NATURE_TRAITEMENT = NATURE_MOYENNE;
    f.points_moyenne[2] = f.points_moyenne[5] = 1;
    f.NB_POINTS_MOYENNE = 2;
    f.AXE_CALCUL = 7;
    f.REF_TRAITEMENT = 1;
    std::snprintf(f.DATE, sizeof f.DATE, "01/02/2026");
    std::snprintf(f.HEURE, sizeof f.HEURE, "08:00:00");
    f.PREMIERE_VALEUR[1] = 0.05;
    f.PREMIERE_VALEUR[2] = 12.5;
    auto l = Lignes(Entete_Resultats(f, "d", "h", capteurs));
    EXPECT_EQ(l[3], "S\xe9lection de points = 2 ; 5 ; ");
    EXPECT_EQ(l[4], "Axe principal de traitement = ");
    EXPECT_EQ(l[26], "Date valeurs initiales : 01/02/2026  08:00:00");
    EXPECT_EQ(l[27], "Valeurs initiales = 5.e-002\t12.5\t0.\t0.\t0.\t0.\t");
    f.NB_POINTS_MOYENNE = 6;
    l = Lignes(Entete_Resultats(f, "d", "h", capteurs));
    EXPECT_EQ(l[3], "S\xe9lection de points =  tous");

    f.NATURE_TRAITEMENT = NATURE_PLAN_REFERENCE;
    f.AXE_CALCUL = 1;
    f.NB_POINTS = 1;
    f.plan[0] = 1.0;
    f.plan[1] = 2.5;
    f.plan[3] = 3.0;
    f.resultats[1] = 1.0;
    l = Lignes(Entete_Resultats(f, "d", "h", capteurs));
    EXPECT_EQ(l.back(), "NUMERO\tDate\tHeure\t point 1\t a \t b \t c ");
    EXPECT_EQ(l[l.size() - 2],
              "Equation du plan : 3 coefficients a, b, c tels que -> a * Z + b * X + Y = c ");
    EXPECT_EQ(Ligne_Resultats(f, "", "14/12/2026", "23:59:59"),
              "\t14/12/2026\t23:59:59\t1.\t1.\t2.5\t-3.\n");
}

// Two sheets recording side by side, the second from a later record (shown
// later), across midnight: each file numbers its own records from 1 under
// each header and carries its own day, whatever the other sheet does.
TEST(ResultatsRegles, EachSheetKeepsItsOwnFileCountAndDay) {
    Disque disque;
    const OperationsResultatsFeuille ops = disque.Operations();
    FichierResultatsFeuille a, b;
    void* fa = nullptr;
    void* fb = nullptr;
    auto chemin = [](const char* nom, int jour) {
        return Chemin_Fichier_Jour_Feuille("C:\\R\\JOUR.TXT", "JOUR.TXT", "JOUR.TXT", jour, 12, 2026, nom);
    };
    auto enregistre = [&](FichierResultatsFeuille& e, void*& f, const char* nom, int jour,
                          const std::string& heure) {
        Prend_Fichier_Jour(e, f, {jour, 12, 2026}, chemin(nom, jour), ops);
        const std::string date = std::to_string(jour) + "/12/2026";
        return Ecrit_Enregistrement_Feuille(
            e, f, [&] { return "Debut de sauvegarde : " + date + "\t" + heure + "\nNUMERO\n"; },
            [&](uint32_t n) { return std::to_string(n) + "\t" + date + "\t" + heure + "\t0.\t\n"; }, date,
            heure, ops);
    };
    EXPECT_TRUE(enregistre(a, fa, "A", 14, "23:58:00").vide());
    EXPECT_TRUE(enregistre(a, fa, "A", 14, "23:58:30").vide());
    // B shown: its own file from 1, while A goes on at 3 under its header.
    EXPECT_TRUE(enregistre(b, fb, "B", 14, "23:59:00").vide());
    EXPECT_TRUE(enregistre(a, fa, "A", 14, "23:59:00").vide());
    EXPECT_TRUE(enregistre(b, fb, "B", 14, "23:59:30").vide());
    EXPECT_TRUE(enregistre(a, fa, "A", 14, "23:59:30").vide());
    // Midnight: each sheet changes its own file.
    EXPECT_TRUE(enregistre(a, fa, "A", 15, "00:00:00").vide());
    EXPECT_TRUE(enregistre(b, fb, "B", 15, "00:00:00").vide());
    EXPECT_TRUE(enregistre(a, fa, "A", 15, "00:00:30").vide());
    EXPECT_EQ(Numeros(disque.fichiers[chemin("A", 14)]), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Numeros(disque.fichiers[chemin("B", 14)]), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Numeros(disque.fichiers[chemin("A", 15)]), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Numeros(disque.fichiers[chemin("B", 15)]), (std::vector<int>{0, 1}));
    EXPECT_EQ(disque.fichiers[chemin("B", 15)].find("14/12"), std::string::npos);
    EXPECT_EQ(disque.fichiers[chemin("A", 14)].find("15/12"), std::string::npos);
    // The day's files of the 14th are closed.
    EXPECT_EQ(disque.ouverts.size(), 2u);

    // A's file of the 15th fails: A loses its records, told once; B writes on.
    disque.refuse_ecriture.insert(chemin("A", 15));
    const AnnonceEcriture perte = enregistre(a, fa, "A", 15, "00:01:00");
    ASSERT_TRUE(perte.debut);
    EXPECT_EQ(perte.debut->fichier, chemin("A", 15));
    EXPECT_TRUE(enregistre(b, fb, "B", 15, "00:01:00").vide());
    EXPECT_TRUE(enregistre(a, fa, "A", 15, "00:01:30").vide());
    disque.refuse_ecriture.clear();
    const AnnonceEcriture reprise = enregistre(a, fa, "A", 15, "00:02:00");
    ASSERT_TRUE(reprise.fin);
    EXPECT_EQ(reprise.fin->perdus, 2u);
    // One header per block, never a header without its record.
    EXPECT_EQ(Numeros(disque.fichiers[chemin("A", 15)]), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(Numeros(disque.fichiers[chemin("B", 15)]), (std::vector<int>{0, 1, 2}));

    // A day's file that cannot be opened loses the records too, and is tried
    // again at the next one.
    disque.refuse_ouverture.insert(chemin("B", 16));
    const AnnonceEcriture ouverture = enregistre(b, fb, "B", 16, "00:00:00");
    ASSERT_TRUE(ouverture.debut);
    EXPECT_EQ(ouverture.debut->cause, EchecEcriture::Ouverture);
    disque.refuse_ouverture.clear();
    EXPECT_TRUE(enregistre(b, fb, "B", 16, "00:00:30").fin);
    EXPECT_EQ(Numeros(disque.fichiers[chemin("B", 16)]), (std::vector<int>{0, 1}));

    // A file the operator chose, closed by the end of a replay, takes no line
    // and loses nothing.
    FichierResultatsFeuille choisi;
    EXPECT_TRUE(Ecrit_Enregistrement_Feuille(
                    choisi, nullptr, [] { return std::string(); },
                    [](uint32_t) { return std::string(); }, "d", "h", ops)
                    .vide());
}

// Midnight during an outage (a full disk): each day's file names its own
// lost records.  At the change of file the old day's gap is closed with its
// own last record lost, told before anything of the new file; the new day's
// loss is the new file's, told from its first record, and its gap once a
// record goes through again.
TEST(ResultatsRegles, MidnightDuringAnOutageTellsEachDaysFileItsOwnLosses) {
    Disque disque;
    const OperationsResultatsFeuille ops = disque.Operations();
    FichierResultatsFeuille e;
    void* f = nullptr;
    auto chemin = [](int jour) {
        return Chemin_Fichier_Jour_Feuille("C:\\R\\JOUR.TXT", "JOUR.TXT", "JOUR.TXT", jour, 12, 2026,
                                           "A");
    };
    // What the sheet window tells of one record due, in order: its change
    // of file, then its line.
    auto enregistre = [&](int jour, const std::string& heure) {
        const std::string date = std::to_string(jour) + "/12/2026";
        std::vector<AnnonceEcriture> dit;
        dit.push_back(Prend_Fichier_Jour(e, f, {jour, 12, 2026}, chemin(jour), ops));
        dit.push_back(Ecrit_Enregistrement_Feuille(
            e, f, [&] { return "Debut de sauvegarde : " + date + "\t" + heure + "\nNUMERO\n"; },
            [&](uint32_t n) { return std::to_string(n) + "\t" + date + "\t" + heure + "\t0.\t\n"; },
            date, heure, ops));
        return dit;
    };
    auto rien = [](const std::vector<AnnonceEcriture>& dit) {
        for (const AnnonceEcriture& a : dit)
            if (!a.vide()) return false;
        return true;
    };
    EXPECT_TRUE(rien(enregistre(14, "23:59:00")));
    disque.refuse_ecriture = {chemin(14), chemin(15)};
    std::vector<AnnonceEcriture> dit = enregistre(14, "23:59:20");
    ASSERT_TRUE(dit[1].debut);
    EXPECT_EQ(dit[1].debut->fichier, chemin(14));
    EXPECT_TRUE(rien(enregistre(14, "23:59:40")));

    // The first record of the 15th: the 14th's gap, then the 15th's loss.
    dit = enregistre(15, "00:00:00");
    ASSERT_TRUE(dit[0].fin);
    EXPECT_FALSE(dit[0].debut);
    const LacuneEcriture& quatorze = *dit[0].fin;
    EXPECT_TRUE(quatorze.fichier_change);
    EXPECT_EQ(quatorze.fichier, chemin(14));
    EXPECT_EQ(quatorze.premier_date + " " + quatorze.premier_heure, "14/12/2026 23:59:20");
    EXPECT_EQ(quatorze.dernier_date + " " + quatorze.dernier_heure, "14/12/2026 23:59:40");
    EXPECT_EQ(quatorze.perdus, 2u);
    EXPECT_EQ(quatorze.code, 112u);
    ASSERT_TRUE(dit[1].debut);
    EXPECT_FALSE(dit[1].fin);
    EXPECT_EQ(dit[1].debut->fichier, chemin(15));
    EXPECT_EQ(dit[1].debut->premier_date + " " + dit[1].debut->premier_heure, "15/12/2026 00:00:00");
    EXPECT_TRUE(rien(enregistre(15, "00:00:20")));

    // Room again: the 15th's gap, its own records only, and its file's
    // first record under its header.
    disque.refuse_ecriture.clear();
    dit = enregistre(15, "00:00:40");
    EXPECT_TRUE(dit[0].vide());
    ASSERT_TRUE(dit[1].fin);
    EXPECT_FALSE(dit[1].debut);
    const LacuneEcriture& quinze = *dit[1].fin;
    EXPECT_FALSE(quinze.fichier_change);
    EXPECT_EQ(quinze.fichier, chemin(15));
    EXPECT_EQ(quinze.premier_date + " " + quinze.premier_heure, "15/12/2026 00:00:00");
    EXPECT_EQ(quinze.dernier_date + " " + quinze.dernier_heure, "15/12/2026 00:00:20");
    EXPECT_EQ(quinze.perdus, 2u);
    EXPECT_EQ(disque.fichiers[chemin(15)],
              "Debut de sauvegarde : 15/12/2026\t00:00:40\nNUMERO\n1\t15/12/2026\t00:00:40\t0.\t\n");
    EXPECT_EQ(Numeros(disque.fichiers[chemin(14)]), (std::vector<int>{0, 1}));
}

// A file the operator chose whose last line lacks its end: the first record
// goes after a line end, added with it (whole or not at all), and the next
// ones follow as usual.
TEST(ResultatsRegles, AChosenFileIsNeverGluedTo) {
    Disque disque;
    const OperationsResultatsFeuille ops = disque.Operations();
    disque.fichiers["notes.txt"] = "mes notes";
    FichierResultatsFeuille e;
    e.chemin = "notes.txt";
    e.fin_de_ligne_due = true;
    bool cree = false;
    void* f = ops.ouvre("notes.txt", cree);
    auto ecrit = [&](const char* heure) {
        return Ecrit_Enregistrement_Feuille(
            e, f, [] { return std::string("Debut de sauvegarde : d\th\n"); },
            [&](uint32_t n) { return std::to_string(n) + "\td\t" + heure + "\t0.\t\n"; }, "d", heure, ops);
    };
    disque.refuse_ecriture.insert("notes.txt");
    EXPECT_TRUE(ecrit("10:00:00").debut);
    EXPECT_EQ(disque.fichiers["notes.txt"], "mes notes");
    disque.refuse_ecriture.clear();
    EXPECT_TRUE(ecrit("10:00:10").fin);
    EXPECT_TRUE(ecrit("10:00:20").vide());
    EXPECT_EQ(disque.fichiers["notes.txt"],
              "mes notes\nDebut de sauvegarde : d\th\n1\td\t10:00:10\t0.\t\n2\td\t10:00:20\t0.\t\n");
}

TEST(ResultatsRegles, RotationRemovesOnlyAFileThisRunMadeAndLeftEmpty) {
    struct Cas {
        const char* nom;
        bool existait;   // the file was there before this run (a restart on the same day)
        bool ecrit;      // this run wrote a record into it
        bool retire;
    } cas[] = {
        {"made, left empty", false, false, true},
        {"made, written", false, true, false},
        {"there before, this run wrote nothing", true, false, false},
    };
    for (const Cas& c : cas) {
        Disque disque;
        const OperationsResultatsFeuille ops = disque.Operations();
        if (c.existait) disque.fichiers["J14"] = "";
        FichierResultatsFeuille e;
        void* f = nullptr;
        Prend_Fichier_Jour(e, f, {14, 12, 2026}, "J14", ops);
        // Closed and opened again the same day (a stop, then a start): still
        // this run's file when this run made it.
        Ferme_Fichier_Feuille(e, f, ops);
        Prend_Fichier_Jour(e, f, {14, 12, 2026}, "J14", ops);
        if (c.ecrit)
            Ecrit_Enregistrement_Feuille(e, f, [] { return std::string("E\n"); },
                                         [](uint32_t) { return std::string("1\t\n"); }, "d", "h", ops);
        Prend_Fichier_Jour(e, f, {15, 12, 2026}, "J15", ops);
        EXPECT_EQ(disque.fichiers.count("J14") == 0, c.retire) << c.nom;
        EXPECT_EQ(e.compteur, 0u) << c.nom;
    }
}

// A sheet's day's file among the program's files and the other sheets':
// the sites' and the daily file's names are never taken, two sheets of one
// name never share a file and each finds its own again by the order of its
// sheet file, whatever order they start in; names compared as the system
// compares them.
TEST(ResultatsRegles, ASheetsDayFileTakesNoOtherWritersName) {
    auto chemin_de = [](const char* nom) {
        return [nom](int rang) {
            return Chemin_Fichier_Jour_Feuille("C:\\R\\JOUR.TXT", "JOUR.TXT", "JOUR.TXT", 14, 12, 2026, nom, rang);
        };
    };
    const auto moyenne = chemin_de("moyenne");
    EXPECT_EQ(moyenne(1), "C:\\R\\JOUR_14_12_2026_moyenne.TXT");
    EXPECT_EQ(moyenne(2), "C:\\R\\JOUR_14_12_2026_moyenne_2.TXT");
    // As the system compares names: case ignored, beyond ASCII too.
    const auto meme = [](const std::string& a, const std::string& b) {
        auto m = [](std::string t) {
            for (char& c : t) {
                const unsigned char u = static_cast<unsigned char>(c);
                if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) c = static_cast<char>(u + 32);
            }
            return t;
        };
        return m(a) == m(b);
    };
    const FichierPris site{"C:\\R\\JOUR_14_12_2026_VARDELLE.TXT", "le fichier du site VARDELLE"};
    const FichierPris jour{"C:\\R\\JOUR_14_12_2026.TXT", "le fichier du jour"};
    struct Cas {
        const char* nom;
        std::function<std::string(int)> chemin;
        std::string actuel;
        std::vector<FichierPris> feuilles;
        std::vector<std::string> devant;
        int rang;
        const char* qui;  // who has the sheet's own name
    } cas[] = {
        {"alone", moyenne, "", {}, {}, 1, ""},
        {"a site's name: never taken, whoever opens first", chemin_de("vardelle"), "", {}, {}, 2,
         "le fichier du site VARDELLE"},
        {"the site's name held since yesterday: left", chemin_de("VARDELLE"),
         "C:\\R\\JOUR_13_12_2026_VARDELLE.TXT", {}, {}, 2, "le fichier du site VARDELLE"},
        {"the second sheet of its name, the first not recording yet", moyenne, "", {}, {"la feuille a.fe"}, 2,
         "la feuille a.fe"},
        {"the first of its name, the second recording first: its own rank kept free", moyenne, "",
         {{moyenne(2), "la feuille b.fe"}}, {}, 1, ""},
        {"the second, its rank held: the next free", moyenne, "", {{moyenne(2), "la feuille c.fe"}},
         {"la feuille a.fe"}, 3, "la feuille a.fe"},
        {"the first, its rank held by another (a sheet shown before it opened)", moyenne, "",
         {{moyenne(1), "la feuille z.fe"}}, {}, 2, "la feuille z.fe"},
        {"a sheet keeps its file for the day", moyenne, "C:\\R\\JOUR_14_12_2026_moyenne_2.TXT", {}, {}, 2, ""},
        {"held as another case writes it", moyenne, "", {{"c:\\r\\jour_14_12_2026_MOYENNE.txt", "x"}}, {}, 2, "x"},
        {"\xc9t\xe9 and \xe9t\xe9 are one file", chemin_de("\xe9t\xe9"), "",
         {{Chemin_Fichier_Jour_Feuille("C:\\R\\JOUR.TXT", "JOUR.TXT", "JOUR.TXT", 14, 12, 2026, "\xc9t\xe9"), "y"}},
         {}, 2, "y"},
        {"yesterday's file is not today's", moyenne, "C:\\R\\JOUR_13_12_2026_moyenne_2.TXT", {}, {}, 1, ""},
    };
    for (const Cas& c : cas) {
        DemandeCheminJour d;
        d.chemin = c.chemin;
        d.actuel = c.actuel;
        d.programme = {site, jour};
        d.feuilles = c.feuilles;
        d.devant = c.devant;
        d.meme = meme;
        const CheminJourChoisi r = Choix_Chemin_Jour(d);
        EXPECT_EQ(r.rang, c.rang) << c.nom;
        EXPECT_EQ(r.chemin, c.chemin(c.rang)) << c.nom;
        EXPECT_EQ(r.qui, c.qui) << c.nom;
        EXPECT_EQ(r.propre, c.chemin(1)) << c.nom;
    }
}

// Two sheets of one name, across a start in either order, an uncheck and a
// restart: each finds its own file again.
TEST(ResultatsRegles, SheetsOfOneNameKeepTheirFilesWhateverTheOrder) {
    auto chemin = [](int rang) {
        return Chemin_Fichier_Jour_Feuille("C:\\R\\JOUR.TXT", "JOUR.TXT", "JOUR.TXT", 14, 12, 2026, "pont", rang);
    };
    // A sorts before B by its sheet file.
    struct Feuille {
        std::string fichier;  // held ("" before it records)
        bool premiere;
    };
    auto prend = [&](Feuille& moi, const Feuille& autre) {
        DemandeCheminJour d;
        d.chemin = chemin;
        d.actuel = moi.fichier;
        if (!autre.fichier.empty()) d.feuilles.push_back({autre.fichier, "autre"});
        if (!moi.premiere) d.devant.push_back("A");
        moi.fichier = Choix_Chemin_Jour(d).chemin;
    };
    for (bool b_d_abord : {false, true}) {
        Feuille a{"", true}, b{"", false};
        if (b_d_abord) {
            prend(b, a);
            prend(a, b);
        } else {
            prend(a, b);
            prend(b, a);
        }
        EXPECT_EQ(a.fichier, chemin(1)) << b_d_abord;
        EXPECT_EQ(b.fichier, chemin(2)) << b_d_abord;
        // A unchecked, then recording again after B: A's file again.
        a.fichier.clear();
        prend(b, a);
        prend(a, b);
        EXPECT_EQ(a.fichier, chemin(1));
        EXPECT_EQ(b.fichier, chemin(2));
        // A restart: nothing held, B first.
        Feuille a2{"", true}, b2{"", false};
        prend(b2, a2);
        prend(a2, b2);
        EXPECT_EQ(a2.fichier, chemin(1));
        EXPECT_EQ(b2.fichier, chemin(2));
    }
}

TEST(ResultatsRegles, ThresholdTextAndHeaderStart) {
    // The save threshold: read whole within the sheet file's bounds, kept as
    // the file writes it (10 digits, more when they do not read back equal);
    // anything else refused, nothing set.
    const struct {
        const char* saisi;
        bool pris;
        const char* texte;
        double valeur;
    } seuils[] = {
        {" 2.50", true, "2.5", 2.5},
        {"0", true, "0.", 0.0},
        {"1e9", true, "1000000000.", 1e9},
        {"0.12345678912", true, "0.12345678912", 0.12345678912},
        {"0.1234567891", true, "0.1234567891", 0.1234567891},
        {"abc", false, "", 0},
        {"", false, "", 0},
        {"1,5", false, "", 0},
        {"5 mm", false, "", 0},
        {"-1", false, "", 0},
        {"2e9", false, "", 0},
        {"1e300", false, "", 0},
        {"1e999", false, "", 0},
    };
    for (const auto& c : seuils) {
        double v = -7.0;
        std::string texte = "inchange";
        EXPECT_EQ(Lit_Seuil_Sauvegarde(c.saisi, v, texte), c.pris) << c.saisi;
        EXPECT_EQ(texte, c.pris ? c.texte : "inchange") << c.saisi;
        EXPECT_EQ(v, c.pris ? c.valeur : -7.0) << c.saisi;
    }
    EXPECT_TRUE(Debut_Entete_Resultats_Feuille("Debut de sauvegarde : 14/12/2026\t10:00:00"));
    EXPECT_FALSE(Debut_Entete_Resultats_Feuille("1\t14/12/2026\t10:00:00\t0.\t"));
}

}  // namespace

TEST(ResultatsRegles, DayFileBesideTheDailyFile) {
    EXPECT_EQ(Chemin_Fichier_Jour_Feuille("C:\\mesures\\SUIVI.TXT", "SUIVI.TXT", "SUIVI.TXT", 4, 12,
                                          2026, "digue"),
              "C:\\mesures\\SUIVI_04_12_2026_digue.TXT");
    EXPECT_EQ(Chemin_Fichier_Jour_Feuille("", "", "", 31, 1, 2027, "d"), "_31_01_2027_d.TXT");
}
