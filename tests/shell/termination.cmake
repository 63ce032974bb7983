velaro_add_test(tst_termination tst_termination.cpp LABELS webengine)
# Starts the real program.
if(TARGET tst_termination)
    add_dependencies(tst_termination velaro)
    target_compile_definitions(tst_termination PRIVATE VELARO_PROGRAM="$<TARGET_FILE:velaro>")
endif()
