quelix_fuzzer(config_file ${CMAKE_SOURCE_DIR}/fuzz/config_file.cpp LIBS quelix_formats_config)
