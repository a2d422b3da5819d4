#!/usr/bin/env bash
# Memory of loading a 1 GB report: the loading either fits in 3x the file's
# size or ends with the "Memória insuficiente" message; it never takes the
# machine down, because the load runs under an address-space limit of 3x the
# file plus a small allowance for the program itself (ulimit -v).
#
#   bench/memory_1g.sh [SIZE_MB]     (default 1024)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
gen="${GEN_REPORT:-$here/../shared/tools/gen_report.py}"
[ -f "$gen" ] || gen="$here/../../shared/tools/gen_report.py"  # from a worktree under wt/
size_mb="${1:-1024}"
data="$here/build/bench-data"
mkdir -p "$data"

# A realistic 64 MB report, repeated up to the size: generating 1 GB line by
# line would take longer than the measurement.
piece="$data/r64m.txt"
[ -f "$piece" ] || python3 "$gen" --lines 400000 -o "$piece"
report="$data/r${size_mb}m.txt"
want=$((size_mb * 1024 * 1024))
if [ ! -f "$report" ] || [ "$(stat -c %s "$report")" -lt "$want" ]; then
  rm -f "$report"
  while [ ! -f "$report" ] || [ "$(stat -c %s "$report")" -lt "$want" ]; do cat "$piece" >> "$report"; done
  truncate -s "$want" "$report"
fi

free_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo)
limit_kb=$((size_mb * 1024 * 3 + 200 * 1024))
if [ "$free_kb" -lt "$limit_kb" ]; then
  echo "only $((free_kb / 1024)) MB available; the limit of $((limit_kb / 1024)) MB is lowered to that"
  limit_kb=$free_kb
fi

cmake --preset native >/dev/null && cmake --build build/native --target bench_loading >/dev/null
echo "loading $(stat -c %s "$report") bytes with at most $((limit_kb / 1024)) MB of address space"
set +e
(ulimit -v "$limit_kb"; exec "$here/build/native/bench/bench_loading" --memory "$report")
status=$?
set -e
case $status in
  0) echo "result: loaded within the limit" ;;
  3) echo "result: ended with the out-of-memory message" ;;
  *) echo "result: FAILED (exit $status)"; exit 1 ;;
esac
