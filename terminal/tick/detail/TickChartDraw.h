// Drawing shared by the symbol-detail charts (buying power, opening bid/ask, minute chart): the
// legend line, the value labels and the dotted grid lines.
#pragma once

#include <afxwin.h>

class CTickChildWnd;

// One legend entry: its text (string id), scheme colour, and whether a dash mark leads it.
struct TickLegendItem
{
    UINT nText;
    int nColor;
    BOOL bDash;
};

// Draws the entries left to right in the window's text font, vertically centred in rc: a dash
// mark as wide as pszDash (placed by nDashFormat, DT_RIGHT or DT_CENTER), the text, then that
// width of space. FALSE without a font.
BOOL DrawTickLegend(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc, const TickLegendItem* pItems, int nCount,
                    LPCTSTR pszDash, UINT nDashFormat);
// A value label on one line, not clipped (nothing for an empty text).
void DrawTickAxisLabel(CDC* pDC, const CString& strText, const CRect& rc, UINT nAlign);
// A horizontal dotted grid line from x1 to x2 in the chart's grid colour on the background.
void DrawTickGridLine(CTickChildWnd* pWnd, CDC* pDC, int x1, int x2, int y);
// A vertical dotted grid line from y1 to y2 in the chart's grid colour on the background.
void DrawTickVGridLine(CTickChildWnd* pWnd, CDC* pDC, int x, int y1, int y2);
// A label in the font and colours, clipped to rcClip: right-aligned at rcClip's right edge
// (DT_RIGHT), else left-aligned at its left edge, vertically centred on y. The DC's font and
// colours are restored.
void DrawTickClippedLabel(CDC* pDC, CFont* pFont, const CString& strText, const CRect& rcClip, int y, UINT nAlign,
                          COLORREF crText, COLORREF crBack);
