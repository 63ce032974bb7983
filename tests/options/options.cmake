velaro_add_test(tst_optionvalues tst_optionvalues.cpp)
velaro_add_test(tst_optionfrm tst_optionfrm.cpp UI)
