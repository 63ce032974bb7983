list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/internetchoices.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/internetoptionsdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/internetoptionsfeature.cpp)
