// The alarm window "ALARME": a small panel at the top of the screen listing
// the active alarms of ListeAlarmes, one row per alarm in slot order, with the
// texts of the current language.  It decides nothing: the alarm evaluation
// creates it, resizes it and removes it; it refreshes itself every second,
// refuses to stay minimised, folds away on a right click until the next
// refresh, and goes away by itself when it finds the list empty.
#pragma once
#include <windows.h>

constexpr int AL_AFFICHE_ALARMES = 600;  // WM_COMMAND: refresh
constexpr UINT_PTR TIMER_ALARME = 500;
constexpr UINT PERIODE_ALARME_MS = 1000;
constexpr int X_ALARME = 250;
constexpr int Y_ALARME = 0;
constexpr int LARGEUR_ALARME = 560;

// 1 after a right click (folded), 0 at each creation.
extern int Alarme_Repliee;

// What the evaluation does with the window for n active alarms: creates it
// when there is none, puts it back on top at its place and height and asks
// it to refresh; with n 0 it removes it.  Called only while
// ParamBlock.Affichage_Alarme_Autorise is 1.
void Fenetre_Alarme_Apres_Evaluation(int n);
