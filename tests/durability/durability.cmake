velaro_add_test(tst_storekill tst_storekill.cpp)
# The kill harness: the test starts itself again as the writer it kills.
target_sources(tst_storekill PRIVATE ${CMAKE_CURRENT_LIST_DIR}/killharness.cpp)
velaro_add_test(tst_storeplace tst_storeplace.cpp)
