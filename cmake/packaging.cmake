# Installing the binary's companions (manual page, licence, changelog, the user's documents, the
# bash, zsh and fish completions, the Ansible module), and the Debian package that CPack builds from the install rules:
#   cmake --build build --target package        (scripts/package.sh also runs lintian on it)
include(GNUInstallDirs)

# Debian keeps manual pages and changelogs compressed; gzip -n leaves out the time stamp so that
# builds repeat. Without gzip the files are installed as they are.
find_program(TESHCFG_GZIP gzip)
set(TESHCFG_GENERATED_FILES)
function(teshcfg_install_gzipped source name destination)
  if(TESHCFG_GZIP)
    set(output ${PROJECT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${output}
      COMMAND ${TESHCFG_GZIP} -9 -n -c ${source} > ${output}
      DEPENDS ${source}
      VERBATIM)
    set(TESHCFG_GENERATED_FILES ${TESHCFG_GENERATED_FILES} ${output} PARENT_SCOPE)
    install(FILES ${output} DESTINATION ${destination})
  else()
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
  endif()
endfunction()

teshcfg_install_gzipped(${PROJECT_SOURCE_DIR}/teshcfg.1 teshcfg.1 ${CMAKE_INSTALL_MANDIR}/man1)
# The package is native (its version has no Debian revision): its changelog is changelog.gz,
# in the Debian changelog format.
teshcfg_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog changelog ${CMAKE_INSTALL_DOCDIR})
# The user's documents, which the manual page names: the guide and the guarantees of saving.
# Compressed as Debian keeps documents of more than 4 kB.
teshcfg_install_gzipped(${PROJECT_SOURCE_DIR}/README.md README.md ${CMAKE_INSTALL_DOCDIR})
teshcfg_install_gzipped(${PROJECT_SOURCE_DIR}/docs/guarantees.md guarantees.md
  ${CMAKE_INSTALL_DOCDIR})

# The licence as Debian's machine-readable copyright file, made from LICENSE so that the two
# cannot differ: the holder from its copyright line, the text from "Permission" on, each line
# indented by one space and an empty line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE TESHCFG_LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" TESHCFG_HOLDER "${TESHCFG_LICENSE}")
set(TESHCFG_HOLDER ${CMAKE_MATCH_1})
string(FIND "${TESHCFG_LICENSE}" "Permission" TESHCFG_GRANT)
string(SUBSTRING "${TESHCFG_LICENSE}" ${TESHCFG_GRANT} -1 TESHCFG_LICENSE_TEXT)
string(STRIP "${TESHCFG_LICENSE_TEXT}" TESHCFG_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" TESHCFG_LICENSE_TEXT "${TESHCFG_LICENSE_TEXT}")
string(REPLACE "\n" "\n " TESHCFG_LICENSE_TEXT "${TESHCFG_LICENSE_TEXT}")
file(WRITE ${PROJECT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: teshcfg

Files: *
Copyright: ${TESHCFG_HOLDER}
License: Expat
 ${TESHCFG_LICENSE_TEXT}
")
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# bash-completion's folder, from its pkg-config file, taken relative to its prefix so that the
# file lands under whatever prefix is installed to; share/bash-completion/completions without it.
set(TESHCFG_BASH_COMPLETION_DIR "" CACHE STRING
  "Folder for the bash completion file (relative: under the install prefix)")
set(TESHCFG_COMPLETION_DIR ${TESHCFG_BASH_COMPLETION_DIR})
if(NOT TESHCFG_COMPLETION_DIR)
  set(TESHCFG_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_get_variable(TESHCFG_BC_DIR bash-completion completionsdir)
    pkg_get_variable(TESHCFG_BC_PREFIX bash-completion prefix)
    if(TESHCFG_BC_DIR AND TESHCFG_BC_PREFIX AND TESHCFG_BC_DIR MATCHES "^${TESHCFG_BC_PREFIX}/(.+)")
      set(TESHCFG_COMPLETION_DIR ${CMAKE_MATCH_1})
    endif()
  endif()
endif()
install(FILES ${PROJECT_SOURCE_DIR}/completion/teshcfg DESTINATION ${TESHCFG_COMPLETION_DIR})
# zsh's and fish's folders for the completions of installed packages; both shells look there
# under their own prefix, /usr.
install(FILES ${PROJECT_SOURCE_DIR}/completion/_teshcfg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${PROJECT_SOURCE_DIR}/completion/teshcfg.fish
  DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
# The Ansible module, where ansible finds modules by default when the prefix is /usr.
install(FILES ${PROJECT_SOURCE_DIR}/ansible/library/teshcfg.py
  DESTINATION ${CMAKE_INSTALL_DATADIR}/ansible/plugins/modules)

add_custom_target(teshcfg_install_files ALL DEPENDS ${TESHCFG_GENERATED_FILES})
# Made with the binary, so that a build of the editor alone (./run.sh builds only its target)
# holds every file the install rules name.
add_dependencies(teshcfg teshcfg_install_files)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME teshcfg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "teshcfg maintainers <maintainers@teshcfg.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the Tesh Door's configuration file")
# Each line of the long description within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "A full-screen text-mode editor for the configuration file of the Tesh Door,\n\
a BBS door game. Scripts read and change the file from the command line with\n\
--print, --get, --check and --set.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The package tools find the shared libraries the binary needs (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Ansible module it installs runs under Ansible; the editor needs none of it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS ansible-core)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as Debian strips: the compilers' .comment and .note sections go with the symbols.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/strip_package.cmake)
set(CPACK_TESHCFG_STRIP ${CMAKE_STRIP})
include(CPack)
