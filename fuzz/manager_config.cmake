if(TARGET quelix_tool_manager)
    quelix_fuzzer(manager_config ${CMAKE_SOURCE_DIR}/fuzz/manager_config.cpp LIBS quelix_tool_manager)
endif()
