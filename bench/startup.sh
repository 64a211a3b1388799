#!/usr/bin/env bash
# Start-up of the windowed program beside a peer, measured the same way in the
# same run: from process start to the first window on screen (the main window
# shows with the KJV's Genesis 1 already laid out), and the resident memory
# then. Runs on a private X server (Xvfb). The peer is BibleTime, Debian's
# SWORD-based desktop Bible program, over the same installed KJV module.
# Numbers are printed, never asserted.
#   bench/startup.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home="$root/build/quorvane"
runs=${1:-7}
[ -x "$home/quorvane" ] || { echo "build the program folder first (scripts/run --prepare)" >&2; exit 2; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool)" >&2; exit 2; }
done
peer=$(command -v bibletime || true)

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
scratch=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
sleep 1
export DISPLAY=$display

# One run: prints "milliseconds resident-MiB".
measure() {
  local start end pid rss
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  # poll every few milliseconds (xdotool's own --sync waits half a second)
  local deadline=$(( $(date +%s) + 60 ))
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    if [ "$(date +%s)" -gt "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      echo "0 0"
      return
    fi
    sleep 0.005
  done
  end=$(date +%s%N)
  rss=$(awk '/^VmRSS:/ {print int($2 / 1024)}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

run_series() {
  local name=$1
  shift
  local times=() mems=() result
  measure "$@" >/dev/null # warm the file cache
  for _ in $(seq "$runs"); do
    result=$(measure "$@")
    times+=("${result% *}")
    mems+=("${result#* }")
  done
  local t m
  t=$(printf '%s\n' "${times[@]}" | median)
  m=$(printf '%s\n' "${mems[@]}" | median)
  echo "$name $t $m"
}

ours=$(run_series quorvane env QT_QPA_PLATFORM=xcb "$home/quorvane" --home "$home" KJV)
read -r _ ot om <<<"$ours"
echo "Quorvane Bible: first window in $ot ms, $om MiB (medians of $runs runs)"
if [ -n "$peer" ]; then
  mkdir -p "$scratch/peer-home"
  theirs=$(run_series bibletime env HOME="$scratch/peer-home" "$peer")
  read -r _ pt pm <<<"$theirs"
  echo "BibleTime:      first window in $pt ms, $pm MiB"
  awk -v ot="$ot" -v pt="$pt" -v om="$om" -v pm="$pm" \
    'BEGIN { if (ot > 0 && om > 0) printf "ratio (peer / ours): start-up %.1fx, memory %.1fx\n", pt / ot, pm / om }'
else
  echo "BibleTime is not installed (apt-get install bibletime): no peer measured"
fi
