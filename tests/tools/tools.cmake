velaro_add_test(tst_softlist tst_softlist.cpp)
velaro_add_test(tst_toollauncher tst_toollauncher.cpp)
velaro_add_test(tst_toolseditor tst_toolseditor.cpp UI)
