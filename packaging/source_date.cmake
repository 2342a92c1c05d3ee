# The time a build is stamped with: SOURCE_DATE_EPOCH when it is set, else the time of the source's
# latest commit, else 0. Two builds of one commit then stamp the same time wherever they run.
function(vorkel_source_date source_dir out)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    set(epoch 0)
  endif()
  set(${out} "${epoch}" PARENT_SCOPE)
endfunction()
