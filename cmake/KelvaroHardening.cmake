# Debian's hardening flags, as dpkg-buildflags gives them to a Debian package build: fortified
# string and memory functions, the strong stack protector, format checks, a read-only relocation
# table resolved at start-up (relro, bindnow) and position-independent executables. The
# optimisation and debug flags stay those of the build type.
option(KELVARO_DEBIAN_HARDENING "Compile and link with the hardening flags of dpkg-buildflags" OFF)

if(KELVARO_DEBIAN_HARDENING)
  find_program(KELVARO_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    # Run from the source folder, so that the file prefix map makes the source paths relative.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${KELVARO_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags
      OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
    message(STATUS "Hardening ${kind}: ${flags}")
  endforeach()
endif()
