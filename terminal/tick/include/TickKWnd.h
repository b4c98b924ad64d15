// CTickKWnd: sub-window 8 of the symbol-detail pane, a compact K-line chart of the pane's symbol
// at the settings' frequency: a price panel, the volume panel under it, the date band and the
// value column, with the frequency button in the price panel's corner. The chart engine loads,
// computes and draws; the window lays out, picks the bars in view (one slot per 8 pixels, empty
// slots right of the newest bar at the live end), follows live data and answers the tools.
#pragma once

#include "OVIconButton.h"
#include "TickChildWnd.h"
#include "ToolYValueWnd.h"

#include <memory>

class CTAObj;
class CFontEntry;

#define TICKK_BUTTON_ID 8867
#define TICKK_LABEL_ID 8868
#define TICKK_FREQ_MENU 8600
#define TICKK_FREQ_FIRST 8602
#define TICKK_FREQ_LAST 8614
#define TICKK_BITMAP 9564
#define TICKK_BITMAP_HOT 9565
#define TICKK_VOLUME_ID 2001

// The frequency button: the normal picture, the hot one while the mouse is over it.
class CTickKFreqButton : public COVIconButton
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CTickKWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickKWnd)
public:
    CTickKWnd();
    ~CTickKWnd() override;

    // The slot rules: slots of 8 pixels in a width (at least 1), the empty slots kept right of
    // the newest bar, and the bars to load (nCount) with their look-back (nBack) for a view.
    static int GetVisibleBarCount(int nWidth);
    static int CalcMargin(int nFreq, int nVisible);
    static void CalcLoadWindow(int nVisible, int nFirst, int nLast, int nPeriod, int nTotal, int& nCount, int& nBack);
    // The settings' frequency; 11-13 fall back to 8-10 without restored prices; 8 without settings.
    static int GetEffectiveFreq(CStockKey* pKey, CTickModeData* pMode);

    // Loads the view for the frequency; TRUE when ready to paint.
    BOOL Reload(CStockKey* pKey, int nFreq);
    // Offset, plot area and both panels' scales; bChanged when a scale widened.
    BOOL Rescale(CStockKey* pKey, BOOL* pChanged);
    void CalcLayout(const CRect& rcClient);
    void SplitPanels();
    int CalcFirstBarOffset();
    // With bSuspended FALSE: a repaint the pane held back is done now.
    virtual void ReleaseHeldRedraw(BOOL bSuspended);
    // Menu 8600's frequency list for the stock: loaded into menu, the list in *ppList; FALSE
    // without the resource.
    BOOL BuildFreqMenu(CStockKey* pKey, CMenu& menu, CMenu** ppList);
    void PlaceValueLabels();

    // The pane's operations.
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
    void Draw(CDC* pDC) override;
    void PrintDraw(CDC* pDC, int nScale) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    BOOL IsCursorInside() override;
    BOOL TakesDrawingTool() override { return TRUE; }
    void OnToolState(BOOL bOn) override;
    void RedrawHeld() override { ReleaseHeldRedraw(FALSE); }

    // The tools' services.
    int GetToolFlags() override { return TOOLWND_TICKCHART; }
    BOOL GetPlotRect(CRect& rc, int nPanel) override;
    int GetPanelCount() override { return 2; }
    int GetPanelKey(int nPanel, CString& strKey) override;
    int FindPanel(LPCTSTR pszKey) override;
    void NormalizeKey(CString& strKey) override;
    int HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bYOnly) override;
    BOOL GetPanelInfo(int nPanel, PanelInfo& info) override;
    BOOL PointToChart(int nPanel, CPoint pt, ChartPos& pos) override;
    BOOL FormatValue(int nPanel, double dValue, CString& strText) override;
    BOOL ChartToPointEx(int nPanel, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL bVisible) override;
    BOOL ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt) override;
    BOOL LocateByDateTime(int nPanel, int nFreq, int nDate, int nTime, double dValue, ChartPos& pos,
                          BOOL& bVisible) override;
    BOOL StepPosition(int nPanel, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep, int& nNewPanel,
                      BOOL& bEnteredAbove, BOOL& bEnteredBelow) override;
    void FormatPositionText(int nPanel, const ChartPos& pos, CString& strText) override;
    void RefreshData() override {}
    void ShowValueLabel(double dValue, int nPanel, const ChartPos& pos, COLORREF clr, BOOL bShow) override;
    void UpdateFollowLatest(int nPanel, int nDate, int nTime, int nFlag, double dValue) override;
    int GetBarSpacing() override { return 8; }

    // State read by the tests.
    CTAObj* GetEngine() const { return m_pEngine.get(); }
    int GetVisible() const { return m_nVisible; }
    int GetFirst() const { return m_nFirst; }
    int GetLast() const { return m_nLast; }
    int GetMargin() const { return m_nMargin; }
    int GetFirstBarOffset() const { return m_nOffset; }
    const CRect& GetChartArea() const { return m_rcChart; }
    const CRect& GetPricePanel() const { return m_rcPrice; }
    const CRect& GetVolumePanel() const { return m_rcVolume; }
    const CRect& GetAxisColumn() const { return m_rcAxis; }
    const CRect& GetDateBand() const { return m_rcDate; }
    const CRect& GetButtonRect() const { return m_rcButton; }
    CTickKFreqButton& GetButton() { return m_button; }
    CToolYValueWnd& GetPriceLabel() { return m_priceLabel; }
    CToolYValueWnd& GetTimeLabel() { return m_timeLabel; }

protected:
    // The engine made at creation; null (or a throw) leaves the window without one.
    virtual CTAObj* CreateEngine();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnFreqButton();
    afx_msg void OnFreqCommand(UINT nID);
    afx_msg void OnUpdateFreqCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CFontEntry* SmallDigitFont() const;
    int SmallDigitHeight() const;
    // The price panel holds a line of small digits and the chart area the button.
    BOOL IsPanelBigEnough() const;
    BOOL CalcRanges(CStockKey* pKey);
    void DrawLegends(CStockKey* pKey);
    void LiveUpdate(CStockKey* pKey, int nCode);
    // The newest bar handed to the current tool when it works here and follows it.
    void PassNewestBar(BOOL bAlways, int nFlag);
    // Reload on a data notice and repaint (or mark the pane).
    void ReloadAndRepaint(CStockKey* pKey);
    void PlaceLabel(CToolYValueWnd& label, const CString& strText, int x, int y, BOOL bValueLabel);
    CRect LabelRect(CToolYValueWnd& label);
    const CRect& PanelRect(int nPanel) const;

    std::unique_ptr<CTAObj> m_pEngine;
    CTickKFreqButton m_button;
    CToolYValueWnd m_priceLabel;
    CToolYValueWnd m_timeLabel;
    CRect m_rcChart, m_rcPrice, m_rcVolume, m_rcAxis, m_rcDate, m_rcButton;
    int m_nLastCx, m_nLastCy;
    int m_nVisible, m_nFirst, m_nLast, m_nMargin, m_nOffset;
    double m_dPriceMax, m_dPriceMin, m_dVolumeMax, m_dVolumeMin;
    int m_nVolumeLabelWidth;
    // The crosshair last handed over.
    double m_dTipValue;
    int m_nTipPanel;
    ChartPos m_tipPos;
    BOOL m_bTipShown;
    // The next price scale starts afresh (after a load).
    BOOL m_bResetRange;
};
