# The Debian package: `cpack -G DEB` in a build tree makes parcelo_<version>_amd64.deb from the install
# rules (programs, desktop entry, icons). Its dependencies come from the programs themselves (shlibdeps),
# plus the font the windows are drawn with and the display plugin.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parcelo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Parcelo")
set(CPACK_PACKAGE_CONTACT "Parcelo maintainers <parcelo@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Intercity courier ordering client")
set(CPACK_PACKAGE_DESCRIPTION
    "Desktop client of an intercity courier service: orders with motorbike, train and bus legs, order\n\
lists and details, company settlement with spreadsheet export, departments, favourite addresses and\n\
referral points. Includes ParceloUpdater and the scriptable parcelo-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows need a display platform plugin, which Qt only recommends.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, qt6-qpa-plugins")
include(CPack)
