list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/apppaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settingslock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/singleinstance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktopopener.h)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/windowactivation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktopservicesopener.cpp)
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/xdglocations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sessionend.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/trayicon.cpp)
