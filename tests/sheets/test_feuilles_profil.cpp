// The sheet file on disk under Windows: written through the traced writes,
// read and rewritten through the profile functions.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/langue.h"
#include "core/records.h"
#include "core/trace.h"
#include "sheets/fichier_feuille_profil.h"
#include "tests/sheets/capteurs_factices.h"

namespace {

class FeuilleDisque : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        chemin_ = std::string(temp) + "tv_feuille_" + std::to_string(GetCurrentProcessId()) + ".fe";
        serie_ = capteurs_.Ajoute(1, "HLS01", "SN-1", 0.0);
    }
    void TearDown() override { DeleteFileA(chemin_.c_str()); }

    std::string chemin_;
    CapteursFactices capteurs_;
    int serie_ = 0;
};

TEST_F(FeuilleDisque, ALongListOfInitialValuesAndAResetReadBackWhole) {
    FeuilleTest f;
    std::strcpy(f->DATE, "14/12/2026");
    f->NB_POINTS = MAX_POINTS_FEUILLE;
    f->REF_TRAITEMENT = 1;
    f->AXE_CALCUL = 2;
    f->NATURE_TRAITEMENT = NATURE_VALEUR_INITIALE;
    for (int p = 1; p <= MAX_POINTS_FEUILLE; ++p) {
        f->points[p].axes[2].offset_axe = -1.2345678e-5 * p;
        f->points[p].axes[2].termes[1] = SensorTerm{1, 1, serie_, 1, "HLS01", "SN-1"};
    }
    ASSERT_TRUE(Ecrit_Fichier_Feuille_Disque(*f, capteurs_, chemin_));

    FeuilleTest l;
    const LectureFeuille r = Lit_Fichier_Feuille(*l, Lecteur_Profil(chemin_),
                                                 VarianteLecture::Ouverture, capteurs_, chemin_);
    ASSERT_TRUE(r.acceptee) << Texte_Boite_Feuille(r);
    EXPECT_STREQ(l->DATE, "14/12/2026");
    for (int p = 1; p <= MAX_POINTS_FEUILLE; ++p) {
        // 8 significant digits in the file.
        EXPECT_NEAR(l->PREMIERE_VALEUR[p], f->PREMIERE_VALEUR[p], 1e-11) << p;
        EXPECT_EQ(l->points[p].axes[2].termes[1].capteur, serie_) << p;
    }

    // Reset of the reference on the sheet read: the keys rewritten in place.
    capteurs_.Valeur(1, serie_, 2.0);
    EchecReecriture echec;
    ASSERT_TRUE(Raz_Reference(*l, "15/12/2026", "09:10:11", capteurs_, Ecrivain_Profil_Feuille(chemin_, &echec)));
    EXPECT_FALSE(echec);
    FeuilleTest m;
    ASSERT_TRUE(Lit_Fichier_Feuille(*m, Lecteur_Profil(chemin_), VarianteLecture::Ouverture,
                                    capteurs_, chemin_)
                    .acceptee);
    EXPECT_STREQ(m->DATE, "15/12/2026");
    EXPECT_STREQ(m->HEURE, "09:10:11");
    EXPECT_NEAR(m->PREMIERE_VALEUR[MAX_POINTS_FEUILLE], 2.0 - 1.2345678e-5 * MAX_POINTS_FEUILLE, 1e-7);
    EXPECT_NEAR(m->PREMIERE_VALEUR[1], 2.0 - 1.2345678e-5, 1e-7);
}

// A disk that fills up during the save or the reset of the reference: the
// sheet file on the disk stays whole as it was, no temporary file is left,
// the reset is not taken in memory either, and the failure comes back with
// what the system said.
TEST_F(FeuilleDisque, AWriteThatFailsLeavesTheSheetFileAsItWas) {
    FeuilleTest f;
    std::strcpy(f->DATE, "14/12/2026");
    f->NB_POINTS = 2;
    f->AXE_CALCUL = 2;
    f->REF_TRAITEMENT = 1;
    for (int p = 1; p <= 2; ++p) f->points[p].axes[2].termes[1] = SensorTerm{1, 1, serie_, 1, "HLS01", "SN-1"};
    ASSERT_TRUE(Ecrit_Fichier_Feuille_Disque(*f, capteurs_, chemin_));
    std::string avant;
    {
        std::FILE* fichier = std::fopen(chemin_.c_str(), "rb");
        ASSERT_NE(fichier, nullptr);
        char tampon[4096];
        avant.assign(tampon, std::fread(tampon, 1, sizeof tampon, fichier));
        std::fclose(fichier);
    }
    const auto lit = [this] {
        std::string texte;
        if (std::FILE* fichier = std::fopen(chemin_.c_str(), "rb")) {
            char tampon[4096];
            texte.assign(tampon, std::fread(tampon, 1, sizeof tampon, fichier));
            std::fclose(fichier);
        }
        return texte;
    };
    for (long long place : {0LL, 40LL}) {
        SCOPED_TRACE(place);
        std::strcpy(f->DATE, "15/12/2026");
        Simule_Disque_Plein(place);
        EchecReecriture echec;
        EXPECT_FALSE(Ecrit_Fichier_Feuille_Disque(*f, capteurs_, chemin_, &echec));
        EchecReecriture echec_raz;
        capteurs_.Valeur(1, serie_, 3.0);
        // The reset is not taken either: the sheet keeps the reference its
        // file holds.
        EXPECT_FALSE(Raz_Reference(*f, "16/12/2026", "08:00:00", capteurs_, Ecrivain_Profil_Feuille(chemin_, &echec_raz)));
        EXPECT_STREQ(f->DATE, "15/12/2026");
        Simule_Disque_Plein(-1);
        EXPECT_TRUE(echec);
        EXPECT_TRUE(echec_raz);
        EXPECT_EQ(echec.code, static_cast<DWORD>(ERROR_DISK_FULL));
        EXPECT_EQ(echec.chemin, chemin_);
        EXPECT_EQ(lit(), avant);
        EXPECT_EQ(GetFileAttributesA((chemin_ + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
        // Told with the file and the system's words, in the operator's language.
        const std::string texte = Texte_Echec_Ecriture(echec);
        EXPECT_EQ(texte.rfind(chemin_, 0), 0u) << texte;
        EXPECT_NE(texte.find("112"), std::string::npos) << texte;
    }
}

// Sheets whose paths take 256 to 259 characters, as the names rule accepts
// them: each saved, its reference reset, both read back, and nothing else
// left in its folder (the rewrite's temporary file included), a full disk
// too.
TEST_F(FeuilleDisque, TheLongestPathsTheNamesRuleAcceptsAreSavedAndReset) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string dossier =
        std::string(temp) + "tv_longs_" + std::to_string(GetCurrentProcessId()) + "\\" + std::string(100, 'd');
    const auto cree = [](const std::string& d) {
        return CreateDirectoryA(d.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
    };
    ASSERT_TRUE(cree(dossier.substr(0, dossier.find_last_of('\\'))));
    ASSERT_TRUE(cree(dossier));
    const auto fichiers = [&dossier] {
        std::vector<std::string> noms;
        WIN32_FIND_DATAA d;
        HANDLE h = FindFirstFileA((dossier + "\\*").c_str(), &d);
        if (h == INVALID_HANDLE_VALUE) return noms;
        do
            if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) noms.push_back(d.cFileName);
        while (FindNextFileA(h, &d));
        FindClose(h);
        return noms;
    };
    // What an earlier run may have left.
    for (const std::string& nom : fichiers()) DeleteFileA((dossier + "\\" + nom).c_str());
    for (std::size_t longueur = 256; longueur <= 259; ++longueur) {
        SCOPED_TRACE(longueur);
        const std::string nom = std::string(longueur - dossier.size() - 1 - 3, 'f') + ".fe";
        const std::string chemin = dossier + "\\" + nom;
        ASSERT_EQ(chemin.size(), longueur);
        FeuilleTest f;
        std::strcpy(f->DATE, "14/12/2026");
        f->NB_POINTS = 1;
        f->AXE_CALCUL = 2;
        f->REF_TRAITEMENT = 1;
        f->points[1].axes[2].termes[1] = SensorTerm{1, 1, serie_, 1, "HLS01", "SN-1"};
        EchecReecriture echec;
        ASSERT_TRUE(Ecrit_Fichier_Feuille_Disque(*f, capteurs_, chemin, &echec)) << Texte_Echec_Ecriture(echec);
        capteurs_.Valeur(1, serie_, 4.5);
        ASSERT_TRUE(Raz_Reference(*f, "15/12/2026", "09:10:11", capteurs_, Ecrivain_Profil_Feuille(chemin, &echec)));
        EXPECT_FALSE(echec) << Texte_Echec_Ecriture(echec);
        FeuilleTest l;
        const LectureFeuille r =
            Lit_Fichier_Feuille(*l, Lecteur_Profil(chemin), VarianteLecture::Ouverture, capteurs_, chemin);
        ASSERT_TRUE(r.acceptee) << Texte_Boite_Feuille(r);
        EXPECT_STREQ(l->DATE, "15/12/2026");
        EXPECT_NEAR(l->PREMIERE_VALEUR[1], 4.5, 1e-9);
        // A full disk: the file as it was, nothing beside it.
        Simule_Disque_Plein(10);
        std::strcpy(f->DATE, "16/12/2026");
        EXPECT_FALSE(Ecrit_Fichier_Feuille_Disque(*f, capteurs_, chemin, &echec));
        Simule_Disque_Plein(-1);
        EXPECT_EQ(echec.code, static_cast<DWORD>(ERROR_DISK_FULL));
        EXPECT_EQ(fichiers(), std::vector<std::string>{nom});
        EXPECT_TRUE(DeleteFileA(chemin.c_str()));
    }
    RemoveDirectoryA(dossier.c_str());
    RemoveDirectoryA(dossier.substr(0, dossier.find_last_of('\\')).c_str());
}

// What the profile functions read of a missing file is a file without
// points: refused with its word, never passed over.
TEST_F(FeuilleDisque, AMissingStartUpSheetIsRefusedWithItsWord) {
    FeuilleTest f;
    const LectureFeuille r = Lit_Fichier_Feuille(*f, Lecteur_Profil(chemin_ + ".absent"),
                                                 VarianteLecture::Demarrage, capteurs_, chemin_);
    EXPECT_FALSE(r.acceptee);
    EXPECT_EQ(r.faute.message, MSG_FEUILLE_SANS_POINT);
}

// The sheet-error box of a value beyond the sheet's limits, in the
// operator's language: the first line, then the file, the key and the value.
TEST_F(FeuilleDisque, ARefusalIsToldInTheOperatorsLanguage) {
    std::FILE* fichier = std::fopen(chemin_.c_str(), "wb");
    ASSERT_NE(fichier, nullptr);
    std::fputs("[POINTS_DE_MESURE]\r\nNB_POINTS=40\r\n", fichier);
    std::fclose(fichier);
    FeuilleTest f;
    const LectureFeuille r = Lit_Fichier_Feuille(*f, Lecteur_Profil(chemin_),
                                                 VarianteLecture::Ouverture, capteurs_, chemin_);
    ASSERT_FALSE(r.acceptee);
    const struct {
        WORD langue;
        std::string texte;
    } cas[] = {
        {LANGUE_FRANCAIS,
         "La feuille s\xe9lectionn\xe9"
         "e ne peut pas \xeatre lue\n\nFichier \"" +
             chemin_ + "\", cl\xe9 NB_POINTS : 40 hors de 0 \xe0 39"},
        {LANGUE_ANGLAIS, "The selected sheet cannot be read\n\nFile \"" + chemin_ +
                             "\", key NB_POINTS: 40 outside 0 to 39"},
    };
    for (const auto& c : cas) {
        Langue_Courante = c.langue;
        EXPECT_EQ(Texte_Boite_Feuille(r), c.texte) << c.langue;
    }
    Langue_Courante = LANGUE_FRANCAIS;
}

TEST_F(FeuilleDisque, TheSlotOperationsShowTheSheetErrorBoxOnARefusal) {
    ASSERT_TRUE(Alloue_Config_Inst());
    Config_Inst->Nb_Reseaux = 1;
    ASSERT_TRUE(Alloue_Reseaux(1));
    Tab_Reseaux[1]->nb_capteurs = 1;
    std::strcpy(Tab_Reseaux[1]->capteur[1].libelle, "SN-1");
    ASSERT_TRUE(Alloue_Table_Feuilles());
    Feuille_Courante = 3;
    SheetRecord& f = *Table_Feuilles[3];
    f.NB_POINTS = 1;
    f.points[1].axes[2].termes[1] = SensorTerm{1, 1, 1, 1, "", "SN-1"};
    ASSERT_TRUE(Ecriture_Fichier_Feuille(chemin_.c_str()));

    std::vector<BoiteMessageVue> boites;
    Installe_Hook_Boite_Message([&boites](const BoiteMessageVue& b) {
        boites.push_back(b);
        return IDOK;
    });
    Raz_Feuille(f);
    EXPECT_TRUE(Lecture_Fichier_Feuille(nullptr, chemin_.c_str(), VarianteLecture::Ouverture));
    EXPECT_EQ(f.points[1].axes[2].termes[1].capteur, 1);
    EXPECT_TRUE(boites.empty());
    // The serial number is gone from the installation.
    std::strcpy(Tab_Reseaux[1]->capteur[1].libelle, "SN-9");
    Raz_Feuille(f);
    LectureFeuille r;
    EXPECT_FALSE(Lecture_Fichier_Feuille(nullptr, chemin_.c_str(), VarianteLecture::Ouverture, &r));
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].titre, "Erreur Feuille de calcul");
    EXPECT_EQ(boites[0].texte.rfind(MESSAGE_FEUILLE_CONFIGURATION, 0), 0u);
    EXPECT_NE(boites[0].texte.find(chemin_), std::string::npos);
    // A start-up sheet that is missing: told without waiting, not dropped.
    EXPECT_FALSE(Lecture_Fichier_Feuille(nullptr, (chemin_ + ".absent").c_str(), VarianteLecture::Demarrage));
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_FALSE(boites[1].bloquante);
    Retire_Hook_Boite_Message();
    Initialise_Feuille(f);
    Feuille_Courante = 0;
}

}  // namespace
