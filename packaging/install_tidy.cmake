# Run last at install time, as a distribution's tools leave an installed tree: every manual page
# compressed with gzip -9n (no name or time inside, so the bytes depend on the text alone), the
# changelog written for the source's time, and, when the install strips (the package does), the
# programs' .comment and .note sections removed. VORKEL_* are set by the install rule before it.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

function(compress file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endfunction()

file(GLOB_RECURSE pages "${root}/${VORKEL_MANDIR}/*")
list(FILTER pages INCLUDE REGEX "/man[0-9][^/]*/[^/]+\\.[0-9][a-z]*$")
foreach(page ${pages})
  compress("${page}")
endforeach()

include("${VORKEL_SOURCE_DIR}/packaging/source_date.cmake")
vorkel_source_date("${VORKEL_SOURCE_DIR}" epoch)
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")  # string(TIMESTAMP) then gives that time
string(TIMESTAMP VORKEL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(doc "${root}/${VORKEL_DOCDIR}")
file(MAKE_DIRECTORY "${doc}")
configure_file("${VORKEL_SOURCE_DIR}/packaging/changelog.in" "${doc}/changelog" @ONLY)
compress("${doc}/changelog")

if(CMAKE_INSTALL_DO_STRIP)
  foreach(program ${VORKEL_PROGRAMS})
    set(path "${root}/${VORKEL_BINDIR}/${program}")
    if(EXISTS "${path}")
      execute_process(COMMAND "${VORKEL_STRIP}" --remove-section=.comment --remove-section=.note
                              "${path}")
    endif()
  endforeach()
endif()
