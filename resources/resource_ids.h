// Numeric identifiers of the program's resources.
#pragma once

#define IDI_TTY 105
#define IDI_ALARME 119
#define IDI_DIVERS 120
#define IDI_RACK 402
#define IDI_VUE 404

#define IDM_CONTROLEUR 300
#define IDM_FEUILLE 301

// String table
#define IDS_ERREUR 773
#define IDS_FICHIER_CONFIG_ABSENT 774
