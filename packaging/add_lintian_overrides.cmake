# Run by cpack once the files of the package are in its staging folder: adds
# the package's lintian overrides, which belong to the Debian package alone
# (a plain install has no use for them).
if(CPACK_GENERATOR STREQUAL "DEB")
  file(MAKE_DIRECTORY ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
  file(COPY_FILE ${CPACK_ZPH_LINTIAN_OVERRIDES}
       ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides/zph)
endif()
