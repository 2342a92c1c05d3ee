# The Debian package (make deb): the programs, the sample phrase file and the manual, the man
# pages and the bash completion, installed under /usr. Depends is worked out from the shared
# libraries the programs link; the speech companion speaks through espeak-ng and the printer
# companion prints in the DejaVu faces, so those are recommended, not required.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorkel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vorkel <vorkel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Finnish text generator for an 80 x 25 terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Vorkel builds justified Finnish prose from a phrase file of sentence fragments,
on an 80 x 25 text screen with a Finnish interface. The text can also go to a
disk file, and to a printer or a speech synthesizer on the printer port; batch
runs write it to a pipe. The companion programs stand at the far end of the
port as a synthesizer and a printer.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Finnish checker of --check is loaded only when a check runs, so no shared-library look-up
# finds it; without its dictionary the check goes on without spelling and grammar.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libvoikko1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "espeak-ng, fonts-dejavu-core, fonts-dejavu-extra, voikko-fi")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
