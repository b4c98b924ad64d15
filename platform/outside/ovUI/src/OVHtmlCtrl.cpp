/*
 * Keeps a browser object behind an MFC child window but draws the page itself, as wrapped plain
 * text in a stock font with its own vertical scroll bar. Create makes the window, then attaches
 * the browser and an event sink. Pages go in through Navigate2 or SetHtml, and events come back
 * through the sink to the On handlers, which pass them to m_pExternal or to the parent window as
 * WM_NOTIFY. Painting, measuring and copying fetch the HTML again and strip it with GetPlainText,
 * so no text is cached. UpdateScrollBar has to run after a change of page or size, because drawing
 * relies on the scroll position it sets.
 */
#include "OVHtmlCtrl.h"

#include "BrowserStandIn.h"
#include "ComText.h"
#include "HtmlExternalDispatch.h"

#include <exdispid.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// NULL is taken as an empty string, so callers may pass optional text straight in.
std::wstring Wide(LPCTSTR text)
{
    return ComAnsiToWide(text != NULL ? text : "");
}

// The length is passed along with the characters, so the CString is not cut at an embedded null.
CString Ansi(const std::wstring& text)
{
    const std::string s = ComWideToAnsi(text.data(), (int)text.size());
    return CString(s.c_str(), (int)s.size());
}

// Reads text without converting: nested by-reference variants are unwrapped first, then a BSTR or
// a pointer to one is accepted. Any other type, a number for instance, gives an empty string, as
// does a NULL BSTR.
CString VariantText(const VARIANT* v)
{
    while (v != NULL && V_VT(v) == (VT_BYREF | VT_VARIANT))
        v = V_VARIANTREF(v);
    if (v == NULL)
        return CString();
    if (V_VT(v) == VT_BSTR)
        return Ansi(std::wstring(V_BSTR(v) ? V_BSTR(v) : L"", V_BSTR(v) ? SysStringLen(V_BSTR(v)) : 0));
    if (V_VT(v) == (VT_BSTR | VT_BYREF) && V_BSTRREF(v) != NULL && *V_BSTRREF(v) != NULL)
        return Ansi(std::wstring(*V_BSTRREF(v), SysStringLen(*V_BSTRREF(v))));
    return CString();
}

// Unlike VariantText this converts: a string "12" gives 12. A missing argument or a failed
// conversion gives 0, so the caller can't tell these from a real 0.
long VariantLong(const VARIANT* v)
{
    while (v != NULL && V_VT(v) == (VT_BYREF | VT_VARIANT))
        v = V_VARIANTREF(v);
    // The conversion writes to a local variant, which leaves the event's own argument untouched.
    VARIANT n;
    VariantInit(&n);
    long out = 0;
    if (v != NULL && SUCCEEDED(VariantChangeType(&n, const_cast<VARIANT*>(v), 0, VT_I4)))
        out = V_I4(&n);
    VariantClear(&n);
    return out;
}

} // namespace

// The control's connection to its browser's events (DWebBrowserEvents2).
class CHtmlCtrlEvents : public IDispatch
{
public:
    explicit CHtmlCtrlEvents(COVHtmlCtrl* pCtrl) : m_pCtrl(pCtrl) {}
    // The browser may still hold a reference to the sink when the control lets go of it. Once the
    // pointer is cleared, Invoke answers S_OK without reaching for the control.
    void Detach() { m_pCtrl = NULL; }

    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (ppv == NULL)
            return E_POINTER;
        // DWebBrowserEvents2 is a dispatch interface with no methods of its own in the vtable, so
        // the same IDispatch pointer serves for it.
        if (InlineIsEqualGUID(riid, IID_IUnknown) || InlineIsEqualGUID(riid, IID_IDispatch) ||
            InlineIsEqualGUID(riid, DIID_DWebBrowserEvents2))
        {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return (ULONG)InterlockedIncrement(&m_nRefs); }
    STDMETHOD_(ULONG, Release)() override
    {
        // The new count is kept in a local because m_nRefs is gone once the object deletes itself.
        const LONG n = InterlockedDecrement(&m_nRefs);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }
    STDMETHOD(GetTypeInfoCount)(UINT* p) override
    {
        if (p == NULL)
            return E_POINTER;
        *p = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo** pp) override
    {
        if (pp != NULL)
            *pp = NULL;
        return DISP_E_BADINDEX;
    }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    // Turns each browser event into a call on the control. Each case checks the argument count
    // before it reads, and events without a case are accepted and ignored.
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        if (m_pCtrl == NULL || params == NULL)
            return S_OK;
        // With 7 arguments, Arg(1) reads rgvarg[5] and Arg(6) reads rgvarg[0]. An index past the
        // end gives NULL, which VariantText and VariantLong accept.
        const UINT n = params->cArgs;
        // Arguments come last first.
        auto Arg = [&](UINT i) -> VARIANT* { return i < n ? &params->rgvarg[n - 1 - i] : NULL; };
        switch (id)
        {
        case DISPID_BEFORENAVIGATE2:
        {
            // The cancel flag is the seventh argument, so a shorter list is dropped whole.
            if (n < 7)
                break;
            CByteArray post;
            VARIANT* pPost = Arg(4);
            while (pPost != NULL && V_VT(pPost) == (VT_BYREF | VT_VARIANT))
                pPost = V_VARIANTREF(pPost);
            std::vector<BYTE> bytes;
            // A request without post data carries no array here. In that case, or if the
            // conversion fails, post stays empty and the event is still passed on.
            if (pPost != NULL && (V_VT(pPost) & VT_ARRAY) != 0 && SUCCEEDED(ComVariantToBytes(pPost, &bytes)))
                for (BYTE b : bytes)
                    post.Add(b);
            BOOL bCancel = FALSE;
            m_pCtrl->OnBeforeNavigate2(VariantText(Arg(1)), (DWORD)VariantLong(Arg(2)), VariantText(Arg(3)), post,
                                       VariantText(Arg(5)), &bCancel);
            VARIANT* pCancel = Arg(6);
            // The caller's flag is written only to cancel. When the handler leaves bCancel at
            // FALSE, the value already there stays as it was.
            if (bCancel && pCancel != NULL && V_VT(pCancel) == (VT_BOOL | VT_BYREF) && V_BOOLREF(pCancel) != NULL)
                *V_BOOLREF(pCancel) = VARIANT_TRUE;
            break;
        }
        case DISPID_NAVIGATECOMPLETE2:
            // Argument 0 is the browser object that raised the event, so the URL is argument 1.
            if (n >= 2)
                m_pCtrl->OnNavigateComplete2(VariantText(Arg(1)));
            break;
        case DISPID_DOCUMENTCOMPLETE:
            if (n >= 2)
                m_pCtrl->OnDocumentComplete(VariantText(Arg(1)));
            break;
        case DISPID_TITLECHANGE:
            if (n >= 1)
                m_pCtrl->OnTitleChange(VariantText(Arg(0)));
            break;
        case DISPID_STATUSTEXTCHANGE:
            if (n >= 1)
                m_pCtrl->OnStatusTextChange(VariantText(Arg(0)));
            break;
        case DISPID_PROGRESSCHANGE:
            if (n >= 2)
                m_pCtrl->OnProgressChange(VariantLong(Arg(0)), VariantLong(Arg(1)));
            break;
        default: break;
        }
        return S_OK;
    }

private:
    // Private, so that the object can't be put on the stack or deleted from outside: its life ends
    // in Release.
    ~CHtmlCtrlEvents() = default;
    // Starts at 1 for the creator: that reference belongs to the control's m_pEvents and is given
    // back in ReleaseBrowser.
    LONG m_nRefs = 1;
    COVHtmlCtrl* m_pCtrl;
};

COVHtmlCtrl::COVHtmlCtrl() : m_nLoads(0) {}

COVHtmlCtrl::~COVHtmlCtrl()
{
    // The window goes first, so messages sent while it is being destroyed still find the browser
    // and the other members in place.
    if (m_hWnd != NULL)
        DestroyWindow();
    ReleaseBrowser();
    if (m_pExternalDispatch != NULL)
    {
        // Callers of GetExternalDispatch may still hold references, so the object can outlive the
        // control. It is therefore cut off before the control's own reference is released.
        m_pExternalDispatch->Detach();
        m_pExternalDispatch->Release();
    }
    if (m_hViewImage != NULL)
        ::DeleteObject(m_hViewImage);
}

// WS_CHILD and WS_CLIPCHILDREN are added whatever the caller passes; the second keeps the page's
// painting off the scroll bar, which is a child window.
BOOL COVHtmlCtrl::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    m_nLoads = 0;
    if (!CWnd::Create(lpszClass, lpszWindowName, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID))
        return FALSE;
    // A window without a browser is of no use here, so a failed attach takes the window down again
    // and the caller sees one plain failure.
    if (!AttachBrowser())
    {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

// The scroll mode and colour are stored before the window exists, because the first sizing may
// already call UpdateScrollBar, which reads both.
BOOL COVHtmlCtrl::Create(const RECT& rect, CWnd* pParent, UINT nID, int nScrollMode, int nColorStyle, DWORD dwStyle,
                         CCreateContext*)
{
    m_nScrollMode = nScrollMode;
    SetScrollBarColor(nColorStyle);
    return Create(NULL, dwStyle, rect, pParent, nID);
}

// Any earlier browser is released first, so there is one browser and one sink at a time. On
// failure, what was already made stays in the members for ReleaseBrowser to free.
BOOL COVHtmlCtrl::AttachBrowser()
{
    ReleaseBrowser();
    if (FAILED(CBrowserStandIn::CreateEmbedded(m_hWnd, &m_pBrowser)) || m_pBrowser == NULL)
        return FALSE;
    IConnectionPoint* pPoint = NULL;
    if (FAILED(m_pBrowser->FindConnectionPoint(DIID_DWebBrowserEvents2, &pPoint)) || pPoint == NULL)
        return FALSE;
    m_pEvents = new CHtmlCtrlEvents(this);
    // The connection point takes its own reference to the sink, apart from the one in m_pEvents.
    // The cookie is what Unadvise later needs.
    const HRESULT hr = pPoint->Advise(static_cast<IDispatch*>(m_pEvents), &m_dwEventsCookie);
    pPoint->Release();
    return SUCCEEDED(hr);
}

// Undoes AttachBrowser and may be called again or after a half-finished attach, since each member
// is tested and then reset.
void COVHtmlCtrl::ReleaseBrowser()
{
    if (m_pBrowser != NULL)
    {
        IConnectionPoint* pPoint = NULL;
        // A cookie of 0 means that Advise never succeeded, so there is nothing to disconnect.
        // Disconnecting has to come before the browser is released, while it can still be asked
        // for its connection point.
        if (m_dwEventsCookie != 0 && SUCCEEDED(m_pBrowser->FindConnectionPoint(DIID_DWebBrowserEvents2, &pPoint)))
        {
            pPoint->Unadvise(m_dwEventsCookie);
            pPoint->Release();
        }
        static_cast<IWebBrowser2*>(m_pBrowser)->Release();
        m_pBrowser = NULL;
    }
    m_dwEventsCookie = 0;
    if (m_pEvents != NULL)
    {
        // Detach comes before Release because ours need not be the last reference.
        m_pEvents->Detach();
        m_pEvents->Release();
        m_pEvents = NULL;
    }
}

// The object is made at the first call that finds m_pExternal set, then kept until the destructor.
// Each call adds a reference which the caller must release; without m_pExternal the result is
// NULL.
IDispatch* COVHtmlCtrl::GetExternalDispatch()
{
    if (m_pExternal == NULL)
        return NULL;
    if (m_pExternalDispatch == NULL)
        m_pExternalDispatch = new CHtmlExternalDispatch(m_pExternal);
    m_pExternalDispatch->AddRef();
    return m_pExternalDispatch;
}

// No reference is added: the pointer is borrowed and stays good only while the control keeps its
// browser. A caller who wants to keep it must call AddRef.
IWebBrowser2* COVHtmlCtrl::GetIWebBrowser2() const
{
    return m_pBrowser != NULL ? static_cast<IWebBrowser2*>(m_pBrowser) : NULL;
}

BOOL COVHtmlCtrl::Navigate(LPCTSTR lpszURL)
{
    return Navigate2(lpszURL);
}

// Needs a window, a browser and a non-empty URL, otherwise nothing changes. The result tells
// whether the browser took the request, not whether the page has loaded; WaitForDocComplete is for
// that.
BOOL COVHtmlCtrl::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszHeaders, LPCTSTR lpszTargetFrameName,
                            LPCVOID lpvPostData, DWORD dwPostDataLen)
{
    if (m_hWnd == NULL || m_pBrowser == NULL || lpszURL == NULL || *lpszURL == 0)
        return FALSE;
    m_bSelected = FALSE;
    // Counts the attempt before its outcome is known, so a failed navigation is counted too.
    m_nLoads++;
    // Target, headers and post data left out by the caller stay VT_EMPTY, which tells the browser
    // that they are absent.
    VARIANT url, flags, target, post, headers;
    VariantInit(&url);
    VariantInit(&flags);
    VariantInit(&target);
    VariantInit(&post);
    VariantInit(&headers);
    V_VT(&url) = VT_BSTR;
    V_BSTR(&url) = SysAllocString(Wide(lpszURL).c_str());
    V_VT(&flags) = VT_I4;
    V_I4(&flags) = (LONG)dwFlags;
    if (lpszTargetFrameName != NULL && *lpszTargetFrameName != 0)
    {
        V_VT(&target) = VT_BSTR;
        V_BSTR(&target) = SysAllocString(Wide(lpszTargetFrameName).c_str());
    }
    if (lpszHeaders != NULL && *lpszHeaders != 0)
    {
        V_VT(&headers) = VT_BSTR;
        V_BSTR(&headers) = SysAllocString(Wide(lpszHeaders).c_str());
    }
    if (lpvPostData != NULL && dwPostDataLen > 0)
        ComBytesToVariant(lpvPostData, dwPostDataLen, &post);
    const HRESULT hr = m_pBrowser->Navigate2(&url, &flags, &target, &post, &headers);
    // The BSTRs and the post array belong to this method, so they are freed after the call. The
    // flags variant holds a plain number and needs no clearing.
    VariantClear(&url);
    VariantClear(&target);
    VariantClear(&post);
    VariantClear(&headers);
    m_nScrollPos = 0;
    UpdateScrollBar();
    Invalidate();
    return SUCCEEDED(hr);
}

CString COVHtmlCtrl::GetLocationURL() const
{
    return m_pBrowser != NULL ? Ansi(m_pBrowser->Url()) : CString();
}

CString COVHtmlCtrl::GetLocationName() const
{
    return m_pBrowser != NULL ? Ansi(m_pBrowser->Title()) : CString();
}

// A NULL text loads an empty page, as Wide turns it into an empty string. The load has to come
// before UpdateScrollBar, which measures the text the browser now holds.
BOOL COVHtmlCtrl::SetHtml(LPCTSTR lpszHtml)
{
    if (m_hWnd == NULL || m_pBrowser == NULL)
        return FALSE;
    m_pBrowser->LoadHtml(Wide(lpszHtml));
    m_bSelected = FALSE;
    m_nLoads++;
    m_nScrollPos = 0;
    UpdateScrollBar();
    Invalidate();
    return TRUE;
}

// With bRefresh the page is painted before the call returns; without it, painting waits for the
// next WM_PAINT.
BOOL COVHtmlCtrl::SetHTML(LPCTSTR lpszHtml, BOOL bRefresh)
{
    const BOOL bDone = SetHtml(lpszHtml);
    if (bDone && bRefresh)
        UpdateWindow();
    return bDone;
}

CString COVHtmlCtrl::GetHtml() const
{
    return m_pBrowser != NULL ? Ansi(m_pBrowser->DocumentText()) : CString();
}

// TRUE means that there was a browser to ask, not that the body has content. The output is emptied
// first, so it holds no old text after a failure.
BOOL COVHtmlCtrl::GetHtmlBody(CString& strBody) const
{
    strBody.Empty();
    if (m_pBrowser == NULL)
        return FALSE;
    strBody = Ansi(m_pBrowser->DocumentObject()->Document().BodyHtml());
    return TRUE;
}

BOOL COVHtmlCtrl::GetHtmlHeadContent(CString& strHead) const
{
    strHead.Empty();
    if (m_pBrowser == NULL)
        return FALSE;
    strHead = Ansi(m_pBrowser->DocumentObject()->Document().HeadHtml());
    return TRUE;
}

BOOL COVHtmlCtrl::GetHtmlDocContent(CString& strDoc) const
{
    strDoc = GetHtml();
    return m_pBrowser != NULL;
}

BOOL COVHtmlCtrl::GetHtmltagContent(LPCTSTR lpszTag, CString& strText) const
{
    strText.Empty();
    if (m_pBrowser == NULL || lpszTag == NULL)
        return FALSE;
    strText = Ansi(m_pBrowser->DocumentObject()->Document().TagText(Wide(lpszTag)));
    return TRUE;
}

// Returns 0 when the document is complete, 1 when the time is up and -1 when there is no browser.
// Messages are dispatched during the wait, so handlers can run and change the control before this
// returns.
int COVHtmlCtrl::WaitForDocComplete(DWORD dwMilliseconds)
{
    if (m_pBrowser == NULL)
        return -1;
    const DWORD dwStart = ::GetTickCount();
    while (!m_pBrowser->IsComplete())
    {
        // The unsigned difference stays right when the tick count wraps: a start of 0xFFFFFFF0 and
        // a present count of 0x10 give 32 ms.
        const DWORD dwSpent = ::GetTickCount() - dwStart;
        if (dwSpent >= dwMilliseconds)
            return 1;
        MSG msg;
        // A dispatched message may release the browser, so the pointer is tested again on each
        // round and once more after the loop.
        while (m_pBrowser != NULL && !m_pBrowser->IsComplete() && ::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (m_pBrowser == NULL)
            return -1;
        // Sleeps until a message arrives or the remaining time runs out: with 5000 ms allowed and
        // 1200 spent, at most 3800. The check above keeps this difference above zero.
        if (!m_pBrowser->IsComplete())
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, dwMilliseconds - dwSpent, QS_ALLINPUT);
    }
    return 0;
}

HRESULT COVHtmlCtrl::ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut)
{
    if (m_pBrowser == NULL)
        return E_UNEXPECTED;
    const HRESULT hr = m_pBrowser->ExecWB(cmdID, cmdexecopt, pvaIn, pvaOut);
    // Selection is all or nothing: m_bSelected records that the whole page was selected. It needs
    // selection to be switched on and some visible text, and Copy refuses to work without it.
    if (SUCCEEDED(hr) && cmdID == OLECMDID_SELECTALL && m_bSelection && !GetPlainText(GetHtml()).IsEmpty())
        m_bSelected = TRUE;
    return hr;
}

void COVHtmlCtrl::Refresh()
{
    if (m_pBrowser != NULL)
        m_pBrowser->Refresh();
}

void COVHtmlCtrl::Stop()
{
    if (m_pBrowser != NULL)
        m_pBrowser->Stop();
}

// Calls a function of the page's script by name, with the arguments as strings. TRUE means that
// the call itself succeeded; the function's return value is not fetched.
BOOL COVHtmlCtrl::FireEvent(LPCTSTR lpszName, const CStringArray& args)
{
    if (m_pBrowser == NULL || lpszName == NULL || *lpszName == 0)
        return FALSE;
    IDispatch* pDoc = m_pBrowser->DocumentObject();
    if (pDoc == NULL)
        return FALSE;
    // Holds the document through the calls below, even if the script they run makes the browser
    // drop it.
    pDoc->AddRef();
    // The page's script object, then its function by name.
    BOOL bDone = FALSE;
    DISPID idScript = DISPID_UNKNOWN;
    LPOLESTR pszScript = const_cast<LPOLESTR>(L"Script");
    VARIANT script;
    VariantInit(&script);
    DISPPARAMS none = {NULL, NULL, 0, 0};
    if (SUCCEEDED(pDoc->GetIDsOfNames(IID_NULL, &pszScript, 1, LOCALE_USER_DEFAULT, &idScript)) &&
        SUCCEEDED(pDoc->Invoke(idScript, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &script, NULL,
                               NULL)) &&
        V_VT(&script) == VT_DISPATCH && V_DISPATCH(&script) != NULL)
    {
        std::wstring name = Wide(lpszName);
        // GetIDsOfNames takes a non-const pointer, hence the address of the string's own buffer.
        // The name was checked to be non-empty above.
        LPOLESTR pszName = &name[0];
        DISPID idFunction = DISPID_UNKNOWN;
        if (SUCCEEDED(V_DISPATCH(&script)->GetIDsOfNames(IID_NULL, &pszName, 1, LOCALE_USER_DEFAULT, &idFunction)))
        {
            // With three arguments, args[0] lands in v[2] and args[2] in v[0]. With none, the
            // vector is empty and NULL is passed in its place.
            const int n = (int)args.GetSize();
            std::vector<VARIANT> v(n);
            for (int i = 0; i < n; ++i)
            {
                // DISPPARAMS take the arguments last first.
                VARIANT& a = v[n - 1 - i];
                VariantInit(&a);
                V_VT(&a) = VT_BSTR;
                V_BSTR(&a) = SysAllocString(Wide(args[i]).c_str());
            }
            DISPPARAMS params = {n > 0 ? v.data() : NULL, NULL, (UINT)n, 0};
            bDone = SUCCEEDED(V_DISPATCH(&script)->Invoke(idFunction, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                                          &params, NULL, NULL, NULL));
            for (VARIANT& a : v)
                VariantClear(&a);
        }
    }
    // This releases the script object, so it has to come after the last use of V_DISPATCH.
    VariantClear(&script);
    pDoc->Release();
    return bDone;
}

void COVHtmlCtrl::SetSelection(int bOn)
{
    m_bSelection = bOn != 0;
    // Switching selection off also drops the present one, so Copy fails from then on.
    if (!m_bSelection)
        m_bSelected = FALSE;
}

void COVHtmlCtrl::Set3DBorder(int bOn)
{
    if (m_hWnd == NULL)
        return;
    // The first mask is removed and the second added. SWP_FRAMECHANGED makes Windows work out the
    // frame again; without it the new edge would not show.
    ModifyStyleEx(bOn ? 0 : WS_EX_CLIENTEDGE, bOn ? WS_EX_CLIENTEDGE : 0, SWP_FRAMECHANGED);
}

void COVHtmlCtrl::SetMustHaveScroll(int bHorz, int bVert)
{
    m_bMustHScroll = bHorz != 0;
    m_bMustVScroll = bVert != 0;
    UpdateScrollBar();
    Invalidate();
}

// Puts the text of the whole page on the clipboard, as there is no partial selection.
BOOL COVHtmlCtrl::Copy()
{
    if (!m_bSelected || m_hWnd == NULL)
        return FALSE;
    const CString strText = GetPlainText(GetHtml());
    if (!::OpenClipboard(m_hWnd))
        return FALSE;
    ::EmptyClipboard();
    // One byte more than the text, for the closing null that CF_TEXT requires.
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, strText.GetLength() + 1);
    BOOL bDone = FALSE;
    if (hMem != NULL)
    {
        memcpy(::GlobalLock(hMem), (LPCTSTR)strText, strText.GetLength() + 1);
        ::GlobalUnlock(hMem);
        // After a successful call the memory belongs to the clipboard and must not be freed here;
        // after a failed one it is still ours.
        bDone = ::SetClipboardData(CF_TEXT, hMem) != NULL;
        if (!bDone)
            ::GlobalFree(hMem);
    }
    ::CloseClipboard();
    return bDone;
}

void COVHtmlCtrl::SetFocusToDocument()
{
    if (m_hWnd != NULL && !m_bNoFocus)
        SetFocus();
}

// FALSE means that there is no visible bar and so nothing to scroll.
BOOL COVHtmlCtrl::DoMouseWheel(UINT, short zDelta, CPoint)
{
    if (m_scroll.GetSafeHwnd() == NULL || (m_scroll.GetStyle() & WS_VISIBLE) == 0)
        return FALSE;
    const int nLine = m_nLineScroll > 0 ? m_nLineScroll : m_nLineHeight;
    // One notch is 120 and moves three lines: with 16-pixel lines, 120 * 3 * 16 / 120 = 48 pixels
    // up, and -120 moves 48 down. Multiplying before dividing keeps the part notches of fine
    // wheels: 60 moves 24.
    ScrollTo(m_nScrollPos - zDelta * 3 * nLine / WHEEL_DELTA);
    return TRUE;
}

// Prints what the control shows, at its present scroll position, enlarged. With a scale of 4, a
// client area 300 pixels wide covers 1200 device units.
void COVHtmlCtrl::Printing(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    nScale = std::max(1, nScale);
    CRect rc;
    GetClientRect(&rc);
    // The mapping mode and extents set below belong to the caller's DC, and RestoreDC puts them
    // back.
    const int nSaved = pDC->SaveDC();
    // One control pixel is nScale device units; the caller has placed the origin.
    CPoint ptOrigin = pDC->GetViewportOrg();
    ::SetMapMode(pDC->GetSafeHdc(), MM_ANISOTROPIC);
    ::SetWindowExtEx(pDC->GetSafeHdc(), 1, 1, NULL);
    ::SetViewportExtEx(pDC->GetSafeHdc(), nScale, nScale, NULL);
    ::SetViewportOrgEx(pDC->GetSafeHdc(), ptOrigin.x, ptOrigin.y, NULL);
    DrawPage(pDC, rc);
    pDC->RestoreDC(nSaved);
}

// Prints one band of a long page. The text is laid out from y = 0 each time and clipped to the
// band, so a band from 1000 to 2000 shows that stretch of the page and successive bands join up.
// The control's own scroll position plays no part.
void COVHtmlCtrl::Printing(CDC* pDC, const CRect& rcBand)
{
    if (pDC == NULL || rcBand.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rcBand, ::GetSysColor(COLOR_WINDOW));
    // The page laid out as wide as the band, from the page's top.
    CRect rcText(rcBand.left, 0, rcBand.right, std::max<LONG>(rcBand.bottom, 1) + 0x4000);
    DrawPageText(pDC, rcText, rcBand, 0);
}

// Returns 0 on success and 1 without a window or browser, the reverse of the BOOL methods.
int COVHtmlCtrl::GetHtmlDocHeight(int& nHeight) const
{
    nHeight = 0;
    if (m_hWnd == NULL || m_pBrowser == NULL)
        return 1;
    CRect rc;
    GetClientRect(&rc);
    // The 4 stands for the 2-pixel margin that DrawPage leaves on each side: a client width of 404
    // lays the text out in 400, and a text height of 300 gives 304.
    nHeight = TextHeight(rc.Width() - 4) + 4;
    return 0;
}

int COVHtmlCtrl::GetHtmlDocWidth(int& nWidth) const
{
    nWidth = 0;
    if (m_hWnd == NULL || m_pBrowser == NULL)
        return 1;
    CRect rc;
    GetClientRect(&rc);
    nWidth = rc.Width();
    return 0;
}

// Draws the visible part of the page into a bitmap that the control owns in m_hViewImage. It is
// replaced by the next successful call and deleted in the destructor.
BOOL COVHtmlCtrl::SaveViewToImage()
{
    if (m_hWnd == NULL)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return FALSE;
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, rc.Width(), rc.Height());
    ::ReleaseDC(NULL, hScreen);
    if (hMem == NULL || hBmp == NULL)
    {
        if (hBmp != NULL)
            ::DeleteObject(hBmp);
        if (hMem != NULL)
            ::DeleteDC(hMem);
        return FALSE;
    }
    HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
    DrawPage(CDC::FromHandle(hMem), rc);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    // The former image is deleted only after the new one is drawn, so a failure above leaves it
    // and its size unchanged.
    if (m_hViewImage != NULL)
        ::DeleteObject(m_hViewImage);
    m_hViewImage = hBmp;
    m_nPrintWidth = rc.Width();
    m_nPrintHeight = rc.Height();
    return TRUE;
}

// Requests for a horizontal bar are ignored, as the control scrolls vertically only. ScrollTo
// needs the bar's window, hence the check.
void COVHtmlCtrl::MoveScrollBar(int nPos, int bVert)
{
    if (!bVert || m_scroll.GetSafeHwnd() == NULL)
        return;
    ScrollTo(nPos);
}

BOOL COVHtmlCtrl::PrintPage(BOOL bPreview)
{
    if (m_hWnd == NULL)
        return FALSE;
    // Counted before the command is sent, so the counters include prints that fail or that the
    // user cancels.
    if (bPreview)
        m_nPreviews++;
    else
        m_nPrints++;
    return SUCCEEDED(ExecWB(bPreview ? OLECMDID_PRINTPREVIEW : OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER));
}

BOOL COVHtmlCtrl::IEDefaultPrint(LPCTSTR pszHeader, LPCTSTR pszFooter)
{
    return DefaultPrint(FALSE, pszHeader, pszFooter);
}

BOOL COVHtmlCtrl::IEDefaultPrintPreview(LPCTSTR pszHeader, LPCTSTR pszFooter)
{
    return DefaultPrint(TRUE, pszHeader, pszFooter);
}

BOOL COVHtmlCtrl::DefaultPrint(BOOL bPreview, LPCTSTR pszHeader, LPCTSTR pszFooter)
{
    if (m_hWnd == NULL)
        return FALSE;
    m_strPrintHeader = pszHeader != NULL ? pszHeader : "";
    m_strPrintFooter = pszFooter != NULL ? pszFooter : "";
    if (bPreview)
        m_nPreviews++;
    else
        m_nPrints++;
    // The header and footer go with the print command.
    SAFEARRAYBOUND bound = {2, 0};
    // Two variants, the header at index 0 and the footer at index 1; bound gives the count first
    // and the lower bound second.
    SAFEARRAY* pArray = ::SafeArrayCreate(VT_VARIANT, 1, &bound);
    if (pArray == NULL)
        return FALSE;
    const CString* texts[] = {&m_strPrintHeader, &m_strPrintFooter};
    for (LONG i = 0; i < 2; ++i)
    {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = SysAllocString(Wide(*texts[i]).c_str());
        ::SafeArrayPutElement(pArray, &i, &v);
        // The array stored its own copy of the string, so the local one has to be freed on each
        // round.
        VariantClear(&v);
    }
    VARIANT in;
    VariantInit(&in);
    V_VT(&in) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(&in) = pArray;
    const HRESULT hr = ExecWB(bPreview ? OLECMDID_PRINTPREVIEW : OLECMDID_PRINT, OLECMDEXECOPT_DONTPROMPTUSER, &in, NULL);
    // The variant owns the array, so this frees the array together with both strings.
    VariantClear(&in);
    return SUCCEEDED(hr);
}

void COVHtmlCtrl::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, CByteArray& baPostData,
                                    LPCTSTR lpszHeaders, BOOL* pbCancel)
{
    if (m_pExternal != NULL)
        m_pExternal->OnBeforeNavigate2(lpszURL, nFlags, lpszTargetFrameName, baPostData, lpszHeaders, pbCancel);
}

void COVHtmlCtrl::OnNavigateComplete2(LPCTSTR) {}

// Only now is the page's final text known, so the scroll range is measured again here, after the
// measuring done when the load began.
void COVHtmlCtrl::OnDocumentComplete(LPCTSTR lpszURL)
{
    m_nScrollPos = 0;
    UpdateScrollBar();
    if (m_hWnd != NULL)
        Invalidate();
    if (m_pExternal != NULL)
        m_pExternal->OnDocumentComplete(lpszURL);
}

void COVHtmlCtrl::OnTitleChange(LPCTSTR lpszText)
{
    NotifyText(OVHTMLN_TITLECHANGE, lpszText);
}

void COVHtmlCtrl::OnStatusTextChange(LPCTSTR lpszText)
{
    NotifyText(OVHTMLN_STATUSTEXTCHANGE, lpszText);
}

void COVHtmlCtrl::OnProgressChange(long nProgress, long nProgressMax)
{
    if (m_pExternal != NULL)
        m_pExternal->OnProgressChange(nProgress, nProgressMax);
}

// SendMessage returns after the parent has handled the notice. The structure lives on this stack
// and the text belongs to the caller, so a parent that wants to keep the text must copy it.
void COVHtmlCtrl::NotifyText(UINT nCode, LPCTSTR lpszText)
{
    HWND hParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    if (hParent == NULL)
        return;
    NMOVHTMLTEXT nm = {};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    nm.hdr.code = nCode;
    nm.pszText = lpszText != NULL ? lpszText : "";
    ::SendMessage(hParent, WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
}

// Turns HTML into the text that is drawn, measured and copied. Tags are dropped, some become
// breaks or spaces, and five entities are decoded: "<p>A&nbsp;B</p>" gives "A B" and a line break.
CString COVHtmlCtrl::GetPlainText(const CString& strHtml)
{
    CString strText;
    // Searching is done in the lower-case copy and characters are taken from the original; the two
    // have the same length, so a position in one fits the other.
    CString strLower(strHtml);
    strLower.MakeLower();
    int i = 0;
    const int n = strHtml.GetLength();
    // The head (with its style sheet) shows nothing.
    const int nHead = strLower.Find("<head");
    int nSkipFrom = nHead, nSkipTo = nHead >= 0 ? strLower.Find("</head>", nHead) : -1;
    // A head that is never closed hides the rest of the page.
    if (nSkipFrom >= 0 && nSkipTo < 0)
        nSkipTo = n;
    while (i < n)
    {
        if (nSkipFrom >= 0 && i == nSkipFrom)
        {
            // 7 is the length of "</head>". The limit of n covers the unclosed head, where nSkipTo
            // is already the end.
            i = std::min(n, nSkipTo + 7);
            continue;
        }
        const char c = strHtml[i];
        if (c == '<')
        {
            // A '<' without a closing '>' ends the text, and what follows it is not shown.
            const int nEnd = strHtml.Find('>', i);
            if (nEnd < 0)
                break;
            const CString strTag = strLower.Mid(i, nEnd - i + 1);
            // Comparing three characters catches "<br>", "<br/>" and "<br />" alike. The closing
            // tags are compared whole.
            if (strTag.Left(3) == "<br" || strTag == "</p>" || strTag == "</tr>" || strTag == "</div>")
                strText += "\r\n";
            else if (strTag == "</td>" || strTag == "</th>")
                strText += ' ';
            i = nEnd + 1;
            continue;
        }
        if (c == '&')
        {
            static const struct { const char* name; char ch; } entities[] = {
                {"&nbsp;", ' '}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
            BOOL bDone = FALSE;
            for (const auto& e : entities)
            {
                const int nLen = (int)strlen(e.name);
                if (strLower.Mid(i, nLen) == e.name)
                {
                    strText += e.ch;
                    // The index moves past the whole entity, so its result is not decoded again:
                    // "&amp;lt;" gives "&lt;", not '<'.
                    i += nLen;
                    bDone = TRUE;
                    break;
                }
            }
            if (bDone)
                continue;
        }
        // Line breaks in the source are dropped; those in the result come from the tags above.
        if (c != '\r' && c != '\n')
            strText += c;
        ++i;
        // A double-byte character is taken whole.
        if (i < n && ::IsDBCSLeadByte((BYTE)c))
            strText += strHtml[i++];
    }
    return strText;
}

void COVHtmlCtrl::DrawPage(CDC* pDC, const RECT& rc) const
{
    if (pDC == NULL)
        return;
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    CRect rcText(rc);
    rcText.DeflateRect(2, 2);
    // The text gives way to a visible bar. The width left, client width less 4 and the bar, has to
    // match the one UpdateScrollBar measures with, or the lines would wrap differently from the
    // measured height.
    if (m_scroll.GetSafeHwnd() != NULL && (m_scroll.GetStyle() & WS_VISIBLE) != 0)
        rcText.right -= ScrollBarWidth;
    DrawPageText(pDC, rcText, CRect(rc), m_nScrollPos);
}

void COVHtmlCtrl::DrawPageText(CDC* pDC, const CRect& rcLayout, const CRect& rcClip, int nScrollPos) const
{
    const CString strText = GetPlainText(GetHtml());
    if (strText.IsEmpty())
        return;
    CRect rcText(rcLayout);
    // Scrolling moves the top of the layout up, so a position of 48 puts the first 48 pixels above
    // the visible area.
    rcText.top -= nScrollPos;
    // The clip region set next has no counterpart below that widens it again, so it is undone by
    // restoring the DC.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcClip);
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF crOld = pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    // DT_NOPREFIX keeps '&' as a character instead of underlining the next one. Font and flags
    // must agree with TextHeight, or the scroll range would not fit the drawn text.
    pDC->DrawText(strText, rcText, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    pDC->SetBkMode(nMode);
    pDC->SetTextColor(crOld);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    pDC->RestoreDC(nSaved);
}

void COVHtmlCtrl::SetScrollBarColor(int nColorStyle)
{
    // Styles 0 to 2 are accepted and others become 0, so 5 gives 0. The value is kept even before
    // there is a bar, for its creation in UpdateScrollBar.
    m_nColorStyle = nColorStyle >= 0 && nColorStyle <= 2 ? nColorStyle : 0;
    if (m_scroll.GetSafeHwnd() != NULL)
        m_scroll.ColorSetChange(m_nColorStyle);
}

// Measures the wrapped text without drawing it. It also refreshes m_nLineHeight, which wheel and
// line scrolling use, though the method is const; for an empty page it returns 0 and leaves that
// height as it was.
int COVHtmlCtrl::TextHeight(int nWidth) const
{
    const CString strText = GetPlainText(GetHtml());
    if (strText.IsEmpty() || m_hWnd == NULL)
        return 0;
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    RECT rc = {0, 0, std::max(nWidth, 1), 0};
    ::DrawTextA(hDC, strText, strText.GetLength(), &rc, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    m_nLineHeight = std::max(1, (int)tm.tmHeight);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    return rc.bottom - rc.top;
}

// Decides whether the bar is shown, sets its range and brings the scroll position back within the
// page. The bar's window is made at first need and afterwards only hidden or shown.
void COVHtmlCtrl::UpdateScrollBar()
{
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int nView = std::max(0, rc.Height() - 4);
    // Measured as if the bar were there, even when it is hidden. Otherwise text could fit without
    // the bar and not fit with it, and the answer would depend on the present state.
    const int nText = TextHeight(rc.Width() - 4 - ScrollBarWidth);
    const BOOL bFits = nText <= nView;
    // Scroll mode 0 shows no bar unless one must always be there.
    if ((bFits && !m_bMustVScroll) || (m_nScrollMode == 0 && !m_bMustVScroll))
    {
        if (m_scroll.GetSafeHwnd() != NULL)
            m_scroll.ShowWindow(SW_HIDE);
        // Without a bar the user could not scroll back, so the page returns to its top.
        m_nScrollPos = 0;
        return;
    }
    const CRect rcBar(rc.right - ScrollBarWidth, rc.top, rc.right, rc.bottom);
    if (m_scroll.GetSafeHwnd() == NULL &&
        !m_scroll.Create(NULL, NULL, WS_CHILD | SBS_VERT, rcBar, this, ScrollBarId, 0, m_nColorStyle))
        return;
    m_scroll.MoveWindow(&rcBar, FALSE);
    // For 500 pixels of text in a view of 200 the range is 0 to 499 with a page of 200, so the
    // last position is 300, where the end of the text meets the bottom of the view.
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, std::max(0, nText - 1),
                     (UINT)std::max(1, nView), 0, 0};
    // Keeps the old position where it still fits: after the text shrinks from 800 to 500 in a view
    // of 200, a position of 450 becomes 300.
    si.nPos = bFits ? 0 : std::min(m_nScrollPos, std::max(0, nText - nView));
    m_nScrollPos = m_scroll.SetScrollInfo(&si, TRUE);
    m_scroll.ShowWindow(SW_SHOWNA);
}

// Callers may pass positions beyond either end: the bar is asked to move and its answer is taken
// as the position. The bar's window must exist. Nothing is repainted if the position did not
// change.
void COVHtmlCtrl::ScrollTo(int nPos)
{
    const int nOld = m_nScrollPos;
    m_scroll.SetScrollPos(nPos, TRUE);
    m_nScrollPos = m_scroll.GetScrollPos();
    if (m_nScrollPos != nOld)
        Invalidate();
}

// The order of the checks matters: the filter sees mouse, key and context menu messages before any
// handling here, and the key and focus rules come before the control's own actions. What is not
// answered here goes to CWnd.
LRESULT COVHtmlCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DLGC_WANTALLKEYS makes a dialog leave Tab, Enter and the arrow keys to this control. With
    // m_bNoKeyDown the dialog keeps them.
    if (message == WM_GETDLGCODE)
        return m_bNoKeyDown ? 0 : DLGC_WANTALLKEYS;
    if (m_filter && ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_CONTEXTMENU ||
                     (message >= WM_KEYFIRST && message <= WM_KEYLAST)))
    {
        // A true result means that the filter has used the message up, so neither the code below
        // nor CWnd sees it.
        if (m_filter(message, wParam, lParam))
            return 0;
    }
    // Keys stay with the host.
    if (m_bNoKeyDown && (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR ||
                         message == WM_SYSKEYDOWN || message == WM_SYSKEYUP))
    {
        CWnd* pParent = GetParent();
        return pParent != NULL ? pParent->SendMessage(message, wParam, lParam) : 0;
    }
    if (message == WM_MOUSEACTIVATE && m_bNoFocus)
        return MA_NOACTIVATE;
    if (message == WM_SETFOCUS && m_bNoFocus)
    {
        // The focus goes back where it came from (or to the host).
        HWND hBack = (HWND)wParam;
        // wParam names the window that lost the focus. It may be NULL, already destroyed or this
        // control itself, and then the parent gets the focus.
        if (hBack == NULL || !::IsWindow(hBack) || hBack == m_hWnd)
            hBack = ::GetParent(m_hWnd);
        if (hBack != NULL)
            ::SetFocus(hBack);
        return 0;
    }
    // A click drops the selection and then goes on to the base class, since there is no return
    // here.
    if (message == WM_LBUTTONDOWN && m_bSelected)
    {
        m_bSelected = FALSE;
        Invalidate();
    }
    if (message == WM_MOUSEWHEEL)
    {
        DoMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
                     CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    }
    if (message == WM_CONTEXTMENU && !m_bContextMenu)
    {
        // No menu of the browser's own: the host may show one.
        CWnd* pParent = GetParent();
        // wParam is set to this control's window, so the parent can tell where the request came
        // from.
        return pParent != NULL ? pParent->SendMessage(message, (WPARAM)m_hWnd, lParam) : 0;
    }
    if (message == WM_SIZE)
    {
        UpdateScrollBar();
        Invalidate();
    }
    // From the bar, or a request sent to the control itself (lParam 0), as to a window's own bar.
    if (message == WM_VSCROLL && m_scroll.GetSafeHwnd() != NULL &&
        ((HWND)lParam == m_scroll.GetSafeHwnd() || lParam == 0))
    {
        SCROLLINFO si = {sizeof(si), SIF_ALL};
        m_scroll.GetScrollInfo(&si);
        const int nLine = m_nLineScroll > 0 ? m_nLineScroll : m_nLineHeight;
        // A page step leaves one line of overlap: a page of 200 with 16-pixel lines moves 184. The
        // minimum of 1 keeps a very low window scrolling in the right direction.
        const int nPage = std::max(1, (int)si.nPage - nLine);
        switch (LOWORD(wParam))
        {
        case SB_LINEUP: ScrollTo(m_nScrollPos - nLine); break;
        case SB_LINEDOWN: ScrollTo(m_nScrollPos + nLine); break;
        case SB_PAGEUP: ScrollTo(m_nScrollPos - nPage); break;
        case SB_PAGEDOWN: ScrollTo(m_nScrollPos + nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo((int)HIWORD(wParam)); break;
        case SB_TOP: ScrollTo(0); break;
        // nMax lies past the last useful position (499 against 300 in a 500-pixel text with a view
        // of 200), so this relies on the position that ScrollTo reads back from the bar.
        case SB_BOTTOM: ScrollTo(si.nMax); break;
        default: break;
        }
        return 0;
    }
    if (message == WM_PAINT)
    {
        // BeginPaint also marks the window as painted; without it Windows would go on sending
        // WM_PAINT.
        PAINTSTRUCT ps;
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        CRect rc;
        GetClientRect(&rc);
        DrawPage(pDC, rc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
