"""One test session: the Wine environment and the driver, shared by all scenarios.

run.py starts and stops it; a scenario run straight with unittest starts it on
first use from ORV_E2E_BUILD and stops it at exit."""
import atexit
import os

from . import cups
from .driver import Driver
from .wine import WineEnv

_session = None


class Session:
    def __init__(self, build_dir, exe=None, verbose=False):
        self.wine = WineEnv(build_dir, exe=exe, verbose=verbose)
        self.driver = None

    def start(self):
        self.wine.start()
        self.driver = Driver(self.wine)
        return self

    def ensure_driver(self):
        """A driver that died (it should not) is replaced, so one crash fails one test only."""
        if self.driver is None or not self.driver.alive():
            if self.driver is not None:
                self.driver.close()
            self.driver = Driver(self.wine)
        return self.driver

    def stop(self):
        try:
            if self.driver is not None:
                self.driver.close()
                self.driver = None
        finally:
            cups.remove_all_queues()
            self.wine.stop()


def start_session(build_dir, exe=None, verbose=False):
    global _session
    if _session is None:
        _session = Session(build_dir, exe=exe, verbose=verbose)
        try:
            _session.start()
        except BaseException:
            _session.stop()
            _session = None
            raise
    return _session


def stop_session():
    global _session
    if _session is not None:
        _session.stop()
        _session = None


def session():
    if _session is None:
        build = os.environ.get("ORV_E2E_BUILD")
        if not build:
            raise RuntimeError("set ORV_E2E_BUILD to the windows build tree, or use tests/e2e/run.py")
        start_session(build)
        atexit.register(stop_session)
    return _session
