# Favorites: the folder of shortcut files, bookmark files in and out, and their windows.
list(APPEND VELARO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/favoritesfolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bookmarkfile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/favoritestransfer.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/favoritesmenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/favoritestree.cpp)
list(APPEND VELARO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/folderpicker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/addfavoritedialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/organizefavoritesdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/favoritesfeature.cpp)
