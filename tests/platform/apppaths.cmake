velaro_add_test(tst_apppaths tst_apppaths.cpp)
