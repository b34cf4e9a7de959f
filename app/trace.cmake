# Traced writes, text and number helpers, digital output card.
target_sources(tv_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/texte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nombres.cpp
)

if(TV_WINDOWS)
  target_sources(tarvane_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/trace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/carte_es.cpp
  )
endif()
