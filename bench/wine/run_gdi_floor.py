#!/usr/bin/env python3
"""Spooling a generated report under Wine to a PostScript CUPS queue: graphic
printing against the bare GDI loop of gdi_floor.exe (target ratio <= 1.5).

    python3 bench/wine/run_gdi_floor.py [--lines 100000]   (after the windows build)
"""
import argparse
import os
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/e2e"))

from harness import cups  # noqa: E402
from harness.wine import WineEnv  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--lines", type=int, default=100000)
    ap.add_argument("--build", default=str(ROOT / "build/windows"))
    args = ap.parse_args()
    exe = Path(args.build) / "bench/wine/gdi_floor.exe"
    wine = WineEnv(args.build)
    queue = cups.add_postscript_queue("Bench")
    wine.start()
    try:
        report = wine.orv_dir / "bench_report.txt"
        with open(report, "wb") as f:
            for i in range(args.lines):
                f.write(b"%08d  CTRC 123456  REMETENTE LTDA        DESTINATARIO S/A      1.234,56  SAO PAULO/SP\r\n" % i)
        out = subprocess.run(["wine", str(exe), wine.windows_path(report), queue.name], env=wine.env,
                             cwd=wine.orv_dir, capture_output=True, text=True, timeout=3600)
        print(out.stdout.strip() or out.stderr.strip())
    finally:
        wine.stop()
        cups.remove_all_queues()


if __name__ == "__main__":
    main()
