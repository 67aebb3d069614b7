# Manual pages kelvaro-cli(1) and, with the desktop programs, kelvaro(1) and kelvaro-networks(1):
# filled in with the version, release date and home page, and kelvaro-cli's option defaults from
# the one file that names them; compressed as man(1) readers and Debian expect.
include(${PROJECT_SOURCE_DIR}/engine/listing/option_defaults.cmake)
find_program(KELVARO_GZIP gzip REQUIRED)

set(manualPages kelvaro-cli)
if(KELVARO_BUILD_GUI)
  list(APPEND manualPages kelvaro kelvaro-networks)
endif()

set(compressedPages)
foreach(page IN LISTS manualPages)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1.gz)
  configure_file(${page}.1.in ${source} @ONLY)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${KELVARO_GZIP} -DINPUT=${source} -DOUTPUT=${compressed}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/gzip_file.cmake
    DEPENDS ${source} ${CMAKE_CURRENT_SOURCE_DIR}/gzip_file.cmake
    COMMENT "Compressing manual page ${page}(1)"
    VERBATIM)
  list(APPEND compressedPages ${compressed})
endforeach()
add_custom_target(kelvaro_manual_pages ALL DEPENDS ${compressedPages})
install(FILES ${compressedPages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
