quelix_fuzzer(check_script ${CMAKE_SOURCE_DIR}/fuzz/check_script.cpp LIBS quelix_check)
