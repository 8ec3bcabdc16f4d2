quelix_fuzzer(keys_file ${CMAKE_SOURCE_DIR}/fuzz/keys_file.cpp LIBS quelix_formats_config)
