// Numbers of the save settings dialogs: the acquisition-period spinner (the
// rules between the periods are the settings table's, core/reglages.h).
// Win32-free.
#pragma once

// The acquisition-period spinner: `valeur` typed, `tick` in seconds, `sens`
// +1 up, -1 down, 0 any other notification.  Returns the new period, whole
// ticks and at least one: the value stored and shown.
double Pas_Periode_Acq(double valeur, double tick, int sens);

