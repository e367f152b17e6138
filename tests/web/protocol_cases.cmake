# The shared protocol's checks (platform/web/DomProtocol.cmake), run on copies of the real
# protocol and page with one fault each: each must stop with its message, and the untouched
# copies must pass and come out with the numbers the page and C++ rely on.
#   cmake -DSOURCE=<repo> -DWORK_DIR=<dir> -P tests/web/protocol_cases.cmake
cmake_minimum_required(VERSION 3.25)

set(script "${SOURCE}/platform/web/DomProtocol.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(READ "${SOURCE}/platform/web/dom_protocol.json" real)
set(failures "")
set(number 0)

# A copy of the page, its scripts and style sheet, where from is replaced by to in file.
function(page_copy out_var file from to)
  set(dir "${WORK_DIR}/page-${number}")
  file(COPY "${SOURCE}/web/page" DESTINATION "${dir}")
  file(COPY "${SOURCE}/web/style" DESTINATION "${dir}")
  if(file)
    file(READ "${dir}/${file}" text)
    string(REGEX REPLACE "${from}" "${to}" changed "${text}")
    if(changed STREQUAL text)
      message(FATAL_ERROR "protocol_cases: ${file} no longer holds ${from}")
    endif()
    file(WRITE "${dir}/${file}" "${changed}")
  endif()
  set(${out_var} "${dir}" PARENT_SCOPE)
endfunction()

# Runs the script in mode on json (and page); expect is the message it must stop with, or
# empty when it must pass. Sets HEADER_TEXT and SCRIPT_TEXT to what a generate made.
function(run what mode json page expect)
  math(EXPR n "${number} + 1")
  set(number ${n} PARENT_SCOPE)
  set(protocol "${WORK_DIR}/case-${n}.json")
  file(WRITE "${protocol}" "${json}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DMODE=${mode} "-DPROTOCOL=${protocol}" "-DPAGE=${page}"
      "-DHEADER=${WORK_DIR}/case-${n}/DomProtocol.h" "-DSCRIPT=${WORK_DIR}/case-${n}/protocol.js"
      -P "${script}"
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE said)
  # CMake wraps its messages; read them as one line.
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  if(expect STREQUAL "" AND failed)
    list(APPEND failures "${what}: refused: ${said}")
  elseif(NOT expect STREQUAL "" AND NOT failed)
    list(APPEND failures "${what}: passed, but should stop with: ${expect}")
  elseif(NOT expect STREQUAL "")
    string(FIND "${said}" "${expect}" at)
    if(at EQUAL -1)
      list(APPEND failures "${what}: said ${said}, not: ${expect}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
  set(HEADER_TEXT "" PARENT_SCOPE)
  set(SCRIPT_TEXT "" PARENT_SCOPE)
  if(mode STREQUAL "generate" AND NOT failed)
    file(READ "${WORK_DIR}/case-${n}/DomProtocol.h" header)
    file(READ "${WORK_DIR}/case-${n}/protocol.js" page_script)
    set(HEADER_TEXT "${header}" PARENT_SCOPE)
    set(SCRIPT_TEXT "${page_script}" PARENT_SCOPE)
  endif()
endfunction()

function(expect_holds what text part)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    list(APPEND failures "${what}: does not hold ${part}")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# The real protocol, as both sides get it.
run("the protocol" generate "${real}" "" "")
foreach(part IN ITEMS "kWidgetText = 1u << 0," "kWidgetCollapsible = 1u << 9,"
                      "kWidgetChart = 1u << 10," "kMarkPlain = 0," "kMarkActivity = 2,"
                      "kMarkKindCount = 3;" "kMediaFailed = 3," "kMediaReportCount = 4;"
                      "kActionForward = 0," "kActionPointer = 6," "kActionCount = 7;")
  expect_holds("the header" "${HEADER_TEXT}" "${part}")
endforeach()
foreach(part IN ITEMS "TEXT: 1," "COLLAPSIBLE: 512," "CHART: 1024," "[1024, 'lx-chart']"
                      "MEAL: 1," "markKindNames: Object.freeze(['plain', 'meal', 'activity'])"
                      "mediaReport: Object.freeze({" "ENDED: 2," "inputAction: Object.freeze({"
                      "POINTER: 6,")
  expect_holds("the page's script" "${SCRIPT_TEXT}" "${part}")
endforeach()
string(FIND "${SCRIPT_TEXT}" "[512," at)
if(NOT at EQUAL -1)
  list(APPEND failures "the page's script: gives collapsible, which has no class, a class")
endif()

# The highest bit and a name of two words.
string(JSON json SET "${real}" widgets 10 bit 31)
string(JSON json SET "${json}" widgets 10 name "\"line_chart\"")
run("bit 31, two words" generate "${json}" "" "")
expect_holds("bit 31" "${HEADER_TEXT}" "kWidgetLineChart = 1u << 31,")
expect_holds("bit 31" "${SCRIPT_TEXT}" "LINE_CHART: 2147483648,")

# What the two sides could read differently stops the build.
set(cases
  "a bit given twice|widgets 10 bit|9|the widgets collapsible and chart share bit 9"
  "a bit past 31|widgets 0 bit|32|the widget text needs a bit"
  "a bit as text|widgets 0 bit|\"0\"|the widget text needs a bit"
  "a bit with a fraction|widgets 0 bit|1.5|the widget text needs a bit"
  "a name given twice|widgets 1 name|\"text\"|the widget text is listed twice"
  "a name that is no identifier|widgets 1 name|\"Line chart\"|widget 1: \"Line chart\" is not a name"
  "a class given twice|widgets 1 class|\"lx-text\"|the class lx-text is given to two widgets"
  "a class without its prefix|widgets 1 class|\"image\"|the widget image's class \"image\" is not lx-"
  "a mark kind given twice|markKinds 2|\"meal\"|the mark kind meal is listed twice"
  "no mark kinds|markKinds|[]|needs a list \"markKinds\""
  "an action given twice|inputActions 6|\"jump\"|the input action jump is listed twice"
  "a media report that is no identifier|mediaReports 0|\"3d\"|media report 0: \"3d\" is not a name")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 what)
  list(GET parts 1 at)
  list(GET parts 2 value)
  list(GET parts 3 expect)
  string(REPLACE " " ";" at "${at}")
  string(JSON json SET "${real}" ${at} "${value}")
  run("${what}" generate "${json}" "" "${expect}")
endforeach()
string(JSON json REMOVE "${real}" widgets 3 bit)
run("a widget without a bit" generate "${json}" "" "the widget button needs a bit")
string(JSON json REMOVE "${real}" widgets)
run("no widgets" generate "${json}" "" "needs a list \"widgets\"")

# The page must handle each one: a widget by name or by its class's style, a mark kind by name.
page_copy(whole_page "" "" "")
run("the page as it is" check "${real}" "${whole_page}" "")
string(JSON json SET "${real}" widgets 11 "{\"name\": \"gauge\", \"bit\": 11, \"class\": \"lx-gauge\"}")
run("a widget the page never heard of" check "${json}" "${whole_page}"
    "the page handles nowhere the widget gauge (WIDGET.GAUGE or .lx-gauge in web/style/)")
string(JSON json SET "${real}" markKinds 3 "\"nap\"")
run("a mark kind the page never heard of" check "${json}" "${whole_page}"
    "the page handles nowhere the mark kind nap (MARK.NAP)")
page_copy(page "page/dom.js" "WIDGET\\.COLLAPSIBLE" "0")
run("a panel fold the page dropped" check "${real}" "${page}"
    "the page handles nowhere the widget collapsible (WIDGET.COLLAPSIBLE)")
page_copy(page "style/base.css" "\\.lx-panel([^a-z0-9_-])" ".lx-box\\1")
run("a panel the style sheet dropped" check "${real}" "${page}"
    "the page handles nowhere the widget panel (WIDGET.PANEL or .lx-panel in web/style/)")
page_copy(page "page/chart.js" "MARK\\.ACTIVITY" "2")
run("a mark kind the page dropped" check "${real}" "${page}"
    "the page handles nowhere the mark kind activity (MARK.ACTIVITY)")
string(JSON json SET "${real}" mediaReports 4 "\"stalled\"")
run("a media report the page never sends" check "${json}" "${whole_page}"
    "the page handles nowhere the media report stalled (MEDIA.STALLED)")
page_copy(page "page/input.js" "ACTION\\.POINTER" "6")
run("the pointer the page no longer sends" check "${real}" "${page}"
    "the page handles nowhere the input action pointer (ACTION.POINTER)")

if(failures)
  list(JOIN failures "\n  " failures)
  message(FATAL_ERROR "protocol_cases:\n  ${failures}")
endif()
message(STATUS "protocol_cases: ${number} cases")
