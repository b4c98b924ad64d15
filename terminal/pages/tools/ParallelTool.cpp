/*
 * Builds a set of equally spaced parallel lines from a baseline through two points and a third
 * point that sets the spacing. A press calls Start, the release SetSecond and the next press
 * Finish; Space and Return run the same three steps. m_nStage is 0 while the second point is
 * placed and 1 while the third is. m_template keeps the points as chart values and m_p1 to m_p3
 * keep the client pixels last drawn, which erasing depends on. Painting and hit testing both
 * derive the spacing with ParallelOffset and the lines with ChannelAnchors.
 */
#include "ParallelTool.h"

#include <cstdlib>

#include "ClipRgn.h"
#include "ToolInput.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CParallelTool, CDrawingTool)

namespace {

const CPoint kNone(TOOL_NO_POINT, TOOL_NO_POINT);
// More lines than any panel can show.
const int kMaxLines = 4096;

void SetPoint(ToolPoint& tp, const ChartPos& pos)
{
    tp.m_dPrice = pos.value;
    tp.m_nDate = pos.date;
    tp.m_nTime = pos.time;
}

} // namespace

CParallelTool::CParallelTool() : m_p1(kNone), m_p2(kNone), m_p3(kNone), m_nStage(0)
{
}

int CParallelTool::GetType()
{
    return 4;
}

// p3 goes in as the third point and comes out, on TRUE, as the horizontal and vertical distance
// between neighbouring lines; on FALSE it is unchanged. An axis-parallel baseline gives 0 for the
// distance along itself.
BOOL CParallelTool::ParallelOffset(CPoint p1, CPoint p2, CPoint& p3, const CRect& rc)
{
    if (rc.IsRectEmpty() || p1 == p2)
        return FALSE;
    const CPoint a = p1.x <= p2.x ? p1 : p2;
    const CPoint b = p1.x <= p2.x ? p2 : p1;
    const int dx = b.x - a.x, dy = b.y - a.y;
    long long x1, y1, x2, y2;
    if (dx == 0)
    {
        x1 = x2 = a.x;
        y1 = rc.top;
        y2 = rc.bottom;
    }
    else if (dy == 0)
    {
        y1 = y2 = a.y;
        x1 = rc.left;
        x2 = rc.right;
    }
    else
    {
        // The baseline is extended to the panel's sides, multiplying in 64 bits before dividing.
        // For (100,100) to (200,150) in a panel 400 wide and 300 high at the origin, the ends are
        // (0,50) and (400,250).
        x1 = rc.left;
        y1 = a.y + (long long)(rc.left - a.x) * dy / dx;
        x2 = rc.right;
        y2 = a.y + (long long)(rc.right - a.x) * dy / dx;
        // An end above or below the panel moves to where the line crosses that edge. With dx and
        // dy both 100 from (100,100), the right end (400,400) becomes (300,300) when the bottom is
        // 300.
        auto clampEnd = [&](long long& x, long long& y) {
            if (y < rc.top)
            {
                y = rc.top;
                x = a.x + (long long)(rc.top - a.y) * dx / dy;
            }
            else if (y > rc.bottom)
            {
                y = rc.bottom;
                x = a.x + (long long)(rc.bottom - a.y) * dx / dy;
            }
        };
        clampEnd(x1, y1);
        clampEnd(x2, y2);
    }
    // The cases below test the extended ends, not dx and dy: integer division can level a nearly
    // flat line, and ey would then be a zero divisor.
    const long long ex = x2 - x1, ey = y2 - y1;
    long long offX, offY;
    if (ex == 0)
    {
        offX = std::llabs(p3.x - x1);
        offY = 0;
    }
    else if (ey == 0)
    {
        offX = 0;
        offY = std::llabs(p3.y - y1);
    }
    else
    {
        // With the ends (0,50) and (400,250), a third point at (200,200) lies 50 below the line
        // and 100 to the left of it, so the offset is (100,50).
        offY = std::llabs(p3.y - (y1 + (p3.x - x1) * ey / ex));
        offX = std::llabs(p3.x - (x1 + (p3.y - y1) * ex / ey));
    }
    if (offX <= 2 && offY <= 2)
        return FALSE;
    // A flat line is judged by its vertical distance and a steep one by its horizontal distance,
    // the smaller of the two. It must be at least 3 pixels, which also bounds the number of lines.
    if (std::llabs(ey) < std::llabs(ex) ? offY <= 2 : offX <= 2)
        return FALSE;
    p3 = CPoint((int)offX, (int)offY);
    return TRUE;
}

// Yields one point per line; the callers lay a line with the baseline's direction through each.
// Offsets that are both zero or less, or an empty panel, give an empty list.
void CParallelTool::ChannelAnchors(int x1, int y1, int x2, int y2, int offX, int offY, const CRect& rc,
                                   std::vector<CPoint>& anchors)
{
    anchors.clear();
    if (rc.IsRectEmpty() || (offX <= 0 && offY <= 0))
        return;
    const int dx = x2 - x1, dy = y2 - y1;
    // A zero vertical offset means an upright baseline, stepped sideways; a zero horizontal one
    // means a level baseline, stepped up and down. With top 0, bottom 100, y2 40 and a step of 25,
    // the anchors lie at 40, 65, 90 and then 15.
    if (offY == 0 || offX == 0)
    {
        // Steps along one axis only.
        const bool bHorz = offY == 0;
        const int nStep = bHorz ? offX : offY;
        const int nLow = bHorz ? rc.left : rc.top, nHigh = bHorz ? rc.right : rc.bottom;
        const int nAt = bHorz ? x2 : y2;
        auto add = [&](int v) { anchors.push_back(bHorz ? CPoint(v, y2) : CPoint(x2, v)); };
        if (nLow < nAt)
            for (int v = nAt; v < nHigh && (int)anchors.size() < kMaxLines; v += nStep)
                add(v);
        for (int v = nAt - nStep; nLow < v && v < nHigh && (int)anchors.size() < kMaxLines; v -= nStep)
            add(v);
        return;
    }
    // Horizontal steps, then vertical steps from beyond each side.
    long long xR = x2;
    // The baseline's own anchor comes first here. xR goes on to the first step at or past the
    // right edge, which is the column for the vertical steps on that side; xL does the same on the
    // left.
    if (rc.left < x2)
        for (; xR < rc.right && (int)anchors.size() < kMaxLines; xR += offX)
            anchors.push_back(CPoint((int)xR, y2));
    else
        while (xR < rc.right)
            xR += offX;
    long long xL = x2 - offX;
    for (; rc.left < xL && xL < rc.right && (int)anchors.size() < kMaxLines; xL -= offX)
        anchors.push_back(CPoint((int)xL, y2));
    while (xL > rc.left)
        xL -= offX;
    // With y growing downward, opposite signs of dx and dy mean a line climbing to the right. Its
    // neighbours to the right cross a given column lower down, so the right side steps down and
    // the left side up; a falling line swaps them.
    const bool bRising = (long long)dy * dx < 0;
    const int nRightStep = bRising ? offY : -offY;
    for (long long y = y2 + nRightStep; rc.top < y && y < rc.bottom && (int)anchors.size() < kMaxLines;
         y += nRightStep)
        anchors.push_back(CPoint((int)xR, (int)y));
    for (long long y = y2 - nRightStep; rc.top < y && y < rc.bottom && (int)anchors.size() < kMaxLines;
         y -= nRightStep)
        anchors.push_back(CPoint((int)xL, (int)y));
}

void CParallelTool::DrawChannel(CDC* pDC, int x1, int y1, int x2, int y2, int offX, int offY, const CRect& rc,
                                COLORREF clr)
{
    if (pDC == NULL || rc.IsRectEmpty())
        return;
    std::vector<CPoint> anchors;
    ChannelAnchors(x1, y1, x2, y2, offX, offY, rc, anchors);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rc);
    // The lines are extended past their anchors, so the clip has to stay in place for the whole
    // loop to keep them out of neighbouring panels.
    CClipRgn clip(pDC, &rgn);
    for (const CPoint& a : anchors)
        DrawExtendedLine(pDC, x2 - x1, y2 - y1, a.x, a.y, rc, clr);
}

// Tests the point against the same anchors DrawChannel uses, so a change to the stepping affects
// both alike. A point on the right or bottom edge does not count as inside.
BOOL CParallelTool::HitChannel(CPoint pt, int x1, int y1, int x2, int y2, int offX, int offY, const CRect& rc)
{
    if (!rc.PtInRect(pt))
        return FALSE;
    std::vector<CPoint> anchors;
    ChannelAnchors(x1, y1, x2, y2, offX, offY, rc, anchors);
    for (const CPoint& a : anchors)
        if (IsNearLine(x2 - x1, y2 - y1, a.x, a.y, pt.x, pt.y))
            return TRUE;
    return FALSE;
}

void CParallelTool::ConfinePointer(CToolPaneBase* pPane, BOOL bWholePlot)
{
    CRect rc;
    if (!pPane->GetPlotRect(rc, bWholePlot ? -1 : m_nPanel))
        return;
    // ClipCursor takes screen coordinates. The confinement outlasts this call, so the paths that
    // end the drawing have to lift it with ClipCursor(NULL).
    pPane->ClientToScreen(&rc);
    GetInput().ClipCursor(&rc);
}

// Needs m_p1 and m_p2 to differ, since their difference is the line's direction; SetSecond ends
// the drawing before this call when they coincide.
void CParallelTool::DrawBaseline(CToolPaneBase* pPane, CDC* pDC)
{
    const CRect rc = GetToolPanelRect(pPane);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rc);
    CClipRgn clip(pDC, &rgn);
    DrawExtendedLine(pDC, m_p2.x - m_p1.x, m_p2.y - m_p1.y, m_p2.x, m_p2.y, rc, GetColor(pPane, 243));
}

int CParallelTool::Start(CToolPaneBase* pPane, int x, int y)
{
    CPoint t;
    if (!TrackPoint(x, y, &t, &m_template.m_points[0], 0, 0, 0))
        return 0;
    if (!FillTemplate(pPane, 0, m_nCurFreq))
        return 0;
    // The later points start as copies of the first, so CanFinish and DrawTracking have a position
    // to convert before the pointer moves.
    m_template.m_points[1] = m_template.m_points[0];
    m_template.m_points[2] = m_template.m_points[0];
    m_p1 = m_p2 = m_p3 = t;
    m_nStage = 0;
    CClientDC dc(pPane);
    DrawSegment(&dc, m_p1.x, m_p1.y, m_p2.x, m_p2.y, GetColor(pPane, 243), 1, NULL);
    DrawCrosshairAt(pPane, &dc, m_p2);
    return 2;
}

// Returns 1 when the drawing goes on to the third point and 3 when it ends here. The mouse
// confines the pointer to the tool's panel, the keyboard to the whole plot.
int CParallelTool::SetSecond(CToolPaneBase* pPane, int x, int y, BOOL bWholePlot)
{
    if (!CanFinish(pPane))
    {
        HideValueLabel(pPane);
        GetInput().ClipCursor(NULL);
        return 3;
    }
    CPoint t;
    TrackPoint(x, y, &t, &m_template.m_points[1], 1, 0, 0);
    m_template.m_points[2] = m_template.m_points[1];
    CClientDC dc(pPane);
    // Drawn again with the old m_p2 to take the rubber band away; this must come before m_p2 is
    // overwritten, or the old line would stay.
    DrawSegment(&dc, m_p1.x, m_p1.y, m_p2.x, m_p2.y, 0, 1, NULL);
    m_p2 = m_p3 = t;
    if (m_p2 == m_p1)
    {
        // Nothing to draw: the crosshair and its label go.
        CRect rcPlot;
        if (pPane->GetPlotRect(rcPlot, -1))
            DrawCrossMarker(&dc, rcPlot, m_p2.x, m_p2.y, pPane, &m_template, &m_template.m_points[1], 1);
        GetInput().ClipCursor(NULL);
        ClearSnap();
        return 3;
    }
    m_nStage = 1;
    DrawBaseline(pPane, &dc);
    ConfinePointer(pPane, bWholePlot);
    return 1;
}

int CParallelTool::Finish(CToolPaneBase* pPane, int x, int y)
{
    // Cleared before the checks, so that every way out leaves the tool ready for a new first
    // point.
    m_nStage = 0;
    if (!CanFinish(pPane))
    {
        HideValueLabel(pPane);
        GetInput().ClipCursor(NULL);
        return 3;
    }
    CPoint t;
    TrackPoint(x, y, &t, &m_template.m_points[2], 1, 1, 0);
    m_p3 = t;
    CClientDC dc(pPane);
    DrawBaseline(pPane, &dc);
    const CRect rc = GetToolPanelRect(pPane);
    // ParallelOffset overwrites its argument with distances, so it gets a copy and m_p3 stays a
    // position. A third point within 2 pixels of the baseline fails there, and nothing is stored.
    CPoint off = m_p3;
    if (ParallelOffset(m_p1, m_p2, off, rc))
    {
        DrawChannel(&dc, m_p1.x, m_p1.y, m_p2.x, m_p2.y, off.x, off.y, rc, GetColor(pPane, 243));
        StoreTemplate(pPane);
    }
    // The baseline drawn for the third point goes too when nothing was stored.
    pPane->InvalidatePanel(m_nPanel, m_template.GetSymbolID());
    GetInput().ClipCursor(NULL);
    ClearSnap();
    return 3;
}

// Chooses the step from the message, the capture and m_nStage. The release counts at stage 0 and
// the closing press at stage 1, so a release after the second point is set falls through to 0.
int CParallelTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT, int x, int y)
{
    const int bCapture = pPane->m_nCapture != 0;
    CPoint t;
    if (nMsg == WM_LBUTTONDOWN && !bCapture)
        return Start(pPane, x, y);
    if (nMsg == WM_MOUSEMOVE && !bCapture)
    {
        TrackPoint(x, y, &t, NULL, 0, 0, 0);
        return 0;
    }
    if (nMsg == WM_MOUSEMOVE && m_nStage == 0)
    {
        // A baseline point can leave the view during a drag. The cached pixels are then dropped
        // and the dates set to -1, so no rubber band is drawn from stale positions.
        if (!CanFinish(pPane))
        {
            m_p1 = m_p2 = m_p3 = kNone;
            for (ToolPoint& tp : m_template.m_points)
                tp.m_nDate = -1;
            HideValueLabel(pPane);
            return 1;
        }
        if (m_bSnapped && CPoint(x, y) != m_ptSnap)
            ClearSnap();
        TrackPoint(x, y, &t, &m_template.m_points[1], 1, 0, 0);
        m_template.m_points[2] = m_template.m_points[1];
        CClientDC dc(pPane);
        // The first call removes the segment at its old end and the second draws it at the new
        // one; m_p2 has to change exactly between them.
        DrawSegment(&dc, m_p1.x, m_p1.y, m_p2.x, m_p2.y, 0, 1, NULL);
        m_p2 = t;
        DrawSegment(&dc, m_p1.x, m_p1.y, m_p2.x, m_p2.y, 0, 1, NULL);
        return 1;
    }
    if (nMsg == WM_MOUSEMOVE)
    {
        TrackPoint(x, y, &t, &m_template.m_points[2], 1, 0, 0);
        m_p3 = t;
        return 0;
    }
    if (nMsg == WM_LBUTTONUP && bCapture && m_nStage == 0)
        return SetSecond(pPane, x, y, FALSE);
    if (nMsg == WM_LBUTTONDOWN && bCapture && m_nStage == 1)
        return Finish(pPane, x, y);
    return 0;
}

int CParallelTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    // The base runs first because its result and m_posFirst feed the crosshair move at the end of
    // this method.
    const int nBase = CBaseTool::OnKey(pPane, nMsg, nKey, nRepeat, nFlags);
    const int bCapture = pPane->m_nCapture != 0;
    if ((nKey == VK_SPACE || nKey == VK_RETURN) && nMsg == WM_KEYDOWN)
    {
        const CPoint c = GetCursorClientPos(pPane);
        if (!bCapture)
        {
            const int n = Start(pPane, c.x, c.y);
            return n != 0 ? n : nBase;
        }
        if (m_nStage == 0)
            return SetSecond(pPane, c.x, c.y, TRUE);
        return Finish(pPane, c.x, c.y);
    }
    if (nKey == VK_ESCAPE && nMsg == WM_KEYDOWN && bCapture && m_nStage == 1)
    {
        // The pointer is released before the message goes out, since SendMessage returns after the
        // cancel has been handled.
        GetInput().ClipCursor(NULL);
        pPane->SendMessage(WM_CANCELMODE);
        return 1;
    }
    if (nBase == 1 && bCapture)
    {
        CClientDC dc(pPane);
        CPoint pt;
        if (m_nStage == 0)
        {
            // The crosshair and segment at the old point are drawn over first, then m_p2 takes the
            // pixel position of m_posFirst and both are drawn again. The template point changes in
            // the same step, so chart value and pixel keep matching.
            DrawCrosshairAt(pPane, &dc, m_p2);
            DrawSegment(&dc, m_p1.x, m_p1.y, m_p2.x, m_p2.y, 0, 1, NULL);
            SetPoint(m_template.m_points[1], m_posFirst);
            m_template.m_points[2] = m_template.m_points[1];
            pPane->ChartToPoint(m_nPanel, m_posFirst, pt);
            m_p2 = pt;
            DrawSegment(&dc, m_p1.x, m_p1.y, m_p2.x, m_p2.y, 0, 1, NULL);
            DrawCrosshairAt(pPane, &dc, m_p2);
        }
        else
        {
            DrawCrosshairAt(pPane, &dc, m_p3);
            SetPoint(m_template.m_points[2], m_posFirst);
            pPane->ChartToPoint(m_nPanel, m_posFirst, pt);
            m_p3 = pt;
            DrawCrosshairAt(pPane, &dc, m_p3);
        }
        return 1;
    }
    return nBase;
}

void CParallelTool::Cancel(CToolPaneBase* pPane)
{
    CBaseTool::Cancel(pPane);
    if (pPane != NULL)
        DrawValueLabel(pPane, m_template, m_template.m_points[m_nStage == 1 ? 2 : 1], 1);
    m_nStage = 0;
}

void CParallelTool::DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn*)
{
    CPoint pts[3];
    // While the pane has capture, the third point may be out of view or fail to convert; otherwise
    // one such point keeps the whole object from being drawn.
    const int nNeeded = pPane->m_nCapture ? 2 : 3;
    for (int i = 0; i < 3; ++i)
    {
        int bVisible = 0;
        const int bOk = ValueToPoint(pPane, obj, obj.m_points[i], pts[i], bVisible, 0);
        if (i < nNeeded && (!bOk || !bVisible))
            return;
    }
    PanelInfo info = {};
    if (!GetObjectPanel(pPane, obj, info, FALSE))
        return;
    const CRect rc(info.rect);
    // The spacing is worked out from the stored chart values at each paint, so it follows changes
    // of the chart's scale.
    CPoint off = pts[2];
    if (ParallelOffset(pts[0], pts[1], off, rc))
        DrawChannel(pDC, pts[0].x, pts[0].y, pts[1].x, pts[1].y, off.x, off.y, rc, GetColor(pPane, 243));
}

int CParallelTool::HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj)
{
    PanelInfo info = {};
    if (!GetObjectPanel(pPane, obj, info, TRUE))
        return 0;
    CPoint pts[3];
    int nVisible = 0;
    for (int i = 0; i < 3; ++i)
    {
        int bVisible = 0;
        if (!ValueToPoint(pPane, obj, obj.m_points[i], pts[i], bVisible, 0))
            return 0;
        // One visible point is enough for a hit, though all three must convert; DrawObject is
        // stricter about visibility.
        nVisible += bVisible ? 1 : 0;
    }
    const CRect rc(info.rect);
    CPoint off = pts[2];
    if (nVisible == 0 || !ParallelOffset(pts[0], pts[1], off, rc) ||
        !HitChannel(pt, pts[0].x, pts[0].y, pts[1].x, pts[1].y, off.x, off.y, rc))
        return 0;
    RedrawObjectClipped(pPane, obj, rc, 0);
    return 1;
}

// Nonzero when the template's first two points both convert to pixels and are visible. The third
// is not checked, and the converted position is discarded.
int CParallelTool::CanFinish(CToolPaneBase* pPane)
{
    CPoint pt;
    int bVis0 = 0, bVis1 = 0;
    return ValueToPoint(pPane, m_template, m_template.m_points[0], pt, bVis0, 1) && bVis0 &&
           ValueToPoint(pPane, m_template, m_template.m_points[1], pt, bVis1, 1) && bVis1;
}

void CParallelTool::DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase)
{
    if (pPane == NULL || !pPane->m_nCapture)
    {
        CBaseTool::DrawTracking(pPane, pDC, bErase);
        return;
    }
    if (m_nStage == 1)
        ConfinePointer(pPane, FALSE);
    CPoint a, b;
    int bVisA = 0, bVisB = 0;
    ValueToPoint(pPane, m_template, m_template.m_points[0], a, bVisA, 1);
    ValueToPoint(pPane, m_template, m_template.m_points[1], b, bVisB, 1);
    // A mismatch with the cached pixel means the chart moved beneath the second point. It is
    // located again under the last screen position of the pointer, so the rubber band's end stays
    // with the pointer.
    if (m_nStage == 0 && b != m_p2 && m_ptLastScreen.x != TOOL_NO_POINT)
    {
        CPoint pt = m_ptLastScreen;
        pPane->ScreenToClient(&pt);
        ChartPos pos = {};
        if (LocateChartPoint(pPane, pt, pos, NULL, WM_MOUSEMOVE, 0))
            SetPoint(m_template.m_points[1], pos);
        ValueToPoint(pPane, m_template, m_template.m_points[1], b, bVisB, 1);
    }
    // With a baseline point out of view the drawing is given up: the points lose their dates, and
    // both the capture flag and the pointer confinement are released.
    if (!bVisA || !bVisB)
    {
        HideValueLabel(pPane);
        for (ToolPoint& tp : m_template.m_points)
            tp.m_nDate = 0;
        m_p3 = kNone;
        pPane->m_nCapture = 0;
        GetInput().ClipCursor(NULL);
        return;
    }
    // The cache is refreshed before anything is drawn, so the next erase in OnMouse or OnKey
    // covers the line that is really on screen.
    m_p1 = a;
    m_p2 = b;
    CRect rcPlot;
    const BOOL bPlot = pPane->GetPlotRect(rcPlot, -1);
    const BOOL bHide = bErase || m_nTrackingSuppressed;
    if (m_nStage == 0)
    {
        if (bPlot && m_nReadout)
            DrawCrossMarker(pDC, rcPlot, m_p2.x, m_p2.y, pPane, &m_template, &m_template.m_points[1], bHide);
        DrawSegment(pDC, m_p1.x, m_p1.y, m_p2.x, m_p2.y, 0, 1, NULL);
    }
    else
    {
        DrawBaseline(pPane, pDC);
        if (bPlot && m_nReadout && m_p3.x != TOOL_NO_POINT)
            DrawCrossMarker(pDC, rcPlot, m_p3.x, m_p3.y, pPane, &m_template, &m_template.m_points[2], bHide);
    }
}
