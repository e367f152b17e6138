# larivex_link on two small projects: one whose dependencies are all targets gets each of
# them linked, and one that names a missing dependency fails to configure, naming the target
# and the dependency.
#   cmake -DSOURCE=repo -DGENERATOR=gen -DWORK_DIR=dir -P link_check.cmake

file(REMOVE_RECURSE "${WORK_DIR}")

function(configure name body)
  file(WRITE "${WORK_DIR}/${name}/CMakeLists.txt"
    "cmake_minimum_required(VERSION 3.25)\n"
    "project(${name} NONE)\n"
    "include(\"${SOURCE}/cmake/LarivexLink.cmake\")\n"
    "add_library(lib_a INTERFACE)\n"
    "add_library(lib_b INTERFACE)\n"
    "add_library(app INTERFACE)\n"
    "${body}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -G "${GENERATOR}" -S "${WORK_DIR}/${name}" -B "${WORK_DIR}/${name}/build"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(result "${result}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

configure(fine [[
larivex_link(app INTERFACE lib_a lib_b)
get_target_property(links app INTERFACE_LINK_LIBRARIES)
if(NOT links STREQUAL "lib_a;lib_b")
  message(FATAL_ERROR "app links '${links}', not lib_a and lib_b")
endif()
]])
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a project whose links are all targets failed to configure:\n${output}")
endif()

configure(typo [[
larivex_link(app INTERFACE lib_a lib_c lib_b)
]])
if(result EQUAL 0)
  message(FATAL_ERROR "a link to a missing target configured:\n${output}")
endif()
string(REGEX REPLACE "[ \n]+" " " flat "${output}")
if(NOT flat MATCHES "app links lib_c, which is not a target")
  message(FATAL_ERROR "the refusal does not name the target and the dependency:\n${output}")
endif()
