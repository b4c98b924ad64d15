// CSignalQuoteStore: the rows of the signal pane's quote list. Each condition keeps filtered copies
// of its hit series (CConditionSeries of CTickSnapshot, newest first, the newest 300 until the
// condition is listed alone), merged into one record list sorted newest first: at most 300
// records with all conditions, a condition's whole history when it is listed alone.
// Also the market helpers of condition symbols (market by ID suffix, its name, its hit kinds).
#pragma once

#include "SignalRecord.h"

#include <memory>
#include <string>
#include <vector>

class CStockAttr;
class CSymbolTableMgr;

struct CTickSnapshot
{
    char szTime[17];
    char szSymbol[16];
    char szPrice[17];
    INT32 nTimeValue;
    INT32 nPrice;
    INT32 nTickVolume;
    INT32 nTotalVolume;
    INT32 nRefPrice;
    INT32 nSide;
    INT32 nTickIndex;

    CTickSnapshot();
    virtual ~CTickSnapshot() {}
    // Reads tick t of kind k of the condition (volumes times the symbol table's multiplier 186);
    // TRUE when its time value is not 0.
    BOOL Fill(CSymbolTableMgr* pTable, CStockKey* pCondition, int nKind, int nTick);
};

class CConditionSeries : public std::vector<CTickSnapshot>
{
public:
    CString strName;      // the condition's name with its market
    CString strCondition; // the condition symbol's ID
    int nKind = 0;
    int nFirstIndex = 0;  // the oldest tick not read yet; 0 when all were read
};

// Market of a symbol ID by its suffix: "TW" 0, "HK" 1, "SH" 2 (without case), else -1.
int GetMarketCode(LPCSTR pszID);
// Strings 47337-47339 for markets 0-2; FALSE with an empty name otherwise.
BOOL GetMarketName(LPCSTR pszID, CString& strName);
BOOL GetMarketNameOfSymbol(const CStockAttr* pAttr, CString& strName);
// The tick kinds carrying a condition's hits: Taiwan and mainland 24 and 25, Hong Kong 24.
int GetConditionTickKinds(const CStockKey* pCondition, CUIntArray& kinds);

class CSignalQuoteStore
{
public:
    enum { kMaxRecords = 300 };

    CSignalQuoteStore();
    virtual ~CSignalQuoteStore();

    // Stores the list and rebuilds the series; with none the series stay.
    void SetConditionList(CStockList* pList);
    CStockList* GetConditionList() const { return m_pConditions; }
    // Stores the settings and reloads the watch list.
    void SetModeData(CSignalModeData* pMode);
    void SetFilter(int nFilter) { m_nFilter = nFilter; }
    int GetFilter() const { return m_nFilter; }
    void ClearRecords() { m_records.clear(); }
    // Rebuilds the record list from the series for filter f (0 all, i condition i - 1).
    void Refill(int nFilter);
    // Rereads condition c's series of the kind (-1 every kind) from its tick data.
    void ReloadCondition(int nCondition, int nKind);
    // Merges condition c's series into the records again (mode 3 drops its records first).
    void UpdateCondition(int nCondition, int nMode);
    // One new hit; TRUE when it was taken.
    BOOL AddTick(int nCondition, int nTick, int nKind);

    int GetRecordCount() const { return (int)m_records.size(); }
    CSignalRecord GetRecord(int nIndex) const;
    void SetRecord(int nIndex, const CSignalRecord& rec);
    const CString& GetLongestName() const { return m_strLongestName; }
    CString GetLongestConditionText() const;
    void ReloadWatchList();

    // The series of condition c and kind k; NULL when there is none.
    const CConditionSeries* GetSeries(int nCondition, int nKind) const;
    int GetSeriesCount(int nCondition) const;
    // Whether the snapshot passes the settings' filters for a condition of the market.
    BOOL Accept(const CTickSnapshot& snap, int nMarket);

private:
    typedef std::vector<std::unique_ptr<CConditionSeries>> SeriesArray;

    void RebuildSeries();
    void LoadSeries(int nCondition, CConditionSeries& s);
    void LoadOlderTicks(int nCondition, CConditionSeries& s);
    void MergeSeries(const CConditionSeries& s);
    CSignalRecord MakeRecord(const CTickSnapshot& snap, const CString& strName, const CString& strCondition);
    static void InsertSnapshot(const CTickSnapshot& snap, CConditionSeries& s);
    // The first position whose record does not sort before rec; *pEqual when it is the same hit.
    size_t FindPosition(const CSignalRecord& rec, size_t nFrom, BOOL* pEqual) const;
    BOOL ExchangeAllowed(const CTickSnapshot& snap);
    int ThresholdSlot(const CTickSnapshot& snap, int nMarket, BOOL* pEnd);
    void TakeLongestName(const CSignalRecord& rec);
    CSymbolTableMgr* Table() const;

    CStockList* m_pConditions;
    std::vector<CSignalRecord> m_records;
    std::vector<SeriesArray> m_series;
    CSignalModeData* m_pMode;
    std::vector<std::string> m_watchList;
    CString m_strLongestName;
    int m_nFilter;
    int m_nConditionCount;
};
