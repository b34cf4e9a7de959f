# Tide objects of the controller: building and deleting the tide components of
# the levelling sensors and the texts of the tide result file are Win32-free;
# the controller's tide commands belong to the program.
tv_pure_library(tv_maree_objets ${CMAKE_CURRENT_LIST_DIR}/maree_objets.cpp)
target_link_libraries(tv_maree_objets PUBLIC tv_records tv_tide tv_maree_simulation)

if(TV_WINDOWS)
  target_sources(tarvane_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/maree_controleur.cpp)
endif()
