// The quick-query panel: the layout rows of its template, the grids' columns per market, the
// accounts of the active trade service with their report subscriptions, the order sources'
// queries through the trading object, the fill sources' rows from the report feed, the notices
// of other accounts, the row actions and the splitter.
#include <afxwin.h>
#include <afxcmn.h>
#include <gtest/gtest.h>

#include <KNProxyApi.h>
#include <KRProxy2.h>
#include <MsgSymbol.h>
#include <OVSProxyApi.h>
#include <Order.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConnState.h"
#include "LoginInfoRecords.h"
#include "MgrMsg.h"
#include "OvcMgr.h"
#include "OvtView.h"
#include "OvtRecItems.h"
#include "OvtReportCtrl.h"
#include "QuickAuthData.h"
#include "QuickMatchData.h"
#include "QuickQueryCtrl.h"
#include "QuickQueryDlg.h"
#include "QuickStockAuthQuery.h"
#include "QuoteDataMgrSwap.h"
#include "ReportRecords.h"
#include "TestPump.h"
#include "TradeColorTable.h"
#include "UserProfile.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"

namespace {

// A memory bitmap as large as a window's client area, filled with one colour.
struct CCanvas
{
    CCanvas(CWnd* pWnd, COLORREF crFill)
    {
        pWnd->GetClientRect(&rc);
        CClientDC screen(pWnd);
        dc.CreateCompatibleDC(&screen);
        // The bitmap must be made compatible with the screen DC. A fresh memory DC holds a
        // one-pixel monochrome bitmap, so a bitmap made from it would be monochrome and the colour
        // checks would fail.
        bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
        pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(rc, crFill);
    }
    // The old bitmap goes back before the members are destroyed. Members go in reverse order, bmp
    // before dc, and GDI does not delete a bitmap that is still selected into a DC.
    ~CCanvas() { dc.SelectObject(pOld); }
    CRect rc;
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
};

// An overseas order of a query answer.
KRP_HK_QUERYORDER_RECORD QueryOrder(const char* pszNo, const char* pszTime, const char* pszSymbol, char cSide, int nActions,
                           int nReportFlags, int nPriceType = 0)
{
    // Fields that are not set below stay zero. The tests vary three of the arguments: action bit 1
    // gives button 6901 and bit 8 button 6906, report flag 2 marks a reserved order, and price
    // type 5 puts the order into the long-lasting group.
    KRP_HK_QUERYORDER_RECORD o = {};
    KRSetText(o.szOrderNo, pszNo);
    KRSetText(o.szTime, pszTime);
    KRSetText(o.szSymbol, pszSymbol);
    KRSetText(o.szStatus, "委託成功");
    o.nSide = cSide;
    o.nActions = nActions;
    o.nReportFlags = nReportFlags;
    o.nPriceType = nPriceType;
    o.nVolume = 3;
    o.dPrice = 12.5;
    o.nPriceDecimals = 2;
    return o;
}

// The fields of a securities order of a query answer (a reserved one has no cancelled field).
std::vector<std::string> DomesticOrder(const char* pszNo, const char* pszTime, const char* pszSymbol, char cSide,
                                       int nActions, BOOL bReserved, int nVolume = 3)
{
    const std::string strTime = pszTime;
    // The position in this vector is the field's meaning, so the order must not change. The side
    // is sent as "1" for 'B' and as "2" for anything else, and the price is fixed at 12.5.
    std::vector<std::string> f = {"20261215", "0", pszSymbol, cSide == 'B' ? "1" : "2", "0", "0", "12.5",
                                  std::to_string(nVolume), pszNo, "0"};
    // Leaving this field out moves the later ones one place forward, so a day order has 16 fields
    // and a reserved one 15.
    if (!bReserved)
        f.push_back("0");
    // The time is cut into a date and a clock part: "20261215090000" becomes "20261215" and
    // "090000". A text shorter than 8 characters would make the second substr throw.
    for (const std::string& text : {std::to_string(nActions), strTime.substr(0, 8), strTime.substr(8), std::string("0"),
                                    std::string("委託成功")})
        f.push_back(text);
    return f;
}

// An overseas fill record: the fill's quantity in its fourth quantity field.
std::string OverseasFill(const char* pszTime, const char* pszOrderNo, const char* pszSymbol, char cSide,
                         long long nQuantity, long nPrice, long nMillionths)
{
    std::string record =
        report_records::OverseasRecord("20261215", pszTime, pszOrderNo, pszSymbol, cSide, nQuantity, nPrice, nMillionths);
    char sz[16];
    // The quantity is padded on the left to the 11 characters it replaces at offset 52, so 300
    // becomes eight blanks and "300" and the record keeps its length. Padding does not cut: a
    // quantity of 12 digits would shift the fields behind it.
    snprintf(sz, sizeof(sz), "%11lld", nQuantity);
    record.replace(52, 11, sz);
    return record;
}

// The text a grid draws in a row's cell of an item index.
CString CellText(COvtReportCtrl& grid, int nRow, int nItem)
{
    // Reads the row at its place on the screen, after sorting, and asks the item for the same
    // metrics that drawing uses. The result is therefore the formatted text, such as "187.25" or
    // "09:30:01". A missing row or cell gives a marker text, which makes the comparison fail
    // readably.
    CXTPReportRow* pRow = grid.GetRows()->GetAt(nRow);
    if (pRow == NULL || pRow->GetRecord() == NULL)
        return "(no row)";
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pControl = &grid;
    args.pRow = pRow;
    // The column is looked up by item index and not by its place on the screen, so the order
    // number in item 0 can be read although its column is hidden.
    args.pColumn = grid.GetColumns()->Find(nItem);
    args.pItem = pRow->GetRecord()->GetItem(nItem);
    if (args.pItem == NULL)
        return "(no cell)";
    XTP_REPORTRECORDITEM_METRICS metrics;
    args.pItem->GetItemMetrics(&args, &metrics);
    return metrics.strText;
}

CStockTradeRec* RowAt(COvtReportCtrl& grid, int nRow)
{
    CXTPReportRow* pRow = grid.GetRows()->GetAt(nRow);
    // Null for a missing row and also for a record of another class. Callers that use the result
    // directly have to check the row count first.
    return pRow != NULL ? DYNAMIC_DOWNCAST(CStockTradeRec, pRow->GetRecord()) : nullptr;
}

class QuickQueryDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The frame is created without WS_VISIBLE, so the panel's children do not count as visible
        // for IsWindowVisible even when they are shown. That is why the tests look at the
        // WS_VISIBLE style bit of a control.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP | WS_CLIPCHILDREN,
                                      CRect(0, 0, 420, 480), NULL, 0));
        ASSERT_TRUE(m_deal.Init(&m_parent, 0, "", 0));
        CTradeServiceOvt* pService = m_deal.GetTradeService(m_deal.AddTradeService("S1", "One", 17));
        pService->m_accounts.Add("9801-1");
        pService->m_accounts.Add("9801-2");
        pService->m_accounts.Add("9801-3");
        // S2 starts without accounts. The indicator test makes it the active service and adds a
        // single one.
        m_deal.AddTradeService("S2", "Two", 1);
        m_deal.SetActServiceTSID("S1");
        m_deal.SetTradeConnState(2);
        // The service's trading object answers the order queries the test gives it.
        m_pTS = new CKRTradeStandIn();
        KRP_USER_INFO user = {};
        KRSetText(user.szTradeID, "A123456789");
        ASSERT_TRUE(m_pTS->SetLoginInfo(&user));
        KRP_ACCOUNT accounts[3] = {};
        for (int i = 0; i < 3; ++i)
        {
            accounts[i].nKind = 1;
            char sz[16];
            // The ids come out as 9801-1 to 9801-3, the same texts as the accounts added to S1
            // above. A query for an account is looked up in the trading object by this id.
            snprintf(sz, sizeof(sz), "9801-%d", i + 1);
            KRSetText(accounts[i].szAccountID, sz);
        }
        ASSERT_TRUE(m_pTS->SetAccounts(accounts, 3));
        m_deal.SetServiceObject("S1", m_pTS);
        // The last traded account is a static that all panels share and that decides the first
        // selection. It is emptied so that a new panel selects 9801-1, and put back in TearDown
        // for the tests that follow.
        m_strSavedLast = CDealMgr::strAccLastTradeID;
        CDealMgr::strAccLastTradeID.Empty();
        // Report notices reach the panel through the quote-data manager.
        ASSERT_TRUE(m_quotes.Create(&m_parent, 1001));
        // This has to happen before a panel is made: without a quote-data manager the panel
        // creates neither its grids nor its account list.
        m_pOldQuotes = SwapQuoteDataMgr(&m_quotes);
    }
    void TearDown() override
    {
        // The panel goes first. It listens to the quote-data manager and works on the deal
        // manager, and both are taken down below.
        m_dlg.reset();
        SwapQuoteDataMgr(m_pOldQuotes);
        if (m_quotes.GetSafeHwnd() != NULL)
            m_quotes.DestroyWindow();
        // The clock is static and points into a test class, so it must not stay set for the next
        // test.
        CQuickQueryCtrl::SetClock(nullptr);
        m_deal.SetServiceObject("S1", nullptr);
        m_pTS->Release();
        m_deal.Term();
        m_parent.DestroyWindow();
        CDealMgr::strAccLastTradeID = m_strSavedLast;
    }
    CQuickQueryDlg* MakePanel()
    {
        m_dlg.reset(new CQuickQueryDlg(&m_deal));
        if (m_fnShowPane)
            m_dlg->SetShowPaneHandler(m_fnShowPane);
        if (!m_dlg->CreatePanel(&m_parent))
            return nullptr;
        // The splitter tests count on this height: a stored part of the height is compared against
        // 460 pixels.
        m_dlg->MoveWindow(0, 0, 400, 460);
        m_dlg->ShowWindow(SW_SHOWNA);
        return m_dlg.get();
    }
    CRect ItemRect(UINT nID)
    {
        CRect rc;
        // Goes through screen coordinates, so the result is in the panel's client coordinates and
        // can be compared with the splitter and with mouse positions. It works for hidden controls
        // too.
        m_dlg->GetDlgItem(nID)->GetWindowRect(&rc);
        m_dlg->ScreenToClient(&rc);
        return rc;
    }
    // The captions in display order, with their widths (0 when hidden) and alignments.
    static std::vector<std::string> Captions(COvtReportCtrl& grid, std::vector<int>* pWidths, std::vector<int>* pAligns)
    {
        std::vector<std::string> captions;
        CXTPReportColumns* pColumns = grid.GetColumns();
        for (int i = 0; i < pColumns->GetCount(); ++i)
        {
            CXTPReportColumn* pColumn = pColumns->GetAt(i);
            captions.push_back((LPCSTR)pColumn->GetCaption());
            // Values are appended to the caller's vectors, which are not cleared here. A caller
            // that reads a second grid into the same vector has to clear it in between. Null skips
            // the list.
            if (pWidths)
                pWidths->push_back(pColumn->IsVisible() ? pColumn->GetWidth() : 0);
            if (pAligns)
                pAligns->push_back(pColumn->GetAlignment() & (DT_CENTER | DT_RIGHT));
        }
        return captions;
    }
    // The message manager's subscription of an account of S1 (the panel holds it); null when none.
    static CMsgSymbol* Held(const char* pszAccount) { return GetMgrMsg()->FindMsgSymbol("S1", pszAccount); }
    void AnswerOverseas(const std::vector<KRP_HK_QUERYORDER_RECORD>& orders, int nCode = 0)
    {
        KRQueryAnswer answer;
        // Any code but 0 makes the answer an error even though it still carries records; the error
        // test uses 8200 with one order to show that such records are not taken.
        answer.nCode = nCode;
        for (const KRP_HK_QUERYORDER_RECORD& order : orders)
            answer.records.push_back(KRQueryHKOrderFields(order));
        m_pTS->SetQueryAnswer(KRP_QUERY_HKORDER, &answer);
    }

    CWnd m_parent;
    CDealMgr m_deal;
    CKRTradeStandIn* m_pTS = nullptr;
    CString m_strSavedLast;
    CQuoteDataMgr m_quotes;
    CQuoteDataMgr* m_pOldQuotes = nullptr;
    // Declared after the managers it uses, so it would also be destroyed before them if it were
    // still alive when the fixture goes.
    std::unique_ptr<CQuickQueryDlg> m_dlg;
    // Empty in this fixture. A derived one has to fill it before MakePanel, which hands it to the
    // panel before the window is created.
    std::function<void()> m_fnShowPane;
};

TEST_F(QuickQueryDlgTest, LayoutRowsHideTheMarketsAndTheDeleteButtonAndLeaveTheOverseasMarket)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    ASSERT_NE(nullptr, pCtrl);
    EXPECT_EQ(0, m_dlg->GetStyle() & WS_CAPTION);
    // Shown and enabled are separate facts here. The overseas button is hidden but enabled, which
    // makes it the one market that can be chosen, while the other two are both hidden and disabled
    // and so drop out.
    struct { UINT nID; BOOL bShown; BOOL bEnabled; } rows[] = {
        {IDC_QQ_ORDERS_LABEL, TRUE, TRUE}, {IDC_QQ_SECURITIES, FALSE, FALSE}, {IDC_QQ_FUTURES, FALSE, FALSE},
        {IDC_QQ_OVERSEAS, FALSE, TRUE},    {IDC_QQ_ACCOUNT, TRUE, TRUE},      {IDC_QQ_QUERY, TRUE, TRUE},
        {IDC_QQ_DELETE_ALL, FALSE, FALSE}, {IDC_QQ_ORDER_GRID, TRUE, TRUE},   {IDC_QQ_FILLS_LABEL, TRUE, TRUE},
        {IDC_QQ_FILL_GRID, TRUE, TRUE},
    };
    for (const auto& row : rows)
    {
        CWnd* pItem = m_dlg->GetDlgItem(row.nID);
        ASSERT_NE(nullptr, pItem) << row.nID;
        EXPECT_EQ(row.bShown, (pItem->GetStyle() & WS_VISIBLE) != 0) << row.nID;
        EXPECT_EQ(row.bEnabled, pItem->IsWindowEnabled()) << row.nID;
    }
    EXPECT_EQ(IDC_QQ_OVERSEAS, pCtrl->GetMarketMode()) << "disabled 1161/1162 leave the overseas market";
    EXPECT_EQ(IDC_QQ_OVERSEAS, (int)m_dlg->GetCheckedRadioButton(IDC_QQ_SECURITIES, IDC_QQ_OVERSEAS));
    // The query button takes the hidden button's place at the right; the combo grows up to it.
    CRect rcQuery = ItemRect(IDC_QQ_QUERY), rcDelete = ItemRect(IDC_QQ_DELETE_ALL), rcCombo = ItemRect(IDC_QQ_ACCOUNT);
    // The query button ends where the hidden delete button ends, and its left edge may lie at most
    // one pixel before that button's. The combo has to end 1 to 10 pixels before the query button.
    EXPECT_EQ(rcDelete.right, rcQuery.right);
    EXPECT_GT(rcQuery.left, rcDelete.left - 2);
    EXPECT_LT(rcCombo.right, rcQuery.left);
    EXPECT_GE(rcCombo.right, rcQuery.left - 10);
    // Three accounts: the indicator shows although only one market can be chosen.
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->IsWindowEnabled());
}

TEST_F(QuickQueryDlgTest, OneAccountAndOneMarketLeaveTheIndicatorHidden)
{
    // The service is switched before the panel is made because the accounts are listed while it is
    // created. With one account and one market there is nothing to switch to, unlike the three
    // accounts of the test above.
    m_deal.SetActServiceTSID("S2");
    m_deal.GetTradeService(m_deal.FindTradeService("S2"))->m_accounts.Add("7001");
    ASSERT_NE(nullptr, MakePanel());
    EXPECT_EQ(1, m_dlg->GetCtrl()->GetAccountCount());
    EXPECT_EQ(0, m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->IsWindowEnabled());
}

TEST_F(QuickQueryDlgTest, EachMarketGivesTheGridsItsColumnsAndItsSources)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    // Both grids have the panel's 16 x 16 row icons: delete, delete a reserved order.
    for (COvtReportCtrl* pGrid : {&pCtrl->GetOrderGrid(), &pCtrl->GetFillGrid()})
    {
        ASSERT_NE(nullptr, pGrid->GetImageList());
        EXPECT_EQ(2, pGrid->GetImageList()->GetImageCount());
        IMAGEINFO info = {};
        ASSERT_TRUE(pGrid->GetImageList()->GetImageInfo(0, &info));
        EXPECT_EQ(16, info.rcImage.right - info.rcImage.left);
        EXPECT_EQ(16, info.rcImage.bottom - info.rcImage.top);
    }
    const std::vector<std::string> orders = {"委託書號", "", "時間", "商品", "類", "價格", "委託", "成交", "狀態"};
    struct Case
    {
        int nMode;
        std::vector<std::string> orderCaptions;
        std::vector<std::string> fillCaptions;
        // Positions within fillCaptions whose columns are hidden. For the overseas market these
        // are the order number, 價金, 手續費 and 交易稅.
        std::vector<int> fillHidden;
    } cases[] = {
        {IDC_QQ_SECURITIES, orders,
         {"委託書號", "時間", "商品", "類", "價格", "股數", "價金", "手續費", "交易稅"}, {0}},
        {IDC_QQ_FUTURES, orders, {"委託書號", "時間", "商品", "類", "價格", "口數", "手續費", "交易稅"}, {0}},
        {IDC_QQ_OVERSEAS, {"委託書號", "", "商品", "類", "價格", "委託", "成交", "狀態", "市場", "時間", "幣別", "長效單"},
         {"委託書號", "商品", "類", "價格", "股數", "價金", "時間", "手續費", "交易稅", "市場", "幣別"}, {0, 5, 7, 8}},
    };
    // The panel starts on the overseas market, goes through both domestic ones and comes back, so
    // the last case also shows that the column sets replace each other without leftovers.
    for (const Case& c : cases)
    {
        pCtrl->SetMarketMode(c.nMode);
        std::vector<int> widths, aligns;
        EXPECT_EQ(c.orderCaptions, Captions(pCtrl->GetOrderGrid(), &widths, &aligns)) << c.nMode;
        ASSERT_GE(widths.size(), 9u);
        EXPECT_EQ(0, widths[0]) << "order number hidden";
        EXPECT_EQ(QUICK_BUTTON_WIDTH, widths[1]) << "action buttons";
        EXPECT_FALSE(pCtrl->GetOrderGrid().GetColumns()->Find(1)->IsSortable());
        EXPECT_FALSE(pCtrl->GetOrderGrid().GetColumns()->Find(1)->IsAutoSize());
        // Find takes the item index, which differs from the display position in the overseas
        // market: the price is item 5 but stands at position 4, and the time is item 2 but stands
        // at position 9. The same checks can therefore serve the three markets.
        EXPECT_EQ(DT_RIGHT, pCtrl->GetOrderGrid().GetColumns()->Find(5)->GetAlignment() & DT_RIGHT) << "price";
        EXPECT_EQ(DT_RIGHT, pCtrl->GetOrderGrid().GetColumns()->Find(7)->GetAlignment() & DT_RIGHT);
        EXPECT_EQ(0, pCtrl->GetOrderGrid().GetColumns()->Find(8)->GetAlignment() & DT_RIGHT) << "state";
        if (c.nMode == IDC_QQ_OVERSEAS)
        {
            EXPECT_FALSE(pCtrl->GetOrderGrid().GetColumns()->Find(11)->IsVisible()) << "long-lasting flag hidden";
            EXPECT_FALSE(pCtrl->GetOrderGrid().GetColumns()->Find(11)->IsAutoSize());
        }
        // Captions appends, so the order grid's widths have to go before the fill grid's are read;
        // otherwise the indexes below would point at the wrong columns.
        widths.clear();
        EXPECT_EQ(c.fillCaptions, Captions(pCtrl->GetFillGrid(), &widths, nullptr)) << c.nMode;
        for (size_t i = 0; i < widths.size(); ++i)
        {
            bool bHidden = std::find(c.fillHidden.begin(), c.fillHidden.end(), (int)i) != c.fillHidden.end();
            EXPECT_EQ(bHidden, widths[i] == 0) << c.nMode << " column " << i;
        }
        EXPECT_EQ(DT_RIGHT, pCtrl->GetFillGrid().GetColumns()->Find(4)->GetAlignment() & DT_RIGHT) << "price";
        EXPECT_EQ(0, pCtrl->GetFillGrid().GetColumns()->Find(3)->GetAlignment() & DT_RIGHT);
    }
    // The sources of each market.
    const struct
    {
        int nMode;
        bool (*pfnOrders)(CQuickAuthData*);
        bool (*pfnFills)(CQuickMatchData*);
    } sources[] = {
        {IDC_QQ_SECURITIES, [](CQuickAuthData* p) { return dynamic_cast<CAuthStockData*>(p) != nullptr; },
         [](CQuickMatchData* p) { return dynamic_cast<CMatchStockData*>(p) != nullptr; }},
        {IDC_QQ_FUTURES, [](CQuickAuthData* p) { return dynamic_cast<CAuthFutOptData*>(p) != nullptr; },
         [](CQuickMatchData* p) { return dynamic_cast<CMatchFutOptData*>(p) != nullptr; }},
        {IDC_QQ_OVERSEAS, [](CQuickAuthData* p) { return dynamic_cast<CAuthOverseasData*>(p) != nullptr; },
         [](CQuickMatchData* p) { return dynamic_cast<CMatchOverseasData*>(p) != nullptr; }},
    };
    for (const auto& s : sources)
    {
        pCtrl->SetMarketMode(s.nMode);
        EXPECT_TRUE(s.pfnOrders(pCtrl->GetOrderSource())) << s.nMode;
        EXPECT_TRUE(s.pfnFills(pCtrl->GetFillSource())) << s.nMode;
        // In the domestic tables, index 3 of the orders and index 2 of the fills are the same
        // column, 商品.
        EXPECT_EQ(3, pCtrl->GetOrderSource()->GetFitColumn());
        EXPECT_EQ(2, pCtrl->GetFillSource()->GetFitColumn());
    }
    // Another market keeps the table order.
    pCtrl->SetMarketMode(IDC_QQ_SECURITIES);
    // The overseas market moves columns around. After it the domestic table must stand in plain
    // item order again, 0 to 8, and not in the order left behind.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(i, pCtrl->GetOrderGrid().GetColumns()->GetAt(i)->GetItemIndex());
}

TEST_F(QuickQueryDlgTest, AccountsFollowTheConnectionWithTheirReportSubscriptions)
{
    // Set before the panel is made, because the first selection is taken while the accounts are
    // listed. Without it the first account would be selected.
    CDealMgr::strAccLastTradeID = "9801-2";
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    EXPECT_EQ(3, pCombo->GetCount());
    EXPECT_EQ(3, pCtrl->GetAccountCount());
    EXPECT_EQ(CString("9801-2"), pCtrl->GetSelectedAccount()) << "the last traded account is selected";
    for (const char* pszAccount : {"9801-1", "9801-2", "9801-3"})
        EXPECT_NE(nullptr, Held(pszAccount)) << pszAccount << ": its reports are subscribed";
    // The rebuild does not query directly but posts the command, so the count is checked after the
    // queue has been emptied.
    PumpMessages();
    EXPECT_EQ(1, pCtrl->GetQueryCount()) << "the rebuild posts the query command";

    // Not connected: nothing listed or subscribed, nothing selected, the grids empty.
    AnswerOverseas({QueryOrder("A1", "20261215093000", "AAPL.US", 'B', 1, 1)});
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
    PumpMessages();
    ASSERT_EQ(1, pCtrl->GetOrderGrid().GetRows()->GetCount());
    pCtrl->RebuildAccounts("S1", FALSE);
    EXPECT_EQ(0, pCombo->GetCount());
    EXPECT_EQ(0, pCtrl->GetAccountCount());
    EXPECT_EQ(CString(), pCtrl->GetSelectedAccount());
    EXPECT_EQ(0, pCtrl->GetOrderGrid().GetRows()->GetCount());
    // Rows are what the grid shows and records what it holds. Both are checked, since clearing the
    // display alone would bring old orders back at the next populate.
    EXPECT_EQ(0, pCtrl->GetOrderGrid().GetRecords()->GetCount());
    for (const char* pszAccount : {"9801-1", "9801-2", "9801-3"})
        EXPECT_EQ(nullptr, Held(pszAccount)) << pszAccount << ": released";

    // Connected again without a last account: the first is selected.
    CDealMgr::strAccLastTradeID.Empty();
    pCtrl->RebuildAccounts("S1", TRUE);
    EXPECT_EQ(CString("9801-1"), pCtrl->GetSelectedAccount());
    // An unknown service lists nothing.
    pCtrl->RebuildAccounts("NONE", TRUE);
    EXPECT_EQ(0, pCtrl->GetAccountCount());
}

TEST_F(QuickQueryDlgTest, AccountRecordsGiveTheComboTextsAndTheRequestsSecondKey)
{
    CTradeServiceOvt* pService = m_deal.GetTradeService("S1");
    // Once a service has account records, the panel lists those in place of the plain accounts: S1
    // has three accounts from SetUp, but the count below is 2. The arguments are the shown text,
    // the account id and the second key.
    pService->AddAccountInfo("Alice 9801-1", "9801-1", "");
    pService->AddAccountInfo("Bob X-2", "X-2", "9801-2");
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    ASSERT_EQ(2, pCtrl->GetAccountCount());
    CString strText;
    ((CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT))->GetLBText(1, strText);
    EXPECT_EQ(CString("Bob X-2"), strText);
    // The second account is unknown to the trading object by its id: its second key names it.
    AnswerOverseas({});
    ASSERT_TRUE(pCtrl->SelectAccount("X-2"));
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
    PumpMessages();
    // Stops the test here if nothing was asked, because back() on an empty list is undefined.
    ASSERT_FALSE(m_pTS->GetQueryCalls().empty());
    EXPECT_EQ("9801-2", m_pTS->GetQueryCalls().back().strAccountID);
}

TEST_F(QuickQueryDlgTest, ChoosingAnAccountSharesItAndTheShownPaneTakesItOver)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    // The query posted at creation has to be counted before the baseline is taken, or it would be
    // mistaken for the one caused by the choice.
    PumpMessages();
    const int nQueries = pCtrl->GetQueryCount();
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    pCombo->SetCurSel(2);
    // SetCurSel changes the box without telling the parent, so the test sends the notification
    // itself, as Windows does after a choice by the user. The handler stores the account in the
    // shared static and queries at once, before the queue is pumped.
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_ACCOUNT, CBN_SELCHANGE), (LPARAM)pCombo->GetSafeHwnd());
    EXPECT_EQ(CString("9801-3"), CDealMgr::strAccLastTradeID);
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount());
    // The same account again queries nothing more.
    m_dlg->PostAccountCommand();
    PumpMessages();
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount());

    // Another window traded with account 1: the shown pane selects it and queries.
    AnswerOverseas({QueryOrder("A1", "20261215093000", "AAPL.US", 'B', 1, 1)});
    CDealMgr::strAccLastTradeID = "9801-1";
    m_dlg->SelectLastAccount();
    EXPECT_EQ(CString("9801-1"), pCtrl->GetSelectedAccount());
    EXPECT_EQ(nQueries + 2, pCtrl->GetQueryCount());
    PumpMessages();
    // An account of another service: the grids are cleared, the selection stays.
    ASSERT_EQ(1, pCtrl->GetOrderGrid().GetRows()->GetCount());
    // 7001 is not among the accounts of S1, so there is nothing to select. The rows go because
    // they no longer belong to the last traded account.
    CDealMgr::strAccLastTradeID = "7001";
    m_dlg->SelectLastAccount();
    EXPECT_EQ(CString("9801-1"), pCtrl->GetSelectedAccount());
    EXPECT_EQ(0, pCtrl->GetOrderGrid().GetRows()->GetCount());
}

TEST_F(QuickQueryDlgTest, FittedColumnsFillTheGridAndKeepTheirMinimum)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    pCtrl->SetMarketMode(IDC_QQ_SECURITIES);
    // Room for every column at its least width.
    m_dlg->MoveWindow(0, 0, 700, 460);
    m_dlg->RefreshGrids();
    COvtReportCtrl& grid = pCtrl->GetFillGrid();
    CRect rc;
    grid.GetClientRect(&rc);
    int nTotal = 0;
    std::vector<int> widths;
    Captions(grid, &widths, nullptr);
    for (int w : widths)
        nTotal += w;
    EXPECT_EQ(0, widths[0]) << "hidden stays hidden";
    // The visible widths together have to reach the client width, with up to 8 pixels left over.
    // The hidden column adds 0.
    EXPECT_LE(rc.Width() - 8, nTotal);
    for (size_t i = 1; i < widths.size(); ++i)
        EXPECT_GE(widths[i], 60) << i;
    EXPECT_EQ(QUICK_BUTTON_WIDTH, pCtrl->GetOrderGrid().GetColumns()->Find(1)->GetWidth())
        << "action column keeps its width";
}

TEST_F(QuickQueryDlgTest, PanelPaintsItsLabelsAboveEachGrid)
{
    ASSERT_NE(nullptr, MakePanel());
    m_dlg->UpdateWindow();
    // Magenta is the marker for places nobody painted; the check at the end looks for it in the
    // middle of the fill grid.
    CCanvas canvas(m_dlg.get(), RGB(255, 0, 255));
    CDC& dc = canvas.dc;
    // Without PRF_CHILDREN the panel draws itself only, so the controls are drawn one by one in
    // the loop below.
    m_dlg->SendMessage(WM_PRINT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
    // Each shown child draws itself at its place.
    for (UINT nID : {IDC_QQ_ORDERS_LABEL, IDC_QQ_FILLS_LABEL, IDC_QQ_ORDER_GRID, IDC_QQ_FILL_GRID})
    {
        CRect r = ItemRect(nID);
        // A control draws from its own (0, 0). Moving the viewport origin puts that at the
        // control's place in the panel, and the old origin is restored for the next one.
        CPoint ptOld = dc.SetViewportOrg(r.TopLeft());
        m_dlg->GetDlgItem(nID)->SendMessage(WM_PRINT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND | PRF_NONCLIENT);
        m_dlg->GetDlgItem(nID)->SendMessage(WM_PAINT, (WPARAM)dc.GetSafeHdc(), 0);
        dc.SetViewportOrg(ptOld);
    }
    auto darkIn = [&](const CRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                COLORREF c = dc.GetPixel(x, y);
                // A pixel counts as dark when its three channels add up to less than 200. Black
                // gives 0 and counts; the magenta fill gives 510 and does not. The number is
                // recorded as a property of the test and not asserted.
                n += (GetRValue(c) + GetGValue(c) + GetBValue(c)) < 200 ? 1 : 0;
            }
        return n;
    };
    CRect rcOrders = ItemRect(IDC_QQ_ORDERS_LABEL), rcFills = ItemRect(IDC_QQ_FILLS_LABEL);
    CRect rcOrderGrid = ItemRect(IDC_QQ_ORDER_GRID), rcFillGrid = ItemRect(IDC_QQ_FILL_GRID);
    CString strOrders, strFills;
    m_dlg->GetDlgItemText(IDC_QQ_ORDERS_LABEL, strOrders);
    m_dlg->GetDlgItemText(IDC_QQ_FILLS_LABEL, strFills);
    EXPECT_EQ(CString("委託回報"), strOrders);
    EXPECT_EQ(CString("成交回報"), strFills);
    ::testing::Test::RecordProperty("label_dark_pixels", darkIn(rcOrders) + darkIn(rcFills));
    // Checks the order from top to bottom: orders label, order grid, fills label, fill grid.
    // Neighbours may overlap by up to 2 pixels.
    EXPECT_LE(rcOrders.bottom, rcOrderGrid.top + 2);
    EXPECT_LE(rcOrderGrid.bottom, rcFills.top + 2);
    EXPECT_LE(rcFills.bottom, rcFillGrid.top + 2);
    // The grids' bodies are painted (no background colour shows through).
    CPoint ptBody(rcFillGrid.CenterPoint());
    EXPECT_NE(RGB(255, 0, 255), dc.GetPixel(ptBody));
}

// A panel whose report notices and order answers are tested: the overseas market of the
// shipped layout, accounts 9801-1..3 of service S1.
class QuickQueryNoticeTest : public QuickQueryDlgTest
{
protected:
    // The panel with its first query answered.
    CQuickQueryCtrl* MakeAnsweredPanel()
    {
        // Creation posts the first query and the pump runs it together with its completion. A test
        // that wants rows from this first run has to set its answers before the call.
        if (MakePanel() == nullptr)
            return nullptr;
        PumpMessages();
        return m_dlg->GetCtrl();
    }
    // Queries again and takes the answer.
    void Requery()
    {
        // The click starts the run directly, while completions come through the message queue, so
        // the grid holds the new rows only after the pump.
        m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
        PumpMessages();
    }
    // 1144 is sent and not posted, so the panel has handled the notice on return. The result is 1
    // for a notice it took and 0 for one it left alone. Code 2 is a live report, 3 a batch, and 1
    // and 4 empty the fill grid.
    LRESULT Notify(int nCode, const CMsgSymbol* pMsg) { return m_dlg->SendMessage(1144, nCode, (LPARAM)pMsg); }
    // The indicator's colours as painted: its middle and its frame.
    std::pair<COLORREF, COLORREF> IndicatorPixels()
    {
        CWnd* pInd = m_dlg->GetDlgItem(IDC_QQ_INDICATOR);
        CCanvas canvas(pInd, RGB(1, 2, 3));
        pInd->SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.dc.GetSafeHdc(), PRF_CLIENT);
        // The fill is read in the centre and the frame at the left edge, half way down. The canvas
        // colour (1, 2, 3) is used by neither, so an indicator that paints nothing fails the
        // comparison.
        return std::make_pair(canvas.dc.GetPixel(canvas.rc.CenterPoint()), canvas.dc.GetPixel(0, canvas.rc.Height() / 2));
    }
    // The panel's focus goes on to its first control.
    bool InPanelButNotInTheGrid(HWND hWnd)
    {
        // True for the panel itself and for its other children. Which child receives the focus is
        // left open.
        return hWnd != NULL && hWnd != m_dlg->GetCtrl()->GetOrderGrid().GetSafeHwnd() &&
               (hWnd == m_dlg->GetSafeHwnd() || ::IsChild(m_dlg->GetSafeHwnd(), hWnd));
    }
    // Static, because the panel's clock is a plain function pointer and cannot carry an object.
    // Tests set the second they need here.
    static time_t s_tNow;
    static time_t Clock() { return s_tNow; }
};
time_t QuickQueryNoticeTest::s_tNow = 0;

using report_records::DomesticFill;
using report_records::OverseasRecord;

TEST_F(QuickQueryNoticeTest, WithoutAQuoteDataManagerThePanelIsNotSetUp)
{
    SwapQuoteDataMgr(nullptr);
    ASSERT_NE(nullptr, MakePanel());
    EXPECT_EQ(0, m_dlg->GetCtrl()->GetAccountCount());
    // The panel's window still exists, but its grids were not created. Code that uses them has to
    // expect this state.
    EXPECT_EQ(nullptr, m_dlg->GetCtrl()->GetOrderGrid().GetSafeHwnd());
    // Put back so that TearDown can exchange the fixture's manager for the old one as usual.
    SwapQuoteDataMgr(&m_quotes);
}

TEST_F(QuickQueryNoticeTest, ThePanelListensToTheQuoteDataManagerWhileItLives)
{
    // Compared as a difference, so listeners that were there before do not matter.
    const int nBefore = m_quotes.GetListenerCount();
    ASSERT_NE(nullptr, MakePanel());
    EXPECT_EQ(nBefore + 1, m_quotes.GetListenerCount());
    // Destroying the window is enough to end the listening; the panel object itself is still held
    // by m_dlg at this point.
    m_dlg->DestroyWindow();
    EXPECT_EQ(nBefore, m_quotes.GetListenerCount());
}

TEST_F(QuickQueryNoticeTest, EachMarketQueriesItsOrdersWithItsValuesForTheSelectedAccount)
{
    KRQueryAnswer empty;
    // The four kinds of order query get an empty answer, so whichever market runs finds its
    // requests completed and the run can end.
    for (int nQuery : {KRP_QUERY_ORDER, KRP_QUERY_PREORDER, KRP_QUERY_TFXORDER, KRP_QUERY_HKORDER})
        m_pTS->SetQueryAnswer(nQuery, &empty);
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    const long nDate = KNGetServerDate();
    const struct
    {
        int nMode;
        // One entry for each request a run must send, in order. The securities market asks twice,
        // for the day's and the reserved orders, both with the server date; the futures market
        // sends the same query twice with values 0 and 1; the overseas market asks once.
        std::vector<std::vector<int>> calls;   // query, value, kind
    } cases[] = {
        {IDC_QQ_SECURITIES, {{KRP_QUERY_ORDER, (int)nDate, 4}, {KRP_QUERY_PREORDER, (int)nDate, 4}}},
        {IDC_QQ_FUTURES, {{KRP_QUERY_TFXORDER, 0, 8}, {KRP_QUERY_TFXORDER, 1, 8}}},
        {IDC_QQ_OVERSEAS, {{KRP_QUERY_HKORDER, (int)nDate, 99}}},
    };
    for (const auto& c : cases)
    {
        pCtrl->SetMarketMode(c.nMode);
        // The call list grows through the whole test, so each case looks just at the entries
        // behind this mark. The exact size check also catches a request too many.
        const size_t nBefore = m_pTS->GetQueryCalls().size();
        Requery();
        const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
        ASSERT_EQ(nBefore + c.calls.size(), calls.size()) << c.nMode;
        for (size_t i = 0; i < c.calls.size(); ++i)
        {
            EXPECT_EQ(c.calls[i][0], calls[nBefore + i].nQuery) << c.nMode;
            EXPECT_EQ(c.calls[i][1], calls[nBefore + i].nValue1) << c.nMode;
            EXPECT_EQ(c.calls[i][2], calls[nBefore + i].nValue2) << c.nMode;
            EXPECT_EQ("9801-1", calls[nBefore + i].strAccountID);
            EXPECT_EQ("A123456789", calls[nBefore + i].strTradeID);
        }
        EXPECT_FALSE(pCtrl->IsQueryRunning()) << c.nMode << ": every answer came (no answer is an error)";
        EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_QUERY)->IsWindowEnabled());
    }
    // Without the trading object the run cannot start: the button stays enabled.
    m_deal.SetServiceObject("S1", nullptr);
    const int nQueries = pCtrl->GetQueryCount();
    Requery();
    // The count covers attempts, so it rises even though no request went out. A test that waits
    // for a result has to look at IsQueryRunning instead.
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount());
    EXPECT_FALSE(pCtrl->IsQueryRunning());
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_QUERY)->IsWindowEnabled());
    m_deal.SetServiceObject("S1", m_pTS);
}

TEST_F(QuickQueryNoticeTest, OverseasLongLastingOrdersComeFirstEachNewestFirst)
{
    // The first letter names the group: the two L orders have price type 5. D11 is the newest of
    // the four, yet it stands third, because both long-lasting orders come before the others and
    // time decides only within a group.
    AnswerOverseas({QueryOrder("D11", "20261215110000", "AAPL.US", 'B', 1, 1),
                    QueryOrder("L09", "20261215090000", "IBM.US", 'S', 1, 1, 5),
                    QueryOrder("L10", "20261215100000", "T.US", 'B', 9, 1, 5),
                    QueryOrder("D08", "20261215080000", "MSFT.US", 'S', 8, 2)});
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    COvtReportCtrl& grid = pCtrl->GetOrderGrid();
    ASSERT_EQ(4, grid.GetRows()->GetCount());
    const char* order[] = {"L10", "L09", "D11", "D08"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CString(order[i]), CellText(grid, i, 0)) << i;
    EXPECT_EQ(CString("賣(長)"), CellText(grid, 1, 4));
    EXPECT_EQ(CString("10:00:00"), CellText(grid, 0, 2));
    // A sort column would let the grid reorder the rows by one column and break up the two groups.
    EXPECT_EQ(0, grid.GetColumns()->GetSortOrder()->GetCount()) << "the placement is the order";
    // An overseas row carries the first action only; a reserved order's button has icon 1.
    const struct
    {
        int nRow;
        std::vector<int> ids;
        int nIcon;
    } buttons[] = {{0, {6901}, 0}, {2, {6901}, 0}, {3, {6906}, 1}};
    for (const auto& b : buttons)
    {
        COvtRecItemButtons* pButtons = DYNAMIC_DOWNCAST(COvtRecItemButtons, RowAt(grid, b.nRow)->GetItem(1));
        ASSERT_NE(nullptr, pButtons);
        ASSERT_EQ((int)b.ids.size(), pButtons->GetButtonCount()) << b.nRow;
        for (size_t i = 0; i < b.ids.size(); ++i)
        {
            EXPECT_EQ(b.ids[i], pButtons->GetButton((int)i)->nID);
            EXPECT_EQ(b.nIcon, pButtons->GetButton((int)i)->nIcon);
        }
    }
    // The same answer again: the rows of the last run go, the new ones stand in the same order.
    Requery();
    // Four records and not eight: a run replaces what the run before it added.
    ASSERT_EQ(4, grid.GetRecords()->GetCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CString(order[i]), CellText(grid, i, 0)) << i;
}

TEST_F(QuickQueryNoticeTest, SecuritiesOrdersWithBothActionBitsShowBothButtonsNewestFirst)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    // The first, overseas query is already done, so the answers set below are used by the
    // securities run that Requery starts.
    pCtrl->SetMarketMode(IDC_QQ_SECURITIES);
    KRQueryAnswer day, reserved;
    day.records = {DomesticOrder("S1", "20261215090000", "2330.TW", 'B', 0x09, FALSE, 5000),
                   DomesticOrder("S2", "20261215100000", "2317.TW", 'S', 0x01, FALSE)};
    // The reserved order is from 09:30, between the two day orders of 09:00 and 10:00. It has to
    // land in the middle row, which shows that both answers are sorted together and not put one
    // after the other.
    reserved.records = {DomesticOrder("R1", "20261215093000", "2330.TW", 'B', 0x09, TRUE)};
    m_pTS->SetQueryAnswer(KRP_QUERY_ORDER, &day);
    m_pTS->SetQueryAnswer(KRP_QUERY_PREORDER, &reserved);
    Requery();
    COvtReportCtrl& grid = pCtrl->GetOrderGrid();
    ASSERT_EQ(3, grid.GetRows()->GetCount());
    EXPECT_EQ(CString("S2"), CellText(grid, 0, 0)) << "newest first";
    EXPECT_EQ(CString("R1"), CellText(grid, 1, 0));
    EXPECT_EQ(CString("S1"), CellText(grid, 2, 0));
    EXPECT_EQ(CString("5"), CellText(grid, 2, 6)) << "5,000 shares in lots";
    // Rows 1 and 2 are R1 and S1, the orders with action bits 0x09. Both get two buttons in the
    // order 6901, 6906; in the overseas market the same bits give one.
    for (int nRow : {1, 2})
    {
        COvtRecItemButtons* pButtons = DYNAMIC_DOWNCAST(COvtRecItemButtons, RowAt(grid, nRow)->GetItem(1));
        ASSERT_EQ(2, pButtons->GetButtonCount()) << nRow;
        EXPECT_EQ(6901, pButtons->GetButton(0)->nID);
        EXPECT_EQ(6906, pButtons->GetButton(1)->nID);
        EXPECT_EQ(nRow == 1 ? 1 : 0, pButtons->GetButton(0)->nIcon) << "a reserved order's icon";
        EXPECT_EQ(nRow == 1 ? 1 : 0, pButtons->GetButton(1)->nIcon);
    }
}

TEST_F(QuickQueryNoticeTest, AnErrorAnswerAddsNothingAndEnablesTheQueryAgain)
{
    AnswerOverseas({QueryOrder("A1", "20261215093000", "AAPL.US", 'B', 1, 1)});
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_EQ(1, pCtrl->GetOrderGrid().GetRecords()->GetCount());
    // The answer carries an order as well as the error code, so an implementation that read the
    // records without looking at the code would show A2.
    AnswerOverseas({QueryOrder("A2", "20261215100000", "IBM.US", 'B', 1, 1)}, 8200);
    Requery();
    EXPECT_EQ(0, pCtrl->GetOrderGrid().GetRecords()->GetCount()) << "nothing added; the stale row went";
    EXPECT_FALSE(pCtrl->IsQueryRunning());
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_QUERY)->IsWindowEnabled());
    // A record that cannot be read is dropped alone.
    KRP_HK_QUERYORDER_RECORD bad = QueryOrder("B1", "2026121509", "T.US", 'B', 1, 1);
    AnswerOverseas({bad, QueryOrder("A3", "20261215100000", "IBM.US", 'B', 1, 1)});
    Requery();
    ASSERT_EQ(1, pCtrl->GetOrderGrid().GetRecords()->GetCount());
    EXPECT_EQ(CString("A3"), CellText(pCtrl->GetOrderGrid(), 0, 0));
}

TEST_F(QuickQueryNoticeTest, AnAnswerOfACancelledRunIsNotTaken)
{
    KRQueryAnswer none;
    // The last argument leaves the request open, so the run is still going after the pump and
    // there is something for the account change to cancel.
    m_pTS->SetQueryAnswer(KRP_QUERY_HKORDER, &none, TRUE);   // never answered
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_TRUE(pCtrl->IsQueryRunning());
    // Another account cancels the run; a late completion of the old request adds nothing.
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    // The new answer is in place before the account changes, because that change starts the next
    // query at once.
    AnswerOverseas({QueryOrder("A1", "20261215093000", "AAPL.US", 'B', 1, 1)});
    pCombo->SetCurSel(1);
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_ACCOUNT, CBN_SELCHANGE), (LPARAM)pCombo->GetSafeHwnd());
    PumpMessages();
    ASSERT_FALSE(pCtrl->IsQueryRunning());
    ASSERT_EQ(1, pCtrl->GetOrderGrid().GetRecords()->GetCount());
    // Plays the completion of the cancelled request by hand. The one row from the new run must
    // stay single; taking the message would add to it or replace it.
    m_dlg->SendMessage(WM_QQ_ORDERS_DONE, 0, 0);
    EXPECT_EQ(1, pCtrl->GetOrderGrid().GetRecords()->GetCount());
}

// Answers on the request's own thread once the test lets it go.
class CThreadedOrders : public CKRTradeStandIn
{
public:
    // A manual-reset event that starts signalled, so the first query passes at once. After
    // ResetEvent a query waits in OnQuery until the test sets the event again, and the event then
    // stays open.
    CThreadedOrders() { m_hGo = ::CreateEventA(NULL, TRUE, TRUE, NULL); }
    ~CThreadedOrders() override { ::CloseHandle(m_hGo); }
    // The wait in OnQuery blocks without limit, so the answer must come from another thread; on
    // the panel's thread the test would stop there.
    BOOL AnswersOnThread() override { return TRUE; }
    int OnQuery(int nQuery, int nValue1, int nValue2, const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer) override
    {
        ::WaitForSingleObject(m_hGo, INFINITE);
        return CKRTradeStandIn::OnQuery(nQuery, nValue1, nValue2, block, answer);
    }
    HANDLE m_hGo;
};

TEST_F(QuickQueryNoticeTest, ACompletionPostedBeforeTheAccountChangedIsNotTakenForTheNewQuery)
{
    CThreadedOrders* pTS = new CThreadedOrders();
    KRP_USER_INFO user = {};
    ASSERT_TRUE(pTS->SetLoginInfo(&user));
    KRP_ACCOUNT accounts[2] = {};
    KRSetText(accounts[0].szAccountID, "9801-1");
    KRSetText(accounts[1].szAccountID, "9801-2");
    ASSERT_TRUE(pTS->SetAccounts(accounts, 2));
    KRQueryAnswer answer;
    answer.records = {KRQueryHKOrderFields(QueryOrder("A1", "20261215093000", "AAPL.US", 'B', 1, 1))};
    pTS->SetQueryAnswer(KRP_QUERY_HKORDER, &answer);
    m_deal.SetServiceObject("S1", pTS);
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    // The first query: its answer comes on the request's thread and is posted. It stays
    // in the queue: only the other messages are handled while it is awaited.
    MSG msg;
    // A time limit of 60 seconds turns a lost answer into a failed test instead of an endless
    // loop.
    const DWORD dwStart = ::GetTickCount();
    // PM_NOREMOVE finds the completion but leaves it in the queue. That is the state under test:
    // posted, not yet handled.
    while (!::PeekMessage(&msg, m_dlg->GetSafeHwnd(), WM_QQ_ORDERS_DONE, WM_QQ_ORDERS_DONE, PM_NOREMOVE))
    {
        ASSERT_LT(::GetTickCount() - dwStart, 60000u) << "the first query's answer never came";
        // Two filters cover the message numbers below and above the completion. The posted query
        // command is among them, so the first query does start, while its completion is stepped
        // over.
        while (::PeekMessage(&msg, NULL, 0, WM_QQ_ORDERS_DONE - 1, PM_REMOVE) ||
               ::PeekMessage(&msg, NULL, WM_QQ_ORDERS_DONE + 1, 0xFFFFFFFF, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_POSTMESSAGE);
    }
    // Before the panel takes it, the user chooses another account; its query waits.
    ::ResetEvent(pTS->m_hGo);
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    pCombo->SetCurSel(1);
    // This cancels the first run and starts the second, whose answer is held back by the event.
    // The old completion is still queued and is delivered by the pump below, when it must not end
    // the new run.
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_ACCOUNT, CBN_SELCHANGE), (LPARAM)pCombo->GetSafeHwnd());
    ASSERT_TRUE(pCtrl->IsQueryRunning());
    PumpMessages();
    EXPECT_TRUE(pCtrl->IsQueryRunning()) << "the old completion is not the new query's";
    // The new query's answer is taken when it comes.
    ::SetEvent(pTS->m_hGo);
    ASSERT_TRUE(PumpUntil([&] { return !pCtrl->IsQueryRunning(); }, 60000)) << "the new query's answer never came";
    ASSERT_EQ(1, pCtrl->GetOrderGrid().GetRecords()->GetCount());
    // The last request has to name the second account, so the row just taken belongs to the new
    // choice and not to the first query.
    EXPECT_EQ("9801-2", pTS->GetQueryCalls().back().strAccountID);
    // The panel goes before its trading object is exchanged and released, so no request of the
    // panel is left using it.
    m_dlg.reset();
    m_deal.SetServiceObject("S1", m_pTS);
    pTS->Release();
}

TEST_F(QuickQueryNoticeTest, FillsOfTheSelectedAccountComeIntoTheFillGridAndTheOrdersAreQueriedAgain)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_EQ(CString("9801-1"), pCtrl->GetSelectedAccount());
    const int nQueries = pCtrl->GetQueryCount();
    CMsgSymbol* pMsg = Held("9801-1");
    ASSERT_NE(nullptr, pMsg);
    CStringArray batch;
    // The price is split into whole units and millionths: 187 and 250000 give the 187.25 checked
    // below.
    batch.Add(OverseasFill("093001", "A0001", "AAPL.US", 'B', 300, 187, 250000).c_str());
    batch.Add(DomesticFill("20261215", "093002", "B0001", "2330", 'S', 1000, 61200).c_str());   // not this market
    batch.Add(OverseasFill("093105", "A0002", "MSFT.US", 'S', 5, 402, 0).c_str());
    // The notice carries the subscription and no record, so the lines have to be stored before it
    // is sent; the panel reads them from there.
    pMsg->AppendLines(batch);
    EXPECT_EQ(1, Notify(3, pMsg));
    COvtReportCtrl& fills = pCtrl->GetFillGrid();
    ASSERT_EQ(2, fills.GetRows()->GetCount());
    EXPECT_EQ(CString("A0002"), CellText(fills, 0, 0)) << "newest first";
    EXPECT_EQ(CString("A0001"), CellText(fills, 1, 0));
    EXPECT_EQ(CString("09:30:01"), CellText(fills, 1, 1));
    EXPECT_EQ(CString("AAPL"), CellText(fills, 1, 2));
    EXPECT_EQ(CString("買"), CellText(fills, 1, 3));
    EXPECT_EQ(CString("187.25"), CellText(fills, 1, 4));
    EXPECT_EQ(CString("300"), CellText(fills, 1, 5)) << "an overseas fill of 300 shares";
    EXPECT_EQ(CString("賣"), CellText(fills, 0, 3));
    EXPECT_EQ(0, pCtrl->GetPendingCount());
    PumpMessages();
    // The fills do not change the order rows themselves. They cause one posted query, however many
    // records the batch had.
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount()) << "the orders are queried again";

    // The same records again add no second row; a re-sent record replaces the row it made.
    EXPECT_EQ(1, Notify(3, pMsg));
    EXPECT_EQ(2, fills.GetRecords()->GetCount());
    // The line is stored again with quantity 20 in place of 300. The count stays at 2 and the row
    // shows 20, so the row is found by the record it came from and not by comparing contents.
    ASSERT_TRUE(pMsg->UpdateLine(0, OverseasFill("093001", "A0001", "AAPL.US", 'B', 20, 187, 250000).c_str()));
    EXPECT_EQ(1, Notify(3, pMsg));
    ASSERT_EQ(2, fills.GetRows()->GetCount());
    EXPECT_EQ(CString("20"), CellText(fills, 1, 5));
    // A record longer than 258 characters ends the notice; codes 1 and 4 empty the grid; others
    // are not handled.
    CStringArray lines;
    // One character over the limit of 258. A0003 behind it is a good record, and its absence shows
    // that the rest of the notice is given up, not just the long line.
    lines.Add(std::string(259, '2').c_str());
    lines.Add(OverseasFill("094000", "A0003", "IBM.US", 'B', 1, 150, 0).c_str());
    pMsg->AppendLines(lines);
    Notify(2, pMsg);
    EXPECT_EQ(2, fills.GetRecords()->GetCount()) << "nothing after the long record";
    EXPECT_EQ(0, Notify(7, pMsg));
    EXPECT_EQ(1, Notify(4, pMsg));
    EXPECT_EQ(0, fills.GetRows()->GetCount());
}

TEST_F(QuickQueryNoticeTest, ASubscriptionTheMessageManagerDoesNotHoldIsNotRead)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    // Has the same service and account as the held subscription but is a separate object. The
    // panel therefore has to check the object with the message manager; comparing names would let
    // this one through.
    CMsgSymbol loose("S1", "9801-1");
    loose.AppendLine(OverseasFill("093001", "A0001", "AAPL.US", 'B', 300, 187, 0).c_str());
    EXPECT_EQ(0, Notify(3, &loose));
    EXPECT_EQ(0, Notify(2, &loose));
    EXPECT_EQ(0, pCtrl->GetFillGrid().GetRecords()->GetCount());
    EXPECT_EQ(0, pCtrl->GetPendingCount());
    EXPECT_EQ(0, Notify(3, nullptr));
}

TEST_F(QuickQueryNoticeTest, SecuritiesFillsShowLotsAndFuturesFillsStayEmpty)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    pCtrl->SetMarketMode(IDC_QQ_SECURITIES);
    CMsgSymbol* pMsg = Held("9801-1");
    ASSERT_NE(nullptr, pMsg);
    CStringArray batch;
    // The securities grid shows lots of 1,000 shares, so 5000 becomes 5. The price is in
    // hundredths: 61200 becomes 612.
    batch.Add(DomesticFill("20261215", "093002", "B0001", "2330", 'S', 5000, 61200).c_str());
    batch.Add(OverseasFill("093001", "A0001", "AAPL.US", 'B', 300, 187, 0).c_str());
    pMsg->AppendLines(batch);
    EXPECT_EQ(1, Notify(3, pMsg));
    COvtReportCtrl& fills = pCtrl->GetFillGrid();
    ASSERT_EQ(1, fills.GetRows()->GetCount()) << "only the domestic fill report";
    EXPECT_EQ(CString("5"), CellText(fills, 0, 5));
    EXPECT_EQ(CString("612"), CellText(fills, 0, 4));
    PumpMessages();
    pCtrl->SetMarketMode(IDC_QQ_FUTURES);
    pMsg->AppendLine(DomesticFill("20261215", "093003", "B0002", "2330", 'B', 2000, 61300).c_str());
    // The notice counts as handled although it adds no row, so a result of 1 does not mean that
    // something was shown.
    EXPECT_EQ(1, Notify(3, pMsg));
    EXPECT_EQ(0, pCtrl->GetFillGrid().GetRecords()->GetCount()) << "the futures fill grid stays empty";
}

TEST_F(QuickQueryNoticeTest, QuantitiesOfElevenDigitsNeverWrapBelowZero)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    // The overseas quantity field is 11 digits wide; the order's field holds 32 bits.
    const struct
    {
        long long nRecord;
        const char* pszShown;
    } cases[] = {
        {2147483647LL, "2,147,483,647"},
        {3000000000LL, "2,147,483,647"},
        {4294967296LL, "2,147,483,647"},
        {99999999999LL, "2,147,483,647"},
        {1500000000LL, "1,500,000,000"},
    };
    for (const auto& c : cases)
    {
        CMsgSymbol* pMsg = Held("9801-1");
        ASSERT_NE(nullptr, pMsg);
        // Empties the grid and then the subscription, so each case starts without rows and the
        // notice finds a single line.
        Notify(4, pMsg);
        pMsg->Clear();
        pMsg->AppendLine(OverseasFill("093001", "A0001", "AAPL.US", 'B', c.nRecord, 187, 0).c_str());
        EXPECT_EQ(1, Notify(3, pMsg));
        COvtReportCtrl& fills = pCtrl->GetFillGrid();
        ASSERT_EQ(1, fills.GetRows()->GetCount()) << c.nRecord;
        EXPECT_EQ(CString(c.pszShown), CellText(fills, 0, 5)) << c.nRecord;
        EXPECT_GT(RowAt(fills, 0)->GetOrder()->nFourthVolume, 0) << c.nRecord;
        PumpMessages();
    }
}

TEST_F(QuickQueryNoticeTest, ALiveNoticeWhileTheOrdersAreQueriedAsksForAnotherQueryWhenTheyAreIn)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    // The queue has not been pumped since creation, so the first query is still waiting. Market
    // and open requests are set now, and that query then becomes the run that does not end.
    pCtrl->SetMarketMode(IDC_QQ_SECURITIES);
    KRQueryAnswer none;
    m_pTS->SetQueryAnswer(KRP_QUERY_ORDER, &none, TRUE);
    m_pTS->SetQueryAnswer(KRP_QUERY_PREORDER, &none, TRUE);
    PumpMessages();
    ASSERT_TRUE(pCtrl->IsQueryRunning());
    EXPECT_FALSE(m_dlg->GetDlgItem(IDC_QQ_QUERY)->IsWindowEnabled()) << "no second query while one runs";
    const int nQueries = pCtrl->GetQueryCount();
    CMsgSymbol* pMsg = Held("9801-1");
    ASSERT_NE(nullptr, pMsg);
    pMsg->AppendLine(DomesticFill("20261215", "100000", "B0009", "2330", 'B', 1000, 61200).c_str());
    EXPECT_EQ(1, Notify(2, pMsg));
    // The live report cannot start a query during the run, so the wish is kept as a flag and used
    // once the answers are in.
    EXPECT_TRUE(pCtrl->IsRefreshPending());
    PumpMessages();
    EXPECT_EQ(nQueries, pCtrl->GetQueryCount()) << "nothing posted while the query runs";
    // lParam is the request's place in the run: 0 for the day's orders, 1 for the reserved ones.
    // Either one alone leaves the run open, and the query button stays disabled until both are in.
    m_dlg->SendMessage(WM_QQ_ORDERS_DONE, 0, 0);
    EXPECT_TRUE(pCtrl->IsQueryRunning()) << "the second request is still out";
    m_dlg->SendMessage(WM_QQ_ORDERS_DONE, 0, 1);
    EXPECT_FALSE(pCtrl->IsQueryRunning());
    EXPECT_FALSE(pCtrl->IsRefreshPending());
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_QUERY)->IsWindowEnabled());
    // Set before the pump, so that the refresh posted by the last completion gets answers and can
    // end.
    KRQueryAnswer empty;
    m_pTS->SetQueryAnswer(KRP_QUERY_ORDER, &empty);
    m_pTS->SetQueryAnswer(KRP_QUERY_PREORDER, &empty);
    PumpMessages();
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount()) << "the pending refresh is posted when the answers are in";
    EXPECT_FALSE(pCtrl->IsQueryRunning());
}

TEST_F(QuickQueryNoticeTest, NewOrdersAreMarkedOnceAndTheMarksGoThreeSecondsLater)
{
    AnswerOverseas({QueryOrder("X1", "20261215090000", "AAPL.US", 'B', 1, 1),
                    QueryOrder("X2", "20261215090100", "IBM.US", 'B', 1, 1)});
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    COvtReportCtrl& grid = pCtrl->GetOrderGrid();
    ASSERT_EQ(2, grid.GetRows()->GetCount());
    EXPECT_EQ(CString("X2"), CellText(grid, 0, 0));
    // The panel remembers the newest order time it has seen. An order is marked when it is newer
    // than that, which is why X2 is marked here, not on the second identical answer, and X3 is
    // marked when it appears with 09:02.
    EXPECT_EQ(RowAt(grid, 0)->GetOrder()->tOrder, pCtrl->GetNewestOrderTime());
    EXPECT_TRUE(RowAt(grid, 0)->IsHighlighted());
    EXPECT_FALSE(RowAt(grid, 1)->IsHighlighted()) << "older than the newest";
    EXPECT_EQ(grid.GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(grid.GetRows()->GetAt(0), grid.GetFocusedRow());
    // The marks' timer: the order grid has the focus, its marks go and the panel takes it.
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_MARKS, 0);
    EXPECT_FALSE(RowAt(grid, 0)->IsHighlighted());
    EXPECT_TRUE(InPanelButNotInTheGrid(::GetFocus()));
    // The same answer again marks nothing and takes no focus.
    Requery();
    EXPECT_FALSE(RowAt(grid, 0)->IsHighlighted());
    EXPECT_TRUE(InPanelButNotInTheGrid(::GetFocus()));
    // A row the answer no longer holds is dropped; a newer one is marked.
    AnswerOverseas({QueryOrder("X2", "20261215090100", "IBM.US", 'B', 1, 1),
                    QueryOrder("X3", "20261215090200", "T.US", 'B', 1, 2)});
    Requery();
    ASSERT_EQ(2, grid.GetRows()->GetCount());
    EXPECT_EQ(CString("X3"), CellText(grid, 0, 0));
    EXPECT_EQ(CString("X2"), CellText(grid, 1, 0));
    EXPECT_TRUE(RowAt(grid, 0)->IsHighlighted());
    // Neither grid focused: both grids' marks up to the newest time and a second go.
    m_dlg->SetFocus();
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_MARKS, 0);
    EXPECT_FALSE(RowAt(grid, 0)->IsHighlighted());
    // After a change of account the first answer marks its newest row again.
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    pCombo->SetCurSel(1);
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_ACCOUNT, CBN_SELCHANGE), (LPARAM)pCombo->GetSafeHwnd());
    PumpMessages();
    // The answer is the same as before, so the mark comes from forgetting the newest time with the
    // old account. Otherwise X3 would no longer count as new.
    EXPECT_TRUE(RowAt(grid, 0)->IsHighlighted());
}

TEST_F(QuickQueryNoticeTest, NoticesOfOtherAccountsWaitBehindABlinkingIndicatorThatSwitchesToTheOldest)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    CQuickQueryCtrl::SetClock(&QuickQueryNoticeTest::Clock);
    EXPECT_EQ(std::make_pair(CQuickQueryCtrl::kQuietFill, CQuickQueryCtrl::kQuietFrame), IndicatorPixels());
    CMsgSymbol* pOther3 = Held("9801-3");
    CMsgSymbol* pOther2 = Held("9801-2");
    ASSERT_NE(nullptr, pOther3);
    ASSERT_NE(nullptr, pOther2);
    // Domestic records wait only while the securities market can be chosen (not here).
    pOther3->AppendLine(DomesticFill("20261215", "093002", "B0001", "2330", 'S', 1000, 61200).c_str());
    EXPECT_EQ(1, Notify(2, pOther3));
    EXPECT_EQ(0, pCtrl->GetPendingCount());
    EXPECT_FALSE(pCtrl->IsBlinking());
    pOther3->AppendLine(OverseasRecord("20261215", "093001", "A0001", "AAPL.US", 'B', 10, 187, 0).c_str());
    Notify(2, pOther3);
    pOther2->AppendLine(OverseasRecord("20261215", "093003", "A0007", "IBM.US", 'S', 3, 150, 0).c_str());
    Notify(2, pOther2);
    Notify(2, pOther3);   // the same account and kind again: still one entry
    // One entry for each account and market: account 3 was noticed first, then account 2, and the
    // repeated notice of account 3 neither adds an entry nor changes that order.
    EXPECT_EQ(2, pCtrl->GetPendingCount());
    EXPECT_EQ(0, Notify(3, pOther2)) << "a batch of another account waits for nothing";
    EXPECT_EQ(2, pCtrl->GetPendingCount());
    EXPECT_EQ(0, pCtrl->GetFillGrid().GetRecords()->GetCount()) << "the selected account's grid is untouched";
    ASSERT_TRUE(pCtrl->IsBlinking());

    // Odd seconds green, even seconds red.
    s_tNow = 1800000001;
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_BLINK, 0);
    EXPECT_EQ(std::make_pair(RGB(0, 255, 0), RGB(0, 128, 0)), IndicatorPixels());
    s_tNow = 1800000002;
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_BLINK, 0);
    EXPECT_EQ(std::make_pair(RGB(255, 0, 0), RGB(128, 0, 0)), IndicatorPixels());

    // A click takes the oldest: account 3 of the overseas market.
    const int nQueries = pCtrl->GetQueryCount();
    // Switching uses up the entry of account 3 and leaves that of account 2, so one remains and
    // the blinking goes on.
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_INDICATOR, STN_CLICKED),
                       (LPARAM)m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->GetSafeHwnd());
    EXPECT_EQ(CString("9801-3"), pCtrl->GetSelectedAccount());
    EXPECT_EQ(IDC_QQ_OVERSEAS, pCtrl->GetMarketMode());
    EXPECT_EQ(nQueries + 1, pCtrl->GetQueryCount());
    EXPECT_EQ(1, pCtrl->GetPendingCount());
    EXPECT_TRUE(pCtrl->IsBlinking());
    PumpMessages();
    // Choosing account 2 in the box takes its waiting notice away: the blinking stops.
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    pCombo->SetCurSel(1);
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_ACCOUNT, CBN_SELCHANGE), (LPARAM)pCombo->GetSafeHwnd());
    EXPECT_EQ(0, pCtrl->GetPendingCount());
    EXPECT_FALSE(pCtrl->IsBlinking());
    EXPECT_EQ(std::make_pair(CQuickQueryCtrl::kQuietFill, CQuickQueryCtrl::kQuietFrame), IndicatorPixels());
    // Nothing waiting: a click changes nothing.
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_INDICATOR, STN_CLICKED), 0);
    EXPECT_EQ(CString("9801-2"), pCtrl->GetSelectedAccount());
}

TEST_F(QuickQueryNoticeTest, TheLoginServiceNoticeEmptiesOrRebuildsTheAccounts)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    CMsgSymbol* pOther = Held("9801-2");
    ASSERT_NE(nullptr, pOther);
    pOther->AppendLine(OverseasRecord("20261215", "093003", "A0007", "IBM.US", 'S', 3, 150, 0).c_str());
    Notify(2, pOther);
    ASSERT_TRUE(pCtrl->IsBlinking());
    // The text holds a state and a service id. State 0 empties the list and 2 rebuilds it, and
    // only item 18 is listened to. The payload lives on the stack, which works because SendMessage
    // returns after the panel has read it.
    auto notify = [&](int nType, const char* pszText) {
        OVSAppNotifyPayload payload = {};
        payload.nMsgType = nType;
        strcpy_s(payload.szParam, pszText);
        m_dlg->SendMessage(1134, OVSNK_APPNOTIFY, (LPARAM)&payload);
    };
    notify(18, "0 S1");
    EXPECT_EQ(0, pCtrl->GetAccountCount());
    EXPECT_FALSE(pCtrl->IsBlinking());
    EXPECT_EQ(0, ((CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT))->GetCount());
    notify(17, "2 S1");   // another item: nothing
    EXPECT_EQ(0, pCtrl->GetAccountCount());
    notify(18, "2 S1");
    // Emptying the list stopped the blinking but kept the waiting notice of account 2, so it
    // starts again as soon as the accounts are back.
    EXPECT_EQ(3, pCtrl->GetAccountCount());
    EXPECT_TRUE(pCtrl->IsBlinking()) << "the waiting notice blinks again";
    EXPECT_TRUE(m_dlg->GetDlgItem(IDC_QQ_INDICATOR)->GetStyle() & WS_VISIBLE);
}

TEST_F(QuickQueryNoticeTest, RowActionsSendTheOrderWithTheOptionOfItsKind)
{
    // Three orders with the same action bits that differ in the report flag: 1 is a normal order,
    // 2 a reserved one, and 0 has neither flag. Newest first, they stand in rows 0, 1 and 2.
    AnswerOverseas({QueryOrder("N1", "20261215090300", "AAPL.US", 'B', 0x09, 1),
                    QueryOrder("R1", "20261215090200", "IBM.US", 'B', 0x09, 2),
                    QueryOrder("U1", "20261215090100", "T.US", 'B', 0x09, 0)});
    KROrderAnswer accepted;
    accepted.bTyped = TRUE;
    accepted.result.nAccepted = 1;
    m_pTS->SetOrderAnswer(&accepted);
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    COvtReportCtrl& grid = pCtrl->GetOrderGrid();
    ASSERT_EQ(3, grid.GetRows()->GetCount());
    CComboBox* pCombo = (CComboBox*)m_dlg->GetDlgItem(IDC_QQ_ACCOUNT);
    // The box is changed without the notification, so the rows of the first account stay. The
    // sends below name 9801-2, which shows that the account is read from the box at the moment of
    // sending.
    pCombo->SetCurSel(1);
    auto action = [&](int nRow, UINT nCommand) {
        XTP_NM_REPORTRECORDITEM nm = {};
        nm.hdr.hwndFrom = grid.GetSafeHwnd();
        nm.hdr.idFrom = IDC_QQ_ORDER_GRID;
        nm.hdr.code = OVT_NM_BUTTONCLICK;
        nm.pRow = grid.GetRows()->GetAt(nRow);
        // The grid passes the clicked button's command id in pt.x; it is not a coordinate here.
        nm.pt.x = (LONG)nCommand;
        return m_dlg->SendMessage(WM_NOTIFY, IDC_QQ_ORDER_GRID, (LPARAM)&nm);
    };
    struct { int nRow; UINT nCommand; int nOption; const char* pszSymbol; LRESULT nSent; } cases[] = {
        {0, IDC_QQ_DELETE_ORDER, AUTH_CANCEL, "AAPL.US", 1},
        {1, IDC_QQ_DELETE_ORDER, AUTH_DELRESERVED, "IBM.US", 1},
        {2, IDC_QQ_DELETE_ORDER, -1, "T.US", 0},
        {1, IDC_QQ_CANCEL_ORDER, AUTH_WITHDRAW, "IBM.US", 1},
    };
    for (const auto& c : cases)
    {
        const int nQueries = pCtrl->GetQueryCount();
        const size_t nSent = m_deal.GetOrderSends().size();
        const size_t nActions = m_pTS->GetOrderActionCalls().size();
        EXPECT_EQ(c.nSent, action(c.nRow, c.nCommand)) << c.nRow << " " << c.nCommand;
        ASSERT_EQ(nSent + 1, m_deal.GetOrderSends().size());
        const CDealMgr::OrderSend& send = m_deal.GetOrderSends()[nSent];
        EXPECT_EQ(c.nOption, send.nOption);
        EXPECT_EQ(CString(c.pszSymbol), send.strSymbolID);
        EXPECT_EQ(CString("9801-2"), send.strAccountID) << "the selected account's";
        EXPECT_EQ(RowAt(grid, c.nRow), send.pRow) << "the row is the order's owner";
        EXPECT_EQ(nActions + (c.nSent ? 1 : 0), m_pTS->GetOrderActionCalls().size());
        EXPECT_EQ(3, grid.GetRows()->GetCount()) << "the rows stay while it is sent";
        PumpMessages();
        EXPECT_EQ(nQueries + (c.nSent ? 1 : 0), pCtrl->GetQueryCount()) << "a sent order queries again";
    }
    // Another command, no row, or a refused send: nothing.
    const size_t nSent = m_deal.GetOrderSends().size();
    // Both calls return before the deal manager is asked: 6902 is no command of the panel, and
    // there is no row 7.
    EXPECT_EQ(0, action(0, 6902));
    EXPECT_EQ(0, action(7, IDC_QQ_DELETE_ORDER));
    EXPECT_EQ(nSent, m_deal.GetOrderSends().size());
    // Delete-all: the normal orders with option 1, then the reserved ones with option 1.
    EXPECT_TRUE(pCtrl->DeleteAllOrders());
    // The rows stand as AAPL, IBM, T, but the sends come as AAPL, T, IBM: the reserved order waits
    // until the others are out, and the order without a flag goes with the normal ones.
    ASSERT_EQ(nSent + 3, m_deal.GetOrderSends().size());
    EXPECT_EQ(CString("AAPL.US"), m_deal.GetOrderSends()[nSent].strSymbolID);
    EXPECT_EQ(CString("T.US"), m_deal.GetOrderSends()[nSent + 1].strSymbolID);
    EXPECT_EQ(CString("IBM.US"), m_deal.GetOrderSends()[nSent + 2].strSymbolID);
    for (size_t i = nSent; i < nSent + 3; ++i)
        EXPECT_EQ(AUTH_CANCEL, m_deal.GetOrderSends()[i].nOption);
}

TEST_F(QuickQueryNoticeTest, AFailedOrdersStatusGivesItsCodeAndMessage)
{
    const struct
    {
        const char* pszStatus;
        const char* pszShown;
    } cases[] = {
        {"E123:餘額不足", "錯誤代碼: E123\r\n錯誤訊息: 餘額不足"},
        {"E1:a:b", "錯誤代碼: E1\r\n錯誤訊息: a:b"},
        {"委託失敗", "委託失敗"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.pszShown), CQuickQueryCtrl::FormatOrderError(c.pszStatus)) << c.pszStatus;
}

TEST_F(QuickQueryNoticeTest, TheSplitterBetweenTheGridsIsDrawnDraggedAndKept)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    CRect rcSplit = pCtrl->GetSplitterRect();
    // The drawing checks below rely on 4 pixels: rows 1 and 2 are black, rows 0 and 3 keep the
    // background.
    ASSERT_EQ(4, rcSplit.Height());
    CRect rcOrders = ItemRect(IDC_QQ_ORDER_GRID), rcFills = ItemRect(IDC_QQ_FILL_GRID), rcLabel = ItemRect(IDC_QQ_FILLS_LABEL);
    EXPECT_EQ(rcSplit.top, rcOrders.bottom);
    EXPECT_LT(rcSplit.bottom, rcLabel.top + 1);
    EXPECT_LT(rcLabel.bottom, rcFills.top + 1);
    EXPECT_FALSE(pCtrl->IsSplitterMoved());
    // A black line of two pixels across the splitter's middle.
    CRect rc;
    m_dlg->GetClientRect(&rc);
    {
        CCanvas canvas(m_dlg.get(), RGB(255, 255, 255));
        pCtrl->DrawSplitter(&canvas.dc);
        EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(100, rcSplit.top));
        EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(100, rcSplit.top + 1));
        EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(100, rcSplit.top + 2));
        EXPECT_EQ(RGB(255, 255, 255), canvas.dc.GetPixel(100, rcSplit.top + 3));
    }

    // Dragged up by 60 pixels: the order grid shrinks, the fills label and grid follow.
    const CPoint ptDown(100, rcSplit.top + 2);
    m_dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
    // The panel holds the mouse during the drag, so moves outside its area still arrive, as the
    // limits tested further down need.
    EXPECT_EQ(m_dlg->GetSafeHwnd(), ::GetCapture());
    m_dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y - 60));
    m_dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDown.x, ptDown.y - 60));
    EXPECT_EQ(NULL, ::GetCapture());
    EXPECT_TRUE(pCtrl->IsSplitterMoved());
    EXPECT_EQ(rcSplit.top - 60, pCtrl->GetSplitterRect().top);
    EXPECT_EQ(rcSplit.top - 60, ItemRect(IDC_QQ_ORDER_GRID).bottom);
    EXPECT_EQ(rcFills.top - 60, ItemRect(IDC_QQ_FILL_GRID).top);
    // The bottom of the fill grid stays, so what the order grid loses the fill grid gains.
    EXPECT_EQ(rcFills.bottom, ItemRect(IDC_QQ_FILL_GRID).bottom);
    // Kept as a part of the height: a taller panel puts it lower.
    const double dPart = (double)(rcSplit.top - 60) / rc.Height();
    m_dlg->MoveWindow(0, 0, 400, 600);
    EXPECT_NEAR(dPart * 600, pCtrl->GetSplitterRect().top, 1.0);
    // Never above the order grid's top, never below the fills strip's room.
    const int nTop = rcOrders.top;
    m_dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, pCtrl->GetSplitterRect().top + 1));
    m_dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, -300));
    EXPECT_EQ(nTop, pCtrl->GetSplitterRect().top);
    // Still the same drag: after the stop at the top, the mouse goes far below the panel. The
    // splitter has to leave room for the fills label within the 600 pixels.
    m_dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 2000));
    EXPECT_LE(pCtrl->GetSplitterRect().bottom + ItemRect(IDC_QQ_FILLS_LABEL).Height(), 600);
    m_dlg->SendMessage(WM_LBUTTONUP, 0, 0);
    // A press outside the splitter drags nothing.
    m_dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 5));
    EXPECT_FALSE(pCtrl->IsSplitterDragging());
}

TEST_F(QuickQueryNoticeTest, TheSplitterDragEndsWhenThePanelLosesTheMouse)
{
    ASSERT_NE(nullptr, MakePanel());
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    const int nTop = pCtrl->GetSplitterRect().top;
    m_dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, nTop + 2));
    ASSERT_TRUE(pCtrl->IsSplitterDragging());
    ::ReleaseCapture();
    // Windows tells a window at once when it loses the capture, so the drag is already over when
    // ReleaseCapture returns, without a button-up message.
    EXPECT_FALSE(pCtrl->IsSplitterDragging());
    // A later move without the button leaves the splitter where it was.
    m_dlg->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, nTop - 40));
    EXPECT_EQ(nTop, pCtrl->GetSplitterRect().top);
    // A press without a move does not count as moving the splitter, so the panel keeps its default
    // place.
    EXPECT_FALSE(pCtrl->IsSplitterMoved());
}

TEST_F(QuickQueryNoticeTest, TheSplitterPlaceIsStoredInTheSettingsAndTakenByTheNextPanel)
{
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml("<Setting/>"));
    // The node is given back through Release and not deleted. It is declared after the document,
    // so it goes before the tree it points into.
    std::unique_ptr<IPropNode, void (*)(IPropNode*)> node(CreateXmlPropNode(doc.GetRoot(), 1),
                                                         [](IPropNode* p) { p->Release(); });
    ASSERT_NE(nullptr, node.get());
    m_dlg.reset(new CQuickQueryDlg(&m_deal));
    // The node is set before CreatePanel, because the stored place is read for the first layout.
    // MakePanel leaves no room for this step, so the panel is built by hand here.
    m_dlg->SetSettingsNode(node.get());
    ASSERT_TRUE(m_dlg->CreatePanel(&m_parent));
    m_dlg->MoveWindow(0, 0, 400, 460);
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    const int nTop = pCtrl->GetSplitterRect().top;
    m_dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, nTop + 1));
    // The splitter's top is put 2 pixels above the mouse, half its height, wherever it was
    // gripped. Pressed at nTop + 1 and moved to nTop + 42, it ends at nTop + 40.
    m_dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, nTop + 42));
    m_dlg->SendMessage(WM_LBUTTONUP, 0, 0);
    CString strPart;
    ASSERT_TRUE(node.get()->GetAttrString("QuickQuerySplit", strPart));
    EXPECT_NEAR((nTop + 40) / 460.0, atof(strPart), 0.0001);
    // The next panel starts with it.
    m_dlg.reset(new CQuickQueryDlg(&m_deal));
    m_dlg->SetSettingsNode(node.get());
    ASSERT_TRUE(m_dlg->CreatePanel(&m_parent));
    // The same height as before, so the stored fraction leads back to the same pixel.
    m_dlg->MoveWindow(0, 0, 400, 460);
    EXPECT_TRUE(m_dlg->GetCtrl()->IsSplitterMoved());
    EXPECT_EQ(nTop + 40, m_dlg->GetCtrl()->GetSplitterRect().top);
}

TEST_F(QuickQueryNoticeTest, TheStatusLinkOfAnOrderShowsItsErrorInABox)
{
    // The status text has the "code:message" form that FormatOrderError splits. This order is the
    // newer one and therefore row 0; the final order is row 1.
    KRP_HK_QUERYORDER_RECORD failed = QueryOrder("F1", "20261215093000", "AAPL.US", 'B', 0, 1);
    KRSetText(failed.szStatus, "E123:餘額不足");
    KRP_HK_QUERYORDER_RECORD done = QueryOrder("D1", "20261215092000", "IBM.US", 'B', 1, 1);   // code 1: final
    AnswerOverseas({failed, done});
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    COvtReportCtrl& grid = pCtrl->GetOrderGrid();
    ASSERT_EQ(2, grid.GetRows()->GetCount());
    // Sets the answer for message boxes and empties their log, so the box below is read from the
    // log. Both are shared by the program and are reset at the end of the test.
    ovSetMessageAnswer(IDOK);
    ovClearMessageLog();
    auto link = [&](int nRow) {
        XTP_NM_REPORTRECORDITEM nm = {};
        nm.hdr.hwndFrom = grid.GetSafeHwnd();
        nm.hdr.idFrom = IDC_QQ_ORDER_GRID;
        nm.hdr.code = (UINT)XTP_NM_REPORT_HYPERLINK;
        nm.pRow = grid.GetRows()->GetAt(nRow);
        m_dlg->SendMessage(WM_NOTIFY, IDC_QQ_ORDER_GRID, (LPARAM)&nm);
    };
    link(0);
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord box;
    ASSERT_TRUE(ovGetMessage(0, &box));
    // The box shows the formatted code and message and adds 委託失敗 as a third line.
    EXPECT_EQ(CString("錯誤代碼: E123\r\n錯誤訊息: 餘額不足\r\n委託失敗"), box.strText);
    EXPECT_EQ((UINT)MB_ICONERROR, box.nType & MB_ICONMASK);
    link(1);
    EXPECT_EQ(1, ovGetMessageCount()) << "a final order shows nothing";
    ovSetMessageAnswer(0);
    ovClearMessageLog();
}

TEST_F(QuickQueryNoticeTest, NoQueryIsPostedWhileTheTradingWindowSwitchesForAnOrder)
{
    COvtView* pView = new COvtView;
    ASSERT_TRUE(pView->Create(NULL, "view", WS_CHILD, CRect(0, 0, 200, 200), &m_parent, 0xE900, NULL));
    // Set before the panel is created, since creation already posts the first query. The panel
    // finds the switching state through its parent, which is this view and not the fixture's
    // frame.
    pView->SetSwitchingForOrder(TRUE);
    m_dlg.reset(new CQuickQueryDlg(&m_deal));
    ASSERT_TRUE(m_dlg->CreatePanel(pView));
    CQuickQueryCtrl* pCtrl = m_dlg->GetCtrl();
    ASSERT_NE(nullptr, pCtrl);
    PumpMessages();
    EXPECT_EQ(0, pCtrl->GetQueryCount()) << "the host switches for an order";
    pView->SetSwitchingForOrder(FALSE);
    // The query left out during the switch is not made up for by itself; a new rebuild posts one.
    pCtrl->RebuildAccounts("S1", TRUE);
    PumpMessages();
    EXPECT_EQ(1, pCtrl->GetQueryCount());
    // The panel is a child of the view, so it is taken down before its parent.
    m_dlg.reset();
    pView->DestroyWindow();
}

// The rows as painted: the trading colours of the program's colour resource.
class QuickQueryPaintTest : public QuickQueryNoticeTest
{
protected:
    void SetUp() override
    {
        QuickQueryNoticeTest::SetUp();
        // The colours are static in the deal manager, so the old set is kept and put back in
        // TearDown. The check of colour 39 makes a table that did not load fail here and not in
        // the painting tests.
        m_strSavedColors = InstallTradeColorTable();
        ASSERT_EQ(RGB(255, 192, 192), GetColor(39));
    }
    void TearDown() override
    {
        QuickQueryNoticeTest::TearDown();
        CDealMgr::oColor.SetColor(m_strSavedColors);
    }
    // The colour covering most of a row's name cell as its grid paints it.
    static COLORREF RowColour(COvtReportCtrl& grid, int nRow)
    {
        CCanvas canvas(&grid, RGB(1, 2, 3));
        grid.OnDraw(&canvas.dc);
        CXTPReportRow* pRow = grid.GetRows()->GetAt(nRow);
        if (pRow == NULL)
            return CLR_INVALID;
        CRect rc = pRow->GetRect();
        // Clipped to the canvas, because GetPixel gives CLR_INVALID outside the bitmap and those
        // pixels could outnumber the real ones.
        rc.IntersectRect(rc, canvas.rc);
        std::map<COLORREF, int> counts;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                ++counts[canvas.dc.GetPixel(x, y)];
        COLORREF crMost = CLR_INVALID;
        // The text covers fewer pixels than the background, so the most frequent colour is the
        // row's base. Equal counts go to the lower colour value, as the map is sorted and the
        // comparison is strict. CLR_INVALID means that no pixel was counted.
        int nMost = 0;
        for (const auto& c : counts)
            if (c.second > nMost)
                crMost = c.first, nMost = c.second;
        return crMost;
    }
    CString m_strSavedColors;
};

TEST_F(QuickQueryPaintTest, OrdersAreDrawnOnTheirSideColourAndTheNewOneSelectedWhileFocused)
{
    AnswerOverseas({QueryOrder("X1", "20261215090000", "AAPL.US", 'B', 1, 1),
                    QueryOrder("X2", "20261215090100", "IBM.US", 'S', 1, 1)});
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    COvtReportCtrl& orders = pCtrl->GetOrderGrid();
    ASSERT_EQ(2, orders.GetRows()->GetCount());
    ASSERT_TRUE(RowAt(orders, 0)->IsHighlighted());
    // The marked row is drawn as selected while its grid has the focus, so the colour check needs
    // this first.
    ASSERT_EQ(orders.GetSafeHwnd(), ::GetFocus());
    const COLORREF crSelected = orders.GetPaintManager()->m_clrHighlight;
    EXPECT_EQ(crSelected, RowColour(orders, 0)) << "the new order focused and selected";
    EXPECT_EQ(GetColor(39), RowColour(orders, 1)) << "a buy order on the buy base";
    // Three seconds later the mark goes and the row is back on the sell base.
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_MARKS, 0);
    // Row 0 is the sell order X2. Its base, colour 40, was covered by the selection colour until
    // the mark went; the buy row keeps colour 39 throughout.
    EXPECT_EQ(GetColor(40), RowColour(orders, 0));
    EXPECT_EQ(GetColor(39), RowColour(orders, 1));
}

TEST_F(QuickQueryPaintTest, NewFillsAreDrawnSelectedOnlyWhileMarked)
{
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    CMsgSymbol* pMsg = Held("9801-1");
    ASSERT_NE(nullptr, pMsg);
    CStringArray batch;
    batch.Add(OverseasFill("093001", "A0001", "AAPL.US", 'B', 10, 187, 250000).c_str());
    batch.Add(OverseasFill("093105", "A0002", "MSFT.US", 'S', 5, 402, 0).c_str());
    // The oldest of the three, with a side that is neither buy nor sell. It lands in row 2 and has
    // to take colour 4.
    batch.Add(OverseasFill("093000", "A0003", "T.US", 'N', 1, 20, 0).c_str());
    pMsg->AppendLines(batch);
    ASSERT_EQ(1, Notify(3, pMsg));
    COvtReportCtrl& fills = pCtrl->GetFillGrid();
    ASSERT_EQ(3, fills.GetRows()->GetCount());
    ASSERT_EQ(fills.GetSafeHwnd(), ::GetFocus());
    const COLORREF crSelected = fills.GetPaintManager()->m_clrHighlight;
    EXPECT_EQ(crSelected, RowColour(fills, 0)) << "the newest fill";
    EXPECT_EQ(GetColor(39), RowColour(fills, 1));
    EXPECT_EQ(GetColor(4), RowColour(fills, 2)) << "no side: the neutral base";
    // The user cannot select a fill row: a selected row is drawn on its side colour.
    fills.GetRows()->GetAt(1)->SetSelected(TRUE);
    EXPECT_EQ(GetColor(39), RowColour(fills, 1));
    // The marks' timer with the fill grid focused clears the fill marks.
    m_dlg->SendMessage(WM_TIMER, QQ_TIMER_MARKS, 0);
    EXPECT_FALSE(RowAt(fills, 0)->IsHighlighted());
    EXPECT_EQ(GetColor(40), RowColour(fills, 0));
}

// A live report of the selected account asks for the pane when the program runs against the
// trade server, the user's report options (login item 19) have bit 4 and the panel is hidden.
class QuickQueryShowTest : public QuickQueryNoticeTest
{
protected:
    void SetUp() override
    {
        QuickQueryNoticeTest::SetUp();
        // The edition is shared by the program and changed for every case below, so it is kept
        // here and put back in TearDown.
        m_strSavedEdition = GetConnLinks().strEdition;
        ASSERT_TRUE(m_records.Start("QuickQuery"));
        // Set before a panel is made, since MakePanel passes the handler on. It only counts, so
        // the frame's visibility stays as the test sets it.
        m_fnShowPane = [this] { ++m_nShows; };
    }
    void TearDown() override
    {
        GetConnLinks().strEdition = m_strSavedEdition;
        QuickQueryNoticeTest::TearDown();
        m_records.Stop();
    }
    CLoginInfoRecords m_records;
    CString m_strSavedEdition;
    int m_nShows = 0;
};

TEST_F(QuickQueryShowTest, ALiveReportBringsTheHiddenPanelUpOnlyWhenTheUserAskedForIt)
{
    struct Case
    {
        const char* pszEdition;
        int nItem19;
        BOOL bPanelShown;
        int nCode;
        const char* pszAccount;
        int nShows;
    } cases[] = {
        {"TALOR", 4, FALSE, 2, "9801-1", 1},   // asked for
        {"TALOR", 7, FALSE, 2, "9801-1", 1},   // with the other windows too
        {"", 4, FALSE, 2, "9801-1", 0},        // not the trade server
        {"TALOR", 3, FALSE, 2, "9801-1", 0},   // report window and alert only
        {"TALOR", 4, TRUE, 2, "9801-1", 0},    // already up
        {"TALOR", 4, FALSE, 3, "9801-1", 0},   // a batch is not a live report
        {"TALOR", 4, FALSE, 2, "9801-2", 0},   // another account waits behind the indicator
    };
    CQuickQueryCtrl* pCtrl = MakeAnsweredPanel();
    ASSERT_NE(nullptr, pCtrl);
    int n = 0;
    for (const Case& c : cases)
    {
        GetConnLinks().strEdition = c.pszEdition;
        ASSERT_TRUE(CUserProfile::SetLoginInfoItem19(c.nItem19));
        ASSERT_EQ(c.nItem19, CUserProfile::GetLoginInfoItem19());
        // The panel itself stays shown. Hiding its parent is enough to make IsWindowVisible false,
        // which is the state the handler is asked about.
        m_parent.ShowWindow(c.bPanelShown ? SW_SHOWNA : SW_HIDE);
        ASSERT_EQ(c.bPanelShown, m_dlg->IsWindowVisible());
        CMsgSymbol* pMsg = Held(c.pszAccount);
        ASSERT_NE(nullptr, pMsg);
        pMsg->AppendLine(OverseasFill("093001", "A0001", "AAPL.US", 'B', 10, 187, 0).c_str());
        m_nShows = 0;
        EXPECT_EQ(1, Notify(c.nCode, pMsg)) << n;
        // The handler runs while the notice is handled, so the count is complete before the queue
        // is pumped. A notice that does not ask for the pane is still taken with 1.
        EXPECT_EQ(c.nShows, m_nShows) << n;
        PumpMessages();
        ++n;
    }
}

} // namespace
