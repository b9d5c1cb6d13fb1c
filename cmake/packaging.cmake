# The Debian package of the desktop game (tools/build.sh package →
# build/quaymark_<version>_<arch>.deb). Included from shell/CMakeLists.txt after
# its install rules.
#
# The package holds only what the shell installs: CPack installs the shell's own
# build folder, so the engine's libraries, tests and benchmarks stay out. Its
# "preinstall" step builds that folder alone, not the whole project.

# The version is the one `quaymark --version` prints.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/src/identity.hpp QM_VERSION_LINE REGEX "\\.version = \"[0-9.]+\"")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" QM_VERSION "${QM_VERSION_LINE}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quaymark)
set(CPACK_PACKAGE_VERSION ${QM_VERSION})
set(CPACK_PACKAGE_VENDOR "Fernhollow")
set(CPACK_PACKAGE_CONTACT "Fernhollow <quaymark@fernhollow.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quaymark: Tidewrit, a storybook medieval trading game")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_CURRENT_BINARY_DIR};quaymark;ALL;/")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Its first line is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Buy low, sell high, build your quarter and answer the Jade Throne. Lead
House Aurel across sixteen harbour towns, sail a fleet through storms and
pirates, raise a home quarter and race three rival houses to the top of the
ledger. Every page, picture and sound is inside the one executable; the game
opens in its own window, or in a browser with quaymark --serve.")
# The libraries the executable links come from dpkg-shlibdeps; the web view
# loads its MP3 decoder as a GStreamer plugin at run time, which no link shows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-libav")

include(CPack)
