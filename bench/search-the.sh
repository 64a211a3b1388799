#!/usr/bin/env bash
# The command-line quick and all-words searches for "the" at the highest
# limit (32767: nearly every verse line is a result) beside a peer, ripgrep
# counting the lines that hold "the" in the same 66 book files (the folders'
# map.dat files left out). ripgrep is only a yardstick; its row is skipped
# when it is not installed. Needs hyperfine. Prints the times and the ratios;
# nothing is asserted.
#   bench/search-the.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
home="$root/build/quorvane"
[ -d "${QUORVANE_LIBRARY:-}" ] && home=$QUORVANE_LIBRARY
cli="$root/build/bin/quorvane-cli"
runs=${1:-30}
[ -x "$cli" ] && [ -f "$home/KJV/bible.dat" ] ||
  { echo "build the program and its library first (scripts/run --prepare)" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is needed (apt-get install hyperfine)" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
books=("$home/KJV/oldtest" "$home/KJV/newtest")
commands=(-n quick "$cli --home $home --translation KJV search --limit 32767 the"
          -n all "$cli --home $home --translation KJV search --mode all --limit 32767 the")
if command -v rg >/dev/null; then
  commands+=(-n rg "rg -c the --glob !map.dat ${books[*]}")
else
  echo "ripgrep is not installed: its row is skipped" >&2
fi
hyperfine --shell=none --warmup 3 --runs "$runs" --style basic --export-json "$scratch/the.json" "${commands[@]}" >&2
python3 - "$scratch/the.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
peer = results.get("rg")
for name in ("quick", "all", "rg"):
    if name in results:
        r = results[name]
        ratio = f"{r['mean'] / peer['mean']:.1f}x rg" if peer else ""
        print(f"{name}: {r['mean'] * 1000:.1f} ± {r['stddev'] * 1000:.1f} ms {ratio}")
PY
