# Result database: the statement and row texts are Win32-free (tv_core, tested
# natively); the ODBC and ADO back-ends and the controller's database commands
# belong to the program.
target_sources(tv_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/colonnes_base.cpp)

if(TV_WINDOWS)
  target_sources(tarvane_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/base_donnees.cpp)
  target_link_libraries(tarvane_app PUBLIC odbc32)
endif()
