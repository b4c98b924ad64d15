"""Self-tests of the peers' control folder: python3 -m unittest test_peer_control"""
import contextlib
import io
import os
import shutil
import sys
import tempfile
import threading
import time
import unittest
import urllib.request
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from types import SimpleNamespace

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import peer_control  # noqa: E402
import peer_test  # noqa: E402

PEERS = os.path.dirname(HERE)


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.last_activity = time.time()


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        with self.server.state.lock:
            self.server.state.last_activity = time.time()
        self.send_response(200)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"ok")


class ServeTest(unittest.TestCase):
    """serve() in a thread of the test, over a small HTTP server."""

    def start(self, idle_timeout=60, also=()):
        self.dir = tempfile.mkdtemp(prefix="peerctl-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        server.daemon_threads = True
        server.state = State()
        self.events = []
        self.out = io.StringIO()
        args = SimpleNamespace(control_dir=self.dir, idle_timeout=idle_timeout)

        def run():
            with contextlib.redirect_stdout(self.out):
                peer_control.serve(server, args, also=also, on_stop=lambda: self.events.append("stop"),
                                   on_close=lambda: self.events.append("close"))

        self.thread = threading.Thread(target=run, daemon=True)
        self.thread.start()
        port_file = os.path.join(self.dir, "port")
        deadline = time.time() + 60
        while not os.path.exists(port_file) and time.time() < deadline:
            time.sleep(0.01)
        with open(port_file) as f:
            return int(f.read())

    def ended(self):
        self.thread.join(20)
        return not self.thread.is_alive()

    def test_stop_file_ends_it_and_it_writes_exited(self):
        port = self.start(also=[("push_port", 4711), ("other_port", 17)])
        with urllib.request.urlopen("http://127.0.0.1:%d/" % port, timeout=10) as r:
            self.assertEqual(r.read(), b"ok")
        for name, value in (("push_port", "4711"), ("other_port", "17")):
            with open(os.path.join(self.dir, name)) as f:
                self.assertEqual(f.read(), value)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "exited")))
        open(os.path.join(self.dir, "stop"), "w").close()
        self.assertTrue(self.ended())
        self.assertEqual(self.events, ["stop", "close"])
        self.assertTrue(os.path.exists(os.path.join(self.dir, "exited")))
        self.assertEqual(self.out.getvalue(), "%d 4711 17\n" % port)
        self.assertEqual(sorted(os.listdir(self.dir)), ["exited", "other_port", "port", "push_port", "stop"])

    def test_idle_time_out_ends_it(self):
        self.start(idle_timeout=0.2)
        self.assertTrue(self.ended())
        self.assertEqual(self.events, ["stop", "close"])
        self.assertTrue(os.path.exists(os.path.join(self.dir, "exited")))

    def test_removed_folder_ends_it(self):
        self.start()
        shutil.rmtree(self.dir)
        self.assertTrue(self.ended())
        self.assertEqual(self.events, ["stop", "close"])
        self.assertFalse(os.path.exists(self.dir))

    def test_should_stop(self):
        d = tempfile.mkdtemp(prefix="peerctl-")
        self.addCleanup(shutil.rmtree, d, True)
        cases = [(d, 0, 10, False), (d, 11, 10, True), (os.path.join(d, "gone"), 0, 10, True)]
        for folder, idle, limit, stop in cases:
            with self.subTest(folder=folder, idle=idle):
                self.assertEqual(peer_control.should_stop(folder, idle, limit), stop)
        open(os.path.join(d, "stop"), "w").close()
        self.assertTrue(peer_control.should_stop(d, 0, 10))


class PeersTest(unittest.TestCase):
    """Every peer starts from any working folder, answers on its port and ends through the folder."""

    def test_each_peer_from_another_folder(self):
        cwd = tempfile.mkdtemp(prefix="peercwd-")
        self.addCleanup(shutil.rmtree, cwd, True)
        cases = [("login/login_peer.py", "/_peer/requests", ["port"]),
                 ("download/download_peer.py", "/_peer/requests", ["port"]),
                 ("broker/broker_peer.py", "/_peer/requests", ["port", "report_port"]),
                 ("feed/feed_peer.py", "/_control/requests", ["port", "push_port"])]
        for script, page, ports in cases:
            with self.subTest(script=script):
                peer = peer_test.Peer(os.path.join(PEERS, script), cwd=cwd)
                try:
                    self.assertEqual(sorted(peer.ports), ports)
                    with urllib.request.urlopen("http://127.0.0.1:%d%s" % (peer.port, page), timeout=10) as r:
                        self.assertEqual(r.status, 200)
                finally:
                    self.assertTrue(peer.stop())

    def test_a_peer_that_writes_no_port(self):
        with self.assertRaises(RuntimeError):
            peer_test.Peer(os.path.join(HERE, "no_such_peer.py"))


if __name__ == "__main__":
    unittest.main()
