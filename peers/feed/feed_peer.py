#!/usr/bin/env python3
"""Test peer of the real-time feed servers: a TCP push server (framed commands in, framed
server messages out) and an HTTP pull server ("/v1.knrt?x=<kind>&a=..." data pulls and
"/V1.knrt?x=60..64" pull-mode session requests, "V1" reply envelope), both on 127.0.0.1
with ports the system picks.

    feed_peer.py --control-dir DIR [--idle-timeout S] [--cookie C] [--play] [--tick-interval S]

Writes the push port to DIR/push_port, then the HTTP port to DIR/port; ends when DIR/stop
appears or after S idle seconds, then writes DIR/exited. Pages under /_control/ on the HTTP
port script it (see README.md).
"""
import argparse
import gzip
import os
import random
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from feed_packing import (LINE, PART, REC, SEC, FrameScanner, build_frame,  # noqa: E402
                          encode_packed, envelope)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import peer_control  # noqa: E402

ENC = "cp950"
MAX_SESSION_FRAMES = 5000     # frames kept for a pull session between polls
MAX_RECORDS = 20000           # records kept for the requests page
MAX_TICK_LINES = 5000         # lines in one tick reply
MAX_SUBSCRIPTIONS = 100000    # symbols, exchanges or news codes of one client
SILENT_WAIT = 120             # longest a silent pull server holds a request


# Seconds the feed's clock runs ahead of the real one (--clock); None while it is the real clock.
CLOCK_SHIFT = None


def taipei_now():
    return time.gmtime(time.time() + 8 * 3600 + (CLOCK_SHIFT or 0))


def set_clock(hhmmss):
    """The feed's clock shows hhmmss of today now and runs on from there."""
    global CLOCK_SHIFT
    h, m, sec = int(hhmmss[0:2]), int(hhmmss[2:4]), int(hhmmss[4:6])
    t = time.gmtime(time.time() + 8 * 3600)
    CLOCK_SHIFT = h * 3600 + m * 60 + sec - (t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec)


def server_date_time():
    t = taipei_now()
    return time.strftime("%Y%m%d", t), time.strftime("%H%M%S", t)


def num(value):
    return str(int(value)).encode("ascii")


def pairs(items):
    """Field pairs "id" 0x06 "value" joined by 0x05."""
    return LINE.join(num(fid) + PART + val for fid, val in items)


def section(number, content):
    return num(number) + LINE + content


def readable(data):
    """'~' 0x04, '|' 0x05, '^' 0x06, '`' 0x07 (the spelling the tests use)."""
    return data.replace(b"~", b"\x04").replace(b"|", b"\x05").replace(b"^", b"\x06").replace(b"`", b"\x07")


def digit(n):
    """Exchange and symbol-type numbers travel as one byte, '0' + n."""
    return 0x30 + max(0, min(n, 0xFF - 0x30))


def code_of_cookie(cookie):
    """The part of the cookie a pull-mode login sends: the third of four ':' fields."""
    parts = cookie.split(":")
    return parts[2] if len(parts) == 4 else cookie


# ---------------------------------------------------------------- market

TICK_IDS = (47, 48, 51, 52, 49, 50, 53)     # Time, Price, Volume, TotalVolume, Bid, Ask, InOut


# The option contracts of --option-symbols and their previous closes (one decimal).
OPTION_CONTRACTS = (
    ("TXO17000L6", 2350), ("TXO17100L6", 1680), ("TXO17200L6", 1120),
    ("TXO17000X6", 510), ("TXO17100X6", 820), ("TXO17200X6", 1260), ("TXO17300X6", 1790),
    ("TXO17000A7", 2960), ("TXO17100A7", 2280), ("TXO17200A7", 1710),
    ("TXO17000M7", 1040), ("TXO17100M7", 1350), ("TXO17200M7", 1760),
)


class Symbol:
    PLAYED_TYPE = 2     # the message type of a played step

    def __init__(self, sid, name, exch, stype, pre_close, rng, tick=None):
        self.id = sid
        # The price step of a trade: a number, or a function of the last price.
        self.tick = tick or max(1, pre_close // 200)
        self.name = name
        self.exch = exch
        self.stype = stype
        self.pre_close = pre_close
        self.rng = rng
        self.open = self.high = self.low = 0
        self.total = 0
        self.bid = self.ask = pre_close
        # With a book: the five best levels each side and the volumes traded by inside/outside
        # (field 53: 1, 2) go with every header.
        self.book = False
        self.by_inout = {b"1": 0, b"2": 0}
        self.ticks = []          # (hhmmss, price, volume, total, bid, ask, inout)
        t = taipei_now()
        now = t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec
        if CLOCK_SHIFT is not None and now > 9 * 3600 + 20 * 60:
            # A set clock inside the session: a step a minute from the 09:00 open.
            for i in range((now - 9 * 3600) // 60):
                self.step("%02d%02d%02d" % divmod_hms(9 * 3600 + 60 * i))
            return
        t0 = max(0, now - 20 * 30)
        for i in range(20):
            self.step("%02d%02d%02d" % divmod_hms(t0 + 30 * i))

    def step(self, hhmmss=None):
        if hhmmss is None:
            hhmmss = server_date_time()[1]
        last = self.ticks[-1][1] if self.ticks else self.pre_close
        tick = self.price_step(last)
        price = last + self.rng.choice((-tick, 0, 0, tick))
        up, down = self.limits()
        price = max(down, min(up, price))
        volume = self.rng.randint(1, 30)
        self.total += volume
        self.open = self.open or price
        self.high = max(self.high, price)
        self.low = min(self.low, price) if self.low else price
        self.bid, self.ask = price - tick, price
        inout = b"1" if self.rng.random() < 0.5 else b"2"
        self.by_inout[inout] += volume
        self.ticks.append((hhmmss.encode("ascii"), price, volume, self.total, self.bid, self.ask, inout))
        return len(self.ticks)

    def limits(self):
        return self.pre_close * 110 // 100, self.pre_close * 90 // 100

    def reset_day(self):
        """The day starts over: no trades, no open, high, low or volume yet."""
        self.open = self.high = self.low = 0
        self.total = 0
        self.bid = self.ask = self.pre_close
        self.by_inout = {b"1": 0, b"2": 0}
        self.ticks = []

    def trade(self, hhmmss, price, volume, inout):
        """A scripted trade at hhmmss (field 53: b"1" at the bid, b"2" at the ask); its index."""
        self.total += volume
        self.open = self.open or price
        self.high = max(self.high, price)
        self.low = min(self.low, price) if self.low else price
        self.bid, self.ask = price - self.price_step(price), price
        self.by_inout[inout] = self.by_inout.get(inout, 0) + volume
        self.ticks.append((hhmmss.encode("ascii"), price, volume, self.total, self.bid, self.ask, inout))
        return len(self.ticks)

    def header(self, date, full=True):
        up, down = self.limits()
        items = [(3, date.encode("ascii"))] if full else []
        if full:
            items += [(2, self.name.encode(ENC)), (6, num(self.pre_close)), (10, num(up)), (11, num(down)),
                      (13, num(self.total // 2 + 1000))]
        items += [(7, num(self.open)), (8, num(self.high)), (9, num(self.low)), (17, num(self.bid)),
                  (22, num(self.rng.randint(1, 99))), (27, num(self.ask)), (32, num(self.rng.randint(1, 99))),
                  (52, num(self.total))]
        if self.book:
            items += self.book_items()
        return pairs(items)

    def price_step(self, price):
        return self.tick(price) if callable(self.tick) else self.tick

    def book_items(self):
        """Levels 2 to 5 (bid prices 18-21, volumes 23-26, ask prices 28-31, volumes 33-36), each a
        step further out, and the volumes traded at the bid (14) and at the ask (15)."""
        items = []
        bid, ask = self.bid, self.ask
        for level in range(1, 5):
            bid = max(0, bid - self.price_step(bid))
            ask += self.price_step(ask)
            items += [(17 + level, num(bid)), (22 + level, num(self.rng.randint(5, 300))),
                      (27 + level, num(ask)), (32 + level, num(self.rng.randint(5, 300)))]
        return items + [(14, num(self.by_inout[b"1"])), (15, num(self.by_inout[b"2"]))]

    def tick_values(self, index):
        t = self.ticks[index - 1]
        return PART.join([t[0], num(t[1]), num(t[2]), num(t[3]), num(t[4]), num(t[5]), t[6]])

    def tick_block(self, start, count):
        """start index, the ID line, value lines (for tick lists and pulled tick replies)."""
        n = len(self.ticks)
        start = max(1, start)
        if start > n:
            return None
        end = n if count <= 0 else min(n, start + count - 1)
        end = min(end, start + MAX_TICK_LINES - 1)
        lines = [num(start), PART.join(num(i) for i in TICK_IDS)]
        lines += [self.tick_values(i) for i in range(start, end + 1)]
        return LINE.join(lines)

    def latest_block(self):
        return self.tick_block(len(self.ticks), 1) if self.ticks else None

    def runs(self, ranges):
        """ID line, then index and value lines for the asked ranges (multi-tick replies)."""
        lines = [PART.join(num(i) for i in TICK_IDS)]
        for start, length in ranges:
            for i in range(max(1, start), min(len(self.ticks), start + max(length, 1) - 1) + 1):
                lines += [num(i), self.tick_values(i)]
                if len(lines) > 2 * MAX_TICK_LINES:
                    return LINE.join(lines)
        return LINE.join(lines) if len(lines) > 1 else None

    def played_text(self, date, index):
        """Sections of a played trade: the short header and tick `index` of box 1."""
        return section(0, self.header(date, full=False)) + SEC + section(1, self.tick_block(index, 1))

    def quote_text(self, date):
        """Sections of a quote: the header and the latest tick of box 1."""
        text = section(0, self.header(date))
        block = self.latest_block()
        if block is not None:
            text += SEC + section(1, block)
        return text


# Tick lists of a market index (symbol type 2) by tick ID and their field IDs: trades, order
# statistics, stocks traded at the bid/ask, inside/outside amounts, rising/falling stocks and
# amounts, the five best levels (all stocks, the valid ones, the weighted ones), new highs and
# lows. In the order of the feed configuration's item: a list travels as the box numbered by its
# place there (from 1), in sections and in the box parameter of pulls.
INDEX_BOXES = {
    1: (47, 48, 51, 52),
    2: (47, 40, 41, 42, 43, 97, 98),
    4: (47, 54, 55),
    5: (47, 14, 15),
    6: (47, 59, 56, 58, 57, 60),
    7: (47, 63, 61, 65, 62, 64),
    8: (47, 72, 73, 74, 75),
    19: (47, 72, 73, 74, 75),
    20: (47, 72, 73, 74, 75),
    26: (47, 165, 166),
}

# Snapshot lists of the market breadth object (symbol type 5) by tick ID, in the configuration's
# order: the index price and lots, stocks traded at the bid/ask, inside/outside amounts, the five
# best levels (all, valid, weighted), rising/falling stocks and amounts, new highs and lows. Each
# holds one row, replaced every step.
BREADTH_BOXES = {
    11: (47, 48, 51),
    12: (47, 54, 55),
    13: (47, 14, 15),
    14: (47, 72, 73, 74, 75),
    15: (47, 72, 73, 74, 75),
    16: (47, 72, 73, 74, 75),
    17: (47, 59, 56, 58, 57, 60),
    18: (47, 63, 61, 65, 62, 64),
    23: (47, 165, 166),
}


class IndexSymbol(Symbol):
    """A market index: its trades in box 1 and the market statistics the indicator lights read
    in the other boxes, one row per box at every step."""

    BOXES = INDEX_BOXES

    def __init__(self, sid, name, exch, pre_close, rng, scale, stype=2, tick=None):
        self.scale = scale
        self.boxes = {box: [] for box in self.BOXES}
        self.sums = [0] * 8
        Symbol.__init__(self, sid, name, exch, stype, pre_close, rng, tick)

    def step(self, hhmmss=None):
        n = Symbol.step(self, hhmmss)
        t = self.ticks[-1]
        r, k, s = self.rng, self.scale, self.sums
        for i, add in enumerate((r.randint(400, 1200), r.randint(20, 60), r.randint(500, 1400), r.randint(20, 60),
                                 r.randint(90000, 400000), r.randint(90000, 400000))):
            s[i] += add // k
        # Traded lots and trades: at most what was bid or offered.
        s[6] += r.randint(300, 400) // k
        s[7] += r.randint(15, 20) // k
        up, down = r.randint(250, 450) // k, r.randint(250, 450) // k
        rows = {
            1: (t[1], t[2], t[3]),
            2: (s[0], s[1], s[2], s[3], s[6], s[7]),
            4: (r.randint(200, 500) // k, r.randint(200, 500) // k),
            5: (s[4], s[5]),
            6: (r.randint(5, 20) // k, up, r.randint(80, 160) // k, down, r.randint(2, 10) // k),
            7: (s[4] // 20, s[4] // 2, s[5] // 8, s[5] // 2, s[5] // 30),
        }
        for box in (8, 19, 20):
            rows[box] = (r.randint(4000, 9000) // k, r.randint(150000, 300000) // k,
                         r.randint(4000, 9000) // k, r.randint(150000, 300000) // k)
        rows[26] = (r.randint(10, 60) // k, r.randint(5, 40) // k)
        self.put_rows(t, rows)
        return n

    def put_rows(self, t, rows):
        for box, values in rows.items():
            if box in self.boxes:
                self.boxes[box].append((t[0],) + tuple(values))

    def box_values(self, box, index):
        row = self.boxes[box][index - 1]
        return PART.join([row[0]] + [num(v) for v in row[1:]])

    def tick_block(self, start, count, box=1):
        rows = self.boxes.get(box)
        if not rows:
            return None
        n = len(rows)
        start = max(1, start)
        if start > n:
            return None
        end = n if count <= 0 else min(n, start + count - 1)
        end = min(end, start + MAX_TICK_LINES - 1)
        lines = [num(start), PART.join(num(i) for i in self.BOXES[box])]
        lines += [self.box_values(box, i) for i in range(start, end + 1)]
        return LINE.join(lines)

    def runs(self, ranges, box=1):
        rows = self.boxes.get(box)
        if not rows:
            return None
        lines = [PART.join(num(i) for i in self.BOXES[box])]
        for start, length in ranges:
            for i in range(max(1, start), min(len(rows), start + max(length, 1) - 1) + 1):
                lines += [num(i), self.box_values(box, i)]
                if len(lines) > 2 * MAX_TICK_LINES:
                    return LINE.join(lines)
        return LINE.join(lines) if len(lines) > 1 else None

    def place(self, tick):
        """The box number of a tick list: its place in the configuration's item, from 1."""
        return list(self.BOXES).index(tick) + 1

    def tick_at(self, place):
        """The tick list of a box number; None outside the item."""
        ticks = list(self.BOXES)
        return ticks[place - 1] if 1 <= place <= len(ticks) else None

    def latest_sections(self):
        """The newest row of every list, one section each, numbered by box."""
        out = b""
        for tick, rows in self.boxes.items():
            if rows:
                out += SEC + section(self.place(tick), self.tick_block(len(rows), 1, tick))
        return out

    def played_text(self, date, index):
        return section(0, self.header(date, full=False)) + self.latest_sections()

    def quote_text(self, date):
        return section(0, self.header(date)) + self.latest_sections()


class BreadthSymbol(IndexSymbol):
    """The market breadth object: snapshots of the listed market's breadth, one row per box,
    replaced at every step; its price follows the index it belongs to."""

    BOXES = BREADTH_BOXES

    def __init__(self, sid, name, exch, index, rng):
        self.index = index
        IndexSymbol.__init__(self, sid, name, exch, index.pre_close, rng, 1, stype=5, tick=index.tick)

    # Played steps travel as quotes (type 3): the short header and every list's snapshot in
    # the block form of lists without time (count 1, the ID line, the row).
    PLAYED_TYPE = 3

    def put_rows(self, t, rows):
        r, s = self.rng, self.sums
        price = self.index.ticks[-1][1] if self.index.ticks else t[1]
        lots = self.index.ticks[-1][2] if self.index.ticks else t[2]
        snap = {
            11: (price, lots),
            12: rows[4],
            13: (s[4], s[5]),
            17: rows[6],
            18: rows[7],
            23: rows[26],
        }
        for box in (14, 15, 16):
            snap[box] = (r.randint(4000, 9000), r.randint(150000, 300000),
                         r.randint(4000, 9000), r.randint(150000, 300000))
        for box, values in snap.items():
            self.boxes[box] = [(t[0],) + tuple(values)]


class PageSymbol(Symbol):
    """A symbol with a row page (fixed page 0): ROWS rows of ROW_SIZE bytes, each a text and a
    colour flag. Its updates travel as type-5 messages, section 100 holding the page's attribute
    type 0 and one record per row: the row number, the text and the flag (character 6 between)."""
    ROWS = 105
    ROW_SIZE = 24

    def __init__(self, sid, name, exch, stype, pre_close, rng, rows=()):
        super().__init__(sid, name, exch, stype, pre_close, rng)
        self.rows = [(b"", 0)] * self.ROWS
        for i, (text, flag) in enumerate(rows):
            self.rows[i] = (text, flag)

    def set_row(self, row, text, flag):
        if not 0 <= row < self.ROWS or len(text) > self.ROW_SIZE - 2:
            raise ValueError("a row number below %d and a text of at most %d bytes" % (self.ROWS, self.ROW_SIZE - 2))
        self.rows[row] = (text, flag)

    def page_section(self, rows=None):
        """Section 100: the records of the rows given (all rows that hold text when None)."""
        if rows is None:
            rows = [r for r in range(self.ROWS) if self.rows[r][0] or self.rows[r][1]]
        # A row without text goes as its number alone (the provider drops empty parts): cleared.
        records = [b"0"] + [num(r) + PART + self.rows[r][0] + PART + num(self.rows[r][1]) if self.rows[r][0]
                            else num(r) for r in rows]
        return section(100, LINE.join(records))

    def page_text(self, date, rows=None):
        return section(0, self.header(date)) + SEC + self.page_section(rows)


class TelePageSymbol(Symbol):
    """A symbol with an offset page (fixed page 0): one text of SIZE bytes, 23 lines of 80
    characters and a final NUL. Its updates travel as type-6 messages, section 100 holding the
    page's attribute type 1 and one record per range: the byte offset and the text (character 6
    between). A range may not reach the final byte."""
    LINES = 23
    COLUMNS = 80
    SIZE = LINES * COLUMNS + 1

    def __init__(self, sid, name, exch, stype, pre_close, rng, lines=()):
        super().__init__(sid, name, exch, stype, pre_close, rng)
        self.text = bytearray(b" " * (self.SIZE - 1))
        for i, line in enumerate(lines):
            self.write(i * self.COLUMNS, line)

    def write(self, offset, text):
        if offset < 0 or offset + len(text) >= self.SIZE:
            raise ValueError("a range within the first %d bytes" % (self.SIZE - 1))
        if any(b in (4, 5, 6, 7) for b in text):
            raise ValueError("a page text holds no separators")
        self.text[offset:offset + len(text)] = text

    def page_section(self, ranges=None):
        """Section 100: the ranges given as (offset, length), the whole text when None."""
        if ranges is None:
            ranges = [(0, self.SIZE - 1)]
        records = [b"1"] + [num(o) + PART + bytes(self.text[o:o + n]) for o, n in ranges]
        return section(100, LINE.join(records))

    def page_text(self, date, ranges=None):
        return section(0, self.header(date)) + SEC + self.page_section(ranges)


# The tele page of --tele-pages: page 388 "0388" (exchange 7, symbol type 25), its first lines.
TELE_PAGE_LINES = ("0388  HKEX TELE PAGE".encode("ascii"), "港交所 即時報價".encode("cp950"),
                   "HSI   19,850.25  +125.40".encode("ascii"))


# The fixed page of --fix-pages: the New Taiwan dollar board "TWD" (exchange 1, symbol type 25).
FIX_PAGE_ROWS = (("USD 32.150", 1), ("JPY 0.2105", 2), ("EUR 34.880", 1), ("HKD 4.1320", 0))


def market_tick(sid, stype, decimals, price):
    """The price step of a market-file symbol at a price, in its decimals: the listed market's
    tick grid for stocks (exchange-traded funds a finer one), the option grid for options, a
    fraction of the level for indices and breadth, one unit otherwise."""
    if stype == 1 and decimals == 2:
        if sid.startswith("00"):
            return 1 if price < 5000 else 5
        for bound, tick in ((1000, 1), (5000, 5), (10000, 10), (50000, 50), (100000, 100)):
            if price < bound:
                return tick
        return 500
    if stype == 9 and decimals == 1:
        for bound, tick in ((100, 1), (500, 5), (5000, 10), (10000, 50)):
            if price < bound:
                return tick
        return 100
    if stype in (2, 5):
        return max(1, price // 5000)
    return 1


def read_market(path):
    """The symbols of a market file (the history provider's KNDB.txt form, UTF-8) that have a
    real-time ID: (exchange, real-time ID, name, symbol type, decimals, previous close)."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            f_ = line.rstrip("\r\n").split("|")
            if len(f_) < 12 or f_[0] != "S" or not f_[11].strip():
                continue
            try:
                exch, stype, decimals, pre = int(f_[1]), int(f_[5]), int(f_[8] or 0), int(f_[10] or 0)
            except ValueError:
                continue
            if pre > 0:
                out.append((exch, f_[11].strip(), f_[4], stype, decimals, pre))
    return out


def divmod_hms(seconds):
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    return h, m, s


HEADLINE_IDS = (47, 86, 87, 88, 89, 90, 91)   # Time, Headline, Importance, Reporter, key, start, count
CONTENT_IDS = (47, 94)                        # Time, Fragment

SAMPLE_NEWS = [
    ("台積電法說會釋出正面展望", "台積電今日舉行法說會，預期下一季營收持續成長，先進製程需求強勁。"),
    ("外資連三日買超台股", "外資今日再度買超，集中於電子權值股，加權指數震盪走高。"),
    ("央行維持利率不變", "中央銀行理監事會決議利率維持不變，並持續關注物價走勢。"),
    ("鴻海電動車布局加速", "鴻海宣布與合作夥伴擴大電動車平台，目標提升零組件自製比例。"),
    ("新台幣匯率小幅升值", "新台幣兌美元今日收盤小幅升值，成交量較前一日增加。"),
    ("聯發科新晶片發表", "聯發科發表新一代行動晶片，強調效能與能耗表現。"),
]


class NewsBook:
    def __init__(self, code, rng):
        self.code = code
        self.rng = rng
        self.headlines = []      # (hhmmss, text bytes, importance, reporter, key, start, count)
        self.contents = []       # (hhmmss, text bytes)
        for i in range(5):
            self.add(hhmmss="%02d%02d%02d" % divmod_hms(8 * 3600 + 600 * i))

    def add(self, title=None, body=None, hhmmss=None):
        if hhmmss is None:
            hhmmss = server_date_time()[1]
        sample = SAMPLE_NEWS[len(self.headlines) % len(SAMPLE_NEWS)]
        title_b = (title if title is not None else sample[0]).encode(ENC, errors="replace")[:80] or b"-"
        body_b = (body if body is not None else sample[1]).encode(ENC, errors="replace") or b"-"
        pieces = [cut_big5(body_b, 512)] if len(body_b) <= 512 else split_big5(body_b, 512)
        start = len(self.contents) + 1
        for p in pieces:
            self.contents.append((hhmmss.encode("ascii"), p))
        number = len(self.headlines) + 1
        self.headlines.append((hhmmss.encode("ascii"), title_b, b"1", "中央社".encode(ENC),
                               number, start, len(pieces)))
        return number

    def header(self, date):
        return section(0, pairs([(1, self.code.encode("ascii", errors="replace")), (3, date.encode("ascii"))]))

    def headline_values(self, n):
        h = self.headlines[n - 1]
        return PART.join([h[0], h[1], h[2], h[3], num(h[4]), num(h[5]), num(h[6])])

    def page(self, box, start, count):
        """A page of headlines (box 1) or content records (box 2): start, IDs, one line each."""
        items = self.headlines if box == 1 else self.contents
        n = len(items)
        if start <= 0:
            start = max(1, n - 99)
            count = 100
        if start > n:
            return None
        end = n if count <= 0 else min(n, start + count - 1)
        end = min(end, start + MAX_TICK_LINES - 1)
        ids = HEADLINE_IDS if box == 1 else CONTENT_IDS
        lines = [num(start), PART.join(num(i) for i in ids)]
        for i in range(start, end + 1):
            if box == 1:
                lines.append(self.headline_values(i))
            else:
                lines.append(PART.join([self.contents[i - 1][0], self.contents[i - 1][1]]))
        return section(box, LINE.join(lines))

    def pushed(self, date, n):
        """A pushed headline: "n", then the IDs, then its values."""
        content = LINE.join([num(n), PART.join(num(i) for i in HEADLINE_IDS), self.headline_values(n)])
        return self.header(date) + SEC + section(1, content)


def cut_big5(data, limit):
    if len(data) <= limit:
        return data
    i = 0
    while i < limit:
        step = 2 if data[i] >= 0x81 else 1
        if i + step > limit:
            break
        i += step
    return data[:i]


def split_big5(data, limit):
    out = []
    while data:
        piece = cut_big5(data, limit)
        out.append(piece)
        data = data[len(piece):]
    return out


# ---------------------------------------------------------------- peer state

class PushConn:
    def __init__(self, cid, sock, addr):
        self.id = cid
        self.sock = sock
        self.addr = addr
        self.wlock = threading.Lock()
        self.logged_in = False
        self.cookie = b""
        self.exchanges = set()
        self.symbols = set()        # (id, exchange)
        self.news = set()
        self.spaces = 0
        self.frames = 0
        self.bad_frames = 0
        self.raw_bytes = 0
        self.open = True

    def send(self, data, split=0, delay=0.0):
        with self.wlock:
            if not self.open:
                return False
            try:
                if split > 0:
                    for i in range(0, len(data), split):
                        self.sock.sendall(data[i:i + split])
                        if i + split < len(data) and delay > 0:
                            time.sleep(delay)
                else:
                    self.sock.sendall(data)
                return True
            except OSError:
                return False

    def close(self):
        with self.wlock:
            if self.open:
                self.open = False
                try:
                    self.sock.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                self.sock.close()


class PullSession:
    def __init__(self, a, b):
        self.a = a
        self.b = b
        self.exchanges = set()
        self.symbols = set()
        self.news = set()
        self.frames = []


class State:
    def __init__(self, args):
        self.lock = threading.RLock()
        self.cookie = args.cookie
        self.rng = random.Random(args.seed)
        self.last_activity = time.time()
        self.records = []
        self.conns = {}
        self.next_conn = 1
        self.sessions = {}
        self.next_session = 1
        self.queued = {}            # kind -> list of scripted replies
        self.poll_data = bytearray()
        self.push_silent = False
        self.stream = None          # ((count, symbols, fields), bytes) of the last stream built
        self.pull_silent = threading.Event()   # set while silent
        self.login_code = None
        self.push_port = 0
        self.symbols = {}
        if getattr(args, "market", None):
            self.add_market(read_market(args.market))
        else:
            for sid, name, pre in (("2330", "台積電", 108500), ("2317", "鴻海", 20350), ("1101", "台泥", 3320),
                                   ("0050", "元大台灣50", 19870), ("2454", "聯發科", 132000)):
                self.symbols[(sid, 1)] = Symbol(sid, name, 1, 1, pre, self.rng)
        if getattr(args, "index_symbols", False) and ("TSE", 1) not in self.symbols:
            # The listed market's index "TSE" and the OTC index "OTC" (exchange 1, type 2).
            for sid, name, pre, scale in (("TSE", "加權指數", 1705032, 1), ("OTC", "櫃買指數", 24815, 3)):
                self.symbols[(sid, 1)] = IndexSymbol(sid, name, 1, pre, self.rng, scale)
            # The listed market's breadth "TSEADV" (exchange 1, type 5), played after its index.
            self.symbols[("TSEADV", 1)] = BreadthSymbol("TSEADV", "大盤多空", 1, self.symbols[("TSE", 1)],
                                                        self.rng)
        if getattr(args, "fix_pages", False):
            self.symbols[("TWD", 1)] = PageSymbol("TWD", "新台幣匯率", 1, 25, 3215, self.rng,
                                                  [(t.encode("ascii"), f) for t, f in FIX_PAGE_ROWS])
        if getattr(args, "tele_pages", False):
            self.symbols[("0388", 7)] = TelePageSymbol("0388", "港交所電視頁", 7, 25, 100, self.rng, TELE_PAGE_LINES)
        if getattr(args, "option_symbols", False):
            # The contracts of the Taiex option class "TXO" (exchange 3, type 9): calls and puts of
            # two months, prices with one decimal.
            for sid, pre in OPTION_CONTRACTS:
                self.symbols.setdefault((sid, 3), Symbol(sid, sid, 3, 9, pre, self.rng))
        self.news = {code: NewsBook(code, self.rng) for code in args.news_codes.split(",") if code}

    def add_market(self, market):
        """The symbols of a market file. An exchange's first index carries the listed market's
        statistics, later ones a third of them; a breadth object follows its exchange's first
        index and is played after it."""
        first_index = {}
        for exch, sid, name, stype, decimals, pre in market:
            def tick(price, sid=sid, stype=stype, decimals=decimals):
                return market_tick(sid, stype, decimals, price)
            if stype == 2:
                sym = IndexSymbol(sid, name, exch, pre, self.rng, 3 if exch in first_index else 1, tick=tick)
                first_index.setdefault(exch, sym)
            elif stype != 5:
                sym = Symbol(sid, name, exch, stype, pre, self.rng, tick)
            else:
                continue
            sym.book = stype != 2
            self.symbols[(sid, exch)] = sym
        for exch, sid, name, stype, decimals, pre in market:
            if stype == 5 and exch in first_index:
                self.symbols[(sid, exch)] = BreadthSymbol(sid, name, exch, first_index[exch], self.rng)

    def touch(self):
        self.last_activity = time.time()

    def record(self, **fields):
        with self.lock:
            self.records.append(fields)
            if len(self.records) > MAX_RECORDS:
                del self.records[: len(self.records) - MAX_RECORDS]

    def symbol(self, sid, exch):
        return self.symbols.get((sid.strip(), exch))

    # --- server messages
    def symbol_frame(self, msg, sym, body):
        payload = b"%02d" % msg + bytes([digit(sym.exch), digit(sym.stype)])
        return build_frame(payload + sym.id.encode("ascii") + b"\x00" + encode_packed(body))

    def news_frame(self, msg, code, body):
        return build_frame(b"%02d" % msg + code.encode("ascii") + b"\x00" + encode_packed(body))

    def login_reply(self, code, text, nul=True):
        date, hms = server_date_time()
        payload = b"91" + b"%02d" % code + date.encode("ascii") + hms.encode("ascii") + text
        return build_frame(payload + (b"\x00" if nul else b""))

    def alive_reply(self):
        date, hms = server_date_time()
        return build_frame(b"93" + date.encode("ascii") + hms.encode("ascii"))

    def deliver(self, sym=None, news_code=None, frame=b""):
        """Sends a frame to the logged-in push clients and pull sessions that subscribed it."""
        def wants(sub):
            if sym is not None:
                return (sym.id, sym.exch) in sub.symbols or sym.exch in sub.exchanges
            return news_code in sub.news
        with self.lock:
            conns = [c for c in self.conns.values() if c.logged_in and wants(c)] if not self.push_silent else []
            for s in self.sessions.values():
                if wants(s):
                    s.frames.append(frame)
                    del s.frames[:-MAX_SESSION_FRAMES]
        for c in conns:
            c.send(frame)

    def apply_ref(self, sub, text):
        """A ref text: "exchanges| " or " |symbols"; a leading '-' removes."""
        exch_part, _, sym_part = text.partition("|")
        for item in exch_part.split(","):
            item = item.strip()
            if not item:
                continue
            remove = item.startswith("-")
            try:
                e = int(item.lstrip("-"))
            except ValueError:
                continue
            if remove:
                sub.exchanges.discard(e)
            elif len(sub.exchanges) < MAX_SUBSCRIPTIONS:
                sub.exchanges.add(e)
        for item in sym_part.split(","):
            item = item.strip()
            if not item:
                continue
            remove = item.startswith("-")
            sid, _, e = item.lstrip("-").rpartition(".")
            try:
                key = (sid.strip(), int(e))
            except ValueError:
                continue
            if remove:
                sub.symbols.discard(key)
            elif len(sub.symbols) < MAX_SUBSCRIPTIONS:
                sub.symbols.add(key)

    def apply_refnews(self, sub, text):
        for item in text.split(","):
            item = item.strip()
            if item.startswith("-"):
                sub.news.discard(item[1:])
            elif item and len(sub.news) < MAX_SUBSCRIPTIONS:
                sub.news.add(item)

    # --- play
    def play_tick(self, count):
        date, _ = server_date_time()
        with self.lock:
            syms = list(self.symbols.values())
        for sym in syms:
            with self.lock:
                frame = self.symbol_frame(sym.PLAYED_TYPE, sym, sym.played_text(date, sym.step()))
            self.deliver(sym=sym, frame=frame)
        if count % 15 == 7:
            for book in list(self.news.values()):
                with self.lock:
                    n = book.add()
                    frame = self.news_frame(12, book.code, book.pushed(date, n))
                self.deliver(news_code=book.code, frame=frame)


# ---------------------------------------------------------------- push server

def serve_push(st, listener, stopping):
    listener.settimeout(0.2)
    while not stopping.is_set():
        try:
            sock, addr = listener.accept()
        except socket.timeout:
            continue
        except OSError:
            break
        sock.settimeout(None)
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        with st.lock:
            cid = st.next_conn
            st.next_conn += 1
            conn = PushConn(cid, sock, addr)
            st.conns[cid] = conn
            st.touch()
        st.record(src="conn", conn=cid)
        threading.Thread(target=push_reader, args=(st, conn), daemon=True).start()


def push_reader(st, conn):
    scanner = FrameScanner()
    while True:
        try:
            data = conn.sock.recv(65536)
        except OSError:
            data = b""
        if not data:
            break
        with st.lock:
            st.touch()
        for ev in scanner.feed(data):
            if ev[0] == "space":
                conn.spaces += ev[1]
            elif ev[0] == "raw":
                conn.raw_bytes += len(ev[1])
                st.record(src="raw", conn=conn.id, bytes=ev[1].hex())
            elif ev[0] == "oversize":
                conn.bad_frames += 1
                st.record(src="push", conn=conn.id, ok=0, oversize=ev[1])
            else:
                handle_push_frame(st, conn, ev[1], ev[2])
    was_open = conn.open
    conn.close()
    with st.lock:
        st.conns.pop(conn.id, None)
    st.record(src="close", conn=conn.id, by="client" if was_open else "peer")


def handle_push_frame(st, conn, payload, ok):
    cmd, arg = b"", b""
    if payload.endswith(b"}") and b"{" in payload:
        cmd, _, arg = payload[:-1].partition(b"{")
    if ok:
        conn.frames += 1
    else:
        conn.bad_frames += 1
    st.record(src="push", conn=conn.id, ok=int(ok), cmd=cmd, arg=arg, payload=payload)
    if not ok or st.push_silent:
        return
    if cmd == b"login":
        version, _, cookie = arg.partition(b",")
        with st.lock:
            if st.login_code is not None:
                code = st.login_code
            elif st.cookie is not None and cookie != st.cookie.encode("latin-1"):
                code = 1
            else:
                code = 0 if version == b"V1" else 99
            conn.cookie = cookie
            conn.logged_in = code == 0
        conn.send(st.login_reply(code, cookie))
    elif cmd == b"alive":
        conn.send(st.alive_reply())
    elif cmd == b"logout":
        conn.logged_in = False
    elif cmd == b"ref":
        with st.lock:
            st.apply_ref(conn, arg.decode("latin-1"))
    elif cmd == b"refnews":
        with st.lock:
            st.apply_refnews(conn, arg.decode("latin-1"))


# ---------------------------------------------------------------- HTTP

def parse_query(query):
    """Query parameters as bytes, percent-decoded ('+' stays '+')."""
    out = {}
    for item in query.split("&"):
        if not item:
            continue
        key, _, value = item.partition("=")
        out[urllib.parse.unquote(key)] = urllib.parse.unquote_to_bytes(value)
    return out


def qstr(q, name, default=""):
    v = q.get(name)
    return v.decode("latin-1") if v is not None else default


def qint(q, name, default=0):
    try:
        return int(qstr(q, name, str(default)) or default)
    except ValueError:
        return default


def esc(value):
    if isinstance(value, (bytes, bytearray)):
        return urllib.parse.quote_from_bytes(bytes(value), safe="")
    return urllib.parse.quote(str(value), safe="")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "FeedPeer/1.0"

    def log_message(self, *args):
        pass

    def send(self, body, status=200, ctype="text/plain", extra=()):
        if isinstance(body, str):
            body = body.encode(ENC, errors="replace")
        try:
            self.send_response(status)
            self.send_header("Content-Type", ctype)
            for name, value in extra:
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except OSError:
            pass

    def do_GET(self):
        st = self.server.state
        with st.lock:
            st.touch()
        path, _, query = self.path.partition("?")
        q = parse_query(query)
        if path.startswith("/_control/"):
            try:
                return self.control(path[len("/_control/"):], q)
            except Exception as exc:    # a bad script is reported to the test, never fatal
                return self.send("error: %r" % (exc,), 400)
        name = path.strip("/")
        record = {"src": "http", "path": path}
        for key, value in q.items():
            record["q." + key] = value
        cookie = self.headers.get("KN-COOKIE")
        if cookie is not None:
            record["cookie"] = cookie.encode("latin-1", errors="replace")
        if not name.lower().endswith(".knrt"):
            record["reply"] = "404"
            st.record(**record)
            return self.send("no such page", 404)
        record["name"] = name[:-5]
        kind = qint(q, "x", -1)
        record["x"] = kind
        if st.pull_silent.is_set():
            record["reply"] = "silent"
            st.record(**record)
            deadline = time.time() + SILENT_WAIT
            while st.pull_silent.is_set() and time.time() < deadline and not self.server.stopping.is_set():
                time.sleep(0.05)
                with st.lock:
                    st.touch()
            self.close_connection = True
            return
        with st.lock:
            scripted = st.queued.get(kind)
            item = scripted.pop(0) if scripted else None
        if item is not None:
            record["reply"] = "scripted"
            st.record(**record)
            if "hostile" in item:
                return fuzz_reply(self, item)
            if item["delay"] > 0:
                time.sleep(item["delay"])
            extra = [("Content-Encoding", "gzip")] if item["gzip"] else []
            body = gzip.compress(item["body"]) if item["gzip"] else item["body"]
            return self.send(body, item["status"], extra=extra)
        try:
            body = self.answer(kind, q, record)
        except Exception as exc:    # a malformed request is answered, never fatal
            record["error"] = repr(exc)
            body = envelope(99, max(kind, 0) % 100)
        record.setdefault("reply", "default")
        st.record(**record)
        self.send(body)

    # --- default answers
    def answer(self, kind, q, record):
        st = self.server.state
        date, hms = server_date_time()
        params = [q.get(chr(ord("a") + i), b"").decode("latin-1") for i in range(26)]
        if kind in (60, 61, 62, 63, 64):
            return envelope(0, kind, self.session(kind, params, record, date + hms))
        if kind == 1:
            records = []
            with st.lock:
                for entry in params[0].split(";"):
                    fields = entry.split(",")
                    if len(fields) < 2:
                        continue
                    sym = st.symbol(fields[0], _int(fields[1]))
                    if sym is not None:
                        head = num(sym.exch) + PART + sym.id.encode("ascii")
                        records.append(head + SEC + sym.quote_text(date))
            record["records"] = len(records)
            return envelope(0, 1, encode_packed(REC.join(records)))
        if kind in (2, 5, 6, 7):
            sid, _, e = params[0].partition(",")
            with st.lock:
                sym = st.symbol(sid, _int(e))
                if sym is None:
                    return envelope(0, kind)
                text = num(sym.exch) + PART + sym.id.encode("ascii") + SEC + section(0, sym.header(date))
                box = _int(params[2])
                if kind == 5 and isinstance(sym, PageSymbol) and box == 0:
                    text += SEC + sym.page_section()
                if kind == 6 and isinstance(sym, TelePageSymbol) and box == 0:
                    text += SEC + sym.page_section()
                if kind in (2, 7) and isinstance(sym, IndexSymbol):
                    tick = sym.tick_at(box)
                    block = None
                    if tick is not None and kind == 2:
                        block = sym.tick_block(_int(params[3]), _int(params[4]), tick)
                    elif tick is not None:
                        ranges = []
                        for item in params[3].split(";"):
                            s, _, n = item.partition(",")
                            ranges.append((_int(s), _int(n)))
                        block = sym.runs(ranges[:100], tick)
                    if block is not None:
                        text += SEC + section(box, block)
                elif kind == 2 and box == 1:
                    block = sym.tick_block(_int(params[3]), _int(params[4]))
                    if block is not None:
                        text += SEC + section(1, block)
                elif kind == 7 and box == 1:
                    ranges = []
                    for item in params[3].split(";"):
                        s, _, n = item.partition(",")
                        ranges.append((_int(s), _int(n)))
                    runs = sym.runs(ranges[:100])
                    if runs is not None:
                        text += SEC + section(1, runs)
            return envelope(0, kind, encode_packed(text))
        if kind in (3, 4):
            code = params[0].strip()
            with st.lock:
                book = st.news.get(code) or (st.news.get(code[:-2]) if code.endswith("CN") else None)
                if book is None:
                    return envelope(0, kind)
                text = book.code.encode("ascii") + SEC + book.header(date)
                page = book.page(1 if kind == 3 else 2, _int(params[2]), _int(params[3]))
                if page is not None:
                    text += SEC + page
            return envelope(0, kind, encode_packed(text))
        return envelope(0, max(kind, 0) % 100)

    def session(self, kind, params, record, now14):
        st = self.server.state
        with st.lock:
            if kind == 60:
                if st.cookie is not None and params[0] != code_of_cookie(st.cookie):
                    record["reply"] = "refused"
                    return b"="
                a, b = "SA%06d" % st.next_session, "SB%06d" % st.next_session
                st.next_session += 1
                st.sessions[b] = PullSession(a, b)
                return ("<%s,%s,%s" % (a, b, now14)).encode("ascii")
            sess = st.sessions.get(params[0])
            if sess is None or sess.a != params[1]:
                record["reply"] = "nosession"
                return b"="
            if kind == 61:
                del st.sessions[sess.b]
                return b"="
            if kind == 62:
                data = bytes(st.poll_data) + b"".join(sess.frames)
                st.poll_data = bytearray()
                sess.frames = []
                record["frames_bytes"] = len(data)
                return b">" + now14.encode("ascii") + data
            if kind == 63:
                st.apply_ref(sess, params[2])
                return b"?"
            st.apply_refnews(sess, params[2])
            return b"@"

    # --- control
    def control(self, cmd, q):
        st = self.server.state
        if cmd in FUZZ_COMMANDS:
            return FUZZ_COMMANDS[cmd](self, cmd, q)
        if cmd == "push":
            data = build_data(st, q)
            split, delay = qint(q, "split"), qint(q, "split_delay", 20) / 1000.0
            target = qstr(q, "conn", "all")
            with st.lock:
                conns = [c for c in st.conns.values() if target == "all" or str(c.id) == target]
            sent = sum(1 for c in conns if c.send(data, split, delay))
            return self.send("ok %d" % sent)
        if cmd == "poll-data":
            data = build_data(st, q)
            with st.lock:
                st.poll_data += data
            return self.send("ok")
        if cmd == "drop":
            target = qstr(q, "conn", "all")
            with st.lock:
                conns = [c for c in st.conns.values() if target == "all" or str(c.id) == target]
            for c in conns:
                c.close()
            return self.send("ok %d" % len(conns))
        if cmd == "silent":
            with st.lock:
                if "push" in q:
                    st.push_silent = qint(q, "push") != 0
            if "pull" in q:
                (st.pull_silent.set if qint(q, "pull") else st.pull_silent.clear)()
            return self.send("ok")
        if cmd == "login":
            with st.lock:
                code = qstr(q, "code")
                st.login_code = int(code) if code else None
            return self.send("ok")
        if cmd == "queue":
            kind = qint(q, "kind", -1)
            if "body" in q:
                body = q["body"]
            elif "bodyhex" in q:
                body = bytes.fromhex(qstr(q, "bodyhex"))
            else:
                data = q.get("data", b"")
                if qint(q, "readable"):
                    data = readable(data)
                if qint(q, "packed", 1 if kind in range(1, 8) else 0):
                    data = encode_packed(data)
                body = envelope(qint(q, "code"), qint(q, "type", kind), data)
            item = {"status": qint(q, "status", 200), "delay": qint(q, "delay") / 1000.0,
                    "gzip": qint(q, "gzip") != 0, "body": body}
            with st.lock:
                st.queued.setdefault(kind, []).append(item)
            return self.send("ok")
        if cmd == "headline":
            code = qstr(q, "code", "CNA")
            with st.lock:
                book = st.news.setdefault(code, NewsBook(code, st.rng))
                title = q.get("text")
                n = book.add(title.decode(ENC, errors="replace") if title is not None else None)
                frame = st.news_frame(12, code, book.pushed(server_date_time()[0], n))
            if qint(q, "push", 1):
                st.deliver(news_code=code, frame=frame)
            return self.send("ok %d" % n)
        if cmd == "requests":
            with st.lock:
                lines = ["\t".join("%s=%s" % (k, esc(v)) for k, v in r.items()) for r in st.records]
            return self.send("".join(line + "\n" for line in lines))
        if cmd == "state":
            with st.lock:
                conns = list(st.conns.values())
                lines = [
                    "push_port=%d" % st.push_port,
                    "connections=%d" % len(conns),
                    "logged_in=%d" % sum(1 for c in conns if c.logged_in),
                    "frames=%d" % sum(c.frames for c in conns),
                    "bad_frames=%d" % sum(c.bad_frames for c in conns),
                    "spaces=%d" % sum(c.spaces for c in conns),
                    "raw_bytes=%d" % sum(c.raw_bytes for c in conns),
                    "sessions=%d" % len(st.sessions),
                    "records=%d" % len(st.records),
                    "push_silent=%d" % int(st.push_silent),
                    "pull_silent=%d" % int(st.pull_silent.is_set()),
                ]
                for c in conns:
                    lines.append("conn.%d=%s" % (c.id, ",".join(
                        ["logged_in" if c.logged_in else "connected"] +
                        ["%s.%d" % s for s in sorted(c.symbols)] + ["x%d" % e for e in sorted(c.exchanges)] +
                        ["n:" + n for n in sorted(c.news)])))
            return self.send("".join(line + "\n" for line in lines))
        if cmd == "stream":
            return stream_control(self, st, q)
        if cmd == "reset-day":
            sym = st.symbol(qstr(q, "symbol", "2330"), qint(q, "exch", 1))
            if type(sym) is not Symbol:
                return self.send("unknown stock", 404)
            with st.lock:
                sym.reset_day()
            return self.send("ok")
        if cmd == "clear":
            with st.lock:
                st.records = []
                st.queued = {}
                st.poll_data = bytearray()
                st.login_code = None
            return self.send("ok")
        return self.send("unknown command", 404)


# "/_control/stream?count=N&symbols=M&fields=F&conn=all&send=1": N quote frames over M symbols
# ("S00000"...; quote i is of symbol i % M, field k = (i * (k + 7) + k * 13) % 10,000,000), built
# once and kept for the same N, M, F, then written with one send to each chosen push connection,
# logged in or not. send=0 only builds. "ok <connections> <bytes> <build ms> <send ms>".
STREAM_MAX_FRAMES = 2000000


def stream_bytes(count, symbols, fields):
    out = bytearray()
    for i in range(count):
        text = b"\x04".join(b"%d" % ((i * (k + 7) + k * 13) % 10000000) for k in range(fields))
        payload = b"0111" + b"S%05d" % (i % symbols) + b"\x00" + encode_packed(text)
        out += build_frame(payload)
    return bytes(out)


def stream_control(handler, st, q):
    count = qint(q, "count", 1000)
    symbols = qint(q, "symbols", 100)
    fields = qint(q, "fields", 6)
    if not (0 < count <= STREAM_MAX_FRAMES and 0 < symbols <= 100000 and 0 < fields <= 64):
        return handler.send("bad stream parameters", 400)
    began = time.monotonic()
    key = (count, symbols, fields)
    with st.lock:
        cached = st.stream if st.stream and st.stream[0] == key else None
    if cached is None:
        data = stream_bytes(count, symbols, fields)
        with st.lock:
            st.stream = (key, data)
    else:
        data = cached[1]
    built = time.monotonic()
    sent = 0
    if qint(q, "send", 1):
        target = qstr(q, "conn", "all")
        with st.lock:
            conns = [c for c in st.conns.values() if target == "all" or str(c.id) == target]
        sent = sum(1 for c in conns if c.send(data))
    done = time.monotonic()
    return handler.send("ok %d %d %.1f %.1f" % (sent, len(data), (built - began) * 1000, (done - built) * 1000))


def _int(text, default=0):
    try:
        return int(str(text).strip())
    except ValueError:
        return default


def build_payload(st, q):
    """The payload of one server message from the control query."""
    if "payload" in q:
        payload = q["payload"]
        return readable(payload) if qint(q, "readable") else payload
    if "hex" in q:
        return bytes.fromhex(qstr(q, "hex"))
    msg = qstr(q, "type")
    date, _ = server_date_time()
    if msg == "login":
        text = q.get("text", (st.cookie or "").encode("latin-1"))
        return st.login_reply(qint(q, "code"), text, qint(q, "nul", 1) != 0)[2:-1]
    if msg == "alive":
        return st.alive_reply()[2:-1]
    if msg == "status":
        stype = qstr(q, "stype")
        return (b"94" + bytes([digit(qint(q, "exch", 1))]) +
                (bytes([digit(_int(stype))]) if stype else b"\x00") +
                q.get("symbol", b"") + b"\x00")
    if msg == "symbol":     # generic symbol message: msg, exch, stype, symbol, body (plain, packed here)
        body = q.get("body", b"")
        if qint(q, "readable"):
            body = readable(body)
        head = b"%02d" % (qint(q, "msg", 3) % 100)
        return (head + bytes([digit(qint(q, "exch", 1)), digit(qint(q, "stype", 1))])
                + q.get("symbol", b"") + b"\x00" + encode_packed(body))
    if msg == "news":       # generic news message: msg, code, body
        body = q.get("body", b"")
        if qint(q, "readable"):
            body = readable(body)
        return b"%02d" % (qint(q, "msg", 12) % 100) + q.get("code", b"") + b"\x00" + encode_packed(body)
    if msg == "headline":   # a new headline of a news code (pushed to the chosen connections)
        code = qstr(q, "code", "CNA")
        with st.lock:
            book = st.news.setdefault(code, NewsBook(code, st.rng))
            title = q.get("text")
            n = book.add(title.decode(ENC, errors="replace") if title is not None else None)
            return st.news_frame(12, code, book.pushed(date, n))[2:-1]
    sym = st.symbol(qstr(q, "symbol", "2330"), qint(q, "exch", 1))
    if sym is None:
        raise ValueError("unknown symbol")
    with st.lock:
        if msg == "quote":
            return st.symbol_frame(3, sym, sym.quote_text(date))[2:-1]
        if msg == "ticks":
            return st.symbol_frame(sym.PLAYED_TYPE, sym, sym.played_text(date, sym.step()))[2:-1]
        if msg == "sunrise":
            return st.symbol_frame(1, sym, section(0, sym.header(date)))[2:-1]
        if msg == "trade":   # a scripted trade: time (hhmmss), price, volume, inout (1 or 2)
            hhmmss = qstr(q, "time")
            if type(sym) is not Symbol or len(hhmmss) != 6 or not hhmmss.isdigit():
                raise ValueError("a trade needs a stock and a time hhmmss")
            index = sym.trade(hhmmss, qint(q, "price"), qint(q, "volume"), qstr(q, "inout", "1").encode("ascii"))
            return st.symbol_frame(sym.PLAYED_TYPE, sym, sym.played_text(date, index))[2:-1]
        if msg == "fixrow":  # rows of a page symbol: row, count (1), text, flag (0)
            if not isinstance(sym, PageSymbol):
                raise ValueError("the symbol has no fixed page")
            first, count = qint(q, "row"), max(1, qint(q, "count", 1))
            for r in range(first, first + count):
                sym.set_row(r, q.get("text", b""), qint(q, "flag"))
            return st.symbol_frame(5, sym, sym.page_text(date, list(range(first, first + count))))[2:-1]
        if msg == "telepage":  # a range of a tele page: offset, text
            if not isinstance(sym, TelePageSymbol):
                raise ValueError("the symbol has no offset page")
            text = q.get("text", b"")
            sym.write(qint(q, "offset"), text)
            return st.symbol_frame(6, sym, sym.page_text(date, [(qint(q, "offset"), len(text))]))[2:-1]
        if msg == "ticklist":
            block = sym.tick_block(qint(q, "start", 1), qint(q, "count"))
            return st.symbol_frame(7, sym, section(1, block or b""))[2:-1]
    raise ValueError("unknown message type")


def build_data(st, q):
    """Bytes for a push or a poll reply: garbage first, then the frame (repeated) or raw bytes."""
    data = bytes.fromhex(qstr(q, "garbage")) if "garbage" in q else b""
    if "raw" in q:
        return data + q["raw"]
    if "rawhex" in q:
        return data + bytes.fromhex(qstr(q, "rawhex"))
    frame = build_frame(build_payload(st, q), qint(q, "bad_checksum") != 0)
    return data + frame * max(1, min(qint(q, "repeat", 1), 10000))


# ---------------------------------------------------------------- mutation mode
# "/_control/fuzz?seed=S&count=N&disconnect=1": N mutated frames to the logged-in push clients
# (seeded: the same seed gives the same bytes), then with disconnect=1 half a frame and a
# close. "/_control/fuzz-pull?seed=S&kind=K&count=N&limit=B": N hostile replies queued for
# the next pulls of kind K. Bounded in frames, bytes and time.

FUZZ_MAX_FRAMES = 50000
FUZZ_MAX_SECONDS = 30.0
FUZZ_FLUSH = 16384
FUZZ_MAX_PULL_BYTES = 8 * 1024 * 1024
FUZZ_PULL_SECONDS = 10.0
FUZZ_IDS = (b"2330", b"2317", b"9999", b"U0001", b"", b"AUX", b"..\\x")
FUZZ_CODES = (b"CNA", b"CN", b"AUX", b"COM1", b"NUL", b"N9", b"..", b"A/B")
FUZZ_HUGE = (2147483647, 999999, 36000, 2600, 5000, -1, 0, 4294967296, 10 ** 18)
FUZZ_KINDS = ("truncated", "oversized", "random", "huge", "unknown", "split", "badsum", "garbage")
FUZZ_PULL_KINDS = ("oversized", "chunked", "endless", "short", "garbage", "envelope")


def fuzz_bytes(rng, n):
    return rng.getrandbits(8 * n).to_bytes(n, "little") if n > 0 else b""


FUZZ_NO_ENDS = bytes.maketrans(b"\x02\x03", b"77")


def fuzz_field_value(rng):
    choice = rng.randrange(4)
    if choice == 0:
        return num(rng.choice(FUZZ_HUGE))
    if choice == 1:
        return num(rng.randint(-10 ** 6, 10 ** 7))
    if choice == 2:
        return bytes(rng.choice(b"0123456789-\x04\x05\x06") for _ in range(rng.randint(0, 12)))
    return rng.choice((b"", b"x", b"ABC", b"20261399"))


def fuzz_well_formed(rng):
    """A payload the provider decodes: quote, ticks, tick list, headline or status."""
    kind = rng.randrange(5)
    sid = rng.choice(FUZZ_IDS)
    head = bytes([digit(rng.choice((1, 1, 2, 77))), digit(rng.choice((1, 1, 2, 5)))])
    if kind == 0:
        body = section(0, pairs([(6, num(rng.randint(1, 10 ** 6))), (7, num(rng.randint(1, 10 ** 6))),
                                 (52, num(rng.randint(0, 10 ** 9)))]))
        return b"03" + head + sid + b"\x00" + encode_packed(body)
    if kind in (1, 2):
        start = rng.choice(FUZZ_HUGE) if rng.random() < 0.5 else rng.randint(1, 40)
        lines = [num(start), PART.join(num(i) for i in TICK_IDS)]
        for i in range(rng.randint(1, 4)):
            lines.append(PART.join(fuzz_field_value(rng) for _ in TICK_IDS))
        msg = b"02" if kind == 1 else b"07"
        return msg + head + sid + b"\x00" + encode_packed(section(1, LINE.join(lines)))
    if kind == 3:
        code = rng.choice(FUZZ_CODES)
        index = rng.choice(FUZZ_HUGE) if rng.random() < 0.5 else rng.randint(1, 40)
        content = LINE.join([num(index), PART.join(num(i) for i in HEADLINE_IDS),
                             PART.join(fuzz_field_value(rng) for _ in HEADLINE_IDS)])
        body = section(0, pairs([(1, code), (3, b"20261214")])) + SEC + section(1, content)
        return b"12" + code + b"\x00" + encode_packed(body)
    return b"94" + head[:1] + rng.choice((b"\x00", head[1:])) + sid + b"\x00"


def fuzz_unknown(rng):
    """Field ids and message types nobody knows, counts far beyond what follows."""
    if rng.random() < 0.3:
        return b"%02d" % rng.randrange(100) + fuzz_bytes(rng, rng.randint(0, 40))
    items = [(rng.choice((0, 1, 999, 4095, 4096, 65535, 99999, 2 ** 31 - 1)), fuzz_field_value(rng))
             for _ in range(rng.randint(1, 30))]
    body = section(rng.choice((0, 1, 2, 9, 99)), pairs(items))
    if rng.random() < 0.5:
        body += SEC + section(1, LINE.join([num(rng.choice(FUZZ_HUGE)), PART.join(num(i) for i in range(1, 300))]))
    return b"03" + b"11" + rng.choice(FUZZ_IDS) + b"\x00" + encode_packed(body)


def fuzz_frame(rng, kind):
    """(bytes, split points) of one mutation."""
    if kind == "truncated":
        payload = fuzz_well_formed(rng)
        return build_frame(payload[:rng.randrange(len(payload) + 1)]), None
    if kind == "oversized":
        filler = fuzz_bytes(rng, rng.randint(4100, 6000)).translate(FUZZ_NO_ENDS)
        return build_frame(fuzz_well_formed(rng) + filler), None
    if kind == "random":
        return build_frame(fuzz_bytes(rng, rng.randint(0, 300))), None
    if kind == "huge":
        return build_frame(fuzz_well_formed(rng)), None
    if kind == "unknown":
        return build_frame(fuzz_unknown(rng)), None
    if kind == "split":
        frame = build_frame(fuzz_well_formed(rng))
        cuts = sorted(rng.sample(range(1, len(frame)), min(len(frame) - 1, rng.randint(1, 4))))
        return frame, cuts
    if kind == "badsum":
        return build_frame(fuzz_well_formed(rng), True), None
    return fuzz_bytes(rng, rng.randint(1, 64)), None


def fuzz_push(st, seed, count, disconnect):
    """Writes the mutated stream; returns (frames, bytes, per-kind counts)."""
    rng = random.Random(seed)
    count = max(0, min(count, FUZZ_MAX_FRAMES))
    deadline = time.time() + FUZZ_MAX_SECONDS
    with st.lock:
        conns = [c for c in st.conns.values() if c.logged_in]
    kinds = dict.fromkeys(FUZZ_KINDS, 0)
    buf = bytearray()
    sent = frames = 0

    def flush():
        nonlocal buf, sent
        if buf:
            for c in conns:
                c.send(bytes(buf))
            sent += len(buf)
            buf = bytearray()

    for _ in range(count):
        if time.time() > deadline:
            break
        kind = rng.choice(FUZZ_KINDS)
        data, cuts = fuzz_frame(rng, kind)
        kinds[kind] += 1
        frames += 1
        if cuts:
            flush()
            for a, b in zip([0] + cuts, cuts + [len(data)]):
                buf += data[a:b]
                flush()
                time.sleep(0.001)
        else:
            buf += data
            if len(buf) >= FUZZ_FLUSH:
                flush()
    if disconnect:
        frame = build_frame(fuzz_well_formed(rng))
        buf += frame[:max(1, len(frame) // 2)]
    flush()
    if disconnect:
        for c in conns:
            c.close()
    with st.lock:
        st.touch()
    return frames, sent, kinds


def fuzz_pull_item(rng, kind, limit):
    limit = max(1, min(limit, FUZZ_MAX_PULL_BYTES // 2))
    if kind == "garbage":
        body = fuzz_bytes(rng, rng.randint(0, 4096))
    elif kind == "envelope":
        body = envelope(0, rng.randrange(100), fuzz_bytes(rng, rng.randint(0, 4096)))
    else:
        body = b""
    return {"hostile": kind, "limit": limit, "seed": rng.randrange(2 ** 32), "body": body,
            "status": rng.choice((200, 200, 500)), "delay": 0, "gzip": False}


def fuzz_reply(handler, item):
    """Writes a hostile pull reply: oversized (twice the limit announced and sent), chunked
    without its last chunk, endless (no length, closed at the bound), short (a length far beyond
    the bytes sent), or a garbage body. Bounded in bytes and time."""
    kind = item["hostile"]
    if kind in ("garbage", "envelope"):
        return handler.send(item["body"], item["status"])
    rng = random.Random(item["seed"])
    total = min(2 * item["limit"] + 1, FUZZ_MAX_PULL_BYTES)
    piece = fuzz_bytes(rng, 65536)
    head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
    if kind == "oversized":
        head += "Content-Length: %d\r\n" % total
    elif kind == "chunked":
        head += "Transfer-Encoding: chunked\r\n"
    elif kind == "short":
        head += "Content-Length: %d\r\n" % (2 ** 31 - 1)
        total = 1024
    handler.close_connection = True
    deadline = time.time() + FUZZ_PULL_SECONDS
    try:
        handler.connection.settimeout(FUZZ_PULL_SECONDS)
        handler.wfile.write((head + "\r\n").encode("ascii"))
        written = 0
        while written < total and time.time() < deadline:
            data = piece[:min(len(piece), total - written)]
            if kind == "chunked":
                handler.wfile.write(b"%x\r\n" % len(data) + data + b"\r\n")
            else:
                handler.wfile.write(data)
            written += len(data)
        handler.wfile.flush()
    except OSError:
        pass


def fuzz_control(handler, cmd, q):
    st = handler.server.state
    seed = qint(q, "seed", 1)
    if cmd == "fuzz":
        frames, sent, kinds = fuzz_push(st, seed, qint(q, "count", 1000), qint(q, "disconnect") != 0)
        return handler.send("ok %d %d %s" % (frames, sent, ",".join("%s=%d" % kv for kv in kinds.items())))
    rng = random.Random(seed)
    kind = qint(q, "kind", 1)
    names = [n for n in qstr(q, "replies", ",".join(FUZZ_PULL_KINDS)).split(",") if n in FUZZ_PULL_KINDS]
    items = [fuzz_pull_item(rng, name, qint(q, "limit", 1024 * 1024))
             for name in (names * max(1, min(qint(q, "count", 1), 100)))]
    with st.lock:
        st.queued.setdefault(kind, []).extend(items)
    return handler.send("ok %d" % len(items))


FUZZ_COMMANDS = {"fuzz": fuzz_control, "fuzz-pull": fuzz_control}


# ---------------------------------------------------------------- main

def main():
    ap = argparse.ArgumentParser()
    peer_control.add_arguments(ap)
    ap.add_argument("--cookie", default=None, help="the cookie logins must carry (any when absent)")
    ap.add_argument("--play", action="store_true", help="play a small market")
    ap.add_argument("--tick-interval", type=float, default=1.0)
    ap.add_argument("--news-codes", default="CNA,CN")
    ap.add_argument("--seed", type=int, default=4711)
    ap.add_argument("--clock", default=None,
                    help="HHMMSS: the feed's clock shows this time of day now (a session from 09:00 is played before it)")
    ap.add_argument("--option-symbols", action="store_true",
                    help="serve the contracts of the option class TXO (exchange 5)")
    ap.add_argument("--market", default=None,
                    help="play the symbols of this market file (KNDB.txt form, UTF-8) instead of the five stocks")
    ap.add_argument("--fix-pages", action="store_true",
                    help="also serve the symbol TWD (exchange 1, symbol type 25) with a row page")
    ap.add_argument("--tele-pages", action="store_true",
                    help="also serve the tele page 0388 (exchange 7, symbol type 25) with an offset page")
    ap.add_argument("--index-symbols", action="store_true",
                    help="also serve the market indices TSE and OTC with their statistics boxes")
    args = ap.parse_args()
    if args.clock:
        if len(args.clock) != 6 or not args.clock.isdigit() or int(args.clock[:2]) > 23 or int(args.clock[2:4]) > 59:
            ap.error("--clock takes HHMMSS")
        set_clock(args.clock)

    st = State(args)
    stopping = threading.Event()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    st.push_port = listener.getsockname()[1]

    ThreadingHTTPServer.request_queue_size = 64
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.state = st
    server.stopping = stopping
    threading.Thread(target=serve_push, args=(st, listener, stopping), daemon=True).start()

    def play():
        count = 0
        while not stopping.wait(args.tick_interval):
            count += 1
            st.play_tick(count)

    if args.play:
        threading.Thread(target=play, daemon=True).start()

    def close_push():
        stopping.set()
        listener.close()
        with st.lock:
            conns = list(st.conns.values())
        for c in conns:
            c.close()

    peer_control.serve(server, args, also=[("push_port", st.push_port)], on_stop=stopping.set,
                       on_close=close_push)


if __name__ == "__main__":
    main()
