#!/usr/bin/env bash
# Start-up as a user sees it, for the windowed program, the bare Qt Widgets
# floor (build/bin/startup-floor: one window, one label of serif text) and
# the peer BibleTime (Debian's SWORD-based desktop Bible program, over the
# installed SWORD KJV module), measured the same way in the same run on an X
# server of the script's own (Xvfb picks a free display: -displayfd).
# build/bin/startup-watch starts each program and reports, from process start:
# its main window mapped (not a splash screen), first painted, and settled (the
# last drawing or window change before half a second without any), and the
# resident memory once settled. Numbers are printed, never asserted.
#   bench/startup.sh [RUNS]
# QUORVANE_BEFORE=PATH also times another build of the program (an earlier
# one, say) in the same rounds.
# The program runs over a scratch copy of the program folder (QUORVANE_HOME,
# default build/quorvane; nothing is written there).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/bin"
home=${QUORVANE_HOME:-$root/build/quorvane}
runs=${1:-7}
[ -d "$home/KJV" ] || { echo "no program folder with the KJV at $home (scripts/run --prepare)" >&2; exit 2; }
for tool in quorvane startup-floor startup-watch; do
  [ -x "$bin/$tool" ] || { echo "build $tool first (startup-watch needs libxcb-damage0-dev)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 2; }
peer=$(command -v bibletime || true)

scratch=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
# the program folder without its programs (the built ones run)
tar -C "$home" --exclude=./quorvane --exclude=./quorvane-cli --exclude=./quorvane-import -cf - . \
  | tar -C "$scratch" -xf - --one-top-level=home
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.05
done
[ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$scratch/display")"
export QT_QPA_PLATFORM=xcb

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

# The programs run in turn, one run of each a round, so that a change in the
# machine's load falls on all of them alike: one run each first warms the
# file cache, then RUNS rounds. run NAME COMMAND... appends one line to
# $scratch/NAME; medians NAME prints "mapped first-paint settled MiB".
run() {
  local name=$1 line
  shift
  line=$("$bin/startup-watch" -- "$@" 2>/dev/null) || { echo "$name: $line" >&2; return 0; }
  echo "$line" >>"$scratch/$name"
}
medians() {
  [ -s "$scratch/$1" ] || { echo "0 0 0 0"; return; }
  local mapped paint settled kib
  mapped=$(awk '{print $2}' "$scratch/$1" | median)
  paint=$(awk '{print $4}' "$scratch/$1" | median)
  settled=$(awk '{print $6}' "$scratch/$1" | median)
  kib=$(awk '{print $8}' "$scratch/$1" | median)
  echo "$mapped $paint $settled $(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')"
}
mkdir -p "$scratch/peer-home"
round() {
  run floor "$bin/startup-floor"
  run quorvane "$bin/quorvane" --home "$scratch/home" KJV
  if [ -n "${QUORVANE_BEFORE:-}" ]; then
    run before "$QUORVANE_BEFORE" --home "$scratch/home" KJV
  fi
  if [ -n "$peer" ]; then
    run bibletime env HOME="$scratch/peer-home" "$peer"
  fi
}
round
rm -f "$scratch/floor" "$scratch/quorvane" "$scratch/before" "$scratch/bibletime"
for _ in $(seq "$runs"); do
  round
done

printf '%-16s %8s %12s %9s %8s   (ms from start; medians of %s runs)\n' "" mapped first-paint settled MiB "$runs"
report() { printf '%-16s %8s %12s %9s %8s\n' "$1" "$2" "$3" "$4" "$5"; }

read -r fm fp fs fk < <(medians floor)
report "bare Qt window" "$fm" "$fp" "$fs" "$fk"
read -r om op os ok < <(medians quorvane)
report "Quorvane Bible" "$om" "$op" "$os" "$ok"
if [ -n "${QUORVANE_BEFORE:-}" ]; then
  read -r bm bp bs bk < <(medians before)
  report "(before)" "$bm" "$bp" "$bs" "$bk"
  awk -v fp="$fp" -v fk="$fk" -v fs="$fs" -v bp="$bp" -v bs="$bs" -v bk="$bk" \
    'BEGIN { if (fp > 0 && fk > 0) printf "before / floor: first paint %.2fx, settled %.2fx, memory %.2fx\n", bp / fp, bs / fs, bk / fk }'
fi
if [ -n "$peer" ]; then
  read -r pm pp ps pk < <(medians bibletime)
  report "BibleTime" "$pm" "$pp" "$ps" "$pk"
else
  echo "BibleTime is not installed (apt-get install bibletime): no peer measured"
fi
awk -v fp="$fp" -v fk="$fk" -v op="$op" -v ok="$ok" -v os="$os" -v fs="$fs" \
  'BEGIN { if (fp > 0 && fk > 0) printf "ours / floor: first paint %.2fx, settled %.2fx, memory %.2fx\n", op / fp, os / fs, ok / fk }'
if [ -n "$peer" ]; then
  awk -v pp="${pp:-0}" -v ps="${ps:-0}" -v pk="${pk:-0}" -v op="$op" -v os="$os" -v ok="$ok" \
    'BEGIN { if (op > 0 && ok > 0) printf "BibleTime / ours: first paint %.1fx, settled %.1fx, memory %.1fx\n", pp / op, ps / os, pk / ok }'
fi
