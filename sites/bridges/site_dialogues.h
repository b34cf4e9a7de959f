// Dialogs of the bridge-site windows: the offset and threshold dialogs (one
// procedure over the profile's field table, so both sites share it) and the
// About box.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "core/ini_modifie.h"
#include "sites/bridges/site_pont.h"

// Writes the keys of one "Valider" into the site file, whole or not at all;
// false when the file does not hold them, the operator told (the dialog owns
// the box).
using EcrivainReglages = std::function<bool(HWND dialogue, const std::vector<CleIni>& cles)>;

// Runs the offset or threshold dialog of template `modele` on the engine's
// record, modally, owned by `fenetre`; the caller has taken the modal guard.
// Each "Valider" writes the keys of the boxes the operator changed through
// `ecrit`, and puts the values in use once they are written; closing writes
// nothing.  -1 when the template is missing; DIALOGUE_NON_OUVERT
// (core/porte.h), the record unchanged, when no operator asked for it.
INT_PTR Ouvre_Dialogue_Site(HWND fenetre, SitePont& moteur, GenreDialogue genre, const char* modele,
                            const EcrivainReglages& ecrit);

// The About box of template `modele`, with the modal guard.
void A_Propos_Site(HWND fenetre, const char* modele);

// Control ids shared by the site templates.
constexpr int SITE_DLG_SORTIR = 1;
constexpr int SITE_DLG_FERMER = 2;
constexpr int SITE_DLG_VALIDER = 3;
constexpr int SITE_DLG_RAZ = 4;
constexpr int SITE_DLG_DATE = 1092;
constexpr int SITE_DLG_ANNULER = 1093;
