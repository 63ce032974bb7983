velaro_add_test(tst_trayicon tst_trayicon.cpp UI)
