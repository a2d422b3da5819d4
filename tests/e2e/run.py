#!/usr/bin/env python3
"""Runs the end-to-end scenarios under Wine.

    python3 tests/e2e/run.py --build build/windows [-k pattern] [-v]

Sets up the display, the test prefix and the driver once, runs every scenario
module in tests/e2e/scenarios, tears everything down and ends with the line
"N passed, N failed"."""
import argparse
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from harness import start_session, stop_session  # noqa: E402


class CountingResult(unittest.TextTestResult):
    def __init__(self, *a, **kw):
        super().__init__(*a, **kw)
        self.passed = 0

    def addSuccess(self, test):
        super().addSuccess(test)
        self.passed += 1


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", required=True, help="the windows build tree (holds src/win32/orvpc.exe)")
    ap.add_argument("--exe", help="program to test instead of <build>/src/win32/orvpc.exe")
    ap.add_argument("-k", action="append", default=[], dest="patterns",
                    help="only tests whose name contains this text (repeatable; * wildcards allowed)")
    ap.add_argument("-v", "--verbose", action="store_true")
    args = ap.parse_args()

    loader = unittest.TestLoader()
    if args.patterns:
        loader.testNamePatterns = [p if "*" in p else f"*{p}*" for p in args.patterns]
    suite = loader.discover(str(HERE / "scenarios"), pattern="test_*.py", top_level_dir=str(HERE))

    failed = passed = 0
    try:
        start_session(args.build, exe=args.exe, verbose=args.verbose)
        runner = unittest.TextTestRunner(stream=sys.stdout, verbosity=2, resultclass=CountingResult)
        result = runner.run(suite)
        passed = result.passed
        failed = len(result.failures) + len(result.errors) + len(result.unexpectedSuccesses)
        if result.skipped:
            print(f"{len(result.skipped)} skipped")
    except Exception as e:  # the set-up itself failed: nothing could run
        print(f"e2e set-up failed: {e}")
        failed = max(failed, 1)
    finally:
        stop_session()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
