#pragma once
// CTAObj: the engine behind a K-line chart: for one symbol and one frequency (1 tick, 2-7
// minutes, 8-10 day/week/month, 11-13 the same with restored prices) the window of price bars,
// the indicator series of the data service aligned to it, today's live bars merged into it and
// the state the chart windows read. It has no window; the window passes the stock data object
// to every call.
#include <afx.h>

#include "OVHistData.h"
#include "TADataSeries.h"

class CStockKey;
class CColorSet;
class CTimeLine;
class CKChartModeData;
class CIndicatorSetting;
class CChartPanelSetting;
class CIndicatorBase;

class CTAObj : public CObject
{
    DECLARE_DYNCREATE(CTAObj)
public:
    CTAObj();
    ~CTAObj() override;
    CTAObj(const CTAObj&) = delete;
    CTAObj& operator=(const CTAObj&) = delete;

    // State and real-time bars.
    BOOL PrepareData(CColorSet* pColors, CStockKey* pKey, int nFreq, int nBars, BOOL bReset);
    void ResetRealtime(CStockKey* pKey, BOOL bFree);
    int UpdateRealtimeBars(CStockKey* pKey);
    BOOL MergeRealtimeBars(CStockKey* pKey, int nNew, int nSlots, int nCount, int nFirst);
    BOOL MergeRealtimeOnLoad(CStockKey* pKey, int nReserved, OVHistData* pBars, int nSlots, int nCount, int nFirst);
    BOOL ExtendTickBars(CStockKey* pKey, int nChannel, int nFirstTick, int nTickCount);

    // Price history and indicator data.
    BOOL LoadHistory(CStockKey* pKey, int nFreq, int nSlots, int nCount, int nFirst, int nScroll, BOOL bMerge);
    BOOL ReloadHistory(CStockKey* pKey, int nFreq, int nSlots, int nCount, int nFirst);
    BOOL LoadIndicatorData(CStockKey* pKey, int nID, LPCSTR pszParam);
    CTADataSeries* GetPriceSeries() const;
    CTADataSeries* FindSeries(int nType, LPCSTR pszParam, int* pnIndex) const;
    BOOL AddSeries(CStockKey* pKey, int nID, LPCSTR pszParam, const void* pBuffer, int nElements, int nKind,
                   int nSlots, int nCount, int nFirst);
    BOOL RemoveSeries(CStockKey* pKey, int nIndex);
    void RemoveAllSeries(CStockKey* pKey, BOOL bFreeRealtime);
    BOOL SetSeriesWindow(int nElements, int nSlots, int nCount, int nFirst);
    BOOL BuildDisplayBars(const OVHistData* pBars, int nCount);
    BOOL AreSeriesCurrent(CStockKey* pKey);
    // One record of the layout's size (1-4) per bar: the record of the bar's period, else the
    // previous record's values dated 0. A new buffer the caller frees; null for another layout.
    BYTE* AlignIndicatorRecords(const BYTE* pRecords, int nRecords, int nLayout, const OVHistData* pBars,
                                      int nBars, int& nRecSize);
    void GetShownRange(int& nFirst, int& nLast) const;
    INT32 GetBarSequence(const OVHistData* pBars, int nIndex) const;
    int GetSeriesCount() const { return (int)m_series.GetSize(); }
    CTADataSeries* GetSeries(int nIndex) const;

    static int GetIndicatorType(int nID);
    static int GetSeriesKind(int nID);
    static int GetDataFreq(CStockKey* pKey, CKChartModeData* pSettings);
    static CString BuildParamString(CIndicatorSetting* pEntry);

    // Period tests and lookups.
    BOOL IsSamePeriod(INT32 nDateA, INT32 nDateB, BOOL bAck) const;
    // Whether two dates (YYYYMMDD) lie in one Sunday-based week of one year; TRUE when either
    // date forms no local time.
    static BOOL IsSameWeek(INT32 nDateA, INT32 nDateB);
    BOOL IsWithinPeriod(INT32 nBarDate, INT32 nRecordDate) const;
    int FindBarByTime(const CTimeLine* pKeys, int nKeys, int nFrom, int nTo, INT32 nDate, INT32 nTime, int nFreq,
                      int nLimit) const;
    int FindBarIndex(int nFreq, INT32 nDate, INT32 nTime, const OVHistData* pBars, int nCount, int nDateMode) const;

    // Scrolling, resizing and keyed requests.
    BOOL GetBarKey(const OVHistData* pBars, int nIndex, INT32& nDate, INT32& nTime, INT32& nSeq) const;
    int FindRealtimeIndex(INT32 nDate, INT32 nTime, int& nMatch) const;
    const OVHistData* GetRealtimeBar(int nIndex) const;
    int CopyRealtimeRange(int nFrom, int nTo, OVHistData* pDest) const;
    OVHistData* CopyRealtimeBars(INT32 nDate, INT32 nTime, int nMax, BOOL bBackward, BOOL bInclude, int& nCount) const;
    int CopyRealtimeBarsBefore(OVHistData* pDest, int nSize, INT32 nDate, INT32 nTime, BOOL bInclude) const;
    OVHistData* GetNewKData(CStockKey* pKey, int nFreq, INT32 nDate, INT32 nTime, INT32 nSeq, int nCount,
                            BOOL bBackward, BOOL bInclude, int& nOutCount);
    BOOL ResizeWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst);
    BOOL ScrollWindowLeft(CStockKey* pKey, int nSlots, int nCount, int nFirst, int nDelta);
    BOOL ScrollWindowRight(CStockKey* pKey, int nSlots, int nCount, int nFirst, int nDelta);
    BOOL RefetchWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst);
    BOOL ReplaceWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst, OVHistData* pBars, int nBars);

    // The date of the bar under the cursor (the given date, or the acknowledgement date, while
    // the newest bar is shown and the cursor is on it); FALSE when nothing is written.
    BOOL GetCursorBarDate(CStockKey* pKey, int nFreq, int nLastShown, INT32 nDate, INT32& nOut, BOOL bReset);
    // Whole days from the cursor bar's period to a date; FALSE when nothing is written.
    BOOL GetCursorDayCount(INT32 nDate, int nFreq, int& nCount) const;
    void SetCursorBar(int nIndex) { m_nCursorBar = nIndex; }

    // Indicator objects: main-panel overlays and sub-chart indicators, owned by the engine.
    // A new object for an id (null for an id without a class or when memory runs out).
    CIndicatorBase* CreateIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR pszParam);
    // The overlays and the sub-chart objects of entries 0-4 of the settings' frequency; without
    // settings averages 1-3 of the frequency and the volume indicator. Always 1.
    BOOL CreateIndicators(CStockKey* pKey, CKChartModeData* pSettings, int nFreq);
    // 0 at the first overlay that gets no object (those before it stay).
    BOOL CreateOverlays(CStockKey* pKey, CChartPanelSetting* pPanel);
    // 0 when a shown entry gets no object; an entry not shown is skipped (1).
    BOOL CreateSubChartIndicator(CStockKey* pKey, CIndicatorSetting* pEntry);
    // Appends an object to the overlay or the sub-chart list, which then owns it; FALSE (the
    // object deleted) when it cannot be kept.
    BOOL AddIndicator(CIndicatorBase* pIndicator, BOOL bOverlay);
    void DeleteIndicators();
    void ClearIndicatorValues();
    // Largest warm-up period over all objects; 0 without objects.
    int GetMaxParamPeriod() const;
    int GetOverlayCount() const { return (int)m_overlays.GetSize(); }
    CIndicatorBase* GetOverlay(int nIndex) const;
    int GetSubChartCount() const { return (int)m_subCharts.GetSize(); }
    CIndicatorBase* GetSubChart(int nIndex) const;

    // Calculation runs over the shown range start..end slot (0 when end < start, without bars,
    // or at the first object whose calculation fails).
    BOOL CalcOverlays(CStockKey* pKey, int nStart, int nEnd);
    BOOL UpdateOverlays(CStockKey* pKey, int nStart, int nEnd, int nExtra);
    BOOL CalcSubCharts(CStockKey* pKey, int nStart, int nEnd);
    BOOL UpdateSubCharts(CStockKey* pKey, int nStart, int nEnd, int nExtra);
    // Tells the library which indicator data types entries 0-5 of the settings' frequency show;
    // 1 after six entries, 0 without key or settings or at a missing entry.
    BOOL AddIndicatorSubscriptions(CStockKey* pKey, CKChartModeData* pSettings);
    BOOL RemoveIndicatorSubscriptions(CStockKey* pKey, CKChartModeData* pSettings);

    // Live volume in the history's unit: v x unit / lot, rounded half away from zero (tick bars).
    static double ConvertTickVolume(double dVolume, INT32 nUnit, INT32 nLot);

    // What the chart windows read.
    int GetFreq() const { return m_nFreq; }
    int HasVolume() const { return m_bHasVolume; }
    const OVHistData* GetDisplayBars() const { return m_pDisplayBars; }
    int GetDisplayCount() const { return m_nDisplayCount; }
    int GetTotalCount() const { return m_nTotalCount; }
    int GetHistCount() const { return m_nHistCount; }
    int GetRealtimeCount() const { return m_nRtCount; }
    int GetRealtimeCapacity() const { return m_nRtCapacity; }
    INT32 GetAckDate() const { return m_nAckDate; }
    double GetCarriedVolume() const { return m_dCarriedVolume; }
    INT32 GetDBLotSize() const { return m_nDBLotSize; }
    int GetRealtimePos() const { return m_nRtPos; }
    int GetRealtimeFirstUsed() const { return m_nRtFirstUsed; }
    int GetRealtimeLastUsed() const { return m_nRtLastUsed; }
    INT32 GetFirstWindowDate() const { return m_nFirstDate; }
    INT32 GetFirstWindowTime() const { return m_nFirstTime; }
    INT32 GetLastWindowDate() const { return m_nLastDate; }
    INT32 GetLastWindowTime() const { return m_nLastTime; }
    int GetCursorBar() const { return m_nCursorBar; }
    double GetVolumeMax() const { return m_dVolumeMax; }
    CColorSet* GetColorSet() const { return m_pColors; }
    void SetColorSet(CColorSet* pColors) { m_pColors = pColors; }

    // Today (YYYYMMDD) from the quote time (field 3) in local time; 0 without one.
    static INT32 GetToday(CStockKey* pKey);

private:
    BOOL RunOverlays(CStockKey* pKey, int nStart, int nEnd, BOOL bUpdate, int nExtra);
    BOOL RunSubCharts(CStockKey* pKey, int nStart, int nEnd, BOOL bUpdate, int nExtra);
    BOOL RunIndicator(CStockKey* pKey, CIndicatorBase* pInd, const void* pSource, int nCapacity, int nEndIndex,
                      int nEnd, BOOL bUpdate, int nExtra);
    BOOL WalkSubscriptions(CStockKey* pKey, CKChartModeData* pSettings, BOOL bAdd);
    BOOL LoadWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst, int nScroll, BOOL bMerge, BOOL bScroll);
    int ConvertTicksToBars(OVHistTick* pTicks, int nTicks, OVHistData* pBars);
    void RecordWindowDates();
    int BuildTickBars(CStockKey* pKey, int nTicks);
    void FillTickBar(CStockKey* pKey, int nIndex, INT32 nToday, int nSessions, const int* pStart, const int* pEnd,
                     const int* pDate, BOOL bType17, INT32 nUnit);
    int BuildMinuteBars(CStockKey* pKey);
    int BuildDayBar(CStockKey* pKey);
    BOOL MergeDayBar(CStockKey* pKey, int nSlots, int nCount, int nFirst);
    BOOL MergePeriodBar(CStockKey* pKey, int nSlots, int nCount, int nFirst);
    BOOL MergeIntradayBars(CStockKey* pKey, int nNew, int nSlots, int nCount, int nFirst);
    BOOL RebuildIntradayWindow(CStockKey* pKey, int nNew, int nSlots, int nCount, int nFirst);
    BOOL RefreshDisplay();
    INT32 GetVolumeUnit(CStockKey* pKey) const;
    INT32 LastRealtimeDate() const;
    BOOL IsRealtimeAfter(INT32 nDate) const;
    int UnstoredRealtimeCount() const;
    void AckStoredTicks(INT32 nToday, INT32 nDate, INT32 nSeq);
    BOOL MergeTicksAfterStored(OVHistData* pBars, int n, int nTotal);
    void FreeRealtime();

    CPtrArray m_series;    // CTADataSeries*, owned
    CObArray m_overlays;   // main-panel overlays, owned
    CObArray m_subCharts;  // sub-chart indicators, owned
    CPtrArray m_markers;   // start markers of the averages, owned

    OVHistData* m_pDisplayBars;
    int m_nDisplayCount;
    OVHistData* m_pRealtime;
    int m_nRtCapacity;
    int m_nRtFilled;
    int m_nRtCount;
    // Tick bars: the ticks of the day the stored history holds (bars 0 to m_nTickBase - 1), and that day.
    int m_nTickBase;
    INT32 m_nTickBaseDate;

    int m_nFreq;
    BOOL m_bHasVolume;
    CDWordArray m_labelRows;
    CStringArray m_labelTexts;
    INT32 m_nFirstDate, m_nFirstTime, m_nLastDate, m_nLastTime;
    INT32 m_nAckDate;
    double m_dCarriedVolume;
    INT32 m_nDBLotSize;
    int m_nRtPos, m_nRtFirstUsed, m_nRtLastUsed;
    int m_nCursorBar;
    double m_dVolumeMax;
    double m_dMax[7], m_dMin[7];
    int m_nDecimals[7];
    double m_dKeptMax, m_dKeptMin;
    int m_nTotalCount, m_nHistCount;
    RECT m_rcUpdate;
    RECT m_rcLegend[7];
    CColorSet* m_pColors;
    int m_nHighBar, m_nLowBar;
    RECT m_rcHigh, m_rcLow;
};
