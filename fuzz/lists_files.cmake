quelix_fuzzer(lists_files ${CMAKE_SOURCE_DIR}/fuzz/lists_files.cpp LIBS quelix_formats_lists)
