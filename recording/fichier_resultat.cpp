#include "recording/fichier_resultat.h"

#include <cstring>
#include <string>

#include "sensors/acquisition_plan.h"
#include "recording/base_donnees.h"
#include "core/boite_message.h"
#include "recording/fichier_resultat_texte.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/noms_fichiers.h"
#include "core/notifications.h"
#include "core/param.h"
#include "core/records.h"
#include "core/trace.h"
#include "platform/instrio32.h"

HANDLE Fichier_Resultat = nullptr;
HANDLE Fichier_Maree = nullptr;
int Jour_Dernier_Fichier = 0;
int Jour_Courant_Fichier = 0;
int Message_Ouverture_Affiche = 0;

namespace {

bool Ouvert(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

int Nb_Racks() {
    if (!Config_Inst) return 0;
    const int n = Config_Inst->Nb_Racks;
    return n < 0 ? 0 : (n > MAX_RACKS_RECORDS ? MAX_RACKS_RECORDS : n);
}

// Writes one line cell by cell; false at the first write that does not go
// through whole.
bool Ecrit_Ligne(HANDLE fichier, const LigneCellules& ligne) {
    for (const std::string& cellule : ligne) {
        DWORD ecrits = 0;
        const DWORD taille = static_cast<DWORD>(cellule.size());
        if (!Ecriture_Fichier_Trace(fichier, cellule.c_str(), taille, &ecrits, nullptr, __FILE__,
                                    __LINE__) ||
            ecrits != taille) {
            return false;
        }
    }
    return true;
}

// The file cannot be opened or written: the recording stops and the operator
// is told once, however many records fall due while the box is up.
void Echec_Fichier(HWND controleur) {
    ParamBlock* p = pParam;
    if (Message_Ouverture_Affiche != 0) return;
    Message_Ouverture_Affiche = 1;
    if (hWndGroupeVisu) SendMessageA(hWndGroupeVisu, WM_COMMAND, GV_ARRET_SAUVEGARDE, 0);
    p->Nombre_Enregistrements = 0;
    // The caption names the file, or the operator cannot tell which one failed.
    Boite_Message(controleur, D3[70], p->Chemin_NomFichier, MB_OK);
    Message_Ouverture_Affiche = 0;
    if (hWndGroupeVisu) SendMessageA(hWndGroupeVisu, WM_COMMAND, GV_ARRET_SAUVEGARDE, 0);
    p->Nombre_Enregistrements = 0;
}

// First record of a new day: the next day's file replaces the open one.
void Rotation(ParamBlock* p) {
    Jour_Dernier_Fichier = Jour_Courant_Fichier;
    Ferme_Fichier_Resultat();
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
    if (hWndGroupeVisu) SendMessageA(hWndGroupeVisu, WM_COMMAND, GV_NOM_FICHIER, 0);
}

// A record cut short by a stop of the program (power cut, killed process)
// is dropped, so the records and header that follow start on a line of
// their own.  Only the tail after the last line end goes, and only when a
// line end is found within the length of a few records; a file that is not
// made of lines is left as it is.
void Retire_Ligne_Incomplete(HANDLE h) {
    constexpr LONGLONG RECHERCHE_MAX = 1 << 20;
    LARGE_INTEGER taille{};
    if (!GetFileSizeEx(h, &taille) || taille.QuadPart == 0) return;
    char bloc[4096];
    LONGLONG fin = taille.QuadPart;
    bool derniere = true;
    while (fin > 0 && taille.QuadPart - fin < RECHERCHE_MAX) {
        const LONGLONG debut = fin > static_cast<LONGLONG>(sizeof bloc) ? fin - static_cast<LONGLONG>(sizeof bloc) : 0;
        LARGE_INTEGER position{};
        position.QuadPart = debut;
        DWORD lus = 0;
        if (!SetFilePointerEx(h, position, nullptr, FILE_BEGIN) ||
            !ReadFile(h, bloc, static_cast<DWORD>(fin - debut), &lus, nullptr) || lus != fin - debut) {
            return;
        }
        for (LONGLONG i = static_cast<LONGLONG>(lus) - 1; i >= 0; --i) {
            if (bloc[i] == '\n') {
                if (derniere) return;  // the file ends with a whole line
                position.QuadPart = debut + i + 1;
                if (SetFilePointerEx(h, position, nullptr, FILE_BEGIN)) SetEndOfFile(h);
                return;
            }
            derniere = false;
        }
        fin = debut;
    }
}

}  // namespace

HANDLE Ouvre_Fichier_Jour(const char* chemin) {
    HANDLE h = CreateFileA(chemin, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) Retire_Ligne_Incomplete(h);
    return h;
}

void Ferme_Fichier_Resultat() {
    if (Ouvert(Fichier_Resultat)) CloseHandle(Fichier_Resultat);
    Fichier_Resultat = nullptr;
}

namespace {

// Writes one record as a line of the day's file (header first in a new file).
// False when nothing could be written; `signale` says whether that failure is
// reported and stops the recording (the file is the target) or not (the file
// is the copy kept beside the database).
bool Ligne_Du_Jour(HWND controleur, ParamBlock* p, LigneResultat& ligne, bool signale) {
    Jour_Courant_Fichier = p->Jour;
    if (Jour_Courant_Fichier != Jour_Dernier_Fichier) Rotation(p);

    if (!Ouvert(Fichier_Resultat)) {
        if (signale) Echec_Fichier(controleur);
        return false;
    }

    LARGE_INTEGER fin{};
    LARGE_INTEGER zero{};
    if (!SetFilePointerEx(Fichier_Resultat, zero, &fin, FILE_END)) {
        if (signale) Echec_Fichier(controleur);
        return false;
    }
    p->Nombre_Enregistrements += 1;

    if (hWndGroupeVisu) {
        RECT r = {125, 542, 173, 563};
        Affichage_Valeur_Pol(hWndGroupeVisu, static_cast<double>(p->Nombre_Enregistrements), 10, 0, r,
                             RGB(192, 192, 0), RGB(0, 0, 0), 10, 15, 2, 14, 6, 550,
                             "Times New Roman");
    }

    ContexteResultat c;
    c.Periode_Acq = p->Periode_Acq;
    c.Periode_Sauvegarde_Continu = p->Periode_Sauvegarde_Continu;
    c.Type_Heure = p->Type_Heure;
    c.SauvegardeCoupParCoup = p->SauvegardeCoupParCoup;
    c.Numero = static_cast<uint32_t>(p->Nombre_Enregistrements);
    c.Texte_Date.assign(p->Texte_Date, strnlen(p->Texte_Date, sizeof p->Texte_Date));
    c.Texte_Heure.assign(p->Texte_Heure, strnlen(p->Texte_Heure, sizeof p->Texte_Heure));
    c.Nom_Point_Mesure.assign(p->Nom_Point_Mesure, strnlen(p->Nom_Point_Mesure, sizeof p->Nom_Point_Mesure));
    c.config = Config_Inst;
    c.racks = Tab_Racks;
    c.reseaux = Tab_Reseaux;
    c.textes = {D1, D2, D3, D4};

    // The tick counts follow the periods of the record being written.
    const int cycle = Cycle_Ms(p->Periode_Rack, p->Nb_Racks_Actifs);
    Periode_Moyennage_Ticks = Ticks_Pour(p->Periode_Acq, cycle);
    Periode_Sauvegarde_Ticks = Ticks_Pour(p->Periode_Sauvegarde_Continu, cycle);

    ligne = Ligne_Resultat(c);
    bool ok = true;
    if (p->Nombre_Enregistrements == 1) {
        for (const LigneCellules& entete : Entete_Resultat(c)) {
            if (ok) ok = Ecrit_Ligne(Fichier_Resultat, entete);
        }
    }
    if (ok) ok = Ecrit_Ligne(Fichier_Resultat, ligne.cellules);
    // Each record reaches the disk before the next cycle: a stop of the
    // program loses at most the line being written.
    if (ok) ok = FlushFileBuffers(Fichier_Resultat) != 0;
    if (!ok) {
        // No half line stays behind for the lines that follow a restart.
        SetFilePointerEx(Fichier_Resultat, fin, nullptr, FILE_BEGIN);
        SetEndOfFile(Fichier_Resultat);
        p->Nombre_Enregistrements -= 1;
        if (signale) Echec_Fichier(controleur);
        return false;
    }
    return true;
}

// The record is written: sums and sample counts start again, and the racks
// get their record back.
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

void Enregistre_Mesures(HWND controleur) {
    ParamBlock* p = pParam;
    if (!p || p->sauve_fichier != 1) return;
    LigneResultat ligne;
    if (p->Format_Fichier == 0) {
        if (Ligne_Du_Jour(controleur, p, ligne, true)) Fin_Enregistrement(p, ligne);
        return;
    }
    // A database record also goes to the day's file, from the same sums: a
    // database that stops answering (alarm 6000) then loses no record.  The
    // file is the copy here, so its failure does not stop the recording.
    const bool ligne_ecrite = Ligne_Du_Jour(controleur, p, ligne, false);
    const int32_t nombre = p->Nombre_Enregistrements;
    const bool base_ouverte = p->Base_Connectee == 1 && p->Format_Fichier == 1;
    Enregistre_Mesures_Base();
    if (ligne_ecrite) {
        // One count for the two copies of the record, and the file's rule for
        // the missing-sample code: any rack without a sample sets it.
        p->Nombre_Enregistrements = nombre;
        p->Code_Erreur_Sauvegarde = ligne.rack_sans_echantillon ? 2018 : 0;
        // Without a connection the database wrote nothing and left the sums.
        if (!base_ouverte) Fin_Enregistrement(p, ligne);
    }
}
