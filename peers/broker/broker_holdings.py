"""The play account's statements and offerings: transactions (eTrans), real-time positions
(eRtPosition), the position list (ePositionlist) with the credit summary (eCredit) and the
inventory summary (S0013) from the account's fills and the holdings set up through
/_peer/holding; offerings set up through /_peer/offering, listed by eListUnderwriting,
subscribed with eOrderUnderwriting and queried with eQueryUnderwriting. See README.md.

A holding's trade type gives its group: "0" custody, "1" margin purchase (financed), "2" short
sale. eTrans figures: F1 the amount, F2 the fee, F3 the tax, F4 the order number, F5 own funds
(or collateral), F6 the financing (or margin), F7, F9 and F11 the interests, F8 the short-sale
fee, F10 the borrowing fee, F13 the tax amount; a custody account's are 0.
"""
from broker_account import ENC, row_xml

PAGES = ("eTrans", "eRtPosition", "S0013", "eListUnderwriting", "eOrderUnderwriting", "eQueryUnderwriting",
         "eCredit", "ePositionlist")

TRANS_ATTRIBUTES = ("TDate", "Action", "StockID", "StockName", "OT", "TT", "BS", "Price", "Qty", "Net") + tuple(
    "F%d" % i for i in range(1, 14))
POSITION_ATTRIBUTES = ("StockID", "StockName") + tuple(
    "Qty%dInfo%d" % (g, i) for g in range(4) for i in range(1, 6))
INVENTORY_ATTRIBUTES = ("STK_NO", "STOCK_TYPE", "LAVE_STOCK_NOS", "PRICE_AVG", "PAYMENT_T", "RECEIPT", "INCOME",
                        "INCOMERATE", "MPRICE")
POSITIONLIST_ATTRIBUTES = ("Type", "TDate", "StockID", "StockName", "Price", "Qty", "Rent", "UnQty", "UnRent",
                           "free1", "free2", "unfree1", "unfree2", "Retio")
# The credit account's lines and the shares of a position's value: own funds of a financed one,
# the collateral of a short one.
FINANCING_LINE = 5000000
SHORT_LINE = 3000000
OWN_SHARE = 0.4
COLLATERAL_SHARE = 0.9
OFFERING_ATTRIBUTES = ("StockID", "StockName", "StockType", "Price1", "Price2", "Qty1", "Qty2", "BrokerID",
                       "BrokerName", "Date1", "Date2", "Date3", "Date4", "Date5", "Date6")
QUERY_ATTRIBUTES = ("StockID", "StockName", "StockType", "Price", "Qty1", "Qty2", "Date1", "Date2", "Date3",
                    "Date4", "Date5", "Date6", "Status", "Msg")

SUBSCRIBED = b"10"                  # subscribed: can be cancelled
CLOSED = b"7"                       # closed before the account subscribed
CLOSED_MSG = "已截止".encode(ENC)   # closed after the account subscribed
NO_SUCH_OFFERING = (b"U01", "查無此承銷".encode(ENC))
ALREADY_SUBSCRIBED = (b"U02", "已申購".encode(ENC))
OFFERING_CLOSED = (b"U03", "已截止".encode(ENC))
BAD_LOTS = (b"U04", "申購張數錯誤".encode(ENC))


class Holding:
    """Shares the account held before today: set up through /_peer/holding."""

    def __init__(self, account, stock, name, tt, quantity, price):
        self.account, self.stock, self.name, self.tt = account, stock, name, tt
        self.quantity, self.price = quantity, price


class Offering:
    """An offering open for subscription: its fifteen list attributes by name, closed or not."""

    def __init__(self, values, closed):
        self.values = {name: values.get(name, b"") for name in OFFERING_ATTRIBUTES}
        self.closed = closed
        self.subscribers = []       # (account, lots)


class Book:
    """What the statements read besides the orders and fills: holdings and offerings."""

    def __init__(self):
        self.holdings = []
        self.offerings = []

    def add_holding(self, account, stock, name, tt, quantity, price):
        if not stock or quantity <= 0:
            raise ValueError("holding needs a stock and a quantity above 0")
        float(price)
        self.holdings.append(Holding(account, stock, name, tt, quantity, price))

    def add_offering(self, values, closed):
        if not values.get("StockID"):
            raise ValueError("offering needs a StockID")
        found = self.offering(values["StockID"])
        if found is not None:
            found.values.update({k: v for k, v in values.items() if k in OFFERING_ATTRIBUTES})
            found.closed = closed
        else:
            self.offerings.append(Offering(values, closed))

    def offering(self, stock):
        return next((o for o in self.offerings if o.values["StockID"] == stock), None)


def money(value):
    return b"%d" % int(round(value))


def decimal(value):
    return (b"%.2f" % value).rstrip(b"0").rstrip(b".") or b"0"


def stock_name(book, account, stock):
    return next((h.name for h in book.holdings if h.account == account and h.stock == stock and h.name), b"")


def trans_row(book, fill):
    o = fill.order
    amount = float(fill.price) * fill.quantity
    net = amount - fill.fee - fill.tax if o.side == b"S" else -(amount + fill.fee)
    values = {"TDate": o.tdate, "Action": b"1", "StockID": o.stock, "StockName": stock_name(book, o.account, o.stock),
              "OT": o.ot, "TT": o.tt, "BS": o.side, "Price": fill.price, "Qty": b"%d" % fill.quantity,
              "Net": money(net), "F1": money(amount), "F2": b"%d" % fill.fee, "F3": b"%d" % fill.tax,
              "F4": o.order_no}
    return [(name, values.get(name, b"0")) for name in TRANS_ATTRIBUTES]


def group_of(tt):
    """The position group of a trade type: its digit 0 to 3, else 0."""
    return int(tt[:1]) if tt[:1] in (b"0", b"1", b"2", b"3") else 0


def stocks_of(account, holdings, orders):
    seen = []
    for stock in [h.stock for h in holdings if h.account == account] + [o.stock for o in orders
                                                                      if o.account == account]:
        if stock not in seen:
            seen.append(stock)
    return seen


def position_row(book, orders, account, stock):
    """Per group: Info1 held before today, Info2 and Info3 open buy and sell quantities of working
    orders, Info4 and Info5 bought and sold today."""
    info = [[0] * 5 for _ in range(4)]
    for h in book.holdings:
        if h.account == account and h.stock == stock:
            info[group_of(h.tt)][0] += h.quantity
    for o in orders:
        if o.account != account or o.stock != stock or o.reserved:
            continue
        g = info[group_of(o.tt)]
        sell = o.side == b"S"
        g[2 if sell else 1] += o.open_quantity()
        g[4 if sell else 3] += o.matched
    values = [("StockID", stock), ("StockName", stock_name(book, account, stock))]
    for g in range(4):
        values += [("Qty%dInfo%d" % (g, i + 1), b"%d" % info[g][i]) for i in range(5)]
    return values


def inventory_row(book, fills, account, stock):
    """Shares left, their average price, what was paid and received, the income at the last price."""
    held = [h for h in book.holdings if h.account == account and h.stock == stock]
    made = [f for f in fills if f.order.account == account and f.order.stock == stock]
    bought = sum(h.quantity for h in held) + sum(f.quantity for f in made if f.order.side != b"S")
    sold = sum(f.quantity for f in made if f.order.side == b"S")
    payment = sum(h.quantity * float(h.price) for h in held) + sum(
        float(f.price) * f.quantity + f.fee for f in made if f.order.side != b"S")
    receipt = sum(float(f.price) * f.quantity - f.fee - f.tax for f in made if f.order.side == b"S")
    last = float(made[-1].price) if made else float(held[-1].price) if held else 0.0
    left = bought - sold
    income = left * last + receipt - payment
    kind = held[0].tt if held else made[0].order.tt if made else b"0"
    values = {"STK_NO": stock, "STOCK_TYPE": kind, "LAVE_STOCK_NOS": b"%d" % left,
              "PRICE_AVG": decimal(payment / bought) if bought else b"0", "PAYMENT_T": money(payment),
              "RECEIPT": money(receipt), "INCOME": money(income),
              "INCOMERATE": b"%.2f" % (income * 100 / payment) if payment else b"0.00", "MPRICE": decimal(last)}
    return [(name, values[name]) for name in INVENTORY_ATTRIBUTES]


def credit_positions(book, account_book, account):
    """(stock, group, held, closed, price) of each position of the account: the holdings set up
    and today's fills of orders of the same trade type, custody first, then financed, then short."""
    positions = []
    for h in book.holdings:
        if h.account != account:
            continue
        group = group_of(h.tt)
        entry = next((p for p in positions if p[0] == h.stock and p[1] == group), None)
        if entry is None:
            positions.append([h.stock, group, h.quantity, 0, float(h.price)])
        else:
            entry[4] = (entry[4] * entry[2] + float(h.price) * h.quantity) / (entry[2] + h.quantity)
            entry[2] += h.quantity
    for f in account_book.fills:
        o = f.order
        if o.account != account:
            continue
        group = group_of(o.tt)
        entry = next((p for p in positions if p[0] == o.stock and p[1] == group), None)
        if entry is None:
            entry = [o.stock, group, 0, 0, float(f.price)]
            positions.append(entry)
        # A short sale opens with a sale; anything else opens with a buy.
        opening = (o.side == b"S") == (group == 2)
        if opening:
            entry[4] = (entry[4] * entry[2] + float(f.price) * f.quantity) / (entry[2] + f.quantity)
            entry[2] += f.quantity
        else:
            entry[3] += f.quantity
    return sorted(positions, key=lambda p: p[1])


def positionlist_row(book, account, tdate, position):
    """Qty the shares of the position and UnQty those closed today; Rent own funds (financed) or
    the collateral (short); free1 the financing, free2 the short sale's guarantee; Retio the
    position's maintenance ratio."""
    stock, group, held, closed, price = position
    value = (held - closed) * price
    rent = free1 = free2 = 0
    ratio = 0.0
    if group == 1:
        rent, free1 = int(round(value * OWN_SHARE)), int(round(value * (1 - OWN_SHARE)))
        ratio = value * 100 / free1 if free1 else 0.0
    elif group == 2:
        rent, free2 = int(round(value * COLLATERAL_SHARE)), int(round(value))
        ratio = (rent + free2) * 100 / value if value else 0.0
    values = {"Type": b"%d" % group, "TDate": tdate, "StockID": stock, "StockName": stock_name(book, account, stock),
              "Price": decimal(price), "Qty": b"%d" % held, "Rent": b"%d" % rent, "UnQty": b"%d" % closed,
              "UnRent": b"0", "free1": b"%d" % free1, "free2": b"%d" % free2, "unfree1": b"0", "unfree2": b"0",
              "Retio": b"%.2f" % ratio}
    return [(name, values[name]) for name in POSITIONLIST_ATTRIBUTES]


def credit_row(positions):
    """eCredit's one Row: Info0 the account's maintenance ratio, Info1 and Info2 the financing and
    short-sale lines left."""
    financed = [p for p in positions if p[1] == 1]
    short = [p for p in positions if p[1] == 2]
    value = lambda p: (p[2] - p[3]) * p[4]  # noqa: E731
    financing = sum(value(p) * (1 - OWN_SHARE) for p in financed)
    shorted = sum(value(p) for p in short)
    numerator = sum(value(p) for p in financed) + shorted * (1 + COLLATERAL_SHARE)
    denominator = financing + shorted
    ratio = numerator * 100 / denominator if denominator else 0.0
    return [("Info0", b"%.2f" % ratio), ("Info1", b"%d" % int(FINANCING_LINE - round(financing))),
            ("Info2", b"%d" % int(SHORT_LINE - round(shorted)))]


def in_range(tdate, first, last):
    return (not first or tdate >= first) and (not last or tdate <= last)


def price_of(hundredths):
    return b"%.2f" % (int(hundredths) / 100.0) if hundredths.isdigit() else hundredths


def query_row(offering, account):
    v = offering.values
    lots = next((n for a, n in offering.subscribers if a == account), None)
    if lots is not None:
        status, msg = SUBSCRIBED, CLOSED_MSG if offering.closed else b""
    else:
        status, msg = (CLOSED if offering.closed else b""), b""
    values = dict(v, Price=price_of(v["Price1"]), Status=status, Msg=msg)
    return [(name, values[name]) for name in QUERY_ATTRIBUTES]


def subscribe(book, account, stock, lots):
    """eOrderUnderwriting: p0 the offering's StockID, p1 the lots; a refusal is the page's Error."""
    offering = book.offering(stock)
    if offering is None:
        return NO_SUCH_OFFERING
    if offering.closed:
        return OFFERING_CLOSED
    if any(a == account for a, _ in offering.subscribers):
        return ALREADY_SUBSCRIBED
    if not lots.isdigit() or int(lots) <= 0:
        return BAD_LOTS
    offering.subscribers.append((account, int(lots)))
    return None


def answer(book, account_book, page, form, today=b""):
    """(error, rows) of a page of this module; account_book: the play account's orders and fills
    (broker_account.Account); today the peer's date (yyyymmdd)."""
    account = form.get("u0", b"")
    if page == "eTrans":
        first, last = form.get("p0", b""), form.get("p1", b"")
        return None, b"".join(row_xml(trans_row(book, f)) for f in account_book.fills
                              if f.order.account == account and in_range(f.order.tdate, first, last))
    if page == "eRtPosition":
        only = form.get("p0", b"")
        stocks = [s for s in stocks_of(account, book.holdings, account_book.orders) if only in (b"", b"x", s)]
        return None, b"".join(row_xml(position_row(book, account_book.orders, account, s)) for s in stocks)
    if page in ("eCredit", "ePositionlist"):
        positions = credit_positions(book, account_book, account)
        if page == "eCredit":
            return None, row_xml(credit_row(positions))
        tdate = next((f.order.tdate for f in account_book.fills), b"") or today
        return None, b"".join(row_xml(positionlist_row(book, account, tdate, p)) for p in positions)
    if page == "S0013":
        stocks = stocks_of(account, book.holdings, [f.order for f in account_book.fills])
        return None, b"".join(row_xml(inventory_row(book, account_book.fills, account, s)) for s in stocks)
    if page == "eListUnderwriting":
        return None, b"".join(row_xml([(n, o.values[n]) for n in OFFERING_ATTRIBUTES]) for o in book.offerings)
    if page == "eQueryUnderwriting":
        return None, b"".join(row_xml(query_row(o, account)) for o in book.offerings)
    if page == "eOrderUnderwriting":
        return subscribe(book, account, form.get("p0", b""), form.get("p1", b"")), b""
    raise ValueError("no statement page: %s" % page)
