"""The broker pages' forms as the test broker expects them, and the Hong Kong request stamp.

A page's form is a list of key sequences it accepts (usually one). A sequence holds plain keys
and at most one repeated group, Group(n): "p0" holding the number of records, then "p1", "p2" ...
(increasing, none above p0, gaps allowed) whose values are n texts joined by "|".

To add pages: append Page(...) rows to PAGES; the helpers below spell the usual segments.
"""
import base64
import hashlib
import re
import time
import urllib.parse


class Group:
    def __init__(self, values):
        self.values = values

    def __repr__(self):
        return "p0,p1..pN(%d values each)" % self.values


def p(count):
    """The keys p0 .. p<count-1>."""
    return ["p%d" % i for i in range(count)]


FULL = ["u0", "u1", "u2", "u3"]
SHORT = ["u0", "u1", "u2"]
ALTERNATE = ["u0", "u1", "u2"]
HKUSER = ["u0", "u1", "u2", "u3"]
SINGLE = ["u0"]
STAMP = ["t0", "t1"]
SIGN = ["ca0", "ca1", "ca2", "ca3"]

STOCK = "stock"
HK = "hk"


class Page:
    def __init__(self, name, base, *forms):
        self.name = name
        self.base = base
        self.forms = [list(f) for f in forms]
        self.stamped = any("t0" in f for f in self.forms)


PAGES = [
    # Certificate checks
    Page("eCASignCheck", STOCK, p(4)),
    Page("eCAStatusCheck", STOCK, p(1)),
    # Domestic securities
    Page("eOrder", STOCK, FULL + p(8) + SIGN),
    Page("eModifyOrder", STOCK, FULL + p(9) + SIGN),
    Page("eQueryPreOrder", STOCK, SHORT + p(1)),
    Page("eQueryOrder", STOCK, SHORT + p(1)),
    Page("eMatch", STOCK, SHORT + p(1)),
    Page("eTrans", STOCK, SHORT + p(2), SHORT),
    Page("eRtPosition", STOCK, SHORT + p(1), SHORT),
    Page("ePosition", STOCK, SHORT + p(1)),
    Page("eCredit", STOCK, SHORT),
    Page("ePositionlist", STOCK, SHORT),
    Page("eQueryHisOrder", STOCK, SHORT + p(3)),
    Page("eHisMatch", STOCK, SHORT + p(3)),
    Page("eMultiOrder", STOCK, FULL + [Group(9)] + SIGN),
    Page("eMultiCancelOrder", STOCK, FULL + [Group(8)] + SIGN),
    Page("eModifyPreOrder", STOCK, FULL + p(8) + SIGN),
    Page("eMultiCancelPreOrder", STOCK, FULL + [Group(8)] + SIGN),
    Page("eNet", STOCK, SHORT),
    Page("S0013", STOCK, ALTERNATE),
    # Underwriting
    Page("eOrderUnderwriting", STOCK, FULL + p(3) + ["ca0", "ca1", "ca2"]),
    Page("eQueryUnderwriting", STOCK, SHORT),
    Page("eListUnderwriting", STOCK, []),
    # Futures and options
    Page("efOrder", STOCK, FULL + p(9) + SIGN, FULL + p(11) + SIGN),
    Page("efModifyOrder", STOCK, FULL + p(5) + SIGN),
    Page("efQueryPreOrder", STOCK, SINGLE + p(1)),
    Page("efQueryOrder", STOCK, SINGLE + p(1)),
    Page("efMatch", STOCK, SINGLE + p(1)),
    Page("efQueryHisOrder", STOCK, SINGLE + p(3)),
    Page("efHisMatch", STOCK, SINGLE + p(3)),
    Page("efPosition", STOCK, SINGLE + p(2)),
    Page("efEquity", STOCK, SINGLE + p(1)),
    Page("efQueryWithdraw", STOCK, FULL + p(2) + SIGN),
    Page("efMultiOrder", STOCK, FULL + [Group(12)] + SIGN),
    Page("efMultiCancelOrder", STOCK, ALTERNATE + [Group(5)] + SIGN),
    Page("efTrans", STOCK, SINGLE + p(2)),
    Page("efModifyPreOrder", STOCK, ALTERNATE + p(4) + SIGN),
    Page("efMultiCancelPreOrder", STOCK, FULL + [Group(5)] + SIGN),
    Page("efWithdraw", STOCK, FULL + p(3) + SIGN),
    Page("efWithdrawCancel", STOCK, FULL + p(4) + SIGN),
    # Hong Kong and overseas
    Page("eHKOrder", HK, HKUSER + STAMP + p(9) + SIGN),
    Page("eHKMultiOrder", HK, HKUSER + STAMP + [Group(10)] + SIGN),
    Page("eHKModifyOrder", HK, HKUSER + STAMP + p(10) + SIGN),
    Page("eHKMultiCancelOrder", HK, HKUSER + STAMP + [Group(10)] + SIGN),
    Page("eHKModifyPreOrder", HK, HKUSER + STAMP + p(10) + SIGN),
    Page("eHKMultiCancelPreOrder", HK, HKUSER + STAMP + [Group(9)] + SIGN),
    Page("eHKQueryOrder", HK, SINGLE + STAMP + p(2)),
    Page("eHKQueryHisOrder", HK, SINGLE + STAMP + p(4)),
    Page("eHKQueryPreOrder", HK, SINGLE + STAMP + p(2)),
    Page("eHKMatch", HK, SINGLE + STAMP + p(2)),
    Page("eHKHisMatch", HK, SINGLE + STAMP + p(4)),
    Page("eHKRtPosition", HK, SINGLE + STAMP + p(1)),
    Page("eHKTrans", HK, SINGLE + STAMP + p(2)),
    Page("eHKBankID", HK, SINGLE + STAMP),
    Page("eHKBankBalance", HK, SINGLE + STAMP),
    Page("eHKWithdraw", HK, SINGLE + STAMP + p(3) + SIGN),
    Page("eHKWithdrawCancel", HK, SINGLE + STAMP + p(5) + SIGN),
    Page("eHKQueryWithdraw", HK, SINGLE + STAMP),
    Page("eHKQueryHisWithdraw", HK, SINGLE + STAMP + p(2)),
    Page("eHKBankBalance2", HK, p(2)),
    Page("eHKCancelPreDelete", HK, HKUSER + STAMP + p(10) + SIGN),
    Page("eHKMergeQueryOrder", HK, SINGLE + STAMP + p(2)),
    Page("eHKCurrencyRate", HK, []),
]

PAGE_BY_NAME = {pg.name: pg for pg in PAGES}


def parse_form(body):
    """Splits a form body (bytes) into [(key, value)] with raw bytes; a piece without "=" has
    the value None. An empty body has no pairs."""
    if not body:
        return []
    pairs = []
    for piece in body.split(b"&"):
        key, eq, value = piece.partition(b"=")
        pairs.append((key, value if eq else None))
    return pairs


def url_decode(value):
    """"+" is a blank, "%XX" a byte; anything else stays as it is."""
    return urllib.parse.unquote_to_bytes(value.replace(b"+", b" "))


def first_values(pairs):
    """The form of parsed pairs: each name's first value, URL-decoded."""
    form = {}
    for k, v in pairs:
        form.setdefault(k.decode("latin-1"), url_decode(v or b""))
    return form


def url_encode(raw):
    """The gateway's encoding: a blank is "+", letters and digits stay, every other byte "%XX"."""
    out = []
    for b in raw:
        c = bytes([b])
        if b == 32:
            out.append(b"+")
        elif c.isalnum():
            out.append(c)
        else:
            out.append(b"%%%02X" % b)
    return b"".join(out)


def _describe(seq):
    return ",".join(t if isinstance(t, str) else repr(t) for t in seq)


def _match(seq, pairs):
    """None when the pairs follow the key sequence, else the reason."""
    i = 0
    for token in seq:
        if isinstance(token, Group):
            if i >= len(pairs) or pairs[i][0] != b"p0":
                got = pairs[i][0].decode("latin-1") if i < len(pairs) else "end of form"
                return "at pair %d: expected p0, got %s" % (i, got)
            count_text = pairs[i][1] or b""
            if not re.fullmatch(rb"\d+", count_text):
                return "p0 is not a record count: %r" % count_text.decode("latin-1")
            count = int(count_text)
            i += 1
            last = 0
            while i < len(pairs):
                m = re.fullmatch(rb"p(\d+)", pairs[i][0])
                if not m:
                    break
                index = int(m.group(1))
                if index <= last or index > count or m.group(1) != str(index).encode():
                    return "at pair %d: group key p%s out of order (p0=%d)" % (i, m.group(1).decode(), count)
                pieces = (pairs[i][1] or b"").split(b"|")
                if pairs[i][1] is None or len(pieces) != token.values:
                    return "p%d holds %d values, expected %d" % (index, len(pieces), token.values)
                last = index
                i += 1
            continue
        if i >= len(pairs):
            return "at pair %d: expected %s, got end of form" % (i, token)
        key, value = pairs[i]
        if key != token.encode():
            return "at pair %d: expected %s, got %s" % (i, token, key.decode("latin-1"))
        if value is None:
            return "at pair %d: %s has no '='" % (i, token)
        i += 1
    if i < len(pairs):
        return "at pair %d: expected end of form, got %s" % (i, pairs[i][0].decode("latin-1"))
    return None


def check_form(page, pairs):
    """(True, "") when the pairs match one of the page's forms, else (False, reason)."""
    reasons = []
    for seq in page.forms:
        reason = _match(seq, pairs)
        if reason is None:
            return True, ""
        reasons.append("form %s: %s" % (_describe(seq) or "(empty)", reason))
    return False, "; ".join(reasons)


def stamp_text(user, t0, key):
    return user + t0 + key


def stamp_hash(user, t0, key):
    """The 16 characters that t1 carries: the start of the Base64 SHA-1 of user, t0 and key."""
    digest = hashlib.sha1(stamp_text(user, t0, key)).digest()
    return base64.b64encode(digest)[:16]


def make_stamp(user, key, when=None):
    """The stamp pairs a client sends (for tests): t0 and URL-encoded t1, as form bytes."""
    t0 = time.strftime("%Y%m%d%H%M", time.localtime(when)).encode()
    return b"t0=" + t0 + b"&t1=" + url_encode(stamp_hash(user, t0, key))


def check_stamp(pairs, key):
    """Checks the t0/t1 pairs against u0. Gives (kind, t0): kind "sha1" for a good stamp, "plain"
    for the unhashed stamp text, "unencoded" for a good hash not encoded as the gateway encodes,
    "bad" otherwise, "missing" without the pairs."""
    form = {}
    for k, v in pairs:
        form.setdefault(k, v)
    if b"t0" not in form or b"t1" not in form:
        return "missing", b""
    t0 = form[b"t0"] or b""
    t1 = form[b"t1"] or b""
    user = form.get(b"u0") or b""
    if not re.fullmatch(rb"\d{12}", t0):
        return "bad", t0
    good = stamp_hash(user, t0, key)
    if t1 == url_encode(good):
        return "sha1", t0
    if t1 == url_encode(stamp_text(user, t0, key)[:16]):
        return "plain", t0
    if url_decode(t1) == good:
        return "unencoded", t0
    return "bad", t0


def stamp_skew_minutes(t0, now=None):
    """Minutes from the peer's local minute to t0's (0 within the same minute, positive when t0 is
    later); None when unreadable."""
    if not re.fullmatch(rb"\d{12}", t0):
        return None
    try:
        stamp = time.mktime(time.strptime(t0.decode("ascii"), "%Y%m%d%H%M"))
    except (ValueError, UnicodeDecodeError):
        return None
    now = time.time() if now is None else now
    return int(stamp // 60) - int(now // 60)
