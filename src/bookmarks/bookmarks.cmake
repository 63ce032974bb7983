# The bookmark store: its class files, their lines and the dialogs' messages.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bookmarkstore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bookmarktexts.cpp)
# What the bookmark bar shows, the edits made to it and what its filter finds.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bookmarkedits.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bookmarkfilter.cpp)
# The bookmark bar's tree, the three dialogs and the commands.
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/bookmarktree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/addbookmarkdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/newclassdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bookmarkpropertiesdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bookmarksfeature.cpp)
