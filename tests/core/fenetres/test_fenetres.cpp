// The window table: every class registers, a window not built yet gives its
// handle back when it goes away, and the start-up reset and minimise-all touch
// exactly the windows their flags name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/fenetres.h"
#include "core/globals.h"

namespace {

class TableFenetres : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(Enregistre_Classes(GetModuleHandleA(nullptr)), 1);
    }
    static HWND Cree(const char* classe) {
        return CreateWindowExA(0, classe, "essai", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                               100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
};

TEST_F(TableFenetres, EveryRowIsOneRegisteredClassWithItsOwnHandle) {
    std::set<std::string> classes;
    std::set<HWND*> handles;
    WNDCLASSA wc;
    for (int i = 0; i < NOMBRE_FENETRES; ++i) {
        const FenetreDeclaree& f = Table_Fenetres[i];
        EXPECT_TRUE(classes.insert(f.classe).second) << f.classe;
        EXPECT_TRUE(handles.insert(f.handle).second) << f.classe;
        EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), f.classe, &wc)) << f.classe;
        // Registered with its row's trampoline, which hands every message to
        // the row's procedure through the gate.
        EXPECT_EQ(wc.lpfnWndProc, Procedure_Enregistree(i)) << f.classe;
        EXPECT_NE(f.procedure, nullptr) << f.classe;
    }
    EXPECT_EQ(NOMBRE_FENETRES, 26);
}

TEST_F(TableFenetres, AWindowNotBuiltYetClearsItsHandleWhenDestroyed) {
    hWndRackVisu = Cree("RackVisuWndClass");
    ASSERT_NE(hWndRackVisu, nullptr);
    HWND autre = hWndAlarme = Cree("AlarmeWndClass");
    DestroyWindow(hWndRackVisu);
    EXPECT_EQ(hWndRackVisu, nullptr);
    EXPECT_EQ(hWndAlarme, autre);
    DestroyWindow(autre);
    EXPECT_EQ(hWndAlarme, nullptr);
}

TEST_F(TableFenetres, MinimiseAllAndTheStartUpResetFollowTheFlags) {
    hWndRackVisu = Cree("RackVisuWndClass");  // minimised with the others
    hWndMonoVisu = Cree("MonoVisuWndClass");  // a view, never minimised
    HWND opengl = hWndOPENGL = Cree("OPENGLWndClass");  // neither
    HWND rack = hWndRackVisu, mono = hWndMonoVisu;
    Minimise_Tout();
    EXPECT_TRUE(IsIconic(rack));
    EXPECT_FALSE(IsIconic(mono));
    EXPECT_FALSE(IsIconic(opengl));

    Toutes_Vues_Absentes();
    EXPECT_EQ(hWndRackVisu, nullptr);
    EXPECT_EQ(hWndMonoVisu, nullptr);
    EXPECT_EQ(hWndOPENGL, opengl);
    for (HWND h : {rack, mono, opengl}) DestroyWindow(h);
    EXPECT_EQ(hWndOPENGL, nullptr);
}

}  // namespace
