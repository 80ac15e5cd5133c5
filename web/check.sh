#!/usr/bin/env bash
# Builds the web version (its test build) and runs its end-to-end test in the machine's
# Chromium. npm brings only playwright-core (which downloads no browser),
# with its cache inside the checkout.
#   web/check.sh [OUTDIR]   (default build-web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-web}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
log="${out%/}.build.log"
if ! VANDRO_WEB_TEST=1 "$root/web/build.sh" "$out" >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "web/check.sh: the web build failed (all of it in $log)" >&2
  exit 1
fi
sed -n '/^web build in /,$p' "$log"
# The page players get, beside it: the test checks what it must not do.
release="${out%/}-release"
if ! VANDRO_WEB_OBJ="$release-obj" "$root/web/build.sh" "$release" >"$release.build.log" 2>&1; then
  tail -n 40 "$release.build.log" >&2
  echo "web/check.sh: the web build failed (all of it in $release.build.log)" >&2
  exit 1
fi
sed -n '/^web build in /,$p' "$release.build.log"
if [ ! -d "$root/web/test/node_modules/playwright-core" ]; then
  (cd "$root/web/test" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error \
    --cache "$root/web/test/.npm-cache")
fi
exec node "$root/web/test/e2e.mjs" "$out" "$release"
