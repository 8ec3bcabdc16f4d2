quelix_fuzzer(plugin_files ${CMAKE_SOURCE_DIR}/fuzz/plugin_files.cpp LIBS quelix_formats_plugins)
