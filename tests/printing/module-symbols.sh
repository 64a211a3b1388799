#!/usr/bin/env bash
# The program and its printing module fit each other:
# - every symbol the module takes from the program (one that none of the
#   libraries it links defines: the program's own classes) is exported by the
#   program, so the first print cannot fail on a symbol that the program's
#   link left out;
# - the program itself links neither Qt PrintSupport nor CUPS.
#   module-symbols.sh PROGRAM MODULE
set -euo pipefail
program=$1
module=$2
libraries=$(ldd "$module" | awk '$2 == "=>" && $3 ~ /^\// {print $3}')
[ -n "$libraries" ] || { echo "ldd lists no library of $module" >&2; exit 1; }
# shellcheck disable=SC2086 # one path a word
provided=$(nm -D --defined-only $libraries | awk 'NF == 3 {sub(/@.*/, "", $3); print $3}' | sort -u)
needed=$(comm -23 <(nm -D --undefined-only "$module" | awk '$1 == "U" {sub(/@.*/, "", $2); print $2}' | sort -u) \
  <(echo "$provided"))
[ -n "$needed" ] || { echo "the module takes nothing from the program: is $module the printing module?" >&2; exit 1; }
exported=$(nm -D --defined-only "$program" | awk '{print $3}' | sort -u)
missing=$(comm -23 <(echo "$needed") <(echo "$exported"))
if [ -n "$missing" ]; then
  echo "the program does not export what the printing module takes from it:" >&2
  echo "$missing" | c++filt >&2
  exit 1
fi
linked=$(readelf -d "$program" | awk '/NEEDED/ {print $5}')
if grep -E 'PrintSupport|libcups' <<<"$linked" >&2; then
  echo "the program links printing libraries itself" >&2
  exit 1
fi
