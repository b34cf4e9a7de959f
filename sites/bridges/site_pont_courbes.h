// Curves of a bridge-site window: the curve lists of the four display kinds,
// the point feed at each display period, the marking of a frozen rack's first
// point, and the move along the time axis after each drawing.  The drawing
// itself uses Segment_Graphe (site_pont_graphe.h).
// Win32-free.
#pragma once
#include <cstdint>
#include <memory>

#include "sites/bridges/site_pont.h"
#include "sites/bridges/site_pont_graphe.h"

constexpr int COURBES_PAR_GENRE = 14;  // curves drawn per display kind
constexpr int COURBES_PLACES = 20;
constexpr int COURBES_POINTS = 368;    // point slots, 0..360 used

struct PointCourbeSite {
    double position;
    double valeur;
};

struct CourbeSite {
    PointCourbeSite points[COURBES_POINTS];
    uint32_t couleur;
    char heure[10];  // clock text of the last drawing (curve 0 of a kind)
};

struct EntreeListeCourbe {
    int32_t capteur;  // 1-based slot, 0 = none
    int32_t actif;
    char nom[20];
    int32_t type;
    char canal[4];    // "A" or "B" for types 13 and 60
};

// The curves of the site's network (the window shows no other).
struct CourbesSite {
    CourbeSite genre[5][COURBES_PLACES];        // kinds 1..4 used
    int32_t nombre[5];                          // entries stored per kind
    EntreeListeCourbe liste[5][COURBES_PAR_GENRE + 1];  // entries 1..14
    int32_t candidats[5];                       // curves found per kind, also past 14
    int32_t defilement;                         // Defilement_Graphe
    int32_t sens;                               // Sens_defilement_graphique (0 or 1)
};

// Colour of curve c (0..13); 0 beyond.
uint32_t Couleur_Courbe_Site(int c);

// Allocation (about 0.6 MB) with every point empty, the colours set and the
// lists cleared.  Null when memory runs out.
std::unique_ptr<CourbesSite> Alloue_Courbes(int32_t sens);

// Every point of every curve empty again (a change of time base) and the
// point feed back to its start.
void Vide_Courbes(CourbesSite& c, int32_t sens);

// The lists, from the site network's sensors: levelling sensors in every
// kind, two-temperature sensors in kind 4, crack meters in kinds 1..3 (A then
// B), each only with its channel present where the profile tests it; a
// crack meter taken as an on-off input gives none.
void Construit_Listes(CourbesSite& c, const SitePont& e, const EntreesSite& in);

// One point of every listed curve, written where the next point goes (point 0
// in direction 0, point 359 in direction 1).  Nothing while the site is
// inactive.
void Ajoute_Point(CourbesSite& c, SitePont& e, const EntreesSite& in);

// A frozen rack's display period: point 0 of every listed curve is empty.
void Marque_Premier_Point(CourbesSite& c, int rack);

// After a drawing (site active): every listed curve moves one place along
// the time axis.
void Deplace_Courbes(CourbesSite& c);

// Value a point of kind k would take for the list entry (exposed for the
// tests and for a window that shows the newest values).
double Valeur_Point(SitePont& e, const EntreesSite& in, int genre, const EntreeListeCourbe& l,
                    int slot, int32_t sens);
