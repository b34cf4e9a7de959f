// Messages of the program's own: failures it reports for which the
// established text catalogue has no slot.  Same form as the catalogue (one
// table of slots per language, resource "MessagesProgramme"), so every
// operator message comes from the language tables.
#pragma once

enum MessageProgramme {
    MSG_MEMOIRE_INSUFFISANTE = 0,
    MSG_INSTRIO_OUVERTURE = 1,
    MSG_ETAT_NON_SAUVEGARDE = 2,
    MSG_ETAT_ENDOMMAGE = 3,
    MSG_VALEUR_HORS_LIMITES = 4,
    MSG_VALEUR_ILLISIBLE = 5,
    MSG_VALEUR_TROP_LONGUE = 6,
    MSG_ZEROS_NON_RESTAURES = 7,
    MSG_TABLE_NON_AUTORISEE = 8,
    MSG_AVERTISSEMENT = 9,
    MSG_CIBLE_POINTS_PLEINS = 10,
    MSG_CIBLE_WPS_MEME_X = 11,
    MSG_FICHIER_SITE_ECRITURE = 12,
};

// Text of `id` in the current language; a language without a table of its
// own shows the English texts, and French is the last resort.  Never null.
const char* Texte_Programme(MessageProgramme id);
