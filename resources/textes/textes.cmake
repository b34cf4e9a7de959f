# Builds one language table resource from its slot file:
#   cmake -DSOURCE=fr/D1.txt -DSORTIE=fr_D1.bin -DICONV=/usr/bin/iconv -P textes.cmake
# The slot file is UTF-8, one "NN<TAB>origin<TAB>"text"" line per slot; the
# output is the texts in slot order, each ended by one TAB, in Windows-1252.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE SORTIE ICONV)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "textes.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${SOURCE}" contenu)
# Texts may hold ';', '[' or ']', which CMake lists treat specially: park them
# on control characters that no text holds.
string(ASCII 1 POINT_VIRGULE)
string(ASCII 2 CROCHET_OUVRANT)
string(ASCII 3 CROCHET_FERMANT)
string(ASCII 13 RETOUR_CHARIOT)
string(ASCII 10 SAUT_LIGNE)
string(ASCII 9 TAB)
string(REPLACE ";" "${POINT_VIRGULE}" contenu "${contenu}")
string(REPLACE "[" "${CROCHET_OUVRANT}" contenu "${contenu}")
string(REPLACE "]" "${CROCHET_FERMANT}" contenu "${contenu}")
string(REPLACE "\r" "" contenu "${contenu}")
string(REPLACE "\n" ";" lignes "${contenu}")

set(attendu 0)
set(sortie "")
set(numero_ligne 0)
foreach(ligne IN LISTS lignes)
  math(EXPR numero_ligne "${numero_ligne} + 1")
  if(ligne STREQUAL "" OR ligne MATCHES "^#")
    continue()
  endif()
  if(NOT ligne MATCHES "^([0-9]+)\t([a-z]+)\t\"(.*)\"$")
    message(FATAL_ERROR "${SOURCE}:${numero_ligne}: expected NN<TAB>origin<TAB>\"text\"")
  endif()
  set(numero "${CMAKE_MATCH_1}")
  set(origine "${CMAKE_MATCH_2}")
  set(texte "${CMAKE_MATCH_3}")
  math(EXPR numero "${numero} + 0")
  if(NOT numero EQUAL attendu)
    message(FATAL_ERROR "${SOURCE}:${numero_ligne}: slot ${numero} where slot ${attendu} was expected")
  endif()
  if(NOT origine MATCHES "^(quoted|translated|empty|own)$")
    message(FATAL_ERROR "${SOURCE}:${numero_ligne}: unknown origin '${origine}'")
  endif()
  if(origine STREQUAL "empty" AND NOT texte STREQUAL "")
    message(FATAL_ERROR "${SOURCE}:${numero_ligne}: slot marked empty holds a text")
  endif()
  if(texte MATCHES "\t")
    message(FATAL_ERROR "${SOURCE}:${numero_ligne}: a text may not hold a TAB")
  endif()
  string(REPLACE "{CR}" "${RETOUR_CHARIOT}" texte "${texte}")
  # \n and \r are the line feed and the carriage return, as the string
  # table's compiler reads them: a box breaks its line there.
  string(REPLACE "\\n" "${SAUT_LIGNE}" texte "${texte}")
  string(REPLACE "\\r" "${RETOUR_CHARIOT}" texte "${texte}")
  # UTF-8 is never shorter than its Windows-1252 form, so this keeps every
  # slot within its 255 characters (a little too strict with accents).
  string(LENGTH "${texte}" longueur)
  if(longueur GREATER 255)
    message(FATAL_ERROR "${SOURCE}:${numero_ligne}: text longer than 255 characters")
  endif()
  string(APPEND sortie "${texte}${TAB}")
  math(EXPR attendu "${attendu} + 1")
endforeach()

# The program's own messages have a larger table than the catalogue's
# (NB_SLOTS_PROGRAMME, core/langue_decoupe.h).
set(slots_max 100)
if(SOURCE MATCHES "programme\\.txt$")
  set(slots_max 400)
endif()
if(attendu GREATER slots_max)
  message(FATAL_ERROR "${SOURCE}: ${attendu} slots, this table holds at most ${slots_max}")
endif()
string(REPLACE "${POINT_VIRGULE}" ";" sortie "${sortie}")
string(REPLACE "${CROCHET_OUVRANT}" "[" sortie "${sortie}")
string(REPLACE "${CROCHET_FERMANT}" "]" sortie "${sortie}")

file(WRITE "${SORTIE}.utf8" "${sortie}")
execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP1252 "${SORTIE}.utf8"
  OUTPUT_FILE "${SORTIE}" RESULT_VARIABLE resultat ERROR_VARIABLE erreur)
if(NOT resultat EQUAL 0)
  file(REMOVE "${SORTIE}")
  message(FATAL_ERROR "${SOURCE}: a text has a character that Windows-1252 lacks: ${erreur}")
endif()
file(REMOVE "${SORTIE}.utf8")
