// What one appended file's writer tells when its records cannot be written.
//
// On an unattended station a full disk or a file held by another program is a
// passing fault: the recording goes on, every record due is tried, and the
// operator learns of the loss without a box.  A loss is told when it starts
// (so that an operator who comes while it lasts sees it) and the gap it left
// is told once, with the times of the first and the last record lost and what
// failed, when a record goes through again.  Win32-free.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

enum class EchecEcriture { Ouverture, Ecriture };

struct LacuneEcriture {
    EchecEcriture cause = EchecEcriture::Ecriture;  // what failed first
    std::string fichier;                            // the file that failed first, its full path
    unsigned long code = 0;                         // what the system said of it (GetLastError; 0: nothing)
    std::string premier_date, premier_heure;        // first record lost
    std::string dernier_date, dernier_heure;        // last record lost
    unsigned long perdus = 0;                       // records lost
    // Records the file misses that another copy kept (the database):
    // missing from the file, not lost.
    unsigned long copies_manquantes = 0;
    // Only copies are missing: nothing was lost.
    bool copie_seule() const { return perdus == 0; }
    // Closed by the change of the file (the day's file at midnight), not by
    // a record written.
    bool fichier_change = false;
    // Closed with its file, which takes no record after it (the tide result
    // file at the end of its computation).
    bool fichier_ferme = false;
};

// What a record's outcome has to tell.  Both a gap closed and a loss that
// starts when the record came after a change of file: the old file's gap
// was closed first, then the new file's loss started, and they are told in
// that order.
struct AnnonceEcriture {
    std::optional<LacuneEcriture> debut;  // a loss starts
    std::optional<LacuneEcriture> fin;    // a gap closed: records go on
    bool vide() const { return !debut && !fin; }
};

// What a change of file (`changement`, Change_Fichier's) and the first
// record due after it (`suite`) have to tell, as one announcement: the old
// file's gap closed, then the new file's loss started.
AnnonceEcriture Apres_Changement(const AnnonceEcriture& changement,
                                 const AnnonceEcriture& suite);

// The numbering of the records of every file the program appends to (the
// daily file, the sheet results files, the bridge-site files, the tide result
// file): each header block is followed by records numbered from 1.  A record
// lost ends the block (the file is cut back to its last whole record), so the
// records that go on after a gap come under a new header block, numbered
// again from 1, as after an opening.  The writer of each file applies this to
// its counter (the number of the last record written in the block, 0 when a
// header is due) when a record is lost.
template <typename Compteur>
void Numerotation_Apres_Perte(Compteur& compteur) {
    compteur = 0;
}

class SuiviEcriture {
public:
    // A record due at `date` `heure` could not be written to `fichier`; the
    // system gave `code` as the reason; `garde_ailleurs`: another copy of it
    // was kept (the database's).  A loss is told when its first record is
    // lost; missing copies, when the first is missing before any record was
    // lost.
    AnnonceEcriture Echec(EchecEcriture cause, const std::string& fichier, const std::string& date,
                          const std::string& heure, unsigned long code = 0, bool garde_ailleurs = false);
    // A record went through.
    AnnonceEcriture Reussite();
    // The records go to another file from now on (the day's file changes at
    // midnight): a loss under way is closed with the old file's last record
    // lost, so that each file names its own lost records; those lost from
    // now on are the new file's, told from their first.
    AnnonceEcriture Change_Fichier();
    // The file is closed and no other takes its records (the tide result
    // file at the end of its computation): a loss under way is closed with
    // its last record lost; the next file's losses are its own.
    AnnonceEcriture Fin_Fichier();
    // A record whose copy failed here while the database was to keep it
    // (`garde_ailleurs`), and which the database did not take after all: it
    // is lost.  Counted so in its gap, or, that gap being closed, told as a
    // gap of its own.
    AnnonceEcriture Copie_Non_Gardee(EchecEcriture cause, const std::string& fichier, const std::string& date,
                                     const std::string& heure, unsigned long code = 0);
    // True while records are being lost: the next record written must carry
    // a header, the file having been cut back.
    bool En_Lacune() const { return en_lacune_; }
    const LacuneEcriture& Lacune() const { return lacune_; }

private:
    bool en_lacune_ = false;
    LacuneEcriture lacune_;
};
