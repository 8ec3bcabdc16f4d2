# The text helpers of the script built-ins need nothing of the interpreter: the fuzzer links them alone.
add_library(quelix_vbscript_builtins_text STATIC
    ${CMAKE_SOURCE_DIR}/vbscript/internal/calendar.cpp
    ${CMAKE_SOURCE_DIR}/vbscript/builtins/date_math.cpp
    ${CMAKE_SOURCE_DIR}/vbscript/internal/date_text.cpp
    ${CMAKE_SOURCE_DIR}/vbscript/builtins/number_text.cpp
    ${CMAKE_SOURCE_DIR}/vbscript/builtins/regex_engine.cpp)
target_link_libraries(quelix_vbscript_builtins_text PUBLIC quelix_platform)
quelix_fuzzer(vbscript_builtins ${CMAKE_SOURCE_DIR}/fuzz/vbscript_builtins.cpp LIBS quelix_vbscript_builtins_text)
