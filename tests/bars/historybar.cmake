velaro_add_test(tst_historybar tst_historybar.cpp UI LABELS webengine)
