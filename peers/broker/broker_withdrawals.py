"""The broker peer's Hong Kong fund withdrawals (market 5 of the gateway): eHKWithdraw applies for
p0 (amount) of p1 (currency) on p2 (date), eHKQueryWithdraw lists the account's applications,
eHKWithdrawCancel cancels the one p0 names (its OID), eHKQueryHisWithdraw lists those of the dates
p0 to p1. One account a u0 value; see README.md.
"""
from broker_account import row_xml, time_text, ENC

PAGES = ("eHKWithdraw", "eHKWithdrawCancel", "eHKQueryWithdraw", "eHKQueryHisWithdraw")

# The Rows' attributes in the pages' order.
QUERY_ATTRIBUTES = ("AID", "FuncID", "OID", "TDate", "TTime", "Currency", "Amount", "Status", "CodeMsg",
                    "ConfirmTime", "ConfirmDate", "Action", "WebID")
HISTORY_ATTRIBUTES = ("AID", "FuncID", "OID", "TDate", "TTime", "Currency", "Amount", "Status", "CodeMsg")

APPLIED = "處理中".encode(ENC)
CANCELLED = "已取消".encode(ENC)
BAD_AMOUNT = (b"W01", "申請金額錯誤".encode(ENC))
NO_SUCH_APPLICATION = (b"W02", "查無此申請".encode(ENC))


class Application:
    def __init__(self, number, account, amount, currency, date, when):
        self.oid = b"%d" % number
        self.account = account
        self.amount = amount
        self.currency = currency
        # A date that is no yyyymmdd (a client without the server's date sends 0) is the day's.
        self.date = date if len(date) == 8 and date.isdigit() else time_text(when, "%Y%m%d")
        self.time = time_text(when, "%H%M%S")
        self.status = APPLIED
        self.cancellable = True

    def row(self, names):
        values = {"AID": self.account, "FuncID": b"WD", "OID": self.oid, "TDate": self.date, "TTime": self.time,
                  "Currency": self.currency, "Amount": self.amount, "Status": self.status, "CodeMsg": b"0:",
                  "ConfirmTime": b"", "ConfirmDate": b"", "Action": b"1" if self.cancellable else b"0",
                  "WebID": b"W" + self.oid}
        return row_xml([(name, values[name]) for name in names])


class Withdrawals:
    """The applications of every account (u0), in the order they were made."""

    def __init__(self):
        self.applications = []

    def answer(self, page, form, when):
        """(error, rows) of the page's reply, as broker_account.Account.answer gives them."""
        account = form.get("u0", b"")
        mine = [a for a in self.applications if a.account == account]
        if page == "eHKWithdraw":
            amount = form.get("p0", b"")
            try:
                ok = float(amount) > 0
            except ValueError:
                ok = False
            if not ok:
                return BAD_AMOUNT, b""
            made = Application(len(self.applications) + 1, account, amount, form.get("p1", b""), form.get("p2", b""),
                               when)
            self.applications.append(made)
            return None, row_xml([("Code", b"0"), ("OID", made.oid), ("Amount", made.amount)])
        if page == "eHKWithdrawCancel":
            found = [a for a in mine if a.oid == form.get("p0", b"") and a.cancellable]
            if not found:
                return NO_SUCH_APPLICATION, b""
            found[0].status, found[0].cancellable = CANCELLED, False
            return None, row_xml([("Code", b"0"), ("OID", found[0].oid), ("Amount", found[0].amount)])
        if page == "eHKQueryWithdraw":
            return None, b"".join(a.row(QUERY_ATTRIBUTES) for a in mine)
        if page == "eHKQueryHisWithdraw":
            first, last = form.get("p0", b""), form.get("p1", b"")
            return None, b"".join(a.row(HISTORY_ATTRIBUTES) for a in mine
                                  if (not first or a.date >= first) and (not last or a.date <= last))
        raise ValueError("no withdrawal page: %s" % page)
