/*
 * Keeps at most one open gap of lost records per writer and turns each record's outcome into an
 * announcement: Echec opens or extends the gap and tells its start, Reussite closes it and hands
 * it back whole, Change_Fichier and Fin_Fichier close it the same way and set a flag, and
 * Copie_Non_Gardee turns a missing copy into a loss. The gap lives in lacune_ while en_lacune_ is
 * set, and it is reset each time it is handed back.
 */
#include "recording/suivi_ecriture.h"

AnnonceEcriture SuiviEcriture::Echec(EchecEcriture cause, const std::string& fichier,
                                     const std::string& date, const std::string& heure,
                                     unsigned long code, bool garde_ailleurs) {
    AnnonceEcriture a;
    if (!en_lacune_) {
        en_lacune_ = true;
        lacune_ = LacuneEcriture{};
        lacune_.cause = cause;
        lacune_.fichier = fichier;
        lacune_.code = code;
        lacune_.premier_date = date;
        lacune_.premier_heure = heure;
    }
    lacune_.dernier_date = date;
    lacune_.dernier_heure = heure;
    if (garde_ailleurs) {
        // A start is told at the first missing copy only while nothing is lost; the first record
        // truly lost is told as a start again even after that, so a real loss is always announced
        // once.
        if (++lacune_.copies_manquantes == 1 && lacune_.perdus == 0) a.debut = lacune_;
    } else if (++lacune_.perdus == 1) {
        a.debut = lacune_;
    }
    return a;
}

AnnonceEcriture SuiviEcriture::Copie_Non_Gardee(EchecEcriture cause, const std::string& fichier,
                                                const std::string& date, const std::string& heure,
                                                unsigned long code) {
    AnnonceEcriture a;
    if (en_lacune_ && lacune_.copies_manquantes > 0) {
        --lacune_.copies_manquantes;
        if (++lacune_.perdus == 1) a.debut = lacune_;
        return a;
    }
    // Outside a gap that holds missing copies, the record is told at once as a closed gap of one
    // lost record, and en_lacune_ and lacune_ are left as they are.
    LacuneEcriture l;
    l.cause = cause;
    l.fichier = fichier;
    l.code = code;
    l.premier_date = l.dernier_date = date;
    l.premier_heure = l.dernier_heure = heure;
    l.perdus = 1;
    a.fin = l;
    return a;
}

AnnonceEcriture SuiviEcriture::Reussite() {
    AnnonceEcriture a;
    if (!en_lacune_) return a;
    en_lacune_ = false;
    a.fin = lacune_;
    lacune_ = LacuneEcriture{};
    return a;
}

AnnonceEcriture SuiviEcriture::Change_Fichier() {
    AnnonceEcriture a = Reussite();
    if (a.fin) a.fin->fichier_change = true;
    return a;
}

AnnonceEcriture SuiviEcriture::Fin_Fichier() {
    AnnonceEcriture a = Reussite();
    if (a.fin) a.fin->fichier_ferme = true;
    return a;
}

AnnonceEcriture Apres_Changement(const AnnonceEcriture& changement,
                                 const AnnonceEcriture& suite) {
    // After a change no gap is open: the record that follows can only start
    // a loss, or tell nothing.
    AnnonceEcriture a = suite;
    // The change's closed gap replaces any fin of the record that follows.
    if (changement.fin) a.fin = changement.fin;
    return a;
}
