/*
 * Wraps EtatFautes for the program's fault sources: each SourceFautes enters a process-wide list
 * when built and leaves it when destroyed, stamps each occurrence with the local date and time,
 * and hands every announcement to its Dire callback. Balaye_Fautes_Repetees walks that list so the
 * controller's clock ends quiet faults everywhere; a clock set through Regle_Horloge_Fautes
 * replaces GetTickCount64 for every source at once.
 */
#include "core/fautes_repetees.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/avis.h"
#include "core/journal_erreurs.h"
#include "core/messages.h"
#include "core/trace.h"

namespace {

EtatFautes::Horloge& Horloge_Reglee() {
    static EtatFautes::Horloge horloge;
    return horloge;
}

int64_t Maintenant() {
    // Read at every call rather than captured by each source, so a clock set after a source is
    // built still drives it.
    if (Horloge_Reglee()) return Horloge_Reglee()();
    // GetTickCount64 counts milliseconds since the system started and never goes back, as
    // EtatFautes requires of its clock.
    return static_cast<int64_t>(GetTickCount64() / 1000);
}

std::vector<SourceFautes*>& Sources() {
    static std::vector<SourceFautes*> sources;
    return sources;
}

}  // namespace

std::string Quand_Faute() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char date[16] = {}, heure[16] = {};
    Formate_Date_Heure(t, date, heure);
    return std::string(date) + " " + heure;
}

SourceFautes::SourceFautes(Dire dire) : etat_([] { return Maintenant(); }), dire_(std::move(dire)) {
    Sources().push_back(this);
}

SourceFautes::~SourceFautes() {
    auto& s = Sources();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void SourceFautes::Constate(const std::string& cle, const std::string& texte) {
    if (std::optional<AnnonceFaute> a = etat_.Constate(cle, texte, Quand_Faute()))
        if (dire_) dire_(*a);
}

void SourceFautes::Termine(const std::string& cle) {
    if (std::optional<AnnonceFaute> a = etat_.Termine(cle))
        if (dire_) dire_(*a);
}

void SourceFautes::Balaye() {
    for (const AnnonceFaute& a : etat_.Echeances())
        if (dire_) dire_(a);
}

SourceFautes::Dire Dire_Par_Avis(std::string titre, UINT icone) {
    return [titre = std::move(titre), icone](const AnnonceFaute& a) {
        Avis(Texte_Annonce_Faute(a), titre.empty() ? nullptr : titre.c_str(), icone);
    };
}

std::string Texte_Annonce_Faute(const AnnonceFaute& a) {
    const FauteRepetee& f = a.faute;
    if (a.genre == GenreAnnonceFaute::Debut) return f.texte;
    const std::string fois = std::to_string(f.fois);
    char texte[512];
    if (a.genre == GenreAnnonceFaute::Rappel)
        std::snprintf(texte, sizeof texte, Texte_Programme(MSG_FAUTE_RAPPEL), f.premiere.c_str(), fois.c_str());
    else
        std::snprintf(texte, sizeof texte, Texte_Programme(MSG_FAUTE_FIN), fois.c_str(), f.premiere.c_str(),
                      f.derniere.c_str());
    // snprintf cuts the localized prefix to 511 characters before the fault's own text is
    // appended.
    return std::string(texte) + " " + f.texte;
}

void Balaye_Fautes_Repetees() {
    // Telling may raise another fault, never a new source: the list stays.
    for (SourceFautes* s : std::vector<SourceFautes*>(Sources())) s->Balaye();
    Reessaie_Journal_Erreurs();
}

void Regle_Horloge_Fautes(EtatFautes::Horloge horloge) { Horloge_Reglee() = std::move(horloge); }

void Oublie_Fautes_Repetees() {
    for (SourceFautes* s : Sources()) s->Oublie();
}
