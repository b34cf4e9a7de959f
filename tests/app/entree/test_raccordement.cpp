// Reports of the Win32-free solver reach the operator through the program's box.
#include <gtest/gtest.h>

#include <vector>

#include "core/boite_message.h"
#include "app/entree.h"
#include "fem/calcul3d.h"

TEST(Raccordement, SolverReportsGoToTheErrorBox) {
    std::vector<BoiteMessageVue> boites;
    // Each box is noted and answered IDOK, so nothing waits for an operator.
    Installe_Hook_Boite_Message([&](const BoiteMessageVue& b) {
        boites.push_back(b);
        return IDOK;
    });
    Raccorde_Services();
    Rapport_Erreur_Calcul3D("calcul3d.cpp", 1294, "NOMBRE DE POINTS INF OU EGAL A 0", -1, 0.0f);
    // Removed before the assertions, because a failing ASSERT returns at once and would leave the
    // hook installed.
    Retire_Hook_Boite_Message();
    ASSERT_EQ(boites.size(), 1u);
    // The report's source file becomes the box's title, and its line number and message go into
    // the text.
    EXPECT_EQ(boites[0].titre, "calcul3d.cpp");
    EXPECT_NE(boites[0].texte.find("1294"), std::string::npos);
    EXPECT_NE(boites[0].texte.find("NOMBRE DE POINTS INF OU EGAL A 0"), std::string::npos);
}
