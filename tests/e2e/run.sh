#!/usr/bin/env bash
# Browser tests of the web build: serves build/web/dist with `larivex play` and drives the
# machine's own Chromium (LARIVEX_CHROMIUM, or chromium on the PATH) through playwright-core.
# Runs every *.test.js here.
set -euo pipefail
cd "$(dirname "$0")"

export LARIVEX_PROGRAM="${LARIVEX_PROGRAM:-../../build/debug/apps/larivex/larivex}"
export LARIVEX_WEB_DIST="${LARIVEX_WEB_DIST:-../../build/web/dist}"

missing=0
if [[ ! -x "$LARIVEX_PROGRAM" ]]; then
  echo "e2e: no larivex program at $LARIVEX_PROGRAM; build it with \`make build\`" \
    "or \`cmake --build build/debug --target larivex\` (or set LARIVEX_PROGRAM)" >&2
  missing=1
fi
if [[ ! -f "$LARIVEX_WEB_DIST/index.html" || ! -f "$LARIVEX_WEB_DIST/larivex.wasm" ]]; then
  echo "e2e: no web build in $LARIVEX_WEB_DIST;" \
    "build it with \`make web\` (or set LARIVEX_WEB_DIST)" >&2
  missing=1
fi
if [[ -z "${LARIVEX_CHROMIUM:-}" ]] && ! command -v chromium >/dev/null; then
  echo "e2e: no Chromium; install Debian's chromium package or set LARIVEX_CHROMIUM" >&2
  missing=1
fi
if [[ "$missing" -ne 0 ]]; then exit 1; fi

if [[ ! -d node_modules || package-lock.json -nt node_modules ]]; then
  npm ci --no-audit --no-fund --loglevel=error
fi

# Arguments go to node's test runner, e.g. --test-name-pattern='places menu'. One file at a
# time: each starts its own server and browser, and walking is timed.
exec node --test --test-concurrency=1 --test-reporter=spec "$@" ./*.test.js
