// The report grid: caption gradient and group captions in pixels, scrolling by keys, bar and
// wheel with the scrolled message to the window, column fitting, text cells and symbol links.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <vector>

#include "AuthMatchReportRecordItemText.h"
#include "DibCanvas.h"
#include "OvkReportColumn.h"
#include "OvkReportCtrl.h"
#include "OvkReportHeader.h"
#include "OvkReportPaintManager.h"

namespace {

// A window that keeps the messages it gets (the report window and the view above it).
class CRecorderWnd : public CWnd
{
public:
    // Holds messages from WM_USER up, in arrival order. Ordinary window messages are not kept, so
    // Count gives 0 for them.
    std::vector<UINT> messages;
    // Own copies of the strings, made while the message is handled, so they stay readable after
    // the sender's buffer is gone.
    std::vector<CString> symbols;
    BOOL Make(CWnd* pParent, const CRect& rc)
    {
        // With no parent the window is a popup that is never shown. With one it becomes a visible
        // child with id 1.
        if (pParent == NULL)
            return CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, rc, NULL, 0);
        return CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, rc, pParent, 1);
    }
    int Count(UINT nMsg) const
    {
        int n = 0;
        for (UINT m : messages)
            n += m == nMsg ? 1 : 0;
        return n;
    }

protected:
    // Records first and then passes the message on unchanged, so recording does not alter how the
    // window behaves.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER)
            messages.push_back(message);
        // wParam carries a string pointer here. A zero one still counts in messages but adds no
        // symbol.
        if (message == WM_REPORT_SYMBOL && wParam != 0)
            symbols.push_back((LPCTSTR)wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Empties the thread's queue without waiting. SendMessage does not deliver posted messages, so a
// test that counts them has to run this first.
void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Nests three windows: m_view holds m_window, which holds the grid. Scroll messages are counted in
// m_window and link symbols in m_view, so the nesting decides what each test can see. Tests
// install a header first, then add columns, then rows, since AddRows populates the grid at its
// end.
class ReportGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_view.Make(NULL, CRect(0, 0, 640, 400)));
        ASSERT_TRUE(m_window.Make(&m_view, CRect(0, 0, 600, 360)));
        ASSERT_TRUE(m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 600, 360), &m_window, 9703));
        m_pPaint = new COvkReportPaintManager;
        // The fixture keeps the raw pointer to change colours during a test and does not delete
        // the object itself.
        m_grid.SetPaintManager(m_pPaint);
        m_pPaint->SetRowColors(RGB(255, 255, 255), RGB(241, 242, 242));
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, so the grid may have no window
        // yet. Windows go from the innermost outwards, because destroying a parent would take its
        // children along.
        if (m_grid.GetSafeHwnd() != NULL)
            m_grid.DestroyWindow();
        m_window.DestroyWindow();
        m_view.DestroyWindow();
        // Takes out messages still queued, so that the next test does not receive them.
        Pump();
    }
    // nRows is the number of caption rows: 1 for plain captions, 2 when groups sit above the
    // columns. The pointer is returned so that a test can add groups.
    COvkReportHeader* InstallHeader(int nRows)
    {
        COvkReportHeader* pHeader = new COvkReportHeader(&m_grid, m_grid.GetColumns(), nRows);
        m_grid.SetReportHeader(pHeader);
        return pHeader;
    }
    // A failed assertion in here leaves only this helper. The calling test goes on with fewer
    // columns.
    void AddColumns(int nCount, int nWidth, BOOL bAutoSize = TRUE)
    {
        for (int i = 0; i < nCount; ++i)
        {
            COvkReportColumn* pColumn = new COvkReportColumn;
            CString strCaption;
            strCaption.Format("C%d", i);
            // The index i ties the column to the i-th item of each record. i % 3 cycles through
            // the alignments, where 1 is centred and 2 is right, as the ReportColumn test shows.
            ASSERT_TRUE(pColumn->Init(i, strCaption, nWidth, bAutoSize, -1, 0, i % 3, FALSE, 1));
            m_grid.AddColumn(pColumn);
        }
    }
    // The text gives the cell's place: row 2, column 1 holds "201". Texts stay unique below 100
    // columns.
    void AddRows(int nRows, int nColumns)
    {
        for (int r = 0; r < nRows; ++r)
        {
            CXTPReportRecord* pRecord = new CXTPReportRecord;
            for (int c = 0; c < nColumns; ++c)
            {
                CString strText;
                strText.Format("%d", r * 100 + c);
                pRecord->AddItem(new CAuthMatchReportRecordItemText(strText, 2));
            }
            m_grid.AddRecord(pRecord);
        }
        // Called once after the last record, since the visible rows are built from the records
        // here.
        m_grid.Populate();
    }
    // Draws straight into the bitmap, so pixels can be read without waiting for WM_PAINT or
    // depending on what the screen shows.
    void Paint(CDibCanvas& canvas)
    {
        m_grid.OnDraw(canvas.DC());
    }

    CRecorderWnd m_view;
    CRecorderWnd m_window;
    CAuthMatchReportCtrl m_grid;
    COvkReportPaintManager* m_pPaint = nullptr;
};

TEST_F(ReportGridTest, CaptionGradientRunsFromTopToBottomColour)
{
    InstallHeader(1);
    AddColumns(3, 100, FALSE);
    // The header rectangle is read on the next line, so the layout has to be brought up to date
    // first.
    m_grid.AdjustLayout();
    const CRect rcHeader = m_grid.GetHeaderRect();
    // From 5 pixels up, the sampled lines top, top + 2, bottom - 2 and bottom - 1 are all
    // different.
    ASSERT_GT(rcHeader.Height(), 4);
    CDibCanvas canvas(600, 360);
    Paint(canvas);
    // Left of the caption text, at the column's left edge.
    const int x = 1;
    // A COLORREF literal has blue in the high byte and red in the low one, so 0xF2F2F1 is RGB(241,
    // 242, 242) and 0xDEF7F4 is RGB(244, 247, 222).
    EXPECT_EQ(canvas.Pixel(x, rcHeader.top), (COLORREF)0xF2F2F1);
    EXPECT_EQ(canvas.Pixel(x, rcHeader.bottom - 2), (COLORREF)0xDEF7F4);
    // The header's bottom line in the header line colour (black by default).
    EXPECT_EQ(canvas.Pixel(x, rcHeader.bottom - 1), (COLORREF)0);
    // The divider at each caption's right edge, in the divider colour.
    m_pPaint->SetDividerColor(RGB(200, 0, 0));
    Paint(canvas);
    // The first column covers x 0 to 99, so its divider is the single pixel column 99, and 98 must
    // still show the gradient.
    EXPECT_EQ(canvas.Pixel(99, rcHeader.top + 2), RGB(200, 0, 0));
    EXPECT_NE(canvas.Pixel(98, rcHeader.top + 2), RGB(200, 0, 0));
}

TEST_F(ReportGridTest, GroupCaptionsSpanTheirColumnsAlsoAtTheRightEnd)
{
    COvkReportHeader* pHeader = InstallHeader(2);
    // Makes room for two caption rows. The checks below split the header at half its height.
    m_pPaint->SetHeaderHeight(m_pPaint->GetHeaderRowHeight() * 2);
    // Six columns of 90 take 540 of the 600 pixels, so column i starts at i * 90 and column 5 ends
    // at 540.
    AddColumns(6, 90, FALSE);
    // Columns 1-2 in group A, the two rightmost (4, 5) in group B.
    CArray<int, int>* pA = pHeader->AddGroup("A");
    pA->Add(1);
    pA->Add(2);
    CArray<int, int>* pB = pHeader->AddGroup("B");
    pB->Add(4);
    pB->Add(5);
    m_grid.AdjustLayout();
    m_pPaint->SetDividerColor(RGB(0, 0, 200));
    CDibCanvas canvas(600, 360);
    Paint(canvas);

    const auto& groups = pHeader->GetDrawnGroups();
    ASSERT_EQ(groups.size(), 2u);
    const CRect rcHeader = pHeader->GetHeaderRect();
    const int cyRow = rcHeader.Height() / 2;
    EXPECT_EQ(groups[0].first, 0);
    // Group A runs from the left of column 1 (90) to the right of column 2 (270). Group B runs
    // from 360 to 540 in the same way. The first member of each pair is the group's index.
    EXPECT_EQ(groups[0].second, CRect(90, rcHeader.top, 270, rcHeader.bottom - cyRow));
    EXPECT_EQ(groups[1].first, 1);
    EXPECT_EQ(groups[1].second, CRect(360, rcHeader.top, 540, rcHeader.bottom - cyRow));
    // Grouped columns get the bottom row, the others the full height.
    EXPECT_EQ(m_grid.GetColumns()->GetAt(0)->GetRect().top, rcHeader.top);
    EXPECT_EQ(m_grid.GetColumns()->GetAt(4)->GetRect().top, rcHeader.bottom - cyRow);
    // The rightmost group's bottom line is drawn in the divider colour across its span.
    const int yLine = rcHeader.bottom - cyRow - 1;
    // The two points lie in columns 4 and 5, so a line drawn under just one of them fails.
    EXPECT_EQ(canvas.Pixel(380, yLine), RGB(0, 0, 200));
    EXPECT_EQ(canvas.Pixel(530, yLine), RGB(0, 0, 200));
    // Its caption text is drawn (some pixel of the span's caption row is dark).
    bool bText = false;
    // The scan stays inside the span's side edges and above its bottom line, so those lines are
    // not taken for text.
    for (int y = rcHeader.top; y < yLine && !bText; ++y)
        for (int x = 362; x < 536 && !bText; ++x)
        {
            // All three channels must be dark. The divider colour has blue at 200 and so would not
            // count.
            const COLORREF c = canvas.Pixel(x, y);
            bText = GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
        }
    EXPECT_TRUE(bText);
}

// The keys move the top row itself, not a selected line, so each check reads GetTopRowIndex.
TEST_F(ReportGridTest, DownOnTheLastLineKeepsTheTopRowAtTheLimit)
{
    InstallHeader(1);
    AddColumns(3, 100);
    AddRows(60, 3);
    m_grid.SendMessage(WM_KEYDOWN, VK_END, 0);
    const int nLimit = m_grid.GetScrollLimit();
    // With a limit of 0 the comparisons below would hold even if nothing scrolled.
    ASSERT_GT(nLimit, 0);
    EXPECT_EQ(m_grid.GetTopRowIndex(), nLimit);
    m_grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(m_grid.GetTopRowIndex(), nLimit);
    // Page Up near the top goes to row 0.
    m_grid.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    m_grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(m_grid.GetTopRowIndex(), 1);
    // From row 1 a whole page up would pass the start, so the result is cut to 0 and does not go
    // negative.
    m_grid.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(m_grid.GetTopRowIndex(), 0);
    m_grid.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_GT(m_grid.GetTopRowIndex(), 1);
}

TEST_F(ReportGridTest, EveryVerticalScrollTellsTheWindowHorizontalOnesDoNot)
{
    InstallHeader(1);
    // Twelve columns of 100 ask for 1200 pixels in a 600 pixel grid, which leaves room to scroll
    // sideways.
    AddColumns(12, 100);
    AddRows(60, 12);
    // Delivers and then drops whatever filling the grid caused.
    Pump();
    m_window.messages.clear();
    // The cases share one grid and run in this order, each from where the last one stopped: Down
    // goes from row 0 to 1, Up back to 0, and End gives Home a way to go. Reordering them could
    // leave a case with nothing to scroll.
    struct Case
    {
        UINT nMsg;
        WPARAM wParam;
        LPARAM lParam;
        int nExpected;
    } cases[] = {
        {WM_KEYDOWN, VK_DOWN, 0, 1},
        {WM_KEYDOWN, VK_UP, 0, 1},
        {WM_KEYDOWN, VK_NEXT, 0, 1},
        {WM_KEYDOWN, VK_PRIOR, 0, 1},
        {WM_KEYDOWN, VK_END, 0, 1},
        {WM_KEYDOWN, VK_HOME, 0, 1},
        {WM_VSCROLL, SB_LINEDOWN, 0, 1},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0, 1},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0, 1},
        {WM_KEYDOWN, VK_RIGHT, 0, 0},
        {WM_KEYDOWN, VK_LEFT, 0, 0},
        {WM_HSCROLL, SB_LINERIGHT, 0, 0},
    };
    for (const Case& c : cases)
    {
        m_window.messages.clear();
        m_grid.SendMessage(c.nMsg, c.wParam, c.lParam);
        // A notification that was posted and not sent arrives only here, so counting has to wait
        // for it.
        Pump();
        EXPECT_EQ(m_window.Count(WM_REPORT_SCROLLED), c.nExpected) << c.nMsg << " " << c.wParam;
    }
    // The thumb position is the new top row itself, whatever row the loop ended on.
    m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0);
    EXPECT_EQ(m_grid.GetTopRowIndex(), 7);
    // The wheel distance is a signed 16-bit value in the high word, hence the casts. One notch
    // down moves three rows, from 7 to 10.
    m_grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
    EXPECT_EQ(m_grid.GetTopRowIndex(), 10);
    // Right scrolls the header and rows left; Left back.
    m_grid.SetHScrollOffset(0);
    m_grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_GT(m_grid.GetHScrollOffset(), 0);
    // Column rectangles include the scroll offset, so the first column now begins left of the
    // window.
    EXPECT_LT(m_grid.GetColumns()->GetAt(0)->GetRect().left, 0);
    m_grid.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(m_grid.GetHScrollOffset(), 0);
}

TEST_F(ReportGridTest, AnEmptyReportDrawsNoText)
{
    InstallHeader(1);
    AddColumns(2, 100);
    m_grid.Populate();
    EXPECT_TRUE(m_pPaint->m_strNoItems.IsEmpty());
    m_grid.AdjustLayout();
    // The canvas starts in a colour of its own, so a spot left unpainted stands out against
    // painted ones.
    CDibCanvas canvas(600, 360, RGB(1, 2, 3));
    Paint(canvas);
    const CRect rcRows = m_grid.GetReportRectangle();
    // The reference colour is taken from the picture, so the test does not depend on which
    // background is set.
    const COLORREF clrBack = canvas.Pixel(rcRows.left + 5, rcRows.top + 5);
    // Every second pixel each way keeps the reading short. The assertion stops at the first one
    // that differs.
    for (int y = rcRows.top; y < rcRows.bottom; y += 2)
        for (int x = rcRows.left; x < rcRows.right; x += 2)
            ASSERT_EQ(canvas.Pixel(x, y), clrBack) << x << "," << y;
}

TEST_F(ReportGridTest, RowsAlternateTheirColours)
{
    InstallHeader(1);
    AddColumns(2, 100);
    AddRows(4, 2);
    m_pPaint->SetRowColors(RGB(10, 20, 30), RGB(40, 50, 60));
    m_grid.AdjustLayout();
    CDibCanvas canvas(600, 360);
    Paint(canvas);
    CXTPReportRows* pRows = m_grid.GetRows();
    // Row 0 takes the first colour and row 1 the second, sampled 2 pixels below each row's top
    // edge.
    EXPECT_EQ(canvas.Pixel(560, pRows->GetAt(0)->GetRect().top + 2), RGB(10, 20, 30));
    EXPECT_EQ(canvas.Pixel(560, pRows->GetAt(1)->GetRect().top + 2), RGB(40, 50, 60));
    // -1: the kit's background.
    m_pPaint->SetRowColors((COLORREF)-1, RGB(40, 50, 60));
    Paint(canvas);
    // Row 2 is even and so uses the first colour, which is now -1.
    EXPECT_EQ(canvas.Pixel(560, pRows->GetAt(2)->GetRect().top + 2), m_pPaint->m_clrControlBack);
}

TEST_F(ReportGridTest, FitColumnsSpreadsOnlyOverAutoSizeColumns)
{
    InstallHeader(1);
    // No auto-size column: widths stay at least their own, nothing is spread.
    AddColumns(3, 50, FALSE);
    AddRows(3, 3);
    m_grid.FitColumns();
    int nSum = 0;
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(m_grid.GetColumns()->GetAt(c)->GetWidth(), 50);
        nSum += m_grid.GetColumns()->GetAt(c)->GetWidth();
    }
    // 3 * 50 = 150, so the rest of the grid's width stays empty.
    EXPECT_LT(nSum, 600);

    // Auto-size columns: the widest text + 6, then the room shared, the last one taking the rest.
    m_grid.ResetContent();
    // ResetContent drops columns and records together, so the second half starts again at column
    // 0.
    EXPECT_EQ(m_grid.GetColumns()->GetCount(), 0);
    EXPECT_EQ(m_grid.GetRecords()->GetCount(), 0);
    AddColumns(3, 5, TRUE);
    AddRows(2, 3);
    m_grid.FitColumns();
    CRect rc;
    // The grid has a border, so the width to fill is the client area and not the 600 it was
    // created with.
    m_grid.GetClientRect(rc);
    nSum = 0;
    for (int c = 0; c < 3; ++c)
        nSum += m_grid.GetColumns()->GetAt(c)->GetWidth();
    EXPECT_EQ(nSum, rc.Width());
    // Both columns hold texts of equal length ("0" and "100", "1" and "101"), so equal shares give
    // equal widths. Any remainder from the division goes to column 2.
    EXPECT_EQ(m_grid.GetColumns()->GetAt(0)->GetWidth(), m_grid.GetColumns()->GetAt(1)->GetWidth());
}

TEST_F(ReportGridTest, TextCellKeepsAColourPerScheme)
{
    CAuthMatchReportRecordItemText item("x", 2);
    EXPECT_EQ(item.GetColorCount(), 2);
    EXPECT_EQ(item.GetSchemeIndex(), 0);
    EXPECT_EQ(item.SetColorAt(RGB(1, 1, 1)), 0);
    // Index 3 lies past the two colours the item was made with. Setting the index alone is
    // allowed; the array grows when a colour is stored.
    item.SetSchemeIndex(3);
    EXPECT_EQ(item.SetColorAt(RGB(3, 3, 3)), 3);
    // Storing at 3 stretches the array from 2 to 4 entries. Slot 0 keeps its colour and the
    // skipped slot 2 reads as 0.
    EXPECT_EQ(item.GetColorCount(), 4);
    EXPECT_EQ(item.GetColorAt(0), RGB(1, 1, 1));
    EXPECT_EQ(item.GetColorAt(2), (COLORREF)0);
    EXPECT_EQ(item.GetColorAt(3), RGB(3, 3, 3));
}

TEST_F(ReportGridTest, CellsDrawInTheirSchemeColourOrTheDefault)
{
    InstallHeader(1);
    AddColumns(1, 200);
    CXTPReportRecord* pRecord = new CXTPReportRecord;
    // Built by hand and not by AddRows, because the test needs the item's pointer and an array of
    // exactly one colour.
    CAuthMatchReportRecordItemText* pItem = new CAuthMatchReportRecordItemText("WWWWWWWW", 1);
    pItem->SetColorAt(RGB(255, 0, 0));
    pRecord->AddItem(pItem);
    m_grid.AddRecord(pRecord);
    m_grid.Populate();
    m_grid.AdjustLayout();
    // Paints a fresh canvas on each call, so the count reflects the item's present scheme. Only
    // exact matches count, so blended pixels at letter edges are left out.
    auto countColour = [&](COLORREF clr) {
        CDibCanvas canvas(600, 360);
        Paint(canvas);
        const CRect rcRow = m_grid.GetRows()->GetAt(0)->GetRect();
        int n = 0;
        for (int y = rcRow.top; y < rcRow.bottom; ++y)
            for (int x = 0; x < 200; ++x)
                n += canvas.Pixel(x, y) == clr ? 1 : 0;
        return n;
    };
    EXPECT_GT(countColour(RGB(255, 0, 0)), 0);
    // Scheme index 1 is past the array: the metrics' colour.
    pItem->SetSchemeIndex(1);
    EXPECT_EQ(countColour(RGB(255, 0, 0)), 0);
    EXPECT_GT(countColour(m_pPaint->m_clrWindowText), 0);
}

TEST_F(ReportGridTest, ALinkCellSendsACopyOfItsSymbolToTheView)
{
    InstallHeader(1);
    AddColumns(2, 100);
    AddRows(2, 2);
    // The cast holds because AddRows puts nothing but this item type into the records.
    CAuthMatchReportRecordItemText* pItem =
        static_cast<CAuthMatchReportRecordItemText*>(m_grid.GetRecords()->GetAt(1)->GetItem(1));
    // The cell's text is "101", so receiving "2330" shows that the symbol comes from the tooltip
    // and not from the text.
    pItem->SetTooltip("2330");
    m_grid.AdjustLayout();
    CDibCanvas canvas(600, 360);
    Paint(canvas);
    const CRect rcRow = m_grid.GetRows()->GetAt(1)->GetRect();
    // x 150 lies in the second column, and 50 further down lies in the first.
    const CPoint pt(150, rcRow.CenterPoint().y);
    EXPECT_EQ(m_grid.ItemTextAt(pt), pItem);
    m_grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
    m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // There is no Pump before this check, so the symbol has to reach the view while the button
    // message is still being handled.
    ASSERT_EQ(m_view.symbols.size(), 1u);
    EXPECT_STREQ(m_view.symbols[0], "2330");
    // A cell without a tooltip is no link.
    const CPoint ptPlain(50, rcRow.CenterPoint().y);
    m_grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(ptPlain.x, ptPlain.y));
    m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptPlain.x, ptPlain.y));
    EXPECT_EQ(m_view.symbols.size(), 1u);
}

TEST(ReportColumn, InitSetsTheColumnUp)
{
    COvkReportColumn column;
    ASSERT_TRUE(column.Init(4, "Cap", 80, TRUE, -1, 0, 2, FALSE, 1));
    EXPECT_EQ(column.GetItemIndex(), 4);
    EXPECT_STREQ(column.GetCaption(), "Cap");
    EXPECT_EQ(column.GetWidth(), 80);
    EXPECT_EQ(column.GetInitialWidth(), 80);
    EXPECT_TRUE(column.IsAutoSize());
    EXPECT_EQ(column.GetAlignment(), DT_RIGHT);
    EXPECT_EQ(column.GetMinWidth(), 10);
    ASSERT_NE(column.GetEditOptions(), nullptr);
    EXPECT_FALSE(column.GetEditOptions()->m_bAllowEdit);
    // A second Init on the same object replaces the earlier settings: alignment 2 gave right, 1
    // now gives centre.
    ASSERT_TRUE(column.Init(0, "", 10, FALSE, -1, 0, 1, FALSE, 1));
    EXPECT_EQ(column.GetAlignment(), DT_CENTER);
}

TEST(ReportPaintManager, SettersGiveThePreviousValues)
{
    COvkReportPaintManager paint;
    // The first call on a new object returns the defaults, so they have to be checked before
    // anything else sets them.
    auto old = paint.SetHeaderGradient(1, 2);
    EXPECT_EQ(old.first, (COLORREF)0xF2F2F1);
    EXPECT_EQ(old.second, (COLORREF)0xDEF7F4);
    old = paint.SetSecondColors(3, 4);
    EXPECT_EQ(old.first, (COLORREF)0x00CCFF);
    EXPECT_EQ(old.second, (COLORREF)0xFFFFF4);
    EXPECT_EQ(paint.SetHeaderLineColor(5), (COLORREF)0);
    EXPECT_EQ(paint.SetHeaderLineColor(6), (COLORREF)5);
    paint.SetDividerColor(7);
    EXPECT_EQ(paint.SetDividerColor(8), (COLORREF)7);
    // The defaults returned here are not checked. The next call must return this pair.
    paint.SetRowColors(9, 10);
    old = paint.SetRowColors(11, 12);
    EXPECT_EQ(old.first, (COLORREF)9);
    EXPECT_EQ(old.second, (COLORREF)10);
}

} // namespace
