// The site result file: its name, the rotation at the change of date, the
// header and line texts of both profiles, and the failures told once.
#include <gtest/gtest.h>

#include <map>

#include "outils_site.h"
#include "sites/bridges/site_pont_fichier.h"

namespace {

// Files kept in memory; a path can be made to refuse opening or writing.
struct Disque {
    std::map<std::string, std::string> fichiers;
    std::map<void*, std::string> ouverts;
    std::string refuse_ouverture, refuse_ecriture;
    unsigned long code_refus = 0;  // what the system says of a refusal
    unsigned long derniere_erreur = 0;
    int ouvertures = 0, fermetures = 0;
    int jetons[64] = {};
    int suivant = 0;
    OperationsFichierSite Operations() {
        OperationsFichierSite ops;
        ops.ouvre = [this](const std::string& chemin) -> void* {
            if (chemin == refuse_ouverture) {
                derniere_erreur = code_refus;
                return nullptr;
            }
            ++ouvertures;
            void* f = &jetons[suivant++ % 64];
            ouverts[f] = chemin;
            fichiers[chemin];  // created when missing, appended otherwise
            return f;
        };
        ops.ajoute = [this](void* f, const std::vector<std::string>& textes) {
            const auto o = ouverts.find(f);
            if (o == ouverts.end()) {
                ADD_FAILURE() << "write through a closed handle";
                return false;
            }
            // A refused write leaves the file as it was (cut back).
            if (o->second == refuse_ecriture) {
                derniere_erreur = code_refus;
                return false;
            }
            for (const std::string& t : textes) fichiers[o->second] += t;
            return true;
        };
        ops.ferme = [this](void* f) {
            ++fermetures;
            ouverts.erase(f);
        };
        ops.erreur = [this] { return derniere_erreur; };
        return ops;
    }
};

std::string Catalogue(int table, int slot) {
    return "D" + std::to_string(table) + "." + std::to_string(slot) + ":";
}

std::string Joint(const CellulesSite& l) {
    std::string t;
    for (const std::string& c : l) t += c;
    return t;
}

int Compte(const std::string& t, const std::string& motif) {
    int n = 0;
    for (std::size_t p = t.find(motif); p != std::string::npos; p = t.find(motif, p + 1)) ++n;
    return n;
}

struct SiteVardelle {
    SiteVardelle() : inst(2) {
        inst.Capteur(1, 1, TYPE_HLS1, 1, 1);
        inst.Capteur(1, 2, TYPE_HLS1, 1, 2);
        inst.Capteur(1, 3, TYPE_DOUBLE_ZORT, 2, 1);
        inst.Capteur(1, 4, TYPE_DT, 2, 2);
        inst.Capteur(1, 5, TYPE_XYZ, 2, 3);
        RackRecord& r1 = *inst.tab_racks[1];
        r1.Valeur_Convertie[0] = 10.0;     // slot 1 A
        r1.Valeur_Convertie[2] = 10.25;    // slot 2 A
        r1.Valeur_Convertie[3] = 21.5;     // slot 2 B
        r1.Voie[1].Decimales_A = 3;
        r1.Voie[2].Decimales_A = 3;
        r1.Voie[2].Decimales_B = 1;
        r1.Nb_Modules = 1;
        std::snprintf(r1.Module[1].Nom, 16, "VEK1");
        r1.Module[1].Etat = 2;
        RackRecord& r2 = *inst.tab_racks[2];
        r2.Valeur_Convertie[0] = 1.5;
        r2.Valeur_Convertie[1] = -0.75;
        r2.Voie[1].Decimales_A = 2;
        r2.Voie[1].Decimales_T = 2;
        r2.Voie[2].Degre_T = -1;           // the DT sensor has no B
        r2.Valeur_Convertie[2] = 20.0;
        r2.Voie[2].Decimales_A = 1;
        inst.reseaux[1]->capteur[1].valeur[1] = 10.0;
        inst.reseaux[1]->capteur[2].valeur[1] = 10.25;
        ini.Ecrit("DEF", "ACTIVATE", "1");
        ini.Ecrit("PARAM", "HLS_REF_0 ", "1");
        ini.Ecrit("OFFSET", "HLS1_POS_R", "1");
        ini.Ecrit("OFFSET", "HLS2_POS_R", "2");
        ini.Ecrit("OFFSET", "HLS2", "0.5");
        ini.Ecrit("OFFSET", "P1A", "0.1");
        ini.Ecrit("SEUIL", "P1A_POS_R", "3");
        ini.Ecrit("SEUIL", "P1B_POS_R", "3");
        std::vector<FauteLecture> avert;
        Cree_Site(e, Profil_Vardelle(), ini.Lecteur(), inst.reseaux[1].get(), avert);
        c.Periode_Acq = 2.0;
        c.Periode_Sauvegarde_Continu = 60.0;
        c.Texte_Date = "05/03/2004";
        c.Texte_Heure = "23:59:30";
        c.texte = Catalogue;
    }
    Installation inst;
    IniMemoire ini;
    SitePont e;
    ContexteFichierSite c;
};

}  // namespace

TEST(FichierResultatSite, NameCarriesTheDateAndTheSiteAndStaysWithinThePathBuffer) {
    const DateSite d{5, 3, 2004};
    EXPECT_EQ(Nom_Fichier_Site("C:\\DATA\\CLIENT.TXT", "CLIENT.TXT", "CLIENT.TXT", d,
                               Profil_Vardelle()),
              "C:\\DATA\\CLIENT_05_03_2004_VARDELLE.TXT");
    EXPECT_EQ(Nom_Fichier_Site("C:\\DATA\\CLIENT.TXT", "CLIENT.TXT", "CLIENT.TXT", d,
                               Profil_Mortan()),
              "C:\\DATA\\CLIENT_05_03_2004_MORTAN.TXT");
    // "_05_03_2004_VARDELLE.TXT" after "AB": the path takes 259 characters.
    const std::string dossier = "C:\\" + std::string(TAILLE_CHEMIN - 1 - 3 - 1 - 2 - 24, 'd') + "\\";
    EXPECT_EQ(Nom_Fichier_Site(dossier + "AB.TXT", "AB.TXT", "AB.TXT", d, Profil_Vardelle()).size(),
              TAILLE_CHEMIN - 1);
    EXPECT_EQ(Nom_Fichier_Site("C" + dossier + "AB.TXT", "AB.TXT", "AB.TXT", d, Profil_Vardelle()), "");
    EXPECT_EQ(Nom_Fichier_Site("X.TXT", "LONGER.TXT", "LONGER.TXT", d, Profil_Vardelle()), "");
    EXPECT_EQ(Nom_Court_Site("ESSAI_12_05_2004.TXT", 0, "", Profil_Vardelle()),
              "ESSAI_12_05_2004_VARD~");
    EXPECT_EQ(Nom_Court_Site("AB.TXT", 0, "", Profil_Vardelle()), "AB_VARDELLE");
    EXPECT_EQ(Nom_Court_Site("AB.TXT", 0, "", Profil_Mortan()), "AB_MORTAN");
    EXPECT_EQ(Nom_Court_Site("AB.TXT", 1, "TABLE_TRES_LONGUE_DU_CLIENT", Profil_Mortan()),
              "TABLE_TRES_LONGUE_DU_CLIENT");
}

TEST(FichierResultatSite, VardelleHeaderAndLineFollowTheSensorTypes) {
    SiteVardelle v;
    v.inst.tab_racks[2]->Etat_Rack = ETAT_RACK_DESACTIVE;
    const EntreesSite in = v.inst.Entrees(1);
    const std::vector<CellulesSite> h = Entete_Fichier_Site(v.e, in, v.c);
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(Joint(h[0]), "D1.42:\t2.0 s\tH  LOCAL\t\n");
    EXPECT_EQ(Joint(h[1]), "D1.43:\t60.0 s\n");
    const std::string l3 = Joint(h[2]);
    EXPECT_EQ(l3.substr(0, 13), "\t\t\tRESEAUX 1\t");
    EXPECT_NE(l3.find("RESEAUX 1\tD3.50:\tD3.52:\tD3.50:\tD3.52:\tD3.50:\tD3.50:\tD3.52:\tD3.55:1\tVEK1\t"),
              std::string::npos)
        << l3;
    EXPECT_EQ(Compte(l3, "mm/H\t"), 28);
    EXPECT_EQ(l3.substr(l3.size() - 6), "mm/H\t\n");
    EXPECT_EQ(l3.find("D3.55:2"), std::string::npos);  // rack 2 deactivated
    const std::string l4 = Joint(h[3]);
    EXPECT_EQ(l4.substr(0, 24), "D1.17:\tD1.0:\tD1.1:\t\tD3.5");
    EXPECT_NE(l4.find("D3.56:S3_A\tD3.56:S3_B\tD3.58:S4_A\tD3.60:S5\tD3.62:S5\tD3.64:S5\t"
                      "D3.55:1_NbPt\tetat1\tV24_HL1_REF\t"),
              std::string::npos)
        << l4;
    EXPECT_NE(l4.find("Offset_F4B\tOffset_F5A\t\n"), std::string::npos);

    v.e.site.Vitesse_Reelle_HLS[2] = 0.0042;
    v.e.site.Vitesse_Extrapole_A[1] = -0.25;
    v.e.site.offset_b[4] = 1234567.0;
    const std::string l = Joint(Ligne_Fichier_Site(v.e, in, v.c, 7));
    // Level of HLS2 relative to reference 0: (0.5 + 10.25) - (0 + 10.0), with
    // the digit count of its input (2 digits) and 3 decimals.
    EXPECT_EQ(l.substr(0, 29), "7\t05/03/2004\t23:59:30\t\t0.\t0.\t");
    EXPECT_NE(l.find("\t0.75\t21.5\t1.6\t-0.75\t20.\t1\t2\t0.\t0.\t4.2e-003\t0.\t"),
              std::string::npos)
        << l;
    EXPECT_NE(l.find("\t-0.25\t"), std::string::npos);
    EXPECT_NE(l.find("\t1.23457e+006\t0.\t\n"), std::string::npos) << l;
    // As many cells in the line as titles in line 4.
    EXPECT_EQ(Compte(l, "\t"), Compte(l4, "\t") - 3);  // type 40: 3 titles, no value
}

TEST(FichierResultatSite, MortanWritesItsRackAndTwelveColumns) {
    Installation inst(3);
    inst.Capteur(2, 1, TYPE_DOUBLE_ZORT, 3, 1);
    inst.Capteur(2, 2, TYPE_ZORT, 3, 2);
    inst.Capteur(2, 3, TYPE_HLS1, 3, 3);
    inst.tab_racks[3]->Voie[2].Degre_B = -1;  // type 10 without its B polynomial
    inst.tab_racks[3]->Valeur_Convertie[4] = 3.5;
    inst.tab_racks[3]->Valeur_Convertie[5] = 7.25;
    inst.tab_racks[3]->Voie[3].Decimales_A = 2;
    inst.tab_racks[3]->Voie[3].Decimales_B = 2;
    IniMemoire ini;
    ini.Ecrit("DEF", "ACTIVATE", "1");
    ini.Ecrit("PARAM", "P1A_POS_R", "1");
    ini.Ecrit("PARAM", "P1B_POS_R", "1");
    ini.Ecrit("PARAM", "BIN_1B_POS_R", "1");  // channel B of slot 1 is an input
    ini.Ecrit("OFFSET", "P1A", "1");
    ini.Ecrit("OFFSET", "P1B", "2");
    SitePont e;
    std::vector<FauteLecture> avert;
    Cree_Site(e, Profil_Mortan(), ini.Lecteur(), inst.reseaux[2].get(), avert);
    ContexteFichierSite c;
    c.texte = Catalogue;
    const EntreesSite in = inst.Entrees(2);
    const std::vector<CellulesSite> h = Entete_Fichier_Site(e, in, c);
    const std::string l3 = Joint(h[2]);
    EXPECT_EQ(l3, "\t\t\tRESEAUX 2\tD3.50:\tD3.50:\tD3.50:\tD3.50:\tD3.52:\tD3.55:3\t"
                  "mm/H\tmm/H\tmm/H\tmm/H\tmm/H\tmm/H\tmm/H\tmm/H\t\n");
    const std::string l4 = Joint(h[3]);
    EXPECT_NE(l4.find("D3.56:S2\tD3.56:S3\tD3.58:S3\tD3.55:3_NbPt\tV24_C1\tV24ex_C1\tV24_C2\t"
                      "V24ex_C2\tV24_C3\tV24ex_C3\tV24_C4\tV24ex_C4\tOffset_C1\tOffset_C2\t"
                      "Offset_C3\tOffset_C4\t\n"),
              std::string::npos)
        << l4;
    const std::string l = Joint(Ligne_Fichier_Site(e, in, c, 1));
    // Slot 1: A with its offset, B without (it is the on-off input's slot);
    // slot 3 (type 1, no levelling sensor here): its A input unchanged.
    EXPECT_EQ(l, "1\t\t\t\t1\t0.\t0.\t3.5\t7.25\t1\t0.\t0.\t0.\t0.\t0.\t0.\t0.\t0.\t1.\t2.\t0.\t0.\t\n");
}

TEST(FichierResultatSite, RotationAcrossMidnightAndAMonthChangeAndAStopInBetween) {
    SiteVardelle v;
    Disque disque;
    const OperationsFichierSite ops = disque.Operations();
    const EntreesSite in = v.inst.Entrees(1);
    FichierSite f;
    auto sauve = [&](DateSite d, const char* heure) {
        v.c.Texte_Heure = heure;
        const std::string chemin =
            Nom_Fichier_Site("C:\\R\\CLIENT.TXT", "CLIENT.TXT", "CLIENT.TXT", d, Profil_Vardelle());
        return Sauvegarde_Site(f, v.e, in, v.c, d, chemin, ops);
    };
    const std::string j1 = "C:\\R\\CLIENT_31_01_2004_VARDELLE.TXT";
    const std::string j2 = "C:\\R\\CLIENT_01_02_2004_VARDELLE.TXT";
    const std::string j3 = "C:\\R\\CLIENT_01_03_2004_VARDELLE.TXT";
    EXPECT_TRUE(sauve({31, 1, 2004}, "23:58:00").vide());
    EXPECT_TRUE(sauve({31, 1, 2004}, "23:59:00").vide());
    EXPECT_TRUE(sauve({1, 2, 2004}, "00:00:00").vide());  // midnight and a new month
    EXPECT_EQ(Compte(disque.fichiers[j1], "D1.42:"), 1);
    EXPECT_NE(disque.fichiers[j1].find("\n2\t05/03/2004\t23:59:00\t"), std::string::npos);
    EXPECT_NE(disque.fichiers[j2].find("\n1\t05/03/2004\t00:00:00\t"), std::string::npos);
    EXPECT_EQ(disque.fermetures, 1);
    // The same day of the next month is a new day too.
    EXPECT_TRUE(sauve({1, 3, 2004}, "00:00:00").vide());
    EXPECT_EQ(Compte(disque.fichiers[j3], "D1.42:"), 1);
    EXPECT_EQ(Compte(disque.fichiers[j2], "D1.42:"), 1);
    // A stop clears the handle: the next save of the day reopens the same
    // file, appends a second header and numbers from 1 again.
    Ferme_Fichier_Site(f, v.e, ops);
    EXPECT_EQ(f.fichier, nullptr);
    EXPECT_EQ(f.nb_lignes, 0u);
    EXPECT_TRUE(sauve({1, 3, 2004}, "08:00:00").vide());
    EXPECT_EQ(Compte(disque.fichiers[j3], "D1.42:"), 2);
    EXPECT_NE(disque.fichiers[j3].find("\n1\t05/03/2004\t08:00:00\t"), std::string::npos);
    EXPECT_EQ(disque.ouvertures, 4);
}

TEST(FichierResultatSite, InactiveSitesWriteNothingAndOnlyMortanClosesAtTheStop) {
    SiteVardelle v;
    v.e.site.ACTIVATE = 0;
    Disque disque;
    const OperationsFichierSite ops = disque.Operations();
    FichierSite f;
    const std::string chemin = "C:\\R\\X_VARDELLE.TXT";
    EXPECT_TRUE(Sauvegarde_Site(f, v.e, v.inst.Entrees(1), v.c, {2, 2, 2004}, chemin, ops).vide());
    EXPECT_TRUE(Sauvegarde_Site(f, v.e, v.inst.Entrees(1), v.c, {2, 2, 2004}, chemin, ops).vide());
    EXPECT_EQ(disque.fichiers[chemin], "");
    EXPECT_EQ(f.nb_lignes, 0u);
    Ferme_Fichier_Site(f, v.e, ops);
    EXPECT_NE(f.fichier, nullptr);  // VARDELLE inactive: left open
    // Activated later the same day: the file gets its header, then its
    // first line, numbered 1.
    v.e.site.ACTIVATE = 1;
    Sauvegarde_Site(f, v.e, v.inst.Entrees(1), v.c, {2, 2, 2004}, chemin, ops);
    Sauvegarde_Site(f, v.e, v.inst.Entrees(1), v.c, {2, 2, 2004}, chemin, ops);
    EXPECT_EQ(disque.fichiers[chemin].rfind("D1.42:", 0), 0u) << disque.fichiers[chemin];
    EXPECT_EQ(Compte(disque.fichiers[chemin], "D1.42:"), 1);
    EXPECT_NE(disque.fichiers[chemin].find("\n1\t05/03/2004\t"), std::string::npos);
    EXPECT_NE(disque.fichiers[chemin].find("\n2\t05/03/2004\t"), std::string::npos);

    SitePont m;
    std::vector<FauteLecture> avert;
    Cree_Site(m, Profil_Mortan(), LecteurIni{}, nullptr, avert);
    m.site.ACTIVATE = 0;
    FichierSite fm;
    Sauvegarde_Site(fm, m, v.inst.Entrees(2), v.c, {2, 2, 2004}, "M", ops);
    Ferme_Fichier_Site(fm, m, ops);
    EXPECT_EQ(fm.fichier, nullptr);
    EXPECT_EQ(fm.nb_lignes, 0u);
}

// Midnight during an outage (a full disk): each day's file names its own
// lost records.  The first save of the new day tells, in one announcement,
// the old day's gap closed with its own last record and the new file's loss
// from its first; the new file's gap then holds its own records only.
TEST(FichierResultatSite, MidnightDuringAnOutageTellsEachDaysFileItsOwnLosses) {
    SiteVardelle v;
    Disque disque;
    disque.code_refus = 112;
    const OperationsFichierSite ops = disque.Operations();
    const EntreesSite in = v.inst.Entrees(1);
    FichierSite f;
    auto sauve = [&](DateSite d, const char* date, const char* heure) {
        v.c.Texte_Date = date;
        v.c.Texte_Heure = heure;
        const std::string chemin =
            Nom_Fichier_Site("C:\\R\\CLIENT.TXT", "CLIENT.TXT", "CLIENT.TXT", d, Profil_Vardelle());
        return Sauvegarde_Site(f, v.e, in, v.c, d, chemin, ops);
    };
    const std::string j1 = "C:\\R\\CLIENT_31_01_2004_VARDELLE.TXT";
    const std::string j2 = "C:\\R\\CLIENT_01_02_2004_VARDELLE.TXT";
    EXPECT_TRUE(sauve({31, 1, 2004}, "31/01/2004", "23:59:00").vide());
    disque.refuse_ecriture = j1;
    const AnnonceEcriture debut = sauve({31, 1, 2004}, "31/01/2004", "23:59:20");
    ASSERT_TRUE(debut.debut);
    EXPECT_EQ(debut.debut->fichier, j1);
    EXPECT_TRUE(sauve({31, 1, 2004}, "31/01/2004", "23:59:40").vide());

    disque.refuse_ecriture = j2;
    const AnnonceEcriture minuit = sauve({1, 2, 2004}, "01/02/2004", "00:00:00");
    ASSERT_TRUE(minuit.fin);
    const LacuneEcriture& ancien = *minuit.fin;
    EXPECT_TRUE(ancien.fichier_change);
    EXPECT_EQ(ancien.fichier, j1);
    EXPECT_EQ(ancien.premier_date + " " + ancien.premier_heure, "31/01/2004 23:59:20");
    EXPECT_EQ(ancien.dernier_date + " " + ancien.dernier_heure, "31/01/2004 23:59:40");
    EXPECT_EQ(ancien.perdus, 2u);
    EXPECT_EQ(ancien.code, 112u);
    ASSERT_TRUE(minuit.debut);
    EXPECT_EQ(minuit.debut->fichier, j2);
    EXPECT_EQ(minuit.debut->premier_date + " " + minuit.debut->premier_heure, "01/02/2004 00:00:00");
    EXPECT_EQ(minuit.debut->perdus, 1u);
    EXPECT_TRUE(sauve({1, 2, 2004}, "01/02/2004", "00:00:20").vide());

    disque.refuse_ecriture.clear();
    const AnnonceEcriture reprise = sauve({1, 2, 2004}, "01/02/2004", "00:00:40");
    EXPECT_FALSE(reprise.debut);
    ASSERT_TRUE(reprise.fin);
    EXPECT_FALSE(reprise.fin->fichier_change);
    EXPECT_EQ(reprise.fin->fichier, j2);
    EXPECT_EQ(reprise.fin->premier_date + " " + reprise.fin->premier_heure, "01/02/2004 00:00:00");
    EXPECT_EQ(reprise.fin->dernier_date + " " + reprise.fin->dernier_heure, "01/02/2004 00:00:20");
    EXPECT_EQ(reprise.fin->perdus, 2u);
    EXPECT_EQ(disque.fichiers[j2].rfind("D1.42:", 0), 0u) << disque.fichiers[j2];
    EXPECT_NE(disque.fichiers[j2].find("\n1\t01/02/2004\t00:00:40\t"), std::string::npos);

    // A site made inactive during a loss writes nothing more, yet the change
    // of day closes its loss on the old day's file all the same.
    disque.refuse_ecriture = j2;
    ASSERT_TRUE(sauve({1, 2, 2004}, "01/02/2004", "23:59:40").debut);
    v.e.site.ACTIVATE = 0;
    const AnnonceEcriture inactif = sauve({2, 2, 2004}, "02/02/2004", "00:00:00");
    EXPECT_FALSE(inactif.debut);
    ASSERT_TRUE(inactif.fin);
    EXPECT_EQ(inactif.fin->fichier, j2);
    EXPECT_EQ(inactif.fin->perdus, 1u);
}

// A file that cannot be opened or written loses the records due, tells the
// start of the loss once and the gap once when a record goes through again,
// after a new header numbered from 1.  An inactive site loses nothing.
TEST(FichierResultatSite, LossesAreToldOnceAndRecordsGoOnAfterANewHeader) {
    SiteVardelle v;
    Disque disque;
    const OperationsFichierSite ops = disque.Operations();
    const EntreesSite in = v.inst.Entrees(1);
    struct Cas {
        const char* nom;
        const char* chemin;  // "" stands for a path too long
        bool refuse_ouverture;
        EchecEcriture cause;
        const char* nom_lacune;
        unsigned long code;  // what the system said, carried to the message
    } cas[] = {
        {"opening", "B", true, EchecEcriture::Ouverture, "B", 32},
        {"writing", "C", false, EchecEcriture::Ecriture, "C", 5},
        // Never opened: the system said nothing, whatever it said before.
        {"path too long", "", false, EchecEcriture::Ouverture, "VARDELLE", 0},
    };
    for (const Cas& c : cas) {
        FichierSite f;
        const DateSite jour{3, 1, 2005};
        if (c.chemin[0] != '\0') {
            // Two good records first, in the morning.
            disque.refuse_ouverture.clear();
            disque.refuse_ecriture.clear();
            v.c.Texte_Heure = "08:00:00";
            ASSERT_TRUE(Sauvegarde_Site(f, v.e, in, v.c, jour, c.chemin, ops).vide());
            ASSERT_TRUE(Sauvegarde_Site(f, v.e, in, v.c, jour, c.chemin, ops).vide());
            if (c.refuse_ouverture) Ferme_Fichier_Site(f, v.e, ops);
            (c.refuse_ouverture ? disque.refuse_ouverture : disque.refuse_ecriture) = c.chemin;
            disque.code_refus = c.code;
        }
        const std::string avant = disque.fichiers[c.chemin];
        const char* heures[3] = {"09:00:00", "09:01:00", "09:02:00"};
        for (int k = 0; k < 3; ++k) {
            v.c.Texte_Heure = heures[k];
            const AnnonceEcriture a = Sauvegarde_Site(f, v.e, in, v.c, jour, c.chemin, ops);
            EXPECT_FALSE(a.fin) << c.nom;
            ASSERT_EQ(a.debut.has_value(), k == 0) << c.nom << " " << k;
            if (k == 0) {
                EXPECT_EQ(a.debut->cause, c.cause) << c.nom;
                EXPECT_EQ(a.debut->fichier, c.nom_lacune) << c.nom;
                EXPECT_EQ(a.debut->premier_heure, "09:00:00") << c.nom;
                EXPECT_EQ(a.debut->code, c.code) << c.nom;
            }
        }
        EXPECT_EQ(disque.fichiers[c.chemin], avant) << c.nom;
        if (c.chemin[0] == '\0') continue;
        // Writing works again.
        disque.refuse_ouverture.clear();
        disque.refuse_ecriture.clear();
        v.c.Texte_Heure = "09:03:00";
        const AnnonceEcriture a = Sauvegarde_Site(f, v.e, in, v.c, jour, c.chemin, ops);
        ASSERT_TRUE(a.fin) << c.nom;
        EXPECT_FALSE(a.debut) << c.nom;
        EXPECT_EQ(a.fin->premier_heure, "09:00:00") << c.nom;
        EXPECT_EQ(a.fin->dernier_heure, "09:02:00") << c.nom;
        EXPECT_EQ(a.fin->perdus, 3u) << c.nom;
        const std::string apres = disque.fichiers[c.chemin].substr(avant.size());
        EXPECT_EQ(apres.rfind("D1.42:", 0), 0u) << c.nom << "\n" << apres;
        EXPECT_NE(apres.find("\n1\t05/03/2004\t09:03:00\t"), std::string::npos) << c.nom;
        EXPECT_EQ(f.nb_lignes, 1u) << c.nom;
        EXPECT_TRUE(Sauvegarde_Site(f, v.e, in, v.c, jour, c.chemin, ops).vide()) << c.nom;
    }

    // An inactive site writes nothing: a file it cannot open loses nothing.
    v.e.site.ACTIVATE = 0;
    disque.refuse_ouverture = "D";
    FichierSite f;
    EXPECT_TRUE(Sauvegarde_Site(f, v.e, in, v.c, {4, 1, 2005}, "D", ops).vide());
}
