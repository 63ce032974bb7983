list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pagelinks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pageengine.h)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/webenginepageengine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pageprinter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/findbar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aboutdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/propertiesdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagecommandsfeature.cpp)
