quelix_fuzzer(lists_build ${CMAKE_SOURCE_DIR}/fuzz/lists_build.cpp LIBS quelix_lists)
