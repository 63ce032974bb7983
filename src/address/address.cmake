list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/addressrules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/urlresolution.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linefile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typedurlstore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/listwriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/addresslists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lastvisit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/crashjournal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/addressnavigator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/addresscompletion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/addressservices.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/addressbar.cpp)
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/addressfeature.cpp)
