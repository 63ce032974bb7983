list(APPEND VELARO_TESTSUPPORT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/testenv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fakebrowserview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fakeprompter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loopbackserver.cpp)
