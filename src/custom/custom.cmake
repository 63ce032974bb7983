list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/languagechoicedialog.cpp)
