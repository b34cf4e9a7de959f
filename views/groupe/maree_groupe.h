// Tide effect of a tide component, reached through its reference handle.
// Win32-free.
#pragma once
#include <cstdint>

#include "views/groupe/statistiques.h"

// Direct then indirect effect of the component (radians for a tilt); false
// when the handle holds no component (the controller did not build it, or
// the program is built without the tide model), the effect then being 0.
bool Effet_Composante_Maree(uint32_t composante, const Date_Maree& date, double& effet);
