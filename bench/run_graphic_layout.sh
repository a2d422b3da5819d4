#!/usr/bin/env bash
# The page printer's operation list of a generated 1,000,000-line report
# against loading it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
gen="${GEN_REPORT:-$here/../shared/tools/gen_report.py}"
data="$here/build/bench-data"
mkdir -p "$data"
[ -f "$data/r1m.txt" ] || python3 "$gen" --lines 1000000 -o "$data/r1m.txt"
cmake --preset native >/dev/null && cmake --build build/native --target bench_graphic_layout >/dev/null
"$here/build/native/bench/bench_graphic_layout" "$data/r1m.txt"
