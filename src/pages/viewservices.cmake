# What a page's view does for its user: downloads, sign-in, certificate warnings, permissions,
# zoom, full screen, mail links, the context menu, script dialogs and file choosers.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/viewservices.h
    ${CMAKE_CURRENT_LIST_DIR}/viewdialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/desktopopener.h
    ${CMAKE_CURRENT_LIST_DIR}/maillinks.h
    ${CMAKE_CURRENT_LIST_DIR}/zoomsteps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagemenuplan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloadnaming.cpp
    ${CMAKE_CURRENT_LIST_DIR}/transfermeter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sitepermissions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewtexts.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/viewdialogboxes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktopservicesopener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloaditem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloadswindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloadmanager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fullscreenwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browserservices.cpp)
