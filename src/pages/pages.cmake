list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/browserview.h
    ${CMAKE_CURRENT_LIST_DIR}/pageset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pageevents.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/webenginebrowserview.cpp)
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/windowlayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagecommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keytable.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tabrow.cpp)
