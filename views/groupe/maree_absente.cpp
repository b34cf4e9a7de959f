// Built when the program has no tide model: no component ever exists.
#include "views/groupe/maree_groupe.h"

bool Effet_Composante_Maree(uint32_t, const Date_Maree&, double& effet) {
    effet = 0.0;
    return false;
}
