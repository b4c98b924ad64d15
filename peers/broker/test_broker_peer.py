"""Self-tests of the broker peer: python3 -m unittest test_broker_peer"""
import os
import re
import socket
import sys
import time
import unittest
import urllib.parse
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import broker_account  # noqa: E402
import broker_forms  # noqa: E402
import broker_holdings  # noqa: E402
import broker_futures  # noqa: E402
import broker_hongkong  # noqa: E402
import broker_hkpositions  # noqa: E402
import broker_withdrawals  # noqa: E402
import broker_trading  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import peer_test  # noqa: E402

KEY = b"K3y-of-14chars"
USER = ["A123456789", "acct-1", "branch", "pw", "9A"]   # U0 .. U4 as a host would fill them

FULL = b"u0=acct-1&u1=9A&u2=pw&u3=branch"
SHORT = b"u0=acct-1&u1=9A&u2=pw"
SIGN = b"ca0=s2&ca1=s0%2B&ca2=s1&ca3=s3"


def form(*parts):
    return b"&".join(p for p in parts if p)


def xml_of(body):
    """The reply as an element tree (the Big5 text decoded first)."""
    text = body.decode("cp950")
    text = re.sub(r"^<\?xml[^>]*\?>\s*", "", text)
    return ET.fromstring(text)


class BrokerClient:
    """The helpers of a test class that talks to its broker peer."""

    PEER = os.path.join(HERE, "broker_peer.py")
    PEER_ARGS = ["--stamp-key", KEY.decode(), "--stock-path", "/web/stock", "--hk-path", "/web/hk/"]

    def setUp(self):
        self.control("clear")

    # --- helpers

    def exchange(self, request, timeout=20):
        """Sends raw request bytes and reads until the peer closes: (status or None, headers, body, raw)."""
        line, fields, body, data = peer_test.exchange(self.port, request, timeout)
        return (int(line.split()[1]) if line else None), fields, body, data

    def post_request(self, target, body, headers=()):
        head = "POST %s HTTP/1.0\r\nContent-Type: application/x-www-form-urlencoded\r\n" \
               "Content-Length: %d\r\n%s\r\n" % (target, len(body), "".join("%s: %s\r\n" % h for h in headers))
        return head.encode("latin-1") + body

    def post(self, page, body, base="/web/stock/", headers=()):
        return self.exchange(self.post_request(base + page + ".aspx", body, headers))

    def control(self, cmd, data=b"", **query):
        target = "/_peer/%s?%s" % (cmd, urllib.parse.urlencode(query))
        status, _, body, _ = self.exchange(("POST %s HTTP/1.0\r\nContent-Length: %d\r\n\r\n" % (target, len(data)))
                                           .encode() + data)
        self.assertEqual(status, 200, body)
        return body

    def records(self):
        return peer_test.records(self.control("requests").decode("ascii"))

    def last(self):
        recs = self.records()
        self.assertTrue(recs)
        return recs[-1]

    def hk_body(self, *params, user=b"acct-1", key=KEY, stamp=None):
        return form(b"u0=" + user, stamp if stamp is not None else broker_forms.make_stamp(user, key), *params)


class BrokerPeerTest(BrokerClient, peer_test.PeerTestCase):
    # --- forms

    def test_good_forms_are_answered_without_an_error(self):
        group9 = b"|".join([b"v"] * 9)
        cases = [
            ("eOrder", form(FULL, b"p0=1&p1=2&p2=3&p3=B&p4=5&p5=6&p6=7&p7=12.500000", SIGN)),
            ("eQueryOrder", form(SHORT, b"p0=x")),
            ("eCredit", SHORT),
            ("S0013", b"u0=acct-1&u1=A123456789&u2=pw"),
            ("eCASignCheck", b"p0=a&p1=b&p2=c&p3=d"),
            ("eListUnderwriting", b""),
            ("eMultiOrder", form(FULL, b"p0=0", SIGN)),
            ("eMultiOrder", form(FULL, b"p0=3&p1=" + group9 + b"&p3=" + group9, SIGN)),
            ("eOrderUnderwriting", form(FULL, b"p0=6901&p1=1&p2=&ca0=5&ca1=1&ca2=x")),
            # efOrder is the futures account's: an order it takes (side B).
            ("efOrder", form(FULL, b"&".join(b"p%d=%s" % (i, b"B" if i == 3 else b"1") for i in range(9)), SIGN)),
            ("efOrder", form(FULL, b"&".join(b"p%d=%s" % (i, b"B" if i == 3 else b"1") for i in range(11)), SIGN)),
        ]
        for page, body in cases:
            with self.subTest(page=page, body=body):
                self.control("clear")
                self.control("offering", StockID="6901")
                status, fields, reply, _ = self.post(page, body)
                self.assertEqual(status, 200)
                self.assertEqual(int(fields["content-length"]), len(reply))
                root = xml_of(reply)
                self.assertEqual(root.tag, "Result")
                self.assertTrue(root.get("ServerTime"))
                self.assertIsNone(root.find("Error"))
                self.assertIsNotNone(root.find("Data"))
                rec = self.last()
                self.assertEqual(rec["page"], page.encode())
                self.assertEqual(rec["form_ok"], b"1", rec.get("form_error"))
                played = page in broker_account.PAGES + broker_holdings.PAGES + broker_futures.PAGES
                self.assertEqual(rec["answer"], b"account" if played else b"default")
                self.assertEqual(rec["body"], body)

    def test_forms_that_do_not_match(self):
        group9 = b"|".join([b"v"] * 9)
        cases = [
            ("wrong order", "eOrder", form(b"u1=9A&u0=acct-1&u2=pw&u3=branch",
                                           b"&".join(b"p%d=1" % i for i in range(8)), SIGN), "expected u0"),
            ("missing key", "eQueryOrder", SHORT, "expected p0, got end of form"),
            ("missing signature", "eOrder", form(FULL, b"&".join(b"p%d=1" % i for i in range(8)),
                                                 b"ca0=a&ca1=b&ca2=c"), "expected ca3"),
            ("user segment alone", "eOrder", FULL, "expected p0"),
            ("empty body", "eCASignCheck", b"", "expected p0"),
            ("extra key from an ampersand", "eTrans", form(SHORT, b"p0=a&b&p1=c"), "expected p1"),
            ("group of the wrong size", "eMultiOrder", form(FULL, b"p0=1&p1=a|b", SIGN), "holds 2 values"),
            ("group key above the count", "eMultiOrder", form(FULL, b"p0=1&p2=" + group9, SIGN), "out of order"),
            ("group count not a number", "eMultiOrder", form(FULL, b"p0=&p1=" + group9, SIGN), "record count"),
            ("second leg half there", "efOrder", form(FULL, b"&".join(b"p%d=1" % i for i in range(10)), SIGN),
             "expected"),
        ]
        for what, page, body, reason in cases:
            with self.subTest(what):
                self.control("clear")
                status, _, reply, _ = self.post(page, body)
                self.assertEqual(status, 200)
                error = xml_of(reply).find("Error")
                self.assertIsNotNone(error)
                self.assertEqual(error.get("Code"), "FORM")
                rec = self.last()
                self.assertEqual(rec["form_ok"], b"0")
                self.assertEqual(rec["answer"], b"form")
                self.assertIn(reason, rec["form_error"].decode())
                self.assertIn(reason, error.get("Msg"))

    def test_a_mismatch_does_not_use_up_the_queue_unless_any_form_is_asked(self):
        self.control("queue", page="eQueryOrder", body="<Result ServerTime='t'><Data/></Result>")
        status, _, reply, _ = self.post("eQueryOrder", SHORT)
        self.assertEqual(xml_of(reply).find("Error").get("Code"), "FORM")
        status, _, reply, _ = self.post("eQueryOrder", form(SHORT, b"p0=1"))
        self.assertEqual(reply, b"<Result ServerTime='t'><Data/></Result>")
        self.control("queue", page="eQueryOrder", body="<Result ServerTime='u'><Data/></Result>", form="any")
        status, _, reply, _ = self.post("eQueryOrder", SHORT)
        self.assertEqual(reply, b"<Result ServerTime='u'><Data/></Result>")
        self.assertEqual([r["answer"] for r in self.records()], [b"form", b"queued", b"queued"])
        self.assertEqual(self.last()["form_ok"], b"0")

    def test_unknown_pages_and_wrong_bases(self):
        for target in ("/web/stock/eNothing.aspx", "/web/hk/eOrder.aspx", "/web/stock/eHKOrder.aspx",
                       "/other/eOrder.aspx", "/web/stock/eorder.aspx"):
            with self.subTest(target):
                status, _, _, _ = self.exchange(self.post_request(target, SHORT))
                self.assertEqual(status, 404)
                self.assertEqual(self.last()["known"], b"0")
                self.assertEqual(self.last()["answer"], b"unknown")

    def test_mismatch_status_option(self):
        peer = peer_test.Peer(self.PEER, ["--mismatch-status", "400", "--server-time", "2026/12/16 09:05:00"])
        old, self.port = self.port, peer.port
        try:
            status, _, reply, _ = self.post("eQueryOrder", SHORT, base="/stock/")
            self.assertEqual(status, 400)
            self.assertEqual(xml_of(reply).get("ServerTime"), "2026/12/16 09:05:00")
            status, _, reply, _ = self.post("eQueryOrder", form(SHORT, b"p0=1"), base="/stock/")
            self.assertEqual(status, 200)
            self.assertEqual(xml_of(reply).get("ServerTime"), "2026/12/16 09:05:00")
        finally:
            self.port = old
            self.assertTrue(peer.stop())

    # --- the Hong Kong stamp

    def test_sha1_and_base64_against_known_values(self):
        # SHA-1 of "abc" is a9993e36...; its Base64 starts "qZk+NkcGgWq6PiVx".
        self.assertEqual(broker_forms.stamp_hash(b"a", b"b", b"c"), b"qZk+NkcGgWq6PiVx")
        self.assertEqual(broker_forms.stamp_hash(b"", b"", b""), b"2jmj7l5rSw0yVb/v")
        when = time.mktime((2020, 1, 2, 9, 5, 33, 0, 0, -1))
        stamp = broker_forms.make_stamp(b"u", b"k", when)
        self.assertTrue(stamp.startswith(b"t0=202001020905&t1="))
        t1 = urllib.parse.unquote_to_bytes(stamp.split(b"t1=")[1])
        self.assertEqual(len(t1), 16)
        self.assertNotIn(b"=", t1)
        self.assertEqual(broker_forms.url_encode(b"a b-\xa4\x40+/"), b"a+b%2D%A4%40%2B%2F")
        self.assertEqual(broker_forms.stamp_skew_minutes(b"202001020905", when), 0)
        self.assertEqual(broker_forms.stamp_skew_minutes(b"202001020907", when), 2)
        self.assertEqual(broker_forms.stamp_skew_minutes(b"202001020859", when), -6)
        self.assertIsNone(broker_forms.stamp_skew_minutes(b"2020010209", when))

    def test_stamps(self):
        now = time.strftime("%Y%m%d%H%M").encode()
        plain = b"t0=" + now + b"&t1=" + broker_forms.url_encode((b"acct-1" + now + KEY)[:16])
        good = broker_forms.make_stamp(b"acct-1", KEY)
        t1 = broker_forms.stamp_hash(b"acct-1", now, KEY)
        lower = b"t0=" + now + b"&t1=" + b"".join(b"%%%02x" % b for b in t1)
        cases = [
            # The page is the Hong Kong account's: a good stamp reaches it.
            ("good", good, b"sha1", b"1", b"account"),
            ("other key", broker_forms.make_stamp(b"acct-1", b"another-key-14"), b"bad", b"0", b"stamp"),
            ("other user", broker_forms.make_stamp(b"acct-2", KEY), b"bad", b"0", b"stamp"),
            ("unhashed", plain, b"plain", b"0", b"stamp"),
            ("t0 with seconds", b"t0=" + now + b"00&" + good.split(b"&")[1], b"bad", b"0", b"stamp"),
            ("t1 escaped in lower case", lower, b"unencoded", b"0", b"stamp"),
        ]
        for what, stamp, kind, ok, answer in cases:
            with self.subTest(what):
                self.control("clear")
                status, _, reply, _ = self.post("eHKQueryOrder", self.hk_body(b"p0=0&p1=-1", stamp=stamp),
                                                base="/web/hk/")
                rec = self.last()
                self.assertEqual(rec["stamp_ok"], ok)
                if kind is not None:
                    self.assertEqual(rec["stamp"], kind)
                    self.assertEqual(rec["form_ok"], b"1")
                    self.assertEqual(rec["answer"], answer)
                    error = xml_of(reply).find("Error")
                    self.assertEqual(error is None, answer == b"account")
                    if error is not None:
                        self.assertEqual(error.get("Code"), "STAMP")
                if ok == b"1":
                    self.assertLessEqual(abs(int(rec["stamp_skew"])), 1)

    def test_hong_kong_pages_with_and_without_stamp(self):
        stamp = broker_forms.make_stamp(b"acct-1", KEY)
        cases = [
            ("eHKOrder", form(b"u0=acct-1&u1=&u2=9A&u3=p%26w", stamp,
                              b"&".join(b"p%d=1" % i for i in range(8)), b"p8=5", SIGN)),
            ("eHKMultiOrder", form(b"u0=acct-1&u1=&u2=9A&u3=pw", stamp, b"p0=2&p2=" + b"|".join([b"v"] * 10),
                                   SIGN)),
            ("eHKBankID", form(b"u0=acct-1", stamp)),
            ("eHKBankBalance2", b"p0=0&p1=7"),
            ("eHKCurrencyRate", b""),
        ]
        for page, body in cases:
            with self.subTest(page):
                self.control("clear")
                status, _, reply, _ = self.post(page, body, base="/web/hk/")
                self.assertEqual(status, 200)
                rec = self.last()
                self.assertEqual(rec["form_ok"], b"1", rec.get("form_error"))
                self.assertEqual(rec.get("stamp_ok"), b"1" if b"t0=" in body else None)
                self.assertEqual(rec["answer"], b"account" if page in broker_hongkong.PAGES else b"default")
        # A stamped page without its stamp.
        self.post("eHKBankID", b"u0=acct-1", base="/web/hk/")
        self.assertEqual(self.last()["form_ok"], b"0")
        self.assertEqual(self.last()["stamp"], b"missing")

    # --- proxy request lines

    def test_absolute_request_lines_are_served_as_a_proxy(self):
        for target, host in (("http://broker.test.invalid/web/stock/eCredit.aspx", b"broker.test.invalid"),
                             ("http://broker.test.invalid:8080/web/stock/eCredit.aspx",
                              b"broker.test.invalid:8080")):
            with self.subTest(target):
                self.control("clear")
                status, _, reply, _ = self.exchange(self.post_request(target, SHORT,
                                                                      [("Proxy-Connection", "Keep-Alive")]))
                self.assertEqual(status, 200)
                rec = self.last()
                self.assertEqual(rec["proxy"], b"1")
                self.assertEqual(rec["host"], host)
                self.assertEqual(rec["target"], target.encode())
                self.assertEqual(rec["path"], b"/web/stock/eCredit.aspx")
                self.assertEqual(rec["page"], b"eCredit")
                self.assertEqual(rec["form_ok"], b"1")
                self.assertEqual(rec["h.proxy-connection"], b"Keep-Alive")
        self.post("eCredit", SHORT)
        self.assertEqual(self.last()["proxy"], b"0")
        self.assertEqual(self.last()["host"], b"")

    # --- queued replies

    def test_queued_status_and_body(self):
        self.control("queue", page="eOrder", status="500", body="<Result>\u59d4\u8a17\u6210\u529f</Result>")
        body = form(FULL, b"&".join(b"p%d=1" % i for i in range(8)), SIGN)
        status, _, reply, _ = self.post("eOrder", body)
        self.assertEqual(status, 500)
        self.assertEqual(reply, "<Result>\u59d4\u8a17\u6210\u529f</Result>".encode("cp950"))
        self.assertEqual(self.last()["answer"], b"queued")
        self.assertEqual(self.last()["status"], b"500")
        status, _, reply, _ = self.post("eOrder", body)
        self.assertEqual(status, 200)
        self.assertEqual(self.last()["answer"], b"account")

    def test_queued_raw_bytes_and_error_reply(self):
        raw = b"<?xml version='1.0' encoding='big5' ?><Result ServerTime='x'><Data><Row A='\xa4\x40'/></Data></Result>"
        self.control("queue", raw, page="eCredit.aspx")
        self.control("queue", page="ECREDIT", error="E01", msg="\u9918\u984d\u4e0d\u8db3 <&'>",
                     server_time="2026/01/02 03:04:05")
        self.assertEqual(self.post("eCredit", SHORT)[2], raw)
        reply = self.post("eCredit", SHORT)[2]
        root = xml_of(reply)
        self.assertEqual(root.get("ServerTime"), "2026/01/02 03:04:05")
        self.assertEqual(root.find("Error").get("Code"), "E01")
        self.assertEqual(root.find("Error").get("Msg"), "\u9918\u984d\u4e0d\u8db3 <&'>")
        self.assertIn("\u9918\u984d".encode("cp950"), reply)

    def test_queue_is_first_in_first_out_and_repeats(self):
        self.control("queue", page="eMatch", body="<Result>one</Result>", repeat="2")
        self.control("queue", page="eMatch", body="<Result>two</Result>")
        self.control("queue", page="eTrans", body="<Result>always</Result>", repeat="0")
        got = [self.post("eMatch", form(SHORT, b"p0=1"))[2] for _ in range(4)]
        self.assertEqual(got[:3], [b"<Result>one</Result>", b"<Result>one</Result>", b"<Result>two</Result>"])
        # Once the queue is used up the play account answers the page.
        self.assertIsNone(xml_of(got[3]).find("Error"))
        self.assertEqual(self.last()["answer"], b"account")
        for _ in range(3):
            self.assertEqual(self.post("eTrans", form(SHORT, b"p0=1&p1=2"))[2], b"<Result>always</Result>")

    def test_delay_holds_the_reply(self):
        self.control("queue", page="eMatch", delay="300")
        start = time.monotonic()
        status, _, reply, _ = self.post("eMatch", form(SHORT, b"p0=1"))
        self.assertGreaterEqual(time.monotonic() - start, 0.3)
        self.assertEqual(status, 200)
        self.assertEqual(xml_of(reply).tag, "Result")

    def test_drop_closes_without_a_reply(self):
        self.control("queue", page="eMatch", drop="1")
        status, _, _, raw = self.post("eMatch", form(SHORT, b"p0=1"))
        self.assertIsNone(status)
        self.assertEqual(raw, b"")
        self.assertEqual(self.last()["answer"], b"drop")
        self.assertNotIn("status", self.last())

    def test_silence_holds_the_connection_until_released(self):
        self.control("queue", page="eMatch", silence="1")
        s = socket.create_connection(("127.0.0.1", self.port), timeout=20)
        s.sendall(self.post_request("/web/stock/eMatch.aspx", form(SHORT, b"p0=1")))
        self.assertEqual(self.control("wait", count="1", timeout="10000"), b"ok 1")
        self.assertEqual(self.last()["answer"], b"silence")
        s.settimeout(0.5)
        with self.assertRaises(socket.timeout):
            s.recv(1)
        # Other requests are served meanwhile.
        self.assertEqual(self.post("eMatch", form(SHORT, b"p0=1"))[0], 200)
        self.control("release")
        s.settimeout(20)
        self.assertEqual(s.recv(1), b"")
        s.close()

    def test_generated_replies(self):
        size = 4 << 20
        self.control("queue", page="eQueryOrder", size=str(size), row="<Row No='{i}' Name='\u53f0\u7a4d\u96fb'/>")
        status, fields, reply, _ = self.post("eQueryOrder", form(SHORT, b"p0=1"))
        self.assertEqual(status, 200)
        self.assertEqual(len(reply), size)
        self.assertEqual(fields["content-length"], str(size))
        rows = xml_of(reply).findall("Data/Row")
        self.assertGreater(len(rows), 1000)
        self.assertEqual([r.get("No") for r in rows[:3]], ["0", "1", "2"])
        self.assertEqual(rows[-1].get("Name"), "\u53f0\u7a4d\u96fb")
        self.assertEqual(self.last()["sent"], str(size).encode())

        self.control("queue", page="eQueryOrder", rows="3")
        rows = xml_of(self.post("eQueryOrder", form(SHORT, b"p0=1"))[2]).findall("Data/Row")
        self.assertEqual([r.get("No") for r in rows], ["0", "1", "2"])

    def test_reply_without_length(self):
        self.control("queue", page="eCredit", rows="2", nolength="1")
        status, fields, reply, _ = self.post("eCredit", SHORT)
        self.assertEqual(status, 200)
        self.assertNotIn("content-length", fields)
        self.assertEqual(len(xml_of(reply).findall("Data/Row")), 2)

    def test_bad_queue_requests_are_refused(self):
        for query in ({"page": "eCredit", "status": "x"}, {"status": "200"}, {"page": "eCredit", "size": "10"}):
            with self.subTest(query):
                target = "/_peer/queue?" + urllib.parse.urlencode(query)
                status, _, _, _ = self.exchange(("GET %s HTTP/1.0\r\n\r\n" % target).encode())
                self.assertEqual(status, 400)

    # --- the record

    def test_requests_are_recorded(self):
        body = form(SHORT, b"p0=a%2Bb+c")
        self.post("eQueryOrder", body, headers=[("Accept", "*/*"), ("X-Extra", "1"), ("x-extra", "2")])
        rec = self.last()
        self.assertEqual(rec["n"], b"1")
        self.assertEqual(rec["method"], b"POST")
        self.assertEqual(rec["version"], b"HTTP/1.0")
        self.assertEqual(rec["target"], b"/web/stock/eQueryOrder.aspx")
        self.assertEqual(rec["base"], b"stock")
        self.assertEqual(rec["h.content-type"], b"application/x-www-form-urlencoded")
        self.assertEqual(rec["h.content-length"], str(len(body)).encode())
        self.assertEqual(rec["h.x-extra"], b"1,2")
        self.assertEqual(rec["headers"], b"Content-Type,Content-Length,Accept,X-Extra,x-extra")
        self.assertEqual(rec["body"], body)
        self.assertEqual(rec["keys"], b"u0,u1,u2,p0")
        self.assertEqual(rec["f.p0"], b"a%2Bb+c")
        self.assertEqual(rec["v.p0"], b"a+b c")
        self.assertEqual(rec["f.u1"], b"9A")
        self.assertEqual(rec["status"], b"200")
        # Big5 bytes, raw and encoded, are kept as bytes.
        self.post("eTrans", form(SHORT, b"p0=\xa4\x40&p1=%A4%40"))
        rec = self.last()
        self.assertEqual(rec["f.p0"], b"\xa4\x40")
        self.assertEqual(rec["f.p1"], b"%A4%40")
        self.assertEqual(rec["v.p1"], b"\xa4\x40")
        self.assertEqual(rec["form_ok"], b"1")
        self.control("clear")
        self.post("eQueryOrder", body)
        self.post("eCredit", SHORT)
        self.assertEqual([r["n"] for r in self.records()], [b"1", b"2"])
        self.control("queue", page="eCredit", status="503")
        self.control("clear")
        self.assertEqual(self.records(), [])
        self.assertEqual(self.post("eCredit", SHORT)[0], 200)
        self.assertEqual(self.last()["n"], b"1")

    def test_get_is_recorded_and_refused(self):
        status, _, _, _ = self.exchange(b"GET /web/stock/eCredit.aspx?u0=1 HTTP/1.0\r\n\r\n")
        self.assertEqual(status, 405)
        rec = self.last()
        self.assertEqual(rec["method"], b"GET")
        self.assertEqual(rec["query"], b"u0=1")
        self.assertEqual(rec["length"], b"none")
        self.assertEqual(rec["answer"], b"method")

    def test_wait_reports_a_time_out(self):
        self.assertEqual(self.control("wait", count="1", timeout="50"), b"timeout 0")
        self.post("eCredit", SHORT)
        self.assertEqual(self.control("wait", count="1", answered="1", timeout="10000"), b"ok 1")

    def test_the_form_table_is_listed(self):
        lines = dict(line.split("\t", 1) for line in self.control("pages").decode().splitlines())
        self.assertEqual(lines["eOrder"], "stock\tu0,u1,u2,u3,p0,p1,p2,p3,p4,p5,p6,p7,ca0,ca1,ca2,ca3")
        self.assertEqual(lines["eHKBankID"], "hk\tu0,t0,t1")
        self.assertEqual(lines["efOrder"].count(" | "), 1)


def order_form(stock=b"2330", side=b"B", quantity=b"3", tt=b"0", ot=b"0", price_type=b"0", price=b"61.500000",
               user=FULL):
    return form(user, b"p0=9A95&p1=" + tt + b"&p2=" + stock + b"&p3=" + side + b"&p4=" + ot + b"&p5=" + quantity +
                b"&p6=" + price_type + b"&p7=" + price, SIGN)


def cancel_form(*names):
    """eMultiCancelOrder naming each order by the fourth of its eight values."""
    groups = b"&".join(b"p%d=20261216|9A95|0|%s|2330|3|0|B" % (i + 1, n) for i, n in enumerate(names))
    return form(FULL, b"p0=%d" % len(names), groups, SIGN)


def modify_form(name, quantity):
    """eModifyPreOrder naming the order by its fourth value (p4), the new quantity in p7."""
    return form(FULL, b"p0=0&p1=20261216&p2=9A95&p3=0&p4=%s&p5=2330&p6=B&p7=%s" % (name, quantity), SIGN)


class PlayAccountTest(BrokerClient, peer_test.PeerTestCase):
    """The play account: eOrder places, eQueryOrder lists, eMultiCancelOrder cancels; reserved orders
    and fills."""

    PEER_ARGS = BrokerClient.PEER_ARGS + ["--server-time", "2026/12/16 09:05:00"]

    def page(self, page, body):
        status, _, reply, _ = self.post(page, body)
        self.assertEqual(status, 200)
        self.assertEqual(self.last()["answer"], b"account")
        root = xml_of(reply)
        self.assertEqual(root.get("ServerTime"), "2026/12/16 09:05:00")
        return root, reply

    def rows(self, page, body):
        root, _ = self.page(page, body)
        self.assertIsNone(root.find("Error"))
        return [row.attrib for row in root.findall("Data/Row")]

    def query(self, kind=b"x", user=SHORT):
        return self.rows("eQueryOrder", form(user, b"p0=" + kind))

    def test_an_order_is_numbered_listed_and_cancelled(self):
        placed = self.rows("eOrder", order_form())
        self.assertEqual(placed, [{"TDate": "20261216", "OID": "20261216000001", "OrderNo": "A0001", "Type": "2"}])

        root, reply = self.page("eQueryOrder", form(SHORT, b"p0=x"))
        (row,) = root.findall("Data/Row")
        self.assertEqual(list(row.attrib), list(broker_account.QUERY_ATTRIBUTES))
        self.assertEqual(row.attrib, {
            "OID": "20261216000001", "AID": "acct-1", "CreateTime": "20261216 090500", "TDate": "20261216",
            "TT": "0", "OT": "0", "Closed": "N", "BS": "B", "StockID": "2330", "Qoriginal": "3",
            "Price": "61.500000", "PriceType": "0", "OrderNo": "A0001", "Qcurrent": "3", "Qnext": "3",
            "Qmatched": "0", "MatchPrice": "0", "ConfirmTime": "090500", "Code": "0000", "State": "10",
            "StateMsg": "\u59d4\u8a17\u6210\u529f", "CodeMsg": "\u6210\u529f", "CanCancel": "Y", "CanModify": "Y",
            "Source": "W"})
        self.assertIn("StateMsg='\u59d4\u8a17\u6210\u529f'".encode("cp950"), reply)

        cancelled = self.rows("eMultiCancelOrder", cancel_form(b"A0001"))
        self.assertEqual(cancelled, [{"TDate": "20261216", "OID": "20261216000001", "ODID": "20261216C00001",
                                      "OrderNo": "A0001"}])
        (row,) = self.query()
        self.assertEqual({k: row[k] for k in ("Closed", "Qoriginal", "Qcurrent", "Qnext", "State", "StateMsg",
                                                "CanCancel", "CanModify")},
                         {"Closed": "Y", "Qoriginal": "3", "Qcurrent": "0", "Qnext": "0", "State": "30",
                          "StateMsg": "\u522a\u55ae\u6210\u529f", "CanCancel": "N", "CanModify": "N"})

        # Cancelled once more, and an order the account does not hold: a failed Row each, in group order.
        again = self.rows("eMultiCancelOrder", cancel_form(b"20261216000001", b"A0099"))
        self.assertEqual(again, [{"ErrCode": "C02", "ErrMsg": "\u59d4\u8a17\u5df2\u7121\u53ef\u522a\u6578\u91cf"},
                                 {"ErrCode": "C01", "ErrMsg": "\u67e5\u7121\u6b64\u59d4\u8a17"}])

    def test_an_order_placed_through_the_control_page_is_listed_reported_and_filled(self):
        self.assertEqual(self.control("order", u0="acct-1", stock="2330", side="B", qty="2000", price="1080"),
                         b"A0001")
        self.assertEqual(self.control("fill", u0="acct-1", order="A0001", qty="1000", price="1079.5"), b"ok")
        (row,) = self.query()
        self.assertEqual({k: row[k] for k in ("StockID", "BS", "Qoriginal", "Qmatched", "Price", "TT", "AID")},
                         {"StockID": "2330", "BS": "B", "Qoriginal": "2000", "Qmatched": "1000", "Price": "1080",
                          "TT": "0", "AID": "acct-1"})
        # Placed and filled on the account's stream, as an order the page takes.
        self.assertIn(b"acct-1", self.control("reportstate"))
        for query in ({"stock": " ", "side": "B", "qty": "1"}, {"stock": "2330", "side": "X", "qty": "1"},
                      {"stock": "2330", "side": "B", "qty": "0"}):
            status, _, body, _ = self.exchange(
                b"POST /_peer/order?u0=acct-1&" + urllib.parse.urlencode(query).encode("ascii") +
                b" HTTP/1.0\r\nContent-Length: 0\r\n\r\n")
            self.assertEqual(status, 400, (query, body))
        self.assertEqual(len(self.query()), 1)

    def test_orders_are_listed_in_order_by_trade_kind_and_account(self):
        self.rows("eOrder", order_form(tt=b"0", stock=b"2330"))
        self.rows("eOrder", order_form(tt=b"2", stock=b"2317", side=b"S", quantity=b"1000"))
        other = self.rows("eOrder", order_form(stock=b"1101", user=b"u0=acct-2&u1=9A&u2=pw&u3=branch"))
        self.assertEqual(other[0]["OrderNo"], "A0003")
        cases = [(b"x", ["A0001", "A0002"]), (b"", ["A0001", "A0002"]), (b"0", ["A0001"]), (b"2", ["A0002"]),
                 (b"1", [])]
        for kind, numbers in cases:
            with self.subTest(kind=kind):
                self.assertEqual([r["OrderNo"] for r in self.query(kind)], numbers)
        self.assertEqual([(r["OrderNo"], r["StockID"], r["AID"]) for r in self.query(user=b"u0=acct-2&u1=9A&u2=pw")],
                         [("A0003", "1101", "acct-2")])
        # Another account's order cannot be cancelled.
        self.assertEqual(self.rows("eMultiCancelOrder", cancel_form(b"A0003"))[0]["ErrCode"], "C01")

    def test_several_cancels_in_one_form(self):
        for stock in (b"2330", b"2317", b"1101"):
            self.rows("eOrder", order_form(stock=stock))
        rows = self.rows("eMultiCancelOrder", cancel_form(b"A0003", b"nothing", b"A0001"))
        self.assertEqual([(r.get("OrderNo"), r.get("ErrCode")) for r in rows],
                         [("A0003", None), (None, "C01"), ("A0001", None)])
        self.assertEqual([r["ODID"] for r in rows if "ODID" in r], ["20261216C00001", "20261216C00002"])
        self.assertEqual([r["Closed"] for r in self.query()], ["Y", "N", "Y"])
        self.assertEqual(self.rows("eMultiCancelOrder", form(FULL, b"p0=0", SIGN)), [])

    def test_fills_are_listed_by_the_match_page_and_reach_the_order_query(self):
        self.rows("eOrder", order_form(stock=b"2330", quantity=b"3000"))
        self.rows("eOrder", order_form(stock=b"2317", side=b"S", quantity=b"1000", tt=b"2"))
        self.control("fill", u0="acct-1", order="A0001", qty="1000", price="9.85")
        self.control("fill", u0="acct-1", order="20261216000001", qty="2000", price="9.9")
        self.control("fill", u0="acct-1", order="A0002", qty="1000", price="33.2")
        root, _ = self.page("eMatch", form(SHORT, b"p0=x"))
        rows = root.findall("Data/Row")
        self.assertEqual([list(r.attrib) for r in rows], [list(broker_account.MATCH_ATTRIBUTES)] * 3)
        self.assertEqual(rows[0].attrib, {
            "OMID": "20261216M00001", "OID": "20261216000001", "OrderNo": "A0001", "AID": "acct-1", "TT": "0",
            "OT": "0", "BS": "B", "StockID": "2330", "Price": "9.85", "Qmatched": "1000", "TDate": "20261216",
            "MatchTime": "09050000", "Tax": "0", "Fee": "20"})
        # A sale pays the tax; the match page filters by trade kind as the order query does.
        self.assertEqual([(r["OrderNo"], r["Tax"], r["Fee"]) for r in self.rows("eMatch", form(SHORT, b"p0=2"))],
                         [("A0002", "99", "47")])
        (first, second) = self.query()
        self.assertEqual((first["Qmatched"], first["MatchPrice"], first["Qcurrent"], first["Closed"]),
                         ("3000", "9.88", "0", "Y"))
        self.assertEqual((second["Qmatched"], second["MatchPrice"]), ("1000", "33.2"))
        # Past what is open, an unknown order, another account: refused, nothing filled.
        for query in ({"order": "A0001", "qty": "1"}, {"order": "A0009", "qty": "1"},
                      {"order": "A0002", "qty": "0"}, {"order": "A0002", "qty": "1", "u0": "acct-2"}):
            with self.subTest(query=query):
                args = dict({"u0": "acct-1", "price": "10"}, **query)
                status, _, _, _ = self.exchange(("POST /_peer/fill?%s HTTP/1.0\r\nContent-Length: 0\r\n\r\n"
                                                 % urllib.parse.urlencode(args)).encode())
                self.assertEqual(status, 400)
        self.assertEqual(len(self.rows("eMatch", form(SHORT, b"p0=x"))), 3)

    def test_an_accepted_order_and_its_fill_are_reported_on_the_accounts_stream(self):
        self.control("reportreset", account="acct-1")     # earlier tests' orders
        rows = self.rows("eOrder", order_form(stock=b"2330", quantity=b"1000", price=b"1080.000000"))
        self.assertEqual(rows[0]["OrderNo"], "A0001")
        self.page("eOrder", order_form(quantity=b"0"))      # refused: not reported
        self.control("fill", u0="acct-1", order="A0001", qty="400", price="1079.5")
        sock = socket.create_connection(("127.0.0.1", self.ports["report_port"]))
        try:
            sock.sendall(b"HELLO k-1\nSUB acct-1\n")
            order, fill = ReportStreamTest.read_lines(self, sock, 2)
        finally:
            sock.close()
        self.assertTrue(order.startswith(b"REC acct-1 1 "), order)
        record = order[len(b"REC acct-1 1 "):]
        date = rows[0]["TDate"].encode()
        self.assertEqual((record[0:2], record[8:10], record[10:12], record[12:13]), (b"00", b"00", b"00", b"0"))
        self.assertEqual(record[17:25], date)
        self.assertEqual(record[31:36], b"A0001")
        self.assertEqual((record[43:49], record[49:50], record[50:51]), (b"2330  ", b"B", b"0"))
        self.assertEqual((record[51:59], record[59:65], record[66:69]), (b"00001000", b"108000", b"000"))
        self.assertEqual((record[91:93], record[96:156].strip()), (b"00", b""))
        self.assertEqual(len(record), 156)
        self.assertTrue(fill.startswith(b"REC acct-1 2 "), fill)
        record = fill[len(b"REC acct-1 2 "):]
        self.assertEqual((record[0:2], record[8:10], record[31:36], record[43:49]), (b"00", b"01", b"A0001", b"2330  "))
        self.assertEqual((record[51:59], record[59:65]), (b"00000400", b"107950"))
        self.assertIn("account acct-1 records=2\n", self.control("reportstate").decode())

    def test_a_working_order_is_reduced_and_cancelled_and_each_change_is_reported(self):
        self.control("reportreset", account="acct-1")     # earlier tests' orders
        self.rows("eOrder", order_form(stock=b"2330", quantity=b"3000", price=b"1080.000000"))
        self.control("fill", u0="acct-1", order="A0001", qty="500", price="1080")

        def reduce_form(name, keep):
            return form(FULL, b"p0=0&p1=%s&p2=0&p3=2330&p4=0&p5=0&p6=1080&p7=B&p8=%s" % (name, keep), SIGN)
        reduced = self.rows("eModifyOrder", reduce_form(b"A0001", b"2000"))
        self.assertEqual(reduced, [{"TDate": "20261216", "OID": "20261216000001", "ODID": "20261216C00001",
                                    "OrderNo": "A0001"}])
        (row,) = self.query()
        self.assertEqual((row["Qnext"], row["Qcurrent"], row["State"]), ("2000", "1500", "10"))
        # Keeping what is filled or more than it has, or another order: the page's Error.
        for name, keep, code in ((b"A0001", b"500", "M01"), (b"A0001", b"2000", "M01"), (b"A0099", b"100", "C01")):
            root, _ = self.page("eModifyOrder", reduce_form(name, keep))
            self.assertEqual(root.find("Error").get("Code"), code)
        self.assertEqual(self.rows("eMultiCancelOrder", cancel_form(b"A0001"))[0]["OrderNo"], "A0001")

        sock = socket.create_connection(("127.0.0.1", self.ports["report_port"]))
        try:
            sock.sendall(b"HELLO k-1\nSUB acct-1\n")
            _, _, reduction, cancellation = ReportStreamTest.read_lines(self, sock, 4)
        finally:
            sock.close()
        record = reduction[len(b"REC acct-1 3 "):]
        self.assertEqual((record[8:10], record[10:12], record[31:36]), (b"00", b"03", b"A0001"))
        self.assertEqual((record[51:59], record[66:69], len(record)), (b"00001000", b"002", 156))
        record = cancellation[len(b"REC acct-1 4 "):]
        self.assertEqual((record[10:12], record[51:59], record[66:69]), (b"04", b"00001500", b"000"))

    def test_orders_placed_while_the_session_is_closed_are_reserved_orders(self):
        self.control("session", open="0")
        placed = self.rows("eOrder", order_form(stock=b"2330", quantity=b"5"))
        self.assertEqual(placed[0]["Type"], "1")
        self.rows("eOrder", order_form(stock=b"1101", quantity=b"2"))
        self.control("session", open="1")
        self.assertEqual(self.rows("eOrder", order_form(stock=b"2317"))[0]["Type"], "2")
        # Each query lists its own kind.
        self.assertEqual([r["OrderNo"] for r in self.query()], ["A0003"])
        root, _ = self.page("eQueryPreOrder", form(SHORT, b"p0=x"))
        rows = [r.attrib for r in root.findall("Data/Row")]
        self.assertEqual([list(r) for r in rows], [list(broker_account.PREORDER_ATTRIBUTES)] * 2)
        self.assertEqual({k: rows[0][k] for k in ("OrderNo", "Qty", "State", "CanCancel", "CanModify")},
                         {"OrderNo": "A0001", "Qty": "5", "State": "10", "CanCancel": "Y", "CanModify": "Y"})
        # A change takes the new quantity; a cancel of a working order does not reach a reserved one.
        changed = self.rows("eModifyPreOrder", modify_form(b"A0001", b"8"))
        self.assertEqual(changed, [{"TDate": "20261216", "OID": "20261216000001", "ODID": "20261216C00001",
                                    "OrderNo": "A0001"}])
        self.assertEqual(self.rows("eMultiCancelOrder", cancel_form(b"A0002"))[0]["ErrCode"], "C01")
        cancelled = self.rows("eMultiCancelPreOrder", cancel_form(b"A0002"))
        self.assertEqual(cancelled[0]["OrderNo"], "A0002")
        rows = self.rows("eQueryPreOrder", form(SHORT, b"p0=x"))
        self.assertEqual([(r["Qty"], r["State"], r["CanCancel"]) for r in rows], [("8", "10", "Y"), ("0", "30", "N")])
        refused = self.rows("eModifyPreOrder", modify_form(b"A0002", b"3"))
        self.assertEqual(refused[0]["ErrCode"], "M01")

    def test_refused_orders_get_the_page_error(self):
        cases = [
            ("no stock", order_form(stock=b""), "O01", "\u80a1\u7968\u4ee3\u865f\u7a7a\u767d"),
            ("blank stock", order_form(stock=b"++"), "O01", "\u80a1\u7968\u4ee3\u865f\u7a7a\u767d"),
            ("side not B or S", order_form(side=b""), "O02", "\u8cb7\u8ce3\u5225\u932f\u8aa4"),
            ("lower-case side", order_form(side=b"b"), "O02", "\u8cb7\u8ce3\u5225\u932f\u8aa4"),
            ("quantity 0", order_form(quantity=b"0"), "O03", "\u59d4\u8a17\u6578\u91cf\u932f\u8aa4"),
            ("quantity not a number", order_form(quantity=b"3x"), "O03", "\u59d4\u8a17\u6578\u91cf\u932f\u8aa4"),
            ("negative quantity", order_form(quantity=b"-3"), "O03", "\u59d4\u8a17\u6578\u91cf\u932f\u8aa4"),
        ]
        for what, body, code, msg in cases:
            with self.subTest(what):
                root, _ = self.page("eOrder", body)
                self.assertEqual((root.find("Error").get("Code"), root.find("Error").get("Msg")), (code, msg))
                self.assertEqual(root.findall("Data/Row"), [])
        self.assertEqual(self.control("account"), b"")
        self.assertEqual(self.query(), [])

    def test_texts_are_kept_and_escaped(self):
        stock = "\u53f0\u7a4d<'>".encode("cp950")
        self.rows("eOrder", order_form(stock=stock, price_type=b"\"4\"", price=b"M"))
        (row,) = self.query()
        self.assertEqual((row["StockID"], row["PriceType"], row["Price"]), ("\u53f0\u7a4d<'>", '"4"', "M"))
        (line,) = peer_test.records(self.control("account").decode("ascii"))
        self.assertEqual(line["account"], b"acct-1")
        self.assertEqual(line["StockID"], stock)
        self.assertEqual(list(line)[1:], list(broker_account.QUERY_ATTRIBUTES))

    def test_a_queued_reply_comes_first_and_clear_empties_the_account(self):
        self.control("queue", page="eOrder", body="<Result ServerTime='q'><Data/></Result>")
        status, _, reply, _ = self.post("eOrder", order_form())
        self.assertEqual(reply, b"<Result ServerTime='q'><Data/></Result>")
        self.assertEqual(self.last()["answer"], b"queued")
        self.assertEqual(self.query(), [])
        # A form that does not check places nothing either.
        self.post("eOrder", FULL)
        self.assertEqual(self.last()["answer"], b"form")
        self.assertEqual(self.rows("eOrder", order_form())[0]["OrderNo"], "A0001")
        self.assertEqual(len(self.query()), 1)
        self.control("clear")
        self.assertEqual(self.query(), [])
        self.assertEqual(self.rows("eOrder", order_form())[0]["OrderNo"], "A0001")

    def test_an_order_taken_keeps_its_place_when_its_reply_is_dropped_or_cut(self):
        self.control("fault", page="eOrder", mode="drop")
        self.control("fault", page="eOrder", mode="cut")
        # Dropped: the connection closes without a byte, the order is the account's.
        status, _, _, raw = self.post("eOrder", order_form())
        self.assertIsNone(status)
        self.assertEqual(raw, b"")
        self.assertEqual((self.last()["answer"], self.last()["fault"], self.last()["sent"]),
                         (b"account", b"drop", b"0"))
        # Cut: the head promises the whole reply, half of it comes, then the connection closes.
        status, fields, body, _ = self.post("eOrder", order_form())
        self.assertEqual(status, 200)
        length = int(fields["content-length"])
        self.assertGreater(length, 0)
        self.assertEqual(len(body), length // 2)
        self.assertEqual((self.last()["fault"], self.last()["sent"]), (b"cut", str(length // 2).encode()))
        # Both orders are listed once each; the next reply is whole again.
        self.assertEqual([row["OrderNo"] for row in self.query()], ["A0001", "A0002"])
        self.assertEqual(self.rows("eOrder", order_form())[0]["OrderNo"], "A0003")
        self.assertNotIn("fault", self.last())
        # A fault needs a mode and a page.
        for query in ({"page": "eOrder"}, {"page": "eOrder", "mode": "late"}, {"mode": "drop"},
                      {"page": "eOrder", "mode": "drop", "repeat": "0"}):
            target = "/_peer/fault?%s" % urllib.parse.urlencode(query)
            status, _, _, _ = self.exchange(("POST %s HTTP/1.0\r\nContent-Length: 0\r\n\r\n" % target).encode())
            self.assertEqual(status, 400, query)

class StatementsTest(BrokerClient, peer_test.PeerTestCase):
    """The play account's transactions, real-time positions and inventory from its holdings and
    fills; offerings listed, subscribed and queried."""

    PEER_ARGS = BrokerClient.PEER_ARGS + ["--server-time", "2026/12/16 09:05:00"]

    def rows(self, page, body):
        status, _, reply, _ = self.post(page, body)
        self.assertEqual(status, 200)
        rec = self.last()
        self.assertEqual((rec["form_ok"], rec["answer"]), (b"1", b"account"), rec.get("form_error"))
        root = xml_of(reply)
        self.assertIsNone(root.find("Error"))
        return [row.attrib for row in root.findall("Data/Row")]

    def error(self, page, body):
        _, _, reply, _ = self.post(page, body)
        error = xml_of(reply).find("Error")
        self.assertIsNotNone(error)
        self.assertEqual(xml_of(reply).findall("Data/Row"), [])
        return error.get("Code"), error.get("Msg")

    def trade(self):
        """1000 of 2330 held at 600; 2000 bought at 610 of an order of 3000, 500 sold at 612; an
        order of 2317 (trade kind 2) not filled."""
        self.control("holding", u0="acct-1", stock="2330", name="\u53f0\u7a4d\u96fb", qty="1000", price="600")
        self.post("eOrder", order_form(stock=b"2330", quantity=b"3000"))
        self.post("eOrder", order_form(stock=b"2330", side=b"S", quantity=b"500"))
        self.post("eOrder", order_form(stock=b"2317", quantity=b"1000", tt=b"2"))
        self.control("fill", u0="acct-1", order="A0001", qty="2000", price="610")
        self.control("fill", u0="acct-1", order="A0002", qty="500", price="612")

    def test_transactions_are_the_fills_within_the_dates(self):
        self.trade()
        rows = self.rows("eTrans", form(SHORT, b"p0=20261201&p1=20261231"))
        self.assertEqual([list(r) for r in rows], [list(broker_holdings.TRANS_ATTRIBUTES)] * 2)
        zeros = {"F%d" % i: "0" for i in range(5, 14)}
        self.assertEqual(rows[0], dict({
            "TDate": "20261216", "Action": "1", "StockID": "2330", "StockName": "\u53f0\u7a4d\u96fb", "OT": "0",
            "TT": "0", "BS": "B", "Price": "610", "Qty": "2000", "Net": "-1221738", "F1": "1220000", "F2": "1738",
            "F3": "0", "F4": "A0001"}, **zeros))
        self.assertEqual({k: rows[1][k] for k in ("BS", "Price", "Qty", "Net", "F1", "F2", "F3", "F4")},
                         {"BS": "S", "Price": "612", "Qty": "500", "Net": "304646", "F1": "306000", "F2": "436",
                          "F3": "918", "F4": "A0002"})
        # Dates that hold no fill; the form without dates lists every fill.
        self.assertEqual(self.rows("eTrans", form(SHORT, b"p0=20261217&p1=20261231")), [])
        self.assertEqual(len(self.rows("eTrans", SHORT)), 2)
        self.assertEqual(self.rows("eTrans", form(b"u0=acct-2&u1=9A&u2=pw", b"p0=&p1=")), [])

    def test_positions_per_stock_and_group(self):
        self.trade()
        rows = self.rows("eRtPosition", form(SHORT, b"p0=x"))
        self.assertEqual([list(r) for r in rows], [list(broker_holdings.POSITION_ATTRIBUTES)] * 2)
        figures = lambda row: [[row["Qty%dInfo%d" % (g, i)] for i in range(1, 6)] for g in range(4)]  # noqa: E731
        self.assertEqual((rows[0]["StockID"], rows[0]["StockName"]), ("2330", "\u53f0\u7a4d\u96fb"))
        self.assertEqual(figures(rows[0]), [["1000", "1000", "0", "2000", "500"]] + [["0"] * 5] * 3)
        self.assertEqual((rows[1]["StockID"], rows[1]["StockName"]), ("2317", ""))
        self.assertEqual(figures(rows[1]), [["0"] * 5] * 2 + [["0", "1000", "0", "0", "0"]] + [["0"] * 5])
        self.assertEqual([r["StockID"] for r in self.rows("eRtPosition", form(SHORT, b"p0=2317"))], ["2317"])
        self.assertEqual(len(self.rows("eRtPosition", SHORT)), 2)

    def test_credit_summary_and_position_list(self):
        # 2330 held in custody, 1000 of 2303 financed at 50; 2000 of 2002 sold short (trade kind 2)
        # at 25, of which 500 were bought back at 24.
        self.trade()
        self.control("holding", u0="acct-1", stock="2303", qty="1000", price="50", tt="1")
        self.post("eOrder", order_form(stock=b"2002", side=b"S", quantity=b"2000", tt=b"2"))
        self.post("eOrder", order_form(stock=b"2002", quantity=b"500", tt=b"2"))
        self.control("fill", u0="acct-1", order="A0004", qty="2000", price="25")
        self.control("fill", u0="acct-1", order="A0005", qty="500", price="24")
        rows = self.rows("ePositionlist", SHORT)
        self.assertEqual([list(r) for r in rows], [list(broker_holdings.POSITIONLIST_ATTRIBUTES)] * 3)
        self.assertEqual([(r["Type"], r["StockID"]) for r in rows], [("0", "2330"), ("1", "2303"), ("2", "2002")])
        self.assertEqual({k: rows[0][k] for k in ("Qty", "UnQty", "Rent", "free1", "free2")},
                         {"Qty": "3000", "UnQty": "500", "Rent": "0", "free1": "0", "free2": "0"})
        self.assertEqual(rows[1], {"Type": "1", "TDate": "20261216", "StockID": "2303", "StockName": "",
                                   "Price": "50", "Qty": "1000", "Rent": "20000", "UnQty": "0", "UnRent": "0",
                                   "free1": "30000", "free2": "0", "unfree1": "0", "unfree2": "0",
                                   "Retio": "166.67"})
        self.assertEqual({k: rows[2][k] for k in ("Price", "Qty", "UnQty", "Rent", "free1", "free2", "Retio")},
                         {"Price": "25", "Qty": "2000", "UnQty": "500", "Rent": "33750", "free1": "0",
                          "free2": "37500", "Retio": "190.00"})
        (credit,) = self.rows("eCredit", SHORT)
        self.assertEqual(credit, {"Info0": "179.63", "Info1": "4970000", "Info2": "2962500"})
        # Another account has no position and its whole lines.
        other = b"u0=acct-2&u1=9A&u2=pw"
        self.assertEqual(self.rows("ePositionlist", other), [])
        self.assertEqual(self.rows("eCredit", other), [{"Info0": "0.00", "Info1": "5000000", "Info2": "3000000"}])

    def test_inventory_summary(self):
        self.trade()
        rows = self.rows("S0013", b"u0=acct-1&u1=A123456789&u2=pw")
        self.assertEqual(rows, [{
            "STK_NO": "2330", "STOCK_TYPE": "0", "LAVE_STOCK_NOS": "2500", "PRICE_AVG": "607.25",
            "PAYMENT_T": "1821738", "RECEIPT": "304646", "INCOME": "12908", "INCOMERATE": "0.71", "MPRICE": "612"}])
        self.assertEqual(self.rows("S0013", b"u0=acct-2&u1=A123456789&u2=pw"), [])

    def test_offerings_are_listed_subscribed_and_queried(self):
        dates = {"Date%d" % i: "2026121%d" % (3 + i) for i in range(1, 7)}
        self.control("offering", StockID="6901", StockName="\u65b0\u80a1", StockType="1", Price1="5025",
                     Price2="5500", Qty1="1000", Qty2="20", BrokerID="9A00", BrokerName="\u5238\u5546", **dates)
        self.control("offering", StockID="6902", StockName="B", closed="1")
        listed = self.rows("eListUnderwriting", b"")
        self.assertEqual([list(r) for r in listed], [list(broker_holdings.OFFERING_ATTRIBUTES)] * 2)
        self.assertEqual(listed[0], dict({"StockID": "6901", "StockName": "\u65b0\u80a1", "StockType": "1",
                                          "Price1": "5025", "Price2": "5500", "Qty1": "1000", "Qty2": "20",
                                          "BrokerID": "9A00", "BrokerName": "\u5238\u5546"}, **dates))
        query = lambda: [(r["StockID"], r["Price"], r["Status"], r["Msg"])  # noqa: E731
                         for r in self.rows("eQueryUnderwriting", SHORT)]
        self.assertEqual(query(), [("6901", "50.25", "", ""), ("6902", "", "7", "")])
        self.assertEqual(list(self.rows("eQueryUnderwriting", SHORT)[0]), list(broker_holdings.QUERY_ATTRIBUTES))

        order = lambda stock, lots: form(FULL, b"p0=%s&p1=%s&p2=&ca0=5&ca1=1&ca2=x" % (stock, lots))  # noqa: E731
        self.assertEqual(self.rows("eOrderUnderwriting", order(b"6901", b"1")), [])
        refusals = [(b"6901", b"1", "U02"), (b"6902", b"1", "U03"), (b"9999", b"1", "U01"), (b"6901", b"0", "U02")]
        for stock, lots, code in refusals:
            with self.subTest(stock=stock, lots=lots):
                self.assertEqual(self.error("eOrderUnderwriting", order(stock, lots))[0], code)
        self.assertEqual(query(), [("6901", "50.25", "10", ""), ("6902", "", "7", "")])
        # Another account has not subscribed; a closed offering keeps the subscription.
        self.assertEqual(self.rows("eQueryUnderwriting", b"u0=acct-2&u1=9A&u2=pw")[0]["Status"], "")
        self.control("offering", StockID="6901", closed="1")
        self.assertEqual(query()[0], ("6901", "50.25", "10", "\u5df2\u622a\u6b62"))
        self.control("offering", StockID="6903")
        self.assertEqual(self.error("eOrderUnderwriting", order(b"6903", b"x")), ("U04", "\u7533\u8cfc\u5f35\u6578\u932f\u8aa4"))
        self.control("clear")
        self.assertEqual(self.rows("eListUnderwriting", b""), [])

    def test_bad_set_up_is_refused(self):
        for cmd, query in (("holding", {"u0": "a", "qty": "1"}), ("holding", {"u0": "a", "stock": "1", "qty": "x"}),
                           ("holding", {"u0": "a", "stock": "1", "qty": "1", "price": "p"}),
                           ("offering", {"StockName": "x"})):
            with self.subTest(cmd=cmd, query=query):
                status, _, _, _ = self.exchange(("POST /_peer/%s?%s HTTP/1.0\r\nContent-Length: 0\r\n\r\n"
                                                 % (cmd, urllib.parse.urlencode(query))).encode())
                self.assertEqual(status, 400)


if __name__ == "__main__":
    unittest.main()


def reply_lines(body):
    """The trading pages' reply: (kind, {key: bytes}) per line."""
    out = []
    for text in body.decode("ascii").splitlines():
        fields = text.split("\t")
        values = {}
        for field in fields[1:]:
            key, _, value = field.partition("=")
            values[key] = urllib.parse.unquote_to_bytes(value)
        out.append((fields[0], values))
    return out


def of_kind(lines, kind):
    return [values for k, values in lines if k == kind]


def login_form(login_id=b"A123456789", pwd=b"pw1", kind=b"0", bid=b"9801"):
    return b"service=TS01&flag=1&kind=" + kind + b"&bid=" + bid + b"&id=" + login_id + b"&pwd=" + pwd


class TradingPagesTest(BrokerClient, peer_test.PeerTestCase):
    PEER_ARGS = BrokerClient.PEER_ARGS + ["--feed", "127.0.0.1:7001"]

    def setUp(self):
        super().setUp()
        self.control("tradeuser", id="A123456789", pwd="pw1", bid="9801", tradeid="A123456789")
        self.control("tradeaccount", user="A123456789", Type="1", AID="98010001234", Name="王小明",
                     ID="A123456789", SFID="S0001", NeedNewPWD="Y", CAID="CA01", VerifyCA="Y", Status="0")
        self.control("tradeaccount", user="A123456789", Type="2", AID="F0001", Name="王小明", ID="A123456789")

    def trading(self, page, body):
        status, _, reply, _ = self.post(page, body, base="/kr/")
        self.assertEqual(status, 200, reply)
        return reply_lines(reply)

    def test_an_account_may_name_its_message_server(self):
        self.control("tradeaccount", user="A123456789", Type="1", AID="98010005678", MsgServer="MSG1",
                     MsgAddress="127.0.0.1", MsgPort="7311")
        accounts = of_kind(self.trading("KRLogin", login_form()), "account")
        self.assertEqual(len(accounts), 3)
        self.assertNotIn("MsgServer", accounts[0])
        self.assertEqual((accounts[2]["MsgServer"], accounts[2]["MsgAddress"], accounts[2]["MsgPort"]),
                         (b"MSG1", b"127.0.0.1", b"7311"))

    def test_a_login_answers_the_accounts_quote_account_and_extras(self):
        self.control("tradelogin", Key="QK1", PullFreq="1:5,2:10", auth0="TSE:20240101:20261231:1,OTC",
                     help="Main|http://help.test/a", xml="<Login><Notice>公告</Notice></Login>",
                     **{"ca1.inuse": "1", "ca1.plugin": "TestCA", "ca1.notice": "請更新"})
        lines = self.trading("KRLogin", login_form())
        self.assertEqual(of_kind(lines, "result")[0]["code"], b"0")
        login = of_kind(lines, "login")[0]
        self.assertEqual((login["code"], login["tradeid"]), (b"0", b"A123456789"))
        accounts = of_kind(lines, "account")
        self.assertEqual(len(accounts), 2)
        self.assertEqual(list(k for k, _ in lines if k == "account"), ["account", "account"])
        first = [kv for kind, kv in lines if kind == "account"][0]
        self.assertEqual(list(first.keys()), list(broker_trading.LOGIN_ATTRIBUTES))
        self.assertEqual(first["Name"].decode("cp950"), "王小明")
        self.assertEqual((first["NeedNewPWD"], first["Type"], first["AID"]), (b"Y", b"1", b"98010001234"))
        self.assertEqual(accounts[1]["NeedNewPWD"], b"N")
        quote = of_kind(lines, "quote")[0]
        self.assertEqual((quote["RTServer"], quote["RTPort"], quote["Key"], quote["PullFreq"]),
                         (b"127.0.0.1", b"7001", b"QK1", b"1:5,2:10"))
        auth = of_kind(lines, "auth")
        self.assertEqual([(a["kind"], a["id"], a["valid"]) for a in auth], [(b"0", b"TSE", b"1"), (b"0", b"OTC", b"1")])
        self.assertEqual(of_kind(lines, "help")[0]["path"], b"http://help.test/a")
        self.assertEqual(of_kind(lines, "xml")[0]["text"].decode("cp950"), "<Login><Notice>公告</Notice></Login>")
        ca = of_kind(lines, "ca")[0]
        self.assertEqual((ca["kind"], ca["plugin"], ca["notice"].decode("cp950")), (b"1", b"TestCA", "請更新"))
        # What the page received is recorded.
        rec = self.last()
        self.assertEqual((rec["base"], rec["page"], rec["answer"], rec["v.kind"]), (b"kr", b"KRLogin", b"trading", b"0"))

    def test_refused_logins(self):
        self.control("tradeuser", id="F0009", pwd="pw9", kind="2")
        cases = [(login_form(pwd=b"bad"), b"L02"),
                 (login_form(login_id=b"NOBODY"), b"L01"),
                 (login_form(login_id=b""), b"L01"),
                 (login_form(bid=b"9999"), b"L03"),
                 (login_form(login_id=b"F0009", pwd=b"pw9", kind=b"1"), b"L01")]
        for body, code in cases:
            lines = self.trading("KRLogin", body)
            login = of_kind(lines, "login")[0]
            self.assertEqual((login["code"], login["errcode"]), (b"1", code), body)
            self.assertFalse(of_kind(lines, "account"))
        login = of_kind(self.trading("KRLogin", login_form(login_id=b"F0009", pwd=b"pw9", kind=b"2")), "login")[0]
        self.assertEqual(login["code"], b"0")
        # With branches set up, the form's branch must be one of them.
        self.control("branch", code="9802", name="台中")
        body = login_form(login_id=b"F0009", pwd=b"pw9", kind=b"2", bid=b"9801")
        self.assertEqual(of_kind(self.trading("KRLogin", body), "login")[0]["errcode"], b"L03")
        body = login_form(login_id=b"F0009", pwd=b"pw9", kind=b"2", bid=b"9802")
        self.assertEqual(of_kind(self.trading("KRLogin", body), "login")[0]["code"], b"0")

    def test_logout_and_password_change(self):
        lines = self.trading("KRLogout", b"service=TS01&tradeid=A123456789")
        self.assertEqual(of_kind(lines, "result")[0]["errcode"], b"L04")
        self.trading("KRLogin", login_form())
        self.assertIn(b"logged_in=1", self.control("tradestate"))
        lines = self.trading("KRLogout", b"service=TS01&flag=1&kind=0&bid=9801&id=A123456789&tradeid=A123456789")
        self.assertEqual(of_kind(lines, "result")[0]["code"], b"0")
        self.assertIn(b"logged_in=0", self.control("tradestate"))

        change = of_kind(self.trading("KRChangePwd", b"service=TS01&tradeid=A123456789&old=bad&new=pw2"),
                         "changepwd")[0]
        self.assertEqual((change["code"], change["errcode"]), (b"1", b"P01"))
        change = of_kind(self.trading("KRChangePwd", b"service=TS01&tradeid=A123456789&old=pw1&new=pw2"),
                         "changepwd")[0]
        self.assertEqual(change["code"], b"0")
        self.assertEqual(of_kind(self.trading("KRLogin", login_form()), "login")[0]["code"], b"1")
        lines = self.trading("KRLogin", login_form(pwd=b"pw2"))
        self.assertEqual(of_kind(lines, "login")[0]["code"], b"0")
        # The change also ends the forced change of the accounts.
        self.assertEqual(of_kind(lines, "account")[0]["NeedNewPWD"], b"N")

    def test_trading_dates_per_market_of_the_account_kind(self):
        self.control("tdate", market="0", date="20240230", flag="1", next="1709280000", datenext="20240301",
                     nextflag="0", last="20240229", server_time="1709270000")
        self.control("tdate", market="3", date="20240301", last="20240229")
        lines = self.trading("KRTDate", b"service=TS01&tradeid=A123456789&kind=1")
        self.assertEqual(of_kind(lines, "server")[0]["time"], b"1709270000")
        dates = of_kind(lines, "tdate")
        self.assertEqual(len(dates), 1)
        self.assertEqual((dates[0]["market"], dates[0]["date"], dates[0]["next"], dates[0]["last"]),
                         (b"0", b"20240230", b"1709280000", b"20240229"))
        dates = of_kind(self.trading("KRTDate", b"service=TS01&tradeid=A123456789&kind=2"), "tdate")
        self.assertEqual([d["market"] for d in dates], [b"3"])
        self.assertFalse(of_kind(self.trading("KRTDate", b"service=TS01&tradeid=A123456789&kind=3"), "tdate"))

    def test_a_trading_date_without_a_switch_time_switches_at_the_coming_midnight(self):
        # A real trading server always names its next switch, a time to come: never 0.
        for server_time in (1709270000, 1709308799):
            self.control("tdate", market="0", date="20240301", next="0", datenext="20240304", last="20240229",
                         server_time=str(server_time))
            lines = self.trading("KRTDate", b"service=TS01&tradeid=A123456789&kind=1")
            switch = int(of_kind(lines, "tdate")[0]["next"])
            day = time.localtime(server_time)
            self.assertGreater(switch, server_time)
            self.assertLessEqual(switch - server_time, 86400)
            self.assertEqual(time.localtime(switch)[3:6], (0, 0, 0))
            self.assertNotEqual(time.localtime(switch)[:3], day[:3])

    def test_trading_pages_take_queued_replies_and_refuse_other_methods(self):
        self.control("queue", page="KRLogin", body="result\tcode=-5\n")
        lines = self.trading("KRLogin", login_form())
        self.assertEqual(lines, [("result", {"code": b"-5"})])
        status, _, _, _ = self.exchange(b"GET /kr/KRLogin.aspx HTTP/1.0\r\n\r\n")
        self.assertEqual(status, 405)
        status, _, _, _ = self.post("KRNothing", b"", base="/kr/")
        self.assertEqual(status, 404)

    def test_bad_set_up_is_refused(self):
        status, _, body, _ = self.exchange(b"POST /_peer/tradeaccount?user=nobody HTTP/1.0\r\nContent-Length: 0\r\n\r\n")
        self.assertEqual(status, 400, body)
        status, _, body, _ = self.exchange(
            b"POST /_peer/tradeaccount?user=A123456789&Type=7 HTTP/1.0\r\nContent-Length: 0\r\n\r\n")
        self.assertEqual(status, 400, body)


class ReportStreamTest(BrokerClient, peer_test.PeerTestCase):
    """The report-stream server: records per account, streamed to subscribed connections."""

    def read_lines(self, sock, count, timeout=10):
        sock.settimeout(timeout)
        data = b""
        while data.count(b"\n") < count:
            chunk = sock.recv(4096)
            if not chunk:
                break
            data += chunk
        return data.split(b"\n")[:count]

    def test_subscribed_accounts_receive_held_appended_and_resent_records(self):
        self.assertEqual(self.control("report", account="A1", record="order one"), b"1")
        sock = socket.create_connection(("127.0.0.1", self.ports["report_port"]))
        try:
            sock.sendall(b"SUB A1\n")      # before the greeting: ignored
            sock.sendall(b"HELLO k-1\nSUB A1\n")
            self.assertEqual(self.read_lines(sock, 1), [b"REC A1 1 order one"])
            self.assertEqual(self.control("report", account="B2", record="other"), b"1")
            self.assertEqual(self.control("report", account="A1", record="order two"), b"2")
            self.assertEqual(self.control("report", account="A1", number="1", record="order 1 cx"), b"1")
            self.assertEqual(self.control("report", account="A1", number="2"), b"2")
            self.assertEqual(self.read_lines(sock, 3),
                             [b"REC A1 2 order two", b"REC A1 1 order 1 cx", b"REC A1 2 order two"])
            state = self.control("reportstate").decode()
            self.assertIn("client hello=1 key=k-1 subs=A1\n", state)
            self.assertIn("account A1 records=2\n", state)
            self.control("reportreset", account="A1")
            self.assertEqual(self.read_lines(sock, 1), [b"RESET A1"])
        finally:
            sock.close()

    def test_bad_report_requests(self):
        for query in ({"account": "A1"}, {"record": "x"}, {"account": "A 1", "record": "x"},
                      {"account": "A1", "number": "9", "record": "x"}):
            with self.subTest(query=query):
                status, _, _, _ = self.exchange(("POST /_peer/report?%s HTTP/1.0\r\nContent-Length: 0\r\n\r\n"
                                                 % urllib.parse.urlencode(query)).encode())
                self.assertEqual(status, 400)


ALTERNATE = b"u0=acct-1&u1=A123456789&u2=pw"


def futures_order_form(commodity=b"TXF", side=b"B", quantity=b"2", user=FULL):
    return form(user, b"p0=R1&p1=0&p2=" + commodity + b"&p3=" + side + b"&p4=" + quantity +
                b"&p5=17000.000000&p6=L&p7=0&p8=R", SIGN)


class MarketAccountClient(BrokerClient):
    """A market account's pages at PAGE_BASE, answered by the account, at a fixed server time."""

    PEER_ARGS = BrokerClient.PEER_ARGS + ["--server-time", "2026/12/16 09:05:00"]
    PAGE_BASE = "/web/stock/"

    def rows(self, page, body):
        status, _, reply, _ = self.post(page, body, base=self.PAGE_BASE)
        self.assertEqual(status, 200)
        self.assertEqual(self.last()["answer"], b"account", self.last().get("form_error"))
        root = xml_of(reply)
        self.assertIsNone(root.find("Error"))
        return root.findall("Data/Row")

    def attrs(self, page, body):
        return [row.attrib for row in self.rows(page, body)]


class FuturesAccountTest(MarketAccountClient, peer_test.PeerTestCase):
    """The futures account: efOrder places, efQueryOrder lists, efModifyOrder reduces and
    efMultiCancelOrder cancels; reserved orders; equity; withdrawals."""

    PAGE_BASE = "/web/stock/"

    def test_an_order_is_listed_reduced_and_cancelled(self):
        self.assertEqual(self.attrs("efOrder", futures_order_form()),
                         [{"TDate": "20261216", "OID": "20261216F00001", "OrderNo": "F0001", "Type": "2"}])
        (row,) = self.rows("efQueryOrder", b"u0=acct-1&p0=0")
        self.assertEqual([k for k in row.attrib], list(broker_futures.QUERY_ATTRIBUTES))
        self.assertEqual({k: row.get(k) for k in ("CommID", "BS", "Qoriginal", "Qcurrent", "State", "Cond",
                                                    "CreatTime", "OrgID")},
                         {"CommID": "TXF", "BS": "B", "Qoriginal": "2", "Qcurrent": "2", "State": "30", "Cond": "R",
                          "CreatTime": "20261216 090500", "OrgID": "20261216F00001"})
        reduced = self.attrs("efModifyOrder", form(FULL, b"p0=0&p1=F0001&p2=x&p3=y&p4=1", SIGN))
        self.assertEqual(reduced[0]["OrderNo"], "F0001")
        self.assertEqual(self.attrs("efModifyOrder", form(FULL, b"p0=0&p1=F0001&p2=x&p3=y&p4=1", SIGN)),
                         [{"ErrCode": "M01", "ErrMsg": "\u59d4\u8a17\u53e3\u6578\u932f\u8aa4"}])
        cancelled = self.attrs("efMultiCancelOrder", form(ALTERNATE, b"p0=2&p1=F0001|b|c|d|e&p2=F0009|b|c|d|e", SIGN))
        self.assertEqual(cancelled[0]["OrderNo"], "F0001")
        self.assertEqual(cancelled[1], {"ErrCode": "C01", "ErrMsg": "\u67e5\u7121\u6b64\u59d4\u8a17"})
        (row,) = self.rows("efQueryOrder", b"u0=acct-1&p0=0")
        self.assertEqual((row.get("Qcurrent"), row.get("State"), row.get("CanCancel")), ("0", "99", "N"))

    def test_refusals_and_reserved_orders(self):
        status, _, reply, _ = self.post("efOrder", futures_order_form(quantity=b"0"))
        self.assertEqual(xml_of(reply).find("Error").get("Code"), "F03")
        self.control("session", open="0")
        self.assertEqual(self.attrs("efOrder", futures_order_form())[0]["Type"], "1")
        self.control("session", open="1")
        self.assertEqual(self.rows("efQueryOrder", b"u0=acct-1&p0=0"), [])
        (row,) = self.rows("efQueryPreOrder", b"u0=acct-1&p0=0")
        self.assertEqual(row.get("Qty"), "2")
        self.assertEqual(self.attrs("efModifyPreOrder", form(ALTERNATE, b"p0=0&p1=F0001&p2=x&p3=5", SIGN))[0]["OID"],
                         "20261216F00001")
        self.assertEqual(self.rows("efQueryPreOrder", b"u0=acct-1&p0=0")[0].get("Qty"), "5")
        multi = self.attrs("efMultiOrder", form(FULL, b"p0=2&p1=a|0|TXO|x|S|1|1.000000|L|0|F||&p2=a|0||x|B|1|1.000000|L|0|R||",
                                                SIGN))
        self.assertEqual((multi[0]["OrderNo"], multi[1]["ErrCode"]), ("F0002", "F01"))

    def test_equity_and_withdrawals(self):
        (row,) = self.rows("efEquity", b"u0=acct-1&p0=TWD")
        self.assertIn("<TWD>", row.text)
        made = self.attrs("efWithdraw", form(FULL, b"p0=TWD&p1=5000&p2=B1", SIGN))
        self.assertEqual(made, [{"Code": "0000", "OID": "20261216W0001", "Amount": "5000"}])
        self.assertEqual(self.attrs("efWithdraw", form(FULL, b"p0=TWD&p1=-1&p2=B1", SIGN))[0]["ErrCode"], "W01")
        (listed,) = self.attrs("efQueryWithdraw", form(FULL, b"p0=20261201&p1=20261231", SIGN))
        self.assertEqual((listed["OID"], listed["Status"], listed["Amount"]), ("20261216W0001", "1", "5000"))
        self.assertEqual(self.attrs("efWithdrawCancel", form(FULL, b"p0=20261216W0001&p1=b&p2=c&p3=d", SIGN))[0]["OID"],
                         "20261216W0001")
        self.assertEqual(self.attrs("efWithdrawCancel", form(FULL, b"p0=20261216W0001&p1=b&p2=c&p3=d", SIGN))[0]["ErrCode"],
                         "W02")


    def fill_status(self, **query):
        status, _, _, _ = self.exchange(("POST /_peer/tfxfill?%s HTTP/1.0\r\nContent-Length: 0\r\n\r\n"
                                         % urllib.parse.urlencode(query)).encode())
        return status

    def test_fills_are_listed_by_the_match_page_and_make_the_positions(self):
        # 3 lots of TXF bought at 17000, 2 of them filled at 17010 and 17020; an options spread
        # (TXO, its second leg sold) filled once; another account's fill stays apart.
        self.post("efOrder", futures_order_form(quantity=b"3"))
        self.post("efOrder", form(FULL, b"p0=R2&p1=2&p2=TXO17000L6&p3=B&p4=1&p5=50.000000&p6=L&p7=0&p8=R"
                                  b"&p9=TXO17100L6&p10=S", SIGN))
        self.post("efOrder", futures_order_form(user=b"u0=acct-2&u1=9A&u2=pw&u3=branch"))
        self.assertEqual(self.fill_status(u0="acct-1", order="F0001", qty="1", price="17010"), 200)
        self.assertEqual(self.fill_status(u0="acct-1", order="20261216F00001", qty="1", price="17020"), 200)
        self.assertEqual(self.fill_status(u0="acct-1", order="F0002", qty="1", price="50", price2="30"), 200)
        self.assertEqual(self.fill_status(u0="acct-2", order="F0003", qty="2", price="16990"), 200)
        fills = self.attrs("efMatch", b"u0=acct-1&p0=9")
        self.assertEqual([list(f) for f in fills], [list(broker_futures.MATCH_ATTRIBUTES)] * 3)
        self.assertEqual(fills[0], {
            "TDate": "20261216", "OID": "20261216F00001", "OrderNo": "F0001", "ProductType": "0", "CommID": "TXF",
            "BS": "B", "PriceMatch": "17010", "QtyMatch": "1", "CommID2": "", "BS2": "", "PriceMatch2": "",
            "QtyMatch2": "", "CreatTime": "20261216 090500", "MatchTime": "090500", "Fee": "50", "Tax": "68",
            "Source": "W"})
        self.assertEqual({k: fills[2][k] for k in ("ProductType", "CommID", "BS", "PriceMatch", "CommID2", "BS2",
                                                   "PriceMatch2", "QtyMatch2", "Fee")},
                         {"ProductType": "2", "CommID": "TXO17000L6", "BS": "B", "PriceMatch": "50",
                          "CommID2": "TXO17100L6", "BS2": "S", "PriceMatch2": "30", "QtyMatch2": "1", "Fee": "50"})
        # The order query shows what was filled; one lot is left to cancel.
        (row,) = [r for r in self.rows("efQueryOrder", b"u0=acct-1&p0=0") if r.get("OrderNo") == "F0001"]
        self.assertEqual((row.get("Qoriginal"), row.get("Qcurrent"), row.get("Qmatched"), row.get("MatchPrice")),
                         ("3", "3", "2", "17015"))
        self.assertEqual(self.fill_status(u0="acct-1", order="F0001", qty="2", price="1"), 400)
        cancelled = self.attrs("efMultiCancelOrder", form(ALTERNATE, b"p0=1&p1=F0001|b|c|d|e", SIGN))
        self.assertEqual(cancelled[0]["OrderNo"], "F0001")
        (row,) = [r for r in self.rows("efQueryOrder", b"u0=acct-1&p0=0") if r.get("OrderNo") == "F0001"]
        self.assertEqual((row.get("Qcurrent"), row.get("Qmatched"), row.get("CanCancel")), ("2", "2", "N"))
        # Positions: 2 TXF at 17015 gaining at the last price, the spread of one lot.
        positions = self.attrs("efPosition", b"u0=acct-1&p0=20261216&p1=9")
        self.assertEqual([list(p) for p in positions], [list(broker_futures.POSITION_ATTRIBUTES)] * 2)
        self.assertEqual(positions[0], {"ProductType": "0", "CommID": "TXF", "BS": "B", "CommID2": "", "BS2": "",
                                        "Qty": "2", "AvgPrice": "17015", "Gain": "2000", "RefPrice": "17020",
                                        "TDate": "20261216"})
        self.assertEqual({k: positions[1][k] for k in ("CommID", "BS", "CommID2", "BS2", "Qty", "AvgPrice")},
                         {"CommID": "TXO17000L6", "BS": "B", "CommID2": "TXO17100L6", "BS2": "S", "Qty": "1",
                          "AvgPrice": "50"})
        # A sale of the other account's lots nets them out: no position left there.
        self.post("efOrder", futures_order_form(side=b"S", user=b"u0=acct-2&u1=9A&u2=pw&u3=branch"))
        self.assertEqual(self.fill_status(u0="acct-2", order="F0004", qty="2", price="17000"), 200)
        self.assertEqual(self.attrs("efPosition", b"u0=acct-2&p0=20261216&p1=9"), [])
        self.assertEqual(len(self.attrs("efMatch", b"u0=acct-2&p0=9")), 2)

    def test_an_order_placed_through_the_control_page_is_listed_and_filled(self):
        self.assertEqual(self.control("tfxorder", u0="acct-1", product="0", commodity="TXFL6", side="S", qty="2",
                                      price="23000"), b"F0001")
        self.assertEqual(self.fill_status(u0="acct-1", order="F0001", qty="2", price="23010"), 200)
        (row,) = self.attrs("efQueryOrder", b"u0=acct-1&p0=0")
        self.assertEqual((row["CommID"], row["BS"], row["Qoriginal"], row["Qmatched"]), ("TXFL6", "S", "2", "2"))
        (fill,) = self.attrs("efMatch", b"u0=acct-1&p0=8")
        self.assertEqual((fill["CommID"], fill["BS"], fill["PriceMatch"], fill["QtyMatch"]), ("TXFL6", "S", "23010", "2"))
        status, _, body, _ = self.exchange(b"POST /_peer/tfxorder?u0=acct-1&commodity=TXF&side=X&qty=1 HTTP/1.0\r\n"
                                           b"Content-Length: 0\r\n\r\n")
        self.assertEqual(status, 400, body)

    def test_bad_fills_are_refused(self):
        self.post("efOrder", futures_order_form())
        for query in ({"order": "F0009", "qty": "1", "price": "1"}, {"order": "F0001", "qty": "3", "price": "1"},
                      {"order": "F0001", "qty": "x", "price": "1"}, {"order": "F0001", "qty": "1", "price": "p"}):
            self.assertEqual(self.fill_status(u0="acct-1", **query), 400, query)
        self.assertEqual(self.attrs("efMatch", b"u0=acct-1&p0=9"), [])



def hk_order_form(stock=b"0700", side=b"B", quantity=b"400", user=b"acct-1"):
    """An eHKOrder form: reference, TT, stock, side, quantity, currency, price type, price, 5."""
    values = [b"R1", b"0", stock, side, quantity, b"HKD", b"L", b"320.000000", b"5"]
    return form(b"u0=" + user + b"&u1=&u2=9A&u3=pw", broker_forms.make_stamp(user, KEY),
                b"&".join(b"p%d=%s" % (i, v) for i, v in enumerate(values)), SIGN)


class HongKongAccountTest(MarketAccountClient, peer_test.PeerTestCase):
    """The Hong Kong account: eHKOrder places, the order queries list, the multi-cancel pages cancel."""

    PAGE_BASE = "/web/hk/"

    def test_an_order_is_listed_and_cancelled(self):
        self.assertEqual(self.attrs("eHKOrder", hk_order_form()),
                         [{"TDate": "20261216", "OID": "20261216H00001", "OrderNo": "H0001", "Type": "2"}])
        (row,) = self.rows("eHKMergeQueryOrder", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual(list(row.attrib), list(broker_hongkong.MERGE_ATTRIBUTES))
        self.assertEqual({k: row.get(k) for k in ("StockID", "BS", "Qoriginal", "Qcurrent", "State", "Currency",
                                                    "CreateTime", "IsPreOrder", "Price")},
                         {"StockID": "0700.HK", "BS": "B", "Qoriginal": "400", "Qcurrent": "400", "State": "30",
                          "Currency": "HKD", "CreateTime": "2026/12/16 09:05:00", "IsPreOrder": "N",
                          "Price": "320.000000"})
        (day,) = self.rows("eHKQueryOrder", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual(list(day.attrib), list(broker_hongkong.DAY_ATTRIBUTES))
        self.assertEqual(self.rows("eHKQueryPreOrder", self.hk_body(b"p0=0&p1=-1")), [])
        (his,) = self.rows("eHKQueryHisOrder", self.hk_body(b"p0=0&p1=20261201&p2=20261231&p3=1"))
        self.assertEqual(list(his.attrib), list(broker_hongkong.HISTORY_ATTRIBUTES))
        self.assertEqual(self.rows("eHKQueryHisOrder", self.hk_body(b"p0=0&p1=20261217&p2=20261231&p3=1")), [])
        group = lambda name: b"|".join([name] + [b"x"] * 6 + [b"5", b"y", b"z"])  # noqa: E731
        cancelled = self.attrs("eHKMultiCancelOrder",
                               form(b"u0=acct-1&u1=&u2=9A&u3=pw", broker_forms.make_stamp(b"acct-1", KEY),
                                    b"p0=2&p1=" + group(b"H0001") + b"&p2=" + group(b"H0009"), SIGN))
        self.assertEqual(cancelled[0]["OrderNo"], "H0001")
        self.assertEqual(cancelled[1]["ErrCode"], "C01")
        (row,) = self.rows("eHKMergeQueryOrder", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual((row.get("Qcurrent"), row.get("State"), row.get("CanCancel")), ("0", "99", "N"))
        # Another account sees nothing.
        self.assertEqual(self.rows("eHKMergeQueryOrder", self.hk_body(b"p0=0&p1=-1", user=b"acct-2")), [])

    def test_an_order_placed_through_the_control_page_is_listed_and_filled(self):
        self.assertEqual(self.control("hkorder", u0="acct-1", stock="0700", side="S", qty="300", price="321.5"),
                         b"H0001")
        self.assertEqual(self.control("hkfill", u0="acct-1", order="H0001", qty="100", price="321.5"), b"ok")
        (row,) = self.rows("eHKMergeQueryOrder", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual({k: row.get(k) for k in ("StockID", "BS", "Qoriginal", "Qmatched", "Currency", "Price",
                                                    "IsPreOrder")},
                         {"StockID": "0700.HK", "BS": "S", "Qoriginal": "300", "Qmatched": "100", "Currency": "HKD",
                          "Price": "321.5", "IsPreOrder": "N"})
        status, _, body, _ = self.exchange(b"POST /_peer/hkorder?u0=acct-1&stock=0700&side=X&qty=1 HTTP/1.0\r\n"
                                           b"Content-Length: 0\r\n\r\n")
        self.assertEqual(status, 400, body)

    def test_refusals_and_reserved_orders(self):
        for what, body, code in [("stock", hk_order_form(stock=b" "), "H01"), ("side", hk_order_form(side=b"1"), "H02"),
                                 ("quantity", hk_order_form(quantity=b"-4"), "H03")]:
            with self.subTest(what):
                status, _, reply, _ = self.post("eHKOrder", body, base="/web/hk/")
                self.assertEqual(xml_of(reply).find("Error").get("Code"), code)
        self.control("session", open="0")
        self.assertEqual(self.attrs("eHKOrder", hk_order_form())[0]["Type"], "1")
        self.control("session", open="1")
        self.assertEqual(self.rows("eHKQueryOrder", self.hk_body(b"p0=0&p1=-1")), [])
        (pre,) = self.rows("eHKQueryPreOrder", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual(list(pre.attrib), list(broker_hongkong.PREORDER_ATTRIBUTES))
        self.assertEqual((pre.get("State"), pre.get("CanCancelPreDelete")), ("0", "Y"))
        (merged,) = self.rows("eHKMergeQueryOrder", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual(merged.get("IsPreOrder"), "Y")
        group = b"|".join([b"20261216H00001"] + [b"x"] * 7 + [b"y"])
        (done,) = self.attrs("eHKMultiCancelPreOrder",
                             form(b"u0=acct-1&u1=&u2=9A&u3=pw", broker_forms.make_stamp(b"acct-1", KEY),
                                  b"p0=1&p1=" + group, SIGN))
        self.assertEqual(done, {"TDate": "20261216", "OID": "20261216H00001", "OrderNo": "H0001"})
        lines = self.control("hongkong").decode("ascii").splitlines()
        self.assertEqual(len(lines), 1)
        self.assertIn("State=99", lines[0])

    def test_fills_are_listed_by_the_fill_page_and_leave_only_the_rest_to_cancel(self):
        self.attrs("eHKOrder", hk_order_form(quantity=b"1000"))
        self.assertEqual(self.rows("eHKMatch", self.hk_body(b"p0=0&p1=-1")), [])
        self.control("hkfill", u0="acct-1", order="H0001", qty="400", price="320.2")
        self.control("hkfill", u0="acct-1", order="20261216H00001", qty="100", price="321")
        # Beyond what is open, an unknown order, another account's order, a bad price: refused.
        for query in ({"order": "H0001", "qty": "501"}, {"order": "H0009", "qty": "1"},
                      {"order": "H0001", "qty": "1", "price": "x"}, {"order": "H0001", "qty": "1", "u0": "acct-2"}):
            with self.subTest(query=query):
                args = dict({"u0": "acct-1", "price": "320"}, **query)
                status, _, _, _ = self.exchange(("POST /_peer/hkfill?%s HTTP/1.0\r\nContent-Length: 0\r\n\r\n"
                                                 % urllib.parse.urlencode(args)).encode())
                self.assertEqual(status, 400)
        fills = self.rows("eHKMatch", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual([list(f.attrib) for f in fills], [list(broker_hongkong.MATCH_ATTRIBUTES)] * 2)
        self.assertEqual([(f.get("OrderNo"), f.get("Qmatched"), f.get("Price"), f.get("Fee"), f.get("Currency"),
                           f.get("MatchTime"), f.get("CreateTime")) for f in fills],
                         [("H0001", "400", "320.2", "102.46", "HKD", "09050000", "2026/12/16 09:05:00"),
                          ("H0001", "100", "321", "25.68", "HKD", "09050000", "2026/12/16 09:05:00")])
        self.assertEqual(self.rows("eHKMatch", self.hk_body(b"p0=0&p1=-1", user=b"acct-2")), [])
        (day,) = self.rows("eHKQueryOrder", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual((day.get("Qmatched"), day.get("Qcurrent"), day.get("Qnext"), day.get("AvgPrice"),
                          day.get("State"), day.get("CanCancel")), ("500", "1000", "1000", "320.36", "30", "Y"))
        # A cancel takes what is left; the fills stay.
        group = b"|".join([b"H0001"] + [b"x"] * 6 + [b"5", b"y", b"z"])
        (cancelled,) = self.attrs("eHKMultiCancelOrder",
                                  form(b"u0=acct-1&u1=&u2=9A&u3=pw", broker_forms.make_stamp(b"acct-1", KEY),
                                       b"p0=1&p1=" + group, SIGN))
        self.assertEqual(cancelled["OrderNo"], "H0001")
        (day,) = self.rows("eHKQueryOrder", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual((day.get("Qmatched"), day.get("Qcurrent"), day.get("Qnext"), day.get("State"),
                          day.get("CanCancel")), ("500", "500", "500", "99", "N"))
        self.assertEqual(len(self.rows("eHKMatch", self.hk_body(b"p0=0&p1=-1"))), 2)
        # A filled order has nothing to cancel.
        self.attrs("eHKOrder", hk_order_form(quantity=b"200"))
        self.control("hkfill", u0="acct-1", order="H0002", qty="200", price="320")
        (refused,) = self.attrs("eHKMultiCancelOrder",
                                form(b"u0=acct-1&u1=&u2=9A&u3=pw", broker_forms.make_stamp(b"acct-1", KEY),
                                     b"p0=1&p1=" + group.replace(b"H0001", b"H0002"), SIGN))
        self.assertEqual(refused["ErrCode"], "C02")

    def test_the_fills_of_a_span_of_dates_are_listed_by_the_history_and_statement_pages(self):
        self.attrs("eHKOrder", hk_order_form(quantity=b"1000"))
        self.control("hkfill", u0="acct-1", order="H0001", qty="400", price="320.2")
        self.control("hkfill", u0="acct-1", order="H0001", qty="100", price="321")
        cases = [
            # page, form values, fills listed
            ("eHKHisMatch", b"p0=0&p1=20261210&p2=20261216&p3=1", 2),
            ("eHKHisMatch", b"p0=0&p1=&p2=&p3=1", 2),
            ("eHKHisMatch", b"p0=0&p1=20261217&p2=20261220&p3=1", 0),
            ("eHKTrans", b"p0=20261216&p1=20261216", 2),
            ("eHKTrans", b"p0=20261201&p1=20261215", 0),
        ]
        for page, values, count in cases:
            with self.subTest(page=page, values=values):
                self.assertEqual(len(self.rows(page, self.hk_body(values))), count)
        history = self.rows("eHKHisMatch", self.hk_body(b"p0=0&p1=20261216&p2=20261216&p3=1"))
        self.assertEqual([list(f.attrib) for f in history], [list(broker_hongkong.HISTORY_MATCH_ATTRIBUTES)] * 2)
        self.assertEqual([(f.get("OrderNo"), f.get("Qmatched"), f.get("Price"), f.get("TDate")) for f in history],
                         [("H0001", "400", "320.2", "20261216"), ("H0001", "100", "321", "20261216")])
        trans = self.rows("eHKTrans", self.hk_body(b"p0=20261216&p1=20261216"))
        self.assertEqual([list(t.attrib) for t in trans], [list(broker_hongkong.TRANS_ATTRIBUTES)] * 2)
        # A buy pays its fee and the charges: the net is the amount, the fee and the charges.
        self.assertEqual([(t.get("StockID"), t.get("BS"), t.get("Qty"), t.get("Amount"), t.get("Fee1"), t.get("Net"),
                           t.get("TDate"), t.get("AccDate"), t.get("Currency")) for t in trans],
                         [("0700.HK", "B", "400", "128080.00", "102.46", "128324.72", "20261216", "20261218", "HKD"),
                          ("0700.HK", "B", "100", "32100.00", "25.68", "32163.36", "20261216", "20261218", "HKD")])
        # No processing fee, the trading fee, the clearing fee (2.00 at least), no remittance fee,
        # the transaction levy and the stamp duty in whole dollars.
        self.assertEqual([tuple(t.get("Fee%d" % i) for i in range(2, 8)) for t in trans],
                         [("0.00", "7.24", "2.56", "0.00", "3.46", "129.00"),
                          ("0.00", "1.81", "2.00", "0.00", "0.87", "33.00")])
        self.assertEqual(self.rows("eHKTrans", self.hk_body(b"p0=20261216&p1=20261216", user=b"acct-2")), [])

    def test_a_stock_given_without_market_is_listed_with_the_pages_market(self):
        self.attrs("eHKOrder", hk_order_form(stock=b"0700"))
        self.control("hkholding", u0="acct-1", stock="0005", qty="100")
        self.control("hkholding", u0="acct-1", stock="AAPL.US", qty="10", currency="USD")
        (row,) = self.rows("eHKQueryOrder", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual(row.get("StockID"), "0700.HK")
        self.control("hkfill", u0="acct-1", order="H0001", qty="100", price="320")
        (fill,) = self.rows("eHKMatch", self.hk_body(b"p0=0&p1=-1"))
        self.assertEqual(fill.get("StockID"), "0700.HK")
        positions = self.rows("eHKRtPosition", self.hk_body(b"p0=20261216"))
        self.assertEqual([p.get("StockID") for p in positions], ["0005.HK", "AAPL.US", "0700.HK"])

    def test_a_fill_settles_two_trading_days_later(self):
        order = broker_hongkong.Order(1, b"acct-1", time.localtime(), [b"R1", b"0", b"0700", b"B", b"100", b"HKD",
                                                                         b"L", b"320"], False)
        cases = [("2026/12/16 09:05:00", b"20261218"),   # Wednesday: Friday
                 ("2026/12/17 10:00:00", b"20261221"),   # Thursday: Monday
                 ("2026/12/18 20:39:54", b"20261222")]   # Friday: Tuesday
        for when, settled in cases:
            with self.subTest(when=when):
                fill = broker_hongkong.Fill(order, 100, b"320", time.strptime(when, "%Y/%m/%d %H:%M:%S"))
                self.assertEqual(fill.settled, settled)
                self.assertEqual(dict(fill.trans_row())["AccDate"], settled)

    def test_a_pending_balance_completes_after_its_polls(self):
        self.control("hkbalance", u0="acct-1", polls="2")
        (first,) = self.attrs("eHKBankBalance", self.hk_body())
        self.assertEqual(list(first), ["Cookie"])
        (second,) = self.attrs("eHKBankBalance2", b"p0=0&p1=" + broker_forms.url_encode(first["Cookie"].encode()))
        self.assertNotEqual(second["Cookie"], first["Cookie"])
        # A cookie answers once.
        status, _, reply, _ = self.post("eHKBankBalance2", b"p0=0&p1=" + first["Cookie"].encode(), base="/web/hk/")
        self.assertEqual(xml_of(reply).find("Error").get("Code"), "B01")
        (done,) = self.attrs("eHKBankBalance2", b"p0=0&p1=" + second["Cookie"].encode())
        self.assertEqual(list(done), list(broker_hongkong.BALANCE_ATTRIBUTES))
        self.assertEqual((done["AID"], done["Currency"], done["T2"]), ("acct-1", "HKD", "0.00"))
        # A purchase filled today takes its net on its settlement day, two trading days on.
        self.attrs("eHKOrder", hk_order_form(quantity=b"100", user=b"acct-2"))
        self.control("hkfill", u0="acct-2", order="H0001", qty="100", price="320")
        (balance,) = self.attrs("eHKBankBalance", self.hk_body(user=b"acct-2"))
        self.assertEqual([balance["T%d" % i] for i in range(1, 11)], ["0.00", "-32062.27"] + ["0.00"] * 8)
        # Without polls set the balance comes at once; bank accounts and rates.
        (now,) = self.attrs("eHKBankBalance", self.hk_body(user=b"acct-2"))
        self.assertEqual(now["AID"], "acct-2")
        (bank,) = self.attrs("eHKBankID", self.hk_body())
        self.assertEqual(list(bank), list(broker_hongkong.BANK_ID_ATTRIBUTES))
        rates = self.attrs("eHKCurrencyRate", b"")
        self.assertEqual([r["Currency"] for r in rates], ["USD", "CNY", "JPY"])
        self.assertEqual(rates[0]["RATE"], "7.80000")

    def test_a_withdrawal_is_applied_listed_cancelled_and_kept_in_the_history(self):
        stamp = broker_forms.make_stamp(b"acct-1", KEY)
        (applied,) = self.attrs("eHKWithdraw", form(b"u0=acct-1", stamp, b"p0=100.00&p1=HKD&p2=20240308", SIGN))
        self.assertEqual((applied["Code"], applied["OID"], applied["Amount"]), ("0", "1", "100.00"))
        status, _, reply, _ = self.post("eHKWithdraw", form(b"u0=acct-1", stamp, b"p0=-5&p1=HKD&p2=20240308", SIGN),
                                        base=self.PAGE_BASE)
        self.assertEqual(xml_of(reply).find("Error").get("Code"), "W01")
        (listed,) = self.attrs("eHKQueryWithdraw", self.hk_body())
        self.assertEqual(list(listed), list(broker_withdrawals.QUERY_ATTRIBUTES))
        self.assertEqual((listed["OID"], listed["Currency"], listed["Amount"], listed["Action"]),
                         ("1", "HKD", "100.00", "1"))
        self.assertEqual(self.attrs("eHKQueryWithdraw", self.hk_body(user=b"acct-2")), [])
        (cancelled,) = self.attrs("eHKWithdrawCancel",
                                  form(b"u0=acct-1", stamp, b"p0=1&p1=HKD&p2=20240308&p3=WD&p4=W1", SIGN))
        self.assertEqual(cancelled["OID"], "1")
        (listed,) = self.attrs("eHKQueryWithdraw", self.hk_body())
        self.assertEqual(listed["Action"], "0")
        (past,) = self.attrs("eHKQueryHisWithdraw", self.hk_body(b"p0=20240301&p1=20240308"))
        self.assertEqual(list(past), list(broker_withdrawals.HISTORY_ATTRIBUTES))
        self.assertEqual(self.attrs("eHKQueryHisWithdraw", self.hk_body(b"p0=20240309&p1=20240310")), [])
        # Without a date (0) the application is dated the peer's day.
        self.attrs("eHKWithdraw", form(b"u0=acct-1", stamp, b"p0=50.00&p1=HKD&p2=0", SIGN))
        today = b"20261216"
        (dated,) = self.attrs("eHKQueryHisWithdraw", self.hk_body(b"p0=" + today + b"&p1=" + today))
        self.assertEqual((dated["OID"], dated["TDate"]), ("2", today.decode()))


class HongKongPositionsTest(MarketAccountClient, peer_test.PeerTestCase):
    """eHKRtPosition: a Row per stock held before today or ordered today by the Hong Kong account."""

    PAGE_BASE = "/web/hk/"

    def positions(self, user=b"acct-1"):
        return [(r["StockID"], r["QtyInfo1"], r["QtyInfo2"], r["QtyInfo3"], r["QtyInfo4"], r["QtyInfo5"],
                 r["Currency"]) for r in self.attrs("eHKRtPosition", self.hk_body(b"p0=20261216", user=user))]

    def test_holdings_and_the_days_orders_and_fills_make_the_positions(self):
        self.assertEqual(self.positions(), [])
        self.control("hkholding", u0="acct-1", stock="00700.HK", qty="1000")
        self.control("hkholding", u0="acct-1", stock="AAPL.US", qty="10", currency="USD")
        self.control("hkholding", u0="acct-2", stock="00005.HK", qty="400")
        (row,) = self.rows("eHKRtPosition", self.hk_body(b"p0=20261216"))[:1]
        self.assertEqual(list(row.attrib), list(broker_hkpositions.ATTRIBUTES))
        # A sale of the held stock named without its suffix, a purchase of another, half filled; a
        # cancelled order counts no more; reserved orders are not today's.
        self.attrs("eHKOrder", hk_order_form(stock=b"00700", side=b"S", quantity=b"300"))
        self.attrs("eHKOrder", hk_order_form(stock=b"00388", side=b"B", quantity=b"200"))
        self.control("hkfill", u0="acct-1", order="H0001", qty="100", price="320")
        self.control("hkfill", u0="acct-1", order="H0002", qty="100", price="300")
        self.attrs("eHKOrder", hk_order_form(stock=b"00700", side=b"S", quantity=b"50"))
        group = b"|".join([b"H0003"] + [b"x"] * 6 + [b"5", b"y", b"z"])
        self.attrs("eHKMultiCancelOrder", form(b"u0=acct-1&u1=&u2=9A&u3=pw", broker_forms.make_stamp(b"acct-1", KEY),
                                               b"p0=1&p1=" + group, SIGN))
        self.control("session", open="0")
        self.attrs("eHKOrder", hk_order_form(stock=b"00700", side=b"S", quantity=b"600"))
        self.control("session", open="1")
        self.assertEqual(self.positions(),
                         [("00700.HK", "1000", "0", "300", "0", "100", "HKD"),
                          ("AAPL.US", "10", "0", "0", "0", "0", "USD"),
                          ("00388.HK", "0", "200", "0", "100", "0", "HKD")])
        self.assertEqual(self.positions(user=b"acct-2"), [("00005.HK", "400", "0", "0", "0", "0", "HKD")])
        # Set up again: replaced; a bad set-up is refused.
        self.control("hkholding", u0="acct-1", stock="00700", qty="2000")
        self.assertEqual(self.positions()[0][:2], ("00700.HK", "2000"))
        for query in ({"qty": "-1"}, {"qty": "x"}, {"stock": ""}, {"u0": ""}):
            with self.subTest(query=query):
                args = dict({"u0": "acct-1", "stock": "00700.HK", "qty": "1"}, **query)
                status, _, _, _ = self.exchange(("POST /_peer/hkholding?%s HTTP/1.0\r\nContent-Length: 0\r\n\r\n"
                                                 % urllib.parse.urlencode(args)).encode())
                self.assertEqual(status, 400)
        # /_peer/clear forgets them.
        self.control("clear")
        self.assertEqual(self.positions(), [])
