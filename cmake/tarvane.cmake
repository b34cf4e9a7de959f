# Helpers shared by every area's CMakeLists.

# tv_pure_library(name sources...): a library of Win32-free code, built in both
# presets.  On Windows it is linked into the program.
function(tv_pure_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(TV_WINDOWS)
    target_link_libraries(tarvane_app PUBLIC ${name})
  endif()
endfunction()

# tv_test(name SOURCES ... LIBS ... [WINDOWS_ONLY] [TIMEOUT s] [LABELS ...]):
# one GoogleTest executable registered with CTest.  Under the windows preset the
# executable runs through the Wine wrapper (CMAKE_CROSSCOMPILING_EMULATOR).
function(tv_test name)
  cmake_parse_arguments(T "WINDOWS_ONLY" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_WINDOWS_ONLY AND NOT TV_WINDOWS)
    return()
  endif()
  set(extra)
  if(TV_WINDOWS AND "tarvane_app" IN_LIST T_LIBS)
    # Window tests need the program's menus, dialogs, bitmaps and texts.
    set(extra $<TARGET_OBJECTS:tarvane_res>)
  endif()
  add_executable(${name} ${T_SOURCES} ${extra})
  if(TV_WINDOWS)
    target_link_libraries(${name} PRIVATE ${T_LIBS} gmock tv_test_main)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(TV_WINDOWS)
    # Window tests need the subsystem to be console so gtest prints.
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  else()
    set_tests_properties(${name} PROPERTIES TIMEOUT 240)
  endif()
  if(TV_WINDOWS AND "tarvane_app" IN_LIST T_LIBS)
    # Program tests share one Wine desktop and one registry: controllers
    # found by class name and the application-directory key would be seen by
    # the other program tests running at the same time.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK programme)
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# tv_bench(name sources... LIBS ...): a benchmark program under bench/.
function(tv_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
