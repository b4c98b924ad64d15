// The system announcement dialog run modally: a click on its link opens the page (trading
// service 0's id in place of "@TSID", escaped) with the login headers for the service's own
// hosts and ends the dialog with 1; OK opens nothing.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "FrameMgr.h"
#include "MgrKR.h"
#include "MgrOvs.h"
#include "OvcMgr.h"
#include "SysAnnounceDlg.h"

namespace {

// One recorded call of the browser hook. The texts are copied into strings, so a test can still
// read them after the dialog that passed the pointers has ended.
struct AnnouncedPage
{
    std::string address;
    std::string headers;
    std::string title;
};
std::vector<AnnouncedPage> g_announcedPages;
// Takes the place of the real browser opening while a test runs. Null headers or title are
// recorded as "", so the tests can't tell null from empty.
BOOL RecordAnnouncedPage(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR pszTitle)
{
    g_announcedPages.push_back({pszAddress, pszHeaders != NULL ? pszHeaders : "", pszTitle != NULL ? pszTitle : ""});
    return TRUE;
}

// Once shown, presses the link with the mouse (or OK) through the modal loop, and notes what the
// link looked like then.
class CAnsweredAnnounceDlg : public CSysAnnounceDlg
{
public:
    explicit CAnsweredAnnounceDlg(bool bLink) : m_bLink(bLink) {}
    bool m_bLink;
    COLORREF m_crLink = 0, m_crVisited = 0, m_crHover = 0;
    // This and m_bNotify start as the opposite of what the test expects, so the checks fail if
    // OnInitDialog never fills them in.
    BOOL m_bVisitedAtStart = TRUE;
    BOOL m_bNotify = FALSE;

protected:
    BOOL OnInitDialog() override
    {
        CSysAnnounceDlg::OnInitDialog();
        m_crLink = m_link.GetLinkColor();
        m_crVisited = m_link.GetVisitedColor();
        m_crHover = m_link.GetHoverColor();
        m_bVisitedAtStart = m_link.IsVisited();
        // A static control without SS_NOTIFY lets real mouse hits fall through to its parent. The
        // posted clicks below skip hit testing and would not reveal that, so the style is noted
        // separately.
        m_bNotify = (m_link.GetStyle() & SS_NOTIFY) != 0;
        if (m_bLink)
        {
            // Posted rather than sent: the messages wait in the queue until OnInitDialog has
            // returned and the modal loop dispatches them.
            m_link.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            m_link.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        }
        else
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(IDOK)->GetSafeHwnd());
        return TRUE;
    }
};

class SysAnnounceDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_announcedPages.clear();
        CFrameMgr::SetOpenBrowserFn(RecordAnnouncedPage);
        GetMgrKR()->RemoveAllTradeServices();
        GetMgrOvs()->SetExplicitHost("h");
    }
    void TearDown() override
    {
        GetMgrOvs()->SetExplicitHost("");
        GetMgrKR()->RemoveAllTradeServices();
        CFrameMgr::SetOpenBrowserFn(NULL);
    }
};

} // namespace

TEST_F(SysAnnounceDlgTest, TheLinkOpensThePageWithTheServiceIdHeadersAndTitleThenEndsWithOne)
{
    GetMgrKR()->AddTradeService("S1", NULL);
    CAnsweredAnnounceDlg dlg(true);
    dlg.m_strAddress = "http://h/x?a=@TSID&b=@TSID";
    EXPECT_EQ(1, dlg.DoModal());
    ASSERT_EQ(1u, g_announcedPages.size());
    EXPECT_EQ("http://h/x?a=S1&b=S1", g_announcedPages[0].address);
    EXPECT_NE(std::string::npos, g_announcedPages[0].headers.find("KN-COOKIE: "));
    EXPECT_EQ(std::string((LPCTSTR)LoadAppString(37093)), g_announcedPages[0].title);
    // The comparison above would also hold if both texts were empty.
    EXPECT_FALSE(g_announcedPages[0].title.empty());

    // COLORREF is laid out as 0x00BBGGRR, so this is blue, and 0x0000FF below is red.
    EXPECT_EQ(0xFF0000u, dlg.m_crLink);
    EXPECT_EQ(0x800080u, dlg.m_crVisited);
    EXPECT_EQ(0x0000FFu, dlg.m_crHover);
    EXPECT_FALSE(dlg.m_bVisitedAtStart);
    EXPECT_TRUE(dlg.m_bNotify);
}

TEST_F(SysAnnounceDlgTest, OkOpensNothing)
{
    GetMgrKR()->AddTradeService("S1", NULL);
    CAnsweredAnnounceDlg dlg(false);
    dlg.m_strAddress = "http://h/x?a=@TSID";
    // IDOK is 1 as well, the same result as a link click, so only the empty page list tells the
    // two apart.
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(g_announcedPages.empty());
}

TEST_F(SysAnnounceDlgTest, TheLinkAddressReplacesEveryMarkEscapedOrNothingWithoutAService)
{
    CSysAnnounceDlg dlg;
    EXPECT_EQ(std::string((LPCTSTR)LoadAppString(37094)), std::string((LPCTSTR)dlg.m_strAddress));
    EXPECT_FALSE(dlg.m_strAddress.IsEmpty());

    const struct
    {
        const char* service; // null: no trading service
        const char* address;
        // In the third case "A&B=C #1" becomes A%26B%3DC%20%231; left raw, its "&" would start
        // another parameter and its "#" would cut off "&z=2" as a fragment.
        const char* expected;
    } cases[] = {
        {"S1", "http://h/plain?q=1", "http://h/plain?q=1"},
        {"S1", "http://h/x?a=@TSID&b=@TSID", "http://h/x?a=S1&b=S1"},
        {"A&B=C #1", "http://h/x?id=@TSID&z=2", "http://h/x?id=A%26B%3DC%20%231&z=2"},
        {nullptr, "http://h/x?id=@TSID", "http://h/x?id="},
    };
    for (const auto& c : cases)
    {
        // Without this the first case's S1 would stay service 0 for the later cases.
        GetMgrKR()->RemoveAllTradeServices();
        if (c.service != nullptr)
            GetMgrKR()->AddTradeService(c.service, NULL);
        dlg.m_strAddress = c.address;
        EXPECT_EQ(std::string(c.expected), std::string((LPCTSTR)dlg.GetLinkAddress())) << c.address;
    }
}

TEST_F(SysAnnounceDlgTest, APageOffTheServiceHostsGetsNoLoginHeaders)
{
    CAnsweredAnnounceDlg dlg(true);
    dlg.m_strAddress = "http://elsewhere/x";
    EXPECT_EQ(1, dlg.DoModal());
    ASSERT_EQ(1u, g_announcedPages.size());
    EXPECT_EQ("http://elsewhere/x", g_announcedPages[0].address);
    EXPECT_EQ("", g_announcedPages[0].headers);
}
