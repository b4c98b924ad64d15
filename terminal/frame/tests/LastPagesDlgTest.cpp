// Dialog 212: the pages used last, each ticked; OK keeps the ticked ones' addresses, Cancel and
// the close box none; the owner is told with command 6014 either way.
#include "LastPagesDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the dialog without user input: pages are added, the window is opened on a real owner
// window, and OK, Cancel or close is sent to it as a message. Results are then read from two
// places, the addresses left in the dialog object and the commands waiting in the owner's message
// queue. The object outlives its window, so the addresses can be read after the window is gone.
class LastPagesDlgTest : public ::testing::Test
{
protected:
    CWnd m_owner;
    CLastPagesDlg m_dlg;

    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE,
                                     CRect(0, 0, 400, 300), NULL, 0));
        // Empties the queue so that a later drain holds only what the test itself caused.
        DrainCommands();
    }
    void TearDown() override
    {
        // Tests that end with OK or Cancel have already lost the window; the others still have it
        // open here.
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
        m_owner.DestroyWindow();
    }
    // The commands posted to the owner.
    std::vector<UINT> DrainCommands()
    {
        // Removes what it reads, so a second call returns only newer commands. The whole wParam is
        // kept, so a nonzero notification code in the high word would fail the comparison with
        // 6014.
        std::vector<UINT> ids;
        MSG msg;
        while (::PeekMessage(&msg, m_owner.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ids.push_back((UINT)msg.wParam);
        return ids;
    }
    std::vector<std::string> Chosen() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < (int)m_dlg.GetChosen().GetSize(); i++)
            out.push_back((LPCTSTR)m_dlg.GetChosen()[i]);
        return out;
    }
    void OpenWithThree()
    {
        m_dlg.AddPage("大盤", "page://a.ovp");
        m_dlg.AddPage("類股", "page://b.ovp");
        m_dlg.AddPage("期貨", "page://c.ovp");
        ASSERT_TRUE(m_dlg.Open(&m_owner));
    }
};

TEST_F(LastPagesDlgTest, ThreePairsGiveThreeTickedRows)
{
    OpenWithThree();
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    EXPECT_EQ(m_dlg.GetOwner(), &m_owner);
    CString strCaption;
    m_dlg.GetWindowText(strCaption);
    EXPECT_STREQ((LPCTSTR)strCaption, "開啟上次使用頁面");
    ASSERT_EQ(m_dlg.GetList().GetDlgCtrlID(), 1201);
    ASSERT_EQ(m_dlg.GetList().GetCount(), 3);
    const char* titles[] = {"大盤", "類股", "期貨"};
    for (int i = 0; i < 3; i++)
    {
        CString strText;
        m_dlg.GetList().GetText(i, strText);
        EXPECT_STREQ((LPCTSTR)strText, titles[i]);
        EXPECT_EQ(m_dlg.GetList().GetCheck(i), 1);
    }
}

TEST_F(LastPagesDlgTest, OkGivesTheTickedAddressesInOrder)
{
    OpenWithThree();
    m_dlg.GetList().SetCheck(1, 0);
    // SendMessage returns after the handler has run, so the checks below need no message loop.
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(m_dlg.GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"page://a.ovp", "page://c.ovp"}));
    // Comparing the whole vector also fails on a second notification.
    EXPECT_EQ(DrainCommands(), std::vector<UINT>{6014});
}

TEST_F(LastPagesDlgTest, CancelAndTheCloseBoxGiveNothingAndStillTellTheOwner)
{
    for (UINT nHow : {0u, 1u})
    {
        CLastPagesDlg dlg;
        dlg.AddPage("大盤", "page://a.ovp");
        ASSERT_TRUE(dlg.Open(&m_owner));
        if (nHow == 0)
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        else
            dlg.SendMessage(WM_CLOSE, 0, 0);
        EXPECT_EQ(dlg.GetSafeHwnd(), (HWND)NULL) << nHow;
        EXPECT_EQ(dlg.GetChosen().GetSize(), 0) << nHow;
        EXPECT_EQ(DrainCommands(), std::vector<UINT>{6014}) << nHow;
    }
}

TEST_F(LastPagesDlgTest, APairWithAnEmptyMemberGetsNoRow)
{
    m_dlg.AddPage("大盤", "page://a.ovp");
    m_dlg.AddPage("", "page://b.ovp");
    m_dlg.AddPage("無位址", "");
    m_dlg.AddPage("期貨", "page://c.ovp");
    ASSERT_TRUE(m_dlg.Open(&m_owner));
    ASSERT_EQ(m_dlg.GetList().GetCount(), 2);
    CString strText;
    m_dlg.GetList().GetText(1, strText);
    EXPECT_STREQ((LPCTSTR)strText, "期貨");
    m_dlg.GetList().SetCheck(0, 0);
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(Chosen(), std::vector<std::string>{"page://c.ovp"});
}

} // namespace
