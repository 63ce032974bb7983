list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/collecttext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collectlimit.h
    ${CMAKE_CURRENT_LIST_DIR}/dropzoneplace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loadactivity.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dropzone.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collectpanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/traymenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/companionsfeature.cpp)
