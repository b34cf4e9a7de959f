#include "recording/choix_fichier.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/boite_message.h"
#include "recording/choix_fichier_noms.h"
#include "recording/fichiers_programme.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/noms_fichiers.h"
#include "core/param.h"
#include "core/porte.h"

char Chemin_Fichier_TrT[TAILLE_CHEMIN] = {};

namespace {

ChoixFichierHook& Hook() {
    static ChoixFichierHook hook;
    return hook;
}

// The dialog adds nothing to what the platform does.
UINT_PTR CALLBACK Crochet(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Runs the dialog; the chosen path, or "" when the operator cancelled or the
// dialog failed (its message already shown).
std::string Dialogue(HWND proprietaire, bool sauvegarde, const char* titre, const char* motif) {
    char fichier[260];
    Copie_Bornee(fichier, sizeof fichier, motif);
    // One entry: the pattern as label, an empty pattern; the name box starts
    // with the pattern so that the list shows the matching files.
    char filtre[64] = {};
    const std::size_t n = std::strlen(motif);
    std::memcpy(filtre, motif, n);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = proprietaire;
    ofn.hInstance = hInstAppli;
    ofn.lpstrFilter = filtre;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = fichier;
    ofn.nMaxFile = sizeof fichier;
    ofn.lpstrTitle = titre;
    ofn.Flags = OFN_CREATEPROMPT | OFN_ENABLEHOOK;
    ofn.lpfnHook = Crochet;
    BOOL choisi = FALSE;
    DWORD erreur = 0;
    // Nobody to choose: as a cancel, nothing changes.
    if (!Action_Operateur()) return std::string();
    if (Hook()) {
        choisi = Hook()(ofn, sauvegarde, &erreur) ? TRUE : FALSE;
    } else {
        choisi = Porte_Choix_Fichier(&ofn, sauvegarde);
        if (!choisi) erreur = CommDlgExtendedError();
    }
    if (!choisi) {
        Erreur_Choix_Fichier(erreur, proprietaire);
        return std::string();
    }
    fichier[sizeof fichier - 1] = '\0';
    return fichier;
}

HANDLE Ouvre(const std::string& chemin) {
    return CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The chosen path open for the caller, who closes it: a file created only
// for that goes again when it is closed, one that was already there stays as
// it is (a choice cancelled afterwards leaves nothing behind).
HANDLE Ouvre_Essai(const std::string& chemin) {
    HANDLE h = CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_NOT_FOUND) return h;
    return CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                       nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

bool Ouvre_Puis_Ferme(const std::string& chemin) {
    HANDLE h = Ouvre(chemin);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

const char* Titre_Sauvegarde() { return D1[39]; }

// The refusal of a path that leads to one of the program's own files, named
// (a results file into erreur.log would leave the journal without its log).
// A sheet still open that the save would replace is let go by closing it
// first, which the box says.  The box answers the operator's own choice.
void Refuse(HWND proprietaire, const std::string& chemin, const FichierDuProgramme& f, bool remplace) {
    char texte[768];
    const MessageProgramme message =
        remplace && f.a_fermer ? MSG_FEUILLE_OUVERTE_A_FERMER : MSG_FICHIER_PROGRAMME_REFUSE;
    std::snprintf(texte, sizeof texte, Texte_Programme(message), f.qui.c_str());
    Boite_Message(proprietaire, (chemin + "\n\n" + texte).c_str(), Titre_Sauvegarde(), MB_OK | MB_ICONERROR);
}

// What a save chooser checks of the path chosen before anything touches it:
// one of the program's own files is refused; an existing file the caller
// writes anew (a sheet file, which the sheet save writes) is replaced only
// once the operator says so.
bool Choix_Admis(HWND proprietaire, const std::string& choisi, bool remplace) {
    if (const FichierDuProgramme f =
            Fichier_Du_Programme(choisi, remplace ? FichierPropre::Feuille : FichierPropre::Aucun)) {
        Refuse(proprietaire, choisi, f, remplace);
        return false;
    }
    if (!remplace) return true;
    const DWORD attributs = GetFileAttributesA(choisi.c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES || (attributs & FILE_ATTRIBUTE_DIRECTORY)) return true;
    const std::string question = choisi + "\n\n" + Texte_Programme(MSG_FICHIER_REMPLACER);
    return Boite_Message(proprietaire, question.c_str(), Titre_Sauvegarde(),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// The same check for a chooser that writes into a dated path made of the
// choice ("<stem>_DD_MM_YYYY<word>.TXT", the date moving on with the days,
// the word one of `mots`): the path chosen, and the stem's files of every
// day and word, all apart from the program's, but for the files that
// chooser names itself.
bool Choix_Date_Admis(HWND proprietaire, const std::string& choisi, const std::string& date, FichierPropre propre,
                      const std::vector<std::string>& mots = {""}) {
    // The recording settings' and the tide simulation's choosers name a
    // stem anew, never one of its days: a day's file chosen would be dated
    // twice.
    const FichierPropre propre_choisi =
        propre == FichierPropre::Journalier || propre == FichierPropre::Maree ? FichierPropre::Aucun : propre;
    if (const FichierDuProgramme f = Fichier_Du_Programme(choisi, propre_choisi)) {
        Refuse(proprietaire, choisi, f, false);
        return false;
    }
    if (const FichierDuProgramme f = Serie_Du_Programme(date, propre, mots)) {
        Refuse(proprietaire, f.chemin, f, false);
        return false;
    }
    return true;
}

enum class Ecriture { Aucune, Ajout, Remplace };

int Choix_Chemin_Nom(HWND proprietaire, bool sauvegarde, const char* titre, const char* motif,
                     bool essai, char* chemin, char* nom, Ecriture ecriture = Ecriture::Aucune) {
    const std::string choisi = Dialogue(proprietaire, sauvegarde, titre, motif);
    if (choisi.empty()) return -1;
    if (ecriture != Ecriture::Aucune && !Choix_Admis(proprietaire, choisi, ecriture == Ecriture::Remplace))
        return -1;
    std::string c, n;
    if (!Chemin_Et_Nom(choisi, TAILLE_CHEMIN_CHOIX, TAILLE_CHEMIN_CHOIX, c, n) ||
        !(essai ? Essai_Ecriture(choisi) : Ouvre_Puis_Ferme(choisi))) {
        Echec_Ouverture(proprietaire);
        return -1;
    }
    if (chemin) Copie_Bornee(chemin, TAILLE_CHEMIN_CHOIX, c.c_str());
    if (nom) Copie_Bornee(nom, TAILLE_CHEMIN_CHOIX, n.c_str());
    return 0;
}

}  // namespace

void Echec_Ouverture(HWND proprietaire) {
    Boite_Message(proprietaire, "File open failed.", nullptr, MB_OK);
}

bool Essai_Ecriture(const std::string& chemin) {
    HANDLE h = Ouvre(chemin);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool existait = GetLastError() == ERROR_ALREADY_EXISTS;
    CloseHandle(h);
    if (!existait) DeleteFileA(chemin.c_str());
    return true;
}

bool Choix_Maree_Admis(HWND proprietaire, const std::string& choisi, const std::string& chemin_date) {
    return Choix_Date_Admis(proprietaire, choisi, chemin_date, FichierPropre::Maree, Mots_Maree());
}

void Installe_Hook_Choix_Fichier(ChoixFichierHook hook) { Hook() = std::move(hook); }
void Retire_Hook_Choix_Fichier() { Hook() = nullptr; }

bool Choix_Noms_Resultat(HWND proprietaire, NomsChoixResultat& noms) {
    const ParamBlock* p = pParam;
    const std::string choisi = Dialogue(proprietaire, true, Titre_Sauvegarde(), "*.txt");
    if (choisi.empty()) return false;
    NomsChoixResultat n;
    if (!Noms_Choix_Resultat(choisi, p->Jour, p->Mois, p->Annee, sizeof p->Chemin_NomFichier, n)) {
        Echec_Ouverture(proprietaire);
        return false;
    }
    if (!Choix_Date_Admis(proprietaire, choisi, n.chemin, FichierPropre::Journalier)) return false;
    if (!Essai_Ecriture(choisi)) {
        Echec_Ouverture(proprietaire);
        return false;
    }
    noms = std::move(n);
    return true;
}

int Choix_Fichier_Resultat(HWND proprietaire, HWND) {
    NomsChoixResultat noms;
    if (!Choix_Noms_Resultat(proprietaire, noms)) return 0;
    ParamBlock* p = pParam;
    Copie_Bornee(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier, noms.chemin.c_str());
    Copie_Bornee(p->NomFichier, sizeof p->NomFichier, noms.nom.c_str());
    Copie_Bornee(p->NomFichier_Seul, sizeof p->NomFichier_Seul, noms.nom_seul.c_str());
    Copie_Bornee(Chemin_Fichier_TrT, sizeof Chemin_Fichier_TrT, noms.chemin_trt.c_str());
    return 1;
}

HANDLE Choix_Fichier_Reglage(HWND proprietaire, HWND) {
    ParamBlock* p = pParam;
    const std::string choisi = Dialogue(proprietaire, true, Titre_Sauvegarde(), "*.txt");
    if (choisi.empty()) return nullptr;
    NomsChoixReglage noms;
    HANDLE h = INVALID_HANDLE_VALUE;
    if (Noms_Choix_Reglage(choisi, p->Jour, p->Mois, p->Annee, sizeof p->Chemin_Fichier_Site, noms)) {
        if (!Choix_Date_Admis(proprietaire, choisi, noms.chemin, FichierPropre::Site)) return nullptr;
        h = Ouvre_Essai(choisi);
    }
    if (h == INVALID_HANDLE_VALUE) {
        Echec_Ouverture(proprietaire);
        return nullptr;
    }
    Copie_Bornee(p->Chemin_Fichier_Site, sizeof p->Chemin_Fichier_Site, noms.chemin.c_str());
    Copie_Bornee(p->Nom_Fichier_Site, sizeof p->Nom_Fichier_Site, noms.nom.c_str());
    return h;
}

int Choix_Fichier_Feuille(HWND proprietaire, int, char* chemin, char* nom) {
    return Choix_Chemin_Nom(proprietaire, true, Titre_Sauvegarde(), "*.fe", true, chemin, nom, Ecriture::Remplace);
}

int Choix_Fichier_Texte(HWND proprietaire, int, char* chemin) {
    return Choix_Chemin_Nom(proprietaire, true, Titre_Sauvegarde(), "*.txt", true, chemin, nullptr, Ecriture::Ajout);
}

int Ouvre_Fichier_Feuille(HWND proprietaire, int, char* chemin, char* nom) {
    return Choix_Chemin_Nom(proprietaire, false, "OUVRIR FEUILLE", "*.fe", false, chemin, nom);
}

int Ouvre_Fichier_Mesure(HWND proprietaire, int, char* chemin, char* nom) {
    return Choix_Chemin_Nom(proprietaire, false, "OUVRIR MESURE", "*.txt", false, chemin, nom);
}

int Entree_Erreur_Choix(unsigned code) {
    if (code == 0xFFFF) return 1;
    if (code >= 1 && code <= 11) return static_cast<int>(code) + 1;
    if (code >= 0x1001 && code <= 0x100B) return static_cast<int>(code - 0x1001) + 13;
    if (code == 0x2001) return 24;
    if (code >= 0x3001 && code <= 0x3003) return static_cast<int>(code - 0x3001) + 25;
    return 29;
}

void Erreur_Choix_Fichier(unsigned code, HWND proprietaire) {
    if (code == 0) return;
    char texte[512] = {};
    LoadStringA(hInstAppli, static_cast<UINT>(Entree_Erreur_Choix(code)), texte, sizeof texte);
    Boite_Message(proprietaire, texte, nullptr, MB_OK);
}
