// CViewMatch, CViewBookStock and CViewBookRate against a scripted trading object: the fills with
// their totals line, the futures fills, the statement's totals and date check, and the margin
// ratios from live prices.
#include "ViewMatch.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovCommon.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <string>
#include <vector>

#include "AccountViewSetup.h"
#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "TestTradeFrame.h"
#include "ViewBookStock.h"

namespace {

typedef std::vector<std::string> Fields;

// Sets up an account, two priced stocks and a hidden frame for the report views. A test makes its
// view first and calls Query itself, which leaves room to set dates or check the empty view in
// between. As these settings are shared by the process, TearDown puts them back.
class ViewMatchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pTS = new CKRTradeStandIn;
        ASSERT_TRUE(SetUpAccountA1(m_pTS));
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        // Prices in hundredths again: 2330 stands at 45 and 2317 at 60, the prices used in the
        // ratio tests.
        SetScriptedListedStock(m_feed, "2330.TW", ScriptedLimitHeader(20261216, 4500, 4950, 4050));
        SetScriptedListedStock(m_feed, "2317.TW", ScriptedLimitHeader(20261216, 6000, 6600, 5400));
        ovStockSetFeed(&m_feed);
        m_pFrame = new CTestTradeFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "trade", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 480)));
    }
    void TearDown() override
    {
        // Closes the views with their parent while the feed and the trading object are still
        // there. The frame may be null if SetUp stopped early.
        if (m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        delete m_pFrame;
        StockMgr().RemoveAll();
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
        DealMgr.SetServiceObject("SVC", NULL);
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        DealMgr.SetTradeConnState(0);
        m_pTS->Release();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    // The views here ask different queries, so the answer is stored under the number of the query
    // it is meant for.
    void Answer(int nQuery, const std::vector<Fields>& records)
    {
        KRQueryAnswer answer;
        answer.strServerTime = "2026/12/16 13:40:00";
        answer.records = records;
        m_pTS->SetQueryAnswer(nQuery, &answer);
    }
    // Creates the view and runs its initial update but asks for nothing; null means the window
    // could not be created.
    template <class View>
    View* MakeView(int nTradeType)
    {
        View* pView = new View;   // deleted with its window
        pView->SetViewData(nTradeType);
        if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 880, 400), m_pFrame, 0xE900))
            return nullptr;
        pView->SendMessage(WM_INITIALUPDATE);
        return pView;
    }
    // Sends the query directly, so the list is filled on return, then drops query commands still
    // posted to the view. Without that a later message loop could run a second query and spoil the
    // counted calls.
    static void Query(CWnd* pView)
    {
        pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
        MSG msg;
        while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ;
    }
    CKRTradeStandIn* m_pTS = nullptr;
    CTestTradeFrame* m_pFrame = nullptr;
    CScriptedStockFeed m_feed;
};

// A fill: side, quantity, price, amount, fee, tax.
Fields Fill(const char* pszSide, int nQty, const char* pszPrice, const char* pszAmount, const char* pszFee,
            const char* pszTax)
{
    // The fill's kind "0" shows as 普通, and its date and the time "101500" are joined in the first
    // column as 2026/12/16 10:15:00.
    return {"20261216", "0", "2330", pszSide, "0", pszPrice, std::to_string(nQty), pszAmount, "A0001",
            "20261216", "101500", pszFee, pszTax};
}

} // namespace

TEST_F(ViewMatchTest, SecuritiesFillsGiveTheTotalsLine)
{
    // Side "1" is a buy and "2" a sale. The net figure is 100,000 - 50,000 = 50,000, with the fee
    // and the tax summed over both fills.
    Answer(KRP_QUERY_MATCH, {Fill("1", 1000, "100", "100000", "142", "0"), Fill("2", 500, "100", "50000", "0", "150")});
    CViewMatch* pView = MakeView<CViewMatch>(4);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("證券成交回報", pView->GetTitle());
    Query(pView);
    CXTListCtrl& list = pView->GetList();
    ASSERT_EQ(2, list.GetItemCount());
    EXPECT_STREQ("2026/12/16 10:15:00", list.GetItemText(0, 0));
    EXPECT_STREQ("普通", list.GetItemText(0, 1));
    EXPECT_STREQ("1,000", list.GetItemText(0, 4));
    EXPECT_STREQ("100,000", list.GetItemText(0, 6));
    EXPECT_STREQ("142", list.GetItemText(0, 7));
    EXPECT_STREQ("150", list.GetItemText(1, 8));
    // The row colours alternate, with 39 for the first row and 40 for the second.
    EXPECT_EQ(GetColor(39), pView->GetRowBackColor(0));
    EXPECT_EQ(GetColor(40), pView->GetRowBackColor(1));
    // The request: today's fills of every securities kind.
    ASSERT_FALSE(m_pTS->GetQueryCalls().empty());
    EXPECT_EQ(KRP_QUERY_MATCH, m_pTS->GetQueryCalls().back().nQuery);
    EXPECT_EQ(4, m_pTS->GetQueryCalls().back().nValue2);
    CViewTotalsList& totals = pView->GetTotals();
    ASSERT_NE(0u, totals.GetStyle() & WS_VISIBLE);
    // Labels and values alternate, so the values stand in the odd cells.
    const char* expected[10] = {"買進", "100,000.00", "賣出", "50,000.00", "買賣超", "50,000.00", "手續費", "142.00", "交易稅", "150.00"};
    for (int i = 0; i < 10; ++i)
        EXPECT_STREQ(expected[i], totals.GetCellText(0, i)) << i;
    // The totals line sits at the bottom, under the list; the trade-kind list is gone.
    CRect rcView, rcTotals, rcList;
    // GetWindowRect gives screen coordinates, so both rectangles are turned into the view's own
    // before they are compared.
    pView->GetClientRect(&rcView);
    totals.GetWindowRect(&rcTotals);
    list.GetWindowRect(&rcList);
    pView->ScreenToClient(&rcTotals);
    pView->ScreenToClient(&rcList);
    EXPECT_EQ(rcView.bottom - pView->GetFooterHeight(), rcTotals.bottom);
    EXPECT_LE(rcList.bottom, rcTotals.top);
    EXPECT_EQ(0u, pView->GetTradeKindList().GetStyle() & WS_VISIBLE);
}

TEST_F(ViewMatchTest, FuturesFillsHideTheTotalsAndShowTheFillsOwnDateTimeAndFields)
{
    // Date and time are separate fields here and fill a column each, unlike the securities fills,
    // which show them together.
    Answer(KRP_QUERY_TFXMATCH, {{"20261216", "084530", "2", "TXFL6", "2", "23010", "F0001", "50", "20", "1"}});
    CViewMatch* pView = MakeView<CViewMatch>(7);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("期權成交回報", pView->GetTitle());
    EXPECT_EQ(0u, pView->GetTotals().GetStyle() & WS_VISIBLE);
    ASSERT_EQ(4, pView->GetTradeKindList().GetCount());
    Query(pView);
    ASSERT_FALSE(m_pTS->GetQueryCalls().empty());
    EXPECT_EQ(KRP_QUERY_TFXMATCH, m_pTS->GetQueryCalls().back().nQuery);
    EXPECT_EQ(0, m_pTS->GetQueryCalls().back().nValue1);
    EXPECT_EQ(8, m_pTS->GetQueryCalls().back().nValue2);   // "全部交易" 7 asks 8
    CXTListCtrl& list = pView->GetList();
    ASSERT_EQ(1, list.GetItemCount());
    EXPECT_STREQ("2026/12/16", list.GetItemText(0, 0));
    EXPECT_STREQ("08:45:30", list.GetItemText(0, 1));
    EXPECT_STREQ("賣出", list.GetItemText(0, 2));
    // The cell may hold more than the symbol, so it is searched and not compared as a whole.
    EXPECT_NE(-1, list.GetItemText(0, 3).Find("TXFL6"));
    EXPECT_STREQ("2", list.GetItemText(0, 4));
    EXPECT_STREQ("23010", list.GetItemText(0, 5));
    EXPECT_STREQ("F0001", list.GetItemText(0, 9));
    // Columns 0 and 1 were compared above; the rest must not show the placeholder for a field that
    // the record did not fill.
    for (int i = 2; i < 10; ++i)
        EXPECT_STRNE("no data", list.GetItemText(0, i)) << i;
}

TEST_F(ViewMatchTest, StatementTotalsFromTheNetAmounts)
{
    // The lines differ in their net amount alone, which is field 14 and column 14.
    auto line = [](const char* pszNet) {
        return Fields{"20261210", "0", "2330", "1000", "45", "45000", "64", "0", "0", "0", "0", "0", "0", "0", pszNet, "1"};
    };
    // A negative net amount counts as bought and shows without its sign (1,000), a positive one as
    // sold (2,500). The difference is 2,500 - 1,000 = 1,500, and the zero line adds to neither.
    Answer(KRP_QUERY_TRANS, {line("-1000"), line("0"), line("2500")});
    CViewBookStock* pView = MakeView<CViewBookStock>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("證券對帳單", pView->GetTitle());
    ASSERT_TRUE(pView->SetDate(IDC_BOOK_FROM, 20261201));
    ASSERT_TRUE(pView->SetDate(IDC_BOOK_TO, 20261216));
    Query(pView);
    ASSERT_EQ(3, pView->GetList().GetItemCount());
    EXPECT_STREQ("-1,000", pView->GetList().GetItemText(0, 14));
    EXPECT_STREQ("2026/12/10", pView->GetList().GetItemText(0, 0));
    const auto calls = m_pTS->GetQueryCalls();
    // A single call, so neither making the view nor setting the dates has sent a query.
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(20261201, calls[0].nValue1);
    EXPECT_EQ(20261216, calls[0].nValue2);
    CViewTotalsList& totals = pView->GetTotals();
    EXPECT_STREQ("買進金額", totals.GetCellText(0, 0));
    EXPECT_STREQ("1,000", totals.GetCellText(0, 1));
    EXPECT_STREQ("2,500", totals.GetCellText(0, 3));
    EXPECT_STREQ("1,500", totals.GetCellText(0, 5));
}

TEST_F(ViewMatchTest, AStartAfterTheEndIsRefusedAndNothingIsSent)
{
    CViewBookStock* pView = MakeView<CViewBookStock>(0);
    ASSERT_NE(nullptr, pView);
    // The start is one day past the end, the smallest wrong range.
    ASSERT_TRUE(pView->SetDate(IDC_BOOK_FROM, 20261217));
    ASSERT_TRUE(pView->SetDate(IDC_BOOK_TO, 20261216));
    m_pTS->ClearQueryCalls();
    Query(pView);
    EXPECT_TRUE(m_pTS->GetQueryCalls().empty());
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ("查詢日期設定錯誤", record.strText);
    // The message type also carries the button bits, so the icon is masked out before comparing.
    EXPECT_EQ((UINT)MB_ICONERROR, record.nType & MB_ICONMASK);
}

TEST_F(ViewMatchTest, MarginRatiosFromLivePrices)
{
    // Summary, a financed position (3000 shares, 1000 closed, financing 60000) and a short one
    // (1000 shares, guarantee 90000).
    Answer(KRP_QUERY_CREDIT, {{"180.5", "500000", "300000"},
                              {"2330", "5", "3000", "1000", "44", "60000", "0", "160.00", "0"},
                              {"2317", "6", "1000", "0", "58", "0", "54000", "140.00", "90000"}});
    CViewBookRate* pView = MakeView<CViewBookRate>(0);
    ASSERT_NE(nullptr, pView);
    Query(pView);
    CXTListCtrl& list = pView->GetList();
    ASSERT_EQ(2, list.GetItemCount());
    // 3000 shares less the 1000 closed.
    EXPECT_STREQ("2,000", list.GetItemText(0, 3));
    EXPECT_STREQ("45", list.GetItemText(0, 1));
    // The financed position: 45 x 2000 / 60000 = 150%.
    EXPECT_STREQ("150.00", list.GetItemText(0, 8));
    EXPECT_STREQ("60", list.GetItemText(1, 1));
    // The short position: guarantee 90000 / (60 x 1000) = 150%.
    EXPECT_STREQ("150.00", list.GetItemText(1, 8));
    EXPECT_STREQ("60,000", list.GetItemText(0, 6));
    // (45 x 2000 + 90000) / (60000 + 60 x 1000) = 150%.
    EXPECT_STREQ("150.00", pView->GetTotals().GetCellText(0, 1));
    EXPECT_STREQ("500,000", pView->GetTotals().GetCellText(1, 1));
    EXPECT_STREQ("300,000", pView->GetTotals().GetCellText(1, 3));
    EXPECT_STREQ("整戶維持率 %", pView->GetTotals().GetCellText(0, 0));
    // A quote notice for a symbol not pooled changes nothing; the view is told of quotes.
    EXPECT_TRUE(StockMgr().IsNotifyWnd(pView));
    EXPECT_EQ(1, pView->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM) "9999.TW"));
    EXPECT_STREQ("150.00", pView->GetTotals().GetCellText(0, 1));
    // Closing the view must also give back the stocks it had put in the pool, which then stands
    // empty.
    pView->DestroyWindow();
    EXPECT_EQ(0, StockMgr().GetPoolCount());
}

TEST_F(ViewMatchTest, OnlyShortPositionsWithoutAPriceGiveAnAccountRatioOfZero)
{
    // An order without a price: its market value, the divisor of a short position's ratio, would
    // be zero, so the text is "0" and no division takes place.
    COrder shortSale;
    shortSale.nOrderType = 6;
    shortSale.nVolume = 1000;
    shortSale.nCreditGuarantee = 90000;
    EXPECT_STREQ("0", CViewBookRate::RefRatioText(shortSale));
    // 9998 is not in the scripted feed, so the view finds no live price for it. As the sole
    // position it leaves the account's divisor at zero too.
    Answer(KRP_QUERY_CREDIT, {{"0", "0", "0"}, {"9998", "6", "1000", "0", "58", "0", "54000", "140.00", "90000"}});
    CViewBookRate* pView = MakeView<CViewBookRate>(0);
    ASSERT_NE(nullptr, pView);
    Query(pView);
    ASSERT_EQ(1, pView->GetList().GetItemCount());
    EXPECT_DOUBLE_EQ(0.0, pView->CalcAccountRatio());
    EXPECT_STREQ("0", pView->GetList().GetItemText(0, 8));
}

// 整戶維持率's figures list shows both its rows, spans the view and has the positions right below
// it; a new size keeps its place and height and gives it the new width.
TEST_F(ViewMatchTest, MarginRatioFiguresShowBothRowsWithThePositionsRightBelow)
{
    // No query is made here: both rows must be there before an answer has come.
    CViewBookRate* pView = MakeView<CViewBookRate>(0);
    ASSERT_NE(nullptr, pView);
    CViewTotalsList& figures = pView->GetTotals();
    CXTListCtrl& list = pView->GetList();
    ASSERT_EQ(2, figures.GetItemCount());
    // Gives a child window's rectangle in the view's client coordinates, so that positions can be
    // compared directly.
    const auto place = [pView](CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(&rc);
        pView->ScreenToClient(&rc);
        return rc;
    };
    // -1 means not measured yet; the first size sets the top and height that the later ones must
    // keep.
    int nTop = -1, nHeight = -1;
    // Smaller and then larger than the first size, so both directions of a resize are covered.
    for (const CSize size : {CSize(880, 400), CSize(640, 360), CSize(1000, 500)})
    {
        SCOPED_TRACE(size.cx);
        // SWP_NOMOVE ignores the two zeros. The view gets its WM_SIZE before the call returns, so
        // the new layout can be measured right away.
        pView->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect rcClient;
        pView->GetClientRect(&rcClient);
        const CRect rcFigures = place(figures);
        CRect rcInside, rcRow;
        figures.GetClientRect(&rcInside);
        // Compared with the list's client area, which leaves out borders and scroll bars, so a row
        // hidden behind one of them counts as cut.
        ASSERT_TRUE(figures.GetItemRect(1, &rcRow, LVIR_BOUNDS));
        EXPECT_LE(rcRow.bottom, rcInside.bottom) << "the second row is cut";
        CRect rcFirst;
        ASSERT_TRUE(figures.GetItemRect(0, &rcFirst, LVIR_BOUNDS));
        EXPECT_GE(rcFirst.top, 0) << "the first row is scrolled away";
        // The rows adjoin, so the two checks above cover the whole block of figures.
        EXPECT_EQ(rcFirst.bottom, rcRow.top);
        if (nTop < 0)
        {
            nTop = rcFigures.top;
            nHeight = rcFigures.Height();
        }
        EXPECT_EQ(nTop, rcFigures.top);
        EXPECT_EQ(nHeight, rcFigures.Height());
        EXPECT_EQ(0, rcFigures.left);
        EXPECT_EQ(rcClient.Width(), rcFigures.Width());
        EXPECT_EQ(rcFigures.bottom, place(list).top);
        // The positions must keep some room even in the lowest view, 360 high.
        EXPECT_GT(place(list).Height(), 0);
    }
}
