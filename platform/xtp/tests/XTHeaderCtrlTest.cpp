#include "XTHeaderCtrl.h"

#include <gtest/gtest.h>

namespace {

// Drags the divider at the right of a column by dx pixels with mouse messages.
void DragDivider(CXTHeaderCtrl& header, CListCtrl& list, int nColumn, int dx)
{
    CRect rc;
    header.GetItemRect(nColumn, &rc);
    const int y = rc.CenterPoint().y;
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right, y));
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right + dx / 2, y));
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right + dx, y));
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right + dx, y));
    (void)list;
}

TEST(XTHeaderCtrlTest, AFrozenColumnKeepsItsWidthWhileAnotherIsResized)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), NULL, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), &parent, 1201));
    list.InsertColumn(0, "A", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "B", LVCFMT_LEFT, 100);
    CXTHeaderCtrl header;
    ASSERT_TRUE(header.SubclassListHeader(&list));
    header.FreezeColumn(0);
    EXPECT_TRUE(header.IsColumnFrozen(0));
    EXPECT_FALSE(header.IsColumnFrozen(1));

    DragDivider(header, list, 0, 30);
    EXPECT_EQ(100, list.GetColumnWidth(0));
    DragDivider(header, list, 1, 30);
    EXPECT_EQ(130, list.GetColumnWidth(1));
    // A thawed column sizes again.
    header.ThawColumn(0);
    DragDivider(header, list, 0, 20);
    EXPECT_EQ(120, list.GetColumnWidth(0));
    header.UnsubclassWindow();
    parent.DestroyWindow();
}

TEST(XTHeaderCtrlTest, AListWithoutHeaderIsRefused)
{
    CXTHeaderCtrl header;
    EXPECT_FALSE(header.SubclassListHeader(NULL));
    CListCtrl list;
    EXPECT_FALSE(header.SubclassListHeader(&list));
}

}  // namespace
