# The generated media of a content folder against the texts they were made from. Each row of
# CONTENT/media-sources.md, written by tools/make-voices, tools/make-lesson-videos and
# tools/make-sounds, holds the SHA-256 of the texts its file was made from, each text followed
# by the byte 0x1F and a text left out counting as empty, as media_sources_hash in
# tools/media-sources.sh hashes them.
# Fails naming each media file whose texts changed, each text with no media made from it and
# each row that no text makes any more.
#   cmake -DCONTENT=dir -P media_sources_check.cmake

cmake_minimum_required(VERSION 3.25)
get_filename_component(CONTENT "${CONTENT}" ABSOLUTE)

string(ASCII 31 unit)
set(problems "")
set(seen "")

file(STRINGS "${CONTENT}/media-sources.md" rows REGEX "^\\| [^ ]+ \\| [^ ]+ \\| [0-9a-f]+ \\|")
set(listed "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\| ([^ ]+) \\| [^ ]+ \\| ([0-9a-f]+) \\|" matched "${row}")
  set("hash_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
  list(APPEND listed "${CMAKE_MATCH_1}")
endforeach()

# Appends to var the texts at each member of the JSON object json, each followed by 0x1F.
function(append_texts var json)
  set(texts "${${var}}")
  foreach(member IN LISTS ARGN)
    string(JSON text ERROR_VARIABLE missing GET "${json}" "${member}")
    if(missing)
      set(text "")
    endif()
    string(APPEND texts "${text}${unit}")
  endforeach()
  set(${var} "${texts}" PARENT_SCOPE)
endfunction()

# The media at path must have been made from texts, which what names.
function(made_from path texts what)
  string(SHA256 hash "${texts}")
  if(NOT DEFINED "hash_${path}")
    list(APPEND problems "${path}: media-sources.md has no row for it, made from ${what}")
  elseif(NOT hash STREQUAL "${hash_${path}}")
    list(APPEND problems "${path}: made from other texts than ${what} holds now")
  elseif(NOT EXISTS "${CONTENT}/${path}")
    list(APPEND problems "${path}: media-sources.md lists it, but the file is missing")
  endif()
  list(APPEND seen "${path}")
  set(problems "${problems}" PARENT_SCOPE)
  set(seen "${seen}" PARENT_SCOPE)
endfunction()

# tools/make-voices: every line of every dialogue in dialogs/ has a voice.
file(GLOB dialogs RELATIVE "${CONTENT}" "${CONTENT}/dialogs/*.json")
foreach(dialog IN LISTS dialogs)
  file(READ "${CONTENT}/${dialog}" json)
  string(JSON count ERROR_VARIABLE broken LENGTH "${json}" dialogLines)
  if(broken OR count EQUAL 0)
    continue()  # `larivex check` reports a broken record
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON line GET "${json}" dialogLines ${i})
    math(EXPR number "${i} + 1")
    string(JSON clip ERROR_VARIABLE none GET "${line}" voiceClip)
    if(none OR clip STREQUAL "")
      list(APPEND problems "${dialog}: line ${number} has no voice")
      continue()
    endif()
    set(texts "")
    append_texts(texts "${line}" characterName speakerSide dialogText)
    made_from("${clip}" "${texts}" "line ${number} of ${dialog}")
  endforeach()
endforeach()

# tools/make-lesson-videos: every lesson with slides, of any place record, has its video.
file(GLOB_RECURSE records RELATIVE "${CONTENT}" "${CONTENT}/*.json")
foreach(record IN LISTS records)
  if(record MATCHES "(^|/)\\.")
    continue()  # the content loader skips these too
  endif()
  file(READ "${CONTENT}/${record}" json)
  string(JSON kind ERROR_VARIABLE broken GET "${json}" kind)
  string(JSON lessons ERROR_VARIABLE none LENGTH "${json}" lessons)
  if(broken OR none OR NOT kind STREQUAL "Larivex/Place" OR lessons EQUAL 0)
    continue()
  endif()
  math(EXPR last "${lessons} - 1")
  foreach(l RANGE ${last})
    string(JSON slides ERROR_VARIABLE none LENGTH "${json}" lessons ${l} slides)
    if(none OR slides EQUAL 0)
      continue()  # a video made some other way
    endif()
    string(JSON video GET "${json}" lessons ${l} video)
    set(texts "")
    math(EXPR last_slide "${slides} - 1")
    foreach(s RANGE ${last_slide})
      string(JSON slide GET "${json}" lessons ${l} slides ${s})
      append_texts(texts "${slide}" title body narration)
    endforeach()
    math(EXPR number "${l} + 1")
    made_from("${video}" "${texts}" "the slides of lesson ${number} of ${record}")
  endforeach()
endforeach()

# tools/make-sounds: every sound effect the day names is listed; the notes it was made from are
# in that script, whose --check compares them (ctest content/sound_notes).
if(EXISTS "${CONTENT}/scenes/main.json")
  file(READ "${CONTENT}/scenes/main.json" json)
  string(JSON sounds ERROR_VARIABLE none LENGTH "${json}" sounds)
  if(NOT none AND sounds GREATER 0)
    math(EXPR last "${sounds} - 1")
    foreach(s RANGE ${last})
      string(JSON effect MEMBER "${json}" sounds ${s})
      string(JSON sound ERROR_VARIABLE broken GET "${json}" sounds "${effect}")
      if(broken OR sound STREQUAL "")
        continue()  # `larivex check` reports it
      endif()
      if(NOT DEFINED "hash_${sound}")
        list(APPEND problems "${sound}: media-sources.md has no row for it, the '${effect}' sound of scenes/main.json")
      elseif(NOT EXISTS "${CONTENT}/${sound}")
        list(APPEND problems "${sound}: media-sources.md lists it, but the file is missing")
      endif()
      list(APPEND seen "${sound}")
    endforeach()
  endif()
endif()

foreach(path IN LISTS listed)
  if(NOT path IN_LIST seen)
    list(APPEND problems "${path}: media-sources.md lists it, but no text makes it any more")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" lines)
  message(FATAL_ERROR "${lines}\nMake the media again: tools/make-content-media")
endif()
list(LENGTH seen count)
message(STATUS "${count} media match the texts they were made from")
