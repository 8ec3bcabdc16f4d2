quelix_fuzzer(layout_reader ${CMAKE_SOURCE_DIR}/fuzz/layout_reader.cpp LIBS quelix_layout quelix_display quelix_formats_layout)
