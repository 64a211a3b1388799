# Shared set-up of scripts/run and scripts/test: Debian packages, the build,
# and the program folder build/quorvane/.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
HOME_DIR="$BUILD/quorvane"

# Debian packages the build, the library import and the tests need.
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libsword-dev libsword-utils diatheke
  sword-text-kjv sword-text-web sword-text-sparv sword-comm-mhcc
  sword-comm-scofield sword-comm-tdavid
  sword-dict-strongs-hebrew sword-dict-strongs-greek sword-dict-naves
  desktop-file-utils appstream
  cups printer-driver-cups-pdf poppler-utils libcups2-dev
)

# Debian packages of scripts/format and scripts/lint only: the build, the
# program and the tests do without them.
TOOL_PACKAGES=(clang-format-14 clang-tidy-14)

# Where Debian's SWORD modules live; the import runs again when they change.
SWORD_DIR=/usr/share/sword

log() { printf '== %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages [PACKAGE...]: the ones named (default: PACKAGES) that are
# not installed yet.
install_packages() {
  local wanted=("$@") missing=() p
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing Debian packages: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# QUORVANE_WERROR=ON in the environment (.ci/run sets it; CI=true implies it)
# makes every warning in our own code an error.
werror_option() {
  local value=${QUORVANE_WERROR:-}
  if [ -z "$value" ] && [ "${CI:-}" = true ]; then value=ON; fi
  if [ -n "$value" ]; then echo "-DQUORVANE_WERROR=$value"; fi
}

build() {
  local werror
  werror=$(werror_option)
  if [ ! -f "$BUILD/build.ninja" ]; then
    log "configuring"
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $werror >/dev/null
  elif [ -n "$werror" ]; then
    cmake "$BUILD" $werror >/dev/null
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

# The imported library is rebuilt only when it is missing or older than the
# modules or the importer.
import_library() {
  local stamp="$HOME_DIR/.imported"
  if [ -f "$stamp" ] && [ -z "$(find "$SWORD_DIR/mods.d" "$SWORD_DIR/modules" "$BUILD/bin/quorvane-import" \
        -newer "$stamp" -print -quit 2>/dev/null)" ]; then
    return 0
  fi
  log "importing the library from the SWORD modules"
  "$BUILD/bin/quorvane-import" --out "$HOME_DIR"
  touch "$stamp"
}

# The SWORD commentaries of the packages above besides MHCC (which is ORV/),
# each imported into commentaries/NAME: "package module".
COMMENTARIES=("sword-comm-scofield Scofield" "sword-comm-tdavid TDavid")

# Every commentary of COMMENTARIES that is installed, imported again only when
# it is missing or older than the modules or the importer; an import that
# was stopped leaves no stamp, so the next run does it again.
import_commentaries() {
  local entry package module stamp
  for entry in "${COMMENTARIES[@]}"; do
    read -r package module <<<"$entry"
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || continue
    stamp="$HOME_DIR/commentaries/$module/module.dat"
    if [ -f "$stamp" ] && [ -z "$(find "$SWORD_DIR/mods.d" "$SWORD_DIR/modules" "$BUILD/bin/quorvane-import" \
          -newer "$stamp" -print -quit 2>/dev/null)" ]; then
      continue
    fi
    log "importing the commentary $module"
    "$BUILD/bin/quorvane-import" --module "$module" --replace "$HOME_DIR"
  done
}

assemble_program_folder() {
  log "assembling $HOME_DIR"
  mkdir -p "$HOME_DIR"
  local exe
  # Every program a window starts is in the folder beside the program
  # (Tools > Import SWORD Bible runs quorvane-import from there), and so is
  # the printing module that File > Print loads.
  for exe in quorvane quorvane-cli quorvane-import libquorvane-printing.so; do
    if [ -x "$BUILD/bin/$exe" ]; then
      cp -p "$BUILD/bin/$exe" "$HOME_DIR/$exe"
    fi
  done
  # Files the program writes are installed once; from then on they are the user's.
  local user_file
  for user_file in window.ini bookmarks.dat; do
    copy_if_missing "$ROOT/data/$user_file" "$HOME_DIR/$user_file"
  done
  "$BUILD/bin/quorvane-defaults" --out "$HOME_DIR" 2>/dev/null
  # Our own reference data, replaced by each new build.
  local f
  for f in "$ROOT"/data/*; do
    case "$(basename "$f")" in
      window.ini|bookmarks.dat) ;;
      *) cp -pr "$f" "$HOME_DIR/" ;;
    esac
  done
  # The sample translation of earlier builds gives way to the real library.
  if [ -f "$HOME_DIR/MINI/BIBLE.DAT" ] && head -n1 "$HOME_DIR/MINI/BIBLE.DAT" | grep -q '^Miniature Test Bible'; then
    rm -rf "$HOME_DIR/MINI"
  fi
  import_library
  import_commentaries
}

# The print queue of the printing tests: a cups-pdf queue whose own settings
# (/etc/cups/cups-pdf-<uri name>.conf, read by cups-pdf for the URI
# cups-pdf:/<uri name>) put every job, of any user, into one folder, each file
# named with its job number and title. tests/printing/gui/PrintQueue.h names
# the same queue and folder.
PRINT_QUEUE=QuorvaneTestPDF
PRINT_QUEUE_URI_NAME=quorvanetest
PRINT_QUEUE_OUT=/var/spool/cups-pdf-quorvanetest
# A second queue on the same backend that refuses every job (cupsreject).
PRINT_QUEUE_REFUSING=QuorvaneTestRefuse

# Starts a CUPS daemon when none answers (containers have no systemd) and adds
# the test queues when they are missing; other queues are left alone. Without
# root (and sudo) the printing tests skip, outside CI.
prepare_print_queue() {
  command -v cupsd >/dev/null 2>&1 || return 0
  if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
    log "no root: the print queue is not prepared"
    return 0
  fi
  if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    log "starting the CUPS daemon"
    as_root cupsd
    local i
    for i in $(seq 1 50); do
      lpstat -r 2>/dev/null | grep -q 'is running' && break
      sleep 0.2
    done
  fi
  local conf="/etc/cups/cups-pdf-$PRINT_QUEUE_URI_NAME.conf"
  if [ ! -f "$conf" ]; then
    as_root mkdir -p "$PRINT_QUEUE_OUT"
    as_root chmod 1777 "$PRINT_QUEUE_OUT"
    printf 'Out %s\nAnonDirName %s\nLabel 2\nUserUMask 0022\nAnonUMask 0022\nGrp lpadmin\n' "$PRINT_QUEUE_OUT" "$PRINT_QUEUE_OUT" \
      | as_root tee "$conf" >/dev/null
  fi
  local ppd
  ppd=$(lpinfo -m 2>/dev/null | awk 'tolower($0) ~ /cups-pdf/ {print $1; exit}')
  if [ -z "$ppd" ]; then
    log "no cups-pdf driver: the print queues are not added"
    return 0
  fi
  if ! lpstat -v "$PRINT_QUEUE" >/dev/null 2>&1; then
    log "adding the print queue $PRINT_QUEUE"
    as_root lpadmin -p "$PRINT_QUEUE" -E -v "cups-pdf:/$PRINT_QUEUE_URI_NAME" -m "$ppd"
  fi
  if ! lpstat -v "$PRINT_QUEUE_REFUSING" >/dev/null 2>&1; then
    log "adding the print queue $PRINT_QUEUE_REFUSING, which refuses every job"
    as_root lpadmin -p "$PRINT_QUEUE_REFUSING" -E -v "cups-pdf:/$PRINT_QUEUE_URI_NAME" -m "$ppd"
  fi
  as_root cupsreject -r "refuses jobs for the tests" "$PRINT_QUEUE_REFUSING"
  # Rendered through pdftocairo, the queue's files keep their text (with the
  # default renderer the fonts become glyphs that no text extraction reads).
  as_root lpadmin -p "$PRINT_QUEUE" -o pdftops-renderer-default=pdftocairo
}

prepare() {
  install_packages
  build
  assemble_program_folder
}
