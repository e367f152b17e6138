# Runs one scene script with `larivex sim` and checks its exact exit code:
# 0, or N when the script's first line is `# expect-exit: N`. A script that
# expects to fail names, in a line `# expect-output: text` among its first
# lines, what the run must print: an exit code alone cannot tell its own error
# from a misspelt name on the way to it. A line `# options: ...` among the
# script's first lines adds options for `larivex sim` (e.g. `--content pack`),
# paths relative to the script's folder.
#   cmake -DLARIVEX=prog -DSCRIPT=file.sim [-DDATA_DIR=dir] -P run_sim.cmake
# ctest's WILL_FAIL would accept any failure, a crash included.

if(NOT LARIVEX)
  message(FATAL_ERROR "the larivex program is not built (apps/larivex has no sources)")
endif()
if(NOT EXISTS "${SCRIPT}")
  message(FATAL_ERROR "no scene script ${SCRIPT}")
endif()

file(READ "${SCRIPT}" head LIMIT 1024)
string(FIND "${head}" "\n" newline)
if(newline GREATER_EQUAL 0)
  string(SUBSTRING "${head}" 0 ${newline} first_line)
else()
  set(first_line "${head}")
endif()
string(STRIP "${first_line}" first_line)

set(expected 0)
if(first_line MATCHES "^#[ \t]*expect-exit:")
  if(first_line MATCHES "^#[ \t]*expect-exit:[ \t]*([0-9]+)$" AND CMAKE_MATCH_1 LESS_EQUAL 255)
    set(expected ${CMAKE_MATCH_1})
  else()
    message(FATAL_ERROR "${SCRIPT}: first line '${first_line}' must be '# expect-exit: N' "
                        "with N from 0 to 255")
  endif()
endif()

set(expected_output "")
if(head MATCHES "(^|\n)#[ \t]*expect-output:[ \t]*([^\n]*)")
  string(STRIP "${CMAKE_MATCH_2}" expected_output)
endif()
if(NOT expected EQUAL 0 AND expected_output STREQUAL "")
  message(FATAL_ERROR "${SCRIPT}: expects exit ${expected}, so it must name the message it "
                      "fails with in a line '# expect-output: text'")
endif()

set(options "")
if(head MATCHES "(^|\n)#[ \t]*options:[ \t]*([^\n]*)")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_2}")
endif()
get_filename_component(script_dir "${SCRIPT}" DIRECTORY)

# A fresh preferences folder per run, never the user's own.
if(DATA_DIR)
  file(REMOVE_RECURSE "${DATA_DIR}")
  file(MAKE_DIRECTORY "${DATA_DIR}")
  set(ENV{XDG_DATA_HOME} "${DATA_DIR}")
endif()

execute_process(COMMAND "${LARIVEX}" sim --script "${SCRIPT}" ${options}
  WORKING_DIRECTORY "${script_dir}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")

if(NOT result MATCHES "^[0-9]+$")
  # Not an exit code: killed by a signal (a crash or a sanitizer abort).
  message(FATAL_ERROR "larivex sim did not exit normally: ${result}")
endif()
if(NOT result EQUAL expected)
  message(FATAL_ERROR "larivex sim exited with ${result}, expected ${expected}")
endif()
if(NOT expected_output STREQUAL "")
  string(FIND "${output}" "${expected_output}" found)
  if(found LESS 0)
    message(FATAL_ERROR "larivex sim did not print '${expected_output}'")
  endif()
endif()
