#!/usr/bin/env bash
# tools/check-layers on a small tree: each climbing include is named with its file and line,
# and the includes a layer may use pass.
set -euo pipefail
checker="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform/core,platform/web,platform/headless,Scripts/Quest,systems/day,scenes/main,tests}

printf '#include "platform/core/Object.h"\n#include <vector>\n' >"$tree/platform/core/Fine.h"
printf '#include "platform/core/Fine.h"\n#include <emscripten.h>\n' >"$tree/platform/web/Page.cpp"
printf '#include "platform/core/Fine.h"\n' >"$tree/platform/headless/Twin.cpp"
printf '#include "platform/core/Fine.h"\n#include "Scripts/Quest/Q.h"\n' >"$tree/Scripts/Game.cpp"
printf '#include "Scripts/Game.h"\n#include "systems/day/Day.h"\n' >"$tree/systems/day/Day.cpp"
printf '#include "Scripts/Game.h"\n#include "scenes/main/Kit.h"\n#include "systems/day/Day.h"\n' >"$tree/scenes/main/Panel.cpp"
printf '#include "platform/web/Page.h"\n#include "scenes/main/Panel.h"\n' >"$tree/tests/AnyTest.cpp"
"$checker" "$tree" || { echo "a tree whose includes all go down was refused"; exit 1; }

printf '// fine\n#include "scenes/GameScenes.h"\n' >"$tree/platform/core/Climb.cpp"
printf '#include "platform/headless/Twin.h"\n' >"$tree/Scripts/Quest/Back.cpp"
printf '#include "platform/web/Page.h"\n' >"$tree/platform/headless/Beside.cpp"
printf '#include <emscripten/html5.h>\n' >"$tree/scenes/main/Page.cpp"
printf '#include "systems/day/Day.h"\n' >"$tree/Scripts/Quest/Ahead.cpp"
printf '#include "platform/core/Fine.h"\n#include "scenes/main/Panel.h"\n' >"$tree/systems/day/Up.cpp"
if "$checker" "$tree" 2>"$tree/errors"; then
  echo "climbing includes were accepted"
  exit 1
fi
for expected in \
  'platform/core/Climb.cpp:2: includes "scenes/GameScenes.h"' \
  'Scripts/Quest/Back.cpp:1: includes "platform/headless/Twin.h"' \
  'platform/headless/Beside.cpp:1: includes "platform/web/Page.h"' \
  'scenes/main/Page.cpp:1: includes <emscripten/html5.h>' \
  'Scripts/Quest/Ahead.cpp:1: includes "systems/day/Day.h"' \
  'systems/day/Up.cpp:2: includes "scenes/main/Panel.h"'; do
  grep -qF "$expected" "$tree/errors" || { echo "missing: $expected"; cat "$tree/errors"; exit 1; }
done
[[ "$(grep -c ': includes ' "$tree/errors")" == 6 ]] || { echo "unexpected reports:"; cat "$tree/errors"; exit 1; }
