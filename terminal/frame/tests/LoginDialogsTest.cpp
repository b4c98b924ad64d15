// The login dialog's checks and server rotation, and the change-password dialog's checks, driven
// through their messages with the boxes answered and recorded.
#include <gtest/gtest.h>

#include <OvsRecords.h>
#include <ovCommon.h>

#include "ChangePwdDlg.h"
#include "LoginDlg.h"
#include "MgrOvs.h"
#include "OvcMgr.h"
#include "RecordedBoxes.h"
#include "ServiceHost.h"
#include "AppCatalog.h"
#include "DialogClicks.h"
#include "TestPump.h"

#include <string>
#include <vector>

namespace {

// Starting from a zeroed record leaves the fields not set here at 0. A wBackup of 0 puts the entry
// in the dialog's list and 1 among its backups: the rotation test's three zeros and two ones give
// GetListCount() 3 and GetBackupCount() 2.
OVSServerInfo Server(const char* pszHost, WORD wBackup)
{
    OVSServerInfo rec = {};
    strcpy(rec.szHost, pszHost);
    strcpy(rec.szPath, "OVSSvr");
    rec.wBackup = wBackup;
    return rec;
}

class LoginDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The box log and the prepared answer are global, so they are set before each test. IDYES
        // accepts the question asked before a backup server is tried.
        ovClearMessageLog();
        ovSetMessageAnswer(IDYES);
    }
    void TearDown() override
    {
        // A test may have destroyed the dialog itself; the handle is NULL then and there is
        // nothing left to close.
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
        // The server table lives in the global manager. Emptying it lets the next test start
        // without a list, which the typed-address test depends on.
        GetMgrOvs()->SetServerTable(NULL, 0);
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    void Show()
    {
        // A failed ASSERT leaves Show() but not the test that called it. The dialog is modeless,
        // so the test has to pump messages itself.
        ASSERT_TRUE(m_dlg.Create(CLoginDlg::IDD, NULL));
        PumpMessages();
    }
    CLoginDlg m_dlg;
};

// With no server table the dialog offers the address field in place of the server combo. The cases
// differ in the address, and the box that comes up tells how far OK got through its checks.
TEST_F(LoginDlgTest, TheTypedAddressMustHoldFourNumbers)
{
    Show();
    // The dialog itself is not shown: the controls' own visible style tells.
    ASSERT_EQ(0u, m_dlg.GetDlgItem(CLoginDlg::IDC_SERVERS)->GetStyle() & WS_VISIBLE);
    ASSERT_NE(0u, m_dlg.GetDlgItem(CLoginDlg::IDC_ADDRESS)->GetStyle() & WS_VISIBLE);
    struct
    {
        const char* pszAddress;
        const char* pszUser;
        const char* pszBox;
        // TRUE when the address passes its check. The current server index then becomes -1 and the
        // trimmed text is kept as the explicit host, even though the login stops at the next
        // check.
        BOOL bTaken;
    } cases[] = {{"1.2.3", "demo", "伺服器位址錯誤", FALSE},
                 {"  ", "demo", "伺服器位址錯誤", FALSE},
                 {"host.example", "demo", "伺服器位址錯誤", FALSE},
                 {" 300.1.2.3 ", "", "請輸入帳號與密碼", TRUE}};
    for (const auto& c : cases)
    {
        ovClearMessageLog();
        // Reset to 0 before each press, so that a -1 afterwards can come from this case alone and
        // a refused address is seen to leave the index as it was.
        GetMgrOvs()->SetCurrentServerIndex(0);
        m_dlg.SetDlgItemText(CLoginDlg::IDC_ADDRESS, c.pszAddress);
        m_dlg.SetDlgItemText(CLoginDlg::IDC_USER, c.pszUser);
        m_dlg.SetDlgItemText(CLoginDlg::IDC_PASSWORD, "pw");
        Press(m_dlg, IDOK);
        EXPECT_EQ(std::vector<std::string>{c.pszBox}, RecordedBoxes()) << c.pszAddress;
        EXPECT_EQ(c.bTaken ? -1 : 0, GetMgrOvs()->GetCurrentServerIndex()) << c.pszAddress;
        if (c.bTaken)
        {
            EXPECT_STREQ("300.1.2.3", GetMgrOvs()->GetExplicitHost());
        }
    }
}

// Pressing OK tries entry 0. Failures one and two move to 1 and 2; the third asks about the
// backups and takes the last one, 4; the fourth asks again and takes 3; the fifth finds nothing
// left, so the index stays 3. That gives 0, 1, 2, 4, 3, 3.
TEST_F(LoginDlgTest, NetworkFailuresRotateThroughTheListThenTheBackupsFromTheLast)
{
    const OVSServerInfo table[] = {Server("10.0.0.1", 0), Server("10.0.0.2", 0), Server("10.0.0.3", 0),
                                   Server("10.0.0.4", 1), Server("10.0.0.5", 1)};
    // The table goes in before the dialog is created, because the combo is checked for its three
    // list entries right after Show().
    GetMgrOvs()->SetServerTable(table, 5);
    Show();
    CComboBox* pServers = (CComboBox*)m_dlg.GetDlgItem(CLoginDlg::IDC_SERVERS);
    ASSERT_EQ(3, pServers->GetCount());
    EXPECT_FALSE(pServers->IsWindowEnabled());
    EXPECT_EQ(3, m_dlg.GetListCount());
    EXPECT_EQ(2, m_dlg.GetBackupCount());
    m_dlg.SetDlgItemText(CLoginDlg::IDC_USER, "demo");
    m_dlg.SetDlgItemText(CLoginDlg::IDC_PASSWORD, "pw");

    // Each attempt's request is refused here (no login service): the test plays the network
    // failure the service would report.
    std::vector<int> tried;
    Press(m_dlg, IDOK);
    tried.push_back(GetMgrOvs()->GetCurrentServerIndex());
    for (int i = 0; i < 5; i++)
    {
        // The lParam carries the result code. 100 is one of the codes IsRetryCode() accepts, so
        // the dialog goes on to the next server.
        m_dlg.SendMessage(1134, 0, 100);
        PumpMessages();
        tried.push_back(GetMgrOvs()->GetCurrentServerIndex());
    }
    // The last entry: no further attempt after the fifth failure.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 4, 3, 3}), tried);
    // After the last failure the dialog is ready to start over: both counts are full again and the
    // combo is back on entry 0, while the manager's current index still names the last server
    // tried.
    EXPECT_EQ(3, m_dlg.GetListCount());
    EXPECT_EQ(2, m_dlg.GetBackupCount());
    EXPECT_EQ(0, pServers->GetCurSel());
    int nQuestions = 0;
    // Other boxes may be in the log too, so the backup question is counted by its text. Two
    // backups mean two questions.
    for (const auto& box : RecordedBoxes())
        nQuestions += box == "登入備援主機伺服器?" ? 1 : 0;
    EXPECT_EQ(2, nQuestions);
}

TEST_F(LoginDlgTest, WrongPasswordTriesNoOtherServer)
{
    const OVSServerInfo table[] = {Server("10.0.0.1", 0), Server("10.0.0.2", 0)};
    GetMgrOvs()->SetServerTable(table, 2);
    Show();
    m_dlg.SetDlgItemText(CLoginDlg::IDC_USER, "demo");
    m_dlg.SetDlgItemText(CLoginDlg::IDC_PASSWORD, "pw");
    Press(m_dlg, IDOK);
    // Code 1 is not a retry code, so the index has to stay 0 although a second server is in the
    // table.
    m_dlg.SendMessage(1134, 0, 1);
    PumpMessages();
    EXPECT_EQ(0, GetMgrOvs()->GetCurrentServerIndex());
    CString strStatus;
    m_dlg.GetDlgItemText(CLoginDlg::IDC_STATUS, strStatus);
    // The status text is searched, not compared, because its lines begin with a time stamp.
    EXPECT_NE(-1, strStatus.Find("帳號ID或是密碼錯誤")) << (LPCTSTR)strStatus;
    CString strOK;
    m_dlg.GetDlgItemText(IDOK, strOK);
    // The OK button carries this label while no login is running, so it shows that the dialog has
    // gone idle.
    EXPECT_STREQ("登入", strOK);
}

// The host of the login dialog as the services see it; it keeps the dialog it was told of.
class CDialogHost : public CFrameWnd, public IServiceHost
{
public:
    // Style 0 lacks WS_VISIBLE, so the frame exists as a window but does not appear on screen.
    BOOL CreateHostWindow() { return CFrameWnd::Create(NULL, NULL, 0, rectDefault, NULL); }
    CWnd* GetHostWnd() override { return this; }
    CWnd* GetFirstMainFrame() override { return NULL; }
    // The dialog counts as showing for as long as a handle is kept, whatever the argument;
    // SetLoginDialog(NULL) ends that.
    BOOL IsLoginDialogShowing(BOOL) override { return m_hLoginDlg != NULL; }
    void SetLoginDialog(HWND hDlg) override { m_hLoginDlg = hDlg; }
    HWND GetLoginDialog() const override { return m_hLoginDlg; }
    int GetBusyMarker() const override { return 0; }
    BOOL IsClosing() const override { return FALSE; }
    void ShowLoginPrompt(LPCTSTR) override {}
    void SetActReportOptions(LPCTSTR) override {}
    void ChangePassword(LPCTSTR) override {}
    CAppCatalog& GetAppList() override { return m_appList; }
    void RefreshSymbolNames() override {}
    void UpdateSymbolNames(int, const BYTE*, short, int) override {}

private:
    HWND m_hLoginDlg = NULL;
    CAppCatalog m_appList;
};

// A window that counts the connection states the login manager tells the open login dialog.
class CStateWnd : public CWnd
{
public:
    std::vector<int> m_states;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The state arrives in wParam and is recorded before the message goes on to the base
        // class. The test checks m_states without pumping first, so the notification has to arrive
        // by a direct send; a posted one would not be seen.
        if (message == WM_USER + 0x2A1)
            m_states.push_back((int)wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A login dialog that closes after another dialog took the shared handles (the login manager's
// and the host's) leaves them to that dialog; its own it gives up.
TEST_F(LoginDlgTest, ClosingLeavesTheSharedHandlesAnotherDialogTook)
{
    CDialogHost* pHost = new CDialogHost;   // deleted with its window
    ASSERT_TRUE(pHost->CreateHostWindow());
    CDialogHost& host = *pHost;
    CWinThread* pThread = AfxGetThread();
    CWnd* pOldMain = pThread->m_pMainWnd;
    // The frame becomes the thread's main window before Show(), so that the dialog meets this host
    // when it opens and hands it its handle.
    pThread->m_pMainWnd = pHost;
    Show();
    EXPECT_EQ(m_dlg.GetSafeHwnd(), CMgrOvs::GetLoginDialogWnd());
    EXPECT_EQ(m_dlg.GetSafeHwnd(), host.GetLoginDialog());

    // Another dialog opens over it and takes both handles.
    CStateWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    // Both handles now name the other window while m_dlg is still open. Closing m_dlg must
    // therefore compare before clearing, or the newer dialog would lose its notifications.
    CMgrOvs::SetLoginDialogWnd(other.GetSafeHwnd());
    host.SetLoginDialog(other.GetSafeHwnd());
    m_dlg.DestroyWindow();
    EXPECT_EQ(other.GetSafeHwnd(), CMgrOvs::GetLoginDialogWnd());
    EXPECT_EQ(other.GetSafeHwnd(), host.GetLoginDialog());
    EXPECT_TRUE(host.IsLoginDialogShowing(FALSE));
    CMgrOvs::NotifyLoginDialog(2);
    EXPECT_EQ(std::vector<int>{2}, other.m_states);

    // A dialog that still holds them gives them up as it closes.
    CLoginDlg second;
    // Opening the second dialog takes the handles over from the other window. When it closes they
    // become NULL; they do not go back to the earlier holder, although that window still exists.
    ASSERT_TRUE(second.Create(CLoginDlg::IDD, NULL));
    EXPECT_EQ(second.GetSafeHwnd(), CMgrOvs::GetLoginDialogWnd());
    second.DestroyWindow();
    EXPECT_EQ((HWND)NULL, CMgrOvs::GetLoginDialogWnd());
    EXPECT_EQ((HWND)NULL, host.GetLoginDialog());

    other.DestroyWindow();
    // The old main window is put back before the frame is destroyed, because MFC posts a quit
    // message when a thread's main window goes away, and that would disturb the tests that follow.
    pThread->m_pMainWnd = pOldMain;
    pHost->DestroyWindow();
}

TEST(LoginDlgLinesTest, StatusLinesAreStampedAndCodesSayWhetherToMoveOn)
{
    // The hour, minute and second are padded to two digits and followed by one space, and the line
    // ends in CR LF: 9, 5, 7 becomes "09:05:07 ".
    EXPECT_STREQ("09:05:07 檢查登入成功\r\n",
                 CLoginDlg::FormatStatusLine(CTime(2026, 12, 14, 9, 5, 7), "檢查登入成功"));
    // These codes end the login at the current server; the ones in the next loop let the dialog
    // try another. A new code has to be placed in one of the two groups.
    for (int nCode : {1, 2, 3, 4, 5, 6, 10, 50})
        EXPECT_FALSE(CLoginDlg::IsRetryCode(nCode)) << nCode;
    for (int nCode : {7, 98, 99, 100})
        EXPECT_TRUE(CLoginDlg::IsRetryCode(nCode)) << nCode;
}

// The change-password dialog with the change and the logged-in state played by the test.
struct ChangeRecord
{
    int nCalls = 0;
    int nService = 0;
    std::string strNew;
    // The test sets bResult and pszError to script the outcome of Change(); the fields above them
    // are filled in by the call.
    BOOL bResult = TRUE;
    const char* pszError = "";
};
// The dialog takes plain function pointers, which carry no test object, so Change() reaches the
// running test's record through this global. It is valid between SetUp() and TearDown().
ChangeRecord* g_change = NULL;
BOOL g_bLoggedIn = TRUE;

BOOL Change(int nService, LPCTSTR pszNew, CString& strError)
{
    g_change->nCalls++;
    g_change->nService = nService;
    g_change->strNew = pszNew;
    strError = g_change->pszError;
    return g_change->bResult;
}
BOOL LoggedIn(int)
{
    return g_bLoggedIn;
}

class ChangePwdDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_change = &m_change;
        g_bLoggedIn = TRUE;
        CChangePwdDlg::SetChangeFn(Change);
        CChangePwdDlg::SetLoggedInFn(LoggedIn);
        ovClearMessageLog();
        ovSetMessageAnswer(IDOK);
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
        // The hooks come off after the dialog is gone and before g_change is cleared, since
        // Change() writes through that pointer without a check.
        CChangePwdDlg::SetChangeFn(NULL);
        CChangePwdDlg::SetLoggedInFn(NULL);
        ovSetMessageAnswer(0);
        g_change = NULL;
    }
    // The settings are made before Create() so that the dialog opens with them. Show() gives the
    // normal mode with the account shown, and Show(1) the forced mode with the account hidden.
    void Show(int nForced = 0)
    {
        m_dlg.SetAccount("demo");
        // The text in the old-password field is compared with this value, so "old1" passes and
        // "old" is refused.
        m_dlg.SetCurrentPassword("old1");
        m_dlg.SetForced(nForced);
        m_dlg.SetShowAccount(nForced != 0 ? 0 : 1);
        ASSERT_TRUE(m_dlg.Create(CChangePwdDlg::IDD, NULL));
    }
    void Fill(const char* pszOld, const char* pszNew, const char* pszConfirm)
    {
        m_dlg.SetDlgItemText(CChangePwdDlg::IDC_OLD, pszOld);
        m_dlg.SetDlgItemText(CChangePwdDlg::IDC_NEW, pszNew);
        m_dlg.SetDlgItemText(CChangePwdDlg::IDC_CONFIRM, pszConfirm);
    }
    ChangeRecord m_change;
    CChangePwdDlg m_dlg;
};

// Each row passes the checks before its own and fails at the next one: logged in, old password
// given, new one given, confirmation given, old one correct, both new ones equal. A field holding
// nothing but spaces counts as empty.
TEST_F(ChangePwdDlgTest, ChecksComeInOrderAndTheOldPasswordIsTrimmed)
{
    Show();
    struct
    {
        BOOL bLoggedIn;
        const char *pszOld, *pszNew, *pszConfirm;
        const char* pszBox;
    } cases[] = {{FALSE, "old1", "n", "n", "目前尚未登入，此功能無法使用"},
                 {TRUE, " ", "", "", "請輸入帳號與密碼"},
                 {TRUE, "old1", " ", "", "請輸入新密碼"},
                 {TRUE, "old1", "new2", "", "請輸入確認密碼"},
                 {TRUE, "old", "new2", "new2", "帳號ID或是密碼錯誤"},
                 {TRUE, "old1", "new2", "new3", "新密碼與確認密碼不符"}};
    for (const auto& c : cases)
    {
        ovClearMessageLog();
        g_bLoggedIn = c.bLoggedIn;
        Fill(c.pszOld, c.pszNew, c.pszConfirm);
        Press(m_dlg, IDOK);
        EXPECT_EQ(std::vector<std::string>{c.pszBox}, RecordedBoxes()) << c.pszBox;
        // A failed check leaves the dialog open, which also lets the loop go on with the same
        // window.
        EXPECT_TRUE(::IsWindow(m_dlg.GetSafeHwnd()));
    }
    // None of the refused inputs may reach the change function.
    EXPECT_EQ(0, m_change.nCalls);

    ovClearMessageLog();
    // All three fields are trimmed before they are compared: "  old1 " matches "old1", and " new2"
    // and "new2 " both become "new2", the value handed to Change().
    Fill("  old1 ", " new2", "new2 ");
    Press(m_dlg, IDOK);
    EXPECT_EQ(1, m_change.nCalls);
    // No service was chosen for this dialog, and the change function is given -1.
    EXPECT_EQ(-1, m_change.nService);
    EXPECT_EQ("new2", m_change.strNew);
    EXPECT_EQ(std::vector<std::string>{"密碼變更成功"}, RecordedBoxes());
    EXPECT_STREQ("new2", m_dlg.GetNewPassword());
}

TEST_F(ChangePwdDlgTest, ARefusedChangeStaysOpenWithTheServicesText)
{
    Show();
    // A text from the service is shown as it stands; an empty one is replaced by the dialog's own
    // failure text, as the second pair shows.
    const char* errors[] = {"新密碼不可與舊密碼相同", ""};
    const char* boxes[] = {"新密碼不可與舊密碼相同", "密碼變更失敗"};
    for (int i = 0; i < 2; i++)
    {
        ovClearMessageLog();
        m_change.bResult = FALSE;
        m_change.pszError = errors[i];
        // The fields are filled again on each pass, so the test does not depend on what a refusal
        // leaves in them.
        Fill("old1", "new2", "new2");
        Press(m_dlg, IDOK);
        EXPECT_EQ(std::vector<std::string>{boxes[i]}, RecordedBoxes());
        EXPECT_TRUE(::IsWindow(m_dlg.GetSafeHwnd()));
        // OK has to be usable again after a refusal, or the user could not try another password in
        // the open dialog.
        EXPECT_TRUE(m_dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    }
}

TEST_F(ChangePwdDlgTest, ForcedModeCannotBeCancelled)
{
    Show(1);
    CString strNotice;
    m_dlg.GetDlgItemText(CChangePwdDlg::IDC_ACCOUNT_LABEL, strNotice);
    EXPECT_STREQ("首次登入更改密碼", strNotice);
    EXPECT_EQ(0u, m_dlg.GetDlgItem(CChangePwdDlg::IDC_ACCOUNT)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(m_dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    EXPECT_EQ(0u, m_dlg.GetStyle() & WS_SYSMENU);
    // The messages are sent straight to the dialog. Disabling the Cancel button does not stop an
    // IDCANCEL command or a WM_CLOSE that arrives another way, so the dialog has to refuse both
    // itself.
    m_dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    m_dlg.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(m_dlg.GetSafeHwnd()));
}

} // namespace
