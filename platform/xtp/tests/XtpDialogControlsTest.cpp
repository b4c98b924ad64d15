// The kit's resizing dialog, check list, tab control and button style through messages.
#include <gtest/gtest.h>

#include <XTButton.h>
#include <XTCheckListBox.h>
#include <XTResizeDialog.h>
#include <XTTabCtrl.h>

#include "XtpTestResources.h"

namespace {

// Gives a control's rectangle in the dialog's client coordinates, so two readings compare equal
// wherever the dialog stands on the screen. The control must exist, because GetDlgItem's result is
// used directly.
CRect ChildRect(CWnd& dlg, UINT nID)
{
    CRect rc;
    dlg.GetDlgItem(nID)->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    return rc;
}

class ResizeDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT ends SetUp when the dialog can't be created, so the list is never subclassed on a
        // missing window.
        ASSERT_TRUE(m_dlg.Create(IDD_XTP_RESIZE, NULL));
        m_list.SubclassDlgItem(IDC_XTP_LIST, &m_dlg);
    }
    void TearDown() override
    {
        // A test may have destroyed the dialog itself, as the size memory test does; the handle is
        // NULL then.
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
    }
    // Changes the outer size. The frame around the client area stays the same, so the client area
    // grows by the same dx and dy. Negative values shrink it.
    void GrowBy(int dx, int dy)
    {
        CRect rc;
        m_dlg.GetWindowRect(&rc);
        m_dlg.SetWindowPos(NULL, 0, 0, rc.Width() + dx, rc.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    }
    CXTResizeDialog m_dlg{IDD_XTP_RESIZE};
    CXTCheckListBox m_list;
};

TEST_F(ResizeDialogTest, ChildrenFollowTheirAnchors)
{
    const CRect fixed = ChildRect(m_dlg, IDC_XTP_FIXED);
    const CRect wide = ChildRect(m_dlg, IDC_XTP_WIDE);
    const CRect corner = ChildRect(m_dlg, IDC_XTP_CORNER);
    const CRect list = ChildRect(m_dlg, IDC_XTP_LIST);
    ASSERT_TRUE(m_dlg.SetResize(IDC_XTP_WIDE, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT));
    ASSERT_TRUE(m_dlg.SetResize(IDC_XTP_CORNER, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT));
    ASSERT_TRUE(m_dlg.SetResize(IDC_XTP_LIST, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT));
    // No control has the ID 9999, so the anchor must be refused.
    EXPECT_FALSE(m_dlg.SetResize(9999, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPLEFT));

    GrowBy(100, 40);
    EXPECT_EQ(fixed, ChildRect(m_dlg, IDC_XTP_FIXED));
    EXPECT_EQ(CRect(wide.left, wide.top, wide.right + 100, wide.bottom), ChildRect(m_dlg, IDC_XTP_WIDE));
    CRect moved = corner;
    moved.OffsetRect(100, 40);
    EXPECT_EQ(moved, ChildRect(m_dlg, IDC_XTP_CORNER));
    EXPECT_EQ(CRect(list.left, list.top, list.right + 100, list.bottom + 40), ChildRect(m_dlg, IDC_XTP_LIST));

    // Going back to the first size must give the first position again, with no drift left over
    // from the growth.
    GrowBy(-100, -40);
    EXPECT_EQ(corner, ChildRect(m_dlg, IDC_XTP_CORNER));
}

// An anchor is the share of the growth: half of it moves a control by half.
TEST_F(ResizeDialogTest, AnchorsAreSharesOfTheSizeChange)
{
    const CRect fixed = ChildRect(m_dlg, IDC_XTP_FIXED);
    // Both horizontal shares are 0.5, so left and right move by 50 of the 100 and the width stays.
    // The vertical shares are 0 and 1, so the top stays and the height grows by 40.
    ASSERT_TRUE(m_dlg.SetResize(IDC_XTP_FIXED, XT_RESIZEPOINT{0.5f, 0.0f}, XT_RESIZEPOINT{0.5f, 1.0f}));
    GrowBy(100, 40);
    EXPECT_EQ(CRect(fixed.left + 50, fixed.top, fixed.right + 50, fixed.bottom + 40), ChildRect(m_dlg, IDC_XTP_FIXED));
}

// The size at destruction is kept; the next dialog takes it (both sides non-zero), centred.
TEST_F(ResizeDialogTest, TheSizeIsKeptForTheNextOpening)
{
    CSize kept(0, 0);
    m_dlg.SetSizeMemory(&kept);
    EXPECT_FALSE(m_dlg.ApplyRememberedSize());
    CRect rcFirst;
    m_dlg.GetWindowRect(&rcFirst);
    GrowBy(60, 30);
    // Destruction writes through the pointer given to SetSizeMemory, so the variable must still
    // exist at this point.
    m_dlg.DestroyWindow();
    EXPECT_EQ(kept, CSize(rcFirst.Width() + 60, rcFirst.Height() + 30));

    CXTResizeDialog next(IDD_XTP_RESIZE);
    ASSERT_TRUE(next.Create(IDD_XTP_RESIZE, NULL));
    next.SetSizeMemory(&kept);
    const CRect corner = ChildRect(next, IDC_XTP_CORNER);
    // The anchor is set while the dialog has its template size; applying the kept size then moves
    // the control by the difference, 60 and 30.
    ASSERT_TRUE(next.SetResize(IDC_XTP_CORNER, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT));
    EXPECT_TRUE(next.ApplyRememberedSize());
    CRect rc;
    next.GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), kept);
    CRect moved = corner;
    moved.OffsetRect(60, 30);
    EXPECT_EQ(moved, ChildRect(next, IDC_XTP_CORNER));
    // half a width of zero is no size
    kept = CSize(0, 300);
    EXPECT_FALSE(next.ApplyRememberedSize());
    next.DestroyWindow();
}

TEST_F(ResizeDialogTest, CheckListChecksEveryItem)
{
    m_list.AddString("one");
    m_list.AddString("two");
    // Item data set by the caller must survive the checking of all items.
    m_list.SetItemData(1, 0x08000000);
    m_list.SetCheckAll(1);
    EXPECT_EQ(1, m_list.GetCheck(0));
    EXPECT_EQ(1, m_list.GetCheck(1));
    EXPECT_EQ((DWORD_PTR)0x08000000, m_list.GetItemData(1));
    m_list.SetCheckAll(0);
    EXPECT_EQ(0, m_list.GetCheck(0));
}

TEST(XtpControlsTest, TabThemeAndButtonStyle)
{
    CXTTabCtrl tab;
    EXPECT_TRUE(tab.HasNavButtons());
    tab.SetTheme(1);
    tab.ShowNavButtons(FALSE);
    EXPECT_EQ(1, tab.GetTheme());
    EXPECT_FALSE(tab.HasNavButtons());

    CXTButton button;
    // The setter returns the previous style, which is 0 for a new button.
    EXPECT_EQ(0u, button.SetXButtonStyle(0x1010, FALSE));
    EXPECT_EQ(0x1010u, button.GetXButtonStyle());
}

} // namespace
