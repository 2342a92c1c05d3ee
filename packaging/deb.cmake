# The Debian package (make deb): the programs, the sample phrase file and the manual, the man
# pages, the bash completion, the copyright and the changelog, installed under /usr. Depends is
# worked out from the shared libraries the programs link; the speech companion speaks through
# espeak-ng and the printer companion prints in the DejaVu faces, so those are recommended, not
# required.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorkel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The maintainer: make deb MAINTAINER="Name <address>". The default is a placeholder.
set(VORKEL_MAINTAINER "Vorkel-projekti <vorkel@localhost>"
    CACHE STRING "The package's maintainer, Name <address>")
set(CPACK_PACKAGE_CONTACT "${VORKEL_MAINTAINER}")  # the Debian maintainer too
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Finnish text generator for an 80 x 25 terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Vorkel builds justified Finnish prose from a phrase file of sentence fragments,
on an 80 x 25 text screen with a Finnish interface. The text can also go to a
disk file, and to a printer or a speech synthesizer on the printer port; batch
runs write it to a pipe. The companion programs stand at the far end of the
port as a synthesizer and a printer.")
# Text tools: it writes text, to the screen, a file, a pipe, a printer or a synthesizer; its
# programs are in /usr/bin, where scripts that use its batch runs find them.
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Finnish checker of --check is loaded only when a check runs, so no shared-library look-up
# finds it; without its dictionary the check goes on without spelling and grammar.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libvoikko1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "espeak-ng, fonts-dejavu-core, fonts-dejavu-extra, voikko-fi")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Two builds of one commit give the same bytes: every time in it is the commit's.
set(CPACK_VORKEL_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/packaging/cpack_project.cmake")
include(CPack)
