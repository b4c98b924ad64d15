/*
 * Marks the bars whose count from an anchor bar is a Fibonacci number, with vertical lines over
 * the whole plot. A single point sets the anchor; GetSections then derives the lines from it for
 * each draw and each hit test, so the lines themselves are not stored. Object painting, tracking
 * and the duplicate check go through the base helpers for tools that span every panel.
 */
#include "FibSectionTool.h"

#include <cstdlib>

#include "BkMode.h"
#include "ClipRgn.h"
#include "FontEntry.h"
#include "FontSetting.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CFibSectionTool, CDrawingTool)

CFibSectionTool::CFibSectionTool() : m_p1(TOOL_NO_POINT, TOOL_NO_POINT)
{
}

int CFibSectionTool::GetType()
{
    return 9;
}

int CFibSectionTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    return OneClickMouse(pPane, nMsg, nFlags, x, y, m_p1, 1);
}

int CFibSectionTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    return OneClickKey(pPane, nMsg, nKey, nRepeat, nFlags, m_p1, 1);
}

void CFibSectionTool::GetSections(CToolPaneBase* pPane, CPoint ptAnchor, std::vector<Section>& sections)
{
    sections.clear();
    CRect rcPlot;
    const int nSpacing = pPane->GetBarSpacing();
    // A spacing of 0 or less would keep the loop below from ever advancing.
    if (nSpacing <= 0 || !pPane->GetPlotRect(rcPlot, -1))
        return;
    int nPanel = pPane->HitTestPanel(ptAnchor, NULL, 0);
    // Panel 0 stands in when the anchor lies outside every panel.
    if (nPanel < 0)
        nPanel = 0;
    int nLastBar = -0x7fffffff, n = 0, f1 = 1, f2 = 2;
    for (int x = ptAnchor.x; x <= rcPlot.right; x += nSpacing)
    {
        ChartPos pos = {};
        // Only a position on a later bar than the last one counts, so two steps that land on the
        // same bar are counted once.
        if (!pPane->PointToChart(nPanel, CPoint(x, ptAnchor.y), pos) || pos.bar <= nLastBar)
            continue;
        nLastBar = pos.bar;
        // The anchor bar counts as 1. From bar 10 the lines fall on bars 10, 11, 12, 14 and 17,
        // for the numbers 1, 2, 3, 5 and 8.
        if (++n != f1)
            continue;
        sections.push_back(Section{x, f1});
        const int f3 = f1 + f2;
        f1 = f2;
        f2 = f3;
    }
}

int CFibSectionTool::DrawShape(CToolPaneBase* pPane, const CToolObject&, CDC* pDC, int x1, int y1, int, int,
                               const CRect&, int bXor)
{
    CRect rcPlot;
    if (pDC == NULL || !pPane->GetPlotRect(rcPlot, -1))
        return 0;
    std::vector<Section> sections;
    GetSections(pPane, CPoint(x1, y1), sections);
    const COLORREF clr = GetColor(pPane, 248);
    for (const Section& s : sections)
        DrawSegment(pDC, s.x, rcPlot.top, s.x, rcPlot.bottom, clr, bXor, NULL, s.number == 1 ? PS_DOT : PS_SOLID);
    if (bXor)
        return 1;
    CFontSetting setting;
    pPane->SetupFontSetting(setting);
    CFontEntry* pEntry = setting.GetFont(1);
    CFont* pFont = pEntry != NULL ? pEntry->GetFont() : NULL;
    CBkMode bk(pDC, TRANSPARENT);
    CFont* pOldFont = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    const COLORREF clrOld = pDC->SetTextColor(GetColor(pPane, 216));
    for (const Section& s : sections)
    {
        // Only even numbers get a text: 2, 8, 34 and so on, which is every third line.
        if (s.number % 2 != 0)
            continue;
        CString strText;
        strText.Format("%d", s.number);
        const CSize size = pDC->GetTextExtent(strText);
        CRect rcText(s.x - size.cx / 2, rcPlot.top, s.x - size.cx / 2 + size.cx, rcPlot.top + size.cy);
        pDC->DrawText(strText, &rcText, DT_CENTER | DT_SINGLELINE | DT_TOP | DT_NOCLIP);
    }
    pDC->SetTextColor(clrOld);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    return 1;
}

void CFibSectionTool::DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip)
{
    if (pPane != NULL)
        DrawAcrossPlot(pPane, pDC, obj, pClip);
}

int CFibSectionTool::HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj)
{
    PanelInfo info = {};
    if (!GetObjectPanel(pPane, obj, info, TRUE))
        return 0;
    CPoint a;
    int bVisible = 0;
    CRect rcPlot;
    // The anchor must be visible, as the sections are counted from its x.
    if (!ValueToPoint(pPane, obj, obj.m_points[0], a, bVisible, 0) || !bVisible || !pPane->GetPlotRect(rcPlot, -1) ||
        !rcPlot.PtInRect(pt))
        return 0;
    std::vector<Section> sections;
    GetSections(pPane, a, sections);
    for (const Section& s : sections)
    {
        // The tested line passes through the section's x at the pointer's own height, so only the
        // horizontal distance matters.
        if (IsNearLine(0, 1, s.x, pt.y, pt.x, pt.y))
        {
            RedrawObjectClipped(pPane, obj, rcPlot, 0);
            return 1;
        }
    }
    return 0;
}

void CFibSectionTool::DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase)
{
    DrawTrackingAcrossPlot(pPane, pDC, bErase, m_p1);
}

int CFibSectionTool::IsDuplicate(CToolPaneBase* pPane, const CToolObject& obj)
{
    // The 9 must match GetType, or objects of another type would be compared.
    return HasObjectAtBar(pPane, obj, 9);
}
