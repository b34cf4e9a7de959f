// Dialogs of the bridge-site windows: the offset and threshold dialogs (one
// procedure over the profile's field table, so both sites share it) and the
// About box.
#pragma once
#include <windows.h>

#include "sites/bridges/site_pont.h"

// Runs the offset or threshold dialog of template `modele` on the engine's
// record, modally, owned by `fenetre`.  The caller has taken the modal guard
// and writes the section afterwards.  -1 when the template is missing;
// DIALOGUE_NON_OUVERT (core/porte.h), the record unchanged, when no operator
// asked for it.
INT_PTR Ouvre_Dialogue_Site(HWND fenetre, SitePont& moteur, GenreDialogue genre,
                            const char* modele);

// The dialog procedure, for a dialog prepared with Prepare_Dialogue_Site
// (Ouvre_Dialogue_Site does both).
void Prepare_Dialogue_Site(SitePont* moteur, GenreDialogue genre);
INT_PTR CALLBACK Dialogue_Site_Proc(HWND dialogue, UINT message, WPARAM w, LPARAM l);

// The About box of template `modele`, with the modal guard.
void A_Propos_Site(HWND fenetre, const char* modele);

// Control ids shared by the site templates.
constexpr int SITE_DLG_SORTIR = 1;
constexpr int SITE_DLG_FERMER = 2;
constexpr int SITE_DLG_VALIDER = 3;
constexpr int SITE_DLG_RAZ = 4;
constexpr int SITE_DLG_DATE = 1092;
constexpr int SITE_DLG_ANNULER = 1093;
