list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mimeappslist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/defaultbrowser.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/frmsetdef.cpp)
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/defaultbrowserfeature.cpp)
