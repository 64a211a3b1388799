# Shared set-up of scripts/run and scripts/test: Debian packages, the build,
# and the program folder build/quorvane/.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
HOME_DIR="$BUILD/quorvane"

# Debian packages the build and the tests need.
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

log() { printf '== %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing Debian packages: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    log "configuring"
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  log "building"
  cmake --build "$BUILD" -- -j"$(nproc)"
}

# Copies src to dst unless dst exists: files the user owns (settings, notes,
# bookmarks) are never overwritten.
copy_if_missing() {
  local src=$1 dst=$2
  [ -e "$dst" ] || { mkdir -p "$(dirname "$dst")"; cp -p "$src" "$dst"; }
}

assemble_program_folder() {
  log "assembling $HOME_DIR"
  mkdir -p "$HOME_DIR"
  local exe
  for exe in quorvane-cli; do
    [ -x "$BUILD/bin/$exe" ] && cp -p "$BUILD/bin/$exe" "$HOME_DIR/$exe"
  done
  # Settings written by the program: installed once, then the user's.
  copy_if_missing "$ROOT/data/window.ini" "$HOME_DIR/window.ini"
  # Until the imported library is installed, a small sample translation.
  if [ ! -d "$HOME_DIR/MINI" ]; then
    cp -r "$ROOT/tests/fixtures/home/MINI" "$HOME_DIR/MINI"
  fi
}

prepare() {
  install_packages
  build
  assemble_program_folder
}
