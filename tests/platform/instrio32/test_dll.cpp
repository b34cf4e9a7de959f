// The library as the program sees it: through the DLL's exports.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/instrio32.h"

namespace {

// Start time of the simulated clock, set in SetUp before every test.
constexpr double T0 = 1798761600.0;

// Recorder callback: the context must be a std::vector<InstrioTrace>*, and each trace is copied
// into it so the test can inspect traces after the drawing call returns.
void __cdecl Enregistre(const InstrioTrace* t, void* contexte) {
    static_cast<std::vector<InstrioTrace>*>(contexte)->push_back(*t);
}

// Each test starts from the demonstration. SetUp turns off message boxes, checks that an empty
// description fails with -1, and initialises from a folder with no INSTRIO32.INI, which falls back
// to the demo with no error. It then sets the clock to T0 in the mode the Services test relies on
// to make Attente_ms simulated time.
class Dll : public ::testing::Test {
protected:
    void SetUp() override {
        Sim_Boites_Message(0);
        ASSERT_EQ(Sim_Charge_Description(nullptr, nullptr), -1);  // empty text: no racks key
        h = KV_InitInstance(nullptr, 0, "C:\\nowhere-at-all", "R&D");  // no file: demo
        ASSERT_NE(h, nullptr);
        EXPECT_STREQ(Sim_Derniere_Erreur(), "");
        Sim_Regle_Horloge(T0, 1);
    }
    // Removes the recorder, since its context points at a vector local to a test and would dangle
    // in the next one.
    void TearDown() override { Instrio_Installe_Enregistreur(nullptr, nullptr, 1); }
    HINSTRIO h = nullptr;
};

// Lecture_param with a null handle must see the same three racks as the instance.
TEST_F(Dll, InstallationDeDemonstration) {
    InstallConfig c{};
    ASSERT_EQ(Lecture_Conf_Inst(h, &c), 0);
    EXPECT_EQ(c.Vitesse, 115200);
    EXPECT_EQ(c.Nb_Racks, 3);
    EXPECT_EQ(c.Nb_Reseaux, 2);
    InstallConfig prive{};
    Lecture_param(nullptr, &prive);
    EXPECT_EQ(prive.Nb_Racks, 3);

    // NetworkRecord is allocated zeroed with calloc and released by free through the unique_ptr
    // deleter.
    std::unique_ptr<NetworkRecord, void (*)(void*)> n(
        static_cast<NetworkRecord*>(std::calloc(1, sizeof(NetworkRecord))), std::free);
    ASSERT_EQ(Lecture_Reseaux(h, 2, n.get()), 0);
    EXPECT_EQ(n->nb_capteurs, 7);
    EXPECT_EQ(n->type_present[TYPE_WPS2D], 1);
    EXPECT_EQ(n->type_present[TYPE_KYL], 1);
    EXPECT_EQ(n->type_present[TYPE_DOUBLE_ZORT], 1);
}

// The write sets rack state, channel 2 type and the output word. After 2 simulated seconds the
// reread shows them. The low nibble 5 (0101) drives two valves 01, which read back 10 each, giving
// input 0xA.
TEST_F(Dll, LectureEcritureAllerRetour) {
    auto r = std::make_unique<RackRecord>();
    // A rack view passes its own window in place of the instance.
    ASSERT_EQ(Lecture_Rack_QOR(reinterpret_cast<HINSTRIO>(GetDesktopWindow()), 1, r.get()), 0);
    EXPECT_EQ(r->Voie[1].Type, TYPE_HLS1);
    r->Voie[2].Type = 0;
    r->Etat_Rack = ETAT_RACK_DESACTIVE;
    r->Commande = COMMANDE_SORTIES;
    r->Sortie_Courante = 0xAAA5;
    ASSERT_EQ(Ecriture_Rack_QOR(h, 1, r.get()), 0);

    auto relu = std::make_unique<RackRecord>();
    Sim_Avance(2.0);
    ASSERT_EQ(Lecture_Rack_QOR(h, 1, relu.get()), 0);
    EXPECT_EQ(relu->Voie[2].Type, 0);
    EXPECT_EQ(relu->Etat_Rack, ETAT_RACK_DESACTIVE);
    EXPECT_EQ(relu->Etat_Output, 0xAAA5);
    EXPECT_EQ(relu->Etat_Input & 0xF, 0xA);  // both valves driven open read open

    SimEtatRack e{};
    // derniere_commande reads 0 after the COMMANDE_SORTIES write.
    ASSERT_EQ(Sim_Lit_Etat(1, &e), 0);
    EXPECT_EQ(e.sortie, 0xAAA5);
    EXPECT_EQ(e.derniere_commande, 0);
    EXPECT_EQ(e.types[2], 0);
    EXPECT_EQ(e.etat_rack, ETAT_RACK_DESACTIVE);

    // The two modules of rack 1 are group 1 of network 1: open, state 2.
    int total = 0, nombre = 0;
    // total adds a value per valve: two open valves at 12 each give 24.
    Lecture_Vanne(h, 1, 1, &total, &nombre);
    EXPECT_EQ(nombre, 2);
    EXPECT_EQ(total, 24);

    // Injected faults.
    ASSERT_EQ(Sim_Injecte_Defaut(2, SIM_DEFAUT_ERREUR, 1003), 0);
    EXPECT_EQ(Lecture_Rack_QOR(h, 2, r.get()), 1003);
    EXPECT_EQ(r->Erreur, 1003);
    ASSERT_EQ(Sim_Injecte_Defaut(2, SIM_DEFAUT_AUCUN, 0), 0);
    ASSERT_EQ(Sim_Injecte_Defaut(2, SIM_DEFAUT_DECLENCHE, 1), 0);
    EXPECT_EQ(Lecture_Rack_QOR(h, 2, r.get()), 0);
    EXPECT_EQ(r->Etat_Rack, ETAT_RACK_DECLENCHE);
    EXPECT_EQ(Sim_Injecte_Defaut(9, SIM_DEFAUT_ERREUR, 1001), -1);

    // Rack slot 0 is left alone.
    auto zero = std::make_unique<RackRecord>();
    // Reading or writing slot 0 fails and leaves the record's Erreur at 0.
    EXPECT_NE(Lecture_Rack_QOR(h, 0, zero.get()), 0);
    EXPECT_EQ(zero->Erreur, 0);
    EXPECT_NE(Ecriture_Rack_QOR(h, 0, zero.get()), 0);
}

TEST_F(Dll, FichierDeDescriptionMalforme) {
    // A folder of this process's own: the temporary folder is every test
    // program's.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string dossier = std::string(temp) + "tv_instrio_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(dossier.c_str(), nullptr);
    std::string chemin = dossier + "INSTRIO32.INI";
    FILE* f = std::fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("[INSTALLATION]\r\nNb_Racks=2\r\nNb_Reseaux=x\r\n", f);
    std::fclose(f);
    KV_InitInstance(nullptr, 0, dossier.c_str(), "R&D");
    const std::string erreur = Sim_Derniere_Erreur();
    std::remove(chemin.c_str());
    RemoveDirectoryA(dossier.c_str());
    EXPECT_NE(erreur.find(chemin), std::string::npos) << erreur;
    EXPECT_NE(erreur.find("ligne 3"), std::string::npos) << erreur;
    EXPECT_NE(erreur.find("Nb_Reseaux"), std::string::npos) << erreur;
    InstallConfig c{};
    Lecture_Conf_Inst(h, &c);
    EXPECT_EQ(c.Nb_Racks, 0);  // nothing simulated rather than a guess
}

TEST_F(Dll, Services) {
    const double t[3] = {-10, 2, 0};
    // With t = {-10, 2, 0}, A = 6 and B = 1: -10 + 2*6 + 0*1 = 2.
    EXPECT_DOUBLE_EQ(Calcul_WPS(6.0, 1.0, 3, t), 2.0);
    // Two results stay valid together.
    char* a = Charge_Ressource_Chaine(GetModuleHandleA(nullptr), 1);
    char* b = Charge_Ressource_Chaine(GetModuleHandleA(nullptr), 2);
    char* c = Charge_Ressource_Chaine(GetModuleHandleA(nullptr), 3);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    EXPECT_STREQ(b, "");  // no such string
    // Under the fixed clock a wait is simulated time: the valve of group 3
    // (rack 3, module 1) is still on its way before the wait, there after.
    auto r3 = std::make_unique<RackRecord>();
    ASSERT_EQ(Lecture_Rack_QOR(h, 3, r3.get()), 0);
    // Only bits 0-1 (rack 3, module 1) change, to 01. The valve is travelling at first, so total
    // is 0, and after the 2000 ms wait it reads open, 12.
    r3->Sortie_Courante = (r3->Sortie_Courante & ~0x3) | 0x1;
    r3->Commande = COMMANDE_SORTIES;
    ASSERT_EQ(Ecriture_Rack_QOR(h, 3, r3.get()), 0);
    int total = -1, nombre = -1;
    Lecture_Vanne(h, 1, 3, &total, &nombre);
    EXPECT_EQ(total, 0);
    Attente_ms(2000);
    Lecture_Vanne(h, 1, 3, &total, &nombre);
    EXPECT_EQ(nombre, 1);
    EXPECT_EQ(total, 12);  // driven open (01): reads open, state 2
}

// For bounds 0..10, centre 5 and margin 0.5, each tested value expects one classe and one fill and
// text pair. The shown value 1.23456 with 3 decimals prints as 1.235.
TEST_F(Dll, EnregistreurDesDessins) {
    std::vector<InstrioTrace> traces;
    Instrio_Installe_Enregistreur(Enregistre, &traces, 0);
    const COLORREF rouge = RGB(255, 0, 0), vert = RGB(0, 255, 0), olive = RGB(192, 192, 0),
                   orange = RGB(252, 185, 61), blanc = RGB(255, 255, 255), noir = 0;
    RECT r{10, 20, 80, 41};
    struct Cas {
        double testee;
        int classe;
        COLORREF fond, texte;
    };
    const Cas cas[] = {{12.0, 3, rouge, blanc}, {5.2, 1, vert, noir}, {7.0, 0, olive, noir},
                       {0.1, 2, orange, noir}};
    for (const Cas& c : cas) {
        traces.clear();
        Affichage_Valeur_Pol_Intervalle(nullptr, 1.23456, c.testee, 10, 3, r, 0, 10, 15, 2, 14, 6,
                                        550, 0.0, 10.0, 5.0, 0.5, rouge, vert, olive, orange,
                                        blanc, noir, noir, noir, "Times New Roman");
        ASSERT_EQ(traces.size(), 1u);
        const InstrioTrace& t = traces[0];
        EXPECT_EQ(t.primitive, INSTRIO_VALEUR_INTERVALLE);
        EXPECT_STREQ(t.texte, "1.235");
        EXPECT_EQ(t.classe, c.classe);
        EXPECT_EQ(t.fond, c.fond) << c.testee;
        EXPECT_EQ(t.couleur, c.texte) << c.testee;
        EXPECT_EQ(t.boite.left, 10);
        EXPECT_EQ(t.boite.bottom, 41);
        // Saturation_Valeur answers with the same rule.
        EXPECT_EQ(Saturation_Valeur(nullptr, 1.23456, c.testee, 0.0, 10.0, 5.0, 0.5), c.classe);
    }

    // Eight drawing calls must give eight traces in call order, each tagged with its primitive and
    // carrying its own fields.
    traces.clear();
    Affichage_Valeur_Pol(nullptr, -2.5, 10, 1, r, olive, noir, 10, 15, 2, 14, 6, 550, "Times New Roman");
    Affichage_Valeur_Seul(nullptr, 3.0, 10, 0, r, olive, noir, 2, 14, 6, 550, "Ariel");
    Affichage_Valeur_STR_Pol(nullptr, "OK", r, olive, noir, 10, 15, 2, 14, 6, 550, "Ariel");
    Des_Texte_Relief_Pol(nullptr, 5, 6, 5, 20, "Réseau", RGB(192, 192, 192), noir, 2, 16, 7, 650, "Ariel");
    Des_Texte_Relief_Pol_Hwnd(nullptr, 5, 6, 50, 20, "T", olive, noir, 2, 16, 7, 650, "Ariel");
    Des_Rectangle_pl(nullptr, r, olive, 5, 15);
    Des_Rectangle_pl_seul(nullptr, r, olive);
    Ligne(nullptr, 1, 2, 3, 4, rouge, 2);
    ASSERT_EQ(traces.size(), 8u);
    EXPECT_EQ(traces[0].primitive, INSTRIO_VALEUR);
    EXPECT_STREQ(traces[0].texte, "-2.5");
    EXPECT_DOUBLE_EQ(traces[0].valeur, -2.5);
    EXPECT_EQ(traces[0].bord, 10);
    EXPECT_EQ(traces[1].primitive, INSTRIO_VALEUR_SEULE);
    EXPECT_STREQ(traces[1].texte, "3");
    EXPECT_STREQ(traces[1].police, "Ariel");
    EXPECT_EQ(traces[2].primitive, INSTRIO_VALEUR_TEXTE);
    EXPECT_STREQ(traces[2].texte, "OK");
    EXPECT_EQ(traces[3].primitive, INSTRIO_TEXTE);
    EXPECT_STREQ(traces[3].texte, "Réseau");
    EXPECT_EQ(traces[3].hauteur, 16);
    EXPECT_EQ(traces[3].graisse, 650);
    EXPECT_EQ(traces[4].primitive, INSTRIO_TEXTE_HWND);
    EXPECT_EQ(traces[5].primitive, INSTRIO_RECTANGLE);
    EXPECT_EQ(traces[5].bord, 5);
    EXPECT_EQ(traces[6].primitive, INSTRIO_RECTANGLE_SEUL);
    EXPECT_EQ(traces[7].primitive, INSTRIO_LIGNE);
    EXPECT_EQ(traces[7].boite.right, 3);
    EXPECT_EQ(traces[7].bord, 2);
}

// The GDI work itself, on a real window and on a memory DC.
TEST_F(Dll, DessinReel) {
    HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(w, nullptr);
    HDC ecran = GetDC(w);
    HDC dc = CreateCompatibleDC(ecran);
    HBITMAP bmp = CreateCompatibleBitmap(ecran, 200, 100);
    HGDIOBJ ancien = SelectObject(dc, bmp);
    RECT r{0, 0, 100, 30};
    Des_Rectangle_pl(dc, r, RGB(192, 192, 0), 10, 15);
    // Inside the sunken edge the fill colour is there.
    EXPECT_EQ(GetPixel(dc, 50, 15), RGB(192, 192, 0));
    Des_Texte_Relief_Pol(dc, 110, 5, 110, 25, "texte", RGB(192, 192, 192), 0, 2, 14, 6, 550, "Ariel");
    Ligne(dc, 0, 50, 199, 50, RGB(255, 0, 0), 1);
    // The 1-pixel line along y = 50 crosses x = 100.
    EXPECT_EQ(GetPixel(dc, 100, 50), RGB(255, 0, 0));
    Affichage_Valeur_Pol(w, 1.5, 10, 2, r, RGB(192, 192, 0), 0, 10, 15, 2, 14, 6, 550, "Times New Roman");
    Affichage_Valeur_Pol_Intervalle(w, 1.5, 5.0, 10, 2, r, 0, 10, 15, 2, 14, 6, 550, 0, 10, 5, 0.5,
                                    1, 2, 3, 4, 5, 6, 7, 8, "Times New Roman");
    Des_Rectangle_pl_seul(w, r, RGB(0, 0, 255));
    // The old bitmap is selected back before the bitmap and DC are deleted, since a bitmap still
    // selected into a DC cannot be deleted.
    SelectObject(dc, ancien);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(w, ecran);
    DestroyWindow(w);
}

}  // namespace
