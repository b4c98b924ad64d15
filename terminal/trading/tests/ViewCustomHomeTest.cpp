// The broker home page view against the browser stand-in (registered for the system's browser
// control in this program's own prefix): the blank page at creation, the configured page with
// its three headers at the initial update, the address kept, the busy animation and the sizes.
#include "ViewCustomHome.h"

#include <afxpriv.h>
#include <gtest/gtest.h>

#include <EncryptEngine.h>
#include <SharedCipherKey.h>
#include <UrlEncoder.h>
#include <XTPPropExchangeXMLNode.h>
#include <exdisp.h>
#include <ovTrade.h>

#include <string>
#include <vector>

#include "BrowserStandInHost.h"
#include "ChildRect.h"
#include "ovkbrowser.h"
#include "TestTradeFrame.h"

namespace {

// COM follows a class's TreatAs key when an object is created, and makes the class named in the
// key's default value instead.
const char kWebBrowserTreatAs[] = "CLSID\\{8856F961-340A-11D0-A96B-00C04FD705A2}\\TreatAs";

// The browser control's class id creates the stand-in while the test runs.
class CTreatBrowserAsStandIn
{
public:
    CTreatBrowserAsStandIn()
    {
        HKEY hKey = NULL;
        if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, kWebBrowserTreatAs, 0, NULL, 0, KEY_WRITE, NULL, &hKey, NULL) ==
            ERROR_SUCCESS)
        {
            const char szClass[] = "{" OVK_BROWSER_CLSID_TEXT "}";
            // The size includes the closing zero, as a REG_SZ value requires, because sizeof of
            // the array counts it.
            m_bSet = ::RegSetValueExA(hKey, NULL, 0, REG_SZ, (const BYTE*)szClass, sizeof(szClass)) == ERROR_SUCCESS;
            ::RegCloseKey(hKey);
        }
    }
    // Removing the key gives the class id back to the real browser control for whatever runs next.
    ~CTreatBrowserAsStandIn() { ::RegDeleteKeyA(HKEY_CLASSES_ROOT, kWebBrowserTreatAs); }
    bool IsSet() const { return m_bSet; }

private:
    bool m_bSet = false;
};

// The code of a user under a server time, as the broker's server computes it.
std::string ExpectedCode(const char* pszUser, const char* pszTime)
{
    CEncryptEngine engine;
    CString strSeed, strCipher;
    // The steps depend on each other and stop at the first negative result: the engine is set up,
    // the seed is made from the time followed by the shared key, and the user is encrypted under
    // that seed. A failure gives a text that no header can match by chance.
    if (engine.Init() < 0 || engine.GenSeed(CString(pszTime) + DefaultSharedCipherKey(), strSeed) < 0 ||
        engine.EncryptMessage(strSeed, pszUser, strCipher) < 0)
        return "<no cipher>";
    // The encoder's buffer must go back through CUrlEncoder::Free, so the text is copied into a
    // std::string first. A null result counts as an empty code.
    char* p = CUrlEncoder::Encode(strCipher);
    const std::string code = p != NULL ? p : "";
    CUrlEncoder::Free(p);
    return code;
}

class ViewCustomHomeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        ASSERT_TRUE(m_browser.IsReady()) << "ovkbrowser.exe -RegServer failed: " << m_browser.RegisterCode();
        ASSERT_TRUE(m_browser.Reset());
        ASSERT_TRUE(m_treatAs.IsSet());
        DealMgr.RemoveTradeServices();
        const int n = DealMgr.AddTradeService("S1", "One", 1);
        // This id is what the view later sends as OVC-USER and encrypts for OVC-CODE.
        DealMgr.GetTradeService(n)->m_strUserID = "A123456789";
        DealMgr.SetActService("S1");
        DealMgr.SetTradeConnState(0);
        ASSERT_TRUE(m_frame.Create(NULL, "home", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_pView = new CViewCustomHome;   // deleted with its window
        // Creating the view already opens the blank page, so the redirection, the service and the
        // frame have to be ready before this call.
        ASSERT_TRUE(m_pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_frame, 0xE900, NULL));
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, and then there may be no frame
        // window yet.
        if (m_frame.GetSafeHwnd() != NULL)
            m_frame.DestroyWindow();
        EXPECT_TRUE(m_browser.Reset()) << "the browser stand-in did not end";
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        ::CoUninitialize();
    }
    // The stand-in's navigations so far.
    std::vector<std::string> Navigations() const
    {
        // The log holds other calls as well; only lines starting with the 10 characters "Navigate2
        // " count as navigations.
        std::vector<std::string> out;
        for (const std::string& line : m_browser.ReadLog())
            if (line.compare(0, 10, "Navigate2 ") == 0)
                out.push_back(line);
        return out;
    }
    const CBrowserStandInHost& m_browser = CBrowserStandInHost::ForProgram();
    CTreatBrowserAsStandIn m_treatAs;
    CTestTradeFrame m_frame;
    CViewCustomHome* m_pView = nullptr;
};

TEST_F(ViewCustomHomeTest, CreationOpensABlankPageWithoutHistoryOrHeaders)
{
    ASSERT_NE(nullptr, m_pView->GetBrowser());
    CWnd* pBrowser = m_pView->GetDlgItem(IDC_HOME_BROWSER);
    ASSERT_NE(nullptr, pBrowser);
    EXPECT_TRUE(pBrowser->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(CRect(0, 0, 400, 300), ChildRect(m_pView, pBrowser));
    // Flag 2 is navNoHistory, which keeps the page out of the browser's history.
    EXPECT_EQ(std::vector<std::string>{"Navigate2 about:blank flags=2 target=- postdata=- headers=-"}, Navigations());
    // The numbers are the browser's event ids: BeforeNavigate2 is 250, NavigateComplete2 is 252
    // and DocumentComplete is 259. One page therefore gives 1, 0, 0.
    EXPECT_EQ((std::vector<int>{1, 0, 0}), m_frame.m_busy) << "250 starts, 252 and 259 stop the animation";
    bool bDropTargetOff = false;
    for (const std::string& line : m_browser.ReadLog())
        bDropTargetOff |= line == "put_RegisterAsDropTarget false";
    EXPECT_TRUE(bDropTargetOff);
}

TEST_F(ViewCustomHomeTest, TheInitialUpdateOpensTheConfiguredPageWithTheThreeHeaders)
{
    CXTPPropExchangeXMLNode first(TRUE, NULL, "View-0");
    // The address is XML text, so &amp; has to arrive as a plain & in the request.
    ASSERT_TRUE(first.LoadFromString("<View-0 ViewUrl='http://127.0.0.1:1/home?a=1&amp;b=2'/>"));
    m_pView->DoPropExchange(&first);
    CXTPPropExchangeXMLNode second(TRUE, NULL, "View-0");
    ASSERT_TRUE(second.LoadFromString("<View-0 ViewUrl='http://127.0.0.1:1/other'/>"));
    m_pView->DoPropExchange(&second);
    EXPECT_STREQ("http://127.0.0.1:1/home?a=1&b=2", (LPCSTR)m_pView->GetUrl()) << "a second loading keeps the address";
    // Even a saving pass through the same node, which holds the other address, must leave the
    // view's address alone.
    second.SetLoading(FALSE);
    m_pView->DoPropExchange(&second);
    EXPECT_STREQ("http://127.0.0.1:1/home?a=1&b=2", (LPCSTR)m_pView->GetUrl());

    // The blank page from the creation is still in both logs; clearing them leaves only what the
    // initial update does.
    m_browser.ClearLog();
    m_frame.m_busy.clear();
    m_pView->SendMessage(WM_INITIALUPDATE);
    // The service has no server time here, so OVC-TIME is empty and the code is computed from the
    // same empty time. The log writes each line end as the characters \r\n, hence the doubled
    // backslashes.
    const std::string expected = "Navigate2 http://127.0.0.1:1/home?a=1&b=2 flags=2 target=- postdata=- "
                                 "headers=OVC-USER: A123456789\\r\\nOVC-TIME: \\r\\nOVC-CODE: " +
                                 ExpectedCode("A123456789", "") + "\\r\\n";
    EXPECT_EQ(std::vector<std::string>{expected}, Navigations());
    EXPECT_EQ((std::vector<int>{1, 0, 0}), m_frame.m_busy);
    EXPECT_NE(std::string::npos, expected.find("OVC-CODE: ") + 10);
    // Makes sure that the expected header was built from a real cipher and not from the helper's
    // failure text.
    EXPECT_NE("<no cipher>", ExpectedCode("A123456789", ""));
}

TEST_F(ViewCustomHomeTest, WithoutAnAddressOrAServiceTheBlankPageStillCarriesTheHeaders)
{
    CXTPPropExchangeXMLNode view(TRUE, NULL, "View-0");
    ASSERT_TRUE(view.LoadFromString("<View-0 ViewUrl=''/>"));
    m_pView->DoPropExchange(&view);
    EXPECT_STREQ("about:blank", (LPCSTR)m_pView->GetUrl());
    // No service has this id, so there is no user to send; the three header lines still go out,
    // with the code computed for an empty user.
    DealMgr.SetActServiceTSID("NONE");
    m_browser.ClearLog();
    m_pView->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(std::vector<std::string>{"Navigate2 about:blank flags=2 target=- postdata=- headers=OVC-USER: "
                                       "\\r\\nOVC-TIME: \\r\\nOVC-CODE: " +
                                       ExpectedCode("", "") + "\\r\\n"},
              Navigations());
}

TEST_F(ViewCustomHomeTest, AZeroSizeLeavesTheBrowserAsItWas)
{
    CWnd* pBrowser = m_pView->GetDlgItem(IDC_HOME_BROWSER);
    ASSERT_NE(nullptr, pBrowser);
    // One side of zero is enough to skip the layout: 0 x 300 and 300 x 0 both leave the browser at
    // 400 x 300, and the next real size, 320 x 200, is taken over whole.
    m_pView->MoveWindow(0, 0, 0, 300);
    EXPECT_EQ(CRect(0, 0, 400, 300), ChildRect(m_pView, pBrowser));
    m_pView->MoveWindow(0, 0, 300, 0);
    EXPECT_EQ(CRect(0, 0, 400, 300), ChildRect(m_pView, pBrowser));
    m_pView->MoveWindow(0, 0, 320, 200);
    EXPECT_EQ(CRect(0, 0, 320, 200), ChildRect(m_pView, pBrowser));
    // An empty view asks for no page.
    m_browser.ClearLog();
    m_pView->MoveWindow(0, 0, 0, 0);
    m_pView->SendMessage(WM_INITIALUPDATE);
    EXPECT_TRUE(Navigations().empty());
}

TEST_F(ViewCustomHomeTest, ClosingStopsTheAnimationAndLetsTheBrowserGo)
{
    // Dropping the entries of the blank page leaves just the single 0 that closing adds.
    m_frame.m_busy.clear();
    // The view object is deleted by this call, so m_pView must not be used afterwards. TearDown
    // touches only the frame.
    m_pView->DestroyWindow();
    EXPECT_EQ(std::vector<int>{0}, m_frame.m_busy);
    ASSERT_TRUE(m_browser.WaitForServerEnd());
    std::vector<std::string> tail;
    for (const std::string& line : m_browser.ReadLog())
        if (line.compare(0, 8, "Unadvise") == 0 || line == "Release")
            tail.push_back(line);
    // The event connection is cut before the browser is released, so no event can reach a view
    // that is going away.
    EXPECT_EQ((std::vector<std::string>{"Unadvise 1", "Release"}), tail);
}

// The background: a gradient from trading colour 6 at the top to colour 4 at the bottom.
TEST_F(ViewCustomHomeTest, TheBackgroundRunsFromColourSixToColourFour)
{
    // The colours are shared by the whole program; the old set is kept as text and put back at the
    // end of the test.
    const CString strSaved = CDealMgr::oColor.GetColorText();
    CDealMgr::oColor.SetColor("<colorset><color ID='6' Value='200,10,30,0'/><color ID='4' Value='20,180,90,0'/>"
                              "</colorset>");
    CClientDC screen(m_pView);
    CDC mem;
    CBitmap bmp;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 400, 300));
    CBitmap* pOld = mem.SelectObject(&bmp);
    // A colour found in neither end of the gradient, so a row the view did not paint would be
    // noticed.
    mem.FillSolidRect(0, 0, 400, 300, RGB(1, 2, 3));
    // The view draws into the device context handed over in wParam, which lets the test read
    // pixels from a bitmap instead of the screen.
    m_pView->SendMessage(WM_PAINT, (WPARAM)mem.GetSafeHdc());
    EXPECT_EQ(RGB(200, 10, 30), mem.GetPixel(10, 0));
    // Row 299 is the last of 300, so the gradient must reach its end colour exactly there and not
    // one row later.
    EXPECT_EQ(RGB(20, 180, 90), mem.GetPixel(10, 299));
    const COLORREF crMid = mem.GetPixel(10, 150);
    // Red falls from 200 to 20, so half-way down it has to lie strictly between them, whatever the
    // rounding.
    EXPECT_GT(GetRValue(crMid), 20);
    EXPECT_LT(GetRValue(crMid), 200);
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // before bmp is destroyed.
    mem.SelectObject(pOld);
    CDealMgr::oColor.SetColor(strSaved);
}

} // namespace
