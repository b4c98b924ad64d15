/*
 * Keeps one connection state for the process and tells registered listeners when it changes.
 * Nothing here opens a connection: Connect stores host and path, sets the flag and passes 1 to
 * Notify, while DisConnect clears the flag and passes 0. Callbacks and COM sinks share one list
 * and one cookie counter, told apart by whether pfn is null. One critical section guards the
 * members and is let go before a listener is called.
 */
#include "PLXService.h"

#include "PLXObj.h"
#include "ovkcom.h"

namespace {

class CLock
{
public:
    explicit CLock(CRITICAL_SECTION* cs) : m_cs(cs) { ::EnterCriticalSection(m_cs); }
    ~CLock() { ::LeaveCriticalSection(m_cs); }

private:
    CRITICAL_SECTION* m_cs;
};

// A sink whose process is gone answers with one of these: it is dropped.
bool SinkIsGone(HRESULT hr)
{
    return hr == RPC_E_DISCONNECTED || hr == RPC_E_SERVER_DIED || hr == RPC_E_SERVER_DIED_DNE ||
           hr == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE) || hr == CO_E_OBJNOTCONNECTED;
}

} // namespace

CPLXService& CPLXService::Instance()
{
    static CPLXService service;
    return service;
}

CPLXService::CPLXService()
{
    ::InitializeCriticalSection(&m_cs);
}

int CPLXService::Connect(const char* szHost, const char* szPath)
{
    if (szHost == NULL || *szHost == 0)
        return 0;
    {
        CLock lock(&m_cs);
        m_strHost = szHost;
        m_strPath = szPath != NULL ? szPath : "";
        m_nConnected = 1;
    }
    Notify(1);
    return 1;
}

void CPLXService::DisConnect()
{
    {
        CLock lock(&m_cs);
        // A repeated DisConnect tells nobody, whereas a repeated Connect takes the new host and
        // path and notifies 1 again.
        if (!m_nConnected)
            return;
        m_nConnected = 0;
    }
    Notify(0);
}

int CPLXService::AddUniqueAID(const std::string& strAID, int nFlag)
{
    if (strAID.empty())
        return 0;
    CLock lock(&m_cs);
    for (auto& aid : m_aids)
    {
        if (aid.first == strAID)
        {
            aid.second = nFlag;
            return 1;
        }
    }
    m_aids.emplace_back(strAID, nFlag);
    return 1;
}

std::vector<std::pair<std::string, int>> CPLXService::GetUniqueAIDs()
{
    CLock lock(&m_cs);
    return m_aids;
}

void CPLXService::ClearUniqueAIDs()
{
    CLock lock(&m_cs);
    m_aids.clear();
}

int CPLXService::IsConnected()
{
    CLock lock(&m_cs);
    return m_nConnected;
}

std::string CPLXService::GetHost()
{
    CLock lock(&m_cs);
    return m_strHost;
}

std::string CPLXService::GetPath()
{
    CLock lock(&m_cs);
    return m_strPath;
}

int CPLXService::AddListener(PLXSTATEPROC pfn, void* pContext)
{
    if (pfn == NULL)
        return 0;
    CLock lock(&m_cs);
    // Cookies start at 1, which leaves 0 free to mean failure. The counter is shared with AddSink:
    // a callback added first gets 1, a sink added next gets 2.
    int nCookie = m_nNextCookie++;
    m_listeners.push_back(Listener{nCookie, pfn, pContext, 0});
    return nCookie;
}

HRESULT CPLXService::AddSink(IPLXNotify* pSink, long* pCookie)
{
    if (pCookie == NULL)
        return E_POINTER;
    *pCookie = 0;
    if (pSink == NULL)
        return E_INVALIDARG;
    DWORD dwGit = 0;
    HRESULT hr = ComGitRegister(pSink, IID_IPLXNotify, &dwGit);
    if (FAILED(hr))
        return hr;
    CLock lock(&m_cs);
    int nCookie = m_nNextCookie++;
    m_listeners.push_back(Listener{nCookie, NULL, NULL, dwGit});
    *pCookie = nCookie;
    return S_OK;
}

HRESULT CPLXService::RemoveSink(long nCookie)
{
    DWORD dwGit = 0;
    {
        CLock lock(&m_cs);
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
        {
            // A callback's cookie does not match here, as it has no table entry to revoke;
            // RemoveListener makes the opposite test.
            if (it->nCookie == nCookie && it->pfn == NULL)
            {
                dwGit = it->dwGit;
                m_listeners.erase(it);
                break;
            }
        }
    }
    if (dwGit == 0)
        return E_INVALIDARG;
    ComGitRevoke(dwGit);
    return S_OK;
}

void CPLXService::RemoveListener(int nCookie)
{
    CLock lock(&m_cs);
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
    {
        if (it->nCookie == nCookie && it->pfn != NULL)
        {
            m_listeners.erase(it);
            return;
        }
    }
}

void CPLXService::Reset()
{
    std::vector<Listener> listeners;
    {
        CLock lock(&m_cs);
        // The swap empties the list under the lock and leaves the revoking for after it.
        // m_nNextCookie is not set back, so a cookie from before the reset matches no later
        // listener.
        listeners.swap(m_listeners);
        m_nConnected = 0;
        m_strHost.clear();
        m_strPath.clear();
        m_aids.clear();
    }
    for (const Listener& l : listeners)
    {
        if (l.pfn == NULL)
            ComGitRevoke(l.dwGit);
    }
}

// Called without the lock: a sink call crosses to another process and may call back in.
void CPLXService::Notify(int nState)
{
    // The loops need a copy because RemoveSink below erases from m_listeners, and a callback may
    // change the list too.
    std::vector<Listener> listeners;
    {
        CLock lock(&m_cs);
        listeners = m_listeners;
    }
    // A sink is reached from any thread: one that has not joined COM joins the
    // multithreaded apartment for the calls.
    bool bUninit = false;
    for (const Listener& l : listeners)
    {
        if (l.pfn == NULL)
        {
            HRESULT hr = ::CoInitializeEx(NULL, COINIT_MULTITHREADED);
            // S_FALSE, for a thread already in this apartment, succeeds as well and must be
            // balanced. A single-threaded apartment gives RPC_E_CHANGED_MODE: the calls go ahead
            // and no CoUninitialize is owed.
            bUninit = SUCCEEDED(hr);
            break;
        }
    }
    for (const Listener& l : listeners)
    {
        if (l.pfn != NULL)
        {
            l.pfn(l.pContext, nState);
            continue;
        }
        CComRef<IPLXNotify> sink;
        HRESULT hr = ComGitGet(l.dwGit, IID_IPLXNotify, sink.ReceiveVoid());
        if (SUCCEEDED(hr))
            hr = sink->OnConnState(nState);
        // hr comes from the table lookup or from the call itself; on other failures the sink stays
        // for the next change.
        if (SinkIsGone(hr))
            RemoveSink(l.nCookie);
    }
    if (bUninit)
        ::CoUninitialize();
}
