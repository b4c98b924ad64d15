// COXChartData: the column builder and history loader of the point-and-figure chart. Prices are
// taken to four decimals; X columns rise and O columns fall by whole boxes, and a new column
// starts only when the price turns by the reversal count of boxes. History is read from the stock
// library in blocks of 201 records; the day's live data is replayed onto the columns it can change.
#pragma once

#include <afxwin.h>

#include <vector>

#include "OVHistData.h"

class CKChartModeData;
class CStockKey;

#define OXCHART_BLOCK 201

struct COXColumn
{
    INT32 nDirection; // 1 X (rising), 0 O (falling)
    INT32 nDate;
    INT32 nTime;
    INT32 nLowBox;
    INT32 nHighBox;
    INT32 nSequence; // earlier columns that began on the same date
    INT32 nOpen;
    INT32 nHigh;
    INT32 nLow;
    INT32 nClose;
    INT32 nFirstRecord; // -1: began in live data
    INT32 nRecordCount;
};

class COXChartData
{
public:
    COXChartData();
    ~COXChartData();

    // Resets, takes the OX parameters and the box size, loads the newest history for nVisible
    // columns and merges the live data. nFreq below 1: the settings' frequency. 0 without settings
    // or key, or when a step fails.
    BOOL Load(CKChartModeData* pMode, CStockKey* pKey, int nVisible, int nFreq = 0);
    // Move the visible window by n columns, reading history as needed.
    BOOL ScrollOlder(CKChartModeData* pMode, CStockKey* pKey, int n, int nVisible);
    BOOL ScrollNewer(CKChartModeData* pMode, CStockKey* pKey, int n, int nVisible);
    // Reads the live data again (forced, or only when the symbol's ticks changed) and replays it.
    BOOL MergeLive(CKChartModeData* pMode, CStockKey* pKey, int nVisible);
    BOOL UpdateLive(CKChartModeData* pMode, CStockKey* pKey, int nVisible);
    void Reset();

    int GetVisibleCount() const { return m_nVisibleCount; }
    int GetVisibleStart() const { return m_nVisibleStart; }
    // Column i of the visible window; null outside it.
    const COXColumn* GetVisibleColumn(int i) const;
    int GetColumnCount() const { return (int)m_columns.size(); }
    const COXColumn* GetColumn(int i) const;
    double GetMaxVolume() const { return m_dMaxVolume; }
    // Columns right of the visible window; -1 until the newest history is loaded.
    int GetNewerCount() const;
    // The newest record's box range (floor boxes of its low and high); FALSE without a record.
    BOOL GetLatestBarRange(INT32 range[2], CStockKey* pKey);

    BOOL HasData() const { return m_bHasData; }
    BOOL IsLiveMerged() const { return m_bLiveMerged; }
    BOOL IsOlderExhausted() const { return m_bOlderExhausted; }
    BOOL IsNewestReached() const { return m_bNewestReached; }
    INT32 GetBoxSize() const { return m_nBoxSize; }
    int GetBoxMode() const { return m_nBoxMode; }
    int GetReversal() const { return m_nReversal; }
    int GetFreq() const { return m_nFreq; }
    int GetDecimals() const { return m_nDecimals; }
    INT32 GetHighestBox() const { return m_nHighestBox; }
    INT32 GetLowestBox() const { return m_nLowestBox; }
    int GetStoredCount() const { return (int)m_stored.size(); }
    int GetLiveCount() const { return (int)m_live.size(); }
    int GetFirstLiveColumn() const { return m_nFirstLiveColumn; }

    // The building blocks, public for the window and the tests.
    INT32 NormalizePrice(INT32 nPrice) const;
    static INT32 NormalizePrice(INT32 nPrice, int nDecimals);
    INT32 ComputeBoxSize(CStockKey* pKey);
    void SetParams(int nBoxMode, int nBoxParam, int nReversal, int nFreq, int nDecimals);
    INT32 FloorBox(INT32 p) const;
    INT32 CeilBox(INT32 p) const;
    // One tick (normalised price) or bar (normalised prices) of record index nRecord; FALSE when a
    // column could not be made (the columns are then freed).
    BOOL AddTick(INT32 nDate, INT32 nTime, INT32 nPrice, int nRecord);
    BOOL AddBar(const OVHistData& bar, int nRecord);
    BOOL IsBarUsable(const OVHistData& bar) const;
    // Whether the newest stored record lies in the quote's current period.
    BOOL IsLastRecordCurrent(CStockKey* pKey) const;
    static BOOL IsSamePeriod(INT32 nDateA, INT32 nDateB, int nFreq);

protected:
    struct BuildState
    {
        int nState; // -1 no column yet, 1 X, 0 O
        INT32 nDate, nTime, nOpen, nHigh, nLow, nCount, nSequence;
        INT32 nRef;              // reference box of the first tick column
        INT32 nHMax, nLMin;      // box range of the bars before the first column
        INT32 nFirstHigh, nFirstLow;
    };
    struct Snapshot
    {
        BOOL bValid;
        int nRecord;      // first stored record fed after the snapshot
        size_t nColumns;
        COXColumn last;   // the last column as it stood
        BuildState state;
        INT32 nHighestBox, nLowestBox;
        double dMaxVolume;
    };

    void FreeColumns();
    void ResetBuild();
    BOOL Feed(const OVHistData& r, int nRecord);
    COXColumn* NewColumn(int nDirection, INT32 nLowBox, INT32 nHighBox, INT32 nDate, INT32 nTime, int nRecord);
    void TakeBoxRange(const COXColumn& c);
    // Rebuilds every column from the stored records and replays the live ones.
    BOOL Rebuild();
    BOOL Replay();
    void TakeSnapshot(int nRecord);

    // History reads; the number of records read into out (0 none, -1 out of memory).
    int ReadBlock(CStockKey* pKey, INT32 nDate, INT32 nTime, INT32 nSeq, BOOL bBackward, BOOL bInclude,
                  std::vector<OVHistData>& out);
    int ReadRecords(CStockKey* pKey, INT32 nDate, INT32 nTime, INT32 nSeq, BOOL bBackward, BOOL bInclude,
                    std::vector<OVHistData>& out);
    // Puts a block read before or after the stored records and rebuilds; on failure resets.
    BOOL StoreBlock(const std::vector<OVHistData>& block, BOOL bBefore);
    BOOL LoadOlder(CStockKey* pKey, int nWanted, int nSkipped);
    BOOL LoadNewer(CStockKey* pKey, int nWanted, int nStart);
    void DropNewerColumns();
    void DropOlderColumns();
    void SetWindowAtEnd(int nVisible);

    BOOL ReadLive(CStockKey* pKey, BOOL bForced);
    BOOL ReadLiveTicks(CStockKey* pKey, BOOL bForced);
    BOOL ReadLiveMinuteBars(CStockKey* pKey, BOOL bForced);
    BOOL ReadLiveBar(CStockKey* pKey);
    BOOL MergeLiveData(CKChartModeData* pMode, CStockKey* pKey, int nVisible, BOOL bForced);

    int m_nBoxMode;
    int m_nBoxParam;
    int m_nReversal;
    INT32 m_nBoxSize;
    BOOL m_bHasData;
    BOOL m_bLiveMerged;
    int m_nFreq;
    int m_nDecimals;
    std::vector<COXColumn*> m_columns;
    std::vector<OVHistData> m_stored;
    std::vector<OVHistData> m_live;
    INT32 m_nHighestBox;
    INT32 m_nLowestBox;
    int m_nVisibleStart;
    int m_nVisibleCount;
    BOOL m_bOlderExhausted;
    BOOL m_bNewestReached;
    int m_nFirstLiveColumn;
    double m_dMaxVolume;
    // The newest stored bar was raised in place by the quote (day and longer bars).
    BOOL m_bLastUpdatedInPlace;
    OVHistData m_lastStoredOriginal;
    BuildState m_build;
    Snapshot m_snap;
};
