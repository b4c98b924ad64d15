// The web view of a page window in a main frame, against the web peer as the HTML server: the
// identity headers and cookies only for the service's own hosts, the symbol page, the HTML data
// items (through a double of the client library's four calls), the page's script operations,
// the commands and printing. The embedded browser's log shows what the view asked of it.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <objbase.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <ovCommon.h>
#include <ovUtil.h>

#include "AppFolders.h"
#include "BrowserPeerFixture.h"
#include "ChildFrame.h"
#include "HtmlViewWnd.h"
#include "LogCapture.h"
#include "MainFrame.h"
#include "MainStatusBar.h"
#include "PageCells.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "SysParam.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "ovDoc.h"
#include "ovView.h"
#include "ovViewPrint.h"
#include "resource.h"

namespace {

// The login service's user information: kind 4 the cookie, 16 the user, 9 the full ID.
std::map<int, std::string> g_webUserInfo;
int ReadWebUserInfo(int nKind, char* pszBuffer)
{
    auto it = g_webUserInfo.find(nKind);
    if (it == g_webUserInfo.end())
    {
        pszBuffer[0] = '\0';
        return 0;
    }
    strcpy(pszBuffer, it->second.c_str());
    return 1;
}

// The client library's HTML data calls, one text a call.
std::vector<std::string> g_htmlDataCalls;
std::string HtmlDataCall(const char* pszName, const char* a, const char* b, const char* c)
{
    return std::string(pszName) + " " + a + "|" + b + "|" + c;
}
int FakeHtmlGet(const char* a, const char* b, const char* c, unsigned char** out, int* length, const char*)
{
    g_htmlDataCalls.push_back(HtmlDataCall("Get", a, b, c));
    *out = static_cast<unsigned char*>(::CoTaskMemAlloc(5));
    memcpy(*out, "DATA!", 5);
    *length = 4;
    return 1;
}
int FakeHtmlAdd(const char* a, const char* b, const char* c)
{
    g_htmlDataCalls.push_back(HtmlDataCall("Add", a, b, c));
    return 1;
}
void FakeHtmlRemove(const char* a, const char* b, const char* c)
{
    g_htmlDataCalls.push_back(HtmlDataCall("Remove", a, b, c));
}
void FakeHtmlClear(const char* a, const char* b, const char* c)
{
    g_htmlDataCalls.push_back(HtmlDataCall("Clear", a, b, c));
}
const CHtmlDataCalls kFakeHtmlCalls = {FakeHtmlGet, FakeHtmlAdd, FakeHtmlRemove, FakeHtmlClear};

std::string UnescapePeerValue(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size())
        {
            out += (char)strtol(text.substr(i + 1, 2).c_str(), NULL, 16);
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

// The payload of market-data notice 39: ID at 0 (15), type at 16 (16), parameter at 33 (256).
struct HtmlDataPayload
{
    char bytes[33 + 257];
    HtmlDataPayload(const char* pszID, const char* pszType, const char* pszParam)
    {
        memset(bytes, 0, sizeof(bytes));
        memcpy(bytes, pszID, strnlen(pszID, 15));
        memcpy(bytes + 16, pszType, strnlen(pszType, 16));
        memcpy(bytes + 33, pszParam, strnlen(pszParam, 256));
    }
};

class CWebCmdProbe : public CCmdUI
{
public:
    int enabled = -1;
    explicit CWebCmdProbe(UINT nID) { m_nID = nID; }
    void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
};

const char kWebPeerPage[] = "<html><head><title>Peer page</title></head><body><p>\xA5\x78\xAA\xD1 web page</p></body></html>";
const char kWebSymbolPage[] = "<html><head><title>Symbol page</title></head><body>symbol</body></html>";

class HtmlViewWndTest : public CBrowserPeerFixture
{
protected:
    static void SetUpTestSuite()
    {
        WSADATA data;
        s_wsa = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        s_peer = new CPeerProcess;
        // 127.0.0.2 serves the same pages as a host the program does not know.
        s_started = s_peer->Start("peers/download/download_peer.py", {"--second-address", "127.0.0.2"});
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_started) << "the web peer did not start";
        StartLog("ovkhtmlview-");
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ovSetMessageAnswer(IDNO);
        CovDoc::ResetUntitledCounter();
        GetSysParam().m_bAutoSavePage = FALSE;
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        ::CreateDirectoryA(m_folder.File("root").c_str(), NULL);
        ::CreateDirectoryA(m_folder.File("root\\User").c_str(), NULL);
        ::CreateDirectoryA(m_folder.File("root\\User\\Recent").c_str(), NULL);
        GetAppFolders().SetMainConfigName("OVKTEST.XML");
        ASSERT_TRUE(m_folder.Write("root\\OVKTEST.XML",
                                   "<Configuration><Urls>"
                                   "<Item Type='4' Url='http://[OVK.HTMLSERVER]/s?a=%s&amp;B=%s&amp;c=%s'/>"
                                   "</Urls></Configuration>"));
        m_pOldQuotes = SwapQuoteDataMgr(&m_quotes);
        m_quotes.SetHtmlServer(s_peer->HostPort().c_str());
        m_feed.symbols["2330.TW"].nSymbolType = 1;
        m_feed.symbols["2317.TW"].nSymbolType = 1;
        m_feed.symbols["1101.TW"].nSymbolType = 1;
        m_feed.symbols["A&B"].nSymbolType = 1;
        m_feed.extAttrs[std::make_tuple(std::string("2330.TW"), 136, std::string("V1"))] = "TW";
        m_feed.extAttrs[std::make_tuple(std::string("2317.TW"), 136, std::string("V1"))] = "TW";
        m_feed.extAttrs[std::make_tuple(std::string("A&B"), 136, std::string("V1"))] = "X%s";
        ovStockSetFeed(&m_feed);
        g_webUserInfo = {{4, "abc"}, {16, "u"}, {9, "F"}};
        CHtmlViewWnd::SetUserInfoReader(ReadWebUserInfo);
        g_htmlDataCalls.clear();
        CHtmlViewWnd::SetHtmlDataCalls(&kFakeHtmlCalls);
        Control("file?path=/p&type=text%2Fhtml", kWebPeerPage);
        Control("file?path=/s&type=text%2Fhtml", kWebSymbolPage);
        Control("clear");
        m_pFrame = new CMainFrame(1, NULL);   // deleted with its window
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_pFrame->MoveWindow(0, 0, 800, 600);
        m_pFrame->ShowWindow(SW_SHOW);
        m_hFrame = m_pFrame->GetSafeHwnd();
        ::DeleteFileA(m_log.c_str());
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        CHtmlViewWnd::SetUserInfoReader(NULL);
        CHtmlViewWnd::SetHtmlDataCalls(NULL);
        ovStockSetFeed(NULL);
        SwapQuoteDataMgr(m_pOldQuotes);
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        SetAppContext(m_pOldContext);
        GetAppFolders().SetRootPath(m_strOldRoot);
        GetAppFolders().SetMainConfigName("");
        StopLog();
    }

    std::string Url(const char* pszPath, const char* pszHost = "127.0.0.1") const
    {
        return std::string("http://") + pszHost + ":" + std::to_string(s_peer->Port()) + pszPath;
    }
    static CovView* ViewOf(CovDoc* pDoc)
    {
        POSITION pos = pDoc->GetFirstViewPosition();
        return pos != NULL ? dynamic_cast<CovView*>(pDoc->GetNextView(pos)) : NULL;
    }
    // A page window of the child frame showing the address in its web view.
    CHtmlViewWnd* OpenWeb(const std::string& url, int nChild = 0)
    {
        CovDoc* pDoc = m_pFrame->OpenInChild("page://", nChild, 0);
        if (pDoc == NULL)
            return NULL;
        CPageLink link;
        if (!link.Parse(url.c_str()))
            return NULL;
        pDoc->SetPageLink(link);
        pDoc->GetFrame()->InitialUpdateFrame(pDoc, TRUE);
        CovView* pView = ViewOf(pDoc);
        return pView != NULL ? dynamic_cast<CHtmlViewWnd*>(pView->GetChildWnd()) : NULL;
    }
    // The peer's recorded requests of a path, each as its fields (values unescaped).
    std::vector<std::map<std::string, std::string>> Requests(const char* pszPath)
    {
        std::vector<std::map<std::string, std::string>> out;
        const std::string all = Control("requests");
        size_t pos = 0;
        while (pos < all.size())
        {
            size_t end = all.find('\n', pos);
            if (end == std::string::npos)
                end = all.size();
            std::map<std::string, std::string> fields;
            const std::string line = all.substr(pos, end - pos);
            size_t start = 0;
            while (start <= line.size())
            {
                size_t tab = line.find('\t', start);
                if (tab == std::string::npos)
                    tab = line.size();
                const std::string item = line.substr(start, tab - start);
                const size_t eq = item.find('=');
                if (eq != std::string::npos)
                    fields[item.substr(0, eq)] = UnescapePeerValue(item.substr(eq + 1));
                start = tab + 1;
            }
            if (fields["path"] == pszPath)
                out.push_back(fields);
            pos = end + 1;
        }
        return out;
    }
    static bool Has(const std::map<std::string, std::string>& fields, const char* pszName)
    {
        return fields.find(pszName) != fields.end();
    }
    static std::string FullVersion()
    {
        CFileVersion ver;
        return ver.VersionInfo(NULL) ? (LPCTSTR)ver.OvFullVerString() : "";
    }
    int Enabled(CWnd* pWnd, UINT nID)
    {
        CWebCmdProbe probe(nID);
        pWnd->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, NULL);
        return probe.enabled;
    }
    std::vector<std::string> BrowserLogWith(const char* pszText)
    {
        std::vector<std::string> lines;
        for (const std::string& line : Log())
            if (line.find(pszText) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    CTestAppContext m_context;
    IAppContext* m_pOldContext = NULL;
    CString m_strOldRoot;
    CTestFolder m_folder{"ovkhtmlview"};
    CQuoteDataMgr m_quotes;
    CQuoteDataMgr* m_pOldQuotes = NULL;
    CScriptedStockFeed m_feed;
    CMainFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
};

// The HTML server (the peer on 127.0.0.1) gets the identity; the log keeps only its lengths; a
// host the program does not know gets none of it and its script changes nothing.
TEST_F(HtmlViewWndTest, TheIdentityGoesOnlyToTheServiceHosts)
{
    CLogCapture log(m_folder);
    CHtmlViewWnd* pView = OpenWeb(Url("/p"));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetHtmlCtrl().GetDlgCtrlID(), 1);
    auto requests = Requests("/p");
    ASSERT_EQ(requests.size(), 1u);
    auto& r = requests[0];
    EXPECT_EQ(r["kn-cookie"], "abc");
    EXPECT_EQ(r["ovkuser"], "u");
    EXPECT_EQ(r["ovkuser2"], "F");
    EXPECT_EQ(r["fullappversion"], FullVersion());
    const std::string cookies = r["cookie"];
    EXPECT_NE(cookies.find("KN_COOKIE=abc"), std::string::npos) << cookies;
    EXPECT_NE(cookies.find("OVKUser=F"), std::string::npos) << cookies;
    EXPECT_NE(cookies.find("FullAppVersion="), std::string::npos) << cookies;
    // The page is shown and its title reaches the document.
    EXPECT_NE(COVHtmlCtrl::GetPlainText(pView->GetHtmlCtrl().GetHtml()).Find("web page"), -1);
    EXPECT_STREQ((LPCTSTR)pView->GetDocument()->GetTitle(), "Peer page");
    const std::string text = log.Text();
    EXPECT_EQ(text.find("abc"), std::string::npos) << text;
    EXPECT_NE(text.find("CHtmlViewWnd::GetUserKey() : KN_COOKIE : (3)"), std::string::npos) << text;

    // The same pages on 127.0.0.2: nothing of the identity.
    Control("clear");
    CHtmlViewWnd* pOther = OpenWeb(Url("/p", "127.0.0.2"), 1);
    ASSERT_NE(pOther, nullptr);
    requests = Requests("/p");
    ASSERT_EQ(requests.size(), 1u);
    for (const char* name : {"kn-cookie", "ovkuser", "ovkuser2", "fullappversion", "cookie"})
        EXPECT_FALSE(Has(requests[0], name)) << name;
    // Its script operations are refused; the browser's events still count.
    CHtmlExternal& script = pOther->GetExternal();
    script.SetPrevNext("2317.TW", "1101.TW");
    script.SetSymbolContext("TW", "2330.TW", "M");
    script.SetTabValues("1", "2", "3");
    script.AddHtmlData("I", "T", "P");
    script.OpenTrendPage("2330", '1');
    const int nRequests = m_pFrame->GetOpenRequestCount();
    EXPECT_TRUE(pOther->GetPrevSymbol().IsEmpty());
    EXPECT_TRUE(pOther->GetSymbolID().IsEmpty());
    EXPECT_TRUE(m_pFrame->GetTabValue('s', "0").IsEmpty());
    EXPECT_TRUE(g_htmlDataCalls.empty());
    EXPECT_EQ(m_pFrame->GetOpenRequestCount(), nRequests);
    CString strSize = "x";
    script.GetViewSize(strSize);
    EXPECT_TRUE(strSize.IsEmpty());
    BOOL bActive = FALSE;
    script.IsActiveView(&bActive);
    EXPECT_TRUE(bActive);
}

// Without a login cookie the page opens without headers, and the cookies of an earlier login do
// not go along either.
TEST_F(HtmlViewWndTest, WithoutALoginCookieNothingIsSent)
{
    ASSERT_NE(OpenWeb(Url("/p")), nullptr);
    ASSERT_EQ(Requests("/p").size(), 1u);
    EXPECT_TRUE(Has(Requests("/p")[0], "cookie"));
    Control("clear");
    g_webUserInfo.erase(4);
    CHtmlViewWnd* pView = OpenWeb(Url("/p"), 1);
    ASSERT_NE(pView, nullptr);
    auto requests = Requests("/p");
    ASSERT_EQ(requests.size(), 1u);
    for (const char* name : {"kn-cookie", "ovkuser", "ovkuser2", "fullappversion"})
        EXPECT_FALSE(Has(requests[0], name)) << name;
    EXPECT_EQ(requests[0]["cookie"].find("KN_COOKIE"), std::string::npos) << requests[0]["cookie"];
    EXPECT_EQ(requests[0]["cookie"].find("OVKUser"), std::string::npos) << requests[0]["cookie"];
}

// 0x601 loads the symbol's page of URL type 4 with a, B and c; a symbol without an area is
// refused by the typed-symbol check and ignored.
TEST_F(HtmlViewWndTest, TheSymbolPageTakesTheAreaSymbolAndMode)
{
    CHtmlViewWnd* pView = OpenWeb(Url("/p"));
    ASSERT_NE(pView, nullptr);
    CovView* pDocView = ViewOf(pView->GetDocument());
    EXPECT_TRUE(pDocView->CanAcceptSymbol("2330.TW", TRUE));
    EXPECT_FALSE(pDocView->CanAcceptSymbol("1101.TW", TRUE));
    EXPECT_FALSE(pDocView->CanAcceptSymbol("9999.TW", TRUE));
    EXPECT_EQ(pView->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)"2330.TW", 0), 1);
    auto requests = Requests("/s");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["query"], "a=TW&B=2330.TW&c=");
    EXPECT_EQ(requests[0]["kn-cookie"], "abc");
    EXPECT_STREQ((LPCTSTR)pView->GetArea(), "TW");
    EXPECT_STREQ((LPCTSTR)pView->GetSymbolID(), "2330.TW");

    EXPECT_EQ(pView->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)"1101.TW", 0), 1);
    EXPECT_EQ(Requests("/s").size(), 1u);
    EXPECT_STREQ((LPCTSTR)pView->GetSymbolID(), "2330.TW");

    // The values are percent-encoded into the template: no part of them is read as a format.
    pView->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)"A&B", 0);
    requests = Requests("/s");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]["query"], "a=X%25s&B=A%26B&c=");
}

TEST_F(HtmlViewWndTest, TheSymbolTemplateIsFilledByPlainSubstitution)
{
    struct Case { const char* tmpl; const char* area; const char* symbol; const char* mode; const char* url; } cases[] = {
        {"http://h/s?a=%s&B=%s&c=%s", "TW", "2330.TW", "", "http://h/s?a=TW&B=2330.TW&c="},
        {"http://h/s?a=%s&B=%s&c=%s", "%n%s", "a b", "\xA5\x78", "http://h/s?a=%25n%25s&B=a%20b&c=%A5x"},
        {"http://h/%d/%x?a=%s", "1", "2", "3", "http://h/%d/%x?a=1"},   // other percent signs stay
        {"http://h/s", "1", "2", "3", "http://h/s"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ((LPCTSTR)CHtmlViewWnd::FormatSymbolUrl(c.tmpl, c.area, c.symbol, c.mode), c.url) << c.tmpl;
}

// The HTML data items: one subscription per item, the change event for this view's items only,
// refresh and closing give every item back.
TEST_F(HtmlViewWndTest, HtmlDataItemsAreSubscribedOnceAndReportedToThePage)
{
    CHtmlViewWnd* pView = OpenWeb(Url("/p"));
    ASSERT_NE(pView, nullptr);
    CHtmlViewWnd* pOther = OpenWeb(Url("/p"), 1);
    ASSERT_NE(pOther, nullptr);
    CHtmlExternal& script = pView->GetExternal();
    script.AddHtmlData("I", "T", "P");
    script.AddHtmlData("I", "T", "P");
    EXPECT_EQ(g_htmlDataCalls, std::vector<std::string>({"Add I|T|P"}));
    pOther->GetExternal().AddHtmlData("J", "T", "P");
    g_htmlDataCalls.clear();
    ::DeleteFileA(m_log.c_str());

    HtmlDataPayload mine("I", "T", "P"), theirs("J", "T", "P");
    EXPECT_EQ(pView->SendMessage(KN_NOTIFY_MESSAGE, 39, (LPARAM)&mine), 1);
    EXPECT_EQ(pView->SendMessage(KN_NOTIFY_MESSAGE, 39, (LPARAM)&theirs), 1);
    EXPECT_EQ(pView->SendMessage(KN_NOTIFY_MESSAGE, 38, (LPARAM)&mine), 1);
    EXPECT_EQ(pView->SendMessage(KN_NOTIFY_MESSAGE, 39, 0), 1);
    EXPECT_EQ(BrowserLogWith("FireEvent"), std::vector<std::string>({"FireEvent OnHtmlDataChange (P, T, I)"}));

    // Fields that fill their widths end there, not in the next field.
    HtmlDataPayload wide("ABCDEFGHIJKLMNO", "0123456789ABCDEF", "x");
    memset(wide.bytes + 15, 'Z', 1);
    memset(wide.bytes + 32, 'Y', 1);
    script.AddHtmlData("ABCDEFGHIJKLMNO", "0123456789ABCDEF", "x");
    ::DeleteFileA(m_log.c_str());
    pView->SendMessage(KN_NOTIFY_MESSAGE, 39, (LPARAM)&wide);
    EXPECT_EQ(BrowserLogWith("FireEvent"),
              std::vector<std::string>({"FireEvent OnHtmlDataChange (x, 0123456789ABCDEF, ABCDEFGHIJKLMNO)"}));

    // Removing an item the view did not add calls nothing; its own goes.
    g_htmlDataCalls.clear();
    script.RemoveHtmlData("J", "T", "P");
    EXPECT_TRUE(g_htmlDataCalls.empty());
    script.RemoveHtmlData("ABCDEFGHIJKLMNO", "0123456789ABCDEF", "x");
    EXPECT_EQ(g_htmlDataCalls, std::vector<std::string>({"Remove ABCDEFGHIJKLMNO|0123456789ABCDEF|x"}));
    EXPECT_EQ(pView->GetHtmlDataCount(), 1);

    // Slot 22 clears without changing the items; slot 19 gives the data's bytes.
    g_htmlDataCalls.clear();
    script.ClearHtmlData("I", "T", "P");
    CString strData;
    script.GetHtmlData("I", "T", "P", strData);
    EXPECT_STREQ((LPCTSTR)strData, "DATA");
    EXPECT_EQ(g_htmlDataCalls, std::vector<std::string>({"Clear I|T|P", "Get I|T|P"}));
    EXPECT_EQ(pView->GetHtmlDataCount(), 1);

    // Refresh: each item removed and cleared, then the page reloads.
    g_htmlDataCalls.clear();
    ::DeleteFileA(m_log.c_str());
    pView->SendMessage(0x605, 0, 0);
    EXPECT_EQ(g_htmlDataCalls, std::vector<std::string>({"Remove I|T|P", "Clear I|T|P"}));
    EXPECT_EQ(pView->GetHtmlDataCount(), 0);
    EXPECT_EQ(BrowserLogWith("Refresh").size(), 1u);

    // Closing the other view gives its item back.
    g_htmlDataCalls.clear();
    pOther->GetDocument()->OnCloseDocument();
    EXPECT_EQ(g_htmlDataCalls, std::vector<std::string>({"Remove J|T|P"}));
}

// Slots 3 and 4 post open requests; 7, 8, 16 and 17 keep values per page tab; 9 and 1 set and
// empty previous and next; 10 answers only in the active tab; 13 and 12 and the page state.
TEST_F(HtmlViewWndTest, TheScriptOperationsActOnTheViewAndTheFrame)
{
    CHtmlViewWnd* pView = OpenWeb(Url("/p"));
    ASSERT_NE(pView, nullptr);
    CHtmlExternal& script = pView->GetExternal();
    struct Open { char letter; int kind; const char* text; } opens[] = {
        {'B', 1, "2330;M_1_1,S0_2001_5_10,S1_1002_9,S2_6"},
        {'A', 1, "2330;M_1_1,S0_2001_5_10,S1_1002_9,S2_5"},
        {'D', 1, "2330;M_1_1,S0_2001_5_10,S1_1002_9,S2_12"},
        {'Z', 52, "2330"},
    };
    auto last = [this] { return std::string(m_pFrame->GetOpenRequest(m_pFrame->GetOpenRequestCount() - 1)); };
    for (const auto& o : opens)
    {
        script.OpenTechPage("2330", o.letter);
        EXPECT_EQ(last(), std::to_string(o.kind) + ":" + o.text) << o.letter;
    }
    script.OpenTrendPage("2330", '1');
    EXPECT_EQ(last(), "0:2330");
    script.OpenTrendPage("2317", '0');
    EXPECT_EQ(last(), "51:2317");

    // Page-tab values of this tab.
    script.SetTabValues("one", "two", "three");
    script.SetTabNamedValue("k", "v");
    CString str;
    script.GetTabValue(1, str);
    EXPECT_STREQ((LPCTSTR)str, "two");
    script.GetTabNamedValue("k", str);
    EXPECT_STREQ((LPCTSTR)str, "v");
    script.GetTabNamedValue("none", str);
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_STREQ((LPCTSTR)m_pFrame->GetTabValue('s', "2"), "three");

    // Previous and next enable 6204 and 6205; a symbol context empties them.
    EXPECT_EQ(Enabled(pView, 6204), 0);
    EXPECT_EQ(Enabled(pView, 6205), 0);
    script.SetPrevNext("2317.TW", "1101.TW");
    EXPECT_EQ(Enabled(pView, 6204), 1);
    EXPECT_EQ(Enabled(pView, 6205), 1);
    script.SetSymbolContext("TW", "2330.TW", "M");
    EXPECT_EQ(Enabled(pView, 6204), 0);
    EXPECT_EQ(Enabled(pView, 6205), 0);
    EXPECT_STREQ((LPCTSTR)pView->GetMode(), "M");

    // The view's size only while its tab is active.
    CRect rc;
    pView->GetHtmlCtrl().GetClientRect(&rc);
    CString strExpected;
    strExpected.Format("%dX%d", rc.Width(), rc.Height());
    script.GetViewSize(str);
    EXPECT_STREQ((LPCTSTR)str, strExpected);
    CHtmlViewWnd* pSecond = OpenWeb(Url("/p"), 1);
    ASSERT_NE(pSecond, nullptr);
    script.GetViewSize(str);
    EXPECT_TRUE(str.IsEmpty());
    // The other tab has values of its own.
    pSecond->GetExternal().GetTabValue(1, str);
    EXPECT_TRUE(str.IsEmpty());
    ASSERT_TRUE(m_pFrame->ActivateChildFrame(0, TRUE, TRUE));
    script.GetTabValue(1, str);
    EXPECT_STREQ((LPCTSTR)str, "two");

    // The page reports itself; a frame navigation leaves the state, a top one empties it.
    const CString strPage = Url("/p?x=1").c_str();
    script.SetPageInfo(strPage, "Reported");
    EXPECT_STREQ((LPCTSTR)pView->GetPageUrl(), strPage);
    EXPECT_STREQ((LPCTSTR)pView->GetDocument()->GetTitle(), "Reported");
    script.SetPrevNext("2317.TW", "");
    CByteArray post;
    script.OnBeforeNavigate2(Url("/q").c_str(), 0, "frame1", post, "", NULL);
    EXPECT_STREQ((LPCTSTR)pView->GetPageUrl(), strPage);
    EXPECT_STREQ((LPCTSTR)pView->GetPrevSymbol(), "2317.TW");
    // A completed document of the HTML server changes neither title nor link.
    const CString strLink = pView->GetDocument()->GetLink().GetText();
    script.OnDocumentComplete(Url("/other").c_str());
    EXPECT_STREQ((LPCTSTR)pView->GetDocument()->GetTitle(), "Reported");
    EXPECT_STREQ((LPCTSTR)pView->GetDocument()->GetLink().GetText(), strLink);
    script.OnBeforeNavigate2(Url("/q").c_str(), 0, "", post, "", NULL);
    EXPECT_TRUE(pView->GetPageUrl().IsEmpty());
    EXPECT_TRUE(pView->GetPrevSymbol().IsEmpty());
    EXPECT_TRUE(pView->GetSymbolID().IsEmpty());
    EXPECT_STREQ((LPCTSTR)pView->GetNavigationUrl(), Url("/q").c_str());
}

// The pane, font and settings commands are disabled; copy and refresh always enabled; 6204
// loads the previous symbol's page; printing goes through the control.
TEST_F(HtmlViewWndTest, CommandsAndPrinting)
{
    CHtmlViewWnd* pView = OpenWeb(Url("/p"));
    ASSERT_NE(pView, nullptr);
    const UINT disabled[] = {6102, 6103, 6104, 6105, 6106, 6107, 6108, 6109, 6110, 6111, 6112,
                             6114, 6115, 6116, 6118, 5022, 5023};
    for (UINT nID : disabled)
        EXPECT_EQ(Enabled(pView, nID), 0) << nID;
    EXPECT_EQ(Enabled(pView, 6113), 1);
    EXPECT_EQ(Enabled(pView, 6203), 1);

    pView->GetExternal().SetPrevNext("2317.TW", "");
    pView->SendMessage(WM_COMMAND, 6204, 0);
    auto requests = Requests("/s");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["query"], "a=TW&B=2317.TW&c=");

    ::DeleteFileA(m_log.c_str());
    const UINT nSelfPrint = GetSelfPrintMessage();
    pView->SendMessage(nSelfPrint, FALSE, 0);
    pView->SendMessage(nSelfPrint, TRUE, 0);
    EXPECT_EQ(BrowserLogWith("ExecWB"), std::vector<std::string>({"ExecWB 6 1 in=-", "ExecWB 7 1 in=-"}));
}

// The browser's status text goes to the frame's message pane; a non-empty title to the document.
TEST_F(HtmlViewWndTest, StatusTextAndTitleReachTheFrameAndTheDocument)
{
    CHtmlViewWnd* pView = OpenWeb(Url("/p"));
    ASSERT_NE(pView, nullptr);
    auto notify = [pView](UINT nCode, LPCTSTR pszText) {
        NMOVHTMLTEXT nm = {};
        nm.hdr.hwndFrom = pView->GetHtmlCtrl().GetSafeHwnd();
        nm.hdr.idFrom = 1;
        nm.hdr.code = nCode;
        nm.pszText = pszText;
        pView->SendMessage(WM_NOTIFY, 1, (LPARAM)&nm);
    };
    notify(OVHTMLN_STATUSTEXTCHANGE, "\xB8\xFC\xA4\x4A\xA4\xA4 http://x");
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetPaneText(1), CString("\xB8\xFC\xA4\x4A\xA4\xA4 http://x"));
    notify(OVHTMLN_TITLECHANGE, "New title");
    EXPECT_STREQ((LPCTSTR)pView->GetDocument()->GetTitle(), "New title");
    notify(OVHTMLN_TITLECHANGE, "");
    EXPECT_STREQ((LPCTSTR)pView->GetDocument()->GetTitle(), "New title");
}

} // namespace
