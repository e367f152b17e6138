# Scene scripts played in turn by `larivex sim` on one preferences file, as one device opens the
# game again and again; each must exit with 0.
#   cmake -DLARIVEX=prog -DSCRIPTS=dir -DPLAYS=a.sim,b.sim -DWORK_DIR=dir -P sims_share_prefs.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
string(REPLACE "," ";" plays "${PLAYS}")
foreach(script IN LISTS plays)
  execute_process(COMMAND "${LARIVEX}" sim --script "${SCRIPTS}/${script}"
    --prefs "${WORK_DIR}/prefs.json"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script} exited with ${result}:\n${output}")
  endif()
endforeach()
