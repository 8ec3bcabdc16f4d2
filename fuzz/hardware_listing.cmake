quelix_fuzzer(hardware_listing ${CMAKE_SOURCE_DIR}/fuzz/hardware_listing.cpp LIBS quelix_tool_hardware_core)
