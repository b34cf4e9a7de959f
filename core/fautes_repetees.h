// The program's sources of faults that repeat (core/etat_fautes.h) and how
// each tells them: a source keeps its faults by cause, tells a start as its
// own warning, and a reminder and an end with the count and the times; the
// controller's clock ends the faults gone quiet (Balaye_Fautes_Repetees).
//
// Every source that can raise the same fault at each acquisition tick, each
// save or each computation goes through one: the relay card's outputs, the
// sheet cycle's warnings, the surface solver's and the tide computation's
// reports, the automatic rail series' errors.  (The losses of records have
// their own start and end, recording/suivi_ecriture.h.)
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "core/etat_fautes.h"

class SourceFautes {
public:
    // Tells one announcement (Texte_Annonce_Faute gives its text).
    using Dire = std::function<void(const AnnonceFaute&)>;

    explicit SourceFautes(Dire dire);
    ~SourceFautes();
    SourceFautes(const SourceFautes&) = delete;
    SourceFautes& operator=(const SourceFautes&) = delete;

    // The fault `cle`, whose text is `texte`, occurs now.
    void Constate(const std::string& cle, const std::string& texte);
    // Its subject went (a sheet closed): the fault is over now.
    void Termine(const std::string& cle);
    // Tells the end of the faults gone quiet.
    void Balaye();
    bool Active(const std::string& cle) const { return etat_.Active(cle); }
    // Forgets its faults without telling (the tests).
    void Oublie() { etat_.Oublie(); }

private:
    EtatFautes etat_;
    Dire dire_;
};

// Told as warnings (core/avis.h): erreur.log and the notice window.
SourceFautes::Dire Dire_Par_Avis(std::string titre, UINT icone = MB_ICONWARNING);

// A start's text is the fault's own; a reminder's and an end's say how many
// times it occurred and since or between when, then the fault's text.
std::string Texte_Annonce_Faute(const AnnonceFaute& a);

// The controller's clock: every source tells the end of its faults gone
// quiet, and the lines erreur.log could not take are tried again.
void Balaye_Fautes_Repetees();

// The clock of every source, in seconds (the tests drive it); null gives the
// system's back.
void Regle_Horloge_Fautes(EtatFautes::Horloge horloge);
// Every source forgets its faults (the tests).
void Oublie_Fautes_Repetees();

// Now, as the faults and the other starts and ends are told: the date and
// the time, a blank between.
std::string Quand_Faute();
