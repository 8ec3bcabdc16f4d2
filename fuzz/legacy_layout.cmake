quelix_fuzzer(legacy_layout ${CMAKE_SOURCE_DIR}/fuzz/legacy_layout.cpp LIBS quelix_legacy quelix_formats_layout)
