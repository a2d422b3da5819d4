#!/usr/bin/env bash
# Loading benchmark on a generated 1,000,000-line report.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
gen="${GEN_REPORT:-$here/../shared/tools/gen_report.py}"
data="$here/build/bench-data"
mkdir -p "$data"
[ -f "$data/r1m.txt" ] || python3 "$gen" --lines 1000000 -o "$data/r1m.txt"
cmake --preset native >/dev/null && cmake --build build/native --target bench_loading >/dev/null
"$here/build/native/bench/bench_loading" "$data/r1m.txt"
"$here/build/native/bench/bench_loading" --memory "$data/r1m.txt"
