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

// The check of the tables below: texts that name what each call runs.
const VerificationLigne VERIFICATION{"SELECT", "UPDATE", "TEMOIN"};

// Answers each call in turn from its case, and notes the calls: E a run of
// the row, C the count of its record's rows, T the witness touching no row,
// U the statement touching them, R the connection made again.
class Connexion : public ExecuteurLigne {
public:
    std::vector<IssueAppel> executions;
    std::vector<long> comptes;
    std::vector<Touchees> touches;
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
    Touchees Touche(const std::string& texte) override {
        EXPECT_TRUE(texte == "UPDATE" || texte == "TEMOIN") << texte;
        appels += texte == "TEMOIN" ? 'T' : 'U';
        return Suivant(touches, Touchees{});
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

// Neither the witness nor the statement touching the rows runs.
const ExecuteurLigne::Touchees RATE{false, -1};

// A row written on a connection that answers as the case says: what it
// counts as, and the calls made.
struct Cas {
    const char* nom;
    std::vector<IssueAppel> executions;
    std::vector<long> comptes;
    std::vector<bool> reprises;
    IssueInstruction attendu;
    const char* appels;
    std::vector<ExecuteurLigne::Touchees> touches = {};
};

void Joue(const std::vector<Cas>& cas) {
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Connexion connexion;
        connexion.executions = c.executions;
        connexion.comptes = c.comptes;
        connexion.reprises = c.reprises;
        connexion.touches = c.touches;
        EXPECT_EQ(Ecrit_Ligne_Base(connexion, "INSERT", VERIFICATION), c.attendu);
        EXPECT_EQ(connexion.appels, c.appels);
    }
}

TEST(EcritureLigne, EachFailureAsTheDatabaseMayHaveLeftIt) {
    using A = IssueAppel;
    using I = IssueInstruction;
    Joue({
        {"taken at once", {A::Faite}, {}, {}, I::Faite, "E"},
        {"refused for a moment", {A::Refusee, A::Faite}, {}, {}, I::Faite, "EE"},
        // A second row of the same instant: its instant is in the table,
        // and it is refused all the same.
        {"refused twice", {A::Refusee, A::Refusee}, {}, {}, I::Refusee, "EE"},
        {"refused, the connection still answering", {A::Inconnue, A::Inconnue}, {0, 0}, {}, I::Refusee, "ECEC"},
        // An error the driver does not explain after the database took it.
        {"taken, its error unexplained", {A::Inconnue}, {1}, {}, I::Faite, "EC"},
        {"refused, then taken with its error unexplained", {A::Inconnue, A::Inconnue}, {0, 1}, {}, I::Faite, "ECEC"},
        // A provider that runs the check and gives no rows back, nor runs
        // the statements touching the rows: the connection answers, and the
        // table's key tells the rest.
        {"unexplained, the check without an answer",
         {A::Inconnue, A::Inconnue},
         {-2, -2},
         {},
         I::Refusee,
         "ECTUECTU",
         {RATE, RATE, RATE, RATE}},
        {"a time-out, the check without an answer", {A::Incertaine, A::Faite}, {-2}, {true}, I::Faite, "ERCTUE",
         {RATE, RATE}},
        {"a time-out, the check without an answer, the key refusing",
         {A::Incertaine, A::Inconnue},
         {-2, -2},
         {true},
         I::Refusee,
         "ERCTUECTU",
         {RATE, RATE, RATE, RATE}},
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
    });
}

// After a time-out, the check when the SELECT's answer holds no number (a
// provider that gives no rows back): the statement touching the record's
// rows finds the row by its count, or by its mere success once its witness,
// touching none, failed (a provider that fails a statement touching no row
// and counts 0 for any, Wine's); whatever else leaves the row run once more,
// the table's key refusing it when it was there.
TEST(EcritureLigne, TheCheckWhenTheSelectGivesNoAnswer) {
    using A = IssueAppel;
    using I = IssueInstruction;
    using T = ExecuteurLigne::Touchees;
    const T compte_0{true, 0}, compte_1{true, 1}, sans_compte{true, -1};
    const std::vector<bool> R{true};
    Joue({
        {"the SELECT answers: there", {A::Incertaine}, {1}, R, I::Faite, "ERC", {}},
        {"the SELECT answers: not there", {A::Incertaine, A::Faite}, {0}, R, I::Faite, "ERCE", {}},
        {"the UPDATE counts 1", {A::Incertaine}, {-2}, R, I::Faite, "ERCTU", {compte_0, compte_1}},
        {"the UPDATE counts 1, its witness without a count", {A::Incertaine}, {-2}, R, I::Faite, "ERCTU",
         {sans_compte, compte_1}},
        {"the UPDATE counts 0: run again", {A::Incertaine, A::Faite}, {-2}, R, I::Faite, "ERCTUE",
         {compte_0, compte_0}},
        {"the UPDATE counts 0, the key refusing",
         {A::Incertaine, A::Inconnue},
         {-2, -2},
         R,
         I::Refusee,
         "ERCTUECTU",
         {compte_0, compte_0, compte_0, compte_0}},
        {"the UPDATE without a count: run again", {A::Incertaine, A::Faite}, {-2}, R, I::Faite, "ERCTUE",
         {sans_compte, sans_compte}},
        {"both silent: run again", {A::Incertaine, A::Faite}, {-2}, R, I::Faite, "ERCTUE", {RATE, RATE}},
        {"the witness runs, the UPDATE fails: run again", {A::Incertaine, A::Faite}, {-2}, R, I::Faite, "ERCTUE",
         {compte_0, RATE}},
        // Wine's provider: the row there, the UPDATE runs (its count 0)
        // where its witness failed.
        {"the witness fails, the UPDATE runs", {A::Incertaine}, {-2}, R, I::Faite, "ERCTU", {RATE, compte_0}},
        {"the witness fails, the UPDATE runs without a count", {A::Incertaine}, {-2}, R, I::Faite, "ERCTU",
         {RATE, sans_compte}},
        // ... and not there: the UPDATE fails as its witness did.
        {"the witness fails, the UPDATE too: run again", {A::Incertaine, A::Faite}, {-2}, R, I::Faite, "ERCTUE",
         {RATE, RATE}},
        // A witness said to touch a row: no count of that provider is
        // believed.
        {"the witness counts 1", {A::Incertaine, A::Faite}, {-2}, R, I::Faite, "ERCTUE", {compte_1, compte_1}},
        // An error the driver does not explain, the row there.
        {"unexplained, the witness fails, the UPDATE runs", {A::Inconnue}, {-2}, {}, I::Faite, "ECTU",
         {RATE, compte_0}},
    });
}

// A record whose row cannot be told from an earlier one's gets no check: it
// is run once more after a time-out, and after an unexplained error too,
// the table's key refusing it when that row is there.
TEST(EcritureLigne, NoCheckIsRunAgain) {
    using A = IssueAppel;
    const struct Cas {
        std::vector<A> executions;
        IssueInstruction attendu;
        const char* appels;
    } cas[] = {
        {{A::Incertaine, A::Faite}, IssueInstruction::Faite, "ERE"},
        {{A::Incertaine, A::Inconnue}, IssueInstruction::Refusee, "ERE"},
        {{A::Inconnue, A::Inconnue}, IssueInstruction::Refusee, "EE"},
    };
    for (const Cas& c : cas) {
        Connexion connexion;
        connexion.executions = c.executions;
        connexion.reprises = {true};
        EXPECT_EQ(Ecrit_Ligne_Base(connexion, "INSERT", VerificationLigne{}), c.attendu);
        EXPECT_EQ(connexion.appels, c.appels);
    }
}

// Given up (its thread past its bound), nothing more is tried: the row
// counts as missing the database and must not get there after.
TEST(EcritureLigne, NothingMoreOnceGivenUp) {
    for (IssueAppel premiere : {IssueAppel::Refusee, IssueAppel::Incertaine, IssueAppel::Inconnue}) {
        Connexion connexion;
        connexion.executions = {premiere};
        EXPECT_EQ(Ecrit_Ligne_Base(connexion, "INSERT", VERIFICATION, [] { return true; }), IssueInstruction::Perdue);
        EXPECT_EQ(connexion.appels, "E");
    }
    // Given up while the connection was made again.
    Connexion connexion;
    connexion.executions = {IssueAppel::Incertaine};
    connexion.reprises = {true};
    const auto abandon = [&connexion] { return connexion.appels.find('R') != std::string::npos; };
    EXPECT_EQ(Ecrit_Ligne_Base(connexion, "INSERT", VERIFICATION, abandon), IssueInstruction::Perdue);
    EXPECT_EQ(connexion.appels, "ER");
}

// A database of the test's: its rows (UTC, D_H), its key on D_H, and how it
// and its provider answer a check: a SELECT COUNT(*) by what its WHERE
// names, or no rows back; an UPDATE that changes nothing by the rows it
// touches, counted as the database and its driver count them, and failed
// when it touches none by a provider that takes that for a failure.
class Base : public ExecuteurLigne {
public:
    enum class Compte_Lignes { Trouvees, Changees, Aucun };
    struct Ligne {
        int utc;
        std::string d_h;
    };
    std::vector<Ligne> lignes;
    Compte_Lignes compte = Compte_Lignes::Trouvees;
    bool select_repond = true;      // the SELECT gives its rows back
    bool echec_sans_ligne = false;  // a statement touching no row fails
    bool refus_explique = true;     // the driver says the key refused it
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
            if (l.d_h == envoyee.d_h) return refus_explique ? IssueAppel::Refusee : IssueAppel::Inconnue;
        lignes.push_back(envoyee);
        return IssueAppel::Faite;
    }
    long Compte(const std::string& texte) override {
        EXPECT_EQ(texte.rfind("SELECT COUNT(*) FROM T WHERE ", 0), 0u) << texte;
        return select_repond ? Trouvees(texte) : COMPTE_SANS_REPONSE;
    }
    Touchees Touche(const std::string& texte) override {
        EXPECT_EQ(texte.rfind("UPDATE T SET UTC = UTC WHERE ", 0), 0u) << texte;
        const long n = texte.find(" AND 1 = 0") == std::string::npos ? Trouvees(texte) : 0;
        if (n == 0 && echec_sans_ligne) return {};
        // SET UTC = UTC changes nothing; a driver without a count says nothing.
        switch (compte) {
        case Compte_Lignes::Trouvees: return {true, n};
        case Compte_Lignes::Changees: return {true, 0};
        case Compte_Lignes::Aucun: break;
        }
        return {true, -1};
    }
    bool Reprend() override { return true; }

private:
    long Trouvees(const std::string& texte) const {
        const std::string d_h = Valeur(texte, "D_H = '", "'");
        const std::string utc = Valeur(texte, "UTC = ", " ");
        EXPECT_FALSE(d_h.empty() || utc.empty()) << texte;
        long n = 0;
        for (const Ligne& l : lignes) n += l.d_h == d_h && l.utc == std::atoi(utc.c_str());
        return n;
    }
    static std::string Valeur(const std::string& texte, const std::string& avant, const std::string& apres) {
        const std::size_t i = texte.rfind(avant);
        if (i == std::string::npos) return "";
        const std::size_t debut = i + avant.size();
        return texte.substr(debut, texte.find(apres, debut) - debut);
    }
};

// After a time-out the row of this record is looked for: found when the
// database took it, whatever it counts and whether its provider gives rows
// back; not taken for another record's row of the same D_H.  Where neither
// the SELECT nor the UPDATE can tell, the key refuses a second row.
TEST(EcritureLigne, TheCheckFindsThisRecordsRowWhateverTheDatabaseCounts) {
    const EnteteLigneBase entete{1700000000, "26/10/2025", "02:30:00", 0.7, 60.0};
    const std::string d_h = "26/10/2025  02:30:00";
    using C = Base::Compte_Lignes;
    const struct Fournisseur {
        const char* nom;
        bool select_repond, echec_sans_ligne, refus_explique;
    } fournisseurs[] = {
        {"rows back", true, false, true},
        {"no rows back", false, false, true},
        // Wine's ADO over its provider for ODBC: no rows back, counts of 0,
        // a statement touching no row failed, no error explained.
        {"no rows back, failing a statement touching no row", false, true, false},
    };
    const struct Cas {
        const char* nom;
        std::vector<Base::Ligne> avant;
        C compte;
        bool arrive_avant;
        IssueInstruction attendu;
    } cas[] = {
        {"not taken", {}, C::Trouvees, false, IssueInstruction::Faite},
        {"taken", {}, C::Trouvees, true, IssueInstruction::Faite},
        // The hour the clock goes back: the same D_H an hour earlier.
        {"another record of the same D_H, not taken", {{1700000000 - 3600, d_h}}, C::Trouvees, false,
         IssueInstruction::Refusee},
        {"a database that counts the rows changed, taken", {}, C::Changees, true, IssueInstruction::Faite},
        {"a driver that gives no count, taken", {}, C::Aucun, true, IssueInstruction::Faite},
        {"a driver that gives no count, not taken", {}, C::Aucun, false, IssueInstruction::Faite},
    };
    for (const Fournisseur& f : fournisseurs) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(f.nom) + ", " + c.nom);
            Base base;
            base.lignes = c.avant;
            base.compte = c.compte;
            base.select_repond = f.select_repond;
            base.echec_sans_ligne = f.echec_sans_ligne;
            base.refus_explique = f.refus_explique;
            base.arrive_avant = c.arrive_avant;
            base.envoyee = {entete.secondes, d_h};
            IssueInstruction attendu = c.attendu;
            // Rows changed or no count, no rows back and a statement touching
            // no row run: nothing tells, the key refuses the row taken.
            if (!f.select_repond && !f.echec_sans_ligne && c.compte != C::Trouvees && c.arrive_avant)
                attendu = IssueInstruction::Refusee;
            EXPECT_EQ(Ecrit_Ligne_Base(base, "INSERT", Verification_Ligne("T", entete)), attendu);
            EXPECT_EQ(base.lignes.size(), 1u);
        }
    }
}

}  // namespace
