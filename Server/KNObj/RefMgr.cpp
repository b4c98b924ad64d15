// Pull-time scheduler.
#include "RefMgr.h"

#include "KNDBSP.h"
#include "ListSplitter.h"

#include <stdlib.h>
#include <string.h>

// Keeps the pulled symbols of each exchange with their sessions and derives one window from the
// sessions running at the moment. Refresh applies a pull list through OnRefList, which looks up
// new symbols in the history provider, then computes, stores and hands over the window; the timer
// tick recomputes it as time passes. m_lock guards the records, the sources and the last window.
// Methods holding it call others that take it again, which works because a critical section can be
// re-entered by its own thread.
CRefMgr::CRefMgr()
    : m_timer(nullptr), m_db(nullptr), m_dbSet(false), m_sink(nullptr), m_sinkContext(nullptr),
      m_sinkSet(false)
{
}

CRefMgr::~CRefMgr()
{
    // The timer first: its tick uses the records.
    delete m_timer;
    m_timer = nullptr;
    // The map holds plain pointers made by FindOrCreate; records are freed only here, so a pointer
    // to one stays valid for the scheduler's lifetime.
    for (auto& e : m_exchanges) delete e.second;
    m_exchanges.clear();
}

void CRefMgr::SetSources(IDBProxy* db, WindowSink sink, void* context)
{
    // Sink and context change under one lock, so a tick cannot pair a new sink with an old
    // context.
    CSingleLock lock(&m_lock, TRUE);
    m_db = db;
    m_dbSet = true;
    m_sink = sink;
    m_sinkContext = context;
    m_sinkSet = true;
}

BOOL CRefMgr::StartTimer()
{
    CSingleLock lock(&m_lock, TRUE); // the first tick waits until m_timer is set
    if (m_timer) return m_timer->Start(); // a timer that ended runs anew
    CPeriodicThread* t = new CPeriodicThread(this, 1);
    m_timer = t;
    if (!t->Start()) {
        // Cleared before the delete, so a later StartTimer builds a new timer and the destructor
        // does not free this one again.
        m_timer = nullptr;
        delete t;
        return FALSE;
    }
    return TRUE;
}

void CRefMgr::SplitSession(INT32 value, INT32& start, INT32& end)
{
    // Needs its own case, since division would give start 0 and end -1. An ordinary value such as
    // 9001330 splits into 900 and 1330.
    if (value == -1) {
        start = end = -1;
        return;
    }
    start = value / 10000;
    end = value % 10000;
}

// The caller holds m_lock. A new record starts with the default frequency and no symbols.
CRefMgr::ExchangeRecord* CRefMgr::FindOrCreate(UINT16 exchange)
{
    auto it = m_exchanges.find(exchange);
    if (it != m_exchanges.end()) return it->second;
    ExchangeRecord* rec = new ExchangeRecord;
    rec->nExchID = exchange;
    m_exchanges[exchange] = rec;
    return rec;
}

void CRefMgr::AddSymbol(ExchangeRecord* rec, const CString& id)
{
    std::string key((LPCTSTR)id);
    // A symbol already listed keeps the sessions read when it was added; to read them again it
    // must first be removed.
    if (rec->symbols.count(key)) return;
    if (!m_db) return;
    IDBSymbol* symbol = FindHistorySymbol(rec->nExchID, id);
    if (!symbol) return;
    BaseAttr attr;
    // Zeroed first, so fields that FillBaseAttr leaves alone do not hold random bytes.
    memset(&attr, 0, sizeof(attr));
    symbol->FillBaseAttr(reinterpret_cast<BYTE*>(&attr));
    SessionEntry entry;
    SplitSession(attr.nSession1, entry.start1, entry.end1);
    SplitSession(attr.nSession2, entry.start2, entry.end2);
    rec->symbols[key] = entry;
}

// Needs a non-null m_db, which AddSymbol checks, and m_lock held for the m_rtIds cache.
IDBSymbol* CRefMgr::FindHistorySymbol(UINT16 exchange, const CString& id)
{
    if (IDBSymbol* symbol = m_db->FindSymbolInExch(id, (INT16)exchange))
        return symbol;
    auto listed = m_rtIds.find(exchange);
    if (listed == m_rtIds.end()) {
        // Creates the exchange's cache entry before reading, so a failed or empty read is also
        // remembered and not repeated for each symbol of this pull list.
        std::map<std::string, std::string>& ids = m_rtIds[exchange];
        BYTE* records = nullptr;
        int count = 0;
        if (m_db->GetSymbolInfos2(exchange, -1, &records, &count, 1) && records) {
            for (int i = 0; i < count; ++i) {
                const SymbolInfo* info = reinterpret_cast<const SymbolInfo*>(records + (size_t)i * sizeof(SymbolInfo));
                CString histId(info->szID, (int)strnlen(info->szID, sizeof(info->szID)));
                IDBSymbol* symbol = m_db->FindSymbolInExch(histId, (INT16)exchange);
                if (symbol && symbol->HasRTID()) {
                    CString rtId = symbol->GetRTID();
                    // emplace keeps the first history ID if two symbols report the same real-time
                    // ID.
                    if (!rtId.IsEmpty())
                        ids.emplace(std::string((LPCTSTR)rtId), std::string((LPCTSTR)histId));
                }
            }
        }
        // Outside the success branch, so a block returned by a failed call is released too.
        if (records) CoTaskMemFree(records);
        listed = m_rtIds.find(exchange);
    }
    auto hit = listed->second.find(std::string((LPCTSTR)id));
    if (hit == listed->second.end()) return nullptr;
    return m_db->FindSymbolInExch(CString(hit->second.c_str()), (INT16)exchange);
}

void CRefMgr::OnRefList(const CStringArray& pullList)
{
    CSingleLock lock(&m_lock, TRUE);
    m_rtIds.clear(); // the exchanges' lists are read anew for each pull list
    for (INT_PTR i = 0; i < pullList.GetSize(); ++i) {
        CStringArray parts;
        if (SplitList(pullList[i], '|', parts, SPLIT_KEEP_EMPTY | SPLIT_KEEP_LAST_EMPTY) != 2)
            continue; // exactly two parts
        CString first = parts[0];
        CString second = parts[1];
        first.Trim();
        second.Trim();
        CStringArray tokens, pieces;
        SplitList(first, ',', pieces);
        tokens.Append(pieces);
        SplitList(second, ',', pieces);
        // The second part contributes only symbol tokens: "3,-5|ABC.1,7" yields 3, -5 and ABC.1,
        // while 7 is dropped.
        for (INT_PTR k = 0; k < pieces.GetSize(); ++k)
            if (pieces[k].Find('.') >= 0) tokens.Add(pieces[k]);

        // Tokens apply in order, so "-1,ABC.1" first empties exchange 1 and then leaves ABC as its
        // only symbol.
        for (INT_PTR k = 0; k < tokens.GetSize(); ++k) {
            CString token = tokens[k];
            bool remove = false;
            if (!token.IsEmpty() && token[0] == '-') {
                remove = true;
                token = token.Mid(1);
            }
            int dot = token.Find('.');
            // Without a dot the token is a whole exchange number; with one, as in ABC.1, it is
            // symbol ABC of exchange 1.
            if (dot < 0) {
                UINT16 exchange = (UINT16)atoi(token);
                ExchangeRecord* rec = FindOrCreate(exchange);
                if (remove) {
                    rec->bWhole = FALSE;
                    // Removing an exchange also drops the symbols that were added to it one by
                    // one.
                    rec->symbols.clear();
                } else {
                    rec->bWhole = TRUE;
                }
                continue;
            }
            CString id = token.Left(dot);
            UINT16 exchange = (UINT16)atoi(token.Mid(dot + 1));
            ExchangeRecord* rec = FindOrCreate(exchange);
            id.Trim();
            if (remove)
                rec->symbols.erase(std::string((LPCTSTR)id));
            else
                AddSymbol(rec, id);
        }
    }
}

void CRefMgr::ComputeWindow(CPullWindow& window)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    ComputeWindowAt(window, now);
}

namespace
{
// Converts hhmm to seconds after midnight: 930 gives 9 * 3600 + 30 * 60 = 34200.
inline int SecondsOf(INT32 hhmm) { return (hhmm / 100) * 3600 + (hhmm % 100) * 60; }
inline bool Running(INT32 s, INT32 e, int now)
{
    // Both ends are inclusive to the second: a session ending at 1330 still runs at 13:30:00 but
    // not at 13:30:01. The sign tests rule out absent sessions, marked -1.
    return s >= 0 && e >= 0 && SecondsOf(s) <= now && now <= SecondsOf(e);
}
} // namespace

void CRefMgr::ComputeWindowAt(CPullWindow& window, const SYSTEMTIME& st)
{
    CSingleLock lock(&m_lock, TRUE);
    // Starts from the empty window (-1, -1, 0), which is also the result when no session is
    // running.
    window = CPullWindow();
    int now = st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
    for (auto& e : m_exchanges) {
        const ExchangeRecord* rec = e.second;
        CPullWindow w;
        for (auto& s : rec->symbols) {
            const SessionEntry& entry = s.second;
            INT32 start, end;
            // The first session takes precedence; the second counts only when the first is not
            // running.
            if (Running(entry.start1, entry.end1, now)) {
                start = entry.start1;
                end = entry.end1;
            } else if (Running(entry.start2, entry.end2, now)) {
                start = entry.start2;
                end = entry.end2;
            } else {
                continue;
            }
            // Widens the exchange's window: at 10:00, sessions 900-1330 and 845-1345 give
            // 845-1345. Comparing hhmm numbers is enough, as they sort like the times.
            if (w.nStart == -1 || start < w.nStart) w.nStart = start;
            if (w.nEnd == -1 || end > w.nEnd) w.nEnd = end;
            if (w.nFrequency == 0 || rec->nFrequency < w.nFrequency) w.nFrequency = rec->nFrequency;
        }
        // An exchange with no running symbol is left out, so its frequency cannot lower the common
        // one. Of running exchanges with 5 and 3, the result is 3.
        if (w.nStart != -1 || w.nEnd != -1) {
            if (window.nStart == -1 || (w.nStart != -1 && w.nStart < window.nStart)) window.nStart = w.nStart;
            if (window.nEnd == -1 || w.nEnd > window.nEnd) window.nEnd = w.nEnd;
            if (window.nFrequency == 0 || w.nFrequency < window.nFrequency) window.nFrequency = w.nFrequency;
        }
    }
}

void CRefMgr::StoreWindow(const CPullWindow& window)
{
    CSingleLock lock(&m_lock, TRUE);
    m_last = window;
}

CPullWindow CRefMgr::GetLastWindow()
{
    CSingleLock lock(&m_lock, TRUE);
    return m_last;
}

BOOL CRefMgr::SetFrequency(UINT16 exchange, int frequency)
{
    CSingleLock lock(&m_lock, TRUE);
    try {
        // Creates the record if needed, so a frequency can be set before a pull list names the
        // exchange. It counts from the next window computation.
        FindOrCreate(exchange)->nFrequency = frequency;
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

// Both callers hold m_lock, so the sink runs under it and must not wait for another thread that
// needs this scheduler.
void CRefMgr::HandOver(const CPullWindow& window)
{
    if (m_sink) m_sink(m_sinkContext, window);
}

void CRefMgr::Refresh(const CStringArray& pullList)
{
    // Held across all steps, so no timer tick can come between the list update and its hand-over.
    CSingleLock lock(&m_lock, TRUE);
    OnRefList(pullList);
    CPullWindow window;
    ComputeWindow(window);
    StoreWindow(window);
    HandOver(window);
}

int CRefMgr::OnTimerTick()
{
    CSingleLock lock(&m_lock, TRUE);
    if (m_timer) m_timer->SetPeriod(10000);
    CPullWindow window;
    ComputeWindow(window);
    // Handed over before it is stored, so a sink that calls GetLastWindow during a tick sees the
    // previous window; in Refresh it sees the new one.
    HandOver(window);
    StoreWindow(window);
    return 0;
}

BOOL CRefMgr::GetExchange(UINT16 exchange, ExchangeRecord& out)
{
    CSingleLock lock(&m_lock, TRUE);
    auto it = m_exchanges.find(exchange);
    if (it == m_exchanges.end()) return FALSE;
    // Copies the whole record with its symbols, so the caller can read it without the lock. On
    // FALSE, out is left unchanged.
    out = *it->second;
    return TRUE;
}
