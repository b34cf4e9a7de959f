// The hidden controller window: start-up, clock, commands and quit.
#pragma once
#include <windows.h>
#include <cstdint>

// 1 once the controller is created.
extern int32_t Fenetre_Principale_Creee;

// The clock step run every 250 ms (and by painting without the day test).
void Mise_A_Jour_Horloge(bool test_jour);
