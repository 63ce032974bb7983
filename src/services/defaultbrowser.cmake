list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mimeappslist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/defaultbrowser.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/defaultbrowserquestion.cpp)
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/defaultbrowserfeature.cpp)

# The desktop entry written when the user makes us the default browser is the installed one,
# with the program's own path in its Exec lines.
set(VELARO_DESKTOP_FILE ${PROJECT_SOURCE_DIR}/resources/desktop/velaro.desktop)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELARO_DESKTOP_FILE})
file(READ ${VELARO_DESKTOP_FILE} VELARO_DESKTOP_ENTRY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/desktopentry.h.in
    ${CMAKE_CURRENT_BINARY_DIR}/generated/services/desktopentry.h @ONLY)
