"""The broker peer's play account of futures and options orders (market 4 of the gateway):
efOrder and efMultiOrder place orders, efQueryOrder lists them, efModifyOrder reduces one and
efMultiCancelOrder cancels; while the session is closed they are reserved orders, listed by
efQueryPreOrder, changed by efModifyPreOrder and cancelled by efMultiCancelPreOrder. Fills made
through the control page (tfxfill) are listed by efMatch and make the positions of efPosition.
efEquity answers the account's summary as a Row's text; efWithdraw asks for a withdrawal, listed
by efQueryWithdraw and taken back by efWithdrawCancel. One account a u0 value; see README.md.

Product types: "0" futures, "1" options, "2" combinations (two legs). The pages list every
product type; the gateway keeps the ones its request asked for.
"""
from broker_account import (row_xml, attr_bytes, time_text, order_times, find_order, error_row, form_groups,
                            order_refusal, placed_row, CODE, SOURCE, ENC)

PAGES = ("efOrder", "efMultiOrder", "efQueryOrder", "efQueryPreOrder", "efModifyOrder", "efModifyPreOrder",
         "efMultiCancelOrder", "efMultiCancelPreOrder", "efEquity", "efWithdraw", "efWithdrawCancel",
         "efQueryWithdraw", "efMatch", "efPosition")

# The attributes of the order-query Rows, in the order the pages write them.
COMMON = ("TDate", "OID", "OrderNo", "ProductType", "CommID", "BS", "CommID2", "BS2", "PriceType", "Price",
          "CreatTime", "Cond", "Offset")
QUERY_ATTRIBUTES = COMMON + ("Qoriginal", "Qcurrent", "Qmatched", "MatchPrice", "ConfirmTime", "Code", "State",
                             "CodeMsg", "StateMsg", "CanCancel", "CanModify", "Source", "OrgID")
PREORDER_ATTRIBUTES = COMMON + ("Qty", "Code", "State", "CodeMsg", "StateMsg", "CanCancel", "CanModify", "Source")
MATCH_ATTRIBUTES = ("TDate", "OID", "OrderNo", "ProductType", "CommID", "BS", "PriceMatch", "QtyMatch", "CommID2",
                    "BS2", "PriceMatch2", "QtyMatch2", "CreatTime", "MatchTime", "Fee", "Tax", "Source")
POSITION_ATTRIBUTES = ("ProductType", "CommID", "BS", "CommID2", "BS2", "Qty", "AvgPrice", "Gain", "RefPrice", "TDate")
# Fee and tax of a fill, per lot: (fee, tax per thousand of the value) by product type.
FEES = {b"0": (50, 2), b"1": (25, 1), b"2": (50, 1)}
# The value of one point, by product type.
POINT_VALUE = {b"0": 200, b"1": 50, b"2": 50}
WITHDRAW_ATTRIBUTES = ("AID", "FuncID", "OID", "TDate", "TTime", "WD", "Amount", "Status", "CodeMsg",
                       "ConfirmDate", "ConfirmTime", "Action", "Source")

WORKING = (b"30", "委託成功".encode(ENC))
CANCELLED = (b"99", "已刪除".encode(ENC))
RESERVED = (b"0", "新單待送出".encode(ENC))

REFUSALS = {
    "commodity": (b"F01", "商品代號空白".encode(ENC)),
    "side": (b"F02", "買賣別錯誤".encode(ENC)),
    "quantity": (b"F03", "委託口數錯誤".encode(ENC)),
}
NO_SUCH_ORDER = (b"C01", "查無此委託".encode(ENC))
NOTHING_TO_CANCEL = (b"C02", "委託已無可刪口數".encode(ENC))
NOTHING_TO_CHANGE = (b"M01", "委託口數錯誤".encode(ENC))
BAD_AMOUNT = (b"W01", "出金金額錯誤".encode(ENC))
NO_SUCH_WITHDRAWAL = (b"W02", "查無此出金".encode(ENC))


class Order:
    def __init__(self, number, account, when, values, reserved):
        (self.reference, self.product, self.commodity, self.side, quantity, self.price, self.price_type,
         self.offset, self.cond, self.commodity2, self.side2) = values
        self.account = account
        self.reserved = reserved
        self.tdate, self.created, self.confirmed = order_times(when)
        self.oid = self.tdate + b"F%05d" % number
        self.order_no = b"F%04d" % number
        self.quantity = int(quantity)
        self.cancelled = 0
        self.matched = 0
        self.match_value = 0.0

    def open_quantity(self):
        return self.quantity - self.cancelled - self.matched

    def common(self):
        return {"TDate": self.tdate, "OID": self.oid, "OrderNo": self.order_no, "ProductType": self.product,
                "CommID": self.commodity, "BS": self.side, "CommID2": self.commodity2, "BS2": self.side2,
                "PriceType": self.price_type, "Price": self.price, "CreatTime": self.created, "Cond": self.cond,
                "Offset": self.offset}

    def query_row(self):
        working = self.open_quantity() > 0
        state = WORKING if working or self.cancelled == 0 else CANCELLED
        flag = b"Y" if working else b"N"
        match_price = price_text(self.match_value / self.matched) if self.matched else b"0"
        values = dict(self.common(), Qoriginal=b"%d" % self.quantity, Qcurrent=b"%d" % (self.quantity - self.cancelled),
                      Qmatched=b"%d" % self.matched, MatchPrice=match_price, ConfirmTime=self.confirmed,
                      Code=CODE[0], State=state[0],
                      CodeMsg=CODE[1], StateMsg=state[1], CanCancel=flag, CanModify=flag, Source=SOURCE,
                      OrgID=self.oid)
        return [(name, values[name]) for name in QUERY_ATTRIBUTES]

    def preorder_row(self):
        working = self.open_quantity() > 0
        state = RESERVED if working else CANCELLED
        flag = b"Y" if working else b"N"
        values = dict(self.common(), Qty=b"%d" % self.open_quantity(), Code=CODE[0], State=state[0],
                      CodeMsg=CODE[1], StateMsg=state[1], CanCancel=flag, CanModify=flag, Source=SOURCE)
        return [(name, values[name]) for name in PREORDER_ATTRIBUTES]


class Fill:
    """A fill of a futures order: both legs of a combination at their own prices."""

    def __init__(self, number, order, quantity, price, price2, when):
        self.order, self.quantity, self.price, self.price2 = order, quantity, price, price2
        self.time = time_text(when, "%H%M%S")
        self.number = number
        fee, tax = FEES.get(order.product, FEES[b"0"])
        value = (float(price) + (float(price2) if order.commodity2 else 0.0)) * POINT_VALUE.get(order.product, 200)
        self.fee = fee * quantity
        self.tax = int(round(value * quantity * tax / 100000.0))

    def row(self):
        o = self.order
        two = bool(o.commodity2)
        values = {"TDate": o.tdate, "OID": o.oid, "OrderNo": o.order_no, "ProductType": o.product,
                  "CommID": o.commodity, "BS": o.side, "PriceMatch": self.price, "QtyMatch": b"%d" % self.quantity,
                  "CommID2": o.commodity2, "BS2": o.side2, "PriceMatch2": self.price2 if two else b"",
                  "QtyMatch2": b"%d" % self.quantity if two else b"", "CreatTime": o.created,
                  "MatchTime": self.time, "Fee": b"%d" % self.fee, "Tax": b"%d" % self.tax, "Source": SOURCE}
        return [(name, values[name]) for name in MATCH_ATTRIBUTES]


def price_text(value):
    return (b"%.2f" % value).rstrip(b"0").rstrip(b".") or b"0"


def other_side(side):
    return {b"B": b"S", b"S": b"B"}.get(side, side)


def position_rows(fills, tdate):
    """One Row per held contract (product type and legs): the lots still held after buys and
    sells net out, their average price, the gain at the last fill's price and that price. A
    combination's second leg keeps the side its order gave it against the first."""
    held = {}       # (product, commodity, commodity2, side2 of a buy) -> [lots, value, last]
    for f in fills:
        o = f.order
        buy = o.side == b"B"
        key = (o.product, o.commodity, o.commodity2, o.side2 if buy else other_side(o.side2))
        entry = held.setdefault(key, [0, 0.0, f.price])
        lots, value, price = entry[0], entry[1], float(f.price)
        signed = f.quantity if buy else -f.quantity
        left = lots + signed
        if lots == 0 or (lots > 0) == (signed > 0):
            entry[1] = value + price * f.quantity
        elif left == 0 or (left > 0) == (lots > 0):
            # Closing lots leave the average price of what stays.
            entry[1] = value / abs(lots) * abs(left)
        else:
            entry[1] = price * abs(left)
        entry[0], entry[2] = left, f.price
    rows = b""
    for (product, commodity, commodity2, side2), (lots, value, last) in held.items():
        if lots == 0:
            continue
        average = value / abs(lots)
        gain = (float(last) - average) * lots * POINT_VALUE.get(product, 200)
        values = {"ProductType": product, "CommID": commodity, "BS": b"B" if lots > 0 else b"S",
                  "CommID2": commodity2, "BS2": side2 if lots > 0 else other_side(side2),
                  "Qty": b"%d" % abs(lots), "AvgPrice": price_text(average), "Gain": b"%d" % int(round(gain)),
                  "RefPrice": last, "TDate": tdate}
        rows += row_xml([(name, values[name]) for name in POSITION_ATTRIBUTES])
    return rows


class Withdrawal:
    def __init__(self, number, account, when, currency, amount, bank):
        self.account, self.currency, self.amount, self.bank = account, currency, amount, bank
        self.tdate = time_text(when, "%Y%m%d")
        self.time = time_text(when, "%H%M%S")
        self.oid = self.tdate + b"W%04d" % number
        self.cancelled = False

    def row(self):
        values = {"AID": self.account, "FuncID": self.currency, "OID": self.oid, "TDate": self.tdate,
                  "TTime": self.time, "WD": self.bank, "Amount": self.amount,
                  "Status": b"9" if self.cancelled else b"1", "CodeMsg": CODE[1], "ConfirmDate": self.tdate,
                  "ConfirmTime": self.time, "Action": b"C" if self.cancelled else b"W", "Source": SOURCE}
        return [(name, values[name]) for name in WITHDRAW_ATTRIBUTES]


class FuturesAccount:
    """The futures orders and withdrawals of every account (u0), in the order they were made."""

    def __init__(self):
        self.orders = []
        self.fills = []
        self.withdrawals = []
        self.cancels = 0

    def answer(self, page, form, when, session_open=True):
        """(error, rows) of the page's reply, as broker_account.Account.answer gives them."""
        account = form.get("u0", b"")
        mine = [o for o in self.orders if o.account == account]
        if page == "efOrder":
            values = [form.get("p%d" % i, b"") for i in range(11)]
            return self.place(account, values, when, not session_open)
        if page == "efMultiOrder":
            rows = b""
            for group in form_groups(form):
                # A group has one more value after the commodity, which the order does not keep.
                values = (group + [b""] * 12)[:12]
                error, row = self.place(account, values[:3] + values[4:], when, not session_open)
                rows += error_row(error) if error is not None else row
            return None, rows
        if page == "efQueryOrder":
            return None, b"".join(row_xml(o.query_row()) for o in mine if not o.reserved)
        if page == "efQueryPreOrder":
            return None, b"".join(row_xml(o.preorder_row()) for o in mine if o.reserved)
        if page in ("efMultiCancelOrder", "efMultiCancelPreOrder"):
            reserved = page == "efMultiCancelPreOrder"
            return None, b"".join(self.cancel(account, values, when, reserved) for values in form_groups(form))
        if page == "efModifyOrder":
            return self.reduce(account, [form.get("p%d" % i, b"") for i in (1, 2, 3)], form.get("p4", b""), when,
                               False)
        if page == "efModifyPreOrder":
            return self.reduce(account, [form.get("p1", b""), form.get("p2", b"")], form.get("p3", b""), when, True)
        if page == "efMatch":
            return None, b"".join(row_xml(f.row()) for f in self.fills if f.order.account == account)
        if page == "efPosition":
            # p0 the trading date the positions are of (today's when empty).
            tdate = form.get("p0", b"") or time_text(when, "%Y%m%d")
            return None, position_rows([f for f in self.fills if f.order.account == account], tdate)
        if page == "efEquity":
            working = sum(o.open_quantity() for o in mine if not o.reserved)
            text = ("帳號 %s 委託 %d 筆 未成交 %d 口 <%s>" % (account.decode(ENC, errors="replace"), len(mine), working,
                                                        form.get("p0", b"").decode(ENC, errors="replace")))
            return None, b"<Row>" + attr_bytes(text.encode(ENC, errors="replace")) + b"</Row>"
        if page == "efWithdraw":
            amount = form.get("p1", b"")
            if not amount.isdigit() or int(amount) <= 0:
                return None, error_row(BAD_AMOUNT)
            made = Withdrawal(len(self.withdrawals) + 1, account, when, form.get("p0", b""), amount,
                              form.get("p2", b""))
            self.withdrawals.append(made)
            return None, row_xml([("Code", CODE[0]), ("OID", made.oid), ("Amount", made.amount)])
        if page == "efWithdrawCancel":
            made = next((w for w in self.withdrawals if w.account == account and not w.cancelled
                         and w.oid in (form.get("p0", b""), form.get("p1", b""))), None)
            if made is None:
                return None, error_row(NO_SUCH_WITHDRAWAL)
            made.cancelled = True
            return None, row_xml([("Code", CODE[0]), ("OID", made.oid), ("Amount", made.amount)])
        if page == "efQueryWithdraw":
            return None, b"".join(row_xml(w.row()) for w in self.withdrawals if w.account == account)
        raise ValueError("no futures account page: %s" % page)

    def place(self, account, values, when, reserved):
        """p0 the reference, p1 product type, p2 commodity, p3 side, p4 quantity (lots), p5 price,
        p6 price type, p7 offset, p8 condition; p9 and p10 the second leg's commodity and side.
        A multi-order group has the same values with one more after the commodity."""
        values = (list(values) + [b""] * 11)[:11]
        refusal = order_refusal(values, REFUSALS, "commodity")
        if refusal is not None:
            return refusal, b""
        order = Order(len(self.orders) + 1, account, when, values, reserved)
        self.orders.append(order)
        return None, placed_row(order, reserved)

    def find(self, account, values, reserved):
        return find_order(self.orders, account, values, reserved)

    def cancel(self, account, values, when, reserved):
        order = self.find(account, values, reserved)
        if order is None:
            return error_row(NO_SUCH_ORDER)
        if order.open_quantity() <= 0:
            return error_row(NOTHING_TO_CANCEL)
        order.cancelled += order.open_quantity()
        return self.verdict(order, when)

    def reduce(self, account, values, quantity, when, reserved):
        """The order keeps the quantity (above 0, below what it has; a reserved order takes any
        quantity above 0). A refusal is a Row with ErrCode and ErrMsg."""
        order = self.find(account, values, reserved)
        if order is None:
            return None, error_row(NO_SUCH_ORDER)
        keep = int(quantity) if quantity.isdigit() else -1
        if keep <= 0 or order.open_quantity() <= 0 or (not reserved and keep >= order.open_quantity()):
            return None, error_row(NOTHING_TO_CHANGE)
        order.cancelled += order.open_quantity() - keep
        if reserved:
            order.quantity, order.cancelled = keep, 0
        return None, self.verdict(order, when)

    def verdict(self, order, when):
        self.cancels += 1
        odid = time_text(when, "%Y%m%d") + b"D%05d" % self.cancels
        return row_xml([("TDate", order.tdate), ("OID", order.oid), ("ODID", odid), ("OrderNo", order.order_no)])

    def fill(self, account, order_key, quantity, price, price2, when):
        """A fill of the working futures order (not reserved) that order_key names (its OID or
        order number): at most what is open; price2 the second leg's price of a combination.
        Returns an error text, or None."""
        order = self.find(account, [order_key], False)
        if order is None:
            return "no such order"
        if quantity <= 0 or quantity > order.open_quantity():
            return "quantity beyond what is open"
        try:
            float(price)
            if order.commodity2:
                float(price2)
        except ValueError:
            return "price is not a number"
        order.matched += quantity
        order.match_value += float(price) * quantity
        self.fills.append(Fill(len(self.fills) + 1, order, quantity, price, price2, when))
        return None

    def lines(self):
        return [[("account", o.account)] + (o.preorder_row() if o.reserved else o.query_row()) for o in self.orders]

