// The quote table pane kept live: only the loaded screens take stock objects' updates, a changed
// row is reformatted and framed until the change ages, and 0x605 asks for fresh data.
#include <afxwin.h>
#include <gtest/gtest.h>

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

class QuotePaneLiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string ids;
        char sz[16];
        for (int i = 0; i < 60; ++i)
        {
            sprintf(sz, "S%02d.TW", i);
            ids += (i ? "," : "") + std::string(sz);
            m_quotes.SetSymbol(sz, 10000, 10000 + 10 * i, 5 + i, 90000);
        }
        ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\r\n1=T1;Basic;5;1,2,48,78,79,51,52,47\r\n"
                                                "[Default]\r\nID=T1\r\n"));
        ASSERT_TRUE(m_data.Start(m_folder, ("[Lists]\r\n1=L01;Big;" + ids + "\r\n[Default]\r\nID=L01\r\n").c_str()));
        ASSERT_TRUE(m_data->GetTitleMgr()->Init(m_folder.Path().c_str()));
        ASSERT_TRUE(m_host.CreateHost(600, 300));
        CSymbolListRef ref;
        ref.Set(1, "L01");
        m_settings.SetWatchList(ref);
        m_settings.SetTitleListID("T1");
        m_settings.SetColumnWidthCount(8);
        for (int i = 0; i < 8; ++i)
            m_settings.GetColumnWidths()[i] = 70;
        SetFrameColorSetLookup(TestScheme);
        m_calls = GetMarketDataCalls();
        m_calls.UpdateData = [](const char* ids, long flags, const char*) {
            g_pUpdates->push_back(std::string(ids) + " " + std::to_string(flags));
        };
        g_pUpdates = &m_updates;
        SetMarketDataCalls(&m_calls);

        m_pPane = new CQuotePaneWnd;
        m_pPane->SetSettings(&m_settings);
        ASSERT_TRUE(m_pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 200), &m_host, 100));
        m_pPane->InitialUpdate();
        ASSERT_EQ(60, m_quotes.Give(m_pPane->GetSymbolList()));
        // Event 1 rebuilds the rows from the objects now held.
        m_pPane->SendMessage(WM_QUOTE_DATA_NOTIFY, 1, 0);
        S = m_pPane->GetScreenSize();
        ASSERT_GT(S, 2);
        ASSERT_LT(3 * S, 59);
    }
    void TearDown() override
    {
        if (m_pPane && m_pPane->GetSafeHwnd())
            m_pPane->DestroyWindow();
        SetMarketDataCalls(NULL);
        SetFrameColorSetLookup(NULL);
        g_pUpdates = NULL;
        m_host.DestroyWindow();
        m_data.Stop();
    }
    CString Cell(int nIndex, int nField)
    {
        CString str;
        m_pPane->GetRowModel()->GetCellText(nIndex, nField, str);
        return str;
    }
    void Notify(int nEvent, std::vector<BYTE> record)
    {
        m_pPane->SendMessage(WM_QUOTE_DATA_NOTIFY, nEvent, (LPARAM)record.data());
    }

    CScriptedQuotes m_quotes;
    CTestFolder m_folder{"qlive"};
    CTestQuoteData m_data;
    CTestMainFrame m_host;
    CQuoteModeData m_settings;
    MarketDataCalls m_calls;
    std::vector<std::string> m_updates;
    CQuotePaneWnd* m_pPane = NULL;
    int S = 0;
};
} // namespace

TEST_F(QuotePaneLiveTest, OnlyTheShownScreenAndOneEitherSideAreFormatted)
{
    CQuoteRowModel* pModel = m_pPane->GetRowModel();
    ASSERT_TRUE(pModel != NULL);
    EXPECT_EQ(3 * S, pModel->GetRowCount()); // the first three screens
    EXPECT_EQ(CString("100.10"), Cell(1, 48));
    m_pPane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    m_pPane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(3 * S, m_pPane->GetRowModel()->GetRowCount());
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
    EXPECT_EQ(3 * S, m_pPane->GetRowModel()->GetRowCount());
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
    for (int i = 0; i < S; ++i)
    {
        sprintf(sz, "S%02d.TW", i);
        expected += (i ? "," : "") + std::string(sz);
    }
    EXPECT_EQ(expected + " 1", m_updates[0]);
}
