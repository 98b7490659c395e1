"""A MockupDB server on loopback that answers every handshake as a plain
server, refuses every other command and keeps every request it got; the
MongoDB peer of the end-to-end and pool tests."""
import threading

from mockupdb import MockupDB

HANDSHAKES = ("ismaster", "hello")


def is_handshake(request):
    return request.command_name.lower() in HANDSHAKES


class Peer:
    def __init__(self, port=0):
        self.requests = []
        self._changed = threading.Condition()
        self._server = MockupDB(port=port)
        self._server.autoresponds(self._answer)
        self.port = self._server.run()
        self.address = "127.0.0.1:%d" % self.port

    def _answer(self, request):
        with self._changed:
            self.requests.append(request)
            self._changed.notify_all()
        if is_handshake(request):
            request.replies(ismaster=True, minWireVersion=0, maxWireVersion=6)
        else:
            request.command_err(errmsg="not served here")
        return True

    def handshakes(self):
        with self._changed:
            return [r for r in self.requests if is_handshake(r)]

    def wait_for_requests(self, count, timeout=10):
        with self._changed:
            return self._changed.wait_for(lambda: len(self.requests) >= count, timeout)

    def contacted(self, timeout):
        """Whether a handshake came, or comes within `timeout` seconds."""
        with self._changed:
            return self._changed.wait_for(
                lambda: any(is_handshake(r) for r in self.requests), timeout)

    def stop(self):
        self._server.stop()
