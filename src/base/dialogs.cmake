# What the windows ask of the desktop: file choosers (with their filter rules) and starting
# programs. The real implementations are in platform/.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/filedialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/filedialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shellrunner.h)
