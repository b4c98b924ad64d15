// CAdvPaneWnd: the pane of mode 3, market breadth. Charts one of twelve market-wide measures
// (AdvID of its CAdvModeData) from the index object's day series and, for the Taiwan views, a
// live series built from the snapshots of "TSEADV.TW" that every breadth pane of the program
// shares. Created by class name from the mode table.
#pragma once

#include "AdvPaneData.h"
#include "PaneWnd.h"

#include <vector>

class CAdvModeData;
class CQuoteNotice;
class CFontEntry;
class CStockKey;

// Menu and commands of the pane.
#define IDR_ADV_MENU 8425
#define ID_ADV_SHOWTITLE 7502
#define ID_ADV_FONTLARGER 6105
#define ID_ADV_FONTSMALLER 6106
#define ID_ADV_FONTDEFAULT 6107
#define ID_ADV_SETTINGS 6115
#define ID_ADV_RESTORE 6121
#define ID_ADV_RESTORE_POST 6122
#define WM_OVK_PANEREFRESH 0x605

// One minute of views 11 and 12.
struct CAdvMinute
{
    double dPrice;
    double dLeading;
    double dVolume;
    double dSpare;
    int nTime;
};

class CAdvPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CAdvPaneWnd)
public:
    CAdvPaneWnd();
    ~CAdvPaneWnd() override;

    // Pane operations.
    void InitialUpdate() override;
    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;
    void SuspendRedraw(BOOL bSuspend) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // Data (views and live buffers).
    BOOL BindSymbols();
    BOOL RebindSymbols();
    void RequestData(BOOL bIndex, BOOL bBreadth);
    void InitRanges(int nView, BOOL bDay, BOOL bLive);
    void LoadDaySeries(BOOL bDay, BOOL bLive);
    void CheckTradingDay(int nView);
    void DropOlderLive(int nView);
    void AnchorLive(int nView);
    void AppendSnapshot(int nView);
    void BuildLiveSeries();
    void ResetLive(int nView);
    BOOL OnIndexNotify(const CQuoteNotice& notice);
    BOOL OnBreadthNotify(const CQuoteNotice& notice);
    BOOL GetSeriesIDs(int* pIndex1, int* pIndex2, int* pBreadth1, int* pBreadth2);

    // Layout and scales.
    int FitLiveScale(int nHeight, int nPart);
    int FitDayScale(int nHeight, int nPart);
    void FitScales();
    int SessionMinutes();

    // Settings and repaint.
    int ApplySettings(CAdvModeData* pCurrent, CAdvModeData* pEdited);
    void Repaint();
    // The tooltip text of a tool id (ADV_TIPMAX characters at most); empty without one.
    CString GetTipText(int nId);

    // What the pane holds (tests, showcase).
    CAdvModeData* GetAdvModeData() const;
    int GetView() const;
    CStockKey* GetIndexKey() const { return m_pIndex; }
    CStockKey* GetBreadthKey() const { return m_pBreadth; }
    int GetDayCount() const { return m_nDayCount; }
    int GetLiveCount() const { return m_nLiveCount; }
    int GetLiveWindow() const { return m_nLiveWindow; }
    int GetLineCount() const { return m_nLines; }
    double GetDay(int nLine, int i) const { return nLine == 0 ? m_d1[i] : m_d2[i]; }
    double GetLive(int nLine, int i) const { return nLine == 0 ? m_l1[i] : m_l2[i]; }
    int GetLiveTime(int i) const { return m_liveTime[i]; }
    const std::vector<CAdvMinute>& GetMinutes() const { return m_minutes; }
    // The ranges as the charts show them (fitted to their scales).
    void GetDayRange(double* pLow, double* pHigh) const { *pLow = m_dShowDayLow, *pHigh = m_dShowDayHigh; }
    void GetLiveRange(double* pLow, double* pHigh) const { *pLow = m_dShowLiveLow, *pHigh = m_dShowLiveHigh; }
    double GetDayVolumeHigh() const { return m_dShowDayVolHigh; }
    const CRect& GetLiveRect() const { return m_rcLive; }
    const CRect& GetDayRect() const { return m_rcDay; }
    int GetPercentStep() const { return m_nPercentStep; }
    int GetTitleHeight() const { return m_nTitleHeight; }

    // The day and live rectangles of views 1 to 10 with Type 2: the day chart from nLeft, the
    // live chart ending at nRight.
    static void SplitCharts(int nLeft, int nRight, int* pDayLeft, int* pDayRight, int* pLiveLeft);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnFontCommand(UINT nID);
    afx_msg void OnShowTitle();
    afx_msg void OnUpdateShowTitle(CCmdUI* pCmdUI);
    afx_msg void OnSettings();
    afx_msg void OnRestore();
    DECLARE_MESSAGE_MAP()

private:
    void ClearDaySeries();
    void ResetAllSeries();
    void WidenDay(int nLine, double v);
    void WidenLive(int nLine, double v);
    void CopyLiveRecord(int r);
    int LiveRecordIndexOfTime(int nTime) const;
    BOOL HasTicks(CStockKey* pKey, int nSeries);
    INT32 IndexLast(int nField);
    void MarkModified(int nLevel);
    BOOL IsUserEntitled();
    void EnsureBitmap(CDC* pDC, const CRect& rcClient);
    void FreeMemDC();

    // Drawing steps.
    int RightLabelWidth(CDC* pDC);
    int LeftLabelWidth(CDC* pDC);
    void DrawTitle(CDC* pDC, const CRect& rcRow);
    void DrawTaiwanFrame(CDC* pDC, const CRect& rc, BOOL bLive);
    void DrawTaiwanLines(CDC* pDC, const CRect& rc, BOOL bLive);
    void DrawShanghaiFrame(CDC* pDC, const CRect& rc);
    void DrawShanghaiLines(CDC* pDC, const CRect& rc);
    void DrawTimeAxis(CDC* pDC, const CRect& rc, const CRect& rcClient);
    int LiveX(int i, int nFirst, int nWindow, const CRect& rc) const;
    double LiveValue(int nLine, int i) const;
    int TradeTime(int nSession);
    int HitPoints(CPoint p, BOOL bLive, int nLine, int nBox, CRect* pBox);
    int HitBars(CPoint p, BOOL bLive, CRect* pBar);
    void PriceArea(const CRect& rc, CRect* pPrice, CRect* pVolume) const;
    int LiveFirstPoint(const CRect& rc, int* pWindow) const;
    int DayX(int i, const CRect& rc);
    COLORREF Color(int nEntry) const;
    CFont* FontOf(int nKind, int nStep) const;
    int FontHeight(CDC* pDC, CFont* pFont) const;

    CStockKey* m_pIndex;
    CStockKey* m_pBreadth;
    double m_d1[ADV_MAXPOINTS], m_d2[ADV_MAXPOINTS], m_l1[ADV_MAXPOINTS], m_l2[ADV_MAXPOINTS];
    int m_liveTime[ADV_MAXPOINTS];
    std::vector<CAdvMinute> m_minutes;
    int m_nDayCount, m_nLiveCount, m_nLiveWindow, m_nLines;
    double m_dDayLow, m_dDayHigh, m_dDayVolLow, m_dDayVolHigh, m_dDayRef;
    double m_dLiveLow, m_dLiveHigh, m_dLiveVolLow, m_dLiveVolHigh, m_dLiveRef;
    // The ranges fitted to the scales (FitScales), which drawing and hit testing use.
    double m_dShowDayLow, m_dShowDayHigh, m_dShowDayVolHigh, m_dShowLiveLow, m_dShowLiveHigh, m_dShowLiveVolHigh;
    int m_nPercentStep;
    BOOL m_bNoPercentRange; // views 11, 12 without a reference above 0: an empty chart
    int m_nLiveRows, m_nLiveVolRows, m_nDayRows, m_nDayVolRows;
    CRect m_rcLive, m_rcDay;
    int m_nTitleHeight;
    CDC* m_pMemDC;
    CBitmap* m_pBitmap;
    CBitmap* m_pOldBitmap;
    CSize m_bitmapSize;
    CString m_strTip;
    CStringW m_strTipW;
};
