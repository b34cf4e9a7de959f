/*
 * Connects the sheet file code to the disk and to the operator. Keys are looked up through
 * Lecteur_Profil, and the lines of a save are gathered into one text that Ecrit_Fichier_Entier
 * writes whole. Key changes go through Ecrit_Cles_Ini, and the outcome of a reading becomes a box,
 * or a warning at start-up. The slot functions act on Table_Feuilles[Feuille_Courante] with
 * Capteurs_Partages; with a null path or an empty or out-of-range slot they read or write nothing
 * and return false.
 */
#include "sheets/fichier_feuille_profil.h"

#include <windows.h>

#include <vector>

#include "core/avis.h"
#include "core/boite_message.h"
#include "core/messages.h"
#include "core/trace.h"

EcrivainCleFeuille Ecrivain_Profil_Feuille(const std::string& chemin, EchecReecriture* echec) {
    // The lambda keeps its own copy of the path, so it may outlive the caller's string; echec,
    // when given, must outlive every call and takes each call's outcome, success included.
    return [chemin, echec](const std::vector<CleIni>& cles) {
        const EchecReecriture e = Ecrit_Cles_Ini(chemin, cles, __FILE__, __LINE__);
        if (echec) *echec = e;
        return !e;
    };
}

bool Ecrit_Fichier_Feuille_Disque(SheetRecord& f, const AccesCapteurs& capteurs,
                                  const std::string& chemin, EchecReecriture* echec) {
    std::string texte;
    // The lines are joined into one text so that the file is written in one call: a write that
    // fails partway never leaves a file with only some of its lines.
    Ecrit_Fichier_Feuille(f, capteurs, [&texte](const std::string& ligne) { texte += ligne; });
    const EchecReecriture e = Ecrit_Fichier_Entier(chemin, texte, "selection_ref", __LINE__);
    if (echec) *echec = e;
    return !e;
}

std::string Texte_Rien_Change(MessageProgramme message, const EchecReecriture& echec) {
    return std::string(Texte_Programme(message)) + "\n" + Texte_Echec_Ecriture(echec);
}

std::string Texte_Boite_Feuille(const LectureFeuille& lecture) {
    const std::string premiere = lecture.configuration ? MESSAGE_FEUILLE_CONFIGURATION
                                                       : Texte_Programme(MSG_FEUILLE_REFUSEE);
    // With no fault at hand, the box says only its first line.
    if (!lecture.faute) return premiere;
    return premiere + "\n\n" + Texte_Faute(lecture.faute);
}

void Dit_Lecture_Feuille(HWND proprietaire, VarianteLecture variante, const std::string& texte, UINT type) {
    // The start-up warning takes only the icon bits of `type`, defaulting to a warning icon when
    // there are none; the box of the other variants takes the whole type.
    const UINT icone = type & MB_ICONMASK;
    if (variante == VarianteLecture::Demarrage)
        Avis(texte, TITRE_ERREUR_FEUILLE, icone ? icone : MB_ICONWARNING);
    else
        Boite_Message(proprietaire, texte.c_str(), TITRE_ERREUR_FEUILLE, type);
}

bool Lecture_Fichier_Feuille(HWND proprietaire, const char* chemin, VarianteLecture variante,
                             LectureFeuille* lecture) {
    LectureFeuille r;
    if (chemin != nullptr && Feuille_Courante >= 0 && Feuille_Courante < NB_FEUILLES &&
        Table_Feuilles[Feuille_Courante] != nullptr) {
        r = Lit_Fichier_Feuille(*Table_Feuilles[Feuille_Courante], Lecteur_Profil(chemin),
                                variante, Capteurs_Partages(), chemin);
        // A refused reading shows the error box, an accepted one with display keys refused shows a
        // warning, and any other accepted reading shows nothing.
        if (!r.acceptee) {
            Dit_Lecture_Feuille(proprietaire, variante, Texte_Boite_Feuille(r), MB_OK);
        } else if (r.avertissement) {
            // The sheet loads: only how it is drawn took a default.
            Dit_Lecture_Feuille(proprietaire, variante, Texte_Faute(r.avertissement), MB_OK | MB_ICONWARNING);
        }
    }
    // The outcome is copied even when the guard failed, so the caller then sees acceptee false
    // with no key and no fault.
    if (lecture != nullptr) *lecture = r;
    return r.acceptee;
}

bool Ecriture_Fichier_Feuille(const char* chemin, EchecReecriture* echec) {
    if (chemin == nullptr || Feuille_Courante < 0 || Feuille_Courante >= NB_FEUILLES ||
        Table_Feuilles[Feuille_Courante] == nullptr) {
        return false;
    }
    return Ecrit_Fichier_Feuille_Disque(*Table_Feuilles[Feuille_Courante], Capteurs_Partages(), chemin, echec);
}
