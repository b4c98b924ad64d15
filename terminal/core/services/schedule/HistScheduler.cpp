// History-data download scheduler.
#include "HistScheduler.h"

#include <process.h>
#include <msxml2.h>

#include <KNObjApi.h>
#include <OVLog.h>

#include "AppFolders.h"
#include "AppGlobals.h"
#include "RegistryMgr.h"
#include "ServiceHost.h"
#include "XmlDoc.h"

namespace {

// Decides when groups of history data are downloaded and runs the scheduled downloads one at a
// time in the background. LoadFrom builds a tree of exchanges, symbols and groups from XML and
// registry values, and a timer thread calls Check on the groups. A group whose time window is open
// joins the queue; the oldest entry gets a worker thread, which posts progress and its end to the
// owner window. OnWorkerEnded then frees the worker, moves the group to a later day and lets the
// queue go on. Worker threads take neither the tree lock nor the queue lock, so they can be joined
// under them.
const int kDay = 86400;

// Guards g_clock, which SetClock may replace while the scheduler thread or a worker is reading the
// time.
std::mutex g_clockLock;
std::function<time_t()> g_clock;

// Packs the local calendar day into one integer, so that 5 March 2026 becomes 20260305 and two
// times can be tested for the same day with ==. A time that cannot be converted gives 0.
int LocalDate(time_t t)
{
    struct tm tmv = {};
    const __time64_t t64 = t;
    if (_localtime64_s(&tmv, &t64) != 0)
        return 0;
    return (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
}

// Today's local date at hh:mm:00 (time of day from "hh:mm").
time_t TodayAt(time_t now, const CString& strTime)
{
    struct tm tmv = {};
    const __time64_t t64 = now;
    _localtime64_s(&tmv, &t64);
    CString s = strTime;
    s.Trim();
    // The text is read at fixed positions, so hours need two digits: "09:30" gives 9 and 30, and
    // "14" gives 14:00.
    tmv.tm_hour = atoi(s.Left(2));
    tmv.tm_min = s.GetLength() >= 5 ? atoi(s.Mid(3, 2)) : 0;
    tmv.tm_sec = 0;
    // With -1 _mktime64 works out itself whether daylight saving time applies at the new time of
    // day, instead of reusing the flag that belonged to now.
    tmv.tm_isdst = -1;
    return (time_t)_mktime64(&tmv);
}

CString FormatLocal(time_t t, const char* pszFormat)
{
    struct tm tmv = {};
    const __time64_t t64 = t;
    if (_localtime64_s(&tmv, &t64) != 0)
        return CString();
    char buffer[64] = {};
    strftime(buffer, sizeof(buffer), pszFormat, &tmv);
    return buffer;
}

void SplitList(const CString& strList, std::vector<CString>& parts)
{
    int pos = 0;
    for (;;) {
        CString token = strList.Tokenize(",", pos);
        // Tokenize sets pos to -1 once no token is left, so the test follows the call and the last
        // token is still taken. Empty entries drop out: "1, 7,," gives "1" and "7".
        if (pos < 0)
            break;
        token.Trim();
        if (!token.IsEmpty())
            parts.push_back(token);
    }
}

BOOL ReadRegDword(LPCTSTR pszSection, LPCTSTR pszEntry, DWORD& value)
{
    // Opened with KEY_READ, so reading does not ask for the write access to HKEY_LOCAL_MACHINE
    // that the two write helpers need.
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
    return reg.GetProfileDword(pszSection, pszEntry, &value);
}

CString ReadRegString(LPCTSTR pszSection, LPCTSTR pszEntry)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
    return reg.GetProfileString(pszSection, pszEntry, "");
}

void WriteRegDword(LPCTSTR pszSection, LPCTSTR pszEntry, DWORD value)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    reg.WriteProfileDword(pszSection, pszEntry, value);
}

void WriteRegString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszValue)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    reg.WriteProfileString(pszSection, pszEntry, pszValue);
}

} // namespace

// Gives the local time of day as hour times 100 plus minutes, so 09:05 becomes 905 and 23:30
// becomes 2330. The values compare in time order but cannot be subtracted to get minutes.
int HistClockOf(time_t t)
{
    struct tm tmv = {};
    const __time64_t t64 = t;
    if (_localtime64_s(&tmv, &t64) != 0)
        return 0;
    return tmv.tm_hour * 100 + tmv.tm_min;
}

// ---- nodes

CHistNode::CHistNode(int nID, int nID2, CHistNode* pParent)
    : m_nID(nID), m_nID2(nID2), m_pParent(pParent), m_children(10)
{
}

CHistNode::~CHistNode()
{
    DeleteChildren();
}

// The map's key is a WORD, so lookups and inserts both use the low 16 bits of the ID; IDs that
// differ only above them meet in the same slot.
CHistNode* CHistNode::FindChild(int nID) const
{
    void* p = NULL;
    return m_children.Lookup((WORD)nID, p) ? static_cast<CHistNode*>(p) : NULL;
}

// The parent owns the child from here on and deletes it in DeleteChildren. SetAt overwrites an
// entry with the same key without deleting the old node, which is why LoadFrom calls FindChild
// first.
void CHistNode::AddChild(CHistNode* pChild)
{
    m_children.SetAt((WORD)pChild->m_nID, pChild);
}

void CHistNode::DeleteChildren()
{
    // The pointers are copied out and the map emptied before the deletes, so a lookup made during
    // a child's destructor does not find a node that is already gone.
    std::vector<CHistNode*> children = GetChildren();
    m_children.RemoveAll();
    for (CHistNode* p : children)
        delete p;
}

std::vector<CHistNode*> CHistNode::GetChildren() const
{
    std::vector<CHistNode*> out;
    POSITION pos = m_children.GetStartPosition();
    while (pos != NULL) {
        WORD key = 0;
        void* p = NULL;
        m_children.GetNextAssoc(pos, key, p);
        out.push_back(static_cast<CHistNode*>(p));
    }
    return out;
}

std::vector<CHistNode*> CHistNode::GetSortedChildren() const
{
    // The map enumerates in hash order, which means nothing to a reader, so the children are put
    // in ascending m_nID2 order here.
    std::vector<CHistNode*> out = GetChildren();
    // Insertion sort: stable for equal keys.
    for (size_t i = 1; i < out.size(); ++i) {
        CHistNode* p = out[i];
        size_t j = i;
        while (j > 0 && out[j - 1]->m_nID2 > p->m_nID2) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = p;
    }
    return out;
}

// Adds to the days already held, so a second element for the same exchange extends the list. Days
// count from 1 for Sunday to 7 for Saturday: "1,7" excludes the weekend. Text that is no number
// becomes 0, which matches no day.
void CHistExch::AddWeekDays(const CString& strList)
{
    std::vector<CString> parts;
    SplitList(strList, parts);
    for (const CString& s : parts)
        m_weekDays.push_back((BYTE)atoi(s));
}

void CHistExch::AddHolidays(const CString& strList)
{
    std::vector<CString> parts;
    SplitList(strList, parts);
    for (const CString& s : parts) {
        // An entry needs eight digits, year, month and day; a shorter one is dropped, and text
        // after the eighth character is ignored.
        if (s.GetLength() < 8)
            continue;
        const int y = atoi(s.Left(4)), m = atoi(s.Mid(4, 2)), d = atoi(s.Mid(6, 2));
        m_holidays.push_back(y * 10000 + m * 100 + d);
    }
}

BOOL CHistExch::IsSkippedDay(time_t t) const
{
    struct tm tmv = {};
    const __time64_t t64 = t;
    if (_localtime64_s(&tmv, &t64) != 0)
        return FALSE;
    // tm_wday starts at 0 for Sunday while the configured list starts at 1, hence the shift.
    const BYTE weekDay = (BYTE)(tmv.tm_wday + 1);
    for (BYTE w : m_weekDays)
        if (w == weekDay)
            return TRUE;
    const int date = (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
    for (int h : m_holidays)
        if (h == date)
            return TRUE;
    return FALSE;
}

// ---- data kinds

CHistTA::CHistTA(int nID, CHistSchGroup* pGroup) : m_nID(nID), m_pGroup(pGroup)
{
    // -1 marks a kind that has not run yet; GetLastDuty relies on it.
    m_lastDuty.Set(-1);
}

// Joins the frequency numbers without a separator, so 1 and 5 give "15". The text is part of the
// registry name, so changing the list or its order makes the stored last run unreachable.
CString CHistTA::GetFreqText() const
{
    CString s;
    for (BYTE f : m_freqTypes) {
        CString one;
        one.Format("%d", f);
        s += one;
    }
    return s;
}

// Extends the group's name with this kind: exchange 1, symbol 2, group 3, kind 4 and frequencies 1
// and 5 give "1,2,3,4,15". m_freqTypes must be filled before this is called.
CString CHistTA::GetRegistryEntry() const
{
    CString s;
    s.Format("%s,%d,%s", (LPCTSTR)m_pGroup->GetRegistryEntry(), m_nID, (LPCTSTR)GetFreqText());
    return s;
}

// bStore is FALSE while loading, where the value has just come from the registry and need not be
// written back.
void CHistTA::SetLastDuty(int nTime, BOOL bStore)
{
    m_lastDuty.Set(nTime);
    if (bStore)
        WriteRegDword("HistLastDuty", GetRegistryEntry(), (DWORD)nTime);
}

// ---- groups

CHistSchGroup::CHistSchGroup(int nID, CHistSymbol* pParent, CHistScheduler* pScheduler)
    : CHistNode(nID, nID, pParent), m_nDefault(0), m_nConfStart(-1), m_nConfDuration(0), m_nRow(-1), m_nTotal(0),
      m_nDone(0), m_queuePos(NULL), m_pQueue(NULL), m_pScheduler(pScheduler), m_pWorker(NULL)
{
    m_nextStart.Set(-1);
}

CHistSchGroup::~CHistSchGroup()
{
    // Leaving the queue comes first, so the list keeps no pointer to a dying group. The worker
    // must then be gone before the kinds are deleted, because its thread reads m_taList.
    if (m_pQueue != NULL)
        m_pQueue->Remove(this);
    Cancel();
    DeleteWorker();
    for (INT_PTR i = 0; i < m_taList.GetSize(); ++i)
        delete static_cast<CHistTA*>(m_taList[i]);
    m_taList.RemoveAll();
}

CHistExch* CHistSchGroup::GetExch() const
{
    CHistSymbol* pSymbol = GetSymbol();
    return pSymbol != NULL ? pSymbol->GetExch() : NULL;
}

CString CHistSchGroup::GetRegistryEntry() const
{
    CString s;
    const CHistSymbol* pSymbol = GetSymbol();
    const CHistExch* pExch = GetExch();
    s.Format("%d,%d,%d", pExch ? pExch->m_nID : 0, pSymbol ? pSymbol->m_nID : 0, m_nID);
    return s;
}

CHistWorker* CHistSchGroup::GetWorker() const
{
    std::lock_guard<std::mutex> guard(m_workerLock);
    return m_pWorker;
}

BOOL CHistSchGroup::IsQueued() const
{
    return m_pScheduler != NULL && m_pScheduler->GetQueue().Contains(this);
}

BOOL CHistSchGroup::IsRunningNow() const
{
    // Reports a run started with the immediate flag; scheduled runs show up in GetState as
    // HISTSCH_RUNNING instead.
    std::lock_guard<std::mutex> guard(m_workerLock);
    return m_pWorker != NULL && m_pWorker->m_immediate.Get() != 0;
}

int CHistSchGroup::GetLastDuty() const
{
    if (m_taList.GetSize() == 0)
        return -1;
    int latest = -1;
    for (INT_PTR i = 0; i < m_taList.GetSize(); ++i) {
        const int t = static_cast<CHistTA*>(m_taList[i])->m_lastDuty.Get();
        // One kind without a run makes the whole group count as not run, so a newly configured
        // kind is not hidden by the times of the others.
        if (t == -1)
            return -1;
        if (t > latest)
            latest = t;
    }
    return latest;
}

// The order of the tests sets the priority. A running group is still in the queue, so the worker
// is checked before the queue, and both come before the policy, because a group can be switched
// off while it is still active.
int CHistSchGroup::GetState() const
{
    {
        std::lock_guard<std::mutex> guard(m_workerLock);
        if (m_pWorker != NULL && m_pWorker->m_immediate.Get() == 0)
            return HISTSCH_RUNNING;
    }
    if (IsQueued())
        return HISTSCH_QUEUED;
    if (m_policy.Get() == 0)
        return HISTSCH_OFF;
    const int last = GetLastDuty();
    const time_t now = CHistScheduler::Now();
    // The next start must also lie on today: after AdvanceNextStart has moved it to a later day,
    // the group shows as scheduled again although it ran today.
    if (last != -1 && LocalDate(last) == LocalDate(now) && LocalDate(last) == LocalDate(GetNextStart()))
        return HISTSCH_DONE;
    return HISTSCH_SCHEDULED;
}

void CHistSchGroup::AdvanceNextStart()
{
    const CHistExch* pExch = GetExch();
    time_t t = GetNextStart();
    // Moves at least one day even when the present start is a valid day, then goes on over
    // excluded ones. With Saturday and Sunday excluded, a Friday 14:00 start becomes Monday 14:00.
    do {
        t += kDay;
    } while (pExch != NULL && pExch->IsSkippedDay(t));
    m_nextStart.Set((int)t);
}

BOOL CHistSchGroup::ParseTime(const char* pszText, int* pStart, int* pDuration) const
{
    if (pszText == NULL || pStart == NULL || pDuration == NULL)
        return FALSE;
    const CString text(pszText);
    const int dash = text.Find('-');
    // Rejects a missing dash and an empty side, such as "-15:00" or "14:00-". The output values
    // are written only on success, so a caller's earlier values survive a refusal.
    if (dash <= 0 || dash >= text.GetLength() - 1)
        return FALSE;
    const time_t now = CHistScheduler::Now();
    time_t begin = TodayAt(now, text.Left(dash));
    time_t end = TodayAt(now, text.Mid(dash + 1));
    // An end before the begin means that the window crosses midnight: "23:00-01:30" first gives an
    // end 77400 seconds too early, and one day more makes the duration 9000 seconds.
    if (end < begin)
        end += kDay;
    const int duration = (int)(end - begin);
    const CHistExch* pExch = GetExch();
    if (pExch != NULL) {
        // A year of days at most: a schedule whose every day is excluded keeps the last one.
        for (int i = 0; i < 366; ++i) {
            // Stops at the first permitted day whose window has not ended. At 16:00, "14:00-15:00"
            // moves to tomorrow, while "14:00-17:00" keeps today's start, already in the past, so
            // the group can still run.
            if (!pExch->IsSkippedDay(begin) && begin + duration >= now)
                break;
            begin += kDay;
        }
    }
    *pStart = (int)begin;
    *pDuration = duration;
    return TRUE;
}

void CHistSchGroup::SetScheduleTime(int nStart, int nDuration)
{
    m_nextStart.Set(nStart);
    m_duration.Set(nDuration);
    CString value;
    // Stored in the "HH:MM-HH:MM" form that ParseTime reads back on the next load; the day is not
    // kept, since ParseTime works it out again.
    value.Format("%s-%s", (LPCTSTR)FormatLocal(nStart, "%H:%M"), (LPCTSTR)FormatLocal(nStart + nDuration, "%H:%M"));
    WriteRegString("HistSchTime", GetRegistryEntry(), value);
}

void CHistSchGroup::SetPolicy(int nPolicy)
{
    m_policy.Set(nPolicy);
    WriteRegDword("HistPolicy", GetRegistryEntry(), (DWORD)nPolicy);
}

void CHistSchGroup::Check(BOOL bActive)
{
    const time_t now = CHistScheduler::Now();
    const time_t start = GetNextStart();
    const time_t end = start + GetDuration();
    // Both ends belong to the window, so with a start of 14:00:00 and a duration of 3600 the group
    // may still be queued at exactly 15:00:00.
    const BOOL bOpen = start <= now && now <= end;
    CHistWorker* pWorker = GetWorker();
    const BOOL bScheduledRun = pWorker != NULL && pWorker->m_immediate.Get() == 0;

    // A scheduled run that outlasts its window is left out here: it is cancelled below, and
    // OnWorkerEnded then advances the start. Advancing in both places would skip a day.
    if (!bOpen && now > end && !bScheduledRun) {
        AdvanceNextStart();
        if (m_pScheduler != NULL)
            m_pScheduler->RequestRowUpdate(this, 1);
    }
    // The closing pass stops any worker, immediate ones included, and queues nothing.
    if (!bActive) {
        if (pWorker != NULL)
            Cancel();
        return;
    }
    BOOL bChanged = FALSE;
    if (m_policy.Get() != 0 && bOpen) {
        const int last = GetLastDuty();
        if (last != -1 && LocalDate(last) == LocalDate(now))
            return;
        // Without an owner window nothing would receive the end message that frees the worker and
        // releases the queue, so the group waits for a later pass.
        if (pWorker != NULL || IsQueued() || m_pScheduler == NULL || m_pScheduler->GetOwnerHwnd() == NULL)
            return;
        // Reset before Add, because Add may start the worker at once and its thread then writes
        // both counters.
        m_nTotal = 0;
        m_nDone = 0;
        m_pScheduler->GetQueue().Add(this);
        bChanged = TRUE;
    } else {
        // The policy was switched off or the window has closed. A running group is only cancelled
        // and stays in the queue until OnWorkerEnded removes it; a waiting group has no end
        // message to come, so it is removed directly.
        if (bScheduledRun) {
            Cancel();
            return;
        }
        if (IsQueued()) {
            m_pScheduler->GetQueue().Remove(this);
            bChanged = TRUE;
        }
    }
    if (bChanged)
        m_pScheduler->RequestRowUpdate(this, 0);
}

BOOL CHistSchGroup::StartWorker(CWnd* pOwner, BOOL bImmediate)
{
    try {
        CHistSymbol* pSymbol = GetSymbol();
        CHistExch* pExch = GetExch();
        if (pSymbol == NULL || pExch == NULL)
            return FALSE;
        DeleteWorker();
        CHistWorker* pWorker = new CHistWorker(pExch->m_nID, pSymbol->m_nID, pSymbol->m_strExtra, this);
        // The kind of run is set before the pointer is published, since GetState and IsRunningNow
        // read it as soon as they see a worker. The pointer in turn is published before the thread
        // starts.
        pWorker->m_immediate.Set(bImmediate ? 1 : 0);
        {
            std::lock_guard<std::mutex> guard(m_workerLock);
            m_pWorker = pWorker;
        }
        pWorker->Start(pOwner);
        OvLog()(8).Write("%s%s\n", bImmediate ? "UpdateNow: " : "ScheduleNow: ", (LPCTSTR)m_strName);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

void CHistSchGroup::Cancel()
{
    CHistWorker* pWorker = GetWorker();
    if (pWorker == NULL)
        return;
    // Blocks until the worker's thread has ended. The worker object stays in place until the
    // posted message leads to DeleteWorker.
    pWorker->Stop();
    OvLog()(8).Write("UpdateCancel: %s\n", (LPCTSTR)m_strName);
}

void CHistSchGroup::DeleteWorker()
{
    // The pointer is taken out under the lock but deleted outside it, so threads asking for the
    // group's state do not wait for the join. Calling this without a worker does nothing.
    CHistWorker* pWorker = NULL;
    {
        std::lock_guard<std::mutex> guard(m_workerLock);
        pWorker = m_pWorker;
        m_pWorker = NULL;
    }
    // The worker's destructor joins its thread before its handles close.
    delete pWorker;
}

// ---- queue

CHistExeQueue::CHistExeQueue(CHistScheduler* pScheduler) : m_pScheduler(pScheduler), m_list(10) {}

BOOL CHistExeQueue::Add(CHistSchGroup* pGroup)
{
    if (pGroup == NULL)
        return FALSE;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // New groups go in at the head and RunNext takes the tail, so the first to arrive runs
        // first. Callers make sure that the group is not queued yet: the group remembers a single
        // position, and a second Add would overwrite it.
        pGroup->m_queuePos = m_list.AddHead(pGroup);
        pGroup->m_pQueue = this;
    }
    OvLog()(8).Write("Schedule ExeQueue Add: %s\n", (LPCTSTR)pGroup->m_strName);
    RunNext();
    return TRUE;
}

BOOL CHistExeQueue::Remove(CHistSchGroup* pGroup)
{
    if (pGroup == NULL)
        return FALSE;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // A group not in this queue is refused without touching the list, which lets the
        // destructor and OnWorkerEnded call this in either order.
        if (pGroup->m_pQueue != this || pGroup->m_queuePos == NULL)
            return FALSE;
        m_list.RemoveAt(pGroup->m_queuePos);
        pGroup->m_queuePos = NULL;
        pGroup->m_pQueue = NULL;
    }
    OvLog()(8).Write("Schedule ExeQueue Del: %s\n", (LPCTSTR)pGroup->m_strName);
    RunNext();
    return TRUE;
}

void CHistExeQueue::RunNext()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_list.IsEmpty())
        return;
    CHistSchGroup* pGroup = static_cast<CHistSchGroup*>(m_list.GetTail());
    // The running group stays at the tail until it is removed, so its worker holds back those
    // behind it. An immediate run of the tail group holds the queue in the same way until
    // OnWorkerEnded calls RunNext.
    if (pGroup->GetWorker() != NULL)
        return;
    pGroup->StartWorker(m_pScheduler->GetOwner(), FALSE);
    OvLog()(8).Write("Schedule ExeQueue Exe: %s\n", (LPCTSTR)pGroup->m_strName);
    m_pScheduler->RequestRowUpdate(pGroup, 0);
}

std::vector<CHistSchGroup*> CHistExeQueue::GetOrder() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    std::vector<CHistSchGroup*> out;
    // Walks from tail to head, so the result lists the groups in the order they will run, the
    // running one first.
    POSITION pos = m_list.GetTailPosition();
    while (pos != NULL)
        out.push_back(static_cast<CHistSchGroup*>(m_list.GetPrev(pos)));
    return out;
}

BOOL CHistExeQueue::Contains(const CHistSchGroup* pGroup) const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return pGroup != NULL && pGroup->m_pQueue == this && pGroup->m_queuePos != NULL;
}

// ---- worker

CHistWorker::CHistWorker(int nExch, int nType, const CString& strSubType, CHistSchGroup* pGroup)
    : m_nExch(nExch), m_nType(nType), m_strSubType(strSubType), m_pGroup(pGroup), m_hObject(NULL), m_hOwnerWnd(NULL)
{
}

CHistWorker::~CHistWorker()
{
    // Joined here: Run reads this object's members.
    m_stop.Set(1);
    {
        // Run clears m_hObject under this lock before it releases the object, so the abort here
        // cannot reach a released handle.
        std::lock_guard<std::mutex> guard(m_objLock);
        if (m_hObject != NULL)
            KNBackHistAbort(m_hObject);
    }
    Join();
}

// Sets the flag first, so the thread starts no further item, then aborts the call in progress and
// joins. Run stays silent when stopped; the end message with 0 comes from here instead of the 1
// that marks a full run.
BOOL CHistWorker::Stop()
{
    m_stop.Set(1);
    {
        std::lock_guard<std::mutex> guard(m_objLock);
        if (m_hObject != NULL)
            KNBackHistAbort(m_hObject);
    }
    Join();
    const HWND hOwner = GetOwner();
    if (hOwner == NULL)
        return FALSE;
    return ::PostMessageA(hOwner, WM_WORKER_ENDED, 0, (LPARAM)m_pGroup);
}

void CHistWorker::Run()
{
    const HWND hOwner = GetOwner();
    CHistSchGroup* pGroup = m_pGroup;
    BOOL bFirst = TRUE;
    const int nKinds = (int)pGroup->m_taList.GetSize();
    for (int k = 0; k < nKinds && !Stopping(); ++k) {
        CHistTA* pTA = static_cast<CHistTA*>(pGroup->m_taList[k]);
        for (size_t f = 0; f < pTA->m_freqTypes.size() && !Stopping(); ++f) {
            const int freq = pTA->m_freqTypes[f];
            void* hObject = NULL;
            int count = 0;
            if (!KNNewBackHistObj(m_nExch, m_nType, pTA->m_nID, freq, "", &hObject, count, m_strSubType) ||
                hObject == NULL)
                break;
            {
                std::lock_guard<std::mutex> guard(m_objLock);
                m_hObject = hObject;
            }
            if (bFirst) {
                bFirst = FALSE;
                // An estimate made from the first object alone: 2 frequencies, 30 items and 3
                // kinds give 180. Later kinds may hold other counts, so m_nDone need not end at
                // exactly this number.
                const int total = (int)pTA->m_freqTypes.size() * count * nKinds;
                if (total == 0) {
                    {
                        std::lock_guard<std::mutex> guard(m_objLock);
                        m_hObject = NULL;
                    }
                    KNReleaseBackHistObj(m_nExch, m_nType, pTA->m_nID, freq, "", hObject);
                    break;
                }
                pGroup->m_nTotal = total;
                if (hOwner != NULL)
                    ::PostMessageA(hOwner, WM_HISTSCH_PROGRESS, (WPARAM)pGroup, 1);
            }
            std::vector<int> items;
            for (int i = 0; i < count; ++i)
                items.push_back(i);
            // Failed items stay in the list and are tried again, in up to three passes. If 7 of 10
            // items succeed at first, the second pass asks for the other 3.
            for (int pass = 0; pass < 3 && !items.empty() && !Stopping(); ++pass) {
                for (size_t i = 0; i < items.size() && !Stopping();) {
                    if (KNBackHistExec(hObject, items[i]) != 0) {
                        // Erasing moves the next item to index i, so i advances only after a
                        // failure.
                        items.erase(items.begin() + i);
                        ++pGroup->m_nDone;
                        if (hOwner != NULL)
                            ::PostMessageA(hOwner, WM_HISTSCH_PROGRESS, (WPARAM)pGroup, 0);
                    } else {
                        ++i;
                    }
                }
            }
            {
                std::lock_guard<std::mutex> guard(m_objLock);
                m_hObject = NULL;
            }
            KNReleaseBackHistObj(m_nExch, m_nType, pTA->m_nID, freq, "", hObject);
        }
        // A stopped run returns before the time is stored, so the interrupted kind does not count
        // as done today.
        if (Stopping())
            return;
        pTA->SetLastDuty((int)CHistScheduler::Now(), TRUE);
    }
    if (!Stopping() && hOwner != NULL)
        ::PostMessageA(hOwner, WM_WORKER_ENDED, 1, (LPARAM)pGroup);
}

// ---- scheduler

CHistScheduler::CHistScheduler()
    : m_queue(this), m_hEvent(NULL), m_hThread(NULL), m_root(-1, -1, NULL), m_pOwner(NULL), m_dwTick(5000)
{
}

CHistScheduler::~CHistScheduler()
{
    // The thread and the workers end before the tree is deleted. Clear runs here in the body
    // because the groups' destructors still use m_queue.
    StopThread();
    Clear();
}

void CHistScheduler::SetClock(std::function<time_t()> clock)
{
    std::lock_guard<std::mutex> guard(g_clockLock);
    g_clock = std::move(clock);
}

time_t CHistScheduler::Now()
{
    std::function<time_t()> clock;
    {
        std::lock_guard<std::mutex> guard(g_clockLock);
        // The function is copied under the lock and called outside it, so a clock may take its
        // time or call SetClock without blocking. An empty function brings back the system time.
        clock = g_clock;
    }
    return clock ? clock() : time(NULL);
}

HWND CHistScheduler::GetOwnerHwnd() const
{
    const HWND h = m_pOwner != NULL ? m_pOwner->GetSafeHwnd() : NULL;
    return h != NULL && ::IsWindow(h) ? h : NULL;
}

void CHistScheduler::RequestRowUpdate(CHistSchGroup* pGroup, int nWhat)
{
    // Posted: the scheduler thread never waits for the window's thread.
    const HWND h = GetOwnerHwnd();
    if (h != NULL)
        ::PostMessageA(h, WM_HISTSCH_UPDATEROW, (WPARAM)pGroup, nWhat);
}

void CHistScheduler::Clear()
{
    std::lock_guard<std::recursive_mutex> guard(m_treeLock);
    m_root.DeleteChildren();
}

// Returns a snapshot of plain pointers; they stay valid only until the next Clear or LoadFrom, so
// a caller that uses them for longer must hold the tree lock.
std::vector<CHistSchGroup*> CHistScheduler::GetGroups() const
{
    std::lock_guard<std::recursive_mutex> guard(m_treeLock);
    std::vector<CHistSchGroup*> out;
    for (CHistNode* pExch : m_root.GetChildren())
        for (CHistNode* pSymbol : pExch->GetChildren())
            for (CHistNode* pGroup : pSymbol->GetChildren())
                out.push_back(static_cast<CHistSchGroup*>(pGroup));
    return out;
}

// Compares addresses without following p, so a pointer from an old message can be tested even
// after its group was deleted.
BOOL CHistScheduler::IsGroup(const void* p) const
{
    if (p == NULL)
        return FALSE;
    for (CHistSchGroup* pGroup : GetGroups())
        if (pGroup == p)
            return TRUE;
    return FALSE;
}

// The tree lock is held throughout, so the group cannot be deleted between the test and its use;
// it is recursive because IsGroup takes it again. pImmediate is left untouched when FALSE is
// returned.
BOOL CHistScheduler::OnWorkerEnded(void* p, BOOL* pImmediate)
{
    std::lock_guard<std::recursive_mutex> guard(m_treeLock);
    if (!IsGroup(p))
        return FALSE;
    CHistSchGroup* pGroup = static_cast<CHistSchGroup*>(p);
    CHistWorker* pWorker = pGroup->GetWorker();
    const BOOL bImmediate = pWorker != NULL && pWorker->m_immediate.Get() != 0;
    if (pImmediate != NULL)
        *pImmediate = bImmediate;
    // A worker that ended without one (a stale message) changes nothing in the schedule.
    if (pWorker != NULL && !bImmediate) {
        // Deleted before the next group starts: RunNext starts only a group without a worker.
        pGroup->DeleteWorker();
        m_queue.Remove(pGroup);
        pGroup->AdvanceNextStart();
    }
    // Covers the immediate run, which keeps its place in the schedule; after the branch above
    // there is no worker left and this does nothing.
    pGroup->DeleteWorker();
    // A group that waited behind an immediate run of its own starts now.
    if (bImmediate)
        m_queue.RunNext();
    return TRUE;
}

BOOL CHistScheduler::Load()
{
    CXmlDoc doc;
    if (GetAppFolders().LoadMainConfig(doc))
        return LoadFrom(doc.GetRoot());
    // Else this program's own configuration file of the program folder.
    IServiceHost* pHost = GetServiceHost();
    const CString strName = pHost != NULL ? pHost->GetOwnConfigFileName() : CString();
    if (strName.IsEmpty() || !doc.LoadFile(GetAppFolders().GetRoot() + "\\" + strName))
        return LoadFrom(NULL);
    return LoadFrom(doc.GetRoot());
}

BOOL CHistScheduler::LoadFrom(IXMLDOMNode* pRoot)
{
    std::lock_guard<std::recursive_mutex> guard(m_treeLock);
    Clear();
    // Without a configuration the old tree is still gone, and an empty schedule counts as success.
    if (pRoot == NULL)
        return TRUE;
    std::vector<IXMLDOMNode*> exchs = XmlSelectNodes(pRoot, "/Configuration/HistData/Exch");
    int position = 0;
    for (IXMLDOMNode* pExchNode : exchs) {
        // Counted for each element before the ID is checked, so the number is the place in the
        // document: the third element gets 2 even when the second is skipped.
        const int nPosition = position++;
        try {
            int nExch = 0;
            if (!XmlTryGetAttrInt(pExchNode, "ID", nExch))
                continue;
            CHistExch* pExch = static_cast<CHistExch*>(m_root.FindChild(nExch));
            if (pExch == NULL) {
                pExch = new CHistExch(nExch, nPosition, &m_root);
                m_root.AddChild(pExch);
            }
            CString strText;
            // Excluded days must be known before the groups are read, since ParseTime uses them to
            // choose the first start.
            if (XmlGetAttrString(pExchNode, "WeekDay", strText))
                pExch->AddWeekDays(strText);
            if (XmlGetAttrString(pExchNode, "Holiday", strText))
                pExch->AddHolidays(strText.Left(2303));

            std::vector<IXMLDOMNode*> symbols = XmlSelectNodes(pExchNode, "Symbol");
            for (IXMLDOMNode* pSymbolNode : symbols) {
                int nType = 0;
                if (!XmlTryGetAttrInt(pSymbolNode, "Type", nType))
                    continue;
                CHistSymbol* pSymbol = static_cast<CHistSymbol*>(pExch->FindChild(nType));
                if (pSymbol == NULL) {
                    pSymbol = new CHistSymbol(nType, pExch);
                    pExch->AddChild(pSymbol);
                }
                pSymbol->m_strName = XmlGetAttrStringDef(pSymbolNode, "Name", "").Left(127);
                pSymbol->m_strExtra = XmlGetAttrStringDef(pSymbolNode, "SubType", "").Left(127);

                std::vector<IXMLDOMNode*> groups = XmlSelectNodes(pSymbolNode, "SchGroup");
                for (IXMLDOMNode* pGroupNode : groups) {
                    int nGroup = 0;
                    XmlTryGetAttrInt(pGroupNode, "ID", nGroup);
                    CHistSchGroup* pGroup = static_cast<CHistSchGroup*>(pSymbol->FindChild(nGroup));
                    if (pGroup == NULL) {
                        pGroup = new CHistSchGroup(nGroup, pSymbol, this);
                        pSymbol->AddChild(pGroup);
                    }
                    pGroup->m_strName = XmlGetAttrStringDef(pGroupNode, "Name", "");
                    pGroup->m_nDefault = XmlGetAttrIntDef(pGroupNode, "Default", 0);
                    int nStart = 0, nDuration = 0;
                    if (XmlGetAttrString(pGroupNode, "Time", strText) && pGroup->ParseTime(strText, &nStart, &nDuration)) {
                        pGroup->m_nConfStart = nStart;
                        pGroup->m_nConfDuration = nDuration;
                        pGroup->m_nextStart.Set(nStart);
                        pGroup->m_duration.Set(nDuration);
                    }
                    const CString strEntry = pGroup->GetRegistryEntry();
                    DWORD dwPolicy = 0;
                    if (ReadRegDword("HistPolicy", strEntry, dwPolicy))
                        pGroup->m_policy.Set((int)dwPolicy);
                    // The user's time replaces the configured one in the running schedule, while
                    // m_nConfStart and m_nConfDuration keep the configured values.
                    const CString strUser = ReadRegString("HistSchTime", strEntry);
                    if (!strUser.IsEmpty() && pGroup->ParseTime(strUser, &nStart, &nDuration)) {
                        pGroup->m_nextStart.Set(nStart);
                        pGroup->m_duration.Set(nDuration);
                    }

                    std::vector<IXMLDOMNode*> kinds = XmlSelectNodes(pGroupNode, "TA");
                    for (IXMLDOMNode* pTANode : kinds) {
                        int nTA = 0;
                        if (!XmlTryGetAttrInt(pTANode, "ID", nTA))
                            continue;
                        CHistTA* pTA = new CHistTA(nTA, pGroup);
                        std::vector<CString> freqs;
                        SplitList(XmlGetAttrStringDef(pTANode, "FreqType", "").Left(127), freqs);
                        for (const CString& s : freqs)
                            pTA->m_freqTypes.push_back((BYTE)(atoi(s) & 0xFF));
                        DWORD dwLast = 0;
                        // Read after the frequencies were added, because they are part of the
                        // entry's name.
                        if (ReadRegDword("HistLastDuty", pTA->GetRegistryEntry(), dwLast))
                            pTA->SetLastDuty((int)dwLast, FALSE);
                        pGroup->m_taList.Add(pTA);
                    }
                    XmlReleaseNodes(kinds);
                    // If the group already ran today, a restart must not leave its start on today.
                    // This needs the policy, times and last runs loaded above, as GetState looks
                    // at them all.
                    if (pGroup->GetState() == HISTSCH_DONE)
                        pGroup->AdvanceNextStart();
                }
                XmlReleaseNodes(groups);
            }
            XmlReleaseNodes(symbols);
        } catch (...) {
            // A bad element is skipped; the next one is read.
        }
    }
    XmlReleaseNodes(exchs);
    return TRUE;
}

void CHistScheduler::CheckAll(BOOL bActive)
{
    std::lock_guard<std::recursive_mutex> guard(m_treeLock);
    const time_t now = Now();
    for (CHistNode* pNode : m_root.GetChildren()) {
        CHistExch* pExch = static_cast<CHistExch*>(pNode);
        // An excluded day skips the exchange's groups altogether, but the closing pass with FALSE
        // still visits them so that their workers are stopped.
        if (bActive && pExch->IsSkippedDay(now))
            continue;
        for (CHistNode* pSymbol : pExch->GetChildren())
            for (CHistNode* pGroup : pSymbol->GetChildren())
                static_cast<CHistSchGroup*>(pGroup)->Check(bActive);
    }
}

unsigned __stdcall CHistScheduler::ThreadProc(void* pParam)
{
    static_cast<CHistScheduler*>(pParam)->ThreadLoop();
    return 0;
}

void CHistScheduler::ThreadLoop()
{
    // The event doubles as the timer: a timeout means another pass, and a signal ends the loop.
    // The first pass comes one tick after the start, 5000 ms by default.
    while (::WaitForSingleObject(m_hEvent, m_dwTick) == WAIT_TIMEOUT)
        CheckAll(TRUE);
}

BOOL CHistScheduler::StartThread()
{
    if (m_hThread != NULL)
        return TRUE;
    // An event can remain when an earlier call created it but failed to start the thread; it is
    // closed before a new one is made.
    if (m_hEvent != NULL) {
        ::CloseHandle(m_hEvent);
        m_hEvent = NULL;
    }
    m_hEvent = ::CreateEventA(NULL, FALSE, FALSE, NULL);
    if (m_hEvent == NULL)
        return FALSE;
    // _beginthreadex: the handle stays valid until it is joined and closed here.
    m_hThread = (HANDLE)_beginthreadex(NULL, 0, &CHistScheduler::ThreadProc, this, 0, NULL);
    return m_hThread != NULL;
}

// Must not be called with the tree lock held: the thread may be waiting for that lock in CheckAll,
// and the join would then never return.
void CHistScheduler::StopThread()
{
    if (m_hThread == NULL)
        return;
    ::SetEvent(m_hEvent);
    // The thread is joined first: no pass runs while the workers are stopped.
    if (::WaitForSingleObject(m_hThread, 5000) == WAIT_TIMEOUT)
        OvLog()(5).Write("CHistScheduler: thread did not end within 5000 ms\n");
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
    m_hThread = NULL;
    // With the thread gone, this pass stops the remaining workers. Their end messages are still
    // posted to the window.
    CheckAll(FALSE);
    ::CloseHandle(m_hEvent);
    m_hEvent = NULL;
}
