#include "app/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "app/acquisition.h"
#include "app/chiffres_cycle.h"
#include "recording/base_donnees.h"
#include "core/abonnements_fenetres.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/fautes_repetees.h"
#include "sensors/conversion.h"
#include "recording/fichier_log.h"
#include "recording/fichier_resultat.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/heure_systeme.h"
#include "core/langue.h"
#include "core/messages.h"
#include "app/commandes_maree.h"
#include "app/commandes_feuilles.h"
#include "app/commandes_sites.h"
#include "core/noms_fichiers.h"
#include "core/param.h"
#include "core/records.h"
#include "core/trace.h"
#include "core/porte.h"
#include "platform/instrio32.h"
#include "sensors/tables_etalonnage.h"
#include "sites/alignment/commandes_sites.h"
#include "sites/alignment/selection_rail.h"
#include "hydraulics/commandes_cv.h"
#include "views/common/avertissement.h"
#include "views/common/dessin.h"
#include "views/groupe/commandes_gv.h"
#include "views/groupe/enregistrement.h"


namespace {

constexpr COLORREF GRIS_CLAIR = RGB(192, 192, 192);
constexpr COLORREF BLEU_FONCE = RGB(0, 0, 128);
constexpr DWORD STYLE_VUE = WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_MINIMIZEBOX;
constexpr DWORD STYLE_OUTIL = WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_SYSMENU;

// Calibration tables of a RINKA sensor: columns, rows, sections, heads.
constexpr int RINKA_COLONNES = 73, RINKA_LIGNES = 61, RINKA_PAIRES = 4, RINKA_PLANS = 2;

HBITMAP Image_Controleur = nullptr;

int Nb_Reseaux() { return Config_Inst ? std::clamp(Config_Inst->Nb_Reseaux, 0, MAX_RESEAUX) : 0; }

HWND Cree_Vue(const char* classe, const char* titre, DWORD style, int largeur, int hauteur,
              HWND proprietaire = nullptr, void* creation = nullptr) {
    return CreateWindowExA(0, classe, titre, style, CW_USEDEFAULT, CW_USEDEFAULT, largeur, hauteur,
                           proprietaire, nullptr, hInstAppli, creation);
}

void Montre(HWND h) {
    if (!h) return;
    ShowWindow(h, SW_SHOW);
    UpdateWindow(h);
}

// Bring back: a minimised window is shown normally, then activated.
void Ramene(HWND h) {
    if (!h) return;
    if (IsIconic(h)) ShowWindow(h, SW_SHOWNORMAL);
    SetActiveWindow(h);
}

// An existing tool window is restored when minimised, else moved to (100, 200)
// keeping its size.
void Restaure_Ou_Deplace(HWND h) {
    if (IsIconic(h)) {
        ShowWindow(h, SW_RESTORE);
        return;
    }
    RECT r;
    GetWindowRect(h, &r);
    MoveWindow(h, 100, 200, r.right - r.left, r.bottom - r.top, TRUE);
}

void Arret_Minuteries(HWND h) {
    KillTimer(h, TIMER_ACQUISITION);
    KillTimer(h, TIMER_BANDEAU_HEURE);
    KillTimer(h, TIMER_DEMARRAGE);
    KillTimer(h, TIMER_SUITE_RAIL);
}

// A failure that leaves nothing to work with: nothing more is started, the
// cause goes to erreur.log and is shown, then the quit without question.
void Quitter_Fatal(HWND h, const std::string& texte) {
    Arret_Minuteries(h);
    KillTimer(h, TIMER_RESTAURATION);
    Avis_Fatal(texte.c_str(), pParam ? pParam->Client : "");
    Poste_Message(h, WM_DESTROY, 0, MAKELPARAM(TTY_ERREUR_FATALE, 0));
}

void Dessine_Bandeau(HDC dc) {
    const std::string texte = std::string(D1[0]) + " : " + pParam->Texte_Date + "  " + D1[1] +
                              " : " + pParam->Texte_Heure;
    RECT r = {472, 25, 723, 50};
    Des_Rectangle_pl(dc, r, GRIS_CLAIR, 10, 15);
    // Narrower characters where the face this machine substitutes would run
    // the seconds out of the box.
    const int largeur =
        Largeur_Ajustee(dc, texte.c_str(), 14, 7, 200, "Times New Roman", r.right - 2 - 480);
    Des_Texte_Relief_Pol(dc, 480, 30, 715, 45, texte.c_str(), GRIS_CLAIR, BLEU_FONCE, 2, 14, largeur,
                         200, "Times New Roman");
}

// --- Creation ------------------------------------------------------------------

// The clock timer's period; the ticks of the first wait for a PARAM.INI
// another program holds, each of which tries it, then the ticks between two
// tries for as long as it stays held; the ticks counted since the wait began.
constexpr UINT PERIODE_HORLOGE_MS = 250;
constexpr int TICKS_ATTENTE_PARAM = static_cast<int>(ATTENTE_PARAM_TENU_MS / PERIODE_HORLOGE_MS);
constexpr int TICKS_ENTRE_ESSAIS_PARAM = static_cast<int>(INTERVALLE_PARAM_TENU_MS / PERIODE_HORLOGE_MS);
int Ticks_Attente_Param = 0;

void Creation(HWND h) {
    // Nothing may save the state before the restore has read it.
    Debut_Attente_Restauration();
    Abonne(h, ABONNEMENTS_CONTROLEUR);
    Installe_Proprietaire_Base(h);
    AvisDifferes avis_apres_creation;
    if (!Alloue_Config_Inst() || !Alloue_Feuilles_Controleur()) {
        Quitter_Fatal(h, Texte_Programme(MSG_MEMOIRE_INSUFFISANTE));
        return;
    }
    SetTimer(h, TIMER_BANDEAU_HEURE, PERIODE_HORLOGE_MS, nullptr);
    Fenetre_Principale_Creee = 1;
    Valeurs_Depart_Param(pParam);
    std::fill(std::begin(Rack_Coche), std::end(Rack_Coche), 1);
    std::fill(std::begin(Voie_Cochee), std::end(Voie_Cochee), 1);

    const bool repertoire_lu = Lecture_Repertoire_Registre(h) != 0;
    // Nothing can work without the application directory.
    if (!repertoire_lu) Poste_Message(h, WM_DESTROY, 0, MAKELPARAM(TTY_ERREUR_FATALE, 0));
    Lecture_Param_Ini(pParam, h, Repertoire_Application, repertoire_lu);
    Lecture_Traitement_Ini(pParam, Repertoire_Application);
    MessageBeep(MB_ICONWARNING);

    SYSTEMTIME t;
    GetLocalTime(&t);
    const int32_t maintenant[6] = {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
    std::memcpy(pParam->Debut_Simulation, maintenant, sizeof maintenant);
    std::memcpy(pParam->Fin_Simulation, maintenant, sizeof maintenant);
    pParam->Heure_Systeme = Vers_Heure_Systeme(t);
    pParam->Increment_Calcul = 5;
    Formate_Date_Heure(t, pParam->Texte_Date, pParam->Texte_Heure);

    Choix_Langue_Creation(h);
    Signale_Lecture_Configuration(h);
    if (!repertoire_lu) return;
    // A PARAM.INI another program holds is waited for: the start-up runs on
    // what it says, once it can be read (Attente_Param_Ini).
    if (Param_Ini_Tenu())
        Ticks_Attente_Param = 0;
    else
        SetTimer(h, TIMER_DEMARRAGE, 1000, nullptr);
}

// The clock while PARAM.INI is held: tried at each tick of the first wait,
// then once a minute for as long as it stays held (a station left on its
// start values would record nothing until someone restarted it), the change
// told once.  Once read, the creation's steps that follow the reading run
// again on what it gave, and the start-up timer is armed as the creation
// would have armed it.
void Attente_Param_Ini(HWND h) {
    const int n = ++Ticks_Attente_Param;
    if (n > TICKS_ATTENTE_PARAM && (n - TICKS_ATTENTE_PARAM) % TICKS_ENTRE_ESSAIS_PARAM != 0) return;
    Lecture_Param_Ini(pParam, h, Repertoire_Application, true);
    if (Param_Ini_Tenu()) {
        if (n == TICKS_ATTENTE_PARAM) Signale_Attente_Param_Longue();
        return;
    }
    Choix_Langue_Creation(h);
    Signale_Lecture_Configuration(h);
    SetTimer(h, TIMER_DEMARRAGE, 1000, nullptr);
}

// --- Start-up command -------------------------------------------------------------

// The two bridge sites would open at the same default place, the second
// wholly over the first.  The first (MORTAN) moves one caption down and to
// the right and stays in front, so that the second's caption shows above it.
void Place_Sites(HWND premier, HWND second) {
    RECT r;
    GetWindowRect(second, &r);
    const int pas = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
    SetWindowPos(premier, HWND_TOP, r.left + pas, r.top + pas, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(second, premier, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The rail site's start while it waits for its line: the question open, the
// line chosen (the start due at the next tick), the line's batch running.
enum class EtapeRail { Aucune, Question, Choisie, Copie };
EtapeRail Etape_Rail = EtapeRail::Aucune;
CopieConfig Copie_Rail;
constexpr UINT PERIODE_SUIVI_COPIE_MS = 250;

// "Valider": the rail site starts from the controller's clock, for nobody,
// as the rest of the start-up did (its warnings wait for no one).
void Rail_Choisi() {
    if (Etape_Rail != EtapeRail::Question) return;
    Etape_Rail = EtapeRail::Choisie;
    if (hWndTTY) SetTimer(hWndTTY, TIMER_SUITE_RAIL, 1, nullptr);
}

// The rail-adjustment window, once what it reads is in place.  Made once
// the station runs (`en_marche`: the line chosen after the start-up), a
// window that cannot be made is told and the station goes on without it.
void Cree_Fenetre_Rail(bool en_marche) {
    if (hWndNORVA) return;
    pParam->Fenetre_NORVA = 1;
    CreationNORVA creation{en_marche};
    hWndNORVA = Cree_Vue("NORVAWndClass", D4[17], STYLE_VUE, 960, 700, nullptr, &creation);
    Montre(hWndNORVA);
}

// `rail_apres`: the rail window waits for the line's choice.
void Cree_Vues_Demarrage(bool rail_apres) {
    ParamBlock* p = pParam;
    const char* dir = Repertoire_Application;
    // What the start-up creates is decided by the start-up's own state, taken
    // before the first window: nothing a window's creation lets run (it
    // should be nothing) may change the set of windows.
    const int32_t enregistrement_au_depart = p->Sauvegarde_Active;
    if (!hWndGroupeVisu) hWndGroupeVisu = Cree_Vue("GroupeVisuWndClass", D1[23], STYLE_VUE, 960, 700);
    if (!hWndControleVisu)
        hWndControleVisu = Cree_Vue("ControleVisuWndClass", D1[24], STYLE_VUE, 825, 760);
    if (!hWndMonoVisu) {
        hWndMonoVisu = Cree_Vue("MonoVisuWndClass", D1[27], WS_VISIBLE | WS_CLIPSIBLINGS, 200, 150,
                                hWndControleVisu);
        if (hWndMonoVisu) {
            ShowWindow(hWndMonoVisu, SW_HIDE);
            UpdateWindow(hWndMonoVisu);
        }
    }
    // A site file there but unreadable is told once, here, where its window
    // would have been made.
    const bool rail = Fichier_Installation(dir, "REGLAGE_RAIL.INI") == 1;
    if (rail && !rail_apres) Cree_Fenetre_Rail(false);
    if (!rail && Fichier_Installation(dir, "REGLAGE_BASE.INI") == 1 && !hWndARVEL) {
        p->Fenetre_ARVEL = 1;
        hWndARVEL = Cree_Vue("ARVELWndClass", D4[18], STYLE_VUE, 960, 700);
        Montre(hWndARVEL);
        if (hWndDEBUGARVEL) {
            Restaure_Ou_Deplace(hWndDEBUGARVEL);
        } else {
            hWndDEBUGARVEL =
                Cree_Vue("DEBUGARVELWndClass", "Fenetre ARVEL DEBUGGAGE", STYLE_OUTIL, 250, 680);
            Montre(hWndDEBUGARVEL);
        }
    }
    for (int n = 1; n <= Nb_Reseaux(); ++n)
        if (Tab_Reseaux[n] && Table_Affichage_Capteurs)
            Table_Affichage_Capteurs->nb_lignes += Tab_Reseaux[n]->nb_capteurs;
    if (Fichier_Installation(dir, "QUELM_MORTAN.INI") == 1) {
        p->Fenetre_MORTAN = 1;
        if (!hWndMORTANVisu) {
            hWndMORTANVisu = Cree_Vue("MORTANVisuClass", "SITE MORTAN QUELM", STYLE_VUE, 960, 700);
            Montre(hWndMORTANVisu);
        }
    }
    if (Fichier_Installation(dir, "QUELM_VARDELLE.INI") == 1) {
        p->Fenetre_VARDELLE = 1;
        if (!hWndVARDELLEVisu) {
            hWndVARDELLEVisu =
                Cree_Vue("VARDELLEVisuClass", "SITE VARDELLE QUELM", STYLE_VUE, 960, 700);
            Montre(hWndVARDELLEVisu);
        }
        if (hWndMORTANVisu && hWndVARDELLEVisu) Place_Sites(hWndMORTANVisu, hWndVARDELLEVisu);
    }
    if (p->CircuitCirculant == 1 && !hWndCIRCULANT) {
        hWndCIRCULANT = Cree_Vue("CIRCULANTWndClass", "CIRCUIT_CIRCULANT", STYLE_VUE, 680, 320);
        if (hWndCIRCULANT) {
            ShowWindow(hWndCIRCULANT, SW_HIDE);
            UpdateWindow(hWndCIRCULANT);
        }
    }
    if (p->AUTO != 0 && p->NB_MODELES != 0 && enregistrement_au_depart == 0 && !hWndFeuilleTraitement) {
        hWndFeuilleTraitement = Cree_Vue("FeuilleTraitementWndClass", "Feuilles de traitement",
                                         STYLE_OUTIL | WS_MINIMIZEBOX, 850, 750);
        Montre(hWndFeuilleTraitement);
    }
}

void Demarrage(HWND h) {
    ParamBlock* p = pParam;
    const char* dir = Repertoire_Application;
    // The windows' warnings are told once every window is made and running.
    AvisDifferes avis_apres_demarrage;
    Etape_Rail = EtapeRail::Aucune;
    Toutes_Vues_Absentes();
    RECT client;
    GetClientRect(h, &client);
    ShowWindow(h, SW_HIDE);

    // A rail file another program holds open is still there: only its
    // absence skips the rail site.  With several rails, the line's question
    // comes once the station runs: the acquisition, the restore, the
    // recording and the other windows need none of its answer, and the rail
    // site starts when it is given (Suite_Rail).
    bool question_rail = false;
    if (Fichier_Present(dir, "REGLAGE_RAIL.INI") == 1) {
        Lecture_Wps_Liste(p, dir);
        if (p->Nombres_Rails >= 2) {
            question_rail = true;
        } else {
            Lance_Copie_Config(p->Rail_Selectionne);
            Lecture_Reglage_Rail_Serie(p, dir);
        }
    }

    hInstrio = KV_InitInstance(h, Code_Langue, dir, MODE_CONSTRUCTION);
    if (!hInstrio) {
        Quitter_Fatal(h, Texte_Programme(MSG_INSTRIO_OUVERTURE));
        return;
    }
    Installe_Calcul_WPS(Calcul_WPS);
    Installe_Ecriture_Rack(Ecriture_Rack_QOR);
    const std::string titre = std::string(p->Client) + "   -   " + p->Texte_Version;
    SetWindowTextA(h, titre.c_str());
    Instrio_Pret = 1;
    Lecture_Conf_Inst(hInstrio, Config_Inst);
    // The tables are sized for a bounded installation; beyond it nothing
    // could be shown or recorded safely.
    const std::string refus = Valide_Configuration(Config_Inst);
    if (!refus.empty()) {
        Instrio_Pret = 0;
        Quitter_Fatal(h, refus);
        return;
    }
    const int N = Config_Inst->Nb_Racks;
    const int M = Config_Inst->Nb_Reseaux;
    p->Periode_Rack = Periode_Rack_Demarrage(Config_Inst->Vitesse, N, p->Periode_Rack);

    if (!Alloue_Reseaux(M) || !Alloue_Racks(N)) {
        Instrio_Pret = 0;
        Quitter_Fatal(h, Texte_Programme(MSG_MEMOIRE_INSUFFISANTE));
        return;
    }
    Attente_ms(1000);
    p->Nb_Racks_Actifs = N;
    const PlanAcquisition plan = Calcul_Plan(p->Periode_Rack, N, p->Periode_Acq,
                                             p->Periode_Sauvegarde_Continu,
                                             p->Periode_Sauvegarde_Temporaire, false);
    SetTimer(h, TIMER_ACQUISITION, static_cast<UINT>(plan.cycle_ms), nullptr);
    ShowWindow(h, SW_SHOW);
    InvalidateRect(h, &client, TRUE);
    UpdateWindow(h);

    Applique_Plan(plan);
    std::fill(std::begin(Compteur_Valeurs_Figees), std::end(Compteur_Valeurs_Figees), 0);

    for (int n = 1; n <= M; ++n) Lecture_Reseaux(hInstrio, n, Tab_Reseaux[n]);
    // Sensor and valve counts size the zero-reference and display tables.
    const std::string refus_reseaux = Valide_Configuration(Config_Inst, Tab_Reseaux, false);
    if (!refus_reseaux.empty()) {
        Instrio_Pret = 0;
        KillTimer(h, TIMER_ACQUISITION);
        Quitter_Fatal(h, refus_reseaux);
        return;
    }
    if (!Alloue_TopZero()) {
        Quitter_Fatal(h, Texte_Programme(MSG_MEMOIRE_INSUFFISANTE));
        return;
    }
    int total = 0;
    for (int n = 1; n <= M; ++n) total += std::max(Tab_Reseaux[n]->nb_capteurs, 0);
    p->Nombre_Capteurs = total;
    if (!Alloue_Affichage_Capteurs(std::min(total, AFFICHAGE_LIGNES), N)) {
        Quitter_Fatal(h, Texte_Programme(MSG_MEMOIRE_INSUFFISANTE));
        return;
    }
    Premier_Rack_Actif(p, Config_Inst, Tab_Racks);

    if (Fichier_Existe(dir, p->DataSource) == 1 && p->type_lien_access == 0) {
        p->Lien_Base_Disponible = 1;
    } else if (p->type_lien_access == -1) {
        p->Lien_Base_Disponible = 0;
    } else if (p->type_lien_access == 1) {
        p->Lien_Base_Disponible = 1;
    }

    p->Compteur_Restauration = 0;
    SetTimer(h, TIMER_RESTAURATION, 2000, nullptr);

    Cree_Vues_Demarrage(question_rail);
    hWndRackVisu = nullptr;
    hWndTopVisu = nullptr;
    hWndVEKMUZVisu = nullptr;
    ShowWindow(h, SW_HIDE);
    UpdateWindow(h);
    p->Nb_Racks_Actifs = N;
    if (hWndGroupeVisu) BringWindowToTop(hWndGroupeVisu);
    if (question_rail) {
        Etape_Rail = EtapeRail::Question;
        // Without its dialog the line stays as it is, as "Valider" without a
        // choice would leave it.
        if (!Selection_Rail(h)) Rail_Choisi();
    }
}

// --- The rail site once its line is chosen ---------------------------------------------

void Suite_Rail(HWND h) {
    ParamBlock* p = pParam;
    switch (Etape_Rail) {
    case EtapeRail::Choisie:
        // What the batch installs is read only once it has ended: it is
        // followed from the clock, never waited on.
        if (Demarre_Copie_Config(p->Rail_Selectionne, DELAI_COPIE_CONFIG_MS, Copie_Rail)) {
            Etape_Rail = EtapeRail::Copie;
            SetTimer(h, TIMER_SUITE_RAIL, PERIODE_SUIVI_COPIE_MS, nullptr);
            return;
        }
        break;
    case EtapeRail::Copie:
        if (Suit_Copie_Config(Copie_Rail, 0) == EtatCopie::EnCours) return;
        break;
    default:
        KillTimer(h, TIMER_SUITE_RAIL);
        return;
    }
    KillTimer(h, TIMER_SUITE_RAIL);
    Etape_Rail = EtapeRail::Aucune;
    // The window's warnings are told once it is made.
    AvisDifferes avis_apres_rail;
    Lecture_Reglage_Rail_Serie(p, Repertoire_Application);
    Cree_Fenetre_Rail(true);
}

// --- Restore sequence ---------------------------------------------------------------

HWND Nouveau_Bandeau() {
    return CreateWindowExA(
        0, "AvertissementWndClass", "MESSAGE", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
        pParam->Position_X_Message, pParam->Position_Y_Message, 600, 115, nullptr, nullptr,
        hInstAppli, nullptr);
}

void Cree_Bandeau() {
    hWndAvertissement = Nouveau_Bandeau();
    if (!hWndAvertissement) return;
    ShowWindow(hWndAvertissement, SW_SHOWNOACTIVATE);
    UpdateWindow(hWndAvertissement);
    BringWindowToTop(hWndAvertissement);
}

void Detruit_Bandeau() {
    if (hWndAvertissement) DestroyWindow(hWndAvertissement);
    hWndAvertissement = nullptr;
}

void Position_Bandeau(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    pParam->Position_X_Message = 250;
    pParam->Position_Y_Message = (r.bottom - r.top) / 2;
}

// The banner with one of its texts, at the left of the controller's middle
// height; it stays up until the restore sequence removes it.
void Bandeau_Message(HWND h, int code) {
    Position_Bandeau(h);
    if (!hWndAvertissement) hWndAvertissement = Nouveau_Bandeau();
    if (!hWndAvertissement) return;
    ShowWindow(hWndAvertissement, SW_SHOWNOACTIVATE);
    UpdateWindow(hWndAvertissement);
    BringWindowToTop(hWndAvertissement);
    SendMessageA(hWndAvertissement, WM_COMMAND, AV_MESSAGE, code);
}

// The Windows automatic logon follows RedemarrageAuto: only the one-character
// flag is written, nothing else of the logon key is read or touched.  A start
// that read no value (no PARAM.INI, or one that could not be read) leaves it
// as it is: its start value would switch off the logon that brings the
// station back after the next power cut.
void Ecrit_Ouverture_Automatique() {
    if (!Redemarrage_Auto_Lu()) return;
    const int32_t v = pParam->RedemarrageAuto;
    if (v != 0 && v != 1) return;
    HKEY cle;
    DWORD disposition;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon",
                        0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &cle,
                        &disposition) != ERROR_SUCCESS)
        return;
    const char valeur = v == 1 ? '1' : '0';
    RegSetValueExA(cle, "AutoAdminLogon", 0, REG_SZ, reinterpret_cast<const BYTE*>(&valeur), 1);
    RegCloseKey(cle);
}

// True while the second tick reads the state file: a message loop run inside
// it (a driver's dialog) must not run the later ticks, which resume the
// recording, from a memory that is half restored.
bool Dans_Restauration = false;

void Tick_Restauration(HWND h) {
    ParamBlock* p = pParam;
    if (Dans_Restauration) return;
    const int n = ++p->Compteur_Restauration;
    if (n == 2) {
        // The restore's warnings are told when it has run to its end.
        AvisDifferes avis_apres_restauration;
        Dans_Restauration = true;
        Detruit_Bandeau();
        if (p->SauveParametres == 1) {
            Restauration_Fichier_Etat(h);
            SendMessageA(h, WM_COMMAND, TTY_COPIE_HISTORIQUE, 0);
            if (hWndGroupeVisu) {
                SendMessageA(hWndGroupeVisu, WM_COMMAND, GV_BASE_TEMPS, 0);
                InvalidateRect(hWndGroupeVisu, nullptr, FALSE);
                UpdateWindow(hWndGroupeVisu);
            }
            if (p->Format_Fichier == 1) {
                if (p->type_lien_access == 0) {
                    // A database link over ODBC needs the operator's prompt.
                    p->SauvegardeEnCours = 0;
                } else if (p->type_lien_access == 1) {
                    SendMessageA(h, WM_COMMAND, TTY_ADO_CONNEXION, 0);
                }
            }
            if (Fichier_Existe(Repertoire_Application, "TRAITEMENT.INI") == 1 && p->NB_MODELES > 1)
                SendMessageA(h, WM_COMMAND, TTY_CHARGE_MODELE_MAREE, 0);
            if (hWndAvertissement)
                SendMessageA(hWndAvertissement, WM_COMMAND, AV_MESSAGE_CAPTEURS_RINKA,
                             ATTENTE_CHARGE_CAPTEURS_RINKA);
            SendMessageA(h, WM_COMMAND, TTY_CHARGE_CAPTEURS_RINKA, 0);
            if (hWndAvertissement)
                SendMessageA(hWndAvertissement, WM_COMMAND, AV_MESSAGE, ATTENTE_CONFIG_DEFAUT);
        } else {
            Position_Bandeau(h);
            if (!hWndAvertissement) Cree_Bandeau();
            if (hWndAvertissement)
                SendMessageA(hWndAvertissement, WM_COMMAND, AV_MESSAGE_CAPTEURS_RINKA,
                             ATTENTE_CHARGE_CAPTEURS_RINKA);
            SendMessageA(h, WM_COMMAND, TTY_CHARGE_CAPTEURS_RINKA, 0);
            if (!hWndAvertissement) Cree_Bandeau();
            if (hWndAvertissement)
                SendMessageA(hWndAvertissement, WM_COMMAND, AV_MESSAGE, ATTENTE_CONFIG_DEFAUT);
        }
        Ecrit_Ouverture_Automatique();
        // The memory now holds the state: saves may write it (one asked
        // meanwhile is made now).
        Fin_Attente_Restauration();
        Dans_Restauration = false;
    }
    if (p->SauvegardeEnCours == 1 && n == 4) {
        Position_Bandeau(h);
        if (!hWndAvertissement) Cree_Bandeau();
        if (hWndAvertissement) {
            ShowWindow(hWndAvertissement, SW_SHOWNOACTIVATE);
            UpdateWindow(hWndAvertissement);
            BringWindowToTop(hWndAvertissement);
            SendMessageA(hWndAvertissement, WM_COMMAND, AV_MESSAGE, ATTENTE_LANCEMENT_ENREGISTREMENT);
        }
    }
    if (n == 6 && p->SauvegardeEnCours == 1) {
        // The pseudo-click toggles: a recording the operator already started
        // by hand (or is starting) must not be stopped by the resume, and a
        // shot-by-shot one is not resumed behind his back.
        if (p->CircuitCirculant == 0 && Depart_Sans_Operateur_Permis())
            Publie_Differe(Annonce::Bascule_Enregistrement);
        Detruit_Bandeau();
        KillTimer(h, TIMER_RESTAURATION);
    } else if (p->SauvegardeEnCours == 0 && n > 5) {
        KillTimer(h, TIMER_RESTAURATION);
        Detruit_Bandeau();
    }
}

// --- Shell --------------------------------------------------------------------------

void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Bord_Grave(h, dc);
    if (!Image_Controleur) Image_Controleur = LoadBitmapA(hInstAppli, "HLS_PRES");
    if (Image_Controleur) {
        HDC memoire = CreateCompatibleDC(dc);
        HGDIOBJ ancien = SelectObject(memoire, Image_Controleur);
        BitBlt(dc, 15, 15, LARGEUR_IMAGE_CONTROLEUR, HAUTEUR_IMAGE_CONTROLEUR, memoire, 0, 0, SRCCOPY);
        SelectObject(memoire, ancien);
        DeleteDC(memoire);
    }
    if (pParam) {
        Mise_A_Jour_Horloge(false);
        Dessine_Bandeau(dc);
    }
    EndPaint(h, &ps);
}

void Menu_Contextuel(HWND h, LPARAM l) {
    ParamBlock* p = pParam;
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, TTY_MINIMISE_TOUT, D2[59]);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    if (hWndControleVisu) AppendMenuA(menu, MF_STRING, TTY_VERS_CONTROLE, D1[14]);
    if (hWndGroupeVisu) AppendMenuA(menu, MF_STRING, TTY_VERS_GROUPE, D1[13]);
    if (p && p->Fenetre_NORVA == 1 && hWndNORVA)
        AppendMenuA(menu, MF_STRING, TTY_VERS_REGLAGE_RAIL, D4[15]);
    if (p && p->Fenetre_ARVEL == 1 && hWndARVEL)
        AppendMenuA(menu, MF_STRING, TTY_VERS_REGLAGE_BASE, D4[16]);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, TTY_QUITTER, D1[18]);
    POINT pt = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
    ClientToScreen(h, &pt);
    Porte_Menu(menu, TPM_RIGHTBUTTON, pt.x, pt.y, h);
    DestroyMenu(menu);
}

void Fenetre_Debug(HWND& global, const char* classe) {
    if (global) {
        Restaure_Ou_Deplace(global);
        return;
    }
    global = Cree_Vue(classe, "Fenetre DEBUGGAGE", STYLE_OUTIL, 1000, 700);
    Montre(global);
}

void Shift_Clic(WPARAM w, LPARAM l) {
    const POINT pt = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
    if (w != MK_SHIFT || !PtInRect(&ZONE_SHIFT_CLIC, pt)) return;
    if (Fichier_Existe(Repertoire_Application, "REGLAGE_RAIL.INI") == 1)
        Fenetre_Debug(hWndDEBUGNORVA, "DEBUGNORVAWndClass");
    if (Fichier_Existe(Repertoire_Application, "REGLAGE_BASE.INI") == 1)
        Fenetre_Debug(hWndDEBUGARVEL, "DEBUGARVELWndClass");
}

void Commande(HWND h, int id, LPARAM l) {
    if (Commande_Langue(h, id)) return;
    if (Commande_Base_Donnees(h, id, l)) return;
    if (Commande_Maree(h, id, l)) return;
    if (Commande_Feuilles(h, id, l)) return;
    if (Commande_Sites(h, id, l)) return;
    switch (id) {
    case TTY_DEMARRAGE:
        Demarrage(h);
        break;
    case TTY_QUITTER:
        Poste_Message(h, WM_CLOSE, 0, l == TTY_QUITTER_PARAM_ABSENT ? TTY_QUITTER_PARAM_ABSENT : 0);
        break;
    case TTY_VISU_RACK:
        if (!hWndRackVisu) {
            hWndRackVisu = Cree_Vue("RackVisuWndClass", " QOR  8 µP ", STYLE_OUTIL | WS_MINIMIZEBOX,
                                    780, 240);
            Montre(hWndRackVisu);
        } else {
            Restaure_Ou_Deplace(hWndRackVisu);
        }
        break;
    case TTY_VISU_TOP:
        if (!hWndTopVisu)
            hWndTopVisu = Cree_Vue("TopVisuWndClass", D1[26], STYLE_OUTIL | WS_MINIMIZEBOX, 810, 570,
                                   hWndGroupeVisu);
        Montre(hWndTopVisu);
        break;
    case TTY_VERS_GROUPE:
        if (!hWndGroupeVisu && Instrio_Pret == 1) {
            hWndGroupeVisu = Cree_Vue("GroupeVisuWndClass", " Groupe Screen ", STYLE_VUE, 840, 655);
            if (hWndGroupeVisu) {
                Montre(hWndGroupeVisu);
                SetTimer(hWndGroupeVisu, TIMER_COURBES, 200, nullptr);
            }
        } else {
            Ramene(hWndGroupeVisu);
        }
        break;
    case TTY_VERS_CONTROLE:
        Ramene(hWndControleVisu);
        break;
    case TTY_VISU_VEKMUZ:
        if (!hWndVEKMUZVisu) {
            hWndVEKMUZVisu = Cree_Vue("VEKMUZVisuWndClass", " VEK - MUZ ",
                                      STYLE_OUTIL | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 720, 240);
            Montre(hWndVEKMUZVisu);
        }
        break;
    case TTY_VERS_REGLAGE_RAIL:
        Ramene(hWndNORVA);
        break;
    case TTY_VERS_REGLAGE_BASE:
        Ramene(hWndARVEL);
        break;
    case TTY_MINIMISE_TOUT:
        Minimise_Tout();
        break;
    case TTY_ENREGISTRE_MESURES:
        Enregistre_Mesures(h);
        break;
    case TTY_COPIE_HISTORIQUE:
        Copie_Historique();
        break;
    case TTY_CHARGE_CAPTEURS_RINKA:
        Charge_Capteurs_Rinka(h);
        break;
    case TTY_REPLANIFIE_ACQUISITION:
        Replanifie_Acquisition(h);
        break;
    default:
        break;
    }
}

// --- Quit -----------------------------------------------------------------------------

void Quitter(HWND h, LPARAM l) {
    ParamBlock* p = pParam;
    if (p && p->CircuitCirculant == 1) {
        for (int g : {5, 3, 4, 1}) Commande_Groupe_Vannes(hInstrio, 1, g, 0, 1);
    }
    if (LOWORD(l) == TTY_ERREUR_FATALE) {
        Arret_Lien_Base();
        Fermeture_Fichier_Resultat();
        if (p && p->CircuitCirculant == 1 && hWndCIRCULANT)
            SendMessageA(hWndCIRCULANT, WM_COMMAND, CC_ARRET_VANNES, 0);
        Arret_Minuteries(h);
        // Not 0: a supervisor of the station sees it ended on a fault.
        PostQuitMessage(CODE_SORTIE_FATALE);
        return;
    }
    if (!p) return;
    const std::string titre = std::string(D2[28]) + " / " + p->Client;
    ShowWindow(h, SW_SHOW);
    if (p->Quitter_En_Cours == 1) return;
    p->Quitter_En_Cours = 1;
    constexpr UINT TYPE = MB_ICONQUESTION | MB_OKCANCEL | MB_TOPMOST;
    // Kept by decision after a missing PARAM.INI: the operator decides
    // whether a station without its settings runs on with the start values
    // (the start-up goes on behind the question).  Any other quit nobody
    // asked for (a close from outside) is answered Cancel: the station runs on.
    const int reponse = LOWORD(l) == TTY_QUITTER_PARAM_ABSENT
                            ? Question_Maintenue(h, D2[27], titre.c_str(), TYPE)
                            : Boite_Message(h, D2[27], titre.c_str(), TYPE, IDCANCEL);
    p->Quitter_En_Cours = 0;
    if (reponse != IDOK) {
        ShowWindow(h, SW_HIDE);
        return;
    }
    // The rows the database has not answered are counted before the end.
    Arret_Lien_Base();
    Fermeture_Fichier_Resultat();
    if (p->SauveParametres == 1) Sauvegarde_Fichier_Etat(h);
    if (p->CircuitCirculant == 1 && hWndCIRCULANT)
        SendMessageA(hWndCIRCULANT, WM_COMMAND, CC_ARRET_VANNES, 0);
    Arret_Minuteries(h);
    // The record goes once the message loop has ended (see Boucle_Messages).
    Liberation_ParamBlock_Demandee = true;
    PostQuitMessage(0);
}

}  // namespace

// --- Where the recording and the sites plug in -------------------------------------------

void Restauration_Fichier_Etat(HWND h) {
    Bandeau_Message(h, Fichier_Etat_Present(Repertoire_Application) ? ATTENTE_CONFIG_SAUVEE
                                                                    : ATTENTE_CONFIG_INITIALE);
    Lecture_Fichier_Log(pParam, h, hInstrio, Config_Inst, Tab_Racks, Tab_Reseaux,
                        Repertoire_Application);
}
void Sauvegarde_Fichier_Etat(HWND h) {
    Sauve_Fichier_Log(pParam, h, Config_Inst, Tab_Racks, Tab_Reseaux, Repertoire_Application);
}
void Fermeture_Fichier_Resultat() { Ferme_Fichier_Resultat(); }
bool Selection_Rail(HWND h) {
    // Kept by decision (sites/alignment/selection_rail.cpp): it waits for
    // the operator's line even at an unattended start-up, holding nothing.
    return Ouvre_Selection_Rail(h, Rail_Choisi) != nullptr;
}

namespace {
// One line of the error log about the line's batch file.
void Note_Copie_Config(MessageProgramme message, const char* chemin, DWORD code) {
    const std::string texte = std::string(Texte_Programme(message)) + " " + chemin;
    Ecrit_Erreur_Log(pParam, hWndTTY, Repertoire_Application, texte.c_str(),
                     static_cast<int>(code));
}
}  // namespace

bool Demarre_Copie_Config(int rail, DWORD delai_ms, CopieConfig& copie) {
    copie = CopieConfig{};
    if (rail < 1 || rail > 8) return false;
    // By full path from the application directory: the file choosers move the
    // current folder, and a batch file found elsewhere must never run.
    char* chemin = copie.chemin;
    const int n = std::snprintf(chemin, sizeof copie.chemin, "%s\\copie_config%d.bat",
                                Repertoire_Application, rail);
    if (n <= 0 || n >= static_cast<int>(sizeof copie.chemin)) return false;
    const DWORD attributs = GetFileAttributesA(chemin);
    if (attributs == INVALID_FILE_ATTRIBUTES || (attributs & FILE_ATTRIBUTE_DIRECTORY)) {
        Note_Copie_Config(MSG_COPIE_CONFIG_ABSENTE, chemin, GetLastError());
        return false;
    }
    // The system's command interpreter by its full path too: a search would
    // look in the program's and the current folder first.
    char interprete[MAX_PATH];
    const UINT l = GetSystemDirectoryA(interprete, MAX_PATH - 9);
    if (l == 0 || l >= MAX_PATH - 9) {
        Note_Copie_Config(MSG_COPIE_CONFIG_LANCEMENT, chemin, GetLastError());
        return false;
    }
    std::strcat(interprete, "\\cmd.exe");
    char ligne[MAX_PATH + 16];
    std::snprintf(ligne, sizeof ligne, "cmd.exe /c \"\"%s\"\"", chemin);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi{};
    // In a job of its own, so that a batch stopped at the time-out takes the
    // programs it started (copies) with it.
    HANDLE travail = CreateJobObjectA(nullptr, nullptr);
    if (!CreateProcessA(interprete, ligne, nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, Repertoire_Application, &si,
                        &pi)) {
        Note_Copie_Config(MSG_COPIE_CONFIG_LANCEMENT, chemin, GetLastError());
        if (travail) CloseHandle(travail);
        return false;
    }
    if (travail && !AssignProcessToJobObject(travail, pi.hProcess)) {
        CloseHandle(travail);
        travail = nullptr;
    }
    ResumeThread(pi.hThread);
    CloseHandle(pi.hThread);
    copie.processus = pi.hProcess;
    copie.travail = travail;
    copie.delai_ms = delai_ms;
    copie.fin = GetTickCount64() + delai_ms;
    return true;
}

EtatCopie Suit_Copie_Config(CopieConfig& copie, DWORD attente_ms) {
    if (!copie.processus) return EtatCopie::Echouee;
    const ULONGLONG maintenant = GetTickCount64();
    const ULONGLONG reste = copie.fin > maintenant ? copie.fin - maintenant : 0;
    const DWORD attente = static_cast<DWORD>(std::min<ULONGLONG>(attente_ms, reste));
    EtatCopie etat = EtatCopie::Echouee;
    if (WaitForSingleObject(copie.processus, attente) != WAIT_OBJECT_0) {
        if (GetTickCount64() < copie.fin) return EtatCopie::EnCours;
        Note_Copie_Config(MSG_COPIE_CONFIG_DELAI, copie.chemin, copie.delai_ms);
        if (copie.travail)
            TerminateJobObject(copie.travail, 1);
        else
            TerminateProcess(copie.processus, 1);
        WaitForSingleObject(copie.processus, 5000);
    } else {
        DWORD code = 1;
        GetExitCodeProcess(copie.processus, &code);
        if (code != 0)
            Note_Copie_Config(MSG_COPIE_CONFIG_ERREUR, copie.chemin, code);
        else
            etat = EtatCopie::Reussie;
    }
    CloseHandle(copie.processus);
    if (copie.travail) CloseHandle(copie.travail);
    copie.processus = nullptr;
    copie.travail = nullptr;
    return etat;
}

bool Lance_Copie_Config(int rail, DWORD delai_ms) {
    CopieConfig copie;
    if (!Demarre_Copie_Config(rail, delai_ms, copie)) return false;
    return Suit_Copie_Config(copie, delai_ms) == EtatCopie::Reussie;
}

void Charge_Capteurs_Rinka(HWND h) {
    for (int n = 1; n <= Nb_Reseaux(); ++n) {
        NetworkRecord* res = Tab_Reseaux[n];
        if (!res) continue;
        const int nb = std::clamp(res->nb_capteurs, 0, MAX_CAPTEURS_RECORDS);
        for (int s = 1; s <= nb; ++s) {
            SensorRecord& c = res->capteur[s];
            if (c.type != TYPE_RINKA) continue;
            pParam->Capteurs_Type70 = 1;
            if (c.tables_etalonnage) {
                delete Reference_Vers<TablesEtalonnage>(c.tables_etalonnage);
                Reference_Libere(c.tables_etalonnage);
                c.tables_etalonnage = 0;
            }
            TablesEtalonnage* t = nullptr;
            try {
                t = new TablesEtalonnage(RINKA_COLONNES, RINKA_LIGNES, RINKA_PAIRES, RINKA_PLANS);
            } catch (const std::bad_alloc&) {
                continue;  // without tables the sensor's values stay at 0
            }
            c.tables_etalonnage = Reference_Enregistre(t);
            const std::string prefixe = std::string(Repertoire_Application) + "\\" +
                                        std::string(c.prefixe_etalonnage,
                                                    strnlen(c.prefixe_etalonnage,
                                                            sizeof c.prefixe_etalonnage));
            t->Charge_Tables(h, prefixe.c_str());
        }
    }
}

void Mise_A_Jour_Horloge(bool test_jour) {
    if (!pParam) return;
    ParamBlock* p = pParam;
    if (p->Type_Heure == 0) {
        Heure_Locale(p->Heure_Systeme);
        _tzset();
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
        Compteur_Moyennage = 0;
        Compteur_Sauvegarde = 0;
        p->Jour_Precedent = p->Jour;
    }
    p->Mois = p->Heure_Systeme.wMonth;
    p->Annee = p->Heure_Systeme.wYear;
    Formate_Date_Heure(Vers_Systemtime(p->Heure_Systeme), p->Texte_Date, p->Texte_Heure);
}

LRESULT CALLBACK TTYWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Creation(h);
        return 0;
    case WM_TIMER:
        switch (w) {
        case TIMER_ACQUISITION:
            Chiffres_Debut_Cycle();
            Cycle_Acquisition(h);
            Chiffres_Fin_Cycle();
            break;
        case TIMER_BANDEAU_HEURE:
            Mise_A_Jour_Horloge(true);
            if (pParam && Param_Ini_Tenu()) Attente_Param_Ini(h);
            // The repeated faults gone quiet are told over, and the lines
            // erreur.log could not take tried again.
            Balaye_Fautes_Repetees();
            // Drawing on the hidden controller shows nothing.
            if (pParam && IsWindowVisible(h)) {
                HDC dc = GetDC(h);
                Dessine_Bandeau(dc);
                ReleaseDC(h, dc);
            }
            break;
        case TIMER_DEMARRAGE: {
            KillTimer(h, TIMER_DEMARRAGE);
            // Not on the start values while PARAM.INI is waited for.
            if (Param_Ini_Tenu()) break;
            Fenetre_Principale_Creee = 1;
            RECT bande = {52, 320, 543, 350};
            InvalidateRect(h, &bande, TRUE);
            Poste_Message(h, WM_COMMAND, TTY_DEMARRAGE, 0);
            break;
        }
        case TIMER_RESTAURATION:
            if (pParam) Tick_Restauration(h);
            break;
        case TIMER_SUITE_RAIL:
            if (pParam) Suite_Rail(h);
            break;
        default:
            break;
        }
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_LBUTTONUP:
        Shift_Clic(w, l);
        return 0;
    case WM_RBUTTONDOWN:
        Menu_Contextuel(h, l);
        return 0;
    case WM_COMMAND:
        if (pParam) Commande(h, LOWORD(w), l);
        return 0;
    case WM_CLOSE:
        // The controller is never destroyed: closing it is the quit request.
        Poste_Message(h, WM_DESTROY, 0,
                      l == TTY_QUITTER_PARAM_ABSENT ? MAKELPARAM(TTY_QUITTER_PARAM_ABSENT, 0) : 0);
        return 0;
    case WM_DESTROY:
        Quitter(h, l);
        return 0;
    case MSG_AVIS_AUTRE_FIL:
        Avis_D_Un_Autre_Fil(l);
        return 0;
    case WM_NCDESTROY:
        // Gone without a restore (the tests close it so): no held save is made.
        Fin_Attente_Restauration(false);
        Desabonne(h);
        Retire_Proprietaire_Base(h);
        return DefWindowProcA(h, m, w, l);
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
