// What the rack view and the valve-module view decide without a window: the
// look of a raw value cell, the rack chosen by the scroll bar or by typing,
// the valve output word a lever press writes, and the single-shot rack
// commands (acknowledge, frozen values).
//
// Win32-free.
#pragma once
#include <cstdint>

#include "platform/instrio32_records.h"

// Looks of a value cell of the rack view.
enum AspectCellule {
    ASPECT_NON_DESSINE = 0,  // outside every interval: the cell keeps what it showed
    ASPECT_AUCUN,            // blue box, 0.000 in dark grey (channel off)
    ASPECT_VIDE,             // light grey box, 0.000 in dark grey (no channel)
    ASPECT_SIMPLE,           // light grey box, value in dark grey
    ASPECT_ALARME,           // red box, value in yellow
    ASPECT_AVERTISSEMENT,    // orange box, value in black
    ASPECT_PRUDENCE,         // olive box, value in black
    ASPECT_BON,              // green box, value in black
    ASPECT_DECLENCHE         // yellow box, value in black (rack tripped)
};

// COLORREF values (0x00BBGGRR) of a look.
struct CouleursAspect {
    uint32_t fond;
    uint32_t texte;
};
CouleursAspect Couleurs_Aspect(AspectCellule a);

// Look of the cell of a running rack's channel of `type`: row B or A, drawn by
// a paint or by the acquisition refresh, on a RINKA rack (channel 1 of type
// 70) or not, for the raw value v in volts.
AspectCellule Aspect_Cellule(int type, bool ligne_b, bool peinture, bool rack_rinka, double v);

// Rack chosen by a scroll message: `code` one of the SB_ codes (0 line up,
// 1 line down, 2 page up, 3 page down, 4 thumb position, others keep),
// `position` the bar's current position, `pouce` the thumb position carried.
// Returns the rack to show; `lire` is true when it lies in 1..59 (read and
// shown), false when it was only pulled back within 1..59.
int Rack_Defilement(int code, int position, int pouce, int nb_racks, bool& lire);

// Rack chosen by typing (the field read at every change of its text),
// `courant` the rack shown.  The text is read whole (Lit_Numero_Tape,
// core/nombres.h): a whole number out of 1..min(N, 59) is pulled back within
// it and `corrige` is set (the field is to be rewritten); a text that is no
// whole number ("1,5", "2 x", "abc") keeps the rack shown, sets `corrige`
// and `refuse` (the operator is told); a blank field keeps the rack shown
// while he types.
int Rack_Tape(const char* texte, int nb_racks, int courant, bool& corrige, bool& refuse);

// Racks a view can show.
constexpr int MAX_RACKS_AFFICHES = 59;

// The rack index a view may show: 1..min(N, 59), else 0 (nothing).
bool Rack_Affichable(int rack, int nb_racks);

// Output word after a lever press on valve module field `masque`: the bits
// of the mask take those of the valve words every valve command uses
// (MOT_VANNE_OUVERTE to open, MOT_VANNE_FERMEE to close), the others stay.
int32_t Mot_Sortie_Vanne(int32_t sortie, uint32_t masque, bool ouvert);

// Valve button states.
constexpr int BOUTON_FERME = 1;
constexpr int BOUTON_OUVERT = 2;
// Button state of module i (1..8) read back from the output word: the field
// of the open word (1) OUVERT, of the closed word (2) FERME, anything else
// keeps `actuel`.
int Etat_Bouton_Sortie(int32_t sortie, uint32_t masque, int i, int actuel);

// The automatic valve sequence holds the valves: both flags set.
bool Sequence_Automatique(int32_t mode_auto_vannes, int32_t circulation_en_cours);

// A rack command that must go out once: the code is set, the rack written,
// and the output code put back, so that later writes carry only the outputs.
template <class Ecrire>
void Ecrit_Commande_Ponctuelle(RackRecord& r, int32_t code, Ecrire ecrire) {
    r.Commande = code;
    ecrire();
    r.Commande = COMMANDE_SORTIES;
}
