#pragma once
// CKChartModeData: settings of the K-line chart pane (mode 10): the symbol and its watch list,
// the frequency, the zoom step, switches of the pane, and for each of the 13 frequencies the
// main-chart settings and six indicator entries (five sub-charts and the news marks), with the
// parameters last used per indicator. Saved as the "Mode" node's attributes and children.
#include "ChartPanelSetting.h"
#include "IndicatorParamSet.h"
#include "IndicatorSetting.h"
#include "ModeData.h"

// Frequencies 1-13: tick, 1, 5, 10, 15, 30, 60 minutes, day, week, month, restored day, week
// and month.
#define KCHART_FREQ_COUNT 13
#define KCHART_FREQ_TICK 1
#define KCHART_FREQ_DAY 8
// Entries of a frequency: sub-charts 1-5 (0-4) and the news marks (5).
#define KCHART_ENTRY_COUNT 6
#define KCHART_NEWS_ENTRY 5
// Zoom steps 0-20 (bar widths); step 3 is the default.
#define KCHART_ZOOM_STEPS 21
#define KCHART_DEFAULT_ZOOM 3
// Display names of the frequencies: strings 44040 + frequency - 1.
#define IDS_KCHART_FREQ_FIRST 44040

// The group code of an indicator id: 1000 for 1001-1029, 2000 for 2001-2016, else 0.
int IndicatorGroupOf(int nID);

class CKChartModeData : public CModeData
{
    DECLARE_DYNCREATE(CKChartModeData)

public:
    CKChartModeData();
    CKChartModeData(const CKChartModeData& src);
    CKChartModeData& operator=(const CKChartModeData& src) { Copy(src); return *this; }
    ~CKChartModeData() override;

    // Completion after a load: fonts made valid, watch list registered and checked, an empty
    // symbol taken from the watch list, entries holding -1 parameters given their defaults.
    void Validate() override;
    void CopyFrom(const CModeData& src) override;
    // The base's fonts, and an empty user watch list.
    void ApplyDefaults() override;
    // "LIST;MODE": both parts are applied only when the list part is not empty.
    void ApplyParam(const CString& strParam) override;
    // SYMBOL, TYPE,LISTID or SYMBOL|TYPE,LISTID.
    void ApplyListParam(const CString& strParam) override;
    // M_TYPE_COORD, Sk_ID_P1_P2_P3_TEXT and N tokens, comma-separated, for the day chart.
    void ApplyModeParam(const CString& strParam) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;
    CSymbolListRef* GetWatchList() override;
    BOOL HasWatchList() override;
    BOOL GetActiveSymbol(CString& strSymbol) override;
    // An empty symbol is refused; with bNoCheck 0 and bCheck set an unknown one too. A symbol
    // taken gives every frequency a comparison symbol when frequency 1 has none.
    BOOL SetActiveSymbol(const CString& strSymbol, BOOL bNoCheck, BOOL bCheck) override;
    // Whether the symbol table knows the charted symbol.
    BOOL CanTakeSymbol(const CString& strSymbol) override;
    void ClearActiveSymbol() override;

    // Assignment of everything but the layout states (nothing for itself).
    void Copy(const CKChartModeData& src);

    int GetFreq() const { return m_nFreq; }
    void SetFreq(int nFreq) { m_nFreq = nFreq; }
    int GetLockSymbol() const { return m_nLockSymbol; }
    int SetLockSymbol(int n) { return m_nLockSymbol = n; }
    int GetShowTitle() const { return m_nShowTitle; }
    void SetShowTitle(int n) { m_nShowTitle = n; }
    int GetShowGrid() const { return m_nShowGrid; }
    void SetShowGrid(int n) { m_nShowGrid = n; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int n) { m_nLineWidth = n; }
    int GetSymbolRotate() const { return m_nSymbolRotate; }
    void SetSymbolRotate(int n) { m_nSymbolRotate = n; }
    int GetSymbolCycleTime() const { return m_nSymbolCycleTime; }
    void SetSymbolCycleTime(int n) { m_nSymbolCycleTime = n; }
    int GetShowSymbolID() const { return m_nShowSymbolID; }
    void SetShowSymbolID(int n) { m_nShowSymbolID = n; }
    int GetShowHighLowPrice() const { return m_nShowHighLowPrice; }
    void SetShowHighLowPrice(int n) { m_nShowHighLowPrice = n; }
    // Pages 0-3 of the settings sheet.
    int GetShowPan(int i) const override;
    void SetShowPan(int i, int nShow);
    // The chart area selected: 0 main chart, 1-6 sub-charts; other values store 0.
    int GetSelectedPanel() const { return m_nSelectedPanel; }
    void SetSelectedPanel(int n);
    int GetLoadedFlag() const { return m_nLoaded; }
    void SetLoadedFlag(int n) { m_nLoaded = n; }
    const CString& GetSymbolID() const { return m_strSymbolID; }

    // Zoom steps: 1 when the step moved.
    BOOL ZoomIn();
    BOOL ZoomOut();
    BOOL ResetZoomIndex();
    int GetStatusIdx() const { return m_nStatusIdx; }
    int GetBarWidth() const;
    static int GetZoomBarWidth(int nStep);

    // Per frequency (1-13) and entry (0-5): null, 0 or nothing outside.
    CChartPanelSetting* GetPanel(int nFreq);
    CIndicatorSetting* GetIndicator(int nFreq, int nIndex);
    const CChartPanelSetting& GetTemplatePanel() const { return m_templatePanel; }
    const CIndicatorSetting& GetTemplateIndicator(int nIndex) const;
    int GetIndicatorSubChart(int nFreq, int nIndex);
    // The main chart drawn: 1 outside 1-13; 5 (none) counts as 1 while no sub-chart is shown.
    int GetChartType(int nFreq);
    BOOL ShowsMainChart(int nFreq);
    void SetChartTypeAll(int nType);
    BOOL SetOXParamAll(int i, int nValue);
    BOOL GetOXParam(int i, int& nValue);
    void SetCompareSymbolAll(const CString& strSymbol);
    BOOL GetCompareSymbol(CString& strSymbol);
    BOOL GetCurrentCompareSymbol(CString& strSymbol);
    int GetPanelHeight(int nFreq);
    void SetPanelHeight(int nFreq, int nY);
    int GetIndicatorHeight(int nFreq, int nIndex);
    void SetIndicatorHeight(int nFreq, int nIndex, int nY);
    void GetSymbolAndFreq(CString& strSymbol, int& nFreq) const;
    void SetWatchList(const CSymbolListRef& ref);
    int RegisterWatchList();
    void RefreshWatchListName();

    // The averages of a frequency's defaults (tick and outside 2-13: unchanged).
    static void SetDefaultMAPeriods(int nFreq, CChartPanelSetting* pPanel);
    // The entry's parameters from the parameter set, else the frequency's defaults.
    void ResetIndicatorParams(int nFreq, int nIndex);
    // Copies the frequency's overlay values (averages 1-6 as 3001-3006, the average channel, the
    // band, the SAR) into the parameter set, each record keeping its text and flag; FALSE for a
    // frequency outside 1-13 or when a record cannot be kept. ApplyCurrentPanel: the current one.
    BOOL StoreOverlayParams(int nFreq);
    BOOL ApplyCurrentPanel() { return StoreOverlayParams(GetFreq()); }
    static void SetDefaultIndicatorParams(int nFreq, CIndicatorSetting* pEntry);
    // Records the frequency's overlays and entries in the parameter set (shown entries win).
    void StoreParams(int nFreq);
    void StoreCurrentParams();
    CIndicatorParamSet& GetParamSet() { return m_paramSet; }
    const CIndicatorParamSet& GetParamSet() const { return m_paramSet; }

    // One item fills the chart: (b -1, entry idx) or (b not -1, idx -1) for the main chart.
    void MaximizeItem(int nFreq, int b, int nIndex);
    void RestoreLayout(int nFreq);
    BOOL IsLayoutMaximized(int nFreq);

private:
    static BOOL IsFreq(int nFreq) { return nFreq >= 1 && nFreq <= KCHART_FREQ_COUNT; }
    void SaveBody(CPropIO& io, IPropNode* pNode, int nVersion);
    void LoadBody(CPropIO& io, IPropNode* pNode, int nVersion);

    int m_nShowTitle;
    int m_nLockSymbol;
    CString m_strSymbolID;
    int m_nFreq;
    CChartPanelSetting m_templatePanel;
    CIndicatorSetting m_templateEntries[KCHART_ENTRY_COUNT];
    CChartPanelSetting m_panels[KCHART_FREQ_COUNT];
    CIndicatorSetting m_entries[KCHART_FREQ_COUNT][KCHART_ENTRY_COUNT];
    int m_nStatusIdx;
    CSymbolListRef m_watchListID;
    CIndicatorParamSet m_paramSet;
    int m_nShowGrid;
    int m_nLineWidth;
    int m_nSymbolRotate;
    int m_nSymbolCycleTime;
    int m_nShowSymbolID;
    int m_nShowHighLowPrice;
    int m_nSelectedPanel;
    int m_nLoaded;
    int m_nShowPan[4];
};
