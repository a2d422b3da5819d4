#!/bin/sh
# Times the CSV export against gawk doing the same cut (substr at the ruler's
# "+" columns, each field trimmed, joined with ";") on the same report.
# Usage: bench/csv_vs_gawk.sh [BUILD_DIR]   (REPORT=... to use another report)
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build/h-csv}
REPORT=${REPORT:-$ROOT/build/csv_bench_1m.orvweb}
OUT_DIR=$(dirname "$REPORT")
BENCH=$BUILD/bench/bench_csv

[ -x "$BENCH" ] || cmake --build "$BUILD" -j2 --target bench_csv
if [ ! -f "$REPORT" ]; then
  echo "generating $REPORT ..."
  python3 "$ROOT/../shared/tools/gen_report.py" --lines 1000000 -o "$REPORT"
fi

now() { date +%s.%N; }

# The ruler: the first of the first ten lines with a "+" and a "-".
MARKS=$(head -n 10 "$REPORT" | LC_ALL=C gawk '
  /\+/ && /-/ { s = ""; for (i = 1; i <= length($0); i++) if (substr($0, i, 1) == "+") s = s (s == "" ? "" : ",") i
                print s; exit }')

t0=$(now)
OURS=$("$BENCH" --once "$REPORT" "$OUT_DIR/csv_bench_ours.csv")
t1=$(now)
LC_ALL=C gawk -v marks="$MARKS" -v ORS='\r\n' '
  BEGIN { n = split(marks, m, ",") }
  function trim(f) { gsub(/^[\001-\040]+|[\001-\040]+$/, "", f); return f }
  {
    sub(/\r$/, "")
    if (n == 0) { print; next }
    gsub(/;/, ",")
    out = ""; start = 1
    for (k = 1; k <= n; k++) { out = out trim(substr($0, start, m[k] - start)) ";"; start = m[k] }
    print out trim(substr($0, start))
  }' "$REPORT" >"$OUT_DIR/csv_bench_gawk.csv"
t2=$(now)

SIZE=$(stat -c %s "$REPORT")
echo "orvPC steps: $OURS"
awk -v t0="$t0" -v t1="$t1" -v t2="$t2" -v size="$SIZE" 'BEGIN {
  ours = t1 - t0; gawk = t2 - t1; mb = size / 1e6
  printf "report: %.1f MB\n", mb
  printf "orvPC export (read, load, cut, write): %6.3f s  %7.1f MB/s\n", ours, mb / ours
  printf "gawk (read, cut, write):               %6.3f s  %7.1f MB/s\n", gawk, mb / gawk
  printf "ratio (gawk / orvPC): %.1fx\n", gawk / ours
}'
rm -f "$OUT_DIR/csv_bench_ours.csv" "$OUT_DIR/csv_bench_gawk.csv"
