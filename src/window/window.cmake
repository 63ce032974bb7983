# The main window's state that several areas change: the bands' switches and the window's keys
# in the settings.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/windowbands.cpp)
