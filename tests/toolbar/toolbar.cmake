velaro_add_test(tst_toolbarrules tst_toolbarrules.cpp)
velaro_add_test(tst_toolbarfeature tst_toolbarfeature.cpp UI)
velaro_add_test(tst_frmdeftbr tst_frmdeftbr.cpp UI)
velaro_add_test(tst_pagehistory tst_pagehistory.cpp UI LABELS webengine)
