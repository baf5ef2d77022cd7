# Installing the manual page, and the Debian package that CPack builds from the install rules:
#   cmake --build build --target package
include(GNUInstallDirs)

# Debian keeps manual pages compressed; gzip -n leaves out the time stamp so builds repeat.
set(TESHCFG_MAN_PAGE ${PROJECT_SOURCE_DIR}/teshcfg.1)
find_program(TESHCFG_GZIP gzip)
if(TESHCFG_GZIP)
  set(TESHCFG_MAN_GZ ${PROJECT_BINARY_DIR}/teshcfg.1.gz)
  add_custom_command(OUTPUT ${TESHCFG_MAN_GZ}
    COMMAND ${TESHCFG_GZIP} -9 -n -c ${TESHCFG_MAN_PAGE} > ${TESHCFG_MAN_GZ}
    DEPENDS ${TESHCFG_MAN_PAGE}
    VERBATIM)
  add_custom_target(teshcfg_man ALL DEPENDS ${TESHCFG_MAN_GZ})
  install(FILES ${TESHCFG_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${TESHCFG_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME teshcfg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "teshcfg maintainers <maintainers@teshcfg.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the Tesh Door's configuration file")
set(CPACK_PACKAGE_DESCRIPTION
  "A full-screen text-mode editor for the configuration file of the Tesh Door, a BBS door\n\
game, with a command line for scripts: --print, --get, --check and --set.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The package tools find the shared libraries the binary needs (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
