#include "recording/lien_base.h"

#include <objbase.h>

#include <algorithm>
#include <utility>

namespace {

std::atomic<uint64_t> Dernier_Numero{0};

// The threads given up whose call has not returned.  A thread given up may
// end at any time, even once the program's end has begun destroying what it
// made: these live on.
std::mutex& Verrou_Abandonnes() {
    static auto* verrou = new std::mutex;
    return *verrou;
}
std::vector<uint64_t>& Abandonnes() {
    static auto* numeros = new std::vector<uint64_t>;
    return *numeros;
}

}  // namespace

FilBase* FilBase::Demarre() {
    auto* f = new FilBase();
    f->numero_ = ++Dernier_Numero;
    f->reveil_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    f->fil_ = f->reveil_ ? CreateThread(nullptr, 0, Corps, f, 0, nullptr) : nullptr;
    if (f->fil_ == nullptr) {
        delete f;
        return nullptr;
    }
    return f;
}

FilBase::~FilBase() {
    if (reveil_) CloseHandle(reveil_);
    if (fil_) CloseHandle(fil_);
}

void FilBase::Relache() {
    if (--detenteurs_ == 0) delete this;
}

uint64_t FilBase::Depose(TacheBase tache) {
    std::lock_guard<std::mutex> v(verrou_);
    if (abandonne_ || arret_) {
        Efface_Secret(tache.chaine);
        return 0;
    }
    taches_.push_back(std::move(tache));
    SetEvent(reveil_);
    return ++deposees_;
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

// The thread is told under the lock, and the window thread's hold on the
// object goes only after: the thread, which frees the object when it lets
// go last, cannot free it under a call still using it.
void FilBase::Abandonne() {
    {
        std::lock_guard<std::mutex> v(verrou_);
        {
            std::lock_guard<std::mutex> a(Verrou_Abandonnes());
            Abandonnes().push_back(numero_);
        }
        abandonne_ = true;
        for (TacheBase& t : taches_) Efface_Secret(t.chaine);
        taches_.clear();
        reponses_.clear();
        SetEvent(reveil_);
    }
    Relache();
}

bool FilBase::Arrete(DWORD attente_ms) {
    {
        std::lock_guard<std::mutex> v(verrou_);
        arret_ = true;
        SetEvent(reveil_);
    }
    const bool fini = attente_ms > 0 && WaitForSingleObject(fil_, attente_ms) == WAIT_OBJECT_0;
    Relache();
    return fini;
}

int FilBase::Abandonnes_En_Vie() {
    std::lock_guard<std::mutex> a(Verrou_Abandonnes());
    return static_cast<int>(Abandonnes().size());
}

std::vector<uint64_t> FilBase::Numeros_Abandonnes_En_Vie() {
    std::lock_guard<std::mutex> a(Verrou_Abandonnes());
    return Abandonnes();
}

void FilBase::Appel(GenreAppel genre, bool sans_borne) {
    const DelaisLienBase d = Delais_Base();
    const int delai = genre == GenreAppel::Connexion ? d.connexion : d.requete;
    std::lock_guard<std::mutex> v(verrou_);
    debut_ms_ = GetTickCount64();
    if (debut_ms_ == 0) debut_ms_ = 1;
    borne_ms_ = sans_borne ? 0 : static_cast<ULONGLONG>(delai + d.marge) * 1000;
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
        }
        // Bounded as a login until its first call says what it is.
        f->Appel(GenreAppel::Connexion);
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
    f->Ferme_Connexions();
    if (SUCCEEDED(com)) CoUninitialize();
    if (abandonne) {
        std::lock_guard<std::mutex> a(Verrou_Abandonnes());
        std::vector<uint64_t>& numeros = Abandonnes();
        numeros.erase(std::remove(numeros.begin(), numeros.end(), f->numero_), numeros.end());
    }
    f->Relache();
    return 0;
}

void FilBase::Ferme_Connexions() {
    if (odbc_connecte_ || odbc_.henv != SQL_NULL_HENV) {
        Appel(GenreAppel::Requete);
        Deconnexion_ODBC(&odbc_);
    }
    odbc_connecte_ = false;
    Efface_Secret(reprise_);
    Ferme_Ado();
    ado_utilisable_ = false;
}

void FilBase::Ferme_Ado() {
    if (ado_.Ouverte()) Appel(GenreAppel::Requete);
    ado_.Ferme();
    Efface_Secret(chaine_ado_);
}

int FilBase::Connexion_Ado(const std::string& chaine) {
    if (ado_.Ouverte() && chaine == chaine_ado_ && !ado_.A_Renouveler()) return 0;
    // Not open, the settings changed, or a provider that keeps what each
    // statement allocated until its connection ends: the one held is closed
    // first.
    Ferme_Ado();
    Appel(GenreAppel::Connexion);
    const int classe = ado_.Ouvre(chaine);
    if (classe == 0) chaine_ado_ = chaine;
    return classe;
}

ReponseBase FilBase::Execute(TacheBase& t) {
    ReponseBase r;
    r.genre = t.genre;
    const AvantAppel avant = [this](GenreAppel g) { Appel(g); };
    const auto abandon = [this] {
        std::lock_guard<std::mutex> v(verrou_);
        return abandonne_;
    };
    switch (t.genre) {
    case GenreTache::Connexion:
        if (t.lien == 0) {
            if (odbc_connecte_ || odbc_.henv != SQL_NULL_HENV) {
                Appel(GenreAppel::Requete);
                Deconnexion_ODBC(&odbc_);
            }
            odbc_connecte_ = false;
            // The link made again as it was last made (the string the
            // driver manager completed, the operator's answers included),
            // unless the operator is asked again; he answers at his pace.
            std::string chaine = reprise_.empty() || t.invite != nullptr ? t.chaine : reprise_;
            Appel(GenreAppel::Connexion, Dialogue_Pilote_Possible(t.invite));
            r.code = Connexion_ODBC_Chaine(t.invite, &odbc_, chaine, &reprise_);
            Efface_Secret(chaine);
            odbc_connecte_ = r.code == 0;
            if (odbc_connecte_) r.odbc = &odbc_;
        } else {
            // Asked because the link is not open: a connection made anew.
            Ferme_Ado();
            r.code = Connexion_Ado(t.chaine);
            ado_utilisable_ = r.code == 0;
        }
        r.issue = r.code == 0 ? IssueInstruction::Faite : IssueInstruction::Perdue;
        break;
    case GenreTache::Ligne: {
        const std::string ligne = t.instructions.empty() ? std::string() : t.instructions.front();
        if (t.lien == 0) {
            r.issue = odbc_connecte_ ? Ecrit_Ligne_ODBC(&odbc_, ligne, t.verification, reprise_, avant, abandon)
                                     : IssueInstruction::Perdue;
            if (r.issue == IssueInstruction::Perdue) odbc_connecte_ = false;
        } else if (!ado_utilisable_ || Connexion_Ado(t.chaine) != 0) {
            r.issue = IssueInstruction::Perdue;
        } else {
            r.issue = Ecrit_Ligne_ADO(ado_, chaine_ado_, ligne, t.verification, avant, abandon);
        }
        if (t.lien == 1 && r.issue == IssueInstruction::Perdue) ado_utilisable_ = false;
        break;
    }
    case GenreTache::Instructions:
        if (t.lien == 0) {
            bool perdue = false;
            r.code = odbc_connecte_ ? Execute_Sequence_ODBC(&odbc_, t.instructions, t.cle, t.index, &perdue, avant)
                                    : -1;
            if (!odbc_connecte_ || perdue) odbc_connecte_ = false;
            r.issue = r.code == 0 ? IssueInstruction::Faite
                                  : (odbc_connecte_ ? IssueInstruction::Refusee : IssueInstruction::Perdue);
        } else {
            const bool tenue = ado_.Ouverte() && t.chaine == chaine_ado_;
            r.code = Connexion_Ado(t.chaine);
            if (r.code != 0) {
                r.issue = IssueInstruction::Perdue;
                ado_utilisable_ = false;
                break;
            }
            int faites = 0;
            r.code = Execute_Sequence_ADO(ado_, t.instructions, t.cle, t.index, &faites, avant);
            // A connection held since earlier may have been lost meanwhile
            // (a server restarted): before a refusal of the first statement
            // is believed, it is made again and the statements run again.
            if (r.code != 0 && tenue && faites == 0) {
                Ferme_Ado();
                const int ouverture = Connexion_Ado(t.chaine);
                if (ouverture != 0) {
                    r.code = ouverture;
                    r.issue = IssueInstruction::Perdue;
                    ado_utilisable_ = false;
                    break;
                }
                r.code = Execute_Sequence_ADO(ado_, t.instructions, t.cle, t.index, nullptr, avant);
            }
            r.issue = r.code == 0 ? IssueInstruction::Faite : IssueInstruction::Refusee;
        }
        break;
    case GenreTache::Deconnexion:
        Ferme_Connexions();
        break;
    }
    return r;
}
