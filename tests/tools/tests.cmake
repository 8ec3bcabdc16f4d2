# Included by tests/CMakeLists.txt once every module's tests exist: what the desktop tools' tests need
# beyond their libraries.
if(NOT TARGET quelix_tool_common)
    return()
endif()
target_link_libraries(tsupport_tools_common PUBLIC Qt6::Test)
get_property(all_tests DIRECTORY PROPERTY TESTS)
foreach(test ${all_tests})
    if(test MATCHES "^tools_")
        # Widget tests draw on Qt's offscreen platform: no display, no window manager needed.
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endforeach()
# The black-box test starts the real program under Xvfb and types into it with xdotool.
if(TARGET t_tools_keys_black_box_test)
    add_dependencies(t_tools_keys_black_box_test quelix-keys)
    target_compile_definitions(t_tools_keys_black_box_test PRIVATE QUELIX_KEYS_PROGRAM="$<TARGET_FILE:quelix-keys>")
    set_tests_properties(tools_keys/black_box_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" SKIP_RETURN_CODE 77)
endif()
# The manager's black-box test edits a configuration under Xvfb and starts the real front end with it.
if(TARGET t_tools_manager_black_box_test AND TARGET quelix)
    add_dependencies(t_tools_manager_black_box_test quelix-manager quelix)
    target_link_libraries(t_tools_manager_black_box_test PRIVATE quelix_formats_config)
    target_compile_definitions(t_tools_manager_black_box_test PRIVATE QUELIX_MANAGER_PROGRAM="$<TARGET_FILE:quelix-manager>"
                               QUELIX_FRONT_END_PROGRAM="$<TARGET_FILE:quelix>")
    set_tests_properties(tools_manager/black_box_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" SKIP_RETURN_CODE 77)
endif()

# The layout editor's black-box test also runs the front end's layout-dump on what it saved.
if(TARGET t_tools_layouteditor_black_box_test)
    add_dependencies(t_tools_layouteditor_black_box_test quelix-layouteditor layout-dump)
    target_compile_definitions(t_tools_layouteditor_black_box_test PRIVATE
        QUELIX_LAYOUTEDITOR_PROGRAM="$<TARGET_FILE:quelix-layouteditor>" QUELIX_LAYOUT_DUMP_PROGRAM="$<TARGET_FILE:layout-dump>")
    set_tests_properties(tools_layouteditor/black_box_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" SKIP_RETURN_CODE 77)
endif()

# The hardware manager's widget tests run the shipped listing script.
if(TARGET t_tools_hardware_hardware_window_test)
    target_compile_definitions(t_tools_hardware_hardware_window_test PRIVATE QUELIX_MAKE_LISTING="${CMAKE_SOURCE_DIR}/scripts/make-listing")
endif()
# The hardware manager's black-box run: the real program under Xvfb, driven by keyboard with xdotool.
if(TARGET t_tools_hardware_black_box_test)
    add_dependencies(t_tools_hardware_black_box_test quelix-hardware)
    target_compile_definitions(t_tools_hardware_black_box_test PRIVATE QUELIX_HARDWARE_PROGRAM="$<TARGET_FILE:quelix-hardware>"
                               QUELIX_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}")
    set_tests_properties(tools_hardware/black_box_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" SKIP_RETURN_CODE 77)
endif()
