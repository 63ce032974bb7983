list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/terminationsignals.h
    ${CMAKE_CURRENT_LIST_DIR}/terminationsignals.cpp)
