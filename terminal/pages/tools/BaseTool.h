// CBaseTool: the plain cursor and the base of every drawing tool: window points to chart positions
// and back, keyboard moves and value snapping, the XOR crosshair with the value label, the
// message-bar read-out, and the one-point and two-point drawing machines.
#pragma once

#include "Tool.h"

#include <vector>

class CBaseTool : public CTool
{
    DECLARE_DYNCREATE(CBaseTool)
public:
    CBaseTool();
    ~CBaseTool() override;

    int GetId() override;
    int GetType() override;
    int Reset() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    void Cancel(CToolPaneBase* pPane) override;
    int SetCursor(CToolPaneBase* pPane, UINT nHitTest, UINT nMsg) override;
    void DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase) override;
    void OnHover(CToolPaneBase* pPane, CPoint pt) override;
    void Activate(BOOL bActivate) override;
    void EnterWnd(CToolPaneBase* pPane, BOOL bEnter) override;
    int GetPanelIndex(CToolPaneBase* pPane) override;
    void ValueChanged(CToolPaneBase* pPane, int nIndex, double dValue, int a, int b) override;
    void Notify(CToolPaneBase* pPane, int nCode) override;
    void RefreshInspector(CToolPaneBase* pPane) override;
    int CanFinish(CToolPaneBase* pPane) override;
    void OnReleaseCapture() override;

    // Colour entry n of the frame's colour scheme; 0 without one.
    virtual COLORREF GetColor(CToolPaneBase* pPane, int nEntry);
    virtual int IsTrackingWnd(CToolPaneBase* pPane);
    // An object like obj is already stored (such a drawing is not stored again).
    virtual int IsDuplicate(CToolPaneBase* pPane, const CToolObject& obj);
    // The tool's shape between two client points: inverted with bXor, else with its pen.
    virtual int DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                          const CRect& rcClip, int bXor);

    // A client point to a position in the tool's panel; arrow keys step it, snap keys set its
    // value to the bar's high, low or close (point then moves). 1 when point is a position.
    int LocateChartPoint(CToolPaneBase* pPane, CPoint& pt, ChartPos& pos, int* pMissed, UINT nMsg, UINT nKey);
    // Moves the tracked point to (x, y): crosshair, value label and message bar follow; the
    // position goes into pObjPoint. 1 when the new point is a position.
    int TrackPoint(int x, int y, CPoint* pOut, ToolPoint* pObjPoint, int bFromObject, int bReset, int bHideAfter);
    int ShowValueTip(CToolPaneBase* pPane, const ChartPos& pos);
    // A stored point to a client point.
    int ValueToPoint(CToolPaneBase* pPane, const CToolObject& obj, const ToolPoint& tp, CPoint& out, int& bVisible,
                     int bClamp);
    int StoreObject(CToolPaneBase* pPane, const CToolObject& obj);
    const CToolList* GetToolList(CToolPaneBase* pPane);
    void DrawCrossMarker(CDC* pDC, const CRect& rc, int x, int y, CToolPaneBase* pPane, const CToolObject* pObj,
                         const ToolPoint* pPoint, int bErase);
    void DrawCrosshairAt(CToolPaneBase* pPane, CDC* pDC, CPoint pt);
    void DrawValueLabel(CToolPaneBase* pPane, const CToolObject& obj, const ToolPoint& tp, int bErase);
    void HideValueLabel(CToolPaneBase* pPane);
    int IsSnapKey(int nKind, UINT nMsg, UINT nKey, int bNeedCtrl);
    int IsValueKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey);

    void SetSnapped(int bSnapped) { m_bSnapped = bSnapped; }
    int IsSnapped() const { return m_bSnapped; }
    void SetSnapPoint(CPoint pt) { m_ptSnap = pt; }
    CPoint GetSnapPoint() const { return m_ptSnap; }
    void ClearSnap();

    int OneClickMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y, CPoint& p1, int bAllPanels);
    int OneClickKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags, CPoint& p1,
                    int bAllPanels);
    int TwoPointMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y, CPoint& p1, CPoint& p2);
    int TwoPointKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags, CPoint& p1, CPoint& p2);

    // Inverted (R2_NOT) segment, or a one-pixel pen of the style and colour.
    void DrawSegment(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr, int bXor, CRgn* pClip,
                     int nPenStyle = PS_SOLID);
    static void ExtendToRect(int& x1, int& y1, int& x2, int& y2, int dx, int dy, const CRect& rc);
    static int IsNearLine(int dx, int dy, int x0, int y0, int px, int py);
    static void LineHitRegion(CDC* pDC, int x1, int y1, int x2, int y2, CRgn& rgn);
    void DrawExtendedLine(CDC* pDC, int dirX, int dirY, int x, int y, const CRect& rcClip, COLORREF clr);
    int RedrawObjectClipped(CToolPaneBase* pPane, const CToolObject& obj, const CRect& rc, int bFullWidth);
    // One-bar tools whose shape spans every panel: the object's shape over the whole plot (the
    // caller's clip gives way to the plot), the template's shape inverted while captured, and 1 when
    // an object of the type already stands at obj's bar and frequency.
    void DrawAcrossPlot(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip);
    void DrawTrackingAcrossPlot(CToolPaneBase* pPane, CDC* pDC, BOOL bErase, CPoint& p1);
    int HasObjectAtBar(CToolPaneBase* pPane, const CToolObject& obj, int nType);
    // The panel of obj's key; with bSameFreq only while it shows obj's frequency. FALSE without one.
    BOOL GetObjectPanel(CToolPaneBase* pPane, const CToolObject& obj, PanelInfo& info, BOOL bSameFreq);
    // Stores the drawn template for the symbol of the tool's panel, at the panel's frequency.
    void StoreTemplate(CToolPaneBase* pPane);

    int SampleSeries(CToolPaneBase* pPane, CPoint ptLeft, CPoint ptRight, int xLimit, std::vector<double>& closes,
                     std::vector<double>& highs, std::vector<double>& lows);
    static bool Mean(const std::vector<double>& a, double& out);
    static bool SampleCovariance(const std::vector<double>& a, const std::vector<double>& b, double& out);
    static bool SampleStdDev(const std::vector<double>& a, double& out);
    static bool EvaluateLine(double dSlope, double dIntercept, double v, double& out);

protected:
    // The cursor position in the pane's client coordinates.
    CPoint GetCursorClientPos(CToolPaneBase* pPane);
    void MovePointerTo(CToolPaneBase* pPane, CPoint ptClient);
    // The pane's tool-panel rectangle, empty when the panel has none.
    CRect GetToolPanelRect(CToolPaneBase* pPane);
    // The start and finish steps of the two-point machine at a located point t.
    int TwoPointStart(CToolPaneBase* pPane, CPoint t, CPoint& p1, CPoint& p2);
    int TwoPointFinish(CToolPaneBase* pPane, int x, int y, CPoint& p1, CPoint& p2);
    // The template's type, panel key, all-panels flag and frequency; FALSE when the panel's key
    // cannot be stored.
    BOOL FillTemplate(CToolPaneBase* pPane, int nAllPanels, int nFreq);
    BOOL NormalizeTemplateKey(CToolPaneBase* pPane);

    int m_bSnapped;
    CPoint m_ptSnap;

private:
    int LocateStep(CToolPaneBase* pPane, CPoint& pt, ChartPos& pos, int* pMissed, UINT nMsg, UINT nKey,
                   int bStepDone);
    int UpdateTrackingMarks(CToolPaneBase* pPane, const CRect& rcPlot, CPoint ptPrev, int bOldValid, int bOldVisible,
                            const ChartPos& posOld, CPoint ptNew, const ChartPos& posNew, int bNewValid, int bMissed,
                            ToolPoint* pObjPoint, int bFromObject, int bReset, int bHideAfter);
};
