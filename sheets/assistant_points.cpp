// Sheet wizard page 1, "Définition des points": the measuring points two at a
// time, each with an offset and up to three signed sensor terms per axis and
// its object number; the point buttons, the point scroll bar and the move to
// page 2.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/globals.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/procedures.h"
#include "platform/instrio32.h"
#include "platform/instrio32_records.h"
#include "sheets/assistant_commun.h"
#include "sheets/assistant_feuille.h"
#include "sheets/fichier_feuille.h"
#include "sheets/filtres_voie.h"
#include "views/common/dessin.h"

namespace {

// Button ids. They lie outside the numeric ranges Commande tests first: offsets 501–513, step bars
// 401–413, sensors 600–620, signs 700–720, channels 800–820, objects 840–845.
constexpr int ID_NOUVEAU = 300, ID_COPIER = 310, ID_SUPPRIMER = 340, ID_SUIVANT = 320,
              ID_ANNULER = 330;
constexpr int ID_MONTRE_HAUT = 440, ID_MONTRE_BAS = 450, ID_EFFACE_BAS = 460;
// Text of the first entry of each sensor list; Choix_Capteur treats entry 0, or no selection, as
// no sensor.
const char* Aucun() {
    return Texte_Programme(MSG_AS_AUCUN);
}
constexpr const char* AXES[3] = {"X : ", "Y : ", "Z : "};

// Window state of the single page (GUI thread).
struct Page {
    HWND fenetre = nullptr;
    // Number of the point shown in the upper block; the lower block always shows the next one.
    int haut = 1;
    int copie_nb = 2;
    int terme = 0;
    // True while Creation builds the controls, so that notifications from the new edit fields are
    // not read into the sheet.
    bool creation = false;
    bool ecriture = false;  // a field written by the page is not read back
    // Indexed [block][axis]: block 0 is the upper point, block 1 the lower one.
    HWND offset[2][3] = {};
    // The offset each field shows as the page wrote it or last took it: the
    // value kept while the field's text is refused.
    double montre[2][3] = {};
    HWND pas[2][3] = {};
    HWND objet[2][3] = {};
    // Indexed [block][k] with k = 3 * axis + term - 1: three sensor terms per axis and three axes.
    HWND signe[2][9] = {};
    HWND capteur[2][9] = {};
    HWND voie[2][9] = {};
    // In the order NOUVEAU, COPIER, SUPPRIMER, SUIVANT, ANNULER, as created in Creation and mapped
    // by Bouton.
    HWND bouton[5] = {};
    HWND ascenseur = nullptr;
};
Page P;

int Bas() {
    return P.haut + 1;
}
// Block 0 shows P.haut and block 1 shows P.haut + 1; with haut 3 the page shows points 3 and 4.
int Point_De(int q) {
    return q == 0 ? P.haut : Bas();
}
// Top of an axis row: block 1, axis 2 gives 60 + 200 + 100 = 360.
int Ligne(int q, int a) {
    return 60 + 200 * q + 50 * a;
}
// Any id other than the first four gives the ANNULER button.
HWND Bouton(int id) {
    switch (id) {
    case ID_NOUVEAU:
        return P.bouton[0];
    case ID_COPIER:
        return P.bouton[1];
    case ID_SUPPRIMER:
        return P.bouton[2];
    case ID_SUIVANT:
        return P.bouton[3];
    default:
        return P.bouton[4];
    }
}

// Fixed-size name arrays need not be terminated; strnlen stops at the array size, so a full array
// gives all n characters.
std::string Texte_Borne(const char* t, std::size_t n) {
    return std::string(t, strnlen(t, n));
}

const SensorRecord* Capteur_De(const SensorTerm& t) {
    return Capteurs_Partages().Capteur(t.reseau, t.capteur);
}

// Refills a channel list with the channels of every filter of the given type. Each filter's count
// is clamped to 0..MAX_VOIES_FILTRE, and its voies are read from index 1.
void Remplit_Voies(HWND liste, int type) {
    SendMessageA(liste, CB_RESETCONTENT, 0, 0);
    for (FiltreVoie* f : Table_Filtres_Voie) {
        if (!f || f->type != type) continue;
        for (int v = 1; v <= std::clamp(f->nb_voies, 0, MAX_VOIES_FILTRE); ++v)
            SendMessageA(liste, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(std::to_string(f->voies[v]).c_str()));
    }
}

// Sets P.ecriture while the text is written, so the change notification the edit sends is ignored
// by Lit_Offset. The value is then recorded as the fallback used when a later text is refused.
void Ecrit_Offset(int q, int a, double v) {
    P.ecriture = true;
    SetWindowTextA(P.offset[q][a], Texte_Reel_Champ(v).c_str());
    P.ecriture = false;
    P.montre[q][a] = v;
}

// Fills block q from the sheet. Points are numbered 1..MAX_POINTS_FEUILLE and terms
// 1..MAX_TERMES_AXE; a point out of range leaves the block as it is.
void Montre_Point(int q) {
    SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    const int p = Point_De(q);
    if (p < 1 || p > MAX_POINTS_FEUILLE) return;
    const SheetPoint& pt = f->points[p];
    for (int a = 0; a < NB_AXES; ++a) {
        Ecrit_Offset(q, a, pt.axes[a].offset_axe);
        for (int t = 1; t <= MAX_TERMES_AXE; ++t) {
            const SensorTerm& terme = pt.axes[a].termes[t];
            const int k = 3 * a + t - 1;
            const SensorRecord* c = Terme_Utilise(terme) ? Capteur_De(terme) : nullptr;
            if (Terme_Utilise(terme)) {
                // When the term's sensor is no longer found, the term's own stored label is shown
                // instead.
                const std::string nom = c ? Texte_Borne(c->nom, sizeof c->nom)
                                          : Texte_Borne(terme.libelle, sizeof terme.libelle);
                Montre_Choix(P.capteur[q][k], nom.c_str());
                Montre_Choix(P.signe[q][k], terme.signe == -1 ? "-" : "+");
                // The channel list is rebuilt for the sensor's type before the term's channel is
                // selected. With no sensor found, type -1 is passed.
                Remplit_Voies(P.voie[q][k], c ? c->type : -1);
                Montre_Choix(P.voie[q][k], std::to_string(terme.voie).c_str());
                Active(P.voie[q][k], true);
            } else {
                // The sign the term holds: showing a point changes nothing in
                // the sheet, and a sensor chosen later takes the sign shown.
                Montre_Choix(P.capteur[q][k], Aucun());
                Montre_Choix(P.signe[q][k], terme.signe == -1 ? "-" : "+");
                SendMessageA(P.voie[q][k], CB_RESETCONTENT, 0, 0);
                Active(P.voie[q][k], false);
            }
        }
        // The axis's object list is enabled only when at least one of its terms is used.
        bool rangee_utilisee = false;
        for (int t = 1; t <= MAX_TERMES_AXE; ++t)
            rangee_utilisee = rangee_utilisee || Terme_Utilise(pt.axes[a].termes[t]);
        Active(P.objet[q][a], rangee_utilisee);
        // The point's stored object, so that an edited sheet shows it.
        const int objet = std::clamp(pt.objet, 1, 10);
        Montre_Choix(P.objet[q][a], std::to_string(objet).c_str());
    }
}

// Blanks the lower block for a new point: offsets read "0.0", every sensor shows the first entry
// and "+", and every channel list is emptied and disabled. In the sheet only the lower point's
// offsets are set.
void Efface_Bas() {
    for (int a = 0; a < NB_AXES; ++a) {
        P.ecriture = true;
        SetWindowTextA(P.offset[1][a], "0.0");
        P.ecriture = false;
        P.montre[1][a] = 0.0;
        for (int k = 3 * a; k < 3 * a + 3; ++k) {
            Montre_Choix(P.capteur[1][k], Aucun());
            Montre_Choix(P.signe[1][k], "+");
            SendMessageA(P.voie[1][k], CB_RESETCONTENT, 0, 0);
            Active(P.voie[1][k], false);
        }
    }
    SheetRecord* f = Feuille_Assistant();
    // The blanked fields read as 0: the new point starts at 0.
    if (f && Bas() <= MAX_POINTS_FEUILLE)
        for (int a = 0; a < NB_AXES; ++a) f->points[Bas()].axes[a].offset_axe = 0.0;
}

// Repaints only the strip where Peint draws the two point names.
void Redessine_Libelles() {
    const RECT r = {25, 25, 110, 255};
    InvalidateRect(P.fenetre, &r, TRUE);
}

// NOUVEAU and COPIER follow Ajout_Points_Permis for the two points shown; SUIVANT follows
// Suivant_Points_Permis.
void Regle_Boutons() {
    const SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    const bool ajout = Ajout_Points_Permis(*f, P.haut, Bas());
    Active(Bouton(ID_NOUVEAU), ajout);
    Active(Bouton(ID_COPIER), ajout);
    Active(Bouton(ID_SUIVANT), Suivant_Points_Permis(*f));
}

// The point scroll bar exists only with more than two points. Its range is 2..n and its position
// is the lower point: with n = 5 and haut 3, position 4.
void Regle_Ascenseur() {
    const SheetRecord* f = Feuille_Assistant();
    const int n = f ? f->NB_POINTS : 0;
    if (n > 2 && !P.ascenseur) {
        P.ascenseur = Controle_Assistant(P.fenetre, "SCROLLBAR", "", SBS_VERT, 900, 40, 16, 360, 0);
        const RECT r = {890, 30, 925, 410};
        InvalidateRect(P.fenetre, &r, TRUE);
    } else if (n <= 2 && P.ascenseur) {
        DestroyWindow(P.ascenseur);
        P.ascenseur = nullptr;
        const RECT r = {890, 30, 925, 410};
        InvalidateRect(P.fenetre, &r, TRUE);
    }
    if (P.ascenseur) {
        SetScrollRange(P.ascenseur, SB_CTL, 2, std::max(n, 2), FALSE);
        SetScrollPos(P.ascenseur, SB_CTL, Bas(), TRUE);
    }
}

// Adds an empty or copied point after the last one, then shows the former last point above and the
// new one below. Example: with 4 points, point 5 is added and haut becomes 4, so points 4 and 5
// are shown.
void Nouveau_Point(bool copie) {
    SheetRecord* f = Feuille_Assistant();
    if (!f || f->NB_POINTS >= MAX_POINTS_FEUILLE || Bas() > MAX_POINTS_FEUILLE - 1) return;
    const int dernier = f->NB_POINTS;
    if (!(copie ? Copie_Dernier_Point(*f) : Ajoute_Point(*f))) return;
    P.copie_nb = f->NB_POINTS;
    P.haut = dernier;
    // A sheet keeps at least two points, so SUPPRIMER needs more than two.
    Active(Bouton(ID_SUPPRIMER), f->NB_POINTS > 2);
    Redessine_Libelles();
    Regle_Ascenseur();
    Montre_Point(0);
    if (copie) {
        Montre_Point(1);
    } else {
        Efface_Bas();
    }
    Regle_Boutons();
}

// After removing the last point the page shows the last two: 4 points left give haut 3, showing
// points 3 and 4.
void Supprime_Point() {
    SheetRecord* f = Feuille_Assistant();
    if (!f || !Supprime_Dernier_Point(*f)) return;
    P.copie_nb = f->NB_POINTS;
    P.haut = f->NB_POINTS - 1;
    Active(Bouton(ID_SUPPRIMER), f->NB_POINTS > 2);
    Redessine_Libelles();
    Regle_Ascenseur();
    Montre_Point(0);
    Montre_Point(1);
    Regle_Boutons();
}

// List index 0..9 becomes object 1..10, and no selection becomes 1. Each axis's list writes the
// same per-point field, so the last list chosen decides.
void Objet(int q, int a) {
    SheetRecord* f = Feuille_Assistant();
    const int p = Point_De(q);
    if (!f || p > MAX_POINTS_FEUILLE) return;
    const LRESULT i = SendMessageA(P.objet[q][a], CB_GETCURSEL, 0, 0);
    f->points[p].objet = i >= 0 && i < 10 ? static_cast<int32_t>(i) + 1 : 1;
}

// Looks the chosen name up in every network. The inner break leaves only the inner loop; the outer
// condition !c then stops the search, so the first sensor with that name is taken.
void Choix_Capteur(int q, int k) {
    SheetRecord* f = Feuille_Assistant();
    const int p = Point_De(q);
    if (!f || p > MAX_POINTS_FEUILLE) return;
    const int a = k / 3, t = k % 3 + 1;
    const std::string choisi = Choix_Liste(P.capteur[q][k]);
    // Entry 0 (the "none" text) or no selection (CB_ERR) counts as no sensor, even if a sensor's
    // name equals the shown text.
    const bool aucun = SendMessageA(P.capteur[q][k], CB_GETCURSEL, 0, 0) <= 0;
    const AccesCapteurs& capteurs = Capteurs_Partages();
    int reseau = 0, numero = 0;
    const SensorRecord* c = nullptr;
    for (int r = 1; r <= capteurs.Nb_Reseaux() && !c; ++r)
        for (int s = 1; s <= capteurs.Nb_Capteurs(r); ++s) {
            const SensorRecord* x = capteurs.Capteur(r, s);
            if (x && !aucun && Texte_Borne(x->nom, sizeof x->nom) == choisi) {
                c = x;
                reseau = r;
                numero = s;
                break;
            }
        }
    const std::string nom = c ? Texte_Borne(c->nom, sizeof c->nom) : "";
    const std::string libelle = c ? Texte_Borne(c->libelle, sizeof c->libelle) : "";
    // With no sensor, network and number 0 and empty names are recorded.
    Choisit_Capteur(*f, p, a, t, reseau, numero, nom.c_str(), libelle.c_str());
    SensorTerm& terme = f->points[p].axes[a].termes[t];
    HWND voie = P.voie[q][k];
    SendMessageA(voie, CB_RESETCONTENT, 0, 0);
    // The channels of each filter of the sensor's type are listed. The first channel listed
    // becomes the term's channel, matching the CB_SETCURSEL 0 below.
    if (c) {
        bool premiere = true;
        for (FiltreVoie* filtre : Table_Filtres_Voie) {
            if (!filtre || filtre->type != c->type) continue;
            for (int v = 1; v <= std::clamp(filtre->nb_voies, 0, MAX_VOIES_FILTRE); ++v) {
                SendMessageA(voie, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(std::to_string(filtre->voies[v]).c_str()));
                if (premiere) terme.voie = filtre->voies[v];
                premiere = false;
            }
            // Set once per matching filter, so with several filters the last one decides. With
            // none, the emptied list keeps its former enabled state.
            const bool avec_voies = filtre->nb_voies > 0;
            Active(voie, avec_voies);
            Active(P.objet[q][a], avec_voies);
            if (avec_voies) Objet(q, a);
        }
        SendMessageA(voie, CB_SETCURSEL, 0, 0);
    } else {
        // No sensor: channel 0, and the channel and object lists are disabled.
        terme.voie = 0;
        Active(voie, false);
        Active(P.objet[q][a], false);
    }
    Regle_Boutons();
}

void Signe(int q, int k) {
    SheetRecord* f = Feuille_Assistant();
    const int p = Point_De(q);
    if (!f || p > MAX_POINTS_FEUILLE) return;
    // k = 5 gives axis 1, term 3; the sign is -1 only for the "-" entry.
    f->points[p].axes[k / 3].termes[k % 3 + 1].signe = Choix_Liste(P.signe[q][k]) == "-" ? -1 : 1;
}

void Voie(int q, int k) {
    SheetRecord* f = Feuille_Assistant();
    const int p = Point_De(q);
    if (!f || p > MAX_POINTS_FEUILLE) return;
    const std::string t = Choix_Liste(P.voie[q][k]);
    // Only single-digit text is parsed: "12" gives -1, and the channel is then left as it was.
    const int v = t.size() == 1 && t[0] >= '0' && t[0] <= '9' ? t[0] - '0' : -1;
    // Only a channel the filters offer for this sensor is taken.
    if (SendMessageA(P.voie[q][k], CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(t.c_str())) != CB_ERR &&
        v >= 0 && v <= MAX_VOIE_TERME)
        f->points[p].axes[k / 3].termes[k % 3 + 1].voie = v;
}

// The offset follows its field as it is typed, but only a text that reads
// whole within the file's bounds stands for a value: while it does not
// ("1,5", "5 mm", a "-" begun), the offset is the one the field showed, never
// the number the text begins with.  The page tells it before it moves on
// (Offsets_Lisibles).
void Lit_Offset(int q, int a) {
    SheetRecord* f = Feuille_Assistant();
    const int p = Point_De(q);
    // Also skipped for a point past MAX_POINTS_FEUILLE, which the lower block shows when the upper
    // one is the last.
    if (!f || P.creation || P.ecriture || p > MAX_POINTS_FEUILLE) return;
    double v = P.montre[q][a];
    // v starts at the shown value, so a refused text stores that value rather than anything parsed
    // from the text.
    Lit_Reel_Champ(Texte_Controle(P.offset[q][a]), BORNES_OFFSET_FEUILLE, v);
    f->points[p].axes[a].offset_axe = v;
}

std::string Cle_Offset(int q, int a) {
    // With haut 3, block 1 and axis 2 give "POINT_4_Z".
    return "POINT_" + std::to_string(Point_De(q)) + "_" + "XYZ"[a];
}

// Before the page moves on (another point shown, a step, a point added or
// removed, "SUIVANT"): every offset field must read whole within the file's
// bounds.  A refused one shows its offset again and is named, with its key
// in the sheet file and its bounds, in one box; the page stays as it is.
bool Offsets_Lisibles() {
    SheetRecord* f = Feuille_Assistant();
    SaisiesRefusees refus(P.fenetre);
    for (int q = 0; q < 2; ++q)
        for (int a = 0; a < NB_AXES; ++a) {
            const int p = Point_De(q);
            if (!P.offset[q][a] || p > MAX_POINTS_FEUILLE) continue;
            double v = 0.0;
            if (Lit_Reel_Champ(Texte_Controle(P.offset[q][a]), BORNES_OFFSET_FEUILLE, v)) {
                // An accepted text becomes the new fallback for later refusals.
                P.montre[q][a] = v;
                continue;
            }
            if (f) f->points[p].axes[a].offset_axe = P.montre[q][a];
            Ecrit_Offset(q, a, P.montre[q][a]);
            refus.Ajoute(Nom_Bornes(Cle_Offset(q, a), BORNES_OFFSET_FEUILLE), P.offset[q][a]);
        }
    // Dit returns true when it reported refusals, so true here means every offset was accepted.
    return !refus.Dit();
}

// Termine_Points is given the lower point's number. DestroyWindow then resets P through WM_DESTROY
// before page 2 opens.
void Suivant(HWND h) {
    SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    Termine_Points(*f, Bas());
    DestroyWindow(h);
    Ouvre_Page_Assistant(2);
}

void Creation(HWND h) {
    P = Page{};
    P.fenetre = h;
    hWndPointMesureVisu = h;
    P.creation = true;
    MoveWindow(h, 100, 100, 1020, 550, TRUE);
    SheetRecord* f = Feuille_Assistant();
    const int n = f ? f->NB_POINTS : 0;
    for (int q = 0; q < 2; ++q)
        for (int a = 0; a < NB_AXES; ++a) {
            // Offset edit ids are 501 + 10q + a (501–503, 511–513) and their step bars 401 + 10q +
            // a; Commande and Defile rely on these numbers.
            P.offset[q][a] = Controle_Assistant(h, "EDIT", "0.0", ES_AUTOHSCROLL, 172,
                                                Ligne(q, a) + 2, 66, 20, 501 + 10 * q + a);
            P.pas[q][a] = Controle_Assistant(h, "SCROLLBAR", "", SBS_VERT, 238, Ligne(q, a) + 2, 20,
                                             20, 401 + 10 * q + a);
        }
    const char* textes[5] = {Texte_Programme(MSG_AS_NOUVEAU_POINT),
                             Texte_Programme(MSG_AS_COPIER_POINT),
                             Texte_Programme(MSG_AS_SUPPRIMER_POINT),
                             Texte_Programme(MSG_AS_SUIVANT), Texte_Programme(MSG_AS_ANNULER)};
    const int ids[5] = {ID_NOUVEAU, ID_COPIER, ID_SUPPRIMER, ID_SUIVANT, ID_ANNULER};
    for (int b = 0; b < 5; ++b)
        P.bouton[b] = Controle_Assistant(h, "BUTTON", textes[b], BS_PUSHBUTTON | WS_TABSTOP,
                                         40 + 190 * b, 450, 165, 26, ids[b]);
    // With fewer than two points, NOUVEAU, COPIER and SUIVANT start disabled, and SUPPRIMER needs
    // more than two.
    for (int b : {ID_NOUVEAU, ID_COPIER, ID_SUIVANT}) Active(Bouton(b), n >= 2);
    Active(Bouton(ID_SUPPRIMER), n > 2);

    const AccesCapteurs& capteurs = Capteurs_Partages();
    const DWORD liste = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    for (int q = 0; q < 2; ++q)
        for (int a = 0; a < NB_AXES; ++a)
            for (int t = 1; t <= MAX_TERMES_AXE; ++t) {
                // i = 10q + k puts block 0 at 0–8 and block 1 at 10–18, so sensor ids are 600–608
                // and 610–618; each term column sits 210 pixels to the right of the previous one.
                const int k = 3 * a + t - 1, i = 10 * q + k, x = 210 * (t - 1), y = Ligne(q, a);
                P.capteur[q][k] =
                    Controle_Assistant(h, "COMBOBOX", "", liste, 340 + x, y, 85, 200, 600 + i);
                P.signe[q][k] =
                    Controle_Assistant(h, "COMBOBOX", "", liste, 280 + x, y, 35, 60, 700 + i);
                P.voie[q][k] =
                    Controle_Assistant(h, "COMBOBOX", "", liste, 430 + x, y, 35, 100, 800 + i);
                Active(P.voie[q][k], false);
                // "+" is entry 0 and "-" entry 1.
                SendMessageA(P.signe[q][k], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("+"));
                SendMessageA(P.signe[q][k], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("-"));
                Montre_Choix(P.signe[q][k], "+");
                SendMessageA(P.capteur[q][k], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Aucun()));
                for (int r = 1; r <= capteurs.Nb_Reseaux(); ++r)
                    for (int s = 1; s <= capteurs.Nb_Capteurs(r); ++s)
                        if (const SensorRecord* c = capteurs.Capteur(r, s))
                            SendMessageA(P.capteur[q][k], CB_ADDSTRING, 0,
                                         reinterpret_cast<LPARAM>(
                                             Texte_Borne(c->nom, sizeof c->nom).c_str()));
                Montre_Choix(P.capteur[q][k], Aucun());
            }
    for (int q = 0; q < 2; ++q)
        for (int a = 0; a < NB_AXES; ++a) {
            // Object ids 840 + 3q + a (840–845) match Commande's (id - 840) / 3 and % 3.
            P.objet[q][a] = Controle_Assistant(h, "COMBOBOX", "", liste, 100, Ligne(q, a), 35, 200,
                                               840 + 3 * q + a);
            for (int o = 1; o <= 10; ++o)
                SendMessageA(P.objet[q][a], CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(std::to_string(o).c_str()));
            Montre_Choix(P.objet[q][a], "1");
            Active(P.objet[q][a], false);
        }
    // An existing sheet shows its first two points, since haut starts at 1.
    if (f && n != 0) {
        P.copie_nb = n;
        Montre_Point(0);
        Montre_Point(1);
        Regle_Boutons();
    } else if (f) {
        // A new sheet: two points, drawn as a point cloud until page 3 says
        // otherwise (a copy keeps its own representation there).
        f->NB_POINTS = 2;
        f->TYPE_GRAPHIQUE = 1;
        P.copie_nb = 2;
    }
    Regle_Ascenseur();
    // Cleared only once every control exists, so later offset notifications are read.
    P.creation = false;
}

// Steps the offset of the field whose bar sent the request, from the sheet's value. Defile has
// already checked the typed texts through Offsets_Lisibles. Example: 1.0 with SB_LINEUP becomes
// 1.5; any other request stores the value unchanged.
void Pas_Offset(HWND barre, int requete) {
    SheetRecord* f = Feuille_Assistant();
    for (int q = 0; q < 2; ++q)
        for (int a = 0; a < NB_AXES; ++a) {
            if (P.pas[q][a] != barre || !f) continue;
            const int p = Point_De(q);
            if (p > MAX_POINTS_FEUILLE) return;
            double& v = f->points[p].axes[a].offset_axe;
            double pas = v;
            if (requete == SB_LINEUP) pas += 0.5;
            if (requete == SB_LINEDOWN) pas -= 0.5;
            // A step beyond the file's bounds is refused as a typed value.
            if (pas < BORNES_OFFSET_FEUILLE.minimum || pas > BORNES_OFFSET_FEUILLE.maximum) {
                Saisie_Refusee(P.fenetre, Nom_Bornes(Cle_Offset(q, a), BORNES_OFFSET_FEUILLE));
                return;
            }
            v = Valeur_Fichier_Feuille(pas);
            Ecrit_Offset(q, a, v);
            return;
        }
}

void Defile(HWND barre, WPARAM w) {
    // Every request except thumb tracking and end of scroll first needs readable offsets, both for
    // offset step bars and for the point scroll bar.
    if (LOWORD(w) != SB_THUMBTRACK && LOWORD(w) != SB_ENDSCROLL && !Offsets_Lisibles()) return;
    if (barre != P.ascenseur || !P.ascenseur) {
        Pas_Offset(barre, LOWORD(w));
        return;
    }
    const int requete = LOWORD(w);
    if (requete == SB_THUMBTRACK || requete == SB_ENDSCROLL) return;
    const SheetRecord* f = Feuille_Assistant();
    if (!f) return;
    // The new upper point comes from Point_Haut_Apres_Defilement, given the thumb position from
    // HIWORD for thumb requests; both blocks and the names are then redrawn.
    P.haut = Point_Haut_Apres_Defilement(P.haut, f->NB_POINTS, requete, HIWORD(w));
    Montre_Point(0);
    Montre_Point(1);
    Redessine_Libelles();
    SetScrollPos(P.ascenseur, SB_CTL, Bas(), TRUE);
    Regle_Boutons();
}

void Commande(HWND h, WPARAM w) {
    const int id = LOWORD(w), notification = HIWORD(w);
    // Every notification from an offset edit is read as it comes. Id 512 gives block 1, axis 1.
    if (id >= 501 && id <= 513 && id % 10 >= 1 && id % 10 <= 3) {
        Lit_Offset(id >= 511 ? 1 : 0, id % 10 - 1);
        return;
    }
    // List changes are taken only on a confirmed selection (CBN_SELENDOK).
    const bool choix = notification == CBN_SELENDOK;
    // Splits a list index into block and term: 15 gives block 1, k = 5, while 9, 19 and 20 are
    // rejected.
    auto terme = [](int i, int& q, int& k) {
        q = i >= 10 ? 1 : 0;
        k = i - 10 * q;
        return k >= 0 && k < 9;
    };
    int q = 0, k = 0;
    if (id >= 600 && id <= 620) {
        if (choix && terme(id - 600, q, k)) Choix_Capteur(q, k);
        return;
    }
    if (id >= 700 && id <= 720) {
        if (choix && terme(id - 700, q, k)) Signe(q, k);
        return;
    }
    if (id >= 800 && id <= 820) {
        if (choix && terme(id - 800, q, k)) Voie(q, k);
        return;
    }
    if (id >= 840 && id <= 845) {
        if (choix) Objet((id - 840) / 3, (id - 840) % 3);
        return;
    }
    // Leaving the points shown needs readable offsets; ANNULER and the redisplay commands are not
    // checked.
    const bool depart = id == ID_NOUVEAU || id == ID_COPIER || id == ID_SUPPRIMER || id == ID_SUIVANT;
    if (depart && !Offsets_Lisibles()) return;
    switch (id) {
    case ID_NOUVEAU:
        Nouveau_Point(false);
        break;
    case ID_COPIER:
        Nouveau_Point(true);
        break;
    case ID_SUPPRIMER:
        Supprime_Point();
        break;
    case ID_SUIVANT:
        Suivant(h);
        break;
    case ID_ANNULER:
        Annule_Assistant(h);
        break;
    case ID_MONTRE_HAUT:
        Montre_Point(0);
        break;
    case ID_MONTRE_BAS:
        Montre_Point(1);
        break;
    case ID_EFFACE_BAS:
        Efface_Bas();
        break;
    default:
        break;
    }
}

void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Bord_Grave(h, dc);
    Cadre_Assistant(dc, 20, 20, 990, 425, 5);
    Cadre_Assistant(dc, 25, 25, 985, 420, 10);
    for (int q = 0; q < 2; ++q) {
        // Drawn in the strip that Redessine_Libelles invalidates.
        const std::string point = Texte_Programme(MSG_AS_POINT) + std::to_string(Point_De(q));
        Des_Texte_Relief_Pol(dc, 30, 30 + 200 * q, 100, 50 + 200 * q, point.c_str(),
                             RGB(255, 255, 187), RGB(192, 0, 0), 2, 16, 8, 650, "Times New Roman");
        const int y = 40 + 200 * q;
        Libelle_Assistant(dc, 102, y, 160, y + 20, Texte_Programme(MSG_AS_OBJET));
        Libelle_Assistant(dc, 170, y, 240, y + 20, Texte_Programme(MSG_AS_OFFSET));
        const char* capteurs[3] = {Texte_Programme(MSG_AS_CAPTEUR_1),
                                   Texte_Programme(MSG_AS_CAPTEUR_2),
                                   Texte_Programme(MSG_AS_CAPTEUR_3)};
        for (int t = 0; t < 3; ++t) {
            Libelle_Assistant(dc, 340 + 210 * t, y, 425 + 210 * t, y + 20, capteurs[t]);
            Libelle_Assistant(dc, 428 + 210 * t, y, 478 + 210 * t, y + 20,
                              Texte_Programme(MSG_AS_VOIE));
        }
        for (int a = 0; a < NB_AXES; ++a) {
            const int r = Ligne(q, a);
            Libelle_Assistant(dc, 60, r, 90, r + 20, AXES[a]);
            Cadre_Assistant(dc, 170, r, 260, r + 24, 10);
        }
    }
    // The frame around the point scroll bar is drawn only while the bar exists.
    if (P.ascenseur) Cadre_Assistant(dc, 896, 37, 920, 403, 10);
    EndPaint(h, &ps);
}

}  // namespace

LRESULT CALLBACK PointMesureVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Creation(h);
        return 0;
    case WM_COMMAND:
        Commande(h, w);
        return 0;
    case WM_VSCROLL:
        // A scroll-bar control sends its own handle in lParam; Defile tells the point bar from the
        // offset step bars by it.
        Defile(reinterpret_cast<HWND>(l), w);
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_DESTROY:
        // Drops the destroyed controls' handles. The global is cleared only if it still names this
        // window, and pParam's Affichage_Alarme_Autorise is set to 1 when pParam exists.
        P = Page{};
        if (hWndPointMesureVisu == h) hWndPointMesureVisu = nullptr;
        if (pParam) pParam->Affichage_Alarme_Autorise = 1;
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
