#!/usr/bin/env bash
# Builds the web version and runs its end-to-end test in the machine's
# Chromium. npm brings only playwright-core (which downloads no browser).
#   web/check.sh [OUTDIR]   (default build-web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-web}"
"$root/web/build.sh" "$out" >/dev/null
if [ ! -d "$root/web/test/node_modules/playwright-core" ]; then
  (cd "$root/web/test" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$root/web/test/e2e.mjs" "$out"
