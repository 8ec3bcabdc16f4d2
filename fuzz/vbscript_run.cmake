quelix_fuzzer(vbscript_run ${CMAKE_SOURCE_DIR}/fuzz/vbscript_run.cpp LIBS quelix_vbscript)
