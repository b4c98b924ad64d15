// The user web-page kind's page, opened from a pane frame's menu (8488) over the default pane
// record's settings (restored after), driven as the user does.
#include "WizardFixture.h"

#include "UserPaneModeData.h"
#include "UserPanePages.h"

namespace {

const UINT kUserCommand = ID_PANE_WIZARD_FIRST + 12;

class UserPanePageTest : public WizardFixture
{
protected:
    CUserPaneModeData saved;

    void SetUp() override
    {
        WizardFixture::SetUp();
        saved.CopyFrom(*Defaults());
    }
    void TearDown() override
    {
        Defaults()->CopyFrom(saved);
        WizardFixture::TearDown();
    }
    static CUserPaneModeData* Defaults()
    {
        return dynamic_cast<CUserPaneModeData*>(GetDefaultPaneRecord().GetModeData(13));
    }
};

// Finish is offered at once, Next hidden with Back in its place; an emptied address is saved
// empty, with the scroll bars as ticked.
TEST_F(UserPanePageTest, FinishIsOfferedAtOnceAndAnEmptyAddressIsSavedAsTyped)
{
    Defaults()->SetLinkAddr("http://example.test/");
    Defaults()->SetShowScroll(1);
    Lay({0});
    CString shown;
    bool finishOn = false, nextShown = true, backInNextsPlace = false;
    CWizardDriver driver({
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            ASSERT_NE(Page<CUserPanePage>(hSheet), nullptr);
            shown = Text(hPage, IDC_WIZ_USER_ADDRESS);
            finishOn = ::IsWindowEnabled(::GetDlgItem(hSheet, ID_WIZFINISH)) != FALSE;
            nextShown = ::IsWindowVisible(::GetDlgItem(hSheet, ID_WIZNEXT)) != FALSE;
            RECT rcNext, rcBack;
            ::GetWindowRect(::GetDlgItem(hSheet, ID_WIZNEXT), &rcNext);
            ::GetWindowRect(::GetDlgItem(hSheet, ID_WIZBACK), &rcBack);
            backInNextsPlace = rcNext.left == rcBack.left;
            ::SetDlgItemTextA(hPage, IDC_WIZ_USER_ADDRESS, "");
            ::CheckDlgButton(hPage, IDC_WIZ_USER_SCROLL, BST_UNCHECKED);
            Click(hPage, IDC_WIZ_USER_SCROLL);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, kUserCommand, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(shown, "http://example.test/");
    EXPECT_TRUE(finishOn);
    EXPECT_FALSE(nextShown);
    EXPECT_TRUE(backInNextsPlace);
    ASSERT_EQ(page.m_pPanes[0]->m_nMode, 13);
    CUserPaneModeData* pUser = dynamic_cast<CUserPaneModeData*>(page.m_pPanes[0]->GetModeData(13));
    EXPECT_EQ(pUser->GetLinkAddr(), "");
    EXPECT_EQ(pUser->GetShowScroll(), 0);
}

} // namespace
