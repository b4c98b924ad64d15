#pragma once
// The service's clients: sinks of every client (called directly in-process, through the
// Global Interface Table otherwise), their application registration, message routing
// between applications and the fan-out of the service's events.
#include "BusyLock.h"
#include "OVSTypes.h"
#include "OVSObj.h"

#include <map>
#include <string>
#include <vector>

class CNotifyMgr
{
public:
    // Cookies are ids of the manager (never 0 or -1); -1 is a refused registration.
    enum { InvalidCookie = -1 };

    CNotifyMgr();
    ~CNotifyMgr();
    CNotifyMgr(const CNotifyMgr&) = delete;
    CNotifyMgr& operator=(const CNotifyMgr&) = delete;

    bool Init();

    // owner: id of the client object that adds the sink; only that owner may remove,
    // register or speak for the cookie.
    LONG AddNotify(IOVSNotify* sink, bool inProc, LONG owner);
    bool RemoveNotify(LONG cookie, bool inProc, LONG owner);
    // Removes every sink of an owner (a client object going away).
    void RemoveOwner(LONG owner);
    bool Register(LONG cookie, const char* appId, LONG id, bool inProc, LONG owner);
    LONG GetAppCount(const char* appId);
    LONG GetNewID(const char* appId);
    bool OVSCall(LONG cookie, const char* appId, LONG id, LONG msgType, const char* param,
                 bool inProc, LONG owner);
    LONG NotifyCallCheck();

    bool OnOVSStatus(LONG status);
    bool OnTSLoginStatus(const char* tsId, int status);
    bool OnTSAccHoldingChange(const char* tsId, const char* accId, OvsAccType type);
    bool OnTSTDateChange(const char* tsId, TDateType type, const OVS_TDATE* date);

private:
    struct CEntry
    {
        LONG cookie = 0;
        LONG owner = 0;
        IOVSNotify* direct = nullptr; // in-process sink (one reference held)
        DWORD git = 0;                // out-of-process sink, Global Interface Table cookie
        std::string appId;
        LONG id = 0;
    };
    typedef std::map<LONG, CEntry*> CTable;

    LONG NewCookie();
    static std::string Describe(const CEntry* e);
    CTable& TableOf(bool inProc) { return inProc ? m_inProc : m_outProc; }
    static void FreeEntry(CEntry* e);
    bool OwnedBy(LONG cookie, bool inProc, LONG owner);

    // Calls fn(sink, entry) for out-of-process sinks (when outProc), then in-process ones
    // (when inProc). fn returns false to stop. False when a fault was caught.
    template <class Fn>
    bool FanOut(bool outProc, bool inProc, const char* failText, Fn fn);

    CBusyLock m_lock;
    CTable m_inProc;
    CTable m_outProc;
    volatile LONG m_nextCookie = 0;
    bool m_started = false;
};
