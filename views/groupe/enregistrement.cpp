// Recording control of the group view.  The buttons and commands reach here;
// the recording itself and the settings dialogs are not part of this build
// yet, so every entry leaves the state as it is.
#include "views/groupe/enregistrement.h"

void Bouton_Sauvegarde(HWND) {}
void Bouton_Preferences(HWND) {}
void Bouton_Courbes(HWND) {}
void Depart_Sauvegarde(HWND) {}
void Arret_Sauvegarde(HWND) {}
