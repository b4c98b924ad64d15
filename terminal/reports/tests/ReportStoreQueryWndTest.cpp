// The holdings report window: the four-code query, the holdings rows under the two-row header,
// rows rebuilt after every merged message reply with the user's scroll position kept.
#include "AccountReportFixture.h"

#include "DibCanvas.h"
#include "OvkReportHeader.h"
#include "ReportScheme.h"
#include "ReportStoreQueryWnd.h"
#include "StoreQueryData.h"

using namespace accountreport;

namespace {

// The callback for SetUpHost; the cast relies on the fixture passing its own m_wnd.
BOOL CreateStore(CWnd& wnd, CWnd* pParent)
{
    return static_cast<CReportStoreQueryWnd&>(wnd).Create(pParent, CRect(0, 0, 1100, 560), 2);
}

// Makes one line of the F011 block: the symbol and 16 consecutive values. Holding("2330", 1000)
// carries 1000 to 1015, so a cell's expected value follows from its column: nBase + column - 1.
std::string Holding(const char* pszSymbol, int nBase)
{
    std::string line = std::string("R\t") + pszSymbol;
    for (int i = 0; i < 16; ++i)
        line += "\t" + std::to_string(nBase + i);
    return line + "\n";
}

class ReportStoreQueryWndTest : public AccountReportFixture
{
protected:
    void SetUp() override
    {
        SetUpHost(m_wnd, CreateStore);
        WriteBlock("F031", "H\t0\t1\t2\t3\t4\t5\n");
        // The holding with the empty symbol stands in the middle, so the test also sees that the
        // row after it moves up.
        WriteBlock("F011", Holding("2330", 1000) + Holding("", 5) + Holding("1101", 2000));
    }
    // Stops after the block query; the message query is started separately by Notify.
    void InitAndReply()
    {
        ASSERT_TRUE(m_wnd.InitReport());
        PumpReplies();
        ASSERT_EQ(m_wnd.GetQueryHandle(), 0u);
    }

    CReportStoreQueryWnd m_wnd;
};

TEST_F(ReportStoreQueryWndTest, HoldingsRowsFromTheFourCodesQuery)
{
    InitAndReply();
    PLXParamQueryTDF param = {};
    PLXQueryGetLastParam(&param);
    EXPECT_STREQ(param.szCodes, "F031,F040,F023,F011");
    EXPECT_EQ(m_wnd.GetGrid().GetDlgCtrlID(), 9704);
    EXPECT_EQ(m_wnd.GetStrategy()->GetTitle(), StringOf(50171));
    const auto rows = GridRows(m_wnd.GetGrid());
    ASSERT_EQ(rows.size(), 2u);     // the holding without a symbol gives no row
    // The symbol and its 16 values.
    ASSERT_EQ(rows[0].size(), 17u);
    EXPECT_EQ(rows[0][0], "2330");
    EXPECT_EQ(rows[0][1], CReportData::DisplayNumber("1000"));
    EXPECT_EQ(rows[0][16], CReportData::DisplayNumber("1015"));
    EXPECT_EQ(rows[1][0], "1101");
    // Column 11 holds the eleventh value, 2000 + 10.
    EXPECT_EQ(rows[1][11], CReportData::DisplayNumber("2010"));
    EXPECT_EQ(Cell(m_wnd.GetGrid(), 1, 5)->GetColorAt(CReportScheme::Light), CReportScheme::GetColor(114, CReportScheme::Light));
    EXPECT_EQ(Cell(m_wnd.GetGrid(), 0, 0)->GetTooltip(), "2330");
    EXPECT_EQ(m_wnd.GetHelper().GetCreditSummary().nStatus, 0);
}

TEST_F(ReportStoreQueryWndTest, TheHeaderShowsTheGroupsOverTheirFiveColumns)
{
    InitAndReply();
    CAuthMatchReportCtrl& grid = m_wnd.GetGrid();
    CRect rc;
    grid.GetClientRect(rc);
    CDibCanvas canvas(rc.Width(), rc.Height());
    // Painting comes before the group rectangles are read, since they describe what was drawn.
    grid.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC()->GetSafeHdc(), PRF_CLIENT);
    COvkReportHeader* pHeader = dynamic_cast<COvkReportHeader*>(grid.GetReportHeader());
    ASSERT_NE(pHeader, nullptr);
    ASSERT_EQ(pHeader->GetGroupCount(), 3);
    const auto& groups = pHeader->GetDrawnGroups();
    ASSERT_EQ(groups.size(), 3u);
    const CRect rcHeader = pHeader->GetHeaderRect();
    // The header has two rows of equal height: the groups take the upper one and their columns the
    // lower one.
    const int cyRow = rcHeader.Height() / 2;
    ASSERT_GT(cyRow, 0);
    CXTPReportColumns* pColumns = grid.GetColumns();
    for (int g = 0; g < 3; ++g)
    {
        // Column 0 stands outside the groups, so they begin at columns 1, 6 and 11 and the last
        // one ends at 15.
        const int nFirst = 1 + 5 * g;
        EXPECT_EQ(groups[(size_t)g].first, g);
        EXPECT_EQ(groups[(size_t)g].second.left, pColumns->GetAt(nFirst)->GetRect().left) << g;
        EXPECT_EQ(groups[(size_t)g].second.right, pColumns->GetAt(nFirst + 4)->GetRect().right) << g;
        EXPECT_EQ(groups[(size_t)g].second.bottom, rcHeader.bottom - cyRow) << g;
        for (int i = nFirst; i < nFirst + 5; ++i)
            EXPECT_EQ(pColumns->GetAt(i)->GetRect().top, rcHeader.bottom - cyRow) << i;
    }
    // "股票別" and "當沖" at full height.
    EXPECT_EQ(pColumns->GetAt(0)->GetRect().top, rcHeader.top);
    EXPECT_EQ(pColumns->GetAt(16)->GetRect().top, rcHeader.top);
    EXPECT_EQ(pColumns->GetAt(0)->GetCaption(), StringOf(50230));
    EXPECT_EQ(pColumns->GetAt(16)->GetCaption(), StringOf(50239));
}

TEST_F(ReportStoreQueryWndTest, AMessageReplyRebuildsTheRowsAndKeepsTheUserScroll)
{
    std::string holdings;
    // Seventy rows are more than the window can show, so the grid can be scrolled.
    for (int i = 0; i < 70; ++i)
        holdings += Holding(std::to_string(1000 + i).c_str(), i);
    WriteBlock("F011", holdings);
    InitAndReply();
    CAuthMatchReportCtrl& grid = m_wnd.GetGrid();
    ASSERT_EQ(GridRows(grid).size(), 70u);
    // Going to the top first makes the position known: three lines down from there is 3, wherever
    // the grid stood after the reply.
    grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    PumpReplies();
    ASSERT_EQ(m_wnd.GetScrollPosition(), 3);
    // The holdings change; a message reply rebuilds the rows where the user left them.
    m_wnd.GetHelper().CleanHolding();
    // The helper is filled directly, without a block reply, so the grid still shows the old rows
    // until the message reply rebuilds them.
    TDFRecord_F011 record = {};
    strcpy(record.szSymbol, "2330");
    for (int i = 0; i < 70; ++i)
        m_wnd.GetHelper().SetRecordHoldingTDF(&record, 1);
    // Marks the last record, so that the final row can be recognised by 42 in column 1.
    record.nCount[0] = 42;
    m_wnd.GetHelper().SetRecordHoldingTDF(&record, 1);
    WriteMessages("A0001\t090000\t2330\t0\tB\t0\t3000\t600\t502\t0\tW\n", "");
    ASSERT_EQ(Notify(2), 1);
    PumpReplies();
    ASSERT_FALSE(m_wnd.IsMsgQuerying());
    const auto rows = GridRows(grid);
    // 70 + 1 records with the same symbol give 71 rows: holdings are appended and not merged by
    // symbol.
    ASSERT_EQ(rows.size(), 71u);
    EXPECT_EQ(rows[70][1], "42");
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    ASSERT_TRUE(grid.GetScrollInfo(SB_VERT, &si));
    // The grid's real scroll bar is asked, since the remembered position alone wouldn't show that
    // it was applied again.
    EXPECT_EQ(si.nPos, 3);
    EXPECT_EQ(m_wnd.GetHelper().GetOrderCount(), 1);
}

TEST_F(ReportStoreQueryWndTest, AQuoteOfACachedStockTakesNoCell)
{
    SetPrice("2330", 5000);
    WriteBlock("F023", "R\t2330\t2000\t5\t20261201\t80000\t0\t150.5\n");
    InitAndReply();
    const auto before = GridRows(m_wnd.GetGrid());
    // Prices are given in hundredths: 6000 is 60.00, and 2000 shares x 60 make the 120,000 used
    // below. At the first price, 50.00, the ratio would be 100,000 / 80,000 = 1.25.
    SetPrice("2330", 6000);
    // The quote is accepted and answered with 1, although no cell of the holdings changes.
    EXPECT_EQ(QuoteNotify("2330"), 1);
    EXPECT_EQ(GridRows(m_wnd.GetGrid()), before);
    // The credit summary's ratio follows the price: 120,000 / 80,000.
    EXPECT_DOUBLE_EQ(m_wnd.GetPainter().GetMaintenanceRatio(), 1.5);
    EXPECT_EQ(QuoteNotify("9999"), 0);
    // A refresh empties the holdings first.
    WriteBlock("F011", "");
    ASSERT_EQ(m_wnd.SendMessage(WM_REPORT_REFRESH), 1);
    // Checked before the pump: the old holdings are gone as soon as the refresh returns, not when
    // the reply arrives.
    EXPECT_TRUE(m_wnd.GetHelper().ViewLayoutHolding(0)->empty());
    PumpReplies();
    EXPECT_EQ(GridRows(m_wnd.GetGrid()).size(), 0u);
}

} // namespace
