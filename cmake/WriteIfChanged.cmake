# write_if_changed(path text): writes text to path only when it differs, so the file's date
# moves only when its content does (nothing that depends on it is rebuilt for nothing, and the
# ETag the play server makes of a page file stays).
function(write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()
