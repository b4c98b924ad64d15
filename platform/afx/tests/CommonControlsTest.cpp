// The common controls: list view in report mode, tree view, tabs, up-down, trackbar,
// progress bar, tool tips, date picker and IP address.
#include "afxwin.h"
#include "afxcmn.h"
#include "DialogTestResources.h"
#include "DialogTestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Dialog whose template supplies the controls under test. The control members are empty wrappers
// until the first data exchange, which runs while the dialog is created, so tests may use them
// only after Create succeeded.
class CCommonCtrlsDlg : public CDialog
{
public:
    CCommonCtrlsDlg() : CDialog(IDD_DLG_CONTROLS) {}

    CListCtrl m_listView;
    CTreeCtrl m_tree;
    CTabCtrl m_tab;
    CSpinButtonCtrl m_spin;
    CProgressCtrl m_progress;
    // Items in the order they became selected, whether by the mouse or by a call such as
    // SetItemState.
    std::vector<int> m_clickedItems;

    // DDX_Control attaches a member to its window on the first pass and leaves an attached one
    // alone afterwards, so repeated exchanges do no harm.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_CTL_LISTVIEW, m_listView);
        DDX_Control(pDX, IDC_CTL_TREE, m_tree);
        DDX_Control(pDX, IDC_CTL_TAB, m_tab);
        DDX_Control(pDX, IDC_CTL_SPIN, m_spin);
        DDX_Control(pDX, IDC_CTL_PROGRESS, m_progress);
    }

protected:
    // The list sends this notice for changes of text or focus too. An entry is made only when the
    // selected bit goes from off to on, so an item that merely gains the focus, or is selected
    // again, adds nothing.
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMLISTVIEW* pNM = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        if ((pNM->uChanged & LVIF_STATE) && (pNM->uNewState & LVIS_SELECTED) && !(pNM->uOldState & LVIS_SELECTED))
            m_clickedItems.push_back(pNM->iItem);
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommonCtrlsDlg, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_CTL_LISTVIEW, OnItemChanged)
END_MESSAGE_MAP()

class DlgCommonCtrlTest : public ::testing::Test
{
protected:
    // Creates the dialog modeless, so Create returns at once and the test goes on with live
    // controls. The ASSERT keeps the test body from running on a missing window.
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.Create(IDD_DLG_CONTROLS));
        m_dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override { m_dlg.DestroyWindow(); }

    CCommonCtrlsDlg m_dlg;
};

struct Quote
{
    const char* code;
    const char* name;
    int volume;
};

// Sort callback: item data are volumes, lParamSort the direction.
int CALLBACK CompareVolume(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    // A negative result puts the first item ahead. With a nonzero lParamSort the sign flips: 61000
    // against 51200 gives 9800, returned as -9800, so the larger volume comes first. The volumes
    // used are small enough for the difference to fit an int.
    int n = (int)(lParam1 - lParam2);
    return lParamSort ? -n : n;
}

// Reads the texts of one column from top to bottom, which makes the current item order visible
// after a sort.
std::vector<std::string> Column(CListCtrl& list, int nSubItem)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i)
        texts.push_back(std::string(list.GetItemText(i, nSubItem)));
    return texts;
}

} // namespace

// The steps build on each other: the sort orders decide which items the later selection and
// removal see, and the widened column decides the expected subitem offset.
TEST_F(DlgCommonCtrlTest, ListCtrlReportItemsAndSorting)
{
    CListCtrl& list = m_dlg.m_listView;
    EXPECT_EQ(0, list.InsertColumn(0, "代號", LVCFMT_LEFT, 60));
    EXPECT_EQ(1, list.InsertColumn(1, "名稱", LVCFMT_LEFT, 80));
    EXPECT_EQ(2, list.InsertColumn(2, "成交量", LVCFMT_RIGHT, 70));
    EXPECT_EQ(3, list.GetHeaderCtrl()->GetItemCount());
    EXPECT_EQ(80, list.GetColumnWidth(1));
    EXPECT_TRUE(list.SetColumnWidth(1, 100));
    EXPECT_EQ(100, list.GetColumnWidth(1));

    const Quote quotes[] = {
        { "2330", "台積電", 35210 }, { "2317", "鴻海", 51200 }, { "2454", "聯發科", 8800 }, { "2303", "聯電", 61000 },
    };
    for (int i = 0; i < 4; ++i)
    {
        // The item text is column 0. The item has to exist before the texts of columns 1 and 2 can
        // be set on it.
        EXPECT_EQ(i, list.InsertItem(i, quotes[i].code));
        EXPECT_TRUE(list.SetItemText(i, 1, quotes[i].name));
        char vol[16];
        wsprintfA(vol, "%d", quotes[i].volume);
        list.SetItemText(i, 2, vol);
        // SortItems hands the callback the item data and not the index, so the volume must be
        // stored here for CompareVolume to work.
        list.SetItemData(i, (DWORD_PTR)quotes[i].volume);
    }
    EXPECT_EQ(4, list.GetItemCount());
    EXPECT_STREQ("聯發科", list.GetItemText(2, 1));
    char buf[16];
    // The result counts bytes without the final zero: two characters of two bytes each give 4.
    EXPECT_EQ(4, list.GetItemText(1, 1, buf, sizeof(buf)));
    EXPECT_STREQ("鴻海", buf);
    EXPECT_EQ(8800u, list.GetItemData(2));

    // Sorted by the item data, largest first; texts travel with their items.
    EXPECT_TRUE(list.SortItems(CompareVolume, 1));
    // Volumes 61000, 51200, 35210 and 8800 in falling order.
    EXPECT_EQ((std::vector<std::string>{ "2303", "2317", "2330", "2454" }), Column(list, 0));
    EXPECT_EQ((std::vector<std::string>{ "聯電", "鴻海", "台積電", "聯發科" }), Column(list, 1));
    EXPECT_EQ(61000u, list.GetItemData(0));
    EXPECT_TRUE(list.SortItems(CompareVolume, 0));
    EXPECT_EQ((std::vector<std::string>{ "2454", "2330", "2317", "2303" }), Column(list, 0));

    // Selection
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // Item 3 gets selection and focus in one call, yet the parent records it once because the
    // selected bit changes once.
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(2u, list.GetSelectedCount());
    EXPECT_EQ((UINT)LVIS_SELECTED, list.GetItemState(3, LVIS_SELECTED));
    EXPECT_EQ(0u, list.GetItemState(0, LVIS_SELECTED));
    std::vector<int> selected;
    // GetNextSelectedItem returns the item at pos and moves pos on; it becomes NULL after the last
    // one, which ends the loop.
    POSITION pos = list.GetFirstSelectedItemPosition();
    while (pos != NULL)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ((std::vector<int>{ 1, 3 }), selected);
    // Searching from -1 includes item 0.
    EXPECT_EQ(3, list.GetNextItem(-1, LVNI_FOCUSED));
    // The parent heard of both selections
    EXPECT_EQ((std::vector<int>{ 1, 3 }), m_dlg.m_clickedItems);

    // Geometry and hit testing
    CRect rcItem, rcLabel;
    ASSERT_TRUE(list.GetItemRect(2, &rcItem, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(2, &rcLabel, LVIR_LABEL));
    UINT flags = 0;
    // Full row selection is not set yet, so the hit point is taken from the label and not from the
    // middle of the whole row.
    EXPECT_EQ(2, list.HitTest(rcLabel.CenterPoint(), &flags));
    EXPECT_TRUE(flags & LVHT_ONITEM);
    CRect rcSub;
    ASSERT_TRUE(list.GetSubItemRect(2, 2, LVIR_BOUNDS, rcSub));
    // Column 2 starts after column 0 with 60 and column 1 with its changed width of 100.
    EXPECT_EQ(60 + 100, rcSub.left - rcItem.left);
    EXPECT_TRUE(list.EnsureVisible(3, FALSE));
    EXPECT_TRUE(list.RedrawItems(0, 3));

    // Extended styles, check boxes, colours
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EXPECT_EQ((DWORD)(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES),
              list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES));
    // Check boxes exist only since the extended style was set above.
    list.SetCheck(2);
    EXPECT_TRUE(list.GetCheck(2));
    EXPECT_FALSE(list.GetCheck(1));
    list.SetBkColor(RGB(1, 2, 3));
    list.SetTextColor(RGB(4, 5, 6));
    list.SetTextBkColor(RGB(7, 8, 9));
    EXPECT_EQ(RGB(1, 2, 3), list.GetBkColor());
    EXPECT_EQ(RGB(4, 5, 6), list.GetTextColor());
    EXPECT_EQ(RGB(7, 8, 9), list.GetTextBkColor());

    // Image list
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 2, 2));
    EXPECT_EQ(NULL, list.SetImageList(&images, LVSIL_SMALL));
    EXPECT_EQ(images.m_hImageList, list.GetImageList(LVSIL_SMALL)->GetSafeHandle());
    // Takes the image list away from the control before the local object goes out of scope and
    // destroys it.
    list.SetImageList(NULL, LVSIL_SMALL);

    // Removal
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(3, list.GetItemCount());
    // The last sort was ascending, so the deleted top item was "2454" and "2330" moves up.
    EXPECT_STREQ("2330", list.GetItemText(0, 0));
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());
    // With the name column gone the volume moves from subitem 2 to subitem 1.
    EXPECT_STREQ("35210", list.GetItemText(0, 1));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
}

// With LVS_OWNERDATA the control stores no items, just their number; 500 rows are there without
// one insertion.
TEST_F(DlgCommonCtrlTest, ListCtrlVirtualItemCount)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 200, 100), &m_dlg, 3160));
    list.InsertColumn(0, "欄");
    list.SetItemCount(500);
    EXPECT_EQ(500, list.GetItemCount());
    list.DestroyWindow();
}

namespace {

// "name(child,child(grandchild))" of a subtree, walked with the sibling and child links.
std::string Walk(CTreeCtrl& tree, HTREEITEM hItem)
{
    // Starts at hItem and takes its following siblings, not the earlier ones, so callers pass a
    // root or a first child. Children are added by recursion; an item without any gets no
    // parentheses, and a NULL item gives an empty string.
    std::string s;
    for (HTREEITEM h = hItem; h != NULL; h = tree.GetNextSiblingItem(h))
    {
        if (!s.empty())
            s += ",";
        s += std::string(tree.GetItemText(h));
        HTREEITEM hChild = tree.GetChildItem(h);
        if (hChild != NULL)
            s += "(" + Walk(tree, hChild) + ")";
    }
    return s;
}

} // namespace

TEST_F(DlgCommonCtrlTest, TreeCtrlHierarchy)
{
    CTreeCtrl& tree = m_dlg.m_tree;
    HTREEITEM hTw = tree.InsertItem("台股");
    HTREEITEM hListed = tree.InsertItem("上市", hTw);
    // The long overload: the four zeros are image, selected image, state and state mask, which the
    // mask leaves out; 200 is the item data.
    HTREEITEM hOtc = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "上櫃", 0, 0, 0, 0, 200, hTw, TVI_LAST);
    // Images 1 for the normal and 2 for the selected item. The tree keeps the numbers even without
    // an image list, and they are read back below.
    HTREEITEM h2330 = tree.InsertItem("2330", 1, 2, hListed);
    tree.InsertItem("2317", hListed);
    // TVI_FIRST places this item ahead of 2330 and 2317, which were appended in the order of their
    // calls.
    tree.InsertItem("1101", hListed, TVI_FIRST);
    TVINSERTSTRUCT tvis = {};
    tvis.hParent = hOtc;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT;
    tvis.item.pszText = (LPSTR) "6488";
    HTREEITEM h6488 = tree.InsertItem(&tvis);
    HTREEITEM hFutures = tree.InsertItem("期貨");

    EXPECT_EQ(8u, tree.GetCount());
    EXPECT_EQ(hTw, tree.GetRootItem());
    EXPECT_EQ("台股(上市(1101,2330,2317),上櫃(6488)),期貨", Walk(tree, tree.GetRootItem()));
    EXPECT_EQ(hListed, tree.GetParentItem(h2330));
    EXPECT_EQ(hTw, tree.GetParentItem(hOtc));
    EXPECT_EQ(NULL, tree.GetParentItem(hTw));
    EXPECT_EQ(hListed, tree.GetPrevSiblingItem(hOtc));
    EXPECT_EQ(hFutures, tree.GetNextItem(hTw, TVGN_NEXT));
    EXPECT_TRUE(tree.ItemHasChildren(hListed));
    EXPECT_FALSE(tree.ItemHasChildren(h6488));

    // Item attributes
    EXPECT_EQ(200u, tree.GetItemData(hOtc));
    tree.SetItemData(h2330, 2330);
    EXPECT_EQ(2330u, tree.GetItemData(h2330));
    int nImage = -1, nSel = -1;
    ASSERT_TRUE(tree.GetItemImage(h2330, nImage, nSel));
    EXPECT_EQ(1, nImage);
    EXPECT_EQ(2, nSel);
    tree.SetItemText(h6488, "6488 環球晶");
    EXPECT_STREQ("6488 環球晶", tree.GetItemText(h6488));
    tree.SetItemState(hOtc, TVIS_BOLD, TVIS_BOLD);
    EXPECT_EQ((UINT)TVIS_BOLD, tree.GetItemState(hOtc, TVIS_BOLD));

    // Expansion, selection and hit testing
    EXPECT_TRUE(tree.Expand(hTw, TVE_EXPAND));
    EXPECT_TRUE(tree.Expand(hListed, TVE_EXPAND));
    EXPECT_TRUE(tree.GetItemState(hListed, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.SelectItem(h2330));
    EXPECT_EQ(h2330, tree.GetSelectedItem());
    // The parent of this item was never expanded by the test; making the item visible has to do
    // it.
    tree.EnsureVisible(h6488);
    EXPECT_TRUE(tree.GetItemState(hOtc, TVIS_EXPANDED) & TVIS_EXPANDED);
    CRect rc;
    // TRUE asks for the rectangle of the text alone, so its centre lies on the label.
    ASSERT_TRUE(tree.GetItemRect(h2330, &rc, TRUE));
    UINT flags = 0;
    EXPECT_EQ(h2330, tree.HitTest(rc.CenterPoint(), &flags));
    EXPECT_TRUE(flags & TVHT_ONITEMLABEL);
    // Holds as long as the control is tall enough for the seven rows down to 6488; otherwise
    // EnsureVisible would have scrolled the root away.
    EXPECT_EQ(hTw, tree.GetFirstVisibleItem());
    EXPECT_EQ(hListed, tree.GetNextVisibleItem(hTw));

    // Sorting the children of one item
    EXPECT_TRUE(tree.SortChildren(hListed));
    // Walk begins at the first child here, so the parent does not appear in the text. The order
    // 1101, 2330, 2317 has become alphabetical.
    EXPECT_EQ("1101,2317,2330", Walk(tree, tree.GetChildItem(hListed)));

    // Deleting a subtree and everything
    EXPECT_TRUE(tree.DeleteItem(hListed));
    EXPECT_EQ("台股(上櫃(6488 環球晶)),期貨", Walk(tree, tree.GetRootItem()));
    EXPECT_EQ(4u, tree.GetCount());
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(0u, tree.GetCount());
    EXPECT_EQ(NULL, tree.GetRootItem());
}

TEST_F(DlgCommonCtrlTest, TreeCtrlCheckBoxes)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 150, 150), &m_dlg, 3161));
    HTREEITEM hA = tree.InsertItem("甲");
    HTREEITEM hB = tree.InsertItem("乙");
    EXPECT_FALSE(tree.GetCheck(hA));
    // SetCheck checks when called without a second argument. The other item is asked again to show
    // that the state belongs to a single item.
    EXPECT_TRUE(tree.SetCheck(hB));
    EXPECT_TRUE(tree.GetCheck(hB));
    EXPECT_FALSE(tree.GetCheck(hA));
    tree.SetCheck(hB, FALSE);
    EXPECT_FALSE(tree.GetCheck(hB));
    tree.DestroyWindow();
}

TEST_F(DlgCommonCtrlTest, TabSpinProgressAndSlider)
{
    CTabCtrl& tab = m_dlg.m_tab;
    EXPECT_EQ(0, tab.InsertItem(0, "一般"));
    EXPECT_EQ(1, tab.InsertItem(1, "繪圖"));
    EXPECT_EQ(2, tab.InsertItem(TCIF_TEXT | TCIF_PARAM, 2, "進階", 0, 303));
    EXPECT_EQ(3, tab.GetItemCount());
    // Returns the previous selection: the first tab inserted became the current one by itself.
    EXPECT_EQ(0, tab.SetCurSel(2));
    EXPECT_EQ(2, tab.GetCurSel());
    char text[32] = {};
    TCITEM item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    // To read a text the caller provides the buffer and its size; the control copies the tab's
    // text into it.
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    ASSERT_TRUE(tab.GetItem(2, &item));
    EXPECT_STREQ("進階", text);
    EXPECT_EQ(303, item.lParam);
    CRect rcTab;
    ASSERT_TRUE(tab.GetItemRect(1, &rcTab));
    TCHITTESTINFO hti = {};
    hti.pt = rcTab.CenterPoint();
    EXPECT_EQ(1, tab.HitTest(&hti));
    // The display area lies inside the window, below the tabs
    CRect rcWnd, rcDisplay;
    tab.GetClientRect(&rcWnd);
    rcDisplay = rcWnd;
    // FALSE turns a window rectangle into the display area and TRUE does the reverse, so the two
    // calls together must give back the starting rectangle.
    tab.AdjustRect(FALSE, &rcDisplay);
    EXPECT_GT(rcDisplay.top, rcTab.top);
    EXPECT_LT(rcDisplay.Width(), rcWnd.Width());
    tab.AdjustRect(TRUE, &rcDisplay);
    EXPECT_EQ(rcWnd, rcDisplay);
    EXPECT_TRUE(tab.DeleteItem(0));
    EXPECT_EQ(2, tab.GetItemCount());
    EXPECT_TRUE(tab.DeleteAllItems());
    EXPECT_EQ(0, tab.GetItemCount());

    // The up-down control and its buddy
    CSpinButtonCtrl& spin = m_dlg.m_spin;
    CWnd* pEdit = m_dlg.GetDlgItem(IDC_CTL_SPINEDIT);
    spin.SetBuddy(pEdit);
    EXPECT_EQ(pEdit->m_hWnd, spin.GetBuddy()->m_hWnd);
    spin.SetRange(500, 999);
    int nLower = 0, nUpper = 0;
    spin.GetRange(nLower, nUpper);
    EXPECT_EQ(500, nLower);
    EXPECT_EQ(999, nUpper);
    spin.SetPos(720);
    // The high word of the up-down control's answer carries an error flag, so just the low word is
    // compared.
    EXPECT_EQ(720, LOWORD(spin.GetPos()));
    EXPECT_STREQ("720", DlgItemText(&m_dlg, IDC_CTL_SPINEDIT));
    m_dlg.SetDlgItemText(IDC_CTL_SPINEDIT, "650");
    // The link works both ways: SetPos wrote its number into the edit field, and here the position
    // is read from the text put there.
    EXPECT_EQ(650, spin.GetPos32());
    // These limits do not fit into 16 bits, so the 32-bit calls are needed.
    spin.SetRange32(-100000, 100000);
    spin.GetRange32(nLower, nUpper);
    EXPECT_EQ(-100000, nLower);
    EXPECT_EQ(100000, nUpper);
    spin.SetPos32(-5000);
    // Starts as TRUE so that the check shows the call really cleared it.
    BOOL bError = TRUE;
    EXPECT_EQ(-5000, spin.GetPos32(&bError));
    EXPECT_FALSE(bError);
    spin.SetBase(16);
    EXPECT_EQ(16u, spin.GetBase());
    // Pairs of seconds and step: steps of 1 at first, steps of 10 once the button has been held
    // for two seconds.
    UDACCEL accel[2] = { { 0, 1 }, { 2, 10 } };
    EXPECT_TRUE(spin.SetAccel(2, accel));
    UDACCEL got[2] = {};
    EXPECT_EQ(2u, spin.GetAccel(2, got));
    EXPECT_EQ(10u, got[1].nInc);

    // Progress
    CProgressCtrl& progress = m_dlg.m_progress;
    progress.SetRange32(0, 1000);
    int nLow = -1, nHigh = -1;
    progress.GetRange(nLow, nHigh);
    EXPECT_EQ(0, nLow);
    EXPECT_EQ(1000, nHigh);
    // SetPos, OffsetPos and StepIt return the position before the change, so the new value is
    // asked for separately: 0, then 300, then 350, and 450 after the step of 100.
    EXPECT_EQ(0, progress.SetPos(300));
    EXPECT_EQ(300, progress.OffsetPos(50));
    EXPECT_EQ(350, progress.GetPos());
    progress.SetStep(100);
    EXPECT_EQ(350, progress.StepIt());
    EXPECT_EQ(450, progress.GetPos());
    // A position beyond the range is cut to its upper limit.
    progress.SetPos(2000);
    EXPECT_EQ(1000, progress.GetPos());

    // Slider
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS | TBS_ENABLESELRANGE,
                              CRect(0, 0, 200, 30), &m_dlg, 3162));
    slider.SetRange(10, 90, TRUE);
    int nMin = 0, nMax = 0;
    slider.GetRange(nMin, nMax);
    EXPECT_EQ(10, nMin);
    EXPECT_EQ(90, nMax);
    slider.SetPos(120);
    EXPECT_EQ(90, slider.GetPos());
    slider.SetPos(40);
    EXPECT_EQ(40, slider.GetPos());
    slider.SetPageSize(20);
    EXPECT_EQ(20, slider.GetPageSize());
    // The answer is the page size set before, not the new one.
    EXPECT_EQ(20, slider.SetPageSize(10));
    slider.SetLineSize(3);
    EXPECT_EQ(3, slider.GetLineSize());
    slider.SetTicFreq(20);
    // A tick every 20 units between 10 and 90 adds some to those at the two ends, hence more than
    // two.
    EXPECT_GT(slider.GetNumTics(), 2u);
    slider.SetSelection(20, 60);
    int nSelMin = 0, nSelMax = 0;
    slider.GetSelection(nSelMin, nSelMax);
    EXPECT_EQ(20, nSelMin);
    EXPECT_EQ(60, nSelMax);
    slider.DestroyWindow();
}

TEST_F(DlgCommonCtrlTest, ToolTipToolsForWindowsAndRectangles)
{
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&m_dlg, TTS_ALWAYSTIP));
    // A tool tip is a popup window, so the dialog is its owner and not its parent.
    EXPECT_EQ(m_dlg.m_hWnd, ::GetWindow(tips.m_hWnd, GW_OWNER));

    CWnd* pButton = m_dlg.GetDlgItem(IDC_CTL_BUTTON);
    ASSERT_TRUE(tips.AddTool(pButton, "往前"));
    CRect rcArea(10, 10, 50, 30);
    // A rectangle tool is known by its window together with its ID. Later calls must name both,
    // while the button tool is found by its window alone.
    ASSERT_TRUE(tips.AddTool(&m_dlg, "選單", &rcArea, 7));
    EXPECT_EQ(2, tips.GetToolCount());

    CString text;
    tips.GetText(text, pButton);
    EXPECT_STREQ("往前", text);
    tips.GetText(text, &m_dlg, 7);
    EXPECT_STREQ("選單", text);
    tips.UpdateTipText("往後", pButton);
    tips.GetText(text, pButton);
    EXPECT_STREQ("往後", text);

    TOOLINFO ti;
    ASSERT_TRUE(tips.GetToolInfo(&ti, &m_dlg, 7));
    EXPECT_EQ(rcArea, CRect(ti.rect));
    CRect rcMoved(60, 10, 90, 30);
    // The new area spans 60 to 90 across. The point at 70 hits it, while the one at 20 lies only
    // in the old area and must miss.
    tips.SetToolRect(&m_dlg, 7, &rcMoved);
    TOOLINFO hit;
    EXPECT_TRUE(tips.HitTest(&m_dlg, CPoint(70, 20), &hit));
    EXPECT_EQ(7u, hit.uId);
    EXPECT_FALSE(tips.HitTest(&m_dlg, CPoint(20, 20), &hit));

    // Returns the previous width, and -1 means that no limit was set.
    EXPECT_EQ(-1, tips.SetMaxTipWidth(300));
    EXPECT_EQ(300, tips.GetMaxTipWidth());
    tips.SetDelayTime(TTDT_INITIAL, 250);
    EXPECT_EQ(250, tips.GetDelayTime(TTDT_INITIAL));
    tips.Activate(FALSE);
    tips.Activate(TRUE);
    // A mouse move made by hand goes through RelayEvent, the way a message loop would pass it on
    // to the tip window.
    MSG msg = {};
    msg.hwnd = pButton->m_hWnd;
    msg.message = WM_MOUSEMOVE;
    tips.RelayEvent(&msg);
    tips.Pop();

    tips.DelTool(pButton);
    EXPECT_EQ(1, tips.GetToolCount());
    tips.DelTool(&m_dlg, 7);
    EXPECT_EQ(0, tips.GetToolCount());
    tips.DestroyWindow();
}

TEST_F(DlgCommonCtrlTest, DateTimeAndIPAddress)
{
    CDateTimeCtrl date;
    ASSERT_TRUE(date.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT, CRect(0, 0, 120, 20), &m_dlg, 3163));
    CTime when(2024, 3, 15, 9, 30, 0);
    EXPECT_TRUE(date.SetTime(&when));
    CTime got;
    EXPECT_EQ((DWORD)GDT_VALID, date.GetTime(got));
    EXPECT_EQ(2024, got.GetYear());
    EXPECT_EQ(3, got.GetMonth());
    EXPECT_EQ(15, got.GetDay());
    COleDateTime ole;
    EXPECT_TRUE(date.GetTime(ole));
    EXPECT_EQ(15, ole.GetDay());

    // Data exchange with the date control
    CTime exchanged(2025, 12, 31, 0, 0, 0);
    {
        // FALSE copies from the variable to the control and TRUE, further down, from the control
        // to the variable. The control is found by its ID in the dialog.
        CDataExchange dx(&m_dlg, FALSE);
        DDX_DateTimeCtrl(&dx, 3163, exchanged);
    }
    EXPECT_EQ((DWORD)GDT_VALID, date.GetTime(got));
    EXPECT_EQ(2025, got.GetYear());
    // The third field of SYSTEMTIME is the day of the week; the day of the month is the 4 after
    // it.
    SYSTEMTIME st = { 2023, 7, 0, 4, 0, 0, 0, 0 };
    date.SetTime(&st);
    COleDateTime oleExchanged;
    {
        CDataExchange dx(&m_dlg, TRUE);
        // Two variable types are filled from the same control, one overload for each.
        DDX_DateTimeCtrl(&dx, 3163, exchanged);
        DDX_DateTimeCtrl(&dx, 3163, oleExchanged);
    }
    EXPECT_EQ(2023, exchanged.GetYear());
    EXPECT_EQ(7, exchanged.GetMonth());
    EXPECT_EQ(4, oleExchanged.GetDay());
    date.DestroyWindow();

    CIPAddressCtrl ip;
    ASSERT_TRUE(ip.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 150, 50), &m_dlg, 3164));
    EXPECT_TRUE(ip.IsBlank());
    ip.SetAddress(127, 0, 0, 1);
    BYTE b0 = 0, b1 = 9, b2 = 9, b3 = 0;
    // The result is the number of fields that are filled in, not a success flag.
    EXPECT_EQ(4, ip.GetAddress(b0, b1, b2, b3));
    EXPECT_EQ(127, b0);
    EXPECT_EQ(1, b3);
    DWORD dw = 0;
    ip.GetAddress(dw);
    EXPECT_EQ((DWORD)MAKEIPADDRESS(127, 0, 0, 1), dw);
    ip.ClearAddress();
    EXPECT_TRUE(ip.IsBlank());
    ip.DestroyWindow();
}
