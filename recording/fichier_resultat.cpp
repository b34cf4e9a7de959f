#include "recording/fichier_resultat.h"

#include <cstring>
#include <functional>
#include <string>

#include "sensors/acquisition_plan.h"
#include "recording/base_donnees.h"
#include "recording/entete_fichiers.h"
#include "recording/fichier_ajout.h"
#include "recording/fichier_resultat_texte.h"
#include "core/ajout_entier.h"
#include "core/abonnements_fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/noms_fichiers.h"
#include "core/param.h"
#include "core/records.h"
#include "core/trace.h"
#include "platform/instrio32.h"

HANDLE Fichier_Resultat = nullptr;
int Jour_Dernier_Fichier = 0;
int Jour_Courant_Fichier = 0;

namespace {

// The losses of the daily file (or of its copy beside the database).
SuiviEcriture Suivi_Jour;

bool Ouvert(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

std::string Champ(const char* texte, std::size_t taille) {
    return std::string(texte, strnlen(texte, taille));
}

int Nb_Racks() {
    if (!Config_Inst) return 0;
    const int n = Config_Inst->Nb_Racks;
    return n < 0 ? 0 : (n > MAX_RACKS_RECORDS ? MAX_RACKS_RECORDS : n);
}

// First record of a new day: the next day's file replaces the open one.  A
// loss under way is the old file's up to here: told closed with its last
// record lost, the new file's own losses told from their first.
void Rotation(ParamBlock* p) {
    Jour_Dernier_Fichier = Jour_Courant_Fichier;
    Ferme_Fichier_Resultat();
    Annonce_Ecriture(Suivi_Jour.Change_Fichier());
    const std::size_t n = strnlen(p->NomFichier, sizeof p->NomFichier);
    const std::string chemin = Redate_Rotation(p->Chemin_NomFichier, n, p->Jour, p->Mois, p->Annee);
    const std::string nom = Redate_Rotation(p->NomFichier, n, p->Jour, p->Mois, p->Annee);
    // A name that does not fit its field would open another file than the
    // one shown: refused like a file that cannot be opened.
    if (chemin.size() >= sizeof p->Chemin_NomFichier || nom.size() >= sizeof p->NomFichier) {
        Fichier_Resultat = INVALID_HANDLE_VALUE;
    } else {
        Fichier_Resultat = Ouvre_Fichier_Jour(chemin.c_str());
        Copie_Bornee(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier, chemin.c_str());
        Copie_Bornee(p->NomFichier, sizeof p->NomFichier, nom.c_str());
    }
    p->Nombre_Enregistrements = 0;
    Publie(Annonce::Fichier_Jour_Change);
}

// A file that could not be opened is tried again at every record due, as
// long as the stored path is today's: a name that did not fit left an older
// path behind, whose file must not take today's records.
void Reessaie_Ouverture(const ParamBlock* p) {
    const std::string chemin = Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier);
    const std::string suffixe = Suffixe_Date(p->Jour, p->Mois, p->Annee);
    if (chemin.size() < suffixe.size() ||
        chemin.compare(chemin.size() - suffixe.size(), suffixe.size(), suffixe) != 0)
        return;
    Fichier_Resultat = Ouvre_Fichier_Jour(chemin.c_str());
}

}  // namespace

HANDLE Ouvre_Fichier_Jour(const char* chemin) {
    return Ouvre_Fichier_Ajout(chemin, nullptr, Debut_Entete_Resultat);
}

void Ferme_Fichier_Resultat() {
    if (Ouvert(Fichier_Resultat)) CloseHandle(Fichier_Resultat);
    Fichier_Resultat = nullptr;
}

namespace {

// What became of a record in the day's file.
struct IssueLigne {
    bool ecrite = false;
    EchecEcriture cause = EchecEcriture::Ecriture;  // what failed, when not written
    unsigned long code = 0;                         // what the system said of it
};

// Writes one record as a line of the day's file (header first in a new file
// and after records were lost); the caller tells what became of it.  `texte`
// says whether the file is the recording's target or the copy kept beside
// the database, whose count is the database's.
IssueLigne Ligne_Du_Jour(ParamBlock* p, LigneResultat& ligne, bool texte) {
    Jour_Courant_Fichier = p->Jour;
    if (Jour_Courant_Fichier != Jour_Dernier_Fichier) Rotation(p);
    if (!Ouvert(Fichier_Resultat)) Reessaie_Ouverture(p);

    ContexteResultat c;
    c.Periode_Acq = p->Periode_Acq;
    c.Periode_Sauvegarde_Continu = p->Periode_Sauvegarde_Continu;
    c.Type_Heure = p->Type_Heure;
    c.SauvegardeCoupParCoup = p->SauvegardeCoupParCoup;
    c.Numero = static_cast<uint32_t>(p->Nombre_Enregistrements + 1);
    c.Texte_Date = Champ(p->Texte_Date, sizeof p->Texte_Date);
    c.Texte_Heure = Champ(p->Texte_Heure, sizeof p->Texte_Heure);
    c.Nom_Point_Mesure = Champ(p->Nom_Point_Mesure, sizeof p->Nom_Point_Mesure);
    c.config = Config_Inst;
    c.racks = Tab_Racks;
    c.reseaux = Tab_Reseaux;
    c.textes = {D1, D2, D3, D4};

    // The tick counts follow the periods of the record being written.
    const int cycle = Cycle_Ms(p->Periode_Rack, p->Nb_Racks_Actifs);
    Periode_Moyennage_Ticks = Ticks_Pour(p->Periode_Acq, cycle);
    Periode_Sauvegarde_Ticks = Ticks_Pour(p->Periode_Sauvegarde_Continu, cycle);

    ligne = Ligne_Resultat(c);
    if (!Ouvert(Fichier_Resultat)) {
        const std::string chemin = Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier);
        return {false, EchecEcriture::Ouverture, Erreur_Ouverture_Ajout(chemin)};
    }
    p->Nombre_Enregistrements += 1;
    std::vector<std::string> morceaux;
    // Where the file was cut back, the records that go on get a header of
    // their own.
    if (p->Nombre_Enregistrements == 1 || Suivi_Jour.En_Lacune()) {
        for (const LigneCellules& entete : Entete_Resultat(c))
            morceaux.insert(morceaux.end(), entete.begin(), entete.end());
    }
    morceaux.insert(morceaux.end(), ligne.cellules.begin(), ligne.cellules.end());
    unsigned long erreur = 0;
    if (!Ajoute_Entier(Fichier_Resultat, morceaux, __FILE__, __LINE__, &erreur)) {
        // The records that follow start a new block; the copy beside the
        // database keeps the database's count.
        if (texte)
            Numerotation_Apres_Perte(p->Nombre_Enregistrements);
        else
            p->Nombre_Enregistrements -= 1;
        return {false, EchecEcriture::Ecriture, erreur};
    }
    Publie(Annonce::Enregistrement_Ecrit);
    return {true};
}

// Tells what the record's line has to tell: a loss that starts or a gap that
// closes.  `en_base`: the database kept the record, so a line that failed is
// a copy missing, not a record lost.
void Annonce_Ligne(const ParamBlock* p, const IssueLigne& issue, bool en_base) {
    if (issue.ecrite) {
        Reussite_Enregistrement(Suivi_Jour);
        return;
    }
    Echec_Enregistrement(Suivi_Jour, issue.cause, Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier),
                         issue.code, en_base);
}

// The record is written or lost: sums and sample counts start again, so the
// next record covers its own period, and the racks get their record back.
void Fin_Enregistrement(ParamBlock* p, const LigneResultat& ligne) {
    p->Code_Erreur_Sauvegarde = ligne.rack_sans_echantillon ? 2018 : 0;
    Remise_A_Zero_Sommes(ligne, Config_Inst, Tab_Racks);
    for (int r = 1; r <= Nb_Racks(); ++r) {
        if (!Tab_Racks[r]) continue;
        Tab_Racks[r]->NbPt = 0;
        Ecriture_Rack_QOR(static_cast<HINSTRIO>(hInstrio), r, Tab_Racks[r]);
    }
}

}  // namespace

void Enregistre_Mesures(HWND) {
    ParamBlock* p = pParam;
    if (!p || p->sauve_fichier != 1) return;
    LigneResultat ligne;
    if (p->Format_Fichier == 0) {
        Annonce_Ligne(p, Ligne_Du_Jour(p, ligne, true), false);
        Fin_Enregistrement(p, ligne);
        return;
    }
    // A database record also goes to the day's file, from the same sums: a
    // database that stops answering (alarm 6000) then loses no record.
    const IssueLigne issue = Ligne_Du_Jour(p, ligne, false);
    const int32_t nombre = p->Nombre_Enregistrements;
    const bool base_ouverte = p->Base_Connectee == 1;
    // The database answers later: a record whose copy failed here and that
    // it does not take after all is lost, not a copy missing.
    std::function<void()> non_gardee;
    if (!issue.ecrite) {
        non_gardee = [issue, fichier = Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier),
                      date = Champ(p->Texte_Date, sizeof p->Texte_Date),
                      heure = Champ(p->Texte_Heure, sizeof p->Texte_Heure)] {
            Copie_Non_Gardee_Enregistrement(Suivi_Jour, issue.cause, fichier, date, heure, issue.code);
        };
    }
    // The database consumes the record, taken or lost (a link that is down
    // drops its sums too), so that the next record covers its own period and
    // not a whole outage.
    const bool en_base = Enregistre_Mesures_Base(non_gardee);
    // The file's sensors' sums start again as well.
    Remise_A_Zero_Sommes(ligne, Config_Inst, Tab_Racks);
    if (issue.ecrite) p->Nombre_Enregistrements = nombre;
    // One count for the two copies of the record, and the file's rule for
    // the missing-sample code (any rack without a sample sets it) whenever
    // the file has the line or no row was made.
    if (issue.ecrite || !base_ouverte) p->Code_Erreur_Sauvegarde = ligne.rack_sans_echantillon ? 2018 : 0;
    Annonce_Ligne(p, issue, en_base);
}
