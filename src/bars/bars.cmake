# The explorer bar: which bar shows, what leaves a bar, and the history bar's pages.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/historypages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/barpages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/schemeorigin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/barswitch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/barnavigation.cpp)
