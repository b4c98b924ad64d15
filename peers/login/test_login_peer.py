"""Self-tests of the login peer: python3 -m unittest test_login_peer"""
import os
import re
import sys
import unittest
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import ovs_cipher  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import peer_test  # noqa: E402


class LoginPeerBase(peer_test.PeerTestCase):
    PEER = os.path.join(HERE, "login_peer.py")
    PEER_PREFIX = "loginpeer-"

    def get(self, path, expect_status=200):
        try:
            with urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.port, path), timeout=10) as r:
                self.assertEqual(r.status, expect_status)
                return r.read().decode("cp950")
        except urllib.error.HTTPError as e:
            self.assertEqual(e.code, expect_status)
            return e.read().decode("cp950")

    def control(self, command, **query):
        return self.get("/_peer/%s?%s" % (command, urllib.parse.urlencode(query, encoding="cp950")))

    def login(self, user="demo", password="demo123"):
        """A login as the service makes it: the key time, then the encrypted password; the <Data>."""
        key_time = ET.fromstring(self.get("/OVSSvr/GetTime.aspx?a=" + user)).find("Data/Time").text
        secret = ovs_cipher.encrypt(ovs_cipher.login_key(key_time).encode("ascii"), password.encode("cp950"))
        reply = self.get("/OVSSvr/Login2.aspx?" + urllib.parse.urlencode({"a": user, "b": secret, "c": key_time}))
        data = ET.fromstring(reply).find("Data")
        self.assertIsNotNone(data, reply)
        self.assertIsNone(data.get("Code"), reply)
        return data


class OrderReportBlockTest(LoginPeerBase):
    PEER_ARGS = ["--plx", "bid=7B", "--plx", "aids=X1,X2,X3"]

    def tearDown(self):
        self.control("plx", reset="1")

    def servers(self, data):
        return [(m.get("ID"), m.get("Type"), m.findtext("NDServer"), m.findtext("NDServerPort"))
                for m in data.findall("QVPLX/NDServers/Msg")]

    def test_the_block_follows_the_start_options_then_the_control(self):
        data = self.login()
        self.assertEqual(data.findtext("QVPLX/BID"), "7B")
        self.assertEqual([a.text for a in data.findall("QVPLX/AIDs/AID")], ["X1", "X2", "X3"])
        self.assertEqual(self.servers(data), [("N1", "2", "nd1.test.invalid", "7001"),
                                              ("N2", "5", "nd2.test.invalid", "7002")])

        self.assertEqual(self.control("plx", accflag="1", sid="Sales & Co", aids="",
                                      msg="R1:2:127.0.0.1:40001"), "ok")
        data = self.login()
        self.assertEqual(data.findtext("QVPLX/ACCFlag"), "1")
        self.assertEqual(data.findtext("QVPLX/SID"), "Sales & Co")
        self.assertEqual(data.findtext("QVPLX/BID"), "7B", "a value not named stays")
        self.assertIsNone(data.find("QVPLX/AIDs"), "no AIDs: no element")
        self.assertEqual(self.servers(data), [("R1", "2", "127.0.0.1", "40001")])

        self.assertEqual(self.control("plx", on="0"), "ok")
        self.assertIsNone(self.login().find("QVPLX"))
        # Reset goes back to the start options.
        self.assertEqual(self.control("plx", reset="1"), "ok")
        data = self.login()
        self.assertEqual(data.findtext("QVPLX/BID"), "7B")
        self.assertEqual(data.findtext("QVPLX/SID"), "SID-1")
        self.assertEqual([a.text for a in data.findall("QVPLX/AIDs/AID")], ["X1", "X2", "X3"])

    def test_a_malformed_server_list_is_refused_and_changes_nothing(self):
        self.get("/_peer/plx?msg=R1:2:host&bid=ZZ", expect_status=400)
        data = self.login()
        self.assertEqual(data.findtext("QVPLX/BID"), "7B")
        self.assertEqual(len(self.servers(data)), 2)


class TradeSourceTest(LoginPeerBase):
    PEER_ARGS = ["--source", "future=F9:期貨九"]

    def tearDown(self):
        self.control("sources", reset="1")

    def sources(self, data):
        source = data.find("Extra/Source")
        if source is None:
            return None
        return {market: [(i.get("TradeID"), i.get("TradeName")) for i in source.find(market)]
                for market in ("Stock", "Future") if source.find(market) is not None}

    def test_the_document_sits_among_the_extra_elements_in_big5(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/OVSSvr/GetTime.aspx?a=demo" % self.port, timeout=10) as r:
            self.assertIn("big5", r.headers["Content-Type"])
        data = self.login()
        self.assertEqual(self.sources(data), {"Stock": [("9801", "元大證券"), ("9802", "凱基證券")],
                                              "Future": [("F9", "期貨九")]})
        # The other extra elements stay beside it.
        self.assertIsNotNone(data.find("Extra/Color"))

    def test_the_control_replaces_the_whole_document(self):
        self.assertEqual(self.control("sources", stock='S1:A "quoted" & <name>'), "ok")
        self.assertEqual(self.sources(self.login()), {"Stock": [("S1", 'A "quoted" & <name>')]})
        self.assertEqual(self.control("sources"), "ok")
        self.assertIsNone(self.sources(self.login()))
        self.assertIsNotNone(self.login().find("Extra/Font"))
        self.assertEqual(self.control("sources", reset="1"), "ok")
        self.assertEqual(self.sources(self.login())["Future"], [("F9", "期貨九")])


class NoSourcesAtStartTest(LoginPeerBase):
    PEER_ARGS = ["--source", "none=1", "--plx", "on=0"]

    def test_neither_block_is_there(self):
        data = self.login()
        self.assertIsNone(data.find("Extra/Source"))
        self.assertIsNone(data.find("QVPLX"))
        self.assertTrue(re.match(r"KN-demo-\d+", data.findtext("KNKey")))


if __name__ == "__main__":
    unittest.main()
