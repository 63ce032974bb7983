velaro_add_test(tst_webengineview tst_webengineview.cpp UI LABELS webengine)
velaro_add_test(tst_sitepermissions tst_sitepermissions.cpp)
velaro_add_test(tst_pagerules tst_pagerules.cpp)
velaro_add_test(tst_viewservices tst_viewservices.cpp UI LABELS webengine)
if(TARGET tst_viewservices)
    # The certificates it serves with, found wherever the test runs from.
    target_compile_definitions(tst_viewservices PRIVATE
        VELARO_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/../data")
endif()
velaro_add_test(tst_enginedrawing tst_enginedrawing.cpp UI LABELS webengine)
velaro_add_test(tst_pagecontextmenu tst_pagecontextmenu.cpp UI)
