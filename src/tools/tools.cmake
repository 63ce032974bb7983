list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/softlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toollauncher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolicons.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fsetsoft2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fusetszzl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolsfeature.cpp)
