# The program's own conversations with the outside: downloads, component update and version
# check, the local address, dial-up over NetworkManager.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/downloadclient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/componentupdate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/versioncheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clientaddress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialup.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/componentupdatewindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/versioncheckdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialerwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/addressquerywindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/networkfeature.cpp)
