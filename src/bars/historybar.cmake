# The history bar's view: its scheme handler and the widget the explorer bar shows.
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/historyscheme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/historybar.cpp)
