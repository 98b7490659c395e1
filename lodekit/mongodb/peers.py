"""Loopback peers for the pool tests besides the MockupDB one (mockup_peer):
a port that refuses connections and a listener that accepts connections and
never answers; and the pool probe that connects to them."""
import os
import socket
import subprocess
import threading
import time

PROBE = os.environ["POOL_PROBE"]
# What the build's compiler is, as CMake found it; the client must report it.
TOOLCHAIN = os.environ["FIELDSIFT_TOOLCHAIN"]


class RefusingPort:
    """A bound socket that never listens: connecting to it is refused."""

    def __init__(self):
        self._socket = socket.socket()
        self._socket.bind(("127.0.0.1", 0))
        self.address = "127.0.0.1:%d" % self._socket.getsockname()[1]

    def stop(self):
        self._socket.close()


class SilentListener:
    """Accepts every connection, reads what comes and never answers. Records
    when each connection was accepted and when the client closed it."""

    def __init__(self):
        self._socket = socket.socket()
        self._socket.bind(("127.0.0.1", 0))
        self._socket.listen(64)
        self.address = "127.0.0.1:%d" % self._socket.getsockname()[1]
        self.spans = []  # (accepted, closed or None) per connection
        self._changed = threading.Condition()
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                conn, _ = self._socket.accept()
            except OSError:
                return
            with self._changed:
                index = len(self.spans)
                self.spans.append((time.monotonic(), None))
                self._changed.notify_all()
            threading.Thread(target=self._drain, args=(conn, index), daemon=True).start()

    def _drain(self, conn, index):
        try:
            while conn.recv(4096):
                pass
        except OSError:
            pass
        with self._changed:
            self.spans[index] = (self.spans[index][0], time.monotonic())
            self._changed.notify_all()
        conn.close()

    def wait_for(self, predicate, timeout=10):
        with self._changed:
            return self._changed.wait_for(lambda: predicate(self.spans), timeout)

    def stop(self):
        self._socket.close()


def probe_args(records, wait):
    args = [PROBE] + (["--wait"] if wait else [])
    for i, record in enumerate(records):
        if i > 0:
            args.append("--")
        args += ["%s=%s" % item for item in record.items()]
    return args


def start_probe(records):
    """Starts the probe with --wait; close its input to let it end."""
    return subprocess.Popen(probe_args(records, True), stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def finish_probe(process):
    out, err = process.communicate(input=b"", timeout=10)
    return process.returncode, out, err


def check_client_metadata(doc):
    """The client document of a handshake, as every run must send it."""
    client = doc["client"]
    assert client["driver"]["name"] == "mongoc"
    assert client["driver"]["version"].startswith("1.23.")
    assert client["os"]["type"] == "Linux"
    assert client["os"]["architecture"]
    assert client["platform"].startswith(TOOLCHAIN + " / "), client["platform"]
    assert "application" not in client
