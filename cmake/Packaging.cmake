# The Debian package of both programs (`cpack` in the build folder, or scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gameinieditors)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "GameIniEditors maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editors for the INI data files of a Chinese strategy game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Two Qt desktop editors for the INI-style data files and text tables of a Chinese strategy game: "
  "orvoini edits the older edition's files as tabs of grids, pelkini the newer edition's in "
  "document windows. Both read GBK and Big5 files, show Simplified Chinese and convert between "
  "Traditional and Simplified Chinese with the dictionaries the package carries.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt with its X11 platform plugin, ICU, OpenCC, the C++ runtime) come from
# dpkg-shlibdeps; the font is the one the programs are laid out and tested with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-microhei)
include(CPack)
