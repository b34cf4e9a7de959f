#include "sheets/fichier_feuille_profil.h"

#include <windows.h>

#include <vector>

#include "core/avis.h"
#include "core/boite_message.h"
#include "core/messages.h"
#include "core/trace.h"

EcrivainCleFeuille Ecrivain_Profil_Feuille(const std::string& chemin) {
    return [chemin](const char* section, const char* cle, const std::string& valeur) {
        WritePrivateProfileStringA(section, cle, valeur.c_str(), chemin.c_str());
    };
}

bool Ecrit_Fichier_Feuille_Disque(SheetRecord& f, const AccesCapteurs& capteurs,
                                  const std::string& chemin) {
    HANDLE fichier = CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) return false;
    Ecrit_Fichier_Feuille(f, capteurs, [fichier](const std::string& ligne) {
        DWORD ecrits = 0;
        Ecriture_Fichier_Trace(fichier, ligne.data(), static_cast<DWORD>(ligne.size()), &ecrits, nullptr,
                               "selection_ref", __LINE__);
    });
    CloseHandle(fichier);
    return true;
}

std::string Texte_Boite_Feuille(const LectureFeuille& lecture) {
    const std::string premiere = lecture.configuration ? MESSAGE_FEUILLE_CONFIGURATION
                                                       : Texte_Programme(MSG_FEUILLE_REFUSEE);
    if (!lecture.faute) return premiere;
    return premiere + "\n\n" + Texte_Faute(lecture.faute);
}

bool Lecture_Fichier_Feuille(HWND proprietaire, const char* chemin, VarianteLecture variante,
                             LectureFeuille* lecture) {
    LectureFeuille r;
    if (chemin != nullptr && Feuille_Courante >= 0 && Feuille_Courante < NB_FEUILLES &&
        Table_Feuilles[Feuille_Courante] != nullptr) {
        r = Lit_Fichier_Feuille(*Table_Feuilles[Feuille_Courante], Lecteur_Profil(chemin),
                                variante, Capteurs_Partages(), chemin);
        if (!r.acceptee) {
            // At start-up nobody is there to answer a box: the other sheets
            // load while the refusal waits in the notice window.
            if (variante == VarianteLecture::Demarrage)
                Avis(Texte_Boite_Feuille(r), TITRE_ERREUR_FEUILLE);
            else
                Boite_Message(proprietaire, Texte_Boite_Feuille(r).c_str(), TITRE_ERREUR_FEUILLE, MB_OK);
        }
    }
    if (lecture != nullptr) *lecture = r;
    return r.acceptee;
}

bool Ecriture_Fichier_Feuille(const char* chemin) {
    if (chemin == nullptr || Feuille_Courante < 0 || Feuille_Courante >= NB_FEUILLES ||
        Table_Feuilles[Feuille_Courante] == nullptr) {
        return false;
    }
    return Ecrit_Fichier_Feuille_Disque(*Table_Feuilles[Feuille_Courante], Capteurs_Partages(), chemin);
}
