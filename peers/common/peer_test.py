"""Starting and stopping a peer from its self-test, through its control folder.

    class MyPeerTest(peer_test.PeerTestCase):
        PEER = os.path.join(HERE, "my_peer.py")
        PEER_ARGS = ["--option", "value"]

gives the class a peer of its own for all its tests: cls.dir (the control folder), cls.proc,
cls.port and cls.ports (every port file the peer wrote, by name).
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

START_SECONDS = 120   # a bound for a peer that hangs: the wait ends when the port is written or the peer ends
STOP_SECONDS = 10


class Peer:
    """A peer process in a control folder of its own."""

    def __init__(self, script, args=(), prefix="peer-", idle_timeout=60, cwd=None):
        self.dir = tempfile.mkdtemp(prefix=prefix)
        self.proc = subprocess.Popen([sys.executable, script, "--control-dir", self.dir,
                                      "--idle-timeout", str(idle_timeout)] + list(args),
                                     stdout=subprocess.DEVNULL, cwd=cwd)
        self.exited = False
        port_file = os.path.join(self.dir, "port")
        deadline = time.time() + START_SECONDS
        while not os.path.exists(port_file) and time.time() < deadline and self.proc.poll() is None:
            time.sleep(0.05)
        if not os.path.exists(port_file):
            self.stop()
            raise RuntimeError("%s wrote no port" % os.path.basename(script))
        # The peer writes "port" last: the others are there when it is.
        self.ports = {}
        for name in os.listdir(self.dir):
            if name == "port" or name.endswith("_port"):
                with open(os.path.join(self.dir, name)) as f:
                    self.ports[name] = int(f.read())
        self.port = self.ports["port"]

    def stop(self):
        """Stops the peer through its control folder (killed when it does not end); whether it
        wrote that it exited."""
        try:
            open(os.path.join(self.dir, "stop"), "w").close()
            self.proc.wait(STOP_SECONDS)
        except subprocess.TimeoutExpired:
            pass
        finally:
            if self.proc.poll() is None:
                self.proc.kill()
                self.proc.wait()
        self.exited = os.path.exists(os.path.join(self.dir, "exited"))
        shutil.rmtree(self.dir, ignore_errors=True)
        return self.exited


class PeerTestCase(unittest.TestCase):
    """A test class with a peer of its own, started before its first test and stopped after its
    last; the class fails when the peer did not write that it exited."""

    PEER = None          # the peer's script
    PEER_ARGS = []
    PEER_PREFIX = "peer-"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.peer = Peer(cls.PEER, cls.PEER_ARGS, prefix=cls.PEER_PREFIX)
        cls.dir, cls.proc, cls.port, cls.ports = cls.peer.dir, cls.peer.proc, cls.peer.port, cls.peer.ports

    @classmethod
    def tearDownClass(cls):
        exited = cls.peer.stop()
        super().tearDownClass()
        if not exited:
            raise AssertionError("%s did not write that it exited" % os.path.basename(cls.PEER))


def exchange(port, request, timeout=20):
    """Sends raw request bytes to 127.0.0.1:port and reads until the peer closes: (status line,
    header fields by lower-case name, body, every byte read); ("", {}, b"", b"") when nothing
    came back."""
    s = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    try:
        s.sendall(request)
        data = b""
        while True:
            chunk = s.recv(1 << 16)
            if not chunk:
                break
            data += chunk
    finally:
        s.close()
    if not data:
        return "", {}, b"", data
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    fields = {}
    for line in lines[1:]:
        k, _, v = line.partition(":")
        fields[k.strip().lower()] = v.strip()
    return lines[0], fields, body, data


def records(text):
    """The lines of a peer's request record: tab-separated key=value, values percent-encoded
    bytes; a dict a line."""
    out = []
    for line in text.splitlines():
        rec = {}
        for item in line.split("\t"):
            k, _, v = item.partition("=")
            rec[k] = urllib.parse.unquote_to_bytes(v)
        out.append(rec)
    return out
