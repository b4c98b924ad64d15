// The exchange-rate table of module 6: the node's currencies against each other and the US
// dollar, the marks of a tick (expiring on the table's clock), scrolling, the font commands and
// printing.
#include "AppConfig.h"
#include "AppFolders.h"
#include "FXTableViewWnd.h"
#include "HeaderRecords.h"
#include "KNProxyApi.h"
#include "Lookups.h"
#include "MetafileText.h"
#include "ModuleCatalog.h"
#include "NavigationViewWnd.h"
#include "ModuleDocView.h"
#include "ModuleViews.h"
#include "PageTestHost.h"
#include "ScriptedStockFeed.h"
#include "SysParam.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovDoc.h"

#include <afxprint.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs a real cross-rate table window inside a test frame and checks it three ways: the texts of
// its model, pixels of a memory picture, and the texts its drawing records. The fixture swaps in a
// colour lookup, an application context, a stock feed, a clock and a default font before the view
// is made, and takes them out again afterwards. A price change needs two steps: the new quote goes
// into the scripted feed first, then a message makes the table read it. Rates follow the middle of
// bid and ask, so 299000 and 301000 give 30.0000.
CColorSet g_fxColors;
CColorSet* LookUpFxColors(CWnd*)
{
    return &g_fxColors;
}
COLORREF Scheme(int n)
{
    return GetSchemeColor(&g_fxColors, n);
}

// Seconds shown to the table in place of the real time. A test moves it by hand to make marks
// expire, so SetUp sets it back to 100000 each time.
time_t g_now = 100000;
time_t FxClock()
{
    return g_now;
}

// Bid, ask and previous close in units of 0.0001.
RTHeader18 Quote(INT32 nBid, INT32 nAsk)
{
    RTHeader18 h;
    // Fields not set below stay zero. The previous close is given the bid's value, so the callers
    // pass just two numbers.
    memset(&h, 0, sizeof(h));
    h.p.nPreClose = nBid;
    h.nBid = nBid;
    h.nAsk = nAsk;
    return h;
}

// Event 5 for a symbol's tick list 2.
std::vector<BYTE> TickPayload(const char* id)
{
    // The payload holds no price: the symbol's id in bytes 0 to 15, a count of one at 16 and the
    // tick list's number at 20. The table has to fetch the new quote from the feed, which is why
    // tests call SetQuote before sending this.
    std::vector<BYTE> p(384, 0);
    strncpy(reinterpret_cast<char*>(p.data()), id, 16);
    const INT32 n = 1;
    memcpy(&p[16], &n, 4);
    const INT16 nTick = 2;
    memcpy(&p[20], &nTick, 2);
    return p;
}

// Holds the frame, the feed and the view for one test. The view is created by Open and not by
// SetUp, so a test can choose the query and the size, or change quotes before the table loads.
class FXTableViewTest : public ::testing::Test
{
protected:
    CTestMainFrame m_host;
    CTestFolder m_folder{"fxtable"};
    CTestQuoteData m_mgr;
    CScriptedStockFeed m_feed;
    CPageHostAppContext m_context;
    IAppContext* m_pOldContext = nullptr;
    CModuleDocView m_docView;
    CFXTableViewWnd* m_pView = nullptr;
    int m_nSavedFont = 0;

    void SetUp() override
    {
        m_nSavedFont = GetSysParam().m_nDefaultFont;
        // Column widths follow the font size, so the size is fixed before a table exists; the
        // user's own setting comes back in TearDown.
        GetSysParam().m_nDefaultFont = 12;
        SetFrameColorSetLookup(LookUpFxColors);
        // A function-local static: the presets are loaded and preset 0 selected once per process,
        // not once per test. A test that selects another preset must therefore select 0 again
        // before it ends.
        static bool s_loaded = g_fxColors.LoadPresets(OVK_COLORSET_RESOURCE) && g_fxColors.SelectPreset(0);
        ASSERT_TRUE(s_loaded);
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        g_now = 100000;
        CFXTableWnd::SetClock(&FxClock);
        ASSERT_TRUE(m_host.CreateHost(1200, 800));
        ASSERT_TRUE(m_mgr.Start(m_folder, "[Group5]\r\n1=G;S;FX01\r\n"));
        AddCurrency("TWD.FX", "TWD", Quote(299000, 301000));
        AddCurrency("EUR.FX", "EUR", Quote(10999, 11001));
        ovStockSetFeed(&m_feed);
        CModuleItemList list;
        list.m_nId = 1102;
        list.m_strCaption = "FX";
        // The two items differ in the direction of their quote. With "t" the 30.0 of TWD is read
        // as units per dollar; with "f" the 1.1 of EUR is read as dollars per unit, so a dollar
        // gives 1 / 1.1 = 0.9091 EUR.
        list.Add(CModuleItem("TWD.FX", "t"));
        list.Add(CModuleItem("EUR.FX", "f"));
        list.Add(CModuleItem("", "t")); // no key can be made
        GetAppConfig().GetMenuSource(1102)->AddList(list);
    }
    void TearDown() override
    {
        // The view goes first, while the feed, the clock, the menu source and the frame it was
        // built on are still in place.
        Close();
        GetAppConfig().GetMenuSource(1102)->ClearLists();
        ovStockSetFeed(NULL);
        CFXTableWnd::SetClock(NULL);
        m_mgr.Stop();
        m_host.DestroyWindow();
        SetAppContext(m_pOldContext);
        SetFrameColorSetLookup(NULL);
        GetSysParam().m_nDefaultFont = m_nSavedFont;
    }
    void AddCurrency(const char* id, const char* name, const RTHeader18& h)
    {
        CScriptedStockFeed::Symbol& s = m_feed.symbols[id];
        s.nSymbolType = 1;
        s.nHeaderType = 18;
        s.nHeaderSize = (int)sizeof(RTHeader18);
        // Four decimals match the quote unit of 0.0001 and the four digits expected in the cells.
        s.nDecimals = 4;
        s.name = name;
        // Tick list 2, which the table subscribes.
        s.lists[2].nType = 1;
        s.lists[2].nSize = 16;
        SetQuote(id, h);
    }
    void SetQuote(const char* id, const RTHeader18& h)
    {
        // The feed keeps a quote as raw bytes, as long as the nHeaderSize given in AddCurrency. An
        // earlier quote of the symbol is replaced, but no message is sent, so an open table shows
        // the old rate until a tick or a refresh.
        const BYTE* b = reinterpret_cast<const BYTE*>(&h);
        m_feed.quotes[id] = std::vector<BYTE>(b, b + sizeof(h));
    }
    void Close()
    {
        if (m_pView != nullptr && m_pView->GetSafeHwnd() != NULL)
            m_pView->DestroyWindow(); // deletes itself
        // Only the pointer is cleared, as the object is gone with its window. A second call, such
        // as TearDown's after a test closed the view itself, then skips the destroy step.
        m_pView = nullptr;
        m_docView.Close();
    }
    // Opens module 6 for a node and puts the table view into the document's view. The result is
    // null if either window can't be made. It points into the view object, so it is no longer
    // valid after Close.
    CFXTableWnd* Open(const char* pszQuery = "1102", int cx = 1000, int cy = 600)
    {
        CPageLink link;
        link.Set(CPageLink::SchemeModule, "6", pszQuery);
        CView* pView = m_docView.Open(link, &m_host, cx, cy);
        if (pView == nullptr)
            return nullptr;
        CFXTableViewWnd* p = new CFXTableViewWnd;
        if (!p->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), pView, 2))
            return nullptr;
        m_pView = p;
        return &p->GetTable();
    }
    std::string Cell(int r, int c)
    {
        CString s;
        m_pView->GetTable().GetModel()->GetValue(r, c, s);
        return (LPCSTR)s;
    }
    // The client of the table painted into a memory picture.
    struct Shot
    {
        CDC dc;
        CBitmap bmp;
        CBitmap* pOld = nullptr;
        explicit Shot(CFXTableWnd& table)
        {
            CRect rc;
            table.GetClientRect(&rc);
            CClientDC screen(NULL);
            dc.CreateCompatibleDC(&screen);
            // The bitmap is made compatible with the screen and not with the new memory DC, which
            // starts with a monochrome bitmap and would lose the colours the tests compare.
            bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
            pOld = dc.SelectObject(&bmp);
            table.DrawTable(&dc);
        }
        // The old bitmap goes back before the members are destroyed, because GDI doesn't delete a
        // bitmap that is still selected into a DC.
        ~Shot() { dc.SelectObject(pOld); }
        // One pixel in from the corner reads the cell's background, clear of the centre where a
        // text would be.
        COLORREF At(const CRect& rc) { return dc.GetPixel(rc.left + 1, rc.top + 1); }
    };
};

TEST_F(FXTableViewTest, TheNodesCurrenciesAgainstEachOtherAndTheDollar)
{
    CFXTableWnd* pTable = Open();
    ASSERT_NE(nullptr, pTable);
    EXPECT_EQ(CFXTableViewWnd::IDC_TABLE, pTable->GetDlgCtrlID());
    EXPECT_EQ(3, pTable->GetCurrencyCount());
    ASSERT_NE(nullptr, pTable->GetModel());
    // Row 0 is the dollar: one dollar buys 30 TWD and 0.9091 EUR.
    EXPECT_EQ("30.0000", Cell(0, 1));
    EXPECT_EQ("0.9091", Cell(0, 2));
    EXPECT_EQ("0.0333", Cell(1, 0));
    EXPECT_EQ("1.1000", Cell(2, 0));
    // Cross rates go through the dollar: one EUR is 1.1 dollars, 1.1 * 30 = 33 TWD, and one TWD is
    // 1 / 33 = 0.0303 EUR.
    EXPECT_EQ("0.0303", Cell(1, 2));
    EXPECT_EQ("33.0000", Cell(2, 1));
    // The currency without a key keeps its line with "--" (and a blank header).
    EXPECT_EQ(nullptr, pTable->GetKey(2));
    EXPECT_EQ("--", Cell(3, 1));
    EXPECT_EQ("--", Cell(0, 3));

    Shot shot(*pTable);
    for (int i = 0; i <= 3; i++)
        EXPECT_EQ(Scheme(345), shot.At(pTable->GetCellRect(i, i))) << "the diagonal, " << i;
    EXPECT_EQ(Scheme(342), shot.At(pTable->GetCellRect(0, 1)));
    EXPECT_EQ(Scheme(343), shot.At(pTable->GetCellRect(1, 0)));
}

TEST_F(FXTableViewTest, TheTableDrawsTitleHeadersAndTexts)
{
    CFXTableWnd* pTable = Open();
    ASSERT_NE(nullptr, pTable);
    std::vector<std::string> texts = DrawMetafileTexts([&](CDC* pDC) { pTable->DrawTable(pDC); });
    auto count = [&](const std::string& s) { return std::count(texts.begin(), texts.end(), s); };
    CString strTitle, strDollar;
    strTitle.LoadString(40561);
    strDollar.LoadString(40562);
    EXPECT_EQ(1, count((LPCSTR)strTitle));
    EXPECT_EQ(2, count((LPCSTR)strDollar));
    EXPECT_EQ(2, count("TWD.FX"));
    EXPECT_EQ(2, count("EUR.FX"));
    // The 16 data cells split into four "1" on the diagonal, which the keyless currency has too,
    // six rates, and six "--": three in the keyless line and three in its column.
    EXPECT_EQ(4, count("1"));
    for (const char* s : {"30.0000", "0.9091", "0.0333", "1.1000", "0.0303", "33.0000"})
        EXPECT_EQ(1, count(s)) << s;
    EXPECT_EQ(6, count("--"));
}

TEST_F(FXTableViewTest, ATickMarksItsLineAndColumnUntilTheMarksExpire)
{
    CFXTableWnd* pTable = Open();
    ASSERT_NE(nullptr, pTable);
    SetQuote("TWD.FX", Quote(309000, 311000));
    std::vector<BYTE> tick = TickPayload("TWD.FX");
    pTable->SendMessage(KN_NOTIFY_MESSAGE, KNN_TICKCHANGE, (LPARAM)tick.data());
    EXPECT_EQ("31.0000", Cell(0, 1));
    CCrossRateTable* pModel = pTable->GetModel();
    for (int r = 0; r <= 3; r++)
        for (int c = 0; c <= 3; c++) {
            // Four cells qualify: (0,1), (1,0), (1,2) and (2,1). The diagonal stays unmarked, and
            // so do the keyless line and column, which have no rate to change.
            const bool bMarked = r != c && (r == 1 || c == 1) && r != 3 && c != 3;
            EXPECT_EQ(bMarked, pModel->GetChanged(r, c) != 0) << r << "," << c;
        }
    {
        Shot shot(*pTable);
        EXPECT_EQ(Scheme(346), shot.At(pTable->GetCellRect(0, 1)));
        EXPECT_EQ(Scheme(342), shot.At(pTable->GetCellRect(0, 2)));
    }
    // Two seconds later still marked, three seconds later cleared.
    g_now += 2;
    // The timer message is sent directly, so the test needs no waiting; the age of the marks comes
    // from g_now alone.
    pTable->SendMessage(WM_TIMER, CFXTableWnd::kTimer);
    EXPECT_TRUE(pModel->GetChanged(0, 1));
    g_now += 1;
    pTable->SendMessage(WM_TIMER, CFXTableWnd::kTimer);
    EXPECT_FALSE(pModel->GetChanged(0, 1));
    EXPECT_FALSE(pModel->GetChanged(1, 2));
}

TEST_F(FXTableViewTest, ScrolledTheMarksFollowTheDataCells)
{
    CFXTableWnd* pTable = Open("1102", 1000, 600);
    ASSERT_NE(nullptr, pTable);
    const int nRow = pTable->GetRowHeight();
    // Room for the title, the header and two data lines.
    m_pView->SetWindowPos(NULL, 0, 0, 1000, 8 + 16 + 4 * nRow + nRow / 2, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(2, pTable->GetLinePage());
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(pTable->GetVertBar().GetScrollInfo(&si));
    // Four lines numbered 0 to 3 with a page of 2 allow a largest offset of 3 - 2 + 1 = 2. The
    // third line-down below must therefore change nothing.
    EXPECT_EQ(3, si.nMax);
    EXPECT_EQ(2u, si.nPage);
    pTable->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    pTable->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(2, pTable->GetFirstRow());
    pTable->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(2, pTable->GetFirstRow()) << "the last line is shown";
    EXPECT_TRUE(pTable->GetCellRect(1, 1).IsRectEmpty());

    SetQuote("EUR.FX", Quote(11999, 12001));
    std::vector<BYTE> tick = TickPayload("EUR.FX");
    pTable->SendMessage(KN_NOTIFY_MESSAGE, KNN_TICKCHANGE, (LPARAM)tick.data());
    Shot shot(*pTable);
    // Line 2 (EUR) is the first data line now.
    const CRect rc = pTable->GetCellRect(2, 1);
    ASSERT_FALSE(rc.IsRectEmpty());
    EXPECT_EQ(pTable->GetTableRect().top + 2 * nRow + 1, rc.top);
    EXPECT_EQ(Scheme(346), shot.At(rc));
    EXPECT_EQ(Scheme(345), shot.At(pTable->GetCellRect(2, 2)));
    EXPECT_EQ(Scheme(343), shot.At(pTable->GetCellRect(3, 1)));

    // Grown back: the offset goes back to 0.
    m_pView->SetWindowPos(NULL, 0, 0, 1000, 600, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(0, pTable->GetFirstRow());
}

TEST_F(FXTableViewTest, ANarrowColumnShowsDotsAndTheFontCommandsResize)
{
    CFXTableWnd* pTable = Open();
    ASSERT_NE(nullptr, pTable);
    const int nWidth = pTable->GetColumnWidth();
    const int nSize = pTable->GetTableFont().GetSize();
    for (int i = 0; i < 3; i++)
        pTable->SendMessage(WM_COMMAND, CFontSetting::CmdLargerFont);
    EXPECT_GT(pTable->GetTableFont().GetSize(), nSize);
    EXPECT_GT(pTable->GetColumnWidth(), nWidth);
    pTable->SendMessage(WM_COMMAND, CFontSetting::CmdDefaultFont);
    EXPECT_EQ(nWidth, pTable->GetColumnWidth());
    for (int i = 0; i < 3; i++)
        pTable->SendMessage(WM_COMMAND, CFontSetting::CmdSmallerFont);
    EXPECT_LT(pTable->GetColumnWidth(), nWidth);

    pTable->SendMessage(WM_COMMAND, CFontSetting::CmdDefaultFont);

    // Column 1 (TWD) cut by the right edge to 5 pixels: narrower than "0...", dots in every data
    // cell of it and in its header.
    const int w = pTable->GetColumnWidth();
    m_pView->SetWindowPos(NULL, 0, 0, 8 + 2 * w + 6 + 16, 600, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(0, pTable->GetFirstColumn());
    EXPECT_EQ(5, pTable->GetCellRect(0, 1).Width());
    std::vector<std::string> texts = DrawMetafileTexts([&](CDC* pDC) { pTable->DrawTable(pDC); });
    // Five cut texts are the header of column 1 and its four data cells, the diagonal "1" and the
    // "--" included. Column 0 keeps its full width, so 0.0333 still appears.
    EXPECT_EQ(5, std::count(texts.begin(), texts.end(), std::string("...")));
    EXPECT_EQ(0, std::count(texts.begin(), texts.end(), std::string("30.0000")));
    EXPECT_EQ(1, std::count(texts.begin(), texts.end(), std::string("0.0333")));
}

TEST_F(FXTableViewTest, RefreshReloadsAndAQueryWithoutNodeGivesTheDollarAlone)
{
    CFXTableWnd* pTable = Open("77");
    ASSERT_NE(nullptr, pTable);
    EXPECT_EQ(0, pTable->GetCurrencyCount());
    EXPECT_EQ(1, pTable->GetModel()->GetCount());
    Close();
    pTable = Open();
    ASSERT_NE(nullptr, pTable);
    SetQuote("TWD.FX", Quote(319000, 321000));
    // This message makes the table read its quotes again. Unlike a tick it leaves no mark,
    // although the rate went from 30 to 32.
    pTable->SendMessage(0x605);
    EXPECT_EQ("32.0000", Cell(0, 1));
    EXPECT_FALSE(pTable->GetModel()->GetChanged(0, 1));
}

TEST_F(FXTableViewTest, AColourSchemeChangeRestylesTheBars)
{
    CFXTableWnd* pTable = Open();
    ASSERT_NE(nullptr, pTable);
    ASSERT_TRUE(g_fxColors.SelectPreset(1));
    pTable->SendMessage(0x604);
    EXPECT_EQ(g_fxColors.GetStyle(), pTable->GetVertBar().GetColorStyle());
    EXPECT_EQ(g_fxColors.GetStyle(), pTable->GetHorzBar().GetColorStyle());
    // Later tests rely on preset 0, which SetUp doesn't select a second time.
    ASSERT_TRUE(g_fxColors.SelectPreset(0));
    pTable->SendMessage(0x604);
    EXPECT_EQ(0, pTable->GetVertBar().GetColorStyle());
}

TEST_F(FXTableViewTest, PrintingScalesTheTableUnderHeaderAndA24HourFooter)
{
    ASSERT_NE(nullptr, Open());
    m_host.SetWindowText("主視窗");
    CPrintDialog dlg(FALSE);
    dlg.m_pd.nToPage = 1;
    CPrintInfo info;
    info.m_pPD = &dlg;
    info.m_nCurPage = 1;
    const std::vector<std::string> texts = DrawMetafileTexts([&](CDC* pDC) { m_pView->OnPrint(pDC, 1, 1, &info); });
    // The CPrintInfo destructor deletes its m_pPD, and dlg lives on the stack, so the pointer is
    // taken away before info goes out of scope.
    info.m_pPD = NULL;
    auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has("第1頁,共1頁"));
    EXPECT_TRUE(has("30.0000"));
    CString strTitle;
    strTitle.LoadString(40561);
    EXPECT_TRUE(has((LPCSTR)strTitle));
    SYSTEMTIME st = {};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 17;
    st.wHour = 21;
    st.wMinute = 4;
    st.wSecond = 5;
    EXPECT_STREQ("2026/12/17 21:04:05", CNavigationViewWnd::FormatPrintTime(st));
    // At 7 the 600 by 400 table becomes 4200 by 2800 and fits into 4800 by 6600 with room to
    // spare; 8 would fill the 4800 completely.
    EXPECT_EQ(7, CNavigationViewWnd::GetPrintScale(4800, 6600, 600, 400));
}

} // namespace
