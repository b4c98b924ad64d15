/*
 * Implements an IWebBrowser2 automation object that writes calls and events to a log and loads
 * pages through BrowserFetch. Late-bound calls go through Invoke and the system's type library to
 * the same methods that early-bound clients call. Navigate2 notes the address in Navigated, then
 * Load asks the sinks, fetches the page, fills the document and fires the completion events, all
 * before it returns. m_complete, m_url and m_document are the state shared between loading and the
 * property getters. Sinks join through Advise and are called from Fire; FinalRelease gives up what
 * the object holds.
 */
#include "BrowserStandIn.h"
#include "ovkbrowser.h"
#include <exdispid.h>
#include <olectl.h>
#include <cstdio>
#include <vector>

namespace
{
// The system's browser type library ("Microsoft Internet Controls" 1.1).
const GUID kBrowserLibId = {0xEAB22AC0, 0x30C1, 0x11CF, {0xA7, 0xEB, 0x00, 0x00, 0xC0, 0x5B, 0xAE, 0x0B}};

// Converts in two calls, one to measure and one to write. Empty text returns early because
// WideCharToMultiByte rejects a length of 0.
std::string Utf8(const std::wstring& text)
{
    if (text.empty()) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &out[0], n, nullptr, nullptr);
    return out;
}

// Appends one character in a form that stays on a single log line. Backslash is doubled so that a
// real one can be told from an escape. Other values become two hex digits, for example 0x1B gives
// \x1B; the mask keeps this to 4 characters, well within the buffer.
void Escape(unsigned c, std::wstring* out)
{
    wchar_t buf[8];
    switch (c) {
    case '\r': *out += L"\\r"; return;
    case '\n': *out += L"\\n"; return;
    case '\t': *out += L"\\t"; return;
    case '\\': *out += L"\\\\"; return;
    default:
        swprintf(buf, 8, L"\\x%02X", c & 0xFF);
        *out += buf;
    }
}

// Only control characters below 0x20 and the backslash are escaped. Other characters, Chinese text
// included, stay as they are and become UTF-8 in BrowserLog. Taking a length instead of relying on
// a terminator lets embedded nulls show as \x00.
std::wstring EscapeText(const wchar_t* text, size_t n)
{
    std::wstring out;
    for (size_t i = 0; i < n; ++i) {
        wchar_t c = text[i];
        if (c < 0x20 || c == '\\') Escape(c, &out);
        else out += c;
    }
    return out;
}

// Unlike EscapeText, this also escapes 0x7F and above, because raw bytes have no known encoding
// here. The bytes 41 E9 0A come out as A\xE9\n.
std::wstring EscapeBytes(const std::vector<BYTE>& bytes)
{
    std::wstring out;
    for (BYTE b : bytes) {
        if (b < 0x20 || b >= 0x7F || b == '\\') Escape(b, &out);
        else out += (wchar_t)b;
    }
    return out;
}

std::wstring Bool(VARIANT_BOOL v)
{
    return v ? L"true" : L"false";
}

// Logs title changes of windows that carry the OvkBrowserLogTitle property, which FinalConstruct
// sets. WM_SETTEXT still goes on to DefWindowProcW, which stores the title. Its lParam may be
// null, hence the length of 0 in that case.
LRESULT CALLBACK BrowserWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SETTEXT && GetPropW(hWnd, L"OvkBrowserLogTitle"))
        BrowserLog(L"Title " + EscapeText((const wchar_t*)lParam, lParam ? wcslen((const wchar_t*)lParam) : 0));
    if (msg == WM_CLOSE) {
        // Closing the window hides it: the object lives until its clients release it.
        ShowWindow(hWnd, SW_HIDE);
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}
} // namespace

namespace
{
// Name of the environment variable that holds the log's path. The empty wide literal in front
// makes the joined literal wide. The embedded name is the default, and BrowserLogAsServer replaces
// it.
const wchar_t* g_logVariable = L"" OVK_BROWSER_EMBEDDED_LOG_VARIABLE;
}

// Must run before the first BrowserLog call, or the earlier lines go by the embedded variable;
// WinMain calls it near its start.
void BrowserLogAsServer()
{
    g_logVariable = L"" OVK_BROWSER_LOG_VARIABLE;
}

// Appends one UTF-8 line, opening and closing the file each time so that nothing stays buffered
// between calls. Without the variable, or when the file can't be opened, the line is dropped
// silently. Callers escape text from clients first, which keeps one entry to one line.
void BrowserLog(const std::wstring& line)
{
    wchar_t path[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(g_logVariable, path, MAX_PATH);
    // A result of 0 means unset or empty; MAX_PATH or more means the path did not fit and the
    // buffer can't be used.
    if (n == 0 || n >= MAX_PATH) return;
    // Binary mode keeps the line end a single \n.
    FILE* f = _wfopen(path, L"ab");
    if (!f) return;
    std::string text = Utf8(line) + "\n";
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// Turns an argument into log text. Missing, empty and null values, and the error code that
// automation uses for an omitted optional argument, all show as "-". Strings are escaped, byte
// arrays get a "bytes:" prefix, and other types go through VariantChangeType, so the number 5
// shows as 5. What can't be converted shows as "?".
std::wstring BrowserLogVariant(const VARIANT* v)
{
    while (v && V_VT(v) == (VT_BYREF | VT_VARIANT)) v = V_VARIANTREF(v);
    if (!v || V_VT(v) == VT_EMPTY || V_VT(v) == VT_NULL ||
        (V_VT(v) == VT_ERROR && V_ERROR(v) == DISP_E_PARAMNOTFOUND))
        return L"-";
    // A null BSTR is a valid empty string, so its length is taken as 0 without touching the
    // pointer.
    if (V_VT(v) == VT_BSTR)
        return EscapeText(V_BSTR(v), V_BSTR(v) ? SysStringLen(V_BSTR(v)) : 0);
    if (V_VT(v) == (VT_BSTR | VT_BYREF) && V_BSTRREF(v))
        return EscapeText(*V_BSTRREF(v), *V_BSTRREF(v) ? SysStringLen(*V_BSTRREF(v)) : 0);
    // An array that ComVariantToBytes refuses falls through to the general conversion below.
    std::vector<BYTE> bytes;
    if ((V_VT(v) & VT_ARRAY) && SUCCEEDED(ComVariantToBytes(v, &bytes)))
        return L"bytes:" + EscapeBytes(bytes);
    VARIANT text;
    VariantInit(&text);
    std::wstring out = L"?";
    // VARIANT_ALPHABOOL makes booleans read as words and not as -1 or 0.
    if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(v), VARIANT_ALPHABOOL, VT_BSTR)))
        out = EscapeText(V_BSTR(&text), SysStringLen(V_BSTR(&text)));
    VariantClear(&text);
    return out;
}

// Registers the window class on first use; the static's initializer runs once however many
// browsers are created. The returned name is a string literal, so it outlives the local WNDCLASSW.
const wchar_t* CBrowserStandIn::WindowClass()
{
    static const wchar_t* const name = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = BrowserWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // A system colour index plus one is the form that WNDCLASS accepts in place of a brush.
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = L"OvkBrowserStandIn";
        RegisterClassW(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

// Creates the window first and then the document. With a parent the window is a child of zero
// size, which the host has to size; without one it is a hidden 640 by 480 top-level window until
// put_Visible shows it.
HRESULT CBrowserStandIn::FinalConstruct()
{
    if (m_hParent)
        m_hWnd = CreateWindowExW(0, WindowClass(), L"about:blank", WS_CHILD, 0, 0, 0, 0, m_hParent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    else
        m_hWnd = CreateWindowExW(0, WindowClass(), L"about:blank", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 640, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_hWnd) return HRESULT_FROM_WIN32(GetLastError());
    // From here on BrowserWndProc logs changes of this window's title.
    SetPropW(m_hWnd, L"OvkBrowserLogTitle", (HANDLE)1);
    HRESULT hr = CComObject<CBrowserDocumentObject, false>::CreateInstance(&m_document);
    if (FAILED(hr)) return hr;
    // This is the object's own reference to the document, given back in FinalRelease.
    m_document->AddRef();
    m_document->SetShownIn(m_hParent);
    return S_OK;
}

// Creates a browser inside a host's window. IsWindow also turns away a null parent, so
// FinalConstruct takes the child window branch. On success the caller owns one reference and must
// release it; on failure the out pointer stays null.
HRESULT CBrowserStandIn::CreateEmbedded(HWND hParent, CBrowserStandIn** pp)
{
    if (!pp) return E_POINTER;
    *pp = nullptr;
    if (!IsWindow(hParent)) return E_INVALIDARG;
    CComObject<CBrowserStandIn, false>* p = nullptr;
    HRESULT hr = CComObject<CBrowserStandIn, false>::CreateInstance(&p, hParent);
    if (FAILED(hr)) return hr;
    p->AddRef();
    *pp = p;
    return S_OK;
}

// Gives up the sinks, window, type information, document and Internet session. Each member is
// cleared after its release, and the null checks also cover an object whose FinalConstruct stopped
// partway.
void CBrowserStandIn::FinalRelease()
{
    BrowserLog(L"Release");
    for (IDispatch*& sink : m_sinks)
        if (sink) {
            sink->Release();
            sink = nullptr;
        }
    if (m_hWnd) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    if (m_typeInfo) m_typeInfo->Release();
    m_typeInfo = nullptr;
    if (m_document) m_document->Release();
    m_document = nullptr;
    if (m_session) InternetCloseHandle(m_session);
    m_session = nullptr;
}

// Shows the given HTML without any fetch and without firing events. The address becomes
// about:blank, and the state goes straight to complete.
void CBrowserStandIn::LoadHtml(const std::wstring& html)
{
    m_url = L"about:blank";
    m_document->Document().SetText(html);
    m_document->SetComplete(true);
    m_complete = true;
}

const std::wstring& CBrowserStandIn::DocumentText() const
{
    return m_document->Document().Text();
}

// A page without a title, or with an empty one, is named by its address.
std::wstring CBrowserStandIn::Title() const
{
    std::wstring title = m_document->Document().TagText(L"title");
    return title.empty() ? m_url : title;
}

// Loads the type description of IWebBrowser2 on first use and keeps it for later calls. The caller
// gets a reference of its own and must release it. A failed load is not remembered, so the next
// call tries again.
HRESULT CBrowserStandIn::InvokeInfo(ITypeInfo** pp)
{
    *pp = nullptr;
    if (!m_typeInfo) {
        ITypeLib* lib = nullptr;
        HRESULT hr = LoadRegTypeLib(kBrowserLibId, 1, 1, 0, &lib);
        if (FAILED(hr)) return hr;
        hr = lib->GetTypeInfoOfGuid(IID_IWebBrowser2, &m_typeInfo);
        lib->Release();
        if (FAILED(hr)) return hr;
    }
    *pp = m_typeInfo;
    m_typeInfo->AddRef();
    return S_OK;
}

// Reports 1 only if the type information can really be loaded, so a client isn't promised
// something that GetTypeInfo would then fail to give.
STDMETHODIMP CBrowserStandIn::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo) return E_POINTER;
    ITypeInfo* info = nullptr;
    *pctinfo = SUCCEEDED(InvokeInfo(&info)) ? 1 : 0;
    if (info) info->Release();
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo)
{
    if (!ppTInfo) return E_POINTER;
    *ppTInfo = nullptr;
    if (iTInfo != 0) return DISP_E_BADINDEX;
    return InvokeInfo(ppTInfo);
}

STDMETHODIMP CBrowserStandIn::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    ITypeInfo* info = nullptr;
    HRESULT hr = InvokeInfo(&info);
    if (FAILED(hr)) return hr;
    hr = DispGetIDsOfNames(info, names, count, ids);
    info->Release();
    return hr;
}

// DispInvoke uses the type information to unpack the arguments and call the matching IWebBrowser2
// method. The cast matters: the pointer must be to the very interface that the type information
// describes, since the call goes through its vtable.
STDMETHODIMP CBrowserStandIn::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* argErr)
{
    ITypeInfo* info = nullptr;
    HRESULT hr = InvokeInfo(&info);
    if (FAILED(hr)) return hr;
    hr = DispInvoke(static_cast<IWebBrowser2*>(this), info, id, flags, params, result, excep, argErr);
    info->Release();
    return hr;
}

// Shared ending for members that are not offered: the attempt is logged, and the client gets
// E_NOTIMPL.
HRESULT CBrowserStandIn::Unsupported(const wchar_t* name)
{
    BrowserLog(std::wstring(name) + L" unsupported");
    return E_NOTIMPL;
}

// Shared getter for booleans. The call is logged before the pointer check, so a call with a null
// pointer is recorded too.
HRESULT CBrowserStandIn::Flag(const wchar_t* name, VARIANT_BOOL* out, VARIANT_BOOL value)
{
    BrowserLog(name);
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

// Stores any non-zero value as VARIANT_TRUE, so a client that passes 1 reads back -1. Nothing but
// the field and the log changes.
HRESULT CBrowserStandIn::SetFlag(const wchar_t* name, VARIANT_BOOL* field, VARIANT_BOOL value)
{
    BrowserLog(std::wstring(name) + L" " + Bool(value));
    *field = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// Shared getter for strings. The caller owns the new BSTR. An empty value still yields an
// allocated empty string, so a null result means that memory ran out.
HRESULT CBrowserStandIn::Text(const wchar_t* name, BSTR* out, const std::wstring& value)
{
    BrowserLog(name);
    if (!out) return E_POINTER;
    *out = SysAllocStringLen(value.data(), (UINT)value.size());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// which: 0 left, 1 top, 2 width, 3 height of the window.
HRESULT CBrowserStandIn::Edge(const wchar_t* name, LONG* out, int which)
{
    BrowserLog(name);
    if (!out) return E_POINTER;
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    // GetWindowRect gives edges, so the sizes are differences: left 100 and right 740 make a width
    // of 640. The order must match the which argument here and in SetEdge.
    const LONG values[4] = {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
    *out = values[which];
    return S_OK;
}

// MoveWindow takes all four values at once, so the current ones are read back and only the chosen
// one is replaced.
HRESULT CBrowserStandIn::SetEdge(const wchar_t* name, LONG value, int which)
{
    BrowserLog(std::wstring(name) + L" " + std::to_wstring(value));
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    LONG v[4] = {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
    v[which] = value;
    MoveWindow(m_hWnd, v[0], v[1], v[2], v[3], TRUE);
    return S_OK;
}

// Common start of both navigation methods: logs the request, refuses an empty address and records
// the rest in m_url. Logging comes first so that refused requests show as well. With no optional
// arguments the line reads "Navigate2 about:blank flags=- target=- postdata=- headers=-".
HRESULT CBrowserStandIn::Navigated(const wchar_t* verb, const std::wstring& url, VARIANT* Flags,
                                   VARIANT* TargetFrameName, VARIANT* PostData, VARIANT* Headers)
{
    BrowserLog(std::wstring(verb) + L" " + EscapeText(url.data(), url.size()) + L" flags=" +
               BrowserLogVariant(Flags) + L" target=" + BrowserLogVariant(TargetFrameName) + L" postdata=" +
               BrowserLogVariant(PostData) + L" headers=" + BrowserLogVariant(Headers));
    if (url.empty()) return E_INVALIDARG;
    m_url = url;
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                                       VARIANT* Headers)
{
    return Navigated(L"Navigate", URL ? std::wstring(URL, SysStringLen(URL)) : std::wstring(), Flags,
                     TargetFrameName, PostData, Headers);
}

STDMETHODIMP CBrowserStandIn::Navigate2(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                                        VARIANT* Headers)
{
    // Script clients may pass the address as a variant that points to another variant, or as a
    // reference to a string, so both forms are unwrapped. Any other type leaves the address empty,
    // and Navigated then answers E_INVALIDARG.
    VARIANT* v = URL;
    while (v && V_VT(v) == (VT_BYREF | VT_VARIANT)) v = V_VARIANTREF(v);
    std::wstring url;
    if (v && V_VT(v) == VT_BSTR && V_BSTR(v)) url.assign(V_BSTR(v), SysStringLen(V_BSTR(v)));
    else if (v && V_VT(v) == (VT_BSTR | VT_BYREF) && V_BSTRREF(v) && *V_BSTRREF(v))
        url.assign(*V_BSTRREF(v), SysStringLen(*V_BSTRREF(v)));
    HRESULT hr = Navigated(L"Navigate2", url, Flags, TargetFrameName, PostData, Headers);
    if (FAILED(hr)) return hr;
    // A page that can't be fetched doesn't change the result: Load puts an error page in its
    // place, and the client still gets S_OK.
    Load(url, Flags, TargetFrameName, PostData, Headers);
    return S_OK;
}

// Runs a whole navigation before returning. The order is what clients see: BeforeNavigate2, which
// may cancel, then status and progress, the fetch, NavigateComplete2, the title, and
// DocumentComplete with a last progress of 0 of 0. The arguments are copied afresh for each use,
// because Fire clears the ones it is given.
void CBrowserStandIn::Load(const std::wstring& url, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                           VARIANT* Headers)
{
    // Makes an independent copy that the receiver must clear. VariantCopyInd also follows
    // references, so sinks get plain values. An omitted argument, which arrives as VT_ERROR, stays
    // VT_EMPTY.
    auto Text = [](const VARIANT* from) {
        VARIANT v;
        VariantInit(&v);
        while (from && V_VT(from) == (VT_BYREF | VT_VARIANT)) from = V_VARIANTREF(from);
        if (from && V_VT(from) != VT_ERROR) VariantCopyInd(&v, const_cast<VARIANT*>(from));
        return v;
    };
    auto Url = [&url] {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = SysAllocStringLen(url.data(), (UINT)url.size());
        return v;
    };
    // The added reference balances the VariantClear in Fire; without it each event would take one
    // reference from the object.
    auto Self = [this] {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_DISPATCH;
        V_DISPATCH(&v) = static_cast<IWebBrowser2*>(this);
        static_cast<IWebBrowser2*>(this)->AddRef();
        return v;
    };
    // A sink cancels through the last argument.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT cancelArg;
    VariantInit(&cancelArg);
    V_VT(&cancelArg) = VT_BOOL | VT_BYREF;
    // The argument points at the local variable, so a sink's answer lands there. Clearing the
    // variant in Fire frees nothing behind a by-reference value, and cancel can still be read
    // afterwards.
    V_BOOLREF(&cancelArg) = &cancel;
    std::vector<VARIANT> before = {Self(), Url(), Text(Flags), Text(TargetFrameName), Text(PostData), Text(Headers),
                                   cancelArg};
    Fire(DISPID_BEFORENAVIGATE2, L"BeforeNavigate2", before);
    // A cancelled navigation leaves the document and the complete state as they were, and no
    // further events follow.
    if (cancel) {
        BrowserLog(L"Cancelled");
        return;
    }
    // From here until the page is in place, a sink that asks get_Busy or get_ReadyState during an
    // event sees a load in progress.
    m_complete = false;
    m_document->SetComplete(false);
    FireText(DISPID_STATUSTEXTCHANGE, L"StatusTextChange", url);
    FireProgress(0, 100);

    std::wstring page;
    // The blank page needs no network and would be refused by BrowserFetch, which takes http and
    // https only.
    if (_wcsicmp(url.c_str(), L"about:blank") == 0) {
        page.clear();
    } else {
        std::wstring headers;
        VARIANT h = Text(Headers);
        if (V_VT(&h) == VT_BSTR && V_BSTR(&h)) headers.assign(V_BSTR(&h), SysStringLen(V_BSTR(&h)));
        VariantClear(&h);
        std::vector<BYTE> post;
        VARIANT p = Text(PostData);
        // Post data counts only as an array; any other type leaves the vector empty, and the
        // request goes out as a GET.
        if (V_VT(&p) & VT_ARRAY) ComVariantToBytes(&p, &post);
        VariantClear(&p);
        // Opened on the first real load and reused by later ones. If opening fails, BrowserFetch
        // reports the missing session, the error page appears, and the next load tries again.
        if (!m_session)
            m_session = InternetOpenW(L"Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.1)", INTERNET_OPEN_TYPE_PRECONFIG,
                                      nullptr, nullptr, 0);
        BrowserFetchResult fetched;
        if (BrowserFetch(m_session, url, headers, post, &fetched, m_maxPage)) {
            page = fetched.text;
        } else {
            BrowserLog(L"LoadFailed " + EscapeText(fetched.error.data(), fetched.error.size()));
            page = BrowserErrorPage(url, fetched.error);
        }
    }
    // The document is filled and marked complete before the events below, so a sink that reads it
    // from NavigateComplete2 or DocumentComplete finds the new page. Title() depends on this order
    // too.
    m_document->Document().SetText(page);
    m_complete = true;
    m_document->SetComplete(true);
    std::vector<VARIANT> navigated = {Self(), Url()};
    Fire(DISPID_NAVIGATECOMPLETE2, L"NavigateComplete2", navigated);
    FireText(DISPID_TITLECHANGE, L"TitleChange", Title());
    FireProgress(100, 100);
    FireText(DISPID_STATUSTEXTCHANGE, L"StatusTextChange", L"");
    std::vector<VARIANT> complete = {Self(), Url()};
    Fire(DISPID_DOCUMENTCOMPLETE, L"DocumentComplete", complete);
    FireProgress(0, 0);
}

// Fires an event with a single string. The BSTR made here is freed by Fire.
void CBrowserStandIn::FireText(DISPID id, const wchar_t* name, const std::wstring& text)
{
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocStringLen(text.data(), (UINT)text.size());
    std::vector<VARIANT> args = {v};
    Fire(id, name, args);
}

void CBrowserStandIn::FireProgress(LONG progress, LONG maximum)
{
    VARIANT a, b;
    VariantInit(&a);
    VariantInit(&b);
    V_VT(&a) = VT_I4;
    V_I4(&a) = progress;
    V_VT(&b) = VT_I4;
    V_I4(&b) = maximum;
    std::vector<VARIANT> args = {a, b};
    Fire(DISPID_PROGRESSCHANGE, L"ProgressChange", args);
}

// Sends one event to each connected sink, then logs it with the number of sinks reached. It takes
// over the contents of args and clears them at the end, so callers must not use them again. The
// reversed vector is a shallow copy and must not be cleared as well, or strings and references
// would be freed twice.
void CBrowserStandIn::Fire(DISPID id, const wchar_t* name, std::vector<VARIANT>& args)
{
    // DISPPARAMS take the arguments last first.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, (UINT)reversed.size(), 0};
    int sinks = 0;
    // Goes by index and rereads the size, because a sink may call Advise from inside its handler
    // and make the vector reallocate, which would break iterators.
    for (size_t i = 0; i < m_sinks.size(); ++i) {
        IDispatch* sink = m_sinks[i];
        if (!sink) continue;
        // The extra reference keeps the sink alive through its own call, even if it calls Unadvise
        // there.
        sink->AddRef();
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        sink->Release();
        ++sinks;
    }
    BrowserLog(L"Event " + std::to_wstring(id) + L" " + name + L" sinks=" + std::to_wstring(sinks));
    for (VARIANT& v : args) VariantClear(&v);
}

STDMETHODIMP CBrowserStandIn::EnumConnectionPoints(IEnumConnectionPoints** ppEnum)
{
    if (ppEnum) *ppEnum = nullptr;
    return Unsupported(L"EnumConnectionPoints");
}

// The browser object is its own connection point, so it hands out itself with an added reference.
// The web browser event interface is the one accepted; other ids get CONNECT_E_NOCONNECTION.
STDMETHODIMP CBrowserStandIn::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP)
{
    if (!ppCP) return E_POINTER;
    *ppCP = nullptr;
    if (!InlineIsEqualGUID(riid, DIID_DWebBrowserEvents2)) return CONNECT_E_NOCONNECTION;
    *ppCP = static_cast<IConnectionPoint*>(this);
    static_cast<IWebBrowser2*>(this)->AddRef();
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::GetConnectionInterface(IID* pIID)
{
    if (!pIID) return E_POINTER;
    *pIID = DIID_DWebBrowserEvents2;
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::GetConnectionPointContainer(IConnectionPointContainer** ppCPC)
{
    if (!ppCPC) return E_POINTER;
    *ppCPC = static_cast<IConnectionPointContainer*>(this);
    static_cast<IWebBrowser2*>(this)->AddRef();
    return S_OK;
}

// Keeps the reference obtained from QueryInterface until Unadvise or FinalRelease. Events are sent
// through Invoke, so a sink that knows only IDispatch is accepted as well.
STDMETHODIMP CBrowserStandIn::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    if (!pUnkSink || !pdwCookie) return E_POINTER;
    *pdwCookie = 0;
    IDispatch* sink = nullptr;
    if (FAILED(pUnkSink->QueryInterface(DIID_DWebBrowserEvents2, (void**)&sink)) || !sink) {
        if (FAILED(pUnkSink->QueryInterface(IID_IDispatch, (void**)&sink)) || !sink)
            return CONNECT_E_CANNOTCONNECT;
    }
    m_sinks.push_back(sink);
    *pdwCookie = (DWORD)m_sinks.size();
    BrowserLog(L"Advise " + std::to_wstring(*pdwCookie));
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::Unadvise(DWORD dwCookie)
{
    if (dwCookie == 0 || dwCookie > m_sinks.size() || !m_sinks[dwCookie - 1]) return CONNECT_E_NOCONNECTION;
    m_sinks[dwCookie - 1]->Release();
    // The slot is emptied and not erased, so other cookies stay valid: after cookie 1 is dropped,
    // cookie 2 still finds slot 1. Cookies are therefore not reused, and a second Unadvise with
    // the same one is refused by the check above.
    m_sinks[dwCookie - 1] = nullptr;
    BrowserLog(L"Unadvise " + std::to_wstring(dwCookie));
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::EnumConnections(IEnumConnections** ppEnum)
{
    if (ppEnum) *ppEnum = nullptr;
    return Unsupported(L"EnumConnections");
}

// The stored value feeds get_Visible, while ShowWindow changes the window itself.
STDMETHODIMP CBrowserStandIn::put_Visible(VARIANT_BOOL Value)
{
    BrowserLog(L"put_Visible " + Bool(Value));
    m_visible = Value ? VARIANT_TRUE : VARIANT_FALSE;
    ShowWindow(m_hWnd, Value ? SW_SHOWNORMAL : SW_HIDE);
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::get_Visible(VARIANT_BOOL* pBool)
{
    return Flag(L"get_Visible", pBool, m_visible);
}

STDMETHODIMP CBrowserStandIn::get_HWND(SHANDLE_PTR* pHWND)
{
    BrowserLog(L"get_HWND");
    if (!pHWND) return E_POINTER;
    *pHWND = (SHANDLE_PTR)m_hWnd;
    return S_OK;
}

// Hides the window but destroys nothing. The object stays usable until its clients release it, as
// when the window is closed by hand.
STDMETHODIMP CBrowserStandIn::Quit()
{
    BrowserLog(L"Quit");
    m_visible = VARIANT_FALSE;
    ShowWindow(m_hWnd, SW_HIDE);
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::Refresh()
{
    BrowserLog(L"Refresh");
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::Refresh2(VARIANT* Level)
{
    BrowserLog(L"Refresh2 " + BrowserLogVariant(Level));
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::Stop()
{
    BrowserLog(L"Stop");
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::get_Application(IDispatch** ppDisp)
{
    BrowserLog(L"get_Application");
    if (!ppDisp) return E_POINTER;
    *ppDisp = static_cast<IDispatch*>(this);
    static_cast<IWebBrowser2*>(this)->AddRef();
    return S_OK;
}

// Answers with the browser itself; the log shows this call under the name get_Application.
STDMETHODIMP CBrowserStandIn::get_Parent(IDispatch** ppDisp)
{
    return get_Application(ppDisp);
}

STDMETHODIMP CBrowserStandIn::get_Container(IDispatch** ppDisp)
{
    BrowserLog(L"get_Container");
    if (!ppDisp) return E_POINTER;
    *ppDisp = nullptr;
    return S_OK;
}

// The caller receives its own reference. The same document object is kept across navigations, so a
// pointer fetched earlier sees the text of the page loaded last.
STDMETHODIMP CBrowserStandIn::get_Document(IDispatch** ppDisp)
{
    BrowserLog(L"get_Document");
    if (!ppDisp) return E_POINTER;
    *ppDisp = m_document;
    if (m_document) m_document->AddRef();
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::get_TopLevelContainer(VARIANT_BOOL* pBool)
{
    return Flag(L"get_TopLevelContainer", pBool, VARIANT_TRUE);
}

STDMETHODIMP CBrowserStandIn::get_Type(BSTR* Type)
{
    return Text(L"get_Type", Type, L"HTML Document");
}

// The last argument picks the edge: 0 left, 1 top, 2 width, 3 height. Getter and setter of a
// property must use the same number.
STDMETHODIMP CBrowserStandIn::get_Left(LONG* pl) { return Edge(L"get_Left", pl, 0); }
STDMETHODIMP CBrowserStandIn::put_Left(LONG Left) { return SetEdge(L"put_Left", Left, 0); }
STDMETHODIMP CBrowserStandIn::get_Top(LONG* pl) { return Edge(L"get_Top", pl, 1); }
STDMETHODIMP CBrowserStandIn::put_Top(LONG Top) { return SetEdge(L"put_Top", Top, 1); }
STDMETHODIMP CBrowserStandIn::get_Width(LONG* pl) { return Edge(L"get_Width", pl, 2); }
STDMETHODIMP CBrowserStandIn::put_Width(LONG Width) { return SetEdge(L"put_Width", Width, 2); }
STDMETHODIMP CBrowserStandIn::get_Height(LONG* pl) { return Edge(L"get_Height", pl, 3); }
STDMETHODIMP CBrowserStandIn::put_Height(LONG Height) { return SetEdge(L"put_Height", Height, 3); }

STDMETHODIMP CBrowserStandIn::get_LocationName(BSTR* LocationName)
{
    return Text(L"get_LocationName", LocationName, Title());
}

STDMETHODIMP CBrowserStandIn::get_LocationURL(BSTR* LocationURL)
{
    return Text(L"get_LocationURL", LocationURL, m_url);
}

// The opposite of m_complete, which also decides get_ReadyState, so the two can't disagree.
STDMETHODIMP CBrowserStandIn::get_Busy(VARIANT_BOOL* pBool)
{
    return Flag(L"get_Busy", pBool, m_complete ? VARIANT_FALSE : VARIANT_TRUE);
}

STDMETHODIMP CBrowserStandIn::get_ReadyState(READYSTATE* plReadyState)
{
    BrowserLog(L"get_ReadyState");
    if (!plReadyState) return E_POINTER;
    *plReadyState = m_complete ? READYSTATE_COMPLETE : READYSTATE_LOADING;
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::get_Name(BSTR* Name)
{
    return Text(L"get_Name", Name, L"Internet Explorer");
}

STDMETHODIMP CBrowserStandIn::get_FullName(BSTR* FullName)
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut off, and an empty string is returned in place of
    // a partial path.
    return Text(L"get_FullName", FullName, std::wstring(path, n < MAX_PATH ? n : 0));
}

STDMETHODIMP CBrowserStandIn::get_Path(BSTR* Path)
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n < MAX_PATH ? n : 0);
    // Keeps the final backslash: in C:\app\b.exe the last one is at index 6, so erasing starts at
    // 7 and leaves C:\app\. With no backslash, npos plus one wraps to 0 and the whole text goes.
    folder.erase(folder.find_last_of(L'\\') + 1);
    return Text(L"get_Path", Path, folder);
}

// The pairs below go through Flag and SetFlag: a setter logs and stores its value, a getter logs
// and returns it, and the window is left alone.
STDMETHODIMP CBrowserStandIn::get_StatusBar(VARIANT_BOOL* pBool) { return Flag(L"get_StatusBar", pBool, m_statusBar); }
STDMETHODIMP CBrowserStandIn::put_StatusBar(VARIANT_BOOL Value) { return SetFlag(L"put_StatusBar", &m_statusBar, Value); }
STDMETHODIMP CBrowserStandIn::get_MenuBar(VARIANT_BOOL* Value) { return Flag(L"get_MenuBar", Value, m_menuBar); }
STDMETHODIMP CBrowserStandIn::put_MenuBar(VARIANT_BOOL Value) { return SetFlag(L"put_MenuBar", &m_menuBar, Value); }
STDMETHODIMP CBrowserStandIn::get_FullScreen(VARIANT_BOOL* p) { return Flag(L"get_FullScreen", p, m_fullScreen); }
STDMETHODIMP CBrowserStandIn::put_FullScreen(VARIANT_BOOL v) { return SetFlag(L"put_FullScreen", &m_fullScreen, v); }
STDMETHODIMP CBrowserStandIn::get_Offline(VARIANT_BOOL* p) { return Flag(L"get_Offline", p, m_offline); }
STDMETHODIMP CBrowserStandIn::put_Offline(VARIANT_BOOL v) { return SetFlag(L"put_Offline", &m_offline, v); }
STDMETHODIMP CBrowserStandIn::get_Silent(VARIANT_BOOL* p) { return Flag(L"get_Silent", p, m_silent); }
STDMETHODIMP CBrowserStandIn::put_Silent(VARIANT_BOOL v) { return SetFlag(L"put_Silent", &m_silent, v); }
STDMETHODIMP CBrowserStandIn::get_RegisterAsBrowser(VARIANT_BOOL* p) { return Flag(L"get_RegisterAsBrowser", p, m_registerAsBrowser); }
STDMETHODIMP CBrowserStandIn::put_RegisterAsBrowser(VARIANT_BOOL v) { return SetFlag(L"put_RegisterAsBrowser", &m_registerAsBrowser, v); }
STDMETHODIMP CBrowserStandIn::get_RegisterAsDropTarget(VARIANT_BOOL* p) { return Flag(L"get_RegisterAsDropTarget", p, m_dropTarget); }
STDMETHODIMP CBrowserStandIn::put_RegisterAsDropTarget(VARIANT_BOOL v) { return SetFlag(L"put_RegisterAsDropTarget", &m_dropTarget, v); }
STDMETHODIMP CBrowserStandIn::get_TheaterMode(VARIANT_BOOL* p) { return Flag(L"get_TheaterMode", p, m_theater); }
STDMETHODIMP CBrowserStandIn::put_TheaterMode(VARIANT_BOOL v) { return SetFlag(L"put_TheaterMode", &m_theater, v); }
STDMETHODIMP CBrowserStandIn::get_AddressBar(VARIANT_BOOL* p) { return Flag(L"get_AddressBar", p, m_addressBar); }
STDMETHODIMP CBrowserStandIn::put_AddressBar(VARIANT_BOOL v) { return SetFlag(L"put_AddressBar", &m_addressBar, v); }
STDMETHODIMP CBrowserStandIn::get_Resizable(VARIANT_BOOL* p) { return Flag(L"get_Resizable", p, m_resizable); }
STDMETHODIMP CBrowserStandIn::put_Resizable(VARIANT_BOOL v) { return SetFlag(L"put_Resizable", &m_resizable, v); }

STDMETHODIMP CBrowserStandIn::get_StatusText(BSTR* StatusText)
{
    return Text(L"get_StatusText", StatusText, m_statusText);
}

STDMETHODIMP CBrowserStandIn::put_StatusText(BSTR StatusText)
{
    // The length comes from the BSTR, so embedded nulls are kept, and a null BSTR counts as empty
    // text.
    m_statusText.assign(StatusText ? StatusText : L"", StatusText ? SysStringLen(StatusText) : 0);
    BrowserLog(L"put_StatusText " + EscapeText(m_statusText.data(), m_statusText.size()));
    return S_OK;
}

// This property is an int in the interface, so it bypasses Flag and SetFlag and returns the number
// exactly as it was stored.
STDMETHODIMP CBrowserStandIn::get_ToolBar(int* Value)
{
    BrowserLog(L"get_ToolBar");
    if (!Value) return E_POINTER;
    *Value = m_toolBar;
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::put_ToolBar(int Value)
{
    BrowserLog(L"put_ToolBar " + std::to_wstring(Value));
    m_toolBar = Value;
    return S_OK;
}

STDMETHODIMP CBrowserStandIn::GoBack() { return Unsupported(L"GoBack"); }
STDMETHODIMP CBrowserStandIn::GoForward() { return Unsupported(L"GoForward"); }
STDMETHODIMP CBrowserStandIn::GoHome() { return Unsupported(L"GoHome"); }
STDMETHODIMP CBrowserStandIn::GoSearch() { return Unsupported(L"GoSearch"); }
STDMETHODIMP CBrowserStandIn::ClientToWindow(int*, int*) { return Unsupported(L"ClientToWindow"); }
STDMETHODIMP CBrowserStandIn::PutProperty(BSTR, VARIANT) { return Unsupported(L"PutProperty"); }
STDMETHODIMP CBrowserStandIn::GetProperty(BSTR, VARIANT*) { return Unsupported(L"GetProperty"); }

STDMETHODIMP CBrowserStandIn::QueryStatusWB(OLECMDID cmdID, OLECMDF* pcmdf)
{
    BrowserLog(L"QueryStatusWB " + std::to_wstring((int)cmdID));
    if (!pcmdf) return E_POINTER;
    *pcmdf = OLECMDF_SUPPORTED;
    // Commands are reported as enabled only once a page is complete. The cast is needed because
    // combining the enum values gives an int.
    if (m_complete) *pcmdf = (OLECMDF)(*pcmdf | OLECMDF_ENABLED);
    return S_OK;
}

// Recorded with its options; a print's header and footer (an array of two texts, or of the
// header, footer and further settings) show as header= and footer=.
STDMETHODIMP CBrowserStandIn::ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT*)
{
    std::wstring line = L"ExecWB " + std::to_wstring((int)cmdID) + L" " + std::to_wstring((int)cmdexecopt);
    const VARIANT* in = pvaIn;
    while (in && V_VT(in) == (VT_BYREF | VT_VARIANT)) in = V_VARIANTREF(in);
    SAFEARRAY* array = nullptr;
    // Only arrays of variants or strings are taken apart here; anything else, byte arrays
    // included, is logged whole as in=.
    if (in && (V_VT(in) == (VT_ARRAY | VT_VARIANT) || V_VT(in) == (VT_ARRAY | VT_BSTR))) array = V_ARRAY(in);
    if (array && SafeArrayGetDim(array) == 1) {
        // These starting values make an empty range, so the loop does nothing if the bounds can't
        // be read.
        LONG lo = 0, hi = -1;
        SafeArrayGetLBound(array, 1, &lo);
        SafeArrayGetUBound(array, 1, &hi);
        const wchar_t* const names[] = {L" header=", L" footer="};
        // Arrays need not start at 0, so names are picked by distance from the lower bound: with
        // bounds 1 to 3, item 1 is the header, item 2 the footer, and item 3 is left out.
        for (LONG i = lo; i <= hi && i - lo < 2; ++i) {
            VARIANT item;
            VariantInit(&item);
            if (V_VT(in) == (VT_ARRAY | VT_VARIANT)) {
                SafeArrayGetElement(array, &i, &item);
            } else {
                // SafeArrayGetElement returns a copy of the string. Placing it in the variant lets
                // the VariantClear below free it, as it does for variant elements.
                BSTR text = nullptr;
                SafeArrayGetElement(array, &i, &text);
                V_VT(&item) = VT_BSTR;
                V_BSTR(&item) = text;
            }
            line += names[i - lo] + BrowserLogVariant(&item);
            VariantClear(&item);
        }
    } else {
        line += L" in=" + BrowserLogVariant(pvaIn);
    }
    BrowserLog(line);
    // The listed commands report success once they are logged, and nothing is printed or copied
    // here. Other commands are logged as well but answered as not supported.
    switch (cmdID) {
    case OLECMDID_PRINT:
    case OLECMDID_PRINTPREVIEW:
    case OLECMDID_SELECTALL:
    case OLECMDID_COPY:
    case OLECMDID_REFRESH:
    case OLECMDID_STOP: return S_OK;
    default: return OLECMDERR_E_NOTSUPPORTED;
    }
}
STDMETHODIMP CBrowserStandIn::ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) { return Unsupported(L"ShowBrowserBar"); }
