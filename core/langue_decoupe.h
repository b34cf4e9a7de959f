// Splitting of a language table into text slots.  Win32-free so that the
// byte-level rules can be checked natively.
#pragma once
#include <cstddef>

constexpr int NB_SLOTS_TABLE = 100;
constexpr int TAILLE_SLOT = 256;
// The program's own messages ("MessagesProgramme") outgrew the catalogue's
// hundred slots; their table alone holds more.
constexpr int NB_SLOTS_PROGRAMME = 400;

// Writes the TAB-ended texts of `donnees` into slots 0, 1, 2, ... of `table`.
// Every slot the data reaches receives exactly its text, zero-terminated (an
// empty field empties its slot); the slots after the last field are left as
// they were, so a shorter table in another language only overrides the texts
// it has.  Bytes after the last TAB form one more field.  Texts longer than
// TAILLE_SLOT - 1 are cut and fields past `nb_slots` are ignored, so a
// damaged resource cannot write outside the table.
// Returns the number of slots written.
int Decoupe_Table_Textes(const char* donnees, std::size_t taille, char (*table)[TAILLE_SLOT],
                         int nb_slots = NB_SLOTS_TABLE);
