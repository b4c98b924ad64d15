#pragma once
// Pull-time scheduler: the pulled symbols per exchange with their sessions, and the pull
// window (earliest running session start, latest end, smallest frequency) handed to the
// real-time provider every 10 s and after each subscription change.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <map>
#include <string>

#include "PeriodicThread.h"

class IDBProxy;
class IDBSymbol;

struct CPullWindow
{
    INT32 nStart = -1;      // hhmm
    INT32 nEnd = -1;        // hhmm
    INT32 nFrequency = 0;
};

class CRefMgr final : public IPeriodicOwner
{
public:
    // One pulled symbol: its two sessions in hhmm, -1 when absent.
    struct SessionEntry
    {
        INT32 start1 = -1, end1 = -1, start2 = -1, end2 = -1;
    };
    struct ExchangeRecord
    {
        UINT16 nExchID = 0;
        BOOL bWhole = FALSE;
        INT32 nFrequency = 5;
        std::map<std::string, SessionEntry> symbols;
    };
    // Hands the window to the real-time provider (null: nothing is handed over).
    typedef void (*WindowSink)(void* context, const CPullWindow& window);

    CRefMgr();
    ~CRefMgr();
    CRefMgr(const CRefMgr&) = delete;
    CRefMgr& operator=(const CRefMgr&) = delete;

    // Providers used for session lookups and the window hand-over. Defaults: the module's.
    void SetSources(IDBProxy* db, WindowSink sink, void* context);

    BOOL StartTimer();
    void OnRefList(const CStringArray& pullList);
    void ComputeWindow(CPullWindow& window);
    // As ComputeWindow, at the given local time (tests).
    void ComputeWindowAt(CPullWindow& window, const SYSTEMTIME& now);
    void StoreWindow(const CPullWindow& window);
    CPullWindow GetLastWindow();
    BOOL SetFrequency(UINT16 exchange, int frequency);

    // Pull-list update, window computation, store and hand-over (after subscription changes).
    void Refresh(const CStringArray& pullList);

    // Inspection (tests).
    BOOL GetExchange(UINT16 exchange, ExchangeRecord& out);
    CPeriodicThread* GetTimer() { return m_timer; }

    int OnTimerStart() override { return 0; }
    int OnTimerTick() override;
    void OnTimerEnd() override {}

    // Splits a BaseAttr session field (start * 10000 + end) into start and end; -1 gives -1, -1.
    static void SplitSession(INT32 value, INT32& start, INT32& end);

private:
    ExchangeRecord* FindOrCreate(UINT16 exchange);
    void AddSymbol(ExchangeRecord* rec, const CString& id);
    // The history symbol of a pulled ID: the ID itself, else the exchange's symbol whose
    // real-time ID it is (the exchange's list is read once per pull list).
    IDBSymbol* FindHistorySymbol(UINT16 exchange, const CString& id);
    void HandOver(const CPullWindow& window);

    std::map<UINT16, ExchangeRecord*> m_exchanges;
    // Real-time ID -> history ID per exchange, read during the current pull list.
    std::map<UINT16, std::map<std::string, std::string>> m_rtIds;
    CCriticalSection m_lock;
    CPeriodicThread* m_timer;
    CPullWindow m_last;
    IDBProxy* m_db;
    bool m_dbSet;
    WindowSink m_sink;
    void* m_sinkContext;
    bool m_sinkSet;
};
