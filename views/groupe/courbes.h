// Curve store of the group view: per network, 95 groups of eight curves of
// 368 points; how the acquisition ticks feed it (append, gap mark, scroll),
// how it is emptied, and which segments the graph draws.
//
// Win32-free.  A colour is a COLORREF value (red in the low byte).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "views/groupe/familles.h"

constexpr int NB_POINTS_COURBE = 360;       // points across the graph
constexpr int NB_POINTS_BLOC = 368;         // 360 receives the oldest point in mode 0
constexpr double POINT_VIDE = 10000.0;      // empty point, and gap value

constexpr uint32_t Couleur_RGB(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
           (static_cast<uint32_t>(b) << 16);
}

struct Point_Courbe {
    double t1;  // position in display periods, drawable when 0 < t < 360
    double y1;  // first quantity minus its zero reference
    double t2;
    double y2;  // second quantity minus its zero reference
};

struct Bloc_Courbe {
    Point_Courbe point[NB_POINTS_BLOC];
    uint32_t couleur;
    char texte_heure[10];  // time under the newest end (curve 0 of a group)
};

typedef Bloc_Courbe Groupe_Courbes[NB_COURBES_MAX];

// Historique_Courbes[network][group][curve], networks 0..network count.
extern Groupe_Courbes* Historique_Courbes[TAILLE_TAB_RESEAUX];
extern int Nb_Reseaux_Courbes;

// Graph geometry (client pixels).
constexpr int ORIGINE_X_GRAPHE = 276;
constexpr int ORIGINE_Y_GRAPHE = 329;
constexpr int HAUTEUR_GRAPHE = 249;
constexpr int LIGNE_HAUTE = 78;

// Default colour of curve c (0..7) and of RINKA channel k (0..19).
uint32_t Couleur_Courbe(int c);
uint32_t Couleur_Canal_RINKA(int canal);

// Allocation with every point empty and the default colours; false when memory
// runs out or nb_reseaux is outside 0..MAX_RESEAUX.
bool Alloue_Historique(int nb_reseaux);
void Libere_Historique();

// Empties every point of groups 0..dernier_groupe of every network (colours,
// labels and slots stay).
void Vide_Courbes(int dernier_groupe);

// Append of the current values (one display period) to every group of the
// network that has a sensor.  sens: scrolling mode 0 (newest point at index 0)
// or 1 (newest at 359).  RINKA curves take the values of the sensor bound to
// their slot, so the rank of a sensor among the RINKA sensors is its curve.
void Ajoute_Point(int reseau, int sens, const char* const prefixes_rinka[NB_CANAUX_RINKA]);
// Gap mark at point 0 of every bound curve of the network's standard groups
// (rack 0: nothing).
void Marque_Trou(int reseau, int rack);
// Moves every bound curve of the network one point (mode 0 towards the old
// end at 360, mode 1 towards index 0).
void Defile_Courbes(int reseau, int sens);

// One segment of the graph, ends in client pixels.
struct Segment_Courbe {
    int x1, y1, x2, y2;
    uint32_t couleur;
};

// Rows of a value on the graph: above the scale on row 78, below on 329, the
// maximum exactly on 79.
int Ligne_Valeur(double v, double min, double max, double echelle);
// The segment from a to b of quantity grandeur (0 or 1), or false when it is
// not drawn (empty or zero end, outside 0 < t < 360, both ends off the same
// side of the scale).
bool Segment_Entre(const Point_Courbe& a, const Point_Courbe& b, int grandeur, double min,
                   double max, Segment_Courbe& s);

// Every segment of the shown group g of a network, in drawing order (point by
// point, then curve by curve).  For the RINKA group 70 the curves are those of
// the selected sensor (capteur_rinka, 1-based) in the channels of section
// (1..4): X, Y, Z for quantity 0, A, T for quantity 1.  Scale: min and max of
// the quantity shown.  Returns false when g is not a drawn group.
bool Segments_Groupe(int reseau, int g, int grandeur, double min, double max, int capteur_rinka,
                     int section, const std::function<void(const Segment_Courbe&)>& trace);

// Label of tick k (0..6) of the time axis: k x S / 6 with S the time base in
// the unit shown, followed by blanks that keep the labels apart; empty outside
// the ranges (plage_max 100000, or 10000 after a unit switch).
std::string Etiquette_Axe_Temps(int k, double base_temps, int base_heure, double plage_max);

// Display period in acquisition ticks: 360 points per time base.
uint32_t Periode_Affichage(double base_temps, int periode_rack, int nb_racks_actifs);
