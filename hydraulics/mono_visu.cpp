// The single-sensor view: the small window the synoptic shows beside the
// pointer under Shift, with the current values of one sensor.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "core/abonnements_fenetres.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/records.h"
#include "hydraulics/commandes_cv.h"
#include "hydraulics/synoptique.h"
#include "platform/instrio32.h"

namespace {

// The selection made by MV_CHOIX_CAPTEUR: network and sensor index (from 1, 0 for none) and the
// synoptic entry they came from. Each choice resets all three together.
int Reseau_Choisi = 0;
int Capteur_Choisi = 0;
int Entree_Choisie = 0;

constexpr COLORREF JAUNE_PALE = RGB(255, 255, 187);
constexpr COLORREF GRIS_CLAIR = RGB(192, 192, 192);
constexpr COLORREF BLEU = RGB(0, 0, 255);
constexpr COLORREF OLIVE = RGB(192, 192, 0);

// Networks in the configuration, clamped to the record table; 0 while Config_Inst is null.
int Nb_Reseaux() {
    return Config_Inst ? std::clamp(Config_Inst->Nb_Reseaux, 0, MAX_RESEAUX_RECORDS) : 0;
}

// Captions and values of a type; false when the type shows nothing.
bool Contenu(int32_t type, const char*& l1, int& v1, const char*& l2, int& v2) {
    // Every type shows valeur[1], and valeur[2] when it has a second caption. Type 52 is the
    // exception: its only caption goes with valeur[2].
    l2 = nullptr;
    v1 = 1;
    v2 = 2;
    switch (type) {
    case 1:
    case 2:
    case 10:
        l1 = D1[2];
        l2 = D1[3];
        return true;
    case 3:
        l1 = D1[2];
        return true;
    case 20:
        l1 = D1[4];
        l2 = D1[3];
        return true;
    case 30:
    case 35:
        l1 = D1[4];
        l2 = D1[5];
        return true;
    case 50:
        l1 = D1[19];
        l2 = D1[31];
        return true;
    case 51:
        l1 = D1[19];
        return true;
    case 52:
        l1 = D1[31];
        v1 = 2;
        return true;
    case 60:
        l1 = D4[36];
        l2 = D4[37];
        return true;
    default:
        return false;
    }
}

// The stored indexes are checked against the current network table on each call, so a network or
// sensor count that shrank since the choice selects nothing.
const SensorRecord* Capteur() {
    if (Reseau_Choisi < 1 || Reseau_Choisi > Nb_Reseaux()) return nullptr;
    const NetworkRecord* r = Tab_Reseaux[Reseau_Choisi];
    if (!r || Capteur_Choisi < 1 || Capteur_Choisi > std::min(r->nb_capteurs, MAX_CAPTEURS_RECORDS))
        return nullptr;
    return &r->capteur[Capteur_Choisi];
}

// With no selection, or a type Contenu does not know, nothing is painted and the frame from
// WM_PAINT stays as it is. Otherwise the value area is cleared first, then the captions are drawn
// at heights 35 and 75 with their values beside them.
void Valeurs(HWND h, HDC dc) {
    const SensorRecord* c = Capteur();
    if (!c) return;
    const char *l1, *l2;
    int v1, v2;
    if (!Contenu(c->type, l1, v1, l2, v2)) return;
    Des_Rectangle_pl_seul(h, RECT{0, 0, 200, 150}, JAUNE_PALE);
    Des_Texte_Relief_Pol(dc, 20, 35, 80, 52, l1, JAUNE_PALE, BLEU, 2, 15, 7, 650, "Ariel");
    if (l2) Des_Texte_Relief_Pol(dc, 20, 75, 80, 92, l2, JAUNE_PALE, BLEU, 2, 15, 7, 650, "Ariel");
    Affichage_Valeur_Pol(h, c->valeur[v1], 10, 3, RECT{97, 32, 168, 55}, OLIVE, 0, 10, 15, 2, 14, 6,
                         550, "Times New Roman");
    if (l2)
        Affichage_Valeur_Pol(h, c->valeur[v2], 10, 3, RECT{97, 72, 168, 95}, OLIVE, 0, 10, 15, 2,
                             14, 6, 550, "Times New Roman");
}

// MV_CHOIX_CAPTEUR: network n (bounded by the networks, not the racks) and
// entry e; a name the network does not have selects nothing.
void Choix(LPARAM l) {
    // The code packs network and entry as n*10000+e, the form Element_Sous_Pointeur returns: 30012
    // gives network 3, entry 12.
    const long code = static_cast<long>(l);
    const int n = static_cast<int>(code / 10000);
    const int e = static_cast<int>(code % 10000);
    Reseau_Choisi = 0;
    Capteur_Choisi = 0;
    Entree_Choisie = 0;
    if (n < 1 || n > Nb_Reseaux() || n > Nb_Copies || e < 1 || e > Nb_Positions || !Tab_Reseaux[n])
        return;
    // The sensor is found by the name held in the synoptic entry, compared over the record's whole
    // name field; the first match wins.
    const char* nom = Table_Positions_Bitmap[n][e].nom;
    if (!nom[0]) return;
    const NetworkRecord* r = Tab_Reseaux[n];
    for (int s = 1; s <= std::min(r->nb_capteurs, MAX_CAPTEURS_RECORDS); ++s)
        if (std::strncmp(r->capteur[s].nom, nom, sizeof r->capteur[s].nom) == 0) {
            Reseau_Choisi = n;
            Capteur_Choisi = s;
            Entree_Choisie = e;
            return;
        }
}

}  // namespace

LRESULT CALLBACK MonoVisuWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_CREATE:
        Abonne(h, ABONNEMENTS_MONO_VISU);
        return 0;
    case WM_COMMAND:
        if (LOWORD(w) == MV_CHOIX_CAPTEUR) {
            Choix(l);
        } else if (LOWORD(w) == MV_AFFICHE_VALEURS) {
            // MV_AFFICHE_VALEURS draws the values straight onto a window DC outside WM_PAINT, so
            // the frame is not redrawn.
            HDC dc = GetDC(h);
            Valeurs(h, dc);
            ReleaseDC(h, dc);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        Des_Rectangle_pl(dc, RECT{5, 5, 190, 120}, GRIS_CLAIR, 5, 15);
        Des_Rectangle_pl(dc, RECT{10, 10, 185, 115}, JAUNE_PALE, 10, 15);
        Valeurs(h, dc);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        return 0;
    case WM_DESTROY:
        // The shared handle is cleared only while it still names this window, so a newer view made
        // before this one is destroyed keeps its handle.
        if (hWndMonoVisu == h) hWndMonoVisu = nullptr;
        Desabonne(h);
        return 0;
    default:
        return DefWindowProcA(h, m, w, l);
    }
}
