/*
 * Moves a crosshair over the chart and sends the values of the bar under it to the host's inspect
 * bar. In m_inspect, point 0 is the target and point 1 the position last drawn, while m_ptDrawn is
 * the client point of the crosshair on screen. Mouse and key input goes through TrackPoint to
 * MoveCross, which swaps the old crosshair for the new, and then to ShowInspectBar. When the chart
 * itself changes, ValueChanged records what is needed and a later Notify does the drawing.
 */
#include "InspectorTool.h"

#include <vector>

#include "PaneHost.h"
#include "ROP2.h"
#include "ToolInput.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CInspectorTool, CBaseTool)

namespace {

const CPoint kNone(TOOL_NO_POINT, TOOL_NO_POINT);

bool IsNone(CPoint pt)
{
    return pt.x == TOOL_NO_POINT && pt.y == TOOL_NO_POINT;
}

bool IsLive(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->m_hWnd != NULL && ::IsWindow(pWnd->m_hWnd);
}

void DrawCrossLines(CDC* pDC, const CRect& rc, CPoint pt, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(pt.x, rc.top);
    pDC->LineTo(pt.x, rc.bottom);
    pDC->MoveTo(rc.left, pt.y);
    pDC->LineTo(rc.right, pt.y);
    pDC->SelectObject(pOld);
}

} // namespace

CInspectorTool::CInspectorTool()
    : m_hInspected(NULL), m_nInspectPanel(-1), m_bPending(0), m_ptRemembered(kNone), m_ptDrawn(kNone)
{
    // Date -1 marks a point as unset; PointOf then reports no position.
    m_inspect.m_points[0].m_nDate = -1;
    m_inspect.m_points[1].m_nDate = -1;
}

CInspectorTool::~CInspectorTool()
{
}

int CInspectorTool::GetId()
{
    return TOOL_ID_INSPECTOR;
}

int CInspectorTool::GetType()
{
    return TOOL_INSPECTOR;
}

int CInspectorTool::Reset()
{
    CBaseTool::Reset();
    m_hInspected = NULL;
    m_nInspectPanel = -1;
    return 1;
}

// The pane is kept as a window handle, so one that has been destroyed yields NULL instead of a
// dangling pointer. FromHandlePermanent finds only windows that have a lasting MFC object and
// creates no temporary one.
CToolPaneBase* CInspectorTool::GetInspectedPane() const
{
    if (m_hInspected == NULL || !::IsWindow(m_hInspected))
        return NULL;
    return dynamic_cast<CToolPaneBase*>(CWnd::FromHandlePermanent(m_hInspected));
}

// ---- crosshair ----

void CInspectorTool::DrawInspectCross(CToolPaneBase* pPane, CDC* pDC, CPoint pt)
{
    CRect rc;
    if (pPane == NULL || pDC == NULL || !pPane->GetPlotRect(rc, -1))
        return;
    // The extra pixel lets PtInRect accept the last column and row, and lets LineTo, which leaves
    // out its end pixel, reach them.
    rc.right += 1;
    rc.bottom += 1;
    if (!rc.PtInRect(pt))
        return;
    // Paper needs no erasing pass, so the lines are drawn once in their plain colour.
    if (pDC->IsPrinting())
    {
        CROP2 rop(pDC, R2_COPYPEN);
        DrawCrossLines(pDC, rc, pt, GetColor(pPane, 251));
        return;
    }
    // background ^ background ^ 251 shows 251 over the chart; a second pass takes it away
    CROP2 rop(pDC, R2_XORPEN);
    DrawCrossLines(pDC, rc, pt, GetColor(pPane, 20));
    DrawCrossLines(pDC, rc, pt, GetColor(pPane, 251));
}

// Returns FALSE both for an unset point and for one outside the view, so callers can't tell the
// two apart.
BOOL CInspectorTool::PointOf(CToolPaneBase* pPane, const CToolObject& obj, int nPoint, CPoint& pt)
{
    const ToolPoint& tp = obj.m_points[nPoint];
    if (tp.m_nDate == -1)
        return FALSE;
    int bVisible = 0;
    return ValueToPoint(pPane, obj, tp, pt, bVisible, 1) && bVisible;
}

void CInspectorTool::ShowLabelAt(CToolPaneBase* pPane, const ToolPoint& tp)
{
    const int nPanel = pPane->FindPanel(m_inspect.GetSymbolID());
    ChartPos pos = {};
    BOOL bVisible = FALSE;
    pPane->LocateByDateTime(nPanel, m_inspect.m_nFreq, tp.m_nDate, tp.m_nTime, tp.m_dPrice, pos, bVisible);
    pPane->ShowValueLabel(tp.m_dPrice, nPanel, pos, GetColor(pPane, 21), TRUE);
}

// Drawing the XOR crosshair a second time at m_ptDrawn removes it. Clearing m_ptDrawn afterwards
// matters, because another call would otherwise bring the crosshair back. If the window is gone,
// the point is just forgotten.
void CInspectorTool::EraseDrawn(CToolPaneBase* pPane)
{
    if (!IsNone(m_ptDrawn) && IsLive(pPane))
    {
        CClientDC dc(pPane);
        DrawInspectCross(pPane, &dc, m_ptDrawn);
    }
    m_ptDrawn = kNone;
}

// Takes the old position from prev and the new one from point 0 of m_inspect, so callers copy
// m_inspect before they change the target.
void CInspectorTool::MoveCross(CToolPaneBase* pPane, const CToolObject& prev)
{
    if (!IsLive(pPane))
        return;
    CPoint ptOld, ptNew;
    const BOOL bOld = PointOf(pPane, prev, 1, ptOld);
    const BOOL bNew = PointOf(pPane, m_inspect, 0, ptNew);
    const ToolPoint& target = m_inspect.m_points[0];
    const ToolPoint& drawn = prev.m_points[1];
    // Skips the redraw only if pixel, price, date and time all agree. A price that changed within
    // the same pixel still goes on, so that the value label is updated.
    if (bOld && bNew && ptOld == ptNew && ptOld == m_ptDrawn && target.m_dPrice == drawn.m_dPrice &&
        target.m_nDate == drawn.m_nDate && target.m_nTime == drawn.m_nTime)
    {
        m_inspect.m_points[1] = target;
        return;
    }
    if (bOld || !IsNone(m_ptDrawn))
        EraseDrawn(pPane);
    // From here on the target counts as drawn, even if it lies out of view and no crosshair
    // appears.
    m_inspect.m_points[1] = target;
    if (bNew)
    {
        CClientDC dc(pPane);
        DrawInspectCross(pPane, &dc, ptNew);
        m_ptDrawn = ptNew;
        ShowLabelAt(pPane, target);
    }
    else
    {
        m_ptDrawn = kNone;
        HideValueLabel(pPane);
    }
}

// Point 1 of m_inspect is left alone, so MoveCross can still find the old crosshair. If
// FillTemplate fails, m_inspect stays unchanged.
BOOL CInspectorTool::TakeTemplate(CToolPaneBase* pPane)
{
    if (!FillTemplate(pPane, 0, m_nCurFreq))
        return FALSE;
    m_template.m_nType = TOOL_INSPECTOR;
    m_inspect.m_nType = m_template.m_nType;
    m_inspect.SetSymbolID(m_template.GetSymbolID());
    m_inspect.m_nFreq = m_template.m_nFreq;
    m_inspect.m_nAllSymbols = 0;
    m_inspect.m_points[0] = m_template.m_points[0];
    return TRUE;
}

void CInspectorTool::FollowLatest(CToolPaneBase* pPane)
{
    const ToolPoint& tp = m_inspect.m_points[0];
    pPane->UpdateFollowLatest(m_nPanel, tp.m_nDate, tp.m_nTime, m_inspect.m_nFreq, tp.m_dPrice);
}

// ---- the bar ----

BOOL CInspectorTool::ShowInspectBar(CToolPaneBase* pPane, int bFollow)
{
    // Each FALSE below means the host was not called. OnMouse relies on this result to decide
    // whether a press takes the capture.
    if (!IsLive(pPane))
        return FALSE;
    const int nPanel = pPane->FindPanel(m_inspect.GetSymbolID());
    if (nPanel < 0)
        return FALSE;
    const ToolPoint& tp = m_inspect.m_points[0];
    ChartPos pos = {};
    BOOL bVisible = FALSE;
    if (!pPane->LocateByDateTime(nPanel, m_inspect.m_nFreq, tp.m_nDate, tp.m_nTime, tp.m_dPrice, pos, bVisible))
        return FALSE;
    std::vector<InspectItem> rows;
    rows.reserve(kMaxRows);
    const int nCount = pPane->GetInspectItems(nPanel, pos, rows);
    if (nCount <= 0 || rows.empty())
        return FALSE;
    if ((int)rows.size() > kMaxRows)
        rows.resize(kMaxRows);
    IPaneHost* pHost = GetFrame();
    if (pHost == NULL)
        return FALSE;
    // rows is local, so the pointer handed over is valid only until this function returns.
    pHost->ShowInspectRows(pPane, pos, m_nCurFreq, nPanel, (int)rows.size(), rows.data(), bFollow);
    return TRUE;
}

void CInspectorTool::EndInspect()
{
    // Nothing is erased here: the drawn position is merely forgotten. Activate therefore has
    // MoveCross remove the crosshair first.
    m_inspect.m_points[1].m_nDate = -1;
    m_inspect.SetSymbolID("");
    m_ptDrawn = kNone;
    // m_hInspected tells whether a bar may be showing, so it is cleared only after this test.
    if (m_hInspected != NULL)
    {
        if (IPaneHost* pHost = GetFrame())
            pHost->HideInspectBar(1);
    }
    m_hInspected = NULL;
}

// ---- mouse and keys ----

int CInspectorTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    if (!IsLive(pPane))
        return 0;
    const BOOL bCapture = pPane->m_nCapture != 0;
    if (nMsg == WM_MOUSEMOVE && bCapture)
    {
        // During a drag the target follows the pointer. The copy keeps the state from before the
        // move for MoveCross.
        const CToolObject prev = m_inspect;
        TrackPoint(x, y, NULL, &m_template.m_points[0], 1, 0, 0);
        m_inspect.m_points[0] = m_template.m_points[0];
        MoveCross(pPane, prev);
        FollowLatest(pPane);
        ShowInspectBar(pPane, 1);
        return 1;
    }
    const BOOL bShift = (nFlags & MK_SHIFT) != 0 || GetInput().IsKeyDown(VK_SHIFT);
    // Moving with Shift held inspects without a button press. It shares the path of a fresh press
    // up to the point where the capture is decided.
    if ((nMsg == WM_MOUSEMOVE && bShift) || (nMsg == WM_LBUTTONDOWN && !bCapture))
    {
        if (!TrackPoint(x, y, NULL, &m_template.m_points[0], 0, 0, 0) || !TakeTemplate(pPane))
            return 0;
        if (m_hInspected != pPane->m_hWnd)
        {
            EraseDrawn(pPane);
            m_inspect.m_points[1].m_nDate = -1;
        }
        m_hInspected = pPane->m_hWnd;
        CToolObject prev = m_inspect;
        prev.m_points[1] = m_inspect.m_points[1];
        MoveCross(pPane, prev);
        // A Shift move returns 0 and takes no capture, so the inspection lasts only as long as the
        // moves keep coming with Shift down.
        if (nMsg == WM_MOUSEMOVE)
        {
            ShowInspectBar(pPane, 1);
            return 0;
        }
        m_nInspectPanel = m_nPanel;
        FollowLatest(pPane);
        return ShowInspectBar(pPane, 1) ? TOOL_TAKE_CAPTURE : 0;
    }
    // The release handles its own coordinates like one more move, so the crosshair ends where the
    // button came up.
    if (nMsg == WM_LBUTTONUP && bCapture)
    {
        const CToolObject prev = m_inspect;
        TrackPoint(x, y, NULL, &m_template.m_points[0], 1, 0, 0);
        m_inspect.m_points[0] = m_template.m_points[0];
        MoveCross(pPane, prev);
        FollowLatest(pPane);
        ShowInspectBar(pPane, 1);
        return TOOL_RELEASE_CAPTURE;
    }
    if (nMsg == WM_MOUSEMOVE)
        TrackPoint(x, y, NULL, NULL, 0, 0, 0);
    return 0;
}

int CInspectorTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT, UINT)
{
    if (!IsLive(pPane))
        return 0;
    if (nMsg == WM_KEYUP && nKey == VK_ESCAPE && pPane->m_nCapture)
    {
        pPane->SendMessage(WM_CANCELMODE);
        return 1;
    }
    if (nMsg != WM_KEYDOWN && nMsg != WM_CHAR)
        return 0;
    CPoint pt;
    // Keys work only from a crosshair that is already set and in view.
    if (!PointOf(pPane, m_inspect, 1, pt))
        return 0;
    const CPoint ptFrom = pt;
    ChartPos pos = {};
    // LocateChartPoint gets the key and may change pt. If pt stays the same, the key had no effect
    // and 0 is returned.
    if (!LocateChartPoint(pPane, pt, pos, NULL, nMsg, nKey) || pt == ptFrom)
        return 0;
    MovePointerTo(pPane, pt);
    const CToolObject prev = m_inspect;
    if (!TrackPoint(pt.x, pt.y, NULL, &m_template.m_points[0], 0, 0, 0) || !TakeTemplate(pPane))
        return 0;
    MoveCross(pPane, prev);
    FollowLatest(pPane);
    ShowInspectBar(pPane, 1);
    return 1;
}

// ---- the window's notices ----

void CInspectorTool::Cancel(CToolPaneBase* pPane)
{
    // The flag keeps DrawTracking from showing the label again until EnterWnd clears it. Crosshair
    // and bar stay.
    m_nTrackingSuppressed = 1;
    if (IsLive(pPane))
        HideValueLabel(pPane);
}

void CInspectorTool::DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase)
{
    if (!IsLive(pPane) || !IsTrackingWnd(pPane))
        return;
    CPoint pt;
    if (PointOf(pPane, m_inspect, 1, pt))
    {
        DrawInspectCross(pPane, pDC, pt);
        // the window repainted: the crosshair is on it anew (a printed page leaves it alone)
        if (pDC != NULL && !pDC->IsPrinting())
        {
            m_ptDrawn = pt;
            ShowInspectBar(pPane, 1);
        }
    }
    // An erase hides the label for later calls as well, because the flag outlives this one.
    if (bErase)
        m_nTrackingSuppressed = 1;
    if (bErase || m_nTrackingSuppressed)
        HideValueLabel(pPane);
    else if (m_inspect.m_points[1].m_nDate != -1)
        ShowLabelAt(pPane, m_inspect.m_points[1]);
}

void CInspectorTool::OnHover(CToolPaneBase* pPane, CPoint)
{
    CToolPaneBase* pInspected = GetInspectedPane();
    if (pInspected == NULL || pInspected != pPane || m_inspect.m_points[1].m_nDate == -1)
        return;
    const int nPanel = pPane->FindPanel(m_inspect.GetSymbolID());
    const ToolPoint& tp = m_inspect.m_points[1];
    ChartPos pos = {};
    BOOL bVisible = FALSE;
    if (pPane->LocateByDateTime(nPanel, m_inspect.m_nFreq, tp.m_nDate, tp.m_nTime, tp.m_dPrice, pos, bVisible))
        pPane->MarkInspectedBar(pos, m_nCurFreq, nPanel);
}

void CInspectorTool::Activate(BOOL bActivate)
{
    CToolPaneBase* pPane = GetTrackingWnd();
    if (!bActivate && pPane != NULL)
    {
        const CToolObject prev = m_inspect;
        // An unset target makes MoveCross erase the old crosshair and hide the label. It must
        // happen before EndInspect, which forgets the symbol and the drawn point.
        m_inspect.m_points[0].m_nDate = -1;
        MoveCross(pPane, prev);
    }
    CBaseTool::Activate(bActivate);
    EndInspect();
}

void CInspectorTool::EnterWnd(CToolPaneBase* pPane, BOOL bEnter)
{
    CBaseTool::EnterWnd(pPane, bEnter);
    if (!bEnter)
        return;
    m_nTrackingSuppressed = 0;
    // Only entering a different pane ends the inspection; leaving the pane and coming back to it
    // keeps it.
    if (m_hInspected != NULL && pPane != NULL && pPane->m_hWnd != m_hInspected)
        EndInspect();
}

// If the inspected symbol has no usable panel, the first panel that gives its info is taken and
// its key becomes the inspected symbol. The call thus changes m_inspect as well as m_nPanel, which
// becomes -1 when no panel qualifies.
int CInspectorTool::GetPanelIndex(CToolPaneBase* pPane)
{
    if (pPane == NULL)
        return -1;
    int nPanel = pPane->FindPanel(m_inspect.GetSymbolID());
    PanelInfo info = {};
    if (nPanel < 0 || !pPane->GetPanelInfo(nPanel, info))
    {
        nPanel = -1;
        for (int i = 0; i < pPane->GetPanelCount(); ++i)
        {
            if (!pPane->GetPanelInfo(i, info))
                continue;
            CString strKey;
            pPane->GetPanelKey(i, strKey);
            m_inspect.SetSymbolID(strKey);
            nPanel = i;
            break;
        }
    }
    m_nPanel = nPanel;
    return nPanel;
}

// Index 0 comes before a change of view and only remembers where the target is on screen. Another
// index brings a new target, with dValue as price, a as date and b as time; Notify with code 1
// then draws it.
void CInspectorTool::ValueChanged(CToolPaneBase* pPane, int nIndex, double dValue, int a, int b)
{
    if (pPane == NULL || pPane != GetTrackingWnd())
        return;
    if (m_hInspected == NULL)
        m_hInspected = pPane->m_hWnd;
    int nPanel = pPane->FindPanel(m_inspect.GetSymbolID());
    if (nPanel < 0)
        nPanel = pPane->GetDefaultPanel();
    if (nIndex == 0)
    {
        // the view is about to change: keep the target's client point
        const ToolPoint& tp = m_inspect.m_points[0];
        ChartPos pos = {};
        BOOL bVisible = FALSE;
        CPoint pt;
        if (tp.m_nDate != -1 &&
            pPane->LocateByDateTime(nPanel, m_inspect.m_nFreq, tp.m_nDate, tp.m_nTime, tp.m_dPrice, pos, bVisible) &&
            pPane->ChartToPoint(nPanel, pos, pt))
            m_ptRemembered = pt;
        else
            m_ptRemembered = kNone;
        return;
    }
    // During a drag the pointer sets the target, so the incoming value is dropped along with any
    // pending one.
    if (pPane->m_nCapture)
    {
        m_bPending = 0;
        return;
    }
    m_saved = m_inspect;
    HideValueLabel(pPane);
    m_inspect.m_points[0].m_dPrice = dValue;
    m_inspect.m_points[0].m_nDate = a;
    m_inspect.m_points[0].m_nTime = b;
    PanelInfo info = {};
    if (nPanel >= 0 && pPane->GetPanelInfo(nPanel, info))
    {
        m_nCurFreq = info.freq;
        m_inspect.m_nFreq = info.freq;
    }
    CString strKey;
    if (nPanel >= 0 && pPane->GetPanelKey(nPanel, strKey) >= 0)
        m_inspect.SetSymbolID(strKey);
    // Nothing has been drawn yet: m_ptDrawn and point 1 still describe the old crosshair, which
    // Notify needs in order to erase it.
    m_bPending = 1;
}

void CInspectorTool::Notify(CToolPaneBase* pPane, int nCode)
{
    if (!IsLive(pPane) || pPane != GetTrackingWnd())
        return;
    if (nCode == 1)
    {
        if (!m_bPending)
            return;
        m_bPending = 0;
        CPoint ptNew;
        const BOOL bNew = PointOf(pPane, m_inspect, 0, ptNew);
        // If the target falls on the pixel already marked, the crosshair stays; drawing it again
        // would erase it.
        if (!(bNew && ptNew == m_ptDrawn))
        {
            EraseDrawn(pPane);
            if (bNew)
            {
                CClientDC dc(pPane);
                DrawInspectCross(pPane, &dc, ptNew);
                m_ptDrawn = ptNew;
            }
        }
        m_inspect.m_points[1] = m_inspect.m_points[0];
        if (bNew)
            ShowLabelAt(pPane, m_inspect.m_points[0]);
        ShowInspectBar(pPane, 1);
        return;
    }
    if (nCode != 0)
        return;
    m_bPending = 0;
    if (IsNone(m_ptRemembered))
        return;
    const CPoint pt = m_ptRemembered;
    m_ptRemembered = kNone;
    int nPanel = pPane->FindPanel(m_inspect.GetSymbolID());
    if (nPanel < 0)
        nPanel = pPane->GetDefaultPanel();
    ChartPos pos = {};
    // The remembered client point is read back as a chart position in the changed view. A
    // crosshair at x 300 thus stays near x 300 and reports whichever bar is there now.
    if (nPanel >= 0 && pPane->PointToChart(nPanel, pt, pos))
    {
        // the crosshair keeps its client point over the bar now there
        m_nPanel = nPanel;
        m_template.m_points[0].m_dPrice = pos.value;
        m_template.m_points[0].m_nDate = pos.date;
        m_template.m_points[0].m_nTime = pos.time;
        PanelInfo info = {};
        if (pPane->GetPanelInfo(nPanel, info))
            m_nCurFreq = info.freq;
        const CToolObject prev = m_inspect;
        if (TakeTemplate(pPane))
        {
            // the old position has scrolled: its crosshair is still at the remembered point
            CToolObject drawnAt = prev;
            // Mapping the old chart position would now give a different pixel. Using the new
            // position as the drawn one lets MoveCross see that old and new agree and leave the
            // crosshair untouched, provided it maps back to the same pixel.
            drawnAt.m_points[1] = m_inspect.m_points[0];
            if (m_ptDrawn == pt)
                MoveCross(pPane, drawnAt);
            else
                MoveCross(pPane, prev);
            ShowInspectBar(pPane, 1);
        }
        return;
    }
    // No chart position lies under the remembered point any more, so the crosshair goes and both
    // points are unset.
    EraseDrawn(pPane);
    m_inspect.m_points[0].m_nDate = -1;
    m_inspect.m_points[1].m_nDate = -1;
}

void CInspectorTool::RefreshInspector(CToolPaneBase* pPane)
{
    ShowInspectBar(pPane, 1);
}

void CInspectorTool::OnReleaseCapture()
{
    // With point 1 unset, OnKey and DrawTracking find no crosshair until MoveCross or Notify sets
    // the point again. Point 0 is kept, so RefreshInspector can still fill the bar.
    m_inspect.m_points[1].m_nDate = -1;
    m_ptDrawn = kNone;
}

int CInspectorTool::IsTrackingWnd(CToolPaneBase* pPane)
{
    return pPane != NULL && m_hInspected != NULL && pPane->m_hWnd == m_hInspected;
}
