# Assembles the web build's files; run with cmake -P.
#   -DMODE=records -DSOURCE=<repo> -DRECORDS=<file>
#       writes content/**/*.json into RECORDS as one bundle (platform/web/RecordBundle.h), which
#       the page fetches and hands to the game
#   -DMODE=world -DSOURCE=<repo> -DOUT=<file>
#       writes the 3D yard's script (world.js, joined from web/world/) into OUT, for its tests
#   -DMODE=dist -DSOURCE=<repo> -DDIST=<dir>
#       copies the page (web/ but web/page/, whose scripts go into larivex.js, web/world/,
#       which goes into world.js, and web/style/, whose parts it joins into style.css) and the
#       content's media (every file but records and notes) into DIST, DIST/content; gives the
#       page's own files names with their content's hash, writes the service worker's list of
#       this build's files, and stores a .br and a .gz beside every compressible file
# Names starting with '.' are skipped, as the content loader skips them.

function(content_files out_var)
  file(GLOB_RECURSE files RELATIVE "${SOURCE}/content" "${SOURCE}/content/*")
  set(kept "")
  foreach(path IN LISTS files)
    if(NOT path MATCHES "(^|/)\\.")
      list(APPEND kept "${path}")
    endif()
  endforeach()
  set(${out_var} "${kept}" PARENT_SCOPE)
endfunction()

# Copies source to target when their bytes differ. file(COPY) would skip a file whose date
# matches to the second, and so miss an edit made within a second of the last build.
function(copy_changed source target)
  get_filename_component(folder "${target}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${source}" "${target}" ONLY_IF_DIFFERENT)
endfunction()

# Copies SOURCE_DIR/<path> for each path to TARGET_DIR/<path> and removes files under
# TARGET_DIR that are not listed, so a deleted picture does not linger in the build.
function(mirror_files source_dir target_dir paths)
  foreach(path IN LISTS paths)
    copy_changed("${source_dir}/${path}" "${target_dir}/${path}")
  endforeach()
  file(GLOB_RECURSE present RELATIVE "${target_dir}" "${target_dir}/*")
  foreach(path IN LISTS present)
    list(FIND paths "${path}" at)
    # A listed file's compressed forms stay; they are remade only when the file changes.
    if(at EQUAL -1 AND path MATCHES "\\.(br|gz)$")
      string(REGEX REPLACE "\\.(br|gz)$" "" stored "${path}")
      list(FIND paths "${stored}" at)
    endif()
    if(at EQUAL -1)
      file(REMOVE "${target_dir}/${path}")
    endif()
  endforeach()
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/WriteIfChanged.cmake")

# Replaces the one occurrence of from in text; a page file that no longer holds what the build
# rewrites must stop the build, not ship with stale names.
function(replace_once var from to what)
  string(FIND "${${var}}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "WebDist.cmake: ${what} no longer holds ${from}")
  endif()
  string(REPLACE "${from}" "${to}" replaced "${${var}}")
  set(${var} "${replaced}" PARENT_SCOPE)
endfunction()

# The 3D yard's script: web/world/NN-*.js in the order of their numbers, in one closure, so a
# part sees the names of every part; the looks (web/world/looks.json) go in where the yard
# names them.
function(world_script out_var)
  file(GLOB parts "${SOURCE}/web/world/[0-9][0-9]-*.js")
  if(NOT parts)
    message(FATAL_ERROR "WebDist.cmake: no parts in web/world/")
  endif()
  list(SORT parts)
  set(text "(function () {\n'use strict';\n")
  foreach(part IN LISTS parts)
    file(READ "${part}" body)
    string(APPEND text "\n${body}")
  endforeach()
  string(APPEND text "})();\n")
  file(READ "${SOURCE}/web/world/looks.json" looks)
  string(JSON kind ERROR_VARIABLE wrong TYPE "${looks}")
  if(wrong OR NOT kind STREQUAL "OBJECT")
    message(FATAL_ERROR "WebDist.cmake: web/world/looks.json is not a JSON object: ${wrong}")
  endif()
  string(STRIP "${looks}" looks)
  replace_once(text "const LOOKS = LOOKS_JSON;" "const LOOKS = ${looks};" "web/world/")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# name.<16 hex digits of the SHA-256 of its bytes>.ext
function(versioned_name out_var name text_or_file is_text)
  if(is_text)
    string(SHA256 hash "${text_or_file}")
  else()
    file(SHA256 "${text_or_file}" hash)
  endif()
  string(SUBSTRING "${hash}" 0 16 hash)
  string(REGEX REPLACE "^([^.]+)\\.(.+)$" "\\1.${hash}.\\2" versioned "${name}")
  set(${out_var} "${versioned}" PARENT_SCOPE)
endfunction()

# file.br (brotli, best) and file.gz (gzip -9) beside file, unless they are already newer
# than it; a form no smaller than the file is not kept.
function(compress_beside file)
  file(SIZE "${file}" size)
  foreach(form IN ITEMS br gz)
    set(stored "${file}.${form}")
    # Both tools give the stored form the file's date; IS_NEWER_THAN holds for equal dates.
    if(EXISTS "${stored}" AND "${stored}" IS_NEWER_THAN "${file}")
      continue()
    endif()
    if(form STREQUAL "br")
      execute_process(COMMAND "${BROTLI}" --best --force --output=${stored} -- "${file}"
                      RESULT_VARIABLE failed)
    else()
      execute_process(COMMAND "${GZIP}" -9 --no-name --force --keep -- "${file}"
                      RESULT_VARIABLE failed)
    endif()
    if(failed)
      message(FATAL_ERROR "WebDist.cmake: could not compress ${file}")
    endif()
    file(SIZE "${stored}" stored_size)
    if(NOT stored_size LESS size)
      file(REMOVE "${stored}")
    endif()
  endforeach()
endfunction()

if(MODE STREQUAL "records")
  content_files(all)
  set(records "")
  foreach(path IN LISTS all)
    if(path MATCHES "\\.json$")
      list(APPEND records "${path}")
    endif()
  endforeach()
  list(SORT records)
  # string(LENGTH) counts bytes, as the bundle's lengths do.
  set(bundle "larivex-records 1\n")
  foreach(path IN LISTS records)
    file(READ "${SOURCE}/content/${path}" text)
    string(LENGTH "${text}" length)
    string(APPEND bundle "${length} ${path}\n${text}\n")
  endforeach()
  get_filename_component(folder "${RECORDS}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  write_if_changed("${RECORDS}" "${bundle}")
elseif(MODE STREQUAL "world")
  world_script(world)
  get_filename_component(folder "${OUT}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  write_if_changed("${OUT}" "${world}")
elseif(MODE STREQUAL "dist")
  file(GLOB_RECURSE page RELATIVE "${SOURCE}/web" "${SOURCE}/web/*")
  foreach(path IN LISTS page)
    if(path MATCHES "^(page|world|style)/" OR path MATCHES "(^|/)\\." OR
       path MATCHES "^(index\\.html|sw\\.js|shell\\.js)$")
      continue()
    endif()
    # For developers, opened from web/ itself: never served to players.
    if(path STREQUAL "world-demo.html")
      file(REMOVE "${DIST}/${path}" "${DIST}/${path}.br" "${DIST}/${path}.gz")
      continue()
    endif()
    copy_changed("${SOURCE}/web/${path}" "${DIST}/${path}")
  endforeach()
  # Read again on every build, as the other page files are copied: an edited part makes a new
  # world.js, and so a new hashed name.
  world_script(world)
  write_if_changed("${DIST}/world.js" "${world}")
  # The style's parts, one per part of the screen, joined into the one style.css the page
  # loads. The order is the cascade's: a later part wins a tie, so it is fixed here, and a part
  # missing from the list stops the build rather than leaving its looks out.
  set(style_parts base start hud vitals quests places lesson places-menu dialog quiz toast
      end-of-day touch view-frame screens console hints world-signs)
  file(GLOB present RELATIVE "${SOURCE}/web/style" "${SOURCE}/web/style/*.css")
  set(style "")
  foreach(part IN LISTS style_parts)
    list(REMOVE_ITEM present "${part}.css")
    file(READ "${SOURCE}/web/style/${part}.css" text)
    string(APPEND style "/* ${part}.css */\n${text}\n")
  endforeach()
  if(present)
    message(FATAL_ERROR "WebDist.cmake: web/style/ holds ${present}, not in style_parts")
  endif()
  write_if_changed("${DIST}/style.css" "${style}")

  content_files(all)
  set(media "")
  foreach(path IN LISTS all)
    if(NOT path MATCHES "\\.(json|md)$")
      list(APPEND media "${path}")
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${DIST}/content")
  mirror_files("${SOURCE}/content" "${DIST}/content" "${media}")

  find_program(BROTLI brotli REQUIRED)
  find_program(GZIP gzip REQUIRED)

  # The page's own files under names that change with their bytes, so a browser may keep them
  # for a year; larivex.js finds the .wasm and .data through shell.js's locateFile.
  set(current "")
  foreach(name IN ITEMS larivex.wasm larivex.data larivex.js world.js style.css)
    versioned_name(versioned_${name} "${name}" "${DIST}/${name}" FALSE)
    set(target "${DIST}/${versioned_${name}}")
    if(NOT EXISTS "${target}")
      file(COPY_FILE "${DIST}/${name}" "${target}")
    endif()
    list(APPEND current "${versioned_${name}}")
  endforeach()

  # The loading bar weighs each file by its bytes as brotli, what crosses the wire.
  file(READ "${SOURCE}/web/shell.js" shell)
  set(sizes "")
  foreach(name IN ITEMS larivex.js larivex.wasm larivex.data)
    replace_once(shell "'${name}': '${name}'" "'${name}': '${versioned_${name}}'" "web/shell.js")
    compress_beside("${DIST}/${versioned_${name}}")
    file(SIZE "${DIST}/${versioned_${name}}" raw)
    set(wire ${raw})
    if(EXISTS "${DIST}/${versioned_${name}}.br")
      file(SIZE "${DIST}/${versioned_${name}}.br" wire)
    endif()
    if(sizes)
      string(APPEND sizes ", ")
    endif()
    string(APPEND sizes "'${name}': [${raw}, ${wire}]")
  endforeach()
  replace_once(shell "var sizes = {};" "var sizes = {${sizes}};" "web/shell.js")
  replace_once(shell "var worldFile = 'world.js';" "var worldFile = '${versioned_world.js}';" "web/shell.js")
  versioned_name(versioned_shell.js shell.js "${shell}" TRUE)
  write_if_changed("${DIST}/${versioned_shell.js}" "${shell}")
  list(APPEND current "${versioned_shell.js}")

  file(READ "${SOURCE}/web/index.html" page)
  replace_once(page "href=\"style.css\"" "href=\"${versioned_style.css}\"" "web/index.html")
  replace_once(page "src=\"shell.js\"" "src=\"${versioned_shell.js}\"" "web/index.html")
  foreach(name IN ITEMS larivex.js larivex.wasm larivex.data)
    replace_once(page "href=\"${name}\"" "href=\"${versioned_${name}}\"" "web/index.html")
  endforeach()
  write_if_changed("${DIST}/index.html" "${page}")

  # Older builds' versioned files go; the server would still hand them out otherwise.
  file(GLOB previous RELATIVE "${DIST}" "${DIST}/*.*.*")
  foreach(name IN LISTS previous)
    string(REGEX REPLACE "\\.(br|gz)$" "" stored "${name}")
    if(stored MATCHES "^[a-z]+\\.[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]\\.[a-z]+$")
      list(FIND current "${stored}" at)
      if(at EQUAL -1)
        file(REMOVE "${DIST}/${name}")
      endif()
    endif()
  endforeach()

  # What the service worker keeps for playing offline: the page and everything it loads but
  # the videos, which it keeps once watched. Its version is the hash of all of them, so any
  # change makes a new worker (browsers compare the worker's bytes).
  set(offline "./" "manifest.webmanifest" ${current})
  file(GLOB_RECURSE extra RELATIVE "${DIST}" "${DIST}/icons/*" "${DIST}/content/*")
  set(videos "")
  foreach(name IN LISTS extra)
    if(name MATCHES "\\.(br|gz)$")
      continue()
    elseif(name MATCHES "\\.(mp4|webm)$")
      file(SHA256 "${DIST}/${name}" hash)
      string(APPEND videos "${name}=${hash};")
    else()
      list(APPEND offline "${name}")
    endif()
  endforeach()
  list(SORT offline)
  set(listed "")
  set(fingerprints "")
  foreach(name IN LISTS offline)
    string(APPEND listed "\n  '${name}',")
    if(name STREQUAL "./")
      file(SHA256 "${DIST}/index.html" hash)
    else()
      file(SHA256 "${DIST}/${name}" hash)
    endif()
    string(APPEND fingerprints "${name}=${hash};")
  endforeach()
  string(SHA256 version "${fingerprints}")
  string(SUBSTRING "${version}" 0 16 version)
  string(SHA256 video_version "${videos}")
  string(SUBSTRING "${video_version}" 0 16 video_version)
  file(READ "${SOURCE}/web/sw.js" worker)
  replace_once(worker "const VERSION = 'dev';" "const VERSION = '${version}';" "web/sw.js")
  replace_once(worker "const VIDEO_VERSION = 'dev';" "const VIDEO_VERSION = '${video_version}';"
               "web/sw.js")
  replace_once(worker "const FILES = [];" "const FILES = [${listed}\n];" "web/sw.js")
  write_if_changed("${DIST}/sw.js" "${worker}")

  file(GLOB_RECURSE all_files "${DIST}/*")
  foreach(file IN LISTS all_files)
    if(file MATCHES "\\.(js|wasm|css|html|svg|json|data|webmanifest)$")
      compress_beside("${file}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "WebDist.cmake: MODE must be records, world or dist")
endif()
