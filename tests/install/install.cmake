# The install layout and the Debian package, checked from a temporary prefix.
if(VELARO_SANITIZE)
    return()
endif()
add_test(NAME install_layout
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/checkinstall.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
set_tests_properties(install_layout PROPERTIES LABELS install)
