# Installing the programs like any Linux software (`cmake --install build [--prefix DIR]`) and the
# Debian package of them (scripts/package.sh, CPack). Included last by the top-level CMakeLists, when
# every program's target exists; a program whose sources are not in the tree is left out.
include(GNUInstallDirs)

set(QUELIX_PROGRAMS quelix gp49mode quelix-keys quelix-manager quelix-layouteditor quelix-hardware)
set(QUELIX_DESKTOP_TOOLS quelix-keys quelix-manager quelix-layouteditor quelix-hardware)

# `cmake --install` and `cpack` only copy what the build made; scripts/package.sh builds what they
# need first, so packaging never compiles the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# First of all: a prefix the user may not write to gets one clear message instead of CMake's
# "cannot copy file" on the first program.
install(CODE [[
    set(quelix_destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E make_directory "${quelix_destination}"
                    RESULT_VARIABLE quelix_made OUTPUT_QUIET ERROR_QUIET)
    set(quelix_probe "${quelix_destination}/.quelix-install-probe")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E touch "${quelix_probe}"
                    RESULT_VARIABLE quelix_written OUTPUT_QUIET ERROR_QUIET)
    file(REMOVE "${quelix_probe}")
    if(NOT quelix_made EQUAL 0 OR NOT quelix_written EQUAL 0)
        message(FATAL_ERROR "QuelixFE cannot be installed in ${quelix_destination}: that folder cannot be "
                            "written by this user. Install as root (sudo cmake --install <build folder>), "
                            "choose a prefix of your own (cmake --install <build folder> --prefix ~/.local), "
                            "or build the Debian package (scripts/package.sh) and install that.")
    endif()
]])

foreach(program ${QUELIX_PROGRAMS})
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
        install(FILES ${CMAKE_SOURCE_DIR}/data/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endforeach()

foreach(tool ${QUELIX_DESKTOP_TOOLS})
    if(TARGET ${tool})
        install(FILES ${CMAKE_SOURCE_DIR}/data/applications/${tool}.desktop
                DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
        install(FILES ${CMAKE_SOURCE_DIR}/data/icons/${tool}.svg
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    endif()
endforeach()

# Rules and units go where udev and systemd look under the prefix (/usr/lib/..., not the
# architecture's library folder).
install(FILES ${CMAKE_SOURCE_DIR}/data/udev/70-quelix-ledwiz.rules DESTINATION lib/udev/rules.d)
install(FILES ${CMAKE_SOURCE_DIR}/data/systemd/quelix.service DESTINATION lib/systemd/user)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/data/systemd/quelix-session DESTINATION ${CMAKE_INSTALL_DATADIR}/quelix)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quelix)

# The demo cabinet, whole: the repository's files, the generated layout and pictures, and (with
# Debian's ffmpeg) its snapshot videos and music. Made in the build tree whenever its sources change.
if(TARGET make-demo-layout AND TARGET make-demo-pictures)
    set(demo_folder ${CMAKE_BINARY_DIR}/share/quelix/demo)
    set(demo_stamp ${CMAKE_BINARY_DIR}/share/quelix/demo.stamp)
    file(GLOB_RECURSE demo_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/*)
    find_program(QUELIX_FFMPEG ffmpeg)
    set(demo_media_command "")
    if(QUELIX_FFMPEG)
        set(demo_media_command COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/make-demo-media.sh ${demo_folder})
    else()
        message(STATUS "ffmpeg not found: the installed demo cabinet has no videos or music")
    endif()
    add_custom_command(OUTPUT ${demo_stamp}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${demo_folder}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/demo ${demo_folder}
        COMMAND make-demo-layout ${demo_folder}/layouts/Demo
        COMMAND make-demo-pictures ${demo_folder}
        ${demo_media_command}
        COMMAND ${CMAKE_COMMAND} -E touch ${demo_stamp}
        DEPENDS make-demo-layout make-demo-pictures ${demo_sources} ${CMAKE_SOURCE_DIR}/scripts/make-demo-media.sh
        COMMENT "Making the demo cabinet to install"
        VERBATIM)
    # Built with everything in the ordinary tree; the sanitizer tree, never installed, skips it.
    if(QUELIX_SANITIZE)
        add_custom_target(quelix_demo_cabinet DEPENDS ${demo_stamp})
    else()
        add_custom_target(quelix_demo_cabinet ALL DEPENDS ${demo_stamp})
    endif()
    install(DIRECTORY ${demo_folder}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quelix/demo)
endif()

# The Debian package. Its Depends are found by dpkg-shlibdeps from the libraries the programs link,
# plus the fonts the layouts name through fontconfig (Arial and Helvetica are Liberation Sans).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "QuelixFE")
set(CPACK_PACKAGE_CONTACT "QuelixFE maintainers <quelix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Game front end for arcade cabinets, with its desktop tools")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A full-screen skinned menu of the games of an emulator (MAME above all), driven by the\n"
    "cabinet's controls, with coins and credits, attract mode, an exit password, music, LED-Wiz\n"
    "lighting and VBScript layouts and plug-ins; and the desktop tools that write the files it reads.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mame")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cage | xinit")
include(CPack)
