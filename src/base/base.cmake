# The ground every area stands on: settings, questions, version, service addresses, the registry
# helpers, the interface language, the action table and its menu order. Includes nothing above it.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/settingsstore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/serviceendpoints.cpp
    ${CMAKE_CURRENT_LIST_DIR}/registryhelpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/feature.h
    ${CMAKE_CURRENT_LIST_DIR}/frame.h
    ${CMAKE_CURRENT_LIST_DIR}/componentupdates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/language.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filenamerule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plaintext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/actiontable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menuorder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command.h
    ${CMAKE_CURRENT_LIST_DIR}/componentupdates.h
    ${CMAKE_CURRENT_LIST_DIR}/actionregistry.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/resources.cpp)
