# tests/fieldsift_test.py: runs the built fieldsift on data files made here,
# with OpenSSL's command line as the independent decrypter.
import datetime
import fcntl
import os
import random
import re
import resource
import shutil
import subprocess
import threading
import time

import pytest

BINARY = os.environ["FIELDSIFT_BINARY"]
SANITIZED = os.environ.get("FIELDSIFT_SANITIZED") == "1"
DATA_FILE = "a9974fd6534e3397dbbc96b04e62d09d_t.dat"
KEY = "0f1e2d3c4b5a69788796a5b4c3d2e1f0"
PREFIX = re.compile(rb"\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} ")
# The decoder's slice size and the smallest data it spreads over threads
# (kSliceSize and kThreadedFrom in platform/decoder/decoder.h).
SLICE = 1 << 20
THREADED_FROM = 4 << 20
NUMBERS = [str(b).encode() for b in range(256)]


@pytest.fixture
def run_dir(tmp_path):
    # Later start-up loads a settings file and fails without one.
    (tmp_path / "config.json").write_text("{}")
    return tmp_path


def environment(key=KEY):
    env = {k: v for k, v in os.environ.items() if not k.startswith("FIELDSIFT_")}
    if key is not None:
        env["FIELDSIFT_DATA_KEY"] = key
    return env


def run(run_dir, key=KEY, preexec_fn=None):
    """Runs fieldsift in run_dir; returns (status, stderr). Stdout must stay empty."""
    done = subprocess.run([BINARY], cwd=run_dir, env=environment(key),
                          capture_output=True, preexec_fn=preexec_fn, timeout=120)
    assert done.stdout == b""
    return done.returncode, done.stderr


def run_with_stderr(run_dir, stderr, command=(BINARY,)):
    """Runs fieldsift in run_dir with the given stderr file; returns its status."""
    return subprocess.run(list(command), cwd=run_dir, env=environment(),
                          stdout=subprocess.DEVNULL, stderr=stderr,
                          timeout=120).returncode


def text_of_one_line(stderr):
    """The text of the only log line in stderr, its date and time checked and cut off."""
    assert PREFIX.match(stderr), stderr[:80]
    assert stderr.endswith(b"\n") and stderr.count(b"\n") == 1
    return stderr[20:-1]


def openssl_decrypt(ciphertext, key=KEY):
    done = subprocess.run(
        ["openssl", "enc", "-d", "-aes-128-cbc", "-nopad", "-K", key, "-iv", key],
        input=ciphertext, capture_output=True, check=True)
    return done.stdout


def byte_list(data):
    return b"[" + b" ".join(map(NUMBERS.__getitem__, data)) + b"]"


def padded(length):
    return -(-length // 16) * 16


# Lengths about each block, slice and threading boundary (a length is
# filled up to whole blocks first, so a block less than a boundary is the
# largest length below it), one that is no multiple of 16 with slices
# after it, and a file of many slices, each compared whole.
@pytest.mark.parametrize("length", [
    0, 1, 15, 16, 17, 31, 32,
    SLICE - 16, SLICE - 1, SLICE, SLICE + 1,
    THREADED_FROM - 16, THREADED_FROM - 1, THREADED_FROM, THREADED_FROM + 1,
    THREADED_FROM + 16, 5 * SLICE + 7, 12 * SLICE + 9,
])
def test_decrypts_the_zero_filled_file(run_dir, length):
    ciphertext = random.Random(length).randbytes(length)
    (run_dir / DATA_FILE).write_bytes(ciphertext)
    status, stderr = run(run_dir)
    assert status == 0
    expected = openssl_decrypt(ciphertext + bytes(padded(length) - length))
    assert len(expected) == padded(length)
    assert text_of_one_line(stderr) == byte_list(expected)


def test_yields_the_plaintext_with_its_fill_for_either_case_of_key(run_dir):
    encrypted = subprocess.run(
        ["openssl", "enc", "-aes-128-cbc", "-K", KEY, "-iv", KEY],
        input=b"hello", capture_output=True, check=True).stdout
    (run_dir / DATA_FILE).write_bytes(encrypted)
    for key in (KEY, KEY.upper()):
        status, stderr = run(run_dir, key=key)
        assert status == 0
        # "hello" and the eleven bytes of value 11 that PKCS #7 adds.
        assert text_of_one_line(stderr) == (
            b"[104 101 108 108 111 11 11 11 11 11 11 11 11 11 11 11]")


def test_stamps_the_line_with_the_local_date_and_time(run_dir):
    (run_dir / DATA_FILE).write_bytes(b"")
    before = datetime.datetime.now().replace(microsecond=0)
    status, stderr = run(run_dir)
    after = datetime.datetime.now()
    assert status == 0
    assert text_of_one_line(stderr) == b"[]"
    stamp = datetime.datetime.strptime(stderr[:19].decode(), "%Y/%m/%d %H:%M:%S")
    assert before <= stamp <= after


@pytest.mark.parametrize("make_obstacle,text", [
    (lambda path: None,
     "读取文件失败:open a9974fd6534e3397dbbc96b04e62d09d_t.dat: No such file or directory"),
    (lambda path: path.mkdir(),
     "读取文件失败:read a9974fd6534e3397dbbc96b04e62d09d_t.dat: Is a directory"),
])
def test_unreadable_data_file_ends_with_one_fatal_line_and_status_1(
        run_dir, make_obstacle, text):
    make_obstacle(run_dir / DATA_FILE)
    for key in (KEY, None):  # the key is looked at only after a successful read
        status, stderr = run(run_dir, key=key)
        assert status == 1
        assert text_of_one_line(stderr) == text.encode()


@pytest.mark.parametrize("key,problem", [
    (None, "not set"),
    ("", "must be 32 hexadecimal digits, has 0 characters"),
    ("5e1f2a3b4c5d6e7f8091a2b3c4d5e6f", "must be 32 hexadecimal digits, has 31 characters"),
    ("5e1f2a3b4c5d6e7f8091a2b3c4d5e6f70", "must be 32 hexadecimal digits, has 33 characters"),
    ("5e1f2a3b4c5d6e7f8091a2b3c4d5e6fz",
     "must be 32 hexadecimal digits, holds another character"),
])
def test_bad_key_ends_with_status_2_without_showing_it(run_dir, key, problem):
    (run_dir / DATA_FILE).write_bytes(bytes(32))
    status, stderr = run(run_dir, key=key)
    assert status == 2
    assert text_of_one_line(stderr) == b"FIELDSIFT_DATA_KEY: " + problem.encode()
    if key:
        assert key[:8].encode() not in stderr


@pytest.mark.parametrize("make_data,expected_status", [
    (lambda path: path.write_bytes(bytes(17)), 0),
    (lambda path: None, 1),
])
def test_closed_stderr_changes_no_status(run_dir, make_data, expected_status):
    make_data(run_dir / DATA_FILE)
    status, stderr = run(run_dir, preexec_fn=lambda: os.close(2))
    assert status == expected_status
    assert stderr == b""


@pytest.mark.skipif(shutil.which("strace") is None, reason="needs strace")
@pytest.mark.parametrize("length", [17, THREADED_FROM + (2 << 20)])
def test_the_line_is_one_write(run_dir, tmp_path, length):
    ciphertext = random.Random(length).randbytes(padded(length))
    (run_dir / DATA_FILE).write_bytes(ciphertext)
    trace = tmp_path / "trace"
    status = run_with_stderr(
        run_dir, subprocess.DEVNULL,
        ["strace", "-f", "-qq", "-e", "trace=write,writev", "-o", str(trace), BINARY])
    assert status == 0
    calls = [c for c in trace.read_text().splitlines()
             if re.match(r"\d+ +writev?\(2,", c)]
    assert len(calls) == 1, calls
    # The call wrote the whole line: the date and time, the list, "\n".
    line_size = 20 + len(byte_list(openssl_decrypt(ciphertext))) + 1
    assert calls[0].endswith(f" = {line_size}"), calls[0][-40:]


def test_a_non_blocking_pipe_gets_the_whole_line(run_dir):
    ciphertext = random.Random(5).randbytes(1 << 20)  # a line of about 3.7 MB
    (run_dir / DATA_FILE).write_bytes(ciphertext)
    read_end, write_end = os.pipe()
    flags = fcntl.fcntl(write_end, fcntl.F_GETFL)
    fcntl.fcntl(write_end, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    received = bytearray()

    def drain():
        time.sleep(0.5)  # let the pipe fill up and the writer wait
        while chunk := os.read(read_end, 1 << 16):
            received.extend(chunk)

    reader = threading.Thread(target=drain)
    reader.start()
    try:
        status = run_with_stderr(run_dir, write_end)
    finally:
        os.close(write_end)
        reader.join()
        os.close(read_end)
    assert status == 0
    assert text_of_one_line(bytes(received)) == byte_list(openssl_decrypt(ciphertext))


def test_a_byte_list_that_cannot_be_written_whole_gives_status_1(run_dir):
    (run_dir / DATA_FILE).write_bytes(bytes(1 << 20))
    with open("/dev/full", "wb") as full:
        assert run_with_stderr(run_dir, full) == 1
    read_end, write_end = os.pipe()
    os.close(read_end)  # the reader went away
    try:
        assert run_with_stderr(run_dir, write_end) == 1
    finally:
        os.close(write_end)


@pytest.mark.skipif(SANITIZED, reason="the sanitizers need more address space than the limit")
def test_running_out_of_memory_ends_with_a_report_and_status_2(run_dir):
    # 64 MiB decrypts within the limit, but its byte list (about 230 MiB) cannot be made.
    (run_dir / DATA_FILE).write_bytes(bytes(64 << 20))
    limit = 256 << 20
    status, stderr = run(run_dir, preexec_fn=lambda: resource.setrlimit(
        resource.RLIMIT_AS, (limit, limit)))
    assert status == 2
    heading, message, blank, *stack = stderr.split(b"\n")
    assert heading == b"fieldsift: stopped by a failure it cannot handle"
    assert message == b"out of memory"
    assert blank == b""
    assert stack, "a call-stack listing follows"
