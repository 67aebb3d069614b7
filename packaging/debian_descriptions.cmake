# Included by cpack once per generator (CPACK_PROJECT_CONFIG_FILE, package_settings.cmake): each
# Debian package's own Description, its first line the package's synopsis. CPack would put the
# project's summary in front of every component's description, so that the packages made of one
# build would share one synopsis.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_DEBIAN_KELVARO_DESCRIPTION
      "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
