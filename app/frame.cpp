#include "app/frame.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "app/boite_message.h"
#include "app/commandes_tty.h"
#include "app/configuration.h"
#include "app/globals.h"
#include "app/langue.h"
#include "app/noms_fichiers.h"
#include "app/param.h"

int32_t Fenetre_Principale_Creee = 0;

namespace {

void Creation(HWND h) {
    SetTimer(h, TIMER_BANDEAU_HEURE, 250, nullptr);
    Fenetre_Principale_Creee = 1;
    Valeurs_Depart_Param(pParam);

    if (Lecture_Repertoire_Registre(h)) {
        SetTimer(h, TIMER_DEMARRAGE, 1000, nullptr);
    } else {
        // Nothing can work without the application directory.
        PostMessageA(h, WM_DESTROY, 0, MAKELPARAM(TTY_ERREUR_FATALE, 0));
    }
    Lecture_Param_Ini(pParam, h, Repertoire_Application);
    Lecture_Traitement_Ini(pParam, Repertoire_Application);
    MessageBeep(MB_ICONWARNING);

    SYSTEMTIME t;
    GetLocalTime(&t);
    const int32_t maintenant[6] = {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
    std::memcpy(pParam->Debut_Simulation, maintenant, sizeof maintenant);
    std::memcpy(pParam->Fin_Simulation, maintenant, sizeof maintenant);
    pParam->Heure_Systeme = t;
    pParam->Increment_Calcul = 5;
    std::snprintf(pParam->Texte_Date, sizeof pParam->Texte_Date, "%02d/%02d/%d", t.wDay, t.wMonth,
                  t.wYear);
    std::snprintf(pParam->Texte_Heure, sizeof pParam->Texte_Heure, "%02d:%02d:%02d", t.wHour,
                  t.wMinute, t.wSecond);

    Choix_Langue_Creation(h);
}

void Quitter(HWND h, LPARAM l) {
    if (LOWORD(l) == TTY_ERREUR_FATALE) {
        KillTimer(h, TIMER_ACQUISITION);
        KillTimer(h, TIMER_BANDEAU_HEURE);
        KillTimer(h, TIMER_DEMARRAGE);
        PostQuitMessage(0);
        return;
    }
    if (!pParam) return;
    const std::string titre = std::string(D2[28]) + " / " + pParam->Client;
    ShowWindow(h, SW_SHOW);
    if (pParam->Quitter_En_Cours == 1) return;
    pParam->Quitter_En_Cours = 1;
    const int reponse = Boite_Message(h, D2[27], titre.c_str(),
                                      MB_ICONQUESTION | MB_OKCANCEL | MB_TOPMOST);
    pParam->Quitter_En_Cours = 0;
    if (reponse != IDOK) {
        ShowWindow(h, SW_HIDE);
        return;
    }
    KillTimer(h, TIMER_ACQUISITION);
    KillTimer(h, TIMER_BANDEAU_HEURE);
    KillTimer(h, TIMER_DEMARRAGE);
    Liberation_ParamBlock_Demandee = true;
    PostQuitMessage(0);
}

void Commande(HWND h, int id, LPARAM) {
    if (Commande_Langue(h, id)) return;
    switch (id) {
    case TTY_QUITTER:
        PostMessageA(h, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

}  // namespace

void Mise_A_Jour_Horloge(bool test_jour) {
    if (!pParam) return;
    ParamBlock* p = pParam;
    if (p->Type_Heure == 0) {
        GetLocalTime(&p->Heure_Systeme);
    } else {
        const std::time_t maintenant = std::time(nullptr);
        std::tm utc{};
        gmtime_s(&utc, &maintenant);
        p->Heure_Systeme.wYear = static_cast<WORD>(utc.tm_year + 1900);
        p->Heure_Systeme.wMonth = static_cast<WORD>(utc.tm_mon + 1);
        p->Heure_Systeme.wDay = static_cast<WORD>(utc.tm_mday);
        p->Heure_Systeme.wHour = static_cast<WORD>(utc.tm_hour);
        p->Heure_Systeme.wMinute = static_cast<WORD>(utc.tm_min);
        p->Heure_Systeme.wSecond = static_cast<WORD>(utc.tm_sec);
        p->Heure_Systeme.wMilliseconds = 0;
    }
    if (test_jour) p->Time_Enregistrement = static_cast<int32_t>(std::time(nullptr));
    p->Jour = p->Heure_Systeme.wDay;
    if (test_jour && p->Jour != p->Jour_Precedent) {
        p->Jour_Precedent = p->Jour;
    }
    p->Mois = p->Heure_Systeme.wMonth;
    p->Annee = p->Heure_Systeme.wYear;
    std::snprintf(p->Texte_Date, sizeof p->Texte_Date, "%02d/%02d/%d", p->Heure_Systeme.wDay,
                  p->Heure_Systeme.wMonth, p->Heure_Systeme.wYear);
    std::snprintf(p->Texte_Heure, sizeof p->Texte_Heure, "%02d:%02d:%02d", p->Heure_Systeme.wHour,
                  p->Heure_Systeme.wMinute, p->Heure_Systeme.wSecond);
}

LRESULT CALLBACK TTYWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Creation(h);
        return 0;
    case WM_TIMER:
        if (w == TIMER_BANDEAU_HEURE) {
            Mise_A_Jour_Horloge(true);
        } else if (w == TIMER_DEMARRAGE) {
            KillTimer(h, TIMER_DEMARRAGE);
            Fenetre_Principale_Creee = 1;
            RECT bande = {52, 320, 543, 350};
            InvalidateRect(h, &bande, TRUE);
            PostMessageA(h, WM_COMMAND, TTY_DEMARRAGE, 0);
        }
        return 0;
    case WM_COMMAND:
        Commande(h, LOWORD(w), l);
        return 0;
    case WM_CLOSE:
        // The controller is never destroyed: closing it is the quit request.
        PostMessageA(h, WM_DESTROY, 0, 0);
        return 0;
    case WM_DESTROY:
        Quitter(h, l);
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
