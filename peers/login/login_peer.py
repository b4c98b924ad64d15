#!/usr/bin/env python3
"""Test peer of the login web service: the ".aspx" pages the login service calls, with
their XML replies, on 127.0.0.1 and a port it picks.

    login_peer.py --control-dir DIR [--idle-timeout S] [--shared-key KEY]

Writes its port to DIR/port; ends when DIR/stop appears, after S idle seconds, and then
writes DIR/exited. Pages under /_peer/ script it (users, queued replies, request record).
"""
import argparse
from xml.sax.saxutils import escape as xml_escape
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ovs_cipher  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import peer_control  # noqa: E402

ENC = "cp950"
ATTR = {'"': "&quot;"}
HEADERS_OF_INTEREST = ("OVC-VER", "OVC-USER", "OVC-IP", "OVC-TSID", "KN-COOKIE")


def esc(text):
    return urllib.parse.quote(str(text), safe="")


def envelope(data_xml="", code=0, result_code=0, text=""):
    rc = ' Code="%d"' % result_code if result_code else ""
    if result_code:
        return '<Result%s>%s</Result>' % (rc, text)
    dc = ' Code="%d"' % code if code else ""
    return '<Result><Data%s>%s%s</Data></Result>' % (dc, text if code else "", data_xml)


class User:
    def __init__(self, name, password, login_code=0):
        self.name = name
        self.password = password
        self.login_code = login_code
        self.session_key = ""
        self.logged_in = False
        self.rights = {
            "Exch": [("TSE", "20260101", "20271231", "Y"), ("OTC", "20260101", "20271231", "Y"),
                     ("HKEX", "20260101", "20261231", "N")],
            "News": [("CNA", "20260101", "20271231", "Y")],
            "App": [("ovkTALOR", "20260101", "20271231", "Y"), ("ZMAddin", "20260101", "20271231", "Y")],
        }


PLX_DEFAULTS = {"on": "1", "bid": "9A", "sid": "SID-1", "accflag": "3", "tdserver": "td.test.invalid",
                "msg": "N1:2:nd1.test.invalid:7001,N2:5:nd2.test.invalid:7002", "aids": "A1,A2"}
SOURCE_DEFAULTS = {"stock": "9801:元大證券,9802:凱基證券", "future": "F001:元大期貨"}


def split_items(text):
    """The non-empty items of a comma list."""
    return [item for item in text.split(",") if item]


def plx_xml(plx):
    if plx["on"] == "0":
        return ""
    servers = []
    for item in split_items(plx["msg"]):
        msg_id, msg_type, host, port = (item.split(":") + ["", "", "", ""])[:4]
        servers.append('<Msg ID="%s" Type="%s"><NDServer>%s</NDServer><NDServerPort>%s</NDServerPort></Msg>'
                       % (xml_escape(msg_id, ATTR), xml_escape(msg_type, ATTR), xml_escape(host), xml_escape(port)))
    aids = "".join("<AID>%s</AID>" % xml_escape(a) for a in split_items(plx["aids"]))
    return ("<QVPLX><BID>%s</BID><SID>%s</SID><ACCFlag>%s</ACCFlag><TDServer>%s</TDServer>"
            "<NDServers>%s</NDServers>%s</QVPLX>"
            % (xml_escape(plx["bid"]), xml_escape(plx["sid"]), xml_escape(plx["accflag"]),
               xml_escape(plx["tdserver"]), "".join(servers), "<AIDs>%s</AIDs>" % aids if aids else ""))


def source_xml(sources):
    if sources["stock"] is None and sources["future"] is None:
        return ""
    parts = []
    for key, tag in (("stock", "Stock"), ("future", "Future")):
        if sources[key] is None:
            continue
        items = []
        for item in split_items(sources[key]):
            trade_id, _, name = item.partition(":")
            items.append('<Item TradeID="%s" TradeName="%s"/>' % (xml_escape(trade_id, ATTR), xml_escape(name, ATTR)))
        parts.append("<%s>%s</%s>" % (tag, "".join(items), tag))
    return "<Source>%s</Source>" % "".join(parts)


class State:
    def __init__(self, shared_key):
        self.lock = threading.Lock()
        self.shared_key = shared_key
        self.users = {"demo": User("demo", "demo123")}
        self.key_times = []
        self.counter = 0
        self.queued = {}       # page (lower case) -> list of (status, delay, body bytes)
        self.requests = []
        # Market-data servers named in a login reply.
        self.servers = {"html": "html.test.invalid", "db": "db.test.invalid",
                        "rt": "rt.test.invalid", "pull": "pull.test.invalid", "port": "9301"}
        # Lists named in a login reply: exchanges, news providers, applications, default exchanges.
        self.lists = {"exch": "TSE,OTC", "news": "CNA", "app": "ovkTALOR,DIRUVO",
                      "defexch": "TSE", "defexchpush": "TSE"}
        # The order-report block of a login reply: service id and text, mode, the AIDs (comma list;
        # empty: no AIDs element) and the message servers ("ID:TYPE:HOST:PORT" items); "on" 0 leaves
        # the block out.
        self.plx = dict(PLX_DEFAULTS)
        # The trade-source document (user info 22, "Source"): "TradeID:TradeName" items per market;
        # None leaves the market's element out, and both None the document.
        self.sources = dict(SOURCE_DEFAULTS)
        self.plx_start = dict(self.plx)
        self.sources_start = dict(self.sources)
        self.last_activity = time.time()

    def rights_xml(self, user):
        parts = []
        for kind in ("Exch", "News", "App"):
            items = "".join('<%s ID="%s" StartDate="%s" EndDate="%s" Valid="%s"/>' % ((kind,) + r)
                            for r in user.rights[kind])
            parts.append("<%sAuth>%s</%sAuth>" % (kind, items, kind))
        return "".join(parts)

    def login_xml(self, user):
        return (
            "<Exch>%s</Exch><News>%s</News><App>%s</App>"
            "<LastAuthTime>20261213090000</LastAuthTime><KNKey>KN-%s-4711</KNKey>"
            "<SessionKey>server-chosen</SessionKey>"
            "<HTMLServer>%s</HTMLServer><DBServer>%s</DBServer>"
            "<RTServer>%s</RTServer><RTServerPull>%s</RTServerPull>"
            "<RTPort>%s</RTPort><DefExch>%s</DefExch><DefExchPush>%s</DefExchPush>"
            "<SysMsgSeq>41</SysMsgSeq><UserIDFull>%s@demo</UserIDFull><ExchPeriod>30</ExchPeriod>"
            "<UserMenu><Menu><Item ID=\"1\"/></Menu></UserMenu><AutoLogoutTime>0300</AutoLogoutTime>"
            "%s"
            "<HelpSite><App ID=\"ovkTALOR\" Help=\"http://help.test.invalid/talor\"/></HelpSite>"
            "%s"
            "<Extra><Color Scheme=\"dark\"/><Font Size=\"12\">Mono</Font>%s</Extra>"
        ) % (xml_escape(self.lists["exch"]), xml_escape(self.lists["news"]), xml_escape(self.lists["app"]),
             user.name, xml_escape(self.servers["html"]), xml_escape(self.servers["db"]),
             xml_escape(self.servers["rt"]), xml_escape(self.servers["pull"]),
             xml_escape(self.servers["port"]), xml_escape(self.lists["defexch"]),
             xml_escape(self.lists["defexchpush"]), user.name, self.rights_xml(user),
             plx_xml(self.plx), source_xml(self.sources))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "LoginPeer/1.0"

    def log_message(self, *args):
        pass

    def send(self, body, status=200, ctype="text/xml; charset=big5"):
        if isinstance(body, str):
            body = body.encode(ENC, errors="xmlcharrefreplace")
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        st = self.server.state
        with st.lock:
            st.last_activity = time.time()
        url = urllib.parse.urlsplit(self.path)
        query = {k: v[0] for k, v in urllib.parse.parse_qs(url.query, keep_blank_values=True,
                                                            encoding=ENC, errors="replace").items()}
        parts = [p for p in url.path.split("/") if p]
        if parts[:1] == ["_peer"]:
            return self.control(parts[1] if len(parts) > 1 else "", query)
        page = parts[-1] if parts else ""
        record = {"page": page, "path": "/".join(parts[:-1])}
        for k in ("a", "b", "c", "appver", "cfg"):
            if k in query:
                record[k] = query[k]
        names = [h for h in self.headers.keys() if h.upper() in HEADERS_OF_INTEREST]
        record["headers"] = ",".join(names)
        for h in names:
            record["h." + h.upper()] = self.headers[h]
        with st.lock:
            queued = st.queued.get(page.lower())
            item = queued.pop(0) if queued else None
        if item is not None:
            status, delay, body = item
            record["scripted"] = "1"
            with st.lock:
                st.requests.append(record)
            if delay:
                time.sleep(delay)
            return self.send(body, status)
        try:
            body = self.page(page.lower(), query, record)
        except Exception as exc:  # a malformed request is answered, never fatal
            record["error"] = repr(exc)
            body = envelope(result_code=99, text="peer error")
        with st.lock:
            st.requests.append(record)
        self.send(body)

    def page(self, page, q, record):
        st = self.server.state
        with st.lock:
            user = st.users.get(q.get("a", ""))
            if page == "gettime.aspx":
                st.counter += 1
                key_time = time.strftime("%Y%m%d%H%M%S") + "%03d" % (st.counter % 1000)
                st.key_times = (st.key_times + [key_time])[-50:]
                record["keytime"] = key_time
                return envelope("<Time>%s</Time>" % key_time)
            if page == "login2.aspx":
                key_time = q.get("c", "")
                if key_time not in st.key_times:
                    record["result"] = "badkeytime"
                    return envelope(code=1, text="bad key time")
                try:
                    password = ovs_cipher.decrypt(
                        ovs_cipher.login_key(key_time, st.shared_key).encode("ascii"), q.get("b", "")
                    ).decode(ENC, errors="replace")
                except Exception:
                    password = None
                record["password"] = password if password is not None else "<undecryptable>"
                if user is None or password != user.password:
                    record["result"] = "denied"
                    return envelope(code=1, text="帳號ID或是密碼錯誤")
                if user.login_code:
                    record["result"] = "code%d" % user.login_code
                    return envelope(code=user.login_code, text="scripted failure")
                user.logged_in = True
                user.session_key = ""
                record["result"] = "ok"
                return envelope(st.login_xml(user))
            if user is None:
                return envelope(code=1, text="unknown user")
            if page == "newsession.aspx":
                user.session_key = q.get("b", "")
                return envelope()
            if page == "checksession.aspx":
                if q.get("b", "") != user.session_key:
                    return envelope(code=3, text="session replaced")
                return envelope()
            if page == "checkauth.aspx":
                return envelope(st.rights_xml(user))
            if page == "logout.aspx":
                user.logged_in = False
                user.session_key = ""
                return envelope()
            if page == "changepassword.aspx":
                key = ovs_cipher.fixed_key(st.shared_key).encode("ascii")
                try:
                    old = ovs_cipher.decrypt(key, q.get("b", "")).decode(ENC, errors="replace")
                    new = ovs_cipher.decrypt(key, q.get("c", "")).decode(ENC, errors="replace")
                except Exception:
                    old = new = None
                record["old"] = old if old is not None else "<undecryptable>"
                record["new"] = new if new is not None else "<undecryptable>"
                if old is None or new is None or old != user.password or not new:
                    return envelope(code=1, text="wrong password")
                user.password = new
                return envelope()
            if page in ("checkversion.aspx", "checkconfig.aspx", "checkmessage.aspx"):
                return envelope()
        return envelope(result_code=1, text="no such page")

    def control(self, cmd, q):
        st = self.server.state
        with st.lock:
            if cmd == "user":
                user = User(q["name"], q.get("password", ""), int(q.get("login_code", "0")))
                # the trade-server variant: the broker's login handed out the session key
                user.session_key = q.get("session_key", "")
                user.logged_in = bool(user.session_key)
                st.users[q["name"]] = user
            elif cmd == "rights":
                user = st.users[q["user"]]
                kind = q.get("kind", "Exch")
                if "records" in q:
                    # the whole list: "ID:start:end:valid" items joined by commas
                    records = [tuple(item.split(":")) for item in q["records"].split(",") if item]
                    if any(len(r) != 4 for r in records):
                        return self.send("bad records", 400, "text/plain")
                    user.rights[kind] = records
                else:
                    rec = list(user.rights[kind][0])
                    rec[2] = q["end"]
                    user.rights[kind][0] = tuple(rec)
            elif cmd == "queue":
                body = q.get("body", "").encode(ENC, errors="xmlcharrefreplace")
                if "code" in q:
                    body = envelope(code=int(q["code"]), text=q.get("text", "")).encode(ENC)
                if "repeat" in q:
                    body = body * int(q["repeat"])
                item = (int(q.get("status", "200")), float(q.get("delay", "0")), body)
                st.queued.setdefault(q["page"].lower(), []).append(item)
            elif cmd == "requests":
                lines = ["\t".join("%s=%s" % (k, esc(v)) for k, v in r.items()) for r in st.requests]
                body = "".join(line + "\n" for line in lines)
                return self.send(body, ctype="text/plain; charset=big5")
            elif cmd == "servers":
                for key in ("html", "db", "rt", "pull", "port"):
                    if key in q:
                        st.servers[key] = q[key]
            elif cmd == "lists":
                for key in self.server.state.lists:
                    if key in q:
                        st.lists[key] = q[key]
            elif cmd == "plx":
                plx = dict(st.plx_start if "reset" in q else st.plx)
                for key in PLX_DEFAULTS:
                    if key in q:
                        plx[key] = q[key]
                if any(len(item.split(":")) != 4 for item in split_items(plx["msg"])):
                    return self.send("bad msg", 400, "text/plain")
                st.plx = plx
            elif cmd == "sources":
                # the whole document: a market not named is left out
                if "reset" in q:
                    st.sources = dict(st.sources_start)
                else:
                    st.sources = {key: q.get(key) for key in SOURCE_DEFAULTS}
            elif cmd == "clear":
                st.requests = []
                st.queued = {}
            else:
                return self.send("unknown", 404, "text/plain")
        self.send("ok", ctype="text/plain")


def main():
    ap = argparse.ArgumentParser()
    peer_control.add_arguments(ap)
    ap.add_argument("--shared-key", default=ovs_cipher.DEFAULT_SHARED_KEY)
    ap.add_argument("--server", action="append", default=[], metavar="KIND=VALUE",
                    help="market-data server named in login replies: html, db, rt, pull (host[:port]) or port")
    ap.add_argument("--list", action="append", default=[], metavar="KIND=VALUE",
                    help="list named in login replies: exch, news, app, defexch or defexchpush (comma text)")
    ap.add_argument("--plx", action="append", default=[], metavar="KIND=VALUE",
                    help="order-report block of login replies: on, bid, sid, accflag, tdserver, aids (comma "
                         "list) or msg (ID:TYPE:HOST:PORT items)")
    ap.add_argument("--source", action="append", default=[], metavar="KIND=VALUE",
                    help="trade sources of login replies: stock or future (TradeID:TradeName items), "
                         "or none=1 for no document")
    args = ap.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.state = State(args.shared_key)
    for item in args.server:
        key, _, value = item.partition("=")
        if key not in server.state.servers:
            ap.error("unknown server kind: %s" % key)
        server.state.servers[key] = value
    for item in args.list:
        key, _, value = item.partition("=")
        if key not in server.state.lists:
            ap.error("unknown list kind: %s" % key)
        server.state.lists[key] = value
    for item in args.plx:
        key, _, value = item.partition("=")
        if key not in server.state.plx:
            ap.error("unknown order-report kind: %s" % key)
        server.state.plx[key] = value
    for item in args.source:
        key, _, value = item.partition("=")
        if key == "none":
            server.state.sources = {k: None for k in SOURCE_DEFAULTS}
        elif key in SOURCE_DEFAULTS:
            server.state.sources[key] = value
        else:
            ap.error("unknown trade-source kind: %s" % key)
    # what reset=1 goes back to
    server.state.plx_start = dict(server.state.plx)
    server.state.sources_start = dict(server.state.sources)
    peer_control.serve(server, args)


if __name__ == "__main__":
    main()
