# Names and sizes shared by the install rules (packaging/) and the package test (tests/packaging/).

# Reverse-DNS name shared by the desktop entry, the metainfo and the icon. Menus, software centres
# and users' panels refer to the program by it, so it stays fixed across releases.
set(KELVARO_APP_ID "org.example.kelvaro")
# Release date (ISO 8601) of PROJECT_VERSION, for the metainfo and the manual pages. A new version
# gets a new date here and a new entry at the top of debian/changelog.
set(KELVARO_RELEASE_DATE "2026-12-18")
# Icon edges in pixels: the 32 x 32 drawing and whole multiples of it, so its pixels stay crisp.
set(KELVARO_ICON_SIZES 32 64 128 256)
