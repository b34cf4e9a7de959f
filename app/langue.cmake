# Language tables: the slot splitting is Win32-free and also built natively.
tv_pure_library(tv_langue ${CMAKE_CURRENT_LIST_DIR}/langue_decoupe.cpp)
if(TV_WINDOWS)
  target_sources(tarvane_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/langue.cpp)
endif()
