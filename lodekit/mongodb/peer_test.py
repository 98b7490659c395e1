"""InitPool against loopback peers: the monitor's handshake and its silence."""
import time

import pytest

import peers
from mockup_peer import Peer, is_handshake


@pytest.fixture
def peer():
    p = Peer()
    yield p
    p.stop()


def test_monitor_handshake_carries_metadata_and_never_logs_in(peer):
    record = {"addr": "LOCALHOST:%d" % peer.port, "size": 10, "user": "admin",
              "password": "secret", "direct": 1}
    probe = peers.start_probe([record])
    try:
        assert peer.wait_for_requests(1), "no handshake within 10 s"
        first = peer.requests[0]
        assert is_handshake(first)
        peers.check_client_metadata(first.doc)
        for key in ("saslSupportedMechs", "speculativeAuthenticate"):
            assert key not in first.doc
        # A login would follow the handshake at once; give it a second.
        assert not peer.wait_for_requests(2, timeout=1) or all(
            is_handshake(r) for r in peer.requests)
    finally:
        rc, out, err = peers.finish_probe(probe)
    assert (rc, out, err) == (0, b"", b"")


@pytest.mark.parametrize("addr", [
    "",
    "{refusing}",
    "{silent}",
    "127.0.0.1:99999",
    "127.0.0.1:0",
    "not/a/host",
    "{refusing},,127.0.0.1:27017x,{silent}",
])
def test_hosts_no_server_answers_on_write_nothing(peer, addr):
    refusing = peers.RefusingPort()
    silent = peers.SilentListener()
    addr = addr.format(refusing=refusing.address, silent=silent.address)
    # The peer, set up last, tells when the other monitors have started.
    probe = peers.start_probe([{"addr": addr, "user": "u", "password": "p"},
                               {"addr": "%s,%s" % (addr, peer.address)},
                               {"addr": peer.address}])
    try:
        assert peer.wait_for_requests(2), "monitors did not start"
        if silent.address in addr:
            # The connect timeout (3 s) ends each silent check; a failure
            # would be reported then, if it ever were.
            assert silent.wait_for(lambda spans: len(spans) >= 2 and all(
                closed for _, closed in spans[:2]))
        time.sleep(0.3)  # grace for a line that is on its way
    finally:
        rc, out, err = peers.finish_probe(probe)
        refusing.stop()
        silent.stop()
    assert (rc, out, err) == (0, b"", b"")


def test_connect_timeout_ends_a_check_that_gets_no_answer():
    silent = peers.SilentListener()
    probe = peers.start_probe([{"addr": silent.address}])
    try:
        assert silent.wait_for(lambda spans: spans and spans[0][1] is not None)
        accepted, closed = silent.spans[0]
        assert 2.5 <= closed - accepted <= 5.0
    finally:
        rc, out, err = peers.finish_probe(probe)
        silent.stop()
    assert (rc, out, err) == (0, b"", b"")
