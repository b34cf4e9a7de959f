// Numbers of the save settings dialogs: the acquisition-period spinner and
// the checks of OK.  Win32-free.
#pragma once

// The acquisition-period spinner: `valeur` typed, `tick` in seconds, `sens`
// +1 up, -1 down, 0 any other notification.  Returns the new period, whole
// ticks and at least one: the value stored and shown.
double Pas_Periode_Acq(double valeur, double tick, int sens);

// Outcome of OK: 0 the dialog closes, -1 it stays open without a message,
// otherwise the slot of table 2 of the message shown (47, 48, 49 or 98).
// `temporaire` selects the temporary-save checks (TypeSauvegarde not 1),
// `avec_intervalle` the interval check (the circulation dialog has none).
int Verifie_Reglages(double acquisition, double periode, double duree, int intervalle_h,
                     bool temporaire, bool avec_intervalle);
