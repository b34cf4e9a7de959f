// The elements of the hydraulic synoptic: the layout file "BMP_POS.INI" read
// into one copy per network and bound to that network's valves and sensors,
// the level selectors of the drain/fill systems, the state of each element and
// the picture that shows it, and the check of the background picture file.
// Win32-free: the file is read through a callback, the window draws.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/faute_lecture.h"
#include "core/lecteur_ini.h"
#include "core/records.h"

// One symbol or hover point of the diagram.
struct Position_Bitmap {
    int32_t x;
    int32_t y;
    char nom[16];
    char libelle[16];
    int32_t etat;
    int32_t etat_affiche;
    int32_t type;
    int32_t groupe;
    int32_t vanne;
};

// Room of the element tables: entries 1..59 of networks 1..15.
constexpr int SYN_MAX_POSITIONS = 59;
// Bound of an element's X and Y: far beyond any screen, and small enough that
// a symbol's zone and hover square are computed within an int.
constexpr int SYN_MAX_COORDONNEE = 1 << 20;
constexpr int SYN_MAX_RESEAUX = 15;
constexpr int SYN_COPIES = SYN_MAX_RESEAUX + 1;
constexpr int SYN_ENTREES = SYN_MAX_POSITIONS + 1;

extern Position_Bitmap Table_Positions_Bitmap[SYN_COPIES][SYN_ENTREES];
extern int Nb_Positions;
// Network copies that hold elements (Nb_Reseaux bounded by the table).
extern int Nb_Copies;

// Valve-group state table, [network * 10 + group].
constexpr int SYN_TAILLE_GROUPES = SYN_COPIES * 10;
extern int32_t Etat_Groupes[SYN_TAILLE_GROUPES];
inline int32_t& Etat_Groupe(int n, int g) {
    return Etat_Groupes[n * 10 + g];
}

// What the reading found wrong: the counts were bounded (the rest of the file
// is still used), values were refused, or the file has no count.  Empty when
// the file fits.
struct RapportDisposition {
    bool def_trop_grand = false;   // DEF above 59: entries 1..59 kept
    bool trop_de_reseaux = false;  // more than 15 networks: copies 1..15
    bool sans_def = false;         // no [FIN] DEF: no element at all
    int def_lu = 0;
    // The last element the file describes (the highest section 1 to 59 with
    // a key; entries may be left out below it, the level selectors sit at
    // fixed ones), and whether it is not DEF: DEF names elements the file
    // does not have, or the file's last ones are left out.
    int dernier_element = 0;
    bool compte_different = false;
    // Number keys ("section/key") refused by the reading of the installation
    // files: no integer, a negative DEF, a coordinate beyond
    // +-SYN_MAX_COORDONNEE.  They take 0.
    std::vector<std::string> illisibles;
};
// The fault naming the file (`chemin`) and the keys of `illisibles`; no
// fault when there are none.
FauteLecture Faute_Illisibles_Disposition(const RapportDisposition& r, const std::string& chemin);
// The fault of a layout without its count (no [FIN] DEF): nothing of it is
// drawn.  No fault when the count is there.
FauteLecture Faute_Sans_Elements(const RapportDisposition& r, const std::string& chemin);

// The fault of a count that disagrees with the elements described (DEF=20
// with 12 elements), naming the file, DEF and the last element described;
// no fault when they agree or there is no count.
FauteLecture Faute_Compte_Disposition(const RapportDisposition& r, const std::string& chemin);

// Sets every entry of every copy to its start values.
void Initialise_Positions();
// Reads the layout and binds every copy n to network n's own valves (the last
// valve of that network carrying the element's type) and sensors (a name
// network n does not have leaves the copy's name empty).
RapportDisposition Lit_Disposition(const LecteurIni& lire, NetworkRecord* const* reseaux,
                                   int nb_reseaux);

// The level selectors of the drain/fill systems sit at fixed entries: 45 and
// 46 of network 1's copy (VR1), 47 and 48 of network 4's (VR2).
struct SelecteursVR {
    int reseau;
    int entree[2];
};
constexpr SelecteursVR SELECTEURS_VR[2] = {{1, {45, 46}}, {4, {47, 48}}};
// Whether entry e of copy n is a level selector of the layout (types 31 to
// 34): the alarm evaluation reads no position from anything else.
bool Selecteur_Present(int n, int e);
// The layout faults of the networks that declare a drain/fill system
// (vidange_remplissage 1) while the layout has no level selector at their
// entries: one fault per such network, naming the file (`chemin`).
std::vector<FauteLecture> Fautes_Selecteurs(NetworkRecord* const* reseaux, int nb_reseaux,
                                            const std::string& chemin);

// Selector position 1..16 of a voltage, 0 when no window holds it.
// `vr1`: the selector of VR1 (types 33, 34), else that of VR2 (31, 32).
int Position_Selecteur(double tension, bool vr1);

// Group code of valve states (9, 12, 15 for 1, 2, 3; other states add
// nothing), as the library sums them.
int32_t Code_Groupe(const int32_t* etats, int nombre);

// Group of the valve symbol of a drain/fill element type, 0 for other types.
int Groupe_Vannes_Element(int32_t type);

// Drain/fill mode: new state of an element from the group codes of network n
// and the two selector voltages of rack 1 (A input of channel 2 for VR1, of
// channel 3 for VR2).  Returns the state (unchanged when nothing applies).
int32_t Etat_Element_VR(const Position_Bitmap& e, int n, const NetworkRecord& reseau,
                        double tension_vr1, double tension_vr2);

// Circuit pressure state (circulation mode): 2 within [mini, maxi), 1 below,
// 3 above; `actuel` when the pressure equals the maximum, is not read yet,
// or the band cannot judge it.
int32_t Etat_Pression(double pression, double mini, double maxi, int32_t actuel);

// Picture of an element of network copy n: resource name and vertical
// offset; null when nothing is drawn.  A circulation valve (type 1) not bound
// to a valve of its own network has no state to show and draws nothing; the
// other valve symbols show the state of their valve group.
struct Symbole {
    const char* bitmap;
    int decalage;
};
bool Symbole_De_Vanne(int32_t type);
Symbole Symbole_Element(const Position_Bitmap& e, int n);
// Whether copy n draws the symbol of entry e (networks 1..Nb_Copies in
// `reseaux`).  Every copy of the elements that are no valve.  A circulation
// valve (type 1): a copy bound to a valve of its own network.  A valve-group
// symbol (types 7 to 10, 15 to 18, 41, 42): a copy whose network has valves
// in that group, within the networks the type is drawn for (17, 18 and 41
// network 1 only, 42 network 4 only), since its state is that group's.  In
// circulation mode only the first such copy in network order, so that no
// network's copy hides another's live valve at the same place; in drain/fill
// mode every such copy, in network order (the last one drawn stays in view).
bool Copie_Montre_Symbole(int n, int e, NetworkRecord* const* reseaux, bool circulation);

// Zone redrawn for a changed element.
struct ZoneSyn {
    int gauche, haut, droite, bas;
};
inline ZoneSyn Zone_Element(const Position_Bitmap& e) {
    return {e.x, e.y, e.x + 37, e.y + 31};
}

// The hover point under (x, y): first copy n, entry e whose 30 x 30 square
// holds the point, of type 0 and bound to a sensor of that network.  Returns
// n * 10000 + e, or 0.
int Element_Sous_Pointeur(int x, int y);

// Background picture: where a Windows bitmap file's parts lie, after checking
// the signature, the headers, the colour table and the pixel size against the
// file's length.
struct FormatBMP {
    size_t debut_info = 0;   // the information header (after the file header)
    size_t taille_info = 0;  // header + colour table
    size_t debut_pixels = 0;
    size_t taille_pixels = 0;
    int32_t largeur = 0, hauteur = 0;
    int bits = 0;
};
bool Verifie_BMP(const uint8_t* octets, size_t taille, FormatBMP& f);
