// The alert report pane's settings sheet run modally and driven through its controls: the form,
// speed, kinds of reports and title of the general page, and the account list with its checks.
#include "AppContext.h"
#include "MatchReportModeSheet.h"
#include "ModeSheetRun.h"
#include "PageTestHost.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "VerifyQuoteData.h"
#include "LogCapture.h"
#include "TestFolder.h"
#include "TestPump.h"

#include <PLXProxyApi.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first row holds ids of the general page, the second ids of the account page. They are looked
// up in the window of one page, so a test has to hold the handle of the right page before it uses
// them.
const int kTable = 1161, kMarquee = 1162, kSpeed = 1241, kShowTitle = 1181, kStocks = 1182, kFutures = 1183;
const int kAccount = 1121, kPassword = 1122, kAdd = 1101, kDelete = 1102, kList = 1201;

// Each test opens a sheet with RunSheet and works its controls from the callback while the sheet
// runs. What the callback sees is copied into locals and, for the greater part, compared after
// RunSheet has returned. The sheet reads its surroundings through two globals, the app context and
// the quote-data manager, and SetUp points both at members of this fixture.
class MatchReportModeSheetTest : public ModeSheetTest
{
protected:
    // Tests switch the login state and the service text here while a sheet is open, and the page's
    // next press of the add button sees the change.
    CLoginQuoteDataMgr quotes;
    CQuoteDataMgr* pOldQuotes = nullptr;
    CPageHostAppContext app;

    void SetUp() override
    {
        ModeSheetTest::SetUp();
        // Mode 2 lets the add button past its mode check; mode 4 is the one a test uses to be
        // refused.
        app.appMode = 2;
        SetAppContext(&app);
        // The former manager is kept because quotes dies with the fixture, and the global must not
        // go on pointing at it.
        pOldQuotes = SwapQuoteDataMgr(&quotes);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while quotes and app still exist.
        SwapQuoteDataMgr(pOldQuotes);
        SetAppContext(NULL);
        ModeSheetTest::TearDown();
    }
    // Hands the accounts over exactly as given, unsorted and with empty ones, so that a test can
    // see what the page itself does with them.
    static void SetAccounts(CMatchReportModeData& d, std::vector<const char*> accounts)
    {
        CStringArray arr;
        for (const char* p : accounts)
            arr.Add(p);
        d.SetAccounts(&arr);
    }
    // Copied into a vector so that one EXPECT_EQ compares number, order and text together, and
    // prints both lists when they differ.
    static std::vector<std::string> Accounts(CMatchReportModeData& d)
    {
        CStringArray arr;
        d.GetAccounts(&arr);
        std::vector<std::string> out;
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            out.push_back((LPCSTR)arr[i]);
        return out;
    }
    // The kinds as the data object reports them: 1 stands for the stocks box and 2 for the futures
    // box.
    static std::vector<UINT> Types(CMatchReportModeData& d)
    {
        CUIntArray arr;
        d.GetDisTypes(&arr);
        std::vector<UINT> out;
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            out.push_back(arr[i]);
        return out;
    }
    // The first column from top to bottom, read from the control and not from the page's data, so
    // the order is the one on screen.
    static std::vector<std::string> Rows(HWND hPage)
    {
        std::vector<std::string> rows;
        HWND hList = ::GetDlgItem(hPage, kList);
        const int n = ListView_GetItemCount(hList);
        for (int i = 0; i < n; ++i)
        {
            // Set empty for each row, so a failed read gives an empty text and not the row before.
            // Texts over 63 characters would be cut.
            char sz[64] = "";
            ListView_GetItemText(hList, i, 0, sz, sizeof(sz));
            rows.push_back(sz);
        }
        return rows;
    }
    // The account page shown; its window into h.
    static CMatchReportAccountPage* ShowAccounts(CMatchReportModeSheet& sheet, HWND& h)
    {
        // Page 1 is the account page. It has to be active before Page is asked for its window,
        // since the call after it would otherwise give the general page. The pointer returned
        // belongs to the sheet and is of use while the sheet is open.
        sheet.SetActivePage(1);
        PumpMessages();
        h = Page(sheet);
        return (CMatchReportAccountPage*)sheet.GetActivePage();
    }
    static void Type(HWND h, const char* pszAccount, const char* pszPassword)
    {
        ::SetDlgItemTextA(h, kAccount, pszAccount);
        ::SetDlgItemTextA(h, kPassword, pszPassword);
    }
    static void Select(HWND hPage, int nRow)
    {
        HWND hList = ::GetDlgItem(hPage, kList);
        // The state is given twice, as value and as mask: the mask names the bits to change and
        // the value sets them.
        ListView_SetItemState(hList, nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        PumpMessages();
    }
};

} // namespace

TEST_F(MatchReportModeSheetTest, TheGeneralPageShowsAndStoresFormSpeedKindsAndTitle)
{
    CMatchReportModeSheet sheet(NULL);
    // A reference to the sheet's own data: what is set before RunSheet is what the pages load, and
    // what is read afterwards is what OK has stored.
    CMatchReportModeData& d = sheet.GetData();
    d.SetShowType(1);
    // The stored speed counts from 1 and the combo box from 0: a stored 1 shows as entry 0, and
    // choosing entry 2 further down is stored as 3.
    d.SetSpeed(1);
    d.SetShowTitle(0);
    CUIntArray futures;
    futures.Add(2);
    d.SetDisTypes(&futures);
    SetAccounts(d, {"0012345"});
    // Each local starts with the opposite of the value expected, or one that cannot occur, so the
    // test fails if the callback never runs.
    bool bMarquee = false, bTable = true, bSpeedOn = false, bTitle = true, bStocks = true, bFutures = false;
    int nSpeed = -1, nSpeedCount = 0;
    bool bSpeedOffAfterTable = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        bMarquee = Ticked(h, kMarquee);
        bTable = Ticked(h, kTable);
        bSpeedOn = Enabled(h, kSpeed);
        nSpeed = ComboSel(h, kSpeed);
        nSpeedCount = (int)::SendDlgItemMessageA(h, kSpeed, CB_GETCOUNT, 0, 0);
        bTitle = Ticked(h, kShowTitle);
        bStocks = Ticked(h, kStocks);
        bFutures = Ticked(h, kFutures);
        // The table form: the speed list off; the slow speed, both kinds and the title.
        Click(h, kTable);
        bSpeedOffAfterTable = !Enabled(h, kSpeed) && Ticked(h, kTable) && !Ticked(h, kMarquee);
        // The list is disabled by now, yet its choice is still set by message and stored: the
        // speed is kept even when the table form, which does not offer it, is saved.
        Choose(h, kSpeed, 2, true);
        ::CheckDlgButton(h, kStocks, BST_CHECKED);
        ::CheckDlgButton(h, kShowTitle, BST_CHECKED);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_TRUE(bMarquee);
    EXPECT_FALSE(bTable);
    EXPECT_TRUE(bSpeedOn);
    EXPECT_EQ(0, nSpeed);
    EXPECT_EQ(3, nSpeedCount);
    EXPECT_FALSE(bTitle);
    EXPECT_FALSE(bStocks);
    EXPECT_TRUE(bFutures);
    EXPECT_TRUE(bSpeedOffAfterTable);
    // Form 0 is the table and 1 the marquee, so the click on the table button has replaced the 1
    // set at the start.
    EXPECT_EQ(0, d.GetShowType());
    EXPECT_EQ(3, d.GetSpeed());
    EXPECT_EQ(1, d.GetShowTitle());
    EXPECT_EQ((std::vector<UINT>{1, 2}), Types(d));
}

TEST_F(MatchReportModeSheetTest, NoKindTickedStoresAnEmptyListThatReadsAsBoth)
{
    CMatchReportModeSheet sheet(NULL);
    CMatchReportModeData& d = sheet.GetData();
    // One account is given so that the refusal of an empty account list plays no part here.
    SetAccounts(d, {"0012345"});
    // A form other than 0 or 1 leaves both buttons clear; saved as the table.
    d.SetShowType(5);
    bool bNeither = false;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        bNeither = !Ticked(h, kTable) && !Ticked(h, kMarquee);
        ::CheckDlgButton(h, kStocks, BST_UNCHECKED);
        ::CheckDlgButton(h, kFutures, BST_UNCHECKED);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_TRUE(bNeither);
    EXPECT_EQ(0, d.GetShowType());
    // Read back, no box ticked looks the same as both ticked: the general page test gets this same
    // list after ticking the two.
    EXPECT_EQ((std::vector<UINT>{1, 2}), Types(d));
}

TEST_F(MatchReportModeSheetTest, TheAccountPageListsInOrderDeletesAndRefusesAnEmptyList)
{
    CMatchReportModeSheet sheet(NULL);
    CMatchReportModeData& d = sheet.GetData();
    // Out of order and with one empty text. The page is expected to show three sorted rows, while
    // the data keeps all four entries as long as OK has not gone through.
    SetAccounts(d, {"0067890", "", "0012345", "0099999"});
    std::vector<std::string> shown, afterMiddle, afterLast;
    bool bDeleteOffAtStart = false, bDeleteOnWithRow = false, bDeleteOffEmpty = false, bStays = false;
    std::vector<std::string> messages;
    RunSheet(sheet, [&] {
        HWND h = NULL;
        ShowAccounts(sheet, h);
        shown = Rows(h);
        bDeleteOffAtStart = !Enabled(h, kDelete);
        // Row 1 of the sorted list is 0067890. Deleting it leaves 0012345 and 0099999, and index 1
        // is now 0099999, which the next press deletes without a new selection. The choice then
        // falls back to row 0, and the third press empties the list.
        Select(h, 1);
        bDeleteOnWithRow = Enabled(h, kDelete);
        Click(h, kDelete);
        afterMiddle = Rows(h);
        // The row at the deleted index is chosen next; after the last, the new last.
        Click(h, kDelete);
        afterLast = Rows(h);
        Click(h, kDelete);
        bDeleteOffEmpty = Rows(h).empty() && !Enabled(h, kDelete);
        // Pressed with no rows left. The messages are fetched after it, so that the one OK raises
        // is among them.
        bStays = PressOKStaysOpen(sheet);
        messages = Messages();
    });
    EXPECT_EQ((std::vector<std::string>{"0012345", "0067890", "0099999"}), shown);
    EXPECT_TRUE(bDeleteOffAtStart);
    EXPECT_TRUE(bDeleteOnWithRow);
    EXPECT_EQ((std::vector<std::string>{"0012345", "0099999"}), afterMiddle);
    EXPECT_EQ((std::vector<std::string>{"0012345"}), afterLast);
    EXPECT_TRUE(bDeleteOffEmpty);
    EXPECT_TRUE(bStays);
    CString str;
    str.LoadString(50270);
    // Comparing the whole list also shows that none of the three deletions raised a message.
    EXPECT_EQ((std::vector<std::string>{(LPCSTR)str}), messages);
    // Cancelled: the copy keeps its accounts.
    EXPECT_EQ(4u, Accounts(d).size());
}

TEST_F(MatchReportModeSheetTest, AddingChecksTheLoginTheModeAndTheAccount)
{
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0012345"});
    std::vector<std::string> messages;
    std::string strWritten;
    bool bDuplicate = true, bNew = false;
    std::vector<std::string> rows;
    RunSheet(sheet, [&] {
        HWND h = NULL;
        CMatchReportAccountPage* pPage = ShowAccounts(sheet, h);
        // One condition is broken at a time and put right before the next press, so each of the
        // three presses is stopped by a different check: login, mode, then the empty account.
        quotes.bLoggedIn = FALSE;
        Click(h, kAdd);
        quotes.bLoggedIn = TRUE;
        app.appMode = 4;
        Click(h, kAdd);
        app.appMode = 2;
        ::SetDlgItemTextA(h, kAccount, "");
        Click(h, kAdd);
        ::SetDlgItemTextA(h, kAccount, "98");
        ::SetDlgItemTextA(h, kPassword, "pw");
        CString strAccount;
        // Called directly because this fixture starts no verification client for the button to
        // use. It fills 98 up to seven digits, writes 0000098 back into the field and returns the
        // same text for the row.
        pPage->PrepareAdd(strAccount);
        strWritten = Text(h, kAccount);
        // This account is in the list from the start, so it is refused, with the fourth message
        // expected below.
        bDuplicate = pPage->AddAccountRow("0012345") != FALSE;
        bNew = pPage->AddAccountRow(strAccount) != FALSE;
        rows = Rows(h);
        messages = Messages();
    });
    std::vector<std::string> expected;
    // In the order the refusals happen: not logged in, wrong mode, no account, account already
    // listed. As the whole list is compared, the accepted account must have raised nothing.
    for (UINT n : {57602u, 57603u, 57605u, 50272u})
    {
        CString str;
        str.LoadString(n);
        expected.push_back((LPCSTR)str);
    }
    EXPECT_EQ(expected, messages);
    EXPECT_EQ("0000098", strWritten);
    EXPECT_FALSE(bDuplicate);
    EXPECT_TRUE(bNew);
    EXPECT_EQ((std::vector<std::string>{"0000098", "0012345"}), rows);
}

TEST_F(MatchReportModeSheetTest, TheAccountsOfTheListAreStoredWithOK)
{
    CMatchReportModeSheet sheet(NULL);
    CMatchReportModeData& d = sheet.GetData();
    SetAccounts(d, {"0067890", "0012345"});
    RunSheet(sheet, [&] {
        HWND h = NULL;
        // The row goes straight into the list without asking a service, since this test is about
        // what OK does with the list.
        ShowAccounts(sheet, h)->AddAccountRow("0000001");
        sheet.PressButton(PSBTN_OK);
    });
    // Stored in the sorted order of the rows, not in the order the accounts were given or added.
    EXPECT_EQ((std::vector<std::string>{"0000001", "0012345", "0067890"}), Accounts(d));
}

TEST_F(MatchReportModeSheetTest, BothPagesPaintTheirSeparators)
{
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0012345"});
    RunSheet(sheet, [&] {
        // Both pages have a separator 1141, so the second check means something only once the
        // other page is active and its window is the one passed.
        ExpectSeparatorsPainted(Page(sheet), {1141, 1142});
        sheet.SetActivePage(1);
        PumpMessages();
        ExpectSeparatorsPainted(Page(sheet), {1141});
    });
}

namespace {

// The account page of a sheet with the account-verification client in process: its
// notifications reach the quote-data manager's window, which passes them to the page.
class MatchReportVerifyTest : public MatchReportModeSheetTest
{
protected:
    // Declared before the service, which is started on it, so that it is destroyed after the
    // service.
    CTestFolder folder{"mrverify"};
    CVerifyService service;

    void SetUp() override
    {
        // Has to come first: it installs quotes as the manager before the client is started with
        // it.
        MatchReportModeSheetTest::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, while TearDown still does.
        ASSERT_TRUE(service.Start(quotes, folder, "MrVerify"));
        // Tests get this account accepted with "pw"; 0000456 needs the password given here,
        // "secret".
        ASSERT_TRUE(CVerifyService::AddAccount(folder, "0000123"));
        ASSERT_TRUE(CVerifyService::AddAccount(folder, "0000456", "secret"));
    }
    void TearDown() override
    {
        // The client is stopped while quotes is still installed, because its notifications are
        // sent to the window of quotes.
        service.Stop();
        MatchReportModeSheetTest::TearDown();
    }
    // Types an account and password and presses "加入(&A)"; the notification is waited for.
    static void Add(HWND h, CMatchReportAccountPage* pPage, const char* pszAccount, const char* pszPassword)
    {
        Type(h, pszAccount, pszPassword);
        Click(h, kAdd);
        // The limit of 200 rounds keeps a missing answer from hanging the test; the page then
        // simply stays busy and the checks fail. If nothing was sent, the page is not busy and the
        // loop ends at once.
        for (int i = 0; i < 200 && pPage->IsBusy(); ++i)
            PumpMessages();
    }
};

} // namespace

TEST_F(MatchReportVerifyTest, AnAccountTheServiceAcceptsIsListedAndTheFieldsEmptied)
{
    CLogCapture log(folder);
    // Information lines (level 8) written for this test.
    OVLogInit(folder.Path().c_str(), 60, 8);
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0099999"});
    bool bBusyAfterClick = false, bLocked = false, bFreed = false;
    PLXParamVerify sent = {};
    std::vector<std::string> rows;
    std::string strAccount = "x", strPassword = "x";
    int nHeld = -1;
    // The counter is compared with its value before the sheet ran, so starts made earlier do not
    // matter.
    const int nStarts = PLXVerifyGetStarts();
    RunSheet(sheet, [&] {
        HWND h = NULL;
        CMatchReportAccountPage* pPage = ShowAccounts(sheet, h);
        Type(h, "123", "pw");
        Click(h, kAdd);
        // The answer arrives as a posted message, so until messages are pumped the request is sure
        // to be open and the locked state can be looked at.
        bBusyAfterClick = pPage->IsBusy() != FALSE;
        bLocked = !Enabled(h, kAdd) && !Enabled(h, kDelete);
        sent = pPage->GetRequest();
        // A second press while the first is open sends nothing.
        Click(h, kAdd);
        for (int i = 0; i < 200 && pPage->IsBusy(); ++i)
            PumpMessages();
        bFreed = !pPage->IsBusy() && Enabled(h, kAdd);
        rows = Rows(h);
        strAccount = Text(h, kAccount);
        strPassword = Text(h, kPassword);
        // Read before the sheet closes, to show that the answer itself released the request and
        // not the end of the page.
        nHeld = PLXVerifyGetCount();
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_TRUE(bBusyAfterClick);
    EXPECT_TRUE(bLocked);
    EXPECT_STREQ("SVC", sent.szServer);
    EXPECT_STREQ("SV", sent.szServerRecord);
    // The typed 123 goes out filled up to seven digits.
    EXPECT_STREQ("0000123", sent.szAccount);
    EXPECT_STREQ("pw", sent.szPassword);
    EXPECT_EQ(nStarts + 1, PLXVerifyGetStarts()) << "one request for two presses";
    EXPECT_TRUE(bFreed);
    EXPECT_EQ((std::vector<std::string>{"0000123", "0099999"}), rows);
    EXPECT_EQ("", strAccount);
    EXPECT_EQ("", strPassword);
    EXPECT_EQ(0, nHeld) << "the request released";
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ((std::vector<std::string>{"0000123", "0099999"}), Accounts(sheet.GetData()));
    // Taken before the log is set back to level 7.
    const std::string strLog = log.Text();
    OVLogInit(folder.Path().c_str(), 60, 7);
    size_t nAt = 0;
    for (const char* pszLine : {"Send Add account Message to Server", "LockButton", "Get Server Notify", "Enable Button"})
    {
        // Each search starts where the last text was found, so the four must appear in this order.
        // After a miss the position is npos, and the texts that follow fail too.
        nAt = strLog.find(pszLine, nAt);
        EXPECT_NE(std::string::npos, nAt) << pszLine;
    }
}

TEST_F(MatchReportVerifyTest, EveryRefusalShowsItsMessageAndAddsNothing)
{
    // A transport status, or the code of the account typed (0000009-0000011 answer 9-11).
    struct Case { int nStatus; const char* pszAccount; const char* pszPassword; UINT nMessage; } cases[] = {
        {1, "123", "pw", 50274}, {2, "123", "pw", 50308}, {9, "123", "pw", 50308}, {3, "123", "pw", 57607},
        {4, "123", "pw", 57606}, {5, "123", "pw", 50304}, {0, "777", "pw", 50300}, {0, "456", "wrong", 50301},
        {0, "9", "pw", 50302}, {0, "10", "pw", 57604}, {0, "11", "pw", 50303}, {0, "12", "pw", 0},
        {6, "123", "pw", 0},
    };
    // Gives this account the answer code 12. The page has no message for that code, nor for
    // transport status 6: both are expected to unlock it silently and add nothing.
    PLXVerifySetAccount("0000012", "pw", 12);
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0099999"});
    std::vector<std::vector<std::string>> shown;
    std::vector<bool> freed;
    std::vector<size_t> rowCounts;
    RunSheet(sheet, [&] {
        HWND h = NULL;
        CMatchReportAccountPage* pPage = ShowAccounts(sheet, h);
        for (const Case& c : cases)
        {
            // Cleared for each case, so that what is collected belongs to this case alone.
            ovClearMessageLog();
            // With status 0 nothing is queued and the account's own code decides. The two kinds of
            // code are read apart: transport status 9 shows 50308, while account 9, whose code is
            // also 9, shows 50302.
            if (c.nStatus != 0)
                PLXVerifyQueueStatus(c.nStatus);
            Add(h, pPage, c.pszAccount, c.pszPassword);
            shown.push_back(Messages());
            freed.push_back(!pPage->IsBusy() && Enabled(h, kAdd) && PLXVerifyGetCount() == 0);
            // The one row is the account listed before the sheet opened.
            rowCounts.push_back(Rows(h).size());
        }
    });
    // Makes sure that the callback got through all the cases, since the loop below runs over the
    // results and would pass with none.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << cases[i].nStatus << "/" << cases[i].pszAccount);
        std::vector<std::string> expected;
        if (cases[i].nMessage != 0)
        {
            CString str;
            str.LoadString(cases[i].nMessage);
            expected.push_back((LPCSTR)str);
        }
        EXPECT_EQ(expected, shown[i]);
        EXPECT_TRUE(freed[i]);
        EXPECT_EQ(1u, rowCounts[i]);
    }
}

TEST_F(MatchReportVerifyTest, TheFolderDecidesAndAnAcceptedDuplicateIsRefused)
{
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0000123"});
    std::vector<std::vector<std::string>> shown;
    std::vector<std::string> rows;
    RunSheet(sheet, [&] {
        HWND h = NULL;
        CMatchReportAccountPage* pPage = ShowAccounts(sheet, h);
        // The order matters for the final rows: two refusals by the service, then 0000456 accepted
        // and listed, then 0000123, which the service accepts but the list already holds.
        for (const auto& typed : std::vector<std::pair<const char*, const char*>>{
                 {"777", "pw"}, {"456", "wrong"}, {"456", "secret"}, {"123", "pw"}})
        {
            ovClearMessageLog();
            Add(h, pPage, typed.first, typed.second);
            shown.push_back(Messages());
        }
        rows = Rows(h);
    });
    // Gives a list of one text, so that comparing it with the messages of a case also proves there
    // was just one.
    auto text = [](UINT n) {
        CString str;
        str.LoadString(n);
        return std::vector<std::string>{(LPCSTR)str};
    };
    ASSERT_EQ(4u, shown.size());
    EXPECT_EQ(text(50300), shown[0]) << "no such account";
    EXPECT_EQ(text(50301), shown[1]) << "wrong password";
    EXPECT_TRUE(shown[2].empty());
    EXPECT_EQ(text(50272), shown[3]) << "listed already";
    EXPECT_EQ((std::vector<std::string>{"0000123", "0000456"}), rows);
}

TEST_F(MatchReportVerifyTest, EscapeEndsTheRequestAndItsLateAnswerAndOthersAreIgnored)
{
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0099999"});
    bool bBusyAfterOther = false, bFreedByEscape = false, bStillOpen = false;
    std::vector<std::string> rows;
    RunSheet(sheet, [&] {
        HWND h = NULL;
        CMatchReportAccountPage* pPage = ShowAccounts(sheet, h);
        Type(h, "123", "pw");
        Click(h, kAdd);
        // Taken while the request is open. One more than this serves below as the handle of some
        // other request. SendMessage passes it to the window at once, ahead of the own
        // notification, which is still waiting in the queue.
        const unsigned long hRequest = pPage->GetRequestHandle();
        // Another request's notification, sent before the own one is delivered.
        quotes.SendMessage(PLX_NOTIFY_MESSAGE, 0, (LPARAM)(hRequest + 1));
        bBusyAfterOther = pPage->IsBusy() != FALSE;
        // The key is handed to PreTranslateMessage directly and not posted, because pumping would
        // deliver the waiting notification first. The TRUE it returns means the key is used up, so
        // it does not go on to close the sheet.
        MSG msg = {};
        msg.hwnd = ::GetDlgItem(h, kAccount);
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_ESCAPE;
        EXPECT_TRUE(pPage->PreTranslateMessage(&msg));
        bFreedByEscape = !pPage->IsBusy() && Enabled(h, kAdd) && PLXVerifyGetCount() == 0;
        // The own notification, posted at the start, arrives late: ignored.
        PumpMessages();
        rows = Rows(h);
        bStillOpen = SheetIsOpen(sheet);
    });
    EXPECT_TRUE(bBusyAfterOther);
    EXPECT_TRUE(bFreedByEscape);
    EXPECT_TRUE(bStillOpen) << "Escape during a request does not close the sheet";
    EXPECT_EQ((std::vector<std::string>{"0099999"}), rows);
}

TEST_F(MatchReportVerifyTest, AServiceTextLongerThanItsFieldIsRefusedAndNothingSent)
{
    // Set before the sheet runs, because the record is filled from it when the add button is
    // pressed. The 15 characters do not fit, and the page refuses the whole text instead of
    // cutting it.
    quotes.pszService = "SERVICE-TEXT-12";
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0099999"});
    const int nStarts = PLXVerifyGetStarts();
    bool bBusy = true;
    RunSheet(sheet, [&] {
        HWND h = NULL;
        CMatchReportAccountPage* pPage = ShowAccounts(sheet, h);
        ::SetDlgItemTextA(h, kAccount, "123");
        Click(h, kAdd);
        bBusy = pPage->IsBusy() != FALSE;
    });
    EXPECT_FALSE(bBusy);
    EXPECT_EQ(nStarts, PLXVerifyGetStarts());
    CString str;
    str.LoadString(57606);
    EXPECT_EQ((std::vector<std::string>{(LPCSTR)str}), Messages());
}

// The add and delete buttons are icon buttons of bitmap 55, the image left of the caption.
TEST_F(MatchReportModeSheetTest, TheAddAndDeleteButtonsAreIconButtonsWithTheirCaptions)
{
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0012345"});
    int nIcons = 0;
    std::vector<std::string> captions;
    RunSheet(sheet, [&] {
        HWND h = NULL;
        ShowAccounts(sheet, h);
        for (int nID : {kAdd, kDelete})
        {
            // FromHandlePermanent finds a window object already attached to the handle and makes
            // no temporary one, so the cast succeeds just when the page has put its own button
            // class on the control.
            COVIconButton* pButton = dynamic_cast<COVIconButton*>(CWnd::FromHandlePermanent(::GetDlgItem(h, nID)));
            if (pButton != NULL && pButton->IsImageLeft() && pButton->IsTextShown())
                ++nIcons;
            captions.push_back(Text(h, nID));
        }
    });
    EXPECT_EQ(2, nIcons);
    EXPECT_EQ((std::vector<std::string>{"加入(&A)", "刪除(&D)"}), captions);
}

// The account listed is the one that was sent, normalised, even when the field was edited while
// the request was open.
TEST_F(MatchReportVerifyTest, TheAccountListedIsTheOneSentNotTheFieldsLaterText)
{
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0099999"});
    std::vector<std::string> rows;
    std::string strPending;
    RunSheet(sheet, [&] {
        HWND h = NULL;
        CMatchReportAccountPage* pPage = ShowAccounts(sheet, h);
        Type(h, "123", "pw");
        Click(h, kAdd);
        // The normalised account is held apart from the field. The field is then changed to 777,
        // which the service does not know, and the row must still come from this text.
        strPending = (LPCSTR)pPage->GetPendingAccount();
        ::SetDlgItemTextA(h, kAccount, "777");
        for (int i = 0; i < 200 && pPage->IsBusy(); ++i)
            PumpMessages();
        rows = Rows(h);
    });
    EXPECT_EQ("0000123", strPending);
    EXPECT_EQ((std::vector<std::string>{"0000123", "0099999"}), rows);
    EXPECT_TRUE(Messages().empty());
}

// Texts that are not a plain non-zero number go out as typed; logged out, nothing is sent.
TEST_F(MatchReportVerifyTest, OtherTextsAreSentUnchangedAndLoggedOutNothingIsSent)
{
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0099999"});
    std::vector<std::string> sent;
    int nStartsLoggedOut = -1;
    std::vector<std::string> loggedOut;
    RunSheet(sheet, [&] {
        HWND h = NULL;
        CMatchReportAccountPage* pPage = ShowAccounts(sheet, h);
        // Neither is filled up to seven digits as 123 would be: the first is zero, the second has
        // a letter.
        for (const char* psz : {"000", "12a"})
        {
            Add(h, pPage, psz, "pw");
            // The record can still be read after the answer has ended the request.
            sent.push_back(pPage->GetRequest().szAccount);
        }
        quotes.bLoggedIn = FALSE;
        // Drops whatever the two adds above reported, so that the logged-out press is judged by
        // its own message.
        ovClearMessageLog();
        const int nStarts = PLXVerifyGetStarts();
        Type(h, "123", "pw");
        Click(h, kAdd);
        nStartsLoggedOut = PLXVerifyGetStarts() - nStarts;
        loggedOut = Messages();
        quotes.bLoggedIn = TRUE;
    });
    EXPECT_EQ((std::vector<std::string>{"000", "12a"}), sent);
    EXPECT_EQ(0, nStartsLoggedOut);
    CString str;
    str.LoadString(57602);
    EXPECT_EQ((std::vector<std::string>{(LPCSTR)str}), loggedOut);
}

// A notification of another request only writes its log line; status 3's message keeps its
// leading blank.
TEST_F(MatchReportVerifyTest, AnotherRequestsNotificationOnlyWritesTheLogLine)
{
    CLogCapture log(folder);
    OVLogInit(folder.Path().c_str(), 60, 8);
    CMatchReportModeSheet sheet(NULL);
    SetAccounts(sheet.GetData(), {"0099999"});
    std::string strBefore, strAfter;
    bool bStillLocked = false;
    std::vector<std::string> shown, rows;
    RunSheet(sheet, [&] {
        HWND h = NULL;
        CMatchReportAccountPage* pPage = ShowAccounts(sheet, h);
        // Queued for the request about to start; its message is due when the own notification is
        // pumped, after the foreign one has been dealt with.
        PLXVerifyQueueStatus(3);
        Type(h, "123", "pw");
        Click(h, kAdd);
        // Nothing has been pumped yet, so the log cannot hold a notification line; the one found
        // in the next reading comes from the foreign notification.
        strBefore = log.Text();
        quotes.SendMessage(PLX_NOTIFY_MESSAGE, 0, (LPARAM)(pPage->GetRequestHandle() + 1));
        strAfter = log.Text();
        bStillLocked = pPage->IsBusy() && !Enabled(h, kAdd) && !Enabled(h, kDelete) && Messages().empty();
        rows = Rows(h);
        for (int i = 0; i < 200 && pPage->IsBusy(); ++i)
            PumpMessages();
        shown = Messages();
    });
    OVLogInit(folder.Path().c_str(), 60, 7);
    EXPECT_EQ(std::string::npos, strBefore.find("Get Server Notify"));
    EXPECT_NE(std::string::npos, strAfter.find("Get Server Notify"));
    // This line belongs to the end of a request, and the foreign notification must not end the one
    // that is open.
    EXPECT_EQ(std::string::npos, strAfter.find("Enable Button"));
    EXPECT_TRUE(bStillLocked);
    EXPECT_EQ((std::vector<std::string>{"0099999"}), rows);
    // Must be fatal, as the next lines index the first message.
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(' ', shown[0][0]);
    CString str;
    str.LoadString(57607);
    EXPECT_EQ((LPCSTR)str, shown[0]);
}

// A request still open when the sheet closes is released with the page's window; one the
// client could not start, or a text its field cannot hold whole, locks nothing and holds nothing.
TEST_F(MatchReportVerifyTest, NoRequestOutlivesThePageOrLocksItWhenItCannotBeSent)
{
    {
        CMatchReportModeSheet sheet(NULL);
        SetAccounts(sheet.GetData(), {"0099999"});
        int nHeldOpen = 0;
        RunSheet(sheet, [&] {
            HWND h = NULL;
            ShowAccounts(sheet, h);
            Type(h, "123", "pw");
            Click(h, kAdd);
            // No messages are pumped between the press and Cancel, so the answer has not been
            // handled and the request is still held when the sheet closes.
            nHeldOpen = PLXVerifyGetCount();
            sheet.PressButton(PSBTN_CANCEL);
        });
        // Gives a notification still in the queue the chance to arrive now that the page is gone.
        PumpMessages();
        EXPECT_EQ(1, nHeldOpen);
        EXPECT_EQ(0, PLXVerifyGetCount()) << "released with the page";
    }
    // A start refused by the client (50274), a password of six double-byte characters (57606).
    struct Case { int nQueued; const char* pszPassword; UINT nMessage; } cases[] = {
        {-1, "pw", 50274}, {0, "\xB1\x4B\xBD\x58\xB1\x4B\xBD\x58\xB1\x4B\xBD\x58", 57606},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nMessage);
        CMatchReportModeSheet sheet(NULL);
        SetAccounts(sheet.GetData(), {"0099999"});
        bool bFree = false;
        int nHeld = -1;
        std::string strSentAccount = "x";
        // The messages are read after the sheet has closed, so those of the case before have to go
        // first.
        ovClearMessageLog();
        RunSheet(sheet, [&] {
            HWND h = NULL;
            CMatchReportAccountPage* pPage = ShowAccounts(sheet, h);
            if (c.nQueued != 0)
                PLXVerifyQueueStatus(c.nQueued);
            Type(h, "123", c.pszPassword);
            Click(h, kAdd);
            // Looked at straight after the press, without pumping: no request was opened, so there
            // is no answer to wait for.
            bFree = !pPage->IsBusy() && Enabled(h, kAdd);
            nHeld = PLXVerifyGetCount();
            strSentAccount = pPage->GetRequest().szAccount;
        });
        EXPECT_TRUE(bFree);
        EXPECT_EQ(0, nHeld);
        // Limited to the text that does not fit, where the account had a valid value and must
        // still not be left behind in the record.
        if (c.nQueued == 0)
            EXPECT_EQ("", strSentAccount) << "no part of a refused record is kept";
        CString str;
        str.LoadString(c.nMessage);
        EXPECT_EQ((std::vector<std::string>{(LPCSTR)str}), Messages());
    }
}
