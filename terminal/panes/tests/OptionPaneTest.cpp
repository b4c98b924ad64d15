// The option chain pane on the history data's option class "TXO" through the real chain (feed
// peer playing the contracts, market-data object, manager, quote-data manager): tables, layout,
// header marks, live cells and their marks, settings, and the pane's own controls.
#include "PaneFeedStage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "AppContext.h"
#include "DibCanvas.h"
#include "FieldColor.h"
#include "Lookups.h"
#include "OptionModeData.h"
#include "OptionModeSheet.h"
#include "OptionPaneWnd.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "StockList.h"
#include "SysParam.h"
#include "FontMgr.h"
#include "TestPump.h"
#include "Utility.h"
#include "ovStock.h"
#include "ovSymbol.h"

namespace {

const char kOptionKey[] = "panes:0001:SESS41:9";

CColorSet g_optionColors;
CColorSet* LookUpOptionColors(CWnd*)
{
    return &g_optionColors;
}

// A main frame that gives a symbol menu, records every menu tracked over it (its command ids)
// and closes it, and records the commands posted to it.
class COptionMenuHost : public CTestMainFrame
{
public:
    std::vector<std::vector<UINT>> tracked;
    std::vector<UINT> posted;
    std::vector<int> symbolMenuTypes;

    CMenu* CreateSymbolMenu(int nType, int, LPCTSTR) override
    {
        symbolMenuTypes.push_back(nType);
        CMenu* pMenu = new CMenu;
        pMenu->CreatePopupMenu();
        pMenu->AppendMenu(MF_STRING, 9001, "\xA8\xAB\xB6\xD5\xB9\xCF");
        return pMenu;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITMENUPOPUP && HIWORD(lParam) == FALSE && !m_bInMenu)
        {
            HMENU hMenu = (HMENU)wParam;
            std::vector<UINT> ids;
            for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
                ids.push_back(::GetMenuItemID(hMenu, i));
            tracked.push_back(ids);
            m_bInMenu = TRUE;
        }
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU)
        {
            ::PostMessage((HWND)lParam, WM_KEYDOWN, VK_ESCAPE, 0);
            ::PostMessage((HWND)lParam, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        if (message == WM_EXITMENULOOP)
            m_bInMenu = FALSE;
        if (message == WM_COMMAND && lParam == 0)
            posted.push_back(LOWORD(wParam));
        return CTestMainFrame::WindowProc(message, wParam, lParam);
    }
    BOOL m_bInMenu = FALSE;
};

class OptionPaneTest : public ::testing::Test
{
protected:
    CPaneFeedStage stage;
    COptionMenuHost host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    COptionPaneWnd* pane = nullptr;
    COptionModeData* mode = nullptr;

    void SetUp() override
    {
        LoadPaneModeNames();
        FillDistinctColors(g_optionColors);
        SetFrameColorSetLookup(LookUpOptionColors);
        SetAppContext(&app);
        ASSERT_TRUE(stage.Start(kOptionKey, {"--option-symbols"})) << stage.Error();
        ASSERT_TRUE(host.CreateHost(900, 400));
    }
    void TearDown() override
    {
        if (view.m_hWnd != NULL)
            view.DestroyWindow();
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        stage.Stop();
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
    }
    // A page of one option cell on "TXO"; the mode data may be set up before the pane opens.
    void Open(const std::function<void(COptionModeData&)>& setUp = nullptr)
    {
        MakeColumnsPage(page, 900, 400, {6});
        mode = dynamic_cast<COptionModeData*>(page.m_pPanes[0]->GetModeData(6));
        ASSERT_TRUE(mode != NULL);
        // as the page file names it: the option class
        mode->ApplyParam("TXO");
        ASSERT_EQ(CString("TXO"), mode->GetSymbolID());
        // as a page read from its file does: font size and faces set
        mode->Validate();
        if (setUp)
            setUp(*mode);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        pane = dynamic_cast<COptionPaneWnd*>(view.GetCellFrame(0)->GetPane());
        ASSERT_TRUE(pane != NULL);
    }
    std::string SelectorItems()
    {
        std::string s;
        for (int i = 0; i < pane->GetSelector().GetCount(); ++i)
        {
            CString str;
            pane->GetSelector().GetLBText(i, str);
            s += (s.empty() ? "" : " ") + std::string((LPCTSTR)str);
        }
        return s;
    }
    std::string ViewRows()
    {
        std::string s;
        const COptionView* pView = pane->GetView();
        for (int i = 0; pView != NULL && i < pView->GetRowCount(); ++i)
        {
            const COptionItem* c = pView->calls[i];
            const COptionItem* p = pView->puts[i];
            s += (s.empty() ? "" : " ") + std::string(pane->GetType() == 2 ? (LPCTSTR)c->GetMonthKey() : c->szStrike);
            if (!c->bCall || p->bCall)
                s += "?";
            if (pane->GetType() == 1 ? strcmp(c->szStrike, p->szStrike) != 0 : c->GetMonthKey() != p->GetMonthKey())
                s += "!";
        }
        return s;
    }
    // Waits until every contract of the view has its stock object with a valid quote.
    bool WaitForContractQuotes()
    {
        return PumpUntil(
            [&] {
                CStockList* pList = pane->GetContractList();
                if (pList == NULL || pList->GetCount() == 0)
                    return false;
                for (int p = 0; p < pList->GetCount(); ++p)
                {
                    CStockKey* pKey = pList->GetStockKey(p);
                    if (pKey == NULL)
                        return false;
                    pKey->UpdateQuote();
                    if (!pKey->IsQuoteValid())
                        return false;
                }
                return true;
            },
            10000);
    }
    // Two ticks of the mark timer: every mark of the visible cells runs out.
    void RunMarksOut()
    {
        pane->SendMessage(WM_TIMER, COptionPaneWnd::kMarkTimer);
        pane->SendMessage(WM_TIMER, COptionPaneWnd::kMarkTimer);
    }
    void Resize(int cx, int cy)
    {
        pane->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        PumpMessages();
    }
};

} // namespace

TEST_F(OptionPaneTest, MonthsAndStrikesOfTheClassPairCallsWithPuts)
{
    Open();
    ASSERT_TRUE(pane->GetUnderlyingList() != NULL);
    CString strUnderlying;
    pane->GetUnderlyingList()->GetSymbolIDString(0, strUnderlying);
    EXPECT_EQ(CString("TSE.TW"), strUnderlying);
    // by month: ascending keys although the relation lists the later month first
    EXPECT_EQ(1, pane->GetType());
    EXPECT_EQ("2026/12 2027/01", SelectorItems());
    EXPECT_EQ("17100 17200", ViewRows()) << "the 17000 call and the 17300 put have no partner";
    ASSERT_TRUE(pane->GetContractList() != NULL);
    EXPECT_EQ(4, pane->GetContractList()->GetCount()) << "the rows' calls, then their puts";
    CString strID;
    pane->GetContractList()->GetSymbolIDString(2, strID);
    EXPECT_EQ(CString("TXO17100X6.TF"), strID);
    EXPECT_EQ(CString("1,2026/12"), mode->GetActiveItem());

    // by strike (menu command 9152): strikes in numeric order, one row per month of the strike
    pane->SendMessage(WM_COMMAND, 9152, 0);
    EXPECT_EQ(2, pane->GetType());
    EXPECT_EQ(2, mode->GetType());
    EXPECT_EQ("17000 17100 17200 17300", SelectorItems());
    EXPECT_EQ("2027/01", ViewRows()) << "the 2026/12 17000 put has no attribute 3";
    pane->GetSelector().SetCurSel(1);
    pane->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kSelectorId, CBN_SELENDOK),
                      (LPARAM)pane->GetSelector().GetSafeHwnd());
    EXPECT_EQ("2026/12 2027/01", ViewRows());
    EXPECT_EQ(CString("2,17100"), mode->GetActiveItem());
}

TEST_F(OptionPaneTest, GridsShareTheWidthBesideTheCentreAndRowsThatDoNotFitScroll)
{
    Open();
    Resize(700, 300);
    const int w = pane->GetCentreRect().Width();
    CRect client;
    pane->GetClientRect(&client);
    EXPECT_EQ((client.Width() - 4 - w) / 2, pane->GetGridRect(0).Width());
    EXPECT_EQ(pane->GetGridRect(0).Width(), pane->GetGridRect(1).Width());
    EXPECT_FALSE(pane->GetScrollBar().IsWindowVisible()) << "two rows fit";
    // narrower than the centre: both grids 0, the centre keeps its width
    Resize(w / 2, 300);
    EXPECT_EQ(0, pane->GetGridRect(0).Width());
    EXPECT_EQ(0, pane->GetGridRect(1).Width());
    EXPECT_EQ(w, pane->GetCentreRect().Width());

    // the title band
    EXPECT_EQ(CString("\xB6\x52\xC5\x76"), LoadResText(43401));
    EXPECT_EQ(CString("\xBD\xE6\xC5\x76"), LoadResText(43402));
    Resize(700, 300);
    CDibCanvas canvas(700, 300);
    pane->Draw(canvas.DC());
    const CRect callTitle = pane->GetTitleRect(0);
    EXPECT_GT(canvas.Count(callTitle, GetSchemeColor(&g_optionColors, 211)), 0);
    EXPECT_GT(canvas.Count(pane->GetTitleRect(2), GetSchemeColor(&g_optionColors, 211)), 0);
    // a title cell narrower than "..." shows "..."; a wide one the whole text
    EXPECT_EQ(CString("..."), COptionPaneWnd::FitTitle(canvas.DC(), LoadResText(43401), 2));
    EXPECT_EQ(LoadResText(43401), COptionPaneWnd::FitTitle(canvas.DC(), LoadResText(43401), 400));
    EXPECT_GT(canvas.Count(pane->GetTitleRect(1), GetSchemeColor(&g_optionColors, 210)), 0);

    // a short pane: one row visible of two, scroll bar and rotation button shown
    pane->SendMessage(WM_COMMAND, 9151, 0);
    pane->GetSelector().SetCurSel(1); // 2027/01: three rows
    pane->SendMessage(WM_COMMAND, MAKEWPARAM(COptionPaneWnd::kSelectorId, CBN_SELENDOK),
                      (LPARAM)pane->GetSelector().GetSafeHwnd());
    ASSERT_EQ(3, pane->GetView()->GetRowCount());
    const int nHeader = pane->GetGridRect(0).top;
    CRect row;
    pane->GetGrid(0).GetRowRect(0, &row);
    const int nRowHeight = row.Height();
    Resize(700, nHeader + row.top + 2 * nRowHeight + 4);
    ASSERT_EQ(2, pane->GetVisibleRows());
    EXPECT_TRUE(pane->GetScrollBar().IsWindowVisible());
    EXPECT_TRUE(pane->GetRotateButton().IsWindowVisible());
    EXPECT_TRUE(pane->GetRotateButton().IsWindowEnabled());
    // SB_PAGEDOWN stops at the last full page
    pane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, (LPARAM)pane->GetScrollBar().GetSafeHwnd());
    EXPECT_EQ(1, pane->GetView()->nFirstRow);
    pane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, (LPARAM)pane->GetScrollBar().GetSafeHwnd());
    EXPECT_EQ(1, pane->GetView()->nFirstRow);
    EXPECT_EQ(CString("1,2027/01,1"), mode->GetScrollPosInfo());
    // a wheel delta of 60 does nothing and returns 0
    EXPECT_EQ(0, pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0));
    EXPECT_EQ(1, pane->GetView()->nFirstRow);
    EXPECT_EQ(1, pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0));
    EXPECT_EQ(0, pane->GetView()->nFirstRow);
}

TEST_F(OptionPaneTest, TheHeaderBandShowsTheUnderlyingsNameAndPriceWithItsMark)
{
    struct Case { INT32 price, settlement, pre1; const char* mark; } cases[] = {
        {17000, 0, 17000, "="}, {17000, 49, 16900, "s"}, {17000, 0, 16900, "^"}, {17000, 0, 17100, "v"},
        {0, 49, 17000, ""}, {17000, 0, (INT32)0x80000000, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.mark), COptionPaneWnd::PriceMark(c.price, c.settlement, c.pre1)) << c.price;

    Open();
    ASSERT_TRUE(PumpUntil(
        [&] {
            CStockKey* pKey = pane->GetUnderlyingList()->GetStockKey(0);
            if (pKey != NULL)
                pKey->UpdateQuote();
            return pKey != NULL && pKey->IsQuoteValid() && pKey->GetField(48) > 0;
        },
        10000));
    CString strPrice, strMark, strChange, strRatio;
    ASSERT_TRUE(pane->GetHeaderTexts(strPrice, strMark, strChange, strRatio));
    EXPECT_NE(CString("--"), strPrice);
    CStockKey* pKey = pane->GetUnderlyingList()->GetStockKey(0);
    CString strExpected;
    pKey->GetFieldString(48, strExpected, 0);
    EXPECT_EQ(strExpected, strPrice);
    CDibCanvas canvas(900, 400);
    pane->Draw(canvas.DC());
    EXPECT_GT(canvas.Count(pane->GetHeaderRect(), GetSchemeColor(&g_optionColors, 210)), 0);
}

TEST_F(OptionPaneTest, AChangeMarkLastsTwoTicksOfTheMarkTimerAndANotificationOfListKindTwoIsIgnored)
{
    Open();
    PumpMessages();
    const COptionView* pView = pane->GetView();
    ASSERT_TRUE(pView != NULL);
    ASSERT_TRUE(pane->GetContractList() != NULL);
    COptionItem* pCall = pView->calls[0];
    ASSERT_STREQ("TXO17100L6.TF", pCall->szID);
    pCall->ClearMarks();
    pCall->changed[5] = 1;
    pCall->countdown[5] = 1;
    COptionItem* pPut = pView->puts[1];
    pPut->changed[0] = 1;
    pPut->countdown[0] = 1;
    pane->SendMessage(WM_TIMER, COptionPaneWnd::kMarkTimer);
    EXPECT_EQ(1, pCall->changed[5]);
    EXPECT_EQ(0, pCall->countdown[5]);
    pane->SendMessage(WM_TIMER, COptionPaneWnd::kMarkTimer);
    EXPECT_EQ(0, pCall->changed[5]);
    EXPECT_EQ(-1, pCall->countdown[5]);
    EXPECT_EQ(0, pPut->changed[0]) << "the put side too";
    // the grids read the marks through their row records
    const std::vector<COptionRowRecord>* pRows = NULL;
    CStockList* pList = NULL;
    ASSERT_TRUE(pane->GetRowSource(COptionPaneWnd::kCallGridId, &pRows, &pList));
    ASSERT_EQ(2u, pRows->size());
    EXPECT_EQ(0, (*pRows)[0].changed[5]);
    EXPECT_EQ(pCall->nPosition, (*pRows)[0].nSymbolIndex);

    // code 13 for list kind 2 is ignored
    BYTE record[64] = {};
    record[0] = 2;
    EXPECT_EQ(0, pane->OnDataNotify(CQuoteNotice(KNN_GROUPTYPECHANGE, (LPARAM)record)));
    EXPECT_EQ(pList, pane->GetContractList());
}

TEST_F(OptionPaneTest, SelectionScrollAndSortReachTheSettingsAndComeBack)
{
    Open([](COptionModeData& m) {
        m.SetActiveItem("1,2027/01");
        m.SetScrollPosInfo("1,2027/01,1");
        CUIntArray widths;
        for (int i = 0; i < 6; ++i)
            widths.Add(70 + i);
        m.SetColumnWidths(widths);
    });
    EXPECT_EQ(1, pane->GetCurrentIndex()) << "ActiveItem 1,2027/01";
    ASSERT_TRUE(pane->GetView() != NULL);
    EXPECT_EQ(1, pane->GetView()->nFirstRow) << "ScrollPosInfo";
    CUIntArray widths;
    pane->GetGrid(0).GetColumnWidths(widths);
    ASSERT_EQ(6, widths.GetSize());
    EXPECT_EQ(72u, widths[2]) << "saved widths used";

    // a header click on the put grid: descending, saved with the side
    GridNotify nm = {};
    nm.hwndFrom = pane->GetGrid(1).GetSafeHwnd();
    nm.idFrom = COptionPaneWnd::kPutGridId;
    nm.code = 2;
    pane->SendMessage(WM_NOTIFY, GRIDN_HEADERCLICK, (LPARAM)&nm);
    EXPECT_EQ(2, mode->GetAscending());
    EXPECT_EQ(48, mode->GetSortColumn());
    EXPECT_EQ(0, mode->GetCall());
    pane->SendMessage(WM_NOTIFY, GRIDN_HEADERCLICK, (LPARAM)&nm);
    EXPECT_EQ(1, mode->GetAscending());
    // rows stay paired while sorted
    const COptionView* pView = pane->GetView();
    for (int r = 0; r < pView->GetRowCount(); ++r)
        EXPECT_STREQ(pView->calls[r]->szStrike, pView->puts[r]->szStrike);
    // a width change reaches "ColumnWidth"
    GridNotify drag = {};
    drag.hwndFrom = pane->GetGrid(0).GetSafeHwnd();
    drag.idFrom = 90;
    drag.code = 1;
    pane->SendMessage(WM_NOTIFY, GRIDN_DRAGDONE, (LPARAM)&drag);
    ASSERT_GE(mode->GetColumnWidths().GetSize(), 2);
    EXPECT_EQ(90u, mode->GetColumnWidths()[1]);
    // Scroll Lock toggles "CycleMode"
    const int nCycle = mode->GetCycleMode();
    pane->SendMessage(WM_KEYDOWN, VK_SCROLL, 0);
    EXPECT_EQ(!nCycle, mode->GetCycleMode());
}

TEST(OptionPaneControls, StepButtonsTakeTheCellsOfTheSchemeStyle)
{
    // style 2: cells 4 (left) and 5 (right), row 1 when disabled
    EXPECT_EQ(CRect(64, 0, 80, 9), COptionStepButton::GetCell(1104, 2, TRUE));
    EXPECT_EQ(CRect(80, 0, 96, 9), COptionStepButton::GetCell(1102, 2, TRUE));
    EXPECT_EQ(CRect(80, 9, 96, 18), COptionStepButton::GetCell(1103, 5, FALSE)) << "style modulo 3";
    EXPECT_EQ(CRect(0, 0, 16, 9), COptionStepButton::GetCell(1105, 0, TRUE));
    // the combo's frame: colour 52 while dropped, 50 normal, 52 hot
    EXPECT_EQ(52, COptionSelectCombo::GetFrameColorEntry(3));
    EXPECT_EQ(50, COptionSelectCombo::GetFrameColorEntry(1));
    EXPECT_EQ(52, COptionSelectCombo::GetFrameColorEntry(2));
}

TEST(OptionPaneControls, PaintedControlsInTheSchemeColours)
{
    FillDistinctColors(g_optionColors);
    g_optionColors.SetPresetIndex(2);
    SetFrameColorSetLookup(LookUpOptionColors);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
    // step button 1102 in style 2 shows cell 5 of bitmap 90 stretched over 16 x 9 at 1:1
    COptionStepButton step;
    ASSERT_TRUE(step.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 16, 9), &parent, 1102));
    ASSERT_TRUE(step.LoadBitmap(90));
    CDibCanvas stepCanvas(16, 9);
    step.DrawInto(stepCanvas.DC());
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(90));
    CDibCanvas source(100, 20);
    {
        CDC mem;
        mem.CreateCompatibleDC(source.DC());
        CBitmap* pOld = mem.SelectObject(&bmp);
        source.DC()->BitBlt(0, 0, 96, 18, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(pOld);
    }
    EXPECT_EQ(source.Pixel(80 + 8, 4), stepCanvas.Pixel(8, 4)) << "inside the frame";
    EXPECT_EQ(GetSchemeColor(&g_optionColors, 52), stepCanvas.Pixel(0, 0)) << "raised frame";

    // a dropped combo frames in colour 52
    COptionSelectCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(0, 30, 100, 150), &parent, COptionPaneWnd::kSelectorId));
    combo.AddString("2026/12");
    combo.SetCurSel(0);
    CRect rc;
    combo.GetClientRect(&rc);
    CDibCanvas comboCanvas(rc.Width(), rc.Height());
    combo.DrawCombo(comboCanvas.DC(), 3);
    EXPECT_EQ(GetSchemeColor(&g_optionColors, 52), comboCanvas.Pixel(1, rc.Height() / 2));
    combo.DrawCombo(comboCanvas.DC(), 1);
    EXPECT_EQ(GetSchemeColor(&g_optionColors, 50), comboCanvas.Pixel(1, rc.Height() / 2));

    // a row button 10 pixels high draws a glyph 6 pixels high
    COptionRowButton button(FALSE, 0);
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 160, 20, 170), &parent, 200));
    CDibCanvas buttonCanvas(20, 10);
    button.DrawInto(buttonCanvas.DC());
    const COLORREF clrGlyph = GetSchemeColor(&g_optionColors, 21);
    int nTop = -1, nBottom = -1;
    for (int y = 0; y < 10; ++y)
        if (buttonCanvas.Count(CRect(0, y, 20, y + 1), clrGlyph) > 0)
        {
            if (nTop < 0)
                nTop = y;
            nBottom = y;
        }
    // the glyph face draws no pixels under the null driver: its height is checked on the polygon
    if (button.DrewPolygon())
        EXPECT_EQ(6, nBottom - nTop + 1);
    else if (nTop >= 0)
    {
        EXPECT_LE(nBottom - nTop + 1, 6);
    }
    EXPECT_EQ(GetSchemeColor(&g_optionColors, 212), buttonCanvas.Pixel(1, 1)) << "even row background";
    parent.DestroyWindow();
    SetFrameColorSetLookup(NULL);
}

TEST_F(OptionPaneTest, TheContractsOfTheViewGetStockObjectsWithThePeersQuotes)
{
    Open();
    CStockList* pList = pane->GetContractList();
    ASSERT_TRUE(pList != NULL);
    ASSERT_EQ(4, pList->GetCount());
    // each contract's ID names its exchange, so the list gives it a stock object and a quote
    ASSERT_TRUE(WaitForContractQuotes());
    const char* ids[] = {"TXO17100L6.TF", "TXO17200L6.TF", "TXO17100X6.TF", "TXO17200X6.TF"};
    const INT32 closes[] = {1680, 1120, 820, 1260};
    for (int p = 0; p < 4; ++p)
    {
        CStockKey* pKey = pList->GetStockKey(p);
        ASSERT_TRUE(pKey != NULL) << p;
        CString strID;
        pList->GetSymbolIDString(p, strID);
        EXPECT_EQ(CString(ids[p]), strID);
        EXPECT_EQ(9, pKey->GetSymbolType()) << ids[p];
        EXPECT_EQ(closes[p], pKey->GetField(6)) << ids[p] << ": previous close from the history data";
        EXPECT_GT(pKey->GetField(48), 0) << ids[p] << ": the peer's last trade";
    }
    // the call grid draws the price of its first row in the colour of the price rule: against
    // the previous close, or a limit's colour at a limit
    Resize(900, 400);
    const COptionView* pView = pane->GetView();
    ASSERT_TRUE(pView != NULL);
    CStockKey* pFirst = pList->GetStockKey(pView->calls[0]->nPosition);
    ASSERT_TRUE(pFirst != NULL);
    const INT32 nPrice = pFirst->GetField(48), nClose = pFirst->GetField(6);
    const int nEntry = nPrice == pFirst->GetField(10)   ? SCHEME_UP_LIMIT_TEXT
                       : nPrice == pFirst->GetField(11) ? SCHEME_DOWN_LIMIT_TEXT
                       : nPrice > nClose                ? SCHEME_PRICE_UP
                       : nPrice < nClose                ? SCHEME_PRICE_DOWN
                                                        : SCHEME_TEXT;
    COptionGridWnd& grid = pane->GetGrid(0);
    CRect client;
    grid.GetClientRect(&client);
    CDibCanvas canvas(client.Width(), client.Height());
    grid.DrawAll(canvas.DC());
    CRect cell;
    ASSERT_TRUE(grid.GetCellRect(0, 2, &cell));
    EXPECT_GT(canvas.Count(cell, GetSchemeColor(&g_optionColors, nEntry)), 0)
        << "the price cell shows the contract's price " << nPrice << " in colour " << nEntry;
}

TEST_F(OptionPaneTest, ALiveTradeMarksItsCellsInColour60AndAnEqualValueMarksNothing)
{
    Open();
    ASSERT_TRUE(WaitForContractQuotes());
    PumpMessages();
    const COptionView* pView = pane->GetView();
    ASSERT_TRUE(pView != NULL);
    COptionItem* pCall = pView->calls[0];
    CStockKey* pKey = pane->GetContractList()->GetStockKey(pCall->nPosition);
    ASSERT_TRUE(pKey != NULL);
    pane->UpdateItemCells(TRUE, 0, pKey, FALSE);
    RunMarksOut();
    for (int c = 0; c < 6; ++c)
        ASSERT_EQ(0, pCall->changed[c]) << c;

    // the same values again mark nothing; an update that lists item 1 marks the price column
    EXPECT_EQ(0, pane->UpdateItemCells(TRUE, 0, pKey, FALSE));
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(0, pCall->changed[c]) << c;
    EXPECT_EQ(1, pane->UpdateItemCells(TRUE, 0, pKey, TRUE));
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(c == 2 ? 1 : 0, pCall->changed[c]) << "column " << c << " (price is column 2)";
    RunMarksOut();

    // a trade the peer plays for the row's call reaches its cells: total volume (column 5) grows
    const INT32 nTotal = pKey->GetField(52);
    ASSERT_GT(stage.Peer().PushMessage("ticks", "symbol=TXO17100L6&exch=3"), 0);
    ASSERT_TRUE(PumpUntil([&] { return pCall->changed[5] == 1; }, 10000));
    EXPECT_GT(pKey->GetField(52), nTotal);
    EXPECT_EQ(0, pView->puts[0]->changed[5]) << "the put of the row had no trade";

    // the call grid frames the marked cells in colour 60, the put grid's cells stay unframed
    const COLORREF clrFrame = GetSchemeColor(&g_optionColors, 60);
    for (int side = 0; side < 2; ++side)
    {
        COptionGridWnd& grid = pane->GetGrid(side);
        CRect client;
        grid.GetClientRect(&client);
        CDibCanvas canvas(client.Width(), client.Height());
        grid.DrawAll(canvas.DC());
        CRect cell;
        ASSERT_TRUE(grid.GetCellRect(0, 5, &cell));
        if (side == 0)
        {
            EXPECT_GT(canvas.Count(cell, clrFrame), 0) << "marked cell framed";
        }
        else
        {
            EXPECT_EQ(0, canvas.Count(cell, clrFrame)) << "unmarked cell";
        }
    }
    // two ticks of the mark timer take the frame away
    RunMarksOut();
    EXPECT_EQ(0, pCall->changed[5]);
    COptionGridWnd& grid = pane->GetGrid(0);
    CRect client;
    grid.GetClientRect(&client);
    CDibCanvas canvas(client.Width(), client.Height());
    grid.DrawAll(canvas.DC());
    CRect cell;
    ASSERT_TRUE(grid.GetCellRect(0, 5, &cell));
    EXPECT_EQ(0, canvas.Count(cell, clrFrame));
}

TEST_F(OptionPaneTest, SymbolMenusOfTheUnderlyingAndOfAContractAddTheirSymbolToAWatchList)
{
    Open();
    ASSERT_TRUE(WaitForContractQuotes());
    Resize(900, 400);
    // a right click on the put button of the first row: the contract's symbol menu with 6120
    COptionRowButton* pButton = pane->GetRowButton(FALSE, 0);
    ASSERT_TRUE(pButton != NULL && pButton->IsWindowVisible());
    pButton->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
    ASSERT_EQ(1u, host.tracked.size());
    EXPECT_EQ((std::vector<UINT>{9001, 6120}), host.tracked[0]);
    ASSERT_EQ(1u, host.symbolMenuTypes.size());
    EXPECT_EQ(9, host.symbolMenuTypes[0]) << "the symbol menu of an option contract";
    EXPECT_EQ(0, pane->IsMenuOpen());
    EXPECT_EQ(1, pane->GetContextItem());
    EXPECT_EQ(CString("TXO17100X6.TF"), pane->GetContextSymbol());
    // 6120 opens the add dialog for that contract (cancelled here) and forgets the context
    COVSymbolListMgr::ClearSearchAnswers();
    COVSymbolListMgr::PushSearchAnswer({IDCANCEL, "", "", "", ""});
    pane->SendMessage(WM_COMMAND, 6120, 0);
    EXPECT_EQ(CString("add"), COVSymbolListMgr::GetLastSearchKind());
    EXPECT_EQ(CString("TXO17100X6.TF"), COVSymbolListMgr::GetLastSearchText());
    EXPECT_EQ(-1, pane->GetContextItem());
    COVSymbolListMgr::ClearSearchAnswers();

    // over the underlying's name: the underlying's menu with 6120
    CRect name = pane->GetHeaderRect();
    pane->Draw(CDibCanvas(900, 400).DC());
    CPoint pt(name.left + 3, name.CenterPoint().y);
    pane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    pane->ClientToScreen(&pt);
    pane->SendMessage(WM_CONTEXTMENU, (WPARAM)pane->GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(2u, host.tracked.size());
    EXPECT_EQ((std::vector<UINT>{9001, 6120}), host.tracked[1]);
    EXPECT_EQ(CString("TSE.TW"), pane->GetContextSymbol());

    // elsewhere: menu 9150, without 6121 on a page that is not a system page
    CPoint ptGrid = pane->GetGridRect(0).CenterPoint();
    pane->ClientToScreen(&ptGrid);
    pane->SendMessage(WM_CONTEXTMENU, (WPARAM)pane->GetSafeHwnd(), MAKELPARAM(ptGrid.x, ptGrid.y));
    ASSERT_EQ(3u, host.tracked.size());
    const std::vector<UINT>& items = host.tracked[2];
    EXPECT_EQ((UINT)-1, items[0]) << "the popup of the two arrangements";
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), 6115u));
    EXPECT_EQ(items.end(), std::find(items.begin(), items.end(), 6121u));
    page.m_nSystem = 1;
    pane->SendMessage(WM_CONTEXTMENU, (WPARAM)pane->GetSafeHwnd(), MAKELPARAM(ptGrid.x, ptGrid.y));
    ASSERT_EQ(4u, host.tracked.size());
    EXPECT_NE(host.tracked[3].end(), std::find(host.tracked[3].begin(), host.tracked[3].end(), 6121u));
    page.m_nSystem = 0;

    // 6121 asks the main frame for the system settings (6122)
    pane->SendMessage(WM_COMMAND, 6121, 0);
    PumpMessages();
    EXPECT_NE(host.posted.end(), std::find(host.posted.begin(), host.posted.end(), 6122u));
}

TEST_F(OptionPaneTest, TheNamesDoubleClickOpensTheTrendPageAndTheLinkModeShowsItsCursor)
{
    Open();
    ASSERT_TRUE(WaitForContractQuotes());
    Resize(900, 400);
    EXPECT_NE(0u, ::GetClassLongPtr(pane->GetSafeHwnd(), GCL_STYLE) & CS_DBLCLKS) << "double clicks reach the pane";
    pane->Draw(CDibCanvas(900, 400).DC());
    const CRect header = pane->GetHeaderRect();
    pane->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(header.left + 3, header.CenterPoint().y));
    ASSERT_EQ(1u, host.systemPages.size());
    // kind 1 (trend page) with the underlying, then the contracts as its list
    EXPECT_EQ(0u, host.systemPages[0].find("1:TSE.TW")) << host.systemPages[0];
    EXPECT_NE(std::string::npos, host.systemPages[0].find("TXO17100L6.TF")) << host.systemPages[0];
    // a double click beside the name opens nothing
    pane->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(header.right - 3, header.CenterPoint().y));
    EXPECT_EQ(1u, host.systemPages.size());

    // while the page links cells, the pane shows the link cursor
    view.SetFrameLinkMode(1);
    pane->SendMessage(WM_SETCURSOR, (WPARAM)pane->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::LoadCursor(NULL, IDC_HAND), ::GetCursor());
    view.SetFrameLinkMode(0);
    pane->SendMessage(WM_SETCURSOR, (WPARAM)pane->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::LoadCursor(NULL, IDC_ARROW), ::GetCursor());
}

namespace {
int g_optionSheetRuns = 0;
INT_PTR SheetByStrike(COptionModeSheet& sheet)
{
    ++g_optionSheetRuns;
    sheet.GetData().SetType(2);
    return IDOK;
}
} // namespace

TEST_F(OptionPaneTest, FontCommandsAndTheSettingsSheetChangeThePaneAndMarkThePage)
{
    // the program's default size (a reset returns to it)
    struct CDefaultFont
    {
        int nOld = GetSysParam().m_nDefaultFont;
        CDefaultFont() { GetSysParam().m_nDefaultFont = CFontMgr::GetDefaultSize(); }
        ~CDefaultFont() { GetSysParam().m_nDefaultFont = nOld; }
    } defaultFont;
    Open();
    ASSERT_TRUE(WaitForContractQuotes());
    Resize(900, 400);
    // larger font: page modified, the rows as high as the digits' font and its margin
    auto digitHeight = [&] { return mode->GetFont(2)->GetTextExtent(NULL, "0").cy; };
    auto rowHeight = [&] {
        CRect row;
        pane->GetGrid(0).GetRowRect(0, &row);
        return row.Height();
    };
    const int nRow0 = rowHeight(), nDigits0 = digitHeight();
    const int nMargin = nRow0 - nDigits0;
    const int nSize = mode->GetFontSize();
    view.m_nModified = -1;
    pane->SendMessage(WM_COMMAND, 6105, 0);
    EXPECT_NE(nSize, mode->GetFontSize());
    EXPECT_EQ(2, view.m_nModified);
    EXPECT_EQ(digitHeight() + nMargin, rowHeight());
    // neighbouring sizes may draw digits of one height: larger until they grow, the rows with them
    while (digitHeight() == nDigits0 && mode->CanEnlargeFont())
        pane->SendMessage(WM_COMMAND, 6105, 0);
    ASSERT_GT(digitHeight(), nDigits0);
    EXPECT_EQ(digitHeight() + nMargin, rowHeight());
    EXPECT_GT(rowHeight(), nRow0);
    pane->SendMessage(WM_COMMAND, 6107, 0);
    EXPECT_EQ(nSize, mode->GetFontSize());

    // the settings sheet on a copy: OK applies it
    g_optionSheetRuns = 0;
    COptionModeSheet::SetModalHook(SheetByStrike);
    pane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(1, g_optionSheetRuns);
    EXPECT_EQ(2, pane->GetType());
    EXPECT_EQ(2, mode->GetType());
    // a locked page opens no sheet
    page.m_nLocked = 1;
    pane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(1, g_optionSheetRuns);
    page.m_nLocked = 0;
    COptionModeSheet::SetModalHook(NULL);
}

namespace {
int g_frameSheetRuns = 0;
int g_frameSheetDefaults = -1;
HWND g_hFrameSheetParent = NULL;
INT_PTR FrameSheetCancelled(COptionModeSheet& sheet)
{
    ++g_frameSheetRuns;
    g_frameSheetDefaults = sheet.GetShowDefaultButtons();
    g_hFrameSheetParent = sheet.GetOwnerWnd() != NULL ? sheet.GetOwnerWnd()->GetSafeHwnd() : NULL;
    sheet.GetData().SetType(2);
    return IDCANCEL;
}

// What the option sheet shows when it comes up: whether it has default-value buttons, its tab
// items' height and the height those buttons would have in the sheet's font.
struct OptionSheetSeen
{
    bool bSeen = false;
    bool bUseDefaults = true, bStoreDefaults = true;
    int nItemHeight = 0, nButtonHeight = 0;
};
OptionSheetSeen g_optionSheetSeen;

void CALLBACK LookAtOptionSheet(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    CString strCaption;
    strCaption.Format(LoadResText(36043), (LPCTSTR)LoadResText(36007));
    HWND hSheet = FindThreadWindow("#32770", strCaption);
    if (hSheet == NULL || !::IsWindowVisible(hSheet))
        return;
    ::KillTimer(NULL, nTimer);
    OptionSheetSeen& seen = g_optionSheetSeen;
    seen.bSeen = true;
    seen.bUseDefaults = ::GetDlgItem(hSheet, 5052) != NULL;
    seen.bStoreDefaults = ::GetDlgItem(hSheet, 5051) != NULL;
    HWND hTab = (HWND)::SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0);
    RECT rcItem = {0, 0, 0, 0};
    ::SendMessageA(hTab, TCM_GETITEMRECT, 0, (LPARAM)&rcItem);
    seen.nItemHeight = rcItem.bottom - rcItem.top;
    HDC hDC = ::GetDC(hSheet);
    HGDIOBJ hOld = ::SelectObject(hDC, (HGDIOBJ)::SendMessageA(hSheet, WM_GETFONT, 0, 0));
    for (UINT nID : {5051u, 5052u})
    {
        const CString strText = LoadResText(nID);
        SIZE ext = {0, 0};
        ::GetTextExtentPoint32A(hDC, strText, strText.GetLength(), &ext);
        seen.nButtonHeight = ext.cy + 10 > seen.nButtonHeight ? ext.cy + 10 : seen.nButtonHeight;
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hSheet, hDC);
    ::PostMessageA(hSheet, WM_COMMAND, IDCANCEL, 0);
}
} // namespace

TEST_F(OptionPaneTest, TheFramesOptionToolRunsTheSheetWithoutDefaultButtonsAndHandsTheCopyOnCancelToo)
{
    Open();
    ASSERT_EQ(1, pane->GetType());
    CWnd* pFrame = view.GetCellFrame(0);
    g_frameSheetRuns = 0;
    COptionModeSheet::SetModalHook(FrameSheetCancelled);
    pFrame->OnCmdMsg(7107, CN_COMMAND, NULL, NULL);
    COptionModeSheet::SetModalHook(NULL);
    EXPECT_EQ(1, g_frameSheetRuns);
    EXPECT_EQ(0, g_frameSheetDefaults);
    EXPECT_EQ(pFrame->GetSafeHwnd(), g_hFrameSheetParent) << "the frame owns the sheet";
    EXPECT_EQ(2, pane->GetType()) << "Cancel hands the copy on";
    EXPECT_EQ(2, mode->GetType());

    // The sheet itself: no default-value buttons, the tab items as tall as they would be.
    g_optionSheetSeen = OptionSheetSeen();
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, LookAtOptionSheet);
    pFrame->OnCmdMsg(7107, CN_COMMAND, NULL, NULL);
    ::KillTimer(NULL, nTimer);
    ASSERT_TRUE(g_optionSheetSeen.bSeen);
    EXPECT_FALSE(g_optionSheetSeen.bUseDefaults);
    EXPECT_FALSE(g_optionSheetSeen.bStoreDefaults);
    EXPECT_GT(g_optionSheetSeen.nButtonHeight, 10);
    EXPECT_EQ(g_optionSheetSeen.nButtonHeight, g_optionSheetSeen.nItemHeight);
    EXPECT_EQ(2, mode->GetType());
}
