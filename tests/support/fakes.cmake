list(APPEND VELARO_TESTSUPPORT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fakefiledialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fakeshellrunner.cpp)
