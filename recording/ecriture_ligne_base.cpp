#include "recording/ecriture_ligne_base.h"

namespace {

// A failure the driver does not explain: when the connection still answers
// the check, the row is there (the database took it, whatever its driver
// said) or the database refused it; when it does not, it may be lost.
IssueAppel Explique(ExecuteurLigne& e, IssueAppel issue, const std::string& verification) {
    if (issue != IssueAppel::Inconnue) return issue;
    const long presentes = e.Compte(verification);
    if (presentes == ExecuteurLigne::COMPTE_ECHEC) return IssueAppel::Incertaine;
    return presentes > 0 ? IssueAppel::Faite : IssueAppel::Refusee;
}

}  // namespace

IssueInstruction Ecrit_Ligne_Base(ExecuteurLigne& e, const std::string& ligne, const std::string& verification,
                                  const std::function<bool()>& abandon) {
    const auto abandonne = [&abandon] { return abandon && abandon(); };
    IssueAppel issue = e.Execute(ligne);
    if (issue == IssueAppel::Faite) return IssueInstruction::Faite;
    if (abandonne()) return IssueInstruction::Perdue;
    issue = Explique(e, issue, verification);
    if (issue == IssueAppel::Faite) return IssueInstruction::Faite;
    if (issue == IssueAppel::Refusee) {
        issue = Explique(e, e.Execute(ligne), verification);
        if (issue == IssueAppel::Faite) return IssueInstruction::Faite;
        if (issue == IssueAppel::Refusee) return IssueInstruction::Refusee;
        if (abandonne()) return IssueInstruction::Perdue;
    }
    // The row may be in the database: looked for on a connection made again
    // before it is run once more.
    if (!e.Reprend() || abandonne()) return IssueInstruction::Perdue;
    const long presentes = e.Compte(verification);
    if (presentes == ExecuteurLigne::COMPTE_ECHEC) return IssueInstruction::Perdue;
    if (presentes > 0) return IssueInstruction::Faite;
    if (abandonne()) return IssueInstruction::Perdue;
    issue = Explique(e, e.Execute(ligne), verification);
    if (issue == IssueAppel::Faite) return IssueInstruction::Faite;
    return issue == IssueAppel::Refusee ? IssueInstruction::Refusee : IssueInstruction::Perdue;
}
