# The Qt WebEngine side of a page: the view adapter and what it does for its user: sign-in,
# certificate warnings, permissions, zoom, full screen, mail links, the context menu, script
# dialogs and file choosers.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/viewservices.h
    ${CMAKE_CURRENT_LIST_DIR}/viewdialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/zoomsteps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/popupallowance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagemenuplan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sitepermissions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewtexts.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/webenginebrowserview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/enginepage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagecontextmenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/enginedrawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pageopening.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewdialogboxes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fullscreenwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browserservices.cpp)
