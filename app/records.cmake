# Shared records, the program's own tables and the configuration check.  The
# code is Win32-free, so it is a library of its own that the native tests use
# too; on Windows it is linked into the program, which also imports the
# instrument library.
tv_pure_library(tv_records ${CMAKE_CURRENT_LIST_DIR}/records.cpp)

if(TV_WINDOWS)
  target_link_libraries(tarvane_app PUBLIC instrio32)
endif()
