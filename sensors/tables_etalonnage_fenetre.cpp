// The loading of the calibration tables as the controller calls it: every
// file that could not be loaded is told to the operator in a message box.
#include <windows.h>

#include <string>

#include "core/boite_message.h"
#include "sensors/tables_etalonnage.h"

int TablesEtalonnage::Charge_Tables(HWND__* proprietaire, const char* prefixe) {
    HWND fenetre = proprietaire;
    return Charge_Tables(prefixe, [this, fenetre](Lecture r, const std::string& nom) {
        const char* fin = r == Lecture::Absente ? " n'existe pas  " : " est incomplet ou illisible  ";
        // The line and what is wrong with it, for whoever mends the file.
        std::string texte = "Le fichier " + nom + fin;
        if (!Derniere_Faute().empty()) texte += "\n" + Derniere_Faute();
        Boite_Message(fenetre, texte.c_str(), "Erreur", MB_OK);
    });
}
