list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/browserview.h
    ${CMAKE_CURRENT_LIST_DIR}/pageset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagerest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/closedpages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pageevents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagecommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/droprules.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tabrow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagesfeature.cpp)
