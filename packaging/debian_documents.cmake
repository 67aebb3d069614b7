# The files every Debian package carries in /usr/share/doc/<package>: the machine-readable copyright
# file, with the contact and home page filled in, and the compressed changelog (the changelog of a
# native package is named changelog.gz). Each package made from the build (package_settings.cmake)
# carries both.
find_program(KELVARO_GZIP gzip REQUIRED)

set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -DGZIP=${KELVARO_GZIP} -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog
          -DOUTPUT=${changelog} -P ${CMAKE_CURRENT_SOURCE_DIR}/gzip_file.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog ${CMAKE_CURRENT_SOURCE_DIR}/gzip_file.cmake
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(kelvaro_debian_changelog ALL DEPENDS ${changelog})
configure_file(debian/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvaro)
if(NOT WIN32)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvaro-dev COMPONENT dev)
endif()
if(TARGET kelvaro_python)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/python3-kelvaro COMPONENT python
          EXCLUDE_FROM_ALL)
endif()
