# The Debian package: `cpack -G DEB` in the build folder (or the `package` target) makes
# vantrell_<version>-<revision>_amd64.deb from what `cmake --install` puts under /usr, with the
# documents Debian asks of every package.
include(GNUInstallDirs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Vantrell developers <developers@vantrell.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen swarm simulation that plays two agents as music")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)  # the Debian revision, as in packaging/changelog
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries the binary links: the platform plugins that show a window at all, and
# the General MIDI SoundFont the synthesiser plays.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, timgm6mb-soundfont | sf2-soundfont-gm")
# Where the session is Wayland, Qt runs natively with this; without it, through XWayland.
# vantrell-sweep runs a sweep through GNU parallel, or on a cluster through Slurm's commands.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, parallel")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "${CPACK_DEBIAN_PACKAGE_SUGGESTS}, slurm-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
file(READ ${PROJECT_SOURCE_DIR}/packaging/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)

# Debian's copyright file and changelog, and the manual page. Compressed as Debian compresses
# (no name, no time stamp, so that the package is the same from one build to the next), while
# configuring, so that an install after building only the program finds them.
find_program(GZIP gzip REQUIRED)
set(packaging_out ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/data/vantrell.1.in ${packaging_out}/vantrell.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/vantrell-measure.1.in ${packaging_out}/vantrell-measure.1
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/vantrell-sweep.1.in ${packaging_out}/vantrell-sweep.1 @ONLY)
function(debian_gzip source output)
  execute_process(COMMAND ${GZIP} -9nc ${source} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
debian_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${packaging_out}/changelog.Debian.gz)
debian_gzip(${packaging_out}/vantrell.1 ${packaging_out}/vantrell.1.gz)
debian_gzip(${packaging_out}/vantrell-measure.1 ${packaging_out}/vantrell-measure.1.gz)
debian_gzip(${packaging_out}/vantrell-sweep.1 ${packaging_out}/vantrell-sweep.1.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging_out}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${packaging_out}/vantrell.1.gz ${packaging_out}/vantrell-measure.1.gz
              ${packaging_out}/vantrell-sweep.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vantrell)

include(CPack)
