# Installing and packaging the game: `cmake --install` puts the game in <prefix>/bin, its assets in
# <prefix>/share/firstaid/assets and a desktop entry with its icon where desktops look; `cpack -G DEB`
# wraps the same files in a Debian package. Only the game is installed: tests and benchmarks stay in
# the build tree, and installing never builds them (CMAKE_SKIP_INSTALL_ALL_DEPENDENCY).

install(TARGETS firstaid RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${FIRSTAID_INSTALL_ASSETS_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/package/firstaid.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/package/firstaid.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME firstaid)
set(CPACK_PACKAGE_VENDOR "First Aid developers")
set(CPACK_PACKAGE_CONTACT "First Aid developers <firstaid@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D first-aid game")
set(CPACK_PACKAGE_DESCRIPTION
    "Carry out each level's first-aid steps on a collapsed person with taps, holds and drags.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # firstaid_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the game links (Bullet, SQLite, ...) are found by dpkg-shlibdeps; what it
# opens or reads at run time is named here: SDL2 and fontconfig (opened on first use, so the tools
# cannot see them), the UI font, EGL for the offscreen context, and Mesa's drivers behind both GL
# and GLES.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.26), libfontconfig1, fonts-dejavu-core, libegl1, libgl1, libgles2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)
# The items' pictures the build rendered (none when it could not render offscreen).
install(DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/firstaid/ItemsThumbnails
        DESTINATION ${CMAKE_INSTALL_DATADIR}/firstaid OPTIONAL)
