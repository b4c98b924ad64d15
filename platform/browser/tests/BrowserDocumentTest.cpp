// The stand-in's document text and its lookups, and the browser object in its embedded form
// (in this process): loading, the error page, the bound on a page, events and their order.
#include "BrowserDocument.h"
#include "BrowserEventSink.h"
#include "BrowserFetch.h"
#include "BrowserPeerFixture.h"
#include "BrowserStandIn.h"
#include "ovkbrowser.h"

#include <PeerControl.h>
#include <PeerProcess.h>

#include <exdispid.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// One row of the lookup table. A row with an id is looked up by id and its tag is ignored; inner
// and text are compared only when the element is expected to be found.
struct LookupCase
{
    const wchar_t* html;
    const wchar_t* id;        // looked up by id (null: by tag)
    const wchar_t* tag;
    bool found;
    const wchar_t* inner;     // inner markup when found
    const wchar_t* text;      // inner text when found
};

TEST(BrowserDocument, LookupsStayWithinTheText)
{
    // The rows fix these rules: ids are matched by case, tag names are not; markup inside a
    // comment is skipped; a nested element of the same name does not end the outer one; an element
    // never closed runs to the end of the text; a start tag cut off before its closing bracket is
    // no element; br and a self-closed element have nothing inside. The text form drops tags,
    // decodes entities and leaves out a script's content, so the title with a script between a and
    // b reads ab.
    const LookupCase cases[] = {
        {L"<html><head><title>T</title></head><body><span id='sp001'></span></body></html>", L"sp001", nullptr, true,
         L"", L""},
        {L"<p id=\"a\">x &amp; <b>y</b></p>", L"a", nullptr, true, L"x &amp; <b>y</b>", L"x & y"},
        {L"<div id=a><div>in</div>after</div>tail", L"a", nullptr, true, L"<div>in</div>after", L"inafter"},
        {L"<!-- <p id='c'>no</p> --><p id='c'>yes</p>", L"c", nullptr, true, L"yes", L"yes"},
        {L"<p ID='Case'>1</p>", L"case", nullptr, false, L"", L""},
        {L"<span id='open'>never closed", L"open", nullptr, true, L"never closed", L"never closed"},
        {L"<span id='cut", L"cut", nullptr, false, L"", L""},
        {L"<span id='x'", L"x", nullptr, false, L"", L""},
        {L"<br id='b'>text", L"b", nullptr, true, L"", L""},
        {L"<x id='s'/>after", L"s", nullptr, true, L"", L""},
        {L"", L"a", nullptr, false, L"", L""},
        {L"<", L"a", nullptr, false, L"", L""},
        {L"<TITLE>Big</TITLE>", nullptr, L"title", true, L"Big", L"Big"},
        {L"<title>a<script>x</script>b</title>", nullptr, L"title", true, L"a<script>x</script>b", L"ab"},
        {L"<body>no title</body>", nullptr, L"title", false, L"", L""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.html);
        CBrowserDocument doc;
        doc.SetText(c.html);
        BrowserElementSpan span;
        const bool found = c.id ? doc.FindById(c.id, &span) : doc.FindTag(c.tag, &span);
        ASSERT_EQ(c.found, found);
        if (!found) continue;
        // The end is a position in the text: it may equal the text's size but not pass it.
        EXPECT_LE(span.end, doc.Text().size());
        EXPECT_EQ(c.inner, doc.InnerHtml(span));
        EXPECT_EQ(c.text, doc.InnerText(span));
    }
}

TEST(BrowserDocument, WritesGoIntoTheElementFoundAgain)
{
    CBrowserDocument doc;
    doc.SetText(L"<html><head><title>T</title></head><body><span id='sp001'></span><p id=\"q\" class=old>z</p>"
                L"<x id='s'/></body></html>");
    BrowserElementSpan span;
    ASSERT_TRUE(doc.FindById(L"sp001", &span));
    doc.SetInnerText(span, L"A<B>&");
    // A span holds only until the next write. Here five characters went in and became fifteen once
    // escaped, so the positions found before no longer fit and the element is looked up again.
    ASSERT_TRUE(doc.FindById(L"sp001", &span));
    doc.SetAttribute(span, L"class", L"tr \"q\"");
    // The new attribute lengthens the start tag, which moves the element's content once more.
    ASSERT_TRUE(doc.FindById(L"sp001", &span));
    std::wstring value;
    ASSERT_TRUE(doc.GetAttribute(span, L"class", &value));
    EXPECT_EQ(L"tr \"q\"", value);
    EXPECT_EQ(L"A<B>&", doc.InnerText(span));
    ASSERT_TRUE(doc.FindById(L"q", &span));
    // The old value has no quotes; the write replaces it with a quoted one and leaves the id
    // beside it as it was.
    doc.SetAttribute(span, L"class", L"new");
    ASSERT_TRUE(doc.FindById(L"s", &span));
    // A self-closed element has no room for text, so the write has to drop its slash and add an
    // end tag.
    doc.SetInnerText(span, L"in");
    EXPECT_EQ(L"<span id='sp001' class=\"tr &quot;q&quot;\">A&lt;B&gt;&amp;</span><p id=\"q\" class=\"new\">z</p>"
              L"<x id='s'>in</x>",
              doc.BodyHtml());
    EXPECT_EQ(L"<title>T</title>", doc.HeadHtml());
    EXPECT_EQ(L"T", doc.TagText(L"title"));

    // Without a body element the body is what follows the head, or the whole text.
    doc.SetText(L"<html><head><title>H</title></head><p>x</p></html>");
    EXPECT_EQ(L"<p>x</p>", doc.BodyHtml());
    doc.SetText(L"<p>only</p>");
    EXPECT_EQ(L"<p>only</p>", doc.BodyHtml());
    EXPECT_EQ(L"", doc.HeadHtml());
}

// ---- the browser object in this process

class CEventRecorder : public CBrowserEventSink
{
public:
    // When set, the sink refuses each navigation it is asked about.
    bool m_cancel = false;
    // Not counted by the recorder; the fixture sets it once the sink is connected and releases the
    // browser itself.
    CBrowserStandIn* m_browser = nullptr;
    std::wstring m_title;
    // Read from within the DocumentComplete event, to show that the document is already in place
    // when a host is told so.
    std::wstring m_textAtComplete;

protected:
    void OnEvent(DISPID id, DISPPARAMS* params) override
    {
        // Event arguments come last first, so the cancel flag, the seventh of BeforeNavigate2, is
        // rgvarg[0]. It is passed by reference, and writing through it is the sink's answer to the
        // browser. The count and the type are checked first, since the write is only valid for a
        // VARIANT_BOOL reference.
        if (id == DISPID_BEFORENAVIGATE2 && m_cancel && params->cArgs == 7 &&
            V_VT(&params->rgvarg[0]) == (VT_BOOL | VT_BYREF))
            *V_BOOLREF(&params->rgvarg[0]) = VARIANT_TRUE;
        if (id == DISPID_TITLECHANGE) m_title = V_BSTR(&params->rgvarg[0]);
        if (id == DISPID_DOCUMENTCOMPLETE && m_browser) m_textAtComplete = m_browser->DocumentText();
    }
};

// Gives each test a browser of its own in this process, inside a popup window that is not shown,
// with m_sink connected to its events. The sink is a member and so outlives TearDown, which
// releases the browser with the sink still connected.
class EmbeddedBrowserTest : public CBrowserPeerFixture
{
protected:
    void SetUp() override
    {
        StartLog("ovkbrowser-embedded-");
        m_parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_parent);
        ASSERT_EQ(S_OK, CBrowserStandIn::CreateEmbedded(m_parent, &m_browser));
        IConnectionPoint* point = nullptr;
        ASSERT_EQ(S_OK, m_browser->FindConnectionPoint(DIID_DWebBrowserEvents2, &point));
        ASSERT_EQ(S_OK, point->Advise(&m_sink, &m_cookie));
        point->Release();
        m_sink.m_browser = m_browser;
        DeleteFileA(m_log.c_str());   // the log from here on
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp has failed, so either pointer may still be
        // null. The browser goes before the window that hosts it.
        if (m_browser) static_cast<IWebBrowser2*>(m_browser)->Release();
        if (m_parent) DestroyWindow(m_parent);
        StopLog();
    }
    // Navigates with the optional arguments left empty. The tests look at the events and the
    // document as soon as this returns and run no message loop, so they rely on the whole load
    // taking place inside Navigate2.
    HRESULT Go(const std::wstring& url)
    {
        VARIANT u, empty;
        VariantInit(&u);
        VariantInit(&empty);
        V_VT(&u) = VT_BSTR;
        V_BSTR(&u) = SysAllocString(url.c_str());
        HRESULT hr = m_browser->Navigate2(&u, &empty, &empty, &empty, &empty);
        VariantClear(&u);
        return hr;
    }

    HWND m_parent = nullptr;
    CBrowserStandIn* m_browser = nullptr;
    CEventRecorder m_sink;
    DWORD m_cookie = 0;
};

TEST_F(EmbeddedBrowserTest, TheWindowIsAHiddenChildOfTheHost)
{
    SHANDLE_PTR hwnd = 0;
    ASSERT_EQ(S_OK, m_browser->get_HWND(&hwnd));
    EXPECT_EQ(m_parent, GetParent((HWND)hwnd));
    EXPECT_FALSE(IsWindowVisible((HWND)hwnd));
    EXPECT_EQ(E_INVALIDARG, CBrowserStandIn::CreateEmbedded(nullptr, &m_browser)) << "no host, no browser";
    EXPECT_EQ(nullptr, m_browser);
}

TEST_F(EmbeddedBrowserTest, APageOfThePeerLoadsWithItsEventsInOrder)
{
    ASSERT_TRUE(s_started);
    // The peer is shared by the whole suite, so a test that uses it first clears what an earlier
    // one has set.
    Control("clear");
    // The type is escaped because its semicolon, space and equals sign would otherwise stand bare
    // in the request's query.
    Control("file?path=/p.htm&type=" + CPeerControl::Escape("text/html; charset=utf-8"),
            "<html><head><title>\xE6\xB8\xAC T</title></head><body><p>hello</p></body></html>");
    ASSERT_EQ(S_OK, Go(PeerUrl("/p.htm")));
    // The order is part of what a host sees: the title comes after NavigateComplete2 and before
    // DocumentComplete, and one more progress event follows DocumentComplete.
    EXPECT_EQ((std::vector<DISPID>{DISPID_BEFORENAVIGATE2, DISPID_STATUSTEXTCHANGE, DISPID_PROGRESSCHANGE,
                                   DISPID_NAVIGATECOMPLETE2, DISPID_TITLECHANGE, DISPID_PROGRESSCHANGE,
                                   DISPID_STATUSTEXTCHANGE, DISPID_DOCUMENTCOMPLETE, DISPID_PROGRESSCHANGE}),
              m_sink.m_ids);
    // The bytes E6 B8 AC carry the bits 0110, 111000 and 101100, which join to 6E2C.
    EXPECT_EQ(L"\x6E2C T", m_sink.m_title) << "the page's UTF-8 title, decoded";
    EXPECT_EQ(L"<p>hello</p>", m_browser->DocumentObject()->Document().BodyHtml());
    EXPECT_EQ(m_browser->DocumentText(), m_sink.m_textAtComplete) << "the document is there when it completes";
    EXPECT_TRUE(m_browser->IsComplete());
    READYSTATE state = READYSTATE_UNINITIALIZED;
    ASSERT_EQ(S_OK, m_browser->get_ReadyState(&state));
    EXPECT_EQ(READYSTATE_COMPLETE, state);
}

TEST_F(EmbeddedBrowserTest, AnAddressNobodyAnswersShowsTheErrorPageAndCompletes)
{
    // A port without a listener, a scheme other than http and a text without a scheme must all end
    // the same way.
    const struct
    {
        const wchar_t* url;
    } cases[] = {{L"http://127.0.0.1:1/none"}, {L"ftp://127.0.0.1/x"}, {L"nonsense"}};
    for (const auto& c : cases) {
        // Copying each wide character into a narrow one is enough here, as the addresses are plain
        // ASCII.
        SCOPED_TRACE(std::string(c.url, c.url + wcslen(c.url)));
        m_sink.m_ids.clear();
        // A load that fails is not a failed call: the result is still S_OK, and the failure shows
        // in the document.
        ASSERT_EQ(S_OK, Go(c.url));
        ASSERT_FALSE(m_sink.m_ids.empty());
        EXPECT_EQ(DISPID_PROGRESSCHANGE, m_sink.m_ids.back());
        EXPECT_EQ(DISPID_DOCUMENTCOMPLETE, m_sink.m_ids[m_sink.m_ids.size() - 2]);
        EXPECT_EQ(BrowserErrorTitle(), m_browser->DocumentObject()->Document().TagText(L"title"));
        // The error page names the address exactly as it was asked for.
        EXPECT_NE(std::wstring::npos, m_browser->DocumentText().find(c.url));
        EXPECT_TRUE(m_browser->IsComplete());
    }
}

TEST_F(EmbeddedBrowserTest, APageOverTheBoundIsRefusedWholeWithOrWithoutItsLength)
{
    ASSERT_TRUE(s_started);
    Control("clear");
    const std::string page = "<html><body>" + std::string(200, 'x') + "</body></html>";
    Control("file?path=/big.htm&type=text/html", page);
    // The bound is inclusive and counts bytes: the page has 12 + 200 + 14 = 226, so it loads with
    // a bound of 226 and is refused with 225.
    m_browser->SetMaxPage(page.size());
    ASSERT_EQ(S_OK, Go(PeerUrl("/big.htm")));
    EXPECT_EQ(std::wstring(page.begin(), page.end()), m_browser->DocumentText()) << "a page at the bound loads";

    m_browser->SetMaxPage(page.size() - 1);
    // The first round serves the page as before; the second asks the peer for its nolength fault,
    // so the bound must also hold when the size is not announced.
    for (const char* fault : {"", "nolength"}) {
        SCOPED_TRACE(fault);
        if (*fault) Control(std::string("fault?path=/big.htm&kind=") + fault);
        m_sink.m_ids.clear();
        ASSERT_EQ(S_OK, Go(PeerUrl("/big.htm")));
        EXPECT_EQ(BrowserErrorTitle(), m_browser->DocumentObject()->Document().TagText(L"title"));
        // The run of 200 x lets this search find a mere fragment of the page, not just a whole
        // copy.
        EXPECT_EQ(std::wstring::npos, m_browser->DocumentText().find(L"xxxx")) << "nothing of the page is kept";
        ASSERT_GE(m_sink.m_ids.size(), 2u);
        EXPECT_EQ(DISPID_DOCUMENTCOMPLETE, m_sink.m_ids[m_sink.m_ids.size() - 2]);
    }
    // Pins the constant at 8388608 bytes, so a change to it has to be made here too.
    EXPECT_EQ(8u * 1024 * 1024, kBrowserMaxPage);
}

TEST_F(EmbeddedBrowserTest, AServerErrorShowsTheErrorPage)
{
    ASSERT_TRUE(s_started);
    Control("clear");
    // Nothing was stored after the clear, so the peer answers with 404. Unlike a refused
    // connection this is a complete reply, yet it too ends at the error page, with the status in
    // its text.
    ASSERT_EQ(S_OK, Go(PeerUrl("/missing.htm")));
    EXPECT_EQ(BrowserErrorTitle(), m_browser->DocumentObject()->Document().TagText(L"title"));
    EXPECT_NE(std::wstring::npos, m_browser->DocumentText().find(L"404"));
}

TEST_F(EmbeddedBrowserTest, ASinkCancelsTheNavigationBeforeAnythingLoads)
{
    m_browser->LoadHtml(L"<p>kept</p>");
    m_sink.m_cancel = true;
    // Refusal by a sink is not an error for the caller either.
    ASSERT_EQ(S_OK, Go(L"http://127.0.0.1:1/away"));
    // The single id shows two things: LoadHtml raised no events for the sink, and nothing follows
    // BeforeNavigate2 once it is cancelled.
    EXPECT_EQ((std::vector<DISPID>{DISPID_BEFORENAVIGATE2}), m_sink.m_ids);
    EXPECT_EQ(L"<p>kept</p>", m_browser->DocumentText());
    const std::vector<std::string> log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("Cancelled", log.back());
}

TEST_F(EmbeddedBrowserTest, PrintCommandsAreRecordedWithTheirOptions)
{
    EXPECT_EQ(S_OK, m_browser->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, nullptr));
    // Two elements counted from 0: the header goes to index 0 and the footer to index 1.
    SAFEARRAYBOUND bound = {2, 0};
    SAFEARRAY* texts = SafeArrayCreate(VT_BSTR, 1, &bound);
    LONG i = 0;
    BSTR header = SysAllocString(L"&w&bPage &p"), footer = SysAllocString(L"&d");
    SafeArrayPutElement(texts, &i, header);
    i = 1;
    SafeArrayPutElement(texts, &i, footer);
    // SafeArrayPutElement stores a copy of each string, so the originals are still ours to free.
    SysFreeString(header);
    SysFreeString(footer);
    VARIANT in;
    VariantInit(&in);
    V_VT(&in) = VT_ARRAY | VT_BSTR;
    V_ARRAY(&in) = texts;
    EXPECT_EQ(S_OK, m_browser->ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_PROMPTUSER, &in, nullptr));
    // The variant owns the array, so clearing it frees the array and both copies.
    VariantClear(&in);
    EXPECT_EQ(OLECMDERR_E_NOTSUPPORTED, m_browser->ExecWB(OLECMDID_SAVEAS, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr));
    EXPECT_EQ(S_OK, m_browser->Refresh());
    EXPECT_EQ(S_OK, m_browser->Stop());
    // The two numbers are the command and its option: 6 2 is print without a prompt, 7 1 is
    // preview with one, 4 0 is the refused save, which is logged all the same. A dash stands for
    // no input argument.
    EXPECT_EQ((std::vector<std::string>{"ExecWB 6 2 in=-", "ExecWB 7 1 header=&w&bPage &p footer=&d",
                                        "ExecWB 4 0 in=-", "Refresh", "Stop"}),
              Log());
}

} // namespace

// A page's script writing into the document marks the host for repainting, since the host paints
// the document's text; reading it does not.
TEST_F(EmbeddedBrowserTest, AWriteIntoTheDocumentRepaintsTheHost)
{
    m_browser->LoadHtml(L"<html><body><span id='sp001'>old</span></body></html>");
    // A hidden window gathers no update region, so the host must be visible for the checks below;
    // SW_SHOWNA shows it without activating it.
    ShowWindow(m_parent, SW_SHOWNA);
    IDispatch* doc = m_browser->DocumentObject();
    // Calls a member as a script would: the name is turned into an id, then invoked.
    auto invoke = [](IDispatch* p, const wchar_t* name, WORD flags, VARIANT* args, UINT n, VARIANT* out) {
        DISPID id = 0;
        LPOLESTR s = const_cast<LPOLESTR>(name);
        if (FAILED(p->GetIDsOfNames(IID_NULL, &s, 1, LOCALE_USER_DEFAULT, &id))) return E_FAIL;
        // Invoke expects the value of a property put as a named argument with this id; gets and
        // method calls have no named argument.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params = {args, flags == DISPATCH_PROPERTYPUT ? &named : nullptr, n,
                             flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
        return p->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, out, nullptr, nullptr);
    };
    VARIANT key, element;
    VariantInit(&key);
    VariantInit(&element);
    V_VT(&key) = VT_BSTR;
    V_BSTR(&key) = SysAllocString(L"sp001");
    ASSERT_EQ(S_OK, invoke(doc, L"getElementById", DISPATCH_METHOD, &key, 1, &element));
    ASSERT_EQ(VT_DISPATCH, V_VT(&element));
    // Borrowed from element, so it is valid only until element is cleared.
    IDispatch* span = V_DISPATCH(&element);

    const struct
    {
        const wchar_t* member;
        WORD flags;
        bool repaint;
    } cases[] = {{L"innerText", DISPATCH_PROPERTYGET, false}, {L"innerText", DISPATCH_PROPERTYPUT, true},
                 {L"className", DISPATCH_PROPERTYPUT, true},   {L"className", DISPATCH_PROPERTYGET, false},
                 {L"innerHTML", DISPATCH_PROPERTYPUT, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member, c.member + wcslen(c.member)) + (c.flags == DISPATCH_PROPERTYPUT ? " put" : " get"));
        // Empties the update region, so that what is found after the call comes from this case
        // alone.
        ValidateRect(m_parent, nullptr);
        VARIANT value, out;
        VariantInit(&value);
        VariantInit(&out);
        V_VT(&value) = VT_BSTR;
        V_BSTR(&value) = SysAllocString(L"tr");
        // A get passes no arguments: value is filled in each round but counted only for a put.
        EXPECT_EQ(S_OK, invoke(span, c.member, c.flags, &value, c.flags == DISPATCH_PROPERTYPUT ? 1 : 0, &out));
        RECT rc = {};
        // The loop dispatches no messages, so a repaint that was asked for is still pending here.
        EXPECT_EQ(c.repaint, GetUpdateRect(m_parent, &rc, FALSE) != FALSE);
        VariantClear(&value);
        VariantClear(&out);
    }
    // The puts add up on one element: className gave the class, and innerText and then innerHTML
    // set the same content.
    EXPECT_EQ(L"<span id='sp001' class=\"tr\">tr</span>", m_browser->DocumentObject()->Document().BodyHtml());
    VariantClear(&element);
    VariantClear(&key);
}
