# What several areas read alike: the encoding of the program's own text files, how store files
# are opened, set aside and kept off links, and mail addresses.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/localtext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/storefile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/maillinks.h)
