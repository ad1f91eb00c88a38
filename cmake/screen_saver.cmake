# Where screen savers of the X11 desktop look for display programs: the description of the
# program's options for their settings dialog, and the program itself, as a link, in the
# folder they run display programs from.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/data/vantrell.screensaver.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config RENAME vantrell.xml)

# A relative link, so that the program is found wherever the prefix is unpacked.
set(screen_saver_dir ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
cmake_path(RELATIVE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${screen_saver_dir}
           OUTPUT_VARIABLE program_from_screen_saver_dir)
set(screen_saver_link ${CMAKE_CURRENT_BINARY_DIR}/screen-saver/vantrell)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/screen-saver)
file(CREATE_LINK ${program_from_screen_saver_dir}/vantrell ${screen_saver_link} SYMBOLIC)
install(FILES ${screen_saver_link} DESTINATION ${screen_saver_dir})

set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
