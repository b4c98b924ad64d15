// The trading-account login dialog on the trading object stand-in: offered kinds, branches,
// the remembered input, the checks of OK and the trading manager's entry point.
#include <gtest/gtest.h>

#include <shlwapi.h>

#include <KRProxy2.h>
#include <ovCommon.h>

#include "CATestDoubles.h"
#include "LoginDlg.h"
#include "LoginTrade2Dlg.h"
#include "MgrKR.h"
#include "MgrOvs.h"
#include "OvcMgr.h"
#include "RecordedBoxes.h"
#include "TestPump.h"
#include "UserProfile.h"

#include <string>
#include <vector>

namespace {

class LoginTrade2DlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pTrade = new CKRTradeStandIn();
        ovClearMessageLog();
        ovSetMessageAnswer(IDOK);
        // The account settings belong to the global profile. They are saved and replaced by fresh
        // ones, so that input remembered by one test does not fill in the next dialog.
        m_saved = GetUserProfile()->TradeAccount();
        GetUserProfile()->TradeAccount() = CTradeAccountSettings();
        // The program's registry key of this test alone.
        m_company = "OvkTests\\Trade2" + std::to_string(GetCurrentProcessId());
        CWinApp* app = AfxGetApp();
        m_oldKey = app->m_pszRegistryKey != NULL ? app->m_pszRegistryKey : "";
        m_oldProfile = app->m_pszProfileName != NULL ? app->m_pszProfileName : "";
        app->SetRegistryKey(m_company.c_str());
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        // Set after SetRegistryKey(), which puts the application's name here. The password test
        // builds its registry path from this name.
        app->m_pszProfileName = _strdup("ovkTALOR");
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
        m_pTrade->Release();
        GetUserProfile()->TradeAccount() = m_saved;
        // Service 3 goes back to state 0, in which the dialog is idle, because the manager
        // outlives the test.
        GetMgrKR()->TradeConnState(3, 0);
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + m_company).c_str());
        CWinApp* app = AfxGetApp();
        free(const_cast<LPTSTR>(app->m_pszRegistryKey));
        app->m_pszRegistryKey = m_oldKey.empty() ? NULL : _strdup(m_oldKey.c_str());
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        app->m_pszProfileName = m_oldProfile.empty() ? NULL : _strdup(m_oldProfile.c_str());
    }
    void Show()
    {
        // The service comes before Create(), as the dialog builds its kinds and branches from the
        // trading object when it opens. Tests therefore set up the kinds, the branches and the
        // remembered input before they call Show().
        m_dlg.SetService(3, m_pTrade);
        ASSERT_TRUE(m_dlg.Create(CLoginTrade2Dlg::IDD, NULL));
        PumpMessages();
    }
    // Looks at the control's own style bit; IsWindowVisible() would also depend on whether the
    // dialog is visible.
    bool Shown(UINT nID) { return (m_dlg.GetDlgItem(nID)->GetStyle() & WS_VISIBLE) != 0; }
    // The message is sent, not posted, so the OK handler has finished when this returns and its
    // results can be checked at once.
    void PressOK() { m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

    CKRTradeStandIn* m_pTrade;
    CLoginTrade2Dlg m_dlg;
    CTradeAccountSettings m_saved;
    std::string m_company, m_oldKey, m_oldProfile;
};

TEST_F(LoginTrade2DlgTest, OneOfferedKindHidesTheRadiosAndShowsItsRowOnly)
{
    // With a single kind there is nothing to choose: the radios disappear and that kind counts as
    // checked.
    m_pTrade->SetLoginKinds(KR_KIND_FUTURES);
    Show();
    EXPECT_TRUE(m_dlg.IsSingleKind());
    EXPECT_EQ(KR_KIND_FUTURES, m_dlg.GetCheckedKind());
    for (UINT nID : {6519u, 6520u, 6521u, 6522u, 1141u})
        EXPECT_FALSE(Shown(nID)) << nID;
    EXPECT_TRUE(Shown(CLoginTrade2Dlg::IDC_FUTURES));
    for (UINT nID : {6523u, 6524u, 6526u, 6532u})
        EXPECT_FALSE(Shown(nID)) << nID;
    CString strCaption;
    m_dlg.GetWindowText(strCaption);
    EXPECT_STREQ("泰洛環宇通", strCaption);
}

TEST_F(LoginTrade2DlgTest, BranchesWithoutACodeAreNotListedAndKindTwoNeedsOne)
{
    m_pTrade->SetLoginKinds(KR_KIND_ID | KR_KIND_STOCK);
    m_pTrade->AddBranch("", "總公司");
    m_pTrade->AddBranch("9A01", "台北");
    m_pTrade->AddBranch("9A02", "台中");
    Show();
    CComboBox* pBranches = (CComboBox*)m_dlg.GetDlgItem(CLoginTrade2Dlg::IDC_BRANCH);
    // Three branches were added, but the one with the empty code is left out. An entry shows the
    // name, a dash and the code.
    ASSERT_EQ(2, pBranches->GetCount());
    CString strEntry;
    pBranches->GetLBText(0, strEntry);
    EXPECT_STREQ("台北-9A01", strEntry);
    EXPECT_FALSE(m_dlg.IsSingleKind());
    EXPECT_TRUE(Shown(CLoginTrade2Dlg::IDC_KIND_ID));

    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CLoginTrade2Dlg::IDC_KIND_STOCK, BN_CLICKED), 0);
    EXPECT_TRUE(Shown(CLoginTrade2Dlg::IDC_BRANCH));
    m_dlg.SetDlgItemText(CLoginTrade2Dlg::IDC_STOCK, "1234567");
    m_dlg.SetDlgItemText(CLoginTrade2Dlg::IDC_PASSWORD, "pw9");
    // Takes away the selection while number and password are filled in, so the branch check is the
    // one that stops OK.
    pBranches->SetCurSel(-1);
    PressOK();
    EXPECT_EQ(std::vector<std::string>{"請選擇分公司"}, RecordedBoxes());
    EXPECT_EQ(-1, GetMgrKR()->GetLastConnService());

    ovClearMessageLog();
    // Index 1 counts the listed entries, not the added ones: with the first branch left out it
    // stands for "9A02", and that code has to reach the profile.
    pBranches->SetCurSel(1);
    PressOK();
    EXPECT_STREQ("9A02", GetUserProfile()->TradeAccount().strBID);
    EXPECT_EQ(KR_KIND_STOCK, GetUserProfile()->GetTradeMethod());
}

TEST_F(LoginTrade2DlgTest, ARememberedKindWhoseRadioIsDisabledKeepsTheFirstOffered)
{
    m_pTrade->SetLoginKinds(KR_KIND_STOCK | KR_KIND_OTHER);
    m_pTrade->AddBranch("9A01", "台北");
    // The remembered kind is not among those offered. The dialog falls back to the first offered
    // kind but still fills in the remembered number of the other kind.
    GetUserProfile()->TradeAccount().nMethod = KR_KIND_ID;
    GetUserProfile()->TradeAccount().strGenID = "G-77";
    Show();
    EXPECT_EQ(KR_KIND_STOCK, m_dlg.GetCheckedKind());
    EXPECT_FALSE(m_dlg.GetDlgItem(CLoginTrade2Dlg::IDC_KIND_ID)->IsWindowEnabled());
    CString strOther;
    m_dlg.GetDlgItemText(CLoginTrade2Dlg::IDC_OTHER, strOther);
    EXPECT_STREQ("G-77", strOther);
}

TEST_F(LoginTrade2DlgTest, OkStoresTheInputProtectedAndReachesTheTradingManager)
{
    m_pTrade->SetLoginKinds(KR_KIND_ID | KR_KIND_FUTURES);
    Show();
    // The spaces around both inputs test the trimming: the profile must end up with "A123456789"
    // and "pw9".
    m_dlg.SetDlgItemText(CLoginTrade2Dlg::IDC_ID, "  A123456789 ");
    m_dlg.SetDlgItemText(CLoginTrade2Dlg::IDC_PASSWORD, "");
    PressOK();
    EXPECT_EQ(std::vector<std::string>{"請輸入帳號與密碼"}, RecordedBoxes());

    m_dlg.SetDlgItemText(CLoginTrade2Dlg::IDC_PASSWORD, " pw9 ");
    PressOK();
    EXPECT_EQ(3, GetMgrKR()->GetLastConnService());
    EXPECT_STREQ("A123456789", GetUserProfile()->TradeAccount().strPID);
    EXPECT_STREQ("pw9", GetUserProfile()->TradeAccount().strPWD);
    CTradeAccountSettings stored;
    // Persist(1) fills a fresh object from the registry, which shows that the password was stored
    // and can be turned back into "pw9".
    ASSERT_TRUE(stored.Persist(1));
    EXPECT_STREQ("pw9", stored.strPWD);
    char szRaw[4096] = "";
    DWORD nSize = sizeof(szRaw);
    const std::string strKey = "Software\\" + m_company + "\\ovkTALOR\\Settings";
    // Reads the stored value directly, past Persist(), to see the form in which it lies in the
    // registry.
    ASSERT_EQ(ERROR_SUCCESS,
              RegGetValueA(HKEY_LOCAL_MACHINE, strKey.c_str(), "TradePWD", RRF_RT_REG_SZ, NULL, szRaw, &nSize));
    EXPECT_NE(0u, strlen(szRaw));
    EXPECT_STRNE("cHc5", szRaw);   // not the clear text's Base64

    // The manager's error text reaches the status box; the dialog goes idle again.
    CString strStatus;
    m_dlg.GetDlgItemText(CLoginTrade2Dlg::IDC_STATUS, strStatus);
    EXPECT_NE(-1, strStatus.Find("登入失敗\n[OvcMgr][")) << (LPCTSTR)strStatus;
    CString strOK;
    m_dlg.GetDlgItemText(IDOK, strOK);
    EXPECT_STREQ("登入", strOK);
    // A failed login must leave the service in state 0, so that another one can be started.
    EXPECT_EQ(0, GetMgrKR()->GetTradeConnState(3));
}

TEST_F(LoginTrade2DlgTest, TheManagersBusyAndIdleStatesReachTheDialog)
{
    m_pTrade->SetLoginKinds(KR_KIND_ID);
    // The state of service 3 lives in its trading object.
    CMgrKR* pKR = GetMgrKR();
    CKRTradeStandIn* pOther = new CKRTradeStandIn();
    for (const char* pszID : {"TS00", "TS01", "TS02"})
        pKR->AddTradeService(pszID, pOther);
    pOther->Release();
    pKR->AddTradeService("TS03", m_pTrade);
    Show();
    EXPECT_EQ(m_dlg.GetSafeHwnd(), CMgrOvs::GetLoginDialogWnd());
    // State 1 marks a login in progress: OK changes its label and Cancel is disabled. State 0
    // undoes both.
    GetMgrKR()->TradeConnState(3, 1);
    CString strOK;
    m_dlg.GetDlgItemText(IDOK, strOK);
    EXPECT_STREQ("放棄", strOK);
    EXPECT_FALSE(m_dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    GetMgrKR()->TradeConnState(3, 0);
    m_dlg.GetDlgItemText(IDOK, strOK);
    EXPECT_STREQ("登入", strOK);
    EXPECT_TRUE(m_dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    m_dlg.DestroyWindow();
    EXPECT_EQ(NULL, CMgrOvs::GetLoginDialogWnd());
    // The manager is global, and the connected-state test requires that no service is registered
    // when it starts.
    pKR->RemoveAllTradeServices();
}

// What the timer of the connected-state test does while the dialog runs modally.
struct ConnectedRun
{
    // Set by the test before the dialog runs; the other fields are filled in by the timer.
    int nState = 0;
    int nTicks = 0;
    std::string strStatus;
};
// A timer procedure gets no context pointer, so the run's data is passed through this global.
ConnectedRun g_run;

void CALLBACK ConnectTick(HWND, UINT, UINT_PTR, DWORD)
{
    // Ticks before the dialog has opened or after it has gone do nothing and are not counted.
    const HWND hDlg = CMgrOvs::GetLoginDialogWnd();
    if (hDlg == NULL || !::IsWindow(hDlg))
        return;
    // The first counted tick reports the connected state. Past 250 ticks of 20 ms, about five
    // seconds, the dialog is cancelled, and the result is then no longer IDOK.
    g_run.nTicks++;
    if (g_run.nTicks == 1)
    {
        // The connected state ends the dialog; the status line is read from inside.
        GetMgrKR()->TradeConnState(3, g_run.nState);
        // Ending a modal dialog does not destroy its window until the message loop returns, so the
        // status text can still be read here.
        char szStatus[1024] = "";
        ::GetDlgItemTextA(hDlg, CLoginTrade2Dlg::IDC_STATUS, szStatus, sizeof(szStatus));
        g_run.strStatus = szStatus;
    }
    else if (g_run.nTicks > 250)
    {
        // Watchdog: the dialog did not end; the test fails instead of waiting.
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    }
}

TEST_F(LoginTrade2DlgTest, ConnectedStatesEndTheDialogAndSetUpTheServicesAccountsAndCertificates)
{
    CMgrKR* pKR = GetMgrKR();
    // The manager has to be empty, or "TS03" would not become service 3.
    ASSERT_EQ(nullptr, pKR->FindServiceByID("TS00"));
    // The dialogs object set next is a local of this test, so the old one is kept and put back
    // before the test ends.
    ICertDialogs* pOldDialogs = pKR->GetCertDialogs();
    CRecordingCertDialogs dialogs;
    pKR->SetCertDialogs(&dialogs);
    m_pTrade->SetLoginKinds(KR_KIND_ID);
    m_pTrade->AddAccount(1, FALSE);
    m_pTrade->SetCAInfo(1, MakeCARecord(1, "P", "K", "T", "", "", "<p>請更新憑證</p>").data());
    CKRTradeStandIn* pOther = new CKRTradeStandIn();
    for (const char* pszLabel : {"TS00", "TS01", "TS02"})
        pKR->AddTradeService(pszLabel, pOther);
    pOther->Release();
    pKR->AddTradeService("TS03", m_pTrade);

    // States 2 and 3 both count as connected and must end the dialog with the same result.
    for (int nState : {2, 3})
    {
        SCOPED_TRACE(nState);
        dialogs.m_shown.clear();
        dialogs.m_checked.clear();
        // Back to 0, so that the second pass starts unconnected as the first did.
        pKR->TradeConnState(3, 0);
        g_run = ConnectedRun();
        g_run.nState = nState;
        CLoginTrade2Dlg dlg;
        dlg.SetService(3, m_pTrade);
        // A timer without a window gets its id from SetTimer(), and the later KillTimer() needs
        // that id. The ticks are delivered by the message loop inside DoModal().
        const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, ConnectTick);
        const INT_PTR nResult = dlg.DoModal();
        ::KillTimer(NULL, nTimer);
        PumpMessages();
        EXPECT_EQ(IDOK, nResult);
        EXPECT_LE(g_run.nTicks, 250);
        EXPECT_NE(std::string::npos, g_run.strStatus.find("即時伺服器連線成功")) << g_run.strStatus;
        // The one account with a certificate record has its notice shown, and the certificate
        // check runs once for the service, in both states.
        const std::vector<std::pair<int, std::string>> shown = {{1, "<p>請更新憑證</p>"}};
        EXPECT_EQ(shown, dialogs.m_shown);
        EXPECT_EQ(std::vector<std::string>{"TS03"}, dialogs.m_checked);
    }
    // The state is reset while the service is still registered, since it is kept in the trading
    // object the manager finds through it.
    pKR->TradeConnState(3, 0);
    pKR->RemoveAllTradeServices();
    pKR->SetCertDialogs(pOldDialogs);
}

} // namespace
