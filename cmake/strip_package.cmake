# Run by CPack on the files staged for the package: strips the binary as Debian's tools strip,
# the symbols and the compilers' .comment and .note sections.
file(GLOB binaries ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*)
foreach(binary ${binaries})
  execute_process(
    COMMAND ${CPACK_TESHCFG_STRIP} --remove-section=.comment --remove-section=.note ${binary}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
