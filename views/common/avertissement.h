// The please-wait banner: a small window that shows, blinking or on a steady
// yellow panel, the text of a message code while a long step runs on the GUI
// thread.  Its handle is hWndAvertissement (core/globals.h), null while no
// banner exists; whoever runs the long step creates it, sends it the code and
// destroys it.
#pragma once
#include <windows.h>

// Commands of the banner (WM_COMMAND ids).
constexpr int AV_MESSAGE = 700;                 // lParam = one of the codes below
constexpr int AV_CADRE_1 = 701;
constexpr int AV_CADRE_2 = 702;
constexpr int AV_MESSAGE_PERIODE = 703;     // lParam = code, blink period in seconds
constexpr int AV_ARRET_CLIGNOTEMENT = 704;
constexpr int AV_MESSAGE_CALCUL = 705;      // lParam = ATTENTE_CALCUL
constexpr int AV_MESSAGE_MAREE = 706;       // lParam = ATTENTE_CREATION_FICHIER_MAREE
constexpr int AV_MESSAGE_EFFACE_MAREE = 707; // lParam = ATTENTE_EFFACE_FICHIERS_MAREE
constexpr int AV_MESSAGE_CAPTEURS_RINKA = 708;  // lParam = ATTENTE_CHARGE_CAPTEURS_RINKA

// Message codes.
constexpr int ATTENTE_CONFIG_INITIALE = 10;
constexpr int ATTENTE_CONFIG_DEFAUT = 20;
constexpr int ATTENTE_CONFIG_SAUVEE = 30;
constexpr int ATTENTE_LANCEMENT_ENREGISTREMENT = 40;
constexpr int ATTENTE_CREATION_FICHIER_MAREE = 50;
constexpr int ATTENTE_CALCUL = 60;
constexpr int ATTENTE_EFFACE_FICHIERS_MAREE = 70;
constexpr int ATTENTE_CHARGE_CAPTEURS_RINKA = 80;

// Blink timer of the banner.
constexpr int TIMER_CLIGNOTEMENT = 700;
constexpr UINT PERIODE_CLIGNOTEMENT_MS = 1200;

// Size of the banner as its creators make it.
constexpr int LARGEUR_BANDEAU = 600;
constexpr int HAUTEUR_BANDEAU = 115;

// Current code and blink phase (0 when the banner is created).
extern int Code_Avertissement;
extern int Phase_Clignotement;

// Text of a message code in the current language; null for a code without text.
const char* Texte_Avertissement(int code);

// Creates the banner "MESSAGE" at (Position_X_Message, Position_Y_Message)
// when there is none, shows it without activating it and brings it to the
// top.  Returns the banner (null when it could not be created).
HWND Cree_Bandeau_Attente();
// Destroys the banner when there is one; hWndAvertissement becomes null.
void Detruit_Bandeau_Attente();
