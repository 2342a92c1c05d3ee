# Read by cpack when it runs: every time in the package is the source's time, not the build's.
include("${CPACK_VORKEL_SOURCE_DIR}/packaging/source_date.cmake")
vorkel_source_date("${CPACK_VORKEL_SOURCE_DIR}" epoch)
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
