"""Ending a process whose clients are monitoring live, refusing and silent
peers: 50 runs end with status 0, no output, clean handshakes on the peer and
no shared-memory segment left behind."""
import os
import subprocess
import threading

import peers
from mockup_peer import Peer

RUNS = 50


def test_fifty_runs_end_cleanly():
    thread_errors = []
    threading.excepthook = lambda args: thread_errors.append(repr(args.exc_value))
    peer = Peer()
    refusing = peers.RefusingPort()
    silent = peers.SilentListener()
    records = [{"addr": peer.address, "size": 10},
               {"addr": refusing.address},
               {"addr": silent.address},
               {"addr": ",".join([peer.address, refusing.address, silent.address, ""])}]
    try:
        for run in range(RUNS):
            process = subprocess.Popen(peers.probe_args(records, wait=False),
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            out, err = process.communicate(timeout=10)
            assert (process.returncode, out, err) == (0, b"", b""), "run %d" % run
            assert not os.path.exists("/dev/shm/mongoc-%d" % process.pid), "run %d" % run
    finally:
        peer.stop()
        refusing.stop()
        silent.stop()
    assert thread_errors == []  # a request the peer could not decode
    for request in peer.handshakes():
        peers.check_client_metadata(request.doc)
