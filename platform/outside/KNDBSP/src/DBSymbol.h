/*
 * Answers IDBSymbol calls for one symbol out of its own members: plain attributes sit in public
 * fields, while bars, TA series and data blocks are kept in private maps. Bars are keyed by
 * frequency number, blocks by type number and TA series by TAKey, which joins kind, frequency and
 * parameter text. Separate count maps record which frequencies, types and keys a caller has added,
 * so subscribing and holding data are tracked apart. An Add call comes before the matching Update
 * call if listeners are to hear of it, and a Remove call takes it back.
 */
#pragma once
// CDBSymbol: one symbol of the history provider: its attributes, bars, TA series and data
// blocks.
#include "DBData.h"

#include <map>
#include <string>
#include <vector>

class CDBProxy;

class CDBSymbol : public IDBSymbol
{
public:
    CDBSymbol(CDBProxy* owner, const Fields& f);

    void Reserved0() override {}
    void AddRef() override { InterlockedIncrement(&m_refs); }
    // Only counts and hands back the new value. Reaching zero deletes nothing, so the lifetime of
    // a symbol does not hang on AddRef and Release.
    int Release() override { return (int)InterlockedDecrement(&m_refs); }
    const CString& GetID() override { return m_id; }
    CString GetKeyText() override;
    INT16 GetExchID() override { return m_exchange; }
    INT16 GetSymbolType() override { return m_type; }
    CString GetRTID() override { return m_rtId; }
    CString GetAltKeyText() override;
    BOOL HasRTID() override { return !m_rtId.IsEmpty(); }
    void GetSymbolInfo(SymbolInfo* record) override;
    SymbolInfo Info()
    {
        SymbolInfo r;
        GetSymbolInfo(&r);
        return r;
    }
    CString GetName() override { return m_name; }
    INT16 GetDBDataTypeCount() override { return 17; }
    void FillBaseAttr(BYTE* baseAttr) override;
    BOOL GetExtendAttrs(BYTE** records, INT16* count) override;
    BOOL IsVisible() override { return TRUE; }
    BOOL GetBenchmarks(BYTE** records, INT16* count) override;
    BOOL GetRelation(int type, BYTE** records, INT16* count) override;
    BOOL GetRelationIDs(int type, BYTE** ids, INT16* count) override;
    // The block handed out stays with the symbol in m_dbBlocks, so callers read it without freeing
    // it. The arrays from GetExtendAttrs and GetRelationIDs differ: the caller releases those with
    // CoTaskMemFree.
    BOOL GetDBData(LPCTSTR app, int type, BYTE** data, int* length) override;
    BOOL AddDBData(int type) override;
    void RemoveDBData(int type) override;
    void ClearDBData(int) override {}
    void UpdateDBData(int type) override;
    long GetTADataBefore(LPCTSTR app, int dt, int ft, BYTE* buffer, long date, long count, LPCTSTR param,
                         BOOL includeDate) override;
    long GetTADataAfter(LPCTSTR app, int dt, int ft, BYTE* buffer, long date, long count, LPCTSTR param,
                        BOOL includeDate) override;
    BOOL AddTAData(int dt, int ft, LPCTSTR param) override;
    void RemoveTAData(int dt, int ft, LPCTSTR param) override;
    void ClearTAData(int dt, int ft, LPCTSTR param) override;
    void UpdateTAData(int dt, int ft, LPCTSTR param) override;
    long GetHistDataBefore(LPCTSTR app, int ft, BYTE* buffer, long date, long time, long count,
                           long seqNo, BOOL includeDate) override;
    long GetHistDataAfter(LPCTSTR app, int ft, BYTE* buffer, long date, long time, long count,
                          long seqNo, BOOL includeDate) override;
    void GetHistInfo(LPCTSTR app, int ft, long date, long time, long count, long seqNo,
                     BYTE* buffer) override;
    int GetHistFreqCount() override;
    BOOL AddHistData(int ft) override;
    void RemoveHistData(int ft) override;
    void ClearHistData(int ft) override;
    void UpdateHistData(int ft) override;
    long GetHistAckDate(int ft) override;
    long GetHistLotSize(int) override { return m_lot; }
    long GetHistDataCount(LPCTSTR app, int ft) override;

    // The record of extended attribute type: its text, empty when the symbol has none.
    void FillExtendAttr(int type, ExtendedAttr* record) const;

    CString m_id, m_code2, m_name, m_rtId, m_tradeId, m_zmId;
    std::map<int, CString> m_attrs; // extended attribute texts by number
    std::map<int, std::vector<std::string>> m_relations; // explicit related IDs by relation type
    INT16 m_exchange = 0, m_type = 0;
    INT16 m_subType = 0; // the optional field after the ZM id (0: none)
    INT32 m_session1 = -1, m_session2 = -1, m_decimals = 0, m_lot = 0, m_prevClose = 0;

private:
    const std::vector<HistRecord>& Bars(int ft);
    struct TAKey
    {
        int dt, ft;
        std::string param; // the parameter in use (the kind's default for an empty one)
        // Orders by kind, then frequency, then parameter, so keys differing in any one of them are
        // separate map entries. Parameters compare as text: for kind 101 and frequency 8, "10"
        // sorts before "5". The map needs a consistent order, not a numeric one.
        bool operator<(const TAKey& o) const
        {
            return dt != o.dt ? dt < o.dt : ft != o.ft ? ft < o.ft : param < o.param;
        }
    };
    // Key of a request; false for an unknown kind or frequency.
    bool MakeTAKey(int dt, int ft, LPCTSTR param, TAKey& key);
    const std::vector<HistRecord>& TASeries(const TAKey& key);
    std::vector<HistRecord> ReadTAFile(const TAKey& key);

    // Plain back pointer. The class declares no destructor, so destroying a symbol leaves the
    // owner alone, and the owner has to outlive any call that uses it.
    CDBProxy* m_owner;
    volatile LONG m_refs = 0;
    std::map<int, std::vector<HistRecord>> m_bars; // loaded per frequency
    std::map<int, int> m_histInterest;
    std::map<int, int> m_dbInterest;
    std::map<int, std::vector<BYTE>> m_dbBlocks; // the blocks handed out, by type
    std::map<TAKey, std::vector<HistRecord>> m_ta;
    std::map<TAKey, int> m_taInterest;
};
