quelix_fuzzer(lighting_files ${CMAKE_SOURCE_DIR}/fuzz/lighting_files.cpp LIBS quelix_formats_lighting)
