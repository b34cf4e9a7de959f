/*
 * Shares one least-squares workspace by counting reservations: the first commits it, later ones
 * only count, and the last release frees it and nulls the published pointer.
 */
#include "sites/alignment/tampon_moindres_carres.h"

#include <windows.h>

namespace {
int reservations = 0;
}

TamponMoindresCarres* Reserve_Tampon_Moindres_Carres() {
    if (reservations == 0) {
        void* bloc = VirtualAlloc(nullptr, sizeof(TamponMoindresCarres), MEM_RESERVE | MEM_COMMIT,
                                  PAGE_READWRITE);
        // Failing, the count stays 0, so the next reservation tries again.
        if (bloc == nullptr) return nullptr;
        Tampon_Moindres_Carres = static_cast<TamponMoindresCarres*>(bloc);
    }
    ++reservations;
    return Tampon_Moindres_Carres;
}

void Libere_Tampon_Moindres_Carres() {
    if (reservations == 0) return;
    if (--reservations == 0) {
        VirtualFree(Tampon_Moindres_Carres, 0, MEM_RELEASE);
        Tampon_Moindres_Carres = nullptr;
    }
}
