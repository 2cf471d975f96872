# Install rules and the Debian package (`make package`: CPack's DEB generator on the release
# build). The game goes to games/, its content (assets/ and config/) to share/meowt/, where the
# executable finds it as ../share/meowt; the desktop entry with the meowt: URL scheme, the
# icon in the hicolor sizes, a manual page, the copyright file and the changelog go where
# Debian expects them. The Noto Sans CJK faces come from Debian's fonts-noto-cjk.
include(GNUInstallDirs)

# `make package` builds only the game and these files, not every target (the tests).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian keeps games in /usr/games (on every user's PATH); ../share/meowt from there is
# /usr/share/meowt.
install(TARGETS meowt RUNTIME DESTINATION games)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/config
        DESTINATION ${CMAKE_INSTALL_DATADIR}/meowt
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/meowt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The manual page and the changelog, compressed as Debian wants them (gzip -9n: no name or
# time stamp, so the package builds the same twice).
set(MEOWT_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
string(TIMESTAMP MEOWT_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${MEOWT_PACKAGING_OUT}/changelog @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${MEOWT_PACKAGING_OUT}/meowt.6.gz ${MEOWT_PACKAGING_OUT}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/packaging/meowt.6 > ${MEOWT_PACKAGING_OUT}/meowt.6.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${MEOWT_PACKAGING_OUT}/changelog > ${MEOWT_PACKAGING_OUT}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/meowt.6 ${MEOWT_PACKAGING_OUT}/changelog
  VERBATIM)
add_custom_target(meowt_package_docs ALL DEPENDS ${MEOWT_PACKAGING_OUT}/meowt.6.gz ${MEOWT_PACKAGING_OUT}/changelog.gz)
install(FILES ${MEOWT_PACKAGING_OUT}/meowt.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MEOWT_PACKAGING_OUT}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/meowt)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME meowt)
set(CPACK_PACKAGE_VERSION ${MEOWT_BUILD_VERSION})
set(CPACK_PACKAGE_CONTACT "Meowt developers <developers@meowt.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cosy cat-rescue puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Cats are jammed together on a board, each facing one way; tap a cat and it
runs off the board unless another cat is in its way. Work out the order,
clear the board, and every rescue brings home something new for your own
cat's room. The texts are in Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://meowt.example.org/")
# The shared libraries' packages are found by dpkg-shlibdeps; the faces are read from disk.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
