quelix_fuzzer(lists_key_value ${CMAKE_SOURCE_DIR}/fuzz/lists_key_value.cpp LIBS quelix_formats_lists)
