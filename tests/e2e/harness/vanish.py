"""Makes a file disappear at the moment a program opens it, after whatever
looked at it before without opening it (an existence test) has passed.

fanotify holds the first open of the file by another process, removes the
file and refuses that open; every other open is let through. The program
then finds the file gone when it loads it, as when a browser or an antivirus
removes a download between the start of the program and its loading. The
refused open fails with "access denied" rather than "not found": the kernel
lets a watcher refuse an open, not fake a missing name."""
import ctypes
import os
import select
import struct
import threading

FAN_CLASS_CONTENT = 0x04
FAN_CLOEXEC = 0x01
FAN_MARK_ADD = 0x01
FAN_OPEN_PERM = 0x00010000
FAN_ALLOW = 0x01
FAN_DENY = 0x02
AT_FDCWD = -100
_EVENT = struct.Struct("=IBBHQii")  # event_len, vers, reserved, metadata_len, mask, fd, pid


class VanishOnOpen:
    def __init__(self, unix_path):
        self.path = str(unix_path)
        self.vanished = threading.Event()
        libc = ctypes.CDLL(None, use_errno=True)
        self._fd = libc.fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, os.O_RDONLY)
        if self._fd < 0:
            raise OSError(ctypes.get_errno(), "fanotify_init")
        if libc.fanotify_mark(self._fd, FAN_MARK_ADD, ctypes.c_uint64(FAN_OPEN_PERM), AT_FDCWD,
                              self.path.encode()) < 0:
            err = ctypes.get_errno()
            os.close(self._fd)
            raise OSError(err, "fanotify_mark")
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._answer, daemon=True)
        self._thread.start()

    def _answer(self):
        while not self._stop.is_set():
            if not select.select([self._fd], [], [], 0.05)[0]:
                continue
            data = os.read(self._fd, 4096)
            for at in range(0, len(data), _EVENT.size):
                _, _, _, _, _, fd, pid = _EVENT.unpack_from(data, at)
                answer = FAN_ALLOW
                if pid != os.getpid() and not self.vanished.is_set():
                    os.unlink(self.path)
                    self.vanished.set()
                    answer = FAN_DENY
                os.write(self._fd, struct.pack("=iI", fd, answer))
                os.close(fd)

    def close(self):
        # Closing the group lets any open still waiting through.
        self._stop.set()
        self._thread.join()
        if self._fd >= 0:
            os.close(self._fd)
            self._fd = -1
