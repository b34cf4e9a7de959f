// The rewrite of a whole file and of INI keys, on the disk: a file made
// read-only is left so, its other attributes and its keys' comments are
// kept, and a rewrite whose undoing fails says what the disk holds.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/ecriture_entiere.h"
#include "core/erreur_systeme.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/profil_ini.h"
#include "core/texte.h"
#include "core/trace.h"
#include "tests/support/repertoire_temp.h"

namespace {

class Reecriture : public ::testing::Test {
protected:
    void SetUp() override { Langue_Courante = LANGUE_FRANCAIS; }
    void TearDown() override {
        Simule_Disque_Plein(-1);
        SetFileAttributesA(ini_.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    RepertoireTemp dossier_;
    const std::string ini_ = dossier_.fichier("PARAM.INI");
};

// A file made read-only is not written, whoever runs the program, and stays
// read-only; the failure is the system's refusal, the file as it was.
TEST_F(Reecriture, AReadOnlyFileIsLeftReadOnlyAndAsItWas) {
    const std::string avant = "[PARAMETRES]\r\nRedemarrageAuto=1\r\n";
    dossier_.ecrit("PARAM.INI", avant);
    ASSERT_TRUE(SetFileAttributesA(ini_.c_str(), FILE_ATTRIBUTE_READONLY));
    const EchecReecriture cles = Ecrit_Cles_Ini(ini_, {{"PARAMETRES", "RedemarrageAuto", "0"}}, __FILE__, __LINE__);
    ASSERT_TRUE(cles);
    EXPECT_EQ(cles.code, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(cles.nouveau_sur_disque);
    EXPECT_NE(Texte_Echec_Ecriture(cles).find(Texte_Erreur_Systeme(ERROR_ACCESS_DENIED)), std::string::npos);
    EXPECT_TRUE(Ecrit_Fichier_Entier(ini_, "[PARAMETRES]\r\n", __FILE__, __LINE__));
    EXPECT_EQ(dossier_.lit("PARAM.INI"), avant);
    const DWORD attributs = GetFileAttributesA(ini_.c_str());
    ASSERT_NE(attributs, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributs & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(dossier_.existe("PARAM.INI.tmp"));
}

// PARAM.INI saved as "Unicode" without its byte-order mark, which the
// start-up reads as a file without keys: nothing is written into it (no
// 8-bit section added at its end), and the failure says why.
TEST_F(Reecriture, AFileTheReaderCannotReadIsLeftAsItIs) {
    const std::string avant = Utf8_Vers_Utf16("[PARAMETRES]\r\nRedemarrageAuto=0\r\nSauveParametres=0\r\n", false);
    dossier_.ecrit("PARAM.INI", avant);
    const EchecReecriture echec =
        Ecrit_Cles_Ini(ini_, {{"PARAMETRES", "RedemarrageAuto", "1"}}, __FILE__, __LINE__);
    ASSERT_TRUE(echec);
    EXPECT_TRUE(echec.illisible);
    EXPECT_FALSE(echec.nouveau_sur_disque);
    EXPECT_EQ(dossier_.lit("PARAM.INI"), avant);
    EXPECT_FALSE(dossier_.existe("PARAM.INI.tmp"));
    const std::string texte = Texte_Echec_Ecriture(echec);
    EXPECT_NE(texte.find(ini_), std::string::npos) << texte;
    EXPECT_NE(texte.find("ne sait pas lire ce fichier"), std::string::npos) << texte;
    EXPECT_NE(texte.find("reste tel qu'il"), std::string::npos) << texte;
}

// Keys the file already holds as they would be written change nothing: the
// file is not written, so one made read-only is no failure.
TEST_F(Reecriture, KeysAlreadyHeldWriteNothing) {
    const std::string avant = "[DEF]\r\nACTIVATE = 1 ; en service\r\n";
    dossier_.ecrit("PARAM.INI", avant);
    ASSERT_TRUE(SetFileAttributesA(ini_.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(Ecrit_Cles_Ini(ini_, {{"DEF", "ACTIVATE", "1"}}, __FILE__, __LINE__));
    EXPECT_EQ(dossier_.lit("PARAM.INI"), avant);
    // A change is still refused, as the system refuses it.
    const EchecReecriture echec = Ecrit_Cles_Ini(ini_, {{"DEF", "ACTIVATE", "0"}}, __FILE__, __LINE__);
    ASSERT_TRUE(echec);
    EXPECT_EQ(echec.code, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(dossier_.lit("PARAM.INI"), avant);
}

// A hidden file stays hidden once rewritten.
TEST_F(Reecriture, TheFilesOtherAttributesAreKept) {
    dossier_.ecrit("PARAM.INI", "[PARAMETRES]\r\nRedemarrageAuto=1\r\n");
    ASSERT_TRUE(SetFileAttributesA(ini_.c_str(), FILE_ATTRIBUTE_HIDDEN));
    if (!(GetFileAttributesA(ini_.c_str()) & FILE_ATTRIBUTE_HIDDEN))
        GTEST_SKIP() << "this file system keeps no hidden mark";
    EXPECT_FALSE(Ecrit_Cles_Ini(ini_, {{"PARAMETRES", "RedemarrageAuto", "0"}}, __FILE__, __LINE__));
    EXPECT_EQ(dossier_.lit("PARAM.INI"), "[PARAMETRES]\r\nRedemarrageAuto=0\r\n");
    EXPECT_TRUE(GetFileAttributesA(ini_.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// The key's own note after its number stays, and the key reads back through
// the platform's profile functions as the number written.
TEST_F(Reecriture, AKeysTrailingCommentIsKept) {
    dossier_.ecrit("PARAM.INI", "[PARAMETRES]\r\nRedemarrageAuto=1   ; coupure secteur\r\nSauveParametres=0\r\n");
    EXPECT_FALSE(Ecrit_Cles_Ini(ini_, {{"PARAMETRES", "RedemarrageAuto", "0"}}, __FILE__, __LINE__));
    EXPECT_EQ(dossier_.lit("PARAM.INI"), "[PARAMETRES]\r\nRedemarrageAuto=0   ; coupure secteur\r\nSauveParametres=0\r\n");
}

// New keys that the platform's reader does not give back as written (it
// takes the quotes off a quoted value, which the text check keeps) are
// undone; when the old file cannot be put back (the disk full once the new
// text is written) the failure says that the disk holds the new text, and
// names the keys.
TEST_F(Reecriture, AnUndoThatFailsIsToldAsWhatTheDiskHolds) {
    const std::string avant = "[P]\r\nK=1\r\nL=22222222\r\n";
    const std::vector<CleIni> cles = {{"P", "K", "\"x\""}};
    const std::string nouveau = "[P]\r\nK=\"x\"\r\nL=22222222\r\n";
    // Undone when the old text can be put back.
    dossier_.ecrit("PARAM.INI", avant);
    EchecReecriture echec = Ecrit_Cles_Ini(ini_, cles, __FILE__, __LINE__);
    ASSERT_TRUE(echec);
    EXPECT_FALSE(echec.nouveau_sur_disque);
    EXPECT_EQ(echec.non_relues, "P/K");
    EXPECT_EQ(dossier_.lit("PARAM.INI"), avant);
    EXPECT_NE(Texte_Echec_Ecriture(echec).find("reste tel qu'il"), std::string::npos) << Texte_Echec_Ecriture(echec);

    // Room for the new text only.
    Simule_Disque_Plein(static_cast<long long>(nouveau.size()));
    echec = Ecrit_Cles_Ini(ini_, cles, __FILE__, __LINE__);
    Simule_Disque_Plein(-1);
    ASSERT_TRUE(echec);
    EXPECT_EQ(dossier_.lit("PARAM.INI"), nouveau);
    EXPECT_TRUE(echec.nouveau_sur_disque);
    EXPECT_EQ(echec.non_relues, "P/K");
    EXPECT_EQ(echec.code, static_cast<DWORD>(ERROR_DISK_FULL));
    const std::string texte = Texte_Echec_Ecriture(echec);
    EXPECT_EQ(texte.find("reste tel qu'il"), std::string::npos) << texte;
    EXPECT_NE(texte.find("P/K"), std::string::npos) << texte;
    EXPECT_NE(texte.find(ini_), std::string::npos) << texte;
    EXPECT_NE(texte.find(Texte_Erreur_Systeme(ERROR_DISK_FULL)), std::string::npos) << texte;
    EXPECT_NE(texte.find("contient le nouveau texte"), std::string::npos) << texte;
}

}  // namespace
