# A pick outlives the run as a plan: two `larivex sim` runs on one preferences file, the second
# sees the first's plan for the plate and none of its meals; a pick saved the older way is a
# plan too; then a damaged file costs the picks but not the game, and is set
# aside rather than overwritten.
#   cmake -DLARIVEX=prog -DSCRIPTS=tests/scenes/restart -DWORK_DIR=dir -P pick_survives_restart.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(prefs "${WORK_DIR}/prefs.json")

function(play script)
  execute_process(COMMAND "${LARIVEX}" sim --script "${SCRIPTS}/${script}" --prefs "${prefs}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script} exited with ${result}:\n${output}")
  endif()
endfunction()

play(pick.sim)
file(READ "${prefs}" saved)
if(NOT saved MATCHES "PLATE_apel\": 1")
  message(FATAL_ERROR "the picks were not saved: ${saved}")
endif()
play(picks_kept.sim)

file(WRITE "${prefs}" "{\"FOOD_SELECTED_apel\": 1}")
play(old_pick.sim)

file(WRITE "${prefs}" "{\"FOOD_SELECTED_apel\": 1,,, not json")
play(picks_lost.sim)
file(GLOB aside "${WORK_DIR}/prefs.json.corrupt-*")
if(NOT aside)
  message(FATAL_ERROR "the damaged preferences file was not set aside")
endif()
