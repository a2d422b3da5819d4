#!/usr/bin/env python3
"""Memory of the real program loading a 1 GB report under Wine.

The report (made by bench/memory_1g.sh) is opened by orvpc.exe in the e2e
prefix; the peak resident memory of its process is read from /proc while it
loads, until the viewer shows the file or a message box appears. A watchdog
kills the process if it passes 3x the file's size plus an allowance for Wine,
so the measurement never takes the machine down.

    python3 bench/memory_1g_wine.py --build build/windows [REPORT]
"""
import argparse
import os
import sys
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(HERE / "tests/e2e"))

from harness.session import start_session, stop_session  # noqa: E402

WINE_ALLOWANCE_KB = 400 * 1024


def unix_pids(marker):
    pids = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                cmd = Path(f"/proc/{entry}/cmdline").read_bytes()
            except OSError:
                continue
            if marker in cmd:
                pids.append(int(entry))
    return pids


def status_kb(pid, field):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith(field + ":"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=str(HERE / "build/windows"))
    ap.add_argument("report", nargs="?", default=str(HERE / "build/bench-data/r1024m.txt"))
    a = ap.parse_args()
    report = Path(a.report)
    size_kb = report.stat().st_size // 1024
    limit_kb = 3 * size_kb + WINE_ALLOWANCE_KB
    available = 0
    for line in Path("/proc/meminfo").read_text().splitlines():
        if line.startswith("MemAvailable:"):
            available = int(line.split()[1])
    if available < limit_kb + 512 * 1024:
        print(f"only {available // 1024} MB available, {limit_kb // 1024} MB needed: not measured")
        return 0

    s = start_session(a.build)
    try:
        name = "REL0001#0099ABC[1].orvweb"
        target = s.wine.unix_path(r"C:\Orv\in" + "\\" + name)
        target.parent.mkdir(parents=True, exist_ok=True)
        if target.exists() or target.is_symlink():
            target.unlink()
        # A hard link: the program sees a plain file and no second gigabyte is written.
        if report.stat().st_dev == target.parent.stat().st_dev:
            os.link(report, target)
        else:
            target.symlink_to(report)
        start = time.monotonic()
        pid = s.driver.call("launch", r"C:\Orv\orvpc.exe", r"C:\Orv\in" + "\\" + name)["pid"]
        peak = {"kb": 0, "killed": False}
        done = threading.Event()

        def watch():
            while not done.is_set():
                for p in unix_pids(b"orvpc.exe"):
                    hwm = status_kb(p, "VmHWM")
                    peak["kb"] = max(peak["kb"], hwm)
                    if status_kb(p, "VmRSS") > limit_kb:
                        os.kill(p, 9)
                        peak["killed"] = True
                time.sleep(0.05)

        watcher = threading.Thread(target=watch, daemon=True)
        watcher.start()
        outcome = "?"
        deadline = time.monotonic() + 600
        while time.monotonic() < deadline and not peak["killed"]:
            windows = s.driver.call("windows", pid=pid, check=False).get("windows", [])
            box = [w for w in windows if w.get("class") == "#32770"]
            if box:
                outcome = "message: " + s.driver.call("msgbox", pid=pid)["text"]
                break
            main = [w for w in windows if w.get("class") == "TfrmEdit"]
            if main and s.driver.call("editor", pid=pid, no_text=True, check=False).get("line_count", 0) > 1:
                outcome = "loaded"
                break
            time.sleep(0.5)
        seconds = time.monotonic() - start
        time.sleep(0.5)
        done.set()
        watcher.join()
        s.driver.call("kill", pid=pid, check=False)
        target.unlink()
        print(f"file {size_kb / 1024:.0f} MB: {outcome} after {seconds:.1f} s; peak resident "
              f"{peak['kb'] / 1024:.0f} MB = {peak['kb'] / size_kb:.2f}x the file"
              + ("; KILLED at the limit" if peak["killed"] else ""))
        return 1 if peak["killed"] or outcome == "?" else 0
    finally:
        stop_session()


if __name__ == "__main__":
    sys.exit(main())
