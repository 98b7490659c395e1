# tests/startup_test.py: the start-up sequence through the built fieldsift:
# which MongoDB servers it contacts for each settings file, how a settings
# failure ends the run before anything else happens, and that no way of
# ending leaves the MongoDB driver's shared-memory segment behind.
#
# MockupDB servers on loopback stand in for the configured hosts and for the
# default endpoint (127.0.0.1:27002); the test runs in a network namespace of
# its own (in_network_namespace.sh), so that port is never the machine's.
# The data file is a FIFO: fieldsift blocks reading it while its monitors
# contact the servers, and a run that must never read the data file would
# hang on it instead of ending.
import os
import pathlib
import shutil
import signal
import subprocess
import tempfile

import pytest

from mockup_peer import Peer

BINARY = os.environ["FIELDSIFT_BINARY"]
DATA_FILE = "a9974fd6534e3397dbbc96b04e62d09d_t.dat"
KEY = "00112233445566778899aabbccddeeff"
DEFAULT_PORT = 27002
HEADING = b"fieldsift: stopped by a failure it cannot handle"


@pytest.fixture
def default_peer():
    peer = Peer(DEFAULT_PORT)
    yield peer
    peer.stop()


@pytest.fixture
def peers():
    started = [Peer(), Peer()]
    yield started
    for peer in started:
        peer.stop()


@pytest.fixture
def run_dir(tmp_path):
    os.mkfifo(tmp_path / DATA_FILE)
    return tmp_path


# File permissions bind only a user without privileges: as root, the runs
# that need them run as nobody.
UNPRIVILEGED = (["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
                if os.geteuid() == 0 else [])


def start(run_dir, args=(), prefix=()):
    env = {k: v for k, v in os.environ.items() if not k.startswith("FIELDSIFT_")}
    env["FIELDSIFT_DATA_KEY"] = KEY
    return subprocess.Popen([*prefix, BINARY, *args], cwd=run_dir, env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def assert_no_driver_segment_left(process):
    # The MongoDB driver makes a shared-memory segment per process; one left
    # behind makes the driver warn in a later process that gets the same id.
    assert not os.path.exists("/dev/shm/mongoc-%d" % process.pid)


def feed_and_finish(run_dir, process):
    """Hands the blocked run an empty data file and collects its outcome."""
    with open(run_dir / DATA_FILE, "wb"):
        pass
    out, err = process.communicate(timeout=60)
    assert_no_driver_segment_left(process)
    return process.returncode, out, err


def run_to_failure(run_dir, args=()):
    process = start(run_dir, args)
    try:
        out, err = process.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        raise AssertionError("the run went on to read the data file")
    assert_no_driver_segment_left(process)
    return process.returncode, out, err


SETTINGS_WITH_HOSTS = {
    "config.json": '{"mongodb": {"main": {"mongodbAddr": "%s"}}}',
    "config.yaml": 'mongodb:\n  main:\n    mongodbAddr: "%s"\n',
    "config.toml": '[mongodb.main]\nmongodbAddr = "%s"\n',
    "config.xml": "<mongodb><main><mongodbAddr>%s</mongodbAddr></main></mongodb>",
}


@pytest.mark.parametrize("name", sorted(SETTINGS_WITH_HOSTS))
def test_contacts_the_configured_hosts_and_the_default_endpoint(
        run_dir, default_peer, peers, name):
    hosts = ",".join(peer.address for peer in peers)
    (run_dir / name).write_text(SETTINGS_WITH_HOSTS[name] % hosts)
    process = start(run_dir)
    try:
        for peer in [*peers, default_peer]:
            assert peer.contacted(timeout=15), "%s never contacted" % peer.address
    finally:
        status, out, err = feed_and_finish(run_dir, process)
    assert (status, out) == (0, b"")
    assert err.endswith(b" []\n") and err.count(b"\n") == 1


@pytest.mark.parametrize("name,text", [
    ("config.ini", "[mongodb]\nmain.mongodbAddr = %s\n"),
    ("config.properties", "mongodb.main.mongodbAddr=%s\n"),
    ("config.json", '{"mongodb": {"main": {"mongodbAddr": null}}}'),
    ("config.json", '{"mongodb": {"main": {}}}'),
    ("config.json", ""),
    ("config.json", '{"n": [1e400, -1e400, %s], "s": "\\ud800"}' % ("9" * 309)),
])
def test_settings_that_give_no_host_list_still_reach_the_default_endpoint(
        run_dir, default_peer, peers, name, text):
    (run_dir / name).write_text(text.replace("%s", peers[0].address))
    process = start(run_dir)
    try:
        assert default_peer.contacted(timeout=15)
        # The first record's monitor starts before the default one's.
        assert not peers[0].contacted(timeout=1)
    finally:
        status, out, err = feed_and_finish(run_dir, process)
    assert (status, out) == (0, b"")
    assert err.count(b"\n") == 1  # only the data line: an empty host list is no failure


@pytest.mark.parametrize("pieces,line", [
    (100, b""),
    (101, b"mgo init error: too many hosts: 101 (at most 100)\n"),
])
def test_a_host_list_of_more_than_a_hundred_pieces_is_a_failed_connect(
        run_dir, default_peer, peers, pieces, line):
    hosts = ",".join([peers[0].address] * pieces)
    (run_dir / "config.json").write_text(SETTINGS_WITH_HOSTS["config.json"] % hosts)
    process = start(run_dir)
    try:
        assert default_peer.contacted(timeout=15)
        # The first record's monitor starts before the default one's.
        assert peers[0].contacted(timeout=1) == (line == b"")
    finally:
        status, out, err = feed_and_finish(run_dir, process)
    assert (status, out) == (0, b"")
    lines = err.splitlines(keepends=True)
    assert [l[20:] for l in lines[:-1]] == ([line] if line else [])
    assert lines[-1].endswith(b" []\n")


@pytest.mark.parametrize("signal_number", [signal.SIGTERM, signal.SIGKILL])
def test_a_run_killed_while_reading_the_data_file_leaves_no_driver_segment(
        run_dir, default_peer, signal_number):
    (run_dir / "config.json").write_text("{}")
    process = start(run_dir)
    try:
        assert default_peer.contacted(timeout=15)
        with open(run_dir / DATA_FILE, "wb") as data:
            # Returns once the run has read all but what the pipe holds; the
            # run then waits for the rest.
            data.write(bytes(1 << 20))
            process.send_signal(signal_number)
            process.communicate(timeout=30)
    finally:
        process.kill()
    assert process.returncode == -signal_number
    assert_no_driver_segment_left(process)


def report_message(err):
    heading, rest = err.split(b"\n", 1)
    assert heading == HEADING
    message, stack = rest.split(b"\n\n", 1)
    assert stack, "a call-stack listing follows"
    return message.decode()


def test_no_settings_file_ends_with_status_2_and_the_places_searched(run_dir, default_peer):
    status, out, err = run_to_failure(run_dir)
    assert (status, out) == (2, b"")
    exe_dir = os.path.dirname(os.path.realpath(BINARY))
    places = []
    for directory in (str(run_dir), exe_dir):
        places += [directory, directory + "/config", directory + "/manifest/config"]
    expected = ('possible config files "config" or '
                '"config.toml/yaml/yml/json/ini/xml/properties" not found in resource '
                "manager or following system searching paths:" +
                "".join("\n%d. %s" % (i + 1, p) for i, p in enumerate(places)))
    assert report_message(err) == expected
    assert not default_peer.contacted(timeout=0.5)


@pytest.mark.parametrize("files,args,expected", [
    ({"config.json": '{"mongodb": '}, [],
     'load config file "{dir}/config.json" failed: '),
    ({"config": "a = \\uZZZZ\n"}, [],
     'load config file "{dir}/config" failed: unsupported type "" for loading'),
    ({}, ["--config-file=other.yaml", "--config-dir=settings"],
     'specified config file "other.yaml" not found in resource manager or following '
     "system searching paths:\n1. {dir}/settings\n2. {dir}/settings/config\n"
     "3. {dir}/settings/manifest/config"),
    ({}, ["--config-dir=missing"], 'config directory "{dir}/missing" does not exist'),
    # Deep enough to overflow the stack if they were ever nested (the rule
    # step copies what it finds under bidCommonwealth.blacklistPatterns).
    ({"config.properties": "bidCommonwealth.blacklistPatterns" + ".a" * 60000 + "=1\n"}, [],
     'load config file "{dir}/config.properties" failed: properties: nesting deeper '
     "than 512 levels in the line ending at line 1"),
    ({"config.toml": "a." * 300000 + "a = 1\n"}, [],
     'load config file "{dir}/config.toml" failed: toml: nesting deeper than 512 '
     "levels at line 1, column 1"),
])
def test_settings_failures_end_with_status_2_before_anything_else(
        run_dir, default_peer, files, args, expected):
    for name, text in files.items():
        (run_dir / name).write_text(text)
    (run_dir / "settings").mkdir()
    status, out, err = run_to_failure(run_dir, args)
    assert (status, out) == (2, b"")
    assert report_message(err).startswith(expected.format(dir=run_dir))
    assert not default_peer.contacted(timeout=0.5)


def test_rule_settings_are_read_without_a_line(run_dir, default_peer):
    (run_dir / "config.yaml").write_text(
        "bidCommonwealth:\n"
        "  blacklistPatterns: [a, b]\n"
        "  firstWinnerOrder: 1.50\n"
        "  showOnlyOnce: [[a, b], [c]]\n"
        "  subtype: '[\"x\", \"y\"]'\n"
        "quoteMode:\n"
        "  type: [a, a, '', A]\n")
    process = start(run_dir)
    try:
        assert default_peer.contacted(timeout=15)
    finally:
        status, out, err = feed_and_finish(run_dir, process)
    assert (status, out) == (0, b"")
    assert err.count(b"\n") == 1 and err.endswith(b" []\n")


@pytest.fixture
def open_run_dir():
    """A run_dir that every user can enter (pytest's own is for root only)."""
    path = pathlib.Path(tempfile.mkdtemp())
    path.chmod(0o755)
    os.mkfifo(path / DATA_FILE, 0o644)
    yield path
    shutil.rmtree(path)


def test_an_unreadable_settings_file_counts_as_empty_settings(open_run_dir, default_peer):
    (open_run_dir / "config.json").write_text('{"mongodb": ')  # never read
    (open_run_dir / "config.json").chmod(0)
    process = start(open_run_dir, prefix=UNPRIVILEGED)
    contacted = default_peer.contacted(timeout=15)
    if process.poll() is not None:  # ended without waiting for the data file
        out, err = process.communicate()
        raise AssertionError("the run ended early: %r" % err[:300])
    status, out, err = feed_and_finish(open_run_dir, process)
    assert contacted
    assert (status, out) == (0, b"")
    assert err.count(b"\n") == 1 and err.endswith(b" []\n")
