// How a row is written when its call fails: what is run again, when the
// connection is made again, and when the row's instant is looked for, on a
// connection of the test's that answers as each case says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "recording/colonnes_base.h"
#include "recording/ecriture_ligne_base.h"

namespace {

// Answers each call in turn from its case, and notes the calls: E a run of
// the row, C the check of its instant, R the connection made again.
class Connexion : public ExecuteurLigne {
public:
    std::vector<IssueAppel> executions;
    std::vector<long> comptes;
    std::vector<bool> reprises;
    std::string appels;

    IssueAppel Execute(const std::string& texte) override {
        EXPECT_EQ(texte, "INSERT");
        appels += 'E';
        return Suivant(executions, IssueAppel::Refusee);
    }
    long Compte(const std::string& texte) override {
        EXPECT_EQ(texte, "SELECT");
        appels += 'C';
        return Suivant(comptes, -1L);
    }
    bool Reprend() override {
        appels += 'R';
        return Suivant(reprises, false);
    }

private:
    template <class T>
    T Suivant(std::vector<T>& v, T defaut) {
        if (v.empty()) {
            ADD_FAILURE() << "call not expected after " << appels;
            return defaut;
        }
        T t = v.front();
        v.erase(v.begin());
        return t;
    }
};

TEST(EcritureLigne, EachFailureAsTheDatabaseMayHaveLeftIt) {
    using A = IssueAppel;
    using I = IssueInstruction;
    const struct Cas {
        const char* nom;
        std::vector<A> executions;
        std::vector<long> comptes;
        std::vector<bool> reprises;
        I attendu;
        const char* appels;
    } cas[] = {
        {"taken at once", {A::Faite}, {}, {}, I::Faite, "E"},
        {"refused for a moment", {A::Refusee, A::Faite}, {}, {}, I::Faite, "EE"},
        // A second row of the same instant: its instant is in the table,
        // and it is refused all the same.
        {"refused twice", {A::Refusee, A::Refusee}, {}, {}, I::Refusee, "EE"},
        {"refused, the connection still answering", {A::Inconnue, A::Inconnue}, {0, 0}, {}, I::Refusee, "ECEC"},
        // An error the driver does not explain after the database took it.
        {"taken, its error unexplained", {A::Inconnue}, {1}, {}, I::Faite, "EC"},
        {"refused, then taken with its error unexplained", {A::Inconnue, A::Inconnue}, {0, 1}, {}, I::Faite, "ECEC"},
        // A provider that runs the check and gives no rows back: the
        // connection answers, and the table's key tells the rest.
        {"unexplained, the check without an answer", {A::Inconnue, A::Inconnue}, {-2, -2}, {}, I::Refusee, "ECEC"},
        {"a time-out, the check without an answer", {A::Incertaine, A::Faite}, {-2}, {true}, I::Faite, "ERCE"},
        {"a time-out, the check without an answer, the key refusing",
         {A::Incertaine, A::Inconnue},
         {-2, -2},
         {true},
         I::Refusee,
         "ERCEC"},
        // The first run got there before its answer was lost: looked for,
        // found, never run again to meet its own key.
        {"a time-out after the database took it", {A::Incertaine}, {1}, {true}, I::Faite, "ERC"},
        {"a time-out before it", {A::Incertaine, A::Faite}, {0}, {true}, I::Faite, "ERCE"},
        {"lost under it and taken", {A::Inconnue}, {-1, 1}, {true}, I::Faite, "ECRC"},
        {"lost under it, not taken", {A::Inconnue, A::Faite}, {-1, 0}, {true}, I::Faite, "ECRCE"},
        {"lost, the connection cannot be made again", {A::Incertaine}, {}, {false}, I::Perdue, "ER"},
        {"lost, made again, the check fails", {A::Incertaine}, {-1}, {true}, I::Perdue, "ERC"},
        {"made again and refused", {A::Incertaine, A::Refusee}, {0}, {true}, I::Refusee, "ERCE"},
        {"made again and lost again", {A::Incertaine, A::Incertaine}, {0}, {true}, I::Perdue, "ERCE"},
        {"refused, then a time-out", {A::Refusee, A::Incertaine}, {1}, {true}, I::Faite, "EERC"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Connexion connexion;
        connexion.executions = c.executions;
        connexion.comptes = c.comptes;
        connexion.reprises = c.reprises;
        EXPECT_EQ(Ecrit_Ligne_Base(connexion, "INSERT", "SELECT"), c.attendu);
        EXPECT_EQ(connexion.appels, c.appels);
    }
}

// Given up (its thread past its bound), nothing more is tried: the row
// counts as missing the database and must not get there after.
TEST(EcritureLigne, NothingMoreOnceGivenUp) {
    for (IssueAppel premiere : {IssueAppel::Refusee, IssueAppel::Incertaine, IssueAppel::Inconnue}) {
        Connexion connexion;
        connexion.executions = {premiere};
        EXPECT_EQ(Ecrit_Ligne_Base(connexion, "INSERT", "SELECT", [] { return true; }), IssueInstruction::Perdue);
        EXPECT_EQ(connexion.appels, "E");
    }
    // Given up while the connection was made again.
    Connexion connexion;
    connexion.executions = {IssueAppel::Incertaine};
    connexion.reprises = {true};
    const auto abandon = [&connexion] { return connexion.appels.find('R') != std::string::npos; };
    EXPECT_EQ(Ecrit_Ligne_Base(connexion, "INSERT", "SELECT", abandon), IssueInstruction::Perdue);
    EXPECT_EQ(connexion.appels, "ER");
}

// A database of the test's: its rows (UTC, D_H), its key on D_H, and how it
// answers a check: a SELECT COUNT(*) by what its WHERE names; any other
// statement (an UPDATE that changes nothing) by the rows it touches, counted
// as the database and its driver count them.
class Base : public ExecuteurLigne {
public:
    enum class Compte_Lignes { Trouvees, Changees, Aucun };
    struct Ligne {
        int utc;
        std::string d_h;
    };
    std::vector<Ligne> lignes;
    Compte_Lignes compte = Compte_Lignes::Trouvees;
    Ligne envoyee;                  // the row the INSERT carries
    bool perd_la_reponse = true;    // the first run's answer is lost (a time-out)
    bool arrive_avant = false;      // ... after the database took it

    IssueAppel Execute(const std::string&) override {
        if (perd_la_reponse) {
            perd_la_reponse = false;
            if (arrive_avant) lignes.push_back(envoyee);
            return IssueAppel::Incertaine;
        }
        for (const Ligne& l : lignes)
            if (l.d_h == envoyee.d_h) return IssueAppel::Refusee;
        lignes.push_back(envoyee);
        return IssueAppel::Faite;
    }
    long Compte(const std::string& texte) override {
        const std::string d_h = Valeur(texte, "D_H = '", "'");
        const std::string utc = Valeur(texte, "UTC = ", " ");
        long n = 0;
        for (const Ligne& l : lignes)
            n += l.d_h == d_h && (utc.empty() || l.utc == std::atoi(utc.c_str()));
        if (texte.rfind("SELECT COUNT(*)", 0) == 0) return n;
        // SET D_H = D_H changes nothing; a driver without a count says nothing.
        return compte == Compte_Lignes::Trouvees ? n : 0;
    }
    bool Reprend() override { return true; }

private:
    static std::string Valeur(const std::string& texte, const std::string& avant, const std::string& apres) {
        const std::size_t i = texte.find(avant);
        if (i == std::string::npos) return "";
        const std::size_t debut = i + avant.size();
        return texte.substr(debut, texte.find(apres, debut) - debut);
    }
};

// After a time-out the row of this record is looked for: found when the
// database took it, whatever it counts; not taken for another record's row of
// the same D_H.
TEST(EcritureLigne, TheCheckFindsThisRecordsRowWhateverTheDatabaseCounts) {
    const EnteteLigneBase entete{1700000000, "26/10/2025", "02:30:00", 0.7, 60.0};
    const std::string d_h = "26/10/2025  02:30:00";
    using C = Base::Compte_Lignes;
    const struct Cas {
        const char* nom;
        std::vector<Base::Ligne> avant;
        C compte;
        bool arrive_avant;
        IssueInstruction attendu;
        std::size_t lignes;
    } cas[] = {
        {"not taken", {}, C::Trouvees, false, IssueInstruction::Faite, 1},
        {"taken", {}, C::Trouvees, true, IssueInstruction::Faite, 1},
        // The hour the clock goes back: the same D_H an hour earlier.
        {"another record of the same D_H, not taken", {{1700000000 - 3600, d_h}}, C::Trouvees, false,
         IssueInstruction::Refusee, 1},
        {"a database that counts the rows changed, taken", {}, C::Changees, true, IssueInstruction::Faite, 1},
        {"a driver that gives no count, taken", {}, C::Aucun, true, IssueInstruction::Faite, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Base base;
        base.lignes = c.avant;
        base.compte = c.compte;
        base.arrive_avant = c.arrive_avant;
        base.envoyee = {entete.secondes, d_h};
        EXPECT_EQ(Ecrit_Ligne_Base(base, "INSERT", Texte_Verification_Ligne("T", entete)), c.attendu);
        EXPECT_EQ(base.lignes.size(), c.lignes);
    }
}

}  // namespace
