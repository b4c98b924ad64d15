// CViewTitleBase: the account combo from the active service with the last-used account and the
// automatic query, disconnection, the no-account messages, the update time, column fitting and
// the owner-drawn summary rows.
#include "ViewTitleBase.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include "OvtView.h"
#include "TestTradeFrame.h"
#include "ViewTitleListView.h"

namespace {

// A title view that counts its clearings.
class CTitleTestView : public CViewTitleBase
{
public:
    // The base class calls this through the virtual; counting instead of clearing lets the
    // disconnection test demand exactly one call.
    void ClearRows() override { ++m_nClears; }
    int m_nClears = 0;
};

class ViewTitleBaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The host has no WS_VISIBLE, so nothing appears on the screen, but the views and controls
        // still get a real parent window.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 640, 400),
                                    NULL, 0));
        const int nService = DealMgr.AddTradeService("SVC", "service", 1);
        CTradeServiceOvt* pService = DealMgr.GetTradeService(nService);
        pService->AddAccountInfo("A1", "A1", "x1");
        pService->m_accountInfos.Add(NULL);   // an empty entry is skipped
        pService->AddAccountInfo("B2", "B2", "x2");
        ASSERT_TRUE(DealMgr.SetActService("SVC"));
        // State 2 counts as connected: in the message test below it leads to the account messages,
        // while 0 and 1 lead to the connection message.
        DealMgr.SetTradeConnState(2);
        // This is a static shared by all views, so an id left by an earlier test would change
        // which account a new view selects.
        CDealMgr::strAccLastTradeID.Empty();
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        // The host takes its child views down with it, and they go before the services that filled
        // their combos are removed.
        m_host.DestroyWindow();
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        DealMgr.SetTradeConnState(0);
        CDealMgr::strAccLastTradeID.Empty();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    CTitleTestView* MakeView(CWnd* pParent, BOOL bAutoQuery)
    {
        CTitleTestView* pView = new CTitleTestView;   // deleted with its window
        // The flag has to be set before WM_INITIALUPDATE, which is when the automatic query is
        // posted.
        pView->SetAutoQuery(bAutoQuery);
        if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 360), pParent, 0xE900))
            return nullptr;
        return pView;
    }
    // The query commands waiting in the view's queue (taken out).
    static int TakeQueries(CWnd* pView)
    {
        int n = 0;
        MSG msg;
        // Only posted commands are seen here, and since they are removed without being dispatched,
        // no query really runs. Other WM_COMMAND messages in the queue are dropped without being
        // counted. A second call returns 0 unless something new was posted in between.
        while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            if (LOWORD(msg.wParam) == IDC_VIEW_QUERY)
                ++n;
        return n;
    }
    static CString Text(CWnd& wnd)
    {
        CString s;
        wnd.GetWindowText(s);
        return s;
    }
    static CString LastMessage()
    {
        OVMessageRecord record;
        return ovGetMessage(ovGetMessageCount() - 1, &record) ? record.strText : CString("(none)");
    }
    CWnd m_host;
};

} // namespace

TEST_F(ViewTitleBaseTest, TheLastUsedAccountIsSelectedIgnoringCaseAndOneQueryIsPosted)
{
    // The account was added as "B2"; the lower-case id must still find it.
    CDealMgr::strAccLastTradeID = "b2";
    CTitleTestView* pView = MakeView(&m_host, TRUE);
    ASSERT_NE(nullptr, pView);
    // Create alone does not send this message. In a running program the frame sends it to its
    // views, so the tests send it themselves.
    pView->SendMessage(WM_INITIALUPDATE);
    CComboBox* pCombo = pView->GetAccountCombo();
    ASSERT_NE(nullptr, pCombo);
    // SetUp put three entries in the service, A1, NULL and B2, and the NULL one gets no line in
    // the combo.
    ASSERT_EQ(2, pCombo->GetCount());
    CString strSel;
    pCombo->GetLBText(pCombo->GetCurSel(), strSel);
    EXPECT_STREQ("B2", strSel);
    ASSERT_NE(nullptr, pView->GetSelectedAccount());
    EXPECT_STREQ("x2", pView->GetSelectedAccount()->m_strID2);
    EXPECT_EQ(1, TakeQueries(pView));
    // Filling the combo and selecting an account must not raise one of the no-account messages.
    EXPECT_EQ(0, ovGetMessageCount());
}

TEST_F(ViewTitleBaseTest, FirstAccountWithoutALastUsedOneAndNoQueryWithoutTheFlag)
{
    const struct
    {
        BOOL bAuto;
        int nQueries;
    } cases[] = {{TRUE, 1}, {FALSE, 0}};
    for (const auto& c : cases)
    {
        CTitleTestView* pView = MakeView(&m_host, c.bAuto);
        ASSERT_NE(nullptr, pView);
        pView->SendMessage(WM_INITIALUPDATE);
        // With no last-used id the selection falls back to the first entry, A1, with or without
        // the automatic query.
        EXPECT_EQ(0, pView->GetAccountCombo()->GetCurSel());
        EXPECT_EQ(c.nQueries, TakeQueries(pView)) << c.bAuto;
        // Each round makes its view with the same control id on the same host, so the old one goes
        // first.
        pView->DestroyWindow();
    }
}

TEST_F(ViewTitleBaseTest, NoAutomaticQueryWhileTheHostSwitchesForAnOrder)
{
    CTestTradeFrame* pFrame = new CTestTradeFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "trade", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    COvtView* pHost = new COvtView;   // deleted with its window
    ASSERT_TRUE(pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), pFrame, AFX_IDW_PANE_FIRST, NULL));
    CTitleTestView* pView = MakeView(pHost, TRUE);
    ASSERT_NE(nullptr, pView);
    // The view has to find this flag on the COvtView around it. Here that is its parent; further
    // down it is only its owner.
    pHost->SetSwitchingForOrder(TRUE);
    pView->SendMessage(WM_INITIALUPDATE);
    // The switch holds back the query alone; the accounts are still loaded.
    EXPECT_EQ(2, pView->GetAccountCombo()->GetCount());
    EXPECT_EQ(0, TakeQueries(pView));
    pHost->SetSwitchingForOrder(FALSE);
    // Nothing was kept back for later: the query comes from this second initial update, now that
    // the flag is off.
    pView->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(1, TakeQueries(pView));
    // A view the host made has the host as its owner, whatever its parent.
    CTitleTestView* pOwned = MakeView(&m_host, TRUE);
    ASSERT_NE(nullptr, pOwned);
    // The parent is the plain m_host, which knows nothing of switching, so the zero below can only
    // come from looking at the owner.
    pOwned->SetOwner(pHost);
    pHost->SetSwitchingForOrder(TRUE);
    pOwned->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(0, TakeQueries(pOwned));
    pHost->SetSwitchingForOrder(FALSE);
    pOwned->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(1, TakeQueries(pOwned));
    pOwned->DestroyWindow();
    // This also destroys pHost and pView, which are child windows of the frame. pOwned hangs on
    // m_host and was therefore destroyed separately.
    pFrame->DestroyWindow();
    // Unlike the views, the frame object does not delete itself with its window here, so the test
    // frees it.
    delete pFrame;
}

TEST_F(ViewTitleBaseTest, DisconnectingEmptiesTheComboClearsTheLinesAndTheRows)
{
    CTitleTestView* pView = MakeView(&m_host, TRUE);
    ASSERT_NE(nullptr, pView);
    pView->SendMessage(WM_INITIALUPDATE);
    TakeQueries(pView);
    // Index 1 is B2, whose id then shows in the account label.
    ASSERT_TRUE(pView->OnAccountSelected(1, TRUE));
    pView->SetUpdateTime("20240131 235959");
    EXPECT_STREQ("B2", Text(pView->GetAccountLabel()));
    EXPECT_FALSE(Text(pView->GetTimeLabel()).IsEmpty());
    // A request is left running on purpose, so that the disconnection has one to end.
    DealMgr.BeginRequest("query");

    pView->OnServiceChanged("SVC", FALSE);
    EXPECT_EQ(0, pView->GetAccountCombo()->GetCount());
    // -1 is CB_ERR, which a combo box gives when nothing is selected.
    EXPECT_EQ(-1, pView->GetAccountCombo()->GetCurSel());
    EXPECT_STREQ("", Text(pView->GetAccountLabel()));
    EXPECT_STREQ("", Text(pView->GetTimeLabel()));
    // The count runs from the making of the view, so a clearing by the initial update or by the
    // account selection would show here as 2 or more.
    EXPECT_EQ(1, pView->m_nClears);
    EXPECT_FALSE(DealMgr.IsRequestRunning());
    // The queue was last emptied before B2 was selected, so this zero covers both that selection
    // and the disconnection.
    EXPECT_EQ(0, TakeQueries(pView));
}

TEST_F(ViewTitleBaseTest, AServiceWithoutARecordLeavesTheComboEmptyAndPostsNothing)
{
    CTitleTestView* pView = MakeView(&m_host, TRUE);
    ASSERT_NE(nullptr, pView);
    // The service is reported as connected, but DealMgr has no record of that name, so there are
    // no accounts to load and no reason to query.
    pView->OnServiceChanged("NOSUCH", TRUE);
    EXPECT_EQ(0, pView->GetAccountCombo()->GetCount());
    EXPECT_EQ(0, TakeQueries(pView));
    EXPECT_EQ(nullptr, pView->GetSelectedAccount());
    EXPECT_FALSE(pView->BuildAccountInfo(NULL));
}

TEST_F(ViewTitleBaseTest, ChoosingAnAccountIsRememberedForViewsOpenedLater)
{
    CTitleTestView* pView = MakeView(&m_host, FALSE);
    ASSERT_NE(nullptr, pView);
    pView->SendMessage(WM_INITIALUPDATE);
    CComboBox* pCombo = pView->GetAccountCombo();
    pCombo->SetCurSel(1);
    // SetCurSel does not notify the parent, so the notice that a user's choice would cause is sent
    // by hand. Its handler stores B2 in strAccLastTradeID.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_ACCOUNTS, CBN_SELCHANGE), (LPARAM)pCombo->GetSafeHwnd());
    EXPECT_STREQ("B2", CDealMgr::strAccLastTradeID);
    pView->DestroyWindow();

    CTitleTestView* pLater = MakeView(&m_host, FALSE);
    ASSERT_NE(nullptr, pLater);
    pLater->SendMessage(WM_INITIALUPDATE);
    // The later view shares nothing with the destroyed one but the static last-used id, and index
    // 1 is B2.
    EXPECT_EQ(1, pLater->GetAccountCombo()->GetCurSel());
}

TEST_F(ViewTitleBaseTest, SelectAccountSelectsAndQueriesEvenWhenTheIdIsUnknown)
{
    CTitleTestView* pView = MakeView(&m_host, FALSE);
    ASSERT_NE(nullptr, pView);
    pView->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(1, pView->SelectAccount("b2", TRUE));
    EXPECT_EQ(1, pView->GetAccountCombo()->GetCurSel());
    EXPECT_EQ(1, TakeQueries(pView));
    // An unknown id keeps the present selection, B2 at index 1, and the query is posted all the
    // same. The return value is 1 as for a known id, so a caller cannot tell the two apart by it.
    EXPECT_EQ(1, pView->SelectAccount("zz", TRUE));
    EXPECT_EQ(1, pView->GetAccountCombo()->GetCurSel());
    EXPECT_EQ(1, TakeQueries(pView));
    // The second argument decides about the query: with FALSE the account is selected and nothing
    // is posted.
    EXPECT_EQ(1, pView->SelectAccount("A1", FALSE));
    EXPECT_EQ(0, TakeQueries(pView));
    COrder order;
    // The id of an order is matched without regard to case too, so "a1" leads to A1 at index 0.
    order.strAccountID = "a1";
    pView->SelectAccountOfOrder(&order);
    EXPECT_EQ(0, pView->GetAccountCombo()->GetCurSel());
    EXPECT_EQ(1, TakeQueries(pView));
    // Without an order there is no account to go to, and no query is posted either.
    pView->SelectAccountOfOrder(NULL);
    EXPECT_EQ(0, TakeQueries(pView));
    EXPECT_FALSE(pView->SelectAccountById("", FALSE));
}

TEST_F(ViewTitleBaseTest, NoAccountMessagesFollowTheConnectionState)
{
    // The expected texts come from the string resources by id, so a changed wording does not break
    // the test.
    auto Load = [](UINT nId) {
        CString s;
        s.LoadString(nId);
        return s;
    };
    CTitleTestView* pView = MakeView(&m_host, FALSE);
    ASSERT_NE(nullptr, pView);
    pView->SendMessage(WM_INITIALUPDATE);
    const struct
    {
        int nState;
        BOOL bAccounts;
        // States 2 and 3 ask for a choice when the combo has entries (37451), state 2 with an
        // empty combo gives 37450, and states 0 and 1 give 37449. The combo is not filled again
        // after a FALSE row, so rows whose message depends on accounts have to stay ahead of it.
        UINT nMessage;
    } cases[] = {{2, TRUE, 37451}, {3, TRUE, 37451}, {2, FALSE, 37450}, {0, TRUE, 37449}, {1, FALSE, 37449}};
    for (const auto& c : cases)
    {
        DealMgr.SetTradeConnState(c.nState);
        if (!c.bAccounts)
            pView->GetAccountCombo()->ResetContent();
        ovClearMessageLog();
        // -1 stands for no selection. The call must fail and log exactly one message, which is why
        // the log is emptied in each round.
        EXPECT_FALSE(pView->OnAccountSelected(-1, TRUE));
        ASSERT_EQ(1, ovGetMessageCount()) << c.nState;
        OVMessageRecord record;
        ovGetMessage(0, &record);
        EXPECT_STREQ(Load(c.nMessage), record.strText) << c.nState;
        // The type also carries the button flags; the mask leaves the icon bits for the
        // comparison.
        EXPECT_EQ((UINT)MB_ICONEXCLAMATION, record.nType & MB_ICONMASK);
    }
    // A missing string resource loads as an empty text, so this shows that the resources are
    // really there.
    EXPECT_FALSE(Load(37449).IsEmpty());
}

TEST_F(ViewTitleBaseTest, UpdateTimeIsLaidOutAfterTheShippedEmptyCaption)
{
    CTitleTestView* pView = MakeView(&m_host, FALSE);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("", pView->GetTimeCaption());
    pView->SetUpdateTime("20240131 235959");
    // The label is the caption, one space and the time in brackets. With an empty caption the
    // space stays and comes first.
    EXPECT_STREQ(" [2024/01/31 23:59:59]", Text(pView->GetTimeLabel()));

    // An empty time stands for the present moment, which the test cannot know, so only the shape
    // of the text is checked.
    pView->SetUpdateTime("");
    const CString strNow = Text(pView->GetTimeLabel());
    // " [yyyy/mm/dd hh:mm:ss]"
    ASSERT_EQ(22, strNow.GetLength()) << (LPCSTR)strNow;
    // Each d stands for a digit, and the other characters must match exactly. The length was
    // asserted first because the loop reads 22 characters.
    const char* pattern = " [dddd/dd/dd dd:dd:dd]";
    for (int i = 0; i < 22; ++i)
        if (pattern[i] == 'd')
            EXPECT_TRUE(isdigit((unsigned char)strNow[i])) << (LPCSTR)strNow;
        else
            EXPECT_EQ(pattern[i], strNow[i]) << (LPCSTR)strNow;

    pView->SetTimeCaption("查詢時間");
    pView->SetUpdateTime("20261216 093105");
    EXPECT_STREQ("查詢時間 [2026/12/16 09:31:05]", Text(pView->GetTimeLabel()));
}

TEST_F(ViewTitleBaseTest, LabelsAndButtonOfTheTitleLine)
{
    CTitleTestView* pView = MakeView(&m_host, FALSE);
    ASSERT_NE(nullptr, pView);
    // The title is set after the window exists but before the initial update, and must reach the
    // label.
    pView->SetTitle("委託查詢");
    pView->SendMessage(WM_INITIALUPDATE);
    EXPECT_STREQ("委託查詢", Text(pView->GetTitleLabel()));
    EXPECT_EQ(20, pView->GetTitleLabel().GetFontHeight());
    EXPECT_EQ(18, pView->GetAccountLabel().GetFontHeight());
    EXPECT_EQ(12, pView->GetTimeLabel().GetFontHeight());
    // The colours are compared through GetColor, so the test follows whatever palette is loaded.
    EXPECT_EQ(GetColor(7), pView->GetTitleLabel().GetTextColor());
    EXPECT_EQ(GetColor(17), pView->GetAccountLabel().GetTextColor());
    EXPECT_EQ(GetColor(41), pView->GetTimeLabel().GetTextColor());
    EXPECT_EQ(0x1010u, pView->GetQueryButton().GetXButtonStyle());
    EXPECT_STREQ("查詢", Text(pView->GetQueryButton()));
    EXPECT_NE(nullptr, pView->GetDlgItem(IDC_VIEW_GRID_PLACE));
}

TEST_F(ViewTitleBaseTest, CurrencyMarketAndExchangeListsOfTheActiveService)
{
    // The service was added as "SVC", so this lookup by name ignores case, unlike the currency ids
    // below.
    CTradeServiceOvt* pService = DealMgr.GetTradeService("svc");
    ASSERT_NE(nullptr, pService);
    CCurrencyInfo hkd;
    hkd.m_strCode = "HKD";
    hkd.m_strName = "港幣";
    pService->m_currencies.Add(hkd);
    CExchangeInfo sehk;
    sehk.m_strCode = "SEHK";
    sehk.m_strName = "香港交易所";
    pService->m_exchanges.Add(sehk);
    pService->m_markets.Add("HK");
    CTitleTestView* pView = MakeView(&m_host, FALSE);
    ASSERT_NE(nullptr, pView);
    pView->LoadCurrencyInfo();
    CString strName;
    EXPECT_TRUE(pView->LookupCurrencyName("HKD", strName));
    EXPECT_STREQ("港幣", strName);
    // A failed lookup returns FALSE but still fills in the name with the id itself, so a caller
    // always has something to show.
    EXPECT_FALSE(pView->LookupCurrencyName("hkd", strName));   // ids match exactly
    EXPECT_STREQ("hkd", strName);
    pView->LoadMarketInfo();
    // A whole symbol is passed, and the part after the dot, SEHK, is the exchange code added
    // above. The output argument comes first here, the other way round from LookupCurrencyName.
    EXPECT_TRUE(pView->LookupExchangeName(strName, "0005.SEHK"));
    EXPECT_STREQ("香港交易所", strName);
    DealMgr.SetActServiceTSID("");
    // Loading without an active service has to drop the earlier entries, or the two lookups below
    // would still succeed.
    pView->LoadMarketInfo();
    pView->LoadCurrencyInfo();
    EXPECT_FALSE(pView->LookupExchangeName(strName, "0005.SEHK"));
    EXPECT_FALSE(pView->LookupCurrencyName("HKD", strName));
}

namespace {

class TitleListFitTest : public ViewTitleBaseTest
{
protected:
    void SetUp() override
    {
        // The base comes first because it makes m_host, the parent of the list.
        ViewTitleBaseTest::SetUp();
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 600, 200), &m_host, 1201));
        // The three widths are three cases: 400 is wider than the content, 5 is too narrow for it,
        // and 77 belongs to a column without a caption.
        m_list.InsertColumn(0, "成交時間", LVCFMT_LEFT, 400);
        m_list.InsertColumn(1, "價", LVCFMT_RIGHT, 5);
        m_list.InsertColumn(2, "", LVCFMT_LEFT, 77);
        m_list.InsertItem(0, "09:01:02");
        m_list.SetItemText(0, 1, "1234567.25");
    }
    // Its window is destroyed with m_host in TearDown, while the object lives on until the fixture
    // is destroyed.
    CListCtrl m_list;
};

} // namespace

TEST_F(TitleListFitTest, TitleBaseFittingNeverNarrowsTheListViewsCan)
{
    CTitleTestView* pView = MakeView(&m_host, FALSE);
    ASSERT_NE(nullptr, pView);
    ASSERT_TRUE(pView->AutoFitColumns(&m_list));
    EXPECT_EQ(400, m_list.GetColumnWidth(0));   // wider than its content: kept
    EXPECT_GT(m_list.GetColumnWidth(1), 5);     // widened to the cached width
    EXPECT_EQ((int)pView->GetColumnWidthCache()[1], m_list.GetColumnWidth(1));
    // The cache has one entry per column, including the one without a caption.
    EXPECT_EQ(3, (int)pView->GetColumnWidthCache().GetSize());
    EXPECT_EQ(m_list.GetColumnWidth(0) + m_list.GetColumnWidth(1) + m_list.GetColumnWidth(2), pView->GetTotalColumnWidth());
    // A missing list is refused, and the total from the earlier call is reset to 0 and not left
    // standing.
    EXPECT_FALSE(pView->AutoFitColumns(NULL));
    EXPECT_EQ(0, pView->GetTotalColumnWidth());

    // The list view's fitting: caption or widest text plus 12, narrowing too; no caption: kept.
    CViewTitleListView::AutoFitColumns(&m_list);
    EXPECT_LT(m_list.GetColumnWidth(0), 400);
    // This is a lower bound, since the caption may be wider than the item text; the 4 pixels allow
    // a little slack.
    EXPECT_GE(m_list.GetColumnWidth(0), m_list.GetStringWidth("09:01:02") + 12 - 4);
    EXPECT_EQ(77, m_list.GetColumnWidth(2));
}

TEST_F(TitleListFitTest, SummaryRowsFillEvenColumnsAndDrawTheirTextsInTheSymbolColour)
{
    // The palette is shared by the whole program, so its text is kept here and put back at the
    // end.
    const CString strColors = CDealMgr::oColor.GetColorText();
    // Colour 18 fills the even columns and 19 draws their text. Neither is white or black, so
    // their pixels can be told from the background and from the odd columns' text.
    CDealMgr::oColor.SetColor("<colorset><color ID='18' Value='200,220,255,0'/><color ID='19' Value='255,0,255,0'/></colorset>");
    // Columns of 120 pixels put the borders at 120, 240 and 360, and the ranges counted below stay
    // one or more pixels inside them.
    m_list.SetColumnWidth(0, 120);
    m_list.SetColumnWidth(1, 120);
    m_list.SetColumnWidth(2, 120);
    m_list.InsertColumn(3, "D", LVCFMT_LEFT, 120);
    m_list.SetItemText(0, 1, "ODD");
    m_list.SetItemText(0, 2, "EVEN");
    m_list.SetItemText(0, 3, "");
    CTitleTestView* pView = MakeView(&m_host, FALSE);
    ASSERT_NE(nullptr, pView);

    CRect rcRow;
    m_list.GetItemRect(0, &rcRow, LVIR_BOUNDS);
    CClientDC screen(&m_list);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 600, 200));
    CBitmap* pOld = mem.SelectObject(&bmp);
    // The bitmap starts out white, so every pixel in the fill colour must come from DrawListItem.
    mem.FillSolidRect(0, 0, 600, 200, RGB(255, 255, 255));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_LISTVIEW;
    dis.itemID = 0;
    dis.hDC = mem.GetSafeHdc();
    dis.rcItem = rcRow;
    ASSERT_TRUE(pView->DrawListItem(&dis, &m_list));
    EXPECT_FALSE(pView->DrawListItem(&dis, NULL));

    // Counts the pixels of exactly this colour from x0 up to but not including x1, within the
    // height of row 0.
    auto count = [&](int x0, int x1, COLORREF cr) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = rcRow.top; y < rcRow.bottom; ++y)
                n += mem.GetPixel(x, y) == cr ? 1 : 0;
        return n;
    };
    const COLORREF crFill = RGB(200, 220, 255), crText = RGB(255, 0, 255);
    // column 0 (its label rectangle) and column 2 filled, column 1 not; an empty column 3 not
    EXPECT_EQ(0, count(121, 239, crFill)) << "odd column filled";
    EXPECT_GT(count(241, 359, crFill), 100);
    // One pixel is enough for a text, because how many it covers depends on the font and its
    // smoothing.
    EXPECT_GT(count(241, 359, crText), 0);
    EXPECT_EQ(0, count(121, 239, crText));
    EXPECT_GT(count(121, 239, RGB(0, 0, 0)), 0);   // odd columns' text in black
    EXPECT_EQ(0, count(361, 479, crFill));
    EXPECT_GT(count(4, 116, crFill), 0);
    EXPECT_GT(count(4, 116, crText), 0);
    // The bitmap must leave the DC before it is destroyed, and bmp, declared after mem, is
    // destroyed first.
    mem.SelectObject(pOld);
    CDealMgr::oColor.SetColor(strColors);
}

namespace {

// A view with its own account combo at another place.
class COwnComboView : public CViewTitleBase
{
public:
    HWND m_hOwnCombo = NULL;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The id goes in through the menu argument, as usual for child windows, and it is the id
        // by which the base class finds the combo.
        m_hOwnCombo = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 300, 5, 150, 200,
                                        m_hWnd, (HMENU)(UINT_PTR)IDC_VIEW_ACCOUNTS, NULL, NULL);
        // The base runs last: the combo has to exist by the time it looks for its controls, or it
        // would make its own.
        return CViewTitleBase::OnCreate(lpcs);
    }
    DECLARE_MESSAGE_MAP()
};

// MFC handlers are reached through the map and not as virtuals, so OnCreate needs its entry here.
// Naming the base class keeps its own handlers working.
BEGIN_MESSAGE_MAP(COwnComboView, CViewTitleBase)
    ON_WM_CREATE()
END_MESSAGE_MAP()

} // namespace

TEST_F(ViewTitleBaseTest, AControlTheViewHasIsTakenOverNotMadeAgain)
{
    COwnComboView* pView = new COwnComboView;   // deleted with its window
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 360), &m_host, 0xE900));
    ASSERT_TRUE(pView->m_hOwnCombo != NULL);
    ASSERT_NE(nullptr, pView->GetAccountCombo());
    EXPECT_EQ(pView->m_hOwnCombo, pView->GetAccountCombo()->GetSafeHwnd());
    pView->SendMessage(WM_INITIALUPDATE);
    // The accounts arrive in the view's own window, so the base fills the combo it took over.
    EXPECT_EQ(2, (int)::SendMessageA(pView->m_hOwnCombo, CB_GETCOUNT, 0, 0));
    // Counting the children with this id would reveal a second combo that GetAccountCombo does not
    // return.
    int nCombos = 0;
    for (CWnd* pChild = pView->GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT))
        nCombos += pChild->GetDlgCtrlID() == IDC_VIEW_ACCOUNTS ? 1 : 0;
    EXPECT_EQ(1, nCombos);
}
