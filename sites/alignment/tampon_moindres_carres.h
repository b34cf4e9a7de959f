// The one least-squares workspace of the program, shared by the alignment-site
// windows: each window reserves it at its creation and releases it at its
// destruction; it lives while either window does, so that closing one window
// never takes the workspace from under the other.
#pragma once
#include "sites/alignment/moindres_carres.h"

// Commits the zero-filled block on the first reservation, counts the others;
// sets Tampon_Moindres_Carres and returns it (null when memory runs out).
TamponMoindresCarres* Reserve_Tampon_Moindres_Carres();
// Counts a release; the last one frees the block and clears the pointer.
void Libere_Tampon_Moindres_Carres();
