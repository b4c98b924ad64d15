// The real-time indicator dialog (351): the codes the symbol type offers, the selection it starts
// with, the check box, double clicks and what OK leaves in the dialog.
#include "RealtimeIndicatorDlg.h"

#include "RealtimeIndicator.h"

#include <gtest/gtest.h>

namespace {

// The dialog is created modeless, so a test can look at its controls between steps and still read
// m_nCode and m_nDrawFlag after OK.
class RealtimeIndicatorDlgTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (dlg && dlg->m_hWnd != NULL)
            dlg->DestroyWindow();
    }
    // A second call in one test deletes the dialog before it. A code of 0 stands for no code
    // chosen yet.
    void Open(int nDraw, int nType, int nCode)
    {
        dlg.reset(new CRealtimeIndicatorDlg(nDraw, nType, NULL, nCode));
        ASSERT_TRUE(dlg->Create(CRealtimeIndicatorDlg::IDD, NULL));
    }
    CListBox* List() { return static_cast<CListBox*>(dlg->GetDlgItem(CRealtimeIndicatorDlg::IDC_LIST)); }
    // Gives the code stored with the item, not its position; -1 means nothing is selected.
    int SelectedCode()
    {
        const int i = List()->GetCurSel();
        return i >= 0 ? (int)List()->GetItemData(i) : -1;
    }
    void PressOK() { dlg->SendMessage(WM_COMMAND, IDOK, 0); }

    std::unique_ptr<CRealtimeIndicatorDlg> dlg;
};

TEST_F(RealtimeIndicatorDlgTest, TheListHoldsTheTypesCodesInRowOrderWithTheirNames)
{
    Open(1, 2, 30);
    CString strCaption;
    dlg->GetWindowText(strCaption);
    EXPECT_STREQ("選擇即時指標", strCaption);
    ASSERT_EQ(29, List()->GetCount());
    EXPECT_EQ(9, (int)List()->GetItemData(0));
    // The codes 9 to 15 take positions 0 to 6, so position 7 holds the next entry of the row.
    EXPECT_EQ(45, (int)List()->GetItemData(7)); // a single code after the range 9-15
    CString s;
    List()->GetText(0, s);
    EXPECT_STREQ("內外盤家數線", s);
    EXPECT_EQ(BST_CHECKED, dlg->IsDlgButtonChecked(CRealtimeIndicatorDlg::IDC_DRAW));
    EXPECT_TRUE(List()->IsWindowEnabled());
    EXPECT_EQ(30, SelectedCode());
    // Position 1 is code 9 + 1 = 10, which OK must return in place of the starting 30.
    List()->SetCurSel(1);
    PressOK();
    EXPECT_EQ(10, dlg->m_nCode);
    EXPECT_EQ(1, dlg->m_nDrawFlag);
}

TEST_F(RealtimeIndicatorDlgTest, ACodeTheTypeDoesNotOfferLeavesNoSelectionAndOKKeepsIt)
{
    Open(1, 1, 40);
    ASSERT_EQ(8, List()->GetCount());
    EXPECT_EQ(-1, List()->GetCurSel());
    // With nothing selected and the list not scrolled, OK must not fall back to the first item.
    PressOK();
    EXPECT_EQ(40, dlg->m_nCode);
    EXPECT_EQ(1, dlg->m_nDrawFlag);
}

TEST_F(RealtimeIndicatorDlgTest, WithoutACodeTheFirstIsSelectedAndAScrolledListGivesItsTopItem)
{
    Open(1, 9, 0);
    EXPECT_EQ(1, SelectedCode());
    List()->SetCurSel(-1);
    List()->SetTopIndex(5);
    // Read back because a list box stops scrolling at its last full page, so the top may be less
    // than 5. It must be above 0 for the list to count as scrolled.
    const int nTop = List()->GetTopIndex();
    ASSERT_GT(nTop, 0);
    const int nTopCode = (int)List()->GetItemData(nTop);
    PressOK();
    EXPECT_EQ(nTopCode, dlg->m_nCode);
}

TEST_F(RealtimeIndicatorDlgTest, AClearedDrawFlagDisablesTheListAndTheBoxClearsTheSelection)
{
    Open(0, 1, 5);
    EXPECT_FALSE(List()->IsWindowEnabled());
    EXPECT_EQ(-1, List()->GetCurSel());
    CWnd* pBox = dlg->GetDlgItem(CRealtimeIndicatorDlg::IDC_DRAW);
    pBox->SendMessage(BM_CLICK);
    EXPECT_EQ(BST_CHECKED, dlg->IsDlgButtonChecked(CRealtimeIndicatorDlg::IDC_DRAW));
    EXPECT_TRUE(List()->IsWindowEnabled());
    List()->SetCurSel(2);
    pBox->SendMessage(BM_CLICK);
    EXPECT_FALSE(List()->IsWindowEnabled());
    EXPECT_EQ(-1, List()->GetCurSel());
    PressOK();
    EXPECT_EQ(0, dlg->m_nDrawFlag);
    // The item picked in between was dropped with the check mark, so the code from the constructor
    // survives.
    EXPECT_EQ(5, dlg->m_nCode);
}

TEST_F(RealtimeIndicatorDlgTest, ADoubleClickOnASelectedItemConfirms)
{
    Open(1, 1, 2);
    // Shown first, so that the later visibility checks can tell a confirmed dialog from an open
    // one.
    dlg->ShowWindow(SW_SHOW);
    List()->SetCurSel(3);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CRealtimeIndicatorDlg::IDC_LIST, LBN_DBLCLK), (LPARAM)List()->m_hWnd);
    EXPECT_EQ(4, dlg->m_nCode);
    EXPECT_FALSE(dlg->IsWindowVisible());
    // Without a selection a double click does nothing.
    Open(1, 1, 40);
    // Type 1 does not offer code 40, so this dialog opens without a selection and has to stay
    // open.
    dlg->ShowWindow(SW_SHOW);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CRealtimeIndicatorDlg::IDC_LIST, LBN_DBLCLK), (LPARAM)List()->m_hWnd);
    EXPECT_TRUE(dlg->IsWindowVisible());
}

TEST_F(RealtimeIndicatorDlgTest, ATypeWithoutARowOffersNothing)
{
    Open(1, 10, 0);
    // With an empty list there is no first item to select, and OK has to cope with that and leave
    // the code at 0.
    EXPECT_EQ(0, List()->GetCount());
    PressOK();
    EXPECT_EQ(0, dlg->m_nCode);
}

} // namespace
