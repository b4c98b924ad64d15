// The certificate sign check (237) over a stand-in trading-service object, the certificate
// notices (423) and the trading manager's certificate set-up.
#include "SignCheckDlg.h"

#include <gtest/gtest.h>

#include <KRProxy2.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CATestDoubles.h"
#include "CertDialogHost.h"
#include "MgrKR.h"
#include "AppGlobals.h"
#include "TestPump.h"

namespace {

// These tests run the certificate sign check, the manager's certificate set-up and the notice
// windows against test doubles. In the dialog tests, records are put into a trading object
// registered as TS01. The dialog gets that label and the manager, then runs either modally or as a
// plain window whose messages the test pumps. What was checked is read back from the object's
// m_seen, and the resulting texts from the dialog or the manager. The later tests call the manager
// and its certificate host directly, and compare window handles to tell a reused window from a new
// one.
std::vector<BYTE> MakeRecord(int nFlag, const char* pszPlugin, const char* pszKey, const char* pszText2)
{
    return MakeCARecord(nFlag, pszPlugin, pszKey, pszText2);
}

// A trading object whose records are given; a second text starting with "fail" fails its check
// with code 7. The keys of the records checked are kept.
class CCATestObject : public CTestCATradeObj
{
public:
    std::vector<std::string> Checked() const
    {
        // Repeated keys are kept, so the size of the result counts the checks made and not just
        // the different keys.
        std::vector<std::string> keys;
        for (const Seen& seen : m_seen)
            keys.push_back(seen.info.szKey);
        return keys;
    }
};

// The message a sign check leaves when it is cancelled.
CString CancelledMessage()
{
    CString strText;
    // The expected text is built from the string resources, so the tests hold whatever wording is
    // loaded. Format takes variable arguments, hence the cast to a plain string pointer; the
    // temporary lives until the call returns.
    strText.Format(LoadAppString(37222), (LPCTSTR)LoadAppString(37216), 6);
    return strText;
}

class SignCheckDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pTS = new CCATestObject();
        m_mgr.AddTradeService("TS01", m_pTS);
        // A wait that is not ended by an answer or a close fails within seconds.
        m_mgr.GetRequestTracker().SetSecondLength(50);
    }
    // Gives back the fixture's own reference from new. The manager is a member and is destroyed
    // only after this.
    void TearDown() override { m_pTS->Release(); }

    CMgrKR m_mgr;
    CCATestObject* m_pTS = nullptr;
    // These names match the plug-in fields of the records used below. The members are declared
    // after m_mgr, so they are destroyed before it.
    CRegisteredCAPlugin m_plug{"CAPlug"}, m_p{"P"}, m_p1{"P1"}, m_p2{"P2"}, m_p3{"P3"};
};

TEST_F(SignCheckDlgTest, PassingChecksEndTheDialogWithOKAndEqualKeysAreCheckedOnce)
{
    m_pTS->Set(1, MakeRecord(1, "CAPlug", "KEY-A", "x"));
    m_pTS->Set(2, MakeRecord(1, "caplug", "key-a", "y"));   // the same key, other case
    m_pTS->Set(3, MakeRecord(0, "CAPlug", "KEY-C", "z"));   // offset 4 zero: skipped
    CSignCheckDlg dlg;
    dlg.SetServiceLabel("TS01");
    dlg.SetManager(&m_mgr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    // Records 1 and 2 differ in their second text, "x" against "y", and still count as one. So
    // only the plug-in name and key decide equality, without regard to case, and the first record
    // is the one checked.
    ASSERT_EQ(1u, m_pTS->Checked().size());
    EXPECT_EQ("KEY-A", m_pTS->Checked()[0]);
    EXPECT_EQ(0, dlg.GetMessageCount());
    EXPECT_EQ(nullptr, dlg.GetProgress());
}

TEST_F(SignCheckDlgTest, RecordsLackingATextOrWithAnUnendedTextAreSkipped)
{
    struct Case
    {
        const char* name;
        std::vector<BYTE> record;
    };
    // The flag is 1 in all cases, so a skip can only come from the text at fault and not from the
    // flag.
    std::vector<Case> cases = {
        {"no plug-in", MakeRecord(1, "", "K1", "x")},
        {"no key", MakeRecord(1, "P", "", "x")},
        {"no second text", MakeRecord(1, "P", "K3", "")},
    };
    // A plug-in name that fills its field to the key's start has no end.
    std::vector<BYTE> unended = MakeRecord(1, "P", "K4", "x");
    // Overwrites every byte up to the key, including the terminating zero. A reader that did not
    // stop at the field's end would run on into "K4" and take both as one name.
    memset(&unended[KR_CA_PLUGIN_AT], 'A', KR_CA_KEY_AT - KR_CA_PLUGIN_AT);
    cases.push_back({"plug-in name without end", unended});
    std::vector<BYTE> unendedText2 = MakeRecord(1, "P", "K5", "x");
    // This fill reaches the end of the record, so an unbounded read of the text would leave the
    // buffer altogether.
    memset(&unendedText2[KR_CA_TEXT2_AT], 'B', KR_CA_RECORD - KR_CA_TEXT2_AT);
    cases.push_back({"second text without end", unendedText2});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One object serves all the cases; a check recorded by an earlier case would otherwise
        // fail this one.
        m_pTS->m_seen.clear();
        m_pTS->Set(1, c.record);
        CSignCheckDlg dlg;
        dlg.SetServiceLabel("TS01");
        dlg.SetManager(&m_mgr);
        // With nothing left to check, the dialog still ends by itself with OK.
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_TRUE(m_pTS->m_seen.empty());
    }
}

TEST_F(SignCheckDlgTest, ThreeFailuresAreListedInALabelThreeRowsHigh)
{
    m_pTS->Set(1, MakeRecord(1, "P1", "K1", "fail"));
    m_pTS->Set(2, MakeRecord(1, "P2", "K2", "fail"));
    m_pTS->Set(3, MakeRecord(1, "P3", "K3", "fail"));
    CSignCheckDlg dlg;
    dlg.SetServiceLabel("TS01");
    dlg.SetManager(&m_mgr);
    // Created without a modal loop, so the sizes can be read before any failure is listed and the
    // window stays open to be measured again.
    ASSERT_TRUE(dlg.Create(CSignCheckDlg::IDD, NULL));
    CRect rcDlg, rcLabel;
    dlg.GetWindowRect(&rcDlg);
    dlg.GetDlgItem(CSignCheckDlg::IDC_LABEL)->GetWindowRect(&rcLabel);
    ASSERT_TRUE(dlg.GetProgress() != nullptr);
    EXPECT_TRUE(dlg.GetProgress()->IsRunning());
    ASSERT_TRUE(PumpUntil([&] { return dlg.GetMessageCount() == 3; }, 5000));
    // Handles what is still queued after the third failure, before the label, sizes and button are
    // read.
    PumpMessages();

    const CString strOne = "bad[E7]";
    CString strLabel;
    dlg.GetDlgItemText(CSignCheckDlg::IDC_LABEL, strLabel);
    // Replacing the line end by itself changes nothing, but Replace returns how many it found: one
    // for each failure, the last line included.
    EXPECT_EQ(3, strLabel.Replace("\r\n", "\r\n"));
    EXPECT_EQ("\r\n", strLabel.Right(2));
    EXPECT_EQ(0, strLabel.Find(strOne));
    CRect rcDlg2, rcLabel2;
    dlg.GetWindowRect(&rcDlg2);
    dlg.GetDlgItem(CSignCheckDlg::IDC_LABEL)->GetWindowRect(&rcLabel2);
    // Two rows are added to the one already there. With a label 20 high and a dialog 100 high at
    // top 300, the dialog becomes 140 high and its top moves to 280. It grows by one row at each
    // end and keeps its centre.
    EXPECT_EQ(rcDlg.Height() + 2 * rcLabel.Height(), rcDlg2.Height());
    EXPECT_EQ(rcDlg.top - rcLabel.Height(), rcDlg2.top);
    EXPECT_EQ(3 * rcLabel.Height(), rcLabel2.Height());
    CString strButton;
    dlg.GetDlgItemText(IDCANCEL, strButton);
    EXPECT_STREQ("離開", strButton);
    EXPECT_FALSE(dlg.GetProgress()->IsRunning());
    dlg.DestroyWindow();
    EXPECT_EQ(nullptr, dlg.GetProgress());
}

TEST_F(SignCheckDlgTest, OneFailureKeepsTheDialogsSize)
{
    m_pTS->Set(1, MakeRecord(1, "P1", "K1", "fail"));
    CSignCheckDlg dlg;
    dlg.SetServiceLabel("TS01");
    dlg.SetManager(&m_mgr);
    ASSERT_TRUE(dlg.Create(CSignCheckDlg::IDD, NULL));
    CRect rcDlg, rcDlg2;
    dlg.GetWindowRect(&rcDlg);
    ASSERT_TRUE(PumpUntil([&] { return dlg.GetMessageCount() == 1; }, 5000));
    dlg.GetWindowRect(&rcDlg2);
    // One message fits the row the label already has, so no height is added and the position stays
    // too.
    EXPECT_EQ(rcDlg, rcDlg2);
    dlg.DestroyWindow();
}

TEST_F(SignCheckDlgTest, ClosingWhileACheckWaitsAbortsIt)
{
    m_pTS->Set(1, MakeRecord(1, "P1", "K1", "x"));
    m_pTS->Set(2, MakeRecord(1, "P2", "K2", "x"));
    CSignCheckDlg dlg;
    dlg.SetServiceLabel("TS01");
    dlg.SetManager(&m_mgr);
    bool bBusy = false;
    // The trading layer does not answer; the close arrives while the check waits.
    m_pTS->m_nCall = 1;
    // Runs while the request is open, so the busy state is noted here; it is over once DoModal
    // returns. The close is posted, not sent, so it is handled by the message loop of the wait and
    // not inside this callback.
    m_pTS->m_during = [&] {
        bBusy = m_mgr.GetRequestTracker().IsBusy() != FALSE;
        dlg.PostMessage(WM_COMMAND, IDCANCEL, 0);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(bBusy);
    EXPECT_EQ(CancelledMessage(), m_mgr.GetSignCheckMessage());
    EXPECT_FALSE(m_mgr.GetRequestTracker().IsBusy());
    // The second kind is not checked after the close.
    EXPECT_EQ(1u, m_pTS->m_seen.size());
}

TEST_F(SignCheckDlgTest, DestroyingTheWindowWhileACheckWaitsAbortsIt)
{
    m_pTS->Set(1, MakeRecord(1, "P1", "K1", "x"));
    CSignCheckDlg dlg;
    dlg.SetServiceLabel("TS01");
    dlg.SetManager(&m_mgr);
    m_pTS->m_nCall = 1;
    // Here the window goes at once, inside the callback, without a Cancel command. The dialog
    // object itself lives on the stack and outlasts the check.
    m_pTS->m_during = [&] { dlg.DestroyWindow(); };
    ASSERT_TRUE(dlg.Create(CSignCheckDlg::IDD, NULL));
    // Both conditions are needed: the tracker is also idle before the check starts, so idleness
    // alone could end the wait too early.
    ASSERT_TRUE(PumpUntil([&] { return !m_pTS->m_seen.empty() && !m_mgr.GetRequestTracker().IsBusy(); }, 5000));
    EXPECT_EQ(CancelledMessage(), m_mgr.GetSignCheckMessage());
    EXPECT_EQ(NULL, dlg.GetSafeHwnd());
    EXPECT_EQ(nullptr, dlg.GetProgress());
}

TEST(MgrKRCertTest, SignCheckLeavesTheMessageOfTheFailure)
{
    CMgrKR mgr;
    CRegisteredCAPlugin plugin("Plug");
    CCATestObject* pTS = new CCATestObject();
    std::vector<BYTE> record = MakeRecord(1, "Plug", "K", "fail");
    EXPECT_FALSE(mgr.SignCheck(pTS, record.data()));
    EXPECT_EQ("bad[E7]", mgr.GetSignCheckMessage());
    record = MakeRecord(1, "Plug", "K", "ok");
    EXPECT_TRUE(mgr.SignCheck(pTS, record.data()));
    // A passed check clears the text of the failure before it, so the message belongs to the
    // latest check.
    EXPECT_TRUE(mgr.GetSignCheckMessage().IsEmpty());
    // A record without a plug-in name fails without asking the object.
    pTS->m_seen.clear();
    record = MakeRecord(1, "", "K", "ok");
    EXPECT_FALSE(mgr.SignCheck(pTS, record.data()));
    EXPECT_FALSE(mgr.GetSignCheckMessage().IsEmpty());
    EXPECT_TRUE(pTS->m_seen.empty());
    pTS->Release();
}

TEST(MgrKRCertTest, SetupCAPostsItselfTheSetUpMessageThatRunsTheServicesSignCheck)
{
    CMgrKR mgr;
    CRecordingCertDialogs dialogs;
    mgr.SetCertDialogs(&dialogs);
    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    pTS->AddAccount(1, FALSE);
    pTS->SetCAInfo(1, MakeRecord(1, "P", "K", "T").data());
    mgr.AddTradeService("TS01", pTS);
    mgr.AddTradeService("TS02", pTS);
    // Returns the reference from new; from here the test relies on the manager to keep the object,
    // which it holds under two labels.
    pTS->Release();
    ASSERT_TRUE(mgr.CreateEx(0, AfxRegisterWndClass(0), "MgrKR", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    // The index counts services from zero: 1 is TS02, and 2 is past the end and refused.
    EXPECT_TRUE(mgr.SetupCA(1));
    EXPECT_FALSE(mgr.SetupCA(2));
    // SetupCA only posts its message, so nothing is checked until the queue is pumped.
    EXPECT_TRUE(dialogs.m_checked.empty());
    PumpMessages();
    ASSERT_EQ(1u, dialogs.m_checked.size());
    EXPECT_EQ("TS02", dialogs.m_checked[0]);
    // Without the 0x10000 mark the message is ignored.
    mgr.SendMessage(WM_MGRKR_SETUPCA, 0, 0);
    EXPECT_EQ(1u, dialogs.m_checked.size());
    EXPECT_TRUE(mgr.ShowCertificateInfo("<b>x</b>", 2));
    // Type 4 is refused and never reaches the dialogs, so m_shown still holds just the notice of
    // type 2.
    EXPECT_FALSE(mgr.ShowCertificateInfo("<b>y</b>", 4));
    ASSERT_EQ(1u, dialogs.m_shown.size());
    EXPECT_EQ(2, dialogs.m_shown[0].first);
    mgr.DestroyWindow();
    EXPECT_EQ(pTS, mgr.FindServiceByID("TS01")->GetTSObject());
    EXPECT_EQ(nullptr, mgr.FindServiceByID("TS03"));
}

// Whether window a lies above window b.
bool IsAbove(HWND a, HWND b)
{
    // Walks down the z-order starting below a, so a window does not count as above itself. Only
    // siblings are visited, and the walk ends with NULL at the bottom.
    for (HWND h = ::GetWindow(a, GW_HWNDNEXT); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        if (h == b)
            return true;
    return false;
}

TEST(CertMessageDlgTest, ASecondNoticeOfATypeReusesItsWindowAndBringsItForward)
{
    CCertDialogHost host(NULL);
    host.ShowCertMessage(1, "<p>first</p>");
    ASSERT_TRUE(host.GetNotice(1) != nullptr);
    const HWND hFirst = host.GetNotice(1)->GetSafeHwnd();
    ASSERT_TRUE(hFirst != NULL);
    EXPECT_EQ("<p>first</p>", std::string(host.GetNotice(1)->GetHtmlWnd().GetHtmlCtrl().GetHtml()));
    CString strTitle;
    host.GetNotice(1)->GetWindowText(strTitle);
    EXPECT_STREQ("憑證訊息", strTitle);

    host.ShowCertMessage(2, "<p>other</p>");
    const HWND hOther = host.GetNotice(2)->GetSafeHwnd();
    EXPECT_NE(hFirst, hOther);
    EXPECT_TRUE(IsAbove(hOther, hFirst));

    // OK only hides the window. Its handle stays valid, which lets the next notice of type 1 show
    // the same window again.
    host.GetNotice(1)->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(::IsWindowVisible(hFirst));
    host.ShowCertMessage(1, "<p>second</p>");
    EXPECT_EQ(hFirst, host.GetNotice(1)->GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(hFirst));
    EXPECT_TRUE(IsAbove(hFirst, hOther));
    EXPECT_EQ("<p>second</p>", std::string(host.GetNotice(1)->GetHtmlWnd().GetHtmlCtrl().GetHtml()));
    // The HTML area takes the static frame's place and id.
    CWnd* pArea = host.GetNotice(1)->GetDlgItem(CCertMessageDlg::IDC_HTML);
    ASSERT_TRUE(pArea != NULL);
    EXPECT_EQ(host.GetNotice(1)->GetHtmlWnd().GetSafeHwnd(), pArea->GetSafeHwnd());
}

// The trading manager's stop step closes the open notice windows of its certificate host and
// lets them go; a later notice opens a new window.
TEST(CertMessageDlgTest, TheTradingManagersStopStepClosesTheNoticeWindows)
{
    CMgrKR mgr;
    CCertDialogHost host(NULL);
    mgr.SetCertDialogs(&host);
    EXPECT_TRUE(mgr.ShowCertificateInfo("<p>one</p>", 1));
    EXPECT_TRUE(mgr.ShowCertificateInfo("<p>three</p>", 3));
    ASSERT_TRUE(host.GetNotice(1) != nullptr && host.GetNotice(3) != nullptr);
    const HWND hOne = host.GetNotice(1)->GetSafeHwnd();
    const HWND hThree = host.GetNotice(3)->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(hOne));
    ASSERT_TRUE(::IsWindowVisible(hThree));
    // No notice of type 2 was shown, so the stop step below meets a gap between two open windows.
    EXPECT_EQ(nullptr, host.GetNotice(2));

    // Afterwards both the windows and the host's pointers to them must be gone; a pointer left
    // behind would make the next notice use a destroyed window.
    EXPECT_TRUE(mgr.Term());
    EXPECT_FALSE(::IsWindow(hOne));
    EXPECT_FALSE(::IsWindow(hThree));
    EXPECT_EQ(nullptr, host.GetNotice(1));
    EXPECT_EQ(nullptr, host.GetNotice(3));

    EXPECT_TRUE(mgr.ShowCertificateInfo("<p>again</p>", 1));
    ASSERT_TRUE(host.GetNotice(1) != nullptr);
    EXPECT_TRUE(::IsWindowVisible(host.GetNotice(1)->GetSafeHwnd()));
    // The host is declared after the manager and so is destroyed first; the manager must let go of
    // its pointer before that.
    mgr.SetCertDialogs(nullptr);
}

TEST(CertMessageDlgTest, ATextSetBeforeTheWindowIsShownWhenItOpens)
{
    CCertMessageDlg dlg;
    // There is no window yet, so the dialog has to keep the text and hand it to the HTML area when
    // Create builds it.
    dlg.SetText("<p>early</p>");
    ASSERT_TRUE(dlg.Create(CCertMessageDlg::IDD, NULL));
    EXPECT_EQ("<p>early</p>", std::string(dlg.GetHtmlWnd().GetHtmlCtrl().GetHtml()));
    // An empty text leaves the shown one.
    dlg.SetText("");
    EXPECT_EQ("<p>early</p>", std::string(dlg.GetHtmlWnd().GetHtmlCtrl().GetHtml()));
    dlg.DestroyWindow();
}

}  // namespace
