velaro_add_test(tst_defaultbrowser tst_defaultbrowser.cpp)
velaro_add_test(tst_defaultbrowserquestion tst_defaultbrowserquestion.cpp UI)
velaro_add_test(tst_defaultbrowserfeature tst_defaultbrowserfeature.cpp)
# The installed desktop entry, which registering must write with only the program's path changed.
target_compile_definitions(tst_defaultbrowser PRIVATE
    VELARO_DESKTOP_FILE="${PROJECT_SOURCE_DIR}/resources/desktop/velaro.desktop")
