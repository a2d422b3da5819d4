"""Client of uidriver.exe in serve mode: one Windows process for the whole run,
so a step costs a pipe round trip instead of a wine start."""
import json
import queue
import subprocess
import threading


class DriverError(AssertionError):
    """A driver command failed (a window that did not come, a timeout, ...).
    An AssertionError, so that a scenario reports it as a failure, not a crash."""


class Driver:
    def __init__(self, wine_env, timeout_ms=10000):
        self.timeout_ms = timeout_ms
        self._proc = subprocess.Popen(
            ["wine", r"C:\Orv\uidriver.exe", "serve"], env=wine_env.env, cwd=wine_env.orv_dir,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._lines = queue.Queue()
        threading.Thread(target=self._pump, daemon=True).start()
        ready = self._answer(60)
        if not ready.get("ready"):
            raise DriverError(f"driver did not start: {ready}")

    def _pump(self):
        for line in self._proc.stdout:
            self._lines.put(line)
        self._lines.put(None)

    def _answer(self, seconds):
        try:
            line = self._lines.get(timeout=seconds)
        except queue.Empty:
            raise DriverError(f"driver gave no answer within {seconds} s")
        if line is None:
            raise DriverError("driver ended")
        return json.loads(line)

    def call(self, command, *args, check=True, **options):
        """call("msgbox", pid=12, timeout=5000) sends ["msgbox", "--pid=12", "--timeout=5000"].
        True options become flags; positional args follow a "--"."""
        words = [command]
        options.setdefault("timeout", self.timeout_ms)
        for key, value in options.items():
            if value is None or value is False:
                continue
            key = key.replace("_", "-")
            words.append(f"--{key}" if value is True else f"--{key}={value}")
        words.append("--")
        words.extend(str(a) for a in args)
        self._proc.stdin.write((json.dumps(words) + "\n").encode("ascii"))
        self._proc.stdin.flush()
        answer = self._answer(int(options["timeout"]) / 1000 + 30)
        if check and not answer.get("ok"):
            raise DriverError(f"{command} {' '.join(words[1:])}: {answer.get('error')}")
        return answer

    def alive(self):
        return self._proc.poll() is None

    def close(self):
        if self._proc.poll() is None:
            try:
                self._proc.stdin.write(b'["quit"]\n')
                self._proc.stdin.flush()
                self._proc.wait(10)
            except (OSError, subprocess.TimeoutExpired):
                self._proc.kill()
