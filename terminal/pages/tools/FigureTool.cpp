/*
 * Turns an object's two stored chart points into client points and passes them to the derived
 * class's DrawShape or HitFigure. FigureMouse and FigureKey run the drag: FigureStart sets both
 * points, moves shift the second, and FigureFinish stores the object. m_template holds the chart
 * points under construction, while m_p1 and m_p2 hold the client points of the band on screen. The
 * band is drawn inverted, so DrawBand has to run once with the old points before they change and
 * once with the new ones after.
 */
#include "FigureTool.h"

#include <cmath>

#include "ClipRgn.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNAMIC(CFigureTool, CDrawingTool)

namespace {
const CPoint kNone(TOOL_NO_POINT, TOOL_NO_POINT);

void CopyPos(const ChartPos& pos, ToolPoint& tp)
{
    tp.m_dPrice = pos.value;
    tp.m_nDate = pos.date;
    tp.m_nTime = pos.time;
}
} // namespace

CFigureTool::CFigureTool() : m_p1(kNone), m_p2(kNone)
{
}

void CFigureTool::OrderByX(CPoint a, CPoint b, CPoint& l, CPoint& r)
{
    l = a.x <= b.x ? a : b;
    r = a.x <= b.x ? b : a;
}

// Needs rx to the right of l.x. For l (100,200), rx 200, ty 100 and a panel with top 0 and right
// 400, the slope is -1 and the top edge is met at x 300, giving (300,0). With right 250 that x
// lies outside, so the end becomes (250,50).
CPoint CFigureTool::FanLineEnd(CPoint l, int rx, double ty, const CRect& rc)
{
    const double s = (ty - l.y) / (double)(rx - l.x);
    const double edge = ty > l.y ? rc.bottom : rc.top;
    // A level line never meets the top or bottom edge, and the division by s below would fail for
    // it.
    if (s == 0)
        return CPoint(rc.right, l.y);
    const double x = (edge - l.y) / s + l.x;
    if (x > rc.right)
        return CPoint(rc.right, (int)(l.y + s * (rc.right - l.x)));
    return CPoint((int)x, (int)edge);
}

// rgn must come in without a region attached. GetClipRgn returns 1 only when the DC has a clip
// region, and hOld must already exist to receive it; otherwise rgn stays the whole rectangle.
void CFigureTool::ClipWithin(CDC* pDC, const CRect& rc, CRgn& rgn)
{
    rgn.CreateRectRgnIndirect(&rc);
    HRGN hOld = ::CreateRectRgn(0, 0, 0, 0);
    if (pDC != NULL && ::GetClipRgn(pDC->m_hDC, hOld) == 1)
        ::CombineRgn((HRGN)rgn.GetSafeHandle(), (HRGN)rgn.GetSafeHandle(), hOld, RGN_AND);
    ::DeleteObject(hOld);
}

int CFigureTool::CanFinish(CToolPaneBase* pPane)
{
    CPoint pt;
    int bVisible = 0;
    return ValueToPoint(pPane, m_template, m_template.m_points[0], pt, bVisible, 1) && bVisible;
}

int CFigureTool::PaintObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj)
{
    CPoint a, b;
    int bVisA = 0, bVisB = 0;
    if (!ValueToPoint(pPane, obj, obj.m_points[0], a, bVisA, 0) || !ValueToPoint(pPane, obj, obj.m_points[1], b, bVisB, 0))
        return 0;
    // Both ends must be in view. The 0 returned here reaches FigureFinish through FinishFigure and
    // keeps the object from being stored.
    if (!bVisA || !bVisB)
        return 0;
    PanelInfo info = {};
    if (!GetObjectPanel(pPane, obj, info, FALSE))
        return 0;
    return DrawShape(pPane, obj, pDC, a.x, a.y, b.x, b.y, CRect(info.rect), 0);
}

void CFigureTool::DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn*)
{
    if (pPane != NULL && pDC != NULL)
        PaintObject(pPane, pDC, obj);
}

int CFigureTool::HitFigure(CToolPaneBase*, const CToolObject&, CPoint, CPoint, const CRect&, CPoint)
{
    return 0;
}

int CFigureTool::HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj)
{
    PanelInfo info = {};
    if (!GetObjectPanel(pPane, obj, info, TRUE))
        return 0;
    CPoint a, b;
    int bVisA = 0, bVisB = 0;
    const int bA = ValueToPoint(pPane, obj, obj.m_points[0], a, bVisA, 0);
    const int bB = ValueToPoint(pPane, obj, obj.m_points[1], b, bVisB, 0);
    // Both points must map to client points, but one visible end is enough for a hit.
    if (!bA || !bB || !(bVisA || bVisB))
        return 0;
    const CRect rc(info.rect);
    if (!rc.PtInRect(pt) || !HitFigure(pPane, obj, a, b, rc, pt))
        return 0;
    // A hit also has the object redrawn, so the test has an effect on the screen.
    RedrawObjectClipped(pPane, obj, rc, 0);
    return 1;
}

void CFigureTool::DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase)
{
    if (pPane == NULL || !pPane->m_nCapture)
    {
        CBaseTool::DrawTracking(pPane, pDC, bErase);
        return;
    }
    CPoint a, cand;
    int bVisA = 0, bVisB = 0;
    ValueToPoint(pPane, m_template, m_template.m_points[0], a, bVisA, 1);
    ValueToPoint(pPane, m_template, m_template.m_points[1], cand, bVisB, 1);
    CPoint pt = m_p2;
    // If the second chart point no longer maps to m_p2, the view has changed during the drag, and
    // the last pointer position decides where the band ends.
    if (cand != m_p2 && m_ptLastScreen.x != TOOL_NO_POINT)
    {
        pt = m_ptLastScreen;
        pPane->ScreenToClient(&pt);
    }
    if (pt != kNone)
    {
        ChartPos pos = {};
        if (LocateChartPoint(pPane, pt, pos, NULL, WM_MOUSEMOVE, 0))
            CopyPos(pos, m_template.m_points[1]);
        // Mapping the chart point back makes m_p2 agree with what is stored rather than with the
        // raw pointer position.
        ValueToPoint(pPane, m_template, m_template.m_points[1], cand, bVisB, 1);
    }
    m_p1 = a;
    m_p2 = cand;
    if (!bVisA || !bVisB)
    {
        HideValueLabel(pPane);
        return;
    }
    CRect rcPlot;
    if (TracksReadout() && m_nReadout && pPane->GetPlotRect(rcPlot, -1))
        DrawCrossMarker(pDC, rcPlot, m_p2.x, m_p2.y, pPane, &m_template, &m_template.m_points[1],
                        bErase || m_nTrackingSuppressed);
    DrawShape(pPane, m_template, pDC, m_p1.x, m_p1.y, m_p2.x, m_p2.y, GetToolPanelRect(pPane), 1);
}

// ---- the press-drag-release machine ----

void CFigureTool::DrawBand(CToolPaneBase* pPane, CDC* pDC)
{
    if (m_p1 != kNone && m_p2 != kNone)
        DrawShape(pPane, m_template, pDC, m_p1.x, m_p1.y, m_p2.x, m_p2.y, GetToolPanelRect(pPane), 1);
}

int CFigureTool::FigureStart(CToolPaneBase* pPane, int x, int y)
{
    CPoint t;
    if (!TrackPoint(x, y, &t, &m_template.m_points[0], 0, 0, 0))
        return 0;
    if (!FillTemplate(pPane, 0, m_nCurFreq))
        return 0;
    // Both points start out equal, so the band has no extent until the first move.
    m_template.m_points[1] = m_template.m_points[0];
    m_p1 = m_p2 = t;
    CClientDC dc(pPane);
    DrawBand(pPane, &dc);
    DrawCrosshairAt(pPane, &dc, m_p2);
    return 2;
}

int CFigureTool::FinishFigure(CToolPaneBase* pPane, CDC* pDC)
{
    return PaintObject(pPane, pDC, m_template);
}

// Returns 3 on every path, whether or not an object was stored.
int CFigureTool::FigureFinish(CToolPaneBase* pPane, int x, int y)
{
    if (!CanFinish(pPane))
    {
        HideValueLabel(pPane);
        return 3;
    }
    CClientDC dc(pPane);
    DrawBand(pPane, &dc);
    CPoint t = m_p2;
    TrackPoint(x, y, &t, &m_template.m_points[1], 1, 1, 0);
    m_p2 = t;
    // The comparison is in client pixels, so a press and release on the same pixel leaves no
    // object.
    if (m_p2 == m_p1)
    {
        ClearSnap();
        return 3;
    }
    const int bStore = FinishFigure(pPane, &dc);
    PanelInfo info = {};
    m_template.m_nFreq = pPane->GetPanelInfo(m_nPanel, info) ? info.freq : m_nCurFreq;
    m_template.m_nAllSymbols = 0;
    if (NormalizeTemplateKey(pPane) && bStore)
    {
        StoreObject(pPane, m_template);
        pPane->InvalidatePanel(m_nPanel, m_template.GetSymbolID());
    }
    ClearSnap();
    return 3;
}

int CFigureTool::FigureMouse(CToolPaneBase* pPane, UINT nMsg, UINT, int x, int y)
{
    const int bCapture = pPane->m_nCapture != 0;
    if (nMsg == WM_MOUSEMOVE && !bCapture)
    {
        CPoint t;
        TrackPoint(x, y, &t, NULL, 0, 0, 0);
        return 0;
    }
    if (nMsg == WM_LBUTTONDOWN && !bCapture)
        return FigureStart(pPane, x, y);
    if (nMsg == WM_MOUSEMOVE)
    {
        // Once the first point can't be shown, date -1 unsets both chart points and kNone makes
        // DrawBand skip the band.
        if (!CanFinish(pPane))
        {
            m_template.m_points[0].m_nDate = -1;
            m_template.m_points[1].m_nDate = -1;
            m_p1 = m_p2 = kNone;
            HideValueLabel(pPane);
            return 1;
        }
        if (m_bSnapped && CPoint(x, y) != m_ptSnap)
            ClearSnap();
        CClientDC dc(pPane);
        DrawBand(pPane, &dc);
        CPoint t = m_p2;
        TrackPoint(x, y, &t, &m_template.m_points[1], 1, 0, 0);
        m_p2 = t;
        DrawBand(pPane, &dc);
        return 1;
    }
    // A press during capture finishes too, so a figure started from the keyboard can be ended with
    // a click.
    if ((nMsg == WM_LBUTTONUP || nMsg == WM_LBUTTONDOWN) && bCapture)
        return FigureFinish(pPane, x, y);
    return 0;
}

// Space or Enter acts on key down only: the first one starts a figure at the cursor and the next
// finishes it. The base class sees each key first, and its result is returned when no figure is
// started or finished.
int CFigureTool::FigureKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    const int nBase = CBaseTool::OnKey(pPane, nMsg, nKey, nRepeat, nFlags);
    const int bCapture = pPane->m_nCapture != 0;
    if (nKey == VK_SPACE || nKey == VK_RETURN)
    {
        if (nMsg != WM_KEYDOWN)
            return nBase;
        const CPoint c = GetCursorClientPos(pPane);
        if (!bCapture)
        {
            const int nStart = FigureStart(pPane, c.x, c.y);
            return nStart != 0 ? nStart : nBase;
        }
        return FigureFinish(pPane, c.x, c.y);
    }
    // While the points still coincide, a value key moves the whole start, so both take m_posFirst.
    // The old marks are drawn over before m_p1 and m_p2 change.
    if (nBase == 1 && bCapture && m_p1 == m_p2 && m_p1 != kNone && IsValueKey(pPane, nMsg, nKey))
    {
        CClientDC dc(pPane);
        DrawCrosshairAt(pPane, &dc, m_p2);
        DrawBand(pPane, &dc);
        CopyPos(m_posFirst, m_template.m_points[0]);
        CopyPos(m_posFirst, m_template.m_points[1]);
        CPoint pt;
        pPane->ChartToPoint(m_nPanel, m_posFirst, pt);
        m_p1 = m_p2 = pt;
        DrawBand(pPane, &dc);
        DrawCrosshairAt(pPane, &dc, m_p2);
    }
    return nBase;
}
