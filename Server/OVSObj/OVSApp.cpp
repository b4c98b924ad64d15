/*
 * Implements the COM object a client holds, turning its calls into calls on the shared
 * notification manager, proxy or registry reached through OVSData. Adding, removing, registering
 * and sending carry this object's owner id, so a client can act only on cookies it added itself. A
 * method returns E_FAIL when the shared object it needs is absent, and only then checks its output
 * pointers, returning E_INVALIDARG for a null one. Text arrives as BSTR and is converted to ANSI
 * for the inner calls, while structures leave as bytes in a VARIANT.
 */
#include "OVSApp.h"

#include "NotifyMgr.h"
#include "TSRegistry.h"
#include "OVSData.h"
#include "OvsLog.h"
#include "Proxy.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// Source of the owner ids: the interlocked increment gives each client object its own number,
// starting at 1, even when two are created at once.
volatile LONG g_nextOwner = 0;

std::string Ansi(BSTR s)
{
    return ComBstrToAnsi(s);
}

// The caller owns the returned BSTR. A null conversion result is reported as lack of memory.
HRESULT ReturnText(const char* text, BSTR* out)
{
    *out = ComAnsiToBstr(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}
} // namespace

COVSApp::COVSApp() : m_owner(InterlockedIncrement(&g_nextOwner)) {}

HRESULT COVSApp::FinalConstruct()
{
    // With the free-threaded marshaler, threads of any apartment in the process call the object
    // directly, so its methods can run at the same time; m_inProc is therefore changed with
    // interlocked writes.
    return AggregateFreeThreadedMarshaler();
}

void COVSApp::FinalRelease()
{
    OvsLog()(4).Write("COVSApp::Final Release\n");
    // Sinks this client left behind go with it.
    if (CNotifyMgr* n = OVSData().pNotify) n->RemoveOwner(m_owner);
}

STDMETHODIMP COVSApp::AddNotify(IOVSNotify* pNotify, LONG* pCookie)
{
    CNotifyMgr* n = OVSData().pNotify;
    if (!n) return E_FAIL;
    if (!pCookie) return E_INVALIDARG;
    // Remembers which kind of sink was added last, because Register and OVSCall have no parameter
    // for it. After AddNotify and then AddNotifyInProc they search the in-process table, and the
    // first cookie is not found there.
    InterlockedExchange(&m_inProc, 0);
    LONG cookie = n->AddNotify(pNotify, false, m_owner);
    *pCookie = cookie;
    if (cookie == CNotifyMgr::InvalidCookie) {
        OvsLog()(4).Write("COVSApp::AddNotify Fail\n");
        return E_FAIL;
    }
    return S_OK;
}

// Names its table outright instead of using m_inProc, so an out-of-process sink can be removed
// whatever kind was added last.
STDMETHODIMP COVSApp::RemoveNotify(LONG dwCookie)
{
    CNotifyMgr* n = OVSData().pNotify;
    if (!n) return E_FAIL;
    return n->RemoveNotify(dwCookie, false, m_owner) ? S_OK : E_FAIL;
}

STDMETHODIMP COVSApp::Register(LONG dwCookie, BSTR sAppID, LONG lID)
{
    CNotifyMgr* n = OVSData().pNotify;
    if (!n) return E_FAIL;
    if (!n->Register(dwCookie, Ansi(sAppID).c_str(), lID, m_inProc != 0, m_owner)) {
        OvsLog()(4).Write("COVSApp::Register Fail\n");
        return E_FAIL;
    }
    return S_OK;
}

STDMETHODIMP COVSApp::GetAppCount(BSTR sAppID, LONG* pCount)
{
    CNotifyMgr* n = OVSData().pNotify;
    if (!n) return E_FAIL;
    if (!pCount) return E_INVALIDARG;
    *pCount = n->GetAppCount(Ansi(sAppID).c_str());
    return S_OK;
}

STDMETHODIMP COVSApp::GetNewID(BSTR sAppID, LONG* pID)
{
    CNotifyMgr* n = OVSData().pNotify;
    if (!n) return E_FAIL;
    if (!pID) return E_INVALIDARG;
    *pID = n->GetNewID(Ansi(sAppID).c_str());
    return S_OK;
}

STDMETHODIMP COVSApp::OVSCall(LONG dwCookie, BSTR sAppID, LONG lID, LONG lMsgType, BSTR sMsgParam)
{
    CNotifyMgr* n = OVSData().pNotify;
    if (!n) return E_FAIL;
    if (!n->OVSCall(dwCookie, Ansi(sAppID).c_str(), lID, lMsgType, Ansi(sMsgParam).c_str(),
                    m_inProc != 0, m_owner)) {
        OvsLog()(4).Write("COVSApp::OVSCall Fail\n");
        return E_FAIL;
    }
    return S_OK;
}

STDMETHODIMP COVSApp::AddNotifyInProc(IOVSNotify* pNotify, LONG* pCookie)
{
    CNotifyMgr* n = OVSData().pNotify;
    if (!n) return E_FAIL;
    if (!pCookie) return E_INVALIDARG;
    // From here on Register and OVSCall use the in-process table. A refused sink shows in the
    // cookie, which is then -1, and not in the result.
    InterlockedExchange(&m_inProc, 1);
    *pCookie = n->AddNotify(pNotify, true, m_owner);
    return S_OK;
}

STDMETHODIMP COVSApp::RemoveNotifyInProc(LONG dwCookie)
{
    CNotifyMgr* n = OVSData().pNotify;
    if (!n) return E_FAIL;
    return n->RemoveNotify(dwCookie, true, m_owner) ? S_OK : E_FAIL;
}

STDMETHODIMP COVSApp::GetUserID(BSTR* psValue)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    if (!psValue) return E_INVALIDARG;
    return ReturnText(p->GetUserID(), psValue);
}

STDMETHODIMP COVSApp::GetHtmlHost(BSTR* psValue)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    if (!psValue) return E_INVALIDARG;
    return ReturnText(p->GetHtmlHost(), psValue);
}

STDMETHODIMP COVSApp::IsLogin(LONG* pLogin)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    if (!pLogin) return E_INVALIDARG;
    *pLogin = p->ConnectState().Get() != 0 ? 1 : 0;
    return S_OK;
}

STDMETHODIMP COVSApp::GetAuthInfo(short nType, VARIANT* pVal, short* pCount)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    if (!pVal || !pCount) return E_INVALIDARG;
    // Blocks 0 exchanges, 1 news, 2 applications; an empty block is not a failure, a refusal is.
    AuthInfo* block = nullptr;
    int count = 0;
    switch (p->GetLoginInfoAuth(nType, &block, &count)) {
    case OVS_AUTH_FILLED:
        break;
    // Neither output is written in this case, so the caller must set pCount to 0 beforehand to
    // tell it from a filled block.
    case OVS_AUTH_EMPTY:
        return S_OK;
    default:
        return E_FAIL;
    }
    HRESULT hr = S_OK;
    // The count leaves as a short, so at most 32767 records can be returned.
    if (block && count > 0 && count <= 0x7fff) {
        hr = ComBytesToVariant(block, (size_t)count * sizeof(AuthInfo), pVal);
        // The count is set only once the bytes are in the VARIANT, so it never announces records
        // that were not delivered.
        if (SUCCEEDED(hr)) *pCount = (short)count;
    }
    // The block came from the proxy and belongs to this method, so it is freed whether or not the
    // copy into the VARIANT succeeded.
    if (block) CoTaskMemFree(block);
    return hr;
}

STDMETHODIMP COVSApp::GetAuth(short nType, BSTR bstrTypeData, BSTR* pVal)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    if (!pVal) return E_INVALIDARG;
    std::vector<char> buf(OVS_MAX_INFO_BUFFER, 0);
    // Callers of the interface are treated as other processes: the password stays inside.
    if (!p->GetLoginInfo(nType, buf.data(), (int)buf.size(), Ansi(bstrTypeData).c_str(), TRUE)) {
        OvsLog()(4).Write("COVSApp::GetAuth Proxy GetLoginInfo Fail\n");
        return E_FAIL;
    }
    // Guarantees a terminator for the conversion below even when the proxy filled the whole
    // buffer.
    buf.back() = 0;
    HRESULT hr = ReturnText(buf.data(), pVal);
    if (FAILED(hr)) return hr;
    // An empty value is still a success: the caller gets an empty string and S_FALSE, which
    // SUCCEEDED accepts, so the two cases differ only by the exact code.
    return buf[0] ? S_OK : S_FALSE;
}

// More than a query: sinks that fail the probe are removed, so their cookies are no longer valid
// afterwards.
STDMETHODIMP COVSApp::NotifyCheck(LONG* pCount)
{
    CNotifyMgr* n = OVSData().pNotify;
    if (!n) return E_FAIL;
    if (!pCount) return E_INVALIDARG;
    *pCount = n->NotifyCallCheck();
    return S_OK;
}

STDMETHODIMP COVSApp::ConnGetState(short* pState)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    if (!pState) return E_INVALIDARG;
    *pState = (short)p->ConnectState().Get();
    return S_OK;
}

STDMETHODIMP COVSApp::ConnSetState(short eState)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    p->ConnectState().Set(eState);
    return S_OK;
}

STDMETHODIMP COVSApp::AppInitGetState(short* pState)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    if (!pState) return E_INVALIDARG;
    *pState = (short)p->AppInitState().Get();
    return S_OK;
}

STDMETHODIMP COVSApp::GetTSCount(int* pnCount)
{
    CTSRegistry* r = OVSData().pTSRegistry;
    if (!r) return E_FAIL;
    if (!pnCount) return E_INVALIDARG;
    *pnCount = r->GetTSCount();
    return S_OK;
}

STDMETHODIMP COVSApp::GetTSInfo(int nIndex, VARIANT* pVal)
{
    CTSRegistry* r = OVSData().pTSRegistry;
    if (!r) return E_FAIL;
    if (!pVal) return E_INVALIDARG;
    OVS_TSINFO info;
    if (!r->GetTSInfo(nIndex, &info)) return E_FAIL;
    // The structure goes out as raw bytes, so the client must read it with the same layout.
    return ComBytesToVariant(&info, sizeof(info), pVal);
}

STDMETHODIMP COVSApp::GetTSStatus(BSTR bstrID, VARIANT_BOOL* pVal)
{
    CTSRegistry* r = OVSData().pTSRegistry;
    if (!r) return E_FAIL;
    if (!pVal) return E_INVALIDARG;
    int status = 0;
    // An unknown id is an error, not a false status. For a known one only values above zero count
    // as true; 0 and negative values give VARIANT_FALSE.
    if (!r->GetTSStatus(Ansi(bstrID).c_str(), &status)) return E_FAIL;
    *pVal = status > 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP COVSApp::GetTSAccountCount(BSTR bstrID, int* pnCount)
{
    CTSRegistry* r = OVSData().pTSRegistry;
    if (!r) return E_FAIL;
    if (!pnCount) return E_INVALIDARG;
    return r->GetTSAccountCount(Ansi(bstrID).c_str(), pnCount) ? S_OK : E_FAIL;
}

STDMETHODIMP COVSApp::GetTSAccountInfo(BSTR bstrID, int nIndex, VARIANT* pVal)
{
    CTSRegistry* r = OVSData().pTSRegistry;
    if (!r) return E_FAIL;
    if (!pVal) return E_INVALIDARG;
    OVS_ACCOUNTINFO info;
    if (!r->GetTSAccountInfo(Ansi(bstrID).c_str(), nIndex, &info)) return E_FAIL;
    return ComBytesToVariant(&info, sizeof(info), pVal);
}

STDMETHODIMP COVSApp::GetTSAccountHolding(BSTR bstrID, BSTR bstrAccID, short eType, BSTR* pVal)
{
    CTSRegistry* r = OVSData().pTSRegistry;
    if (!r) return E_FAIL;
    if (!pVal) return E_INVALIDARG;
    std::string text;
    if (!r->GetTSAccountHolding(Ansi(bstrID).c_str(), Ansi(bstrAccID).c_str(), eType, &text)) return E_FAIL;
    return ReturnText(text.c_str(), pVal);
}

STDMETHODIMP COVSApp::GetTSTDate(BSTR bstrID, int type, int* ptdate, int* pState, int* ptdateLast)
{
    CTSRegistry* r = OVSData().pTSRegistry;
    if (!r) return E_FAIL;
    if (!ptdate || !pState || !ptdateLast) return E_INVALIDARG;
    OVS_TDATE d;
    // The three outputs are written only after the lookup succeeds, so on failure the caller's
    // values stay as they were.
    if (!r->GetTSTDate(Ansi(bstrID).c_str(), type, &d)) return E_FAIL;
    *ptdate = d.tdate;
    *pState = d.state;
    *ptdateLast = d.tdateLast;
    return S_FALSE;
}

STDMETHODIMP COVSApp::SetAutoTradeFlag(int nAutoTradeFlag)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    // The flag is stored as decimal text in a login info field. The longest int, -2147483648,
    // needs 11 characters and a terminator, so 16 are enough.
    char text[16];
    snprintf(text, sizeof(text), "%d", nAutoTradeFlag);
    return p->SetLoginInfo(LIF_ClientInt1, text, "") ? S_OK : E_FAIL;
}

STDMETHODIMP COVSApp::GetAutoTradeFlag(int* pnAutoTradeFlag)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    if (!pnAutoTradeFlag) return E_INVALIDARG;
    char text[16] = {};
    if (!p->GetLoginInfo(LIF_ClientInt1, text, sizeof(text), "", TRUE)) return E_FAIL;
    text[sizeof(text) - 1] = 0;
    *pnAutoTradeFlag = atoi(text);
    return S_OK;
}

STDMETHODIMP COVSApp::SetAuth(short nType, BSTR bstrTypeData, BSTR bstrValue)
{
    CProxy* p = OVSData().pProxy;
    if (!p) return E_FAIL;
    // The proxy takes the value before the type data, the reverse of this method's own parameters;
    // swapping them would still compile.
    if (!p->SetLoginInfo(nType, Ansi(bstrValue).c_str(), Ansi(bstrTypeData).c_str())) {
        OvsLog()(4).Write("COVSApp::SetAuth Proxy SetLoginInfo Fail\n");
        return E_FAIL;
    }
    return S_OK;
}
