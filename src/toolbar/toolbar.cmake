list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/toolbarrules.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/maintoolbar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagehistory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolbarcustomizedialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolbarfeature.cpp)
