velaro_add_test(tst_bookmarkstore tst_bookmarkstore.cpp)
velaro_add_test(tst_bookmarkedits tst_bookmarkedits.cpp)
velaro_add_test(tst_bookmarkfilter tst_bookmarkfilter.cpp)
velaro_add_test(tst_bookmarktree tst_bookmarktree.cpp UI)
velaro_add_test(tst_bookmarkdialogs tst_bookmarkdialogs.cpp UI)
velaro_add_test(tst_bookmarksfeature tst_bookmarksfeature.cpp UI)
# The main classes shipped with the program, read where they stand in the source tree.
target_compile_definitions(tst_bookmarkstore PRIVATE
    VELARO_SHIPPED_BOOKMARKS="${PROJECT_SOURCE_DIR}/resources/bookmarks/web")
