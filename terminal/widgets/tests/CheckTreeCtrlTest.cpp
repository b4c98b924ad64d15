// The check tree: state pictures from the bitmap, toggling an item and its children, the
// parent's partly checked picture, the message to the parent window.
#include "CheckTreeCtrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for the window that owns the tree and records its check messages in the order they
// arrive.
class CCheckParent : public CWnd
{
public:
    // First the control id of the tree, then 1 or 0; the tests expect 0 once nothing at the top is
    // checked.
    std::vector<std::pair<WPARAM, LPARAM>> m_sent;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded and answered here; other messages, those of window creation included, must
        // still reach MFC.
        if (message == CTN_CHECKCHANGED)
        {
            m_sent.push_back({wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Each test starts with a fresh tree: one expanded root with two children and a second root
// without any, all unchecked.
class CheckTreeCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300),
                                      NULL, 0));
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS,
                                  CRect(0, 0, 300, 300), &m_parent, 1202));
        ASSERT_TRUE(m_tree.InitImageList());
        m_hTop = m_tree.InsertCheckItem("台股", 1, NULL);
        m_hChild1 = m_tree.InsertCheckItem("上市", 2, m_hTop);
        m_hChild2 = m_tree.InsertCheckItem("上櫃", 3, m_hTop);
        m_hOther = m_tree.InsertCheckItem("國際", 4, NULL);
        // The children of a collapsed item have no rectangle, and the tests need theirs to find
        // points to press.
        m_tree.Expand(m_hTop, TVE_EXPAND);
    }
    // Destroying the parent destroys the tree window with it, as its child.
    void TearDown() override { m_parent.DestroyWindow(); }

    // A point of the item's row the tree's hit test places at uWhere.
    CPoint FindPoint(HTREEITEM hItem, UINT uWhere)
    {
        CRect rc;
        // FALSE asks for the whole row rather than the text, so the scan also passes the indent,
        // button and box.
        m_tree.GetItemRect(hItem, &rc, FALSE);
        const int y = rc.CenterPoint().y;
        // Walks the middle of the row pixel by pixel and takes the leftmost match.
        for (int x = 0; x < rc.right; ++x)
        {
            UINT uFlags = 0;
            if (m_tree.HitTest(CPoint(x, y), &uFlags) == hItem && (uFlags & uWhere) != 0)
                return CPoint(x, y);
        }
        // Marks the test as failed but lets it run on with a point outside the tree.
        ADD_FAILURE() << "no point of kind " << uWhere;
        return CPoint(-1, -1);
    }
    // A left-button press and release at the point: the release is queued first, so the tree's
    // own handling of the press, which follows the mouse until the button comes up, ends.
    void Press(CPoint pt, UINT nDown = WM_LBUTTONDOWN)
    {
        // Posted, not sent: sending would deliver the release before the press.
        m_tree.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        m_tree.SendMessage(nDown, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        MSG msg;
        // Drains what is left in the queue, so that one press cannot leak messages into the next.
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        // A capture left with the tree would draw later mouse input to it.
        if (::GetCapture() == m_tree.m_hWnd)
            ::ReleaseCapture();
    }
    BOOL IsExpanded(HTREEITEM hItem) { return (m_tree.GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }

    CCheckParent m_parent;
    CCheckTreeCtrl m_tree;
    HTREEITEM m_hTop = NULL, m_hChild1 = NULL, m_hChild2 = NULL, m_hOther = NULL;
};

TEST_F(CheckTreeCtrlTest, TheStatePicturesAreThreeImagesOfElevenPixels)
{
    CImageList* pImages = m_tree.GetImageList(TVSIL_STATE);
    ASSERT_TRUE(pImages != NULL);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
    EXPECT_EQ(11, cx);
    EXPECT_EQ(11, cy);
    // Entry 0 stands for "no picture"; the three pictures follow.
    EXPECT_EQ(4, ImageList_GetImageCount(pImages->GetSafeHandle()));
    // A fresh item reads 0, the same state the tests below compare with ImageUnchecked.
    EXPECT_EQ(0, m_tree.GetItemImageState(m_hTop));
}

TEST_F(CheckTreeCtrlTest, CheckingAChildMakesItsParentPartlyCheckedAndTellsTheParentWindow)
{
    m_tree.ToggleItem(m_hChild1);
    EXPECT_EQ(CCheckTreeCtrl::ImageChecked, m_tree.GetItemImageState(m_hChild1));
    EXPECT_EQ(CCheckTreeCtrl::ImagePartial, m_tree.GetItemImageState(m_hTop));
    // A partly checked item counts as checked, though its picture differs.
    EXPECT_TRUE(m_tree.GetItemCheckState(m_hTop));
    // One toggle sends one message, even though the pictures of both child and parent changed.
    ASSERT_EQ(1u, m_parent.m_sent.size());
    EXPECT_EQ(1202u, m_parent.m_sent[0].first);
    EXPECT_EQ(1, m_parent.m_sent[0].second);

    m_tree.ToggleItem(m_hChild2);
    // With both children checked, the parent goes from partial to checked without being toggled
    // itself.
    EXPECT_EQ(CCheckTreeCtrl::ImageChecked, m_tree.GetItemImageState(m_hTop));
    // Unchecking the parent unchecks its children; nothing is checked at the top any more.
    m_tree.ToggleItem(m_hTop);
    EXPECT_EQ(CCheckTreeCtrl::ImageUnchecked, m_tree.GetItemImageState(m_hChild1));
    EXPECT_EQ(CCheckTreeCtrl::ImageUnchecked, m_tree.GetItemImageState(m_hChild2));
    EXPECT_FALSE(m_tree.GetItemCheckState(m_hChild2));
    EXPECT_EQ(0, m_parent.m_sent.back().second);
}

// (A click on the text goes to the tree's own handling, which waits for a drag: not sent here.)
TEST_F(CheckTreeCtrlTest, AClickOnTheBoxAndSpaceToggleTheItem)
{
    CRect rc;
    m_tree.GetItemRect(m_hOther, &rc, TRUE);
    const CPoint ptText = rc.CenterPoint();
    UINT uFlags = 0;
    m_tree.HitTest(ptText, &uFlags);
    // Makes sure that the text rectangle does not cover the box, since the point below is worked
    // out from its left edge.
    EXPECT_EQ(0u, uFlags & TVHT_ONITEMSTATEICON);
    // The box lies left of the text: with a picture of 11 pixels the point is 3 + 5 = 8 pixels
    // before it.
    const CPoint ptBox(rc.left - 3 - CCheckTreeCtrl::ImageSize / 2, ptText.y);
    // Sent without a queued release, so this relies on a press on the box returning at once
    // instead of following the mouse.
    m_tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptBox.x, ptBox.y));
    m_tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptBox.x, ptBox.y));
    EXPECT_EQ(CCheckTreeCtrl::ImageChecked, m_tree.GetItemImageState(m_hOther));
    // The space key acts on the selected item, so the selection has to come first.
    m_tree.SelectItem(m_hOther);
    m_tree.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(CCheckTreeCtrl::ImageUnchecked, m_tree.GetItemImageState(m_hOther));
}

TEST_F(CheckTreeCtrlTest, SetAllItemsGivesEveryItemThePictureAndClearsTheChecks)
{
    // Toggling the first root checks its children too, so all four items are checked before the
    // reset.
    m_tree.ToggleItem(m_hTop);
    m_tree.ToggleItem(m_hOther);
    m_tree.SetAllItems(CCheckTreeCtrl::ImageUnchecked);
    for (HTREEITEM h : {m_hTop, m_hChild1, m_hChild2, m_hOther})
    {
        EXPECT_EQ(CCheckTreeCtrl::ImageUnchecked, m_tree.GetItemImageState(h));
        EXPECT_FALSE(m_tree.GetItemCheckState(h));
    }
    EXPECT_FALSE(m_tree.AnyRootChecked());
}

TEST_F(CheckTreeCtrlTest, APressBesideAnItemChangesNothingAndSendsNothing)
{
    CRect rc;
    m_tree.GetItemRect(m_hChild1, &rc, TRUE);
    // 30 pixels past the end of the text is still in the item's row, so the hit test names the
    // item but reports its right side.
    const CPoint ptBeside(rc.right + 30, rc.CenterPoint().y);
    UINT uFlags = 0;
    // If the point missed the row or hit the text, the checks below would prove nothing.
    ASSERT_EQ(m_hChild1, m_tree.HitTest(ptBeside, &uFlags));
    ASSERT_NE(0u, uFlags & TVHT_ONITEMRIGHT);
    Press(ptBeside);
    Press(FindPoint(m_hChild1, TVHT_ONITEMINDENT));
    EXPECT_TRUE(m_parent.m_sent.empty());
    for (HTREEITEM h : {m_hTop, m_hChild1, m_hChild2, m_hOther})
    {
        EXPECT_EQ(CCheckTreeCtrl::ImageUnchecked, m_tree.GetItemImageState(h));
        EXPECT_FALSE(m_tree.GetItemCheckState(h));
    }
}

TEST_F(CheckTreeCtrlTest, APressOnTheTextTogglesAndSelectsTheItem)
{
    CRect rc;
    m_tree.GetItemRect(m_hChild2, &rc, TRUE);
    // Needs Press with its queued release, because the tree's own handling of a press on the text
    // waits for the button to come up.
    Press(rc.CenterPoint());
    EXPECT_EQ(CCheckTreeCtrl::ImageChecked, m_tree.GetItemImageState(m_hChild2));
    EXPECT_EQ(CCheckTreeCtrl::ImagePartial, m_tree.GetItemImageState(m_hTop));
    EXPECT_EQ(m_hChild2, m_tree.GetSelectedItem());
    ASSERT_EQ(1u, m_parent.m_sent.size());
    EXPECT_EQ(1, m_parent.m_sent[0].second);
}

TEST_F(CheckTreeCtrlTest, CollapsingIsRefusedAndCollapsedItemsExpand)
{
    // The child gives the second root a button to press; inserting it does not expand the root.
    HTREEITEM hOtherChild = m_tree.InsertCheckItem("美股", 5, m_hOther);
    ASSERT_NE(nullptr, hOtherChild);
    ASSERT_TRUE(IsExpanded(m_hTop));
    ASSERT_FALSE(IsExpanded(m_hOther));
    // The button of the expanded item, and a double click on its text.
    Press(FindPoint(m_hTop, TVHT_ONITEMBUTTON));
    EXPECT_TRUE(IsExpanded(m_hTop));
    CRect rcChild;
    // GetItemRect fails for an item hidden under a collapsed parent, so success shows that the
    // child is still displayed.
    EXPECT_TRUE(m_tree.GetItemRect(m_hChild2, &rcChild, TRUE)) << "the children stay shown";
    // Asks the control by message as well, past the MFC wrapper that IsExpanded uses.
    EXPECT_TRUE(m_tree.SendMessage(TVM_GETITEMSTATE, (WPARAM)m_hTop, TVIS_EXPANDED) & TVIS_EXPANDED);
    CRect rc;
    m_tree.GetItemRect(m_hTop, &rc, TRUE);
    m_tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
    EXPECT_TRUE(IsExpanded(m_hTop));
    EXPECT_TRUE(m_parent.m_sent.empty()) << "a button press toggles nothing";
    // The collapsed item opens.
    Press(FindPoint(m_hOther, TVHT_ONITEMBUTTON));
    EXPECT_TRUE(IsExpanded(m_hOther));
    EXPECT_TRUE(m_parent.m_sent.empty());
}

TEST_F(CheckTreeCtrlTest, GrandchildrenKeepTheirStateWhenTheirGrandparentToggles)
{
    HTREEITEM hGrand1 = m_tree.InsertCheckItem("電子", 6, m_hChild1);
    HTREEITEM hGrand2 = m_tree.InsertCheckItem("金融", 7, m_hChild1);
    // Picture and check state are stored apart and set one by one here; neither call tells the
    // parent window, as the message count at the end shows.
    m_tree.SetItemImageState(hGrand2, CCheckTreeCtrl::ImageChecked);
    m_tree.SetItemCheckState(hGrand2, TRUE);
    m_tree.Expand(m_hChild1, TVE_EXPAND);

    Press(FindPoint(m_hTop, TVHT_ONITEMSTATEICON));
    EXPECT_EQ(CCheckTreeCtrl::ImageChecked, m_tree.GetItemImageState(m_hTop));
    EXPECT_EQ(CCheckTreeCtrl::ImageChecked, m_tree.GetItemImageState(m_hChild1));
    EXPECT_TRUE(m_tree.GetItemCheckState(m_hChild2));
    // A toggle reaches one level down: the children follow the root, but this grandchild stays
    // unchecked under its checked parent.
    EXPECT_EQ(CCheckTreeCtrl::ImageUnchecked, m_tree.GetItemImageState(hGrand1));
    EXPECT_FALSE(m_tree.GetItemCheckState(hGrand1));

    Press(FindPoint(m_hTop, TVHT_ONITEMSTATEICON));
    EXPECT_EQ(CCheckTreeCtrl::ImageUnchecked, m_tree.GetItemImageState(m_hChild1));
    EXPECT_EQ(CCheckTreeCtrl::ImageChecked, m_tree.GetItemImageState(hGrand2));
    EXPECT_TRUE(m_tree.GetItemCheckState(hGrand2));
    // Two presses, two messages, whatever the number of items changed.
    ASSERT_EQ(2u, m_parent.m_sent.size());
    EXPECT_EQ(1, m_parent.m_sent[0].second);
    EXPECT_EQ(0, m_parent.m_sent[1].second);
}

TEST_F(CheckTreeCtrlTest, APartlyCheckedParentBecomesUncheckedWithItsChildren)
{
    m_tree.ToggleItem(m_hChild1);
    ASSERT_EQ(CCheckTreeCtrl::ImagePartial, m_tree.GetItemImageState(m_hTop));
    // From the partial state a toggle clears; it does not complete the check.
    Press(FindPoint(m_hTop, TVHT_ONITEMSTATEICON));
    for (HTREEITEM h : {m_hTop, m_hChild1, m_hChild2})
    {
        EXPECT_EQ(CCheckTreeCtrl::ImageUnchecked, m_tree.GetItemImageState(h));
        EXPECT_FALSE(m_tree.GetItemCheckState(h));
    }
    EXPECT_EQ(0, m_parent.m_sent.back().second);
    // Clearing one of two checked children leaves the parent partly checked, still checked.
    m_tree.ToggleItem(m_hTop);
    // The toggle before this checked the root and both children, so one checked child remains.
    m_tree.ToggleItem(m_hChild2);
    EXPECT_EQ(CCheckTreeCtrl::ImagePartial, m_tree.GetItemImageState(m_hTop));
    EXPECT_TRUE(m_tree.GetItemCheckState(m_hTop));
    EXPECT_TRUE(m_tree.AnyRootChecked());
}

}  // namespace
