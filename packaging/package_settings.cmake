# What CPack packs: everything `cmake --install` installs. On Linux a Debian package
# (kelvaro_<version>_<arch>.deb) for /usr, whose dependencies dpkg-shlibdeps reads from the shared
# libraries the programs link; on Windows a ZIP of the deployed bin folder.
set(CPACK_PACKAGE_NAME "kelvaro")
set(CPACK_PACKAGE_VENDOR "The Kelvaro developers")
set(CPACK_PACKAGE_CONTACT ${KELVARO_CONTACT})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${KELVARO_HOME_PAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find standard resistor combinations for a resistance")
# Lines of at most 79 characters: Debian shows the description as it stands.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kelvaro lists every way to reach a target resistance, within a tolerance, with"
  "one standard resistor of the E6, E12 and E24 series or with two of them in"
  "series or in parallel, sorted by resulting value."
  ""
  "The package holds the desktop program kelvaro, with reference windows on the"
  "standard values, the colour code and resistor codes; the command-line program"
  "kelvaro-cli, which prints the same result table and searches exact networks of"
  "one to four E3 to E192 or stock resistors and voltage dividers; and the"
  "desktop program kelvaro-networks, those searches in a window, drawing each"
  "network as a schematic and saving listings as the command writes them.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kelvaro")
set(CPACK_STRIP_FILES ON)
# Directories the install creates get 0755 whatever the umask of the one who packs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_GENERATOR "ZIP")
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
  set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
  set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
  set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # One package per install component: the programs (kelvaro), the library for building against
  # (kelvaro-dev: libkelvaro.a, the headers, the CMake and pkg-config files), and the Python
  # module when it is built (python3-kelvaro).
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL kelvaro dev)
  set(CPACK_DEBIAN_KELVARO_PACKAGE_NAME "kelvaro")
  set(CPACK_DEBIAN_DEV_PACKAGE_NAME "kelvaro-dev")
  set(CPACK_DEBIAN_DEV_PACKAGE_SECTION "libdevel")
  # The archive is built with the programs of the same version and has no ABI promise.
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "kelvaro (= ${PROJECT_VERSION})")
  # Each package's description, its first line the synopsis (see debian_descriptions.cmake).
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/debian_descriptions.cmake)
  string(JOIN "\n" CPACK_DEBIAN_DEV_DESCRIPTION
    "standard resistor combinations: C++ library and headers"
    "Kelvaro's network and divider searches, E-series tables, resistance and"
    "voltage notations, listing formats and the window's calculation as a C++20"
    "library: the static library libkelvaro.a and its headers <kelvaro/...>,"
    "with a CMake package (find_package(Kelvaro CONFIG), target Kelvaro::kelvaro)"
    "and a pkg-config file (kelvaro). Results and messages are kelvaro-cli's.")
  if(TARGET kelvaro_python)
    list(APPEND CPACK_COMPONENTS_ALL python)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME "python3-kelvaro")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION "python")
    # The interpreter the module is built for; the shared libraries it links are added to it.
    set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "${KELVARO_PYTHON_DEPENDS}")
    string(JOIN "\n" CPACK_DEBIAN_PYTHON_DESCRIPTION
      "standard resistor combinations: Python 3 module"
      "The module kelvaro calls Kelvaro's network and divider searches, E-series"
      "tables and resistance notation from Python: kelvaro.find, kelvaro.divider,"
      "kelvaro.series, their streaming forms iter_find and iter_divider, and"
      "parse_resistance and format_resistance. Options are kelvaro-cli's, as"
      "keyword arguments; results are small objects with the command's fields,"
      "ready for pandas through as_dict(); wrong input raises kelvaro.Error with"
      "the command line's message. Searches release the GIL, and Ctrl+C stops"
      "them.")
  endif()
  if(KELVARO_BUILD_GUI)
    # The window's Tahoma-compatible face and the Japanese face of the guide window; the program
    # falls back to the system's fonts without them.
    set(CPACK_DEBIAN_KELVARO_PACKAGE_RECOMMENDS "fonts-wine, fonts-ipafont-gothic")
  endif()
else()
  set(CPACK_GENERATOR "TGZ")
endif()

include(CPack)
