// What the group view reads of the hydraulic synoptic: the state of one
// symbol of a network's synoptic.  The synoptic installs the reader once its
// symbol tables exist; until then (or without a synoptic) no symbol has a
// state.
#pragma once

// Returns Position_Bitmap.etat of symbol `element` of network `reseau`.
extern int (*Lecture_Etat_Synoptique)(int reseau, int element);
