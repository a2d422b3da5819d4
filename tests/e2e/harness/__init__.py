"""End-to-end harness: the program under Wine, driven through uidriver.exe."""
from .case import OrvTestCase, Run, APP_TITLE, VERSION_TEXT  # noqa: F401
from .driver import DriverError  # noqa: F401
from .session import session, start_session, stop_session  # noqa: F401
