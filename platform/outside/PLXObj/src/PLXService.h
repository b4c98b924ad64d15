#pragma once
// The verification service of the object: connection state, host and path, and the listeners
// told of every change (in-process callbacks and COM sinks of other processes).
#include <windows.h>

#include <PLXObjApi.h>

#include <string>
#include <vector>

struct IPLXNotify;

class CPLXService
{
public:
    static CPLXService& Instance();

    int Connect(const char* szHost, const char* szPath);
    void DisConnect();
    int IsConnected();
    std::string GetHost();
    std::string GetPath();

    // The user's unique AIDs (a known AID takes the new flag).
    int AddUniqueAID(const std::string& strAID, int nFlag);
    std::vector<std::pair<std::string, int>> GetUniqueAIDs();
    void ClearUniqueAIDs();

    int AddListener(PLXSTATEPROC pfn, void* pContext);
    // Sinks are kept in the Global Interface Table: a change may come from any thread.
    HRESULT AddSink(IPLXNotify* pSink, long* pCookie);
    HRESULT RemoveSink(long nCookie);
    void RemoveListener(int nCookie);
    // Drops every listener and sink and the state.
    void Reset();

private:
    CPLXService();
    CPLXService(const CPLXService&) = delete;
    CPLXService& operator=(const CPLXService&) = delete;

    struct Listener
    {
        int nCookie;
        PLXSTATEPROC pfn;   // null for a sink
        void* pContext;
        DWORD dwGit;        // sink's table cookie
    };
    void Notify(int nState);

    CRITICAL_SECTION m_cs;
    int m_nConnected = 0;
    std::string m_strHost;
    std::string m_strPath;
    int m_nNextCookie = 1;
    std::vector<Listener> m_listeners;
    std::vector<std::pair<std::string, int>> m_aids;
};
