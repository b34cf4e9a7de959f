/*
 * Builds and drives the tide processing window. Creation makes one radio button per model; any
 * model above the first shows the "Sauvegarde Marées" group, which holds the elevation or
 * deviation radios, the direct and indirect boxes and the buttons that run the simulation or
 * initialise the components. Every command arrives through Commande. Choice commands are wrapped
 * by Choix_Fenetre.Prend and Garde, so the state file takes the new choices or the buttons show
 * the old ones again. The simulation runs the TRAITEMENT_SIMULE dialog first. It then steps
 * through the period, fills sensor values in Tab_Reseaux and asks the controller window hWndTTY to
 * write each step. The control handles are file-level state, created on demand and nulled on
 * WM_DESTROY.
 */
#include "tide/fenetres/fenetre_traitement.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/porte.h"
#include "core/procedures.h"
#include "core/records.h"
#include "core/trace.h"
#include "sensors/types_capteurs.h"
#include "tide/composante.h"
#include "tide/fenetres/dialogues_simulation.h"
#include "tide/simulation_maree.h"
#include "views/common/avertissement.h"
#include "views/common/dessin.h"
#include "views/common/dialogue.h"

// Shown by Simulation when Maree_Disponible reports no tide model.
const char* const MESSAGE_SANS_MODELE_MAREE =
    "Impossible de créer le fichier des marées : aucun modèle de marée n'est défini "
    "(TRAITEMENT.INI).";
// Shown by Simulation when Format_Fichier is not 0.
const char* const MESSAGE_BASE_DONNEES_MAREE =
    "Impossible de créer le fichier des marées : la sauvegarde est réglée sur la base de données.";

namespace {

// Nb_Modeles clamps NB_MODELES to at most this value, so model numbers 1..19 index Boutons_Modele
// without passing its end.
constexpr int MAX_MODELES = 19;

// Indexed by model number from 1; slot 0 is never set.
HWND Boutons_Modele[MAX_MODELES + 1] = {};
HWND Groupe_Traitement = nullptr;

// The "Sauvegarde Marées" group.
struct ControleGroupe {
    int id;  // 0 for the group box
    HWND h;
};
// Handles stay null until Cree_Groupe makes them and go back to null in Masque_Sauvegarde, so the
// group can be shown and hidden repeatedly.
ControleGroupe Groupe[] = {{0, nullptr},
                           {TYP_ELEVATION, nullptr},
                           {TYP_DEVIATION, nullptr},
                           {TYP_EFFET_DIRECT, nullptr},
                           {TYP_EFFET_INDIRECT, nullptr},
                           {TYP_SIMULATION, nullptr},
                           {TYP_INITIALISE_COMPOSANTES, nullptr}};

// Returns a reference so Cree_Groupe can store the new handle in place; an id absent from Groupe
// yields the group box's slot.
HWND& Controle(int id) {
    for (ControleGroupe& c : Groupe)
        if (c.id == id) return c.h;
    return Groupe[0].h;
}

// A null pParam counts as no model; for example NB_MODELES 25 gives 19 and -3 gives 0.
int Nb_Modeles() {
    const int n = pParam ? pParam->NB_MODELES : 0;
    return n < 0 ? 0 : (n > MAX_MODELES ? MAX_MODELES : n);
}

int Nb_Reseaux() {
    return Config_Inst ? Config_Inst->Nb_Reseaux : 0;
}

// Repaints only the given part of the visualisation group, without erasing it.
void Repeint_Groupe_Visu(RECT r) {
    if (hWndGroupeVisu) InvalidateRect(hWndGroupeVisu, &r, FALSE);
}

// The id goes in the menu argument, which for a child window is its control id, so its WM_COMMAND
// carries the id in LOWORD(w); group boxes get -1.
HWND Cree_Controle(HWND h, const char* classe, const char* texte, DWORD style, int x, int y, int l,
                   int ht, int id) {
    return CreateWindowExA(0, classe, texte, WS_CHILD | WS_VISIBLE | style, x, y, l, ht, h,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

// A null handle is ignored, so the Montre_ helpers work while the group is hidden.
void Coche(HWND b, bool oui) {
    if (b) SendMessageA(b, BM_SETCHECK, oui ? BST_CHECKED : BST_UNCHECKED, 0);
}
bool Cochee(HWND b) {
    return b && SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Checks only the button whose number equals Methode_Traitement; a value outside 1..19 leaves
// every button unchecked.
void Montre_Modeles() {
    for (int k = 1; k <= MAX_MODELES; ++k)
        Coche(Boutons_Modele[k], k == pParam->Methode_Traitement);
}

// 0 selects elevation; any other value selects deviation.
void Montre_Genre() {
    Coche(Controle(TYP_ELEVATION), pParam->Calcul_Elevation_Deviation == 0);
    Coche(Controle(TYP_DEVIATION), pParam->Calcul_Elevation_Deviation != 0);
}

// 0 checks both boxes, 1 only direct, 2 only indirect; for example 1 checks direct (1 != 2) and
// clears indirect (1 == 1).
void Montre_Effets() {
    const int e = pParam->Calcul_Direct_Indirect;
    Coche(Controle(TYP_EFFET_DIRECT), e != 2);
    Coche(Controle(TYP_EFFET_INDIRECT), e != 1);
}

// lstrcpynA copies at most N-1 characters and then a terminator, so a longer name is cut to fit
// the field.
template <std::size_t N>
void Copie(char (&champ)[N], const std::string& texte) {
    lstrcpynA(champ, texte.c_str(), N);
}

// The controls of the "Sauvegarde Marées" group, each made once, showing
// the choices in use.
void Cree_Groupe(HWND h) {
    struct Def {
        int id;
        const char* classe;
        const char* texte;
        DWORD style;
        int x, y, l, ht;
    };
    // The first control of each pair carries WS_GROUP, so the radio pair and the check-box pair
    // move focus as separate groups.
    const Def defs[] = {
        {0, "BUTTON", "Sauvegarde Marées", BS_GROUPBOX, 180, 22, 360, 95},
        {TYP_ELEVATION, "BUTTON", D4[49], BS_AUTORADIOBUTTON | WS_GROUP, 200, 52, 170, 20},
        {TYP_DEVIATION, "BUTTON", D4[50], BS_AUTORADIOBUTTON, 370, 52, 140, 20},
        {TYP_EFFET_DIRECT, "BUTTON", D4[47], BS_AUTOCHECKBOX | WS_GROUP, 200, 82, 150, 16},
        {TYP_EFFET_INDIRECT, "BUTTON", D4[48], BS_AUTOCHECKBOX, 370, 82, 150, 16},
        {TYP_SIMULATION, "BUTTON", D4[51], BS_DEFPUSHBUTTON, 200, 132, 250, 25},
        {TYP_INITIALISE_COMPOSANTES, "BUTTON", D4[53], BS_DEFPUSHBUTTON, 200, 172, 350, 25},
    };
    // Only missing controls are created, so a repeated TYP_AFFICHE_SAUVEGARDE adds no duplicates.
    for (const Def& d : defs) {
        HWND& c = Controle(d.id);
        if (!c)
            c = Cree_Controle(h, d.classe, d.texte, d.style, d.x, d.y, d.l, d.ht,
                              d.id == 0 ? -1 : d.id);
    }
    Montre_Genre();
    Montre_Effets();
    InvalidateRect(h, nullptr, TRUE);
}

void Affiche_Sauvegarde(HWND h) {
    Cree_Groupe(h);
    const ParamBlock* p = pParam;
    // Rebuilds the dated result name from the undated name, the simulation start (index 0 is the
    // year that Simulation also takes) and the simulation kind.
    Copie(
        pParam->NomFichier_Traitement,
        maree::Nom_Fichier_Maree(p->NomFichier_Seul, p->Debut_Simulation[2], p->Debut_Simulation[1],
                                 p->Debut_Simulation[0], p->Simulation_Elevation_Deviation,
                                 p->Simulation_Direct_Indirect));
    InvalidateRect(h, nullptr, TRUE);
}

// Destroys each group control and nulls its handle; with h null, as at WM_DESTROY, nothing is
// repainted.
void Masque_Sauvegarde(HWND h) {
    for (ControleGroupe& c : Groupe) {
        if (c.h) DestroyWindow(c.h);
        c.h = nullptr;
    }
    if (h) InvalidateRect(h, nullptr, TRUE);
}

void Creation(HWND h) {
    const int n = Nb_Modeles();
    Repeint_Groupe_Visu({70, 40, 150, 55});
    // The height grows by 35 pixels per model; with 3 models the window is 182+105=287 high and
    // the group box 62+70=132 high.
    MoveWindow(h, 200, 100, 580, 182 + 35 * n, TRUE);
    Groupe_Traitement =
        Cree_Controle(h, "BUTTON", "Traitement", BS_GROUPBOX, 30, 22, 140, 62 + 35 * (n - 1), -1);
    for (int k = 1; k <= n; ++k) {
        // The second model's caption is fixed instead of taken from Nom_Modele.
        const char* texte = k == 2 ? "MAREES" : pParam->Nom_Modele[k];
        Boutons_Modele[k] =
            Cree_Controle(h, "BUTTON", texte, BS_AUTORADIOBUTTON | (k == 1 ? WS_GROUP : 0), 50,
                          52 + 35 * (k - 1), 100, 16, TYP_CHOIX_MODELE + k);
        Coche(Boutons_Modele[k], k == pParam->Methode_Traitement);
    }
    // Goes through the window's own command path, so a method above 1 shows the save group from
    // the start.
    if (pParam->Methode_Traitement > 1) SendMessageA(h, WM_COMMAND, TYP_AFFICHE_SAUVEGARDE, 0);
}

void Choix_Modele(HWND h, int id, LPARAM l) {
    // The clicked button is found by the handle in l; if no handle matches, the control id
    // decides.
    int k = 0;
    for (int i = 1; i <= MAX_MODELES; ++i)
        if (Boutons_Modele[i] && Boutons_Modele[i] == reinterpret_cast<HWND>(l)) k = i;
    if (k == 0) k = id - TYP_CHOIX_MODELE;
    // For example, id TYP_CHOIX_MODELE+5 with 3 models changes nothing.
    if (k < 1 || k > Nb_Modeles()) return;
    pParam->Methode_Traitement = k;
    // Models above 1 show the save group; model 1 hides it.
    SendMessageA(h, WM_COMMAND, k > 1 ? TYP_AFFICHE_SAUVEGARDE : TYP_MASQUE_SAUVEGARDE, 0);
    Repeint_Groupe_Visu({90, 565, 135, 600});
    Montre_Modeles();
    Montre_Genre();
}

void Choix_Effets(int id) {
    Montre_Genre();
    // When the two boxes give no valid effect (e below 0), the box just clicked is checked again
    // and keeps its own effect: 1 for direct, 2 for indirect.
    int e = maree::Effet_Depuis_Cases(Cochee(Controle(TYP_EFFET_DIRECT)),
                                      Cochee(Controle(TYP_EFFET_INDIRECT)));
    if (e < 0) {
        Coche(Controle(id), true);
        e = id == TYP_EFFET_DIRECT ? 1 : 2;
    }
    pParam->Calcul_Direct_Indirect = e;
}

INT_PTR Dialogue(HWND h, const char* nom, DLGPROC procedure) {
    // Without an operator (core/porte.h) nothing opens: the simulation and
    // the result file's names stay.  The dialogs write what the operator
    // changed themselves, and nothing when he changed nothing or cancelled.
    if (!Action_Operateur()) return DIALOGUE_NON_OUVERT;
    // The alarm is set aside while the modal dialog runs and allowed again afterwards, whatever
    // the dialog returned.
    Ecarte_Alarme();
    const INT_PTR r = Ouvre_Dialogue_Maree(h, nom, procedure);
    pParam->Affichage_Alarme_Autorise = 1;
    InvalidateRect(h, nullptr, TRUE);
    return r;
}

// The operator's choices of the window, kept in the state file as he makes
// them: the model (and the result name its group sets), how the correction
// of the recording is expressed.
ReglagesEtat Choix_Fenetre({"Methode_traitement", "Calcul_Elevation_Deviation",
                            "Calcul_Direct_Indirect", "NomFichier_Traitement"});

// The buttons show the choices in use again, after a choice the state file
// could not take (the result name is the one in use, not made again).
void Remontre_Choix(HWND h) {
    // Matches the group to the model in use without calling Affiche_Sauvegarde, so the result name
    // is not rebuilt.
    if (pParam->Methode_Traitement > 1)
        Cree_Groupe(h);
    else
        Masque_Sauvegarde(h);
    Montre_Modeles();
}

// Creates the banner when missing; if it still does not exist nothing is shown. UpdateWindow
// paints it at once, before the computation keeps the thread busy.
void Montre_Bandeau(int commande, int code) {
    if (!hWndAvertissement) Cree_Bandeau_Attente();
    if (!hWndAvertissement) return;
    SendMessageA(hWndAvertissement, WM_COMMAND, AV_ARRET_CLIGNOTEMENT, 0);
    SendMessageA(hWndAvertissement, WM_COMMAND, commande, code);
    InvalidateRect(hWndAvertissement, nullptr, FALSE);
    UpdateWindow(hWndAvertissement);
}

void Envoie_Controleur(int id) {
    // SendMessageA waits until the controller has handled the command. With no controller window,
    // the step is skipped silently.
    if (hWndTTY) SendMessageA(hWndTTY, WM_COMMAND, id, 0);
}

// Effect of one component at a step; false when the component is missing.
bool Effet(uint32_t reference, const maree::DateUTC& t, double& effet) {
    // Both effects are computed, and Effet_Choisi keeps the one named by
    // Simulation_Direct_Indirect.
    COMPOSANTE* c = Reference_Vers<COMPOSANTE>(reference);
    if (c == nullptr) return false;
    const double d = c->calcule_effet_direct(t.annee, t.jour_annee, t.heure, t.minute, 0);
    const double i = c->calcule_effet_indirect(t.annee, t.jour_annee, t.heure, t.minute, 0);
    effet = maree::Effet_Choisi(d, i, pParam->Simulation_Direct_Indirect);
    return true;
}

void Pas_Simulation(const maree::DateUTC& t) {
    ParamBlock* p = pParam;
    // In elevation mode each tide sensor from index 1 gets valeur[18] = 1000*(ex*position_x +
    // ey*position_y). For example, ex 0.002, ey -0.001 and position 3, 4 give 1000*(0.006-0.004) =
    // 2.
    if (p->Simulation_Elevation_Deviation == 0) {
        for (int n = 1; n <= Nb_Reseaux(); ++n) {
            NetworkRecord* r = Tab_Reseaux[n];
            if (!r) continue;
            for (int s = 1; s <= r->nb_capteurs && s <= MAX_CAPTEURS_RECORDS; ++s) {
                SensorRecord& c = r->capteur[s];
                const TypeCapteur* type = Type_Capteur(c.type);
                if (type == nullptr || !type->maree) continue;
                double ex = 0.0, ey = 0.0;
                const bool x = Effet(c.composante_x, t, ex);
                const bool y = Effet(c.composante_y, t, ey);
                // A sensor without its components gets an empty cell, not a
                // tide of zero.
                c.valeur[18] = x && y ? 1000.0 * (ex * c.position_x + ey * c.position_y) : NAN;
            }
        }
        Envoie_Controleur(TTY_ECRIT_MAREE);
    } else {
        // Deviation mode uses only sensor 0 of network 1, which the elevation loop skips because
        // it starts at 1.
        SensorRecord* ref = Tab_Reseaux[1] ? &Tab_Reseaux[1]->capteur[0] : nullptr;
        if (ref) {
            double ex = 0.0, ey = 0.0;
            ref->valeur[19] = Effet(ref->composante_x, t, ex) ? ex : NAN;
            ref->valeur[20] = Effet(ref->composante_y, t, ey) ? ey : NAN;
        }
        Envoie_Controleur(TTY_ENREGISTRE_DEVIATION_REF);
    }
}

// Values left undefined by a sensor without components go back to 0.
void Nettoie_Valeurs() {
    // Runs once after every step has been written, so each step gets its empty cells, and the
    // records then hold 0. It starts at sensor 0, so the reference sensor is included.
    for (int n = 1; n <= Nb_Reseaux(); ++n) {
        NetworkRecord* r = Tab_Reseaux[n];
        if (!r) continue;
        for (int s = 0; s <= r->nb_capteurs && s <= MAX_CAPTEURS_RECORDS; ++s)
            for (int i : {18, 19, 20})
                if (!std::isfinite(r->capteur[s].valeur[i])) r->capteur[s].valeur[i] = 0.0;
    }
}

void Place_Bandeau(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    // The banner sits 250 pixels from the left, halfway down the client area.
    pParam->Position_X_Message = 250;
    pParam->Position_Y_Message = (r.bottom - r.top) / 2;
}

void Simulation(HWND h) {
    ParamBlock* p = pParam;
    // An active recording save refuses the simulation outright.
    if (p->Sauvegarde_Active) {
        Boite_Message(h, D4[44], D4[35], MB_OK | MB_TOPMOST | MB_ICONWARNING);
        return;
    }
    // Refused before anything is touched when nothing could be written.
    const char* refus = nullptr;
    // The first failing check gives the message; for example, a bad increment is reported even
    // when no model exists.
    if (!maree::Increment_Valide(p->Increment_Calcul))
        refus = MESSAGE_INCREMENT;
    else if (p->Format_Fichier != 0)
        refus = MESSAGE_BASE_DONNEES_MAREE;
    else if (!Maree_Disponible())
        refus = MESSAGE_SANS_MODELE_MAREE;
    if (refus) {
        Boite_Message(h, refus, D4[35], MB_OK | MB_TOPMOST | MB_ICONWARNING);
        return;
    }

    Place_Bandeau(h);
    ShowWindow(h, SW_HIDE);
    Montre_Bandeau(AV_MESSAGE_CALCUL, ATTENTE_CALCUL);

    // Year and day of year are set to the simulation start before the controller reloads the
    // reference and opens the result file.
    p->Annee = p->Debut_Simulation[0];
    p->Jour_Annee_Maree = p->Jour_Annee_Debut;
    Envoie_Controleur(TTY_RECHARGE_MAREE_REF);
    Envoie_Controleur(TTY_OUVRE_FICHIER_MAREE);
    p->Nombre_Enregistrements_Traitement = 0;

    // The handle is checked after the controller was asked to open the file; null or invalid means
    // no step runs.
    if (!Fichier_Resultat_Maree || Fichier_Resultat_Maree == INVALID_HANDLE_VALUE) {
        Detruit_Bandeau_Attente();
        Boite_Message(h, D3[70], D4[35], MB_OK | MB_TOPMOST | MB_ICONWARNING);
    } else {
        // Step is 60 times Increment_Calcul and the end is inclusive; with an increment of 10, a
        // start of 0 and an end of 3600, steps fall at 0, 600, …, 3600, seven in all.
        const int64_t pas = 60 * static_cast<int64_t>(p->Increment_Calcul);
        for (int64_t t = p->Time_Debut_Simulation; t <= p->Time_Fin_Simulation; t += pas) {
            const maree::DateUTC d = maree::Date_UTC(t);
            SYSTEMTIME s{};
            s.wYear = static_cast<WORD>(d.annee);
            s.wMonth = static_cast<WORD>(d.mois);
            s.wDay = static_cast<WORD>(d.jour);
            s.wHour = static_cast<WORD>(d.heure);
            s.wMinute = static_cast<WORD>(d.minute);
            s.wSecond = static_cast<WORD>(d.seconde);
            // Date and time texts are set before each step so the controller writes them with that
            // step's values.
            Formate_Date_Heure(s, p->Date_Maree, p->Heure_Maree);
            Pas_Simulation(d);
        }
        Nettoie_Valeurs();
        Detruit_Bandeau_Attente();
        MessageBeep(MB_ICONEXCLAMATION);
    }
    // Runs on both paths, so the model is reloaded and the file closed even when it never opened.
    Envoie_Controleur(TTY_CHARGE_MODELE_MAREE);
    Envoie_Controleur(TTY_FERME_FICHIER_MAREE);
    ShowWindow(h, SW_SHOW);
}

void Initialise_Composantes(HWND h) {
    ShowWindow(h, SW_HIDE);
    Montre_Bandeau(AV_MESSAGE_EFFACE_MAREE, ATTENTE_EFFACE_FICHIERS_MAREE);
    Envoie_Controleur(TTY_EFFACE_MAREE_REF);
    Detruit_Bandeau_Attente();
    Envoie_Controleur(TTY_CHARGE_MODELE_MAREE);
    ShowWindow(h, SW_SHOW);
}

void Execute(HWND h, int id, LPARAM l) {
    ParamBlock* p = pParam;
    if (id > TYP_CHOIX_MODELE && id <= TYP_CHOIX_MODELE_DERNIER) {
        Choix_Modele(h, id, l);
        return;
    }
    switch (id) {
    case TYP_NOM_FICHIER:
        Dialogue(h, "PARAM_REGLAGE_SAUVE", PARAM_REGLAGE_SAUVE_MAREEDlgProc);
        break;
    case TYP_SIMULATION:
        // Only a dialog result of 1 starts the calculation; DIALOGUE_NON_OUVERT or any other
        // result runs nothing.
        if (Dialogue(h, "TRAITEMENT_SIMULE", TRAITEMENT_SIMULEDlgProc) == 1)
            SendMessageA(h, WM_COMMAND, TYP_CALCUL_SIMULATION, 0);
        break;
    case TYP_CALCUL_SIMULATION:
        Simulation(h);
        break;
    case TYP_ELEVATION:
    case TYP_DEVIATION:
        p->Calcul_Elevation_Deviation = id == TYP_ELEVATION ? 0 : 1;
        Montre_Genre();
        Montre_Effets();
        Montre_Modeles();
        break;
    case TYP_DEUX_EFFETS:
        // 0 means both effects, so both boxes become checked.
        p->Calcul_Direct_Indirect = 0;
        Montre_Genre();
        Montre_Effets();
        Montre_Modeles();
        break;
    case TYP_EFFET_DIRECT:
    case TYP_EFFET_INDIRECT:
        Choix_Effets(id);
        Montre_Modeles();
        break;
    case TYP_INITIALISE_COMPOSANTES:
        Initialise_Composantes(h);
        break;
    case TYP_AFFICHE_SAUVEGARDE:
        Affiche_Sauvegarde(h);
        break;
    case TYP_MASQUE_SAUVEGARDE:
        Masque_Sauvegarde(h);
        break;
    default:
        break;
    }
}

void Commande(HWND h, int id, LPARAM l) {
    // Only model, kind and effect choices are wrapped for the state file; the other commands never
    // write it.
    const bool choix = (id > TYP_CHOIX_MODELE && id <= TYP_CHOIX_MODELE_DERNIER) ||
                       id == TYP_ELEVATION || id == TYP_DEVIATION || id == TYP_DEUX_EFFETS ||
                       id == TYP_EFFET_DIRECT || id == TYP_EFFET_INDIRECT;
    if (!choix) {
        Execute(h, id, l);
        return;
    }
    Choix_Fenetre.Prend(*pParam);
    Execute(h, id, l);
    // When Garde fails it has already put the values back, and Remontre_Choix makes the buttons
    // match them.
    if (!Choix_Fenetre.Garde(h, *pParam)) Remontre_Choix(h);
}

void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Bord_Grave(h, dc);
    EndPaint(h, &ps);
}

}  // namespace

// Numbers outside 1..19 give null instead of reading past the array.
HWND Bouton_Modele(int k) {
    return k >= 1 && k <= MAX_MODELES ? Boutons_Modele[k] : nullptr;
}
HWND Controle_Sauvegarde_Maree(int id) {
    return Controle(id);
}

LRESULT CALLBACK TYPETRAITEMENTWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        // Without pParam the window stays empty and ignores commands.
        if (pParam) Creation(h);
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_LBUTTONDOWN:
        return 0;
    case WM_COMMAND:
        if (pParam) Commande(h, LOWORD(w), l);
        return 0;
    case WM_DESTROY:
        // Group controls are destroyed and every stored handle is nulled, so a new window starts
        // clean. The global handle is cleared only when it names this window.
        Masque_Sauvegarde(nullptr);
        for (HWND& b : Boutons_Modele) b = nullptr;
        Groupe_Traitement = nullptr;
        if (hWndTYPETRAITEMENT == h) hWndTYPETRAITEMENT = nullptr;
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
