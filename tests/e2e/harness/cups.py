"""CUPS queues for the printing scenarios.

Wine sees the CUPS queues that exist when a Windows process starts, so create
queues before starting the program. Only queues made here are ever removed.
Queue URIs carry ?snmp=false: without it the socket backend spends about 4 s
on an SNMP query before every job."""
import getpass
import http.client
import os
import shutil
import socket
import struct
import subprocess
import threading
import time

_created = set()


class CupsError(RuntimeError):
    pass


# lpadmin and cupsd live in sbin, which a non-login environment may not have on its PATH.
for _sbin in ("/usr/sbin", "/sbin"):
    if _sbin not in os.environ.get("PATH", "").split(":"):
        os.environ["PATH"] = os.environ.get("PATH", "/usr/bin:/bin") + ":" + _sbin


def _run(*cmd, check=True):
    p = subprocess.run(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if check and p.returncode != 0:
        raise CupsError(f"{' '.join(cmd)}: {p.stdout.strip()}")
    return p.stdout


def scheduler_running():
    return "is running" in _run("lpstat", "-r", check=False)


def ensure_scheduler(timeout=15.0):
    """Starts cupsd when it is not running (needs root). Returns True if it was started here.
    A scheduler started here is left running: other users of the machine may rely on it by then."""
    if scheduler_running():
        return False
    cupsd = shutil.which("cupsd") or ("/usr/sbin/cupsd" if os.path.exists("/usr/sbin/cupsd") else None)
    if os.geteuid() != 0 or not cupsd:
        raise CupsError("the CUPS scheduler is not running and cannot be started here (needs root)")
    _run(cupsd)
    end = time.monotonic() + timeout
    while not scheduler_running():
        if time.monotonic() > end:
            raise CupsError("cupsd did not come up")
        time.sleep(0.1)
    return True


class Capture:
    """A socket printer on 127.0.0.1: every connection's bytes are one job."""

    def __init__(self):
        self.jobs = []
        self._cond = threading.Condition()
        self._sock = socket.socket()
        self._sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self._sock.bind(("127.0.0.1", 0))
        self._sock.listen(8)
        self.port = self._sock.getsockname()[1]
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                conn, _ = self._sock.accept()
            except OSError:
                return
            with conn:
                chunks = []
                while True:
                    b = conn.recv(65536)
                    if not b:
                        break
                    chunks.append(b)
            with self._cond:
                self.jobs.append(b"".join(chunks))
                self._cond.notify_all()

    def clear(self):
        with self._cond:
            self.jobs.clear()

    def wait_jobs(self, count, timeout=20.0):
        """Polls until `count` jobs arrived; returns them (fewer on timeout)."""
        with self._cond:
            self._cond.wait_for(lambda: len(self.jobs) >= count, timeout)
            return list(self.jobs)

    def close(self):
        self._sock.close()


class Queue:
    def __init__(self, name, capture):
        self.name = name
        self.capture = capture

    def job_names(self, which="all"):
        return [j.get("job-name") for j in get_jobs(self.name, which)]

    def remove(self):
        remove_queue(self.name)
        self.capture.close()


def _queue_name(role):
    # Our own names, unique per test run, no spaces.
    return f"OrvE2E_{role}_{os.getpid()}"


def add_raw_queue(role="Matrix"):
    """A raw queue whose jobs arrive unchanged at a capture listener."""
    ensure_scheduler()
    cap = Capture()
    name = _queue_name(role)
    _run("lpadmin", "-p", name, "-E", "-v", f"socket://127.0.0.1:{cap.port}/?snmp=false", "-m", "raw")
    _created.add(name)
    return Queue(name, cap)


def add_postscript_queue(role="Grafica", page_size="A4"):
    """A PostScript queue (generic PPD); the captured jobs render with ghostscript."""
    ensure_scheduler()
    cap = Capture()
    name = _queue_name(role)
    _run("lpadmin", "-p", name, "-E", "-v", f"socket://127.0.0.1:{cap.port}/?snmp=false",
         "-m", "drv:///sample.drv/generic.ppd", "-o", f"PageSize={page_size}")
    _created.add(name)
    return Queue(name, cap)


def remove_queue(name):
    if name not in _created:
        raise CupsError(f"{name} was not created by the tests: left alone")
    _run("lpadmin", "-x", name, check=False)
    _created.discard(name)


def remove_all_queues():
    for name in list(_created):
        remove_queue(name)


# ---- IPP Get-Jobs, for the job names ----------------------------------------

def _attr(tag, name, value):
    n = name.encode()
    v = value if isinstance(value, bytes) else value.encode()
    return struct.pack(">BH", tag, len(n)) + n + struct.pack(">H", len(v)) + v


def get_jobs(queue, which="all"):
    """Jobs of a queue as dicts (job-id, job-name, job-state, job-originating-user-name)."""
    body = struct.pack(">BBHI", 2, 0, 0x000A, 1) + b"\x01"
    body += _attr(0x47, "attributes-charset", "utf-8")
    body += _attr(0x48, "attributes-natural-language", "en")
    body += _attr(0x45, "printer-uri", f"ipp://localhost/printers/{queue}")
    body += _attr(0x42, "requesting-user-name", getpass.getuser())
    body += _attr(0x44, "which-jobs", which)
    wanted = ["job-id", "job-name", "job-state", "job-originating-user-name"]
    body += _attr(0x44, "requested-attributes", wanted[0])
    for w in wanted[1:]:
        body += _attr(0x44, "", w)
    body += b"\x03"
    jobs = _parse_jobs(_ipp(f"/printers/{queue}", body))
    # The scheduler drops the attributes of finished jobs from memory now and
    # then, and Get-Jobs answers without them; asking for the one job reloads them.
    for job in jobs:
        if "job-name" not in job:
            job.update(_job_attributes(job["job-id"], wanted))
    return jobs


def _job_attributes(job_id, wanted):
    body = struct.pack(">BBHI", 2, 0, 0x0009, 1) + b"\x01"
    body += _attr(0x47, "attributes-charset", "utf-8")
    body += _attr(0x48, "attributes-natural-language", "en")
    body += _attr(0x45, "job-uri", f"ipp://localhost/jobs/{job_id}")
    body += _attr(0x42, "requesting-user-name", getpass.getuser())
    body += _attr(0x44, "requested-attributes", wanted[0])
    for w in wanted[1:]:
        body += _attr(0x44, "", w)
    body += b"\x03"
    found = _parse_jobs(_ipp("/jobs/", body))
    return found[0] if found else {}


def _ipp(path, body):
    conn = http.client.HTTPConnection("localhost", 631, timeout=10)
    try:
        conn.request("POST", path, body, {"Content-Type": "application/ipp"})
        return conn.getresponse().read()
    finally:
        conn.close()


def _parse_jobs(data):
    jobs, current, i = [], None, 8
    last_name = None
    while i < len(data):
        tag = data[i]
        i += 1
        if tag == 0x03:
            break
        if tag < 0x10:                       # a new attribute group
            current = {} if tag == 0x02 else None
            if current is not None:
                jobs.append(current)
            continue
        (nlen,) = struct.unpack_from(">H", data, i)
        name = data[i + 2:i + 2 + nlen].decode()
        i += 2 + nlen
        (vlen,) = struct.unpack_from(">H", data, i)
        raw = data[i + 2:i + 2 + vlen]
        i += 2 + vlen
        name = name or last_name
        last_name = name
        if current is None:
            continue
        current[name] = struct.unpack(">i", raw)[0] if tag in (0x21, 0x23) and vlen == 4 else raw.decode("utf-8", "replace")
    return jobs
