"""The broker peer's play account of Hong Kong orders (market 5 of the gateway): eHKOrder places
an order (a reserved order while the session is closed), eHKQueryOrder lists the working ones,
eHKQueryPreOrder the reserved ones, eHKMergeQueryOrder both with IsPreOrder, eHKQueryHisOrder the
orders of a span of trading dates; eHKMultiCancelOrder and eHKMultiCancelPreOrder cancel; eHKMatch
lists the day's fills (made by /_peer/hkfill), eHKHisMatch the fills of a span of trading dates and eHKTrans
their statement rows (amount, fee, the exchange's and the government's charges and net per fill, settled two
trading days later); the balance has the fills not settled yet in transit by trading day. The pages list a stock
with its market ("0700" placed is "0700.HK"). One account a u0 value; see README.md.
"""
import time

from broker_account import (row_xml, time_text, find_order, error_row, form_groups, order_refusal, placed_row,
                            price_text, fill_order, CODE, SOURCE, ENC)
from broker_hkpositions import listed_stock

PAGES = ("eHKOrder", "eHKQueryOrder", "eHKQueryPreOrder", "eHKMergeQueryOrder", "eHKQueryHisOrder",
         "eHKMultiCancelOrder", "eHKMultiCancelPreOrder", "eHKBankBalance", "eHKBankBalance2", "eHKBankID",
         "eHKCurrencyRate", "eHKMatch", "eHKHisMatch", "eHKTrans")

# The attributes of the order-query Rows, in the order the pages write them.
DAY_ATTRIBUTES = ("OID", "AID", "CID", "CreateTime", "Creator", "SID", "TDate", "TT", "OT", "Closed", "Session", "BS",
                  "StockID", "Qoriginal", "Price", "PriceType", "OrderNo", "Qcurrent", "Qnext", "Qmatched",
                  "DeliverTime", "HostSendTime", "ConfirmTime", "Code", "State", "CodeMsg", "CanCancel", "CanModify",
                  "Source", "Currency", "StateMsg", "AvgPrice")
MERGE_ATTRIBUTES = DAY_ATTRIBUTES + ("CanCancelPreDelete", "IsPreOrder")
PREORDER_ATTRIBUTES = ("OID", "AID", "CID", "CreateTime", "Creator", "SID", "TDate", "TT", "OT", "Session", "BS",
                       "StockID", "Qoriginal", "Price", "PriceType", "OrderNo", "Code", "State", "CodeMsg",
                       "CanCancel", "CanModify", "Currency", "StateMsg", "Source", "CanCancelPreDelete")
HISTORY_ATTRIBUTES = ("OID", "AID", "CID", "CreateTime", "Creator", "SID", "TDate", "TT", "OT", "Session", "BS",
                      "StockID", "Qoriginal", "Price", "PriceType", "OrderNo", "Qcurrent", "Qnext", "Qmatched",
                      "DeliverTime", "HostSendTime", "ConfirmTime", "Code", "State", "CodeMsg", "Source", "Currency",
                      "StateMsg")

# The attributes of the day's fill Rows, in the page's order.
MATCH_ATTRIBUTES = ("OID", "OrderNo", "CID", "TT", "BS", "OT", "Session", "StockID", "Price", "PriceType", "Qmatched",
                    "TDate", "MatchTime", "HostSendTime", "Fee", "Currency", "Source", "CreateTime")
# The attributes of the historical fill Rows and of the statement Rows, in the pages' order.
HISTORY_MATCH_ATTRIBUTES = ("OID", "OrderNo", "CID", "TT", "OT", "Session", "BS", "StockID", "Price", "PriceType",
                            "Qmatched", "TDate", "MatchTime", "HostSendTime", "Currency", "Source", "CreateTime")
TRANS_ATTRIBUTES = (("StockID", "BS", "TDate", "AccDate", "Qty", "Price", "Amount", "Net")
                    + tuple("Fee%d" % i for i in range(1, 8)) + ("Currency", "Source", "TT"))

WORKING = (b"30", "委託成功".encode(ENC))
CANCELLED = (b"99", "已刪除".encode(ENC))
RESERVED = (b"0", "新單待送出".encode(ENC))
SESSION = b"1"

REFUSALS = {
    "stock": (b"H01", "股票代號空白".encode(ENC)),
    "side": (b"H02", "買賣別錯誤".encode(ENC)),
    "quantity": (b"H03", "委託股數錯誤".encode(ENC)),
}
NO_SUCH_ORDER = (b"C01", "查無此委託".encode(ENC))
NO_SUCH_QUERY = (b"B01", "查無此查詢".encode(ENC))

# The balance Row's attributes in the page's order, and the account's one balance.
BALANCE_ATTRIBUTES = (("AID", "Currency", "Balance", "BuyingPower", "TDate") + tuple("T%d" % i for i in range(1, 11))
                      + ("Amount2", "Amount3", "ConfirmDate", "ConfirmTime", "Amount0", "Amount1"))
BANK_ID_ATTRIBUTES = ("BrokerBankID", "BrokerBankName", "BrokerBankAcc", "InvestBankID", "InvestBankName",
                      "InvestBankAcc")
RATE_ATTRIBUTES = ("Currency", "CurrencyName", "TEXRATE", "CEXRATE", "FIXPART", "RATE", "MDATE", "MTIME")
RATES = (
    (b"USD", "美元".encode(ENC), b"7.8100", b"7.7900", b"1", b"7.80000"),
    (b"CNY", "人民幣".encode(ENC), b"1.0900", b"1.0700", b"1", b"1.08000"),
    (b"JPY", "日圓".encode(ENC), b"0.0540", b"0.0520", b"100", b"0.05300"),
)
NOTHING_TO_CANCEL = (b"C02", "委託已無可刪數量".encode(ENC))


class Order:
    """p0 the reference, p1 trade type (TT), p2 stock id, p3 side B or S, p4 quantity (whole, above 0),
    p5 currency, p6 price type, p7 price."""

    def __init__(self, number, account, when, values, reserved):
        (self.reference, self.tt, stock, self.side, quantity, self.currency, self.price_type,
         self.price) = values
        # The order page takes the code alone; the pages list the stock with its market.
        self.stock = listed_stock(stock)
        self.account = account
        self.reserved = reserved
        self.tdate = time_text(when, "%Y%m%d")
        self.created = time_text(when, "%Y/%m/%d %H:%M:%S")
        self.confirmed = time_text(when, "%H:%M:%S")
        self.oid = self.tdate + b"H%05d" % number
        self.order_no = b"H%04d" % number
        self.quantity = int(quantity)
        self.cancelled = 0
        self.matched = 0
        self.match_value = 0.0

    def open_quantity(self):
        return self.quantity - self.cancelled - self.matched

    def values(self):
        working = self.open_quantity() > 0
        state = CANCELLED if self.cancelled else RESERVED if self.reserved else WORKING
        flag = b"Y" if working else b"N"
        return {
            "OID": self.oid, "AID": self.account, "CID": self.reference, "CreateTime": self.created,
            "Creator": SOURCE, "SID": b"", "TDate": self.tdate, "TT": self.tt, "OT": b"0",
            "Closed": b"N" if working else b"Y", "Session": SESSION, "BS": self.side, "StockID": self.stock,
            "Qoriginal": b"%d" % self.quantity, "Price": self.price, "PriceType": self.price_type,
            "OrderNo": self.order_no, "Qcurrent": b"%d" % (self.quantity - self.cancelled),
            "Qnext": b"%d" % (self.quantity - self.cancelled), "Qmatched": b"%d" % self.matched,
            "DeliverTime": self.confirmed, "HostSendTime": self.confirmed,
            "ConfirmTime": self.confirmed, "Code": CODE[0], "State": state[0], "CodeMsg": CODE[1],
            "CanCancel": flag, "CanModify": flag, "Source": SOURCE, "Currency": self.currency, "StateMsg": state[1],
            "AvgPrice": price_text(self.match_value / self.matched) if self.matched else b"0",
            "CanCancelPreDelete": flag if self.reserved else b"N",
            "IsPreOrder": b"Y" if self.reserved else b"N",
        }

    def row(self, attributes):
        values = self.values()
        return [(name, values[name]) for name in attributes]


def settlement_day(when, days=2):
    """The trading day `days` trading days after `when` (Saturdays and Sundays are no trading days)."""
    day = time.mktime(when)
    while days > 0:
        day += 86400
        if time.localtime(day).tm_wday < 5:
            days -= 1
    return time.localtime(day)


def charges(amount):
    """The statement's charges of a fill of that amount, Fee2 to Fee7: no processing fee, the exchange's
    trading fee (0.00565 %), the clearing fee (0.002 %, 2.00 to 100.00), no remittance fee, the
    transaction levy (0.0027 %) and the stamp duty (0.1 %, whole dollars up)."""
    clearing = min(100.0, max(2.0, amount * 0.00002))
    return [0.0, round(amount * 0.0000565, 2), round(clearing, 2), 0.0, round(amount * 0.000027, 2),
            float(-(-amount // 1000)) if amount > 0 else 0.0]


class Fill:
    """A fill of a working order: its quantity, price text and fee (0.08 % of the amount, at least 3.00),
    settled two trading days later."""

    def __init__(self, order, quantity, price, when):
        self.order, self.quantity, self.price = order, quantity, price
        self.time = time_text(when, "%H%M%S") + b"00"
        self.date = time_text(when, "%Y%m%d")
        self.settled = time_text(settlement_day(when), "%Y%m%d")
        self.sent = time_text(when, "%H:%M:%S")
        self.fee = b"%.2f" % max(3.0, float(price) * quantity * 0.0008)

    def row(self, attributes=MATCH_ATTRIBUTES):
        o = self.order
        values = {
            "OID": o.oid, "OrderNo": o.order_no, "CID": o.reference, "TT": o.tt, "BS": o.side, "OT": b"0",
            "Session": SESSION, "StockID": o.stock, "Price": self.price, "PriceType": o.price_type,
            "Qmatched": b"%d" % self.quantity, "TDate": o.tdate, "MatchTime": self.time, "HostSendTime": self.sent,
            "Fee": self.fee, "Currency": o.currency, "Source": SOURCE, "CreateTime": o.created,
        }
        return [(name, values[name]) for name in attributes]

    def trans_row(self):
        """The statement's row: the amount, the fee as Fee1, the charges as Fee2 to Fee7 and the net (a buy
        pays the fee and the charges, a sale gets less)."""
        o = self.order
        amount = float(self.price) * self.quantity
        others = charges(amount)
        fee = float(self.fee) + sum(others)
        net = amount + fee if o.side == b"B" else amount - fee
        values = {"StockID": o.stock, "BS": o.side, "TDate": self.date, "AccDate": self.settled,
                  "Qty": b"%d" % self.quantity, "Price": self.price, "Amount": b"%.2f" % amount,
                  "Net": b"%.2f" % net, "Currency": o.currency, "Source": SOURCE, "TT": o.tt, "Fee1": self.fee}
        for i, charge in enumerate(others):
            values["Fee%d" % (i + 2)] = b"%.2f" % charge
        return [(name, values[name]) for name in TRANS_ATTRIBUTES]


class HongKongAccount:
    """The Hong Kong orders of every account (u0), in the order they were placed, and their fills; the balance
    queries: polls an account's balance takes (set by /_peer/hkbalance) and the cookies pending."""

    def __init__(self):
        self.orders = []
        self.fills = []
        self.cancels = 0
        self.polls = {}      # account -> polls before its balance completes
        self.pending = {}    # cookie -> [account, polls left]
        self.cookies = 0

    def answer(self, page, form, when, session_open=True):
        """(error, rows) of the page's reply, as broker_account.Account.answer gives them."""
        account = form.get("u0", b"")
        mine = [o for o in self.orders if o.account == account]
        if page == "eHKOrder":
            return self.place(account, [form.get("p%d" % i, b"") for i in range(8)], when, not session_open)
        if page == "eHKQueryOrder":
            return None, b"".join(row_xml(o.row(DAY_ATTRIBUTES)) for o in mine if not o.reserved)
        if page == "eHKQueryPreOrder":
            return None, b"".join(row_xml(o.row(PREORDER_ATTRIBUTES)) for o in mine if o.reserved)
        if page == "eHKMergeQueryOrder":
            return None, b"".join(row_xml(o.row(MERGE_ATTRIBUTES)) for o in mine)
        if page == "eHKQueryHisOrder":
            first, last = form.get("p1", b""), form.get("p2", b"")
            return None, b"".join(row_xml(o.row(HISTORY_ATTRIBUTES)) for o in mine
                                  if (not first or o.tdate >= first) and (not last or o.tdate <= last))
        if page in ("eHKMultiCancelOrder", "eHKMultiCancelPreOrder"):
            reserved = page == "eHKMultiCancelPreOrder"
            return None, b"".join(self.cancel(account, values, when, reserved) for values in form_groups(form))
        if page == "eHKMatch":
            return None, b"".join(row_xml(f.row()) for f in self.fills if f.order.account == account)
        if page in ("eHKHisMatch", "eHKTrans"):
            # eHKHisMatch: p1 and p2 the first and last date; eHKTrans: p0 and p1.
            first, last = (form.get("p1", b""), form.get("p2", b"")) if page == "eHKHisMatch" else \
                (form.get("p0", b""), form.get("p1", b""))
            mine = [f for f in self.fills if f.order.account == account and (not first or f.date >= first)
                    and (not last or f.date <= last)]
            if page == "eHKHisMatch":
                return None, b"".join(row_xml(f.row(HISTORY_MATCH_ATTRIBUTES)) for f in mine)
            return None, b"".join(row_xml(f.trans_row()) for f in mine)
        if page == "eHKBankBalance":
            polls = self.polls.get(account, 0)
            return None, self.pending_row(account, polls) if polls > 0 else self.balance_row(account, when)
        if page == "eHKBankBalance2":
            # p1 names the pending query; each poll takes one off, the last answers the balance.
            entry = self.pending.pop(form.get("p1", b""), None)
            if entry is None:
                return NO_SUCH_QUERY, b""
            owner, left = entry
            return None, self.pending_row(owner, left - 1) if left > 1 else self.balance_row(owner, when)
        if page == "eHKBankID":
            values = dict(zip(BANK_ID_ATTRIBUTES, (b"012", "中國銀行".encode(ENC), b"012-888-0001", b"024",
                                                   "恒生銀行".encode(ENC), b"024-" + account)))
            return None, row_xml([(name, values[name]) for name in BANK_ID_ATTRIBUTES])
        if page == "eHKCurrencyRate":
            date, clock = time_text(when, "%Y%m%d"), time_text(when, "%H%M%S")
            return None, b"".join(row_xml(list(zip(RATE_ATTRIBUTES, rate + (date, clock)))) for rate in RATES)
        raise ValueError("no Hong Kong account page: %s" % page)

    def place(self, account, values, when, reserved):
        refusal = order_refusal(values, REFUSALS, "stock")
        if refusal is not None:
            return refusal, b""
        order = Order(len(self.orders) + 1, account, when, values, reserved)
        self.orders.append(order)
        return None, placed_row(order, reserved)

    def cancel(self, account, values, when, reserved):
        """The first of the group's values naming an order of the account (its OID or number)."""
        order = find_order(self.orders, account, values, reserved)
        if order is None:
            return error_row(NO_SUCH_ORDER)
        if order.open_quantity() <= 0:
            return error_row(NOTHING_TO_CANCEL)
        order.cancelled = order.open_quantity()
        self.cancels += 1
        if reserved:
            return row_xml([("TDate", order.tdate), ("OID", order.oid), ("OrderNo", order.order_no)])
        odid = time_text(when, "%Y%m%d") + b"D%05d" % self.cancels
        return row_xml([("TDate", order.tdate), ("OID", order.oid), ("ODID", odid), ("OrderNo", order.order_no)])

    def fill(self, account, order_key, quantity, price, when):
        """A fill of the working order (not reserved) that order_key names: at most what is open.
        Returns an error text, or None."""
        order = find_order(self.orders, account, [order_key], False)
        error = fill_order(order, quantity, price)
        if error is None:
            self.fills.append(Fill(order, quantity, price, when))
        return error

    def pending_row(self, account, polls):
        """A balance still coming: a Row without the balance, its Cookie naming the query."""
        self.cookies += 1
        cookie = b"HKB" + account + b"-%d" % self.cookies
        self.pending[cookie] = [account, polls]
        return row_xml([("Cookie", cookie)])

    def in_transit(self, account, when):
        """The account's amounts in transit by trading day: T1 to T10, what its fills not settled yet
        bring (a sale) or take (a purchase, negative) on their settlement day."""
        days = [0.0] * 10
        for f in self.fills:
            if f.order.account != account:
                continue
            for n in range(1, 11):
                if time_text(settlement_day(when, n), "%Y%m%d") == f.settled:
                    net = float(dict(f.trans_row())["Net"])
                    days[n - 1] += net if f.order.side == b"S" else -net
                    break
        return days

    def balance_row(self, account, when):
        date = time_text(when, "%Y%m%d")
        working = sum(o.open_quantity() for o in self.orders if o.account == account and not o.reserved)
        values = dict({"AID": account, "Currency": b"HKD", "Balance": b"100000.00",
                       "BuyingPower": b"%d.00" % (100000 - working), "TDate": date, "Amount2": b"0",
                       "Amount3": b"0", "ConfirmDate": date, "ConfirmTime": time_text(when, "%H%M%S"),
                       "Amount0": b"100000.00", "Amount1": b"%d" % working},
                      **{"T%d" % (i + 1): b"%.2f" % amount for i, amount in enumerate(self.in_transit(account, when))})
        return row_xml([(name, values[name]) for name in BALANCE_ATTRIBUTES])

    def lines(self):
        return [[("account", o.account)] + o.row(MERGE_ATTRIBUTES) for o in self.orders]
