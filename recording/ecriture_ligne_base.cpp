#include "recording/ecriture_ligne_base.h"

namespace {

// A failure the driver does not explain: the connection still answers a
// statement, so the database refused the row; otherwise it is lost.
IssueAppel Explique(ExecuteurLigne& e, IssueAppel issue, const std::string& verification) {
    if (issue != IssueAppel::Inconnue) return issue;
    return e.Compte(verification) < 0 ? IssueAppel::Incertaine : IssueAppel::Refusee;
}

}  // namespace

IssueInstruction Ecrit_Ligne_Base(ExecuteurLigne& e, const std::string& ligne, const std::string& verification,
                                  const std::function<bool()>& abandon) {
    const auto abandonne = [&abandon] { return abandon && abandon(); };
    IssueAppel issue = e.Execute(ligne);
    if (issue == IssueAppel::Faite) return IssueInstruction::Faite;
    if (abandonne()) return IssueInstruction::Perdue;
    issue = Explique(e, issue, verification);
    if (issue == IssueAppel::Refusee) {
        issue = Explique(e, e.Execute(ligne), verification);
        if (issue == IssueAppel::Faite) return IssueInstruction::Faite;
        if (issue == IssueAppel::Refusee) return IssueInstruction::Refusee;
        if (abandonne()) return IssueInstruction::Perdue;
    }
    // The row may be in the database: looked for on a connection made again
    // before it is run once more.
    if (!e.Reprend() || abandonne()) return IssueInstruction::Perdue;
    const long presente = e.Compte(verification);
    if (presente < 0) return IssueInstruction::Perdue;
    if (presente > 0) return IssueInstruction::Faite;
    if (abandonne()) return IssueInstruction::Perdue;
    issue = Explique(e, e.Execute(ligne), verification);
    if (issue == IssueAppel::Faite) return IssueInstruction::Faite;
    return issue == IssueAppel::Refusee ? IssueInstruction::Refusee : IssueInstruction::Perdue;
}
