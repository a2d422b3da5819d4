#!/usr/bin/env bash
# Times our report-to-PDF conversion and cups-filters' texttopdf on the same
# generated report in the same run, and prints both times and their ratio.
#   bench/pdf_vs_texttopdf.sh [LINES]      (default 100000)
# Needs: the native build (built here when missing), python3, iconv and
# /usr/lib/cups/filter/texttopdf (Debian package cups-filters).
set -euo pipefail

lines=${1:-100000}
root=$(cd "$(dirname "$0")/.." && pwd)
gen=${ORV_GEN_REPORT:-$root/../shared/tools/gen_report.py}
texttopdf=/usr/lib/cups/filter/texttopdf
build=$root/build/native

[ -x "$texttopdf" ] || { echo "texttopdf missing: apt-get install cups-filters" >&2; exit 1; }
[ -f "$gen" ] || { echo "report generator missing: $gen" >&2; exit 1; }
if [ ! -x "$build/bench/bench_pdf" ]; then
  cmake --preset native -S "$root" >/dev/null
  cmake --build "$build" --target bench_pdf >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
report=$work/report.txt
python3 "$gen" --lines "$lines" -o "$report"
iconv -f WINDOWS-1252 -t UTF-8 "$report" > "$work/report.utf8"

# Ours: the median of five runs of the whole conversion, as the benchmark measures it.
ORV_BENCH_REPORT=$report "$build/bench/bench_pdf" --benchmark_filter='BM_ReportToPdf' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json \
  > "$work/ours.json" 2>/dev/null
ours_ms=$(python3 -c 'import json,sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median": print("%.1f" % b["real_time"])' "$work/ours.json")

# texttopdf, run as CUPS runs a filter (job user title copies options file),
# on the UTF-8 text, without a PPD: the median of three runs.
theirs_ms=$(python3 - "$texttopdf" "$work/report.utf8" "$work/texttopdf.pdf" <<'PY'
import os, subprocess, sys, time
filt, src, out = sys.argv[1:4]
env = {k: v for k, v in os.environ.items() if k != "PPD"}
env["CHARSET"] = "utf-8"
times = []
for _ in range(3):
    with open(out, "wb") as f:
        t = time.perf_counter()
        subprocess.run([filt, "1", "user", "title", "1", "", src], stdout=f, stderr=subprocess.DEVNULL, env=env, check=True)
        times.append((time.perf_counter() - t) * 1000)
print("%.1f" % sorted(times)[1])
PY
)

pages=$(grep -c '^/Type /Page$' "$work/report.pdf" || true)
echo "report:    $lines lines, $(stat -c %s "$report") bytes, $pages pages"
echo "ours:      ${ours_ms} ms"
echo "texttopdf: ${theirs_ms} ms"
python3 -c 'import sys; o, t = map(float, sys.argv[1:]); print("ratio:     %.1fx (texttopdf / ours; target at least 10x)" % (t / o))' "$ours_ms" "$theirs_ms"
