"""The trading layer's own pages of the broker peer: login, logout, password change and trading
dates, under --kr-path (default /kr/). Forms are URL-encoded posts; replies are lines
"kind<TAB>key=value<TAB>..." with every value %-escaped (bytes, Big5 for text). See README.md.

Users, branches, accounts, trading dates per market and the extras of a login answer (quote
account, entitlements, help paths, login XML, certificate records) are set up through the control
pages /_peer/tradeuser, /_peer/tradeaccount, /_peer/branch, /_peer/tdate and /_peer/tradelogin.
"""
import calendar
import time
import urllib.parse

ENC = "cp950"
PAGES = ("KRLogin", "KRLogout", "KRChangePwd", "KRTDate")

# The id kinds of a login form: 0 identity number, 1 securities account, 2 futures/options account,
# 9 another id.
ID_KINDS = ("0", "1", "2", "9")
# The login row's ten attributes, in the order the broker writes them.
LOGIN_ATTRIBUTES = ("AID", "Name", "ID", "Creator", "SFID", "NeedNewPWD", "Type", "CAID", "VerifyCA", "Status")
MESSAGE_ATTRIBUTES = ("MsgServer", "MsgAddress", "MsgPort")
# Markets of an account kind: domestic securities, futures and options, Hong Kong.
MARKETS_OF_KIND = {"1": ("0",), "2": ("3",), "3": ("100",)}

NO_USER = (b"L01", "查無此帳號".encode(ENC))
BAD_PASSWORD = (b"L02", "密碼錯誤".encode(ENC))
BAD_BRANCH = (b"L03", "分公司代號錯誤".encode(ENC))
NOT_LOGGED_IN = (b"L04", "尚未登入".encode(ENC))
BAD_OLD_PASSWORD = (b"P01", "舊密碼錯誤".encode(ENC))
BAD_NEW_PASSWORD = (b"P02", "新密碼不可空白".encode(ENC))

QUOTE_KEYS = ("ExchID", "NewsID", "AppID", "LastAuthTime", "Key", "SessionKey", "HTMLServer", "DBServer",
              "RTServer", "RTPort", "RTServerPull", "DefExch", "DefExchPush", "SysMsgSeq", "UserIDFull", "PullFreq")


def next_midnight(t):
    """The first local midnight after the time t (seconds since 1970)."""
    day = time.localtime(t)
    return int(time.mktime((day.tm_year, day.tm_mon, day.tm_mday + 1, 0, 0, 0, 0, 0, -1)))


def esc(value):
    if isinstance(value, str):
        value = value.encode(ENC, errors="replace")
    return urllib.parse.quote_from_bytes(value, safe="")


def line(kind, *pairs):
    return kind + "".join("\t%s=%s" % (k, esc(v)) for k, v in pairs) + "\n"


class User:
    def __init__(self, login_id, password, kind=None, branch=b"", trade_id=None):
        self.login_id = login_id
        self.password = password
        self.kind = kind              # the id kind the id is good for; None: any
        self.branch = branch
        self.trade_id = trade_id if trade_id else login_id
        self.accounts = []            # lists of (attribute, bytes) in LOGIN_ATTRIBUTES order
        self.logged_in = False


class Trading:
    def __init__(self, feed=""):
        self.users = {}               # login id -> User
        self.branches = []            # (code, name)
        self.tdates = {}              # market -> dict of date, flag, next, datenext, nextflag, last
        self.server_time = None       # seconds since 1970 the trading-date page tells; None: now
        self.quote = {}               # key -> bytes
        host, _, port = feed.rpartition(":")
        if host:
            self.quote.update({"HTMLServer": host.encode(), "DBServer": host.encode(), "RTServer": host.encode(),
                               "RTServerPull": host.encode(), "RTPort": port.encode()})
        self.auth = {0: [], 1: [], 2: []}
        self.help = []                # (name, path)
        self.xml = b""
        self.ca = {}                  # kind -> dict
        self.login_code = {}          # forced answers: page -> (code, errcode, desc)

    # -- set-up --------------------------------------------------------------------------------
    def add_user(self, q):
        login_id = q["id"]
        kind = q.get("kind")
        self.users[login_id] = User(login_id, q.get("pwd", b""), kind.decode() if kind else None,
                                    q.get("bid", b""), q.get("tradeid"))
        return "ok"

    def add_account(self, q):
        user = self.users.get(q.get("user", b""))
        if user is None:
            raise ValueError("no such user")
        kind = q.get("Type", b"1")
        if kind not in (b"1", b"2", b"3"):
            raise ValueError("Type 1 to 3")
        values = dict((name, q.get(name, b"")) for name in LOGIN_ATTRIBUTES)
        values["Type"] = kind
        values["NeedNewPWD"] = q.get("NeedNewPWD", b"N")
        account = [(name, values[name]) for name in LOGIN_ATTRIBUTES]
        # The account's message server, when one is named: its name, address and port.
        account += [(name, q[name]) for name in MESSAGE_ATTRIBUTES if q.get(name)]
        user.accounts.append(account)
        return "ok"

    def add_branch(self, q):
        self.branches.append((q["code"], q.get("name", b"")))
        return "ok"

    def set_tdate(self, q):
        market = q["market"].decode()
        entry = {}
        for key in ("date", "flag", "next", "datenext", "nextflag", "last"):
            entry[key] = int(q.get(key, b"0"))
        self.tdates[market] = entry
        if "server_time" in q:
            self.server_time = int(q["server_time"])
        return "ok"

    def set_login(self, q):
        for key in QUOTE_KEYS:
            if key in q:
                self.quote[key] = q[key]
        for kind in (0, 1, 2):
            name = "auth%d" % kind
            if name in q:
                # "ID:start:end:valid,..."
                self.auth[kind] = [tuple(item.split(b":")) for item in q[name].split(b",") if item]
        if "help" in q:
            self.help = [tuple(item.split(b"|", 1)) for item in q["help"].split(b",") if b"|" in item]
        if "xml" in q:
            self.xml = q["xml"]
        for kind in ("1", "2", "3"):
            prefix = "ca%s." % kind
            fields = dict((k[len(prefix):], v) for k, v in q.items() if k.startswith(prefix))
            if fields:
                self.ca[kind] = fields
        return "ok"

    def state_lines(self):
        out = []
        for user in self.users.values():
            out.append(line("user", ("id", user.login_id), ("tradeid", user.trade_id), ("pwd", user.password),
                            ("logged_in", "1" if user.logged_in else "0"), ("accounts", str(len(user.accounts)))))
        return "".join(out)

    # -- pages -----------------------------------------------------------------------------------
    def answer(self, page, form, now):
        """The reply text of a page for the decoded form (key -> bytes)."""
        if page == "KRLogin":
            return self.login(form)
        if page == "KRLogout":
            return self.logout(form)
        if page == "KRChangePwd":
            return self.change_password(form)
        return self.trading_dates(form, now)

    def find_by_trade_id(self, trade_id):
        for user in self.users.values():
            if user.trade_id == trade_id:
                return user
        return None

    def login(self, form):
        out = line("result", ("code", "0"), ("errcode", ""), ("desc", ""))
        login_id = form.get("id", b"")
        kind = form.get("kind", b"").decode("latin-1")
        user = self.users.get(login_id) if login_id else None
        if user is not None and user.kind is not None and user.kind != kind:
            user = None
        refusal = None
        if user is None or kind not in ID_KINDS:
            refusal = NO_USER
        elif user.branch and form.get("bid", b"") != user.branch:
            refusal = BAD_BRANCH
        elif self.branches and form.get("bid", b"") not in [code for code, _ in self.branches]:
            refusal = BAD_BRANCH
        elif form.get("pwd", b"") != user.password:
            refusal = BAD_PASSWORD
        if refusal is not None:
            return out + line("login", ("code", "1"), ("errcode", refusal[0]), ("desc", refusal[1]))
        user.logged_in = True
        out += line("login", ("code", "0"), ("tradeid", user.trade_id))
        for account in user.accounts:
            out += line("account", *account)
        for kind, fields in sorted(self.ca.items()):
            out += line("ca", ("kind", kind), *sorted(fields.items()))
        if self.quote:
            out += line("quote", *[(k, self.quote[k]) for k in QUOTE_KEYS if k in self.quote])
        for name, path in self.help:
            out += line("help", ("name", name), ("path", path))
        for kind in (0, 1, 2):
            for item in self.auth[kind]:
                item = tuple(item) + (b"",) * (4 - len(item))
                out += line("auth", ("kind", str(kind)), ("id", item[0]), ("start", item[1]), ("end", item[2]),
                            ("valid", item[3] or b"1"))
        if self.xml:
            out += line("xml", ("text", self.xml))
        return out

    def logout(self, form):
        user = self.find_by_trade_id(form.get("tradeid", b""))
        if user is None or not user.logged_in:
            return line("result", ("code", "1"), ("errcode", NOT_LOGGED_IN[0]), ("desc", NOT_LOGGED_IN[1]))
        user.logged_in = False
        return line("result", ("code", "0"), ("errcode", ""), ("desc", ""))

    def change_password(self, form):
        out = line("result", ("code", "0"), ("errcode", ""), ("desc", ""))
        user = self.find_by_trade_id(form.get("tradeid", b""))
        if user is None:
            refusal = NO_USER
        elif form.get("old", b"") != user.password:
            refusal = BAD_OLD_PASSWORD
        elif not form.get("new", b""):
            refusal = BAD_NEW_PASSWORD
        else:
            user.password = form["new"]
            for account in user.accounts:
                for i, (name, _) in enumerate(account):
                    if name == "NeedNewPWD":
                        account[i] = (name, b"N")
            return out + line("changepwd", ("code", "0"))
        return out + line("changepwd", ("code", "1"), ("errcode", refusal[0]), ("desc", refusal[1]))

    def trading_dates(self, form, now):
        kind = form.get("kind", b"").decode("latin-1")
        server = self.server_time if self.server_time is not None else calendar.timegm(time.gmtime(now))
        out = line("result", ("code", "0"), ("errcode", ""), ("desc", "")) + line("server", ("time", str(server)))
        for market in MARKETS_OF_KIND.get(kind, ()):
            entry = self.tdates.get(market)
            if entry is None:
                continue
            # A trading server always tells when its date switches next: without a set-up time,
            # the coming midnight of its clock.
            entry = dict(entry, next=entry["next"] or next_midnight(server))
            out += line("tdate", ("market", market), *[(k, str(entry[k])) for k in
                                                        ("date", "flag", "next", "datenext", "nextflag", "last")])
        return out
