# media_sources_check.cmake on copies of the content folder changed one way each: every change
# to a text a medium was made from, and every medium or row gone astray, fails it, naming what.
#   cmake -DCHECK=media_sources_check.cmake -DCONTENT=dir -DWORK_DIR=dir -P media_sources_test.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# Copies what the check reads, lets change run, checks, and expects each of ARGN in its output;
# no ARGN: expects it to pass.
function(check_copy what change)
  set(copy "${WORK_DIR}/copy")
  file(REMOVE_RECURSE "${copy}")
  file(MAKE_DIRECTORY "${copy}")
  file(COPY "${CONTENT}/dialogs" "${CONTENT}/places" "${CONTENT}/voices" "${CONTENT}/videos"
       "${CONTENT}/scenes" "${CONTENT}/sounds" "${CONTENT}/media-sources.md" DESTINATION "${copy}")
  cmake_language(CALL ${change} "${copy}")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DCONTENT=${copy}" -P "${CHECK}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")  # CMake wraps its messages
  if(NOT ARGN AND NOT result EQUAL 0)
    list(APPEND failures "${what}: refused:\n${out}")
  elseif(ARGN AND result EQUAL 0)
    list(APPEND failures "${what}: passed")
  endif()
  foreach(expected IN LISTS ARGN)
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND failures "${what}: does not say '${expected}':\n${out}")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(replace_in file old new)
  file(READ "${file}" text)
  string(FIND "${text}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} no longer holds '${old}'; choose another text to change")
  endif()
  string(REPLACE "${old}" "${new}" text "${text}")
  file(WRITE "${file}" "${text}")
endfunction()

set(slide_indent "\n          ")
set(line_indent "\n      ")

function(as_made copy)
endfunction()
function(words_of_a_line copy)
  replace_in("${copy}/dialogs/uks.json" "Duduk dulu, ya." "Duduk dulu.")
endfunction()
function(speaker_of_a_line copy)
  replace_in("${copy}/dialogs/pembuka.json"
    "\"Kamu\",${line_indent}\"dialogText\": \"Belum, Bu."
    "\"Ani\",${line_indent}\"dialogText\": \"Belum, Bu.")
endfunction()
function(title_of_a_slide copy)
  replace_in("${copy}/places/perpustakaan.json" "\"Tetap Aktif!\"" "\"Tetap Sehat!\"")
endfunction()
# The same letters in the same order, a word moved from the body to the title.
function(word_moved_between_texts copy)
  replace_in("${copy}/places/perpustakaan.json"
    "\"Tetap Aktif!\",${slide_indent}\"body\": \"Berjalan dan"
    "\"Tetap Aktif!Berjalan\",${slide_indent}\"body\": \" dan")
endfunction()
function(narration_of_a_slide copy)
  replace_in("${copy}/places/perpustakaan.json" "Satu apel hanya sekitar lima" "Apel hanya lima")
endfunction()
function(line_without_a_voice copy)
  replace_in("${copy}/dialogs/uks.json" "\"voices/uks-06.m4a\"\n    }"
    "\"voices/uks-06.m4a\"\n    },\n    {\"dialogText\": \"Terima kasih, Bu.\"}")
endfunction()
function(row_of_another_file copy)
  replace_in("${copy}/media-sources.md" "| voices/uks-06.m4a |" "| voices/uks-07.m4a |")
endfunction()
function(medium_gone copy)
  file(REMOVE "${copy}/voices/uks-03.m4a")
endfunction()
function(sound_of_another_file copy)
  replace_in("${copy}/scenes/main.json" "\"sounds/misi.m4a\"" "\"sounds/tepuk.m4a\"")
endfunction()
function(sound_gone copy)
  file(REMOVE "${copy}/sounds/makan.m4a")
endfunction()

check_copy("as made" as_made)
check_copy("a line's words changed" words_of_a_line
  "voices/uks-02.m4a: made from other texts than line 2 of dialogs/uks.json holds now")
check_copy("a line's speaker changed" speaker_of_a_line
  "voices/pembuka-02.m4a: made from other texts than line 2 of dialogs/pembuka.json holds now")
check_copy("a slide's title changed" title_of_a_slide
  "videos/gula-darah.mp4: made from other texts than the slides of lesson 1 of places/perpustakaan.json holds now")
check_copy("a word moved from a slide's body to its title" word_moved_between_texts
  "videos/gula-darah.mp4: made from other texts")
check_copy("a slide's narration changed" narration_of_a_slide
  "videos/indeks-glikemik.mp4: made from other texts than the slides of lesson 2 of places/perpustakaan.json holds now")
check_copy("a line added" line_without_a_voice "dialogs/uks.json: line 7 has no voice")
check_copy("a row naming another file" row_of_another_file
  "voices/uks-06.m4a: media-sources.md has no row for it, made from line 6 of dialogs/uks.json"
  "voices/uks-07.m4a: media-sources.md lists it, but no text makes it any more")
check_copy("a voice deleted" medium_gone
  "voices/uks-03.m4a: media-sources.md lists it, but the file is missing")
check_copy("a sound the day names with no row" sound_of_another_file
  "sounds/tepuk.m4a: media-sources.md has no row for it, the 'questDone' sound of scenes/main.json"
  "sounds/misi.m4a: media-sources.md lists it, but no text makes it any more")
check_copy("a sound deleted" sound_gone
  "sounds/makan.m4a: media-sources.md lists it, but the file is missing")

if(failures)
  list(JOIN failures "\n" lines)
  message(FATAL_ERROR "${lines}")
endif()
