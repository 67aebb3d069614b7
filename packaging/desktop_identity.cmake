# Names and sizes shared by the install rules (packaging/) and the package test (tests/packaging/).

# Reverse-DNS name shared by the desktop entry, the metainfo and the icon. Menus, software centres
# and users' panels refer to the program by it, so it stays fixed across releases.
set(KELVARO_APP_ID "org.example.kelvaro")
# Kelvaro Networks, the searches' window: its own entry, icon and metainfo beside the main one's.
set(KELVARO_NETWORKS_APP_ID "${KELVARO_APP_ID}.networks")
# Who answers for the package: its maintainer, and the upstream contact of its copyright file.
set(KELVARO_CONTACT "The Kelvaro developers <developers@kelvaro.example.org>")
# Release date (ISO 8601) of PROJECT_VERSION, for the metainfo and the manual pages. A new version
# gets a new date here and a new entry at the top of debian/changelog.
set(KELVARO_RELEASE_DATE "2026-12-18")
# Where the home page serves the pictures of docs/screenshots, for the metainfo's screenshots.
string(REGEX REPLACE "/$" "" homePage "${KELVARO_HOME_PAGE_URL}")
set(KELVARO_SCREENSHOT_URL "${homePage}/screenshots/")
# Icon edges in pixels: the 32 x 32 drawing and whole multiples of it, so its pixels stay crisp.
set(KELVARO_ICON_SIZES 32 64 128 256)
