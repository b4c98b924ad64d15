// The signal pane's quote list: paging and keys, the scroll bar and the newest-row button, the
// columns by width, settings and filter, a new hit under older rows, the price cell's limit
// colours, the name under the mouse, tooltips and printing; hits come from the scripted feed.
#include "SignalPaneFixture.h"

#include "ColumnGridWnd.h"
#include "SignalQuoteWnd.h"

#include <algorithm>

namespace {

// The helpers drive the pane's real list window and read its state straight back. SendMessage
// returns only after the window has handled the message, so an expectation may follow a key or
// mouse message without pumping a queue.
class SignalQuoteWndTest : public SignalPaneTest
{
protected:
    CSignalQuoteWnd& List() { return Pane()->GetQuoteList(); }
    // The list sized for exactly nRows whole rows at the width.
    void SizeRows(int nRows, int nWidth = 600)
    {
        // The height is the header plus whole rows, so no partial row blurs the paging numbers.
        // The fatal assertion compiles only in a function returning void, which is why this helper
        // gives nothing back.
        CSignalQuoteWnd& q = List();
        q.MoveWindow(0, 42, nWidth, q.GetHeaderHeight() + nRows * q.GetRowHeight());
        ASSERT_EQ(nRows, q.GetVisibleRowCount(0));
    }
    void Key(UINT nKey) { List().SendMessage(WM_KEYDOWN, nKey, 0); }
    // Gives the indexes of the shown columns in ascending order, so tests can compare the whole
    // set with a literal vector. A column whose information cannot be read is left out.
    std::vector<int> Shown()
    {
        std::vector<int> v;
        for (int i = 0; i < List().GetColumnCount(); ++i)
        {
            GridColumn col;
            if (List().GetColumnInfo(i, &col) && col.bShown)
                v.push_back(i);
        }
        return v;
    }
    // Adds up the widths of the columns that Shown reports. Tests compare the sum with the client
    // width to see whether the layout fills the list or leaves room for the scroll bar.
    int ShownWidth()
    {
        int n = 0;
        for (int i : Shown())
        {
            GridColumn col;
            List().GetColumnInfo(i, &col);
            n += col.nWidth;
        }
        return n;
    }
    // Three conditions with the hits of the first on 2330.TW.
    void ThreeConditions(int nHits)
    {
        Lay({"AL000001.TW", "AL000002.TW", "AL000003.TW"});
        AddHitSymbol(feed, "2330.TW", 1);
        for (const char* id : {"AL000001.TW", "AL000002.TW", "AL000003.TW"})
        {
            // Both tick kinds are registered for each condition with type 26 and 45 bytes, the
            // size that SignalTick is asserted to have. A changed record layout has to be followed
            // here and in MakeConditionList.
            feed.AddList(id, 24, 26, 45);
            feed.AddList(id, 25, 26, 45);
        }
        // MakeConditionList returns the list with a count of 1 that belongs to the caller, so it
        // is released once the pane has been given it.
        CStockList* pList =
            MakeConditionList({{"AL000001.TW", "LowPE"}, {"AL000002.TW", "Breakout"}, {"AL000003.TW", "Gap"}});
        Pane()->SetConditionList(pList);
        pList->Release();
        for (int i = 1; i <= nHits; ++i)
        {
            // The tick goes into the feed before the pane is told of it by its zero-based index.
            // With i = 1 the time is 34201, which is 09:30:01 in seconds of the day, and the index
            // is 0. Later hits have later times.
            feed.Add("AL000001.TW", 24, 26, MakeSignalTick(9 * 3600 + 1800 + i, "2330.TW", 1050));
            Pane()->OnConditionTick(0, i - 1, 24);
        }
    }
    // Count of pixels of a colour in a cell of the printed list.
    int CellPixels(int nRow, int nColumn, COLORREF clr)
    {
        // Draws the whole list off screen at client size and counts the colour inside one cell. A
        // cell without a rectangle gives -1, which fails both the "more than" checks and the
        // "equals 0" checks instead of passing as a cell without that colour.
        CRect rcClient;
        List().GetClientRect(&rcClient);
        CDibCanvas canvas(rcClient.Width(), rcClient.Height());
        List().DrawAll(canvas.DC());
        RECT cell;
        if (!List().GetCellRect(nRow, nColumn, &cell))
            return -1;
        return canvas.Count(CRect(cell), clr);
    }
};

} // namespace

TEST_F(SignalQuoteWndTest, EndAndPageDownOverThirtyRecordsInTenRows)
{
    Lay({"AL000001.TW"});
    HitsOfOneCondition(30);
    CSignalQuoteWnd& q = List();
    ASSERT_EQ((LONG)CSignalPaneWnd::IDC_SIGNAL_QUOTES, ::GetWindowLongA(q.GetSafeHwnd(), GWL_ID));
    ASSERT_EQ(30, q.GetStore().GetRecordCount());
    SizeRows(10);
    ASSERT_TRUE(q.CanScroll());
    EXPECT_TRUE(q.GetScrollBar().IsWindowVisible());
    EXPECT_TRUE(q.GetLatestButton().IsWindowVisible());

    // The last full page starts at 30 - 10 = 20, so End must stop there and not put record 29 on
    // top with empty rows below it.
    Key(VK_END);
    EXPECT_EQ(20, q.GetTopRow()) << "records 20 to 29";
    EXPECT_EQ(q.GetStore().GetRecord(29).nTimeValue, q.GetStore().GetRecord(q.GetTopRow() + 9).nTimeValue);
    const SCROLLINFO& si = q.GetLastScrollInfo();
    EXPECT_EQ(0, si.nMin);
    // The range runs to the last record's index, not to the record count. With a page of 10, the
    // furthest thumb position Windows allows is 29 - 10 + 1 = 20, the same as the largest top row.
    EXPECT_EQ(29, si.nMax);
    EXPECT_EQ(10u, si.nPage);
    EXPECT_EQ(20, si.nPos);
    EXPECT_EQ(20, q.GetScrollBar().GetScrollPos());

    // A page down from row 25 would reach 35. The current row is held at the last record, 29, and
    // the top row is already at its limit of 20.
    q.SetCurrentRow(25);
    Key(VK_NEXT);
    EXPECT_EQ(20, q.GetTopRow());
    EXPECT_EQ(29, q.GetCurrentRow());

    // Home, and the button, go back to the newest row.
    Key(VK_HOME);
    EXPECT_EQ(0, q.GetTopRow());
    // Each Down moves the top row by one, even though the rows below it are already in view, so
    // two presses from 0 give 2.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(2, q.GetTopRow());
    // A button reports its click to its parent as WM_COMMAND, so sending that message to the list
    // takes the same path as a real click.
    q.SendMessage(WM_COMMAND, MAKEWPARAM(CSignalQuoteWnd::IDC_LATEST, BN_CLICKED), (LPARAM)q.GetLatestButton().GetSafeHwnd());
    EXPECT_EQ(0, q.GetTopRow());

    // The scroll bar's page steps and the wheel.
    q.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)q.GetScrollBar().GetSafeHwnd());
    EXPECT_EQ(10, q.GetTopRow());
    // One notch up covers a page here, taking the top row from 10 to 0.
    q.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(0, q.GetTopRow());
    // The wheel distance is signed and sits in the high word. The cast to WORD keeps the bit
    // pattern of -60, which is half of WHEEL_DELTA.
    q.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(-60)), 0);
    EXPECT_EQ(0, q.GetTopRow()) << "less than a notch does nothing";
    // Three notches down would pass 10 and 20 and reach 30; the third must stop at 20.
    q.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(-WHEEL_DELTA)), 0);
    q.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(-WHEEL_DELTA)), 0);
    q.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(-WHEEL_DELTA)), 0);
    EXPECT_EQ(20, q.GetTopRow()) << "the last page is full";
    // The thumb taken to row 7.
    q.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), (LPARAM)q.GetScrollBar().GetSafeHwnd());
    EXPECT_EQ(7, q.GetTopRow());
}

TEST_F(SignalQuoteWndTest, FiveRecordsShowNoBarReserveNothingAndIgnoreKeys)
{
    Lay({"AL000001.TW"});
    HitsOfOneCondition(5);
    CSignalQuoteWnd& q = List();
    SizeRows(10);
    EXPECT_FALSE(q.CanScroll());
    EXPECT_FALSE(q.GetScrollBar().IsWindowVisible());
    EXPECT_FALSE(q.GetLatestButton().IsWindowVisible());
    CRect rc;
    q.GetClientRect(&rc);
    q.LayoutColumns();
    EXPECT_EQ(rc.Width(), ShownWidth()) << "no 16 pixels kept for a bar";
    // All records fit in view, so neither the top row nor the current row may move. Row 0 is
    // expected after each key, as the keys are sent one after another without a reset.
    for (UINT nKey : {VK_END, VK_NEXT, VK_DOWN})
    {
        Key(nKey);
        EXPECT_EQ(0, q.GetTopRow()) << nKey;
        EXPECT_EQ(0, q.GetCurrentRow()) << nKey;
    }

    // Thirty records keep the bar's 16 pixels.
    HitsOfOneCondition(30);
    // The width is the same default as before, so the client rectangle measured with five records
    // still serves for the comparison below.
    SizeRows(10);
    q.LayoutColumns();
    EXPECT_EQ(rc.Width() - 16, ShownWidth());
}

TEST_F(SignalQuoteWndTest, NarrowingDropsColumnsInTheirOrderAndKeepsSymbolAndMessage)
{
    ThreeConditions(3);
    CSignalQuoteWnd& q = List();
    SizeRows(5, 900);
    q.LayoutColumns();
    ASSERT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}), Shown());
    std::vector<int> dropped;
    std::vector<int> before = Shown();
    // The list shrinks by two pixels at a time, and each set of columns is compared with the one
    // before it. The small step keeps drops apart, so their order can be seen. A column that came
    // back and went again would be listed twice and fail the test.
    for (int w = 900; w >= 40; w -= 2)
    {
        SizeRows(5, w);
        q.LayoutColumns();
        const std::vector<int> now = Shown();
        for (int c : before)
            if (std::find(now.begin(), now.end(), c) == now.end())
                dropped.push_back(c);
        before = now;
        // Fitting the columns into the width is demanded only above 300 pixels. Below that, the
        // test checks which columns are left and not their total width.
        if (w > 300)
        {
            EXPECT_LE(ShownWidth(), w) << w;
        }
    }
    EXPECT_EQ((std::vector<int>{3, 5, 6, 4, 0, 2}), dropped);
    EXPECT_EQ((std::vector<int>{1, 7}), Shown());
}

TEST_F(SignalQuoteWndTest, OneConditionOrAConditionsTabHidesTheMessageColumn)
{
    ThreeConditions(2);
    CSignalQuoteWnd& q = List();
    SizeRows(5, 900);
    q.LayoutColumns();
    EXPECT_EQ(8, (int)Shown().size());
    // A tab other than the first.
    CConditionTabCtrl& tabs = Pane()->GetConditionTabs();
    const RECT rc = tabs.GetTabRect(2);
    ::SendMessageA(tabs.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 3, rc.top + 3));
    // Filter 0 takes the hits of all conditions, while filter 2 is the condition at index 1. The
    // two hits belong to index 0, so the store must become empty.
    EXPECT_EQ(2, q.GetFilter());
    EXPECT_EQ(0, q.GetStore().GetRecordCount()) << "condition 1 has no hits";
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), Shown());
    q.ApplyFilter(0);
    EXPECT_EQ(2, q.GetStore().GetRecordCount());
    EXPECT_EQ(8, (int)Shown().size());
    // Only the fields chosen, and one condition: no message.
    CUIntArray fields;
    // The chosen fields decide on columns 2 to 6. Columns 0 and 1 are shown without being chosen,
    // and a number that fits no column has to be ignored.
    fields.Add(2);
    fields.Add(9); // not a column
    Mode()->SetSelectFields(fields);
    // The filter is still 0 and the pane still holds three conditions, so here the single alert ID
    // in the settings is what hides column 7.
    CStringArray one;
    one.Add("AL000001.TW");
    Mode()->SetAlertIDs(one);
    q.LayoutColumns();
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Shown());
}

TEST_F(SignalQuoteWndTest, ANewHitUnderOlderRowsKeepsTheRowsInView)
{
    Lay({"AL000001.TW"});
    HitsOfOneCondition(30);
    CSignalQuoteWnd& q = List();
    SizeRows(10);
    // The top row must be away from 0 for this test: the new hit is inserted above the rows in
    // view and would otherwise have no place to keep.
    q.Scroll(CSignalQuoteWnd::ScrollToPosition, 12);
    ASSERT_EQ(12, q.GetTopRow());
    const INT32 nShown = q.GetStore().GetRecord(12).nTimeValue;
    feed.Add("AL000001.TW", 24, 26, MakeSignalTick(10 * 3600, "2330.TW", 1060));
    // The thirty earlier hits have indexes 0 to 29, so the new one is 30. It enters at row 0 and
    // pushes the old record 12 to row 13, which the top row and the scroll position must follow.
    Pane()->OnConditionTick(0, 30, 24);
    EXPECT_EQ(31, q.GetStore().GetRecordCount());
    EXPECT_EQ(13, q.GetTopRow());
    EXPECT_EQ(nShown, q.GetStore().GetRecord(q.GetTopRow()).nTimeValue) << "the same record on top";
    EXPECT_EQ(13, q.GetLastScrollInfo().nPos);
    EXPECT_EQ(30, q.GetLastScrollInfo().nMax);
}

TEST_F(SignalQuoteWndTest, AHitOfAnotherConditionThanTheTabsChangesNothing)
{
    ThreeConditions(20);
    CSignalQuoteWnd& q = List();
    SizeRows(5);
    // All twenty hits belong to condition 0, and this filter selects condition 1. The hit added
    // below must therefore leave the record count and the top row alone, and OnConditionHit must
    // report that it took nothing.
    q.ApplyFilter(2);
    const int nRecords = q.GetStore().GetRecordCount();
    feed.Add("AL000001.TW", 24, 26, MakeSignalTick(10 * 3600, "2330.TW", 1060));
    Pane()->OnConditionTick(0, 20, 24);
    EXPECT_EQ(nRecords, q.GetStore().GetRecordCount());
    EXPECT_EQ(0, q.GetTopRow());
    EXPECT_FALSE(q.OnConditionHit(0));
}

TEST_F(SignalQuoteWndTest, PriceCellsTakeTheLimitColours)
{
    Lay({"AL000001.TW"});
    HitsOfOneCondition(4);
    CSignalQuoteWnd& q = List();
    SizeRows(6);
    struct Case
    {
        INT32 nPrice, nRef, nUp, nDown;
        // Indexes into the signal colour table for the cell's background and its text. A
        // background of 0 marks a price that is not at a limit and gets no limit fill.
        int nBack, nText;
    };
    const Case cases[] = {
        {1100, 1000, 1100, 900, 28, 347}, // limit up
        {900, 1000, 1100, 900, 29, 348},  // limit down
        {1050, 1000, 1100, 900, 0, 28},
        {950, 1000, 1100, 900, 0, 29},
    };
    for (int i = 0; i < 4; ++i)
    {
        // The record is edited as a copy and reaches the list only through SetRecord. All four
        // rows get the same price text, so differences in colour can come only from the numbers.
        CSignalRecord rec = q.GetStore().GetRecord(i);
        rec.nPrice = cases[i].nPrice;
        rec.nRefPrice = cases[i].nRef;
        rec.nUpLimit = cases[i].nUp;
        rec.nDownLimit = cases[i].nDown;
        rec.strPrice = "11.00";
        q.GetStore().SetRecord(i, rec);
    }
    for (int i = 0; i < 4; ++i)
    {
        const Case& c = cases[i];
        RECT cell;
        ASSERT_TRUE(q.GetCellRect(i, 2, &cell));
        // A limit fill has to cover more than half of the cell. Full coverage cannot be asked for,
        // since the digits are drawn over it.
        const int nArea = (cell.right - cell.left) * (cell.bottom - cell.top);
        if (c.nBack != 0)
            EXPECT_GT(CellPixels(i, 2, g_signalColors.m_colors[c.nBack]), nArea / 2) << i;
        else
            EXPECT_EQ(0, CellPixels(i, 2, g_signalColors.m_colors[28] == g_signalColors.m_colors[c.nText] ? 29 : 28)) << i;
        EXPECT_GT(CellPixels(i, 2, g_signalColors.m_colors[c.nText]), 0) << i;
    }
    // Rows alternate their backgrounds; the message column shows the pane's colour.
    EXPECT_GT(CellPixels(0, 0, g_signalColors.m_colors[58]), 0);
    EXPECT_GT(CellPixels(1, 0, g_signalColors.m_colors[59]), 0);
}

TEST_F(SignalQuoteWndTest, RebuildingTheColumnsAlwaysLeavesEight)
{
    ThreeConditions(1);
    CSignalQuoteWnd& q = List();
    // Rebuilding has to replace the columns; if it added to them, the count would grow with each
    // pass. Reset further down empties the records but must leave the columns.
    for (int i = 0; i < 4; ++i)
    {
        q.RebuildColumns();
        EXPECT_EQ(8, q.GetColumnCount());
    }
    q.Refill();
    q.Reset();
    EXPECT_EQ(8, q.GetColumnCount());
    EXPECT_EQ(0, q.GetStore().GetRecordCount());
}

TEST_F(SignalQuoteWndTest, TheNameUnderTheMouseIsUnderlinedAndAClickSendsItsSymbol)
{
    Lay({"AL000001.TW"});
    HitsOfOneCondition(3);
    CSignalQuoteWnd& q = List();
    SizeRows(5);
    RECT cell;
    ASSERT_TRUE(q.GetCellRect(1, 1, &cell));
    const COLORREF clrName = GetSymbolColor("2330.TW", &g_signalColors);
    // The name itself is drawn in this colour already, so the underline can be recognised only as
    // more pixels than before the mouse came.
    const int nBefore = CellPixels(1, 1, clrName);
    q.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 3, (cell.top + cell.bottom) / 2));
    EXPECT_EQ(1, q.GetHotRow());
    EXPECT_GT(CellPixels(1, 1, clrName), nBefore) << "underlined";
    // Right of the name's width or in another column: no name.
    q.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.right - 2, (cell.top + cell.bottom) / 2));
    EXPECT_EQ(-1, q.GetHotRow());
    // The name is made hot again first, because otherwise the leave message would have nothing to
    // clear and the check would pass by itself.
    q.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 3, (cell.top + cell.bottom) / 2));
    q.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(-1, q.GetHotRow());

    RECT price;
    ASSERT_TRUE(q.GetCellRect(1, 2, &price));
    // A full click on the same row but in the price column must send no symbol. It comes before
    // the click on the name, while the host's entry is still empty.
    q.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(price.left + 3, price.top + 3));
    q.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(price.left + 3, price.top + 3));
    EXPECT_TRUE(host.symbolEntry.empty());
    q.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 3, cell.top + 3));
    q.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 3, cell.top + 3));
    EXPECT_EQ("2330.TW", host.symbolEntry);
}

TEST_F(SignalQuoteWndTest, TooltipsListTheShownColumnsWithTheMessageLast)
{
    ThreeConditions(2);
    CSignalQuoteWnd& q = List();
    SizeRows(5, 900);
    // With no optional field chosen, the tip is short enough to be written out whole: columns 0
    // and 1, then the message.
    CUIntArray none;
    Mode()->SetSelectFields(none);
    q.LayoutColumns();
    ASSERT_EQ((std::vector<int>{0, 1, 7}), Shown());
    const CSignalRecord rec = q.GetStore().GetRecord(1);
    // The tip shows the name without anything from the first parenthesis on. The expected text
    // makes the same cut and takes the whole name if there is none.
    const int nParen = rec.strName.Find('(');
    const CString strName = nParen >= 0 ? rec.strName.Left(nParen) : rec.strName;
    // Titled columns are parted by one carriage return. The message follows after two and has no
    // title.
    const std::string expected = Res(42051) + " :  " + (LPCSTR)rec.strTime + "\r" + Res(42052) + " :  " +
                                 (LPCSTR)strName + "\r\r" + (LPCSTR)rec.strMessage;
    RECT cell;
    ASSERT_TRUE(q.GetCellRect(1, 7, &cell));
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    const INT_PTR nTool = q.OnToolHitTest(CPoint(cell.left + 2, cell.top + 2), &ti);
    // The tool number carries the cell as row * 1000 + column, so row 1 and column 7 give 1007.
    // The text requests below send it back as idFrom.
    EXPECT_EQ(1007, nTool);
    EXPECT_EQ(q.GetSafeHwnd(), ti.hwnd);
    // The callback value makes the tooltip control ask for its text later with TTN_NEEDTEXT, which
    // the two requests below imitate.
    EXPECT_EQ(LPSTR_TEXTCALLBACK, ti.lpszText);
    EXPECT_EQ(-1, q.OnToolHitTest(CPoint(cell.left + 2, q.GetHeaderHeight() + 4 * q.GetRowHeight() + 2), NULL))
        << "a row without a record";
    // The ANSI and the wide request, each answered from the list's own buffer.
    NMTTDISPINFOA a = {};
    a.hdr.hwndFrom = q.GetToolTip().GetSafeHwnd();
    a.hdr.idFrom = (UINT_PTR)nTool;
    a.hdr.code = TTN_NEEDTEXTA;
    q.SendMessage(WM_NOTIFY, 0, (LPARAM)&a);
    ASSERT_TRUE(a.lpszText != NULL);
    EXPECT_EQ(expected, std::string(a.lpszText));
    NMTTDISPINFOW w = {};
    w.hdr.hwndFrom = q.GetToolTip().GetSafeHwnd();
    w.hdr.idFrom = (UINT_PTR)nTool;
    w.hdr.code = TTN_NEEDTEXTW;
    q.SendMessage(WM_NOTIFY, 0, (LPARAM)&w);
    ASSERT_TRUE(w.lpszText != NULL);
    // The wide answer is converted back to the ANSI code page so that both requests can be held
    // against the same expected string.
    char szBack[512] = "";
    ::WideCharToMultiByte(CP_ACP, 0, w.lpszText, -1, szBack, sizeof(szBack), NULL, NULL);
    EXPECT_EQ(expected, std::string(szBack));

    // With every column: change % without its per-cent sign in the title, total volume last
    // before the message.
    CUIntArray all;
    for (UINT f = 2; f <= 6; ++f)
        all.Add(f);
    Mode()->SetSelectFields(all);
    q.LayoutColumns();
    CString strTip = q.BuildTipText(1000);
    // Remove returns how many carriage returns it took out, which counts the breaks. It also
    // alters strTip, so the checks after it build the text anew.
    EXPECT_EQ(7, strTip.Remove('\r')) << (LPCSTR)strTip;
    EXPECT_NE(-1, q.BuildTipText(1000).Find(CString(Res(42057).c_str()) + " :  "));
    EXPECT_EQ(-1, q.BuildTipText(1000).Find(Res(42055).c_str()));
}

TEST_F(SignalQuoteWndTest, PrintingDrawsTheListTheNewestRowButtonAndTheBar)
{
    Lay({"AL000001.TW"});
    HitsOfOneCondition(30);
    CSignalQuoteWnd& q = List();
    SizeRows(10);
    CRect rc;
    q.GetClientRect(&rc);
    CDibCanvas canvas(rc.Width(), rc.Height());
    q.PrintControls(canvas.DC(), 1);
    // The button's image 8 of bitmap 57 (blue) at the top right, the bar below it.
    const CRect button(rc.right - 16, 0, rc.right, q.GetHeaderHeight());
    EXPECT_GT(canvas.Count(button, RGB(0, 90, 200)), 20);
    // Both controls share the rightmost 16 pixels: the button takes the header's height and the
    // bar the rest. The header check below leaves that strip out, so the button's pixels cannot
    // count for it.
    const CRect bar(rc.right - 16, q.GetHeaderHeight(), rc.right, rc.bottom);
    EXPECT_GT(canvas.Count(bar, CFlatScrollbar::GetStyleColor(q.GetScrollBar().GetColorStyle(), CFlatScrollbar::PartTrack)),
              16);
    EXPECT_GT(canvas.Count(CRect(0, 0, rc.right - 16, q.GetHeaderHeight()), g_signalColors.m_colors[50]), 100)
        << "the header";
}
