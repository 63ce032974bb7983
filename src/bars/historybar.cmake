# The explorer bar's panels: the history bar's view and its scheme handler, the search and mail
# bars' views, and the feature that switches them.
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/historyscheme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/historybar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/explorerbar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/barscheme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webbar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/barsfeature.cpp)
