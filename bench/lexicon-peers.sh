#!/usr/bin/env bash
# Whole-process lexicon lookup beside a peer, measured with hyperfine in the
# same run: `quorvane-cli lexicon H430` (the Strong's Hebrew entry 430 from
# strong/hebrew.idx and hebrew.dat of the program folder) against
# `diatheke -b StrongsHebrew -k 00430`, the SWORD command-line front end over
# Debian's Strong's Hebrew module (sword-dict-strongs-hebrew). Prints the mean
# times and the ratio; numbers are never asserted anywhere.
#   bench/lexicon-peers.sh [RUNS] [BUILD]   (BUILD: the build folder, default build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-50}
build=${2:-$root/build}
home="$root/build/quorvane"
cli="$build/bin/quorvane-cli"

[ -x "$cli" ] && [ -f "$home/strong/hebrew.dat" ] ||
  { echo "build the program and its library first (scripts/run --prepare)" >&2; exit 2; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v diatheke >/dev/null || missing+=(diatheke)
dpkg-query -W -f='${Status}' sword-dict-strongs-hebrew 2>/dev/null | grep -q 'install ok installed' ||
  missing+=(sword-dict-strongs-hebrew)
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing ${missing[*]}" >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
fi

ours=("$cli" --home "$home" lexicon H430)
peer=(diatheke -b StrongsHebrew -k 00430)
# both must find the entry before they are timed
"${ours[@]}" | grep -q "^430 - " || { echo "quorvane-cli did not show entry 430" >&2; exit 1; }
"${peer[@]}" | grep -q "430" || { echo "diatheke did not show entry 430" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
q() { printf '%q ' "$@"; }
hyperfine --warmup 5 --runs "$runs" -N --export-json "$scratch/lexicon.json" \
  -n "quorvane-cli lexicon H430" "$(q "${ours[@]}")" \
  -n "diatheke -b StrongsHebrew -k 00430" "$(q "${peer[@]}")" >&2
python3 - "$scratch/lexicon.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
ours, peer = results[0], results[1]
for r in results:
    print(f"{r['command']}: mean {r['mean']*1000:.2f} ms ± {r['stddev']*1000:.2f} ms (median {r['median']*1000:.2f} ms)")
print(f"diatheke / quorvane-cli: {peer['mean'] / ours['mean']:.2f}x (goal: at least 3x)")
PY
