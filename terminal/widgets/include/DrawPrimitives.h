#pragma once
// The small painting routines the panes share: price marks, dotted grid lines, sort triangles,
// haloed text, bars and gauges inside cells, buy/sell ratio bars, value-to-pixel mapping and the
// copy of a painted area onto a printer or metafile. Each draws with solid one-pixel pens and
// leaves the DC's pens, brushes, colours and modes as it found them.
#include <afxwin.h>

class CStockKey;
class CColorSet;
class CFontEntry;

// The extremes a gauge is drawn against: for DrawGaugeBar the maximum and minimum, for
// DrawBalanceGauge the positive and the negative extreme.
class IGaugeRange
{
public:
    virtual ~IGaugeRange() {}
    virtual int GetRangeMax() const = 0;
    virtual int GetRangeMin() const = 0;
};

// The unchanged mark "=": two lines across the width.
void DrawFlatMark(CDC* pDC, COLORREF crColor, int nLeft, int nTop, int nWidth, int nHeight);
// A filled arrow, centred in the available height.
void DrawArrowMark(CDC* pDC, BOOL bUp, COLORREF crColor, int nLeft, int nTop, int nWidth, int nHeight,
                   int nAvailHeight);
// A filled triangle inside the rectangle less one pixel on every side.
void DrawTriangleMark(CDC* pDC, const CRect& rc, COLORREF crColor, BOOL bUp);
// A header's sort triangle (nDirection 1 up, 0 down) with a lit and a shaded edge.
void DrawBevelTriangle(CDC* pDC, int nDirection, int nLeft, int nTop, int nRight, int nBottom);
// A row of up ("U"), down ("D") and unchanged ("E") marks, one slot of the width of "s" each,
// right-aligned, at most twelve; returns the empty text the caller shows instead of the letters.
CString DrawTrendMarks(CDC* pDC, CFontEntry* pFont, int nLeft, int nTop, int nRight, int nBottom, LPCSTR pszMarks,
                       COLORREF crFlat, COLORREF crUp, COLORREF crDown);
// A mark comparing a value with its reference at the right end of a cell; returns the rest of
// the cell for the text.
CRect DrawCompareMark(CDC* pDC, CFontEntry* pFont, const CRect& rcCell, int nStatus, int nValue, int nReference,
                      COLORREF crFlat, COLORREF crUp, COLORREF crDown);
// A horizontal (y1 = y2) or vertical (x1 = x2) patterned line. On screen the pattern is XORed in,
// so that pixels of the background colour under its dots take the line colour and a second call
// at the same place undoes the first.
void DrawDottedLine(CDC* pDC, int x1, int y1, int x2, int y2, BYTE nPattern, COLORREF crLine, COLORREF crBack);
// The halo behind a text: the text in the halo colour moved by one pixel both ways.
void DrawHaloText(CDC* pDC, LPCSTR pszText, const CRect& rc, COLORREF crHalo, UINT nFormat);
// The pixel of a value between low and high on the pixels first to end.
int ScaleToPixel(double dValue, double dLow, double dHigh, int nFirst, int nUnused, int nEnd);
// Copies a rectangle to the same place on another DC: at once when bDirect, else in tiles of
// 50 x 50 pixels through device-independent bitmaps (printers and metafiles).
void BlitRect(CDC* pDst, CDC* pSrc, int nLeft, int nTop, int nRight, int nBottom, BOOL bDirect);
// A framed bar split at a percentage (0 to 100) into a left and a right part.
void DrawPercentBar(CDC* pDC, const CRect& rc, COLORREF crLeft, double dLeftPercent, COLORREF crRight,
                    double dRightPercent, COLORREF crFrame, BOOL bKeepBackground);
// A one-sided bar of the value against the range's maximum; "-" or "+" outside the range.
void DrawGaugeBar(CDC* pDC, const IGaugeRange* pRange, const CRect& rc, COLORREF crFill, int nValue);
// A bar of the value against the larger of the range's extremes, in the positive or the negative
// colour on the background colour; "-" or "+" outside the range.
void DrawBalanceGauge(CDC* pDC, const IGaugeRange* pRange, const CRect& rc, COLORREF crPositive,
                      COLORREF crNegative, int nValue, COLORREF crBackground);
// A text drawn character by character (a Big5 pair is one character), each centred in a slot as
// wide as the font's "W", the slots right-aligned in the rectangle and vertically centred; the
// characters that find no room on the left are left out.
void DrawSpacedText(CDC* pDC, LPCSTR pszText, const CRect& rc, CFontEntry* pFont, COLORREF crText);
// The buy/sell ratio of a stock's ticks: the day's shares of side 1 and side 2 as texts
// ("33.33%"), and bars for the day and the last 15 minutes in the colour table's entries.
void DrawBuySellRatio(CDC* pDC, const CColorSet* pColors, const CRect& rc, CStockKey* pStock, CFontEntry* pFont,
                      CString& strText1, CString& strText2);
