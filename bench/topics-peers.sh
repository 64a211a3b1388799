#!/usr/bin/env bash
# The command line's topic lookups beside a peer, measured with hyperfine in
# the same run: `quorvane-cli topics LOVE` (the names of topics.dat holding
# LOVE) and `quorvane-cli topic "LOVE, OF MAN FOR GOD"` (one topic, its
# references and their KJV text) against `diatheke -b Nave -k LOVE`, the
# SWORD command-line front end over Debian's Nave's Topical Bible module
# (sword-dict-naves), beside `cat topics.dat` (a plain read of the file).
# Prints the mean times and the ratios; numbers are never asserted anywhere.
#   bench/topics-peers.sh [RUNS] [BUILD] [HOME]
#   (BUILD: the build folder, default build; HOME: the program folder,
#   default BUILD/quorvane)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-30}
build=${2:-$root/build}
home=${3:-$build/quorvane}
cli="$build/bin/quorvane-cli"
topic="LOVE, OF MAN FOR GOD"

[ -x "$cli" ] && [ -f "$home/topics.dat" ] && [ -d "$home/KJV" ] ||
  { echo "build the program and its library first (scripts/run --prepare)" >&2; exit 2; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v diatheke >/dev/null || missing+=(diatheke)
dpkg-query -W -f='${Status}' sword-dict-naves 2>/dev/null | grep -q 'install ok installed' ||
  missing+=(sword-dict-naves)
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing ${missing[*]}" >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2 || true
fi

search=("$cli" --home "$home" topics LOVE)
one=("$cli" --home "$home" topic "$topic")
peer=(diatheke -b Nave -k LOVE)
read=(cat "$home/topics.dat")
# each must find what it is timed for
"${search[@]}" | grep -q "^LOVE" || { echo "quorvane-cli found no topic holding LOVE" >&2; exit 1; }
"${one[@]}" | grep -q "Exodus 20:6" || { echo "quorvane-cli did not show the topic" >&2; exit 1; }
have_peer=1
if ! command -v diatheke >/dev/null || ! "${peer[@]}" 2>/dev/null | grep -qi "love"; then
  echo "== no diatheke or Nave module: that row is left out" >&2
  have_peer=0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
q() { printf '%q ' "$@"; }
commands=(-n "cat topics.dat" "$(q "${read[@]}")"
  -n "quorvane-cli topics LOVE" "$(q "${search[@]}")"
  -n "quorvane-cli topic \"$topic\"" "$(q "${one[@]}")")
[ "$have_peer" = 1 ] && commands+=(-n "diatheke -b Nave -k LOVE" "$(q "${peer[@]}")")
hyperfine --warmup 5 --runs "$runs" -N --output=pipe --export-json "$scratch/topics.json" "${commands[@]}" >&2
python3 - "$scratch/topics.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
read = results[0]
peer = results[3] if len(results) > 3 else None
for r in results:
    line = f"{r['command']}: mean {r['mean']*1000:.2f} ms ± {r['stddev']*1000:.2f} ms (median {r['median']*1000:.2f} ms)"
    line += f", {r['mean'] / read['mean']:.2f}x the read"
    if peer and r is not peer and r is not read:
        line += f"; diatheke takes {peer['mean'] / r['mean']:.1f}x as long (goal: at least 15x)"
    print(line)
PY
