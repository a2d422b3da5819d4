#!/usr/bin/env python3
"""Opens the viewer on a sample report under Wine.

With a display the viewer stays open until the user closes it. Without one,
a virtual display is started, the viewer is photographed once the report is
shown, the PNG's path is printed and the program is closed."""
import argparse
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPO / "tests" / "e2e"))

from harness.driver import Driver  # noqa: E402
from harness.wine import WineEnv  # noqa: E402

SAMPLE = "REL0001#0099ABC[1].orvweb"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(REPO / "build" / "windows"))
    ap.add_argument("report", nargs="?", default=str(REPO / "samples" / SAMPLE))
    args = ap.parse_args()
    headless = not os.environ.get("DISPLAY")

    wine = WineEnv(args.build)
    # A prefix of its own, so that a sample run never disturbs the tests' prefix.
    wine.root = Path(args.build).resolve() / "sample"
    wine.prefix = wine.root / "prefix"
    wine.start()
    try:
        report = Path(args.report)
        target = rf"C:\Orv\in\{report.name}"
        wine.write_file(target, report.read_bytes())
        driver = Driver(wine)
        try:
            pid = driver.call("launch", r"C:\Orv\orvpc.exe", target)["pid"]
            main_window = driver.call("wait-window", pid=pid, timeout=60000, **{"class": "TfrmEdit"})
            if not headless:
                print(f"Orv PC is showing {report.name}; close its window to end.")
                while driver.call("running", pid=pid)["running"]:
                    driver.call("wait-exit", pid=pid, timeout=3600000, check=False)
                return 0
            # The viewer becomes visible only once the report is loaded.
            shots = Path(args.build).resolve() / "sample" / "screenshots"
            shots.mkdir(parents=True, exist_ok=True)
            bmp, png = shots / "viewer.bmp", shots / "viewer.png"
            # The window is visible before it has painted: photograph until it has.
            deadline = time.monotonic() + 20
            while True:
                driver.call("screenshot", wine.windows_path(bmp))
                subprocess.run(["/usr/bin/convert", str(bmp), str(png)], check=True)
                colours = subprocess.run(["/usr/bin/identify", "-format", "%k", str(png)],
                                         capture_output=True, text=True).stdout.strip()
                if (colours.isdigit() and int(colours) > 8) or time.monotonic() > deadline:
                    break
                time.sleep(0.2)
            bmp.unlink()
            caption = main_window.get("caption", "")
            driver.call("close", hwnd=main_window["hwnd"])
            driver.call("wait-exit", pid=pid, check=False)
            print(f"viewer: {caption}")
            print(f"screenshot: {png}")
            return 0
        finally:
            driver.close()
    finally:
        wine.stop()


if __name__ == "__main__":
    sys.exit(main())
