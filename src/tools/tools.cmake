list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/softlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toollauncher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolicons.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/toolpropertiesdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolseditor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolsfeature.cpp)
