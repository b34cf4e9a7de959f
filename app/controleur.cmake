# The controller: start-up, command shell and quit (frame.cpp, listed in
# app/CMakeLists.txt), the acquisition cycle, and the channel conversion with
# the cycle plan, which are Win32-free and also built natively.
tv_pure_library(tv_controleur
  ${CMAKE_CURRENT_LIST_DIR}/conversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acquisition_plan.cpp
)
target_link_libraries(tv_controleur PUBLIC tv_records tv_tables_etalonnage)

if(TV_WINDOWS)
  target_sources(tarvane_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/acquisition.cpp)
endif()
