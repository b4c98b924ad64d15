// The communication status dialog (409): what it shows when it opens, the feed counters, the
// connection state, the network check with stand-in ping and tracert programs, and its resizing.
#include "CommStatusDlg.h"

#include <gtest/gtest.h>

#include <ovCommon.h>
#include <OvsRecords.h>

#include <string>
#include <time.h>

#include "AppGlobals.h"
#include "TestPump.h"

namespace {

// Replaces the four reads through which the dialog reaches the feed and the login service. The
// answers come from public fields, so a test can change them while the dialog is open and watch
// the next read pick them up.
class CTestCommStatusDlg : public CCommStatusDlg
{
public:
    long m_lBytes = 0, m_lFrames = 0, m_lErrors = 0, m_lLast = 0;
    BOOL m_bLocal = TRUE;
    CString m_strLocal = "192.168.1.5";
    CString m_strHost = "127.0.0.1", m_strPath = "ovssvr";
    OVSKNSInfo m_info = {};

    // Two texts test the handling of addresses: the blanks around szKNRTServer must be trimmed,
    // and szRTPullServer starts with a hyphen and must be refused as a target.
    CTestCommStatusDlg()
    {
        lstrcpyA(m_info.szHtmlServer, "html.example");
        lstrcpyA(m_info.szKNDBServer, "db.example");
        lstrcpyA(m_info.szKNRTServer, " 127.0.0.1 ");
        lstrcpyA(m_info.szRTPullServer, "-n 3 x");
    }

protected:
    void ReadFrameSummary(long& lBytes, long& lFrames, long& lErrors, long& lLastTime) override
    {
        lBytes = m_lBytes;
        lFrames = m_lFrames;
        lErrors = m_lErrors;
        lLastTime = m_lLast;
    }
    BOOL ReadServerInfo(OVSKNSInfo& info) override
    {
        info = m_info;
        return TRUE;
    }
    BOOL ReadLoginServer(CString& strHost, CString& strPath) override
    {
        strHost = m_strHost;
        strPath = m_strPath;
        return TRUE;
    }
    // Fills in the address even when it reports failure, so the dialog has to go by the return
    // value and not by the text.
    BOOL ReadLocalAddress(CString& strAddress) override
    {
        strAddress = m_strLocal;
        return m_bLocal;
    }
};

std::string Text(CWnd& dlg, int nID)
{
    CString str;
    dlg.GetDlgItemText(nID, str);
    return (LPCTSTR)str;
}

class CommStatusDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The preset answer keeps a message box from waiting for a user, and the emptied log holds
        // only messages of the current test.
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        // Some tests destroy the dialog themselves, so the window may already be gone.
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    // The dialog must be visible, not just created, because a hidden one does not refresh its
    // counters.
    void Open()
    {
        ASSERT_TRUE(m_dlg.Create(CCommStatusDlg::IDD, NULL));
        m_dlg.ShowWindow(SW_SHOWNOACTIVATE);
    }
    // SetCurSel sends no selection message to the parent, so the dialog has to read the selected
    // row when the check starts.
    void SelectRow(int nRow)
    {
        ((CComboBox*)m_dlg.GetDlgItem(CCommStatusDlg::IDC_SERVERS))->SetCurSel(nRow);
    }
    // The same button starts a check and, while one runs, aborts it. SendMessage returns after the
    // handler has run, so the new state can be tested on the next line.
    void PressCheck()
    {
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CCommStatusDlg::IDC_CHECK, BN_CLICKED),
                          (LPARAM)m_dlg.GetDlgItem(CCommStatusDlg::IDC_CHECK)->m_hWnd);
    }
    // Returns the newest logged text, or an empty string without touching *pType when nothing was
    // logged.
    static std::string LastMessage(UINT* pType = nullptr)
    {
        OVMessageRecord record;
        const int nCount = ovGetMessageCount();
        if (nCount <= 0 || !ovGetMessage(nCount - 1, &record))
            return "";
        if (pType != nullptr)
            *pType = record.nType;
        return (LPCTSTR)record.strText;
    }

    CTestCommStatusDlg m_dlg;
};

TEST_F(CommStatusDlgTest, OpeningShowsAddressesServersAndRows)
{
    Open();
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_LOCAL_ADDRESS), "192.168.1.5");
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_LOGIN_SERVER), "127.0.0.1 - ovssvr");
    CComboBox* pCombo = (CComboBox*)m_dlg.GetDlgItem(CCommStatusDlg::IDC_SERVERS);
    ASSERT_EQ(pCombo->GetCount(), 5);
    EXPECT_EQ(pCombo->GetCurSel(), 0);
    const char* captions[] = {"即時資訊伺服器A", "即時資訊伺服器B", "資料庫伺服器", "網頁伺服器", "登入伺服器"};
    // Row 1's text would add options to the command line: it counts as no address.
    const char* targets[] = {"127.0.0.1", "", "db.example", "html.example", "127.0.0.1"};
    for (int i = 0; i < 5; i++)
    {
        CString str;
        pCombo->GetLBText(i, str);
        EXPECT_STREQ((LPCTSTR)str, captions[i]);
        EXPECT_EQ((LPCTSTR)m_dlg.GetCheckTarget(i), std::string(targets[i])) << i;
    }
    // Row 4 reads the login server afresh.
    m_dlg.m_strHost = "login.example";
    EXPECT_STREQ((LPCTSTR)m_dlg.GetCheckTarget(4), "login.example");
    EXPECT_NE(m_dlg.GetIcon(TRUE), (HICON)NULL);
    // FromHandlePermanent finds only a wrapper that the dialog attached to the button itself, not
    // a temporary one.
    EXPECT_EQ(((CXTButton*)CWnd::FromHandlePermanent(m_dlg.GetDlgItem(IDOK)->m_hWnd))->GetXButtonStyle(), 0x1010u);
    m_dlg.DestroyWindow();

    CTestCommStatusDlg dlg;
    // The address field still holds its text; the FALSE alone must lead to "Undefined".
    dlg.m_bLocal = FALSE;
    ASSERT_TRUE(dlg.Create(CCommStatusDlg::IDD, NULL));
    EXPECT_EQ(Text(dlg, CCommStatusDlg::IDC_LOCAL_ADDRESS), "Undefined");
    dlg.DestroyWindow();
}

// Without a market-data provider and a login service: zeros, empty rows, and a check of any row
// asks for a target.
TEST_F(CommStatusDlgTest, WithoutTheServicesCountersReadZeroAndRowsAreEmpty)
{
    CCommStatusDlg dlg;
    ASSERT_TRUE(dlg.Create(CCommStatusDlg::IDD, NULL));
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(PumpUntil([&] { return Text(dlg, CCommStatusDlg::IDC_FRAMES) == "0"; }, 600));
    EXPECT_EQ(Text(dlg, CCommStatusDlg::IDC_BYTES), "0");
    EXPECT_EQ(Text(dlg, CCommStatusDlg::IDC_ERRORS), "0");
    EXPECT_EQ(Text(dlg, CCommStatusDlg::IDC_ARRIVAL), "");
    for (int i = 0; i < CCommStatusDlg::ServerRows; i++)
        EXPECT_STREQ((LPCTSTR)dlg.GetCheckTarget(i), "") << i;
    // No row was chosen here, so the check uses the one selected at opening, whose target is
    // empty.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CCommStatusDlg::IDC_CHECK, BN_CLICKED),
                    (LPARAM)dlg.GetDlgItem(CCommStatusDlg::IDC_CHECK)->m_hWnd);
    EXPECT_EQ(LastMessage(), "請輸入目標位址");
    EXPECT_FALSE(dlg.IsCheckRunning());
    // 離開 hides it; it stays for the next show.
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

TEST_F(CommStatusDlgTest, CountersFollowTheFeedAndTheArrivalTimeOnlyNewFrames)
{
    Open();
    const long lArrival = 1765771200 + 3600 + 2 * 60 + 3;   // 2025/12/15 13:02:03 at UTC+8
    m_dlg.m_lBytes = 4096;
    m_dlg.m_lFrames = 12;
    m_dlg.m_lErrors = 1;
    m_dlg.m_lLast = lArrival;
    // The counters are refreshed while messages are pumped, so the new numbers are waited for and
    // not read at once.
    ASSERT_TRUE(PumpUntil([&] { return Text(m_dlg, CCommStatusDlg::IDC_FRAMES) == "12"; }, 600));
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_BYTES), "4096");
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_ERRORS), "1");
    char szExpected[16];
    time_t t = lArrival;
    // Formatted with the local time zone, as the dialog's field must be, so the test does not
    // depend on UTC+8.
    strftime(szExpected, sizeof(szExpected), "%H:%M:%S", localtime(&t));
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_ARRIVAL), szExpected);

    // No new frame: the counters still refresh, the arrival field is not written again.
    m_dlg.SetDlgItemText(CCommStatusDlg::IDC_ARRIVAL, "kept");
    // The arrival time stays as it was while the frame count changes. The new count tells when a
    // refresh has happened, and the marker text shows that this refresh left the field alone.
    m_dlg.m_lFrames = 13;
    ASSERT_TRUE(PumpUntil([&] { return Text(m_dlg, CCommStatusDlg::IDC_FRAMES) == "13"; }, 600));
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_ARRIVAL), "kept");
    // A time that falls back to 0 is not a new arrival either. The changed error count again marks
    // the refresh.
    m_dlg.m_lLast = 0;
    m_dlg.m_lErrors = -2;
    ASSERT_TRUE(PumpUntil([&] { return Text(m_dlg, CCommStatusDlg::IDC_ERRORS) == "-2"; }, 600));
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_ARRIVAL), "kept");
    // A hidden dialog reads nothing.
    m_dlg.ShowWindow(SW_HIDE);
    m_dlg.m_lFrames = 14;
    ::Sleep(600);
    // Delivers whatever refresh came due during the wait, so the old count of 13 shows that the
    // hidden dialog skipped it.
    PumpMessages();
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_FRAMES), "13");
}

TEST_F(CommStatusDlgTest, ConnectedStatesSetTheConnectionTime)
{
    m_dlg.SetConnectionState(1, "連線中...");   // before the window: kept and shown when it opens
    Open();
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_STATE), "連線中...");
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_CONNECTED_SINCE), "");
    // Taken before the state changes; the shown time may differ from it by two seconds at most.
    const time_t before = time(NULL);
    m_dlg.SetConnectionState(2, "已連線");
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_STATE), "已連線");
    const std::string since = Text(m_dlg, CCommStatusDlg::IDC_CONNECTED_SINCE);
    struct tm tmSince = {};
    ASSERT_EQ(sscanf(since.c_str(), "%d/%d/%d %d:%d:%d", &tmSince.tm_year, &tmSince.tm_mon, &tmSince.tm_mday,
                     &tmSince.tm_hour, &tmSince.tm_min, &tmSince.tm_sec),
              6)
        << since;
    // Ten characters for the date, a blank and eight for the time: the fields are padded with
    // zeros.
    EXPECT_EQ(since.size(), 19u);
    // struct tm counts years from 1900 and months from 0, and -1 lets mktime find out about
    // daylight saving.
    tmSince.tm_year -= 1900;
    tmSince.tm_mon -= 1;
    tmSince.tm_isdst = -1;
    EXPECT_LE(std::abs((long)(mktime(&tmSince) - before)), 2L);
    // Empties the field, so the next state change has to write the kept connection time back for
    // the comparison to hold.
    m_dlg.SetDlgItemText(CCommStatusDlg::IDC_CONNECTED_SINCE, "");
    m_dlg.SetConnectionState(1, "連線中...");
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_CONNECTED_SINCE), since);
    m_dlg.SetConnectionState(0, "未登入");
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_CONNECTED_SINCE), since);
    EXPECT_EQ(m_dlg.GetState(), 0);
    EXPECT_STREQ((LPCTSTR)m_dlg.GetStateText(), "未登入");
}

TEST_F(CommStatusDlgTest, ACheckShowsBothOutputsWithoutTheirLastCharacter)
{
    Open();
    SelectRow(0);
    PressCheck();
    // The press returns while the programs are still running, and meanwhile the button offers to
    // abort.
    EXPECT_TRUE(m_dlg.IsCheckRunning());
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_CHECK), "放棄");
    ASSERT_TRUE(PumpUntil([&] { return !m_dlg.IsCheckRunning(); }, 20000));
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_CHECK), "檢查");
    // Each output loses its final line feed and then gets a full line end, hence "\r\r\n". The
    // argc values count the program name: 2 for ping with its target, 5 for tracert with -h, 15,
    // -d and the target.
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_OUTPUT),
              "即時資訊伺服器A\r\n檢查執行中...\r\n"
              "ping.exe 127.0.0.1 argc=2\r\nend of ping.exe\r\r\n"
              "tracert.exe -h 15 -d 127.0.0.1 argc=5\r\nend of tracert.exe\r\r\n");
    EXPECT_EQ(ovGetMessageCount(), 0);
}

TEST_F(CommStatusDlgTest, AnEmptyOrUnsafeTargetStartsNothing)
{
    // Row 2 now has no address at all, while row 1 has one that is refused. Both must end in the
    // same message.
    m_dlg.m_info.szKNDBServer[0] = 0;
    Open();
    for (int nRow : {1, 2})
    {
        // Cleared for each row, so the message found below belongs to this press.
        ovClearMessageLog();
        SelectRow(nRow);
        PressCheck();
        UINT nType = 0;
        EXPECT_EQ(LastMessage(&nType), "請輸入目標位址") << nRow;
        EXPECT_TRUE(nType & MB_TOPMOST);
        EXPECT_FALSE(m_dlg.IsCheckRunning());
        EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_CHECK), "檢查");
        EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_OUTPUT), "");
    }
}

TEST(CheckTarget, OnlyHostNamesAndAddressesReachTheCommandLine)
{
    for (const char* ok : {"127.0.0.1", "host-1.example.com", "::1", "[fe80::1]", "a"})
        EXPECT_TRUE(IsCheckTarget(ok)) << ok;
    // One character over the limit: 256 are refused, and the 255 left by substr(1) are accepted.
    const std::string longName(256, 'a');
    // A hyphen is refused only at the start, where a program would read an option;
    // "host-1.example.com" above passes.
    for (const char* bad : {"", "-n 3 x", "a b", "a&b", "a|b", "a\"b", "a;b", "-t", "x\ty", "許"})
        EXPECT_FALSE(IsCheckTarget(bad)) << bad;
    EXPECT_FALSE(IsCheckTarget(longName.c_str()));
    EXPECT_TRUE(IsCheckTarget(longName.substr(1).c_str()));
    EXPECT_FALSE(IsCheckTarget(nullptr));
    char* pData = nullptr;
    DWORD nLength = 0;
    EXPECT_FALSE(Ping("a & calc", &pData, &nLength, nullptr));
    EXPECT_FALSE(TraceRoute("-w 1 x", &pData, &nLength, nullptr));
    // A refused target leaves the output pointer alone, so the caller has nothing to free.
    EXPECT_EQ(pData, nullptr);
}

TEST_F(CommStatusDlgTest, AbortingEndsTheCheckWithoutOutput)
{
    lstrcpyA(m_dlg.m_info.szKNRTServer, "slow.example");
    Open();
    SelectRow(0);
    PressCheck();
    ASSERT_TRUE(m_dlg.IsCheckRunning());
    const std::string header = Text(m_dlg, CCommStatusDlg::IDC_OUTPUT);
    EXPECT_EQ(header, "即時資訊伺服器A\r\n檢查執行中...\r\n");
    ::Sleep(300);
    const DWORD start = ::GetTickCount();
    PressCheck();   // "放棄"
    EXPECT_LT(::GetTickCount() - start, 5000u);
    EXPECT_FALSE(m_dlg.IsCheckRunning());
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_CHECK), "檢查");
    ::Sleep(300);
    PumpMessages();
    // After the pause and the pumped messages the output is still just the header: nothing of the
    // aborted check arrives late.
    EXPECT_EQ(Text(m_dlg, CCommStatusDlg::IDC_OUTPUT), header);

    // A new check after the abort runs to its end (the login server's row).
    SelectRow(4);
    PressCheck();
    ASSERT_TRUE(PumpUntil([&] { return !m_dlg.IsCheckRunning(); }, 20000));
    EXPECT_NE(Text(m_dlg, CCommStatusDlg::IDC_OUTPUT).find("end of tracert.exe"), std::string::npos);

    // Closing the dialog ends a running check the same way.
    SelectRow(0);
    PressCheck();
    ASSERT_TRUE(m_dlg.IsCheckRunning());
    const DWORD closing = ::GetTickCount();
    // The dialog must end the check before its window goes, again without waiting out the 30
    // seconds.
    m_dlg.DestroyWindow();
    EXPECT_LT(::GetTickCount() - closing, 5000u);
    EXPECT_FALSE(m_dlg.IsCheckRunning());
    // Delivers any message the ended check left behind, now that the window no longer exists.
    PumpMessages();
}

TEST_F(CommStatusDlgTest, ResizingMovesAndStretchesTheControls)
{
    Open();
    // Measures in the dialog's client coordinates, so the place of the window on the screen does
    // not matter.
    auto rect = [&](int nID) {
        CRect rc;
        m_dlg.GetDlgItem(nID)->GetWindowRect(&rc);
        m_dlg.ScreenToClient(&rc);
        return rc;
    };
    const CRect output = rect(CCommStatusDlg::IDC_OUTPUT), since = rect(CCommStatusDlg::IDC_CONNECTED_SINCE),
                check = rect(CCommStatusDlg::IDC_CHECK), exit = rect(IDOK), servers = rect(CCommStatusDlg::IDC_SERVERS),
                label = rect(CCommStatusDlg::IDC_SERVER_LABEL);
    CRect rcWindow;
    m_dlg.GetWindowRect(&rcWindow);
    // Grows the window by 100 across and 80 down; each expectation below adds one or both numbers
    // to the edges that must follow.
    m_dlg.SetWindowPos(NULL, 0, 0, rcWindow.Width() + 100, rcWindow.Height() + 80, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(rect(CCommStatusDlg::IDC_OUTPUT), CRect(output.left, output.top, output.right + 100, output.bottom + 80));
    EXPECT_EQ(rect(CCommStatusDlg::IDC_CONNECTED_SINCE), CRect(since.left, since.top, since.right + 100, since.bottom));
    EXPECT_EQ(rect(CCommStatusDlg::IDC_CHECK), CRect(check.left + 100, check.top + 80, check.right + 100, check.bottom + 80));
    EXPECT_EQ(rect(IDOK), CRect(exit.left + 100, exit.top + 80, exit.right + 100, exit.bottom + 80));
    // Three edges are compared but not the bottom one, because a combo box sets its closed height
    // itself.
    EXPECT_EQ(rect(CCommStatusDlg::IDC_SERVERS).left, servers.left);
    EXPECT_EQ(rect(CCommStatusDlg::IDC_SERVERS).top, servers.top + 80);
    EXPECT_EQ(rect(CCommStatusDlg::IDC_SERVERS).right, servers.right + 100);
    EXPECT_EQ(rect(CCommStatusDlg::IDC_SERVER_LABEL), CRect(label.left, label.top + 80, label.right, label.bottom + 80));
}

}  // namespace
