#!/usr/bin/env bash
# Whole-process search timings beside two peers, measured with hyperfine in
# the same run over the same text:
#   - diatheke, the SWORD command-line front end, over the installed KJV
#     module engKJV2006eb (the module our KJV is imported from): its
#     multiword search for "love god" and its phrase search for "only begotten";
#   - ripgrep counting case-blind matches over the translation folder
#     (build/quorvane/KJV, every file in it).
# Ours: `quorvane-cli search` (the quick search "love god", the whole-word
# exact phrase "only begotten"). Writes bench/README.md with the figures and
# the ratios; numbers are never asserted anywhere.
#   bench/search-peers.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
home="$build/quorvane"
cli="$build/bin/quorvane-cli"
runs=${1:-30}
report="$root/bench/README.md"

[ -x "$cli" ] && [ -f "$home/KJV/bible.dat" ] ||
  { echo "build the program and its library first (scripts/run --prepare)" >&2; exit 2; }

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v diatheke >/dev/null || missing+=(diatheke)
command -v rg >/dev/null || missing+=(ripgrep)
dpkg-query -W -f='${Status}' sword-text-kjv 2>/dev/null | grep -q 'install ok installed' || missing+=(sword-text-kjv)
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing ${missing[*]}" >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One comparison: hyperfine over the three commands, results as JSON.
compare() {
  local name=$1 ours=$2 diatheke=$3 ripgrep=$4
  hyperfine --shell=none --warmup 3 --runs "$runs" --style basic \
    --export-json "$scratch/$name.json" \
    -n quorvane "$ours" -n diatheke "$diatheke" -n ripgrep "$ripgrep" >&2
}

compare love-god \
  "$cli --home $home --translation KJV search love god" \
  "diatheke -b engKJV2006eb -s multiword -k love god" \
  "rg --count-matches -i 'love god' $home/KJV"
compare only-begotten \
  "$cli --home $home --translation KJV search --mode exact --word only begotten" \
  "diatheke -b engKJV2006eb -s phrase -k only begotten" \
  "rg --count-matches -i 'only begotten' $home/KJV"

# What each command found, so that the table says what was compared.
ours_love=$("$cli" --home "$home" --translation KJV search love god | wc -l)
ours_begotten=$("$cli" --home "$home" --translation KJV search --mode exact --word only begotten | wc -l)
dia_love=$(diatheke -b engKJV2006eb -s multiword -k love god | grep -o '[0-9]* matches total' || true)
dia_begotten=$(diatheke -b engKJV2006eb -s phrase -k only begotten | grep -o '[0-9]* matches total' || true)
rg_love=$(rg --count-matches -i 'love god' "$home/KJV" | awk -F: '{s += $NF} END {print s + 0}')
rg_begotten=$(rg --count-matches -i 'only begotten' "$home/KJV" | awk -F: '{s += $NF} END {print s + 0}')

# The in-process figures of the same searches (Google Benchmark).
if [ -x "$build/bin/bench_search" ]; then
  "$build/bin/bench_search" --benchmark_format=json --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true >"$scratch/in-process.json"
else
  echo '{"benchmarks": []}' >"$scratch/in-process.json"
fi

cpu=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
python3 - "$scratch" "$report" "$runs" "$cpu" "$(nproc)" "$(hyperfine --version)" "$(rg --version | head -1)" \
  "$(diatheke 2>&1 | sed -n 's/.*Version \(.*\)/\1/p' | head -1)" \
  "$ours_love" "$dia_love" "$rg_love" "$ours_begotten" "$dia_begotten" "$rg_begotten" <<'PY'
import json, sys, datetime
(scratch, report, runs, cpu, cores, hyperfine, rg, diatheke,
 ours_love, dia_love, rg_love, ours_beg, dia_beg, rg_beg) = sys.argv[1:]
found = {
    "love-god": {"quorvane": f"{ours_love} lines", "diatheke": dia_love or "?", "ripgrep": f"{rg_love} matches"},
    "only-begotten": {"quorvane": f"{ours_beg} verses", "diatheke": dia_beg or "?", "ripgrep": f"{rg_beg} matches"},
}
what = {
    "quorvane": {"love-god": "`quorvane-cli search love god` (quick search)",
                 "only-begotten": "`quorvane-cli search --mode exact --word only begotten`"},
    "diatheke": {"love-god": "`diatheke -b engKJV2006eb -s multiword -k love god`",
                 "only-begotten": "`diatheke -b engKJV2006eb -s phrase -k only begotten`"},
    "ripgrep": {"love-god": "`rg --count-matches -i 'love god' KJV/`",
                "only-begotten": "`rg --count-matches -i 'only begotten' KJV/`"},
}
lines = [
    "# Benchmarks",
    "",
    "## Whole-process search beside its peers",
    "",
    "Measured by `bench/search-peers.sh` with hyperfine (no shell, 3 warm-up runs, "
    f"{runs} runs each) on {datetime.date.today().isoformat()}, on a shared and noisy machine "
    f"({cpu}, {cores} cores, other jobs running): treat the figures as rough. Everything was in the "
    "file cache. Our text is the KJV of build/quorvane (imported from the same SWORD module "
    "engKJV2006eb that diatheke reads); ripgrep reads every file of the translation folder "
    "(the 66 book files and the dictionary, 8.4 MB). The three tools do not search for the same "
    "thing (all words of a line, the SWORD multiword and phrase searches, one literal string); "
    "the comparison is of the cost of one search from process start to exit.",
    "",
    f"Tools: {hyperfine}, {rg}, diatheke {diatheke}.",
    "",
]
for name, title in (("love-god", '"love god"'), ("only-begotten", '"only begotten"')):
    results = {r["command"]: r for r in json.load(open(f"{scratch}/{name}.json"))["results"]}
    ours = results["quorvane"]
    lines += [f"### {title}", "", "| Command | Found | Mean ± σ (ms) | Median (ms) | Relative to ours |",
              "|---|---|---|---|---|"]
    for tool in ("quorvane", "diatheke", "ripgrep"):
        r = results[tool]
        lines.append(f"| {what[tool][name]} | {found[name][tool]} | {r['mean'] * 1000:.1f} ± {r['stddev'] * 1000:.1f} "
                     f"| {r['median'] * 1000:.1f} | {r['median'] / ours['median']:.2f} |")
    dia = results["diatheke"]["median"] / ours["median"]
    rgr = ours["median"] / results["ripgrep"]["median"]
    lines += ["", f"diatheke takes {dia:.0f}x as long as we do (target: at least 50x); "
              f"we take {rgr:.2f}x as long as ripgrep (target: within 2x).", ""]
lines += [
    "## In-process benchmarks",
    "",
    "`build/bin/bench_search` (Google Benchmark, medians of 5 repetitions, same run) times searches "
    "of all 66 books of build/quorvane/KJV inside one process, with the fast scan and with the plain "
    "line-by-line scan (decode, upper-case and test every line), beside a plain read of the 66 book "
    "files. The target is under 20 ms for each search. `build/bin/bench_passage` times passage "
    "lookups (`scripts/bench` prints them as ratios).",
    "",
]
bench = {b["run_name"]: b for b in json.load(open(f"{scratch}/in-process.json"))["benchmarks"]
         if b.get("aggregate_name") == "median"}
if bench:
    floor = bench["ReadAllBooks"]["real_time"]
    lines += ["| Benchmark | Found | Median (ms) | Relative to the plain read |", "|---|---|---|---|"]
    for name, b in bench.items():
        count = f"{int(b['matches'])}" if "matches" in b else ""
        lines.append(f"| {name} | {count} | {b['real_time']:.2f} | {b['real_time'] / floor:.1f} |")
    lines.append("")
else:
    lines += ["(bench_search was not built: Google Benchmark is missing.)", ""]
open(report, "w").write("\n".join(lines))
print(open(report).read())
PY
