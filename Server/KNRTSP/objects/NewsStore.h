#pragma once
// The provider's registry of news objects: configuration, subscriptions, the request worker
// that pulls headline and content pages the objects ask for, and the poll timer that pulls
// the headline pages they still miss.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <msxml2.h>

#include "PeriodicThread.h"
#include "RTProxy.h"
#include "workers/QueueWorker.h"

class CFeedOwner;
class CNewsObject;
class CNewsItemConfig;
class CRequestQueue;
class CHttpPull;

class CNewsStore : public IQueueWorkerOwner, public IPeriodicOwner
{
public:
    explicit CNewsStore(CFeedOwner* owner);
    ~CNewsStore() override;

    // Reads the News element: folder (made under the data folder) and the first Item.
    int Load(IXMLDOMElement* news);
    // Request worker and poll timer; 1 when both run.
    int Start();
    void Stop();
    void RefreshCookie();

    // The object of the code, made when missing; null for a code that trims to nothing. Only
    // an object asked for on disk (a subscribed code) writes its file; one whose code cannot
    // be a file name has none and stays in memory. Making one may drop the least recently
    // used idle objects past the settings' bound: a caller that works on the object while
    // other threads may make objects holds it (CHold) instead.
    CNewsObject* FindItem(LPCTSTR code, BOOL onDisk = FALSE);
    // FindItem, and the object is held (not dropped) until Unhold.
    CNewsObject* Hold(LPCTSTR code, BOOL onDisk = FALSE);
    void Unhold(CNewsObject* news);
    // Drops the least recently used idle objects that nobody holds until at most keep idle
    // objects remain (an object with a file and unstored data is stored first). The number
    // dropped.
    int DropIdle(int keep);
    int GetIdleCount();

    // Holds the object of a code for the lifetime of this.
    class CHold
    {
    public:
        CHold(CNewsStore& store, LPCTSTR code, BOOL onDisk = FALSE)
            : m_store(store), m_pNews(store.Hold(code, onDisk)) {}
        ~CHold() { m_store.Unhold(m_pNews); }
        CNewsObject* Get() const { return m_pNews; }
        CNewsObject* operator->() const { return m_pNews; }
        explicit operator bool() const { return m_pNews != nullptr; }

    private:
        CHold(const CHold&) = delete;
        CHold& operator=(const CHold&) = delete;
        CNewsStore& m_store;
        CNewsObject* m_pNews;
    };
    // The object of the code when it exists.
    CNewsObject* Lookup(LPCTSTR code);
    int AddNews(LPCTSTR code);
    void RemoveNews(LPCTSTR code);
    int Queue(int kind, const CStringArray& params);
    int UpdateNews(LPCTSTR code);
    void Resubscribe();
    CString ListCodes();
    CString CodeName(LPCTSTR code) const;
    int ItemCall(LPCTSTR code, RTNewsInfo* info);

    // One poll: steps until one reports done. A step returns 1 when done.
    void Poll();
    int PollStep();

    CString GetFolder() const { return m_strFolder; }
    CNewsItemConfig* GetConfig() const { return m_pConfig; }
    // Takes a configuration built without a document (replaces the loaded one).
    void SetConfig(CNewsItemConfig* config);
    void SetFolder(LPCTSTR folder) { m_strFolder = folder; }
    int GetCount();
    // Drops the oldest files of the folder until their number and total size are within the
    // settings; the number dropped.
    int TrimFolder();
    BOOL IsPollNow() const { return m_bPollNow != 0; }
    int GetBurst() const { return m_nBurst; }
    CRequestQueue* GetRequestQueue() { return m_pQueue; }

    // IQueueWorkerOwner
    CRequestQueue* GetQueue() override { return m_pQueue; }
    int OnThreadStart() override;
    int Process(CObject* request) override;
    void OnThreadEnd() override;
    // IPeriodicOwner
    int OnTimerStart() override { return 0; }
    int OnTimerTick() override;
    void OnTimerEnd() override {}

protected:
    // Pulls one request and dispatches the reply: the dispatch result; -2 when no reply body
    // came back.
    virtual int PullAndDispatch(CHttpPull* client, int kind, const CStringArray& params);
    static CString MakeKey(LPCTSTR code);
    // The file of a code under the folder; empty when the code cannot be a file name.
    CString FilePath(const CString& name) const;
    CString JoinCodes(BOOL subscribedOnly);

private:
    CNewsStore(const CNewsStore&) = delete;
    CNewsStore& operator=(const CNewsStore&) = delete;

    // Calls fn on every news object; the caller holds m_lock where others may change the map.
    template <class Fn>
    void ForEachItem(Fn fn);
    CNewsObject* Find(LPCTSTR code, BOOL onDisk, BOOL hold);
    // Takes the object out of the registry and deletes it; the caller holds m_lock.
    void Drop(CNewsObject* news);

    CFeedOwner* m_pOwner;
    CString m_strFolder;
    CNewsItemConfig* m_pConfig;
    CMapStringToPtr m_items;        // 4-character key -> CNewsObject*
    CCriticalSection m_lock;
    ULONGLONG m_nUseClock;          // stamps of FindItem, under m_lock
    LONG m_bDropLogged;
    int m_nPollTicks;
    int m_nPageSize;
    int m_nTicks;
    volatile LONG m_nBurst;
    volatile LONG m_bPollNow;
    CRequestQueue* m_pQueue;
    CQueueWorker* m_pWorker;
    CHttpPull* m_pClient;
    CPeriodicThread* m_pTimer;
    CHttpPull* m_pTimerClient;
    CCriticalSection m_clientLock;
    CCriticalSection m_trimLock;
};
