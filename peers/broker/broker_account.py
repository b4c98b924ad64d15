"""The broker peer's play account: domestic orders placed with eOrder, listed by eQueryOrder and
cancelled with eMultiCancelOrder, each answered the way the broker's page answers (its rows as
Big5 XML; a refused order as the page's Error). One account a u0 value; see README.md.
"""
import time
from xml.sax.saxutils import escape as xml_escape

ENC = "cp950"
PAGES = ("eOrder", "eQueryOrder", "eMultiCancelOrder")

# The attributes of an order-query Row, in the order the page writes them.
QUERY_ATTRIBUTES = ("OID", "AID", "CreateTime", "TDate", "TT", "OT", "Closed", "BS", "StockID", "Qoriginal",
                    "Price", "PriceType", "OrderNo", "Qcurrent", "Qnext", "Qmatched", "MatchPrice",
                    "ConfirmTime", "Code", "State", "StateMsg", "CodeMsg", "CanCancel", "CanModify", "Source")

WORKING = (b"10", "委託成功".encode(ENC))
CANCELLED = (b"30", "刪單成功".encode(ENC))
CODE = (b"0000", "成功".encode(ENC))
SOURCE = b"W"
ORDER_KIND = b"2"                  # an order for the session now (not a reserved order)

REFUSALS = {
    "stock": (b"O01", "股票代號空白".encode(ENC)),
    "side": (b"O02", "買賣別錯誤".encode(ENC)),
    "quantity": (b"O03", "委託數量錯誤".encode(ENC)),
}
NO_SUCH_ORDER = (b"C01", "查無此委託".encode(ENC))
NOTHING_TO_CANCEL = (b"C02", "委託已無可刪數量".encode(ENC))


def attr(text):
    return xml_escape(text, {"'": "&apos;", '"': "&quot;"})


def attr_bytes(raw):
    """Big5 bytes escaped for an attribute value."""
    return attr(raw.decode(ENC, errors="surrogateescape")).encode(ENC, errors="surrogateescape")


def row_xml(pairs):
    """A Row element of (name, bytes) attributes, in that order."""
    return b"<Row" + b"".join(b" %s='%s'" % (name.encode("ascii"), attr_bytes(value))
                              for name, value in pairs) + b"/>"


class Order:
    def __init__(self, number, account, when, tt, ot, side, stock, quantity, price_type, price):
        self.account = account
        self.tdate = time_text(when, "%Y%m%d")
        self.created = time_text(when, "%Y%m%d %H%M%S")
        self.confirmed = time_text(when, "%H%M%S")
        self.oid = self.tdate + b"%06d" % number
        self.order_no = b"A%04d" % number
        self.tt, self.ot, self.side, self.stock = tt, ot, side, stock
        self.quantity, self.price_type, self.price = quantity, price_type, price
        self.cancelled = 0
        self.matched = 0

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
            "MatchPrice": b"0", "ConfirmTime": self.confirmed, "Code": CODE[0], "State": state[0],
            "StateMsg": state[1], "CodeMsg": CODE[1], "CanCancel": flag, "CanModify": flag, "Source": SOURCE,
        }
        return [(name, values[name]) for name in QUERY_ATTRIBUTES]


def time_text(when, fmt):
    return time.strftime(fmt, when).encode("ascii")


class Account:
    """The orders of every account (u0) the peer has seen, in the order they were placed."""

    def __init__(self):
        self.orders = []
        self.cancels = 0

    def answer(self, page, form, when):
        """(error, rows) of the page's reply: error (code, message) or None, rows the Data's bytes.
        form: the form's values URL-decoded, by key (each key's first pair); when: the peer's time."""
        account = form.get("u0", b"")
        if page == "eOrder":
            return self.place(account, [form.get("p%d" % i, b"") for i in range(8)], when)
        if page == "eQueryOrder":
            kind = form.get("p0", b"")
            return None, b"".join(row_xml(o.query_row()) for o in self.orders
                                  if o.account == account and kind in (b"", b"x", o.tt))
        if page == "eMultiCancelOrder":
            groups = sorted((int(k[1:]), v) for k, v in form.items() if k[:1] == "p" and k[1:].isdigit()
                            and k != "p0")
            return None, b"".join(self.cancel(account, v.split(b"|"), when) for _, v in groups)
        raise ValueError("no account page: %s" % page)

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
        order = Order(len(self.orders) + 1, account, when, tt, ot, side, stock, int(quantity), price_type, price)
        self.orders.append(order)
        return None, row_xml([("TDate", order.tdate), ("OID", order.oid), ("OrderNo", order.order_no),
                              ("Type", ORDER_KIND)])

    def cancel(self, account, values, when):
        """One eMultiCancelOrder group: the first of its values that is the OID or the order number
        of an order of the account names the order; what is left of it is cancelled."""
        order = None
        for value in values:
            order = next((o for o in self.orders if o.account == account and value and value in (o.oid, o.order_no)),
                         None)
            if order is not None:
                break
        if order is None:
            return row_xml([("ErrCode", NO_SUCH_ORDER[0]), ("ErrMsg", NO_SUCH_ORDER[1])])
        if order.open_quantity() <= 0:
            return row_xml([("ErrCode", NOTHING_TO_CANCEL[0]), ("ErrMsg", NOTHING_TO_CANCEL[1])])
        order.cancelled += order.open_quantity()
        self.cancels += 1
        odid = time_text(when, "%Y%m%d") + b"C%05d" % self.cancels
        return row_xml([("TDate", order.tdate), ("OID", order.oid), ("ODID", odid), ("OrderNo", order.order_no)])

    def lines(self):
        """Every order as (key, bytes) pairs: its account, then the order-query Row's attributes."""
        return [[("account", o.account)] + o.query_row() for o in self.orders]
