// CTickOpenBAWnd: sub-window 13 of the symbol-detail pane, the opening auction day by day: the
// volume bid and offered at the open as two lines in the upper half, their difference as bars in
// the lower half, the history from the stock object's technical-analysis data and today from its
// quote or latest tick, a day a 12-pixel slot, months marked.
#pragma once

#include "TickChildWnd.h"

// Selects brushes and pens into a DC and puts the one before back on the next selection and at
// its end.
class CDCSelector
{
public:
    explicit CDCSelector(CDC* pDC) : m_pDC(pDC), m_bSelected(FALSE), m_pOld(NULL) {}
    ~CDCSelector() { Restore(); }
    // Nothing without a DC; else the object of an earlier selection is put back, then a new
    // object (when not null) selected and the one it replaced remembered.
    void SelectBrush(CBrush* pBrush)
    {
        if (m_pDC == NULL)
            return;
        Restore();
        if (pBrush != NULL)
            Remember(m_pDC->SelectObject(pBrush));
    }
    void SelectPen(CPen* pPen)
    {
        if (m_pDC == NULL)
            return;
        Restore();
        if (pPen != NULL)
            Remember(m_pDC->SelectObject(pPen));
    }
    BOOL HasSelected() const { return m_bSelected; }

private:
    void Remember(CGdiObject* pOld)
    {
        m_pOld = pOld;
        m_bSelected = pOld != NULL;
    }
    void Restore()
    {
        if (m_pDC != NULL && m_bSelected && m_pOld != NULL)
            m_pDC->SelectObject(m_pOld);
        m_bSelected = FALSE;
        m_pOld = NULL;
    }
    CDC* m_pDC;
    BOOL m_bSelected;
    CGdiObject* m_pOld;
    CDCSelector(const CDCSelector&) = delete;
    CDCSelector& operator=(const CDCSelector&) = delete;
};

class CTickOpenBAWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickOpenBAWnd)
public:
    enum { kMaxDays = 99, kSlotWidth = 12 };

    CTickOpenBAWnd();
    ~CTickOpenBAWnd() override;

    void Draw(CDC* pDC) override;
    void PrintDraw(CDC* pDC, int nScale) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;

    // 8 for stocks, 2 for indices and futures; -1 for the types without opening data.
    int GetTickKind() const;
    void LoadHistory();
    void FillSeries();
    BOOL UpdateToday();
    void CalcScale();
    void CalcLayout(CDC* pDC, const CRect& rcClient);
    // The day slots of the plot.
    int GetSlotCount() const;
    // The slots drawn: [first, end); FALSE without history.
    BOOL GetVisibleRange(int& nFirst, int& nEnd) const;
    BOOL HasTodayData() const;
    static int ValueToY(double v, double dLow, double dHigh, int nTop, int nBottom);
    // The grid counts of the halves (half height, line height).
    int UpperGridCount(int nHalf, int nLine) const;
    static int LowerGridCount(int nHalf, int nLine);
    // Today's date (yyyymmdd) from the quote's trading time; 0 without one.
    long GetTodayDate() const;

    int GetRecordCount() const { return m_nCount; }
    double GetBid(int i) const { return m_bid[Slot(i)]; }
    double GetAsk(int i) const { return m_ask[Slot(i)]; }
    double GetDiff(int i) const { return m_diff[Slot(i)]; }
    long GetRecordDate(int i) const;
    double GetTop() const { return m_dTop; }
    double GetBottom() const { return m_dBottom; }
    double GetDiffMin() const { return m_dDiffMin; }
    double GetDiffMax() const { return m_dDiffMax; }
    const CRect& GetPlotRect() const { return m_rcPlot; }
    const CRect& GetAxisRect() const { return m_rcAxis; }
    // The x of a slot's line point and of its bar's left edge.
    int SlotX(int nSlot, int nFirst) const;
    int BarX(int nSlot, int nFirst) const;
    // The unit text's string id of the symbol type.
    UINT GetUnitText() const;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    static int Slot(int i) { return i < 0 ? 0 : (i > kMaxDays ? kMaxDays : i); }
    void FreeHistory();
    void ClearValues();
    void Rescale();
    void DrawAll(CDC* pDC, const CRect& rcClient);
    void DrawNoData(CDC* pDC, const CRect& rcClient);
    void DrawLegend(CDC* pDC);
    int DrawFrame(CDC* pDC);
    void DrawUpperScale(CDC* pDC, int nMiddle);
    void DrawLowerScale(CDC* pDC, int nMiddle);
    void DrawMonthLabels(CDC* pDC);
    void DrawSeries(CDC* pDC, int nMiddle);
    void AxisLabel(CDC* pDC, int y, int nValue);
    int SmallLine() const;

    BYTE* m_pHistory;
    int m_nCount;
    BOOL m_bLoaded;
    double m_bid[kMaxDays + 1];
    double m_ask[kMaxDays + 1];
    double m_diff[kMaxDays + 1];
    double m_dBottom, m_dTop;
    double m_dDiffMin, m_dDiffMax;
    double m_dBandLow, m_dBandHigh;
    CRect m_rcPlot;
    CRect m_rcLegend;
    CRect m_rcAxis;
    CRect m_rcDates;
};
