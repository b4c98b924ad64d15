"""The broker peer's play account: domestic orders placed with eOrder, listed by eQueryOrder,
cancelled with eMultiCancelOrder and reduced with eModifyOrder; while the session is closed eOrder places a reserved order,
listed by eQueryPreOrder, changed by eModifyPreOrder and cancelled by eMultiCancelPreOrder; fills
made through the control page are listed by eMatch. Each page is answered the way the broker's
page answers (its rows as Big5 XML; a refused order as the page's Error). One account a u0 value;
see README.md.
"""
import time
from xml.sax.saxutils import escape as xml_escape

ENC = "cp950"
PAGES = ("eOrder", "eQueryOrder", "eMultiCancelOrder", "eModifyOrder", "eQueryPreOrder", "eModifyPreOrder",
         "eMultiCancelPreOrder", "eMatch")

# The attributes of an order-query Row, in the order the page writes them.
QUERY_ATTRIBUTES = ("OID", "AID", "CreateTime", "TDate", "TT", "OT", "Closed", "BS", "StockID", "Qoriginal",
                    "Price", "PriceType", "OrderNo", "Qcurrent", "Qnext", "Qmatched", "MatchPrice",
                    "ConfirmTime", "Code", "State", "StateMsg", "CodeMsg", "CanCancel", "CanModify", "Source")

# The attributes of a reserved-order Row and of a fill Row, in the order the pages write them.
PREORDER_ATTRIBUTES = ("OID", "AID", "CreateTime", "TDate", "TT", "OT", "BS", "StockID", "Qty", "Price",
                       "PriceType", "OrderNo", "Code", "State", "StateMsg", "CodeMsg", "CanCancel", "CanModify",
                       "Source")
MATCH_ATTRIBUTES = ("OMID", "OID", "OrderNo", "AID", "TT", "OT", "BS", "StockID", "Price", "Qmatched", "TDate",
                    "MatchTime", "Tax", "Fee")

WORKING = (b"10", "委託成功".encode(ENC))
CANCELLED = (b"30", "刪單成功".encode(ENC))
CODE = (b"0000", "成功".encode(ENC))
SOURCE = b"W"
ORDER_KIND = b"2"                  # an order for the session now
RESERVED_KIND = b"1"               # a reserved order, sent when the session opens
RESERVED = (b"10", "預約成功".encode(ENC))
FAILED = (b"99", "委託失敗".encode(ENC))

REFUSALS = {
    "stock": (b"O01", "股票代號空白".encode(ENC)),
    "side": (b"O02", "買賣別錯誤".encode(ENC)),
    "quantity": (b"O03", "委託數量錯誤".encode(ENC)),
}
NO_SUCH_ORDER = (b"C01", "查無此委託".encode(ENC))
NOTHING_TO_CANCEL = (b"C02", "委託已無可刪數量".encode(ENC))
NOTHING_TO_CHANGE = (b"M01", "委託數量錯誤".encode(ENC))


def attr(text):
    return xml_escape(text, {"'": "&apos;", '"': "&quot;"})


def attr_bytes(raw):
    """Big5 bytes escaped for an attribute value."""
    return attr(raw.decode(ENC, errors="surrogateescape")).encode(ENC, errors="surrogateescape")


def row_xml(pairs):
    """A Row element of (name, bytes) attributes, in that order."""
    return b"<Row" + b"".join(b" %s='%s'" % (name.encode("ascii"), attr_bytes(value))
                              for name, value in pairs) + b"/>"


def error_row(error):
    """A refused Row: the (code, message) pair as ErrCode and ErrMsg."""
    return row_xml([("ErrCode", error[0]), ("ErrMsg", error[1])])


def form_groups(form):
    """The values of the repeated groups p1, p2 ... in key order."""
    keys = sorted(int(k[1:]) for k in form if k[:1] == "p" and k[1:].isdigit() and k != "p0")
    return [form["p%d" % k].split(b"|") for k in keys]


def order_refusal(values, refusals, item):
    """The refusal of an order's values (p2 the item, p3 the side, p4 the quantity), None when sound."""
    if not values[2].strip():
        return refusals[item]
    if values[3] not in (b"B", b"S"):
        return refusals["side"]
    if not values[4].isdigit() or int(values[4]) <= 0:
        return refusals["quantity"]
    return None


def placed_row(order, reserved):
    """The Row of an order placed: its day, OID, number and kind."""
    return row_xml([("TDate", order.tdate), ("OID", order.oid), ("OrderNo", order.order_no),
                    ("Type", RESERVED_KIND if reserved else ORDER_KIND)])


def order_times(when):
    """An order's trading day, creation time and confirmation time."""
    return time_text(when, "%Y%m%d"), time_text(when, "%Y%m%d %H%M%S"), time_text(when, "%H%M%S")


def find_order(orders, account, values, reserved):
    """The order of the account, reserved or not, that the first of the values naming one
    (its OID or order number) names; None when none does."""
    for value in values:
        order = next((o for o in orders if o.account == account and o.reserved == reserved and value
                      and value in (o.oid, o.order_no)), None)
        if order is not None:
            return order
    return None


class Order:
    def __init__(self, number, account, when, tt, ot, side, stock, quantity, price_type, price, reserved=False):
        self.account = account
        self.reserved = reserved
        self.tdate, self.created, self.confirmed = order_times(when)
        self.oid = self.tdate + b"%06d" % number
        self.order_no = b"A%04d" % number
        self.tt, self.ot, self.side, self.stock = tt, ot, side, stock
        self.quantity, self.price_type, self.price = quantity, price_type, price
        self.cancelled = 0
        self.matched = 0
        self.match_value = 0.0     # price times quantity over its fills
        self.failed = None         # (code, text) of an order the exchange refused after placing

    def open_quantity(self):
        return self.quantity - self.cancelled - self.matched

    def query_row(self):
        """The Row attributes of the order query, in their order."""
        working = self.open_quantity() > 0
        state = WORKING if working or self.cancelled == 0 else CANCELLED
        flag = b"Y" if working else b"N"
        values = {
            "OID": self.oid, "AID": self.account, "CreateTime": self.created, "TDate": self.tdate,
            "TT": self.tt, "OT": self.ot, "Closed": b"N" if working else b"Y", "BS": self.side,
            "StockID": self.stock, "Qoriginal": b"%d" % self.quantity, "Price": self.price,
            "PriceType": self.price_type, "OrderNo": self.order_no, "Qcurrent": b"%d" % self.open_quantity(),
            "Qnext": b"%d" % (self.quantity - self.cancelled), "Qmatched": b"%d" % self.matched,
            "MatchPrice": price_text(self.match_value / self.matched) if self.matched else b"0", "ConfirmTime": self.confirmed, "Code": CODE[0], "State": state[0],
            "StateMsg": state[1], "CodeMsg": CODE[1], "CanCancel": flag, "CanModify": flag, "Source": SOURCE,
        }
        if self.failed is not None:
            # A failed order: State above 90, the exchange's code and text, no action left.
            values.update({"State": FAILED[0], "StateMsg": FAILED[1], "Code": self.failed[0],
                           "CodeMsg": self.failed[1], "CanCancel": b"N", "CanModify": b"N"})
        return [(name, values[name]) for name in QUERY_ATTRIBUTES]

    def preorder_row(self):
        """The Row attributes of the reserved-order query, in their order."""
        working = self.open_quantity() > 0
        state = RESERVED if working else CANCELLED
        flag = b"Y" if working else b"N"
        values = {
            "OID": self.oid, "AID": self.account, "CreateTime": self.created, "TDate": self.tdate, "TT": self.tt,
            "OT": self.ot, "BS": self.side, "StockID": self.stock, "Qty": b"%d" % self.open_quantity(),
            "Price": self.price, "PriceType": self.price_type, "OrderNo": self.order_no, "Code": CODE[0],
            "State": state[0], "StateMsg": state[1], "CodeMsg": CODE[1], "CanCancel": flag, "CanModify": flag,
            "Source": SOURCE,
        }
        return [(name, values[name]) for name in PREORDER_ATTRIBUTES]


class Fill:
    def __init__(self, number, order, quantity, price, when):
        self.order, self.quantity, self.price = order, quantity, price
        self.omid = order.tdate + b"M%05d" % number
        self.time = time_text(when, "%H%M%S") + b"00"
        amount = int(round(float(price) * quantity))
        self.fee = max(20, amount * 1425 // 1000000)
        self.tax = amount * 3 // 1000 if order.side == b"S" else 0

    def match_row(self):
        o = self.order
        values = {
            "OMID": self.omid, "OID": o.oid, "OrderNo": o.order_no, "AID": o.account, "TT": o.tt, "OT": o.ot,
            "BS": o.side, "StockID": o.stock, "Price": self.price, "Qmatched": b"%d" % self.quantity,
            "TDate": o.tdate, "MatchTime": self.time, "Tax": b"%d" % self.tax, "Fee": b"%d" % self.fee,
        }
        return [(name, values[name]) for name in MATCH_ATTRIBUTES]


def field(text, width, right=False):
    """A fixed-width field: text cut to the width, blanks after it (before it when right)."""
    text = text[:width]
    return text.rjust(width) if right else text.ljust(width)


def hundredths(price):
    """A price text as a whole number of hundredths; 0 when it is no number."""
    try:
        return int(round(float(price) * 100))
    except ValueError:
        return 0


def order_report(order, when, change=0, quantity=0):
    """The domestic order report record of an order (market kind 0, report type "00"): change
    kind, TT, date, time, order number, stock, side, OT, quantity, price in hundredths, second
    quantity, error. A quantity reduction (change 3) or cancellation (change 4) carries the
    quantity taken off first and the lots the order keeps second."""
    digit = lambda raw: raw[:1] if raw[:1].isdigit() else b"0"  # noqa: E731
    first, second = (quantity, (order.quantity - order.cancelled) // 1000 % 1000) if change else (order.quantity, 0)
    record = (b"00" + b" " * 6 + b"00" + b"%02d" % change + digit(order.tt) + b" " * 4
              + time_text(when, "%Y%m%d") + time_text(when, "%H%M%S") + field(order.order_no, 5)
              + b" " * 7 + field(order.stock, 6) + order.side[:1] + digit(order.ot)
              + b"%08d" % first + b"%06d" % hundredths(order.price) + b" "
              + b"%03d" % second + b" " * 22 + b"00" + b" " * 3 + b" " * 60)
    assert len(record) == 156
    return record


def fill_order(order, quantity, price):
    """Fills the working order (None: none named) by quantity at price, at most what is open: its
    filled quantity and value grow. Returns an error text, or None."""
    if order is None:
        return "no such order"
    if quantity <= 0 or quantity > order.open_quantity():
        return "quantity beyond what is open"
    try:
        float(price)
    except ValueError:
        return "price is not a number"
    order.matched += quantity
    order.match_value += float(price) * quantity
    return None


def fill_report(fill, when):
    """The domestic fill report record of a fill (market kind 0, report type "01")."""
    order = fill.order
    digit = lambda raw: raw[:1] if raw[:1].isdigit() else b"0"  # noqa: E731
    record = (b"00" + b" " * 6 + b"01" + b"00" + digit(order.tt) + b" " * 4
              + time_text(when, "%Y%m%d") + time_text(when, "%H%M%S") + field(order.order_no, 5)
              + b" " * 7 + field(order.stock, 6) + order.side[:1] + digit(order.ot)
              + b"%08d" % fill.quantity + b"%06d" % hundredths(fill.price))
    assert len(record) == 65
    return record


def price_text(value):
    return (b"%.2f" % value).rstrip(b"0").rstrip(b".")


def time_text(when, fmt):
    return time.strftime(fmt, when).encode("ascii")


class Account:
    """The orders of every account (u0) the peer has seen, in the order they were placed."""

    def __init__(self):
        self.orders = []
        self.fills = []
        self.cancels = 0
        self.session_open = True
        self.changes = []          # (order, change kind, quantity) of working orders, to report

    def answer(self, page, form, when):
        """(error, rows) of the page's reply: error (code, message) or None, rows the Data's bytes.
        form: the form's values URL-decoded, by key (each key's first pair); when: the peer's time."""
        account = form.get("u0", b"")
        kind = form.get("p0", b"")
        listed = lambda o: o.account == account and kind in (b"", b"x", o.tt)  # noqa: E731
        if page == "eOrder":
            return self.place(account, [form.get("p%d" % i, b"") for i in range(8)], when)
        if page == "eQueryOrder":
            return None, b"".join(row_xml(o.query_row()) for o in self.orders if not o.reserved and listed(o))
        if page == "eQueryPreOrder":
            return None, b"".join(row_xml(o.preorder_row()) for o in self.orders if o.reserved and listed(o))
        if page == "eMatch":
            return None, b"".join(row_xml(f.match_row()) for f in self.fills if listed(f.order))
        if page == "eModifyPreOrder":
            return None, self.change(account, [form.get("p%d" % i, b"") for i in range(1, 7)],
                                     form.get("p7", b""), when)
        if page == "eModifyOrder":
            return self.reduce(account, [form.get("p%d" % i, b"") for i in range(1, 7)], form.get("p8", b""), when)
        if page in ("eMultiCancelOrder", "eMultiCancelPreOrder"):
            reserved = page == "eMultiCancelPreOrder"
            return None, b"".join(self.cancel(account, values, when, reserved) for values in form_groups(form))
        raise ValueError("no account page: %s" % page)

    def find(self, account, values, reserved):
        return find_order(self.orders, account, values, reserved)

    def place(self, account, values, when):
        """eOrder: p0 the order's reference (kept by the host), p1 TT, p2 StockID, p3 BS, p4 OT,
        p5 the quantity, p6 PriceType, p7 Price."""
        _, tt, stock, side, ot, quantity, price_type, price = values
        if not stock.strip():
            return REFUSALS["stock"], b""
        if side not in (b"B", b"S"):
            return REFUSALS["side"], b""
        if not quantity.isdigit() or int(quantity) <= 0:
            return REFUSALS["quantity"], b""
        reserved = not self.session_open
        order = Order(len(self.orders) + 1, account, when, tt, ot, side, stock, int(quantity), price_type, price,
                      reserved)
        self.orders.append(order)
        return None, placed_row(order, reserved)

    def cancel(self, account, values, when, reserved=False):
        """One cancel group (eMultiCancelOrder, or eMultiCancelPreOrder for reserved orders): the
        first of its values that is the OID or the order number of an order of the account names
        the order; what is left of it is cancelled."""
        order = self.find(account, values, reserved)
        if order is None:
            return row_xml([("ErrCode", NO_SUCH_ORDER[0]), ("ErrMsg", NO_SUCH_ORDER[1])])
        if order.open_quantity() <= 0:
            return row_xml([("ErrCode", NOTHING_TO_CANCEL[0]), ("ErrMsg", NOTHING_TO_CANCEL[1])])
        taken = order.open_quantity()
        order.cancelled += taken
        if not reserved:
            self.changes.append((order, 4, taken))
        return row_xml([("TDate", order.tdate), ("OID", order.oid), ("ODID", self.next_odid(when)),
                        ("OrderNo", order.order_no)])

    def reduce(self, account, values, quantity, when):
        """eModifyOrder: the working order the values name keeps the quantity p8 (above what is
        filled, below what it has): (error, rows); a refusal is the page's Error."""
        order = self.find(account, values, False)
        if order is None:
            return NO_SUCH_ORDER, b""
        keep = int(quantity) if quantity.isdigit() else -1
        if keep <= order.matched or keep >= order.quantity - order.cancelled:
            return NOTHING_TO_CHANGE, b""
        taken = order.quantity - order.cancelled - keep
        order.cancelled += taken
        self.changes.append((order, 3, taken))
        return None, row_xml([("TDate", order.tdate), ("OID", order.oid), ("ODID", self.next_odid(when)),
                              ("OrderNo", order.order_no)])

    def take_changes(self):
        changes, self.changes = self.changes, []
        return changes

    def change(self, account, values, quantity, when):
        """eModifyPreOrder: the reserved order the values name takes the new quantity (p7). The
        page answers one Row; a refusal is a Row with ErrCode and ErrMsg."""
        order = self.find(account, values, True)
        if order is None:
            return row_xml([("ErrCode", NO_SUCH_ORDER[0]), ("ErrMsg", NO_SUCH_ORDER[1])])
        if not quantity.isdigit() or int(quantity) <= 0 or order.open_quantity() <= 0:
            return row_xml([("ErrCode", NOTHING_TO_CHANGE[0]), ("ErrMsg", NOTHING_TO_CHANGE[1])])
        order.quantity = order.cancelled + int(quantity)
        return row_xml([("TDate", order.tdate), ("OID", order.oid), ("ODID", self.next_odid(when)),
                        ("OrderNo", order.order_no)])

    def next_odid(self, when):
        self.cancels += 1
        return time_text(when, "%Y%m%d") + b"C%05d" % self.cancels

    def fill(self, account, order_key, quantity, price, when):
        """A fill of the working order (not reserved) that order_key names: at most what is open.
        Returns an error text, or None."""
        order = self.find(account, [order_key], False)
        error = fill_order(order, quantity, price)
        if error is None:
            self.fills.append(Fill(len(self.fills) + 1, order, quantity, price, when))
        return error

    def fail(self, account, order_key, code, text):
        """The working order that order_key names fails at the exchange with its code and text.
        Returns an error text, or None."""
        order = self.find(account, [order_key], False)
        if order is None:
            return "no such order"
        order.failed = (code, text)
        return None

    def lines(self):
        """Every order as (key, bytes) pairs: its account, then the Row attributes of the query that
        lists it (the reserved-order query's for a reserved order)."""
        return [[("account", o.account)] + (o.preorder_row() if o.reserved else o.query_row())
                for o in self.orders]
