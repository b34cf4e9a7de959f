// Window procedures of the windows that are built, one per row of
// core/liste_fenetres.h; each is named in its row of the window table.
#pragma once
#include <windows.h>

#include "core/liste_fenetres.h"

#define PROCEDURE_FENETRE(classe, procedure, ...) LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
#define PROCEDURE_EN_ATTENTE(...)
LISTE_FENETRES(PROCEDURE_FENETRE, PROCEDURE_EN_ATTENTE)
#undef PROCEDURE_FENETRE
#undef PROCEDURE_EN_ATTENTE
