#include "recording/lien_base.h"

#include <objbase.h>

#include <atomic>
#include <utility>

namespace {

std::atomic<int> Abandonnes{0};

}  // namespace

FilBase* FilBase::Demarre() {
    auto* f = new FilBase();
    f->reveil_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE fil = f->reveil_ ? CreateThread(nullptr, 0, Corps, f, 0, nullptr) : nullptr;
    if (fil == nullptr) {
        delete f;
        return nullptr;
    }
    CloseHandle(fil);
    return f;
}

FilBase::~FilBase() {
    if (reveil_) CloseHandle(reveil_);
}

uint64_t FilBase::Depose(TacheBase tache) {
    uint64_t numero = 0;
    {
        std::lock_guard<std::mutex> v(verrou_);
        if (abandonne_ || arret_) {
            Efface_Secret(tache.chaine);
            return 0;
        }
        taches_.push_back(std::move(tache));
        numero = ++deposees_;
    }
    SetEvent(reveil_);
    return numero;
}

std::vector<ReponseBase> FilBase::Reponses() {
    std::lock_guard<std::mutex> v(verrou_);
    std::vector<ReponseBase> r;
    r.swap(reponses_);
    return r;
}

bool FilBase::Bloque(ULONGLONG maintenant_ms) const {
    std::lock_guard<std::mutex> v(verrou_);
    return debut_ms_ != 0 && borne_ms_ != 0 && maintenant_ms - debut_ms_ > borne_ms_;
}

void FilBase::Abandonne() {
    {
        std::lock_guard<std::mutex> v(verrou_);
        abandonne_ = true;
        for (TacheBase& t : taches_) Efface_Secret(t.chaine);
        taches_.clear();
        reponses_.clear();
    }
    ++Abandonnes;
    SetEvent(reveil_);
}

void FilBase::Arrete() {
    {
        std::lock_guard<std::mutex> v(verrou_);
        arret_ = true;
    }
    SetEvent(reveil_);
}

int FilBase::Abandonnes_En_Vie() { return Abandonnes.load(); }

ULONGLONG FilBase::Borne_Ms(const TacheBase& t) {
    const DelaisLienBase d = Delais_Base();
    // The operator answers the driver manager's dialog at his pace.
    if (t.genre == GenreTache::Connexion && t.lien == 0 && Dialogue_Pilote_Possible(t.invite)) return 0;
    // A login (ODBC: the row's reconnection, ADO: the opening of each job),
    // each statement twice at most, and the margin.
    const ULONGLONG instructions = t.instructions.size() + (t.cle.empty() ? 0 : 2);
    const ULONGLONG secondes = static_cast<ULONGLONG>(d.connexion) +
                               2 * instructions * static_cast<ULONGLONG>(d.requete) +
                               static_cast<ULONGLONG>(d.marge);
    return secondes * 1000;
}

DWORD WINAPI FilBase::Corps(LPVOID parametre) {
    auto* f = static_cast<FilBase*>(parametre);
    // ADO's objects live in this thread's apartment.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool abandonne = false;
    for (;;) {
        TacheBase tache;
        {
            std::unique_lock<std::mutex> v(f->verrou_);
            if (f->abandonne_) {
                abandonne = true;
                break;
            }
            if (f->taches_.empty()) {
                if (f->arret_) break;
                v.unlock();
                WaitForSingleObject(f->reveil_, INFINITE);
                continue;
            }
            tache = std::move(f->taches_.front());
            f->taches_.pop_front();
            f->borne_ms_ = Borne_Ms(tache);
            f->debut_ms_ = GetTickCount64();
            if (f->debut_ms_ == 0) f->debut_ms_ = 1;
        }
        ReponseBase r = f->Execute(tache);
        Efface_Secret(tache.chaine);
        std::lock_guard<std::mutex> v(f->verrou_);
        f->debut_ms_ = 0;
        r.numero = ++f->executees_;
        if (f->abandonne_) {
            abandonne = true;
            break;
        }
        f->reponses_.push_back(r);
    }
    if (f->odbc_connecte_ || f->odbc_.henv != SQL_NULL_HENV) Deconnexion_ODBC(&f->odbc_);
    Efface_Secret(f->reprise_);
    if (SUCCEEDED(com)) CoUninitialize();
    if (abandonne) --Abandonnes;
    delete f;
    return 0;
}

ReponseBase FilBase::Execute(TacheBase& t) {
    ReponseBase r;
    r.genre = t.genre;
    switch (t.genre) {
    case GenreTache::Connexion:
        if (t.lien == 0) {
            if (odbc_connecte_ || odbc_.henv != SQL_NULL_HENV) Deconnexion_ODBC(&odbc_);
            odbc_connecte_ = false;
            // The link made again as it was last made (the string the
            // driver manager completed, the operator's answers included),
            // unless the operator is asked again.
            std::string chaine = reprise_.empty() || t.invite != nullptr ? t.chaine : reprise_;
            r.code = Connexion_ODBC_Chaine(t.invite, &odbc_, chaine, &reprise_);
            Efface_Secret(chaine);
            odbc_connecte_ = r.code == 0;
            if (odbc_connecte_) r.odbc = &odbc_;
        } else {
            r.code = Execute_Ado_Sequence(t.chaine.c_str(), {}, "", "");
            ado_utilisable_ = r.code == 0;
        }
        r.issue = r.code == 0 ? IssueInstruction::Faite : IssueInstruction::Perdue;
        break;
    case GenreTache::Ligne: {
        const std::string ligne = t.instructions.empty() ? std::string() : t.instructions.front();
        if (t.lien == 0) {
            const auto abandon = [this] {
                std::lock_guard<std::mutex> v(verrou_);
                return abandonne_;
            };
            r.issue = odbc_connecte_ ? Execute_ODBC_Avec_Reprise(&odbc_, ligne, reprise_, abandon)
                                     : IssueInstruction::Perdue;
            if (r.issue == IssueInstruction::Perdue) odbc_connecte_ = false;
        } else if (!ado_utilisable_) {
            r.issue = IssueInstruction::Perdue;
        } else {
            bool ouverture = false;
            r.code = Execute_Ado_Sequence(t.chaine.c_str(), {ligne}, "", "", &ouverture);
            if (ouverture) ado_utilisable_ = false;
            r.issue = r.code == 0 ? IssueInstruction::Faite
                                  : (ouverture ? IssueInstruction::Perdue : IssueInstruction::Refusee);
        }
        break;
    }
    case GenreTache::Instructions:
        if (t.lien == 0) {
            bool perdue = false;
            r.code = odbc_connecte_ ? Execute_Sequence_ODBC(&odbc_, t.instructions, t.cle, t.index, &perdue) : -1;
            if (!odbc_connecte_ || perdue) odbc_connecte_ = false;
            r.issue = r.code == 0 ? IssueInstruction::Faite
                                  : (odbc_connecte_ ? IssueInstruction::Refusee : IssueInstruction::Perdue);
        } else {
            bool ouverture = false;
            r.code = Execute_Ado_Sequence(t.chaine.c_str(), t.instructions, t.cle, t.index, &ouverture);
            r.issue = r.code == 0 ? IssueInstruction::Faite
                                  : (ouverture ? IssueInstruction::Perdue : IssueInstruction::Refusee);
        }
        break;
    case GenreTache::Deconnexion:
        if (odbc_connecte_ || odbc_.henv != SQL_NULL_HENV) Deconnexion_ODBC(&odbc_);
        odbc_connecte_ = false;
        ado_utilisable_ = false;
        Efface_Secret(reprise_);
        break;
    }
    return r;
}
