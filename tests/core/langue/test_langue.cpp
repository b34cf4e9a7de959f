// Language choice, controller menu and text tables, on a real window with the
// program's own resources.
#include "core/faute_lecture.h"
#include "core/langue.h"
#include "core/messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/param.h"

namespace {

using Table = char[NB_SLOTS_TABLE][TAILLE_SLOT];

// The four text tables the language code fills, walked as a list so every one can be cleared the
// same way.
Table* Tables[] = {&D1, &D2, &D3, &D4};

// Zeroes all four tables and both language globals. A later check of an empty or filled slot then
// shows what the call under test wrote, not what an earlier test left.
void Vide_Catalogue() {
    for (Table* t : Tables) std::memset(*t, 0, sizeof(Table));
    Langue_Courante = 0;
    Code_Langue = 0;
}

// Counts slots whose first byte is not the terminator. After Vide_Catalogue, a count above 0 means
// a load reached that table.
int Slots_Non_Vides(const Table& t) {
    int n = 0;
    for (const auto& slot : t) n += slot[0] != '\0';
    return n;
}

// Default handling is enough: the tests look at the window's menu, not its messages.
LRESULT CALLBACK Procedure_Test(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// What a menu bar shows: each popup's text and, inside, the ids and texts of
// its items ("-" for a separator, "<text>{...}" for a sub-popup).
std::string Decrit_Menu(HMENU menu) {
    std::string d;
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        char texte[128] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        // Type, id, sub-menu, text and state come back in one call. The text goes into the
        // 128-byte buffer.
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_STATE;
        info.dwTypeData = texte;
        info.cch = sizeof texte;
        // TRUE reads items by position, so separators, which have no useful id, are visited too.
        GetMenuItemInfoA(menu, i, TRUE, &info);
        if (i) d += ";";
        if (info.fType & MFT_SEPARATOR) {
            d += "-";
        } else if (info.hSubMenu) {
            // A sub-popup is described recursively, giving nested braces such as "&Action{...}".
            d += std::string(texte) + "{" + Decrit_Menu(info.hSubMenu) + "}";
        } else {
            d += std::to_string(info.wID) + " " + texte;
            // Only plain items get the grey marker; SheetMenuIsFrench expects it on disabled
            // entries.
            if (info.fState & MFS_GRAYED) d += " (grey)";
        }
    }
    return d;
}

// Each test gets a fresh window, an all-zero ParamBlock installed as pParam, empty tables and a
// hook that records message boxes. TearDown restores the previous pParam and destroys the window.
class Langue : public ::testing::Test {
protected:
    void SetUp() override {
        // A window class is registered once per process. A second RegisterClassA would fail and
        // trip the assertion, so later tests reuse the class.
        static bool classe = false;
        HINSTANCE inst = GetModuleHandleA(nullptr);
        if (!classe) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = Procedure_Test;
            wc.hInstance = inst;
            wc.lpszClassName = "TestLangueClasse";
            ASSERT_TRUE(RegisterClassA(&wc));
            classe = true;
        }
        fenetre = CreateWindowA("TestLangueClasse", "Tarvane", WS_OVERLAPPED | WS_SYSMENU, 0, 0, 400, 300,
                                nullptr, nullptr, inst, nullptr);
        ASSERT_NE(fenetre, nullptr);
        // The previous block is kept so TearDown can put it back for code outside this fixture.
        ancien_param = pParam;
        std::memset(&param, 0, sizeof param);
        pParam = &param;
        Vide_Catalogue();
        // Every box is recorded and answered IDOK, so tests can count boxes without a modal box
        // stopping the run.
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& v) {
            boites.push_back(v);
            return IDOK;
        });
    }
    void TearDown() override {
        Retire_Hook_Boite_Message();
        pParam = ancien_param;
        if (fenetre) DestroyWindow(fenetre);
    }
    // Gives "(none)" when no menu is attached, so a missing menu fails as a text mismatch.
    std::string Menu_Fenetre() const { return GetMenu(fenetre) ? Decrit_Menu(GetMenu(fenetre)) : "(none)"; }
    // The choice is stored in the block pParam points to before Choix_Langue_Creation runs.
    void Creation(int langue) {
        param.langue = langue;
        Choix_Langue_Creation(fenetre);
    }

    HWND fenetre = nullptr;
    ParamBlock param;
    ParamBlock* ancien_param = nullptr;
    std::vector<BoiteMessageVue> boites;
};

// Expected bars in Decrit_Menu's form. French and English have no language popup; German and
// Spanish add one that lists the language commands by id.
const char* const MENU_FRANCAIS = "&Action{Visualisation{262 Rack};-;258 Q&uitter}";
const char* const MENU_ANGLAIS = "&Action{-;Visualisation{262 Rack;308 ODBC};-;258 E&xit}";
const char* const MENU_ALLEMAND =
    "&Aktion{-;Visualisierung{262 Rack};-;258 &Exit};"
    "&Sprache{292 Deutsch;288 Spanish;290 Englisch ;289 Fransösisch}";
const char* const MENU_ESPAGNOL =
    "&Accion{-;Visualizar{262 Rack};-;258 &Salir};"
    "&Lengua{288 Espanol;290 Inglés ;292 Aleman;289 Franco}";

// Number of TAB-ended texts of each table resource, or -1 when the language
// has no such table.
int Champs_Ressource(int k, WORD langue) {
    char nom[32];
    std::snprintf(nom, sizeof nom, "ChargeDataDivers%d", k);
    // Carries the wanted language into the callback and brings back whether it was met.
    struct Cherche { WORD langue; bool trouve; } c{langue, false};
    HMODULE module = GetModuleHandleA(nullptr);
    // The callback stops at the first matching language. A language without this table then gives
    // -1 instead of another language's count.
    EnumResourceLanguagesA(module, RT_RCDATA, nom,
        [](HMODULE, LPCSTR, LPCSTR, WORD l, LONG_PTR p) -> BOOL {
            auto* c = reinterpret_cast<Cherche*>(p);
            if (l != c->langue) return TRUE;
            c->trouve = true;
            return FALSE;
        }, reinterpret_cast<LONG_PTR>(&c));
    if (!c.trouve) return -1;
    HRSRC info = FindResourceExA(module, RT_RCDATA, nom, langue);
    const char* donnees = static_cast<const char*>(LockResource(LoadResource(module, info)));
    const DWORD taille = SizeofResource(module, info);
    int tabs = 0;
    // Counting TABs counts TAB-ended fields, so "Date \tHeure \t" gives 2.
    for (DWORD i = 0; i < taille; ++i) tabs += donnees[i] == '\t';
    return tabs;
}

TEST(LangueRessources, TablesHoldTheirSlotCounts) {
    // The counts for table k sit at index k - 1. A -1 is a table the language lacks: German has no
    // table 4, and Spanish has neither 2 nor 4.
    struct { WORD langue; int champs[4]; } attendus[] = {
        {LANGUE_FRANCAIS, {75, 99, 91, 98}},
        {LANGUE_ANGLAIS, {75, 100, 91, 98}},
        {LANGUE_ALLEMAND, {21, 29, 11, -1}},
        {LANGUE_ESPAGNOL, {8, -1, 11, -1}},
    };
    for (const auto& a : attendus) {
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(Champs_Ressource(k, a.langue), a.champs[k - 1]) << "language " << a.langue << " table " << k;
        }
    }
}

// A text of a box meant to break its line holds the line break itself, in
// every language's tables, the program's own messages and the string table:
// never the two characters of its escape, which a box would print.
TEST(LangueRessources, BoxTextsBreakTheirLinesWithRealLineBreaks) {
    HMODULE module = GetModuleHandleA(nullptr);
    // True when the text holds a backslash followed by n or r, the two-character escape a box
    // would print as is.
    auto echappement = [](const std::string& t) {
        return t.find("\\n") != std::string::npos || t.find("\\r") != std::string::npos;
    };
    std::vector<std::string> noms = {"MessagesProgramme"};
    for (int k = 1; k <= 4; ++k) noms.push_back("ChargeDataDivers" + std::to_string(k));
    int tables = 0;
    for (const std::string& nom : noms) {
        for (WORD langue : {LANGUE_FRANCAIS, LANGUE_ANGLAIS, LANGUE_ALLEMAND, LANGUE_ESPAGNOL}) {
            HRSRC info = FindResourceExA(module, RT_RCDATA, nom.c_str(), langue);
            if (!info) continue;
            ++tables;
            const char* donnees = static_cast<const char*>(LockResource(LoadResource(module, info)));
            const std::string texte(donnees, SizeofResource(module, info));
            EXPECT_FALSE(echappement(texte)) << nom << " language " << langue;
        }
    }
    // Three table pairs are missing by the counts above, so 15 also shows the lookups found the
    // resources and the checks really ran.
    EXPECT_EQ(tables, 15);
    // LoadStringA returns 0 for ids with no string, and those are skipped.
    for (UINT id = 0; id < 2000; ++id) {
        char t[512] = {};
        if (LoadStringA(module, id, t, sizeof t) > 0) EXPECT_FALSE(echappement(t)) << "string " << id;
    }
    // The texts that say two things put them on two lines.
    const WORD langue = Langue_Courante;
    Vide_Catalogue();
    Langue_Courante = LANGUE_FRANCAIS;
    Remplit_Table_Textes(4);
    // The break is "\n\r", in that order, as the table stores it.
    EXPECT_STREQ(D4[8], "Aucun calcul de chainette valable\n\rPasser à l'étape 2");
    EXPECT_STREQ(D4[33], "Attention : La date de départ n'est pas correcte\n\r Vous pouvez accepter la "
                         "modification ou modifier la date.");
    Langue_Courante = LANGUE_ANGLAIS;
    Remplit_Table_Textes(4);
    EXPECT_STREQ(D4[8], "No valid catenary calculation\n\rGo to step 2");
    Langue_Courante = langue;
    char chaine[256] = {};
    // The string table holds the same two-line text as French table 4, slot 8.
    LoadStringA(module, 793, chaine, sizeof chaine);
    EXPECT_STREQ(chaine, "Aucun calcul de chainette valable\n\rPasser à l'étape 2");
}

TEST(LangueRessources, SheetMenuIsFrench) {
    // Loaded straight from the module rather than through the language code, so it must be
    // destroyed by hand.
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(301));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Decrit_Menu(menu),
              "&Fichier{339 Nouvelle feuille;340 Ouvrir feuille...;341 Fermer feuille (grey);-;"
              "342 Copier feuille Active (grey);352 Copier Feuille Sauvegardée;-};"
              "Traitement{344 RAZ Référence Traitement (grey);345 Enregistrement résultats (grey)};"
              "OPENGL3D{512 Zoom Avant (inser);513 Zoom Arriere (suppr);514 Dilatation  +/pg haut;"
              "515 Dilatation -/pg bas;516 Affichage Maillage;517 Affichage Facette;518 Position par défaut (echap)}");
    DestroyMenu(menu);
}

TEST_F(Langue, CreationChoosesLanguageMenuAndTables) {
    struct Cas {
        int langue;
        WORD courante;
        int32_t code;
        const char* menu;
        const char* d1_0;
        const char* d1_1;
        // Whether table 4 ends up with any text after creation.
        bool d4_rempli;
    } cas[] = {
        {0, LANGUE_FRANCAIS, 0, MENU_FRANCAIS, "Date ", "Heure ", true},
        {1, LANGUE_ANGLAIS, 1, MENU_ANGLAIS, "Date ", "time ", true},
        {2, LANGUE_ANGLAIS, 1, MENU_ANGLAIS, "Date ", "time ", false},
        {3, LANGUE_ALLEMAND, 2, MENU_ALLEMAND, "Datum ", "Uhrzeit ", false},
        {4, LANGUE_ESPAGNOL, 4, MENU_ESPAGNOL, "Fecha ", "Hora ", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.langue);
        // Cleared per case, so a false d4_rempli means creation left table 4 untouched.
        Vide_Catalogue();
        Creation(c.langue);
        EXPECT_EQ(Langue_Courante, c.courante);
        EXPECT_EQ(Code_Langue, c.code);
        EXPECT_EQ(Menu_Fenetre(), c.menu);
        EXPECT_STREQ(D1[0], c.d1_0);
        EXPECT_STREQ(D1[1], c.d1_1);
        EXPECT_EQ(Slots_Non_Vides(D4) > 0, c.d4_rempli);
    }
    // No box for any value from 0 to 4.
    EXPECT_TRUE(boites.empty());
}

TEST_F(Langue, FrenchTextsAreTheProgramsOwn) {
    Creation(0);
    EXPECT_STREQ(D1[3], " T (°C) ");
    EXPECT_STREQ(D1[18], "->Quitter");
    EXPECT_STREQ(D1[23], "GROUPE VISU");
    EXPECT_STREQ(D2[27], "Etes vous sur de vouloir quitter l'application ? ");
    EXPECT_STREQ(D3[70], "Erreur d'ouverture de fichier");
    EXPECT_STREQ(D4[17], "REGLAGE_RAIL");
    EXPECT_STREQ(D4[18], "BASE");
    // Two sentences in one slot, split by the real "\n\r" bytes.
    EXPECT_STREQ(D4[30], "Problème : NOM de capteur doublons dans les fichiers de configuration de TVN"
                         "\n\rProcéder à une vérification des fichiers ini.");
    EXPECT_STREQ(D4[63], "X1_");
    EXPECT_STREQ(D4[82], "T4_");
    EXPECT_STREQ(D4[94], "    Actif");
    EXPECT_STREQ(D4[97], "Erreur 8602 : HOLD actif sur le site de MORTAN");
}

// Values 1 and 2 both choose English; only 1 also loads table 4.
TEST_F(Langue, EnglishKeepsTableFourOnlyWithLangueOne) {
    Creation(1);
    EXPECT_STRNE(D4[17], "");
    EXPECT_STRNE(D4[18], "");
    EXPECT_STREQ(D4[94], "   Actif");
    EXPECT_STREQ(D2[27], "Are you sure you want to quit the application ? ");

    Vide_Catalogue();
    Creation(2);
    EXPECT_EQ(Slots_Non_Vides(D4), 0);
    EXPECT_STREQ(D4[17], "");
    // With value 2, table 1 is still filled.
    EXPECT_STREQ(D1[27], "MESURE SCREEN");
}

// Spanish has no tables 2 or 4, and its tables 1 and 3 hold 8 and 11 fields. Slots from 8 in D1
// and from 11 in D3 therefore stay empty.
TEST_F(Langue, SpanishFillsOnlyItsShortTables) {
    Creation(4);
    EXPECT_EQ(Slots_Non_Vides(D2), 0);
    EXPECT_EQ(Slots_Non_Vides(D4), 0);
    for (int s = 8; s < NB_SLOTS_TABLE; ++s) EXPECT_STREQ(D1[s], "") << s;
    for (int s = 11; s < NB_SLOTS_TABLE; ++s) EXPECT_STREQ(D3[s], "") << s;
    EXPECT_STREQ(D3[5], "Cancelar");
    EXPECT_STREQ(D1[6], "Ángulo(mrad)");
}

// An unknown value, 7 here and -1 below, falls back to French with exactly one box.
TEST_F(Langue, UnknownValueFallsBackToFrenchAndSaysSoOnce) {
    Creation(7);
    ASSERT_EQ(boites.size(), 1u);
    // The box names the rejected value and says French is used, in both French and English.
    EXPECT_NE(boites[0].texte.find("langue = 7"), std::string::npos) << boites[0].texte;
    EXPECT_NE(boites[0].texte.find("français"), std::string::npos);
    EXPECT_NE(boites[0].texte.find("French is used"), std::string::npos);
    EXPECT_EQ(Langue_Courante, LANGUE_FRANCAIS);
    EXPECT_EQ(Code_Langue, 0);
    EXPECT_EQ(Menu_Fenetre(), MENU_FRANCAIS);
    EXPECT_STREQ(D1[18], "->Quitter");
    EXPECT_STREQ(D4[17], "REGLAGE_RAIL");

    // Cleared so the single box counted for -1 is its own.
    boites.clear();
    Vide_Catalogue();
    Creation(-1);
    EXPECT_EQ(boites.size(), 1u);
    EXPECT_EQ(Langue_Courante, LANGUE_FRANCAIS);
}

TEST_F(Langue, GermanCommandRefillsTheFirstThreeTablesOnly) {
    Creation(0);
    // A command changes the program's language but not Code_Langue, which stays 0.
    ASSERT_TRUE(Commande_Langue(fenetre, TTY_LANGUE_ALLEMAND));
    EXPECT_EQ(Langue_Courante, LANGUE_ALLEMAND);
    EXPECT_EQ(Code_Langue, 0);  // the instrument library keeps its language
    EXPECT_EQ(Menu_Fenetre(), MENU_ALLEMAND);
    EXPECT_STREQ(D1[0], "Datum ");
    // Seven bytes are compared so the terminator must sit right after "->Exit".
    EXPECT_EQ(0, std::memcmp(D1[18], "->Exit\0", 7));   // nothing left of "->Quitter"
    // German table 1 holds 21 fields, so slots 0 to 20 are refilled and slot 21 keeps the French
    // text.
    EXPECT_STREQ(D1[21], "Y distance (mm)");              // past the German table: French kept
    EXPECT_STREQ(D1[23], "GROUPE VISU");
    EXPECT_STREQ(D2[27], "Wollen Sie die Anwendung wirklich beenden ? ");
    // German table 2 holds 29 fields, so slot 59 keeps French; with 11 fields in table 3, slot 70
    // stays French as well.
    EXPECT_STREQ(D2[59], "Minimise Tout");
    EXPECT_STREQ(D3[0], "Top Null");
    EXPECT_STREQ(D3[70], "Erreur d'ouverture de fichier");
    EXPECT_STREQ(D4[17], "REGLAGE_RAIL");                 // table 4 is never refilled by a command

    // Back to French: its menu has no language items any more.
    ASSERT_TRUE(Commande_Langue(fenetre, TTY_LANGUE_FRANCAIS));
    // French again: the language popup is gone and slot 18 is French again.
    EXPECT_EQ(Menu_Fenetre(), MENU_FRANCAIS);
    EXPECT_STREQ(D1[18], "->Quitter");
    EXPECT_STREQ(D1[0], "Date ");
    // No command along the way raised a box.
    EXPECT_TRUE(boites.empty());
}

TEST_F(Langue, EachCommandLoadsItsMenu) {
    Creation(1);
    struct { int id; WORD langue; const char* menu; const char* d1_1; } cas[] = {
        {TTY_LANGUE_ESPAGNOL, LANGUE_ESPAGNOL, MENU_ESPAGNOL, "Hora "},
        {TTY_LANGUE_ANGLAIS, LANGUE_ANGLAIS, MENU_ANGLAIS, "time "},
        {TTY_LANGUE_ALLEMAND, LANGUE_ALLEMAND, MENU_ALLEMAND, "Uhrzeit "},
        {TTY_LANGUE_FRANCAIS, LANGUE_FRANCAIS, MENU_FRANCAIS, "Heure "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(Commande_Langue(fenetre, c.id));
        EXPECT_EQ(Langue_Courante, c.langue);
        EXPECT_EQ(Menu_Fenetre(), c.menu);
        EXPECT_STREQ(D1[1], c.d1_1);
        // Code_Langue keeps the 1 set by Creation(1), whichever command ran.
        EXPECT_EQ(Code_Langue, 1);
    }
    // 291 and 258 (the menus' exit item) are not language commands. They return false and leave
    // French in place.
    EXPECT_FALSE(Commande_Langue(fenetre, 291));
    EXPECT_FALSE(Commande_Langue(fenetre, 258));
    EXPECT_EQ(Langue_Courante, LANGUE_FRANCAIS);
}

TEST_F(Langue, MissingMenuIsReportedAndPreviousMenuStays) {
    Creation(0);
    // No Italian menu exists; one information box is raised and the French menu stays attached.
    Charge_Menu_Langue(fenetre, MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN));
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, "Menu could not be found!");
    EXPECT_EQ(boites[0].titre, "EnumLoadMenu");
    EXPECT_EQ(boites[0].type, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(Menu_Fenetre(), MENU_FRANCAIS);
}

TEST_F(Langue, MissingTableLeavesItsSlots) {
    Creation(0);
    Langue_Courante = LANGUE_ALLEMAND;
    // German has no table 4, and Spanish below has no table 2, so those slots keep their French
    // text.
    Remplit_Table_Textes(4);
    EXPECT_STREQ(D4[17], "REGLAGE_RAIL");
    Langue_Courante = LANGUE_ESPAGNOL;
    Remplit_Table_Textes(2);
    EXPECT_STREQ(D2[27], "Etes vous sur de vouloir quitter l'application ? ");
    // Indexes 0 and 5 are outside 1 to 4 and change nothing.
    Remplit_Table_Textes(0);
    Remplit_Table_Textes(5);
    // Italian has no tables, so table 1 stays French.
    Langue_Courante = MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN);
    Remplit_Table_Textes(1);
    EXPECT_STREQ(D1[18], "->Quitter");
}

} // namespace

namespace {

// The program's own messages follow the language; a language without a table
// of its own shows the English texts.
TEST(MessagesProgramme, FollowTheLanguageWithEnglishForTheOthers) {
    const struct {
        WORD langue;
        const char* attendu;
    } cas[] = {{LANGUE_FRANCAIS, "Mémoire insuffisante"},
               {LANGUE_ANGLAIS, "Not enough memory"},
               {LANGUE_ALLEMAND, "Not enough memory"},
               {LANGUE_ESPAGNOL, "Not enough memory"},
               {LANGUE_FRANCAIS, "Mémoire insuffisante"}};
    for (const auto& c : cas) {
        Langue_Courante = c.langue;
        EXPECT_STREQ(Texte_Programme(MSG_MEMOIRE_INSUFFISANTE), c.attendu) << c.langue;
    }
    // A slot number past the texts gives an empty string.
    EXPECT_STREQ(Texte_Programme(static_cast<MessageProgramme>(500)), "");
}

// The slots past the catalogue's hundred are loaded too, and a reader's fault
// is put into the text of its slot in the current language.
TEST(MessagesProgramme, ReaderFaultsPastTheHundredthSlot) {
    // Only the file is set, since the texts below use {fichier}.
    FauteLecture f = Faute(MSG_FICHIER_ILLISIBLE);
    f.fichier = "C:\\T\\BMP_POS.INI";
    const struct {
        WORD langue;
        const char* attendu;
    } cas[] = {
        {LANGUE_FRANCAIS,
         "Fichier \"C:\\T\\BMP_POS.INI\" : ouverture impossible (chemin trop long, droits "
         "d'acc\xe8s, ou fichier tenu par un autre programme) ; il n'est pas lu."},
        {LANGUE_ANGLAIS,
         "File \"C:\\T\\BMP_POS.INI\": cannot be opened (path too long, access rights, or held "
         "by another program); it is not read."},
    };
    for (const auto& c : cas) {
        Langue_Courante = c.langue;
        EXPECT_EQ(Texte_Faute(f), c.attendu) << c.langue;
    }
    // Put back to French for the tests that follow.
    Langue_Courante = LANGUE_FRANCAIS;
}

}  // namespace
