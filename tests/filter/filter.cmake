velaro_add_test(tst_urlfilter tst_urlfilter.cpp)
velaro_add_test(tst_frmburl tst_frmburl.cpp UI)
velaro_add_test(tst_filtermenu tst_filtermenu.cpp UI)
velaro_add_test(tst_filterengine tst_filterengine.cpp UI LABELS webengine)
