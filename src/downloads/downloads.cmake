list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/downloadnaming.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloadtexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/savepathchooser.h
    ${CMAKE_CURRENT_LIST_DIR}/transfermeter.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/downloaditem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloadswindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/downloadmanager.cpp)
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/downloadsfeature.cpp)
