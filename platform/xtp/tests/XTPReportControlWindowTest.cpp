// The report control as a window: columns, sorted and grouped rows, clicks on captions and cells,
// check boxes, hyperlinks, in-place editing, choices, tooltips and the pixels of a painted grid.
#include "XTPReportControl.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <vector>

namespace {

// One notification, copied field by field. The pointers still refer to the grid's own objects, so
// they can be used only while those exist.
struct Noted
{
    int nCode;
    CXTPReportRow* pRow;
    CXTPReportRecordItem* pItem;
    CXTPReportColumn* pColumn;
    int nHyperlink;
    CPoint pt;
};

// A parent that keeps every record-item notification of the grid.
class CNoteParent : public CWnd
{
public:
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 420, 300), NULL, 0);
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        // The structure is the sender's and need not outlast the call, so its fields are copied
        // for the test to read afterwards. TRUE tells MFC that the notification is handled and
        // that the result is to be used.
        const XTP_NM_REPORTRECORDITEM* p = (const XTP_NM_REPORTRECORDITEM*)lParam;
        m_notes.push_back({(int)p->hdr.code, p->pRow, p->pItem, p->pColumn, p->nHyperlink, p->pt});
        *pResult = m_lResult;
        return TRUE;
    }
    std::vector<Noted> m_notes;
    // The answer given to the grid. With 0 it carries on with its own action; with 1 the host has
    // taken an in-place button press and no list opens.
    LRESULT m_lResult = 0;
};

// Shown in its parent (the test parents themselves are not shown).
BOOL Shown(const CWnd* pWnd)
{
    // IsWindowVisible would be false for any child here because the parent is hidden, so the
    // window's own style bit is tested. The handle check lets a window not created yet count as
    // not shown.
    return pWnd->GetSafeHwnd() != NULL && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// Item 0 is the name and item 1 the value, matching the item indexes 0 and 1 of the fixture's
// columns. The caller hands the new record on to a grid.
CXTPReportRecord* NewRecord(const char* pszName, double dValue)
{
    CXTPReportRecord* pRecord = new CXTPReportRecord;
    pRecord->AddItem(new CXTPReportRecordItemText(pszName));
    pRecord->AddItem(new CXTPReportRecordItemNumber(dValue, "%.1f"));
    return pRecord;
}

// The grid drawn into a 400 x 240 bitmap of the screen's format, its pixels read back; the
// bitmap is let go at the end.
class CGridPicture
{
public:
    // bPrintClient: the window's WM_PRINTCLIENT first.
    explicit CGridPicture(CXTPReportControl& grid, bool bPrintClient = false) : m_grid(grid), m_screen(&grid)
    {
        m_dc.CreateCompatibleDC(&m_screen);
        // The bitmap is made from the screen's DC: a fresh memory DC holds a monochrome bitmap,
        // and one made compatible with it would have no colours to read back.
        m_bmp.CreateCompatibleBitmap(&m_screen, 400, 240);
        m_pOld = m_dc.SelectObject(&m_bmp);
        if (bPrintClient)
            grid.SendMessage(WM_PRINTCLIENT, (WPARAM)m_dc.GetSafeHdc(), PRF_CLIENT);
        Draw();
    }
    // m_bmp is destroyed before m_dc, being declared after it, and a bitmap cannot be deleted
    // while it is selected into a DC. The old one therefore goes back in first.
    ~CGridPicture() { m_dc.SelectObject(m_pOld); }
    CGridPicture(const CGridPicture&) = delete;
    CGridPicture& operator=(const CGridPicture&) = delete;
    // The grid drawn again over the picture.
    void Draw() { m_grid.OnDraw(&m_dc); }
    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CXTPReportControl& m_grid;
    CClientDC m_screen;
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld;
};

// A grid of three records under a name column (100) and a value column (80).
class ReportWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Make());
        ASSERT_TRUE(m_grid.Create(WS_VISIBLE, CRect(0, 0, 400, 240), &m_parent, 6947));
        m_pName = m_grid.AddColumn(new CXTPReportColumn(0, "Name", 100, FALSE));
        m_pValue = m_grid.AddColumn(new CXTPReportColumn(1, "Value", 80, FALSE));
        m_grid.AddRecord(NewRecord("beta", 9.8));
        m_grid.AddRecord(NewRecord("alpha", 12.5));
        m_grid.AddRecord(NewRecord("gamma", 3.0));
        // Rows exist only after Populate. With no sort order they follow the records: beta, alpha,
        // gamma.
        m_grid.Populate();
    }
    void TearDown() override
    {
        // The grid's window goes before its parent's, while both objects are still whole.
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Gives the rows from top to bottom, with a group row's caption in brackets, so that the group
    // "[beta]" cannot be mistaken for a record named "beta".
    std::vector<CString> ShownNames()
    {
        std::vector<CString> names;
        for (int i = 0; i < m_grid.GetRows()->GetCount(); ++i)
        {
            CXTPReportRow* pRow = m_grid.GetRows()->GetAt(i);
            names.push_back(pRow->IsGroupRow() ? "[" + ((CXTPReportGroupRow*)pRow)->GetCaption() + "]"
                                               : pRow->GetRecord()->GetItem(0)->GetCaption(m_pName));
        }
        return names;
    }
    // Takes a point in the grid's client coordinates. SendMessage returns after the handler has
    // run, so the effect of the click can be checked at once.
    void Click(CPoint pt)
    {
        m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    CPoint CaptionPoint(CXTPReportColumn* pColumn) { return pColumn->GetRect().CenterPoint(); }
    // The row number is the place among the shown rows and not the record's index; after a sort
    // the same number may mean another record.
    CPoint CellPoint(int nRow, CXTPReportColumn* pColumn)
    {
        return m_grid.GetRows()->GetAt(nRow)->GetItemRect(pColumn).CenterPoint();
    }

    CNoteParent m_parent;
    CXTPReportControl m_grid;
    CXTPReportColumn* m_pName = nullptr;
    CXTPReportColumn* m_pValue = nullptr;
};

} // namespace

TEST(ReportColumnsTest, TheCollectionKeepsDisplayOrderVisibilityAndSortOrder)
{
    CXTPReportColumns columns(nullptr);
    CXTPReportColumn* pA = columns.Add(new CXTPReportColumn(3, "A", 50));
    CXTPReportColumn* pB = columns.Add(new CXTPReportColumn(1, "B", 60));
    // The last argument makes C hidden, so it counts among the three columns but not among the two
    // visible ones.
    CXTPReportColumn* pC = columns.Add(new CXTPReportColumn(2, "C", 70, TRUE, XTP_REPORT_NOICON, TRUE, FALSE));
    EXPECT_EQ(nullptr, columns.Add(pB));
    EXPECT_EQ(3, columns.GetCount());
    // Find goes by the column's item index, the constructor's first argument, and not by its
    // place. The indexes 3, 1 and 2 differ from the order of adding to keep the two apart.
    EXPECT_EQ(pB, columns.Find(1));
    EXPECT_EQ(nullptr, columns.Find(7));
    EXPECT_EQ(2, columns.GetVisibleColumnsCount());
    EXPECT_EQ(pB, columns.GetVisibleAt(1));
    EXPECT_EQ(nullptr, columns.GetVisibleAt(2));
    // The new place comes first and the old one second: C moves from 2 to 0, which leaves C, A, B
    // and puts A at 1.
    EXPECT_TRUE(columns.ChangeColumnOrder(0, 2));
    EXPECT_EQ(pC, columns.GetAt(0));
    EXPECT_EQ(1, pA->GetIndex());
    EXPECT_FALSE(columns.ChangeColumnOrder(3, 0));
    EXPECT_FALSE(columns.ChangeColumnOrder(0, -1));
    columns.GetSortOrder()->Add(pB);
    EXPECT_TRUE(pB->IsSorted());
    // Removing a column also takes it out of the sort order, which would otherwise still refer to
    // it.
    columns.Remove(pB);
    EXPECT_EQ(0, columns.GetSortOrder()->GetCount());
    EXPECT_EQ(2, columns.GetCount());
    // a fresh column's edit options allow typing and hold no choices
    ASSERT_NE(nullptr, pA->GetEditOptions());
    EXPECT_TRUE(pA->GetEditOptions()->m_bAllowEdit);
    EXPECT_EQ(0, pA->GetEditOptions()->GetConstraints()->GetCount());
}

TEST(ReportItemsTest, CaptionsAndComparisonsFollowTheValueKinds)
{
    CXTPReportRecordItemText text("abc");
    EXPECT_EQ(CString("abc"), text.GetCaption(nullptr));
    // A caption set explicitly is shown in place of the item's value.
    text.SetCaption("shown");
    EXPECT_EQ(CString("shown"), text.GetCaption(nullptr));
    CXTPReportRecordItemNumber a(12.5), b(9.8, "%.2f");
    // Without a format of its own a number shows six decimals; "%.2f" turns 9.8 into "9.80".
    EXPECT_EQ(CString("12.500000"), a.GetCaption(nullptr));
    EXPECT_EQ(CString("9.80"), b.GetCaption(nullptr));
    // Numbers compare by value. As text "12.5" would come before "9.8" and the sign would be the
    // opposite.
    EXPECT_GT(a.Compare(nullptr, &b), 0);
    EXPECT_LT(b.Compare(nullptr, &a), 0);
    CXTPReportRecordItemDateTime t1(COleDateTime(2026, 12, 17, 9, 5, 0)), t2(COleDateTime(2026, 12, 16, 13, 0, 0));
    t1.SetFormatString("%Y/%m/%d %H:%M");
    EXPECT_EQ(CString("2026/12/17 09:05"), t1.GetCaption(nullptr));
    // t2 has the later time of day, 13:00 against 09:05, but the earlier date, and the date
    // decides.
    EXPECT_GT(t1.Compare(nullptr, &t2), 0);
    // edit options: choices found by data and caption
    CXTPReportRecordItemEditOptions options;
    options.AddConstraint("Buy", 'B');
    options.AddConstraint("Sell", 'S');
    // The cast picks the overload that searches by data; the string argument below picks the one
    // that searches by caption.
    EXPECT_EQ(CString("Sell"), options.FindConstraint((DWORD_PTR)'S')->m_strConstraint);
    EXPECT_EQ((DWORD_PTR)'B', options.FindConstraint("Buy")->m_dwData);
    EXPECT_EQ(nullptr, options.FindConstraint((DWORD_PTR)'X'));
    EXPECT_EQ(nullptr, options.GetConstraints()->GetAt(2));
    EXPECT_EQ(XTP_ID_REPORT_COMBOBUTTON, (int)options.AddComboButton()->GetID());
    EXPECT_EQ(1, options.GetButtonCount());
    // a record's cells by item index, checked before use
    CXTPReportRecord record;
    CXTPReportRecordItem* pItem = record.AddItem(new CXTPReportRecordItemText("x"));
    // An item that already belongs to a record is refused, so it keeps its index 0.
    EXPECT_EQ(nullptr, record.AddItem(pItem));
    EXPECT_EQ(0, pItem->GetIndex());
    EXPECT_EQ(nullptr, record.GetItem(1));
    EXPECT_EQ(nullptr, record.GetItem(-1));
}

TEST_F(ReportWindowTest, CaptionClicksSortAscendingThenDescending)
{
    EXPECT_EQ((std::vector<CString>{"beta", "alpha", "gamma"}), ShownNames());
    Click(CaptionPoint(m_pValue));
    // The order is by number: 3.0, 9.8, 12.5. Sorted as text, 12.5 would come first and alpha
    // would lead.
    EXPECT_EQ((std::vector<CString>{"gamma", "beta", "alpha"}), ShownNames());
    EXPECT_TRUE(m_pValue->IsSorted());
    EXPECT_TRUE(m_pValue->IsSortedIncreasing());
    Click(CaptionPoint(m_pValue));
    EXPECT_EQ((std::vector<CString>{"alpha", "beta", "gamma"}), ShownNames());
    EXPECT_FALSE(m_pValue->IsSortedIncreasing());
    // another caption takes over, ascending
    Click(CaptionPoint(m_pName));
    // A plain click on another caption replaces the sort column and does not add a second one.
    EXPECT_EQ(1, m_grid.GetColumns()->GetSortOrder()->GetCount());
    EXPECT_EQ((std::vector<CString>{"alpha", "beta", "gamma"}), ShownNames());
    // a caption that does not sort does nothing
    m_grid.GetColumns()->GetSortOrder()->Clear();
    // With the sort order cleared, Populate brings the rows back to the order of the records, so a
    // click that did sort would be noticed.
    m_grid.Populate();
    m_pValue->SetSortable(FALSE);
    Click(CaptionPoint(m_pValue));
    EXPECT_EQ((std::vector<CString>{"beta", "alpha", "gamma"}), ShownNames());
}

TEST_F(ReportWindowTest, GroupedRowsComeUnderOneGroupRowPerCaption)
{
    // A second beta, so that one group holds two records: four records and three group rows make
    // seven rows, indexes 0 to 6.
    m_grid.AddRecord(NewRecord("beta", 1.0));
    m_grid.GetColumns()->GetGroupsOrder()->Add(m_pName);
    m_grid.Populate();
    EXPECT_EQ((std::vector<CString>{"[alpha]", "alpha", "[beta]", "beta", "beta", "[gamma]", "gamma"}), ShownNames());
    // Row 2 is the group "[beta]", so row 3 is the first record below it, one level deep.
    CXTPReportRow* pRow = m_grid.GetRows()->GetAt(3);
    EXPECT_EQ(1, pRow->GetTreeDepth());
    EXPECT_TRUE(pRow->GetParentRow()->IsGroupRow());
    EXPECT_EQ(6, m_grid.GetRows()->GetAt(6)->GetIndex());
}

TEST_F(ReportWindowTest, TheFocusedRecordStaysFocusedThroughPopulate)
{
    Click(CellPoint(1, m_pName));
    ASSERT_NE(nullptr, m_grid.GetFocusedRow());
    CXTPReportRecord* pRecord = m_grid.GetFocusedRow()->GetRecord();
    EXPECT_EQ(1, m_grid.GetSelectedRows()->GetCount());
    // Sorting by value moves alpha from row 1 to row 2. The focus has to follow the record and not
    // stay at the row number.
    Click(CaptionPoint(m_pValue));
    ASSERT_NE(nullptr, m_grid.GetFocusedRow());
    EXPECT_EQ(pRecord, m_grid.GetFocusedRow()->GetRecord());
    EXPECT_TRUE(m_grid.GetFocusedRow()->IsSelected());
    // the arrow keys move the focus
    const int nIndex = m_grid.GetFocusedRow()->GetIndex();
    m_grid.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(nIndex - 1, m_grid.GetFocusedRow()->GetIndex());
    // The address is of no row in the grid, so the call must refuse it.
    EXPECT_FALSE(m_grid.SetFocusedRow((CXTPReportRow*)&m_parent));
}

TEST_F(ReportWindowTest, ACheckBoxClickTogglesAndNotifiesWithRowCellColumnAndPoint)
{
    CXTPReportRecord* pRecord = m_grid.GetRecords()->GetAt(0);
    CXTPReportRecordItem* pItem = pRecord->GetItem(0);
    pItem->HasCheckbox(TRUE);
    m_grid.UpdateWindow();
    CRect rcItem = m_grid.GetRows()->GetAt(0)->GetItemRect(m_pName);
    // the glyph's place is known once drawn
    {
        CGridPicture drawn(m_grid, true);
    }
    const CRect rcGlyph = pItem->GetCheckboxRect();
    ASSERT_FALSE(rcGlyph.IsRectEmpty());
    // The check box starts two pixels in from the cell's left edge.
    EXPECT_EQ(rcItem.left + 2, rcGlyph.left);

    const CPoint pt = rcGlyph.CenterPoint();
    Click(pt);
    EXPECT_TRUE(pItem->IsChecked());
    ASSERT_EQ(1u, m_parent.m_notes.size());
    const Noted& n = m_parent.m_notes[0];
    EXPECT_EQ(XTP_NM_REPORT_CHECKED, n.nCode);
    EXPECT_EQ(pRecord, n.pRow->GetRecord());
    EXPECT_EQ(pItem, n.pItem);
    EXPECT_EQ(m_pName, n.pColumn);
    // A check box click concerns no link, and -1 says so, since 0 is the index of a first link.
    EXPECT_EQ(-1, n.nHyperlink);
    EXPECT_EQ(pt, n.pt);
    // not editable: nothing changes, nothing is sent
    m_pName->SetEditable(FALSE);
    Click(pt);
    // The earlier click left the box checked; it would be unchecked now if the second click had
    // been taken.
    EXPECT_TRUE(pItem->IsChecked());
    EXPECT_EQ(1u, m_parent.m_notes.size());
}

TEST_F(ReportWindowTest, AHyperlinkClickSendsItsIndex)
{
    CXTPReportRecordItem* pItem = m_grid.GetRecords()->GetAt(0)->GetItem(0);
    // A link of no length is refused with -1 and uses up no index, so the next one gets 0.
    EXPECT_EQ(-1, pItem->AddHyperlink(0, 0));
    EXPECT_EQ(0, pItem->AddHyperlink(1, 2));
    {
        CGridPicture drawn(m_grid);
    }
    // Drawing works out where the link lies, which is why the grid is drawn once before the click.
    const CRect rcLink = pItem->GetHyperlinkAt(0)->m_rcHyperSpot;
    ASSERT_FALSE(rcLink.IsRectEmpty());
    Click(rcLink.CenterPoint());
    ASSERT_EQ(1u, m_parent.m_notes.size());
    EXPECT_EQ(XTP_NM_REPORT_HYPERLINK, m_parent.m_notes[0].nCode);
    EXPECT_EQ(0, m_parent.m_notes[0].nHyperlink);
}

TEST_F(ReportWindowTest, AnEditedCellTakesTheTextOnEnterAndReportsTheChange)
{
    // A single click on an editable cell opens the edit, filled with the cell's current text.
    Click(CellPoint(0, m_pName));
    CXTPReportInplaceEdit* pEdit = m_grid.GetInplaceEdit();
    ASSERT_NE(nullptr, pEdit->GetSafeHwnd());
    EXPECT_TRUE(Shown(pEdit));
    CXTPReportRecordItemText* pItem = (CXTPReportRecordItemText*)m_grid.GetRecords()->GetAt(0)->GetItem(0);
    EXPECT_EQ(pItem, pEdit->GetItem());
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_EQ(CString("beta"), strText);
    pEdit->SetWindowText("delta");
    // Return writes the text to the item, closes the edit and sends one value-changed
    // notification.
    pEdit->SendMessage(WM_CHAR, VK_RETURN, 0);
    EXPECT_EQ(CString("delta"), pItem->GetValue());
    EXPECT_FALSE(Shown(pEdit));
    EXPECT_EQ(nullptr, m_grid.GetActiveItem());
    ASSERT_EQ(1u, m_parent.m_notes.size());
    EXPECT_EQ(XTP_NM_REPORT_VALUECHANGED, m_parent.m_notes[0].nCode);
    EXPECT_EQ(pItem, m_parent.m_notes[0].pItem);
    // Escape drops the typed text
    Click(CellPoint(0, m_pName));
    pEdit->SetWindowText("omega");
    pEdit->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(CString("delta"), pItem->GetValue());
    // Still one notification: a cancelled edit reports nothing.
    EXPECT_EQ(1u, m_parent.m_notes.size());
    // a grid that does not allow editing opens no edit
    m_grid.AllowEdit(FALSE);
    Click(CellPoint(1, m_pName));
    EXPECT_FALSE(Shown(pEdit));
}

TEST_F(ReportWindowTest, TheDropButtonOpensTheChoicesAndAChoiceIsTaken)
{
    // The options belong to the column and so serve its cells. Typing is turned off and the value
    // has to come from the list of choices, opened by the button.
    CXTPReportRecordItemEditOptions* pOptions = m_pName->GetEditOptions();
    pOptions->m_bAllowEdit = FALSE;
    pOptions->m_bConstraintEdit = TRUE;
    pOptions->AddConstraint("alpha", 1);
    pOptions->AddConstraint("omega", 2);
    CXTPReportInplaceButton* pButton = pOptions->AddComboButton();
    Click(CellPoint(0, m_pName));
    // The button gets its window when the cell is clicked, so its handle is checked only after
    // that.
    ASSERT_NE(nullptr, pButton->GetSafeHwnd());
    EXPECT_TRUE(Shown(pButton));
    CRect rcButton;
    pButton->GetWindowRect(rcButton);
    // The cell's rectangle is in the grid's client coordinates, so the button's screen rectangle
    // is converted before the right edges are compared.
    m_grid.ScreenToClient(rcButton);
    const CRect rcCell = m_grid.GetRows()->GetAt(0)->GetItemRect(m_pName);
    EXPECT_EQ(rcCell.right, rcButton.right);
    EXPECT_EQ(16, rcButton.Width());

    // the host may take the press itself
    m_parent.m_lResult = 1;
    pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    pButton->SendMessage(WM_LBUTTONUP, 0, 0);
    CXTPReportInplaceList* pList = m_grid.GetInplaceList();
    // The list may have no window yet; Shown answers FALSE in that case too.
    EXPECT_FALSE(Shown(pList));
    ASSERT_EQ(1u, m_parent.m_notes.size());
    EXPECT_EQ(XTP_NM_REPORT_INPLACEBUTTONDOWN, m_parent.m_notes[0].nCode);

    m_parent.m_lResult = 0;
    pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    pButton->SendMessage(WM_LBUTTONUP, 0, 0);
    ASSERT_NE(nullptr, pList->GetSafeHwnd());
    EXPECT_TRUE(Shown(pList));
    EXPECT_EQ(2, pList->GetCount());
    // Index 1 is the second choice, "omega"; selecting it changes nothing until Return takes it.
    pList->SetCurSel(1);
    pList->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(CString("omega"), m_grid.GetRecords()->GetAt(0)->GetItem(0)->GetCaption(m_pName));
    EXPECT_FALSE(Shown(pList));
    EXPECT_FALSE(Shown(pButton));
    // Button presses are reported as well, so the value change is looked for in the last
    // notification and not at a fixed place.
    EXPECT_EQ(XTP_NM_REPORT_VALUECHANGED, m_parent.m_notes.back().nCode);
}

TEST_F(ReportWindowTest, TooltipsAreTheCellsOwnOrACaptionCutShort)
{
    CXTPReportRecordItem* pItem = m_grid.GetRecords()->GetAt(1)->GetItem(1);
    // "12.5" fits into its column and the cell has no tooltip of its own, so the result is empty.
    EXPECT_EQ(CString(), m_grid.GetTooltipAt(CellPoint(1, m_pValue)));
    pItem->SetTooltip("last price");
    EXPECT_EQ(CString("last price"), m_grid.GetTooltipAt(CellPoint(1, m_pValue)));
    ((CXTPReportRecordItemText*)m_grid.GetRecords()->GetAt(2)->GetItem(0))
        ->SetValue("a name far too long to be shown in a hundred pixels");
    // This cell has no tooltip either; its caption is wider than the 100 pixel column, so the
    // whole caption is given.
    EXPECT_EQ(CString("a name far too long to be shown in a hundred pixels"), m_grid.GetTooltipAt(CellPoint(2, m_pName)));
    EXPECT_EQ(CString(), m_grid.GetTooltipAt(CPoint(5, 5)));
}

TEST_F(ReportWindowTest, PaintedRowsShowHeaderSelectionRecordColoursAndGridLines)
{
    class CColouredRecord : public CXTPReportRecord
    {
    public:
        // The grid asks the record for each cell's look while drawing, so one override colours the
        // whole row.
        void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS* pMetrics) override
        {
            pMetrics->clrBackground = RGB(255, 192, 192);
        }
    };
    CXTPReportRecord* pRecord = m_grid.AddRecord(new CColouredRecord);
    pRecord->AddItem(new CXTPReportRecordItemText("red"));
    pRecord->AddItem(new CXTPReportRecordItemText(""));
    m_grid.Populate();
    CXTPReportPaintManager* pPaint = m_grid.GetPaintManager();
    // Each part gets a colour of its own, so that a single pixel tells which part was painted
    // there.
    pPaint->m_clrHeaderControl = RGB(10, 20, 30);
    pPaint->m_clrGridLine = RGB(0, 200, 0);
    pPaint->m_clrHighlight = RGB(0, 0, 200);
    // The same colour as the highlight, so the check holds whether or not the grid has the
    // keyboard focus.
    pPaint->m_clrSelectedRowNoFocus = RGB(0, 0, 200);
    m_grid.SetFocusedRow(m_grid.GetRows()->GetAt(0));

    CGridPicture picture(m_grid);
    const CRect rcHeader = m_grid.GetHeaderRect();
    // The columns end at 180, so x = 250 lies in the header's empty part, clear of the captions.
    EXPECT_EQ(RGB(10, 20, 30), picture.Pixel(250, rcHeader.top + rcHeader.Height() / 2));
    const CRect rcRow0 = m_grid.GetRows()->GetAt(0)->GetRect();
    const CRect rcRow3 = m_grid.GetRows()->GetAt(3)->GetRect();
    EXPECT_EQ(RGB(0, 0, 200), picture.Pixel(m_pValue->GetRect().left + 2, rcRow0.top + 2));
    // The record was added fourth and is row 3. Its second cell is empty, so no text can cover the
    // point.
    EXPECT_EQ(RGB(255, 192, 192), picture.Pixel(m_pValue->GetRect().left + 10, rcRow3.top + 3));
    // The grid lines are the last pixel row of a row and the last pixel column of a column, hence
    // the - 1 here and in the next check.
    EXPECT_EQ(RGB(0, 200, 0), picture.Pixel(50, rcRow3.bottom - 1));
    EXPECT_EQ(RGB(0, 200, 0), picture.Pixel(m_pName->GetRect().right - 1, rcRow3.top + 3));
    // selected, the coloured row shows the selection
    m_grid.SetFocusedRow(m_grid.GetRows()->GetAt(3));
    picture.Draw();
    // The same point as before: the selection now wins over the record's own colour.
    EXPECT_EQ(RGB(0, 0, 200), picture.Pixel(m_pValue->GetRect().left + 10, rcRow3.top + 3));
}

TEST_F(ReportWindowTest, VirtualModeShowsOneRecordOnEveryRow)
{
    // The single record stands for five rows. The fixture's three records do not count, or there
    // would be eight.
    m_grid.SetVirtualMode(NewRecord("v", 1.0), 5);
    EXPECT_TRUE(m_grid.IsVirtualMode());
    m_grid.Populate();
    EXPECT_EQ(5, m_grid.GetRowCount());
    EXPECT_EQ(m_grid.GetRows()->GetAt(0)->GetRecord(), m_grid.GetRows()->GetAt(4)->GetRecord());
}

TEST_F(ReportWindowTest, ScrollingKeepsTheFocusedRowShown)
{
    // With the fixture's three this makes 43 records, more than fit into a height of 240.
    for (int i = 0; i < 40; ++i)
        m_grid.AddRecord(NewRecord("row", i));
    m_grid.Populate();
    EXPECT_EQ(0, m_grid.GetTopRowIndex());
    CXTPReportRow* pLast = m_grid.GetRows()->GetAt(m_grid.GetRowCount() - 1);
    // A row out of view has an empty rectangle, which is how the test tells shown rows from the
    // rest.
    EXPECT_TRUE(pLast->GetRect().IsRectEmpty());
    m_grid.SetFocusedRow(pLast);
    EXPECT_GT(m_grid.GetTopRowIndex(), 0);
    EXPECT_FALSE(pLast->GetRect().IsRectEmpty());
    // The row must be in view as a whole, not just with its upper part.
    EXPECT_LE(pLast->GetRect().bottom, m_grid.GetReportRectangle().bottom);
    EXPECT_EQ(pLast, m_grid.HitTest(pLast->GetRect().CenterPoint()));
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    m_grid.GetScrollInfo(SB_VERT, &si);
    EXPECT_EQ(m_grid.GetTopRowIndex(), si.nPos);
    // The scroll bar counts rows from 0, so its maximum is the last row's index, 42.
    EXPECT_EQ(m_grid.GetRowCount() - 1, si.nMax);
    m_grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(0, m_grid.GetTopRowIndex());
    m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(1, m_grid.GetTopRowIndex());
    // rows scrolled out are not hit
    EXPECT_TRUE(m_grid.GetRows()->GetAt(0)->GetRect().IsRectEmpty());
    // After one line down, row 1 is at the top, so a point just below the header has to hit it and
    // not row 0.
    EXPECT_EQ(m_grid.GetRows()->GetAt(1), m_grid.HitTest(CPoint(10, m_grid.GetReportRectangle().top + 2)));
}

TEST_F(ReportWindowTest, TheMouseOverACellPutsItsTooltipIntoTheTipWindow)
{
    m_grid.GetRecords()->GetAt(0)->GetItem(1)->SetTooltip("price of beta");
    const CPoint pt = CellPoint(0, m_pValue);
    m_grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    // the tip window is owned by the grid: found among the thread's windows of its class
    HWND hTip = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND h, LPARAM lp) -> BOOL {
        char sz[64] = {};
        ::GetClassNameA(h, sz, sizeof(sz));
        if (lstrcmpiA(sz, TOOLTIPS_CLASSA) == 0)
        {
            *(HWND*)lp = h;
            // FALSE ends the enumeration at the first tooltip window; TRUE goes on to the next
            // window.
            return FALSE;
        }
        return TRUE;
    }, (LPARAM)&hTip);
    ASSERT_NE((HWND)NULL, hTip);
    char szText[80] = {};
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = m_grid.GetSafeHwnd();
    ti.uFlags = TTF_IDISHWND;
    // With TTF_IDISHWND the tool is identified by a window handle, here the grid's own, so one
    // tool serves the whole grid and its text changes with the cell.
    ti.uId = (UINT_PTR)m_grid.GetSafeHwnd();
    ti.lpszText = szText;
    ::SendMessageA(hTip, TTM_GETTEXTA, sizeof(szText), (LPARAM)&ti);
    EXPECT_STREQ("price of beta", szText);
}

TEST_F(ReportWindowTest, TheGroupByAreaSitsAboveTheHeaderAndShowsItsText)
{
    const CRect rcHeaderBefore = m_grid.GetHeaderRect();
    m_grid.ShowGroupBy(TRUE);
    const CRect rcGroupBy = m_grid.GetGroupByRect();
    EXPECT_GT(rcGroupBy.Height(), 0);
    // The area pushes the header down by its own height; the header keeps the height it had.
    EXPECT_EQ(rcGroupBy.bottom, m_grid.GetHeaderRect().top);
    EXPECT_EQ(rcHeaderBefore.Height(), m_grid.GetHeaderRect().Height());
    m_grid.GetPaintManager()->m_clrGroupShadeBack = RGB(200, 200, 100);
    CGridPicture picture(m_grid);
    // A point close to the right edge and the top, away from the text, so it shows the plain
    // background.
    EXPECT_EQ(RGB(200, 200, 100), picture.Pixel(rcGroupBy.right - 3, rcGroupBy.top + 1));
    // its text is drawn in the header shadow colour somewhere along the band
    int nText = 0;
    // Scans the middle line of the area and counts the pixels that differ from the background; the
    // exact shape of the letters depends on the font.
    for (int x = rcGroupBy.left; x < rcGroupBy.right; ++x)
        if (picture.Pixel(x, rcGroupBy.top + rcGroupBy.Height() / 2) != RGB(200, 200, 100))
            ++nText;
    EXPECT_GT(nText, 0);
}

TEST_F(ReportWindowTest, RemovingTheEditedColumnEndsTheEdit)
{
    // The click opens an edit on a value cell, so the active item belongs to the column removed
    // next.
    Click(CellPoint(0, m_pValue));
    ASSERT_NE(nullptr, m_grid.GetActiveItem());
    m_grid.GetColumns()->Remove(m_pValue);
    // The active item must be let go with its column, or the edit could still write to a cell that
    // is no longer shown.
    EXPECT_EQ(nullptr, m_grid.GetActiveItem());
    EXPECT_FALSE(Shown(m_grid.GetInplaceEdit()));
    EXPECT_EQ(1, m_grid.GetColumns()->GetCount());
    m_grid.Populate();
    EXPECT_EQ(3, m_grid.GetRowCount());
}

namespace {

// A member's text of an accessible object, UTF-16 as it came; "<hr>" with the code on failure.
template <class Get>
std::wstring AccessibleText(Get get)
{
    // Takes the getter as a callable, so one helper serves names and values. A failure becomes
    // text with the code in it, which makes a failed comparison readable.
    BSTR bstr = NULL;
    const HRESULT hr = get(&bstr);
    std::wstring text = FAILED(hr) ? L"<" + std::to_wstring((unsigned long)hr) + L">"
                                   : std::wstring(bstr != NULL ? bstr : L"");
    // The caller owns the returned string and frees it; SysFreeString accepts NULL, so the failure
    // path needs no test.
    SysFreeString(bstr);
    return text;
}

// Child numbers start at 1; 0 is CHILDID_SELF, the object itself.
VARIANT Child(long nChild)
{
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = nChild;
    return var;
}

// Gives -1 both on failure and when the role is not a number, since the interface also allows a
// role given as a string.
long Role(IAccessible* pAcc, long nChild)
{
    VARIANT role;
    return SUCCEEDED(pAcc->get_accRole(Child(nChild), &role)) && role.vt == VT_I4 ? role.lVal : -1;
}

// The row child of the grid's accessible table.
IAccessible* AccessibleRow(IAccessible* pTable, long nChild)
{
    // Returns null if there is no such child. Otherwise the caller has to release the row; the
    // IDispatch it was asked through is released here.
    IDispatch* pDisp = NULL;
    IAccessible* pRow = NULL;
    if (pTable->get_accChild(Child(nChild), &pDisp) == S_OK && pDisp != NULL)
        pDisp->QueryInterface(__uuidof(IAccessible), (void**)&pRow);
    if (pDisp != NULL)
        pDisp->Release();
    return pRow;
}

} // namespace

// Another program reads the grid through its accessible object: a table of the shown rows, each
// row named by its first cell with the visible columns' cells as children (name the caption,
// value the cell's text, Big5 turned to UTF-16); group rows by their group. Once the window is
// gone a row held by the reader answers as a disconnected object.
TEST_F(ReportWindowTest, TheAccessibleTableGivesTheShownRowsCellsByColumn)
{
    // The accessible objects are used through COM, so it stays open until the last of them is
    // released at the end of the test.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED)));
    m_grid.AddRecord(NewRecord("\xA4\xFD\xA4\x70\xA9\xFA", 7.5));   // 王小明
    m_grid.Populate();
    IAccessible* pTable = NULL;
    ASSERT_EQ(S_OK, AccessibleObjectFromWindow(m_grid.GetSafeHwnd(), (DWORD)OBJID_CLIENT, __uuidof(IAccessible),
                                               (void**)&pTable));
    ASSERT_NE(nullptr, pTable);
    EXPECT_EQ(ROLE_SYSTEM_TABLE, Role(pTable, CHILDID_SELF));
    long nRows = 0;
    EXPECT_EQ(S_OK, pTable->get_accChildCount(&nRows));
    EXPECT_EQ(4, nRows);
    IDispatch* pNone = NULL;
    // There are four rows, so 5 is just past the end. 0 is refused too, as it names the table and
    // not a child.
    EXPECT_EQ(E_INVALIDARG, pTable->get_accChild(Child(5), &pNone));
    EXPECT_EQ(E_INVALIDARG, pTable->get_accChild(Child(0), &pNone));

    // Row numbers are the children's, from 1. Row 3, gamma, is left out; row 4 is the record added
    // above, whose name has to arrive as UTF-16.
    const struct
    {
        long nRow;
        const wchar_t* pszName;
        const wchar_t* pszValue;
    } rows[] = {{1, L"beta", L"9.8"}, {2, L"alpha", L"12.5"}, {4, L"\u738B\u5C0F\u660E", L"7.5"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.nRow);
        IAccessible* pRow = AccessibleRow(pTable, row.nRow);
        ASSERT_NE(nullptr, pRow);
        EXPECT_EQ(ROLE_SYSTEM_ROW, Role(pRow, CHILDID_SELF));
        EXPECT_EQ(ROLE_SYSTEM_CELL, Role(pRow, 2));
        long nCells = 0;
        EXPECT_EQ(S_OK, pRow->get_accChildCount(&nCells));
        EXPECT_EQ(2, nCells);
        EXPECT_EQ(row.pszName, AccessibleText([&](BSTR* p) { return pRow->get_accName(Child(CHILDID_SELF), p); }));
        EXPECT_EQ(L"Name", AccessibleText([&](BSTR* p) { return pRow->get_accName(Child(1), p); }));
        EXPECT_EQ(L"Value", AccessibleText([&](BSTR* p) { return pRow->get_accName(Child(2), p); }));
        EXPECT_EQ(row.pszName, AccessibleText([&](BSTR* p) { return pRow->get_accValue(Child(1), p); }));
        EXPECT_EQ(row.pszValue, AccessibleText([&](BSTR* p) { return pRow->get_accValue(Child(2), p); }));
        BSTR bstr = NULL;
        EXPECT_EQ(E_INVALIDARG, pRow->get_accValue(Child(3), &bstr));
        // Where the cell is on the screen.
        long x = 0, y = 0, cx = 0, cy = 0;
        EXPECT_EQ(S_OK, pRow->accLocation(&x, &y, &cx, &cy, Child(2)));
        // Accessible children count from 1 and the grid's rows from 0, hence the - 1.
        CRect rc = m_grid.GetRows()->GetAt((int)row.nRow - 1)->GetItemRect(m_pValue);
        m_grid.ClientToScreen(&rc);
        // accLocation gives a width and a height, so they are added to the corner to get the right
        // and bottom edges.
        EXPECT_EQ(rc, CRect(x, y, x + cx, y + cy));
        pRow->Release();
    }

    // A hidden column is not a cell; a value change shows at the next call.
    m_pValue->SetVisible(FALSE);
    ((CXTPReportRecordItemText*)m_grid.GetRows()->GetAt(0)->GetRecord()->GetItem(0))->SetValue("delta");
    // Fetched with no Populate in between: the hidden column and the new text must show straight
    // away. The pointer is kept to the end, to see what it answers without its window.
    IAccessible* pFirst = AccessibleRow(pTable, 1);
    ASSERT_NE(nullptr, pFirst);
    long nCells = 0;
    EXPECT_EQ(S_OK, pFirst->get_accChildCount(&nCells));
    EXPECT_EQ(1, nCells);
    EXPECT_EQ(L"delta", AccessibleText([&](BSTR* p) { return pFirst->get_accValue(Child(1), p); }));
    m_pValue->SetVisible(TRUE);

    // Group rows are named by their group and have no cells.
    m_grid.GetColumns()->GetGroupsOrder()->Add(m_pName);
    m_grid.Populate();
    // Grouping puts a group row first. Its accessible name is the bare caption "alpha"; the
    // brackets elsewhere are added by ShownNames.
    IAccessible* pGroup = AccessibleRow(pTable, 1);
    ASSERT_NE(nullptr, pGroup);
    EXPECT_EQ(L"alpha", AccessibleText([&](BSTR* p) { return pGroup->get_accName(Child(CHILDID_SELF), p); }));
    EXPECT_EQ(S_OK, pGroup->get_accChildCount(&nCells));
    EXPECT_EQ(0, nCells);
    pGroup->Release();

    // The window goes while the reader still holds a row and the table. Both have to answer with
    // an error and not reach into the grid. TearDown's own DestroyWindow then finds no window and
    // does nothing.
    m_grid.DestroyWindow();
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, pFirst->get_accChildCount(&nCells));
    EXPECT_EQ(CO_E_OBJNOTCONNECTED, pTable->get_accChildCount(&nRows));
    // The held references stay valid after the window is gone, and they are released before COM is
    // closed.
    pFirst->Release();
    pTable->Release();
    CoUninitialize();
}
