// The quote table pane kept live: only the loaded screens take stock objects' updates, a changed
// row is reformatted and framed until the change ages, and 0x605 asks for fresh data.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "ColorSet.h"
#include "DibCanvas.h"
#include "Lookups.h"
#include "MarketDataCalls.h"
#include "PageTestHost.h"
#include "QuoteModeData.h"
#include "QuotePaneListFixture.h"
#include "QuotePaneWnd.h"
#include "QuoteRowModel.h"
#include "ScriptedQuotes.h"
#include "StockList.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovTitle.h"

namespace
{
std::vector<std::string>* g_pUpdates = NULL;

// A scheme where every entry is a colour of its own.
CColorSet* TestScheme(CWnd*)
{
    static CColorSet s_colors;
    static bool s_bFilled = false;
    if (!s_bFilled)
    {
        for (int i = 0; i < CColorSet::ColorCount; i++)
            s_colors.SetColor(i, RGB(10 + (i % 20) * 12, 10 + (i / 20) * 12, 99));
        s_bFilled = true;
    }
    return &s_colors;
}

class QuotePaneLiveTest : public QuotePaneListFixture
{
protected:
    QuotePaneLiveTest() : QuotePaneListFixture("qlive", "", TestScheme) {}
    void SetUp() override
    {
        QuotePaneListFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_settings.SetColumnWidthCount(8);
        for (int i = 0; i < 8; ++i)
            m_settings.GetColumnWidths()[i] = 70;
        m_calls = GetMarketDataCalls();
        m_calls.UpdateData = [](const char* ids, long flags, const char*) {
            g_pUpdates->push_back(std::string(ids) + " " + std::to_string(flags));
        };
        g_pUpdates = &m_updates;
        SetMarketDataCalls(&m_calls);
        CreatePane();
        if (HasFatalFailure())
            return;
        S = m_pPane->GetScreenSize();
        C = m_pPane->GetPaintedRowsPerGrid() - m_pPane->GetRowsPerGrid();
        ASSERT_GT(S, 2);
        ASSERT_LT(3 * S, 59);
    }
    void TearDown() override
    {
        DestroyPane();
        SetMarketDataCalls(NULL);
        g_pUpdates = NULL;
        QuotePaneListFixture::TearDown();
    }
    CString Cell(int nIndex, int nField)
    {
        CString str;
        m_pPane->GetRowModel()->GetCellText(nIndex, nField, str);
        return str;
    }
    void Notify(int nEvent, std::vector<BYTE> record)
    {
        m_pPane->SendMessage(KN_NOTIFY_MESSAGE, nEvent, (LPARAM)record.data());
    }
    // A pane of nColumn grids in place of the first, as high as its title, the grids' header, R
    // whole rows and half a row more: the last grid's bottom edge cuts a row.
    void RemakeCutting(int nColumn, int R)
    {
        m_pPane->DestroyWindow();
        m_settings.SetColumn(nColumn);
        m_pPane = new CQuotePaneWnd;
        m_pPane->SetSettings(&m_settings);
        ASSERT_TRUE(m_pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 200), &m_host, 100));
        m_pPane->InitialUpdate();
        CQuoteGridWnd* pGrid = m_pPane->GetGrid(0);
        const int nRowHeight = pGrid->GetRowHeight();
        const int nHeight = m_pPane->GetTitleHeight() + pGrid->GetHeaderHeight() + R * nRowHeight + nRowHeight / 2;
        m_pPane->SetWindowPos(NULL, 0, 0, 600, nHeight, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        m_quotes.Give(m_pPane->GetSymbolList());
        m_pPane->SendMessage(KN_NOTIFY_MESSAGE, 1, 0);
        ASSERT_EQ(R, m_pPane->GetRowsPerGrid());
        ASSERT_EQ(R + 1, m_pPane->GetGrid(nColumn - 1)->GetPaintedRowCount()) << "the last grid paints its cut row";
    }
    // The text a grid painted last in a cell ("" when the row was not painted).
    static CString Painted(CQuoteGridWnd* pGrid, int nRow, int nColumn)
    {
        const CString strAll = pGrid->GetPaintedText();
        int nPos = 0;
        while (nPos < strAll.GetLength())
        {
            int nEnd = strAll.Find('\n', nPos);
            if (nEnd < 0)
                nEnd = strAll.GetLength();
            const CString strLine = strAll.Mid(nPos, nEnd - nPos);
            nPos = nEnd + 1;
            CString strCell;
            if (!AfxExtractSubString(strCell, strLine, 0, '\t') || atoi(strCell) != nRow)
                continue;
            AfxExtractSubString(strCell, strLine, nColumn + 1, '\t');
            return strCell;
        }
        return CString();
    }
    // Paints the grid as the screen shows it.
    static void Repaint(CQuoteGridWnd* pGrid)
    {
        pGrid->Invalidate();
        pGrid->UpdateWindow();
    }

    MarketDataCalls m_calls;
    std::vector<std::string> m_updates;
    int S = 0;
    int C = 0; // 1 when the grid's bottom edge cuts a row below the screen
};
} // namespace

TEST_F(QuotePaneLiveTest, OnlyTheShownScreenAndOneEitherSideAreFormatted)
{
    CQuoteRowModel* pModel = m_pPane->GetRowModel();
    ASSERT_TRUE(pModel != NULL);
    EXPECT_EQ(3 * S + C, pModel->GetRowCount()); // the first three screens and the cut row
    EXPECT_EQ(CString("100.10"), Cell(1, 48));
    m_pPane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    m_pPane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(3 * S + C, m_pPane->GetRowModel()->GetRowCount());
    EXPECT_TRUE(m_pPane->GetRowModel()->FindRow(S) != NULL);
    EXPECT_TRUE(m_pPane->GetRowModel()->FindRow(0) == NULL);
}

TEST_F(QuotePaneLiveTest, ATradeRedrawsItsRowFramedUntilTheChangeAges)
{
    m_quotes.Trade("S01.TW", 90100, 10250, 3);
    Notify(5, TickChangeRecord("S01.TW", {1}));
    EXPECT_EQ(CString("102.50"), Cell(1, 48));
    EXPECT_TRUE(m_pPane->GetRowModel()->IsCellChanged(1, 48));
    EXPECT_FALSE(m_pPane->GetRowModel()->IsCellChanged(2, 48));

    // The changed price cell is framed in colour 60; the row below is not.
    CQuoteGridWnd* pGrid = m_pPane->GetGrid(0);
    CRect rcClient;
    pGrid->GetClientRect(&rcClient);
    RECT rcPrice1, rcPrice2;
    ASSERT_TRUE(pGrid->GetCellRect(1, 2, &rcPrice1));
    ASSERT_TRUE(pGrid->GetCellRect(2, 2, &rcPrice2));
    const COLORREF crFrame = GetSchemeColor(m_pPane->GetColorSet(), 60);
    CDibCanvas canvas(rcClient.Width(), rcClient.Height());
    pGrid->DrawAll(canvas.DC());
    EXPECT_GT(canvas.Count(CRect(rcPrice1), crFrame), 4);
    EXPECT_EQ(0, canvas.Count(CRect(rcPrice2), crFrame));

    // A second later the grid's timer clears the frame.
    pGrid->ClearExpiredChanges((INT32)time(NULL) + 60);
    EXPECT_FALSE(m_pPane->GetRowModel()->IsCellChanged(1, 48));
    CDibCanvas after(rcClient.Width(), rcClient.Height());
    pGrid->DrawAll(after.DC());
    EXPECT_EQ(0, after.Count(CRect(rcPrice1), crFrame));
}

TEST_F(QuotePaneLiveTest, AnUpdateTwoScreensBelowChangesNothing)
{
    const int nFar = 3 * S + 1;
    char sz[16];
    sprintf(sz, "S%02d.TW", nFar);
    m_quotes.Trade(sz, 90100, 20000, 3);
    Notify(5, TickChangeRecord(sz, {1}));
    EXPECT_TRUE(m_pPane->GetRowModel()->FindRow(nFar) == NULL);
    EXPECT_EQ(3 * S + C, m_pPane->GetRowModel()->GetRowCount());
}

TEST_F(QuotePaneLiveTest, ARecordNamingMoreThanSixteenIdsIsReadWithinItsSize)
{
    std::vector<BYTE> record = TickChangeRecord("S02.TW", {3, 4});
    const INT32 nHuge = 100000;
    memcpy(record.data() + 16, &nHuge, 4);
    m_quotes.Trade("S02.TW", 90100, 10500, 3);
    Notify(5, record);
    EXPECT_EQ(CString("105.00"), Cell(2, 48));
}

TEST_F(QuotePaneLiveTest, RefreshShowsNoValuesThenAsksForTheScreensData)
{
    m_updates.clear();
    m_pPane->SendMessage(WM_QUOTE_REFRESH, 0, 0);
    EXPECT_EQ(CString("--"), Cell(1, 48));
    EXPECT_EQ(CString("S01.TW"), Cell(1, 1));
    ASSERT_EQ(1u, m_updates.size());
    std::string expected;
    char sz[16];
    for (int i = 0; i < S + C; ++i) // the screen and the cut row
    {
        sprintf(sz, "S%02d.TW", i);
        expected += (i ? "," : "") + std::string(sz);
    }
    EXPECT_EQ(expected + " 1", m_updates[0]);
}

TEST_F(QuotePaneLiveTest, TheRowTheGridsBottomEdgeCutsIsPaintedAndTakesItsQuotes)
{
    const int R = m_pPane->GetRowsPerGrid();
    RemakeCutting(1, R);
    CQuoteGridWnd* pGrid = m_pPane->GetGrid(0);
    Repaint(pGrid);
    CString strBefore;
    strBefore.Format("%.2f", (10000 + 10 * R) / 100.0);
    EXPECT_EQ(strBefore, Painted(pGrid, R, 2)) << "the cut row shows its item";

    char sz[16];
    sprintf(sz, "S%02d.TW", R);
    m_quotes.Trade(sz, 90100, 12345, 3);
    Notify(5, TickChangeRecord(sz, {1}));
    EXPECT_EQ(CString("123.45"), Cell(R, 48)) << "the cut row's cells follow the feed";
    EXPECT_EQ(CString("123.45"), Painted(pGrid, R, 2)) << "and the row was repainted";

    // In pixels: the visible part of the cut row's price cell holds ink on its row's ground.
    CRect rcClient;
    pGrid->GetClientRect(&rcClient);
    RECT rcAbove;
    ASSERT_TRUE(pGrid->GetCellRect(R - 1, 2, &rcAbove));
    const CRect rcCut(rcAbove.left, rcAbove.bottom, rcAbove.right, rcClient.bottom);
    ASSERT_GT(rcCut.Height(), 2);
    CDibCanvas canvas(rcClient.Width(), rcClient.Height());
    pGrid->DrawAll(canvas.DC());
    const int nGround = canvas.Count(rcCut, GetSchemeColor(m_pPane->GetColorSet(), 20)) +
                        canvas.Count(rcCut, GetSchemeColor(m_pPane->GetColorSet(), 58));
    EXPECT_GT(rcCut.Width() * rcCut.Height() - nGround, 4);
}

// Side by side, the row a grid's bottom edge would cut is the first row of the grid to its right:
// only the last grid paints its cut row, so that every row is shown once.
TEST_F(QuotePaneLiveTest, ARowIsShownOnceAcrossTheGridsOnlyTheLastPaintsItsCutRow)
{
    const int R = m_pPane->GetRowsPerGrid();
    for (int nGrids : {2, 3})
    {
        RemakeCutting(nGrids, R);
        ASSERT_EQ(nGrids, m_pPane->GetGridCount());
        for (int g = 0; g < nGrids; ++g)
            Repaint(m_pPane->GetGrid(g));
        for (int g = 0; g < nGrids; ++g)
        {
            CQuoteGridWnd* pGrid = m_pPane->GetGrid(g);
            const BOOL bLast = g == nGrids - 1;
            EXPECT_EQ(g * R, pGrid->GetTopRow()) << g;
            EXPECT_EQ(bLast ? R + 1 : R, pGrid->GetPaintedRowCount()) << nGrids << " grids, grid " << g;
            CString strCut;
            if (bLast)
                strCut.Format("%.2f", (10000 + 10 * nGrids * R) / 100.0);
            EXPECT_EQ(strCut, Painted(pGrid, R, 2)) << nGrids << " grids, grid " << g;
            // The row below grid g's last whole row is shown by the next grid, at its top.
            if (!bLast)
            {
                CString strNext;
                strNext.Format("%.2f", (10000 + 10 * (g + 1) * R) / 100.0);
                EXPECT_EQ(strNext, Painted(m_pPane->GetGrid(g + 1), 0, 2)) << g + 1;
            }
        }
    }

    // A trade of the first grid's would-be cut row repaints it where it is shown: the second
    // grid's first row.
    CQuoteGridWnd* pFirst = m_pPane->GetGrid(0);
    CQuoteGridWnd* pSecond = m_pPane->GetGrid(1);
    char sz[16];
    sprintf(sz, "S%02d.TW", R);
    m_quotes.Trade(sz, 90100, 12345, 3);
    Notify(5, TickChangeRecord(sz, {1}));
    EXPECT_EQ(CString("123.45"), Painted(pSecond, 0, 2));
    EXPECT_EQ(CString(), Painted(pFirst, R, 2));

    // The last grid's cut row, one below the screen, is loaded with the screen.
    const int nBelow = 3 * R;
    CQuoteGridWnd* pLast = m_pPane->GetGrid(2);
    sprintf(sz, "S%02d.TW", nBelow);
    m_quotes.Trade(sz, 90100, 11111, 3);
    Notify(5, TickChangeRecord(sz, {1}));
    EXPECT_EQ(CString("111.11"), Cell(nBelow, 48));
    EXPECT_EQ(CString("111.11"), Painted(pLast, R, 2));
}

TEST_F(QuotePaneLiveTest, TheCutRowIsReleasedWhenScrolledAwayAsTheOthersAre)
{
    const int R = m_pPane->GetRowsPerGrid();
    RemakeCutting(1, R);
    ASSERT_TRUE(m_pPane->GetRowModel()->FindRow(R) != NULL);
    for (int i = 0; i < 3; ++i)
        m_pPane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_EQ(3 * R, m_settings.GetScreenStart());
    EXPECT_TRUE(m_pPane->GetRowModel()->FindRow(R) == NULL);
    EXPECT_TRUE(m_pPane->GetRowModel()->FindRow(4 * R) != NULL) << "the new screen's cut row";
    EXPECT_TRUE(m_pPane->GetRowModel()->FindRow(5 * R + 1) == NULL);

    // A refresh asks for the cut row's data with the screen's.
    m_updates.clear();
    m_pPane->SendMessage(WM_QUOTE_REFRESH, 0, 0);
    ASSERT_EQ(1u, m_updates.size());
    char sz[16];
    sprintf(sz, "S%02d.TW,", 4 * R - 1);
    std::string expected = sz;
    sprintf(sz, "S%02d.TW 1", 4 * R);
    expected += sz;
    EXPECT_NE(std::string::npos, m_updates[0].find(expected)) << m_updates[0];
}

namespace
{
// Names of mixed ASCII and Big5 text: the one longest in bytes is not the widest drawn.
const char kWideName[] = "台積電";
const char kLongName[] = "ilil.ilil";

// A quote table of four symbols whose column widths were never stored (automatic width), the
// names of the second and fourth given to the feed only after the rows were loaded.
class QuotePaneNameWidthTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_quotes.SetName("N0.TW", "ab");
        m_quotes.SetName("N1.TW", kLongName);
        m_quotes.SetName("N2.TW", "ab");
        m_quotes.SetName("N3.TW", kWideName);
        m_quotes.SetSymbol("N0.TW", 10000, 10100, 5, 90000);
        m_quotes.SetSymbol("N2.TW", 10000, 10100, 5, 90000);
        ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\r\n1=T1;Names;5;1,2,48\r\n[Default]\r\nID=T1\r\n"
                                                "[Fields]\r\n1=1;C\r\n2=2;N\r\n3=48;P\r\n"));
        ASSERT_TRUE(m_data.Start(m_folder, "[Lists]\r\n1=L01;Names;N0.TW,N1.TW,N2.TW,N3.TW\r\n[Default]\r\nID=L01\r\n"));
        ASSERT_TRUE(m_data->GetTitleMgr()->Init(m_folder.Path().c_str()));
        ASSERT_TRUE(m_host.CreateHost(600, 300));
        CSymbolListRef ref;
        ref.Set(1, "L01");
        m_settings.SetWatchList(ref);
        m_settings.SetTitleListID("T1");
        SetFrameColorSetLookup(TestScheme);
        m_pPane = new CQuotePaneWnd;
        m_pPane->SetSettings(&m_settings);
        ASSERT_TRUE(m_pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 250), &m_host, 100));
        m_pPane->InitialUpdate();
        ASSERT_EQ(2, m_quotes.Give(m_pPane->GetSymbolList()));
        m_pPane->SendMessage(KN_NOTIFY_MESSAGE, 1, 0);
    }
    void TearDown() override
    {
        if (m_pPane && m_pPane->GetSafeHwnd())
            m_pPane->DestroyWindow();
        SetFrameColorSetLookup(NULL);
        m_host.DestroyWindow();
        m_data.Stop();
    }
    // The symbol's first quote reaches the pane.
    void Arrive(const char* pszID)
    {
        m_quotes.SetSymbol(pszID, 10000, 10100, 5, 90100);
        m_quotes.Give(m_pPane->GetSymbolList());
        std::vector<BYTE> record = TickChangeRecord(pszID, {1});
        m_pPane->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)record.data());
    }
    // Ticks of the automatic-width timer until it has run once.
    void TickUntilChecked()
    {
        for (int i = 0; i < 3; ++i)
            m_pPane->SendMessage(WM_TIMER, QUOTE_TIMER_WIDTH, 0);
    }
    int DrawnWidth(const char* pszText) { return m_pPane->GetTextFont()->MeasureText(NULL, pszText).cx; }
    int NameColumnWidth() { return (int)m_settings.GetColumnWidths()[1]; }

    CScriptedQuotes m_quotes;
    CTestFolder m_folder{"qnames"};
    CTestQuoteData m_data;
    CTestMainFrame m_host;
    CQuoteModeData m_settings;
    CQuotePaneWnd* m_pPane = NULL;
};
} // namespace

TEST_F(QuotePaneNameWidthTest, TheFittedNameColumnHoldsTheWidestDrawnName)
{
    // The case: the longer name in bytes is the narrower one drawn.
    ASSERT_GT(strlen(kLongName), strlen(kWideName));
    ASSERT_LT(DrawnWidth(kLongName), DrawnWidth(kWideName));

    // The first check after the load fits the columns to the rows shown: names "ab" and "--".
    TickUntilChecked();
    ASSERT_GT(NameColumnWidth(), 0);
    ASSERT_LT(NameColumnWidth() - 2, DrawnWidth(kWideName)) << "the wide name must need more room";

    // The two names come with their symbols' first quotes, the longer one first; the next check
    // widens the column from the widest text seen.
    Arrive("N1.TW");
    Arrive("N3.TW");
    CString strName;
    m_pPane->GetRowModel()->GetCellText(3, 2, strName);
    ASSERT_EQ(CString(kWideName), strName);
    TickUntilChecked();
    // The grid draws a cell one pixel in from each side.
    EXPECT_GE(NameColumnWidth() - 2, DrawnWidth(kWideName));
    EXPECT_GE(NameColumnWidth() - 2, DrawnWidth(kLongName));

    // Drawn whole: the name cell holds as many text pixels as the name drawn alone.
    CQuoteGridWnd* pGrid = m_pPane->GetGrid(0);
    CRect rcClient;
    pGrid->GetClientRect(&rcClient);
    RECT rcCell;
    ASSERT_TRUE(pGrid->GetCellRect(3, 1, &rcCell));
    const COLORREF crGround = GetSchemeColor(m_pPane->GetColorSet(), 20);
    CDibCanvas canvas(rcClient.Width(), rcClient.Height());
    pGrid->DrawAll(canvas.DC());
    const CRect rc(rcCell);
    const int nInk = rc.Width() * rc.Height() - canvas.Count(rc, crGround);
    CDibCanvas alone(rc.Width() + DrawnWidth(kWideName), rc.Height(), crGround);
    CFont* pOld = alone.DC()->SelectObject(m_pPane->GetTextFont()->GetFont());
    alone.DC()->SetBkMode(TRANSPARENT);
    alone.DC()->SetTextColor(RGB(255, 255, 255) ^ crGround);
    CRect rcAlone(1, 1, rc.Width() + DrawnWidth(kWideName), rc.Height() - 1);
    alone.DC()->DrawText(kWideName, &rcAlone, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    alone.DC()->SelectObject(pOld);
    const int nAlone = (rc.Width() + DrawnWidth(kWideName)) * rc.Height() -
                       alone.Count(CRect(0, 0, rc.Width() + DrawnWidth(kWideName), rc.Height()), crGround);
    ASSERT_GT(nAlone, 10);
    EXPECT_GE(nInk * 10, nAlone * 9) << "ink " << nInk << " alone " << nAlone;

    // A fit of every column on demand gives the name column the same room.
    m_pPane->SendMessage(WM_COMMAND, ID_QUOTE_AUTO_WIDTH, 0);
    EXPECT_GE(NameColumnWidth() - 2, DrawnWidth(kWideName));
}
