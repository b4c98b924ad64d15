// The kit's popup tracking and combo control, through real menus and window messages.
#include <gtest/gtest.h>

#include "XtpMenuKeys.h"

#include <XTPCommandBars.h>

#include <string>
#include <vector>

namespace {

// A window that records the commands and menu messages it gets; while a menu it owns is idle
// it types the keys of m_keys into it (one batch per menu).
class CRecordingWnd : public CWnd
{
public:
    std::vector<UINT> m_commands;
    // Counts WM_INITMENUPOPUP, which a window gets before a menu it owns is shown.
    int m_nInitPopups = 0;
    std::vector<UINT> m_keys;
    // Stays set after the first batch, so one object types into one menu only.
    bool m_bTyped = false;

    BOOL CreateTop()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, CRect(10, 10, 210, 110), NULL, 0);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_COMMAND:
            // The low word of wParam is the command id. Returning 0 keeps the command from going
            // on to CWnd.
            m_commands.push_back(LOWORD(wParam));
            return 0;
        case WM_INITMENUPOPUP:
            ++m_nInitPopups;
            break;
        case WM_ENTERIDLE:
            // Tracking a menu blocks the caller until the menu closes, so the keys have to be
            // supplied from inside its message loop. That loop sends this message to the owner
            // when it runs idle, with the menu's window in lParam; MSGF_MENU rules out an idle
            // dialog box.
            if (wParam == MSGF_MENU && !m_bTyped)
            {
                // Set before typing, because the menu can go idle again while the keys are being
                // handled and would get a second batch.
                m_bTyped = true;
                TypeIntoMenu((HWND)lParam, m_keys);
            }
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// One choice in the menu and its outcome. The two expected lists are complete, so an empty one
// means that the window gets no command at all.
struct TrackCase
{
    const char* name;
    std::vector<UINT> keys;
    UINT flags;
    // Whether the target window is passed as the command window; if not, NULL is passed and the
    // owner is to get the command.
    bool commandWindow;
    UINT expectReturn;
    std::vector<UINT> expectOwner;
    std::vector<UINT> expectCommandWnd;
};

class CommandBarsTrack : public testing::TestWithParam<TrackCase>
{
};

TEST_P(CommandBarsTrack, HandsTheChosenCommandToItsWindow)
{
    const TrackCase& c = GetParam();
    CRecordingWnd owner, target;
    ASSERT_TRUE(owner.CreateTop());
    ASSERT_TRUE(target.CreateTop());
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 10010, "預設顯示");
    menu.AppendMenu(MF_STRING, 10011, "單欄顯示");
    owner.m_keys = c.keys;

    // Returns once the typed keys have closed the menu. No messages are pumped afterwards, so the
    // command must have reached its window by then.
    UINT nCmd = CXTPCommandBars::TrackPopupMenu(&menu, c.flags, 40, 40, &owner, NULL,
                                                c.commandWindow ? &target : NULL);
    EXPECT_EQ(nCmd, c.expectReturn);
    EXPECT_EQ(owner.m_commands, c.expectOwner);
    EXPECT_EQ(target.m_commands, c.expectCommandWnd);
    // Holds for each case, including those where the command goes to the other window or nothing
    // is chosen.
    EXPECT_GE(owner.m_nInitPopups, 1);   // the owner prepared the menu
    owner.DestroyWindow();
    target.DestroyWindow();
}

// The first Down selects 10010 and a second one 10011; Return then chooses. With TPM_RETURNCMD the
// id is only returned, even though a command window is given, and Escape returns 0 without any
// command. The case names become part of the test names, so they must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Choices, CommandBarsTrack,
    testing::Values(
        TrackCase{"FirstItemToOwner", {VK_DOWN, VK_RETURN}, TPM_RIGHTBUTTON, false, 10010, {10010}, {}},
        TrackCase{"SecondItemToOwner", {VK_DOWN, VK_DOWN, VK_RETURN}, 0, false, 10011, {10011}, {}},
        TrackCase{"ToTheCommandWindow", {VK_DOWN, VK_RETURN}, 2, true, 10010, {}, {10010}},
        TrackCase{"ReturnedOnly", {VK_DOWN, VK_RETURN}, TPM_RETURNCMD, true, 10010, {}, {}},
        TrackCase{"Escaped", {VK_ESCAPE}, 0, false, 0, {}, {}}),
    [](const testing::TestParamInfo<TrackCase>& info) { return std::string(info.param.name); });

TEST(CommandBarsTrack, NothingWithoutAMenuOrAWindow)
{
    CRecordingWnd owner;
    ASSERT_TRUE(owner.CreateTop());
    // A CMenu object with no menu attached, as opposed to the NULL pointer tried first.
    CMenu empty;
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu((CMenu*)NULL, 0, 0, 0, &owner), 0u);
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(&empty, 0, 0, 0, &owner), 0u);
    // Only the window goes; the object and its record stay readable for the last check.
    owner.DestroyWindow();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, "x");
    CWnd gone;   // no window, and the test program has no main window
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(&menu, 0, 0, 0, &gone), 0u);
    EXPECT_TRUE(owner.m_commands.empty());
}

/////////////////////////////////////////////////////////////////////////////
// Combo control

// A window whose message map takes the execute notification of control 5023.
class CExecuteSink : public CWnd
{
public:
    int m_nExecuted = 0;
    CXTPControl* m_pLast = nullptr;
    // Starts at -2, which is neither an index nor the -1 of an empty selection, so a value that
    // was never set can be recognised.
    int m_nSelAtExecute = -2;
    DWORD_PTR m_dataAtExecute = 0;

protected:
    void OnModeExecute(NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMXTPCONTROL* pNM = reinterpret_cast<NMXTPCONTROL*>(pNMHDR);
        ++m_nExecuted;
        m_pLast = pNM->pControl;
        // Gives NULL for any other kind of control, so the handler can count the notification
        // without assuming a combo.
        CXTPControlComboBox* pCombo = DYNAMIC_DOWNCAST(CXTPControlComboBox, pNM->pControl);
        if (pCombo != nullptr && pCombo->GetCurSel() >= 0)
        {
            // The selection is read during the notification, which shows whether the combo had
            // already taken the new choice when it notified.
            m_nSelAtExecute = pCombo->GetCurSel();
            m_dataAtExecute = pCombo->GetItemData(pCombo->GetCurSel());
        }
        *pResult = 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CExecuteSink, CWnd)
    ON_XTP_EXECUTE(5023, OnModeExecute)
END_MESSAGE_MAP()

class ComboFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sink.CreateEx(0, AfxRegisterWndClass(0), "sink", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 300, 200), NULL, 0));
        m_combo.SetID(5023);
        m_combo.SetOwner(&m_sink);
        const char* names[] = {"報價", "走勢", "技術"};
        // The items get the data 100, 101 and 102, so data can never be mistaken for an index.
        for (int i = 0; i < 3; ++i)
            m_combo.SetItemData(m_combo.AddString(names[i]), 100 + i);
    }
    void TearDown() override
    {
        // The combo's window goes before the sink, its parent. This also runs after tests that
        // created no combo window.
        m_combo.DestroyComboWindow();
        m_sink.DestroyWindow();
    }
    CExecuteSink m_sink;
    CXTPControlComboBox m_combo;
};

TEST_F(ComboFixture, KeepsItemsWithDataAndSelection)
{
    EXPECT_EQ(m_combo.GetType(), xtpControlComboBox);
    EXPECT_EQ(m_combo.GetCount(), 3);
    EXPECT_EQ(m_combo.GetItemData(1), 101u);
    // Index 3 is one past the end. Item data is unsigned, so the error value has to be cast before
    // it is compared.
    EXPECT_EQ(m_combo.GetItemData(3), (DWORD_PTR)CB_ERR);
    EXPECT_EQ(m_combo.GetCurSel(), -1);
    EXPECT_EQ(m_combo.SetCurSel(2), 2);
    EXPECT_EQ(m_combo.GetText(), CString("技術"));
    // The new first item moves the selected one from index 2 to 3.
    EXPECT_EQ(m_combo.InsertString(0, "明細"), 0);
    EXPECT_EQ(m_combo.GetCurSel(), 3);   // the selection stays on its item
    EXPECT_EQ(m_combo.FindStringExact(-1, "走勢"), 2);
    EXPECT_EQ(m_combo.FindStringExact(-1, "無"), CB_ERR);
    // The result is the number of items left, 4 - 1 = 3, which here happens to equal the deleted
    // index.
    EXPECT_EQ(m_combo.DeleteString(3), 3);
    EXPECT_EQ(m_combo.GetCurSel(), -1);  // its item is gone
    EXPECT_EQ(m_combo.SetCurSel(7), CB_ERR);
    EXPECT_EQ(m_combo.GetCurSel(), -1);
    m_combo.ResetContent();
    EXPECT_EQ(m_combo.GetCount(), 0);
    EXPECT_EQ(m_combo.GetLBText(0), CString());
}

TEST_F(ComboFixture, ExecuteReachesTheOwnersMapWithTheChoice)
{
    m_combo.SetCurSel(1);
    // The 1 is what the sink's handler stores in its result, handed back through the notification.
    EXPECT_EQ(m_combo.NotifyExecute(), 1);
    EXPECT_EQ(m_sink.m_nExecuted, 1);
    EXPECT_EQ(m_sink.m_pLast, &m_combo);
    EXPECT_EQ(m_sink.m_dataAtExecute, 101u);

    CXTPControlComboBox other;   // another id: no handler
    other.SetID(5024);
    other.SetOwner(&m_sink);
    // The sink's map has an entry for 5023 only, so 5024 finds no handler and the result stays 0.
    EXPECT_EQ(other.NotifyExecute(), 0);
    EXPECT_EQ(m_sink.m_nExecuted, 1);
}

TEST_F(ComboFixture, TheListWindowMirrorsTheItemsAndReportsTheUsersChoice)
{
    // The items were added before the window exists, so creating it has to copy them into the
    // list.
    ASSERT_TRUE(m_combo.CreateComboWindow(&m_sink, CRect(5, 5, 125, 27)));
    HWND hCombo = m_combo.GetComboHwnd();
    ASSERT_NE(hCombo, (HWND)NULL);
    EXPECT_EQ(::GetDlgCtrlID(hCombo), 5023);
    EXPECT_EQ(::SendMessage(hCombo, CB_GETCOUNT, 0, 0), 3);
    m_combo.SetCurSel(0);
    EXPECT_EQ(::SendMessage(hCombo, CB_GETCURSEL, 0, 0), 0);

    // the user picks the third item: the bar passes the list's end of choice on
    ::SendMessage(hCombo, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL sent by a program raises no notification, so the end of the choice is reported
    // by hand. The combo then reads index 2 from its window, and the handler sees that item's
    // data, 102.
    m_combo.OnSelEndOk();
    EXPECT_EQ(m_combo.GetCurSel(), 2);
    EXPECT_EQ(m_sink.m_nExecuted, 1);
    EXPECT_EQ(m_sink.m_dataAtExecute, 102u);
}

TEST_F(ComboFixture, DropDownStateAndEnabling)
{
    ASSERT_TRUE(m_combo.CreateComboWindow(&m_sink, CRect(5, 5, 125, 27)));
    EXPECT_FALSE(m_combo.GetDroppedState());
    m_combo.ShowDropDown(TRUE);
    EXPECT_TRUE(m_combo.GetDroppedState());
    m_combo.SetEnabled(FALSE);   // disabling closes the list
    EXPECT_FALSE(m_combo.GetDroppedState());
    EXPECT_FALSE(::IsWindowEnabled(m_combo.GetComboHwnd()));
    m_combo.ShowDropDown(TRUE);   // a disabled combo does not open
    EXPECT_FALSE(m_combo.GetDroppedState());

    // a disabled combo does not notify
    ::SendMessage(m_combo.GetComboHwnd(), CB_SETCURSEL, 1, 0);
    // The window's selection has changed, yet the disabled combo must not pass the choice on to
    // the owner.
    m_combo.OnSelEndOk();
    EXPECT_EQ(m_sink.m_nExecuted, 0);
    m_combo.SetEnabled(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(m_combo.GetComboHwnd()));
}

TEST(XTPControl, UpdateUiReachesTheControl)
{
    CXTPControlComboBox combo;
    CXTPControlCmdUI ui;
    // FromUI finds the control through this member, and Enable has to reach the same control.
    ui.m_pControl = &combo;
    ui.m_nID = 5023;
    EXPECT_EQ(CXTPControl::FromUI(&ui), &combo);
    ui.Enable(FALSE);
    EXPECT_FALSE(combo.GetEnabled());
    // A plain CCmdUI carries no control, so the lookup has to give null instead of treating it as
    // the derived type.
    CCmdUI plain;
    EXPECT_EQ(CXTPControl::FromUI(&plain), nullptr);
}

} // namespace
