velaro_add_test(tst_historybar tst_historybar.cpp UI LABELS webengine)
velaro_add_test(tst_explorerbar tst_explorerbar.cpp UI)
velaro_add_test(tst_webbars tst_webbars.cpp UI LABELS webengine)
