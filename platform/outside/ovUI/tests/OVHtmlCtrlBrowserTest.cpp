// The HTML control over the embedded browser stand-in: its document and DOM through IDispatch,
// pages of the web peer with headers and cookies, the error page, the events its CHtmlExternal
// gets, the page script's calls into it, printing and the host settings.
#include "BrowserFetch.h"
#include "BrowserPeerFixture.h"
#include "ControlTestSupport.h"
#include "HtmlExternal.h"
#include "OVHtmlCtrl.h"
#include "ovkbrowser.h"

#include <PeerControl.h>
#include <PeerProcess.h>

#include <gtest/gtest.h>
#include <wininet.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Keeps each slot called with its arguments, one text a call: "<slot> arg|arg|...".
class CRecordingExternal : public CHtmlExternal
{
public:
    // Calls in the order they came; tests clear it to look at one step alone.
    std::vector<std::string> m_calls;
    // Given back by the slots that return a text, so a test can recognise it as the call's result.
    CString m_strAnswer = "answer";
    BOOL m_bActive = TRUE;
    // Set to TRUE, it makes OnBeforeNavigate2 stop the navigation.
    BOOL m_bCancel = FALSE;

    // Slot 5 with "A" and "B" becomes "5 A|B"; a slot without arguments leaves its number alone,
    // as in "10".
    void Add(int nSlot, std::initializer_list<CString> args)
    {
        std::string line = std::to_string(nSlot);
        const char* sep = " ";
        for (const CString& a : args)
        {
            line += sep;
            line += (LPCTSTR)a;
            sep = "|";
        }
        m_calls.push_back(line);
    }
    // The number must be followed by a blank or the end of the text, so asking for slot 1 does not
    // also return "12 ...".
    std::vector<std::string> Slot(int nSlot) const
    {
        std::vector<std::string> out;
        const std::string prefix = std::to_string(nSlot);
        for (const std::string& c : m_calls)
            if (c.compare(0, prefix.size(), prefix) == 0 && (c.size() == prefix.size() || c[prefix.size()] == ' '))
                out.push_back(c);
        return out;
    }
    static CString Num(long n)
    {
        CString s;
        s.Format("%ld", n);
        return s;
    }

    // The number given to Add in each override is compared with the dispatch id in the script
    // test, so it must follow the slot order of CHtmlExternal.
    void SetPageInfo(LPCTSTR a, LPCTSTR b) override { Add(0, {a, b}); }
    void SetSymbolContext(LPCTSTR a, LPCTSTR b, LPCTSTR c) override { Add(1, {a, b, c}); }
    void QuerySymbol(LPCTSTR a, LPCTSTR b, LPCTSTR c, CString& r) override
    {
        Add(2, {a, b, c});
        r = m_strAnswer;
    }
    void OpenTrendPage(LPCTSTR a, TCHAR c) override { Add(3, {a, CString(c, 1)}); }
    void OpenTechPage(LPCTSTR a, TCHAR c) override { Add(4, {a, CString(c, 1)}); }
    void AddSymbolToGroup(LPCTSTR a, LPCTSTR b) override { Add(5, {a, b}); }
    void SetSymbolEntry(LPCTSTR a) override { Add(6, {a}); }
    void SetTabValues(LPCTSTR a, LPCTSTR b, LPCTSTR c) override { Add(7, {a, b, c}); }
    void GetTabValue(int n, CString& r) override
    {
        Add(8, {Num(n)});
        r = m_strAnswer;
    }
    void SetPrevNext(LPCTSTR a, LPCTSTR b) override { Add(9, {a, b}); }
    void GetViewSize(CString& r) override
    {
        Add(10, {});
        r = "10X20";
    }
    void OnProgressChange(long a, long b) override { Add(11, {Num(a), Num(b)}); }
    void OnDocumentComplete(LPCTSTR a) override { Add(12, {a}); }
    void OnBeforeNavigate2(LPCTSTR a, DWORD f, LPCTSTR t, CByteArray& post, LPCTSTR h, BOOL* pbCancel) override
    {
        CString strPost;
        // Post data arrives as bytes and is logged as text, one character a byte.
        for (INT_PTR i = 0; i < post.GetSize(); ++i)
            strPost += (char)post[i];
        Add(13, {a, Num((long)f), t, strPost, h});
        // The decision goes back through the pointer, after the call has been logged.
        if (pbCancel != NULL)
            *pbCancel = m_bCancel;
    }
    void IsActiveView(BOOL* p) override
    {
        Add(14, {});
        if (p != NULL)
            *p = m_bActive;
    }
    void ShowSymbolMenu(LPCTSTR a) override { Add(15, {a}); }
    void SetTabNamedValue(LPCTSTR a, LPCTSTR b) override { Add(16, {a, b}); }
    void GetTabNamedValue(LPCTSTR a, CString& r) override
    {
        Add(17, {a});
        r = m_strAnswer;
    }
    void OnWriteLog(LPCTSTR a) override { Add(18, {a}); }
    void GetHtmlData(LPCTSTR a, LPCTSTR b, LPCTSTR c, CString& r) override
    {
        Add(19, {a, b, c});
        r = m_strAnswer;
    }
    void AddHtmlData(LPCTSTR a, LPCTSTR b, LPCTSTR c) override { Add(20, {a, b, c}); }
    void RemoveHtmlData(LPCTSTR a, LPCTSTR b, LPCTSTR c) override { Add(21, {a, b, c}); }
    void ClearHtmlData(LPCTSTR a, LPCTSTR b, LPCTSTR c) override { Add(22, {a, b, c}); }
};

// A host that keeps the texts its control notifies and the keys it passes on.
class CHostWnd : public CWnd
{
public:
    BOOL Create()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 300), NULL, 0);
    }
    std::vector<std::string> m_titles, m_status;
    std::vector<WPARAM> m_keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY)
        {
            // The common header comes first in the structure, so the code can be read for any
            // notification; pszText is touched only for the two codes that have it.
            const NMOVHTMLTEXT* p = reinterpret_cast<const NMOVHTMLTEXT*>(lParam);
            if (p->hdr.code == OVHTMLN_TITLECHANGE)
                m_titles.push_back(p->pszText);
            if (p->hdr.code == OVHTMLN_STATUSTEXTCHANGE)
                m_status.push_back(p->pszText);
            return 0;
        }
        if (message == WM_KEYDOWN)
        {
            // Keys are kept and go no further, which shows that the control passed them on.
            m_keys.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Converts to code page 950, the encoding of the control's texts. The result must fit 256 bytes
// with its terminator.
CString Big5(const wchar_t* text)
{
    char buf[256] = "";
    ::WideCharToMultiByte(950, 0, text, -1, buf, sizeof(buf), NULL, NULL);
    return buf;
}

// Late-bound access as a script does it: the name is turned into an id, then invoked. The result
// belongs to the caller, who must clear it.
VARIANT Get(IDispatch* p, const wchar_t* name, VARIANT* arg = NULL)
{
    VARIANT result;
    VariantInit(&result);
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR n = const_cast<LPOLESTR>(name);
    EXPECT_EQ(S_OK, p->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id)) << "no member";
    DISPPARAMS params = {arg, NULL, arg != NULL ? 1u : 0u, 0};
    // Property and method flags together let one helper read a property such as "all" and call a
    // method such as "item".
    EXPECT_EQ(S_OK, p->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &params,
                              &result, NULL, NULL));
    return result;
}

// Writes a text property. Automation expects the new value as an argument named
// DISPID_PROPERTYPUT, hence the one named argument.
void Put(IDispatch* p, const wchar_t* name, const wchar_t* value)
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR n = const_cast<LPOLESTR>(name);
    ASSERT_EQ(S_OK, p->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id));
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocString(value);
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&v, &put, 1, 1};
    EXPECT_EQ(S_OK, p->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, NULL, NULL, NULL));
    // The string was allocated here and is still ours after the call.
    VariantClear(&v);
}

// Each test gets a hidden host window, a recording external and a control of 300 by 200 between
// them. The base class supplies the web peer and the log of browser commands.
class OVHtmlCtrlBrowser : public CBrowserPeerFixture
{
protected:
    void SetUp() override
    {
        StartLog("ovhtmlctrl-");
        ASSERT_TRUE(m_host.Create());
        // The external is connected before the window is created, so it is in place for whatever
        // the control reports from the start.
        m_html.SetHtmlExternal(&m_external);
        ASSERT_TRUE(m_html.Create(CRect(0, 0, 300, 200), &m_host, 9081, 3, 1, WS_CHILD | WS_VISIBLE, NULL));
        ::DeleteFileA(m_log.c_str());   // the log from here on
    }
    void TearDown() override
    {
        // The control goes before its host, and the log is stopped when neither can write to it
        // any more.
        m_html.DestroyWindow();
        m_host.DestroyWindow();
        StopLog();
    }

    CHostWnd m_host;
    CRecordingExternal m_external;
    COVHtmlCtrl m_html;
};

TEST_F(OVHtmlCtrlBrowser, ElementsWrittenThroughTheDocumentReadBackInTheBody)
{
    // The single quotes around the id matter: they show below that the source text is kept and
    // only the change is written in.
    m_html.SetHTML("<html><head><title>T</title></head><body><span id='sp001'></span></body></html>", TRUE);
    CString strTitle, strHead, strBody, strDoc;
    ASSERT_TRUE(m_html.GetHtmltagContent("title", strTitle));
    EXPECT_STREQ("T", strTitle);
    // A page set from a string has no address of its own.
    EXPECT_STREQ("about:blank", m_html.GetLocationURL());

    IWebBrowser2* pBrowser = m_html.GetIWebBrowser2();
    ASSERT_NE(nullptr, pBrowser);
    IDispatch* pDoc = NULL;
    // Gives a counted reference, released at the end of the test.
    ASSERT_EQ(S_OK, pBrowser->get_Document(&pDoc));
    ASSERT_NE(nullptr, pDoc);
    // From here the path is the one a script takes: document.all.item("sp001").
    VARIANT all = Get(pDoc, L"all");
    ASSERT_EQ(VT_DISPATCH, V_VT(&all));
    VARIANT id;
    VariantInit(&id);
    V_VT(&id) = VT_BSTR;
    V_BSTR(&id) = SysAllocString(L"sp001");
    // The argument is only lent to the call; id stays ours and is cleared later.
    VARIANT span = Get(V_DISPATCH(&all), L"item", &id);
    ASSERT_EQ(VT_DISPATCH, V_VT(&span));
    Put(V_DISPATCH(&span), L"innerText", L"AB");
    Put(V_DISPATCH(&span), L"className", L"tr");
    VARIANT text = Get(V_DISPATCH(&span), L"innerText");
    ASSERT_EQ(VT_BSTR, V_VT(&text));
    EXPECT_STREQ(L"AB", V_BSTR(&text));
    VariantClear(&text);

    ASSERT_TRUE(m_html.GetHtmlBody(strBody));
    // The text went between the tags, and className became a class attribute in double quotes
    // behind the untouched id.
    EXPECT_STREQ("<span id='sp001' class=\"tr\">AB</span>", strBody);
    ASSERT_TRUE(m_html.GetHtmlHeadContent(strHead));
    EXPECT_STREQ("<title>T</title>", strHead);
    ASSERT_TRUE(m_html.GetHtmlDocContent(strDoc));
    EXPECT_STREQ("<html><head><title>T</title></head><body><span id='sp001' class=\"tr\">AB</span></body></html>",
                 strDoc);

    // An id the page lacks gives no element; the element's text stays within the document.
    VariantClear(&id);
    V_VT(&id) = VT_BSTR;
    V_BSTR(&id) = SysAllocString(L"none");
    VARIANT missing = Get(V_DISPATCH(&all), L"item", &id);
    // VT_NULL and not an error, just as a script would see null.
    EXPECT_EQ(VT_NULL, V_VT(&missing));
    // Once the page is replaced, the old element is gone: it reads empty and takes nothing.
    m_html.SetHTML("<p>other</p>", TRUE);
    // span is still a valid reference to release, but its element belongs to the page that was
    // replaced.
    text = Get(V_DISPATCH(&span), L"innerText");
    EXPECT_STREQ(L"", V_BSTR(&text));
    VariantClear(&text);
    EXPECT_STREQ("<p>other</p>", m_html.GetHtml());
    VariantClear(&id);
    VariantClear(&span);
    VariantClear(&all);
    pDoc->Release();

    // The page's text is what the control draws.
    EXPECT_STREQ("other\r\n", COVHtmlCtrl::GetPlainText(m_html.GetHtml()));
}

TEST_F(OVHtmlCtrlBrowser, APageOfThePeerGoesWithTheHeadersAndTheCookie)
{
    // The peer is shared by the tests, so there is no point in going on if it did not start.
    ASSERT_TRUE(s_started);
    // Drops requests that earlier tests left with the peer, so exactly one is counted below.
    Control("clear");
    // Tells the peer what to serve; the title's bytes are Big5, as the content type declares.
    Control("file?path=/page.htm&type=" + CPeerControl::Escape("text/html; charset=big5"),
            "<html><head><title>\xA5\xBB\xAD\xB6</title></head><body><p>x</p></body></html>");
    const CString strUrl = ("http://" + s_peer->HostPort() + "/page.htm?a=1").c_str();
    // The cookie is put into WinINet's store for this address, so the request has to pick it up
    // from there.
    ASSERT_TRUE(::InternetSetCookieA(strUrl, NULL, "OVSID=abc123; path=/"));
    ASSERT_TRUE(m_html.Navigate2(strUrl, 0, "X-A: 1\r\n"));
    // 0 means that the document was complete within the wait.
    EXPECT_EQ(0, m_html.WaitForDocComplete(1000));

    const std::vector<PeerRecord> records = CPeerControl::ParseRecords(Control("requests"));
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("/page.htm", records[0].Get("path"));
    EXPECT_EQ("a=1", records[0].Get("query"));
    // The peer's records keep header names in lower case, so "X-A" is found as "x-a".
    EXPECT_EQ("1", records[0].Get("x-a"));
    // Looked for within the header, as the store may add other cookies.
    EXPECT_NE(std::string::npos, records[0].Get("cookie").find("OVSID=abc123")) << records[0].Get("cookie");

    EXPECT_EQ(std::vector<std::string>{"12 " + std::string(strUrl)}, m_external.Slot(12));
    // The fields are address, flags 0, an empty frame name, empty post data and the extra headers.
    EXPECT_EQ(std::vector<std::string>{"13 " + std::string(strUrl) + "|0|||X-A: 1\r\n"}, m_external.Slot(13));
    // Progress goes from start to full and is then reset by 0 of 0.
    EXPECT_EQ((std::vector<std::string>{"11 0|100", "11 100|100", "11 0|0"}), m_external.Slot(11));
    EXPECT_STREQ(strUrl, m_html.GetLocationURL());
    EXPECT_STREQ("\xA5\xBB\xAD\xB6", m_html.GetLocationName());
    CString strBody;
    m_html.GetHtmlBody(strBody);
    EXPECT_STREQ("<p>x</p>", strBody);
    // The host hears the title and the status text.
    EXPECT_EQ(std::vector<std::string>{"\xA5\xBB\xAD\xB6"}, m_host.m_titles);
    // The status shows the address during the load and is emptied at the end.
    EXPECT_EQ((std::vector<std::string>{(LPCTSTR)strUrl, ""}), m_host.m_status);
}

TEST_F(OVHtmlCtrlBrowser, AnAddressThatDoesNotAnswerShowsTheErrorPageWithinTheWait)
{
    // Nothing is expected to listen on port 1, so the connection fails quickly. The call still
    // succeeds, because the failure is shown as a page.
    ASSERT_TRUE(m_html.Navigate2("http://127.0.0.1:1/none.htm"));
    EXPECT_EQ(0, m_html.WaitForDocComplete(1000));
    CString strTitle;
    m_html.GetHtmltagContent("title", strTitle);
    EXPECT_STREQ(Big5(BrowserErrorTitle()), strTitle);
    // The completion event carries the address asked for, not one of the error page.
    EXPECT_EQ(std::vector<std::string>{"12 http://127.0.0.1:1/none.htm"}, m_external.Slot(12));
    // Find gives -1 when the text is absent, so this says that the error page names the address.
    EXPECT_NE(-1, COVHtmlCtrl::GetPlainText(m_html.GetHtml()).Find("http://127.0.0.1:1/none.htm"));

    // A host that cancels keeps its page.
    m_html.SetHTML("<p>kept</p>", TRUE);
    m_external.m_bCancel = TRUE;
    // The list already holds the completion of the failed page, which would spoil the check for
    // none below.
    m_external.m_calls.clear();
    // A cancelled navigation still returns TRUE; only the kept page and the missing completion
    // event show it.
    ASSERT_TRUE(m_html.Navigate2("http://127.0.0.1:1/away"));
    EXPECT_STREQ("<p>kept</p>", m_html.GetHtml());
    EXPECT_TRUE(m_external.Slot(12).empty());
    // Nothing is loading, so the wait also reports completion.
    EXPECT_EQ(0, m_html.WaitForDocComplete(1000));
}

TEST_F(OVHtmlCtrlBrowser, PrintCommandsAndScriptEventsAreRecordedInOrder)
{
    m_html.SetHTML("<body>text</body>", TRUE);
    // Command 6 is print, and option 2 means without prompting the user.
    EXPECT_EQ(S_OK, m_html.ExecWB((OLECMDID)6, (OLECMDEXECOPT)2));
    CStringArray args;
    args.Add("P");
    args.Add("T");
    args.Add("I");
    EXPECT_TRUE(m_html.FireEvent("E", args));
    // The header holds a Big5 character, which the log shows as its three UTF-8 bytes.
    EXPECT_TRUE(m_html.IEDefaultPrint("&w&b\xAD\xB6 &p", "&d"));
    // With TRUE this goes out as command 7, the preview, with option 1, which prompts; it is the
    // one preview counted at the end.
    EXPECT_TRUE(m_html.PrintPage(TRUE));
    m_html.Refresh();
    m_html.Stop();
    // An event without a name is refused and must leave no line in the log.
    EXPECT_FALSE(m_html.FireEvent("", args));
    const std::vector<std::string> expected = {
        "ExecWB 6 2 in=-",
        "FireEvent E (P, T, I)",
        "ExecWB 6 2 header=&w&b\xE9\xA0\x81 &p footer=&d",   // the log is UTF-8
        "ExecWB 7 1 in=-",
        "Refresh",
        "Stop",
    };
    // The order is part of the test. SetHTML and the refused event have no line here.
    EXPECT_EQ(expected, Log());
    EXPECT_EQ(1, m_html.GetPreviewCount());
}

TEST_F(OVHtmlCtrlBrowser, ThePreviewWithHeaderAndFooterGoesAsCommandSevenWithoutPrompting)
{
    m_html.SetHTML("<body>text</body>", TRUE);
    EXPECT_TRUE(m_html.IEDefaultPrintPreview("&b head", "&d"));
    const std::vector<std::string> expected = {"ExecWB 7 2 header=&b head footer=&d"};
    EXPECT_EQ(expected, Log());
    // A preview adds to its own counter and leaves that of real prints at 0.
    EXPECT_EQ(1, m_html.GetPreviewCount());
    EXPECT_EQ(0, m_html.GetPrintCount());
    // The header stays readable in the control after the command.
    EXPECT_STREQ("&b head", m_html.GetPrintHeader());
}

TEST_F(OVHtmlCtrlBrowser, ThePagesScriptReachesEachSlotByNameAndNumber)
{
    // This is the object a page's script sees as window.external; the reference is released at the
    // end.
    IDispatch* pExternal = m_html.GetExternalDispatch();
    ASSERT_NE(nullptr, pExternal);
    for (int nSlot = 0; nSlot < CHtmlExternal::SlotCount; ++nSlot)
    {
        SCOPED_TRACE(CHtmlExternal::GetSlotName(nSlot));
        std::wstring name;
        // Copying character by character is enough for names in plain ASCII.
        for (const char* p = CHtmlExternal::GetSlotName(nSlot); *p; ++p)
            name += (wchar_t)*p;
        LPOLESTR n = &name[0];
        DISPID id = DISPID_UNKNOWN;
        ASSERT_EQ(S_OK, pExternal->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id));
        // The dispatch id is the slot number itself, which the calls by number below rely on.
        EXPECT_EQ(nSlot, id);
        EXPECT_EQ(nSlot, CHtmlExternal::FindSlot(CHtmlExternal::GetSlotName(nSlot)));
        // Five text arguments, last first; numbers where a slot takes numbers.
        VARIANT v[5];
        // Digits serve both kinds of slot: as text they pass unchanged, and where a number is
        // wanted they convert. v[4] is the first argument, "1". A slot that needs fewer than five
        // still has to accept the call.
        const wchar_t* texts[] = {L"5", L"4", L"3", L"2", L"1"};
        for (int i = 0; i < 5; ++i)
        {
            VariantInit(&v[i]);
            V_VT(&v[i]) = VT_BSTR;
            V_BSTR(&v[i]) = SysAllocString(texts[i]);
        }
        DISPPARAMS params = {v, NULL, 5, 0};
        VARIANT result;
        VariantInit(&result);
        // Cleared for each slot, so that exactly one call is expected.
        m_external.m_calls.clear();
        EXPECT_EQ(S_OK, pExternal->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, NULL,
                                          NULL));
        ASSERT_EQ(1u, m_external.m_calls.size());
        // atoi stops at the blank after the slot number, so "13 1|2" gives 13.
        EXPECT_EQ(nSlot, atoi(m_external.m_calls[0].c_str()));
        VariantClear(&result);
        // The caller of Invoke keeps its arguments, so each string is freed here.
        for (VARIANT& a : v)
            VariantClear(&a);
    }
    // Results come back as the call's value; too few arguments are refused.
    VARIANT arg;
    VariantInit(&arg);
    V_VT(&arg) = VT_I4;
    V_I4(&arg) = 2;
    DISPPARAMS one = {&arg, NULL, 1, 0};
    VARIANT result;
    VariantInit(&result);
    // Slot 8 is called by number with a real integer, and its text comes back as the call's value.
    ASSERT_EQ(S_OK, pExternal->Invoke(8, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &one, &result, NULL, NULL));
    EXPECT_STREQ(L"answer", V_BSTR(&result));
    EXPECT_EQ("8 2", m_external.m_calls.back());
    VariantClear(&result);
    // Slot 20 takes three arguments and gets one.
    EXPECT_EQ(DISP_E_BADPARAMCOUNT,
              pExternal->Invoke(20, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &one, &result, NULL, NULL));
    // The slots run from 0 to 22, so 23 is the first number beyond them.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
              pExternal->Invoke(23, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &one, &result, NULL, NULL));
    LPOLESTR bad = const_cast<LPOLESTR>(L"NoSuchCall");
    DISPID id = 0;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, pExternal->GetIDsOfNames(IID_NULL, &bad, 1, LOCALE_USER_DEFAULT, &id));
    pExternal->Release();
}

TEST_F(OVHtmlCtrlBrowser, PrintingAndTheViewImageDrawThePagesText)
{
    m_html.SetHTML("<body><p>WWWW WWWW</p></body>", TRUE);
    int nHeight = 0, nWidth = 0;
    EXPECT_EQ(0, m_html.GetHtmlDocHeight(nHeight));
    EXPECT_EQ(0, m_html.GetHtmlDocWidth(nWidth));
    EXPECT_GT(nHeight, 4);
    // The page's width is that of the control, as the text is shorter than a line.
    EXPECT_EQ(300, nWidth);

    const COLORREF crText = ::GetSysColor(COLOR_WINDOWTEXT);
    // Counts pixels in the text colour; the right and bottom limits are not included, so (0, y,
    // 600, y + 1) is one row.
    auto CountText = [&](CDibCanvas& dib, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += dib.Pixel(x, y) == crText ? 1 : 0;
        return n;
    };
    // At scale 2 the text is twice as high: its ink reaches rows a scale-1 drawing leaves empty.
    CDibCanvas one(600, 400), two(600, 400);
    CDC dc;
    dc.Attach(one.Hdc());
    m_html.Printing(&dc, 1);
    // A CDC must be empty before the next Attach, and one still attached at the end would delete
    // the canvas's device context.
    dc.Detach();
    dc.Attach(two.Hdc());
    m_html.Printing(&dc, 2);
    dc.Detach();
    int nLastOne = -1, nLastTwo = -1;
    // Finds the lowest row with ink in each drawing.
    for (int y = 0; y < 400; ++y)
    {
        if (CountText(one, 0, y, 600, y + 1) > 0)
            nLastOne = y;
        if (CountText(two, 0, y, 600, y + 1) > 0)
            nLastTwo = y;
    }
    ASSERT_GT(nLastOne, 0);
    // More than four rows apart, so that a small rounding difference does not pass for a doubled
    // height.
    EXPECT_GT(nLastTwo, nLastOne + 4);

    ASSERT_TRUE(m_html.SaveViewToImage());
    // The image has the size of the control's view, not that of the page.
    EXPECT_EQ(300, m_html.m_nPrintWidth);
    EXPECT_EQ(200, m_html.m_nPrintHeight);
    ASSERT_NE(nullptr, m_html.GetViewImage());
    // The image is copied to a canvas because only there can its pixels be read with the helper.
    CDibCanvas image(300, 200);
    HDC hSrc = ::CreateCompatibleDC(image.Hdc());
    // A bitmap can be selected into only one device context at a time, and the old one is put back
    // before the context is deleted.
    HGDIOBJ hOld = ::SelectObject(hSrc, m_html.GetViewImage());
    ::BitBlt(image.Hdc(), 0, 0, 300, 200, hSrc, 0, 0, SRCCOPY);
    ::SelectObject(hSrc, hOld);
    ::DeleteDC(hSrc);
    EXPECT_GT(CountText(image, 0, 0, 300, 40), 10);
    // The text is at the top, so the lower half must show background only.
    EXPECT_EQ(0, CountText(image, 0, 100, 300, 200));

    // A band below the text draws nothing of it; the band at the top does.
    CDibCanvas band(300, 200);
    dc.Attach(band.Hdc());
    // The lower band is drawn first, into the same canvas. If either call drew text outside its
    // place, the last check would find it.
    m_html.Printing(&dc, CRect(0, 100, 300, 200));
    m_html.Printing(&dc, CRect(0, 0, 300, 40));
    dc.Detach();
    EXPECT_GT(CountText(band, 0, 0, 300, 40), 10);
    EXPECT_EQ(0, CountText(band, 0, 100, 300, 200));
}

TEST_F(OVHtmlCtrlBrowser, HostSettingsKeepKeysFocusAndSelectionWithTheHost)
{
    // Keys go on to the host.
    m_html.SetNoKeyDown(1);
    // VK_NEXT is Page Down, a key the control could have used for its own scrolling.
    m_html.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(std::vector<WPARAM>{VK_NEXT}, m_host.m_keys);
    // 0 means that the control claims no keys from a dialog, such as the arrows or Tab.
    EXPECT_EQ(0, (int)m_html.SendMessage(WM_GETDLGCODE));

    // Select all selects only where selection is allowed; copying needs a selection.
    m_html.SetHTML("<body>copy me</body>", TRUE);
    EXPECT_EQ(0, m_html.IsSelectedNow());
    EXPECT_FALSE(m_html.Copy());
    m_html.ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(1, m_html.IsSelectedNow());
    // Forbidding selection also drops the one that exists; the select-all after it then has no
    // effect.
    m_html.SetSelection(0);
    EXPECT_EQ(0, m_html.IsSelectedNow());
    m_html.ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(0, m_html.IsSelectedNow());

    // The 3-D border comes and goes.
    m_html.Set3DBorder(1);
    EXPECT_NE(0u, m_html.GetExStyle() & WS_EX_CLIENTEDGE);
    m_html.Remove3DBorder();
    EXPECT_EQ(0u, m_html.GetExStyle() & WS_EX_CLIENTEDGE);

    // Both bars always: a short page still has its vertical bar.
    auto BarShown = [&]() {
        // The bar may not exist at all, or may exist hidden; both count as not shown.
        HWND hBar = ::GetDlgItem(m_html.GetSafeHwnd(), COVHtmlCtrl::ScrollBarId);
        return hBar != NULL && ::IsWindowVisible(hBar);
    };
    // IsWindowVisible is true only if all parents are visible too, so the host has to be shown
    // before the bar can be judged.
    m_host.ShowWindow(SW_SHOWNA);
    EXPECT_FALSE(BarShown());
    m_html.SetMustHaveScroll(1, 1);
    EXPECT_TRUE(BarShown());
    m_host.ShowWindow(SW_HIDE);
}

TEST_F(OVHtmlCtrlBrowser, ScrollModeZeroShowsNoBarForATallPage)
{
    COVHtmlCtrl html;
    // 60 pixels high and with scroll mode 0, while the forty lines below are far taller, so a bar
    // would be needed if the mode allowed one.
    ASSERT_TRUE(html.Create(CRect(0, 0, 200, 60), &m_host, 6933, 0, 0));
    m_host.ShowWindow(SW_SHOWNA);
    CString strTall = "<body>";
    for (int i = 0; i < 40; ++i)
        strTall += "line<br>";
    html.SetHTML(strTall + "</body>", TRUE);
    HWND hBar = ::GetDlgItem(html.GetSafeHwnd(), COVHtmlCtrl::ScrollBarId);
    EXPECT_TRUE(hBar == NULL || !::IsWindowVisible(hBar));
    // The wheel then moves nothing; with the bar (scroll mode 3) it moves by the line step.
    EXPECT_FALSE(html.DoMouseWheel(0, -WHEEL_DELTA, CPoint(0, 0)));
    // The fixture's own control, made with scroll mode 3, is the counterpart with the same page.
    m_html.m_nLineScroll = 16;
    m_html.SetHTML(strTall + "</body>", TRUE);
    ASSERT_TRUE(m_html.DoMouseWheel(0, -WHEEL_DELTA, CPoint(0, 0)));
    // One notch moves three steps of 16 pixels: 48.
    EXPECT_EQ(48, m_html.GetScrollOffset());
    m_html.MoveScrollBar(0, 1);
    // The bar goes back to the top and the offset follows it.
    EXPECT_EQ(0, m_html.GetScrollOffset());
    m_host.ShowWindow(SW_HIDE);
    // This control is a child of the fixture's host, so it is destroyed before TearDown destroys
    // that window.
    html.DestroyWindow();
}

} // namespace
