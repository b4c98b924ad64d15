// The order grid in a test parent: newest-first rows, the sort cycle, check operations, column
// fitting, the numbers-only cell edit, the pickers' message, posted notifications, the drawn
// buttons' mouse codes and the pixels of its grouped header.
#include "OvtReportCtrl.h"

#include <gtest/gtest.h>

#include <NumSpinCtrl.h>
#include <ovTrade.h>

#include <cstdlib>
#include <vector>

#include "OvtHeaderBase.h"
#include "OvtInplaceEdit.h"
#include "OvtRepPaintMgr.h"
#include "OvtReportCol.h"
#include "OvtReportHeader.h"
#include "TradeColorTable.h"

namespace {

// A parent that keeps the codes of the grid's notifications and releases posted records.
class CGridParent : public CWnd
{
public:
    // The window is created without WS_VISIBLE and nothing shows it later, so the tests run with
    // no window on screen. Its 500 x 300 size is the one CPicture uses.
    BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 500, 300), NULL, 0); }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        const XTP_NM_REPORTRECORDITEM* p = (const XTP_NM_REPORTRECORDITEM*)lParam;
        // Code and point are copied before ReleasePostedNotify runs, because that call may free
        // the record p points to.
        m_codes.push_back((int)p->hdr.code);
        m_points.push_back(p->pt);
        if ((int)p->hdr.code == OVT_NM_BUTTONCLICK)
            m_released.push_back(COvtReportCtrl::ReleasePostedNotify(lParam));
        *pResult = 0;
        // TRUE marks the notification as handled, so MFC does not route it any further.
        return TRUE;
    }
    std::vector<int> m_codes;
    std::vector<CPoint> m_points;
    // One entry per button click: TRUE when the record was a posted one and has been freed, FALSE
    // when it still belongs to its sender.
    std::vector<BOOL> m_released;
};

// A grid that counts the rows it makes (each Populate makes them anew).
class CCountingGrid : public COvtReportCtrl
{
public:
    // Runs once per row, so a rebuild of two records adds 2 to the counter. Tests set it to 0 just
    // before the call they watch.
    CXTPReportRow* CreateRow() override
    {
        ++m_nRowsMade;
        return COvtReportCtrl::CreateRow();
    }
    int m_nRowsMade = 0;
};

// A cell that keeps the mouse codes the grid hands it.
class CTrackedItem : public CXTPReportRecordItemText
{
public:
    explicit CTrackedItem(LPCTSTR psz) : CXTPReportRecordItemText(psz) {}
    // The first argument carries the grid's press and release codes here, not the usual key flags.
    // The base method is not called, so the cell only records.
    void OnMouseMove(UINT nFlags, CPoint, CXTPReportControl*) override { m_codes.push_back(nFlags); }
    std::vector<UINT> m_codes;
};

// Tests the window's own style bit. IsWindowVisible would also ask the parent, which stays hidden,
// and would report FALSE even for an open edit.
BOOL Shown(const CWnd* pWnd)
{
    return pWnd->GetSafeHwnd() != NULL && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// The new column has no owner until AddColumn takes it. Without bAutoSize it keeps its width when
// FitColumns shares out room.
COvtReportCol* NewColumn(int nItem, LPCTSTR pszCaption, int nWidth, BOOL bAutoSize = FALSE)
{
    COvtReportCol* pColumn = new COvtReportCol;
    pColumn->SetItemIndex(nItem);
    pColumn->SetCaption(pszCaption);
    pColumn->SetWidth(nWidth);
    pColumn->SetAutoSize(bAutoSize);
    return pColumn;
}

// A record of texts, the first with a check box.
CXTPReportRecord* NewRecord(std::initializer_list<const char*> texts, BOOL bChecked = FALSE)
{
    // Text i becomes item i, which the column with item index i shows. At least one text is
    // needed, since item 0 is used below without a check.
    CXTPReportRecord* pRecord = new CXTPReportRecord;
    for (const char* psz : texts)
        pRecord->AddItem(new CXTPReportRecordItemText(psz));
    pRecord->GetItem(0)->HasCheckbox(TRUE);
    pRecord->GetItem(0)->SetChecked(bChecked);
    return pRecord;
}

// Compares channel by channel. The BYTE values are promoted to int before the subtraction, so a
// negative difference reaches abs intact: with the default tolerance, 100 against 106 passes and
// 100 against 107 does not.
bool Near(COLORREF a, COLORREF b, int nTolerance = 6)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// A 500 x 300 picture of a window's drawing.
class CPicture
{
public:
    explicit CPicture(CWnd* pWnd) : m_screen(pWnd)
    {
        // The bitmap is made compatible with the window's DC, not with m_dc: a new memory DC holds
        // a 1 x 1 monochrome bitmap and would yield a monochrome picture.
        m_dc.CreateCompatibleDC(&m_screen);
        m_bmp.CreateCompatibleBitmap(&m_screen, 500, 300);
        m_pOld = m_dc.SelectObject(&m_bmp);
        // An unusual fill colour, so that a pixel nobody drew is not mistaken for one of the
        // expected colours.
        m_dc.FillSolidRect(0, 0, 500, 300, RGB(1, 2, 3));
    }
    // Members are destroyed in reverse order, m_bmp before m_dc. The old bitmap has to go back
    // first, because a bitmap still selected into a DC cannot be deleted.
    ~CPicture() { m_dc.SelectObject(m_pOld); }
    CDC* DC() { return &m_dc; }
    // Coordinates outside the 500 x 300 bitmap give CLR_INVALID rather than a colour.
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CClientDC m_screen;
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld;
};

class OvtReportCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The colour table is shared by the whole process. The string returned here goes back to
        // CDealMgr::oColor in TearDown, so one test's colours do not leak into the next.
        m_strColors = InstallTradeColorTable();
        ASSERT_TRUE(m_parent.Make());
        // The arguments after the rectangle are the image width, the image height and the bitmap's
        // resource id. If this assertion fails the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(m_grid.CreateGrid(&m_parent, 6947, CRect(0, 0, 480, 260), 32, 16, 68));
    }
    void TearDown() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
        CDealMgr::oColor.SetColor(m_strColors);
    }
    // The widths add up to 246, well inside the 480 pixel grid, so FitColumns has room to spread.
    // The check column alone is not auto-size.
    void AddColumns()
    {
        m_pCheck = (COvtReportCol*)m_grid.AddColumn(NewColumn(0, "", 36));
        m_pName = (COvtReportCol*)m_grid.AddColumn(NewColumn(1, "Name", 120, TRUE));
        m_pPrice = (COvtReportCol*)m_grid.AddColumn(NewColumn(2, "Price", 90, TRUE));
    }
    std::vector<CString> ShownNames()
    {
        // Reads the rows, not the records: rows are in display order, while the record list keeps
        // the order of insertion. Item 1 is the name.
        std::vector<CString> names;
        for (int i = 0; i < m_grid.GetRows()->GetCount(); ++i)
            names.push_back(m_grid.GetRows()->GetAt(i)->GetRecord()->GetItem(1)->GetCaption(NULL));
        return names;
    }
    // SendMessage returns after the grid has handled the press, so its effect can be tested on the
    // next line without a message loop. The point is in client coordinates.
    void Press(CPoint pt) { m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
    void Release(CPoint pt) { m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); }
    // Quick repeated calls stay separate single clicks, because the system makes double clicks
    // only from real mouse input.
    void Click(CPoint pt)
    {
        Press(pt);
        Release(pt);
    }
    // Needs a Populate first, since the row is looked up by its display position and must exist.
    CPoint CellPoint(int nRow, CXTPReportColumn* pColumn)
    {
        return m_grid.GetRows()->GetAt(nRow)->GetItemRect(pColumn).CenterPoint();
    }
    // One row "A" priced 12 under the columns, its price cell clicked into its edit.
    void EditThePriceOfARow()
    {
        // After this the cell's edit is open and holds "12"; the callers check that it is shown
        // before they use it.
        AddColumns();
        m_grid.AddRecord(NewRecord({"", "A", "12"}));
        m_grid.Populate();
        Click(CellPoint(0, m_pPrice));
    }

    CString m_strColors;
    CGridParent m_parent;
    CCountingGrid m_grid;
    COvtReportCol* m_pCheck = nullptr;
    COvtReportCol* m_pName = nullptr;
    COvtReportCol* m_pPrice = nullptr;
};

} // namespace

TEST_F(OvtReportCtrlTest, TheGridIsACheckedChildWithItsImagesHeaderAndEdit)
{
    EXPECT_EQ(6947, m_grid.GetDlgCtrlID());
    const DWORD dwStyle = m_grid.GetStyle();
    // Masking first lets other style bits vary; only these four must be set.
    EXPECT_EQ((DWORD)(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP),
              dwStyle & (WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP));
    ASSERT_NE(nullptr, m_grid.GetImageList());
    EXPECT_EQ(12, m_grid.GetImageList()->GetImageCount());   // 8: the holding row's order button, 11: its sell button
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(m_grid.GetImageList()->GetSafeHandle(), &cx, &cy);
    EXPECT_EQ(32, cx);
    EXPECT_EQ(16, cy);
    EXPECT_NE(nullptr, m_grid.GetHeaderBase());
    EXPECT_FALSE(m_grid.GetHeaderBase()->IsAutoColumnSizing());
    EXPECT_FALSE(m_grid.HasCustomHeader());
    EXPECT_NE(nullptr, m_grid.GetOvtInplaceEdit());
    COvtRepPaintMgr* pPaint = m_grid.GetOvtPaintManager();
    ASSERT_NE(nullptr, pPaint);
    // The paint manager must hold the installed table's colours, which is why SetUp installs the
    // table before it creates the grid.
    EXPECT_EQ(GetColor(21), pPaint->m_clrHeaderTop);
    EXPECT_EQ(GetColor(35), pPaint->m_clrDivider);
    // the glyphs of bitmap 69; the empty group-by text; the sort-by text
    ASSERT_NE(nullptr, pPaint->GetGlyphs());
    EXPECT_GE(pPaint->GetGlyphs()->GetImageCount(), 6);
    EXPECT_TRUE(pPaint->m_strNoGroupBy.IsEmpty());
    EXPECT_EQ(CString("\xB1\xC6\xA7\xC7\xA4\xE8\xA6\xA1 : "), pPaint->m_strSortBy);
    // an unknown bitmap leaves an empty list
    EXPECT_FALSE(m_grid.SetImages(32, 16, 64999));
    // The list object outlives the failed load, so callers may still use the pointer; it just
    // holds no images.
    EXPECT_EQ(0, m_grid.GetImageList()->GetImageCount());
    // a failed window leaves nothing installed
    COvtReportCtrl orphan;
    // A CWnd without a window handle. A child window cannot be created under it, which forces the
    // failure path of CreateGrid.
    CWnd notAWindow;
    EXPECT_FALSE(orphan.CreateGrid(&notAWindow, 1, CRect(0, 0, 0, 0), 32, 16, 68));
    EXPECT_EQ(nullptr, orphan.GetOvtPaintManager());
    EXPECT_EQ(nullptr, orphan.GetImageList());
}

// Records keep their insertion index while the rows run backwards: of three records, row i shows
// record 2 - i, so record A with index 0 is in row 2.
TEST_F(OvtReportCtrlTest, InsertAtTopShowsTheLastRecordFirst)
{
    AddColumns();
    m_grid.SetInsertAtTop(TRUE);
    EXPECT_TRUE(m_grid.IsInsertAtTop());
    CXTPReportRecord* pA = m_grid.AddRecord(NewRecord({"", "A", "1"}));
    m_grid.AddRecord(NewRecord({"", "B", "2"}));
    m_grid.AddRecord(NewRecord({"", "C", "3"}));
    m_grid.Populate();
    EXPECT_EQ((std::vector<CString>{"C", "B", "A"}), ShownNames());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, m_grid.GetRows()->GetAt(i)->GetIndex());
    // the row of record A (index 0) is the last one
    m_grid.FocusRecordRow(pA);
    ASSERT_NE(nullptr, m_grid.GetFocusedRow());
    EXPECT_EQ(pA, m_grid.GetFocusedRow()->GetRecord());
    // NULL must leave the focus where it is, not clear it.
    m_grid.FocusRecordRow(NULL);
    EXPECT_EQ(pA, m_grid.GetFocusedRow()->GetRecord());
    // without the flag, insertion order
    m_grid.SetInsertAtTop(FALSE);
    // The rows are built again here, and only then is the order compared.
    m_grid.Populate();
    EXPECT_EQ((std::vector<CString>{"A", "B", "C"}), ShownNames());
}

// Newest first is an order of its own: a column that sorts shows its order as its mark says.
TEST_F(OvtReportCtrlTest, ASortedNewestFirstGridShowsTheSortsOrder)
{
    AddColumns();
    m_grid.SetInsertAtTop(TRUE);
    // Added as B, A, C so that newest first (C, A, B) differs from both the ascending and the
    // descending order; each of the three states can then be told apart.
    m_grid.AddRecord(NewRecord({"", "B", "2"}));
    CXTPReportRecord* pA = m_grid.AddRecord(NewRecord({"", "A", "1"}));
    m_grid.AddRecord(NewRecord({"", "C", "3"}));
    m_grid.Populate();
    EXPECT_EQ((std::vector<CString>{"C", "A", "B"}), ShownNames()) << "newest first";
    const CPoint ptCaption = m_pName->GetRect().CenterPoint();
    Click(ptCaption);
    EXPECT_EQ((std::vector<CString>{"A", "B", "C"}), ShownNames()) << "ascending";
    // A has record index 1. Counting back from the end would give row 3 - 1 - 1 = 1, which holds B
    // while the sort is on; the focus has to land on row 0.
    m_grid.FocusRecordRow(pA);
    ASSERT_NE(nullptr, m_grid.GetFocusedRow());
    EXPECT_EQ(pA, m_grid.GetFocusedRow()->GetRecord());
    Click(ptCaption);
    EXPECT_EQ((std::vector<CString>{"C", "B", "A"}), ShownNames()) << "descending";
    Click(ptCaption);
    EXPECT_EQ((std::vector<CString>{"C", "A", "B"}), ShownNames()) << "newest first again";
}

TEST_F(OvtReportCtrlTest, ThreeClicksOnOneCaptionReturnToInsertionOrder)
{
    AddColumns();
    // Insertion order B, C, A matches neither sort direction, so a return to it cannot be confused
    // with a sorted state.
    m_grid.AddRecord(NewRecord({"", "B", "9.8"}));
    m_grid.AddRecord(NewRecord({"", "C", "12.5"}));
    m_grid.AddRecord(NewRecord({"", "A", "3"}));
    m_grid.Populate();
    const CPoint ptCaption = m_pName->GetRect().CenterPoint();
    Click(ptCaption);
    EXPECT_EQ((std::vector<CString>{"A", "B", "C"}), ShownNames());
    Click(ptCaption);
    EXPECT_EQ((std::vector<CString>{"C", "B", "A"}), ShownNames());
    Click(ptCaption);
    EXPECT_EQ((std::vector<CString>{"B", "C", "A"}), ShownNames());
    // The third click must empty the sort order itself; restoring the row order alone would leave
    // a column still marked as sorting.
    EXPECT_EQ(0, m_grid.GetColumns()->GetSortOrder()->GetCount());
    // and round again
    Click(ptCaption);
    EXPECT_EQ((std::vector<CString>{"A", "B", "C"}), ShownNames());
    // descending on another column, then this one: no cycle end yet
    Click(m_pPrice->GetRect().CenterPoint());
    Click(m_pPrice->GetRect().CenterPoint());
    Click(ptCaption);
    // Price's sort has been replaced, leaving one entry. Name starts again at ascending: had it
    // gone on from its earlier ascending click, the rows would read C, B, A.
    EXPECT_EQ(1, m_grid.GetColumns()->GetSortOrder()->GetCount());
    EXPECT_EQ((std::vector<CString>{"A", "B", "C"}), ShownNames());
}

TEST_F(OvtReportCtrlTest, CheckOperationsSkipMissingAndReadOnlyCells)
{
    AddColumns();
    CXTPReportRecord* pA = m_grid.AddRecord(NewRecord({"", "A", "1"}));
    CXTPReportRecord* pB = m_grid.AddRecord(NewRecord({"", "B", "2"}, TRUE));
    m_grid.Populate();
    EXPECT_EQ(pB, m_grid.FindFirstChecked(0));
    // An index with no cell, too high or negative, finds nothing instead of failing.
    EXPECT_EQ(nullptr, m_grid.FindFirstChecked(5));
    EXPECT_EQ(nullptr, m_grid.FindFirstChecked(-1));
    m_grid.SetItemChecked(pA, 0, TRUE);
    // A and B are both checked now, and the earlier record wins.
    EXPECT_EQ(pA, m_grid.FindFirstChecked(0));
    // The result is not the new mark: the call returns TRUE although the mark has just been
    // cleared.
    EXPECT_TRUE(m_grid.ToggleItemChecked(pA, 0));
    EXPECT_FALSE(pA->GetItem(0)->IsChecked());
    EXPECT_FALSE(m_grid.ToggleItemChecked(pA, 9));
    EXPECT_FALSE(m_grid.ToggleItemChecked(NULL, 0));
    // These two calls have no result to compare. They must simply get through a missing record and
    // a negative index.
    m_grid.SetItemChecked(NULL, 0, TRUE);
    m_grid.SetItemChecked(pA, -3, TRUE);
    // a read-only cell keeps its mark
    pB->GetItem(0)->SetEditable(FALSE);
    // TRUE comes back although the mark stays, so a caller cannot take the result as proof of a
    // change.
    EXPECT_TRUE(m_grid.ToggleItemChecked(pB, 0));
    EXPECT_TRUE(pB->GetItem(0)->IsChecked());
    m_grid.SetItemChecked(pB, 0, FALSE);
    EXPECT_TRUE(pB->GetItem(0)->IsChecked());
}

TEST_F(OvtReportCtrlTest, CheckAllRowsRepopulatesOnlyWhenAMarkChanges)
{
    AddColumns();
    m_grid.Populate();
    m_grid.m_nRowsMade = 0;
    // FALSE here means that there are no rows. With rows present the calls below return TRUE, even
    // when no mark changes.
    EXPECT_FALSE(m_grid.CheckAllRows(TRUE, 0));
    m_grid.AddRecord(NewRecord({"", "A", "1"}, TRUE));
    CXTPReportRecord* pB = m_grid.AddRecord(NewRecord({"", "B", "2"}));
    m_grid.Populate();
    // Reset after Populate, which makes rows of its own and would spoil the count.
    m_grid.m_nRowsMade = 0;
    pB->GetItem(0)->SetEditable(FALSE);
    // the only clear mark is read-only: nothing changes, nothing is rebuilt
    EXPECT_TRUE(m_grid.CheckAllRows(TRUE, 0));
    EXPECT_EQ(0, m_grid.m_nRowsMade);
    EXPECT_FALSE(pB->GetItem(0)->IsChecked());
    // No record has an item 7, so there is nothing to mark and again no rebuild.
    EXPECT_TRUE(m_grid.CheckAllRows(TRUE, 7));
    EXPECT_EQ(0, m_grid.m_nRowsMade);
    EXPECT_TRUE(m_grid.CheckAllRows(FALSE, 0));
    // Clearing A's mark is a real change and triggers one rebuild: two records, two rows made.
    EXPECT_EQ(2, m_grid.m_nRowsMade);
    EXPECT_EQ(nullptr, m_grid.FindFirstChecked(0));
}

TEST_F(OvtReportCtrlTest, FitColumnsSpreadsSpareRoomAndShrinksTheNamedColumn)
{
    AddColumns();
    m_grid.AddRecord(NewRecord({"", "Alpha Beta", "123.45"}));
    m_grid.AddRecord(NewRecord({"", "Gamma", "7"}));
    m_grid.Populate();
    CRect rcClient;
    m_grid.GetClientRect(rcClient);
    const int cxClient = rcClient.Width();

    CArray<int, int> wanted;
    // The result is the number of auto-size columns, Name and Price, while the array gets an entry
    // for the fixed check column as well.
    EXPECT_EQ(2, m_grid.MeasureColumnWidths(wanted));
    ASSERT_EQ(3, wanted.GetSize());
    EXPECT_EQ(36, wanted[0]);  // not auto-size, nothing wider: its own width
    CClientDC dc(&m_grid);
    // The text must be measured in the grid's own font; a fresh DC has the system font selected
    // and would give other widths.
    CFont* pOld = dc.SelectObject(m_grid.GetPaintManager()->GetTextFont());
    EXPECT_EQ(dc.GetTextExtent("Alpha Beta").cx + 6, wanted[1]);
    dc.SelectObject(pOld);

    // spare room: the auto-size columns share it, the last one takes the rest
    const int nSpare = cxClient - (wanted[0] + wanted[1] + wanted[2]);
    ASSERT_GT(nSpare, 0);
    m_grid.FitColumns(TRUE, 1, 20);
    EXPECT_EQ(36, m_pCheck->GetWidth());
    // Integer division: of 101 spare pixels Name gets 50, and Price, taking the rest, gets 51. The
    // columns therefore fill the client width exactly.
    EXPECT_EQ(wanted[1] + nSpare / 2, m_pName->GetWidth());
    EXPECT_EQ(cxClient - 36 - m_pName->GetWidth(), m_pPrice->GetWidth());
    // without spreading: the measured widths
    m_grid.FitColumns(FALSE, 1, 20);
    EXPECT_EQ(wanted[1], m_pName->GetWidth());
    EXPECT_EQ(wanted[2], m_pPrice->GetWidth());

    // too little room: the named column gives it up, not below the minimum
    m_pCheck->SetWidth(cxClient - 40);
    CArray<int, int> tight;
    m_grid.MeasureColumnWidths(tight);
    // Negative when room is lacking. If Name wants 66 and Price 42, it is 40 - 66 - 42 = -68.
    const int nShort = cxClient - (tight[0] + tight[1] + tight[2]);
    ASSERT_LT(nShort, 1);
    m_grid.FitColumns(TRUE, 1, 20);
    // With those numbers 66 - 68 = -2, so the minimum of 20 holds. The columns are then wider than
    // the client area, and Price still keeps its measured width.
    EXPECT_EQ(std::max(20, tight[1] + nShort), m_pName->GetWidth());
    EXPECT_EQ(tight[2], m_pPrice->GetWidth());
    EXPECT_EQ(cxClient - 40, m_pCheck->GetWidth());

    // the named column hidden: nothing shrinks
    m_pName->SetVisible(FALSE);
    m_pCheck->SetWidth(cxClient);
    CArray<int, int> hidden;
    m_grid.MeasureColumnWidths(hidden);
    // Hidden columns get no entry, so position 1 is now Price. The 1 passed to FitColumns must
    // still mean Name; taken as a position in this array, it would shrink Price.
    ASSERT_EQ(2, hidden.GetSize());
    m_grid.FitColumns(TRUE, 1, 20);
    EXPECT_EQ(hidden[1], m_pPrice->GetWidth());
    EXPECT_EQ(cxClient, m_pCheck->GetWidth());
}

TEST_F(OvtReportCtrlTest, TheCellEditTakesDigitsAndThePointOnly)
{
    EditThePriceOfARow();
    CXTPReportInplaceEdit* pEdit = m_grid.GetInplaceEdit();
    ASSERT_TRUE(Shown(pEdit));
    // Puts the caret behind "12", so that accepted characters are appended.
    pEdit->SetSel(2, 2);
    // The click that opened the edit may have sent notifications of its own; only those caused by
    // typing should count.
    m_parent.m_codes.clear();
    pEdit->SendMessage(WM_CHAR, 'a', 0);
    pEdit->SendMessage(WM_CHAR, '-', 0);
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_EQ(CString("12"), strText);
    EXPECT_TRUE(m_parent.m_codes.empty());
    // With this answer a dialog leaves keys such as Enter, Escape and Tab to the edit instead of
    // acting on them.
    EXPECT_EQ((UINT)DLGC_WANTALLKEYS, (UINT)pEdit->SendMessage(WM_GETDLGCODE));
    // a digit and the point go in, and the cell takes each change at once
    pEdit->SendMessage(WM_CHAR, '.', 0);
    pEdit->SendMessage(WM_CHAR, '5', 0);
    pEdit->GetWindowText(strText);
    EXPECT_EQ(CString("12.5"), strText);
    // The record is read while the edit is still open, which shows that the text does not wait for
    // the edit to close.
    EXPECT_EQ(CString("12.5"), m_grid.GetRecords()->GetAt(0)->GetItem(2)->GetCaption(NULL));
    ASSERT_FALSE(m_parent.m_codes.empty());
    EXPECT_EQ(XTP_NM_REPORT_VALUECHANGED, m_parent.m_codes.back());
}

TEST_F(OvtReportCtrlTest, PickersMessageFillsTheSpinAndFocusesTheEdit)
{
    EditThePriceOfARow();
    COvtInplaceEdit* pEdit = m_grid.GetOvtInplaceEdit();
    ASSERT_TRUE(Shown(pEdit));
    CTableNumSpinCtrl* pSpin = m_grid.GetSpinCtrl(TRUE);
    ASSERT_NE(nullptr, pSpin);
    EXPECT_EQ(pSpin, m_grid.GetSpinCtrl());
    // Being a child of the grid matters: focus moving to the spin does not count as leaving the
    // grid, so the cell edit stays open.
    EXPECT_EQ(&m_grid, pSpin->GetParent());
    pSpin->SetBuddy(pEdit);
    // Starts at a value other than the picked 13.5, so the change is visible.
    pSpin->SetValue(12, TRUE);

    // a picker's edit (a child of the grid) holding the picked price
    CEdit picker;
    ASSERT_TRUE(picker.Create(WS_CHILD, CRect(0, 0, 50, 20), &m_grid, 77));
    picker.SetWindowText("13.5");
    // Takes the focus off the edit, so that the check below proves the message brought it back.
    m_grid.SetFocus();
    EXPECT_EQ(1, m_grid.SendMessage(WM_OVT_INPLACEEDIT, 1, (LPARAM)&picker));
    EXPECT_DOUBLE_EQ(13.5, pSpin->GetValue());
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_EQ(CString("13.5"), strText);
    EXPECT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    int nStart = -1, nEnd = -1;
    pEdit->GetSel(nStart, nEnd);
    // The whole text is selected, 0 to 4 for "13.5", so the next typed character replaces the
    // price.
    EXPECT_EQ(0, nStart);
    EXPECT_EQ(strText.GetLength(), nEnd);
    EXPECT_FALSE(pEdit->IsSetFromSpin());

    // a window that is not the grid's own is not read
    CEdit outside;
    ASSERT_TRUE(outside.Create(WS_CHILD, CRect(0, 0, 50, 20), &m_parent, 78));
    outside.SetWindowText("99");
    // The message returns 1 for a refused window too, so only the unchanged spin value shows that
    // "99" was not read.
    EXPECT_EQ(1, m_grid.SendMessage(WM_OVT_INPLACEEDIT, 1, (LPARAM)&outside));
    // This value is no window object at all. The handler has to recognise that before it reads
    // through the pointer.
    EXPECT_EQ(1, m_grid.SendMessage(WM_OVT_INPLACEEDIT, 1, (LPARAM)0x12345));
    EXPECT_DOUBLE_EQ(13.5, pSpin->GetValue());
    // wParam 0: focus and select
    m_grid.SetFocus();
    // An empty selection at 1, so that a start of 0 afterwards can only come from the message.
    pEdit->SetSel(1, 1);
    EXPECT_EQ(1, m_grid.SendMessage(WM_OVT_INPLACEEDIT, 0, 0));
    EXPECT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    pEdit->GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
}

TEST_F(OvtReportCtrlTest, APostedRecordIsFreedByItsReceiverOrByTheSenderWhenThePostFails)
{
    // It must be on the heap: a posted message is handled after the sender has returned, when a
    // local record would be gone.
    XTP_NM_REPORTRECORDITEM* pPosted = new XTP_NM_REPORTRECORDITEM();
    pPosted->hdr.hwndFrom = m_grid.GetSafeHwnd();
    pPosted->hdr.idFrom = 6947;
    pPosted->hdr.code = (UINT)OVT_NM_BUTTONCLICK;
    pPosted->nHyperlink = -1;
    pPosted->pt = CPoint(6950, 0);
    // Ownership passes with this call whatever it returns. On success the receiver frees the
    // record, on failure the call does, so the sender must not delete it in either case.
    ASSERT_TRUE(COvtReportCtrl::PostRecordNotify(&m_parent, pPosted));
    MSG msg;
    // The filter removes only this window's WM_NOTIFY messages and leaves others queued. The loop
    // ends when none is left.
    while (::PeekMessage(&msg, m_parent.GetSafeHwnd(), WM_NOTIFY, WM_NOTIFY, PM_REMOVE))
        ::DispatchMessage(&msg);
    ASSERT_EQ(1u, m_parent.m_codes.size());
    EXPECT_EQ(OVT_NM_BUTTONCLICK, m_parent.m_codes[0]);
    EXPECT_EQ(CPoint(6950, 0), m_parent.m_points[0]);
    // The parent has freed the record by now, so pPosted serves below only as a value to look up,
    // never to be read through.
    EXPECT_EQ(std::vector<BOOL>{TRUE}, m_parent.m_released);
    // released once only
    EXPECT_FALSE(COvtReportCtrl::ReleasePostedNotify((LPARAM)pPosted));

    // a sent record on the stack is never freed
    XTP_NM_REPORTRECORDITEM sent = {};
    sent.hdr.hwndFrom = m_grid.GetSafeHwnd();
    sent.hdr.idFrom = 6947;
    sent.hdr.code = (UINT)OVT_NM_BUTTONCLICK;
    // Sent, not posted, but it reaches the same OnNotify and the same release call. The code alone
    // cannot tell the two apart, and freeing this stack record would corrupt memory.
    m_parent.SendMessage(WM_NOTIFY, 6947, (LPARAM)&sent);
    EXPECT_EQ((std::vector<BOOL>{TRUE, FALSE}), m_parent.m_released);

    // no window to post to: the sender frees it
    CWnd gone;
    XTP_NM_REPORTRECORDITEM* pLost = new XTP_NM_REPORTRECORDITEM();
    // pLost is dangling after this line and must not be used again.
    EXPECT_FALSE(COvtReportCtrl::PostRecordNotify(&gone, pLost));
    EXPECT_FALSE(COvtReportCtrl::PostRecordNotify(NULL, new XTP_NM_REPORTRECORDITEM()));
    EXPECT_FALSE(COvtReportCtrl::PostRecordNotify(&m_parent, NULL));
}

TEST_F(OvtReportCtrlTest, PressMarksTheCellUnderThePointAndReleaseClearsTheRow)
{
    AddColumns();
    CXTPReportRecord* pRecord = new CXTPReportRecord;
    // The cast is sound because AddItem hands back the very object it was given, typed as its base
    // class.
    CTrackedItem* pCheck = (CTrackedItem*)pRecord->AddItem(new CTrackedItem(""));
    CTrackedItem* pName = (CTrackedItem*)pRecord->AddItem(new CTrackedItem("A"));
    CTrackedItem* pPrice = (CTrackedItem*)pRecord->AddItem(new CTrackedItem("1"));
    // Keeps the clicks from opening the cell's edit, which would take part in the mouse handling.
    pRecord->SetEditable(FALSE);
    m_grid.AddRecord(pRecord);
    m_grid.Populate();
    const CPoint pt = CellPoint(0, m_pName);
    // the first press focuses the row; the second is on the focused row
    Press(pt);
    Release(pt);
    // Drops the codes of the focusing click, so the lists below hold those of the second press
    // alone.
    pName->m_codes.clear();
    pCheck->m_codes.clear();
    pPrice->m_codes.clear();
    Press(pt);
    EXPECT_EQ(std::vector<UINT>{XTP_REPORT_MOUSE_PRESS}, pName->m_codes);
    EXPECT_TRUE(pCheck->m_codes.empty());
    Release(pt);
    // The release goes to the pressed cell as well as its neighbours, which had no press. A cell
    // must therefore accept a release without a press before it.
    EXPECT_EQ((std::vector<UINT>{XTP_REPORT_MOUSE_PRESS, XTP_REPORT_MOUSE_RELEASE}), pName->m_codes);
    EXPECT_EQ(std::vector<UINT>{XTP_REPORT_MOUSE_RELEASE}, pCheck->m_codes);
    EXPECT_EQ(std::vector<UINT>{XTP_REPORT_MOUSE_RELEASE}, pPrice->m_codes);
}

TEST_F(OvtReportCtrlTest, ResetContentRemovesRecordsAndColumns)
{
    AddColumns();
    m_grid.AddRecord(NewRecord({"", "A", "1"}));
    m_grid.Populate();
    m_grid.ResetContent();
    EXPECT_EQ(0, m_grid.GetRecords()->GetCount());
    EXPECT_EQ(0, m_grid.GetColumns()->GetCount());
    // The rows go too, with no Populate in between. The fixture's column pointers must not be used
    // after ResetContent.
    EXPECT_EQ(0, m_grid.GetRowCount());
}

namespace {

// Four columns (60 px each) under a two-row header; group "G" over items 1 and 2.
class OvtGroupedHeaderTest : public OvtReportCtrlTest
{
protected:
    // Each inner list is one group and holds column item indexes. The four columns cover x 0 to
    // 240, so the part of the grid to their right stays free for the checks beyond the last
    // column.
    void Build(int nRows, std::initializer_list<std::initializer_list<UINT>> groups)
    {
        for (int i = 0; i < 4; ++i)
        {
            CString strCaption;
            strCaption.Format("C%d", i);
            m_cols.push_back((COvtReportCol*)m_grid.AddColumn(NewColumn(i, strCaption, 60)));
        }
        m_pHeader = new COvtReportHeader(&m_grid, m_grid.GetColumns(), nRows);
        int n = 0;
        for (const auto& items : groups)
        {
            CString strCaption;
            strCaption.Format("G%d", n++);
            COvtHeaderGroup* pGroup = m_pHeader->AddGroup(strCaption);
            for (UINT nItem : items)
                pGroup->m_arrItems.Add(nItem);
        }
        m_grid.SetHeader(m_pHeader);
        COvtRepPaintMgr* pPaint = m_grid.GetOvtPaintManager();
        m_nRowHeight = pPaint->GetHeaderRowHeight();
        // The height must be set before AdjustLayout, which places header and columns by it. With
        // a row height of 20, two rows give a header of 40.
        pPaint->SetHeaderHeight(nRows * m_nRowHeight);
        m_grid.AdjustLayout();
    }
    std::vector<COvtReportCol*> m_cols;
    COvtReportHeader* m_pHeader = nullptr;
    int m_nRowHeight = 0;
};

} // namespace

TEST_F(OvtGroupedHeaderTest, GroupsAreFoundByItemIndex)
{
    Build(2, {{1, 2}, {3}});
    EXPECT_EQ(2, m_pHeader->GetGroupCount());
    // Groups are numbered in the order they were added: items 1 and 2 give 0, item 3 gives 1, and
    // an item in no group gives -1.
    EXPECT_EQ(0, m_pHeader->FindGroupOfItem(2));
    EXPECT_EQ(1, m_pHeader->FindGroupOfItem(3));
    EXPECT_EQ(-1, m_pHeader->FindGroupOfItem(0));
    EXPECT_TRUE(m_grid.HasCustomHeader());
    CPicture pic(&m_grid);
    // The refused cases are no DC, an index equal to the group count, and a negative index.
    EXPECT_FALSE(m_pHeader->DrawGroupCaption(NULL, 0, CRect(0, 0, 10, 10)));
    EXPECT_FALSE(m_pHeader->DrawGroupCaption(pic.DC(), 2, CRect(0, 0, 10, 10)));
    EXPECT_FALSE(m_pHeader->DrawGroupCaption(pic.DC(), -1, CRect(0, 0, 10, 10)));
    EXPECT_TRUE(m_pHeader->DrawGroupCaption(pic.DC(), 1, CRect(0, 0, 10, 10)));
}

TEST_F(OvtGroupedHeaderTest, TwoRowsDrawTheGroupBandOverItsColumnsInTheHeaderColours)
{
    Build(2, {{1, 2}});
    CPicture pic(&m_grid);
    // Drawn straight into the picture, so the result does not depend on the hidden parent or on a
    // paint message.
    m_grid.OnDraw(pic.DC());
    const CRect rcHeader = m_grid.GetHeaderRect();
    ASSERT_EQ(2 * m_nRowHeight, rcHeader.Height());
    const int yBottomRow = rcHeader.bottom - m_nRowHeight;
    // ungrouped captions take the full height, grouped ones the bottom row
    EXPECT_EQ(rcHeader.top, m_cols[0]->GetRect().top);
    EXPECT_EQ(yBottomRow, m_cols[1]->GetRect().top);
    EXPECT_EQ(yBottomRow, m_cols[2]->GetRect().top);
    EXPECT_EQ(rcHeader.top, m_cols[3]->GetRect().top);
    EXPECT_EQ(rcHeader.bottom, m_cols[2]->GetRect().bottom);
    // the band [60, 180) x [top, bottom row): gradient 21 → 31, divider 35 at its right, the
    // kit's divider at its left
    const COLORREF clrTop = GetColor(21), clrBottom = GetColor(31);
    EXPECT_TRUE(Near(clrTop, pic.At(100, rcHeader.top))) << std::hex << pic.At(100, rcHeader.top);
    // The wider tolerance allows for the gradient not having quite reached its end colour on its
    // last line.
    EXPECT_TRUE(Near(clrBottom, pic.At(100, yBottomRow - 1), 20)) << std::hex << pic.At(100, yBottomRow - 1);
    // Columns 1 and 2 span 60 to 180 with the right edge excluded, so the band's last pixel is
    // 179. Three pixels down lies inside the band, clear of its top edge.
    EXPECT_EQ(GetColor(35), pic.At(179, rcHeader.top + 3));
    EXPECT_EQ(m_grid.GetPaintManager()->m_clrHeaderDivider, pic.At(60, rcHeader.top + 3));
    // each caption: divider 35 at the right from top + 1
    EXPECT_EQ(GetColor(35), pic.At(119, yBottomRow + 1));
    EXPECT_EQ(GetColor(35), pic.At(59, rcHeader.top + 1));
    // past the last column: the header fill and its base line in 34
    EXPECT_TRUE(Near(clrTop, pic.At(400, rcHeader.top)));
    EXPECT_EQ(GetColor(34), pic.At(400, rcHeader.bottom - 1));
}

TEST_F(OvtGroupedHeaderTest, AGroupAtTheEndIsDrawnToo)
{
    // The second group has no column after it to mark its end, so drawing must close the band when
    // the columns run out.
    Build(2, {{1}, {2, 3}});
    CPicture pic(&m_grid);
    m_grid.OnDraw(pic.DC());
    const CRect rcHeader = m_grid.GetHeaderRect();
    EXPECT_EQ(rcHeader.bottom - m_nRowHeight, m_cols[3]->GetRect().top);
    // the last group's band ends at column 3's right edge with its divider
    EXPECT_EQ(GetColor(35), pic.At(239, rcHeader.top + 3));
    EXPECT_EQ(m_grid.GetPaintManager()->m_clrHeaderDivider, pic.At(120, rcHeader.top + 3));
    // a hidden last column: the group ends at column 2
    m_cols[3]->SetVisible(FALSE);
    // A fresh picture, so that pixels of the first drawing cannot satisfy the check. The group now
    // covers only 120 to 180, which puts its divider at 179.
    CPicture pic2(&m_grid);
    m_grid.OnDraw(pic2.DC());
    EXPECT_EQ(GetColor(35), pic2.At(179, rcHeader.top + 3));
}

TEST_F(OvtGroupedHeaderTest, OneHeaderRowLeavesTheGroupBandNoHeight)
{
    Build(1, {{1, 2}});
    CPicture pic(&m_grid);
    m_grid.OnDraw(pic.DC());
    const CRect rcHeader = m_grid.GetHeaderRect();
    EXPECT_EQ(m_nRowHeight, rcHeader.Height());
    // With one row the bottom row is the whole header, so grouped captions start at its top and
    // the band above them has a height of 0.
    EXPECT_EQ(rcHeader.top, m_cols[1]->GetRect().top);
    EXPECT_EQ(rcHeader.top, m_cols[2]->GetRect().top);
    // no group divider over the group's seam at the very top: the caption's own divider starts
    // one pixel lower
    EXPECT_NE(GetColor(35), pic.At(179, rcHeader.top));
}

TEST_F(OvtGroupedHeaderTest, APressedCaptionIsDrawnInThePressedColours)
{
    Build(2, {{1, 2}});
    // Column 0 is in no group, so its caption takes the full header height and its gradient runs
    // over both rows.
    const CRect rcCaption = m_cols[0]->GetRect();
    // No release follows yet, so the column is still pressed while the picture is drawn.
    Press(rcCaption.CenterPoint());
    EXPECT_TRUE(m_cols[0]->IsPressed());
    CPicture pic(&m_grid);
    m_grid.OnDraw(pic.DC());
    // x 30 is the middle of the 60 pixel column, away from the dividers. The first and last lines
    // show both ends of the pressed gradient.
    EXPECT_TRUE(Near(GetColor(32), pic.At(30, rcCaption.top))) << std::hex << pic.At(30, rcCaption.top);
    EXPECT_TRUE(Near(GetColor(33), pic.At(30, rcCaption.bottom - 1), 12)) << std::hex << pic.At(30, rcCaption.bottom - 1);
    Release(rcCaption.CenterPoint());
    EXPECT_FALSE(m_cols[0]->IsPressed());
    CPicture pic2(&m_grid);
    m_grid.OnDraw(pic2.DC());
    EXPECT_TRUE(Near(GetColor(21), pic2.At(30, rcCaption.top)));
}

TEST_F(OvtGroupedHeaderTest, GridLinesRunPastTheLastColumn)
{
    Build(2, {});
    m_grid.AddRecord(NewRecord({"", "A", "1", "x"}));
    m_grid.Populate();
    // A colour of its own for the grid lines, so a match at the sampled point cannot come from
    // some other part of the drawing.
    m_grid.GetPaintManager()->m_clrGridLine = RGB(0, 200, 0);
    CPicture pic(&m_grid);
    m_grid.OnDraw(pic.DC());
    const CRect rcRow = m_grid.GetRows()->GetAt(0)->GetRect();
    // x 450 is far past the columns' end at 240, and the line lies on the last pixel row inside
    // the row's rectangle.
    EXPECT_EQ(RGB(0, 200, 0), pic.At(450, rcRow.bottom - 1));
}

TEST_F(OvtReportCtrlTest, TheCellEditEndsWhenTheFocusLeavesTheGrid)
{
    EditThePriceOfARow();
    CXTPReportInplaceEdit* pEdit = m_grid.GetInplaceEdit();
    ASSERT_TRUE(Shown(pEdit));
    pEdit->SetFocus();
    // a child of the grid (the spin control) takes the focus: still editing
    CTableNumSpinCtrl* pSpin = m_grid.GetSpinCtrl(TRUE);
    ASSERT_NE(nullptr, pSpin);
    // SetFocus delivers the focus messages before it returns, so the state of the edit can be
    // checked at once.
    pSpin->SetFocus();
    EXPECT_TRUE(Shown(pEdit));
    EXPECT_NE(nullptr, m_grid.GetActiveItem());
    pEdit->SetFocus();
    // Differs from the stored "12", so finding 15 in the record at the end proves that the text
    // was taken over.
    pEdit->SetWindowText("15");
    // a window outside the grid: the text is taken and the edit ends
    CEdit outside;
    // A child of the parent, and so a sibling of the grid: focus here really is outside the grid,
    // unlike focus in the spin.
    ASSERT_TRUE(outside.Create(WS_CHILD | WS_VISIBLE, CRect(0, 280, 50, 298), &m_parent, 79));
    outside.SetFocus();
    EXPECT_FALSE(Shown(pEdit));
    // Hiding the edit is not enough; the grid must also forget the active cell.
    EXPECT_EQ(nullptr, m_grid.GetActiveItem());
    EXPECT_EQ(CString("15"), m_grid.GetRecords()->GetAt(0)->GetItem(2)->GetCaption(NULL));
}
