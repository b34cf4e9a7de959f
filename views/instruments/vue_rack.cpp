// The rack view: one acquisition rack as the instrument library reports it,
// raw A and B volts coloured by range, the rack's state with the acknowledge
// click, and the lights of its valve modules.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/abonnements_fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/procedures.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "views/instruments/commandes_vues.h"
#include "views/instruments/dessin_instruments.h"
#include "views/instruments/regles_rack.h"

using namespace instruments;

namespace {

struct VueRack {
    int rack = 1;
    InstallConfig config{};
    HWND barre = nullptr;
    HWND edition = nullptr;
    // What each A and B cell shows (look and text; empty: not known).  The
    // refresh comes once for every rack read, so several times a cycle for
    // the same values: it draws only the cells that changed.  A paint, or
    // another rack shown, forgets them.
    std::string cellules[2][MAX_VOIES + 1];
    int rack_cellules = -1;
};
VueRack V;

// Record of the rack shown; rack 0 (empty field) is the all-zero entry.
RackRecord* Rack_Montre() {
    return Rack_Numero(V.rack);
}

bool Rack_Rinka(const RackRecord& r) {
    return r.Voie[1].Type == TYPE_RINKA;
}

void Oublie_Cellules() {
    for (auto& ligne : V.cellules)
        for (std::string& c : ligne) c.clear();
}

// Whether the cell already shows this look and value; if not, it is taken as
// showing them from now on.
bool Cellule_Inchangee(int ligne, int i, AspectCellule a, double v) {
    char texte[80];
    std::snprintf(texte, sizeof texte, "%d|%.3f", static_cast<int>(a), v);
    std::string& c = V.cellules[ligne][i];
    if (c == texte) return true;
    c = texte;
    return false;
}

// The A and B cells of the shown rack, by a paint or by a refresh.
void Cellules(HWND h, const RackRecord& r, bool peinture) {
    if (V.rack_cellules != V.rack) Oublie_Cellules();
    V.rack_cellules = V.rack;
    const int nA = r.Nb_Voies_A < MAX_VOIES ? r.Nb_Voies_A : MAX_VOIES;
    const int nB = r.Nb_Voies_B < MAX_VOIES ? r.Nb_Voies_B : MAX_VOIES;
    for (int ligne = 0; ligne < 2; ++ligne) {
        const bool b = ligne == 1;
        const int n = b ? nB : nA;
        const int haut = b ? 135 : 55;
        for (int i = 1; i <= n; ++i) {
            const double v = r.Valeur_Brute[2 * (i - 1) + (b ? 1 : 0)];
            AspectCellule a = ASPECT_NON_DESSINE;
            if (r.Etat_Rack == ETAT_RACK_DESACTIVE) {
                a = ASPECT_AUCUN;
            } else if (r.Etat_Rack == ETAT_RACK_ACTIF) {
                a = Aspect_Cellule(r.Voie[i].Type, b, peinture, Rack_Rinka(r), v);
            } else if (r.Etat_Rack == ETAT_RACK_DECLENCHE) {
                a = ASPECT_DECLENCHE;
            }
            // A cell left as it was is no change either.
            if (a == ASPECT_NON_DESSINE) continue;
            const bool zero = a == ASPECT_AUCUN || a == ASPECT_VIDE;
            if (!peinture && Cellule_Inchangee(ligne, i, a, zero ? 0.0 : v)) continue;
            Cellule(h, a, v, 62 * i + 70, haut, 62 * i + 121, haut + 25);
        }
    }
}

void Peint(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    // The paint draws the cells in its own looks: the refresh after it draws
    // them all again.
    Oublie_Cellules();
    Bord_Grave(h, dc);
    Boite(dc, 702, 157, 748, 183, GRIS_CLAIR);
    Boite(dc, 713, 20, 734, 141, GRIS_CLAIR);
    Boite(dc, 20, 90, 110, 195, GRIS_CLAIR);
    const RackRecord* r = Rack_Montre();
    const int etat = r ? r->Etat_Rack : -1;
    if (etat == ETAT_RACK_ACTIF) Legende(dc, 45, 100, 85, 115, D3[8], GRIS_CLAIR, NOIR);
    if (etat == ETAT_RACK_DECLENCHE) Legende(dc, 45, 100, 85, 115, D3[9], GRIS_CLAIR, ROUGE);
    Boite(dc, 115, 20, 690, 105, GRIS_CLAIR);
    Legende(dc, 380, 85, 465, 100, D3[6], GRIS_CLAIR, BLEU);
    Boite(dc, 115, 110, 690, 195, GRIS_CLAIR);
    Legende(dc, 380, 115, 465, 130, D3[7], GRIS_CLAIR, BLEU);
    const int nA = r ? (r->Nb_Voies_A < MAX_VOIES ? r->Nb_Voies_A : MAX_VOIES) : 0;
    const int nB = r ? (r->Nb_Voies_B < MAX_VOIES ? r->Nb_Voies_B : MAX_VOIES) : 0;
    char t[32];
    for (int i = 1; i <= nA; ++i) {
        std::snprintf(t, sizeof t, " C %dA", i);
        Legende(dc, 62 * i + 80, 30, 62 * i + 120, 45, t, GRIS_CLAIR, NOIR);
    }
    for (int i = 1; i <= nB; ++i) {
        std::snprintf(t, sizeof t, " C %dB", i);
        Legende(dc, 62 * i + 80, 170, 62 * i + 120, 185, t, GRIS_CLAIR, NOIR);
    }
    if (r) Cellules(h, *r, true);
    for (int i = (nA > 1 ? nA : 1) + 1; i <= 8; ++i)
        Cellule(h, ASPECT_VIDE, 0, 62 * i + 70, 55, 62 * i + 121, 80);
    for (int i = (nB > 1 ? nB : 1) + 1; i <= 8; ++i)
        Cellule(h, ASPECT_VIDE, 0, 62 * i + 70, 135, 62 * i + 121, 160);
    Boite(dc, 20, 20, 110, 85, GRIS_CLAIR, 6);
    Dessine_Bitmap(dc, "QOR_PRES", 25, 27);
    // Another state than running, tripped or off shows the rack picture.
    if (etat == ETAT_RACK_ACTIF || etat == ETAT_RACK_DESACTIVE)
        Dessine_Bitmap(dc, "QOR_OK", 35, 120);
    else if (etat == ETAT_RACK_DECLENCHE)
        Dessine_Bitmap(dc, "QOR_CC", 35, 120);
    else
        Dessine_Bitmap(dc, "QOR_PRES", 25, 120);
    if (r && r->Nb_Modules >= 1) {
        Boite(dc, 115, 220, 630, 285, GRIS_CLAIR);
        for (int i = 1; i <= 8; ++i) {
            std::snprintf(t, sizeof t, " VEK %d", i);
            Legende(dc, 65 * i + 60, 230, 65 * i + 100, 245, t, GRIS_CLAIR, NOIR);
            Dessine_Bitmap(dc, Nom_Feu(i <= r->Nb_Modules ? r->Module[i].Etat : 0), 65 * i + 65,
                           250);
        }
    }
    Boite(dc, 20, 220, 110, 285, GRIS_CLAIR, 6);
    Dessine_Bitmap(dc, "VEK_MUZ_PRES", 25, 227);
    EndPaint(h, &ps);
}

void Defile(HWND h, WPARAM w, LPARAM l) {
    if (reinterpret_cast<HWND>(l) != V.barre || LOWORD(w) == SB_THUMBTRACK) return;
    bool lire = false;
    const int rack = Defile_Choix_Rack(V.barre, V.edition, w, V.rack, lire);
    if (!lire) return;
    RackRecord* r = Rack_Montre();
    if (!r) return;
    // The library handle, as for every other read of a rack.
    Lecture_Rack_QOR(hInstrio, rack, r);
    for (int i = 1; i <= 8; ++i) {
        Invalide(h, 62 * i + 78, 60, 62 * i + 118, 75);
        Invalide(h, 62 * i + 78, 140, 62 * i + 118, 155);
    }
    const bool modules = r->Nb_Modules > 0;
    SetWindowPos(h, nullptr, 0, 0, 780, modules ? 340 : 240, SWP_NOMOVE | SWP_NOZORDER);
    if (modules)
        Invalide(h, 5, 200, 775, 340);
    else
        Invalide(h, 5, 210, 775, 240);
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
}

void Tape(HWND h) {
    const int avant = V.rack;
    Tape_Choix_Rack(V.edition, V.rack);
    // Labels and panels follow the typed rack at once; its values come with
    // the next refresh.
    if (V.rack != avant) InvalidateRect(h, nullptr, TRUE);
}

void Rafraichit(HWND h) {
    RackRecord* r = Rack_Montre();
    if (!r) return;
    const int nm = r->Nb_Modules < MAX_MODULES ? r->Nb_Modules : MAX_MODULES;
    Applique_Etats_Modules(h, V.rack, r, nm, 250);
    Cellules(h, *r, false);
    if ((r->Etat_Rack == ETAT_RACK_ACTIF || r->Etat_Rack == ETAT_RACK_DECLENCHE) &&
        r->Etat_Rack != r->Etat_Precedent) {
        Invalide(h, 20, 90, 110, 195);
        UpdateWindow(h);
        r->Etat_Precedent = r->Etat_Rack;
    }
}

void Acquitte(HWND h, LPARAM l) {
    const int x = static_cast<short>(LOWORD(l)), y = static_cast<short>(HIWORD(l));
    if (x < 40 || x >= 90 || y < 90 || y >= 180) return;
    RackRecord* r = Rack_Montre();
    if (!r || V.rack < 1 || r->Etat_Rack != ETAT_RACK_DECLENCHE) return;
    // The acknowledge goes out once; later writes carry only the outputs.
    Ecrit_Commande_Ponctuelle(*r, COMMANDE_ACQUITTE,
                              [&] { Ecriture_Rack_QOR(hInstrio, V.rack, r); });
    Invalide(h, 20, 90, 110, 195);
}

}  // namespace

LRESULT CALLBACK RackVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Abonne(h, ABONNEMENTS_VUE_RACK);
        V = VueRack{};
        Cree_Choix_Rack(h, 705, RV_EDIT_RACK, V.config, V.barre, V.edition);
        V.rack = 1;
        Ecrit_Numero_Rack(V.edition, 1);
        return 0;
    case WM_PAINT:
        Peint(h);
        return 0;
    case WM_VSCROLL:
        Defile(h, w, l);
        return 0;
    case WM_LBUTTONDOWN:
        Acquitte(h, l);
        return 0;
    case WM_RBUTTONDOWN:
        return 0;
    case WM_COMMAND:
        if (LOWORD(w) == RV_EDIT_RACK && reinterpret_cast<HWND>(l) == V.edition)
            Tape(h);
        else if (LOWORD(w) == RV_CYCLE_ACQUISITION && l == 0)
            Rafraichit(h);
        return 0;
    case WM_DESTROY:
        hWndRackVisu = nullptr;
        Desabonne(h);
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
