quelix_fuzzer(vbscript_parse ${CMAKE_SOURCE_DIR}/fuzz/vbscript_parse.cpp LIBS quelix_vbscript)
