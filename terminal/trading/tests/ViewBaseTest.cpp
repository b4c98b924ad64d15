// CViewBase: the footer strip from the trading library, the bottom-up layout rule, the
// background without the footer, and the shared helpers of the trading views.
#include "ViewBase.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <ovTrade.h>

#include "Big5Text.h"
#include "ChildRect.h"
#include "HtmlMessageWnd.h"

namespace {

// Gives each test a host window that is never shown and a footer 5290 that is 30 pixels high. The
// views are children of the host, so whatever a test does not destroy itself goes with it in
// TearDown.
class ViewBaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 300),
                                      NULL, 0));
        // Registered before any view exists, because the strip is already expected as soon as
        // MakeView returns.
        DealMgr.SetFooter(5290, "<b>footer</b>", 30);
    }
    void TearDown() override
    {
        // DealMgr is shared beyond this fixture, so the footer is emptied again for the tests that
        // follow.
        DealMgr.SetFooter(5290, "", 0);
        m_parent.DestroyWindow();
    }
    // A view window of the given size (owned by its window).
    CViewBase* MakeView(UINT nFooter, int cx, int cy)
    {
        CViewBase* pView = new CViewBase;
        // The ID has to be known before Create, which already makes the footer strip.
        pView->SetFooterId(nFooter);
        if (!pView->Create(NULL, NULL, WS_CHILD, CRect(0, 0, cx, cy), &m_parent, 0xE900))
            return nullptr;
        return pView;
    }
    CWnd m_parent;
};

// A view 200 high has its strip at 170 to 200. One only 20 high keeps the full 30 pixels, so the
// strip starts at -10 and its upper part is cut off.
TEST_F(ViewBaseTest, FooterStripSitsAtTheBottomAlsoWhenTheViewIsShorter)
{
    const struct
    {
        int cy;
    } cases[] = {{200}, {20}};
    for (const auto& c : cases)
    {
        CViewBase* pView = MakeView(5290, 240, c.cy);
        ASSERT_NE(nullptr, pView);
        EXPECT_FALSE(pView->IsWindowVisible());
        CWnd* pFooter = pView->GetDlgItem(IDC_VIEW_FOOTER);
        ASSERT_NE(nullptr, pFooter) << c.cy;
        // The first layout comes with WM_INITIALUPDATE, the second with the size change from
        // MoveWindow. Both must also work while the view is hidden.
        pView->SendMessage(WM_INITIALUPDATE);
        EXPECT_EQ(CRect(0, c.cy - 30, 240, c.cy), ChildRect(pView, pFooter)) << c.cy;
        pView->MoveWindow(0, 0, 300, c.cy + 10);
        EXPECT_EQ(CRect(0, c.cy + 10 - 30, 300, c.cy + 10), ChildRect(pView, pFooter)) << c.cy;
        EXPECT_EQ(30, pView->GetFooterHeight());
        pView->DestroyWindow();
    }
}

// ID 5291 has a text but height 0; the other two IDs are not registered here. In each case no
// strip is created, the height is 0 and ExcludeFooter leaves the rectangle as it was.
TEST_F(ViewBaseTest, NoFooterWithoutTextOrHeight)
{
    DealMgr.SetFooter(5291, "<b>x</b>", 0);
    for (UINT nId : {0u, 4999u, 5291u})
    {
        CViewBase* pView = MakeView(nId, 200, 100);
        ASSERT_NE(nullptr, pView);
        EXPECT_EQ(nullptr, pView->GetDlgItem(IDC_VIEW_FOOTER)) << nId;
        EXPECT_EQ(0, pView->GetFooterHeight());
        CRect rc(0, 0, 200, 100);
        pView->ExcludeFooter(rc);
        EXPECT_EQ(CRect(0, 0, 200, 100), rc);
        pView->DestroyWindow();
    }
    // TearDown empties only 5290, so this footer is cleared here.
    DealMgr.SetFooter(5291, "", 0);
}

// The bottom edge moves up by 30 but not above the top: 100 becomes 70, and 10 to 40 becomes an
// empty rectangle at 10. One that is already empty stays at 0 instead of going to -30.
TEST_F(ViewBaseTest, ExcludeFooterTakesItsHeightOrEmptiesAShortRectangle)
{
    CViewBase* pView = MakeView(5290, 200, 100);
    ASSERT_NE(nullptr, pView);
    const struct
    {
        CRect in, out;
    } cases[] = {
        {CRect(0, 0, 200, 100), CRect(0, 0, 200, 70)},
        {CRect(0, 10, 200, 40), CRect(0, 10, 200, 10)},
        {CRect(0, 0, 200, 30), CRect(0, 0, 200, 0)},
        {CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        CRect rc = c.in;
        pView->ExcludeFooter(rc);
        EXPECT_EQ(c.out, rc);
    }
    pView->DestroyWindow();
}

TEST_F(ViewBaseTest, BackgroundLeavesTheFooterAlone)
{
    for (int cy : {100, 20})
    {
        CViewBase* pView = MakeView(5290, 60, cy);
        ASSERT_NE(nullptr, pView);
        CClientDC screen(&m_parent);
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 60, cy));
        CBitmap* pOld = mem.SelectObject(&bmp);
        const COLORREF clrMark = RGB(255, 0, 255);
        // The bitmap is filled with a marker colour first, so a row the view did not paint can be
        // told from one it did.
        mem.FillSolidRect(0, 0, 60, cy, clrMark);
        // The device context travels in wParam, so the view paints into the bitmap and the test
        // needs nothing visible on the screen.
        pView->SendMessage(WM_PAINT, (WPARAM)mem.GetSafeHdc());
        const COLORREF clrWindow = ::GetSysColor(COLOR_WINDOW);
        // At height 100, rows 0 to 69 must have the window colour and 70 to 99 the marker. At
        // height 20 the limit is -10, so the whole bitmap keeps the marker.
        for (int y = 0; y < cy; ++y)
            EXPECT_EQ(y < cy - 30 ? clrWindow : clrMark, mem.GetPixel(30, y)) << cy << " y " << y;
        // bmp is declared after mem and therefore destroyed first; it must no longer be selected
        // by then.
        mem.SelectObject(pOld);
        pView->DestroyWindow();
    }
}

// Works from the bottom up: the footer takes 220 to 250, the list sits on it with at most three
// rows showing, and the grid gets what is left down to the top of the list.
TEST_F(ViewBaseTest, LayoutRuleDocksFooterListAndFillsTheGrid)
{
    CViewBase* pView = MakeView(5290, 300, 250);
    ASSERT_NE(nullptr, pView);
    CWnd* pFooter = pView->GetDlgItem(IDC_VIEW_FOOTER);
    ASSERT_NE(nullptr, pFooter);
    CWnd grid;
    ASSERT_TRUE(grid.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 40, 100, 60), pView, 100));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 10, 10), pView, 101));
    list.InsertColumn(0, "a", LVCFMT_LEFT, 80);
    // Scroll bar sizes depend on the system settings, so the expected values are calculated from
    // them.
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    // A horizontal scroll bar is due once the columns are wider than the room: 300 fits and 301
    // does not. With five items a vertical bar takes cxV of that room, so the limit drops to 300 -
    // cxV.
    const struct
    {
        int nItems, nListWidth;
        bool bScroll;
    } cases[] = {
        {0, 100, false}, {1, 100, false}, {3, 300, false}, {3, 301, true},
        {5, 300 - cxV, false}, {5, 301 - cxV, true}, {5, 100, false},
    };
    for (const auto& c : cases)
    {
        list.DeleteAllItems();
        for (int i = 0; i < c.nItems; ++i)
            list.InsertItem(i, "r");
        pView->RecalcLayout(CRect(0, 0, 300, 250), &grid, &list, c.nListWidth, pFooter);
        EXPECT_EQ(CRect(0, 220, 300, 250), ChildRect(pView, pFooter));
        int nGridBottom = 220;
        if (c.nItems == 0)
            EXPECT_EQ(0u, list.GetStyle() & WS_VISIBLE) << c.nItems;   // the view itself is hidden
        else
        {
            CRect rcItem;
            list.GetItemRect(0, &rcItem, LVIR_BOUNDS);
            const int nRows = c.nItems < 3 ? c.nItems : 3;
            // Each visible row counts one pixel more than its height, and one more is added for
            // the whole list. With rows of 17 pixels, three items and no scroll bar the top is 220
            // - 54 - 1 = 165.
            const int nTop = 220 - (rcItem.Height() + 1) * nRows - (c.bScroll ? cyH : 0) - 1;
            EXPECT_NE(0u, list.GetStyle() & WS_VISIBLE);
            EXPECT_EQ(CRect(0, nTop, 300, 220), ChildRect(pView, &list)) << c.nItems << " " << c.nListWidth;
            nGridBottom = nTop;
        }
        // The grid keeps its own top of 40; only its width and bottom follow the area. Without
        // items the list takes no room and the grid reaches the footer at 220.
        EXPECT_EQ(CRect(0, 40, 300, nGridBottom), ChildRect(pView, &grid)) << c.nItems << " " << c.nListWidth;
    }
    // Nothing moves for an empty area.
    pView->RecalcLayout(CRect(0, 0, 0, 0), &grid, &list, 100, pFooter);
    EXPECT_EQ(CRect(0, 220, 300, 250), ChildRect(pView, pFooter));
    list.DestroyWindow();
    grid.DestroyWindow();
    pView->DestroyWindow();
}

// DockBottom returns the area left above the docked window. From 40 pixels the strip takes 10 to
// 40 and leaves 10. In 20 pixels it shrinks to the whole area and leaves an empty rectangle,
// unlike the resize case, where it keeps its 30 pixels.
TEST_F(ViewBaseTest, LayoutRuleSqueezesTheFooterIntoAShortArea)
{
    CViewBase* pView = MakeView(5290, 300, 20);
    ASSERT_NE(nullptr, pView);
    CWnd* pFooter = pView->GetDlgItem(IDC_VIEW_FOOTER);
    ASSERT_NE(nullptr, pFooter);
    EXPECT_EQ(CRect(0, 0, 300, 10), pView->DockBottom(CRect(0, 0, 300, 40), pFooter));
    EXPECT_EQ(CRect(0, 10, 300, 40), ChildRect(pView, pFooter));
    EXPECT_EQ(CRect(0, 0, 0, 0), pView->DockBottom(CRect(0, 0, 300, 20), pFooter));
    EXPECT_EQ(CRect(0, 0, 300, 20), ChildRect(pView, pFooter));
    pView->DestroyWindow();
}

// 7 and 8 change places and 100 becomes 199, while 0, 3, 6 and 199 stay as they are. Values
// without a mapping, such as 42 and -1, give 99.
TEST(ViewHelpers, ConvertTradeType)
{
    const int cases[][2] = {{0, 0}, {3, 3}, {6, 6}, {7, 8}, {8, 7}, {100, 199}, {199, 199}, {42, 99}, {-1, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], CViewBase::ConvertTradeType(c[0])) << c[0];
}

// An unknown code gives an empty text, not an error. Letters are matched by case: 'R' is ROD, but
// 'r' is unknown.
TEST(ViewHelpers, CodeTexts)
{
    EXPECT_STREQ(Big5(L"新倉"), ViewOffsetText(0));
    EXPECT_STREQ(Big5(L"平倉"), ViewOffsetText(1));
    EXPECT_STREQ(Big5(L"自動"), ViewOffsetText(2));
    EXPECT_STREQ("", ViewOffsetText(3));
    EXPECT_STREQ("ROD", ViewTimeInForceText('R'));
    EXPECT_STREQ("IOC", ViewTimeInForceText('I'));
    EXPECT_STREQ("FOK", ViewTimeInForceText('F'));
    EXPECT_STREQ("", ViewTimeInForceText('r'));
    EXPECT_STREQ(Big5(L"上市"), ViewListingText('T'));
    EXPECT_STREQ(Big5(L"上櫃"), ViewListingText('O'));
    EXPECT_STREQ(Big5(L"未上市櫃"), ViewListingText('U'));
    EXPECT_STREQ("", ViewListingText('X'));
}

// The symbol is cut at its first dot, so "A.B.C" shows as A. With a name it goes in brackets
// behind it; with an empty or NULL name it stands alone.
TEST(ViewHelpers, SymbolDisplayAndErrorTexts)
{
    const struct
    {
        const char *pszSymbol, *pszName, *pszOut;
    } symbols[] = {{"2330.TW", "TSMC", "TSMC(2330)"}, {"2330.TW", "", "2330"}, {"TXF", NULL, "TXF"},
                   {"A.B.C", "n", "n(A)"}};
    for (const auto& c : symbols)
        EXPECT_STREQ(c.pszOut, ViewSymbolDisplayText(c.pszSymbol, c.pszName)) << c.pszSymbol;
    CString strText = "no colon here";
    ViewFormatErrorText(strText);
    EXPECT_STREQ("no colon here", strText);
    // Only the first colon separates code and message: E12 is the code, and "bad: price" keeps its
    // own colon. A text without a colon, as above, stays unchanged.
    strText = "E12:bad: price";
    ViewFormatErrorText(strText);
    EXPECT_STREQ(Big5(L"錯誤代碼") + ": E12\n" + Big5(L"錯誤訊息") + ": bad: price", strText);
}

// By suffix, the part after the dot is compared with the market code without regard to case;
// otherwise the whole text is compared with the ID. So "TW" fails as an ID although it is a valid
// code.
TEST(ViewHelpers, MarketAndExchangeLookups)
{
    CMarketInfo tw, hk;
    tw.m_strCode = "TW";
    tw.m_strId = "01";
    tw.m_strName = "Taiwan";
    hk.m_strCode = "HK";
    hk.m_strId = "02";
    hk.m_strName = "Hong Kong";
    // The array holds bare pointers to the two local objects, which must outlive the lookups.
    CArray<CMarketInfo*, CMarketInfo*> markets;
    markets.Add(&tw);
    markets.Add(&hk);
    const struct
    {
        const char* pszText;
        BOOL bBySuffix;
        BOOL bFound;
        const char* pszName;
    } cases[] = {{"0700.hk", TRUE, TRUE, "Hong Kong"}, {"0700", TRUE, FALSE, ""}, {"02", FALSE, TRUE, "Hong Kong"},
                 {"TW", FALSE, FALSE, ""}, {"1.tw", TRUE, TRUE, "Taiwan"}};
    for (const auto& c : cases)
    {
        // A start value that is no market name shows that a failed lookup empties the string
        // instead of leaving it alone.
        CString strName = "old";
        EXPECT_EQ(c.bFound, ViewLookupMarketName(strName, c.pszText, c.bBySuffix, markets)) << c.pszText;
        EXPECT_STREQ(c.pszName, strName) << c.pszText;
    }
    CExchangeInfo nyse;
    nyse.m_strCode = "N";
    nyse.m_strName = "NYSE";
    CArray<CExchangeInfo*, CExchangeInfo*> exchanges;
    exchanges.Add(&nyse);
    CString strName = "old";
    EXPECT_TRUE(ViewLookupExchangeName(strName, "IBM.n", exchanges));
    EXPECT_STREQ("NYSE", strName);
    EXPECT_FALSE(ViewLookupExchangeName(strName, "IBM", exchanges));
    EXPECT_STREQ("", strName);
}

TEST(ViewHelpers, TradeTypeComboHoldsFourKindsWithTheirCodes)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 200, 200), NULL, 0));
    CComboBox combo;
    // The combo has no window yet, and filling it must return FALSE.
    EXPECT_FALSE(FillTradeTypeCombo(&combo, TRUE));
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &parent, 1));
    // An entry that must vanish: the fill replaces the content, or the count of four would fail
    // here and again in the second round.
    combo.AddString("stale");
    // Text i belongs to code i, which is stored as item data. The codes do not follow the list
    // position, so a selection must be read through its item data. The first entry, all trades, is
    // preselected.
    const struct
    {
        BOOL bSecurities;
        const wchar_t* texts[4];
        int codes[4];
    } cases[] = {{TRUE, {L"全部交易", L"普通交易", L"盤後交易", L"零股交易"}, {4, 0, 2, 1}},
                 {FALSE, {L"全部交易", L"期貨交易", L"選擇權交易", L"選擇權複式"}, {7, 5, 6, 8}}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(FillTradeTypeCombo(&combo, c.bSecurities));
        ASSERT_EQ(4, combo.GetCount());
        EXPECT_EQ(0, combo.GetCurSel());
        for (int i = 0; i < 4; ++i)
        {
            CString strText;
            combo.GetLBText(i, strText);
            EXPECT_STREQ(Big5(c.texts[i]), strText);
            EXPECT_EQ((DWORD_PTR)c.codes[i], combo.GetItemData(i));
        }
    }
    parent.DestroyWindow();
}

TEST(ViewHelpers, FolderPaths)
{
    char szTemp[MAX_PATH] = {0};
    ::GetTempPathA(MAX_PATH, szTemp);
    // GetTempPathA returns the path with a backslash at its end, so that form has to be accepted.
    EXPECT_TRUE(IsFolderPath(szTemp));
    EXPECT_FALSE(IsFolderPath(CString(szTemp) + "no-such-folder-h77"));
    EXPECT_FALSE(IsFolderPath(""));
}

} // namespace
