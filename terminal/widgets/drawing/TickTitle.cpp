/*
 * Paints a one-line quote title: the symbol name, then time, price, change, percent and volume
 * from left to right. DrawTickTitle clears the strip, draws the name and hands the rest to
 * CTitleRow, whose field methods read the stock, choose text and colours and measure without
 * painting. Once the widths are known, Draw places a field and advances the shared x; a price,
 * change or percent that does not fit ends the row. The rectangles of the drawn parts go back to
 * the caller, and the text colour, background colour and mode are restored at the end.
 */
#include "TickTitle.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FieldColor.h"
#include "StockFields.h"
#include "ValueFormat.h"

#include <algorithm>

namespace {

// Smallest INT32; a field holding it has no value, so the row shows "--" or the field's own
// string.
const INT32 kNoValue = (INT32)0x80000000;
const int kFieldGap = 8;
const char kWideChar[] = "\xb0\xea"; // the widest text glyph

COLORREF SchemeColor(CColorSet* pColors, int nEntry)
{
    return pColors != NULL ? pColors->GetColor(nEntry) : RGB(0, 0, 0);
}

// A null font measures with whatever font the context holds at that moment.
int TextWidth(CDC* pDC, CFont* pFont, const CString& str)
{
    CFont* pOld = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    const int cx = pDC->GetTextExtent(str).cx;
    if (pOld != NULL)
        pDC->SelectObject(pOld);
    return cx;
}

// An opaque ExtTextOut with no characters paints the rectangle in the background colour, so no
// brush is needed.
void Fill(CDC* pDC, const CRect& rc, COLORREF cr)
{
    const COLORREF crOld = pDC->SetBkColor(cr);
    pDC->ExtTextOut(0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    pDC->SetBkColor(crOld);
}

// Leaves the text colour changed; DrawTickTitle restores it after the whole row. Text wider than
// the rectangle ends in an ellipsis, which is how a cut symbol name appears.
void PaintText(CDC* pDC, CFont* pFont, const CString& str, const CRect& rc, COLORREF cr)
{
    CFont* pOld = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    pDC->SetTextColor(cr);
    CRect rcText = rc;
    pDC->DrawText(str, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

// One field of the row, measured before it is drawn.
struct Field
{
    CString strText;
    int nTextWidth = 0;
    COLORREF crText = 0;
    COLORREF crBack = CLR_NONE;
    int nMark = 0;          // price: 0 none, 1 "s", 2 up, 3 flat, 4 down
    int nMarkWidth = 0;
    int nTriangle = 0;      // change: 0 none, 1 up, 2 down
    int nTriangleSize = 0;
    CString strUnit;        // volume: the unit word in the text font
    int nUnitWidth = 0;

    // Full advance to the next field, trailing gap included. A 40 pixel price with a 6 pixel mark
    // takes 40 + 8 + 6 + 2 = 56.
    int Width() const
    {
        int cx = nTextWidth + kFieldGap;
        if (nMark != 0)
            cx += nMarkWidth + 2;
        if (nTriangle != 0)
            cx += nTriangleSize + 2;
        return cx + nUnitWidth;
    }
};

// Keeps a reference to the input, so the input must outlive the row. The field methods use the
// stock pointer without a test, so a row may be built only when pStock is not null.
class CTitleRow
{
public:
    CTitleRow(CDC* pDC, const TickTitleInput& in) : m_pDC(pDC), m_in(in), m_pStock(in.pStock) {}

    Field Time()
    {
        Field f;
        if (m_in.nTickCount >= 1)
            m_pStock->GetFieldString(47, f.strText, 0);
        else
            f.strText = "--";
        f.crText = Color(TITLE_COLOR_NORMAL);
        return Measure(f);
    }
    Field Price()
    {
        Field f;
        const INT32 nPrice = m_pStock->GetField(48);
        f.crText = Color(TITLE_COLOR_NORMAL);
        if (nPrice == 0 || nPrice == kNoValue)
        {
            f.strText = "--";
            return Measure(f);
        }
        m_pStock->GetFieldString(48, f.strText, 0);
        const INT32 nRef = m_pStock->GetField(6);
        // A match with field 10 or 11 wins over the comparison with field 6, and it alone sets a
        // background for the text.
        if (nPrice == m_pStock->GetField(10))
        {
            f.crText = Color(TITLE_COLOR_UP_LIMIT_TEXT);
            f.crBack = Color(TITLE_COLOR_UP_LIMIT_BK);
        }
        else if (nPrice == m_pStock->GetField(11))
        {
            f.crText = Color(TITLE_COLOR_DOWN_LIMIT_TEXT);
            f.crBack = Color(TITLE_COLOR_DOWN_LIMIT_BK);
        }
        else if (nRef != kNoValue && nRef > 0)
            f.crText = Color(nPrice > nRef ? TITLE_COLOR_UP : nPrice < nRef ? TITLE_COLOR_DOWN : TITLE_COLOR_NORMAL);
        // Field 5 equal to 49 forces the "s" mark. Otherwise the price is set against field 82: a
        // price of 1050 against 1045 gives mark 2 (up), against 1050 mark 3, against 1060 mark 4.
        const INT32 nCompare = m_pStock->GetField(82);
        if (m_pStock->GetField(5) == 49)
            f.nMark = 1;
        else if (nCompare != 0 && nCompare != kNoValue)
            f.nMark = nCompare < nPrice ? 2 : nCompare == nPrice ? 3 : 4;
        // Arrows and the flat mark also take the width of an "s", so the price field is equally
        // wide whichever mark it carries.
        if (f.nMark != 0)
            f.nMarkWidth = TextWidth(m_pDC, m_in.pDigitFont, "s");
        return Measure(f);
    }
    Field Change()
    {
        Field f;
        const INT32 nChange = m_pStock->GetField(78);
        f.crText = Color(TITLE_COLOR_NORMAL);
        if (nChange == kNoValue)
            f.strText = "--";
        else
        {
            m_pStock->GetFieldString(78, f.strText, 1);
            if (nChange != 0)
            {
                f.nTriangle = nChange > 0 ? 1 : 2;
                // Two pixels more than the font size, or 20 when no size is given. Zero change
                // gets no triangle and keeps the normal colour.
                f.nTriangleSize = m_in.nFontSize > 0 ? m_in.nFontSize + 2 : 20;
                f.crText = Color(nChange > 0 ? TITLE_COLOR_UP : TITLE_COLOR_DOWN);
            }
        }
        return Measure(f);
    }
    Field Percent()
    {
        Field f;
        if (m_pStock->GetField(79) == kNoValue)
            f.strText = "--";
        else
            m_pStock->GetFieldString(79, f.strText, 0);
        f.crText = GetChangeColor(m_pStock, m_in.pColors);
        return Measure(f);
    }
    Field Volume()
    {
        Field f;
        const INT32 nVolume = m_pStock->GetField(52);
        if (nVolume == kNoValue)
            m_pStock->GetFieldString(52, f.strText, 0);
        else
            FormatStockVolumeField(m_pStock, f.strText, (double)nVolume, 52);
        f.crText = Color(TITLE_COLOR_NORMAL);
        GetVolumeUnitText(m_pStock->GetSymbolType(), m_pStock->GetSubType(), f.strUnit);
        // The unit is painted in the text font and the number in the digit font, so their widths
        // are measured separately.
        f.nUnitWidth = TextWidth(m_pDC, m_in.pTextFont, f.strUnit);
        return Measure(f);
    }

    // Draws the field at x when it fits before nRight; its rectangle, or an empty one.
    BOOL Draw(const Field& f, int& x, const CRect& rc, CRect* pText, CRect* pMark = NULL)
    {
        // The test includes the trailing gap. On failure x and the output rectangles stay
        // untouched.
        if (x + f.Width() > rc.right)
            return FALSE;
        int cx = x;
        if (f.nTriangle != 0)
        {
            const int top = rc.top + (rc.Height() - f.nTriangleSize) / 2;
            const CRect rcTri(cx, top, cx + f.nTriangleSize, top + f.nTriangleSize);
            DrawTriangleMark(m_pDC, rcTri, f.crText, f.nTriangle == 1);
            if (pMark != NULL)
                *pMark = rcTri;
            cx += f.nTriangleSize + 2;
        }
        const CRect rcText(cx, rc.top, cx + f.nTextWidth, rc.bottom);
        if (f.crBack != CLR_NONE)
            Fill(m_pDC, rcText, f.crBack);
        PaintText(m_pDC, m_in.pDigitFont, f.strText, rcText, f.crText);
        cx = rcText.right;
        if (f.nMark != 0)
        {
            const CRect rcMark(cx + 2, rc.top, cx + 2 + f.nMarkWidth, rc.bottom);
            DrawMark(f, rcMark);
            if (pMark != NULL)
                *pMark = rcMark;
            cx = rcMark.right;
        }
        if (!f.strUnit.IsEmpty())
        {
            PaintText(m_pDC, m_in.pTextFont, f.strUnit, CRect(cx, rc.top, cx + f.nUnitWidth, rc.bottom),
                     f.crText);
            cx += f.nUnitWidth;
        }
        if (pText != NULL)
            pText->SetRect(x, rc.top, cx, rc.bottom);
        // Moves past the gap as well. For a change at x = 100 with a 16 pixel triangle and 30
        // pixel text, the triangle spans 100 to 116, the text 118 to 148, and the next field
        // starts at 156.
        x += f.Width();
        return TRUE;
    }

private:
    COLORREF Color(int nEntry) const { return SchemeColor(m_in.pColors, nEntry); }

    // Call it last, after the text is final, since a later change would leave a stale width. The
    // returned reference is copied into the caller's by-value result before the local field goes
    // away.
    Field& Measure(Field& f)
    {
        f.nTextWidth = TextWidth(m_pDC, m_in.pDigitFont, f.strText);
        return f;
    }

    void DrawMark(const Field& f, const CRect& rc)
    {
        // Keeps the drawn shape no taller than it is wide and centres it: width 8 in a height of
        // 20 starts 6 pixels down.
        const int h = std::min(f.nMarkWidth, rc.Height());
        const int top = rc.top + (rc.Height() - h) / 2;
        switch (f.nMark)
        {
        case 1:
            PaintText(m_pDC, m_in.pDigitFont, "s", rc, Color(TITLE_COLOR_NORMAL));
            break;
        case 2:
            DrawArrowMark(m_pDC, TRUE, Color(TITLE_COLOR_UP), rc.left, top, rc.Width(), h, rc.Height());
            break;
        case 3:
            DrawFlatMark(m_pDC, Color(TITLE_COLOR_NORMAL), rc.left, top, rc.Width(), h);
            break;
        case 4:
            DrawArrowMark(m_pDC, FALSE, Color(TITLE_COLOR_DOWN), rc.left, top, rc.Width(), h, rc.Height());
            break;
        }
    }

    CDC* m_pDC;
    const TickTitleInput& m_in;
    const IStockFields* m_pStock;
};

} // namespace

int GetTickTitleHeight(CDC* pDC, CFont* pTextFont, CFont* pDigitFont)
{
    CFont* pOld = pTextFont != NULL ? pDC->SelectObject(pTextFont) : NULL;
    const int cyText = pDC->GetTextExtent(kWideChar).cy;
    if (pDigitFont != NULL)
        pDC->SelectObject(pDigitFont);
    const int cyDigit = pDC->GetTextExtent("0").cy;
    if (pOld != NULL)
        pDC->SelectObject(pOld);
    // Multiplying before dividing keeps the extra 8 percent in integer arithmetic: a height of 20
    // gives 2160 / 100 = 21, plus 2 is 23.
    return std::max(cyText, cyDigit) * 108 / 100 + 2;
}

CRect GetTickTitleSymbolRect(CDC* pDC, const CRect& rcTitle, CFont* pTextFont, const CString& strSymbol,
                             int nRightLimit)
{
    if (strSymbol.IsEmpty())
        return CRect();
    // The same 2 pixel inset at which DrawTickTitle starts the name; the two must change together
    // to keep this rectangle over the painted text.
    const int left = rcTitle.left + 2;
    const int right = std::min(left + TextWidth(pDC, pTextFont, strSymbol), nRightLimit);
    // A limit left of the start gives a zero-width rectangle instead of an inverted one.
    return CRect(left, rcTitle.top, std::max(left, right), rcTitle.bottom + 1);
}

void DrawTickTitle(CDC* pDC, const CRect& rcTitle, const TickTitleInput& in, TickTitleParts* pParts)
{
    TickTitleParts parts;
    CRect rc = rcTitle;
    rc.DeflateRect(0, 1);
    CFont* pOldFont = in.pTextFont != NULL ? pDC->SelectObject(in.pTextFont) : NULL;
    const COLORREF crOldBack = pDC->SetBkColor(SchemeColor(in.pColors, TITLE_COLOR_BG));
    const COLORREF crOldText = pDC->SetTextColor(SchemeColor(in.pColors, TITLE_COLOR_TITLE));
    // Transparent mode keeps DrawText from painting the title background over the limit colour
    // filled behind a price.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    Fill(pDC, rcTitle, SchemeColor(in.pColors, TITLE_COLOR_BG));

    int x = rc.left + 2;
    if (!in.strSymbol.IsEmpty() && x < rc.right)
    {
        const int cx = TextWidth(pDC, in.pTextFont, in.strSymbol);
        const CRect rcName(x, rc.top, std::min(x + cx, (int)rc.right), rc.bottom);
        PaintText(pDC, in.pTextFont, in.strSymbol, rcName, in.crSymbol);
        if (in.bHot)
            Fill(pDC, CRect(rcName.left, rc.bottom - 1, rcName.right, rc.bottom), in.crSymbol);
        parts.rcSymbol = rcName;
        // Advances by the full name width even when the name was cut, so x then lies past the
        // right edge and no field is drawn.
        x += cx + kFieldGap;
    }

    if (in.pStock != NULL)
    {
        CTitleRow row(pDC, in);
        const Field percent = row.Percent(), change = row.Change(), volume = row.Volume(), price = row.Price(),
                    time = row.Time();
        const int nAll = percent.Width() + change.Width() + volume.Width() + price.Width() + time.Width();
        // Time comes first on the row but is the first to go: it is drawn only if all five fields
        // fit. With x = 100, a total of 250 and a right edge of 340, it is left out and price
        // starts at 100.
        if (x + nAll < rc.right)
            row.Draw(time, x, rc, &parts.rcTime);
        // The chain stops at the first field that fails, so a narrower later field never takes the
        // place of a missing one.
        if (x < rc.right && row.Draw(price, x, rc, &parts.rcPrice, &parts.rcMark) && x < rc.right &&
            row.Draw(change, x, rc, &parts.rcChange, &parts.rcTriangle) && x < rc.right &&
            row.Draw(percent, x, rc, &parts.rcPercent) && x < rc.right)
            row.Draw(volume, x, rc, &parts.rcVolume);
        // The text rectangles of the price and change exclude their marks.
        if (!parts.rcPrice.IsRectEmpty())
            parts.rcPrice.right = parts.rcPrice.left + price.nTextWidth;
        // Draw's rectangle starts at the triangle, so the left edge moves past it and its 2 pixel
        // space. Price is cut on the right instead, because its mark follows the text.
        if (!parts.rcChange.IsRectEmpty() && change.nTriangle != 0)
            parts.rcChange.left += change.nTriangleSize + 2;
    }

    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBack);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    if (pParts != NULL)
        *pParts = parts;
}
