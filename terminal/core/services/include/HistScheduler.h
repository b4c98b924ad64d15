// The history-data download scheduler: per exchange and symbol kind, groups of background
// history downloads, each run once a day inside its time window by a worker thread. The tree
// comes from /Configuration/HistData of the main configuration; the user's choices and the
// last completed runs are kept under HKLM (HistPolicy, HistSchTime, HistLastDuty).
#pragma once

#include <afxwin.h>
#include <afxcoll.h>
#include <ctime>
#include <functional>
#include <mutex>
#include <vector>

#include "WorkerThread.h"

struct IXMLDOMNode;

// Posted to the owner window: wParam the group, lParam 1 the total steps are known, 0 one
// more step done.
const UINT WM_HISTSCH_PROGRESS = 0x5A9;
// Posted to the owner window by the scheduler: wParam the group, lParam what to refresh
// (0 state, 1 next run and state).
const UINT WM_HISTSCH_UPDATEROW = 0x5AA;

// Group states.
enum { HISTSCH_RUNNING = 0, HISTSCH_SCHEDULED = 1, HISTSCH_DONE = 2, HISTSCH_OFF = 3, HISTSCH_QUEUED = 4 };

class CHistScheduler;
class CHistSchGroup;

// The local time of day of t as a clock number, hour x 100 + minute.
int HistClockOf(time_t t);

class CHistNode
{
public:
    CHistNode(int nID, int nID2, CHistNode* pParent);
    virtual ~CHistNode();
    CHistNode(const CHistNode&) = delete;
    CHistNode& operator=(const CHistNode&) = delete;

    CHistNode* FindChild(int nID) const;
    void AddChild(CHistNode* pChild);
    void DeleteChildren();
    // The children in ascending second ID (stable for equal keys).
    std::vector<CHistNode*> GetSortedChildren() const;
    // The children in the map's own order.
    std::vector<CHistNode*> GetChildren() const;
    const CMapWordToPtr& GetChildMap() const { return m_children; }

    CString m_strName;
    CString m_strExtra;
    int m_nID;
    int m_nID2;
    CHistNode* m_pParent;

private:
    CMapWordToPtr m_children;
};

class CHistExch : public CHistNode
{
public:
    CHistExch(int nID, int nPosition, CHistNode* pParent) : CHistNode(nID, nPosition, pParent) {}
    void AddWeekDays(const CString& strList);
    void AddHolidays(const CString& strList);
    // The local day of t is a holiday or an excluded weekday.
    BOOL IsSkippedDay(time_t t) const;

private:
    std::vector<BYTE> m_weekDays;   // 1 Sunday .. 7 Saturday
    std::vector<int> m_holidays;    // yyyymmdd
};

class CHistSymbol : public CHistNode
{
public:
    CHistSymbol(int nType, CHistNode* pParent) : CHistNode(nType, nType, pParent) {}
    CHistExch* GetExch() const { return static_cast<CHistExch*>(m_pParent); }
};

class CHistTA
{
public:
    CHistTA(int nID, CHistSchGroup* pGroup);
    // The frequency types written "%d" without separators.
    CString GetFreqText() const;
    // "%d,%d,%d,%d,%s": exchange, type, group, data kind, frequency text.
    CString GetRegistryEntry() const;
    void SetLastDuty(int nTime, BOOL bStore);

    int m_nID;
    std::vector<BYTE> m_freqTypes;
    CHistSchGroup* m_pGroup;
    CLockedFlag m_lastDuty;
};

class CHistWorker;
class CHistExeQueue;

class CHistSchGroup : public CHistNode
{
public:
    CHistSchGroup(int nID, CHistSymbol* pParent, CHistScheduler* pScheduler);
    ~CHistSchGroup() override;

    int GetState() const;
    BOOL IsRunningNow() const;
    int GetLastDuty() const;
    int GetNextStart() const { return m_nextStart.Get(); }
    int GetDuration() const { return m_duration.Get(); }
    int GetPolicy() const { return m_policy.Get(); }
    void Check(BOOL bActive);
    void AdvanceNextStart();
    BOOL StartWorker(CWnd* pOwner, BOOL bImmediate);
    void Cancel();
    // Deletes the worker (joined first); for the owner once it reported its end.
    void DeleteWorker();
    void SetScheduleTime(int nStart, int nDuration);
    void SetPolicy(int nPolicy);
    BOOL ParseTime(const char* pszText, int* pStart, int* pDuration) const;
    // "%d,%d,%d": exchange, type, group.
    CString GetRegistryEntry() const;
    CHistSymbol* GetSymbol() const { return static_cast<CHistSymbol*>(m_pParent); }
    CHistExch* GetExch() const;
    CHistWorker* GetWorker() const;
    BOOL IsQueued() const;
    CHistScheduler* GetScheduler() const { return m_pScheduler; }

    CPtrArray m_taList;   // CHistTA*
    int m_nDefault;
    int m_nConfStart;
    int m_nConfDuration;
    int m_nRow;
    int m_nTotal;
    int m_nDone;
    POSITION m_queuePos;
    CHistExeQueue* m_pQueue;

private:
    friend class CHistExeQueue;
    friend class CHistScheduler;
    CLockedFlag m_nextStart;
    CLockedFlag m_duration;
    CLockedFlag m_policy;
    CHistScheduler* m_pScheduler;
    mutable std::mutex m_workerLock;
    CHistWorker* m_pWorker;
};

class CHistExeQueue
{
public:
    explicit CHistExeQueue(CHistScheduler* pScheduler);
    BOOL Add(CHistSchGroup* pGroup);
    BOOL Remove(CHistSchGroup* pGroup);
    void RunNext();
    // The groups from the next to run (tail) to the last added (head).
    std::vector<CHistSchGroup*> GetOrder() const;
    BOOL Contains(const CHistSchGroup* pGroup) const;

private:
    CHistScheduler* m_pScheduler;
    CPtrList m_list;
    mutable std::recursive_mutex m_lock;
};

class CHistWorker : public CWorkerThread
{
public:
    CHistWorker(int nExch, int nType, const CString& strSubType, CHistSchGroup* pGroup);
    ~CHistWorker() override;
    BOOL Stop() override;
    void Run() override;

    CLockedFlag m_immediate;
    int m_nExch;
    int m_nType;
    CString m_strSubType;
    CHistSchGroup* m_pGroup;

private:
    BOOL Stopping() const { return m_stop.Get() != 0 || IsStopRequested(); }
    std::mutex m_objLock;
    void* m_hObject;
    CLockedFlag m_stop;
    HWND m_hOwnerWnd;
};

class CHistScheduler
{
public:
    CHistScheduler();
    ~CHistScheduler();
    CHistScheduler(const CHistScheduler&) = delete;
    CHistScheduler& operator=(const CHistScheduler&) = delete;

    // From the main configuration; a missing configuration gives an empty schedule and 1.
    BOOL Load();
    // From one document's root (tests and the reload); null root: empty schedule.
    BOOL LoadFrom(IXMLDOMNode* pRoot);
    BOOL StartThread();
    void StopThread();
    BOOL IsThreadRunning() const { return m_hThread != NULL; }
    const CMapWordToPtr& GetExchanges() const { return m_root.GetChildMap(); }
    CHistNode& GetRoot() { return m_root; }
    void Clear();
    // One pass of the thread: Check(1) of every group of every exchange not skipped today.
    void CheckAll(BOOL bActive);
    // The group is in the current tree (pointers from posted messages are checked here).
    BOOL IsGroup(const void* p) const;
    std::vector<CHistSchGroup*> GetGroups() const;
    // The owner's answer to WM_WORKER_ENDED (lParam the group): for a scheduled run the group
    // leaves the queue (the next one starts) and its next start advances; the worker is
    // deleted. FALSE, and nothing done, for a pointer that is not a group of the tree.
    BOOL OnWorkerEnded(void* pGroup, BOOL* pImmediate = NULL);

    // The schedule dialog: workers report to it, rows are refreshed through it. Null: the
    // dialog does not exist (nothing is queued).
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() const { return m_pOwner; }
    HWND GetOwnerHwnd() const;
    // Posts a row refresh to the owner.
    void RequestRowUpdate(CHistSchGroup* pGroup, int nWhat);
    CHistExeQueue& GetQueue() { return m_queue; }
    // Held by the thread's passes; the owner holds it while it deletes a worker.
    std::recursive_mutex& GetLock() const { return m_treeLock; }

    // Milliseconds between two passes (5000).
    void SetTickInterval(DWORD dwMilliseconds) { m_dwTick = dwMilliseconds; }
    // The clock the schedule reads (time() when not set); for tests.
    static void SetClock(std::function<time_t()> clock);
    static time_t Now();

private:
    static unsigned __stdcall ThreadProc(void* pParam);
    void ThreadLoop();

    CHistExeQueue m_queue;
    HANDLE m_hEvent;
    HANDLE m_hThread;
    CHistNode m_root;
    CWnd* m_pOwner;
    DWORD m_dwTick;
    mutable std::recursive_mutex m_treeLock;
};
