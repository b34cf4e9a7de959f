// Messages of the program's own: failures it reports for which the
// established text catalogue has no slot.  Same form as the catalogue (one
// table of slots per language, resource "MessagesProgramme"), so every
// operator message comes from the language tables.
#pragma once

enum MessageProgramme {
    MSG_MEMOIRE_INSUFFISANTE = 0,
    MSG_INSTRIO_OUVERTURE = 1,
    MSG_SYNOPTIQUE_DISPOSITION = 2,
    MSG_SYNOPTIQUE_FOND = 3,
    MSG_DUREE_VIDANGE_REFUSEE = 4,
};

// Text of `id` in the current language; a language without a table of its
// own shows the English texts, and French is the last resort.  Never null.
const char* Texte_Programme(MessageProgramme id);
