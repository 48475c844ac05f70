# What `cmake --install` puts under the prefix, and the Debian package made of it by CPack
# (scripts/package.sh): the programs, their data, the GDAL driver plugin and the man pages.

foreach(program lhx lhx-cli lhx-planbuilder)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${LHX_DATA_INSTALL_DIR})

# The GDAL driver plugin where GDAL looks for plugins (LHX_GDAL_PLUGIN_DIR, src/gdal_driver).
if(TARGET ogr_LHX)
  install(TARGETS ogr_LHX LIBRARY DESTINATION ${LHX_GDAL_PLUGIN_DIR})
endif()

# The man pages are written in roff (docs/man); the build compresses them as Debian keeps them.
find_program(LHX_GZIP gzip REQUIRED)
set(man_pages)
foreach(page lhx.1 lhx-cli.1)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page})
  set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PROJECT_BINARY_DIR}/man/${page}
    COMMAND ${LHX_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/man/${page}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND man_pages ${compressed})
endforeach()
add_custom_target(lhx_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lhx)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "converter of Czech forest management plans to ISLHC exchange files")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "lhx reads the plan of a forest management unit (Paradox plan tables, LHP160\n"
  "record files or FST files) with its Vorta map and writes it as an ISLHC\n"
  "exchange file, and reads such a file back into the plan tables. lhx is the\n"
  "desktop window, lhx-cli the same commands for batch use, lhx-planbuilder\n"
  "writes test plans. The GDAL driver plugin LHX opens plans in ogrinfo,\n"
  "ogr2ogr and QGIS.")
set(CPACK_PACKAGE_CONTACT "lhx developers <lhx@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps turns the libraries the programs link into the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
