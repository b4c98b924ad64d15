/*
 * Gives a client window the same connection calls whether the object runs in this process or in
 * another. PLXProxyInit picks the route: in process it registers a callback with the service,
 * otherwise it creates the COM object and adds a sink to it. After that g_app decides: empty means
 * the service functions, set means the COM object. State changes from both routes end as messages
 * posted to the window. The globals have no lock of their own, so the calls rely on staying on one
 * thread.
 */
#include "PLXProxyApi.h"

#include <PLXObj.h>
#include <PLXObjApi.h>
#include <ovkcom.h>

#include <string>

namespace {

// Receives the object's state changes from another process and hands them to the window.
class CPLXSink : public CComObjectRoot, public IPLXNotify
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IPLXNotify>(this, riid, ppv);
    }
    void SetWindow(HWND hWnd) { m_hWnd = hWnd; }
    STDMETHOD(OnConnState)(long lState) override;

private:
    HWND m_hWnd = NULL;
};

HWND g_hWnd = NULL;
bool g_bInit = false;
std::string g_strAppName;
int g_nListener = 0;                // in-process listener cookie
CComRef<IPLXApp> g_app;             // out-of-process object
CComObject<CPLXSink>* g_pSink = NULL;
long g_lSinkCookie = 0;
std::string g_strHost;
std::string g_strPath;

void PostState(HWND hWnd, int nState)
{
    // Posting does not wait for the window, so a busy client does not hold up the thread that
    // reports the change.
    if (hWnd != NULL && ::IsWindow(hWnd))
        ::PostMessageA(hWnd, PLX_NOTIFY_MESSAGE, PLXN_CONNSTATE, nState);
}

STDMETHODIMP CPLXSink::OnConnState(long lState)
{
    PostState(m_hWnd, (int)lState);
    return S_OK;
}

void CALLBACK OnServiceState(void* pContext, int nState)
{
    PostState((HWND)pContext, nState);
}

// The object by ProgID in the program that serves it, with this client's sink added.
bool ConnectObject(HWND hWnd, const char* szProgID)
{
    CLSID clsid;
    std::wstring strProgID = ComAnsiToWide(szProgID);
    if (FAILED(::CLSIDFromProgID(strProgID.c_str(), &clsid)))
        return false;
    CComRef<IPLXApp> app;
    if (FAILED(::CoCreateInstance(clsid, NULL, CLSCTX_LOCAL_SERVER, IID_IPLXApp, app.ReceiveVoid())))
        return false;
    CComObject<CPLXSink>* pSink = NULL;
    if (FAILED(CComObject<CPLXSink>::CreateInstance(&pSink)))
        return false;
    // This reference becomes g_pSink's and is given back in PLXProxyFini, or below when AddNotify
    // fails.
    pSink->AddRef();
    // Set before AddNotify, so a change reported as soon as the sink is added already has its
    // window.
    pSink->SetWindow(hWnd);
    long lCookie = 0;
    if (FAILED(app->AddNotify(pSink, &lCookie)))
    {
        pSink->Release();
        return false;
    }
    // The globals are set only after every step has succeeded, so a failure above leaves none of
    // them half filled.
    g_app = app;
    g_pSink = pSink;
    g_lSinkCookie = lCookie;
    return true;
}

} // namespace

int PLXProxyInit(HWND hWnd, int nInProc, const char* szAppName, const char* szProgID)
{
    if (hWnd == NULL || !::IsWindow(hWnd) || szProgID == NULL || *szProgID == 0)
        return 0;
    // A second init replaces the first client. Bad arguments are turned away above and leave that
    // client running, but a failure below leaves no client at all.
    PLXProxyFini();
    if (nInProc)
    {
        g_nListener = PLXServiceAddListener(&OnServiceState, hWnd);
        if (g_nListener == 0)
            return 0;
    }
    else if (!ConnectObject(hWnd, szProgID))
    {
        return 0;
    }
    g_hWnd = hWnd;
    g_strAppName = szAppName != NULL ? szAppName : "";
    g_bInit = true;
    return 1;
}

void PLXProxyFini()
{
    if (g_nListener != 0)
        PLXServiceRemoveListener(g_nListener);
    g_nListener = 0;
    if (g_app)
    {
        // Needs both the object and the cookie, so it runs before either is cleared.
        g_app->RemoveNotify(g_lSinkCookie);
        g_app.Release();
    }
    g_lSinkCookie = 0;
    if (g_pSink != NULL)
    {
        // The other process may still hold a reference to the sink; without a window its late
        // calls post nothing.
        g_pSink->SetWindow(NULL);
        g_pSink->Release();
        g_pSink = NULL;
    }
    g_hWnd = NULL;
    g_bInit = false;
}

int PLXConnect(const char* szHost, const char* szPath)
{
    if (!g_bInit || szHost == NULL || *szHost == 0)
        return 0;
    if (!g_app)
        return PLXServiceConnect(szHost, szPath);
    CBstr bstrHost = CBstr::FromAnsi(szHost);
    CBstr bstrPath = CBstr::FromAnsi(szPath != NULL ? szPath : "");
    long lResult = 0;
    if (FAILED(g_app->Connect(bstrHost, bstrPath, &lResult)))
        return 0;
    return lResult != 0 ? 1 : 0;
}

void PLXDisConnect()
{
    if (!g_bInit)
        return;
    if (!g_app)
        PLXServiceDisConnect();
    else
        g_app->DisConnect();
}

int PLXUniqueAID(const BYTE* pRecord)
{
    if (!g_bInit || g_app || pRecord == NULL)
        return 0;
    return PLXServiceUniqueAID(pRecord);
}

int PLXIsConnected()
{
    if (!g_bInit)
        return 0;
    if (!g_app)
        return PLXServiceIsConnected();
    long lConnected = 0;
    if (FAILED(g_app->IsConnected(&lConnected)))
        return 0;
    return lConnected != 0 ? 1 : 0;
}

const char* PLXGetServerHost()
{
    if (g_app)
    {
        CBstr bstr;
        // When the call fails, the last text fetched is returned. The text also outlives
        // PLXProxyFini, which does not clear it.
        if (SUCCEEDED(g_app->GetServerHost(bstr.Receive())))
            g_strHost = bstr.ToAnsi();
    }
    else if (g_bInit)
    {
        char szHost[1024];
        PLXServiceGetServer(szHost, sizeof(szHost), NULL, 0);
        g_strHost = szHost;
    }
    return g_strHost.c_str();
}

const char* PLXGetServerPath()
{
    if (g_app)
    {
        CBstr bstr;
        if (SUCCEEDED(g_app->GetServerPath(bstr.Receive())))
            g_strPath = bstr.ToAnsi();
    }
    else if (g_bInit)
    {
        char szPath[1024];
        PLXServiceGetServer(NULL, 0, szPath, sizeof(szPath));
        g_strPath = szPath;
    }
    return g_strPath.c_str();
}

namespace {

// The reply is posted with wParam 0, the same value as PLXN_CONNSTATE, so the window has to look
// at lParam: 0 or 1 is a state, 0x1000 or more a handle. A caller on the window's thread has
// *pHandle before the message is dispatched.
int StartQuery(PLXParamQueryTDF* pParam, unsigned long* pHandle, int nAsync)
{
    if (!g_bInit || g_app || pParam == NULL || pHandle == NULL || g_hWnd == NULL)
        return 0;
    unsigned long nQuery = 0;
    if (!PLXQueryStart(pParam, nAsync, &nQuery))
        return 0;
    *pHandle = nQuery;
    ::PostMessageA(g_hWnd, PLX_NOTIFY_MESSAGE, 0, (LPARAM)nQuery);
    return 1;
}

} // namespace

int PLXQueryTDF(PLXParamQueryTDF* pParam, unsigned long* pHandle)
{
    return StartQuery(pParam, pHandle, 0);
}

int PLXAsyncQueryTDF(PLXParamQueryTDF* pParam, unsigned long* pHandle)
{
    return StartQuery(pParam, pHandle, 1);
}

int PLXGetInterfaceQueryTDF(unsigned long hQuery, IPLXTDF** ppResult)
{
    return hQuery != 0 ? PLXQueryGetResult(hQuery, ppResult) : 0;
}

int PLXGetInterfaceAsyncQueryTDF(unsigned long hQuery, IPLXTDF** ppResult)
{
    return hQuery != 0 ? PLXQueryGetResult(hQuery, ppResult) : 0;
}

void PLXRelease(unsigned long hQuery)
{
    // Serves both kinds of handle: the checks are tried first, and only a handle that no check has
    // goes on to the queries.
    if (hQuery != 0 && !PLXVerifyRelease(hQuery))
        PLXQueryRelease(hQuery);
}

int PLXProxyIsInProc()
{
    return g_bInit && !g_app && g_hWnd != NULL;
}

HWND PLXProxyGetWindow()
{
    return g_hWnd;
}

void PLXCancel(unsigned long hQuery)
{
    // Unlike PLXRelease, this does not look among the checks.
    if (hQuery != 0)
        PLXQueryRelease(hQuery);
}
