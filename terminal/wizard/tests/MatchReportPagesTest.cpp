// The alert report kind's pages, opened from a pane frame's menu (8489) over the default pane
// record's settings (restored after), with the account-verification client in process: its
// notifications reach the quote-data manager's window, which passes them to the page.
#include "WizardFixture.h"

#include "MatchReportModeData.h"
#include "MatchReportPages.h"
#include "VerifyQuoteData.h"

#include <commctrl.h>

#include <string>

namespace {

// The tests drive the alert report wizard through its display and account pages and check how
// typed accounts are verified, listed and saved. The fixture swaps in its own quote-data manager
// and starts the verification service on it. An answer arrives through window messages, so a test
// must pump messages before it can see one; until then the request stays pending. Messages shown
// are read at chosen points, which ties each one to the action before it.
const UINT kMatchCommand = ID_PANE_WIZARD_FIRST + 13;
const int kAccount = CAccountVerifyList::IDC_ACCOUNT, kPassword = CAccountVerifyList::IDC_PASSWORD,
          kAdd = CAccountVerifyList::IDC_ADD;

class MatchReportPagesTest : public WizardFixture
{
protected:
    CTestFolder folder{"wizverify"};
    CLoginQuoteDataMgr quotes;
    CQuoteDataMgr* pOldQuotes = nullptr;
    CVerifyService service;
    CMatchReportModeData saved;

    void SetUp() override
    {
        WizardFixture::SetUp();
        app.appMode = 2;
        saved.CopyFrom(*Defaults());
        // The previous manager is kept for TearDown. The swap precedes the service's start, so the
        // service never runs while the old manager is the current one.
        pOldQuotes = SwapQuoteDataMgr(&quotes);
        ASSERT_TRUE(service.Start(quotes, folder, "WizVerify"));
        ASSERT_TRUE(CVerifyService::AddAccount(folder, "0012345"));
    }
    void TearDown() override
    {
        // The service works on the fixture's manager, so it stops before that manager is taken out
        // of use.
        service.Stop();
        SwapQuoteDataMgr(pOldQuotes);
        Defaults()->CopyFrom(saved);
        WizardFixture::TearDown();
    }
    static CMatchReportModeData* Defaults()
    {
        return dynamic_cast<CMatchReportModeData*>(GetDefaultPaneRecord().GetModeData(14));
    }
    // Null if the slot holds another kind of record, so the tests assert mode 14 before they read
    // the result.
    CMatchReportModeData* Frame() { return dynamic_cast<CMatchReportModeData*>(page.m_pPanes[0]->GetModeData(14)); }
    static std::vector<std::string> Rows(HWND hPage)
    {
        std::vector<std::string> rows;
        HWND hList = ::GetDlgItem(hPage, CAccountVerifyList::IDC_LIST);
        for (int i = 0; i < ListView_GetItemCount(hList); ++i)
        {
            char sz[64] = "";
            ListView_GetItemText(hList, i, 0, sz, sizeof(sz));
            rows.push_back(sz);
        }
        return rows;
    }
    // Types an account and password and presses "加入(&A)"; the answer is waited for.
    static void Add(HWND hPage, CAccountVerifyList& list, const char* pszAccount, const char* pszPassword)
    {
        ::SetDlgItemTextA(hPage, kAccount, pszAccount);
        ::SetDlgItemTextA(hPage, kPassword, pszPassword);
        Click(hPage, kAdd);
        // Ends as soon as the list is no longer busy. The limit of 200 rounds turns a missing
        // answer into a failed check instead of an endless wait.
        for (int i = 0; i < 200 && list.IsBusy(); ++i)
            PumpMessages();
    }
    static void Tick(HWND hPage, int nID, bool bOn)
    {
        ::CheckDlgButton(hPage, nID, bOn ? BST_CHECKED : BST_UNCHECKED);
        Click(hPage, nID);
    }
};

// Finishing without an account shows 50270 on the account page; adding while logged out shows
// 57602; "12345" is sent as "0012345" and listed once verified, a second time refused with
// 50272; "慢" stores 3 and no kind of report reads back as both.
TEST_F(MatchReportPagesTest, AccountsAreVerifiedNormalisedAndListedOnceAndTheDisplayIsStored)
{
    // An empty list makes Finish fail for want of an account, whatever the defaults held before.
    CStringArray none;
    Defaults()->SetAccounts(&none);
    Defaults()->SetSpeed(1);
    Lay({0});
    std::vector<CString> noAccount, loggedOut, twice;
    int activeAfterNoAccount = -1;
    std::string sent;
    std::vector<std::string> rows;
    CWizardDriver driver({
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            ASSERT_NE(Page<CMatchReportDisplayPage>(hSheet), nullptr);
            // Item index 2 is saved as 3, one more than the index; the stored 1 set above cannot
            // be mistaken for it.
            Choose(hPage, IDC_WIZ_MATCH_SPEED, 2);
            Tick(hPage, IDC_WIZ_MATCH_STOCKS, false);
            Tick(hPage, IDC_WIZ_MATCH_FUTURES, false);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) { Press(hSheet, PSBTN_FINISH); },
        [&](HWND hSheet) {
            noAccount = Messages();
            activeAfterNoAccount = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            CWizMatchReportAccountPage* pPage = Page<CWizMatchReportAccountPage>(hSheet);
            ASSERT_NE(pPage, nullptr);
            quotes.bLoggedIn = FALSE;
            Add(hPage, pPage->GetAccounts(), "12345", "pw");
            // Read before logging in again, so the message can belong only to the attempt made
            // while logged out.
            loggedOut = Messages();
            quotes.bLoggedIn = TRUE;
            ::SetDlgItemTextA(hPage, kAccount, "12345");
            ::SetDlgItemTextA(hPage, kPassword, "pw");
            // Add() is not used here because it waits for the answer; the request has to be read
            // while it is still out.
            Click(hPage, kAdd);
            // The five typed digits are filled up with zeros to seven: 12345 becomes 0012345, the
            // account the service was given in SetUp.
            sent = pPage->GetAccounts().GetRequest().szAccount;
            for (int i = 0; i < 200 && pPage->GetAccounts().IsBusy(); ++i)
                PumpMessages();
            Add(hPage, pPage->GetAccounts(), "12345", "pw");
            // Covers both attempts since the last read, so the single 50272 also shows that the
            // successful one displayed nothing.
            twice = Messages();
            rows = Rows(hPage);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, kMatchCommand, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(noAccount, std::vector<CString>{LoadResText(50270)});
    EXPECT_EQ(activeAfterNoAccount, 2);
    EXPECT_EQ(loggedOut, std::vector<CString>{LoadResText(57602)});
    EXPECT_EQ(sent, "0012345");
    EXPECT_EQ(twice, std::vector<CString>{LoadResText(50272)});
    EXPECT_EQ(rows, std::vector<std::string>{"0012345"});
    EXPECT_EQ(PLXVerifyGetCount(), 0) << "every request released";
    ASSERT_EQ(page.m_pPanes[0]->m_nMode, 14);
    CStringArray accounts;
    Frame()->GetAccounts(&accounts);
    ASSERT_EQ(accounts.GetSize(), 1);
    EXPECT_EQ(accounts[0], "0012345");
    EXPECT_EQ(Frame()->GetSpeed(), 3);
    CUIntArray kinds;
    Frame()->GetDisTypes(&kinds);
    // Both boxes were unticked, yet the kinds read back are 1 and 2: an empty choice stands for
    // both.
    EXPECT_EQ(std::vector<UINT>(kinds.GetData(), kinds.GetData() + kinds.GetSize()), (std::vector<UINT>{1, 2}));
}

// Escape while a request is out releases it without a message and the wizard stays; Enter then
// starts one request only.
TEST_F(MatchReportPagesTest, EscapeEndsAPendingRequestAndTheWizardStays)
{
    Lay({0});
    bool freedByEscape = false, stillOpen = false, keyTaken = false;
    int starts = -1;
    std::vector<CString> shown;
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            CWizMatchReportAccountPage* pPage = Page<CWizMatchReportAccountPage>(hSheet);
            ASSERT_NE(pPage, nullptr);
            ::SetDlgItemTextA(hPage, kAccount, "12345");
            ::SetDlgItemTextA(hPage, kPassword, "pw");
            // The difference is taken from here, so starts made by earlier tests do not count.
            const int nStarts = PLXVerifyGetStarts();
            Click(hPage, kAdd);
            // Enter in the password field while the request is out starts nothing.
            ::SetFocus(::GetDlgItem(hPage, kPassword));
            MSG enter = {};
            enter.hwnd = ::GetDlgItem(hPage, kPassword);
            enter.message = WM_KEYDOWN;
            enter.wParam = VK_RETURN;
            // The key goes straight to the page without pumping. The answer to the first request
            // therefore cannot arrive in between and make a second start legitimate.
            pPage->PreTranslateMessage(&enter);
            starts = PLXVerifyGetStarts() - nStarts;
            MSG escape = {};
            escape.hwnd = ::GetDlgItem(hPage, kAccount);
            escape.message = WM_KEYDOWN;
            escape.wParam = VK_ESCAPE;
            keyTaken = pPage->PreTranslateMessage(&escape) != FALSE;
            // All three are read before any pumping, so it is Escape and not a late answer that
            // freed the request and enabled the button.
            freedByEscape = !pPage->GetAccounts().IsBusy() && Enabled(hPage, kAdd) && PLXVerifyGetCount() == 0;
            // Gives a late notification the chance to arrive; it must not bring up a message for a
            // request already released.
            PumpMessages();
            shown = Messages();
            stillOpen = ::IsWindow(hSheet) != FALSE;
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, kMatchCommand, 0);
    // No step presses Finish, so the driver has to close the wizard itself, which confirms that
    // Escape did not.
    EXPECT_TRUE(driver.cancelledByDriver);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(keyTaken);
    EXPECT_TRUE(freedByEscape);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(shown.empty());
}

} // namespace
