# shellcheck shell=bash
# Sourced by tools/make-voices, tools/make-lesson-videos and tools/make-sounds: each keeps its rows of
# content/media-sources.md, the list of the generated media with the hash of the texts each was
# made from, so that a test (tests/media_sources_check.cmake, which hashes the same way) fails
# when a text changed without its media made again.

# The SHA-256 of the texts the jq filter picks from a JSON file, each followed by the byte 0x1F;
# a text left out counts as empty.
#   media_sources_hash FILE FILTER [jq options...]
media_sources_hash() {
  local file="$1" filter="$2"
  shift 2
  jq -j "$@" "$filter"' | (. // "") + "\u001f"' "$file" | sha256sum | cut -d' ' -f1
}

# Replaces every row of the manifest made by TOOL with the rows in ROWS (each "PATH HASH
# SETTINGS..."), keeping the other tool's, sorted by path.
#   media_sources_write CONTENT_DIR TOOL ROWS
media_sources_write() {
  local manifest="$1/media-sources.md" tool="$2" rows="$3"
  local others=""
  if [[ -f $manifest ]]; then
    others="$(awk -v tool="$tool" \
      '$1 == "|" && $4 != tool && $5 == "|" && length($6) == 64 && $7 == "|"' "$manifest")"
  fi
  {
    cat <<'EOF'
# Where the generated media come from

Written by `tools/make-voices`, `tools/make-lesson-videos` and `tools/make-sounds`
(`tools/make-content-media` runs them all); do not edit it by hand. Each row's hash is the
SHA-256 of the texts the file was made from, each followed by the byte 0x1F (a text left out
counts as empty): for a voice, its dialogue line's `characterName`, `speakerSide` and
`dialogText`; for a lesson video, its lesson's slides' `title`, `body` and `narration`, slide
by slide; for a sound effect, its notes in `tools/make-sounds`. The tests
`content/media_sources` and `content/sound_notes` fail, naming the file, when the texts no
longer give its hash: make the media again.

| media | made by | sha256 of its texts | settings |
| --- | --- | --- | --- |
EOF
    {
      [[ -n $others ]] && printf '%s\n' "$others"
      while read -r path hash settings; do
        printf '| %s | %s | %s | %s |\n' "$path" "$tool" "$hash" "$settings"
      done <"$rows"
    } | LC_ALL=C sort -k2,2
  } >"$manifest.new"
  mv "$manifest.new" "$manifest"
}
