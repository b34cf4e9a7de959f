// Window procedures, one per row of core/liste_fenetres.h; each is named in
// its row of the window table (the procedure of a window without behaviour
// of its own, Procedure_Attente, is core/fenetres.h's).
#pragma once
#include <windows.h>

#include "core/liste_fenetres.h"

#define PROCEDURE_FENETRE(classe, procedure, ...) LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
LISTE_FENETRES(PROCEDURE_FENETRE)
#undef PROCEDURE_FENETRE
