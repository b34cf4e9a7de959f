// The sheet window: creation, sheet slots and their commands, the sheet list,
// the table's scroll bar, the navigation popup, the per-cycle processing and
// the destruction.
#include "sheets/feuille_traitement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/abonnements_fenetres.h"
#include "core/avis.h"
#include "core/boite_message.h"
#include "core/carte_es.h"
#include "core/commandes_tty.h"
#include "core/fautes_repetees.h"
#include "core/faute_lecture.h"
#include "core/fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/procedures.h"
#include "core/profil_ini.h"
#include "core/porte.h"
#include "recording/choix_fichier.h"
#include "recording/fichiers_programme.h"
#include "sheets/assistant_commun.h"
#include "sheets/commandes_ft.h"
#include "sheets/cycle_feuilles.h"
#include "sheets/fichier_feuille_profil.h"
#include "sheets/filtres_voie.h"
#include "sheets/traitement_point.h"
#include "sheets/vue_3d_construction.h"

namespace {

const RECT BOITE_NOM_FEUILLE = {40, 486, 230, 505};
const RECT PANNEAU_GRAPHE = {230, 30, 810, 420};
const RECT BANDE_LIBELLES = {80, 600, 500, 630};
const RECT BANDE_LIBELLES_TABLEAU = {80, 600, 500, 638};
const RECT CADRE_ASCENSEUR = {44, 633, 805, 653};
const RECT ZONE_POPUP = {100, 10, 300, 600};
const RECT PANNEAU_GRAPHE_POPUP = {270, 75, 638, 333};

// Causes of the warnings the timer-driven processing raises: the raw values
// of the displayed sheet, then two per sheet slot.  They are present at every
// tick while they last, and a value near its limit comes and goes: each is a
// fault that repeats (core/fautes_repetees.h), told when it starts and, with
// its count, once it has stayed away.
const std::string CAUSE_BRUTE_HORS_LIMITE = "brute";
std::string Cause_Valeur(int slot) { return "valeur " + std::to_string(slot); }  // "erreur-valeur": line below -1000 or undefined
std::string Cause_Plan(int slot) { return "plan " + std::to_string(slot); }      // plane undefined

SourceFautes& Fautes_Cycle() {
    static SourceFautes fautes([](const AnnonceFaute& a) {
        const bool plan = a.faute.cle.rfind("plan", 0) == 0;
        Avis(Texte_Annonce_Faute(a), plan ? TITRE_ERREUR_FEUILLE : "Erreur");
    });
    return fautes;
}

// The sheet of `slot` goes (closed, or another put in its place): its faults
// are over.
void Fin_Fautes_Feuille(int slot) {
    Fautes_Cycle().Termine(Cause_Valeur(slot));
    Fautes_Cycle().Termine(Cause_Plan(slot));
}

SheetRecord* Feuille(int s) {
    return s >= 0 && s < NB_FEUILLES ? Table_Feuilles[s] : nullptr;
}
// The window's state.  A handler that waited on a box or a file chooser may
// come back to a window destroyed meanwhile: it then writes to a state of
// its own that nothing reads.
Etat_Fenetre_Feuilles& Etat(HWND h) {
    static Etat_Fenetre_Feuilles sans_fenetre;
    Etat_Fenetre_Feuilles* e = Etat_Feuilles(h);
    return e ? *e : sans_fenetre;
}
SheetRecord* Affichee() {
    return Feuille(Feuille_Affichee);
}

void Envoie(HWND h, int id) {
    if (h) SendMessageA(h, WM_COMMAND, id, 0);
}

void Etat_Menu(HWND h, int id, bool actif) {
    if (HMENU menu = Etat(h).Menu_Feuilles)
        EnableMenuItem(menu, id, MF_BYCOMMAND | (actif ? MF_ENABLED : MF_GRAYED));
}
void Coche_Menu(HWND h, int id, bool coche) {
    if (HMENU menu = Etat(h).Menu_Feuilles)
        CheckMenuItem(menu, id, MF_BYCOMMAND | (coche ? MF_CHECKED : MF_UNCHECKED));
}

void Invalide(HWND h, const RECT& r, BOOL effacer = TRUE) {
    InvalidateRect(h, &r, effacer);
}

// The controller builds and resets the sheets' objects; without it (a window
// alone in a test harness) the same is done here.
void Controleur(int id) {
    if (hWndTTY) {
        SendMessageA(hWndTTY, WM_COMMAND, id, 0);
        return;
    }
    SheetRecord* f = Feuille(Feuille_Courante);
    if (!f) return;
    if (id == TTY_CREE_OBJETS_3D) Cree_Objets_Points(*f, Feuille_Courante, Capteurs_Partages());
    if (id == TTY_RAZ_FEUILLE) Raz_Feuille(*f);
}

// Raw values of the displayed sheet, taken now.
void Releve_Brutes(HWND h) {
    double* brutes = Etat(h).Brutes_Affichees;
    std::fill(brutes, brutes + MAX_POINTS_FEUILLE + 1, 0.0);
    const SheetRecord* f = Affichee();
    if (!f || !f->active) return;
    const int n = std::clamp(f->NB_POINTS, 0, MAX_POINTS_FEUILLE);
    for (int p = 1; p <= n; ++p) brutes[p] = Valeur_Point(Feuille_Affichee, p, f->AXE_CALCUL);
}

void Detruit_Fenetres_Assistant() {
    for (HWND* h : {&hWndPointMesureVisu, &hWndChoixTraitementVisu, &hWndOptionGraphique,
                    &hWndSelectionRef}) {
        if (*h) DestroyWindow(*h);
        *h = nullptr;
    }
}

void Detruit_Alarme() {
    if (hWndAlarme) DestroyWindow(hWndAlarme);
    hWndAlarme = nullptr;
}

// Wizard page 1 on slot Feuille_Courante.
void Ouvre_Assistant(HWND) {
    Ouvre_Page_Assistant(1);
}

// Takes the lowest free slot into Feuille_Courante; false with ten open.
bool Prend_Feuille_Libre() {
    const int libre = Feuille_Libre(Table_Feuilles);
    if (libre < 0 || Nb_Feuilles_Ouvertes >= NB_FEUILLES) return false;
    Feuille_Courante = libre;
    return true;
}

// The card of a sheet naming a relay channel.  Without it the sheet's relay is
// put out of use in memory (the file keeps its channel) and the program goes on.
void Prepare_Relais(const LectureFeuille& lecture) {
    SheetRecord* f = Feuille(Feuille_Courante);
    if (!lecture.prepare_carte || !f) return;
    if (!Prepare_Carte_Relais()) f->SEUIL_VOIE = -1;
}

enum class Origine { Demarrage, Ouverture, Copie };

void Active_Feuille(HWND h, Origine origine) {
    SheetRecord* f = Feuille(Feuille_Courante);
    if (!f) return;
    Controleur(TTY_CREE_OBJETS_3D);
    if (f->NATURE_TRAITEMENT == NATURE_MOYENNE && f->points[1].traitement)
        f->moyenne_init = f->points[1].traitement->Moyenne_Init(f->AXE_CALCUL);
    Etat(h).Premiere_Colonne = 1;
    Feuille_Affichee = Feuille_Courante;
    f->active = 1;
    f->enregistrement = 0;
    // Another sheet in this slot: the faults of the last one are over.
    Fin_Fautes_Feuille(Feuille_Courante);
    Charge_Graphe_2D(Etat(h), Feuille_Courante);
    Etat_Menu(h, FT_ENREGISTREMENT_RESULTATS, true);
    Coche_Menu(h, FT_ENREGISTREMENT_RESULTATS, false);
    if (origine == Origine::Demarrage) {
        Etat_Menu(h, FT_AFFICHAGE_2D, true);
        Coche_Menu(h, FT_AFFICHAGE_2D, true);
    }
    if (origine != Origine::Copie) Etat_Menu(h, FT_LECTURE_FICHIER_SIMUL, true);
    ++Nb_Feuilles_Ouvertes;
    Invalide(h, BANDE_LIBELLES);
    Etat_Menu(h, FT_FERMER_FEUILLE, true);
    Etat_Menu(h, FT_COPIER_FEUILLE_ACTIVE, true);
    Releve_Brutes(h);
    Envoie(h, FT_LISTE_FEUILLES);
    Envoie(h, FT_REDESSINE_TABLEAU);
}

// Names slot Feuille_Courante and reads it; a refused or skipped sheet leaves
// the slot free and clean for the next reading.
bool Lit_Feuille(HWND h, const std::string& chemin, const std::string& nom,
                 VarianteLecture variante) {
    SheetRecord* f = Feuille(Feuille_Courante);
    if (!f) return false;
    const auto refus = [h, variante](const std::string& texte) {
        Dit_Lecture_Feuille(h, variante, texte, MB_OK | MB_ICONERROR);
    };
    if (!Nomme_Feuille(*f, chemin.c_str(), nom.c_str())) {
        refus(std::string(Texte_Programme(MSG_NOM_FEUILLE_TROP_LONG)) + "\n" + chemin);
        return false;
    }
    // A file the profile functions would read as one without keys (gone, a
    // folder, a device name such as CON.fe) is told as such, not as a sheet
    // without points.
    if (const FauteLecture acces = Faute_Acces(Acces_Fichier(f->chemin_fe), f->chemin_fe)) {
        refus(std::string(Texte_Programme(MSG_FEUILLE_REFUSEE)) + "\n\n" + Texte_Faute(acces));
        Controleur(TTY_RAZ_FEUILLE);
        return false;
    }
    LectureFeuille lecture;
    const bool acceptee = Lecture_Fichier_Feuille(h, f->chemin_fe, variante, &lecture);
    if (!acceptee) {
        Controleur(TTY_RAZ_FEUILLE);
        return false;
    }
    Prepare_Relais(lecture);
    return true;
}

void Charge_Feuilles(HWND h) {
    const ParamBlock* p = pParam;
    const int nb = std::clamp(p->NB_FEUILLE, 0, 9);
    for (int n = 1; n <= nb; ++n) {
        if (!Prend_Feuille_Libre()) break;
        char nom_configure[sizeof p->Nom_Feuille[0] + 1] = {};
        std::memcpy(nom_configure, p->Nom_Feuille[n], sizeof p->Nom_Feuille[n]);
        if (nom_configure[0] == '\0') continue;
        char nom[TAILLE_TEXTE_FEUILLE];
        Nom_Feuille_Demarrage(nom_configure, nom);
        const std::string chemin = std::string(Repertoire_Application) + "\\" + nom_configure;
        if (Lit_Feuille(h, chemin, nom, VarianteLecture::Demarrage)) {
            // A surface sheet shows its 3-D view as one opened by hand does.
            if (Feuille(Feuille_Courante)->TYPE_GRAPHIQUE == 4)
                Poste_Message(h, WM_COMMAND, FT_CALCUL_3D, 0);
            Active_Feuille(h, Origine::Demarrage);
        }
    }
}

// The sheet file chooser, the alarm window kept away while it is up.
// Without an operator it does not open: as a cancel, no sheet is opened.
bool Choisit_Feuille(HWND h, char (&chemin)[TAILLE_CHEMIN_CHOIX],
                     char (&nom)[TAILLE_CHEMIN_CHOIX]) {
    Detruit_Alarme();
    pParam->Affichage_Alarme_Autorise = 0;
    const int r = Ouvre_Fichier_Feuille(h, 0, chemin, nom);
    pParam->Affichage_Alarme_Autorise = 1;
    return r == 0;
}

void Ouvre_Feuille(HWND h) {
    if (!Prend_Feuille_Libre()) return;
    Etat(h).Affichage_2D_Actif = 0;
    char chemin[TAILLE_CHEMIN_CHOIX] = {};
    char nom[TAILLE_CHEMIN_CHOIX] = {};
    const bool choisi = Choisit_Feuille(h, chemin, nom);
    Etat(h).Affichage_2D_Actif = 1;
    if (!choisi) return;
    if (!Lit_Feuille(h, chemin, nom, VarianteLecture::Ouverture)) return;
    if (Feuille(Feuille_Courante)->TYPE_GRAPHIQUE == 4)
        Poste_Message(h, WM_COMMAND, FT_CALCUL_3D, 0);
    Active_Feuille(h, Origine::Ouverture);
    Etat_Menu(h, FT_LECTURE_FICHIER_SIMUL, true);
    Invalide(h, PANNEAU_GRAPHE);
    Envoie(h, FT_CHOIX_FEUILLE);
}

void Nouvelle_Feuille(HWND h) {
    Detruit_Alarme();
    if (!Prend_Feuille_Libre()) return;
    // A page 1 still open gives the alarm back when it goes: the wizard's
    // own hold is taken after.
    Detruit_Fenetres_Assistant();
    pParam->Affichage_Alarme_Autorise = 0;
    Controleur(TTY_RAZ_FEUILLE);
    // The reset keeps what the slot's last sheet had for its relay and its
    // save threshold: a new sheet has neither until they are chosen.
    if (SheetRecord* f = Feuille(Feuille_Courante)) {
        f->SEUIL_VOIE = SANS_RELAIS;
        f->SEUIL_SAUVEGARDE = 0.0;
    }
    Ouvre_Assistant(h);
}

// Copy of the displayed sheet into a free slot for the wizard: the whole
// definition, the line's display axis included, so that the copy saved
// untouched is the same sheet.
void Copie_Affichee(HWND h) {
    const SheetRecord* source = Affichee();
    if (!Prend_Feuille_Libre() || !source) return;
    SheetRecord* cible = Feuille(Feuille_Courante);
    Detruit_Fenetres_Assistant();
    cible->active = 0;
    if (source != cible) Copie_Definition_Feuille(*source, *cible);
    // Two sheets on one relay channel would switch it against each other:
    // the copy drives none until one is chosen.
    cible->SEUIL_VOIE = SANS_RELAIS;
    Ouvre_Assistant(h);
}

void Copie_Sauvegardee(HWND h) {
    if (!Prend_Feuille_Libre()) return;
    char chemin[TAILLE_CHEMIN_CHOIX] = {};
    char nom[TAILLE_CHEMIN_CHOIX] = {};
    if (Choisit_Feuille(h, chemin, nom) &&
        Lit_Feuille(h, chemin, nom, VarianteLecture::Copie_Sauvegardee))
        Active_Feuille(h, Origine::Copie);
    Copie_Affichee(h);
}

void Ferme_Feuille(HWND h) {
    SheetRecord* f = Affichee();
    if (Nb_Feuilles_Ouvertes <= 0 || !f) return;
    // A closed sheet must not keep its results file locked.
    Oublie_Resultats_Feuille(Feuille_Affichee);
    Fin_Fautes_Feuille(Feuille_Affichee);
    const int courante = Feuille_Courante;
    Feuille_Courante = Feuille_Affichee;
    Controleur(TTY_RAZ_FEUILLE);
    Feuille_Courante = courante;
    --Nb_Feuilles_Ouvertes;
    Etat(h).Premiere_Colonne = 1;
    Feuille_Affichee = 0;
    for (int s = 0; s < NB_FEUILLES; ++s)
        if (Feuille(s) && Feuille(s)->active) {
            Feuille_Affichee = s;
            break;
        }
    Releve_Brutes(h);
    Invalide(h, BANDE_LIBELLES);
    Envoie(h, FT_LISTE_FEUILLES);
    Envoie(h, FT_REDESSINE_TABLEAU);
    if (Nb_Feuilles_Ouvertes == 0) {
        for (int id : {FT_FERMER_FEUILLE, FT_COPIER_FEUILLE_ACTIVE, FT_ENREGISTREMENT_RESULTATS,
                       FT_LECTURE_FICHIER_SIMUL})
            Etat_Menu(h, id, false);
        Coche_Menu(h, FT_ENREGISTREMENT_RESULTATS, false);
        if (hWndOPENGL) DestroyWindow(hWndOPENGL);
        hWndOPENGL = nullptr;
        Etat(h).Vue_3D_Affichee = 0;
    }
}

void Raz_Reference_Affichee(HWND h) {
    SheetRecord* f = Affichee();
    if (!f || !f->active) return;
    EchecReecriture echec;
    if (!Raz_Reference(*f, pParam->Texte_Date, pParam->Texte_Heure, Capteurs_Partages(),
                       Ecrivain_Profil_Feuille(f->chemin_fe, &echec))) {
        // The file keeps the former reference, and so does the sheet: the
        // operator is told that nothing changed.
        if (echec) Boite_Message(h, Texte_Rien_Change(MSG_REFERENCE_GARDEE, echec).c_str(), TITRE_ERREUR_FEUILLE,
                                 MB_OK | MB_ICONERROR);
        return;
    }
    // The records that follow are relative to the new reference: a sheet
    // that records says so in a new block of its file.
    Nouveau_Bloc_Resultats(Feuille_Affichee);
    Releve_Brutes(h);
    Envoie(h, FT_REDESSINE_TABLEAU);
}

void Liste_Feuilles(HWND h) {
    HWND& liste = Etat(h).hWndListeFeuilles;
    if (!liste) {
        liste = CreateWindowExA(
            0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST,
            30, 50, 190, 90, h, reinterpret_cast<HMENU>(static_cast<INT_PTR>(FT_CHOIX_FEUILLE)),
            hInstAppli, nullptr);
    }
    if (!liste) return;
    SendMessageA(liste, CB_RESETCONTENT, 0, 0);
    for (int s = 0; s < NB_FEUILLES; ++s) {
        const SheetRecord* f = Feuille(s);
        if (!f || !f->active) continue;
        const LRESULT i =
            SendMessageA(liste, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f->nom_fe));
        if (i >= 0) SendMessageA(liste, CB_SETITEMDATA, i, s);
        if (s == Feuille_Affichee) SendMessageA(liste, CB_SETCURSEL, i, 0);
    }
    const SheetRecord* a = Affichee();
    Coche_Menu(h, FT_ENREGISTREMENT_RESULTATS, a && a->enregistrement != 0);
    Invalide(h, BOITE_NOM_FEUILLE);
    Envoie(h, FT_ASCENSEUR_TABLEAU);
}

void Montre_Vue_3D(HWND h, bool montrer) {
    if (hWndOPENGL) ShowWindow(hWndOPENGL, montrer ? SW_SHOW : SW_HIDE);
    if (montrer) Remonte_Vue_3D();
    Etat(h).Vue_3D_Affichee = montrer ? 1 : 0;
}

// The list names the slot of each entry, so two sheets of the same name are
// told apart.
void Choix_Feuille(HWND h) {
    Etat_Fenetre_Feuilles& e = Etat(h);
    if (HWND liste = e.hWndListeFeuilles) {
        const LRESULT i = SendMessageA(liste, CB_GETCURSEL, 0, 0);
        if (i != CB_ERR) {
            const int s = static_cast<int>(SendMessageA(liste, CB_GETITEMDATA, i, 0));
            const SheetRecord* f = Feuille(s);
            if (f && f->active && s != Feuille_Affichee) {
                Feuille_Affichee = s;
                e.Premiere_Colonne = 1;
                Releve_Brutes(h);
            }
        }
    }
    const SheetRecord* a = Affichee();
    if (a && a->active && a->NATURE_TRAITEMENT == NATURE_PLAN_REFERENCE) {
        if (e.Vue_3D_Affichee == 0) Montre_Vue_3D(h, true);
    } else if (e.Vue_3D_Affichee == 1) {
        Montre_Vue_3D(h, false);
    }
    Invalide(h, BOITE_NOM_FEUILLE);
    Invalide(h, PANNEAU_GRAPHE);
    Envoie(h, FT_REDESSINE_TABLEAU);
    Envoie(h, FT_ASCENSEUR_TABLEAU);
    Coche_Menu(h, FT_ENREGISTREMENT_RESULTATS, a && a->enregistrement != 0);
}

void Redessine_Tableau(HWND h) {
    for (int d = 1; d <= COLONNES_TABLEAU; ++d) {
        for (int haut : {510, 540, 570}) {
            const RECT r = {Gauche_Colonne(d), haut, Droite_Colonne(d), haut + 28};
            Invalide(h, r);
        }
    }
    Invalide(h, BANDE_LIBELLES_TABLEAU);
    Envoie(h, FT_MENU_RAZ);
}

void Ascenseur_Tableau(HWND h) {
    Etat_Fenetre_Feuilles& e = Etat(h);
    HWND& ascenseur = e.hWndAscenseurTableau;
    const SheetRecord* a = Affichee();
    const int n = a && a->active ? a->NB_POINTS : 0;
    if (n > COLONNES_TABLEAU && !ascenseur) {
        ascenseur = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 46, 636,
                                    757, 16, h, nullptr, hInstAppli, nullptr);
        Invalide(h, CADRE_ASCENSEUR);
    } else if (n <= COLONNES_TABLEAU && ascenseur) {
        DestroyWindow(ascenseur);
        ascenseur = nullptr;
        Invalide(h, CADRE_ASCENSEUR);
    }
    if (ascenseur) {
        SetScrollRange(ascenseur, SB_CTL, 1, n - (COLONNES_TABLEAU - 1), FALSE);
        SetScrollPos(ascenseur, SB_CTL, e.Premiere_Colonne, TRUE);
    }
}

void Popup(HWND h, LPARAM l) {
    const POINT pt = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
    if (PtInRect(&ZONE_POPUP, pt)) {
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, FT_MINIMISE_TOUT, D2[59]);
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        if (hWndControleVisu) AppendMenuA(menu, MF_STRING, FT_VERS_CONTROLE, D1[14]);
        if (hWndGroupeVisu) AppendMenuA(menu, MF_STRING, FT_VERS_GROUPE, D1[13]);
        if (hWndNORVA) AppendMenuA(menu, MF_STRING, FT_VERS_REGLAGE_RAIL, D4[15]);
        if (hWndARVEL) AppendMenuA(menu, MF_STRING, FT_VERS_REGLAGE_BASE, D4[16]);
        if (hWndTTY) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenuA(menu, MF_STRING, FT_QUITTER, D1[18]);
        }
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        const std::string version = std::string("->TVN ") + (pParam ? pParam->Texte_Version : "");
        AppendMenuA(menu, MF_STRING, 0, version.c_str());
        POINT ecran = pt;
        ClientToScreen(h, &ecran);
        Porte_Menu(menu, TPM_RIGHTBUTTON, ecran.x, ecran.y, h);
        DestroyMenu(menu);
    }
    Invalide(h, PANNEAU_GRAPHE_POPUP);
}

void Ramene(HWND cible) {
    if (!cible) return;
    if (IsIconic(cible)) ShowWindow(cible, SW_SHOWNORMAL);
    SetActiveWindow(cible);
}

// What the cycle found that the operator must know: a line sheet's result
// below -1000 or its line undefined ("erreur-valeur"), a plane that is not
// defined (its points named), a raw value of the displayed sheet below -1000
// ("erreurV4").  Nobody is there to answer a box: warnings, each a fault that
// repeats while its cause lasts.
void Avis_Cycle(const BilanCycle& bilan, bool brute_hors_limite) {
    for (int s = 0; s < NB_FEUILLES; ++s) {
        const SheetRecord* f = Feuille(s);
        if (!f || f->active != 1) continue;
        const std::string nom(f->nom_fe, strnlen(f->nom_fe, sizeof f->nom_fe));
        if (bilan.droite_hors_limite[s] || bilan.defaut[s] == DEFAUT_DROITE_DEGENEREE)
            Fautes_Cycle().Constate(Cause_Valeur(s), "erreur-valeur\n" + nom);
        if (bilan.defaut[s] == DEFAUT_PLAN_ALIGNE || bilan.defaut[s] == DEFAUT_PLAN_MOYEN_ALIGNE) {
            FauteLecture faute = Faute(bilan.defaut[s] == DEFAUT_PLAN_ALIGNE ? MSG_FEUILLE_PLAN_ALIGNE
                                                                            : MSG_FEUILLE_PLAN_MOYEN_ALIGNE);
            faute.fichier = nom;
            faute.texte = std::to_string(f->POINT_A) + ", " + std::to_string(f->POINT_B) + ", " +
                          std::to_string(f->POINT_C);
            Fautes_Cycle().Constate(Cause_Plan(s), Texte_Faute(faute));
        }
    }
    if (brute_hors_limite) Fautes_Cycle().Constate(CAUSE_BRUTE_HORS_LIMITE, "erreurV4");
}

void Cycle(HWND h) {
    Etat_Fenetre_Feuilles& e = Etat(h);
    const BilanCycle bilan = Traite_Cycle_Feuilles(e.Moyenne_Courante);
    const SheetRecord* a = Affichee();
    const bool affichee = a && a->active;
    if (affichee) {
        const int n = std::clamp(bilan.nb_brutes, 0, MAX_POINTS_FEUILLE);
        for (int p = 1; p <= n; ++p) e.Brutes_Affichees[p] = bilan.brutes[p];
    }
    bool brute_hors_limite = false;
    for (int p = 1; affichee && p <= std::clamp(bilan.nb_brutes, 0, MAX_POINTS_FEUILLE); ++p)
        if (bilan.brutes[p] < LIMITE_VALEUR_FEUILLE) brute_hors_limite = true;

    if (bilan.vue_3d_a_recalculer && !hWndPointMesureVisu && !hWndChoixTraitementVisu &&
        !hWndOptionGraphique && !hWndSelectionRef && hWndOPENGL && IsWindowVisible(hWndOPENGL))
        SendMessageA(hWndOPENGL, WM_KEYDOWN, GL_RECALCULE, 0);
    if (affichee) Dessine_Valeurs_Cycle(h);

    // Told when each cause starts and once it has stopped, without stopping
    // the cycle.
    Avis_Cycle(bilan, brute_hors_limite);

    if (bilan.droite_affichee) e.Affichage_2D_Actif = 1;
    if (Nb_Feuilles_Ouvertes > 0 && e.Affichage_2D_Actif == 1 && bilan.droite_affichee)
        Envoie(h, FT_AFFICHAGE_2D);
    Relais_Feuilles(e);
    if (pParam->Mode_Simulation_Fichier == 1 && e.Menu_Feuilles &&
        (GetMenuState(e.Menu_Feuilles, FT_ENREGISTREMENT_RESULTATS, MF_BYCOMMAND) & MF_CHECKED))
        Envoie(h, FT_ECRIT_LIGNE_RESULTATS);
}

void Lit_Filtres() {
    if (!Alloue_Filtres_Voie()) return;
    const std::string ini = std::string(Repertoire_Application) + "\\TRAITEMENT.INI";
    const LecteurIni lire = Lecteur_Profil(ini, 256);
    std::vector<std::string> refusees;
    for (int i = 0; i < 5; ++i) {
        const std::string cle = std::to_string(TYPES_FILTRES_VOIE[i]);
        const std::string valeur = lire("FILTRE_VOIE", cle.c_str());
        bool refuse = false;
        *Table_Filtres_Voie[i] = Lit_Filtre_Voie(TYPES_FILTRES_VOIE[i], valeur, &refuse);
        if (refuse) refusees.push_back("FILTRE_VOIE/" + cle);
    }
    // Made at start-up: told without waiting.
    if (const FauteLecture f = Faute_Cles(MSG_VALEURS_REFUSEES, ini, refusees))
        Avis(Texte_Faute(f), TITRE_ERREUR_FEUILLE);
}

LRESULT Creation(HWND h) {
    if (!Alloue_Table_Feuilles()) return -1;
    MoveWindow(h, 100, 100, 850, 770, TRUE);
    Feuille_Affichee = 0;
    const bool simulation = pParam->Mode_Simulation_Fichier == 1;
    HMENU menu = LoadMenuA(hInstAppli,
                           MAKEINTRESOURCEA(simulation ? MENU_FEUILLES_SIMULATION : MENU_FEUILLES));
    HMENU ancien = GetMenu(h);
    SetMenu(h, menu);
    if (ancien && ancien != menu) DestroyMenu(ancien);
    DrawMenuBar(h);
    Etat(h).Menu_Feuilles = menu;
    if (simulation && pParam->Simulation_Feuille == 1) Coche_Menu(h, FT_LECTURE_ASYNCHRONE, true);
    Initialise_Graphes_2D(Etat(h));
    Lit_Filtres();
    Releve_Brutes(h);
    Declare_Fichiers_Tenus(h, Fichiers_Feuilles_Ouvertes);
    if (pParam->AUTO == 1) Envoie(h, FT_CHARGE_FEUILLES);
    return 0;
}

void Destruction(HWND h) {
    // The slots go with the window, during a recording too: a window that no
    // longer exists must not leave sheets that are processed and listed
    // nowhere, nor a handle the others would send to.  Their day's results
    // files are closed, not just forgotten.
    for (int s = 0; s < NB_FEUILLES; ++s) {
        Oublie_Resultats_Feuille(s);
        Feuille_Courante = s;
        Controleur(TTY_RAZ_FEUILLE);
    }
    Nb_Feuilles_Ouvertes = 0;
    Feuille_Affichee = 0;
    Etat_Fenetre_Feuilles& e = Etat(h);
    for (HWND* c : {&e.hWndAscenseurTableau, &e.hWndListeFeuilles, &hWndOPENGL}) {
        if (*c && IsWindow(*c)) DestroyWindow(*c);
        *c = nullptr;
    }
    e.Vue_3D_Affichee = 0;
    Oublie_Boutons_Relecture();
    e.Menu_Feuilles = nullptr;
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    if (hWndFeuilleTraitement == h) hWndFeuilleTraitement = nullptr;
    Retire_Fichiers_Tenus(h);
    Desabonne(h);
}

void Commande(HWND h, WPARAM w) {
    const int id = LOWORD(w);
    switch (id) {
    case FT_REDESSINE_TABLEAU:
        Redessine_Tableau(h);
        break;
    case FT_ASCENSEUR_TABLEAU:
        Ascenseur_Tableau(h);
        break;
    case FT_CHOIX_FEUILLE:
        // The list's own notifications other than a choice change nothing.
        if (HIWORD(w) == 0 || HIWORD(w) == CBN_SELCHANGE) Choix_Feuille(h);
        break;
    case FT_MENU_RAZ: {
        const SheetRecord* a = Affichee();
        Etat_Menu(h, FT_RAZ_REFERENCE, a && a->active && a->REF_TRAITEMENT == 1);
        break;
    }
    case FT_NOUVELLE_FEUILLE:
        Nouvelle_Feuille(h);
        break;
    case FT_OUVRIR_FEUILLE:
        Ouvre_Feuille(h);
        break;
    case FT_FERMER_FEUILLE:
        Ferme_Feuille(h);
        break;
    case FT_COPIER_FEUILLE_ACTIVE:
        Copie_Affichee(h);
        break;
    case FT_COPIER_FEUILLE_SAUVEGARDEE:
        Copie_Sauvegardee(h);
        break;
    case FT_QUITTER_FEUILLES:
        DestroyWindow(h);
        break;
    case FT_RAZ_REFERENCE:
        Raz_Reference_Affichee(h);
        break;
    case FT_CYCLE_ACQUISITION:
        Cycle(h);
        break;
    case FT_CHARGE_FEUILLES:
        Charge_Feuilles(h);
        break;
    case FT_CALCUL_3D:
        if (Calcul_3D(h, Feuille_Courante)) Etat(h).Vue_3D_Affichee = 1;
        break;
    case FT_PREPARE_3D:
        Prepare_3D(h, Feuille_Courante);
        break;
    case FT_CREE_VUE_3D:
        Cree_Vue_3D(h);
        break;
    case FT_LISTE_FEUILLES:
        Liste_Feuilles(h);
        break;
    case FT_VERS_TTY:
        Ramene(hWndTTY);
        break;
    case FT_VERS_CONTROLE:
        Ramene(hWndControleVisu);
        break;
    case FT_VERS_SAUVE:
        break;
    case FT_VERS_REGLAGE_RAIL:
        Ramene(hWndNORVA);
        break;
    case FT_VERS_REGLAGE_BASE:
        Ramene(hWndARVEL);
        break;
    case FT_VERS_GROUPE:
        Ramene(hWndGroupeVisu);
        break;
    case FT_MINIMISE_TOUT:
        if (hWndTTY) Poste_Message(hWndTTY, WM_COMMAND, TTY_MINIMISE_TOUT, 0);
        break;
    case FT_QUITTER:
        if (hWndTTY) Poste_Message(hWndTTY, WM_COMMAND, TTY_QUITTER, 0);
        break;
    case FT_AFFICHAGE_2D:
        Dessine_Graphe_2D(h);
        break;
    default:
        // Results files and replay commands, then the 3-D view's menu
        // commands, which become its keys.
        if (!Commande_Resultats(h, id) && !Commande_Relecture(h, id)) Commande_Vue_3D(id);
        break;
    }
}

}  // namespace

Etat_Fenetre_Feuilles* Etat_Feuilles(HWND h) {
    if (h == nullptr ||
        !Procedure_Est(h, FeuilleTraitementWndProc))
        return nullptr;
    return reinterpret_cast<Etat_Fenetre_Feuilles*>(GetWindowLongPtrA(h, GWLP_USERDATA));
}

bool Feuilles_Suivent_Le_Cycle() {
    const ParamBlock* p = pParam;
    return p && !(p->Mode_Simulation_Fichier == 1 && p->Simulation_Feuille == 0);
}

LRESULT CALLBACK FeuilleTraitementWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The state lives from the first message of the window to its last;
    // without it the window is not made.
    if (m == WM_NCCREATE) {
        auto* etat = new (std::nothrow) Etat_Fenetre_Feuilles;
        if (etat == nullptr) return FALSE;
        SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(etat));
        return DefWindowProcA(h, m, w, l);
    }
    if (m == WM_NCDESTROY) {
        delete reinterpret_cast<Etat_Fenetre_Feuilles*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        return DefWindowProcA(h, m, w, l);
    }
    if (GetWindowLongPtrA(h, GWLP_USERDATA) == 0) return DefWindowProcA(h, m, w, l);
    switch (m) {
    case WM_CREATE:
        Abonne(h, ABONNEMENTS_FEUILLES);
        return Creation(h);
    case WM_DESTROY:
        Destruction(h);
        return 0;
    case WM_COMMAND:
        Commande(h, w);
        return 0;
    case WM_RBUTTONDOWN:
        Popup(h, l);
        return 0;
    case WM_LBUTTONDOWN:
        Clic_Graphe_2D(h, l);
        return 0;
    case WM_TIMER:
        return 0;
    case WM_ACTIVATE:
        // Once the activation has raised this window, the view goes back on
        // top of it.
        if (LOWORD(w) != WA_INACTIVE && hWndOPENGL) Poste_Message(h, MSG_REMONTE_VUE_3D, 0, 0);
        return DefWindowProcA(h, m, w, l);
    case WM_MOUSEACTIVATE:
        // A click in this window, active already (a replay button, the sheet
        // list), raises it too, with no activation to tell.
        if (hWndOPENGL) Poste_Message(h, MSG_REMONTE_VUE_3D, 0, 0);
        return DefWindowProcA(h, m, w, l);
    case MSG_REMONTE_VUE_3D:
        Remonte_Vue_3D();
        return 0;
    case WM_MOVE:
        if (hWndOPENGL) SendMessageA(hWndOPENGL, WM_MOVE, GL_ANCRAGE, 0);
        return 0;
    case WM_PAINT:
        Peint_Feuilles(h);
        return 0;
    case WM_HSCROLL:
        Defile_Tableau(h, w, l);
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
