"""Self-tests of the feed peer: python3 -m unittest peers/feed/test_feed_peer.py"""
import gzip
import os
import socket
import sys
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from feed_packing import (FrameScanner, build_frame, decode_packed,  # noqa: E402
                          encode_packed, envelope)
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import peer_test  # noqa: E402


class PackingTest(unittest.TestCase):
    def test_known_encodings(self):
        cases = [
            (b"", b""),
            (b"12", b"\x23"),
            (b"0", b"\x1f"),                 # odd run ends with the pad code
            (b"\x05", b"\xcf"),
            (b"-9\x04\x06", b"\xea\xbd"),
            (b"AB", b"\x0fAB"),              # plain text starts with a switch
            (b"1AB", b"\x2f\x0fAB"),
            (b"AB123", b"\x0fAB\x0f\x23\x4f"),
            (b"AB1C", b"\x0fAB1C"),          # a short digit run inside plain text stays plain
        ]
        for text, packed in cases:
            with self.subTest(text=text):
                self.assertEqual(encode_packed(text), packed)
                self.assertEqual(decode_packed(packed), text)

    def test_round_trip_of_feed_texts(self):
        texts = [
            b"1\x062330\x040\x053\x0620261213\x0548\x06-125",
            "台積電\x05中央社".encode("cp950") + b"\x06123",
            bytes(range(0x10, 0x100)) + b"0123456789",
            b"\x80\xff\x04",
        ]
        for text in texts:
            with self.subTest(text=text):
                packed = encode_packed(text)
                self.assertEqual(decode_packed(packed), text)
                self.assertLessEqual(len(decode_packed(packed)), 2 * len(packed))

    def test_mode_switch_byte_cannot_be_sent(self):
        with self.assertRaises(ValueError):
            encode_packed(b"A\x0fB")

    def test_packed_bytes_never_look_like_a_switch(self):
        digits = bytes(b"0123456789-\x04\x05\x06" * 3)
        for n in range(1, len(digits)):
            self.assertNotIn(0x0F, encode_packed(digits[:n]))


class FrameTest(unittest.TestCase):
    def test_frame_layout_and_checksum(self):
        frame = build_frame(b"login{V1,abc}")
        self.assertEqual(frame[0], 2)
        self.assertEqual(frame[-1], 3)
        self.assertEqual(frame[1], sum(b"login{V1,abc}") & 0xFF)
        self.assertEqual(build_frame(b"x", bad_checksum=True)[1], (ord("x") + 1) & 0xFF)

    def test_scanner_cases(self):
        f1, f2 = build_frame(b"alive{c}"), build_frame(b"ref{1| }")
        sc = FrameScanner()
        self.assertEqual(sc.feed(b"  " + f1[:5]), [("space", 2)])
        events = sc.feed(f1[5:] + b"xy" + f2 + b" ")
        self.assertEqual(events, [("frame", b"alive{c}", True), ("raw", b"xy"),
                                  ("frame", b"ref{1| }", True), ("space", 1)])
        self.assertEqual(sc.feed(build_frame(b"z", bad_checksum=True)), [("frame", b"z", False)])

    def test_checksum_byte_equal_to_start_or_end(self):
        for payload in (b"\x81\x81", b"\x81\x82", b"\x01\x02"):
            frame = build_frame(payload)
            self.assertEqual(FrameScanner().feed(frame), [("frame", payload, True)])

    def test_oversize_frame_dropped(self):
        sc = FrameScanner()
        events = sc.feed(b"\x02\x00" + b"a" * 4095 + b"\x03" + build_frame(b"ok"))
        self.assertEqual(events[0][0], "oversize")
        self.assertEqual(events[1], ("frame", b"ok", True))

    def test_envelope(self):
        self.assertEqual(envelope(0, 1, b"xy"), b"V10001xy")
        self.assertEqual(envelope(4, 62), b"V10462")


class FeedPeerTestCase(peer_test.PeerTestCase):
    PEER = os.path.join(HERE, "feed_peer.py")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.push_port = cls.ports["push_port"]


class PeerProcessTest(FeedPeerTestCase):
    COOKIE = "user:9:sess42:1"
    PEER_ARGS = ["--cookie", COOKIE]
    PEER_PREFIX = "feedpeer-"

    def setUp(self):
        self.get("/_control/clear")

    def get(self, path):
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.port, path), timeout=60) as r:
            return r.read(), dict(r.headers)

    def control(self, cmd, query=""):
        return self.get("/_control/%s?%s" % (cmd, query))[0].decode()

    def requests(self):
        return peer_test.records(self.control("requests"))

    def push_client(self):
        s = socket.create_connection(("127.0.0.1", self.push_port), timeout=60)
        self.addCleanup(s.close)
        return s

    def read_frames(self, s, want=1):
        sc, frames = FrameScanner(), []
        deadline = time.time() + 60
        while len(frames) < want and time.time() < deadline:
            data = s.recv(65536)
            if not data:
                break
            frames += [e for e in sc.feed(data) if e[0] == "frame"]
        return frames

    def test_login_reply_codes(self):
        for cookie, code in ((self.COOKIE, b"00"), ("other:1:2:3", b"01")):
            with self.subTest(cookie=cookie):
                s = self.push_client()
                s.sendall(build_frame(b"login{V1,%s}" % cookie.encode()))
                (_, payload, ok), = self.read_frames(s)
                self.assertTrue(ok)
                self.assertEqual(payload[:4], b"91" + code)
                self.assertTrue(payload[4:18].isdigit())
                self.assertEqual(payload[18:], cookie.encode() + b"\x00")

    def test_commands_recorded_and_alive_answered(self):
        s = self.push_client()
        s.sendall(build_frame(b"login{V1,%s}" % self.COOKIE.encode()) + b"  ")
        self.read_frames(s)
        s.sendall(build_frame(b"ref{ |2330.1,2317.1}") + b" " + build_frame(b"bad", bad_checksum=True) +
                  build_frame(b"alive{%s}" % self.COOKIE.encode()))
        (_, payload, _), = self.read_frames(s)
        self.assertEqual(payload[:2], b"93")
        self.assertEqual(len(payload), 16)
        recs = [r for r in self.requests() if r.get("src") == b"push"]
        self.assertEqual([r["cmd"] for r in recs], [b"login", b"ref", b"", b"alive"])
        self.assertEqual(recs[2]["ok"], b"0")
        state = self.control("state")
        self.assertIn("spaces=3", state)
        self.assertIn("2317.1,2330.1", state)

    def test_scripted_push_split_and_drop(self):
        s = self.push_client()
        s.sendall(build_frame(b"login{V1,%s}" % self.COOKIE.encode()))
        self.read_frames(s)
        self.assertEqual(self.control("push", "type=quote&symbol=2330&split=3&split_delay=5"), "ok 1")
        (_, payload, ok), = self.read_frames(s)
        self.assertTrue(ok)
        self.assertEqual(payload[:9], b"0311" + b"2330\x00")
        text = decode_packed(payload[9:])
        self.assertTrue(text.startswith(b"0\x053\x06"))
        self.control("push", "payload=93%7E&readable=1&garbage=4142")
        (_, payload, _), = self.read_frames(s)
        self.assertEqual(payload, b"93\x04")
        self.control("drop")
        s.settimeout(60)
        self.assertEqual(s.recv(100), b"")

    def test_scripted_trades_start_a_new_day(self):
        self.assertEqual(self.control("reset-day", "symbol=2317"), "ok")
        s = self.push_client()
        s.sendall(build_frame(b"login{V1,%s}" % self.COOKIE.encode()))
        self.read_frames(s)
        for hms, price, volume, side in (("090005", 20400, 3, 1), ("090040", 20450, 2, 2)):
            self.assertEqual(self.control("push", "type=trade&symbol=2317&time=%s&price=%d&volume=%d&inout=%d"
                                          % (hms, price, volume, side)), "ok 1")
        frames = self.read_frames(s, 2)
        tick = decode_packed(frames[-1][1][9:]).partition(b"\x04")[2]
        self.assertTrue(tick.startswith(b"1\x052\x05"), tick)
        self.assertIn(b"090040\x0620450\x062\x065\x06", tick)
        # The pulled tick list holds the two trades only.
        body, _ = self.get("/v1.knrt?x=2&a=2317,1&b=20260101&c=1&d=1&e=0")
        ticks = decode_packed(body[6:]).split(b"\x04")[-1].split(b"\x05")
        self.assertEqual(ticks[:2], [b"1", b"1"], "box 1 from its first trade")
        self.assertEqual([r[:6] for r in ticks[3:]], [b"090005", b"090040"])
        self.assertNotEqual(self.control_status("reset-day", "symbol=TSE"), 200)
        self.assertNotEqual(self.control_status("push", "type=trade&symbol=2317&time=9"), 200)

    def test_default_pulls(self):
        body, _ = self.get("/v1.knrt?x=1&a=2330,1,1:2;9999,1")
        self.assertEqual(body[:6], b"V10001")
        text = decode_packed(body[6:])
        self.assertTrue(text.startswith(b"1\x062330\x04"))
        self.assertNotIn(b"\x07", text)
        body, _ = self.get("/v1.knrt?x=3&a=CNA&b=20260101&c=-1&d=0")
        self.assertEqual(body[:6], b"V10003")
        self.assertIn("中央社".encode("cp950"), decode_packed(body[6:]))
        body, _ = self.get("/v1.knrt?x=5&a=7777,1&b=20260101&c=0")
        self.assertEqual(body, b"V10005")

    def test_scripted_replies(self):
        self.control("queue", "kind=1&code=4")
        self.control("queue", "kind=2&gzip=1&data=1%5E2&readable=1")
        self.control("queue", "kind=3&status=404")
        body, _ = self.get("/v1.knrt?x=1&a=2330,1")
        self.assertEqual(body, b"V10401")
        body, headers = self.get("/v1.knrt?x=2&a=2330,1")
        self.assertEqual(headers.get("Content-Encoding"), "gzip")
        self.assertEqual(gzip.decompress(body), b"V10002" + encode_packed(b"1\x062"))
        with self.assertRaises(urllib.error.HTTPError) as err:
            self.get("/v1.knrt?x=3&a=CNA")
        self.assertEqual(err.exception.code, 404)
        self.control("queue", "kind=60&code=1")
        self.assertEqual(self.get("/V1.knrt?x=60&a=sess42")[0], b"V10160")

    def test_bad_scripts_are_refused_not_fatal(self):
        for query in ("push?hex=zz", "push?type=quote&symbol=0000", "nothing"):
            with self.subTest(query=query):
                with self.assertRaises(urllib.error.HTTPError) as err:
                    self.get("/_control/" + query)
                self.assertIn(err.exception.code, (400, 404))
        self.assertIn("records=", self.control("state"))

    def read_all(self, s, limit=1 << 22):
        out = bytearray()
        s.settimeout(60)
        while len(out) < limit:
            data = s.recv(65536)
            if not data:
                break
            out += data
        return bytes(out)

    def test_fuzz_stream_is_seeded_and_bounded(self):
        s = self.push_client()
        s.sendall(build_frame(b"login{V1,%s}" % self.COOKIE.encode()))
        self.read_frames(s)
        streams = []
        for disconnect in (0, 1):
            reply = self.control("fuzz", "seed=7&count=300&disconnect=%d" % disconnect).split()
            self.assertEqual(reply[:2], ["ok", "300"])
            sent = int(reply[2])
            if disconnect:
                streams.append(self.read_all(s))
                self.assertEqual(len(streams[-1]), sent)
            else:
                data = bytearray()
                while len(data) < sent:
                    data += s.recv(65536)
                streams.append(bytes(data))
        # the same seed, the same frames (the cut stream ends with half a frame more)
        self.assertTrue(streams[1].startswith(streams[0]))
        self.assertLess(len(streams[1]) - len(streams[0]), 4096)
        for kind in ("truncated", "oversized", "random", "huge", "unknown", "split", "badsum", "garbage"):
            self.assertIn(kind + "=", " ".join(reply))

    def test_stream_sends_the_quote_frames_to_any_connection(self):
        s = self.push_client()      # not logged in: a stream still goes to it
        self.assertEqual(self.control("stream", "count=50&symbols=7&send=0").split()[:2], ["ok", "0"])
        # the peer takes the connection on its own thread: until it has, a stream goes to no one
        deadline = time.time() + 60
        reply = self.control("stream", "count=50&symbols=7").split()
        while reply[:2] == ["ok", "0"] and time.time() < deadline:
            time.sleep(0.05)
            reply = self.control("stream", "count=50&symbols=7").split()
        self.assertEqual(reply[:2], ["ok", "1"])
        frames = self.read_frames(s, 50)
        self.assertEqual(len(frames), 50)
        for i, (_, payload, ok) in enumerate(frames):
            self.assertTrue(ok)
            self.assertEqual(payload[:11], b"0111S%05d\x00" % (i % 7))
            fields = [int(v) for v in decode_packed(payload[11:]).split(b"\x04")]
            self.assertEqual(fields, [(i * (k + 7) + k * 13) % 10000000 for k in range(6)])
        self.assertEqual(sum(len(build_frame(p)) for _, p, _ in frames), int(reply[2]))
        self.assertIn("400", self.control_status("stream", "count=0"))

    def control_status(self, cmd, query=""):
        try:
            return self.control(cmd, query)
        except urllib.error.HTTPError as e:
            return str(e.code)

    def test_hostile_pull_replies_are_bounded(self):
        kinds = ["oversized", "chunked", "endless", "short", "garbage", "envelope"]
        self.assertEqual(self.control("fuzz-pull", "kind=5&seed=3&limit=1000&replies=" + ",".join(kinds)), "ok 6")
        for kind in kinds:
            with self.subTest(kind=kind):
                s = socket.create_connection(("127.0.0.1", self.port), timeout=60)
                self.addCleanup(s.close)
                s.sendall(b"GET /v1.knrt?x=5&a=2330,1 HTTP/1.1\r\nHost: x\r\n\r\n")
                reply = self.read_all(s)
                head, _, body = reply.partition(b"\r\n\r\n")
                self.assertLess(len(body), 8192)
                if kind == "chunked":
                    self.assertIn(b"Transfer-Encoding: chunked", head)
                    self.assertFalse(body.endswith(b"0\r\n\r\n"))
                elif kind == "short":
                    self.assertIn(b"Content-Length: 2147483647", head)
                elif kind == "oversized":
                    self.assertEqual(len(body), 2001)

    def test_pull_session(self):
        req = urllib.request.Request("http://127.0.0.1:%d/V1.knrt?x=60&a=sess42" % self.port,
                                     headers={"KN-COOKIE": self.COOKIE})
        body = urllib.request.urlopen(req, timeout=60).read()
        self.assertEqual(body[:7], b"V10060<")
        a, b, now = body[7:].decode().split(",")
        self.assertEqual(len(now), 14)
        self.assertEqual(self.get("/V1.knrt?x=63&a=%s&b=%s&c=%%201%%7C2330.1" % (b, a))[0], b"V10063?")
        self.assertEqual(self.get("/V1.knrt?x=64&a=%s&b=%s&c=CNA" % (b, a))[0], b"V10064@")
        self.control("poll-data", "payload=93x")
        body = self.get("/V1.knrt?x=62&a=%s&b=%s" % (b, a))[0]
        self.assertEqual(body[:7], b"V10062>")
        self.assertEqual(FrameScanner().feed(body[21:]), [("frame", b"93x", True)])
        self.assertEqual(self.get("/V1.knrt?x=62&a=%s&b=%s" % (b, a))[0][21:], b"")
        self.assertEqual(self.get("/V1.knrt?x=61&a=%s&b=%s" % (b, a))[0], b"V10061=")
        self.assertEqual(self.get("/V1.knrt?x=62&a=%s&b=%s" % (b, a))[0], b"V10062=")
        self.assertEqual(self.get("/V1.knrt?x=60&a=wrong")[0], b"V10060=")
        rec = [r for r in self.requests() if r.get("x") == b"60"][0]
        self.assertEqual(rec["cookie"], self.COOKIE.encode())
        self.assertEqual(rec["q.a"], b"sess42")


class PlayTest(unittest.TestCase):
    def test_subscribed_symbols_and_news_are_played(self):
        peer = peer_test.Peer(os.path.join(HERE, "feed_peer.py"), ["--play", "--tick-interval", "0.1"],
                              prefix="feedplay-", idle_timeout=30)
        self.addCleanup(peer.stop)
        push_port = peer.ports["push_port"]
        s = socket.create_connection(("127.0.0.1", push_port), timeout=60)
        self.addCleanup(s.close)
        s.sendall(build_frame(b"login{V1,any}") + build_frame(b"ref{ |2330.1}") + build_frame(b"refnews{CNA}"))
        sc, frames = FrameScanner(), []
        deadline = time.time() + 60
        while time.time() < deadline and not any(f[1][:2] == b"12" for f in frames):
            frames += [e for e in sc.feed(s.recv(65536)) if e[0] == "frame"]
        kinds = {f[1][:2] for f in frames}
        self.assertEqual(kinds, {b"91", b"02", b"12"})
        ticks = [f[1] for f in frames if f[1][:2] == b"02"]
        self.assertTrue(all(t[2:9] == b"112330\x00" for t in ticks))
        text = decode_packed(ticks[-1][9:])
        header, _, tick = text.partition(b"\x04")
        self.assertTrue(header.startswith(b"0\x05"))
        self.assertTrue(tick.startswith(b"1\x05"))
        news = [f[1] for f in frames if f[1][:2] == b"12"][0]
        self.assertEqual(news[2:6], b"CNA\x00")
        self.assertIn("中央社".encode("cp950"), decode_packed(news[6:]))


class IndexSymbolsTest(FeedPeerTestCase):
    """--index-symbols: the indices TSE and OTC with their statistics boxes."""

    PEER_ARGS = ["--index-symbols"]
    PEER_PREFIX = "feedpeer-idx-"

    def pull(self, query):
        with urllib.request.urlopen("http://127.0.0.1:%d/v1.knrt?%s" % (self.port, query), timeout=60) as r:
            body = r.read()
        return body[:6], decode_packed(body[6:])

    def test_quote_holds_the_latest_row_of_every_box(self):
        head, text = self.pull("x=1&a=TSE,1;OTC,1;2330,1")
        self.assertEqual(head, b"V10001")
        records = text.split(b"\x07")
        self.assertEqual(len(records), 3)
        self.assertTrue(records[0].startswith(b"1\x06TSE\x04"))
        self.assertIn("加權指數".encode("cp950"), records[0])
        # Numbered by their place in the configuration's item: tick lists 1 2 4 5 6 7 8 19 20 26.
        for box in range(1, 11):
            with self.subTest(box=box):
                self.assertIn(b"\x04%d\x05" % box, records[0])
        self.assertNotIn(b"\x0411\x05", records[0])
        sections = {p.split(b"\x05")[0]: p.split(b"\x05") for p in records[0].split(b"\x04")[2:]}
        self.assertEqual(sections[b"5"][2].split(b"\x06"), [b"47", b"59", b"56", b"58", b"57", b"60"])
        self.assertEqual(sections[b"10"][2].split(b"\x06"), [b"47", b"165", b"166"])

    def test_the_breadth_object_holds_one_snapshot_row_per_box(self):
        head, text = self.pull("x=1&a=TSEADV,1;TSE,1")
        self.assertEqual(head, b"V10001")
        breadth, index = text.split(b"\x07")
        self.assertTrue(breadth.startswith(b"1\x06TSEADV\x04"))
        sections = {p.split(b"\x05")[0]: p.split(b"\x05") for p in breadth.split(b"\x04")[2:]}
        self.assertEqual(sorted(int(k) for k in sections), list(range(1, 10)))
        for box, lines in sections.items():
            with self.subTest(box=box):
                self.assertEqual(lines[1], b"1")          # start index: the one snapshot row
                self.assertEqual(len(lines), 4)           # box, start, IDs, the row
        # Its price is the index's newest trade.
        price = sections[b"1"][3].split(b"\x06")[1]
        trade = [p for p in index.split(b"\x04") if p.startswith(b"1\x05")][0].split(b"\x05")[3]
        self.assertEqual(price, trade.split(b"\x06")[1])
        # A box pull gives the same single row however many steps were played.
        head, text = self.pull("x=2&a=TSEADV,1&b=20260101&c=7&d=1&e=0")   # tick list 17
        box = [p for p in text.split(b"\x04") if p.startswith(b"7\x05")]
        self.assertEqual(len(box), 1, text[:200])
        self.assertEqual(box[0].split(b"\x05")[2].split(b"\x06"), [b"47", b"59", b"56", b"58", b"57", b"60"])
        self.assertEqual(len(box[0].split(b"\x05")), 4)

    def test_box_pulls_give_the_boxes_ids_and_rows(self):
        head, text = self.pull("x=2&a=TSE,1&b=20260101&c=2&d=1&e=0")
        self.assertEqual(head, b"V10002")
        parts = text.split(b"\x04")
        box = [p for p in parts if p.startswith(b"2\x05")]
        self.assertEqual(len(box), 1, text[:200])
        lines = box[0].split(b"\x05")  # box, start, IDs, rows
        self.assertEqual(lines[1], b"1")
        self.assertEqual(lines[2].split(b"\x06"), [b"47", b"40", b"41", b"42", b"43", b"97", b"98"])
        self.assertEqual(len(lines) - 3, 20)
        # The order statistics only grow, and fewer lots trade than were bid.
        rows = [[int(v) for v in line.split(b"\x06")[1:]] for line in lines[3:]]
        for col in range(6):
            with self.subTest(col=col):
                values = [row[col] for row in rows]
                self.assertEqual(values, sorted(values))
        self.assertTrue(all(0 < row[4] <= row[0] and 0 < row[5] <= row[1] for row in rows), rows[-1])
        # Stocks are unchanged: box 2 of a stock gives no section.
        _, text = self.pull("x=2&a=2330,1&b=20260101&c=2&d=1&e=0")
        self.assertEqual(len(text.split(b"\x04")), 2)


class FixPagesTest(FeedPeerTestCase):
    """--fix-pages: the symbol TWD with its row page."""

    PEER_ARGS = ["--fix-pages"]
    PEER_PREFIX = "feedpeer-fix-"

    def get(self, path):
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.port, path), timeout=60) as r:
            return r.read()

    def page_records(self, text):
        page = [p for p in text.split(b"\x04") if p.startswith(b"100\x05")]
        self.assertEqual(len(page), 1, text[:200])
        lines = page[0].split(b"\x05")
        self.assertEqual(lines[1], b"0")          # the attribute type of a row page
        return lines[2:]

    def test_page_pull_and_row_push(self):
        body = self.get("/v1.knrt?x=5&a=TWD,1&b=20260101&c=0")
        self.assertEqual(body[:6], b"V10005")
        records = self.page_records(decode_packed(body[6:]))
        self.assertEqual(records[:2], [b"0\x06USD 32.150\x061", b"1\x06JPY 0.2105\x062"])
        # Stocks have no page; page 1 is none.
        self.assertNotIn(b"\x04100\x05", decode_packed(self.get("/v1.knrt?x=5&a=2330,1&b=0&c=0")[6:]))
        self.assertNotIn(b"\x04100\x05", decode_packed(self.get("/v1.knrt?x=5&a=TWD,1&b=0&c=1")[6:]))
        # A changed row: pushed as type 5 (nobody connected here) and kept for the pulls.
        self.assertEqual(self.get("/_control/push?type=fixrow&symbol=TWD&row=2&text=EUR%2035.000&flag=2"), b"ok 0")
        records = self.page_records(decode_packed(self.get("/v1.knrt?x=5&a=TWD,1&b=0&c=0")[6:]))
        self.assertIn(b"2\x06EUR 35.000\x062", records)
        # A range of rows takes one text.
        self.get("/_control/push?type=fixrow&symbol=TWD&row=5&count=2&text=--&flag=1")
        records = self.page_records(decode_packed(self.get("/v1.knrt?x=5&a=TWD,1&b=0&c=0")[6:]))
        self.assertEqual([r for r in records if r.startswith((b"5\x06", b"6\x06"))], [b"5\x06--\x061", b"6\x06--\x061"])
        # A row cleared goes as its number alone; a row past the page or too long is refused.
        self.get("/_control/push?type=fixrow&symbol=TWD&row=3&text=")
        records = self.page_records(decode_packed(self.get("/v1.knrt?x=5&a=TWD,1&b=0&c=0")[6:]))
        self.assertFalse(any(r.startswith(b"3\x06") for r in records))
        for query in ("row=105&text=X", "row=0&text=" + "X" * 23, "symbol=2330&row=0&text=X"):
            with self.subTest(query=query):
                with self.assertRaises(urllib.error.HTTPError):
                    self.get("/_control/push?type=fixrow&symbol=TWD&" + query)


class TelePagesTest(FeedPeerTestCase):
    """--tele-pages: the tele page 0388 of exchange 7 with its offset page."""

    PEER_ARGS = ["--tele-pages"]
    PEER_PREFIX = "feedpeer-tele-"

    def get(self, path):
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.port, path), timeout=60) as r:
            return r.read()

    def page_records(self, text):
        page = [p for p in text.split(b"\x04") if p.startswith(b"100\x05")]
        self.assertEqual(len(page), 1, text[:200])
        lines = page[0].split(b"\x05")
        self.assertEqual(lines[1], b"1")          # the attribute type of an offset page
        return lines[2:]

    def test_page_pull_and_range_push(self):
        body = self.get("/v1.knrt?x=6&a=0388,7&b=20260101&c=0")
        self.assertEqual(body[:6], b"V10006")
        (record,) = self.page_records(decode_packed(body[6:]))
        offset, _, text = record.partition(b"\x06")
        self.assertEqual(offset, b"0")
        self.assertEqual(len(text), 23 * 80, "the whole page but its final byte")
        self.assertTrue(text.startswith(b"0388  HKEX TELE PAGE  "))
        self.assertEqual(text[80:80 + 15], "港交所 即時報價".encode("cp950"))
        # A range written: pushed as type 6 and kept for the pulls.
        self.assertEqual(self.get("/_control/push?type=telepage&symbol=0388&exch=7&offset=165&text=19%2C875.00"),
                         b"ok 0")
        (record,) = self.page_records(decode_packed(self.get("/v1.knrt?x=6&a=0388,7&b=0&c=0")[6:]))
        self.assertEqual(record[2 + 165:2 + 174], b"19,875.00")
        # A range reaching the final byte, a separator in the text or a symbol without the page: refused.
        for query in ("symbol=0388&exch=7&offset=1835&text=123456", "symbol=0388&exch=7&offset=0&text=%05",
                      "symbol=2330&offset=0&text=X"):
            with self.subTest(query=query):
                with self.assertRaises(urllib.error.HTTPError):
                    self.get("/_control/push?type=telepage&" + query)


class DemoMarketTest(FeedPeerTestCase):
    """The demo market (--market demo/KNDB.txt): every symbol of the file with a real-time ID is
    served under the file's name, prices step on the exchange's tick grid."""

    MARKET = os.path.join(HERE, "demo", "KNDB.txt")
    PEER_ARGS = ["--market", MARKET]
    PEER_PREFIX = "feedpeer-demo-"

    def pull(self, query):
        with urllib.request.urlopen("http://127.0.0.1:%d/v1.knrt?%s" % (self.port, query), timeout=60) as r:
            body = r.read()
        return body[:6], decode_packed(body[6:])

    def market(self):
        out = []
        with open(self.MARKET, encoding="utf-8") as f:
            for line in f:
                f_ = line.rstrip("\n").split("|")
                if f_[0] == "S" and len(f_) > 11 and f_[11]:
                    out.append((f_[11], int(f_[1]), f_[4], int(f_[5]), int(f_[10])))
        return out

    def test_every_symbol_of_the_file_is_served_with_its_name(self):
        market = self.market()
        kinds = {stype for _, _, _, stype, _ in market}
        self.assertGreaterEqual(len([m for m in market if m[3] == 1]), 25)
        self.assertTrue({1, 2, 5, 9} <= kinds, kinds)
        query = ";".join("%s,%d" % (sid, exch) for sid, exch, _, _, _ in market)
        head, text = self.pull("x=1&a=" + query)
        self.assertEqual(head, b"V10001")
        records = text.split(b"\x07")
        self.assertEqual(len(records), len(market))
        for record, (sid, exch, name, stype, pre) in zip(records, market):
            with self.subTest(sid=sid):
                self.assertTrue(record.startswith(b"%d\x06%s\x04" % (exch, sid.encode())), record[:40])
                self.assertIn(b"\x052\x06" + name.encode("cp950") + b"\x05", record)
                self.assertIn(b"\x056\x06%d\x05" % pre, record)
        # The built-in five are not there unless the file has them: 1101 is, 9999 never.
        _, text = self.pull("x=1&a=9999,1")
        self.assertEqual(text, b"")

    def test_stocks_carry_five_levels_a_step_apart(self):
        _, text = self.pull("x=1&a=2330,1")
        fields = dict(p.split(b"\x06", 1) for p in text.split(b"\x04")[1].split(b"\x05")[1:])
        bids = [int(fields[b"%d" % i]) for i in range(17, 22)]
        asks = [int(fields[b"%d" % i]) for i in range(27, 32)]
        self.assertEqual([b - a for a, b in zip(bids[1:], bids)], [500] * 4)
        self.assertEqual([b - a for a, b in zip(asks, asks[1:])], [500] * 4)
        self.assertTrue(all(int(fields[b"%d" % i]) > 0 for i in list(range(22, 27)) + list(range(32, 37))))
        self.assertGreater(int(fields[b"14"]) + int(fields[b"15"]), 0)
        self.assertEqual(int(fields[b"14"]) + int(fields[b"15"]), int(fields[b"52"]))

    def test_the_hong_kong_stock_is_played_with_its_quote_and_trades(self):
        hk = [m for m in self.market() if m[1] == 7]
        self.assertEqual([(sid, stype, pre) for sid, _, _, stype, pre in hk], [("0700", 16, 3700)])
        _, text = self.pull("x=1&a=0700,7")
        self.assertTrue(text.startswith(b"7\x060700\x04"), text[:40])
        self.assertIn(b"\x056\x063700\x05", text)
        _, text = self.pull("x=2&a=0700,7&b=20260101&c=1&d=1&e=0")
        ticks = [p for p in text.split(b"\x04") if p.startswith(b"1\x05")][0].split(b"\x05")[3:]
        self.assertEqual(len(ticks), 20)

    def test_stock_prices_step_on_the_tick_grid(self):
        grid = ((1000, 1), (5000, 5), (10000, 10), (50000, 50), (100000, 100), (10 ** 9, 500))
        for sid, exch, _, stype, _ in self.market():
            if stype != 1 or sid.startswith("00"):
                continue
            _, text = self.pull("x=2&a=%s,%d&b=20260101&c=1&d=1&e=0" % (sid, exch))
            ticks = [p for p in text.split(b"\x04") if p.startswith(b"1\x05")][0].split(b"\x05")[3:]
            self.assertEqual(len(ticks), 20)
            for line in ticks:
                price = int(line.split(b"\x06")[1])
                step = next(t for bound, t in grid if price < bound)
                with self.subTest(sid=sid, price=price):
                    self.assertEqual(price % step, 0)


if __name__ == "__main__":
    unittest.main()
