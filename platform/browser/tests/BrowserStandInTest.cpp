// The web browser stand-in out of process: created by the system browser's class id the way
// the program creates its browser windows, every call in its log, its window, and the
// registration it replaced put back.
#include "BrowserEventSink.h"
#include "BrowserStandInHost.h"
#include "ovkbrowser.h"
#include "ovkcom.h"

#include <exdisp.h>
#include <exdispid.h>
#include <ocidl.h>
#include <olectl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const CLSID kBrowserClsid = {0x0002DF01, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const wchar_t kServerKey[] = L"CLSID\\{" OVK_BROWSER_CLSID_TEXT L"}\\LocalServer32";

HRESULT CreateBrowser(IWebBrowser2** pp)
{
    return CoCreateInstance(kBrowserClsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                            IID_IWebBrowser2, reinterpret_cast<void**>(pp));
}

// Reads the registered server command. A missing value gives a marker text instead of a failure,
// so before and after can be compared even where the class had no such value.
std::wstring ServerValue()
{
    wchar_t value[MAX_PATH * 2] = L"";
    DWORD cb = sizeof(value);
    if (RegGetValueW(HKEY_CLASSES_ROOT, kServerKey, nullptr, RRF_RT_REG_SZ, nullptr, value, &cb) != ERROR_SUCCESS)
        return L"<none>";
    return value;
}

// Each test has a host of its own, so the registration and the log start anew. m_host is built
// before SetUp runs and destroyed after the test body, when it waits for the server and puts the
// registration back.
class BrowserStandInTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_host.IsReady()) << "ovkbrowser.exe -RegServer failed: " << m_host.RegisterCode(); }
    // The log once the server has ended.
    std::vector<std::string> FinalLog()
    {
        // The log is complete only now: its Release and End lines are written after the test has
        // let go of the browser. After a timeout the lines so far are still returned, so the
        // comparison shows how far the server got.
        EXPECT_TRUE(m_host.WaitForServerEnd()) << "the stand-in did not end after its last release";
        return m_host.ReadLog();
    }
    CBrowserStandInHost m_host;
};

TEST_F(BrowserStandInTest, VisibleNavigateAndTitleAreLoggedInOrder)
{
    IWebBrowser2* browser = nullptr;
    ASSERT_EQ(S_OK, CreateBrowser(&browser));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(S_OK, browser->put_Visible(VARIANT_TRUE));
    VARIANT_BOOL visible = VARIANT_FALSE;
    EXPECT_EQ(S_OK, browser->get_Visible(&visible));
    EXPECT_EQ(visible, VARIANT_TRUE);

    CBstr url(L"http://127.0.0.1:1/maker?a=1&b=2");
    VARIANT empty, headers;
    VariantInit(&empty);
    VariantInit(&headers);
    V_VT(&headers) = VT_BSTR;
    V_BSTR(&headers) = SysAllocString(L"X-Test: 1\r\n");
    EXPECT_EQ(S_OK, browser->Navigate(url.Get(), &empty, &empty, &empty, &headers));
    VariantClear(&headers);
    BSTR location = nullptr;
    // The address is reported back although nothing answers on port 1.
    EXPECT_EQ(S_OK, browser->get_LocationURL(&location));
    EXPECT_STREQ(location, L"http://127.0.0.1:1/maker?a=1&b=2");
    SysFreeString(location);

    // The browser's window is a real, visible top-level window of the server.
    SHANDLE_PTR hwnd = 0;
    EXPECT_EQ(S_OK, browser->get_HWND(&hwnd));
    ASSERT_TRUE(IsWindow((HWND)hwnd));
    EXPECT_TRUE(IsWindowVisible((HWND)hwnd));
    DWORD pid = 0;
    GetWindowThreadProcessId((HWND)hwnd, &pid);
    EXPECT_NE(pid, GetCurrentProcessId());
    // The server notices a title set from this process and logs it, which gives the Title line
    // between get_HWND and Release.
    SetWindowTextA((HWND)hwnd, "Maker");
    browser->Release();

    std::vector<std::string> log = FinalLog();
    ASSERT_GE(log.size(), 2u);
    // The process that wrote the log must be the one that owns the window. This line is checked on
    // its own because the id differs from run to run.
    EXPECT_EQ(log.front(), "Start " + std::to_string(pid));
    std::vector<std::string> calls(log.begin() + 1, log.end());
    // A dash stands for an argument left empty, and the header's line end is logged in escaped
    // form. Navigate adds no event lines here, unlike Navigate2 in the next test.
    const std::vector<std::string> expected = {
        "put_Visible true",
        "get_Visible",
        "Navigate http://127.0.0.1:1/maker?a=1&b=2 flags=- target=- postdata=- headers=X-Test: 1\\r\\n",
        "get_LocationURL",
        "get_HWND",
        "Title Maker",
        "Release",
        "End",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(BrowserStandInTest, Navigate2ShowsPostDataTargetAndQuit)
{
    IWebBrowser2* browser = nullptr;
    ASSERT_EQ(S_OK, CreateBrowser(&browser));
    VARIANT url, flags, target, post, empty;
    VariantInit(&url);
    VariantInit(&flags);
    VariantInit(&target);
    VariantInit(&post);
    VariantInit(&empty);
    V_VT(&url) = VT_BSTR;
    V_BSTR(&url) = SysAllocString(L"http://127.0.0.1:1/buy");
    V_VT(&flags) = VT_I4;
    V_I4(&flags) = 14;
    V_VT(&target) = VT_BSTR;
    V_BSTR(&target) = SysAllocString(L"OvkPage");
    const char body[] = "time=1&pwd=\x01\xFF";
    // The closing null is left out: 13 of the array's 14 bytes are sent. The last two are not
    // printable and show in the log as escapes.
    ASSERT_EQ(S_OK, ComBytesToVariant(body, sizeof(body) - 1, &post));
    EXPECT_EQ(S_OK, browser->Navigate2(&url, &flags, &target, &post, &empty));
    // Quit does not cut off a caller that still holds a reference: the calls below are answered
    // and logged, and End comes only after Release.
    EXPECT_EQ(S_OK, browser->Quit());
    // Navigating nowhere is refused and still logged.
    VariantClear(&url);
    // Clearing url left it VT_EMPTY, which is how the address goes missing here.
    EXPECT_EQ(E_INVALIDARG, browser->Navigate2(&url, &empty, &empty, &empty, &empty));
    EXPECT_EQ(E_NOTIMPL, browser->GoBack());
    VariantClear(&target);
    VariantClear(&post);
    browser->Release();

    std::vector<std::string> log = FinalLog();
    ASSERT_GE(log.size(), 1u);
    std::vector<std::string> calls(log.begin() + 1, log.end());
    // Events are logged even with no sink connected, hence sinks=0; the number after Event is its
    // dispatch id. 12029 is the cannot-connect error of WinINet and WinHTTP. The second Navigate2
    // has no event lines, as it is refused before BeforeNavigate2.
    const std::vector<std::string> expected = {
        "Navigate2 http://127.0.0.1:1/buy flags=14 target=OvkPage postdata=bytes:time=1&pwd=\\x01\\xFF headers=-",
        "Event 250 BeforeNavigate2 sinks=0",
        "Event 102 StatusTextChange sinks=0",
        "Event 108 ProgressChange sinks=0",
        // Nobody answers on port 1: the error page.
        "LoadFailed error 12029",
        "Event 252 NavigateComplete2 sinks=0",
        "Event 113 TitleChange sinks=0",
        "Event 108 ProgressChange sinks=0",
        "Event 102 StatusTextChange sinks=0",
        "Event 259 DocumentComplete sinks=0",
        "Event 108 ProgressChange sinks=0",
        "Quit",
        "Navigate2  flags=- target=- postdata=- headers=-",
        "GoBack unsupported",
        "Release",
        "End",
    };
    EXPECT_EQ(calls, expected);
}

// A script-style caller reaches the same calls by name through IDispatch.
TEST_F(BrowserStandInTest, LateBoundCallsReachTheObject)
{
    IWebBrowser2* browser = nullptr;
    ASSERT_EQ(S_OK, CreateBrowser(&browser));
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(S_OK, browser->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)));
    LPOLESTR name = const_cast<LPOLESTR>(L"Navigate");
    DISPID id = 0;
    ASSERT_EQ(S_OK, dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
    VARIANT arg;
    VariantInit(&arg);
    V_VT(&arg) = VT_BSTR;
    V_BSTR(&arg) = SysAllocString(L"http://127.0.0.1:1/late");
    // One positional argument and no named ones: a late-bound caller may leave out the optional
    // arguments of Navigate.
    DISPPARAMS params = {&arg, nullptr, 1, 0};
    EXPECT_EQ(S_OK, dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                                     nullptr, nullptr));
    VariantClear(&arg);
    dispatch->Release();
    browser->Release();

    std::vector<std::string> log = FinalLog();
    ASSERT_GE(log.size(), 2u);
    // The prefix is 9 + 23 + 1 = 33 characters. Its closing space makes sure that the address ends
    // there, while the rest of the line is left open.
    EXPECT_EQ(log[1].compare(0, 33, "Navigate http://127.0.0.1:1/late "), 0) << log[1];
}

TEST(BrowserStandInHostTest, PutsBackTheRegistrationItReplaced)
{
    const std::wstring before = ServerValue();
    {
        // The inner block ends the host's life, so that the checks after it see what its
        // destructor has restored.
        CBrowserStandInHost host;
        ASSERT_TRUE(host.IsReady());
        const std::wstring during = ServerValue();
        EXPECT_NE(during, before);
        char value[MAX_PATH] = "";
        EXPECT_GT(GetEnvironmentVariableA(OVK_BROWSER_LOG_VARIABLE, value, MAX_PATH), 0u);
        // Nothing asked for a browser: no server, no log.
        EXPECT_TRUE(host.ReadLog().empty());
    }
    EXPECT_EQ(ServerValue(), before);
    // With no buffer the call returns the size needed, which is at least 1 for a variable that is
    // set; 0 means that it is gone.
    EXPECT_EQ(GetEnvironmentVariableA(OVK_BROWSER_LOG_VARIABLE, nullptr, 0), 0u);
}
// An event sink that keeps the ids of the events it is told and the address they name.
class CEventSink : public CBrowserEventSink
{
public:
    std::vector<std::wstring> m_urls;

protected:
    // Events with fewer than two arguments, or whose second is not a string, add nothing. With 7
    // arguments the address is at index 5, with 2 at index 0.
    void OnEvent(DISPID, DISPPARAMS* params) override
    {
        // The address is the second argument (arguments come last first).
        if (params && params->cArgs >= 2 && V_VT(&params->rgvarg[params->cArgs - 2]) == VT_BSTR)
            m_urls.push_back(V_BSTR(&params->rgvarg[params->cArgs - 2]));
    }
};

TEST_F(BrowserStandInTest, Navigate2TellsTheConnectedSinksItsEvents)
{
    IWebBrowser2* browser = nullptr;
    ASSERT_EQ(S_OK, CreateBrowser(&browser));
    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(S_OK, browser->QueryInterface(IID_IConnectionPointContainer, (void**)&container));
    IConnectionPoint* point = nullptr;
    // The container offers a connection point for the browser's event interface, not for plain
    // IDispatch.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, container->FindConnectionPoint(IID_IDispatch, &point));
    ASSERT_EQ(S_OK, container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point));
    CEventSink sink;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, point->Advise(&sink, &cookie));
    EXPECT_NE(0u, cookie);

    VARIANT url, empty;
    VariantInit(&url);
    VariantInit(&empty);
    V_VT(&url) = VT_BSTR;
    V_BSTR(&url) = SysAllocString(L"about:blank");
    EXPECT_EQ(S_OK, browser->Navigate2(&url, &empty, &empty, &empty, &empty));
    const std::vector<DISPID> events = {DISPID_BEFORENAVIGATE2, DISPID_STATUSTEXTCHANGE, DISPID_PROGRESSCHANGE,
                                        DISPID_NAVIGATECOMPLETE2, DISPID_TITLECHANGE, DISPID_PROGRESSCHANGE,
                                        DISPID_STATUSTEXTCHANGE, DISPID_DOCUMENTCOMPLETE, DISPID_PROGRESSCHANGE};
    // Compared as soon as the call returns, without a message loop, so the events must reach the
    // sink while Navigate2 is still running.
    EXPECT_EQ(events, sink.m_ids);
    // Of the nine events three carry an address: BeforeNavigate2, NavigateComplete2 and
    // DocumentComplete.
    EXPECT_EQ((std::vector<std::wstring>{L"about:blank", L"about:blank", L"about:blank"}), sink.m_urls);

    EXPECT_EQ(S_OK, point->Unadvise(cookie));
    // A cookie is good for one Unadvise.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, point->Unadvise(cookie));
    EXPECT_EQ(S_OK, browser->Navigate2(&url, &empty, &empty, &empty, &empty));
    EXPECT_EQ(events.size(), sink.m_ids.size()) << "a sink no longer connected is not told";
    VariantClear(&url);
    // All three references have to go before FinalLog, since one still held would keep the server
    // running until the wait times out.
    point->Release();
    container->Release();
    browser->Release();
    const std::vector<std::string> log = FinalLog();
    int told = 0;
    // Both navigations log their events, but only the first had a sink, so the lines with sinks=1
    // must number nine, not eighteen.
    for (const std::string& line : log)
        if (line.compare(0, 6, "Event ") == 0 && line.find("sinks=1") != std::string::npos)
            ++told;
    EXPECT_EQ((int)events.size(), told);
}

} // namespace
