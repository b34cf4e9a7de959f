// Commands of the sensor-group view that the controller does not send: the
// view's own controls and menus.  The ids the controller sends are in
// core/notifications.h, included here so one include gives them all.
#pragma once
#include "core/notifications.h"

constexpr int GV_CLIC_PREFERENCES = 20;  // pseudo-click: WM_LBUTTONUP wParam
constexpr int GV_EDIT_VALEUR = 300;      // in-place value box (control id)
constexpr int GV_EDIT_RESEAU = 304;      // network box (control id)
constexpr int GV_MINIMISE = 306;
constexpr int GV_VERS_CONTROLE = 308;
constexpr int GV_LANCE_TIMER = 310;
constexpr int GV_MINIMISE_TOUT = 321;
constexpr int GV_QUITTER = 322;
constexpr int GV_VERS_REGLAGE_RAIL = 330;
constexpr int GV_VERS_REGLAGE_BASE = 331;
constexpr int GV_VERS_FEUILLE = 332;

// One-shot timer that builds the groups one second after the creation.
constexpr int TIMER_GROUPES = 200;
