# Recording: the daily result file, the state file "korvin.log" with the error
# log, and the file choosers.  The texts and names are Win32-free and built
# natively too; the file handling is the program's.
tv_pure_library(tv_enregistrement
  ${CMAKE_CURRENT_LIST_DIR}/fichier_resultat_texte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fichier_log_texte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/choix_fichier_noms.cpp
  ${CMAKE_SOURCE_DIR}/views/groupe/reglages_sauvegarde.cpp
)
target_link_libraries(tv_enregistrement PUBLIC tv_core)

if(TV_WINDOWS)
  target_sources(tarvane_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/fichier_resultat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fichier_log.cpp
    ${CMAKE_CURRENT_LIST_DIR}/choix_fichier.cpp
  )
  target_link_libraries(tarvane_app PUBLIC tv_enregistrement comdlg32)
endif()
