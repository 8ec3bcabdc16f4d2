quelix_fuzzer(picture_decoder ${CMAKE_SOURCE_DIR}/fuzz/picture_decoder.cpp LIBS quelix_display quelix_platform_sdl)
