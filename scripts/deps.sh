# Sourced by ./play and ./check: makes sure the Debian packages the game
# builds and runs with are installed. As root it installs what is missing;
# otherwise it prints the one command to run and stops.
VANDRO_PACKAGES="cmake g++ make pkg-config python3 libsdl2-dev libopenal-dev libstb-dev libzstd-dev libcairo2-dev
 fonts-league-spartan fonts-leckerli-one libgtest-dev libgmock-dev libbenchmark-dev
 libgl1-mesa-dri libegl-mesa0 libgles-dev libegl-dev xvfb xauth xdotool
 clang libclang-rt-14-dev"

# The web build (./play --web) also needs these.
VANDRO_WEB_PACKAGES="emscripten nodejs libvorbis-dev chromium pngquant"

# The web build and its browser test. Debian's nodejs comes without npm;
# some machines' nodejs carries its own npm and conflicts with the package.
vandro_ensure_web_packages() {
  vandro_ensure_packages "$VANDRO_WEB_PACKAGES" || return 1
  command -v npm >/dev/null || vandro_ensure_packages npm
}

vandro_missing_packages() {
  local missing="" p
  for p in ${1:-$VANDRO_PACKAGES}; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}

vandro_ensure_packages() {
  local missing
  missing=$(vandro_missing_packages "${1:-$VANDRO_PACKAGES}")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null || {
      echo "apt-get could not install:$missing" >&2
      return 1
    }
  else
    echo "Vandro needs some Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y$missing" >&2
    return 1
  fi
}

vandro_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo "$n"
}

# ---- ./bench only -----------------------------------------------------------
# The peers it runs beside Vandro, the X server and the headers its measuring
# tools (bench/kit) build against.
VANDRO_BENCH_PACKAGES="supertux xmoto xvfb xdotool libx11-dev libxext-dev gcc"

vandro_ensure_bench_packages() {
  vandro_ensure_packages "$VANDRO_BENCH_PACKAGES"
}
