velaro_add_test(tst_downloadclient tst_downloadclient.cpp)
velaro_add_test(tst_componentupdate tst_componentupdate.cpp)
velaro_add_test(tst_versioncheck tst_versioncheck.cpp)
velaro_add_test(tst_clientaddress tst_clientaddress.cpp)
velaro_add_test(tst_dialup tst_dialup.cpp)
target_sources(tst_dialup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fakenetworkmanager.cpp)
velaro_add_test(tst_networkwindows tst_networkwindows.cpp UI)
target_sources(tst_networkwindows PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fakenetworkmanager.cpp)
# The tests sign bar pages as an update server does.
target_link_libraries(tst_componentupdate PRIVATE OpenSSL::Crypto)
target_link_libraries(tst_networkwindows PRIVATE OpenSSL::Crypto)
# The signing script is run from the source tree.
target_compile_definitions(tst_componentupdate PRIVATE VELARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
