// The loading of the calibration tables as the controller calls it: every
// file that could not be loaded is told to the operator in a message box.
#include <windows.h>

#include <string>

#include "core/avis.h"
#include "core/messages.h"
#include "sensors/tables_etalonnage.h"

int TablesEtalonnage::Charge_Tables(HWND__* proprietaire, const char* prefixe) {
    HWND fenetre = proprietaire;
    return Charge_Tables(prefixe, [this, fenetre](Lecture r, const std::string& nom) {
        std::string texte;
        if (r == Lecture::Absente) {
            texte = "Le fichier " + nom + " n'existe pas  ";
        } else {
            FauteLecture refus = Faute(MSG_TABLE_ETALONNAGE_REFUSEE);
            refus.fichier = nom;
            texte = Texte_Faute(refus);
            // The line and what is wrong with it, for whoever mends the file.
            if (Derniere_Faute()) texte += "\n" + Texte_Faute(Derniere_Faute());
        }
        // The tables are loaded by the restore sequence: told without waiting.
        Avis(texte, "Erreur", MB_OK);
    });
}
