#!/usr/bin/env bash
# Lighthouse's mobile performance and accessibility scores of the web game as `larivex play`
# serves it, in the machine's own Chromium. Lighthouse is pinned and installed on first use into
# a folder of its own (build/lighthouse); it needs Node 20 or later. The full reports go to
# build/lighthouse/report.{json,html}.
#   bash bench/web/lighthouse.sh   (or `make lighthouse`, after `make web build`)
# LARIVEX_PROGRAM, LARIVEX_WEB_DIST and LARIVEX_CHROMIUM choose other builds and browsers.
set -euo pipefail
cd "$(dirname "$0")/../.."

VERSION=12.2.3
HOME_DIR=build/lighthouse
PROGRAM="${LARIVEX_PROGRAM:-build/debug/apps/larivex/larivex}"
DIST="${LARIVEX_WEB_DIST:-build/web/dist}"
CHROMIUM="${LARIVEX_CHROMIUM:-$(command -v chromium || true)}"

[[ -x "$PROGRAM" ]] || { echo "lighthouse: no larivex program at $PROGRAM (make build)" >&2; exit 2; }
[[ -f "$DIST/index.html" ]] || { echo "lighthouse: no web build in $DIST (make web)" >&2; exit 2; }
[[ -n "$CHROMIUM" ]] || { echo "lighthouse: no Chromium (set LARIVEX_CHROMIUM)" >&2; exit 2; }

LIGHTHOUSE="$HOME_DIR/node_modules/lighthouse/cli/index.js"
installed=""
if [[ -f "$HOME_DIR/node_modules/lighthouse/package.json" ]]; then
  installed=$(node -p "require('./$HOME_DIR/node_modules/lighthouse/package.json').version")
fi
if [[ "$installed" != "$VERSION" ]]; then
  mkdir -p "$HOME_DIR"
  echo "lighthouse: installing lighthouse@$VERSION into $HOME_DIR"
  npm install --prefix "$HOME_DIR" --no-audit --no-fund --no-save --loglevel=error \
    "lighthouse@$VERSION"
fi

out=$(mktemp)
"$PROGRAM" play --dir "$DIST" --port 0 >"$out" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 100); do
  url=$(sed -n 's/^Larivex: \(http:\/\/127\.0\.0\.1:[0-9]*\/\)$/\1/p' "$out" | head -n 1)
  [[ -n "$url" ]] && break
  sleep 0.1
done
[[ -n "${url:-}" ]] || { echo "lighthouse: larivex play printed no address" >&2; exit 2; }

flags="--headless=new"
[[ "$(id -u)" == 0 ]] && flags="$flags --no-sandbox"
echo "lighthouse $VERSION on $url (mobile), load: $(uptime)"
CHROME_PATH="$CHROMIUM" node "$LIGHTHOUSE" "$url" --quiet \
  --only-categories=performance,accessibility --form-factor=mobile \
  --chrome-flags="$flags" --output=json --output=html \
  --output-path="$HOME_DIR/report"
node - "$HOME_DIR/report.report.json" <<'JS'
const report = require(require('node:path').resolve(process.argv[2]));
const audit = (id) => report.audits[id] ? report.audits[id].displayValue || '' : '';
for (const [id, category] of Object.entries(report.categories)) {
  console.log(`${category.title.padEnd(16)} ${category.score === null ? 'n/a' : category.score.toFixed(2)}`);
}
for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                  'interactive', 'speed-index', 'cumulative-layout-shift', 'mainthread-work-breakdown']) {
  console.log(`  ${id.padEnd(28)} ${audit(id)}`);
}
const failed = Object.values(report.categories.accessibility ? report.categories.accessibility.auditRefs : [])
  .map((ref) => report.audits[ref.id]).filter((a) => a && a.score !== null && a.score < 1);
for (const a of failed) console.log(`  accessibility: ${a.id}: ${a.title}`);
JS
