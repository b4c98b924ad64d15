#!/usr/bin/env python3
"""Test peer of the broker's web pages: URL-encoded form posts under a stock and a Hong Kong base
path, answered with XML replies, on 127.0.0.1 and a port it picks; also an HTTP proxy (request
lines with an absolute URI are served the same way).

    broker_peer.py --control-dir DIR [--idle-timeout S] [--stock-path /stock/] [--hk-path /hk/]
                   [--stamp-key KEY] [--server-time TEXT] [--mismatch-status N]

Writes its port to DIR/port; ends when DIR/stop appears, after S idle seconds, and then writes
DIR/exited. Every form is checked against broker_forms.PAGES and every Hong Kong stamp against
--stamp-key; eOrder, eQueryOrder and eMultiCancelOrder play a small account of domestic orders
(broker_account.py), with its statements and offerings (broker_holdings.py); pages under /_peer/
script it (queued replies, request record). See README.md.
"""
import argparse
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import broker_account  # noqa: E402
import broker_futures  # noqa: E402
import broker_hongkong  # noqa: E402
import broker_hkpositions  # noqa: E402
import broker_withdrawals  # noqa: E402
import broker_forms  # noqa: E402
import broker_holdings  # noqa: E402
import broker_reports  # noqa: E402
import broker_trading  # noqa: E402
from broker_account import attr, attr_bytes  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import peer_control  # noqa: E402

ENC = "cp950"
DEFAULT_STAMP_KEY = "TALORHKSTAMP14"
DEFAULT_ROW = "<Row No='{i}'/>"


def esc(value):
    if isinstance(value, bytes):
        return urllib.parse.quote_from_bytes(value, safe="")
    return urllib.parse.quote(str(value), safe="")


def big5(raw):
    """A control value as Big5 bytes: UTF-8 text is converted, other bytes are taken as Big5."""
    try:
        return raw.decode("utf-8").encode(ENC, errors="xmlcharrefreplace")
    except UnicodeDecodeError:
        return raw


def reply_head(server_time):
    return ("<?xml version='1.0' encoding='big5' ?>\r\n<Result ServerTime='%s'>" % attr(server_time)).encode(ENC)


def reply_xml(server_time, error=None, rows=b""):
    """A reply document: the root with its server time, an optional Error (code, message as
    Big5 bytes) and the rows under Data."""
    out = reply_head(server_time)
    if error is not None:
        code, msg = error
        out += b"<Error Code='" + code + b"' Msg='" + msg + b"'/>"
    out += (b"<Data>" + rows + b"</Data>") if rows else b"<Data/>"
    return out + b"</Result>"


def sized_reply(server_time, row, size):
    """A well-formed reply of exactly `size` bytes: rows made from the template (its "{i}" the
    row number from 0), blanks filling the rest."""
    head = reply_head(server_time) + b"<Data>"
    tail = b"</Data></Result>"
    room = size - len(head) - len(tail)
    if room < 0:
        raise ValueError("size below %d" % (len(head) + len(tail)))
    parts = []
    used = 0
    i = 0
    plain = b"{i}" not in row
    while True:
        piece = row if plain else row.replace(b"{i}", str(i).encode())
        if not piece or used + len(piece) > room:
            break
        parts.append(piece)
        used += len(piece)
        i += 1
    parts.append(b" " * (room - used))
    return head + b"".join(parts) + tail


class Script:
    """One queued reply of a page."""

    def __init__(self, body, status=200, delay_ms=0, drop=False, silence=False, repeat=1,
                 any_form=False, nolength=False):
        self.body = body
        self.status = status
        self.delay_ms = delay_ms
        self.drop = drop
        self.silence = silence
        self.repeat = repeat          # requests it answers; 0: every later one
        self.any_form = any_form      # answered also when the form or stamp does not check
        self.nolength = nolength      # no Content-Length: the reply ends when the peer closes


class State:
    def __init__(self, args):
        self.lock = threading.Lock()
        self.changed = threading.Condition(self.lock)
        self.args = args
        self.queued = {}     # page name -> [Script]
        self.faults = {}     # page name -> ["drop" or "cut"]: the reply lost after the page is played
        self.requests = []   # records: lists of (key, value)
        self.release = threading.Event()
        self.last_activity = time.time()
        self.count = 0
        self.account = broker_account.Account()
        self.book = broker_holdings.Book()
        self.futures = broker_futures.FuturesAccount()
        self.hongkong = broker_hongkong.HongKongAccount()
        self.withdrawals = broker_withdrawals.Withdrawals()
        self.trading = broker_trading.Trading(args.feed)
        self.hkpositions = broker_hkpositions.Positions()

    def server_time(self):
        return self.args.server_time or time.strftime("%Y/%m/%d %H:%M:%S")

    def clock(self):
        """The peer's time: --server-time when it reads as one, else the local time."""
        try:
            return time.strptime(self.args.server_time, "%Y/%m/%d %H:%M:%S")
        except ValueError:
            return time.localtime()

    def take(self, page, pairs_ok):
        """The queued script for the page, used up by one request (None when none applies)."""
        queue = self.queued.get(page.lower())
        if not queue:
            return None
        script = queue[0]
        if not pairs_ok and not script.any_form:
            return None
        if script.repeat > 0:
            script.repeat -= 1
            if script.repeat == 0:
                queue.pop(0)
        return script


    def take_fault(self, page):
        """How the page's reply is lost this time: "drop", "cut" or None, used up by one request."""
        faults = self.faults.get(page.lower())
        return faults.pop(0) if faults else None


class Record:
    """One request of the record: ordered key/value pairs, updated while it is answered."""

    def __init__(self):
        self.items = []

    def set(self, key, value):
        for i, (k, _) in enumerate(self.items):
            if k == key:
                self.items[i] = (key, value)
                return
        self.items.append((key, value))

    def line(self):
        return "\t".join("%s=%s" % (k, esc(v)) for k, v in self.items)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "BrokerPeer/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.serve("GET")

    def do_POST(self):
        self.serve("POST")

    def do_PUT(self):
        self.serve("PUT")

    def do_HEAD(self):
        self.serve("HEAD")

    def send(self, body, status=200, ctype="text/xml; charset=big5", length=True):
        if isinstance(body, str):
            body = body.encode(ENC, errors="xmlcharrefreplace")
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        return len(body)

    def send_cut(self, body, status):
        """The head with the whole reply's length, then only the first half of the reply."""
        self.send_response(status)
        self.send_header("Content-Type", "text/xml; charset=big5")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        half = body[:len(body) // 2]
        self.wfile.write(half)
        self.wfile.flush()
        return len(half)

    def read_body(self):
        length = self.headers.get("Content-Length")
        if length is None:
            return b"", "none"
        try:
            n = int(length)
        except ValueError:
            return b"", "bad"
        data = b""
        while len(data) < n:
            chunk = self.rfile.read(n - len(data))
            if not chunk:
                break
            data += chunk
        return data, str(n)

    def serve(self, method):
        st = self.server.state
        with st.lock:
            st.last_activity = time.time()
        url = urllib.parse.urlsplit(self.path)
        absolute = bool(url.scheme)
        if url.path.startswith("/_peer/") and not absolute:
            body, _ = self.read_body()
            query = urllib.parse.parse_qsl(url.query, keep_blank_values=True, encoding="latin-1")
            q = {k: v.encode("latin-1") for k, v in query}
            return self.control(url.path[len("/_peer/"):], q, body)
        body, length = self.read_body()
        rec = Record()
        rec.set("method", method)
        rec.set("target", self.path)
        rec.set("version", self.request_version)
        rec.set("proxy", "1" if absolute else "0")
        rec.set("host", url.netloc if absolute else (self.headers.get("Host") or ""))
        rec.set("path", url.path)
        rec.set("query", url.query)
        rec.set("headers", ",".join(self.headers.keys()))
        for name in dict.fromkeys(k.lower() for k in self.headers.keys()):
            rec.set("h." + name, ",".join(self.headers.get_all(name)))
        rec.set("length", length)
        rec.set("body", body)

        page, base = self.find_page(url.path)
        trading_page = self.find_trading_page(url.path)
        if trading_page:
            base = "kr"
        rec.set("base", base)
        rec.set("page", page.name if page else trading_page or url.path.rsplit("/", 1)[-1])
        rec.set("known", "1" if page or trading_page else "0")
        pairs = broker_forms.parse_form(body)
        rec.set("keys", ",".join(k.decode("latin-1") for k, _ in pairs))
        for k, v in pairs:
            name = k.decode("latin-1")
            if ("f." + name) not in dict(rec.items):
                rec.set("f." + name, v if v is not None else b"")
                rec.set("v." + name, broker_forms.url_decode(v) if v is not None else b"")
        form_ok, stamp_ok = False, True
        if page:
            form_ok, reason = broker_forms.check_form(page, pairs)
            rec.set("form_ok", "1" if form_ok else "0")
            if reason:
                rec.set("form_error", reason)
            if page.stamped:
                kind, t0 = broker_forms.check_stamp(pairs, st.args.stamp_key.encode("latin-1"))
                stamp_ok = kind == "sha1"
                rec.set("stamp", kind)
                rec.set("stamp_ok", "1" if stamp_ok else "0")
                skew = broker_forms.stamp_skew_minutes(t0)
                if skew is not None:
                    rec.set("stamp_skew", str(skew))
        elif trading_page:
            # The trading pages read the fields they know and leave the rest.
            form_ok = True
            rec.set("form_ok", "1")
        else:
            rec.set("form_ok", "0")
        checked = (page is not None or trading_page) and method == "POST" and form_ok and stamp_ok
        name = rec_value(rec, "page")

        with st.lock:
            st.count += 1
            rec.items.insert(0, ("n", str(st.count)))
            script = st.take(name, checked)
            if script is not None:
                answer = "drop" if script.drop else "silence" if script.silence else "queued"
            elif trading_page and method == "POST":
                answer = "trading"
                form = broker_forms.first_values(pairs)
                trading_reply = st.trading.answer(trading_page, form, time.time())
            elif page is None and not trading_page:
                answer = "unknown"
            elif method != "POST":
                answer = "method"
            elif not form_ok:
                answer = "form"
            elif not stamp_ok:
                answer = "stamp"
            elif page.name in broker_account.PAGES:
                answer = "account"
                form = broker_forms.first_values(pairs)
                account_reply = st.account.answer(page.name, form, st.clock())
                # An accepted order is reported on its account's stream.
                if page.name == "eOrder" and account_reply[0] is None and st.account.orders:
                    placed = st.account.orders[-1]
                    st.streams.append(placed.account, broker_account.order_report(placed, st.clock()))
                # So are its cancellations and quantity reductions.
                for changed, kind, taken in st.account.take_changes():
                    st.streams.append(changed.account, broker_account.order_report(changed, st.clock(), kind, taken))
            elif page.name in broker_holdings.PAGES:
                # The statements and offerings of the play account.
                answer = "account"
                form = broker_forms.first_values(pairs)
                account_reply = broker_holdings.answer(st.book, st.account, page.name, form,
                                                       time.strftime("%Y%m%d", st.clock()).encode("ascii"))
            elif page.name in broker_futures.PAGES:
                # The futures account: the session's state is the domestic account's.
                answer = "account"
                form = broker_forms.first_values(pairs)
                account_reply = st.futures.answer(page.name, form, st.clock(), st.account.session_open)
            elif page.name in broker_hongkong.PAGES:
                # The Hong Kong account: the session's state is the domestic account's.
                answer = "account"
                form = broker_forms.first_values(pairs)
                account_reply = st.hongkong.answer(page.name, form, st.clock(), st.account.session_open)
            elif page.name in broker_hkpositions.PAGES:
                # The Hong Kong positions: the holdings set up and the Hong Kong account's day.
                answer = "account"
                form = broker_forms.first_values(pairs)
                account_reply = st.hkpositions.answer(st.hongkong, page.name, form)
            elif page.name in broker_withdrawals.PAGES:
                # The Hong Kong account's fund withdrawals.
                answer = "account"
                form = broker_forms.first_values(pairs)
                account_reply = st.withdrawals.answer(page.name, form, st.clock())
            else:
                answer = "default"
            rec.set("answer", answer)
            # The page was played (an order taken); its reply may still be lost on the way.
            fault = st.take_fault(name) if answer in ("account", "trading", "default") else None
            if fault:
                rec.set("fault", fault)
            st.requests.append(rec)
            st.changed.notify_all()
            release = st.release

        if script is not None and script.delay_ms > 0:
            if release.wait(script.delay_ms / 1000.0):
                answer = "drop"
                with st.lock:
                    rec.set("answer", answer)
        if answer in ("drop", "silence"):
            if answer == "silence":
                release.wait()
            self.close_connection = True
            return
        if answer == "queued":
            status, data, length_header = script.status, script.body, not script.nolength
            if data is None:
                data = reply_xml(st.server_time())
        elif answer == "account":
            error, rows = account_reply
            if error is not None:
                error = (attr_bytes(error[0]), attr_bytes(error[1]))
            status, data, length_header = 200, reply_xml(st.server_time(), error, rows), True
        elif answer == "trading":
            status, data, length_header = 200, trading_reply.encode("ascii"), True
        elif answer == "unknown":
            status, data, length_header = 404, b"no such page\n", True
        elif answer == "method":
            status, data, length_header = 405, b"POST only\n", True
        elif answer in ("form", "stamp"):
            code = b"FORM" if answer == "form" else b"STAMP"
            detail = rec_value(rec, "form_error") if answer == "form" else "stamp " + rec_value(rec, "stamp")
            status = st.args.mismatch_status
            data = reply_xml(st.server_time(), (code, attr_bytes(detail.encode(ENC, errors="replace"))))
            length_header = True
        else:
            status, data, length_header = 200, reply_xml(st.server_time()), True
        try:
            if fault == "drop":
                sent = 0
            elif fault == "cut":
                sent = self.send_cut(data, status)
            else:
                sent = self.send(data, status, length=length_header)
        except OSError:
            sent = -1
        self.close_connection = True
        with st.lock:
            rec.set("status", str(status))
            rec.set("sent", str(sent))
            st.changed.notify_all()

    def find_trading_page(self, path):
        """The trading layer's page name of the path, or None."""
        kr_path = self.server.state.args.kr_path
        if path.startswith(kr_path) and path.endswith(".aspx"):
            name = path[len(kr_path):-len(".aspx")]
            if name in broker_trading.PAGES:
                return name
        return None

    def find_page(self, path):
        """(Page, base) for the path, or (None, base) when no page of a matching base is named."""
        args = self.server.state.args
        bases = []
        if path.startswith(args.stock_path):
            bases.append((broker_forms.STOCK, path[len(args.stock_path):]))
        if path.startswith(args.hk_path):
            bases.append((broker_forms.HK, path[len(args.hk_path):]))
        for base, rest in bases:
            if rest.endswith(".aspx"):
                page = broker_forms.PAGE_BY_NAME.get(rest[:-len(".aspx")])
                if page is not None and page.base == base:
                    return page, base
        return None, bases[0][0] if bases else ""

    def control(self, cmd, q, data):
        st = self.server.state
        if cmd == "queue":
            try:
                page = q["page"].decode("latin-1")
                script = self.script_of(q, data)
            except (ValueError, KeyError) as exc:
                return self.send("bad queue: %s\n" % exc, 400, "text/plain")
            if page.lower().endswith(".aspx"):
                page = page[:-len(".aspx")]
            with st.lock:
                st.queued.setdefault(page.lower(), []).append(script)
            return self.send("ok", ctype="text/plain")
        if cmd == "fault":
            # The page's next replies (repeat, default 1) are lost after the page is played: "drop"
            # closes the connection without a byte, "cut" sends the head and half the reply.
            mode = q.get("mode", b"").decode("latin-1")
            try:
                page = q["page"].decode("latin-1")
                repeat = int(q.get("repeat", b"1"))
            except (ValueError, KeyError) as exc:
                return self.send("bad fault: %s\n" % exc, 400, "text/plain")
            if mode not in ("drop", "cut") or repeat < 1:
                return self.send("bad fault: mode or repeat\n", 400, "text/plain")
            if page.lower().endswith(".aspx"):
                page = page[:-len(".aspx")]
            with st.lock:
                st.faults.setdefault(page.lower(), []).extend([mode] * repeat)
            return self.send("ok", ctype="text/plain")
        if cmd == "requests":
            with st.lock:
                text = "".join(r.line() + "\n" for r in st.requests)
            return self.send(text.encode("ascii"), ctype="text/plain")
        if cmd == "wait":
            # Waits until the record holds `count` requests, each answered when `answered=1`.
            count = int(q.get("count", b"1"))
            answered = q.get("answered", b"0") == b"1"
            timeout = int(q.get("timeout", b"10000")) / 1000.0
            deadline = time.time() + timeout
            with st.lock:
                while True:
                    done = len(st.requests) >= count and (
                        not answered or all(rec_value(r, "status") or rec_value(r, "answer") in ("drop", "silence")
                                            for r in st.requests[:count]))
                    left = deadline - time.time()
                    if done or left <= 0:
                        break
                    st.changed.wait(left)
                n = len(st.requests)
            return self.send("%s %d" % ("ok" if done else "timeout", n), ctype="text/plain")
        if cmd == "release":
            with st.lock:
                st.release.set()
                st.release = threading.Event()
            return self.send("ok", ctype="text/plain")
        if cmd == "futures":
            with st.lock:
                text = "".join("\t".join("%s=%s" % (k, esc(v)) for k, v in line) + "\n" for line in st.futures.lines())
            return self.send(text, ctype="text/plain")
        if cmd == "hongkong":
            with st.lock:
                text = "".join("\t".join("%s=%s" % (k, esc(v)) for k, v in line) + "\n" for line in st.hongkong.lines())
            return self.send(text, ctype="text/plain")
        if cmd == "account":
            with st.lock:
                text = "".join("\t".join("%s=%s" % (k, esc(v)) for k, v in line) + "\n" for line in st.account.lines())
            return self.send(text.encode("ascii"), ctype="text/plain")
        if cmd == "session":
            # open=0: orders placed from here are reserved orders; open=1 (the start): working.
            with st.lock:
                st.account.session_open = q.get("open", b"1") not in (b"", b"0")
            return self.send("ok", ctype="text/plain")
        if cmd in ("fill", "hkfill"):
            # A fill of a working order (domestic, or Hong Kong) of account u0, named by its OID or
            # order number.
            try:
                quantity = int(q.get("qty", b""))
            except ValueError:
                return self.send("bad %s: qty\n" % cmd, 400, "text/plain")
            book = st.account if cmd == "fill" else st.hongkong
            with st.lock:
                error = book.fill(q.get("u0", b""), q.get("order", b""), quantity, q.get("price", b""), st.clock())
                # A domestic fill is reported on its account's stream.
                if error is None and cmd == "fill":
                    made = st.account.fills[-1]
                    st.streams.append(made.order.account, broker_account.fill_report(made, st.clock()))
            if error is not None:
                return self.send("bad %s: %s\n" % (cmd, error), 400, "text/plain")
            return self.send("ok", ctype="text/plain")
        if cmd == "tfxorder":
            # A working futures order of account u0 placed as efOrder places it: product, commodity,
            # side, qty, price (commodity2 and side2 for a combination); the reply is its number.
            values = [b"R0", q.get("product", b"0"), q.get("commodity", b""), q.get("side", b""), q.get("qty", b""),
                      q.get("price", b"0"), b"L", q.get("offset", b"0"), b"R", q.get("commodity2", b""),
                      q.get("side2", b"")]
            with st.lock:
                error, _ = st.futures.place(q.get("u0", b""), values, st.clock(), False)
                number = st.futures.orders[-1].order_no if error is None else b""
            if error is not None:
                return self.send(b"bad tfxorder: " + error[0] + b"\n", 400, "text/plain")
            return self.send(number, ctype="text/plain")
        if cmd in ("order", "hkorder"):
            # A domestic order of account u0 placed as eOrder places it (tt, stock, side, ot, qty,
            # pricetype, price), or a Hong Kong one as eHKOrder (tt, stock, side, qty, currency,
            # pricetype, price); reserved while the session is closed. The reply is its number.
            with st.lock:
                if cmd == "order":
                    values = [b"R0", q.get("tt", b"0"), q.get("stock", b""), q.get("side", b""), q.get("ot", b"0"),
                              q.get("qty", b""), q.get("pricetype", b"0"), q.get("price", b"0")]
                    error, _ = st.account.place(q.get("u0", b""), values, st.clock())
                    placed = st.account.orders[-1] if error is None else None
                    if placed is not None and not placed.reserved:
                        st.streams.append(placed.account, broker_account.order_report(placed, st.clock()))
                else:
                    values = [b"R0", q.get("tt", b"0"), q.get("stock", b""), q.get("side", b""), q.get("qty", b""),
                              q.get("currency", b"HKD"), q.get("pricetype", b"L"), q.get("price", b"0")]
                    error, _ = st.hongkong.place(q.get("u0", b""), values, st.clock(), not st.account.session_open)
                    placed = st.hongkong.orders[-1] if error is None else None
            if error is not None:
                return self.send(b"bad " + cmd.encode("ascii") + b": " + error[0] + b"\n", 400, "text/plain")
            return self.send(placed.order_no, ctype="text/plain")
        if cmd == "tfxfill":
            # A fill of a working futures order of account u0, named by its OID or order number;
            # price2 the second leg's price of a combination.
            try:
                quantity = int(q.get("qty", b""))
            except ValueError:
                return self.send("bad tfxfill: qty\n", 400, "text/plain")
            with st.lock:
                error = st.futures.fill(q.get("u0", b""), q.get("order", b""), quantity, q.get("price", b""),
                                        q.get("price2", b""), st.clock())
            if error is not None:
                return self.send("bad tfxfill: %s\n" % error, 400, "text/plain")
            return self.send("ok", ctype="text/plain")
        if cmd == "fail":
            # The exchange refuses a working order of account u0 (named by its OID or order
            # number): code and msg (Big5, escaped) become its Code and CodeMsg.
            with st.lock:
                error = st.account.fail(q.get("u0", b""), q.get("order", b""), q.get("code", b"E99"),
                                        q.get("msg", b""))
            if error is not None:
                return self.send("bad fail: %s\n" % error, 400, "text/plain")
            return self.send("ok", ctype="text/plain")
        if cmd == "clear":
            with st.lock:
                st.requests = []
                st.queued = {}
                st.faults = {}
                st.account = broker_account.Account()
                st.book = broker_holdings.Book()
                st.futures = broker_futures.FuturesAccount()
                st.hongkong = broker_hongkong.HongKongAccount()
                st.withdrawals = broker_withdrawals.Withdrawals()
                st.trading = broker_trading.Trading(st.args.feed)
                st.hkpositions = broker_hkpositions.Positions()
                st.count = 0
                st.release.set()
                st.release = threading.Event()
            return self.send("ok", ctype="text/plain")
        trading_setup = {"tradeuser": st.trading.add_user, "tradeaccount": st.trading.add_account,
                         "branch": st.trading.add_branch, "tdate": st.trading.set_tdate,
                         "tradelogin": st.trading.set_login}
        if cmd in trading_setup:
            try:
                with st.lock:
                    text = trading_setup[cmd](dict((k, big5(v)) for k, v in q.items()))
            except (ValueError, KeyError) as exc:
                return self.send("bad %s: %s\n" % (cmd, exc), 400, "text/plain")
            return self.send(text, ctype="text/plain")
        if cmd == "report":
            # Appends a record to the account's stream, or with number=N sends record N again
            # (replaced by `record` when given); the reply is the record's number.
            account = q.get("account", b"")
            record = big5(q["record"]) if "record" in q else None
            if not account or b" " in account or (record is not None and b"\n" in record):
                return self.send("bad report\n", 400, "text/plain")
            with st.lock:
                if "number" in q:
                    number = int(q["number"])
                    if not st.streams.resend(account, number, record):
                        return self.send("bad report: number\n", 400, "text/plain")
                elif record is None:
                    return self.send("bad report: record\n", 400, "text/plain")
                else:
                    number = st.streams.append(account, record)
            return self.send(str(number), ctype="text/plain")
        if cmd == "reportreset":
            with st.lock:
                st.streams.reset(q.get("account", b""))
            return self.send("ok", ctype="text/plain")
        if cmd == "reportstate":
            with st.lock:
                text = st.streams.state_lines()
            return self.send(text.encode("latin-1"), ctype="text/plain")
        if cmd == "tradestate":
            with st.lock:
                text = st.trading.state_lines()
            return self.send(text.encode("ascii"), ctype="text/plain")
        if cmd in ("holding", "offering"):
            # The play account's holdings before today and its offerings (statements, underwriting).
            try:
                with st.lock:
                    if cmd == "holding":
                        st.book.add_holding(q.get("u0", b""), q.get("stock", b""), big5(q.get("name", b"")),
                                            q.get("tt", b"0"), int(q.get("qty", b"0")), q.get("price", b"0"))
                    else:
                        values = {k: big5(v) for k, v in q.items() if k in broker_holdings.OFFERING_ATTRIBUTES}
                        st.book.add_offering(values, q.get("closed", b"0") not in (b"", b"0"))
            except ValueError as exc:
                return self.send("bad %s: %s\n" % (cmd, exc), 400, "text/plain")
            return self.send("ok", ctype="text/plain")
        if cmd == "hkbalance":
            # Polls the Hong Kong balance of account u0 takes before it completes (0: at once).
            try:
                polls = int(q.get("polls", b"0"))
            except ValueError:
                return self.send("bad hkbalance: polls\n", 400, "text/plain")
            with st.lock:
                st.hongkong.polls[q.get("u0", b"")] = max(polls, 0)
            return self.send("ok", ctype="text/plain")
        if cmd == "hkholding":
            # Hong Kong shares account u0 held before today: stock, qty, currency (default HKD).
            try:
                with st.lock:
                    st.hkpositions.add(q.get("u0", b""), q.get("stock", b""), int(q.get("qty", b"")),
                                       q.get("currency", b"HKD"))
            except ValueError as exc:
                return self.send("bad hkholding: %s\n" % exc, 400, "text/plain")
            return self.send("ok", ctype="text/plain")
        if cmd == "pages":
            lines = ["%s\t%s\t%s" % (pg.name, pg.base, " | ".join(broker_forms._describe(f) for f in pg.forms))
                     for pg in broker_forms.PAGES]
            return self.send(("\n".join(lines) + "\n").encode("ascii"), ctype="text/plain")
        return self.send("unknown control page\n", 404, "text/plain")

    def script_of(self, q, data):
        st = self.server.state
        server_time = q["server_time"].decode("latin-1") if "server_time" in q else st.server_time()
        if "body" in q:
            body = big5(q["body"])
        elif "error" in q:
            body = reply_xml(server_time, (attr_bytes(big5(q["error"])), attr_bytes(big5(q.get("msg", b"")))))
        elif "size" in q:
            body = sized_reply(server_time, big5(q.get("row", DEFAULT_ROW.encode())), int(q["size"]))
        elif "rows" in q:
            row = big5(q.get("row", DEFAULT_ROW.encode()))
            body = reply_xml(server_time, None, b"".join(row.replace(b"{i}", str(i).encode())
                                                         for i in range(int(q["rows"]))))
        elif data:
            body = data
        elif "server_time" in q:
            body = reply_xml(server_time)
        else:
            body = None    # the empty reply with the server time of the moment
        flag = lambda name: q.get(name, b"0") not in (b"", b"0")  # noqa: E731
        return Script(body, status=int(q.get("status", b"200")), delay_ms=int(q.get("delay", b"0")),
                      drop=flag("drop"), silence=flag("silence"), repeat=int(q.get("repeat", b"1")),
                      any_form=q.get("form", b"") == b"any", nolength=flag("nolength"))


def rec_value(rec, key):
    for k, v in rec.items:
        if k == key:
            return v if isinstance(v, str) else v.decode("latin-1")
    return ""


def base_path(text):
    text = text if text.startswith("/") else "/" + text
    return text if text.endswith("/") else text + "/"


def main():
    ap = argparse.ArgumentParser()
    peer_control.add_arguments(ap)
    ap.add_argument("--stock-path", default="/stock/", type=base_path,
                    help="base path of the stock server's pages (domestic, futures)")
    ap.add_argument("--hk-path", default="/hk/", type=base_path, help="base path of the Hong Kong pages")
    ap.add_argument("--kr-path", default="/kr/", type=base_path, help="base path of the trading layer's pages")
    ap.add_argument("--feed", default="", help="HOST:PORT of the feed the login answer names")
    ap.add_argument("--stamp-key", default=DEFAULT_STAMP_KEY, help="the stamp constant of Hong Kong pages")
    ap.add_argument("--server-time", default="", help="ServerTime of replies (default: the local time)")
    ap.add_argument("--mismatch-status", type=int, default=200,
                    help="HTTP status of the reply to a form or stamp that does not check")
    args = ap.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.state = State(args)

    reports = broker_reports.start(server.state)

    def release_waiting():
        with server.state.lock:
            server.state.release.set()

    peer_control.serve(server, args, also=[("report_port", reports.server_address[1])], on_stop=release_waiting,
                       on_close=lambda: broker_reports.stop(reports))


if __name__ == "__main__":
    main()
