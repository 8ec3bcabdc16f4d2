quelix_fuzzer(layout_trajectory ${CMAKE_SOURCE_DIR}/fuzz/layout_trajectory.cpp LIBS quelix_layout quelix_formats_layout)
