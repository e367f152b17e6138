#!/usr/bin/env bash
# tools/check-layers on the folders inside platform/: a file may include its own folder, the
# folders below it and platform.h; each include that goes up or beside is named with its file
# and line, and platform.h may gather only headers that include nothing of ours.
set -euo pipefail
checker="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
cd "$tree"
mkdir -p platform/{log,text,store,fields,core,assets,ui,character,media,headless}

put() { printf '%b' "$2" >"$1"; }

# Each include a layer may use, from the bottom up.
put platform/log/Log.h '#include <string>\n'
put platform/store/PreferenceStore.h '#include <string_view>\n'
put platform/character/InputState.h '#include <string_view>\n'
put platform/platform.h \
  '#include "platform/log/Log.h"\n#include "platform/store/PreferenceStore.h"\n#include "platform/character/InputState.h"\n'
put platform/platform.cpp '#include "platform/platform.h"\n'
put platform/text/Json.h '#include "platform/log/Log.h"\n'
put platform/text/LocalClock.cpp '#include "platform/platform.h"\n#include "platform/text/Json.h"\n'
put platform/store/PreferenceStore.cpp '#include "platform/platform.h"\n#include "platform/log/Log.h"\n'
put platform/fields/FieldCodec.h \
  '#include "platform/text/Json.h"\n#include "platform/store/PreferenceStore.h"\n#include "platform/log/Log.h"\n'
put platform/core/Component.h '#include "platform/fields/FieldCodec.h"\n#include "platform/text/Json.h"\n'
put platform/assets/Record.h \
  '#include "platform/core/Component.h"\n#include "platform/fields/FieldCodec.h"\n#include "platform/log/Log.h"\n'
put platform/ui/Text.h '#include "platform/core/Component.h"\n#include "platform/text/Json.h"\n'
put platform/ui/Typewriter.cpp '#include "platform/ui/Text.h"\n#include "platform/platform.h"\n'
put platform/character/Body.cpp '#include "platform/core/Component.h"\n#include "platform/platform.h"\n'
put platform/media/Audio.cpp '#include "platform/core/Component.h"\n#include "platform/log/Log.h"\n'
put platform/headless/Twin.cpp '#include "platform/assets/Record.h"\n#include "platform/ui/Text.h"\n'
"$checker" "$tree" || { echo "a platform whose includes all go down was refused"; exit 1; }

# One include that climbs or goes beside per case: file, line, the include and what the
# report must say.
cases=(
  'platform/text/Typewriter.h|2|platform/core/Component.h|text/ may include only log/ and itself'
  'platform/text/Page.cpp|1|platform/ui/Text.h|text/ may include only log/ and itself'
  'platform/log/Sink.cpp|1|platform/text/Json.h|log/ may include only itself'
  'platform/store/Memory.cpp|1|platform/text/Json.h|store/ may include only log/ and itself'
  'platform/fields/FieldReader.cpp|3|platform/assets/Record.h|fields/ may include only text/ store/ log/ and itself'
  'platform/core/Engine.cpp|1|platform/assets/Record.h|core/ may include only fields/ text/ store/ log/ and itself'
  'platform/core/Object.cpp|1|platform/ui/Text.h|core/ may include only fields/'
  'platform/ui/Slider.cpp|1|platform/character/InputState.h|ui/ may include only core/ fields/ text/ store/ log/ and itself'
  'platform/assets/Scene.cpp|2|platform/media/Audio.h|assets/ may include only core/'
  'platform/media/Video.cpp|1|platform/assets/Record.h|media/ may include only core/'
  'platform/platform.h|4|platform/core/Component.h|which includes other headers of ours'
  'platform/net/Socket.cpp|1|platform/log/Log.h|platform/net/ has no place in platform'"'"'s inner order'
)
expected_reports=0
for row in "${cases[@]}"; do
  IFS='|' read -r file line header message <<<"$row"
  mkdir -p "$(dirname "$file")"
  [[ -f "$file" ]] || : >"$file"
  while (($(wc -l <"$file") < line - 1)); do echo '// a line before' >>"$file"; done
  echo "#include \"$header\"" >>"$file"
  expected_reports=$((expected_reports + 1))
done
if "$checker" "$tree" 2>errors; then
  echo "includes that break platform's inner order were accepted"
  exit 1
fi
for row in "${cases[@]}"; do
  IFS='|' read -r file line header message <<<"$row"
  grep -F "$file:$line: includes \"$header\"" errors | grep -qF "$message" ||
    { echo "missing: $file:$line: $header ... $message"; cat errors; exit 1; }
done
[[ "$(grep -c ': includes ' errors)" == "$expected_reports" ]] || { echo "unexpected reports:"; cat errors; exit 1; }
