quelix_fuzzer(exchange_file ${CMAKE_SOURCE_DIR}/fuzz/exchange_file.cpp LIBS quelix_formats_config)
