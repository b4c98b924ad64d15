"""Self-tests of the download peer: python3 -m unittest test_download_peer"""
import email.utils
import http.client
import os
import socket
import sys
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from download_peer import pattern  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import peer_test  # noqa: E402


class PeerTest(peer_test.PeerTestCase):
    PEER = os.path.join(HERE, "download_peer.py")

    def setUp(self):
        self.control("clear")

    def control(self, cmd, body=b"", **query):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        conn.request("POST", "/_peer/%s?%s" % (cmd, urllib.parse.urlencode(query)), body)
        r = conn.getresponse()
        data = r.read()
        conn.close()
        self.assertEqual(r.status, 200, data)
        return data

    def raw_get(self, path, headers=(), timeout=10):
        """Sends an HTTP/1.0 GET and gives (status line, header dict, body)."""
        req = "GET %s HTTP/1.0\r\n%s\r\n" % (path, "".join("%s: %s\r\n" % h for h in headers))
        return peer_test.exchange(self.port, req.encode(), timeout)[:3]

    def test_whole_file_has_length_and_rfc1123_time(self):
        self.control("file", path="/a.bin", size="20000", seed="3", mtime="1709294400")
        status, fields, body = self.raw_get("/a.bin")
        self.assertEqual(status.split()[1], "200")
        self.assertTrue(status.startswith("HTTP/1.0"))
        self.assertEqual(body, pattern(20000, 3))
        self.assertEqual(fields["content-length"], "20000")
        self.assertEqual(fields["last-modified"], "Fri, 01 Mar 2024 12:00:00 GMT")
        self.assertEqual(email.utils.parsedate_to_datetime(fields["last-modified"]).timestamp(), 1709294400)

    def test_a_page_has_the_content_type_it_was_given(self):
        self.control("file", b"<html><title>T</title></html>", path="/p.htm", type="text/html; charset=utf-8")
        status, fields, body = self.raw_get("/p.htm")
        self.assertEqual(status.split()[1], "200")
        self.assertEqual(fields["content-type"], "text/html; charset=utf-8")
        self.assertEqual(body, b"<html><title>T</title></html>")
        self.control("file", path="/a.bin", size="10")
        self.assertEqual(self.raw_get("/a.bin")[1]["content-type"], "application/octet-stream")

    def test_range_gives_206_and_the_rest(self):
        self.control("file", path="/a.bin", size="20000")
        status, fields, body = self.raw_get("/a.bin", [("Range", "bytes=7000-")])
        self.assertEqual(status.split()[1], "206")
        self.assertEqual(fields["content-length"], "13000")
        self.assertEqual(body, pattern(20000, 0)[7000:])

    def test_faults(self):
        self.control("file", path="/a.bin", size="20000")
        cases = [
            ("cut", "7000", [], "200", 7000, True, True),
            ("full", "0", [("Range", "bytes=7000-")], "200", 20000, True, True),
            ("404", "0", [], "404", None, True, False),
            ("500", "0", [], "500", None, True, False),
            ("nolength", "0", [], "200", 20000, False, True),
            ("nolastmod", "0", [], "200", 20000, True, False),
            ("length", "2147483648", [], "200", 20000, True, True),
        ]
        for kind, after, headers, code, size, has_length, has_time in cases:
            with self.subTest(kind=kind):
                self.control("fault", path="/a.bin", kind=kind, after=after)
                status, fields, body = self.raw_get("/a.bin", headers)
                self.assertEqual(status.split()[1], code)
                if size is not None:
                    self.assertEqual(len(body), size)
                self.assertEqual("content-length" in fields, has_length)
                self.assertEqual("last-modified" in fields, has_time)
                # a fault is used once
                status, _, body = self.raw_get("/a.bin")
                self.assertEqual(status.split()[1], "200")
                self.assertEqual(len(body), 20000)

    def test_stall_holds_until_released(self):
        self.control("file", path="/a.bin", size="5000")
        self.control("fault", path="/a.bin", kind="stall", after="100")
        s = socket.create_connection(("127.0.0.1", self.port), timeout=10)
        s.sendall(b"GET /a.bin HTTP/1.0\r\n\r\n")
        s.settimeout(1.0)
        data = b""
        try:
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                data += chunk
            self.fail("connection ended during a stall")
        except socket.timeout:
            pass
        self.assertTrue(data.endswith(pattern(5000, 0)[:100]))
        self.control("release")
        s.settimeout(10)
        while s.recv(65536):
            pass
        s.close()

    def test_requests_are_recorded(self):
        self.control("file", path="/a.bin", size="10")
        self.raw_get("/a.bin?x=1", [("Pragma", "no-cache"), ("Range", "bytes=5-")])
        lines = self.control("requests").decode().splitlines()
        self.assertEqual(len(lines), 1)
        fields = dict(item.split("=", 1) for item in lines[0].split("\t"))
        self.assertEqual(fields["method"], "GET")
        self.assertEqual(fields["path"], "/a.bin")
        self.assertEqual(fields["query"], "x=1")
        self.assertEqual(fields["version"], "HTTP/1.0")
        self.assertEqual(fields["pragma"], "no-cache")
        self.assertEqual(fields["range"], "bytes=5-")

    def test_missing_file_is_404(self):
        status, _, _ = self.raw_get("/none.bin")
        self.assertEqual(status.split()[1], "404")


class SecondAddressTest(peer_test.PeerTestCase):
    """With --second-address the same files and record are served on another loopback address."""
    PEER = os.path.join(HERE, "download_peer.py")
    PEER_ARGS = ["--second-address", "127.0.0.2"]

    def test_both_addresses_serve_the_same_files_into_one_record(self):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        conn.request("POST", "/_peer/file?path=/p.htm&type=text%2Fhtml", b"<p>x</p>")
        self.assertEqual(conn.getresponse().status, 200)
        conn.close()
        for host in ("127.0.0.1", "127.0.0.2"):
            conn = http.client.HTTPConnection(host, self.port, timeout=10)
            conn.request("GET", "/p.htm", headers={"Cookie": "a=" + host})
            r = conn.getresponse()
            self.assertEqual((r.status, r.read()), (200, b"<p>x</p>"))
            conn.close()
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        conn.request("POST", "/_peer/requests")
        lines = conn.getresponse().read().decode().splitlines()
        conn.close()
        hosts = [dict(item.split("=", 1) for item in line.split("\t"))["host"] for line in lines]
        self.assertEqual(hosts, ["127.0.0.1:%d" % self.port, "127.0.0.2:%d" % self.port])


if __name__ == "__main__":
    unittest.main()
