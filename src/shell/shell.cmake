list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/handoffcodec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowlayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keytable.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/messageboxprompter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/splashwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mainwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mainwindowframe.cpp
    ${CMAKE_CURRENT_LIST_DIR}/application.cpp)
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/framefeature.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lifecycle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startpage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browsingcore.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/actionmenus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/statusbar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowplacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowkeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/splitterhandle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/assembly.cpp)
