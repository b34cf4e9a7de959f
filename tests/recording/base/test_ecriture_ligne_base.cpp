// How a row is written when its call fails: what is run again, when the
// connection is made again, and when the row's instant is looked for, on a
// connection of the test's that answers as each case says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        EXPECT_EQ(texte, "UPDATE");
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
        {"refused, the connection still answering", {A::Inconnue, A::Inconnue}, {1, 1}, {}, I::Refusee, "ECEC"},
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
        EXPECT_EQ(Ecrit_Ligne_Base(connexion, "INSERT", "UPDATE"), c.attendu);
        EXPECT_EQ(connexion.appels, c.appels);
    }
}

// Given up (its thread past its bound), nothing more is tried: the row
// counts as missing the database and must not get there after.
TEST(EcritureLigne, NothingMoreOnceGivenUp) {
    for (IssueAppel premiere : {IssueAppel::Refusee, IssueAppel::Incertaine, IssueAppel::Inconnue}) {
        Connexion connexion;
        connexion.executions = {premiere};
        EXPECT_EQ(Ecrit_Ligne_Base(connexion, "INSERT", "UPDATE", [] { return true; }), IssueInstruction::Perdue);
        EXPECT_EQ(connexion.appels, "E");
    }
    // Given up while the connection was made again.
    Connexion connexion;
    connexion.executions = {IssueAppel::Incertaine};
    connexion.reprises = {true};
    const auto abandon = [&connexion] { return connexion.appels.find('R') != std::string::npos; };
    EXPECT_EQ(Ecrit_Ligne_Base(connexion, "INSERT", "UPDATE", abandon), IssueInstruction::Perdue);
    EXPECT_EQ(connexion.appels, "ER");
}

}  // namespace
