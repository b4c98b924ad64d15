/*
 * Turns two chart points into horizontal price levels and draws, labels and hit-tests them.
 * GetLevels computes the list afresh from the object's points, and both DrawLevels and HitFigure
 * work from it, so lines and hits follow the same prices. While tracking, the lines are inverted
 * and carry no labels; a finished object is painted with the pen and gets its labels.
 */
#include "FibRetracementTool.h"

#include <cmath>

#include "BkMode.h"
#include "ClipRgn.h"
#include "FontEntry.h"
#include "FontSetting.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CFibRetracementTool, CFigureTool)

namespace {
// Ratios in thousandths, in rising order: GetLevels stops at the first level it cannot place, and
// the labels take neighbouring entries as neighbouring lines.
const int kLevels[9] = {0, 236, 382, 500, 618, 1000, 1618, 2618, 4236};
}

int CFibRetracementTool::GetType()
{
    return 5;
}

int CFibRetracementTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    return FigureMouse(pPane, nMsg, nFlags, x, y);
}

int CFibRetracementTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    return FigureKey(pPane, nMsg, nKey, nRepeat, nFlags);
}

// Integer arithmetic keeps the digits exact: 1618 splits into 1 and 618 and gives 1.618.
CString CFibRetracementTool::RatioText(int nLevel)
{
    CString s;
    if (nLevel == 0)
        s.Format("%d", nLevel);
    else if (nLevel < 1000)
        s.Format("0.%03d", nLevel);
    else
        s.Format("%d.%03d", nLevel / 1000, nLevel % 1000);
    return s;
}

BOOL CFibRetracementTool::GetLevels(CToolPaneBase* pPane, const CToolObject& obj, const CRect& rc, BOOL bStored,
                                    std::vector<Level>& levels, BOOL* pRising)
{
    levels.clear();
    // A: the point with the later date (the first on equal dates), B the other.
    const ToolPoint& p0 = obj.m_points[0];
    const ToolPoint& p1 = obj.m_points[1];
    const ToolPoint& a = p1.m_nDate > p0.m_nDate ? p1 : p0;
    const ToolPoint& b = &a == &p0 ? p1 : p0;
    // Level 0 falls on the later point's price and level 1000 on the earlier one's. With a later
    // price of 50 and an earlier one of 100 the range is 50, so level 618 stands at 80.9 and level
    // 1618 at 130.9.
    const double dRange = b.m_dPrice - a.m_dPrice;
    if (pRising != NULL)
        *pRising = a.m_dPrice < b.m_dPrice;
    if (dRange == 0)
        return FALSE;
    int nLastY = TOOL_NO_POINT;
    for (int nLevel : kLevels)
    {
        ToolPoint tp = b;
        tp.m_dPrice = a.m_dPrice + nLevel * 0.001 * dRange;
        CPoint pt;
        int bVisible = 0;
        if (!ValueToPoint(pPane, obj, tp, pt, bVisible, 1))
            break;
        // For painted objects a line within a pixel of the panel's edge is left out: level 0 is
        // merely skipped, but a later level there ends the list.
        if (bStored && (pt.y <= rc.top + 1 || pt.y >= rc.bottom - 1))
        {
            if (nLevel == 0)
                continue;
            break;
        }
        if (pt.y == nLastY)
            continue;
        nLastY = pt.y;
        levels.push_back(Level{nLevel, tp.m_dPrice, pt.y});
    }
    return TRUE;
}

int CFibRetracementTool::DrawLevels(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, const CRect& rc, int bXor)
{
    std::vector<Level> levels;
    BOOL bRising = FALSE;
    if (pDC == NULL || !GetLevels(pPane, obj, rc, !bXor, levels, &bRising) || levels.empty())
        return 0;
    const COLORREF clr = GetColor(pPane, 244);
    CRgn within;
    ClipWithin(pDC, rc, within);
    for (const Level& l : levels)
        DrawSegment(pDC, rc.left, l.y, rc.right, l.y, clr, bXor, &within, l.level == 500 ? PS_DOT : PS_SOLID);
    if (bXor)
        return 1;
    // Labels, each above its line where it fits below the panel's top and the limit line.
    CFontSetting setting;
    pPane->SetupFontSetting(setting);
    CFontEntry* pEntry = setting.GetFont(1);
    CFont* pFont = pEntry != NULL ? pEntry->GetFont() : NULL;
    CClipRgn clip(pDC, &within);
    CBkMode bk(pDC, TRANSPARENT);
    CFont* pOldFont = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    const COLORREF clrOld = pDC->SetTextColor(clr);
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const Level& l = levels[i];
        int nLimit;
        // The limit is the next line up. In a rising set that is the following entry, so the last
        // line has none and stays unlabelled; in a falling set it is the previous entry, or the
        // panel's top for the first.
        if (bRising)
        {
            if (i + 1 >= levels.size())
                continue;
            nLimit = levels[i + 1].y;
        }
        else
            nLimit = i == 0 ? rc.top : levels[i - 1].y;
        CString strPrice;
        const int nPanel = pPane->HitTestPanel(CPoint(rc.right - 1, l.y), NULL, 0);
        pPane->FormatValue(nPanel, l.value, strPrice);
        CString strText;
        strText.Format("%s ( %s)", (LPCTSTR)strPrice, (LPCTSTR)RatioText(l.level));
        const CSize size = pDC->GetTextExtent(strText);
        const int nTop = l.y - size.cy;
        // With a line at y 200 and text 14 high, the label starts at 186; another line at 190
        // would cross it, so the label is dropped.
        if (nTop <= rc.top || nTop <= nLimit)
            continue;
        pDC->TextOut(rc.left + 1, nTop, strText);
    }
    pDC->SetTextColor(clrOld);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    return 1;
}

int CFibRetracementTool::DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2,
                                   int y2, const CRect& rcClip, int bXor)
{
    if (pDC == NULL)
        return 0;
    if (bXor)
    {
        DrawSegment(pDC, x1, y1, x2, y2, 0, 1, NULL);
        DrawLevels(pPane, pDC, obj, rcClip, 1);
        return 1;
    }
    return DrawLevels(pPane, pDC, obj, rcClip, 0);
}

int CFibRetracementTool::PaintObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj)
{
    if (obj.m_points[0].m_nDate == obj.m_points[1].m_nDate && obj.m_points[0].m_nTime == obj.m_points[1].m_nTime)
        return 0;
    return CFigureTool::PaintObject(pPane, pDC, obj);
}

int CFibRetracementTool::HitFigure(CToolPaneBase* pPane, const CToolObject& obj, CPoint, CPoint, const CRect& rc,
                                   CPoint pt)
{
    std::vector<Level> levels;
    if (!GetLevels(pPane, obj, rc, FALSE, levels))
        return 1;
    // Only the height counts, up to 2 pixels away, because the lines span the panel's full width.
    for (const Level& l : levels)
        if (std::abs(pt.y - l.y) < 3)
            return 1;
    return 0;
}

int CFibRetracementTool::FinishFigure(CToolPaneBase* pPane, CDC* pDC)
{
    // The tracking label goes first, then the template is painted like a stored object, labels
    // included.
    HideValueLabel(pPane);
    return PaintObject(pPane, pDC, m_template);
}
