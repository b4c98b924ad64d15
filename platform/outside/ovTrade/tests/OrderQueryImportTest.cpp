// The order's imports of the account queries' records, a holding's present value, the
// change-quantity dialog and the quote notices of the stock manager.
#include <gtest/gtest.h>

#include <KRProxy2.h>
#include <Order.h>
#include <OrderModify.h>
#include <StockMgr2.h>
#include <ovTrade.h>

#include <cstring>

// Checks how one flat array of eighteen figures is split into three groups of six: custody at
// index 0, margin at 6 and short at 12.
TEST(OrderQueryImport, AHoldingsEighteenFiguresAndItsPresentValue)
{
    KRP_QUERYHOLDING_RECORD record = {};
    KRSetText(record.szSymbol, "2330");
    // Figure i is 100 * (i + 1), so a value gives away its index: 400 can only be nFigures[3].
    for (int i = 0; i < 18; ++i)
        record.nFigures[i] = 100 * (i + 1);
    COrder order;
    ASSERT_TRUE(order.ImportHoldingData(&record));
    // The record holds the bare code "2330"; the import adds the ".TW" suffix.
    EXPECT_STREQ("2330.TW", order.strSymbolID);
    EXPECT_EQ(1800, order.nHoldFigures[17]);
    // Shown per group: yesterday, ordered to buy, ordered to sell, filled buy, filled sell.
    EXPECT_EQ(100, order.nHoldYesterday);
    // Within a group the figures are not in display order: offset 2 is ordered to buy, 3 filled
    // buy, 4 ordered to sell, 5 filled sell. That is why bought is 400 while sell orders are 500.
    EXPECT_EQ(300, order.nTodayBuyOrders);
    EXPECT_EQ(500, order.nTodaySellOrders);
    EXPECT_EQ(400, order.nTodayBought);
    EXPECT_EQ(600, order.nTodaySold);
    // The display order takes offsets 0, 2, 4, 3, 5 of a group. For margin, starting at index 6,
    // that reads figures 6, 8, 10, 9 and 11: 700, 900, 1100, 1000, 1200. The figure at offset 1
    // (800 here) is not among the five.
    const int margin[5] = {700, 900, 1100, 1000, 1200};
    const int shorts[5] = {1300, 1500, 1700, 1600, 1800};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(margin[i], order.nMarginHold[i]) << i;
        EXPECT_EQ(shorts[i], order.nShortHold[i]) << i;
    }
    // Custody (100 + 400 - 600), margin (700 + 1000 - 1200) and short (1300 + 1800 - 1600)
    // shares at 10.
    EXPECT_DOUBLE_EQ(19000.0, order.CalcHoldPrice(10.0));
    EXPECT_FALSE(order.ImportHoldingData(NULL));
}

// A holding's present value counts each balance's shares: a short position is worth its shares
// at the price as a long one is; a short sale of the day adds to it, a cover takes from it.
TEST(OrderQueryImport, APresentValueCountsTheShortBalanceToo)
{
    // The sign of the day's fills depends on the group. Short with 1000 and 2000 sold is 3000
    // shares, 3960000 at 1320; short with 3000 and 1000 bought back is 2000 shares, 2640000.
    // Custody with 3000 and 1000 bought is 4000 shares, 5280000.
    const struct
    {
        int nGroup;        // 0 custody, 1 margin, 2 short
        int yesterday, filledBuy, filledSell;
        double dValue;     // at 1320
    } cases[] = {{2, 1000, 0, 0, 1320000.0},  {2, 1000, 0, 2000, 3960000.0}, {2, 3000, 1000, 0, 2640000.0},
                 {0, 3000, 1000, 0, 5280000.0}, {1, 5000, 0, 1000, 5280000.0}, {2, 0, 0, 0, 0.0}};
    for (const auto& c : cases)
    {
        // Zeroing the record keeps the two other groups at nothing, so the value comes from the
        // group under test alone.
        KRP_QUERYHOLDING_RECORD record = {};
        KRSetText(record.szSymbol, "2454");
        // A group starts at six times its number, so the short group's filled buy is figure 6 * 2
        // + 3 = 15.
        record.nFigures[6 * c.nGroup + 0] = c.yesterday;
        record.nFigures[6 * c.nGroup + 3] = c.filledBuy;
        record.nFigures[6 * c.nGroup + 5] = c.filledSell;
        COrder order;
        ASSERT_TRUE(order.ImportHoldingData(&record));
        EXPECT_DOUBLE_EQ(c.dValue, order.CalcHoldPrice(1320.0)) << c.nGroup << " " << c.yesterday;
    }
}

TEST(OrderQueryImport, QueryRecordsBecomeOrderFields)
{
    KRP_QUERYORDER_RECORD record = {};
    KRSetText(record.szSymbol, "2317");
    record.cSide = 'B';
    record.nQty = 3000;
    record.nCancelled = 1000;
    record.nFilled = 500;
    record.nActions = 5;
    // With the failure mark set, nStatusCode must be 0 even though nActions is 5; the 5 still
    // arrives in nActionFlags.
    record.nFailed = 1;
    KRSetText(record.szTime, "20261216093015");
    KRSetText(record.szError, "E99 x");
    KRSetText(record.szStatus, "failed");
    COrder order;
    ASSERT_TRUE(order.ImportQueryResData(&record));
    EXPECT_EQ(3000, order.nVolume);
    EXPECT_EQ(1000, order.nCancelledVolume);
    EXPECT_EQ(500, order.nFilledVolume);
    EXPECT_EQ(5, order.nActionFlags);
    EXPECT_EQ(0, order.nStatusCode);   // a failed order's status is a link
    EXPECT_STREQ("E99 x", order.strErrorText);
    struct tm t = {};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026, as in the
    // record's time text.
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 16;
    t.tm_hour = 9;
    t.tm_min = 30;
    t.tm_sec = 15;
    t.tm_isdst = -1;
    EXPECT_EQ(mktime(&t), order.tOrder);
    // A futures fill without symbol is refused; with one it keeps its deal kind.
    KRP_TFX_QUERYMATCH_RECORD fill = {};
    COrder futures;
    EXPECT_FALSE(futures.ImportFutOptQueryMatchData(&fill));
    KRSetText(fill.szSymbol, "TXFL6");
    // Deal kind 2 must come out as KR_DEAL_OPTION. The import goes into the same order that
    // refused the record a moment ago, so a refusal does not block a later good one.
    fill.nDealKind = 2;
    fill.nQty = 2;
    ASSERT_TRUE(futures.ImportFutOptQueryMatchData(&fill));
    EXPECT_EQ(KR_DEAL_OPTION, futures.nDealKind);
    EXPECT_STREQ("TXFL6", futures.strSymbolID);
}

TEST(OrderQueryImport, TheChangeDialogKeepsAQuantityBelowTheOpenOne)
{
    // Of 5000 shares 1000 are filled, which leaves 4000 open; the dialog counts this in thousands
    // and shows 4. Entering 2 ends with a volume of 3000, while 4 (not below the open quantity)
    // and 0 are refused and leave 5000.
    COrder order;
    order.nVolume = 5000;
    order.nFilledVolume = 1000;
    order.strOrderNo = "A0001";
    struct Case
    {
        const char* pszKeep;
        INT_PTR nExpected;
        int nVolume;
    } cases[] = {{"2", IDOK, 3000}, {"4", IDCANCEL, 5000}, {"0", IDCANCEL, 5000}};
    for (const Case& c : cases)
    {
        // The dialog works on a copy, so an accepted change in one case cannot alter the starting
        // volume of the next.
        COrder edited(order);
        // The timer callback has to be a lambda without captures to convert to a plain function
        // pointer, so the current case reaches it through this static pointer.
        static const Case* s_pCase = NULL;
        s_pCase = &c;
        // Types the quantity and presses OK; a refused value leaves the dialog up, then Cancel.
        const UINT_PTR nTimer = ::SetTimer(NULL, 0, 10, [](HWND, UINT, UINT_PTR nId, DWORD) {
            // The dialog of this thread (another program's dialog on the desktop is not it).
            HWND hDlg = NULL;
            ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND h, LPARAM l) -> BOOL {
                // The dialog is recognised by its quantity field. Returning TRUE goes on to the
                // thread's next window, FALSE ends the search.
                if (::GetDlgItem(h, IDC_ORDERMODIFY_QTY) == NULL)
                    return TRUE;
                *reinterpret_cast<HWND*>(l) = h;
                return FALSE;
            }, (LPARAM)&hDlg);
            // The timer may fire before the dialog exists. It is then left running and tries again
            // at its next tick; it is stopped only once the dialog is found, so the quantity is
            // typed once.
            if (hDlg == NULL)
                return;
            ::KillTimer(NULL, nId);
            ::SetDlgItemTextA(hDlg, IDC_ORDERMODIFY_QTY, s_pCase->pszKeep);
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
            // Without this Cancel a refused value would keep the dialog open and DoModal would
            // never return. It is posted, not sent, so the callback can finish before the dialog
            // handles it.
            if (::IsWindow(hDlg))
                ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
        COrderModify dlg(&edited, NULL);
        EXPECT_EQ(4, dlg.GetOpenQuantity());
        // DoModal blocks here, and its own message loop delivers the timer set above; that is why
        // the timer has to be started first.
        EXPECT_EQ(c.nExpected, dlg.DoModal()) << c.pszKeep;
        ::KillTimer(NULL, nTimer);
        EXPECT_EQ(c.nVolume, edited.nVolume) << c.pszKeep;
    }
}

TEST(OrderQueryImport, QuoteNoticesReachTheRegisteredWindowsOnce)
{
    // A real window that counts the notices it gets and keeps the last symbol; other messages go
    // on to CWnd.
    struct CCounter : CWnd
    {
        int nNotices = 0;
        CString strLast;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == 0x464)
            {
                ++nNotices;
                // lParam is a pointer to the symbol text. Copying it into a CString lets the test
                // compare it after the call has returned.
                strLast = (LPCSTR)lParam;
                return wParam == 5 ? 1 : 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    CStockMgr2& mgr = StockMgr();
    mgr.AddNotifyWnd(&wnd);
    // The second registration is deliberate: one notice must still arrive only once, and a single
    // removal must take the window off the list completely.
    mgr.AddNotifyWnd(&wnd);
    EXPECT_TRUE(mgr.IsNotifyWnd(&wnd));
    mgr.NotifyWnds(5, "2330.TW");
    EXPECT_EQ(1, wnd.nNotices);
    EXPECT_STREQ("2330.TW", wnd.strLast);
    // The window is a local object, so it has to leave the manager's list before it is destroyed;
    // otherwise a later notice would go to a window that is gone.
    mgr.RemoveNotifyWnd(&wnd);
    mgr.NotifyWnds(5, "2317.TW");
    EXPECT_EQ(1, wnd.nNotices);
    EXPECT_FALSE(mgr.IsNotifyWnd(&wnd));
    wnd.DestroyWindow();
}

TEST(OrderQueryImport, AnOverseasOrderComesThroughItsFieldsAndABadOneLeavesTheOrderAsItWas)
{
    KRP_HK_QUERYORDER_RECORD sent = {};
    KRSetText(sent.szOrderNo, "H0001");
    KRSetText(sent.szSymbol, " AAPL.US ");
    KRSetText(sent.szTime, "20261215093015");
    KRSetText(sent.szStatus, "委託成功");
    KRSetText(sent.szCurrency, "USD");
    sent.nSide = 'S';
    sent.nPriceType = 5;
    sent.nMarketId = 7;
    sent.nVolume = 30;
    sent.nFilledVolume = 10;
    sent.nActions = 0x09;
    sent.nReportFlags = 2;
    sent.nPriceDecimals = 2;
    sent.dPrice = 186.25;
    // Left uninitialised on purpose of the check: the conversion from the fields has to write the
    // whole record for the byte comparison to hold.
    KRP_HK_QUERYORDER_RECORD read;
    KRQueryHKOrderOf(KRQueryHKOrderFields(sent), read);
    // memcmp also compares the bytes behind the end of each text, so sent is zeroed at the start
    // and a field lost on the way would show as a difference.
    EXPECT_EQ(0, memcmp(&sent, &read, sizeof(read))) << "the fields carry the whole record";
    COrder order;
    ASSERT_TRUE(order.ImportHKQueryResData(&read));
    EXPECT_EQ(KR_DEAL_OVERSEA, order.nDealKind);
    EXPECT_STREQ("H0001", order.strOrderNo);
    EXPECT_STREQ("AAPL.US", order.strSymbolID);
    EXPECT_EQ('S', order.cSide);
    EXPECT_EQ(7, order.nTradeType) << "the market id";
    // In this record nActions supplies both nStatusCode and nActionFlags, so the one value 0x09 is
    // expected twice.
    EXPECT_EQ(0x09, order.nStatusCode);
    EXPECT_EQ(0x09, order.nActionFlags);
    EXPECT_EQ(2u, order.dwReportFlags);
    EXPECT_STREQ("USD", order.strCurrencyID);
    EXPECT_DOUBLE_EQ(186.25, order.dPrice);
    struct tm t = {};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_hour = 9;
    t.tm_min = 30;
    t.tm_sec = 15;
    t.tm_isdst = -1;
    EXPECT_EQ(mktime(&t), order.tOrder);

    // In turn: no order number, a time of ten digits, month 13, a letter in the seconds, hour 25
    // and a negative quantity. The time must have fourteen digits and its parts must be in range.
    const struct
    {
        const char* pszNo;
        const char* pszTime;
        int nVolume;
    } bad[] = {{"", "20261215093015", 1},      {"B1", "2026121509", 1},     {"B2", "20261315093015", 1},
               {"B3", "2026121509301X", 1},   {"B4", "20261215253015", 1}, {"B5", "20261215093015", -1}};
    for (const auto& c : bad)
    {
        KRP_HK_QUERYORDER_RECORD r = sent;
        KRSetText(r.szOrderNo, c.pszNo);
        KRSetText(r.szTime, c.pszTime);
        r.nVolume = c.nVolume;
        COrder kept;
        kept.strOrderNo = "KEEP";
        EXPECT_FALSE(kept.ImportHKQueryResData(&r)) << c.pszNo << " " << c.pszTime;
        EXPECT_STREQ("KEEP", kept.strOrderNo);
    }
    KRP_HK_QUERYORDER_RECORD untimed = sent;
    untimed.szTime[0] = 0;
    // The order still holds the time of the earlier import, so the 0 below has to be written by
    // this one and is not just a starting value.
    ASSERT_TRUE(order.ImportHKQueryResData(&untimed));
    EXPECT_EQ(0, order.tOrder) << "no time";
    // The cast gives the null pointer this record's type, which selects the import under test.
    EXPECT_FALSE(order.ImportHKQueryResData(static_cast<const KRP_HK_QUERYORDER_RECORD*>(NULL)));
}
