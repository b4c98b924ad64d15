"""The broker peer's Hong Kong real-time positions (eHKRtPosition, market 5 function 7 of the gateway):
a Row per stock of the account (u0) held before today (set up by /_peer/hkholding) or ordered today on
the Hong Kong order page, whatever the date p0 says. See README.md.
"""
from broker_account import row_xml

PAGES = ("eHKRtPosition",)

# The Row's attributes in the page's order: QtyInfo1 held before today, QtyInfo2 and QtyInfo3 today's
# buy and sell orders (ordered less cancelled), QtyInfo4 and QtyInfo5 today's buy and sell fills.
ATTRIBUTES = ("StockID", "QtyInfo1", "QtyInfo2", "QtyInfo3", "QtyInfo4", "QtyInfo5", "Currency")


# The market of the Hong Kong pages: a stock named without market is one of it.
HOME_MARKET = b"HK"


def stock_code(stock):
    """A stock id without its market suffix: "00700.HK" and "00700" name one stock."""
    return stock.split(b".", 1)[0]


def listed_stock(stock):
    """The stock id as the pages list it: code and market joined by a dot ("00700" is "00700.HK")."""
    stock = stock.strip()
    if not stock or b"." in stock:
        return stock
    return stock + b"." + HOME_MARKET


class Position:
    def __init__(self, stock, currency):
        self.stock, self.currency = stock, currency
        self.held = 0
        self.buy_orders = self.sell_orders = self.buy_fills = self.sell_fills = 0

    def row(self):
        values = (self.stock, b"%d" % self.held, b"%d" % self.buy_orders, b"%d" % self.sell_orders,
                  b"%d" % self.buy_fills, b"%d" % self.sell_fills, self.currency)
        return row_xml(list(zip(ATTRIBUTES, values)))


class Positions:
    """The Hong Kong shares each account held before today, in the order set up."""

    def __init__(self):
        self.held = []   # [account, stock, quantity, currency]

    def add(self, account, stock, quantity, currency):
        """Shares held before today (given again: replaced). Raises ValueError for a bad set-up."""
        if not account or not stock.strip() or quantity < 0 or not currency:
            raise ValueError("u0, stock, currency and a quantity of 0 or more")
        stock = listed_stock(stock)
        for entry in self.held:
            if entry[0] == account and stock_code(entry[1]) == stock_code(stock):
                entry[1:] = [stock, quantity, currency]
                return
        self.held.append([account, stock, quantity, currency])

    def answer(self, hongkong, page, form):
        """(error, rows) of the page's reply from the holdings and the Hong Kong account's day."""
        if page != "eHKRtPosition":
            raise ValueError("no Hong Kong position page: %s" % page)
        account = form.get("u0", b"")
        positions = {}
        order = []

        def position(stock, currency):
            code = stock_code(stock)
            if code not in positions:
                positions[code] = Position(stock, currency)
                order.append(code)
            return positions[code]

        for owner, stock, quantity, currency in self.held:
            if owner == account:
                position(stock, currency).held += quantity
        # Reserved orders wait for the next session: they are not today's.
        for o in hongkong.orders:
            if o.account != account or o.reserved:
                continue
            p = position(o.stock, o.currency)
            if o.side == b"B":
                p.buy_orders += o.quantity - o.cancelled
            else:
                p.sell_orders += o.quantity - o.cancelled
        for f in hongkong.fills:
            if f.order.account != account:
                continue
            p = position(f.order.stock, f.order.currency)
            if f.order.side == b"B":
                p.buy_fills += f.quantity
            else:
                p.sell_fills += f.quantity
        return None, b"".join(positions[code].row() for code in order)
