// The related-products (18) and comparison (19) windows over the relations of the history
// stand-in served in this process and quotes of the scripted feed: the grid and its columns,
// keys, clicks and the wheel, live rows, the width timer and the automatic width switch.
#include "AppGlobals.h"
#include "TickBARowList.h"
#include "TickDataStage.h"
#include "QuoteDataMgr.h"
#include "QuoteRowModel.h"
#include "StockList.h"
#include "TickDerivedWnd.h"
#include "TickPageScene.h"
#include "TickQuoteTestScene.h"
#include "PaneHost.h"
#include "TrackedMenus.h"
#include "ovStock.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The feed's symbols of 1101.TW's relations: previous close 590, a quote header each.
const char* const kSymbols[] = {"1101.TW", "0050.TW", "2330.TW", "2317.TW", "TSE.TW", "OTC.TW"};

template <class W>
struct Related;
template <>
struct Related<CTickDerivedWnd>
{
    static std::vector<std::string> Ids() { return {"0050.TW", "2330.TW", "2317.TW", "TSE.TW"}; }
    static int Columns() { return 8; }
    static UINT ScrollId() { return 9109; }
};
template <>
struct Related<CTickCompareWnd>
{
    static std::vector<std::string> Ids() { return {"TSE.TW", "0050.TW", "OTC.TW", "2317.TW"}; }
    static int Columns() { return 7; }
    static UINT ScrollId() { return 9108; }
};

template <class W>
class RelatedWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovStockSetFeed(&feed);
        for (const char* id : kSymbols)
            AddTickSymbol(feed, id, 1);
        feed.infoData[9] = "1101.TW,0050.TW,1.75\n1101.TW,2330.TW,0.33,extra\n1101.TW,TSE.TW,\n";
        ASSERT_TRUE(stage.Start());
    }
    void TearDown() override
    {
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        scene.Destroy();
        stage.Stop();
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
    }
    // The window over the symbol's relations, cx x cy, shown.
    void Open(const char* id, int cx, int cy)
    {
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        pane.pKey = &key;
        pane.mode.SetFontSize(12);
        // The pane fills the first cell of the scene: it holds the window whole.
        ASSERT_TRUE(scene.Create(pane, 2 * cx + 8, cy + 8));
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&pane, 17));
        wnd.MoveWindow(0, 0, cx, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
    }
    // A window showing two rows of the four.
    void OpenTwoRows()
    {
        Open("1101.TW", 400, 200);
        const int h = wnd.GetGrid().GetHeaderHeight() + 2 * wnd.GetGrid().GetRowHeight() + 2;
        wnd.MoveWindow(0, 0, 400, h);
        ASSERT_EQ(2, wnd.GetGrid().GetVisibleRowCount(0));
    }
    std::vector<std::string> ListIds()
    {
        std::vector<std::string> v;
        for (int i = 0; wnd.GetList() != NULL && i < wnd.GetList()->GetCount(); ++i)
        {
            CString s;
            wnd.GetList()->GetSymbolIDString(i, s, FALSE);
            v.push_back((LPCSTR)s);
        }
        return v;
    }
    std::string Painted()
    {
        char sz[4096] = "";
        wnd.GetGrid().UpdateWindow();
        wnd.GetGrid().SendMessage(WM_GETTEXT, sizeof(sz), (LPARAM)sz);
        return sz;
    }
    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CTickDataStage stage;
    CStockKey key;
    CTestTickPane pane;
    CTickPageScene scene;
    W wnd;
};

using RelatedWindows = ::testing::Types<CTickDerivedWnd, CTickCompareWnd>;
TYPED_TEST_SUITE(RelatedWindowTest, RelatedWindows);

TYPED_TEST(RelatedWindowTest, TheRelationsFillTheGridWithTheWindowsColumns)
{
    this->Open("1101.TW", 600, 300);
    EXPECT_EQ(Related<TypeParam>::Ids(), this->ListIds());
    CRelatedQuoteList& grid = this->wnd.GetGrid();
    EXPECT_EQ(5566, grid.GetDlgCtrlID());
    ASSERT_EQ(Related<TypeParam>::Columns(), grid.GetColumnCount());
    GridColumn column;
    ASSERT_TRUE(grid.GetColumnInfo(0, &column));
    EXPECT_STREQ("商品", column.strTitle);
    ASSERT_TRUE(grid.GetColumnInfo(Related<TypeParam>::Columns() - 1, &column));
    EXPECT_STREQ("總量", column.strTitle);
    EXPECT_EQ(4, grid.GetRowCount());
    EXPECT_TRUE(this->wnd.IsLoaded());
    // Every relation names a symbol of the feed: each row has its stock object.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(this->wnd.GetList()->GetStockKey(i) != NULL) << Related<TypeParam>::Ids()[i];
    // All rows fit: no scroll bar, and the columns share the window's width exactly.
    EXPECT_FALSE(this->wnd.GetScrollBar().IsWindowVisible());
    EXPECT_EQ(Related<TypeParam>::ScrollId(), (UINT)this->wnd.GetScrollBar().GetDlgCtrlID());
    int nSum = 0;
    for (int w : this->wnd.GetColumnWidths())
        nSum += w;
    EXPECT_EQ(600, nSum);
    // The derived products' relative prices to the pane's symbol: the info entry's third text,
    // "--" without an entry or with an empty one.
    if (std::is_same<TypeParam, CTickDerivedWnd>::value)
    {
        const char* expected[] = {"1.75", "--", "--", "--"};
        for (int i = 0; i < 4; ++i)
            EXPECT_STREQ(expected[i], grid.GetExtraText(i)) << i;
        EXPECT_EQ(121, grid.GetFieldID(5));
    }
    else
        EXPECT_EQ(51, grid.GetFieldID(5));
    // One painted line a row.
    const std::string text = this->Painted();
    EXPECT_EQ(4, std::count(text.begin(), text.end(), '\n')) << text;
    EXPECT_EQ(0u, text.find("0\t")) << text;
}

TYPED_TEST(RelatedWindowTest, ASymbolWithoutRelationsShowsAnEmptyGridAndNoScrollBar)
{
    this->Open("0050.TW", 300, 60);
    EXPECT_TRUE(this->wnd.GetList() == NULL || this->wnd.GetList()->GetCount() == 0);
    EXPECT_EQ(0, this->wnd.GetGrid().GetRowCount());
    EXPECT_EQ(0, this->wnd.GetGrid().GetFilledRowCount());
    EXPECT_FALSE(this->wnd.GetScrollBar().IsWindowVisible());
    EXPECT_EQ("", this->Painted());
    // Keys and notifications find nothing to do.
    this->wnd.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(this->scene.page.symbols.empty());
}

TYPED_TEST(RelatedWindowTest, DownOnTheLastShownRowScrollsOneRowAndSendsTheSymbolAClickDoesNot)
{
    this->OpenTwoRows();
    const std::vector<std::string> ids = Related<TypeParam>::Ids();
    EXPECT_TRUE(this->wnd.GetScrollBar().IsWindowVisible());
    CRect rcBar;
    this->wnd.GetScrollBar().GetWindowRect(&rcBar);
    this->wnd.ScreenToClient(&rcBar);
    EXPECT_EQ(CRect(384, 0, 400, rcBar.bottom), rcBar);

    // Down to the second row: no scrolling; then past it: one row down.
    this->wnd.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(0, this->wnd.GetTopRow());
    EXPECT_EQ(1, this->wnd.GetGrid().GetSelectedRow());
    this->wnd.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(1, this->wnd.GetTopRow());
    EXPECT_EQ(2, this->wnd.GetSelectedRow());
    EXPECT_EQ(1, this->wnd.GetGrid().GetSelectedRow()) << "still the last shown row";
    EXPECT_EQ(1, this->wnd.GetScrollBar().GetScrollPos());
    ASSERT_EQ(2u, this->scene.page.symbols.size());
    EXPECT_STREQ(ids[2].c_str(), this->scene.page.symbols[1].first);
    EXPECT_FALSE(this->scene.page.symbols[1].second);

    // A click on the first shown row selects it without telling the page.
    RECT rc;
    ASSERT_TRUE(this->wnd.GetGrid().GetRowRect(0, &rc));
    this->wnd.GetGrid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, rc.top + 2));
    this->wnd.GetGrid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, rc.top + 2));
    EXPECT_EQ(1, this->wnd.GetSelectedRow());
    EXPECT_EQ(0, this->wnd.GetGrid().GetSelectedRow());
    EXPECT_EQ(2u, this->scene.page.symbols.size());

    // Enter sends the selected symbol with the open flag.
    this->wnd.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(3u, this->scene.page.symbols.size());
    EXPECT_STREQ(ids[1].c_str(), this->scene.page.symbols[2].first);
    EXPECT_TRUE(this->scene.page.symbols[2].second);

    // Up on the first shown row scrolls back up.
    this->wnd.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(0, this->wnd.GetTopRow());
    EXPECT_EQ(0, this->wnd.GetSelectedRow());
}

TYPED_TEST(RelatedWindowTest, TheRowUnderTheMouseIsFollowedUntilTheMouseLeavesAndItsTipNamesTheSymbol)
{
    this->Open("1101.TW", 600, 300);
    CRelatedQuoteList& grid = this->wnd.GetGrid();
    EXPECT_TRUE(grid.IsHoverTimerOn());
    RECT rc;
    ASSERT_TRUE(grid.GetRowRect(1, &rc));
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, rc.top + 2));
    EXPECT_EQ(1, grid.GetHotRow());
    // No tip while the row's quote is not valid; then nine lines, the code among them.
    ASSERT_NE(nullptr, this->wnd.GetList()->GetStockKey(1));
    if (!this->wnd.GetList()->GetStockKey(1)->IsQuoteValid())
        EXPECT_TRUE(grid.GetRowTip(1).IsEmpty());
    this->wnd.GetList()->GetStockKey(1)->UpdateQuote();
    ASSERT_TRUE(this->wnd.GetList()->GetStockKey(1)->IsQuoteValid());
    const CString strTip = grid.GetRowTip(1);
    EXPECT_NE(-1, strTip.Find(Related<TypeParam>::Ids()[1].c_str())) << (LPCSTR)strTip;
    EXPECT_TRUE(grid.GetRowTip(4).IsEmpty()) << "no fifth row";
    grid.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(-1, grid.GetHotRow());
    // The hover timer ends a hot row once the cursor is elsewhere.
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, rc.top + 2));
    ASSERT_EQ(1, grid.GetHotRow());
    ::SetCursorPos(3000, 3000);
    grid.SendMessage(WM_TIMER, CTickHoverGridWnd::HoverTimer, 0);
    EXPECT_EQ(-1, grid.GetHotRow());
    // Below the rows nothing is hot.
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, 290));
    EXPECT_EQ(-1, grid.GetHotRow());
    this->wnd.EnableHoverTimer(FALSE);
    EXPECT_FALSE(grid.IsHoverTimerOn());
}

TYPED_TEST(RelatedWindowTest, TheWheelPagesByWholeNotchesOnly)
{
    this->OpenTwoRows();
    const struct
    {
        short delta;
        int top;
    } steps[] = {{60, 0}, {-240, 2}, {-120, 2}, {120, 0}, {-60, 0}};
    for (const auto& s : steps)
    {
        // The window's own wheel (the grid turns its wheel into line scrolls, below).
        this->wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)s.delta), MAKELPARAM(10, 10));
        EXPECT_EQ(s.top, this->wnd.GetTopRow()) << s.delta;
    }
    // Page Down reaches the last page, Page Up the first.
    this->wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(2, this->wnd.GetTopRow());
    EXPECT_EQ(2, this->wnd.GetSelectedRow());
    this->wnd.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(0, this->wnd.GetTopRow());
    EXPECT_EQ(0, this->wnd.GetSelectedRow());
}

// Live quotes reach the rows through the peer (PaneFeedTest); here the grid's part: a changed row
// is repainted only while it is shown, an unchanged one not at all.
TYPED_TEST(RelatedWindowTest, AChangedRowIsRepaintedOnlyWhileItIsShown)
{
    this->OpenTwoRows();
    CRelatedQuoteList& grid = this->wnd.GetGrid();
    CQuoteRowModel* pModel = this->wnd.GetRowModel();
    ASSERT_TRUE(pModel != NULL);
    ASSERT_EQ(4, pModel->GetRowCount());
    pModel->SetRowChanged(1, FALSE);
    EXPECT_FALSE(grid.RedrawItem(1, TRUE)) << "nothing changed";
    pModel->SetRowChanged(1, TRUE);
    EXPECT_TRUE(grid.RedrawItem(1, TRUE));
    pModel->SetRowChanged(3, TRUE);
    EXPECT_FALSE(grid.RedrawItem(3, TRUE)) << "row 3 is not shown";
    // Scrolled down, row 3 is shown and row 0 no longer.
    this->wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    ASSERT_EQ(2, this->wnd.GetTopRow());
    pModel = this->wnd.GetRowModel();
    pModel->SetRowChanged(3, TRUE);
    pModel->SetRowChanged(0, TRUE);
    EXPECT_TRUE(grid.RedrawItem(3, TRUE));
    EXPECT_FALSE(grid.RedrawItem(0, TRUE));
}

TYPED_TEST(RelatedWindowTest, TheTimerChecksWidthsEveryThirdTickAndTheWidthSwitchAsksForALayout)
{
    this->Open("1101.TW", 600, 300);
    EXPECT_EQ(2, this->wnd.GetTimerCount());
    EXPECT_TRUE(this->wnd.IsDirty());
    this->wnd.SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(3, this->wnd.GetTimerCount());
    EXPECT_FALSE(this->wnd.IsDirty()) << "the first tick after a reset checks";
    // The switch of automatic column widths (event 3, message type 18) marks a relayout; other
    // types do nothing.
    std::vector<BYTE> record(128, 0);
    INT32 nType = 17;
    memcpy(&record[72], &nType, 4);
    this->wnd.SendMessage(0x46E, 3, (LPARAM)record.data());
    EXPECT_FALSE(this->wnd.IsDirty());
    nType = 18;
    memcpy(&record[72], &nType, 4);
    this->wnd.SendMessage(0x46E, 2, (LPARAM)record.data());
    EXPECT_FALSE(this->wnd.IsDirty()) << "another event";
    this->wnd.SendMessage(0x46E, 3, (LPARAM)record.data());
    EXPECT_TRUE(this->wnd.IsDirty());
    ASSERT_TRUE(this->wnd.GetWidthCache() != NULL);
    EXPECT_TRUE(this->wnd.GetWidthCache()->IsRelayout());
    // Two ticks pass without a check, the third lays out again.
    this->wnd.SendMessage(WM_TIMER, 1, 0);
    this->wnd.SendMessage(WM_TIMER, 1, 0);
    EXPECT_TRUE(this->wnd.IsDirty());
    this->wnd.SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(6, this->wnd.GetTimerCount());
    EXPECT_FALSE(this->wnd.IsDirty());
    EXPECT_FALSE(this->wnd.GetWidthCache()->IsRelayout());
}

// A row without a stock object below a row that traded at a wide price: the price column keeps
// the wide price's width. Every relation of the history has its stock object, so the row of
// 2317.TW gives its own up, as a relation naming a symbol unknown to the market data would lack it.
TYPED_TEST(RelatedWindowTest, ARowWithoutAStockObjectKeepsTheWiderRowsAboveItsColumnWidths)
{
    this->feed.Add("0050.TW", 1, 1, TradeTick(9 * 3600, 1234567, 5, '2'));
    this->Open("1101.TW", 600, 300);
    const std::vector<std::string> ids = this->ListIds();
    const int nWide = (int)(std::find(ids.begin(), ids.end(), "0050.TW") - ids.begin());
    const int nBare = (int)(std::find(ids.begin(), ids.end(), "2317.TW") - ids.begin());
    ASSERT_LT(nWide, nBare);
    ASSERT_LT(nBare, (int)ids.size());
    this->wnd.GetList()->GetItem(nBare)->DropStockKey();
    ASSERT_TRUE(this->wnd.GetList()->GetStockKey(nBare) == NULL);
    CStockKey* pWideKey = this->wnd.GetList()->GetStockKey(nWide);
    ASSERT_TRUE(pWideKey != NULL);
    pWideKey->UpdateQuote();
    this->wnd.MoveWindow(0, 0, 601, 300);
    CQuoteRowModel* pModel = this->wnd.GetRowModel();
    ASSERT_TRUE(pModel != NULL);
    CString strPrice;
    pModel->GetCellTextAt(nWide, 48, strPrice);
    ASSERT_STREQ("12345.67", strPrice);
    CRelatedQuoteList& grid = this->wnd.GetGrid();
    const int nPriceColumn = 2;
    ASSERT_EQ(48, grid.GetFieldID(nPriceColumn));
    EXPECT_GE(this->wnd.GetColumnWidths()[nPriceColumn], grid.GetTextWidth(48, strPrice));
    // A wider trade later: the next layout measures it.
    this->feed.Add("0050.TW", 1, 1, TradeTick(9 * 3600 + 60, 123456789, 5, '2'));
    pWideKey->UpdateQuote();
    this->wnd.MoveWindow(0, 0, 602, 300);
    pModel = this->wnd.GetRowModel();
    pModel->GetCellTextAt(nWide, 48, strPrice);
    ASSERT_STREQ("1234567.89", strPrice);
    EXPECT_GE(this->wnd.GetColumnWidths()[nPriceColumn], grid.GetTextWidth(48, strPrice));
    EXPECT_TRUE(this->wnd.GetList()->GetStockKey(nBare) == NULL) << "the layouts kept the bare row";
}

// The width cache holds the widest text as the grid draws it: a name longer in bytes but
// narrower drawn does not take the place of a wider one, and a wider one with fewer bytes does.
TYPED_TEST(RelatedWindowTest, TheWidthCacheKeepsTheWidestTextAsDrawn)
{
    this->Open("1101.TW", 600, 300);
    CTickBARowList* pCache = this->wnd.GetWidthCache();
    ASSERT_TRUE(pCache != NULL);
    CRelatedQuoteList& grid = this->wnd.GetGrid();
    const CString strNarrow("ilil.ilil"), strWide("台積電");
    ASSERT_GT(strNarrow.GetLength(), strWide.GetLength());
    ASSERT_LT(grid.GetTextWidth(2, strNarrow), grid.GetTextWidth(2, strWide));
    const struct
    {
        const CString* pFirst;
        const CString* pThen;
        BOOL bKept;
    } cases[] = {{&strWide, &strNarrow, FALSE}, {&strNarrow, &strWide, TRUE}};
    for (const auto& c : cases)
    {
        pCache->Reset();
        ASSERT_TRUE(pCache->Widen(2, *c.pFirst));
        pCache->SetWider(FALSE);
        EXPECT_EQ(c.bKept, pCache->Widen(2, *c.pThen)) << (LPCSTR)*c.pThen;
        EXPECT_EQ(c.bKept, pCache->IsWider()) << (LPCSTR)*c.pThen;
        CString strHeld;
        ASSERT_TRUE(pCache->Lookup(2, strHeld));
        EXPECT_STREQ(strWide, strHeld);
    }
}


// The name link of the quote list: resting on a name underlines it; a click on it links the
// symbol (0), a double click (1), in layout 6 the Hong Kong page opens it; elsewhere nothing.
TYPED_TEST(RelatedWindowTest, AHoveredNameIsUnderlinedAndItsClickLinksTheSymbol)
{
    this->Open("1101.TW", 600, 300);
    CRelatedQuoteList& grid = this->wnd.GetGrid();
    const std::vector<std::string> ids = Related<TypeParam>::Ids();
    const CRect rcName = grid.GetNameRect(1, 0);
    ASSERT_GT(rcName.Width(), 4);
    RECT rcRow;
    ASSERT_TRUE(grid.GetRowRect(1, &rcRow));
    RECT rcPrice;
    ASSERT_TRUE(grid.GetCellRect(1, 2, &rcPrice));
    const CPoint ptName(rcName.left + 2, rcName.top + 3);
    const CPoint ptPrice(rcPrice.left + 3, rcPrice.top + 3);
    const LPARAM lName = MAKELPARAM(ptName.x, ptName.y), lPrice = MAKELPARAM(ptPrice.x, ptPrice.y);
    auto underline = [&]() {
        // The pixels of the line along the bottom of the name cell, from the name's left.
        CClientDC screen(&grid);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CRect rc;
        grid.GetClientRect(&rc);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
        CBitmap* pOld = dc.SelectObject(&bmp);
        grid.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.m_hDC, PRF_CLIENT);
        int nSame = 0;
        const COLORREF crBack = dc.GetPixel(rcName.left + 1, rcRow.bottom - 3);
        for (int x = rcName.left; x < rcName.right; ++x)
            nSame += dc.GetPixel(x, rcRow.bottom - 2) != crBack ? 1 : 0;
        dc.SelectObject(pOld);
        return nSame;
    };
    const int nBefore = underline();
    EXPECT_LT(nBefore, rcName.Width() / 2);

    // A click on a name not hovered, and on a price, links nothing.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lName);
    grid.SendMessage(WM_LBUTTONUP, 0, lName);
    EXPECT_TRUE(this->scene.page.symbols.empty());
    grid.SendMessage(WM_MOUSEMOVE, 0, lPrice);
    EXPECT_EQ(-1, grid.GetHotRow()) << "only the name is a link";
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPrice);
    grid.SendMessage(WM_LBUTTONUP, 0, lPrice);
    EXPECT_TRUE(this->scene.page.symbols.empty());

    // Hovered: underlined along the name, then a click and a double click link it.
    grid.SendMessage(WM_MOUSEMOVE, 0, lName);
    ASSERT_EQ(1, grid.GetHotRow());
    EXPECT_EQ(1, grid.GetHoverItem());
    EXPECT_GE(underline(), nBefore + rcName.Width() - 2) << "the name is underlined";
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lName);
    grid.SendMessage(WM_LBUTTONUP, 0, lName);
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, lName);
    ASSERT_EQ(2u, this->scene.page.symbols.size());
    EXPECT_STREQ(ids[1].c_str(), this->scene.page.symbols[0].first);
    EXPECT_FALSE(this->scene.page.symbols[0].second);
    EXPECT_STREQ(ids[1].c_str(), this->scene.page.symbols[1].first);
    EXPECT_TRUE(this->scene.page.symbols[1].second);
    EXPECT_EQ(1, this->wnd.GetGrid().GetSelectedRow()) << "the grid's own click handling follows";
    CString strLast;
    grid.GetLastHoverSymbol(strLast);
    EXPECT_STREQ(ids[1].c_str(), strLast);

    // In layout 6 the symbol goes to the Hong Kong page instead.
    this->pane.mode.SetTemporaryLayout(6);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lName);
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, lName);
    EXPECT_EQ(2u, this->scene.page.symbols.size());
    ASSERT_EQ(2u, this->pane.hkSymbols.size());
    EXPECT_EQ(std::make_pair(ids[1], 0), this->pane.hkSymbols[0]);
    EXPECT_EQ(std::make_pair(ids[1], 1), this->pane.hkSymbols[1]);
    this->pane.mode.SetTemporaryLayout(0);

    // Leaving the window clears the underline.
    grid.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(-1, grid.GetHotRow());
    EXPECT_LT(underline(), rcName.Width() / 2) << "no line (the selected row's frame aside)";
}

TYPED_TEST(RelatedWindowTest, TheTipIsNineLabelledLinesAndTheWheelScrollsTheParentByLines)
{
    this->OpenTwoRows();
    CRelatedQuoteList& grid = this->wnd.GetGrid();
    CStockKey* pKey = this->wnd.GetList()->GetStockKey(0);
    ASSERT_NE(nullptr, pKey);
    pKey->UpdateQuote();
    const CString strTip = grid.GetRowTip(0);
    std::vector<std::string> lines;
    for (int nStart = 0, nEnd; (nEnd = strTip.Find("\r\n", nStart)) >= 0; nStart = nEnd + 2)
        lines.push_back((LPCSTR)strTip.Mid(nStart, nEnd - nStart));
    ASSERT_EQ(9u, lines.size()) << (LPCSTR)strTip;
    EXPECT_EQ(strTip.GetLength(), strTip.ReverseFind('\n') + 1) << "every line ends with CR LF";
    const char* labels[9] = {"商品代碼", "商品名稱", "日期　　", "時間　　", "現價　　",
                             "漲跌　　", "漲跌幅　", "最高　　", "最低　　"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(0u, lines[i].find(std::string(CString(labels[i])) + " \xa1\x47 ")) << i << lines[i];
    EXPECT_EQ(std::string(CString(labels[0])) + " \xa1\x47 " + Related<TypeParam>::Ids()[0], lines[0]);

    // Towards the user a line down, away a line up: the window scrolls one row.
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), MAKELPARAM(10, 10));
    EXPECT_EQ(1, this->wnd.GetTopRow());
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)120), MAKELPARAM(10, 10));
    EXPECT_EQ(0, this->wnd.GetTopRow());
}

TYPED_TEST(RelatedWindowTest, TheHighlightTimerClearsExpiredHighlightsOfTheShownRows)
{
    this->OpenTwoRows();
    CRelatedQuoteList& grid = this->wnd.GetGrid();
    CQuoteRowModel* pModel = this->wnd.GetRowModel();
    ASSERT_NE(nullptr, pModel);
    for (int i : {0, 1, 3})
    {
        CQuoteRow* pRow = pModel->FindRow(i);
        ASSERT_NE(nullptr, pRow);
        ASSERT_FALSE(pRow->m_cells.empty());
        pRow->m_cells[0].m_bChanged = TRUE;
        pRow->m_cells[0].m_nChangeTime = 1000;
    }
    pModel->FindRow(1)->m_cells[0].m_nChangeTime = 2000;
    grid.ClearExpiredHighlights(1001);
    EXPECT_FALSE(pModel->FindRow(0)->m_cells[0].m_bChanged) << "a second old: over";
    EXPECT_TRUE(pModel->FindRow(1)->m_cells[0].m_bChanged) << "not yet";
    EXPECT_TRUE(pModel->FindRow(3)->m_cells[0].m_bChanged) << "not shown";
    // Timer 1 runs the same with the current time.
    grid.SendMessage(WM_TIMER, CTickHoverGridWnd::HoverTimer, 0);
    EXPECT_FALSE(pModel->FindRow(1)->m_cells[0].m_bChanged);
    EXPECT_TRUE(pModel->FindRow(3)->m_cells[0].m_bChanged);
    // A new size takes every highlight off the shown rows at once.
    pModel->FindRow(0)->m_cells[0].m_bChanged = TRUE;
    pModel->FindRow(0)->m_cells[0].m_nChangeTime = INT32_MAX - 1;
    RECT rc;
    grid.GetWindowRect(&rc);
    grid.SetWindowPos(NULL, 0, 0, rc.right - rc.left - 1, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(pModel->FindRow(0)->m_cells[0].m_bChanged);
}

TEST(RelatedQuoteListTitles, TitleSet2HasSevenTitlesAndAnEighthColumnGetsAnEmptyOne)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 400, 200), NULL, 0));
    CRelatedQuoteList list;
    ASSERT_EQ(0, list.CreateList(&parent, CRect(0, 0, 400, 200), 5566, 8));
    const std::vector<int> widths(8, 40);
    const struct { int set; const char* last; const char* seventh; } cases[] = {
        {1, "總量", "單量"}, {2, "", "總量"}, {3, "", ""}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(list.AddColumns(widths, c.set));
        GridColumn column;
        ASSERT_TRUE(list.GetColumnInfo(7, &column));
        EXPECT_STREQ(CString(c.last), column.strTitle) << c.set;
        ASSERT_TRUE(list.GetColumnInfo(6, &column));
        EXPECT_STREQ(CString(c.seventh), column.strTitle) << c.set;
    }
    parent.DestroyWindow();
}


// A top window serving the symbol menu: one item 9001, each request and context text recorded.
class CMenuHostWnd : public CWnd, public IPaneHost
{
public:
    std::vector<std::string> requests;
    std::vector<std::string> contexts;
    BOOL IsSyncShown() const override { return FALSE; }
    void SetSyncShown(BOOL) override {}
    BOOL IsFullScreenNoBar() const override { return FALSE; }
    void HideInspectBar(int) override {}
    void UpdateControlBars(int, CSymbolListRef*) override {}
    void RouteSymbol(LPCTSTR, int) override {}
    void OpenSystemPage(LPCTSTR, int, int) override {}
    CToolMgr* GetToolMgr() override { return nullptr; }
    void SetSymbolContextText(LPCTSTR pszText) override { contexts.push_back(pszText != nullptr ? pszText : ""); }
    CMenu* CreateSymbolMenu(int, int, LPCTSTR pszSymbol) override
    {
        requests.push_back(pszSymbol != nullptr ? pszSymbol : "");
        CMenu* pMenu = new CMenu;
        pMenu->CreatePopupMenu();
        pMenu->AppendMenu(MF_STRING, 9001, "Trend");
        return pMenu;
    }
};

TYPED_TEST(RelatedWindowTest, ARightClickOnTheHoveredNameShowsTheSymbolMenuWith6118)
{
    this->Open("1101.TW", 600, 300);
    // The scene under a top window that serves the symbol menu.
    CMenuHostWnd top;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 400), NULL, 0));
    ::SetWindowLongPtr(this->scene.host.m_hWnd, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    ::SetParent(this->scene.host.m_hWnd, top.m_hWnd);
    ASSERT_EQ(&top, GetPaneHostWnd(&this->wnd.GetGrid()));
    CRelatedQuoteList& grid = this->wnd.GetGrid();
    const std::vector<std::string> ids = Related<TypeParam>::Ids();
    const CRect rcName = grid.GetNameRect(1, 0);
    RECT rcPrice;
    ASSERT_TRUE(grid.GetCellRect(1, 2, &rcPrice));
    auto rightClick = [&](CPoint pt) {
        grid.ClientToScreen(&pt);
        grid.SendMessage(WM_CONTEXTMENU, (WPARAM)grid.m_hWnd, MAKELPARAM(pt.x, pt.y));
    };
    CTrackedMenus tracked(top.m_hWnd);
    // Not hovered, or on a price: no menu.
    rightClick(CPoint(rcName.left + 2, rcName.top + 3));
    rightClick(CPoint(rcPrice.left + 3, rcPrice.top + 3));
    EXPECT_TRUE(top.requests.empty());
    EXPECT_TRUE(tracked.menus.empty());
    // Hovered: the frame's menu of the symbol with 6118 appended; the context text emptied after.
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcName.left + 2, rcName.top + 3));
    ASSERT_EQ(1, grid.GetHotRow());
    rightClick(CPoint(rcName.left + 2, rcName.top + 3));
    ASSERT_EQ(1u, top.requests.size());
    EXPECT_EQ(ids[1], top.requests[0]);
    ASSERT_EQ(1u, tracked.menus.size());
    EXPECT_TRUE(CTrackedMenus::Has(tracked.First(), 9001));
    EXPECT_TRUE(CTrackedMenus::Has(tracked.First(), 6118));
    ASSERT_FALSE(top.contexts.empty());
    EXPECT_EQ("", top.contexts.back());
    ::SetParent(this->scene.host.m_hWnd, NULL);
    ::SetWindowLongPtr(this->scene.host.m_hWnd, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    top.DestroyWindow();
}

} // namespace
