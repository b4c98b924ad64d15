// The shared painting routines.
#include "DrawPrimitives.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "ovStock.h"

#include <algorithm>
#include <vector>

namespace {

// Saves the DC's state for a routine's lifetime; GDI objects made before it are deselected
// before they are freed.
class CDCState
{
public:
    explicit CDCState(HDC hDC) : m_hDC(hDC), m_nSaved(hDC != NULL ? ::SaveDC(hDC) : 0) {}
    ~CDCState()
    {
        if (m_nSaved != 0)
            ::RestoreDC(m_hDC, m_nSaved);
    }

private:
    HDC m_hDC;
    // Zero means that nothing was saved, and then nothing is restored.
    int m_nSaved;
};

// A GDI object freed when it goes out of scope.
template <class T> class CGdiHandle
{
public:
    explicit CGdiHandle(T h) : m_h(h) {}
    ~CGdiHandle()
    {
        if (m_h != NULL)
            ::DeleteObject(m_h);
    }
    operator T() const { return m_h; }

private:
    // A copy would free the same handle a second time, so copying is ruled out.
    CGdiHandle(const CGdiHandle&) = delete;
    CGdiHandle& operator=(const CGdiHandle&) = delete;
    T m_h;
};

HDC SafeHdc(CDC* pDC)
{
    return pDC != NULL ? pDC->GetSafeHdc() : NULL;
}

// Opaque text output with no characters fills the rectangle in the background colour, so no brush
// is needed. Empty or reversed rectangles are skipped, which callers use for parts of zero width.
void FillSolid(HDC hDC, const RECT& rc, COLORREF crColor)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    const COLORREF crOld = ::SetBkColor(hDC, crColor);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    ::SetBkColor(hDC, crOld);
}

CSize TextSize(HDC hDC, LPCSTR pszText)
{
    // The size stays 0 x 0 if measuring fails, so callers test the width before they divide by it
    // or step with it. The font selected in the DC is the one measured.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hDC, pszText, (int)strlen(pszText), &size);
    return CSize(size);
}

// "-" or "+" right-aligned and vertically centred in the rectangle.
void DrawOutOfRange(HDC hDC, const CRect& rc, LPCSTR pszSign)
{
    CRect r(rc);
    // The sign takes the font and text colour that the DC has at the moment.
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    ::DrawTextA(hDC, pszSign, -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SetBkMode(hDC, nOldMode);
}

// The 8 x 8 monochrome pattern of a dotted line as a brush: row 0 is the complement of the
// pattern byte, each further row the previous one rotated left by one bit.
HBRUSH DottedBrush(BYTE nPattern)
{
    // CreateBitmap expects each row padded to 16 bits, hence WORD; the low byte carries the eight
    // pixels. A set bit of nPattern becomes a 0 bit here, which a monochrome brush paints in the
    // DC's text colour, so set bits are the dots of the line.
    WORD rows[8];
    BYTE row = (BYTE)~nPattern;
    for (int i = 0; i < 8; ++i) {
        rows[i] = row;
        // Pattern 0xF0 gives rows 0x0F, 0x1E, 0x3C and so on. Because of the rotation, going down
        // a column meets the same sequence of bits as going along a row, so vertical and
        // horizontal lines share one pattern.
        row = (BYTE)((row << 1) | (row >> 7));
    }
    // The pattern brush keeps its own copy of the bitmap, so the bitmap may be freed on return.
    CGdiHandle<HBITMAP> bmp(::CreateBitmap(8, 8, 1, 1, rows));
    return bmp != NULL ? ::CreatePatternBrush(bmp) : NULL;
}

// Rounds a colour depth up to 1, 4 or 8 bits and turns everything above into 24, so a 32-bit
// screen is handled as 24 bits without a colour table.
int ColorDepthBits(int nBitsPixel)
{
    if (nBitsPixel <= 1)
        return 1;
    if (nBitsPixel <= 4)
        return 4;
    if (nBitsPixel <= 8)
        return 8;
    return 24;
}

} // namespace

void DrawFlatMark(CDC* pDC, COLORREF crColor, int nLeft, int nTop, int nWidth, int nHeight)
{
    HDC hDC = SafeHdc(pDC);
    if (hDC == NULL)
        return;
    CGdiHandle<HPEN> pen(::CreatePen(PS_SOLID, 1, crColor));
    CDCState state(hDC);
    ::SelectObject(hDC, pen);
    // The lines lie about a third and two thirds down: a height of 12 puts them 5 and 8 below
    // nTop. LineTo leaves out its end point, so one pixel stays free on either side.
    const int y1 = nTop + nHeight / 3 + 1;
    const int y2 = nTop + 2 * (nHeight / 3);
    ::MoveToEx(hDC, nLeft + 1, y1, NULL);
    ::LineTo(hDC, nLeft + nWidth - 1, y1);
    ::MoveToEx(hDC, nLeft + 1, y2, NULL);
    ::LineTo(hDC, nLeft + nWidth - 1, y2);
}

// Draws a filled arrow as one polygon. With nWidth 10, nHeight 16 and nAvailHeight 20, it moves 2
// down, works with a height of 14 and gets a head 8 wide and 4 high, a shaft 2 wide and a total
// length of 10.
void DrawArrowMark(CDC* pDC, BOOL bUp, COLORREF crColor, int nLeft, int nTop, int nWidth, int nHeight,
                   int nAvailHeight)
{
    HDC hDC = SafeHdc(pDC);
    if (hDC == NULL)
        return;
    // A low arrow is centred in the available height and a tall one is cut to it; an available
    // height of 0 means no limit.
    if (nHeight < nAvailHeight)
        nTop += (nAvailHeight - nHeight) / 2;
    else if (nHeight > nAvailHeight && nAvailHeight != 0)
        nHeight = nAvailHeight;
    nHeight -= 2;

    int nHead = nWidth * 6 / 7;
    int nShaft;
    // Widths up to 3 give a head below 3 pixels, too narrow to divide, so the full width is used
    // with a shaft of 1.
    if (nHead < 3) {
        nHead = nWidth;
        nShaft = 1;
    } else {
        nShaft = nHead / 3;
        // Keeps nHead - nShaft even so that the shaft sits centred: width 12 gives a head of 10
        // and a shaft of 3, and the head is cut to 9, leaving 3 on each side.
        if (nHead % 3 == 1)
            nHead = 3 * nShaft;
    }
    const int nHeadHeight = (nHead + 1) / 2;
    int nLength = nHeight * 5 / 7;
    // Five sevenths of a small height would be too short, so the whole height is taken: 6 gives 4,
    // which is replaced by 6.
    if (nLength < 5 || nLength > nHeight)
        nLength = nHeight;
    const int nArrowTop = nTop + (nHeight - nLength + 1) / 2;

    int yTip, yBase, yEnd;
    if (bUp) {
        yTip = nArrowTop;
        yBase = nArrowTop + nHeadHeight;
        yEnd = nArrowTop + nLength;
    } else {
        yTip = nArrowTop + nLength;
        yBase = yTip - nHeadHeight;
        yEnd = nArrowTop;
    }
    const int xTip = nLeft + (nWidth - 1) / 2;
    const int xHeadLeft = xTip - (nHead - 1) / 2;
    const int xHeadRight = xHeadLeft + nHead - 1;
    const int xShaftLeft = xHeadLeft + (nHead - nShaft) / 2;
    const int xShaftRight = xHeadRight - (nHead - nShaft) / 2;

    POINT pts[8] = {{xTip, yTip},         {xHeadLeft, yBase},   {xShaftLeft, yBase},  {xShaftLeft, yEnd},
                    {xShaftRight, yEnd},  {xShaftRight, yBase}, {xHeadRight, yBase},  {xTip + 1, yTip}};
    // An even head has no middle pixel, so the eighth point makes the tip two pixels wide; an odd
    // head closes from its right corner straight to the tip.
    const int nPoints = nHead % 2 == 0 ? 8 : 7;

    CGdiHandle<HPEN> pen(::CreatePen(PS_SOLID, 1, crColor));
    CGdiHandle<HBRUSH> brush(::CreateSolidBrush(crColor));
    CDCState state(hDC);
    ::SelectObject(hDC, pen);
    ::SelectObject(hDC, brush);
    ::SetPolyFillMode(hDC, WINDING);
    ::Polygon(hDC, pts, nPoints);
}

// Fills the triangle as a region, which needs neither a pen nor a selected brush, so the DC's
// state is not saved. A rectangle that is empty once shrunk by one pixel on each side draws
// nothing.
void DrawTriangleMark(CDC* pDC, const CRect& rc, COLORREF crColor, BOOL bUp)
{
    HDC hDC = SafeHdc(pDC);
    CRect r(rc);
    r.DeflateRect(1, 1);
    if (hDC == NULL || r.IsRectEmpty())
        return;
    const int xMid = r.left + r.Width() / 2;
    POINT pts[3];
    if (bUp) {
        pts[0] = {xMid, r.top};
        pts[1] = {r.right, r.bottom};
        pts[2] = {r.left, r.bottom};
    } else {
        pts[0] = {r.left + 1, r.top + 1};
        pts[1] = {r.right, r.top + 1};
        pts[2] = {xMid, r.bottom};
    }
    CGdiHandle<HRGN> rgn(::CreatePolygonRgn(pts, 3, WINDING));
    CGdiHandle<HBRUSH> brush(::CreateSolidBrush(crColor));
    if (rgn != NULL && brush != NULL)
        ::FillRgn(hDC, rgn, brush);
}

// Direction 1 points up, any other value down. The pen is changed between strokes while the
// current position stays, so each LineTo continues the outline and only the colour of the edge
// changes.
void DrawBevelTriangle(CDC* pDC, int nDirection, int nLeft, int nTop, int nRight, int nBottom)
{
    HDC hDC = SafeHdc(pDC);
    if (hDC == NULL)
        return;
    const int xMid = nLeft + (nRight - nLeft) / 2;
    CGdiHandle<HPEN> white(::CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    CGdiHandle<HPEN> black(::CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    CDCState state(hDC);
    if (nDirection == 1) {
        ::SelectObject(hDC, black);
        ::MoveToEx(hDC, nLeft, nBottom, NULL);
        ::LineTo(hDC, xMid, nTop);
        ::SelectObject(hDC, white);
        ::LineTo(hDC, nRight, nBottom);
        ::LineTo(hDC, nLeft, nBottom);
    } else {
        // The downward triangle has its base a third of the way down: top 0 and bottom 12 put it
        // at 4.
        const int yBase = nTop + (nBottom - nTop) / 3;
        ::SelectObject(hDC, white);
        ::MoveToEx(hDC, nRight, yBase, NULL);
        ::LineTo(hDC, xMid, nBottom);
        ::SelectObject(hDC, black);
        ::LineTo(hDC, nLeft, yBase);
        ::LineTo(hDC, nRight, yBase);
    }
}

// Draws one mark for each character of pszMarks: U up, D down, E flat; any other character leaves
// its slot blank. The returned string is empty on every path.
CString DrawTrendMarks(CDC* pDC, CFontEntry* pFont, int nLeft, int nTop, int nRight, int nBottom, LPCSTR pszMarks,
                       COLORREF crFlat, COLORREF crUp, COLORREF crDown)
{
    HDC hDC = SafeHdc(pDC);
    if (hDC == NULL || pFont == NULL || pFont->GetSafeHandle() == NULL || pszMarks == NULL)
        return CString();
    CSize slot(0, 0);
    {
        CDCState state(hDC);
        ::SelectObject(hDC, pFont->GetSafeHandle());
        // The width of "s" in pFont sets the slot. The inner block restores the DC's own font
        // before any mark is drawn.
        slot = TextSize(hDC, "s");
    }
    if (slot.cx <= 0)
        return CString();
    const int w = (int)slot.cx;
    const int h = (int)slot.cy;
    const int nCell = nBottom - nTop;
    // Room for 12 slots is reserved at the right: with nRight 100 and slots of 6, the first starts
    // at 28. A narrower cell starts at nLeft, and drawing stops at the first slot that would cross
    // nRight.
    int x = std::max(nLeft, nRight - 12 * w);
    for (const char* p = pszMarks; *p != '\0'; ++p, x += w) {
        if (x + w > nRight)
            break;
        switch (*p) {
        case 'U':
            DrawArrowMark(pDC, TRUE, crUp, x, nTop, w, h, nCell);
            break;
        case 'D':
            DrawArrowMark(pDC, FALSE, crDown, x, nTop, w, h, nCell);
            break;
        case 'E':
            DrawFlatMark(pDC, crFlat, x, nTop, w, nCell);
            break;
        default:
            break;
        }
    }
    return CString();
}

// Draws a mark at the right end of the cell and returns what is left for the caller's text. A cell
// from 0 to 60 with a mark 8 wide puts the mark at 51 to 59 and returns 0 to 51.
CRect DrawCompareMark(CDC* pDC, CFontEntry* pFont, const CRect& rcCell, int nStatus, int nValue, int nReference,
                      COLORREF crFlat, COLORREF crUp, COLORREF crDown)
{
    CRect rest(rcCell);
    rest.right -= 1;
    HDC hDC = SafeHdc(pDC);
    if (hDC == NULL || pFont == NULL || pFont->GetSafeHandle() == NULL)
        return rest;
    CSize s, eight;
    TEXTMETRICA tm = {};
    {
        CDCState state(hDC);
        ::SelectObject(hDC, pFont->GetSafeHandle());
        s = TextSize(hDC, "s");
        eight = TextSize(hDC, "8");
        ::GetTextMetricsA(hDC, &tm);
    }
    const int w = (int)s.cx;
    const int xMark = rest.right - w;
    // Without room for the mark nothing is drawn, and the cell comes back less the one pixel at
    // its right.
    if (w <= 0 || xMark < rest.left)
        return rest;
    CRect mark(xMark, rest.top, rest.right, rest.bottom);
    // The status is compared with the character '1', not the number 1, and takes precedence over
    // the comparison of values.
    if (nStatus == '1') {
        CDCState state(hDC);
        ::SelectObject(hDC, pFont->GetSafeHandle());
        ::SetTextColor(hDC, crFlat);
        ::SetBkMode(hDC, TRANSPARENT);
        ::DrawTextA(hDC, "s", 1, &mark, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else if (nReference > 0) {
        if (nValue > nReference) {
            DrawArrowMark(pDC, TRUE, crUp, mark.left, mark.top, w, (int)eight.cy, mark.Height());
        } else if (nValue == nReference) {
            // The flat mark is centred by the font's height; max keeps it from starting above a
            // cell lower than the font.
            const int nTop = mark.top + std::max(0, (mark.Height() - (int)tm.tmHeight) / 2);
            DrawFlatMark(pDC, crFlat, mark.left, nTop, w, tm.tmHeight);
        } else {
            DrawArrowMark(pDC, FALSE, crDown, mark.left, mark.top, w, (int)eight.cy, mark.Height());
        }
    }
    // The slot is given up even when no mark was drawn, so text in neighbouring rows stays
    // aligned.
    rest.right = xMark;
    return rest;
}

// Sets each character centred in a slot as wide as "W", with the last slot ending at the right
// edge. If the rectangle is too narrow, the leading characters are dropped: width 50 with slots of
// 8 fits 6, so of 9 characters the first 3 are not drawn.
void DrawSpacedText(CDC* pDC, LPCSTR pszText, const CRect& rc, CFontEntry* pFont, COLORREF crText)
{
    HDC hDC = SafeHdc(pDC);
    if (hDC == NULL || pszText == NULL || *pszText == '\0' || pFont == NULL || pFont->GetSafeHandle() == NULL)
        return;
    CDCState state(hDC);
    ::SelectObject(hDC, pFont->GetSafeHandle());
    const int w = (int)TextSize(hDC, "W").cx;
    if (w <= 0)
        return;
    // The characters, a lead byte with its trail byte.
    std::vector<std::pair<const char*, int>> chars;
    for (const char* p = pszText; *p != '\0';) {
        // Code page 950 is Big5. A lead byte directly before the terminator counts as a single
        // byte, so that p does not step over the end of the string.
        const int n = ::IsDBCSLeadByteEx(950, (BYTE)*p) && p[1] != '\0' ? 2 : 1;
        chars.push_back({p, n});
        p += n;
    }
    const int nFit = std::min((int)chars.size(), std::max(0, (int)rc.Width() / w));
    ::SetTextColor(hDC, crText);
    ::SetBkMode(hDC, TRANSPARENT);
    int x = rc.right - nFit * w;
    for (int i = (int)chars.size() - nFit; i < (int)chars.size(); ++i, x += w) {
        RECT slot = {x, rc.top, x + w, rc.bottom};
        ::DrawTextA(hDC, chars[i].first, chars[i].second, &slot, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

// Draws a vertical line if x1 equals x2, otherwise a horizontal one at y1, where y2 plays no part.
// The end must not lie before the start, or nothing is drawn.
void DrawDottedLine(CDC* pDC, int x1, int y1, int x2, int y2, BYTE nPattern, COLORREF crLine, COLORREF crBack)
{
    HDC hDC = SafeHdc(pDC);
    if (hDC == NULL)
        return;
    const BOOL bVertical = x1 == x2;
    CGdiHandle<HBRUSH> brush(DottedBrush(nPattern));
    if (brush == NULL)
        return;

    if (!pDC->IsPrinting()) {
        // The end point is left out here but included when printing: x from 10 to 20 covers 10
        // pixels on the screen and 11 on paper.
        const int cx = bVertical ? 1 : x2 - x1;
        const int cy = bVertical ? y2 - y1 : 1;
        if (cx <= 0 || cy <= 0)
            return;
        // The brush origin is moved to the start of the line, so the pattern begins there wherever
        // the line lies. Restoring the state also undoes the origin and the text colour.
        CDCState state(hDC);
        ::SetBrushOrgEx(hDC, x1, y1, NULL);
        ::SelectObject(hDC, brush);
        // Pixels off the dots are XORed with the background colour twice and keep their colour;
        // those under the dots with both colours, so the background colour becomes the line's.
        ::SetTextColor(hDC, crBack);
        ::PatBlt(hDC, x1, y1, cx, cy, PATINVERT);
        ::SetTextColor(hDC, crLine);
        ::PatBlt(hDC, x1, y1, cx, cy, PATINVERT);
        return;
    }

    const int cx = bVertical ? 1 : x2 - x1 + 1;
    const int cy = bVertical ? y2 - y1 + 1 : 1;
    if (cx <= 0 || cy <= 0)
        return;
    // For printing, the dots are first made in a monochrome bitmap and then copied with both
    // colours, so the result does not depend on what is already on the page.
    HDC hMem = ::CreateCompatibleDC(NULL);
    if (hMem == NULL)
        return;
    {
        CGdiHandle<HBITMAP> bmp(::CreateBitmap(cx, cy, 1, 1, NULL));
        if (bmp != NULL) {
            // This state is restored before bmp is freed, which takes the bitmap and the brush out
            // of hMem in time; hMem itself is deleted after the block.
            CDCState memState(hMem);
            ::SelectObject(hMem, bmp);
            ::SelectObject(hMem, brush);
            ::SetBrushOrgEx(hMem, 0, 0, NULL);
            ::SetTextColor(hMem, RGB(0, 0, 0));
            ::SetBkColor(hMem, RGB(255, 255, 255));
            ::PatBlt(hMem, 0, 0, cx, cy, PATCOPY);
            // Copying from monochrome to colour paints 0 bits in the text colour and 1 bits in the
            // background colour, so the dots become crLine and the gaps crBack.
            CDCState state(hDC);
            ::SetTextColor(hDC, crLine);
            ::SetBkColor(hDC, crBack);
            ::BitBlt(hDC, x1, y1, cx, cy, hMem, 0, 0, SRCCOPY);
        }
    }
    ::DeleteDC(hMem);
}

// Draws only the halo: the text once a pixel down and right, once a pixel up and left. A caller
// that wants the text itself draws it at rc afterwards. Font and background mode are those of the
// DC.
void DrawHaloText(CDC* pDC, LPCSTR pszText, const CRect& rc, COLORREF crHalo, UINT nFormat)
{
    HDC hDC = SafeHdc(pDC);
    if (hDC == NULL || pszText == NULL)
        return;
    const COLORREF crOld = ::SetTextColor(hDC, crHalo);
    CRect r(rc);
    r.OffsetRect(1, 1);
    ::DrawTextA(hDC, pszText, -1, &r, nFormat);
    // From the first offset of +1, moving by -2 leads to -1 from the original place.
    r.OffsetRect(-2, -2);
    ::DrawTextA(hDC, pszText, -1, &r, nFormat);
    ::SetTextColor(hDC, crOld);
}

// Maps a value to a coordinate that grows with it. With nFirst 0, nEnd 100 and a range of 0 to 95
// the divisor is 100, so 50 gives 98 * 50 / 100 + 1 = 50.
int ScaleToPixel(double dValue, double dLow, double dHigh, int nFirst, int /*nUnused*/, int nEnd)
{
    // The divisor is the range plus 5; a range of exactly -5 would divide by zero.
    const double dDivisor = dHigh - dLow + 5;
    int p = nFirst + 1;
    if (dDivisor != 0)
        p = (int)((nEnd - nFirst - 2) * (dValue - dLow) / dDivisor) + nFirst + 1;
    if (p > nEnd - 1)
        p = nEnd - 1;
    // The result stays within nFirst to nEnd - 1. This bound is applied last, so nFirst wins when
    // the span is empty.
    if (p < nFirst)
        p = nFirst;
    return p;
}

// Copies a rectangle to the same coordinates in pDst, either directly or by way of
// device-independent bitmaps of 50 x 50 tiles. The second way hands the target plain pixel data
// instead of reading from another DC.
void BlitRect(CDC* pDst, CDC* pSrc, int nLeft, int nTop, int nRight, int nBottom, BOOL bDirect)
{
    HDC hDst = SafeHdc(pDst);
    HDC hSrc = SafeHdc(pSrc);
    if (hDst == NULL || hSrc == NULL || nRight <= nLeft || nBottom <= nTop)
        return;
    if (bDirect) {
        ::BitBlt(hDst, nLeft, nTop, nRight - nLeft, nBottom - nTop, hSrc, nLeft, nTop, SRCCOPY);
        return;
    }

    const int kTile = 50;
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hTile = hMem != NULL ? ::CreateCompatibleBitmap(hScreen, kTile, kTile) : NULL;
    if (hTile != NULL) {
        ::SetMapMode(hMem, ::GetMapMode(hSrc));
        BITMAP bm = {};
        ::GetObject(hTile, sizeof(bm), &bm);
        const int nBits = ColorDepthBits(bm.bmBitsPixel * bm.bmPlanes);
        // Rows of a DIB are padded to whole 32-bit units: 50 pixels at 24 bits are 1200 bits,
        // which makes 38 units or 152 bytes.
        const int nStride = ((kTile * nBits + 31) / 32) * 4;
        // The header is followed by space for 256 colours, the largest table GetDIBits can write
        // at 8 bits or fewer.
        std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        std::vector<BYTE> bits((size_t)nStride * kTile);
        BITMAPINFO* pbi = reinterpret_cast<BITMAPINFO*>(info.data());

        for (int y = nTop; y < nBottom; y += kTile) {
            const int th = std::min(kTile, nBottom - y);
            for (int x = nLeft; x < nRight; x += kTile) {
                // The last tile of a row or column is cut to what remains: a width of 120 is
                // copied as 50, 50 and 20.
                const int tw = std::min(kTile, nRight - x);
                // The tile is selected only for the copy, because GetDIBits needs a bitmap that is
                // not selected into a DC.
                HGDIOBJ hOld = ::SelectObject(hMem, hTile);
                ::BitBlt(hMem, 0, 0, tw, th, hSrc, x, y, SRCCOPY);
                ::SelectObject(hMem, hOld);

                // GetDIBits writes to the header and colour table, so both are set up afresh for
                // each tile.
                memset(info.data(), 0, info.size());
                pbi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
                pbi->bmiHeader.biWidth = kTile;
                pbi->bmiHeader.biHeight = kTile;
                pbi->bmiHeader.biPlanes = 1;
                pbi->bmiHeader.biBitCount = (WORD)nBits;
                pbi->bmiHeader.biCompression = BI_RGB;
                // A tile that cannot be read is skipped and the others are still copied.
                if (::GetDIBits(hMem, hTile, 0, kTile, bits.data(), pbi, DIB_RGB_COLORS) == 0)
                    continue;
                // Bottom-up: the tile's top rows are the bitmap's last ones.
                ::StretchDIBits(hDst, x, y, tw, th, 0, kTile - th, tw, th, bits.data(), pbi, DIB_RGB_COLORS,
                                SRCCOPY);
            }
        }
        ::DeleteObject(hTile);
    }
    if (hMem != NULL)
        ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
}

// Draws a framed bar divided in two. The division comes from dLeftPercent alone; dRightPercent
// serves only to recognise an empty or a full bar. bKeepBackground matters only when both are
// zero.
void DrawPercentBar(CDC* pDC, const CRect& rc, COLORREF crLeft, double dLeftPercent, COLORREF crRight,
                    double dRightPercent, COLORREF crFrame, BOOL bKeepBackground)
{
    HDC hDC = SafeHdc(pDC);
    if (hDC == NULL || rc.IsRectEmpty())
        return;
    CRect frame(rc.left + 2, rc.top + 3, rc.right - 2, rc.bottom - 4);
    if (frame.Width() <= 0)
        return;
    CRect left(rc.left + 3, rc.top + 4, rc.right - 3, rc.bottom - 5);
    CRect right(left);

    // Percentages become whole hundredths, cut off rather than rounded, so 100 percent is 10000
    // and anything below 0.01 counts as 0.
    const int a = (int)(dLeftPercent * 100);
    const int b = (int)(dRightPercent * 100);
    if (a == 0 && b == 0) {
        // no part, only the frame
        if (!bKeepBackground)
            FillSolid(hDC, frame, crFrame);
        left.SetRectEmpty();
        right.SetRectEmpty();
    } else if (a == 10000) {
        right.SetRectEmpty();
    } else if (b == 10000) {
        left.SetRectEmpty();
    } else {
        // With rc from 0 to 105 the frame is 101 wide, so 25 percent divides at 100 * 0.25 + 3 =
        // 28. The two parts share this x and leave no gap.
        const int xSplit = (int)((frame.Width() - 1) * a * 0.0001 + left.left);
        left.right = xSplit;
        right.left = xSplit;
    }
    CGdiHandle<HBRUSH> frameBrush(::CreateSolidBrush(crFrame));
    ::FrameRect(hDC, &frame, frameBrush);
    // Parts emptied above are skipped by FillSolid. Both lie one pixel inside the frame and do not
    // cover it.
    FillSolid(hDC, left, crLeft);
    FillSolid(hDC, right, crRight);
}

// Fills a bar in proportion to nValue, measured from 0 and not from the range's minimum. A value
// of 0 or OVSTOCK_NOVALUE draws nothing.
void DrawGaugeBar(CDC* pDC, const IGaugeRange* pRange, const CRect& rc, COLORREF crFill, int nValue)
{
    HDC hDC = SafeHdc(pDC);
    CRect r(rc.left + 2, rc.top + 4, rc.right - 2, rc.bottom - 5);
    if (hDC == NULL || pRange == NULL || nValue == 0 || nValue == OVSTOCK_NOVALUE || r.IsRectEmpty())
        return;
    const int nMax = pRange->GetRangeMax();
    const int nMin = pRange->GetRangeMin();
    // Starts as the full width, which is what a value outside the range keeps, with a sign drawn
    // over it.
    CRect fill(r);
    if (nMin <= nValue && nValue <= nMax) {
        if (nMax <= 0)
            return;
        // A width of 100, a maximum of 200 and a value of 50 give 25 pixels. The product is taken
        // in 64 bits so that it cannot overflow. A negative value within the range gives a
        // reversed rectangle, which FillSolid skips.
        fill.right = r.left + (int)((long long)nValue * r.Width() / nMax);
    }
    FillSolid(hDC, fill, crFill);
    if (nValue < nMin)
        DrawOutOfRange(hDC, r, "-");
    else if (nValue > nMax)
        DrawOutOfRange(hDC, r, "+");
}

void DrawBalanceGauge(CDC* pDC, const IGaugeRange* pRange, const CRect& rc, COLORREF crPositive,
                      COLORREF crNegative, int nValue, COLORREF crBackground)
{
    HDC hDC = SafeHdc(pDC);
    CRect r(rc.left + 2, rc.top + 4, rc.right - 2, rc.bottom - 5);
    if (hDC == NULL || pRange == NULL || nValue == OVSTOCK_NOVALUE || r.IsRectEmpty())
        return;
    const long long nPositive = pRange->GetRangeMax();
    const long long nNegative = pRange->GetRangeMin();
    // Both signs share one scale, the larger of the two limits by amount, so equal amounts give
    // equal lengths: limits of 300 and -500 scale by 500, and both 250 and -250 fill half.
    const long long nScale = std::max(nPositive < 0 ? -nPositive : nPositive, nNegative < 0 ? -nNegative : nNegative);
    FillSolid(hDC, r, crBackground);
    CRect fill(r);
    if (nScale == 0) {
        // no bar against a scale of 0; the signs still show
    } else if (nValue > 0 && nValue <= nScale) {
        fill.right = r.left + (int)(nValue * (long long)r.Width() / nScale);
        FillSolid(hDC, fill, crPositive);
    } else if (nValue < 0 && nValue >= nNegative) {
        // Negative values also grow from the left edge; only the colour tells them from positive
        // ones.
        fill.right = r.left + (int)(-(long long)nValue * r.Width() / nScale);
        FillSolid(hDC, fill, crNegative);
    }
    if (nValue < nNegative)
        DrawOutOfRange(hDC, r, "-");
    else if (nValue > nScale)
        DrawOutOfRange(hDC, r, "+");
}

namespace {

// Tick set of a symbol type for the buy/sell ratio: 1 the trade ticks, 5 the index sizes, 0 none.
int RatioTickSet(int nSymbolType)
{
    switch (nSymbolType) {
    case 1: case 6: case 9: case 12: case 13: case 16:
        return 1;
    case 2: case 3: case 4: case 11: case 15:
        return 5;
    default:
        return 0;
    }
}

INT32 TickValue(CStockKey* pStock, int nSet, int nIndex, int nField)
{
    // A missing value counts as 0, so it adds nothing to a sum, and WindowStart takes a time of 0
    // as no time.
    const INT32 v = pStock->GetTickField(nSet, nIndex, nField);
    return v == OVSTOCK_NOVALUE ? 0 : v;
}

// The first tick of the last nMinutes minutes of the ticks 0 to nLast.
int WindowStart(CStockKey* pStock, int nSet, int nLast, int nMinutes)
{
    // Field 47 is compared as a time in seconds, so 15 minutes are 900.
    const INT32 nSpan = nMinutes * 60;
    const int nBack = nLast - nMinutes;
    // With one tick a minute, the tick nMinutes back is exactly the span earlier and the search is
    // saved.
    if (nBack >= 0 && TickValue(pStock, nSet, nBack, 47) == TickValue(pStock, nSet, nLast, 47) - nSpan)
        return nBack;
    int i = nLast;
    // Trailing ticks without a time cannot anchor the window, so the last one that has a time is
    // used.
    while (i >= 0 && TickValue(pStock, nSet, i, 47) == 0)
        --i;
    if (i < 0)
        return 0;
    const INT32 nFrom = TickValue(pStock, nSet, i, 47) - nSpan;
    for (int k = i; k >= 0; --k) {
        const INT32 t = TickValue(pStock, nSet, k, 47);
        // Takes the nearest tick at or before the start: with a last time of 36000 and 15 minutes,
        // the first one met going back at 35100 or less. If there is none, the window begins at
        // tick 0.
        if (t != 0 && t <= nFrom)
            return k;
    }
    return 0;
}

// Volumes of side 1 and side 2 over the last nMinutes minutes (0: the whole day) of n ticks.
void SumSides(CStockKey* pStock, int nSet, int n, int nMinutes, long long& nSide1, long long& nSide2)
{
    nSide1 = nSide2 = 0;
    // Expects n to be at least 1, which DrawBuySellRatio checks before calling.
    const int nLast = n - 1;
    const int nFirst = nMinutes > 0 ? WindowStart(pStock, nSet, nLast, nMinutes) : 0;
    if (nSet == 5) {
        // In set 5 the fields 14 and 15 are taken as running totals, so the last tick holds the
        // day's sums and subtracting those at the window's start leaves the window's share.
        nSide1 = TickValue(pStock, nSet, nLast, 14);
        nSide2 = TickValue(pStock, nSet, nLast, 15);
        if (nMinutes > 0) {
            nSide1 -= TickValue(pStock, nSet, nFirst, 14);
            nSide2 -= TickValue(pStock, nSet, nFirst, 15);
        }
        return;
    }
    CString side;
    for (int i = nFirst; i <= nLast; ++i) {
        pStock->GetTickFieldString(nSet, i, 53, side, 0);
        // In set 1 each tick carries its own volume, added to the side that field 53 names; ticks
        // with another side count for neither.
        const long long nVolume = TickValue(pStock, nSet, i, 51);
        if (side == "1")
            nSide1 += nVolume;
        else if (side == "2")
            nSide2 += nVolume;
    }
}

// One ratio bar: side 1, neutral and side 2 across the bar's width less 2.
void DrawRatioBar(HDC hDC, const CColorSet* pColors, const CRect& bar, long long nSide1, long long nSide2)
{
    const long long nTotal = nSide1 + nSide2;
    // Without any volume there is nothing to divide, and the whole bar takes a single colour.
    if (nTotal <= 0 || bar.IsRectEmpty()) {
        FillSolid(hDC, bar, GetSchemeColor(pColors, 302));
        return;
    }
    const int nWidth = std::max(0, bar.Width() - 2);
    const int x0 = bar.left + 1;
    // Volumes of 30 and 10 in a bar 42 wide share 40 pixels as 30 and 10. The second side runs to
    // the end of the width, so the rounding loss falls to it and no gap appears.
    const int w1 = (int)(nSide1 * nWidth / nTotal);
    // With a width of 0 the neutral part is an empty rectangle, which FillSolid skips.
    const int wNeutral = 0;
    FillSolid(hDC, CRect(x0, bar.top, x0 + w1, bar.bottom), GetSchemeColor(pColors, 33));
    FillSolid(hDC, CRect(x0 + w1, bar.top, x0 + w1 + wNeutral, bar.bottom), GetSchemeColor(pColors, 21));
    FillSolid(hDC, CRect(x0 + w1 + wNeutral, bar.top, x0 + nWidth, bar.bottom), GetSchemeColor(pColors, 28));
}

void DrawRatioBars(HDC hDC, const CColorSet* pColors, const CRect& rc, long long nDay1, long long nDay2,
                   long long nRecent1, long long nRecent2)
{
    FillSolid(hDC, rc, GetSchemeColor(pColors, 301));
    CRect r(rc.left + 1, rc.top, rc.right - 1, rc.bottom - 1);
    if (r.IsRectEmpty())
        return;
    if (nDay1 == 0 && nDay2 == 0 && nRecent1 == 0 && nRecent2 == 0) {
        FillSolid(hDC, r, GetSchemeColor(pColors, 302));
        return;
    }
    // The recent bar takes the upper third, at least 4 pixels but no more than there is: a height
    // of 30 gives it 10 and leaves 19 for the day's bar below.
    const int nRecentHeight = std::min(r.Height(), std::max(4, rc.Height() / 3));
    DrawRatioBar(hDC, pColors, CRect(r.left, r.top, r.right, r.top + nRecentHeight), nRecent1, nRecent2);
    DrawRatioBar(hDC, pColors, CRect(r.left, r.top + nRecentHeight, r.right, r.bottom), nDay1, nDay2);
}

} // namespace

// Works out the day's shares as text and draws the bars. The texts are set before the DC and
// rectangle are looked at, so they are available even when nothing can be drawn. They keep their
// old contents if the symbol type has no tick set or there are no ticks yet.
void DrawBuySellRatio(CDC* pDC, const CColorSet* pColors, const CRect& rc, CStockKey* pStock, CFontEntry* pFont,
                      CString& strText1, CString& strText2)
{
    if (pStock == NULL || pFont == NULL)
        return;
    const int nSet = RatioTickSet(pStock->GetSymbolType());
    int n = 0;
    if (nSet != 0) {
        n = pStock->GetTickCurrentIndex(nSet);
        if (n < 0)
            return;
    }
    long long nDay1 = 0, nDay2 = 0, nRecent1 = 0, nRecent2 = 0;
    if (nSet != 0 && n > 0) {
        SumSides(pStock, nSet, n, 0, nDay1, nDay2);
        // The upper bar covers the last 15 minutes; the texts use the day's sums only.
        SumSides(pStock, nSet, n, 15, nRecent1, nRecent2);
        const long long nTotal = nDay1 + nDay2;
        if (nTotal != 0) {
            // Rounds to hundredths of a percent in whole numbers: volumes 1 and 2 give 33333, then
            // 3333, shown as 33.33%. The second text is the remainder to 10000, here 66.67%, so
            // the two add up to 100.
            const long long p = (nDay1 * 100000 / nTotal + 5) / 10;
            strText1.Format("%.2f%%", p / 100.0);
            strText2.Format("%.2f%%", (10000 - p) / 100.0);
        } else {
            strText1 = "0.00%";
            strText2 = "0.00%";
        }
    }
    HDC hDC = SafeHdc(pDC);
    if (hDC != NULL && !rc.IsRectEmpty())
        DrawRatioBars(hDC, pColors, rc, nDay1, nDay2, nRecent1, nRecent2);
}
