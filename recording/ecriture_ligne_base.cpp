#include "recording/ecriture_ligne_base.h"

namespace {

// The rows of the record in the table, or one of Compte's two values.
//
// The witness runs first: a connection lost between the two fails the
// statement after it too, so a success after a failed witness is the
// provider's answer, not a connection that went under the witness alone.
long Presentes(ExecuteurLigne& e, const VerificationLigne& v) {
    if (v.compte.empty()) return ExecuteurLigne::COMPTE_SANS_REPONSE;
    const long compte = e.Compte(v.compte);
    if (compte != ExecuteurLigne::COMPTE_SANS_REPONSE || v.touche.empty() || v.temoin.empty()) return compte;
    const ExecuteurLigne::Touchees temoin = e.Touche(v.temoin);
    const ExecuteurLigne::Touchees touche = e.Touche(v.touche);
    if (!touche.faite || (temoin.faite && temoin.lignes > 0)) return ExecuteurLigne::COMPTE_SANS_REPONSE;
    if (touche.lignes > 0) return touche.lignes;
    return temoin.faite ? ExecuteurLigne::COMPTE_SANS_REPONSE : 1;
}

// A failure the driver does not explain: when the connection still answers
// the check, the row is there (the database took it, whatever its driver
// said) or the database refused it; when it does not, it may be lost.
IssueAppel Explique(ExecuteurLigne& e, IssueAppel issue, const VerificationLigne& verification) {
    if (issue != IssueAppel::Inconnue) return issue;
    const long presentes = Presentes(e, verification);
    if (presentes == ExecuteurLigne::COMPTE_ECHEC) return IssueAppel::Incertaine;
    return presentes > 0 ? IssueAppel::Faite : IssueAppel::Refusee;
}

}  // namespace

IssueInstruction Ecrit_Ligne_Base(ExecuteurLigne& e, const std::string& ligne, const VerificationLigne& verification,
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
    const long presentes = Presentes(e, verification);
    if (presentes == ExecuteurLigne::COMPTE_ECHEC) return IssueInstruction::Perdue;
    if (presentes > 0) return IssueInstruction::Faite;
    if (abandonne()) return IssueInstruction::Perdue;
    issue = Explique(e, e.Execute(ligne), verification);
    if (issue == IssueAppel::Faite) return IssueInstruction::Faite;
    return issue == IssueAppel::Refusee ? IssueInstruction::Refusee : IssueInstruction::Perdue;
}
