# Writes a new record of every kind with `larivex new` into an empty folder, then runs
# `larivex check` on it: the class defaults of every kind must be a valid record.
#   cmake -DLARIVEX=prog -DWORK_DIR=dir -P new_records_check.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# The kinds are listed by `larivex new` itself when asked for an unknown one.
execute_process(COMMAND "${LARIVEX}" new "?" "${WORK_DIR}/unused.json"
  RESULT_VARIABLE result ERROR_VARIABLE listing OUTPUT_VARIABLE ignored)
string(REPLACE "\n" ";" lines "${listing}")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^  (.+)$")
    set(kind "${CMAKE_MATCH_1}")
    math(EXPR count "${count} + 1")
    execute_process(COMMAND "${LARIVEX}" new "${kind}" "${WORK_DIR}/record${count}.json"
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "larivex new '${kind}' exited with ${result}")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "larivex new listed no kinds:\n${listing}")
endif()

# Writing over an existing record is refused.
execute_process(COMMAND "${LARIVEX}" new "${kind}" "${WORK_DIR}/record1.json"
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "larivex new overwrote an existing file")
endif()

execute_process(COMMAND "${LARIVEX}" check "${WORK_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "larivex check rejected new records (exit ${result})")
endif()
