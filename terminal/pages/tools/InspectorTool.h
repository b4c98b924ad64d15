// CInspectorTool: the price inspector. It follows a bar of a chart window with a crosshair and the
// value label and shows the bar's rows (as the window gives them) in the main frame's
// price-inspect bar. It stores nothing.
#pragma once

#include "BaseTool.h"

class CInspectorTool : public CBaseTool
{
    DECLARE_DYNCREATE(CInspectorTool)
public:
    enum
    {
        kMaxRows = 172
    };

    CInspectorTool();
    ~CInspectorTool() override;

    int GetId() override;
    int GetType() override;
    int Reset() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    void Cancel(CToolPaneBase* pPane) override;
    void DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase) override;
    void OnHover(CToolPaneBase* pPane, CPoint pt) override;
    void Activate(BOOL bActivate) override;
    void EnterWnd(CToolPaneBase* pPane, BOOL bEnter) override;
    int GetPanelIndex(CToolPaneBase* pPane) override;
    void ValueChanged(CToolPaneBase* pPane, int nIndex, double dValue, int a, int b) override;
    void Notify(CToolPaneBase* pPane, int nCode) override;
    void RefreshInspector(CToolPaneBase* pPane) override;
    void OnReleaseCapture() override;
    int IsTrackingWnd(CToolPaneBase* pPane) override;

    // The rows of the inspected bar to the frame's inspect bar; FALSE when the pane gives none.
    virtual BOOL ShowInspectBar(CToolPaneBase* pPane, int bFollow);
    // Nothing drawn, no key; the bar is hidden when a pane was inspected.
    virtual void EndInspect();

    // The inspected object: first point the target, second the drawn position (date -1: none).
    const CToolObject& GetInspected() const { return m_inspect; }
    CToolPaneBase* GetInspectedPane() const;
    // Client point of the drawn crosshair; TOOL_NO_POINT when none is drawn.
    CPoint GetDrawnPoint() const { return m_ptDrawn; }
    // Draws the crosshair at a client point: XOR on screen, colour 251 when printing.
    void DrawInspectCross(CToolPaneBase* pPane, CDC* pDC, CPoint pt);

private:
    // The crosshair and value label from the previous object's drawn position to the target.
    void MoveCross(CToolPaneBase* pPane, const CToolObject& prev);
    // The template's type, panel key and frequency into the inspected object, with its target.
    BOOL TakeTemplate(CToolPaneBase* pPane);
    // A client point of one of the object's points; FALSE when out of range or none.
    BOOL PointOf(CToolPaneBase* pPane, const CToolObject& obj, int nPoint, CPoint& pt);
    void EraseDrawn(CToolPaneBase* pPane);
    void ShowLabelAt(CToolPaneBase* pPane, const ToolPoint& tp);
    void FollowLatest(CToolPaneBase* pPane);

    CToolObject m_inspect;
    CToolObject m_saved;
    HWND m_hInspected;
    int m_nInspectPanel;
    int m_bPending;
    CPoint m_ptRemembered;
    CPoint m_ptDrawn;
};
