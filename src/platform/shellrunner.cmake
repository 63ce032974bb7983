list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/desktopshellrunner.h
    ${CMAKE_CURRENT_LIST_DIR}/desktopshellrunner.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/qtfiledialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/qtfiledialogs.cpp)
