# larivex_link(target scope deps...): links target to each of deps, each a target made
# before this call. A name that is none (misspelt, made further down, a library with no
# sources yet) stops the configure, naming both, rather than linking as nothing.
function(larivex_link target scope)
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${target} links ${dep}, which is not a target (misspelt, made "
                          "further down, or a library with no sources)")
    endif()
    target_link_libraries(${target} ${scope} ${dep})
  endforeach()
endfunction()
