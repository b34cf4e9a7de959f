// Recording control and settings dialogs of the sensor-group view, called by
// the view's click handler and command dispatch.
#pragma once
#include <windows.h>

// Recording item of the left-hand menu, or the pseudo-click GV_CLIC_SAUVEGARDE:
// starts a recording when none runs, stops it otherwise.
void Bouton_Sauvegarde(HWND vue);
// "Préférences", or the pseudo-click GV_CLIC_PREFERENCES: the save settings.
void Bouton_Preferences(HWND vue);
// The curve-settings picture: the curve assignment dialog.
void Bouton_Courbes(HWND vue);
// True while a recording start runs (its point-name dialog included): no
// other start may be asked for meanwhile.
bool Depart_Enregistrement_En_Cours();
// Whether a start nobody asked for (the restore's resume, the temporary
// mode's restart, the circulation's, a re-planning's) may be asked for now:
// none runs, none is under way, and the recording is not shot-by-shot, which
// needs the operator's point name at each start (refused then: the state
// file says no recording runs, and it is told once).
bool Depart_Sans_Operateur_Permis();
// GV_DEPART_SAUVEGARDE: the view's side of a recording start.
void Depart_Sauvegarde(HWND vue);
// GV_ARRET_SAUVEGARDE: the view's side of a recording stop.
void Arret_Sauvegarde(HWND vue);
