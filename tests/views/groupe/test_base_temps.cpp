/*
 * Checks the time-base rules: the minimum set by the rack period and the active racks, the check
 * of a typed value in seconds or hours, the check of a text restored from the state file, the
 * message built from a result, and the switch of unit. Each check returns a Resultat_Base_Temps.
 * Its base_temps is the value to use, bounded when refused. Its nombre_message is the limit as the
 * message shows it, in that message's unit.
 */
#include <gtest/gtest.h>

#include "views/groupe/base_temps.h"

namespace {

using M = Message_Base_Temps;

// The expected values match 360 × period × racks / 1000 truncated: 360 × 200 × 1 / 1000 = 72, and
// 360 × 360 × 3 / 1000 = 388.8 gives 388; no active rack gives 0.
TEST(BaseTemps, MinimumFollowsTheActiveRacks) {
    EXPECT_EQ(Temps_Minimum(200, 1), 72);
    EXPECT_EQ(Temps_Minimum(360, 3), 388);
    EXPECT_EQ(Temps_Minimum(350, 0), 0);
}

TEST(BaseTemps, ChecksInSecondsAndHours) {
    struct Cas { double v; int heure; bool accepte; double base; M message; int nombre; };
    const int T = 72;
    // v is always given in seconds and heure picks the unit of the limits. In hours, zero is its
    // own case, Nul_Heures with a base of one hour, while 5 h is raised to the ten-hour minimum of
    // 36000 s; the hour maximum is 3600 h, 12960000 s.
    const Cas cas[] = {
        {50, 0, false, 72, M::Trop_Petit_Secondes, 72},
        {0, 0, false, 72, M::Trop_Petit_Secondes, 72},
        {-3, 0, false, 72, M::Trop_Petit_Secondes, 72},
        {40000, 0, false, 36000, M::Trop_Grand_Secondes, 36000},
        {36000.5, 0, true, 36000.5, M::Aucun, 0},
        {72, 0, true, 72, M::Aucun, 0},
        {5 * 3600.0, 1, false, 36000, M::Trop_Petit_Heures, 10},
        {0, 1, false, 3600, M::Nul_Heures, 1},
        {4000 * 3600.0, 1, false, 12960000, M::Trop_Grand_Heures, 3600},
        {3600 * 3600.0, 1, true, 12960000, M::Aucun, 0},
        {36000, 1, true, 36000, M::Aucun, 0},
    };
    for (const Cas& c : cas) {
        const Resultat_Base_Temps r = Verifie_Base_Temps(c.v, c.heure, T);
        EXPECT_EQ(r.accepte, c.accepte) << c.v;
        EXPECT_EQ(r.base_temps, c.base) << c.v;
        EXPECT_EQ(r.message, c.message) << c.v;
        EXPECT_EQ(r.nombre_message, c.nombre) << c.v;
    }
}

// The state file's time base, checked after the restore against the stored
// seconds in either unit, bounded inside the range.
TEST(BaseTemps, TheRestoredTimeBaseIsBoundedInsideTheRange) {
    struct Cas { const char* texte; int heure; bool accepte; double base; M message; };
    // Unlike the typed check, an empty, zero or negative text in hours gives the ten-hour minimum
    // rather than Nul_Heures, and a text in seconds that is no number, such as "dix", is raised to
    // T.
    const Cas cas[] = {
        {"72000", 1, true, 72000, M::Aucun},
        {"3600", 1, false, 36000, M::Trop_Petit_Heures},
        {"", 1, false, 36000, M::Trop_Petit_Heures},
        {"0", 1, false, 36000, M::Trop_Petit_Heures},
        {"-7200", 1, false, 36000, M::Trop_Petit_Heures},
        {"1e12", 1, false, 12960000, M::Trop_Grand_Heures},
        {"388", 0, true, 388, M::Aucun},
        {"50", 0, false, 72, M::Trop_Petit_Secondes},
        {"", 0, false, 72, M::Trop_Petit_Secondes},
        {"dix", 0, false, 72, M::Trop_Petit_Secondes},
        {"-3", 0, false, 72, M::Trop_Petit_Secondes},
        {"40000", 0, false, 36000, M::Trop_Grand_Secondes},
    };
    for (const Cas& c : cas) {
        const Resultat_Base_Temps r = Borne_Base_Temps_Restauree(c.texte, c.heure, 72);
        EXPECT_EQ(r.accepte, c.accepte) << c.texte << " " << c.heure;
        EXPECT_EQ(r.base_temps, c.base) << c.texte << " " << c.heure;
        EXPECT_EQ(r.message, c.message) << c.texte << " " << c.heure;
    }
}

TEST(BaseTemps, MessageTexts) {
    const char* d129 = "Le Temps ne doit pas être inférieur à  ";
    const char* d130 = "Le Temps ne doit pas être supérieur à  ";
    // The text is the caller's prefix, two spaces, nombre_message and a unit mark: "s", "h" for
    // the one-hour zero case, "H" for the 3600-hour maximum; an accepted value gives an empty
    // string.
    EXPECT_EQ(Texte_Message_Base_Temps(d129, Verifie_Base_Temps(50, 0, 72)),
              std::string(d129) + "  72 s");
    EXPECT_EQ(Texte_Message_Base_Temps(d130, Verifie_Base_Temps(40000, 0, 72)),
              std::string(d130) + "  36000 s");
    EXPECT_EQ(Texte_Message_Base_Temps(d129, Verifie_Base_Temps(0, 1, 72)),
              std::string(d129) + "  1 h");
    EXPECT_EQ(Texte_Message_Base_Temps(d130, Verifie_Base_Temps(1e9, 1, 72)),
              std::string(d130) + "  3600 H");
    EXPECT_EQ(Texte_Message_Base_Temps(d129, Verifie_Base_Temps(100, 0, 72)), "");
}

TEST(BaseTemps, UnitSwitchKeepsTheDigits) {
    // 259 s shown becomes 259 h without a message ...
    Resultat_Bascule b = Bascule_Unite("259", true, 72);
    EXPECT_TRUE(b.base.accepte);
    EXPECT_EQ(b.base.base_temps, 259 * 3600.0);
    // Texte_Secondes writes the base as whole seconds: 259 × 3600 = 932400.
    EXPECT_EQ(Texte_Secondes(b.base.base_temps), "932400");
    // ... and back to seconds it is too large.
    b = Bascule_Unite("932400", false, 72);
    EXPECT_FALSE(b.base.accepte);
    EXPECT_EQ(b.base.message, M::Trop_Grand_Secondes);
    EXPECT_EQ(b.base.base_temps, 36000);
    // A short time base in hours is brought to ten hours.
    b = Bascule_Unite("5", true, 72);
    EXPECT_EQ(b.base.message, M::Trop_Petit_Heures);
    EXPECT_EQ(b.base.base_temps, 36000);
    b = Bascule_Unite("0", true, 72);
    EXPECT_EQ(b.base.message, M::Trop_Petit_Heures);
    EXPECT_EQ(b.base.base_temps, 36000);
    // From hours: up to 7200 s accepted, 7201..36000 kept untested.
    b = Bascule_Unite("3600", false, 72);
    EXPECT_TRUE(b.base.accepte);
    EXPECT_FALSE(b.inchange);
    b = Bascule_Unite("20000", false, 72);
    EXPECT_TRUE(b.base.accepte);
    EXPECT_TRUE(b.inchange);
    EXPECT_EQ(b.base.message, M::Aucun);
    b = Bascule_Unite("10", false, 72);
    EXPECT_EQ(b.base.message, M::Trop_Petit_Secondes);
    EXPECT_EQ(b.base.base_temps, 72);
}

}  // namespace
