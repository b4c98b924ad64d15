// The kit's resizing dialog, check list, tab control and button style through messages.
#include <gtest/gtest.h>

#include <XTButton.h>
#include <XTCheckListBox.h>
#include <XTResizeDialog.h>
#include <XTTabCtrl.h>

#include "XtpTestResources.h"

namespace {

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
        ASSERT_TRUE(m_dlg.Create(IDD_XTP_RESIZE, NULL));
        m_list.SubclassDlgItem(IDC_XTP_LIST, &m_dlg);
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
    }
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
    EXPECT_FALSE(m_dlg.SetResize(9999, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPLEFT));

    GrowBy(100, 40);
    EXPECT_EQ(fixed, ChildRect(m_dlg, IDC_XTP_FIXED));
    EXPECT_EQ(CRect(wide.left, wide.top, wide.right + 100, wide.bottom), ChildRect(m_dlg, IDC_XTP_WIDE));
    CRect moved = corner;
    moved.OffsetRect(100, 40);
    EXPECT_EQ(moved, ChildRect(m_dlg, IDC_XTP_CORNER));
    EXPECT_EQ(CRect(list.left, list.top, list.right + 100, list.bottom + 40), ChildRect(m_dlg, IDC_XTP_LIST));

    GrowBy(-100, -40);
    EXPECT_EQ(corner, ChildRect(m_dlg, IDC_XTP_CORNER));
}

TEST_F(ResizeDialogTest, CheckListChecksEveryItem)
{
    m_list.AddString("one");
    m_list.AddString("two");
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
    EXPECT_EQ(0u, button.SetXButtonStyle(0x1010, FALSE));
    EXPECT_EQ(0x1010u, button.GetXButtonStyle());
}

} // namespace
