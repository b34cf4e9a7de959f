// The loading of the calibration tables with its message boxes: a missing
// file says so as it always did, a damaged one says the line and what is
// wrong, in the operator's language.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/langue.h"
#include "sensors/tables_etalonnage.h"
#include "tests/sensors/fixture_rinka.h"
#include "tests/support/repertoire_temp.h"

namespace {

TEST(ChargeTablesFenetre, MissingAndDamagedFilesInTheOperatorsLanguage) {
    RepertoireTemp rep;
    const std::string trois = fixture_rinka::Texte(3, 4, 3);
    for (int k = 1; k <= 8; ++k) rep.ecrit("T" + std::to_string(k) + ".TXT", trois);
    DeleteFileA(rep.fichier("T2.TXT").c_str());
    rep.ecrit("T5.TXT", trois.substr(0, trois.find('\n') + 1) + "4294967296\t1\r\n");
    const std::string prefixe = rep.fichier("T");
    std::vector<BoiteMessageVue> boites;
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& v) {
        boites.push_back(v);
        return IDOK;
    });
    const struct {
        WORD langue;
        std::string endommage;
    } cas[] = {
        {LANGUE_FRANCAIS, "Le fichier " + prefixe +
                              "5.TXT est incomplet ou illisible  \n"
                              "ligne 2 : \"4294967296\" n'est pas un nombre entier de 32 bits"},
        {LANGUE_ANGLAIS, "The file " + prefixe +
                             "5.TXT is incomplete or unreadable  \n"
                             "line 2: \"4294967296\" is not a 32-bit integer"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.langue);
        Langue_Courante = c.langue;
        boites.clear();
        TablesEtalonnage t(4, 3, 4, 2);
        EXPECT_EQ(t.Charge_Tables(nullptr, prefixe.c_str()), 6);
        // Files 1, 5, 2, 6, ...: the damaged file 5 comes before the missing 2.
        ASSERT_EQ(boites.size(), 2u);
        EXPECT_EQ(boites[0].texte, c.endommage);
        EXPECT_EQ(boites[1].texte, "Le fichier " + prefixe + "2.TXT n'existe pas  ");
        for (const BoiteMessageVue& b : boites) EXPECT_EQ(b.titre, "Erreur");
    }
    Langue_Courante = LANGUE_FRANCAIS;
    Retire_Hook_Boite_Message();
}

}  // namespace
