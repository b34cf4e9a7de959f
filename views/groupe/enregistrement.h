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
// GV_DEPART_SAUVEGARDE: the view's side of a recording start.
void Depart_Sauvegarde(HWND vue);
// GV_ARRET_SAUVEGARDE: the view's side of a recording stop.
void Arret_Sauvegarde(HWND vue);
