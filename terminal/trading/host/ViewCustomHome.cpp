// CViewCustomHome: the broker's home page in a browser control, requested with the user's headers.
#include "ViewCustomHome.h"

#include <exdisp.h>
#include <exdispid.h>
#include <ocidl.h>

#include <EncryptEngine.h>
#include <OVSProxyApi.h>
#include <OvsRecords.h>
#include <SharedCipherKey.h>
#include <UrlEncoder.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovTrade.h>

#include <algorithm>
#include <vector>

#include "OvcMgr.h"
#include "TradeTags.h"
#include "TradeViewFrame.h"

// The browser's events, passed to the view while it lives.
class CHomeBrowserEvents : public IDispatch
{
public:
    // Starts with one reference, which belongs to the view. The view pointer is not counted and
    // has to be cut off with Detach before the view goes.
    explicit CHomeBrowserEvents(CViewCustomHome* pView) : m_pView(pView) {}
    void Detach() { m_pView = nullptr; }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        // DWebBrowserEvents2 is a dispatch-only interface, so the plain IDispatch pointer answers
        // for it too.
        if (InlineIsEqualGUID(riid, IID_IUnknown) || InlineIsEqualGUID(riid, IID_IDispatch) ||
            InlineIsEqualGUID(riid, DIID_DWebBrowserEvents2))
        {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)::InterlockedIncrement(&m_nRefs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in n because the object, and m_nRefs with it, may be gone by the
        // return.
        const LONG n = ::InterlockedDecrement(&m_nRefs);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* pn) override
    {
        if (pn == nullptr)
            return E_POINTER;
        *pn = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Events arrive by number through Invoke, so neither names nor type information are offered.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // After Detach, late events are still answered with S_OK but go nowhere. The arguments are
        // not read, so a navigation is never cancelled here.
        if (m_pView != nullptr)
            m_pView->OnBrowserEvent(id);
        return S_OK;
    }

private:
    virtual ~CHomeBrowserEvents() = default;
    LONG m_nRefs = 1;
    CViewCustomHome* m_pView;
};

namespace {

// Gives a new BSTR that the caller must free. The length of -1 makes n count the terminator, so
// "abc" gives 4; a failed conversion gives an empty string.
BSTR Wide(LPCTSTR psz)
{
    const int n = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, NULL, 0);
    std::vector<wchar_t> w((size_t)(n > 0 ? n : 1), L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, psz, -1, w.data(), n);
    return ::SysAllocString(w.data());
}

// The program's key of the page code: the shared key identifier setting, its default otherwise.
CString HomeCodeKey()
{
    COvcMgr* pHub = GetOvcMgr();
    // The temporary returned by ReadSharedCipherKey lives until the CString result has been built
    // from its characters.
    return ReadSharedCipherKey(pHub != NULL ? (LPCTSTR)pHub->GetOvsRegPath() : NULL).c_str();
}

} // namespace

IMPLEMENT_DYNCREATE(CViewCustomHome, CViewBase)

BEGIN_MESSAGE_MAP(CViewCustomHome, CViewBase)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CViewCustomHome::CViewCustomHome() {}

CViewCustomHome::~CViewCustomHome()
{
    DestroyBrowser();
}

void CViewCustomHome::SetViewData(int nCode)
{
    m_nViewData = nCode;
}

void CViewCustomHome::DoPropExchange(CXTPPropExchangeXMLNode* pPX)
{
    if (pPX == NULL || !pPX->IsLoading() || !m_strUrl.IsEmpty())
        return;
    PX_String(pPX, TAG_ViewUrl, m_strUrl, "");
    // The blank address also counts as known, so later exchanges do not read the element again.
    if (m_strUrl.IsEmpty())
        m_strUrl = "about:blank";
}

// Leaves the page as it is: a service change does not rebuild the request headers.
void CViewCustomHome::OnServiceChanged(LPCTSTR /*pszServiceId*/, BOOL /*bConnected*/) {}

int CViewCustomHome::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewBase::OnCreate(lpcs) == -1)
        return -1;
    // A failure here does not stop the view: it opens without a page, and OnInitialUpdate checks
    // for the browser.
    CreateBrowser(NULL);
    return 0;
}

void CViewCustomHome::OnDestroy()
{
    // The animation is stopped first, while the view still has its window and parents for finding
    // the frame. The browser then goes before its host window does.
    PlayBusy(FALSE);
    DestroyBrowser();
    CViewBase::OnDestroy();
}

void CViewCustomHome::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CViewBase::OnShowWindow(bShow, nStatus);
}

BOOL CViewCustomHome::CreateBrowser(LPCTSTR pszUrl)
{
    DestroyBrowser();
    CRect rc;
    GetClientRect(&rc);
    if (!m_wndBrowser.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_CLIPCHILDREN, rc,
                               this, IDC_HOME_BROWSER))
        return FALSE;
    IWebBrowser2* pBrowser = NULL;
    // Needs COM started on this thread. After a failure the host window stays until the next
    // DestroyBrowser.
    if (FAILED(::CoCreateInstance(CLSID_WebBrowser, NULL, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IWebBrowser2,
                                  (void**)&pBrowser)) ||
        pBrowser == NULL)
        return FALSE;
    m_pBrowser = pBrowser;
    m_pBrowser->put_RegisterAsDropTarget(VARIANT_FALSE);
    // The browser's own window, where it has one, lives inside the control's.
    SHANDLE_PTR hBrowserWnd = 0;
    if (SUCCEEDED(m_pBrowser->get_HWND(&hBrowserWnd)) && hBrowserWnd != 0 && ::IsWindow((HWND)hBrowserWnd))
    {
        // SetParent does not change styles, so the popup and frame bits are replaced by WS_CHILD
        // beforehand.
        const HWND hWnd = (HWND)hBrowserWnd;
        ::SetWindowLongPtrA(hWnd, GWL_STYLE, (::GetWindowLongPtrA(hWnd, GWL_STYLE) & ~(LONG_PTR)WS_POPUP &
                                                ~(LONG_PTR)WS_OVERLAPPEDWINDOW) | WS_CHILD | WS_VISIBLE);
        ::SetParent(hWnd, m_wndBrowser.m_hWnd);
        ::MoveWindow(hWnd, 0, 0, rc.Width(), rc.Height(), TRUE);
    }
    IConnectionPointContainer* pContainer = NULL;
    if (SUCCEEDED(m_pBrowser->QueryInterface(IID_IConnectionPointContainer, (void**)&pContainer)) && pContainer != NULL)
    {
        IConnectionPoint* pPoint = NULL;
        if (SUCCEEDED(pContainer->FindConnectionPoint(DIID_DWebBrowserEvents2, &pPoint)) && pPoint != NULL)
        {
            // Advise takes a reference of its own; the one from construction stays with m_pEvents.
            // A cookie of 0 marks no connection, and DestroyBrowser then skips Unadvise.
            m_pEvents = new CHomeBrowserEvents(this);
            if (FAILED(pPoint->Advise(m_pEvents, &m_dwCookie)))
                m_dwCookie = 0;
            pPoint->Release();
        }
        pContainer->Release();
    }
    // Comes after Advise so that the events of this first navigation reach the view as well.
    return Navigate(pszUrl != NULL && *pszUrl != 0 ? pszUrl : "about:blank", NULL);
}

// May be called repeatedly, from CreateBrowser, OnDestroy and the destructor, as each part is
// cleared once handled. The events are disconnected while the browser is still held, and the host
// window goes last.
void CViewCustomHome::DestroyBrowser()
{
    if (m_pBrowser != nullptr)
    {
        if (m_dwCookie != 0)
        {
            IConnectionPointContainer* pContainer = NULL;
            if (SUCCEEDED(m_pBrowser->QueryInterface(IID_IConnectionPointContainer, (void**)&pContainer)) &&
                pContainer != NULL)
            {
                IConnectionPoint* pPoint = NULL;
                if (SUCCEEDED(pContainer->FindConnectionPoint(DIID_DWebBrowserEvents2, &pPoint)) && pPoint != NULL)
                {
                    pPoint->Unadvise(m_dwCookie);
                    pPoint->Release();
                }
                pContainer->Release();
            }
            m_dwCookie = 0;
        }
        // The member is cleared before Release, so anything called back meanwhile finds no
        // browser.
        IWebBrowser2* pBrowser = m_pBrowser;
        m_pBrowser = nullptr;
        pBrowser->Release();
    }
    if (m_pEvents != nullptr)
    {
        // The browser might still hold a reference to the event object; after Detach it cannot
        // reach the view through it.
        m_pEvents->Detach();
        m_pEvents->Release();
        m_pEvents = nullptr;
    }
    if (m_wndBrowser.GetSafeHwnd() != NULL)
        m_wndBrowser.DestroyWindow();
}

BOOL CViewCustomHome::Navigate(LPCTSTR pszUrl, LPCTSTR pszHeaders)
{
    if (m_pBrowser == nullptr)
        return FALSE;
    VARIANT url, flags, empty, headers;
    ::VariantInit(&url);
    ::VariantInit(&flags);
    ::VariantInit(&empty);
    ::VariantInit(&headers);
    V_VT(&url) = VT_BSTR;
    V_BSTR(&url) = Wide(pszUrl);
    V_VT(&flags) = VT_I4;
    V_I4(&flags) = navNoHistory;
    // Headers left out stay VT_EMPTY. Both strings belong to their variants, and VariantClear
    // frees them after the call.
    if (pszHeaders != NULL)
    {
        V_VT(&headers) = VT_BSTR;
        V_BSTR(&headers) = Wide(pszHeaders);
    }
    const HRESULT hr = m_pBrowser->Navigate2(&url, &flags, &empty, &empty, &headers);
    ::VariantClear(&url);
    ::VariantClear(&headers);
    return SUCCEEDED(hr);
}

CString CViewCustomHome::BuildHeaders(LPCTSTR pszUser, LPCTSTR pszServerTime, LPCTSTR pszKey)
{
    const CString strUser = pszUser != NULL ? pszUser : "";
    const CString strTime = pszServerTime != NULL ? pszServerTime : "";
    CString strCode;
    CEncryptEngine engine;
    CString strSeed, strCipher;
    // Server time and key joined give the seed, and the user name is encrypted with it, then
    // URL-encoded. The steps run in order and stop at the first failure, which leaves OVC-CODE
    // empty while all three lines are still written.
    if (engine.Init() >= 0 && engine.GenSeed(strTime + (pszKey != NULL ? pszKey : ""), strSeed) >= 0 &&
        engine.EncryptMessage(strSeed, strUser, strCipher) >= 0)
    {
        if (char* pEncoded = CUrlEncoder::Encode(strCipher))
        {
            strCode = pEncoded;
            CUrlEncoder::Free(pEncoded);
        }
    }
    CString strHeaders;
    strHeaders.Format("%s: %s\r\n%s: %s\r\n%s: %s\r\n", "OVC-USER", (LPCTSTR)strUser, "OVC-TIME", (LPCTSTR)strTime,
                      "OVC-CODE", (LPCTSTR)strCode);
    return strHeaders;
}

void CViewCustomHome::OnInitialUpdate()
{
    CViewBase::OnInitialUpdate();
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty() || m_pBrowser == nullptr)
        return;
    // The login's server time, in a buffer of the login service's own limit.
    std::vector<char> time(OVSP_MAX_USERINFO + 1, '\0');
    if (!OVSGetUserInfo(LIF_ServerTime, time.data(), ""))
        time[0] = 0;
    // The last byte is forced to zero, so the text ends even when the whole buffer was filled.
    time[OVSP_MAX_USERINFO] = 0;
    char szUser[512] = "";
    if (CTSObject* pObject = DealMgr.GetTSObject(DealMgr.GetActServiceTSID()))
        pObject->GetUserID(szUser, sizeof(szUser));
    // DoPropExchange has to run before this for the configured address to be used. The request
    // replaces the blank page opened by CreateBrowser.
    Navigate(m_strUrl.IsEmpty() ? "about:blank" : (LPCTSTR)m_strUrl, BuildHeaders(szUser, time.data(), HomeCodeKey()));
}

void CViewCustomHome::OnSize(UINT nType, int cx, int cy)
{
    CViewBase::OnSize(nType, cx, cy);
    if (cx == 0 || cy == 0 || m_wndBrowser.GetSafeHwnd() == NULL)
        return;
    m_wndBrowser.MoveWindow(0, 0, cx, cy);
    // The browser's own window does not follow its host, so it is sized separately.
    if (CWnd* pInner = m_wndBrowser.GetWindow(GW_CHILD))
        pInner->MoveWindow(0, 0, cx, cy);
}

void CViewCustomHome::PaintView()
{
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    PaintBackground(pDC);
    EndPaint(&ps);
}

void CViewCustomHome::PaintBackground(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    CDC mem;
    CBitmap bmp;
    if (!mem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height()))
        return;
    CBitmap* pOld = mem.SelectObject(&bmp);
    const COLORREF crTop = GetColor(6), crBottom = GetColor(4);
    const int h = rc.Height();
    // With d = h - 1 the last row gets exactly the bottom colour, and a single row avoids division
    // by zero. Red from 200 to 100 over 101 rows gives (200 * 75 + 100 * 25) / 100 = 175 at y =
    // 25.
    const int d = h > 1 ? h - 1 : 1;
    for (int y = 0; y < h; ++y)
    {
        const COLORREF cr = RGB((GetRValue(crTop) * (d - y) + GetRValue(crBottom) * y) / d,
                                (GetGValue(crTop) * (d - y) + GetGValue(crBottom) * y) / d,
                                (GetBValue(crTop) * (d - y) + GetBValue(crBottom) * y) / d);
        mem.FillSolidRect(0, y, rc.Width(), 1, cr);
    }
    DefWindowProc(WM_PAINT, (WPARAM)mem.GetSafeHdc(), 0);
    pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
}

void CViewCustomHome::PlayBusy(BOOL bPlay)
{
    if (ITradeViewFrame* pFrame = GetTradeViewFrame(this))
        pFrame->PlayBusyAnimation(bPlay);
}

void CViewCustomHome::OnBrowserEvent(DISPID nEvent)
{
    switch (nEvent)
    {
    case DISPID_BEFORENAVIGATE2: PlayBusy(TRUE); break;
    // Both events stop the animation, so one page may stop it twice.
    case DISPID_NAVIGATECOMPLETE2:
    case DISPID_DOCUMENTCOMPLETE: PlayBusy(FALSE); break;
    default: break;   // progress and the others: nothing
    }
}
