// The standard controls: list box, combo box, check list box, edit, button, static and
// scroll bar, on the controls dialog of the test resources.
#include "afxwin.h"
#include "afxcmn.h"
#include "DialogTestResources.h"
#include "DialogTestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// A check list box that records what its owner-draw overridables see.
class CRecordingCheckListBox : public CCheckListBox
{
public:
    std::vector<DWORD_PTR> m_deleted;
    // Stays -1 until the first DrawItem, so a test can tell a missing draw from a real left edge.
    int m_nTextLeft = -1;

    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override { m_deleted.push_back(lpDIS->itemData); }
    // Notes the left edge of the rectangle it is handed, which the drawing test expects to lie
    // right of the check box already. The base call must stay, since it draws the text whose
    // pixels that test counts.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        m_nTextLeft = lpDIS->rcItem.left;
        CCheckListBox::DrawItem(lpDIS);
    }
};

// An owner-drawn combo box without strings: items are numbers sorted in reverse.
class CReverseCombo : public CComboBox
{
public:
    int m_nMeasured = 0;
    int m_nCompared = 0;
    std::vector<DWORD_PTR> m_drawn;
    std::vector<DWORD_PTR> m_deleted;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        ++m_nMeasured;
        lpMIS->itemHeight = 18;
    }
    // A negative result puts the first item ahead, so the larger number wins: 50 against 20 gives
    // -1 and 50 is listed first. Equal numbers give 0.
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override
    {
        ++m_nCompared;
        return lpCIS->itemData1 > lpCIS->itemData2 ? -1 : (lpCIS->itemData1 < lpCIS->itemData2 ? 1 : 0);
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override { m_drawn.push_back(lpDIS->itemData); }
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override { m_deleted.push_back(lpDIS->itemData); }
};

// An owner-drawn list box without strings that records its owner-draw calls.
class CRecordingListBox : public CDrawItemRecorder<CListBox>
{
public:
    int m_nMeasured = 0;
    std::vector<DWORD_PTR> m_deleted;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        ++m_nMeasured;
        lpMIS->itemHeight = 17;
    }
    // Ascending order, the opposite of the combo box above: 10 against 20 gives -1, so 10 comes
    // first.
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override
    {
        return lpCIS->itemData1 < lpCIS->itemData2 ? -1 : (lpCIS->itemData1 > lpCIS->itemData2 ? 1 : 0);
    }
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override { m_deleted.push_back(lpDIS->itemData); }
    // F2 goes to the caret item; 'x' to the first one
    int VKeyToItem(UINT nKey, UINT nIndex) override { return nKey == VK_F2 ? (int)nIndex : -1; }
    // An index of 0 or more asks the list box to do its default action on that item, -1 to do it
    // as usual, and -2 to do nothing more because the key has been dealt with.
    int CharToItem(UINT nChar, UINT) override { return nChar == 'x' ? 0 : -2; }
};

// The dialog under test, with C++ objects attached to its template controls. Its message map
// counts check changes, so a test can tell a toggle that notified the parent from one that did
// not.
class CControlsDlg : public CDialog
{
public:
    CControlsDlg() : CDialog(IDD_DLG_CONTROLS) {}

    CRecordingCheckListBox m_check;
    CListBox m_list;
    CListBox m_multi;
    CComboBox m_combo;
    CEdit m_edit;
    int m_nCheckChanges = 0;

    // Runs while the dialog is being created and subclasses each control, so the members are
    // usable as soon as Create returns. Without the first line the owner-draw calls would not
    // reach the recording check list box.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_CTL_CHECKLIST, m_check);
        DDX_Control(pDX, IDC_CTL_LISTBOX, m_list);
        DDX_Control(pDX, IDC_CTL_MULTILIST, m_multi);
        DDX_Control(pDX, IDC_CTL_COMBO, m_combo);
        DDX_Control(pDX, IDC_CTL_EDIT, m_edit);
    }

protected:
    afx_msg void OnCheckChange() { ++m_nCheckChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CControlsDlg, CDialog)
    ON_CLBN_CHKCHANGE(IDC_CTL_CHECKLIST, OnCheckChange)
END_MESSAGE_MAP()

class DlgControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Modeless, so control returns to the test while the dialog stays open.
        ASSERT_TRUE(m_dlg.Create(IDD_DLG_CONTROLS));
        m_dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // A test may have closed the dialog already, or Create may have failed, so the handle is
        // checked first.
        if (m_dlg.m_hWnd != NULL)
            m_dlg.DestroyWindow();
    }

    // Sends a press and a release straight to the control. SendMessage returns after the message
    // is handled, so the effect can be checked at once. The point is in client coordinates, the
    // same ones GetItemRect gives.
    static void Click(CWnd* pWnd, CPoint pt)
    {
        pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        pWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    // A point on the check box of an item, or on its text.
    CPoint BoxPoint(int nIndex)
    {
        CRect rc;
        m_dlg.m_check.GetItemRect(nIndex, &rc);
        // Seven pixels in is about the middle of the 13-pixel box that the drawing test assumes.
        return CPoint(rc.left + 7, rc.CenterPoint().y);
    }
    CPoint TextPoint(int nIndex)
    {
        CRect rc;
        m_dlg.m_check.GetItemRect(nIndex, &rc);
        // Sixty pixels in is well past the box, so the click counts as one on the text.
        return CPoint(rc.left + 60, rc.CenterPoint().y);
    }

    CControlsDlg m_dlg;
};

// Renders one owner-drawn item into a memory bitmap through the parent's WM_DRAWITEM, as
// the control does when it paints.
struct ItemImage
{
    HDC hdc = NULL;
    HBITMAP hbm = NULL;
    // The bitmap that came with the memory DC; it has to be selected back before hbm can be
    // deleted.
    HGDIOBJ hOld = NULL;
    int cx = 0, cy = 0;

    // Builds a bitmap of the item's size, fills it black and has the parent pass a draw request
    // for it to the control. When the constructor returns, the picture is complete and Count can
    // read it. An itemState such as ODS_SELECTED picks the look to draw.
    ItemImage(CWnd* pParent, CWnd* pCtrl, UINT ctlType, int nItem, int cxItem, int cyItem, UINT itemState = 0)
        : cx(cxItem), cy(cyItem)
    {
        HDC hdcScreen = ::GetDC(NULL);
        hdc = ::CreateCompatibleDC(hdcScreen);
        // Made compatible with the screen, not with hdc: a new memory DC holds a monochrome
        // bitmap, and one made to match it would lose the colours that Count looks for.
        hbm = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
        ::ReleaseDC(NULL, hdcScreen);
        hOld = ::SelectObject(hdc, hbm);
        RECT rcAll = { 0, 0, cx, cy };
        ::FillRect(hdc, &rcAll, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        DRAWITEMSTRUCT dis = {};
        dis.itemState = itemState;
        dis.hDC = hdc;
        dis.rcItem = rcAll;
        // Asked for by message, as the control itself would fill it in, so DrawItem receives the
        // item's own data. A control that is not a list box gets the combo box message.
        dis.itemData = (ULONG_PTR)pCtrl->SendMessage(ctlType == ODT_LISTBOX ? LB_GETITEMDATA : CB_GETITEMDATA, nItem);
        DlgSendDrawItem(pParent, pCtrl, ctlType, (UINT)nItem, dis);
    }
    // Order matters: a bitmap still selected into a DC cannot be deleted, so the old one goes back
    // first, and the DC is released last.
    ~ItemImage()
    {
        ::SelectObject(hdc, hOld);
        ::DeleteObject(hbm);
        ::DeleteDC(hdc);
    }
    // Pixels of the given colour inside a rectangle
    int Count(const RECT& rc, COLORREF cr) const
    {
        // The right and bottom edges are left out, as usual for a RECT, so { 0, 0, 8, 8 } covers
        // 64 pixels.
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (::GetPixel(hdc, x, y) == cr)
                    ++n;
        return n;
    }
};

} // namespace

TEST_F(DlgControlsTest, CheckListBoxKeepsCheckStateBesideItemData)
{
    CCheckListBox& check = m_dlg.m_check;
    ASSERT_EQ(::GetDlgItem(m_dlg.m_hWnd, IDC_CTL_CHECKLIST), check.m_hWnd);
    // Tall enough for the check box
    EXPECT_GE(check.GetItemHeight(0), 15);

    for (const char* s : { "成交價", "漲跌", "成交量", "時間" })
        check.AddString(s);
    // A new item starts unchecked, enabled and with item data 0.
    EXPECT_EQ(0, check.GetCheck(0));
    EXPECT_TRUE(check.IsEnabled(0));
    EXPECT_EQ(0u, check.GetItemData(0));

    // Item 1 gets its data before its check and item 2 the other way round, so the reads below
    // show that neither setting overwrites the other in either order.
    check.SetItemData(1, 0x1234);
    check.SetCheck(1, 1);
    check.SetCheck(2, 1);
    check.SetItemData(2, 77);
    check.SetItemDataPtr(3, &m_dlg);
    check.Enable(3, FALSE);

    EXPECT_EQ(0x1234u, check.GetItemData(1));
    EXPECT_EQ(1, check.GetCheck(1));
    EXPECT_EQ(77u, check.GetItemData(2));
    EXPECT_EQ(1, check.GetCheck(2));
    EXPECT_EQ(&m_dlg, check.GetItemDataPtr(3));
    EXPECT_FALSE(check.IsEnabled(3));
    EXPECT_EQ(0, check.GetCheck(3));
    // Through the plain list box interface as well
    CListBox* pPlain = static_cast<CListBox*>(CWnd::FromHandle(check.m_hWnd));
    // The same value must come back through a CListBox pointer and through the raw message, so
    // code that knows nothing of check boxes sees the caller's data and not the control's own
    // bookkeeping.
    EXPECT_EQ(0x1234u, pPlain->GetItemData(1));
    EXPECT_EQ(0x1234, check.SendMessage(LB_GETITEMDATA, 1));
    CString text;
    check.GetText(2, text);
    EXPECT_STREQ("成交量", text);

    // The user's owner-draw hooks see their own data when items go away.
    check.DeleteString(1);
    ASSERT_EQ(1u, m_dlg.m_check.m_deleted.size());
    EXPECT_EQ(0x1234u, m_dlg.m_check.m_deleted[0]);
    // The old item 2 has moved up to index 1 and must bring both its data and its check along.
    EXPECT_EQ(77u, check.GetItemData(1));
    EXPECT_EQ(1, check.GetCheck(1));
    check.ResetContent();
    // The first record belongs to the DeleteString above and is skipped. The others are sorted on
    // both sides because the order in which ResetContent reports items is not part of the check.
    // The 0 stands for item 0, whose data was not set.
    std::vector<DWORD_PTR> rest(m_dlg.m_check.m_deleted.begin() + 1, m_dlg.m_check.m_deleted.end());
    std::sort(rest.begin(), rest.end());
    std::vector<DWORD_PTR> expected = { 0, 77, (DWORD_PTR)&m_dlg };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, rest);
}

TEST_F(DlgControlsTest, CheckListBoxTogglesByClickAndSpace)
{
    CCheckListBox& check = m_dlg.m_check;
    for (const char* s : { "甲", "乙", "丙" })
        check.AddString(s);
    check.Enable(2, FALSE);

    // A click on the box toggles it and tells the parent; a click on the text selects.
    Click(&check, BoxPoint(0));
    EXPECT_EQ(1, check.GetCheck(0));
    EXPECT_EQ(1, m_dlg.m_nCheckChanges);
    // Selecting by the text must leave the check and the change count as they were.
    Click(&check, TextPoint(1));
    EXPECT_EQ(0, check.GetCheck(1));
    EXPECT_EQ(1, check.GetCurSel());
    EXPECT_EQ(1, m_dlg.m_nCheckChanges);
    // Disabled items ignore clicks
    Click(&check, BoxPoint(2));
    EXPECT_EQ(0, check.GetCheck(2));
    EXPECT_EQ(1, m_dlg.m_nCheckChanges);

    // Space toggles the item with the caret
    check.SetCurSel(0);
    // Item 0 was checked by the first click, so Space clears it again and the count goes from 1 to
    // 2.
    check.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(0, check.GetCheck(0));
    EXPECT_EQ(2, m_dlg.m_nCheckChanges);

    // Three states cycle; the plain check box style leaves it to the program.
    check.SetCheckStyle(BS_AUTO3STATE);
    std::vector<int> states;
    // Item 1 is still unchecked here, so three clicks take it from 0 through 1 and 2 back to 0.
    for (int i = 0; i < 3; ++i)
    {
        Click(&check, BoxPoint(1));
        states.push_back(check.GetCheck(1));
    }
    EXPECT_EQ((std::vector<int>{ 1, 2, 0 }), states);
    check.SetCheckStyle(BS_CHECKBOX);
    EXPECT_EQ((UINT)BS_CHECKBOX, check.GetCheckStyle());
    // With this style neither the click nor Space changes the check, so it keeps the 0 that the
    // cycle ended on.
    Click(&check, BoxPoint(1));
    check.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(0, check.GetCheck(1));
}

TEST_F(DlgControlsTest, CheckListBoxDrawsTheBoxBeforeTheText)
{
    CCheckListBox& check = m_dlg.m_check;
    check.AddString("開盤");
    check.AddString("收盤");
    check.SetCheck(1, 1);
    int cy = check.GetItemHeight(0);

    ItemImage unchecked(&m_dlg, &check, ODT_LISTBOX, 0, 120, cy);
    // Copied before the second image is drawn, because that draw records its own left edge in the
    // same member.
    int nTextLeft = m_dlg.m_check.m_nTextLeft;
    ItemImage checked(&m_dlg, &check, ODT_LISTBOX, 1, 120, cy);

    // The text part starts right of the box
    EXPECT_GE(nTextLeft, 14);
    // The inside of a 13-pixel box centred in the item, two pixels in from its edges. For a height
    // of 15 the box starts at (15 - 13) / 2 = 1, so rows 3 to 11 are counted, a 9 by 9 area that
    // holds the mark but not the frame.
    RECT rcInside = { 3, (cy - 13) / 2 + 2, 12, (cy - 13) / 2 + 11 };
    COLORREF crMark = ::GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_EQ(0, unchecked.Count(rcInside, crMark));
    EXPECT_GT(checked.Count(rcInside, crMark), 8);
    // Both items drew their text
    RECT rcText = { nTextLeft, 0, 120, cy };
    // An unchecked item must still show its text, which tells an empty box apart from an item that
    // was not drawn at all.
    EXPECT_GT(unchecked.Count(rcText, crMark), 10);
    EXPECT_GT(checked.Count(rcText, crMark), 10);
}

TEST_F(DlgControlsTest, ListBoxItemsDataAndSelection)
{
    CListBox& list = m_dlg.m_list;
    EXPECT_EQ(0, list.AddString("台積電"));
    EXPECT_EQ(1, list.AddString("鴻海"));
    // Inserting at 1 pushes the second string down to index 2, which the lookups below depend on.
    EXPECT_EQ(1, list.InsertString(1, "聯電"));
    EXPECT_EQ(3, list.GetCount());
    list.SetItemData(0, 2330);
    list.SetItemDataPtr(2, &list);
    EXPECT_EQ(2330u, list.GetItemData(0));
    EXPECT_EQ(&list, list.GetItemDataPtr(2));

    CString text;
    list.GetText(1, text);
    EXPECT_STREQ("聯電", text);
    char buf[32];
    // Lengths count bytes: two double-byte characters make 4, without the end mark.
    EXPECT_EQ(4, list.GetText(2, buf));
    EXPECT_STREQ("鴻海", buf);
    EXPECT_EQ(4, list.GetTextLen(2));
    EXPECT_EQ(2, list.FindString(-1, "鴻"));
    // FindString accepts a matching beginning, while FindStringExact needs the whole string, so
    // the single character is not found here.
    EXPECT_EQ(LB_ERR, list.FindStringExact(-1, "鴻"));
    EXPECT_EQ(2, list.FindStringExact(-1, "鴻海"));
    EXPECT_EQ(1, list.SelectString(-1, "聯"));
    EXPECT_EQ(1, list.GetCurSel());
    list.SetCurSel(0);
    EXPECT_EQ(0, list.GetCurSel());

    CRect rc;
    ASSERT_NE(LB_ERR, list.GetItemRect(1, &rc));
    // Starts as TRUE so that the FALSE below can come only from the call.
    BOOL bOutside = TRUE;
    EXPECT_EQ(1u, list.ItemFromPoint(rc.CenterPoint(), bOutside));
    EXPECT_FALSE(bOutside);
    // DeleteString returns how many items are left, here 2 of 3, not an index.
    EXPECT_EQ(2, list.DeleteString(1));
    EXPECT_EQ(2330u, list.GetItemData(0));
    list.ResetContent();
    EXPECT_EQ(0, list.GetCount());

    // Extended selection
    CListBox& multi = m_dlg.m_multi;
    for (int i = 0; i < 8; ++i)
    {
        char item[8];
        wsprintfA(item, "%d", i);
        multi.AddString(item);
    }
    // Selects 1, then 4 to 6, then drops 5 again, which leaves 1, 4 and 6.
    multi.SetSel(1);
    multi.SelItemRange(TRUE, 4, 6);
    multi.SetSel(5, FALSE);
    EXPECT_EQ(3, multi.GetSelCount());
    int sel[8] = {};
    ASSERT_EQ(3, multi.GetSelItems(8, sel));
    EXPECT_EQ(1, sel[0]);
    EXPECT_EQ(4, sel[1]);
    EXPECT_EQ(6, sel[2]);
    EXPECT_GT(multi.GetSel(4), 0);
    EXPECT_EQ(0, multi.GetSel(5));
    // Index 3 can be the top item only if the box shows at most five of the eight items, because a
    // list stops scrolling once its last item is in view. A taller control in the template would
    // break this check.
    multi.SetTopIndex(3);
    EXPECT_EQ(3, multi.GetTopIndex());
}

TEST_F(DlgControlsTest, ComboBoxItemsDataAndEdit)
{
    CComboBox& combo = m_dlg.m_combo;
    combo.AddString("日線");
    combo.AddString("週線");
    // Goes in front of the two added strings, so the order is now 分線, 日線, 週線 and the indexes below
    // follow from it.
    combo.InsertString(0, "分線");
    EXPECT_EQ(3, combo.GetCount());
    int nValue = 5;
    combo.SetItemDataPtr(1, &nValue);
    combo.SetItemData(2, 0xABCDEF);
    EXPECT_EQ(&nValue, combo.GetItemDataPtr(1));
    EXPECT_EQ(0xABCDEFu, combo.GetItemData(2));

    CString text;
    combo.GetLBText(2, text);
    EXPECT_STREQ("週線", text);
    char buf[16];
    EXPECT_EQ(4, combo.GetLBText(0, buf));
    EXPECT_STREQ("分線", buf);
    EXPECT_EQ(4, combo.GetLBTextLen(1));
    EXPECT_EQ(2, combo.FindStringExact(-1, "週線"));
    EXPECT_EQ(1, combo.FindString(-1, "日"));
    EXPECT_EQ(2, combo.SelectString(-1, "週"));
    EXPECT_EQ(2, combo.GetCurSel());
    CString shown;
    // SelectString also copies the chosen item into the edit part, so the window text matches the
    // selection.
    combo.GetWindowText(shown);
    EXPECT_STREQ("週線", shown);
    // -1 clears the selection, after which GetCurSel reports CB_ERR.
    combo.SetCurSel(-1);
    EXPECT_EQ(CB_ERR, combo.GetCurSel());

    // The edit part
    combo.SetWindowText("2330");
    EXPECT_TRUE(combo.SetEditSel(1, 3));
    // Both ends come back packed in one value, the start in the low word and the end in the high
    // word.
    EXPECT_EQ(MAKELONG(1, 3), (LONG)combo.GetEditSel());
    combo.LimitText(3);
    combo.SetDroppedWidth(300);
    EXPECT_EQ(300, combo.GetDroppedWidth());
    combo.ShowDropDown(TRUE);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    // Returns the number of items left, 2 of 3.
    EXPECT_EQ(2, combo.DeleteString(0));
    combo.ResetContent();
    EXPECT_EQ(0, combo.GetCount());
}

TEST_F(DlgControlsTest, OwnerDrawnComboBoxGetsItsOwnerDrawCalls)
{
    CReverseCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT,
                             CRect(10, 10, 150, 200), &m_dlg, 3150));
    // Measured while it was created
    EXPECT_GT(combo.m_nMeasured, 0);
    EXPECT_EQ(18, combo.GetItemHeight(0));

    // Without the has-strings style the pointer given to AddString is stored as the item data and
    // not read as text, so plain numbers can be passed. With CBS_SORT each insertion is placed by
    // CompareItem.
    for (DWORD_PTR v : { 20, 50, 10, 40 })
        combo.AddString(reinterpret_cast<LPCTSTR>(v));
    EXPECT_GT(combo.m_nCompared, 0);
    std::vector<DWORD_PTR> order;
    for (int i = 0; i < combo.GetCount(); ++i)
        order.push_back(combo.GetItemData(i));
    EXPECT_EQ((std::vector<DWORD_PTR>{ 50, 40, 20, 10 }), order);

    ItemImage image(&m_dlg, &combo, ODT_COMBOBOX, 1, 100, 18);
    // Exactly one draw is expected, so a paint handled between creation and this point would upset
    // the count. Index 1 holds 40 in the descending order.
    ASSERT_EQ(1u, combo.m_drawn.size());
    EXPECT_EQ(40u, combo.m_drawn[0]);

    combo.DeleteString(0);
    ASSERT_EQ(1u, combo.m_deleted.size());
    EXPECT_EQ(50u, combo.m_deleted[0]);
    // Closed while the object is whole. Left to the base class destructor, the items still in the
    // box could no longer reach the DeleteItem above.
    combo.DestroyWindow();
}

TEST_F(DlgControlsTest, MultiLineEdit)
{
    CEdit& edit = m_dlg.m_edit;
    edit.SetWindowText("第一行\r\n第二行\r\nthird");
    EXPECT_EQ(3, edit.GetLineCount());
    char line[32] = {};
    // GetLine does not add an end mark, so one byte is held back for the one written on the next
    // line.
    int n = edit.GetLine(1, line, sizeof(line) - 1);
    line[n] = '\0';
    EXPECT_STREQ("第二行", line);
    EXPECT_EQ(5, edit.GetLine(2, line, sizeof(line)));

    // Positions count characters
    edit.SetSel(0, 3);
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    EXPECT_EQ(3, nEnd);
    EXPECT_EQ(5, edit.LineIndex(1));
    // LineLength takes a character position, not a line number: 5 is the start of the second line.
    EXPECT_EQ(3, edit.LineLength(5));
    EXPECT_EQ(2, edit.LineFromChar(11));
    // TRUE makes the replacement undoable, which the Undo check below needs.
    edit.ReplaceSel("首行", TRUE);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ("首行\r\n第二行\r\nthird", text);
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    edit.GetWindowText(text);
    EXPECT_STREQ("第一行\r\n第二行\r\nthird", text);

    // Clipboard round trip
    edit.SetSel(0, 3);
    // Goes through the system clipboard, so it replaces whatever was there, and another program
    // using the clipboard at this moment can upset the Paste below.
    edit.Cut();
    edit.GetWindowText(text);
    EXPECT_STREQ("\r\n第二行\r\nthird", text);
    // The end of the last line: it starts at 2 + 5 = 7 and is 5 long, which gives 12.
    int nEndPos = edit.LineIndex(2) + edit.LineLength(edit.LineIndex(2));
    edit.SetSel(nEndPos, nEndPos);
    edit.Paste();
    edit.GetWindowText(text);
    EXPECT_STREQ("\r\n第二行\r\nthird第一行", text);
    // Covers the line break left behind when the first line was cut.
    edit.SetSel(0, 2);
    edit.Clear();
    edit.GetWindowText(text);
    EXPECT_STREQ("第二行\r\nthird第一行", text);

    edit.SetLimitText(40);
    EXPECT_EQ(40u, edit.GetLimitText());
    EXPECT_TRUE(edit.SetReadOnly(TRUE));
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    edit.SetReadOnly(FALSE);
    EXPECT_FALSE(edit.GetStyle() & ES_READONLY);
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());
}

TEST_F(DlgControlsTest, ButtonsStaticsAndScrollBars)
{
    CButton button;
    ASSERT_TRUE(button.Create("三態", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, CRect(0, 0, 80, 20), &m_dlg, 3151));
    // The button type sits in the low four bits; the mask drops the other style bits.
    EXPECT_EQ((UINT)BS_AUTO3STATE, button.GetButtonStyle() & 0x0F);
    button.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(BST_INDETERMINATE, button.GetCheck());
    // The pushed look is separate from the check state, so it is read with GetState and not
    // GetCheck.
    button.SetState(TRUE);
    EXPECT_TRUE(button.GetState() & BST_PUSHED);
    button.SetState(FALSE);
    EXPECT_FALSE(button.GetState() & BST_PUSHED);
    button.SetButtonStyle(BS_AUTOCHECKBOX);
    EXPECT_EQ((UINT)BS_AUTOCHECKBOX, button.GetButtonStyle() & 0x0F);

    // Shared by the picture button and the image control, which do not own it. Declared before
    // both, it is destroyed after them.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, NULL));
    CButton picture;
    ASSERT_TRUE(picture.Create(NULL, WS_CHILD | BS_PUSHBUTTON | BS_BITMAP, CRect(0, 30, 40, 60), &m_dlg, 3152));
    picture.SetBitmap((HBITMAP)bitmap.GetSafeHandle());
    EXPECT_EQ((HBITMAP)bitmap.GetSafeHandle(), picture.GetBitmap());

    CStatic label;
    ASSERT_TRUE(label.Create("圖示", WS_CHILD | SS_ICON, CRect(50, 0, 90, 40), &m_dlg));
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    label.SetIcon(hIcon);
    EXPECT_EQ(hIcon, label.GetIcon());
    CStatic image;
    ASSERT_TRUE(image.Create(NULL, WS_CHILD | SS_BITMAP, CRect(100, 0, 140, 40), &m_dlg));
    image.SetBitmap((HBITMAP)bitmap.GetSafeHandle());
    EXPECT_EQ((HBITMAP)bitmap.GetSafeHandle(), image.GetBitmap());

    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 80, 200, 96), &m_dlg, 3153));
    bar.SetScrollRange(0, 200);
    SCROLLINFO info = {};
    // With just the page in the mask, the range 0 to 200 set above stays as it is.
    info.fMask = SIF_PAGE;
    info.nPage = 20;
    bar.SetScrollInfo(&info);
    // The last position still showing a full page: 200 - 20 + 1 = 181. The request for 250 below
    // is cut to the same value.
    EXPECT_EQ(181, bar.GetScrollLimit());
    bar.SetScrollPos(250);
    EXPECT_EQ(181, bar.GetScrollPos());
    bar.SetScrollPos(90);
    SCROLLINFO got = {};
    ASSERT_TRUE(bar.GetScrollInfo(&got));
    EXPECT_EQ(90, got.nPos);
    EXPECT_EQ(20u, got.nPage);
    int nMin = -1, nMax = -1;
    bar.GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(0, nMin);
    EXPECT_EQ(200, nMax);
    bar.ShowScrollBar(FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
}

TEST_F(DlgControlsTest, BitmapButtonLoadsItsImagesByCaption)
{
    // A button of the dialog, as a template would give it
    ASSERT_TRUE(::CreateWindowExA(0, "BUTTON", "DLGBTN", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 60, 30,
                                  m_dlg.m_hWnd, (HMENU)3170, AfxGetInstanceHandle(), NULL) != NULL);

    CBitmapButton button;
    // Finds the button by its ID, attaches this object to it and loads bitmaps whose names are the
    // caption plus a letter for the state. The caption given at creation therefore has to match
    // the resource names.
    ASSERT_TRUE(button.AutoLoad(3170, &m_dlg));
    EXPECT_EQ(&button, CWnd::FromHandlePermanent(button.m_hWnd));
    CRect rc;
    button.GetWindowRect(&rc);
    EXPECT_EQ(CSize(8, 8), rc.Size());   // sized to its image
    // The pressed image exists in the resources and the focus image does not; the last drawing
    // below depends on that gap.
    EXPECT_TRUE(button.m_bitmapSel.GetSafeHandle() != NULL);
    EXPECT_TRUE(button.m_bitmapFocus.GetSafeHandle() == NULL);

    RECT all = { 0, 0, 8, 8 };
    ItemImage up(&m_dlg, &button, ODT_BUTTON, 0, 8, 8);
    // 8 by 8 is 64, so the up image has to cover the whole button in red; the pressed one does the
    // same in blue.
    EXPECT_EQ(64, up.Count(all, RGB(255, 0, 0)));
    ItemImage down(&m_dlg, &button, ODT_BUTTON, 0, 8, 8, ODS_SELECTED);
    EXPECT_EQ(64, down.Count(all, RGB(0, 0, 255)));
    // No focus image: the up image stands in
    ItemImage focused(&m_dlg, &button, ODT_BUTTON, 0, 8, 8, ODS_FOCUS);
    EXPECT_EQ(64, focused.Count(all, RGB(255, 0, 0)));
    button.DestroyWindow();
}

TEST(DlgOwnerDrawTest, EachOwnerDrawnControlDrawsItsItemsWhenTheParentIsAsked)
{
    CWnd host;
    ASSERT_TRUE(DlgCreateHost(host));
    CDrawItemRecorder<CStatic> label;
    CDrawItemRecorder<CButton> button;
    CRecordingListBox list;
    CDrawItemRecorder<CHeaderCtrl> header;
    CDrawItemRecorder<CListCtrl> listView;
    CDrawItemRecorder<CTabCtrl> tab;
    ASSERT_TRUE(label.Create("", WS_CHILD | SS_OWNERDRAW, CRect(0, 0, 50, 20), &host, 3201));
    ASSERT_TRUE(button.Create("", WS_CHILD | BS_OWNERDRAW, CRect(0, 20, 50, 40), &host, 3202));
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_OWNERDRAWFIXED, CRect(0, 40, 100, 140), &host, 3203));
    ASSERT_TRUE(header.Create(WS_CHILD | HDS_HORZ, CRect(100, 0, 300, 20), &host, 3204));
    ASSERT_TRUE(listView.Create(WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(100, 20, 300, 120), &host, 3205));
    ASSERT_TRUE(tab.Create(WS_CHILD | TCS_OWNERDRAWFIXED, CRect(100, 120, 300, 160), &host, 3206));

    struct Case
    {
        const char* name;
        CWnd* pCtrl;
        UINT ctlType;
        // Points at the recorder's own list, so the loop can clear and read it without knowing the
        // control's type.
        std::vector<UINT>* pDrawn;
    };
    const Case cases[] = {
        { "static", &label, ODT_STATIC, &label.m_drawn },
        { "button", &button, ODT_BUTTON, &button.m_drawn },
        { "list box", &list, ODT_LISTBOX, &list.m_drawn },
        { "header", &header, ODT_HEADER, &header.m_drawn },
        { "list view", &listView, ODT_LISTVIEW, &listView.m_drawn },
        { "tab", &tab, ODT_TAB, &tab.m_drawn },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops draws recorded earlier, so what follows comes from the message sent next.
        c.pDrawn->clear();
        // The controls hold no items; 5 is just a number that must arrive unchanged in the
        // DrawItem of the control named.
        DlgSendDrawItem(&host, c.pCtrl, c.ctlType, 5);
        EXPECT_EQ(std::vector<UINT>{ 5 }, *c.pDrawn);
    }
    // Only the control named in the message draws
    EXPECT_EQ(std::vector<UINT>{ 5 }, label.m_drawn);
    // The label was asked first, so its list still holding one entry shows that the five later
    // messages did not reach it.
    host.DestroyWindow();
}

TEST(DlgOwnerDrawTest, OwnerDrawnListBoxIsMeasuredSortedAndAskedForKeys)
{
    CWnd host;
    ASSERT_TRUE(DlgCreateHost(host));
    CRecordingListBox list;
    // Each style brings in one kind of owner call: fixed owner-draw asks for the height at
    // creation, sorting asks for comparisons, and the keyboard style makes the list box ask its
    // parent about keys.
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_WANTKEYBOARDINPUT,
                            CRect(0, 0, 100, 100), &host, 3210));
    EXPECT_GT(list.m_nMeasured, 0);
    EXPECT_EQ(17, list.GetItemHeight(0));

    for (DWORD_PTR v : { 30, 10, 20 })
        list.AddString(reinterpret_cast<LPCTSTR>(v));
    std::vector<DWORD_PTR> order;
    for (int i = 0; i < list.GetCount(); ++i)
        order.push_back(list.GetItemData(i));
    EXPECT_EQ((std::vector<DWORD_PTR>{ 10, 20, 30 }), order);

    // The low word is the key and the high word the caret item, so F2 with the caret on 1 answers
    // 1, while F3 gives -1 for the default action.
    EXPECT_EQ(1, (int)host.SendMessage(WM_VKEYTOITEM, MAKEWPARAM(VK_F2, 1), (LPARAM)list.m_hWnd));
    EXPECT_EQ(-1, (int)host.SendMessage(WM_VKEYTOITEM, MAKEWPARAM(VK_F3, 1), (LPARAM)list.m_hWnd));
    // 'x' leads to item 0 wherever the caret is, here 2; another character answers -2.
    EXPECT_EQ(0, (int)host.SendMessage(WM_CHARTOITEM, MAKEWPARAM('x', 2), (LPARAM)list.m_hWnd));
    EXPECT_EQ(-2, (int)host.SendMessage(WM_CHARTOITEM, MAKEWPARAM('y', 2), (LPARAM)list.m_hWnd));

    // Index 1 is 20 in the sorted order, not the second number added. The record is compared
    // before the host closes, as closing it deletes the remaining items too.
    list.DeleteString(1);
    EXPECT_EQ((std::vector<DWORD_PTR>{ 20 }), list.m_deleted);

    // A plain list box leaves the keys to the default action
    CListBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | LBS_WANTKEYBOARDINPUT | LBS_HASSTRINGS, CRect(100, 0, 200, 100), &host, 3211));
    plain.AddString("a");
    // The same keys that the recording list box answers itself get -1 here, because CListBox
    // leaves them to the control.
    EXPECT_EQ(-1, (int)host.SendMessage(WM_VKEYTOITEM, MAKEWPARAM(VK_F2, 0), (LPARAM)plain.m_hWnd));
    EXPECT_EQ(-1, (int)host.SendMessage(WM_CHARTOITEM, MAKEWPARAM('x', 0), (LPARAM)plain.m_hWnd));
    host.DestroyWindow();
}
