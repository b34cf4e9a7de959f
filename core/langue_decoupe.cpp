/*
 * Splits a TAB-separated resource into the slots of a table: field n goes to slot n,
 * zero-terminated, and slots after the last field keep their text.
 */
#include "core/langue_decoupe.h"

int Decoupe_Table_Textes(const char* donnees, std::size_t taille, char (*table)[TAILLE_SLOT],
                         int nb_slots) {
    if (donnees == nullptr || table == nullptr) return 0;
    int slot = 0;
    int position = 0;
    bool champ_ouvert = false;
    for (std::size_t i = 0; i < taille && slot < nb_slots; ++i) {
        const char c = donnees[i];
        if (c == '\t') {
            table[slot][position] = '\0';
            ++slot;
            position = 0;
            champ_ouvert = false;
            continue;
        }
        champ_ouvert = true;
        if (position < TAILLE_SLOT - 1) table[slot][position++] = c;
    }
    // A last field without its TAB is closed here. A trailing TAB leaves champ_ouvert false, so
    // "a\tb" fills 2 slots, while "a\t" fills 1 and adds no empty slot.
    if (champ_ouvert && slot < nb_slots) {
        table[slot][position] = '\0';
        ++slot;
    }
    return slot;
}
