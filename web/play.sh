#!/usr/bin/env bash
# Builds the web version and serves it on this machine only (127.0.0.1).
#   web/play.sh [PORT]   (default 8080, or the next free one)
# Open the printed address in a browser; to try it on a phone, forward the
# port (for example over USB debugging) rather than opening it to the network.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/web/build.sh" "$root/build-web"
exec node "$root/web/serve.mjs" "$root/build-web" "${1:-8080}"
