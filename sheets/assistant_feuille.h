// Rules of the four-page sheet wizard that need no window: what the pages
// enable, what their commands do to the sheet record, how offsets and other
// reals are read from and shown in their fields.
//
// The pages work directly on the slot Feuille_Courante names; every function
// here takes that record so that the rules run natively in the tests.
#pragma once
#include <string>

#include "core/lecteur_ini.h"
#include "sheets/feuilles.h"

// Points per axis with at least one used term, computed when page 1 moves on
// and read by page 2.
extern int Nb_Points_Par_Axe[NB_AXES];

// A term is used when its network and sensor are both set.
bool Terme_Utilise(const SensorTerm& t);
// Used terms of point p over its three axes.
int Termes_Utilises(const SheetRecord& f, int p);

// ---------------------------------------------------------------------------
// Page 1.

// "SUIVANT >>": every point 1..NB_POINTS-1 has a used term and, for a sheet of
// 2 points or fewer, the last point too.
bool Suivant_Points_Permis(const SheetRecord& f);
// "NOUVEAU POINT" and "COPIER POINT": both points on display have a used term.
bool Ajout_Points_Permis(const SheetRecord& f, int haut, int bas);

// A real typed into a field for a key of the sheet file (an offset, a 2-D
// threshold, a slab coordinate, the radius): read whole (Lit_Saisie_Bornee,
// core/lecteur_ini.h: a decimal comma, a unit, an empty field or a number
// beyond a double is none) within the key's bounds (fichier_feuille.h),
// then taken as the file keeps it (Valeur_Fichier_Feuille), so that the next
// start reads the value in use.  False, v untouched, for a text refused.
bool Lit_Reel_Champ(const std::string& texte, Bornes bornes, double& v);
// A real as the fields show it: the shortest text that reads back as the
// value (Texte_Reel_Court), "0.0" for zero, so that a field shown and read
// back without a change leaves the value as it was.
std::string Texte_Reel_Champ(double v);

// The sensor chosen for term t of point p's axis a (network 0 for none):
// nb_termes follows, network, sensor and the two texts are stored; an empty
// term gets empty texts.
void Choisit_Capteur(SheetRecord& f, int p, int a, int t, int reseau, int capteur, const char* nom,
                     const char* libelle);

// Appends an empty point (new) or a copy of the last one (copy); false, with
// nothing changed, at 39 points.  A copied term keeps its sensor's two texts,
// so that the sheet file names the same sensor.
bool Ajoute_Point(SheetRecord& f);
bool Copie_Dernier_Point(SheetRecord& f);
// Clears the last point and drops it; false, with nothing changed, at 2
// points or fewer.
bool Supprime_Dernier_Point(SheetRecord& f);
// Empties point p (offsets 0, every term empty with sign +1).
void Vide_Point(SheetRecord& f, int p);

// "SUIVANT >>" of page 1: drops an empty lower point on display, then fills
// Nb_Points_Par_Axe.
void Termine_Points(SheetRecord& f, int bas);
void Compte_Points_Par_Axe(const SheetRecord& f, int (&nb)[NB_AXES]);

// Upper point after a paging request of the point scroll bar (SB_LINEUP ...);
// `position` is the thumb's position (the lower point) of SB_THUMBPOSITION.
int Point_Haut_Apres_Defilement(int haut, int nb_points, int requete, int position);

// ---------------------------------------------------------------------------
// Page 2.

// Radio rows offered: 5 when some axis has more than 2 points (natures 4 and
// 5 offered), 3 otherwise.
int Rangees_Natures(const int (&nb)[NB_AXES]);
// Axes the computation-axis list offers for a nature.
bool Axe_Offert(int nature, int nb_points_axe);
// A point number chosen in a list: 1..NB_POINTS, 0 for anything else.
int Point_Choisi(const SheetRecord& f, const std::string& texte);
// "SUIVANT >>" for the natures that need points: points the sheet has
// (1..NB_POINTS; the file's reader refuses any other).
bool Plan_Reference_Permis(const SheetRecord& f);
// The two points of a reference line must be set and different: a line
// through one point has no direction.
bool Droite_Reference_Permise(const SheetRecord& f);
// Reference points page 1 has since removed (beyond NB_POINTS) are unset,
// so that page 2 asks for them again.
void Oublie_Points_Retires(SheetRecord& f);
// The points of a mean (or of the mean plane's choice) that the sheet still
// has, counted again: page 1 may have dropped some, and a count that is not
// the list's would be written as a mean the file's reader refuses.
void Recompte_Points_Moyenne(SheetRecord& f);
// Page 2 opens a mean on "TOUS" when it takes every point (or none yet);
// otherwise on the sheet's own choice of points, which "SUIVANT >>" keeps.
bool Moyenne_Sur_Tous(const SheetRecord& f);
// "SUIVANT >>" of page 2.
void Termine_Traitement(SheetRecord& f, int nature, bool tous);
// "<< PRECEDENT" of page 2: a nature other than the mean forgets the choice
// of mean points.
void Retour_Traitement(SheetRecord& f);

// ---------------------------------------------------------------------------
// Page 3.

// The plane's two axes (columns 0 and 1): the axes other than AXE_CALCUL in
// increasing order.
int Axe_Colonne(int axe_calcul, int colonne);
// The slab has a right-angled corner between distinct vertices (exact test).
bool Dalle_Angle_Droit(const SheetRecord& f);
// Colour of a colour-list name, 0 and false for another text.
bool Couleur_Nommee(const std::string& nom, uint32_t& couleur);
// Name of a colour value ("Rouge" when it is none of the four).
const char* Nom_Couleur(uint32_t couleur);
// "SUIVANT >>" of page 3: the fields of the other representations are
// cleared; the thresholds are kept for the point cloud only.
void Termine_Graphique(SheetRecord& f, int type, double seuil_bas, double seuil_haut);

// ---------------------------------------------------------------------------
// Page 4.

// The chosen file fits the sheet's path and the save's name buffer.
constexpr int TAILLE_NOM_SIMPLE = 64;
bool Nom_Sauvegarde_Admis(const std::string& chemin, const std::string& nom);
// "<< PRECEDENT" of page 4.
void Retour_Reference(SheetRecord& f);
