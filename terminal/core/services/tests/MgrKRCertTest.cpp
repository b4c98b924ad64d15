// The trading manager's certificate work over the trading proxy: the sign-check request and its
// failures with their log lines, the certificate address request, the plug-ins' reset, the
// set-up after a login and the password notice.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <KRProxy2.h>
#include <OVLog.h>
#include <ovTrade.h>

#include "AppGlobals.h"
#include "CATestDoubles.h"
#include "MgrKR.h"
#include "OvcMgr.h"
#include "TestPump.h"
#include "TestServiceHost.h"
#include "UserProfile.h"

namespace {

// Reads in binary so the bytes come back unchanged. A file that cannot be opened gives an empty
// string and no error, so a log that was never written shows up as a failed search in the test.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Builds the expected failure text from the module's own strings: format 37222 takes the reason's
// text, then the step number. FailedAt(37212, 2), for instance, is reason 37212 at step 2. The
// cast is needed because Format takes variable arguments and must be handed a plain pointer.
CString FailedAt(UINT nReason, int nStep)
{
    CString strText;
    strText.Format(LoadAppString(37222), (LPCTSTR)LoadAppString(nReason), nStep);
    return strText;
}

// Gives each test a fresh manager with one service, TS01 at index 0, dialogs that record instead
// of showing, and an empty log file in a temporary folder.
class MgrKRCertTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        // GetTempPathA ends its result with a backslash, so none is added here. The process id
        // keeps test processes running side by side out of each other's log.
        m_logFolder = std::string(szTemp) + "ovk_mgrkr_cert_log" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_logFolder.c_str(), NULL);
        // The log is one object for the whole process, so whatever an earlier test left open is
        // closed before the old file is deleted and the folder is changed.
        OvLog().Close();
        ::DeleteFileA(LogPath().c_str());
        OvLog().storage(m_logFolder.c_str(), "OV", "Ov", false);
        m_pTS = new CTestCATradeObj();
        m_mgr.AddTradeService("TS01", m_pTS);
        m_mgr.SetCertDialogs(&m_dialogs);
    }
    void TearDown() override
    {
        // Only some tests create the manager's window, and one of them destroys it itself.
        if (m_mgr.GetSafeHwnd() != NULL)
            m_mgr.DestroyWindow();
        // The manager lets go of its services first; the Release after it gives back the reference
        // the fixture has held since SetUp.
        m_mgr.RemoveAllTradeServices();
        m_pTS->Release();
        OvLog().Close();
        ::DeleteFileA(LogPath().c_str());
        ::RemoveDirectoryA(m_logFolder.c_str());
    }
    std::string LogPath() const { return m_logFolder + "\\OV_Ov.log"; }
    // Closes the log before reading so that the lines written so far are in the file. Logging may
    // go on afterwards: the next line opens the file again, which the loop over the failure cases
    // relies on too.
    std::string LogText()
    {
        OvLog().Close();
        return ReadAll(LogPath());
    }

    std::string m_logFolder;
    CMgrKR m_mgr;
    CTestCATradeObj* m_pTS = nullptr;
    CRecordingCertDialogs m_dialogs;
};

TEST_F(MgrKRCertTest, TheRequestCarriesTheRecordsTwoTextsCutTo255AndTheSignatureOfThePlugin)
{
    CRegisteredCAPlugin plugin("CAPlug");
    // 300 characters are more than the request's key field holds, so the cut can be told from a
    // plain copy: the request must carry 255 of them and a closing zero.
    const std::string strLongKey(300, 'K');
    std::vector<BYTE> record = MakeCARecord(1, "caplug", strLongKey.c_str(), "DATA-1672", "START-136", "X-904");
    ASSERT_TRUE(m_mgr.SignCheck(m_pTS, record.data()));
    EXPECT_TRUE(m_mgr.GetSignCheckMessage().IsEmpty());

    ASSERT_EQ(1u, m_pTS->m_seen.size());
    const KRP_CASIGNCHECK& info = m_pTS->m_seen[0].info;
    ASSERT_EQ(512u, sizeof(info));
    KRP_CASIGNCHECK expected;
    memset(&expected, 0, sizeof(expected));
    memset(expected.szKey, 'K', 255);
    strcpy(expected.szText, "DATA-1672");
    // Compares all 512 bytes, so the unused tail of both text fields must be zero as well, not
    // just the texts up to their terminators.
    EXPECT_EQ(0, memcmp(&expected, &info, sizeof(info)));
    EXPECT_EQ("DATA-1672", m_pTS->m_seen[0].strData);
    EXPECT_EQ("SIG:DATA-1672", m_pTS->m_seen[0].strSignature);

    EXPECT_EQ(std::vector<std::string>{"START-136"}, plugin->m_inits);
    ASSERT_EQ(1u, plugin->m_signs.size());
    EXPECT_EQ("DATA-1672", plugin->m_signs[0].strData);
    // The cut belongs to the request alone: the plug-in signs with the full key of 300 characters.
    EXPECT_EQ(strLongKey, plugin->m_signs[0].strKey);
    EXPECT_EQ("X-904", plugin->m_signs[0].strExtra);
    EXPECT_EQ(2, plugin->m_nRefs);   // the registry's and ours: the manager gave its own back
    EXPECT_FALSE(m_mgr.GetRequestTracker().IsBusy());

    // A pass with a message of the trading layer leaves it for the user.
    m_pTS->m_answer.strMessage = "憑證將於30天後到期";
    EXPECT_TRUE(m_mgr.SignCheck(m_pTS, record.data()));
    EXPECT_STREQ("憑證將於30天後到期", m_mgr.GetSignCheckMessage());
}

// Runs SignCheck once per way of failing. Every case must return FALSE, leave the right message,
// write its line at error level and leave the request tracker free for the next request.
TEST_F(MgrKRCertTest, EachFailureLeavesItsMessageAndItsLogLine)
{
    CRegisteredCAPlugin plugin("Plug");
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        // True passes NULL as the trading object, which arrange cannot do because the object is an
        // argument of the call.
        bool bNoObject;
        // Empty stands for the undefined-error text built below the table, not for an empty
        // message.
        CString strMessage;
        const char* pszLog;
    };
    const std::vector<Case> cases = {
        {"no trading object", [] {}, true, FailedAt(37211, 1), "CMgrKR::SignCheck() KRPRequest_CASignCheck fail."},
        {"no plug-in of that name", [&] { KRPSetCAObject("Plug", NULL); }, false, FailedAt(37212, 2),
         "CMgrKR::SignCheck() KRPGetCAObject fail."},
        {"plug-in start refused", [&] { plugin->m_bInitOK = FALSE; }, false, FailedAt(37213, 3),
         "CMgrKR::SignCheck() ICAPlugin init fail."},
        {"call refused", [&] { m_pTS->m_nCall = -3; }, false, FailedAt(37215, 4), "CMgrKR::SignCheck() Call fail.-3"},
        {"cancelled while waiting",
         [&] {
             // A positive result of the call means the answer is still to come, so SignCheck waits
             // on the tracker. The abort during the call ends that wait with code 1, which has a
             // message of its own.
             m_pTS->m_nCall = 1;
             m_pTS->m_during = [&] { m_mgr.GetRequestTracker().Abort(1); };
         },
         false, FailedAt(37216, 6), "CMgrKR::SignCheck() RequestTracker.Wait return 1"},
        {"no answer in time",
         [&] {
             m_pTS->m_nCall = 1;
             // Shortens the tracker's second from 1000 to 2, so the wait runs out quickly; it then
             // ends with -2.
             m_mgr.GetRequestTracker().SetSecondLength(2);
         },
         false, FailedAt(37217, 7), "CMgrKR::SignCheck() RequestTracker.Wait return -2"},
        {"aborted with another code",
         [&] {
             m_pTS->m_nCall = 1;
             // Code 9 has no message of its own and falls through to the undefined error of step
             // 8.
             m_pTS->m_during = [&] { m_mgr.GetRequestTracker().Abort(9); };
         },
         false, "", "CMgrKR::SignCheck() RequestTracker.Wait return 9"},
        {"refused by the trading layer", [&] { m_pTS->m_answer.nCode = 5; m_pTS->m_answer.strDescription = "憑證已撤銷";
                                               m_pTS->m_answer.strErrorCode = "CA05"; },
         false, "憑證已撤銷[CA05]", "CMgrKR::SignCheck() GetResultCode() is 5"},
        {"refused without texts", [&] { m_pTS->m_answer.nCode = 6; }, false, "Remote undefined error",
         "CMgrKR::SignCheck() GetResultCode() is 6"},
        {"answer without sign-check result", [&] { m_pTS->m_answer.bTyped = FALSE; }, false, FailedAt(37219, 10),
         "CMgrKR::SignCheck() KRPResult_CASignCheck fail."},
    };
    CString strUndefined;
    strUndefined.Format(LoadAppString(37222), "Undefined error", 8);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts back everything a case may have changed. The cases share one plug-in, one trading
        // object and one tracker, so a leftover such as the refused start would make the later
        // cases fail at the wrong step.
        m_pTS->m_nCall = 0;
        m_pTS->m_during = nullptr;
        m_pTS->m_answer = KRCASignAnswer();
        m_mgr.GetRequestTracker().SetSecondLength(1000);
        plugin->m_bInitOK = TRUE;
        // Registers the plug-in again, since one case takes it out of the registry.
        KRPSetCAObject("Plug", plugin.Get());
        // Starts each case with an empty log, so the line found can only come from this case.
        OvLog().Close();
        ::DeleteFileA(LogPath().c_str());
        // Must come after the resets, which would otherwise undo it.
        c.arrange();
        std::vector<BYTE> record = MakeCARecord(1, "Plug", "K", "T");
        EXPECT_FALSE(m_mgr.SignCheck(c.bNoObject ? NULL : m_pTS, record.data()));
        EXPECT_EQ(c.strMessage.IsEmpty() ? strUndefined : c.strMessage, m_mgr.GetSignCheckMessage());
        const std::string strLog = LogText();
        EXPECT_NE(std::string::npos, strLog.find(c.pszLog)) << strLog;
        EXPECT_NE(std::string::npos, strLog.find(" error ")) << strLog;   // level 4
        EXPECT_FALSE(m_mgr.GetRequestTracker().IsBusy());
    }
}

// A plug-in's own error text is shown with its code in brackets, here -12. Without a text the user
// gets the module's string 37214, and the code is not shown.
TEST_F(MgrKRCertTest, APluginThatCannotSignLeavesItsTextOrTheModulesMessage)
{
    CRegisteredCAPlugin plugin("Plug");
    std::vector<BYTE> record = MakeCARecord(1, "Plug", "K", "T");
    plugin->m_nSignError = -12;
    plugin->m_strSignError = "找不到憑證";
    EXPECT_FALSE(m_mgr.SignCheck(m_pTS, record.data()));
    EXPECT_STREQ("找不到憑證(-12)", m_mgr.GetSignCheckMessage());
    plugin->m_strSignError.clear();
    EXPECT_FALSE(m_mgr.SignCheck(m_pTS, record.data()));
    EXPECT_EQ(LoadAppString(37214), m_mgr.GetSignCheckMessage());
    // Nothing was sent.
    EXPECT_TRUE(m_pTS->m_seen.empty());
}

TEST_F(MgrKRCertTest, CertificateAddressRequestOfTheActiveServicesFirstRecord)
{
    CRegisteredCAPlugin plugin("CAPlug");
    // Kind 1 has no record, so kind 2 is the first one found. Its mark of 0 does not rule it out,
    // and the start text S2 checked below shows that it was taken before kind 3.
    m_pTS->Set(2, MakeCARecord(0, "CAPlug", "", "", "S2"));
    m_pTS->Set(3, MakeCARecord(1, "Other", "K3", "T3"));
    // The deal manager and the user profile outlive this test, so the active service and the user
    // id are kept here and put back at the end.
    const CString strOldActive = DealMgr.GetActServiceTSID();
    CUserProfile* pProfile = GetUserProfile();
    const CString strOldUser = pProfile->UserID();
    pProfile->SetText(CUserProfile::TXT_UserID, "A123456789");
    DealMgr.SetActServiceTSID("TS01");

    EXPECT_TRUE(m_mgr.SetCAUrl(7002, "https://ca.example.com/info"));
    ASSERT_EQ(1u, plugin->m_urlRequests.size());
    // The whole request is compared byte by byte: the user id starts at 4, the address at 2053 and
    // the mode, a 4-byte integer, at 4104, which makes 4108. Bytes not written here must be zero.
    std::vector<BYTE> expected(4108, 0);
    const int nMode = 1;
    memcpy(&expected[4], "A123456789", 10);
    memcpy(&expected[2053], "https://ca.example.com/info", 27);
    memcpy(&expected[4104], &nMode, 4);
    EXPECT_EQ(expected, plugin->m_urlRequests[0]);
    EXPECT_EQ(std::vector<std::string>{"S2"}, plugin->m_inits);

    // Other codes ask nothing.
    for (int nCode : {0, 7001, 7005, 7006})
        EXPECT_FALSE(m_mgr.SetCAUrl(nCode, "https://ca.example.com/info")) << nCode;
    EXPECT_EQ(1u, plugin->m_urlRequests.size());

    // An address longer than its field is cut inside it; the mode stays.
    EXPECT_TRUE(m_mgr.SetCAUrl(7002, CString('u', 3000)));
    ASSERT_EQ(2u, plugin->m_urlRequests.size());
    const std::vector<BYTE>& cut = plugin->m_urlRequests[1];
    // The address has the bytes 2053 to 4103, which is 2051: room for 2050 characters and the
    // closing zero at 4103. The mode follows directly, so a longer copy would overwrite it.
    EXPECT_EQ(std::string(2050, 'u'), std::string((const char*)&cut[2053]));
    EXPECT_EQ(0, cut[4103]);
    EXPECT_EQ(0, memcmp(&cut[4104], &nMode, 4));

    // The plug-in's answer is the result; no plug-in, no record or no active service: FALSE.
    plugin->m_bUrlOK = FALSE;
    EXPECT_FALSE(m_mgr.SetCAUrl(7002, "x"));
    plugin->m_bUrlOK = TRUE;
    plugin->m_bInitOK = FALSE;
    EXPECT_FALSE(m_mgr.SetCAUrl(7002, "x"));
    // The request the plug-in refused still counts as the third; the one after the failed start
    // never reached it.
    EXPECT_EQ(3u, plugin->m_urlRequests.size());
    plugin->m_bInitOK = TRUE;
    m_pTS->SetCAInfo(2, NULL);
    EXPECT_FALSE(m_mgr.SetCAUrl(7002, "x"));   // kind 3 names a plug-in that is not there
    m_pTS->SetCAInfo(3, NULL);
    EXPECT_FALSE(m_mgr.SetCAUrl(7002, "x"));
    // Puts a usable record back, so the FALSE that follows can only come from the active service
    // TS09, which the manager does not have.
    m_pTS->Set(1, MakeCARecord(0, "CAPlug", "", ""));
    DealMgr.SetActServiceTSID("TS09");
    EXPECT_FALSE(m_mgr.SetCAUrl(7002, "x"));
    EXPECT_EQ(3u, plugin->m_urlRequests.size());

    DealMgr.SetActServiceTSID(strOldActive);
    pProfile->SetText(CUserProfile::TXT_UserID, strOldUser);
}

TEST_F(MgrKRCertTest, ResetCADataReachesThePluginOfEachKindsRecord)
{
    CRegisteredCAPlugin one("P1"), two("P2");
    m_pTS->Set(1, MakeCARecord(1, "P1", "K", "T"));
    // The record says p2 and the plug-in is registered as P2, so the name is matched without
    // regard to case. The mark 0 does not stop the reset either.
    m_pTS->Set(2, MakeCARecord(0, "p2", "", ""));
    // A name without a plug-in must not keep the other kinds from being reset.
    m_pTS->Set(3, MakeCARecord(1, "Missing", "K", "T"));
    m_mgr.ResetCAData(0);
    EXPECT_EQ(1, one->m_nResets);
    EXPECT_EQ(1, two->m_nResets);
    EXPECT_EQ(2, one->m_nRefs);   // the registry's and ours
    EXPECT_EQ(2, two->m_nRefs);
    // A record without a plug-in name and an unknown service are left alone.
    m_pTS->Set(2, MakeCARecord(1, "", "K", "T"));
    m_mgr.ResetCAData(0);
    m_mgr.ResetCAData(4);
    m_mgr.ResetCAData(-1);
    EXPECT_EQ(2, one->m_nResets);
    EXPECT_EQ(1, two->m_nResets);
}

// An object whose second account cannot be read.
class CUnreadableAccountObj : public CTestCATradeObj
{
public:
    // Returning 0 for index 1 makes that account fail to read while the others still go through
    // the base class.
    int GetAccount(int nIndex, BYTE* pRecord) override
    {
        return nIndex == 1 ? 0 : CTestCATradeObj::GetAccount(nIndex, pRecord);
    }
};

TEST_F(MgrKRCertTest, SetupCAShowsEachKindsNoticeOnceAndAsksForTheSignCheckAndTheAddress)
{
    CTestServiceHost host;
    ASSERT_TRUE(host.CreateHostWindow());
    // The request for the address shows up at the application's main window, so the host takes
    // that place until the test ends.
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &host;
    // The manager needs a real window here because it posts the sign check to itself.
    ASSERT_TRUE(m_mgr.CreateEx(0, AfxRegisterWndClass(0), "MgrKR", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));

    CUnreadableAccountObj* pTS = new CUnreadableAccountObj();
    // Kind 1 comes twice but may be shown once. The first account of kind 2 is unreadable, so its
    // notice has to come from the fourth account, after the failure has been logged and passed
    // over. Kind 3 has no record yet.
    pTS->AddAccount(1, FALSE);
    pTS->AddAccount(2, FALSE);   // not readable
    pTS->AddAccount(1, FALSE);
    pTS->AddAccount(2, FALSE);
    pTS->AddAccount(3, FALSE);
    pTS->Set(1, MakeCARecord(0, "P", "", "", "", "", "<p>notice one</p>"));
    pTS->Set(2, MakeCARecord(1, "P", "K2", "", "", "", "<p>notice two</p>"));
    // TS01 has index 0, so this service is index 1, the number passed to SetupCA below.
    m_mgr.AddTradeService("TS02", pTS);

    // Kind 2 is in use without the texts to sign: the address only.
    EXPECT_TRUE(m_mgr.SetupCA(1));
    const std::vector<std::pair<int, std::string>> shown = {{1, "<p>notice one</p>"}, {2, "<p>notice two</p>"}};
    EXPECT_EQ(shown, m_dialogs.m_shown);
    EXPECT_EQ(1, host.m_nTradeProperty);
    // Without pumping, a sign check posted by mistake would still be in the queue and the next
    // line would prove nothing.
    PumpMessages();
    EXPECT_TRUE(m_dialogs.m_checked.empty());
    EXPECT_NE(std::string::npos, LogText().find("SetupCA() Get Account Info Fail"));

    // With both texts it is to be signed: the manager posts itself 1460 (0x10000 + index).
    pTS->Set(3, MakeCARecord(1, "P", "K3", "T3"));
    EXPECT_TRUE(m_mgr.SetupCA(1));
    EXPECT_EQ(2, host.m_nTradeProperty);
    // Still empty before the pump and filled after it: the check is posted, not run inside
    // SetupCA.
    EXPECT_TRUE(m_dialogs.m_checked.empty());
    PumpMessages();
    EXPECT_EQ(std::vector<std::string>{"TS02"}, m_dialogs.m_checked);
    // Only the mark 1 in the high word runs it.
    m_mgr.SendMessage(WM_MGRKR_SETUPCA, 0x20001, 0);
    // Both values name service 1 in the low word and differ from the valid 0x10001 only in the
    // high word, 2 and 0, so the mark alone decides.
    m_mgr.SendMessage(WM_MGRKR_SETUPCA, 1, 0);
    EXPECT_EQ(1u, m_dialogs.m_checked.size());

    // Nothing in use: no check, no address.
    m_dialogs.m_shown.clear();
    // Both texts are there but the mark is 0, so the mark decides whether a record is in use, not
    // its texts.
    pTS->Set(2, MakeCARecord(0, "P", "K2", "T2"));
    pTS->SetCAInfo(3, NULL);
    EXPECT_TRUE(m_mgr.SetupCA(1));
    EXPECT_EQ(2, host.m_nTradeProperty);
    PumpMessages();
    EXPECT_EQ(1u, m_dialogs.m_checked.size());
    EXPECT_FALSE(m_mgr.SetupCA(2));

    m_mgr.DestroyWindow();
    // Gives back the test's own reference; the manager drops its one in TearDown.
    pTS->Release();
    AfxGetApp()->m_pMainWnd = pOldMain;
}

TEST_F(MgrKRCertTest, CheckFirstLoginPostsThePasswordNoticeOnce)
{
    ASSERT_TRUE(m_mgr.CreateEx(0, AfxRegisterWndClass(0), "MgrKR", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    EXPECT_FALSE(m_mgr.CheckFirstLogin(0));   // no accounts
    m_pTS->AddAccount(1, FALSE);
    // An account whose flag is FALSE needs no notice.
    EXPECT_FALSE(m_mgr.CheckFirstLogin(0));
    // Two flagged accounts must still lead to a single notice.
    m_pTS->AddAccount(2, TRUE);
    m_pTS->AddAccount(3, TRUE);
    EXPECT_TRUE(m_mgr.CheckFirstLogin(0));
    EXPECT_FALSE(m_mgr.CheckFirstLogin(5));
    int nNotices = 0;
    MSG msg;
    // Takes only the password notice out of the manager's queue and does not dispatch it, so it is
    // counted and not acted on.
    while (::PeekMessageA(&msg, m_mgr.GetSafeHwnd(), WM_MGRKR_PASSWORDNOTICE, WM_MGRKR_PASSWORDNOTICE, PM_REMOVE))
    {
        EXPECT_EQ(0u, msg.wParam);
        nNotices++;
    }
    EXPECT_EQ(1, nNotices);
}

} // namespace
