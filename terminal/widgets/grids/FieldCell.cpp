/*
 * Turns one field of one grid row into text, a colour and a raw value, then paints the cell.
 * DrawFieldCell first calls GetFieldCellText, then uses the raw value to choose bars, triangles,
 * arrows, compare marks or limit backgrounds, and draws the text last in whatever rectangle those
 * marks leave. Values come from the row source when the grid has one, otherwise from the stock's
 * fields. NOVALUE and the text "--" travel together through these steps as the signs of a missing
 * value, and several branches test both. The CStockKey overloads at the end only wrap the key as
 * IStockFields and forward.
 */
#include "FieldCell.h"

#include <algorithm>

#include "BidAskRowSource.h"
#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FieldColor.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "StockFields.h"
#include "StockList.h"
#include "ValueFormat.h"
#include "ovStock.h"

namespace
{
enum
{
    NOVALUE = OVSTOCK_NOVALUE,
    SCHEME_UP_LIMIT_BK = 31,    // "PriceUpLimitBK"
    SCHEME_DOWN_LIMIT_BK = 33,  // "PriceDownLimitBK"
    SCHEME_CURSOR = 57,         // "Cursor"
    SCHEME_REFRESH_BORDER = 60, // "GridTextRefreshBorder"
    SCHEME_BAR_BG = 302         // "Bar_BG"
};

bool InList(int nField, std::initializer_list<int> fields)
{
    return std::find(fields.begin(), fields.end(), nField) != fields.end();
}

bool InRange(int nField, int nFirst, int nLast)
{
    return nFirst <= nField && nField <= nLast;
}

// A sample text's width through the font entry's extent cache.
int SampleWidth(CDC* pDC, CFontEntry* pFont, LPCSTR pszSample)
{
    return pFont != NULL ? pFont->GetTextExtent(pDC, pszSample).cx : 0;
}

// Any text's width in the font, measured on the DC.
int TextWidth(CDC* pDC, CFontEntry* pFont, const CString& strText)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pFont == NULL || pFont->GetSafeHandle() == NULL ||
        strText.IsEmpty())
        return 0;
    // The font is selected just for the measurement and the old one put back, so the result does
    // not depend on which font the DC holds at the time.
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), pFont->GetSafeHandle());
    SIZE size = {};
    ::GetTextExtentPoint32A(pDC->GetSafeHdc(), strText, strText.GetLength(), &size);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    return size.cx;
}

// Where a cell reads its text and raw value: the row source of the grid when there is one,
// otherwise the stock.
struct CellSource
{
    const IStockFields* pStock;
    CBidAskRowSource* pRows;
    int nRow;

    // The option reaches only the stock's formatter; a row source ignores it and supplies its own
    // text. Without either source the text becomes "--" and the raw value NOVALUE.
    int Read(int nField, CString& strText, int nOption) const
    {
        if (pRows != NULL)
            return pRows->GetCellText(nRow, nField, strText);
        if (pStock == NULL)
        {
            strText = "--";
            return NOVALUE;
        }
        pStock->GetFieldString(nField, strText, nOption);
        return pStock->GetField(nField);
    }
};

// Prefers the ID held by the list for the row and falls back to the stock when the row is out of
// range or the list gives an empty ID. With neither, the result is empty.
CString RowSymbolID(CStockList* pList, int nRow, const IStockFields* pStock)
{
    CString strID;
    if (pList != NULL && nRow >= 0 && nRow < pList->GetCount())
        pList->GetSymbolIDString(nRow, strID, FALSE);
    if (strID.IsEmpty() && pStock != NULL)
        strID = pStock->GetSymbolID();
    return strID;
}

// Fields whose value DrawFieldCell compares with fields 10 and 11 to choose a limit background.
// Fields 48 and 103 may take a compare mark instead.
bool IsLimitMarkField(int nField)
{
    return InRange(nField, 6, 11) || InRange(nField, 17, 21) || InRange(nField, 27, 31) || nField == 39 ||
           InRange(nField, 48, 50) || nField == 77 || InRange(nField, 82, 85) || nField == 103;
}

// A subset of the limit mark fields: DrawFieldCell asks this only inside that branch, so a field
// added here must also be added to IsLimitMarkField to have an effect.
bool IsArrowField(int nField)
{
    return InRange(nField, 17, 21) || InRange(nField, 27, 31) || nField == 49 || nField == 50;
}

// Fields whose stock text is replaced by FormatStockVolumeField from the raw value. Text from a
// row source is not rewritten.
bool IsRewrittenVolumeField(int nField)
{
    return InList(nField, {13, 14, 15, 51, 52, 72, 74, 97, 98, 158}) || InRange(nField, 40, 43) ||
           InRange(nField, 61, 65);
}

// The left end of the text of a right-aligned field, with the marks beside it.
int RightTextLeft(CDC* pDC, CFontEntry* pFont, int nField, int nRight, int nTextWidth, BOOL bMarks,
                  BOOL bCompareMark)
{
    const int d = SampleWidth(pDC, pFont, "8");
    int nLeft = nRight - nTextWidth;
    // Field 48 or 103 keeps one and a half digits free for the compare mark. With a digit 8 wide,
    // a right edge of 100 and text 30 wide, the left end is 100 - 30 - 12 = 58.
    if ((nField == 48 || nField == 103) && bCompareMark)
        nLeft -= d * 3 / 2;
    if (nField == 78 && bMarks)
        nLeft -= 2 * d + 1;
    if (nField == 79)
        nLeft -= 1;
    return nLeft;
}
} // namespace

// Decides alignment in DrawFieldCell: these fields are drawn from the left, others from the right.
// The refresh frame and the reported width follow the same choice, so the three stay in step.
BOOL IsTextField(int nField)
{
    return InList(nField, {1, 2, 81, 99, 100, 134, 135, 155, 156, 157, 164}) ? TRUE : FALSE;
}

BOOL IsSymbolNameField(int nField)
{
    return InList(nField, {1, 2, 155, 156, 157, 164}) ? TRUE : FALSE;
}

void GetFieldCellText(CWnd* pWnd, CDC* pDC, int nAvail, const IStockFields* pStock, CBidAskRowSource* pRows,
                      CStockList* pList, CFontEntry* pFont, int nRow, int nField, CString& strText,
                      COLORREF& crText, int& nRaw, CColorSet* pColors, BOOL bUseFieldColours, BOOL bCompareMark)
{
    crText = GetSchemeColor(pColors, SCHEME_TEXT);
    // Only fields 1 and 2 get past this point without a valid quote, and both return in the symbol
    // name branch below. The later branches rely on that when they use pStock without a null test.
    if ((pStock == NULL || !pStock->IsQuoteValid()) && nField != 1 && nField != 2)
    {
        strText = "--";
        nRaw = NOVALUE;
        return;
    }
    // Too narrow for one digit and an ellipsis. nRaw is left as the caller set it, so callers
    // should start it at NOVALUE, as DrawFieldCell does. Fields 78 and 80 are exempt and go on to
    // their own cases.
    if (nAvail < SampleWidth(pDC, pFont, "8...") && nField != 78 && nField != 80)
    {
        strText = "...";
        return;
    }
    const CellSource source = {pStock, pRows, nRow};
    // Captures nRaw by reference, so it must run after nRaw has been read; otherwise the colour is
    // chosen from an old value.
    auto byRule = [&](int nRuleField) {
        crText = GetQuoteFieldColor(pWnd, pDC, pColors, pStock, nRuleField, nRaw, bUseFieldColours);
    };
    const int nType = pStock != NULL ? pStock->GetSymbolType() : 0;

    if (IsSymbolNameField(nField))
    {
        if (pRows != NULL || pStock != NULL)
            nRaw = source.Read(nField, strText, 0);
        else
            strText = "--";
        crText = GetSymbolColor(RowSymbolID(pList, nRow, pStock), pColors);
        return;
    }
    if (InRange(nField, 22, 26) || InRange(nField, 32, 36) || nField == 101 || nField == 102)
    {
        // Fields 101 and 102 show the values of 22 and 32, and also take their formatting and
        // colour rule. Field 101, for example, reads, formats and colours as 22.
        const int nRead = nField == 101 ? 22 : nField == 102 ? 32 : nField;
        if (pRows != NULL)
        {
            nRaw = source.Read(nRead, strText, 0);
            byRule(nRead);
            return;
        }
        nRaw = pStock->GetField(nRead);
        strText = "--";
        // The text is already "--" and the colour still the plain text colour, so a missing value
        // needs nothing more.
        if (nRaw == NOVALUE)
            return;
        FormatStockVolumeField(pStock, strText, nRaw, nRead);
        byRule(nRead);
        return;
    }
    switch (nField)
    {
    case 72:
    case 74:
        nRaw = source.Read(nField, strText, 0);
        if (pRows == NULL && nRaw == NOVALUE)
            return;
        byRule(nField);
        if (pRows == NULL && InList(nType, {2, 3, 4, 16}))
            FormatStockVolumeField(pStock, strText, nRaw, nField);
        return;
    case 78:
        nRaw = source.Read(nField, strText, 1);
        byRule(nField);
        return;
    case 79:
        nRaw = source.Read(nField, strText, 2);
        if (nRaw == NOVALUE)
            return;
        byRule(nField);
        return;
    case 80:
        // NOVALUE tells DrawFieldCell to draw no bar. The text is left alone here because
        // DrawFieldCell empties it for this field anyway.
        if (pRows == NULL && (nType == 15 || pStock->GetField(47) < 1))
        {
            nRaw = NOVALUE;
            return;
        }
        nRaw = source.Read(nField, strText, 0);
        return;
    case 103:
    case 104:
        nRaw = source.Read(nField, strText, 0);
        // The placeholder text, not the raw value, decides whether the colour rule applies. A
        // placeholder keeps the plain text colour.
        if (strText != "--/--" && strText != "--")
            byRule(nField);
        return;
    case 117:
    case 118:
    case 119:
    case 130:
        nRaw = source.Read(nField, strText, 0);
        if (strText != "--")
            byRule(nField);
        return;
    case 121:
        // Leaves the caller's text and raw value untouched; only the default colour has been set.
        return;
    case 158:
        if (pRows != NULL)
            nRaw = source.Read(nField, strText, 0);
        else
        {
            double dValue = 0;
            if (!pStock->GetStockValue(dValue))
                strText = "--";
            else if (InList(nType, {2, 3, 4, 11, 15}))
                FormatStockVolumeField(pStock, strText, dValue, 52);
            else
                FormatShortNumber(dValue, strText);
            // Converting a double outside the int range is undefined, so such values become
            // NOVALUE. The text was built from the double and still shows the full amount:
            // 3000000000 is displayed, while nRaw is NOVALUE.
            nRaw = dValue >= -2147483648.0 && dValue <= 2147483647.0 ? (int)dValue : NOVALUE;
        }
        if (strText != "--")
            byRule(nField);
        return;
    case 163:
    case 167:
        nRaw = source.Read(nField, strText, 0);
        if (pRows != NULL)
        {
            if (nRaw != NOVALUE)
                byRule(nField);
            return;
        }
        // Field 167 keeps the text as read; only field 163 goes on to be reformatted. Neither gets
        // a rule colour when the stock is the source.
        if (nRaw == NOVALUE || nField == 167)
            return;
        FormatVolumeField(pStock->GetSymbolID(), nType, pStock->GetSubType(), strText, nRaw, 163,
                          pStock->GetField(163), GetStockMultiplier(pStock), NULL, FALSE);
        return;
    default:
        break;
    }

    if (pStock->GetHeaderSize() < 0)
        return;
    nRaw = source.Read(nField, strText, 0);
    if (strText == "--")
        return;
    if (nField == 48)
    {
        // The real text is measured only when the cell is no wider than the sample. With a compare
        // mark, one more letter is counted: a sample of 30, a cell of 25 and a text plus "s" of 40
        // gives "...". nRaw has been read by now, so DrawFieldCell can still draw the compare mark
        // beside the dots.
        const int nLimit = SampleWidth(pDC, pFont, bCompareMark ? "S8..." : "8...");
        if (nAvail <= nLimit && TextWidth(pDC, pFont, bCompareMark ? strText + "s" : strText) > nAvail)
        {
            strText = "...";
            return;
        }
    }
    if (pRows == NULL && IsRewrittenVolumeField(nField))
        FormatStockVolumeField(pStock, strText, nRaw, nField);
    // These fields are blanked for type 10, and for type 15 unless its subtype is 1. This comes
    // after the read and the rewrite, so it overrides row source text too.
    if ((nType == 10 && (InRange(nField, 40, 43) || nField == 97)) ||
        (nType == 15 && pStock->GetSubType() != 1 && (nField == 14 || nField == 15)))
    {
        strText = "--";
        return;
    }
    byRule(nField);
}

// Draws the mark right-aligned in the strip between the column's left edge and nCellLeft, only in
// column 0 of the marked row while nMoreState is 1. It uses the font already selected in the DC,
// so the caller must select it first; pFont is only tested for null.
void DrawCellMoreMark(CWnd* pWnd, CDC* pDC, CColorSet* pColors, CFontEntry* pFont, const FieldCellPlace& place,
                      int nCellLeft)
{
    if (!place.bFirstColumn || place.nMoreState != 1 || place.nRowNumber != place.nMarkedRow || place.nColumn != 0 ||
        pDC == NULL || pFont == NULL)
        return;
    CString strMark;
    GetMoreMark(strMark, pWnd);
    if (strMark.IsEmpty())
        return;
    CRect rcStrip(place.rcColumn.left, place.rcCell.top, nCellLeft, place.rcCell.bottom);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(GetSchemeColor(pColors, SCHEME_CURSOR));
    pDC->DrawText(strMark, &rcStrip, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

void DrawFieldCell(CWnd* pWnd, CDC* pDC, CColorSet* pColors, int nField, int nRow, const IStockFields* pStock,
                   CStockList* pList, const FieldCellPlace& place, CFontEntry* pFont, CString& strText,
                   CBidAskRowSource* pRows, int* pWidth, BOOL bMarks, BOOL bCompareMark, BOOL bUseFieldColours)
{
    // On this return neither strText nor *pWidth is written.
    if (pFont == NULL || pDC == NULL || pDC->GetSafeHdc() == NULL || pFont->GetFont() == NULL)
        return;
    CRect rc(place.rcCell);
    // The indent applies to every first-column cell, not just the marked row, so the values do not
    // shift sideways when the mark moves to another row.
    if (place.bFirstColumn)
    {
        CString strMark;
        GetMoreMark(strMark, pWnd);
        if (!strMark.IsEmpty())
            rc.left += SampleWidth(pDC, pFont, strMark);
    }
    // The cell after the indent. Later steps shrink or replace rc to make room for marks, while
    // clamping and the more mark need the full area.
    const CRect rcKeep(rc);
    // From here there is no early return, because the old font is put back only at the end. A new
    // exit must restore it as well.
    CFont* pOldFont = pDC->SelectObject(pFont->GetFont());
    const COLORREF crUp = GetSchemeColor(pColors, SCHEME_PRICE_UP);
    const COLORREF crDown = GetSchemeColor(pColors, SCHEME_PRICE_DOWN);
    const COLORREF crFlat = GetSchemeColor(pColors, SCHEME_TEXT);
    COLORREF crText = crFlat;
    int nRaw = NOVALUE;
    GetFieldCellText(pWnd, pDC, rc.Width(), pStock, pRows, pList, pFont, nRow, nField, strText, crText, nRaw, pColors,
                     bUseFieldColours, TRUE);

    const int d = SampleWidth(pDC, pFont, "8");
    const int nEightHeight = pFont->GetTextExtent(pDC, "8").cy;
    int nArrow = 0;  // 1 up, -1 down: an arrow replaces the text
    BOOL bOpaque = FALSE;
    COLORREF crBack = 0;

    if (nField == 80)
    {
        const BOOL bBar = nRaw != NOVALUE && strText != "--";
        strText.Empty();
        if (bBar)
        {
            // nRaw counts hundredths of a percent for the left share, and the right share is the
            // rest: 2500 gives 25 and 75. A raw value of -1 makes both shares zero.
            const double dLeft = nRaw == -1 ? 0 : nRaw / 100.0;
            const double dRight = nRaw == -1 ? 0 : (10000 - nRaw) / 100.0;
            DrawPercentBar(pDC, rc, GetSchemeColor(pColors, SCHEME_DOWN_LIMIT_BK), dLeft, crUp, dRight,
                           GetSchemeColor(pColors, SCHEME_BAR_BG), FALSE);
        }
    }
    else if (nField == 78)
    {
        if (strText != "--")
        {
            // The box sits just left of the right-aligned text. With a digit 8 wide, a cell from 0
            // to 100 that is 20 high and text 30 wide, its left is 100 - 14 - 30 = 56 and its
            // right 56 + 12 = 68, with 4 trimmed at top and bottom. The text then has 32 units.
            // Long text clamps the box to the cell's left edge.
            const int nTextWidth = TextWidth(pDC, pFont, strText);
            const int nBoxLeft = std::max((int)rc.right - (int)(1.8 * d) - nTextWidth, (int)rc.left);
            const int nFifth = rc.Height() / 5;
            CRect rcBox(nBoxLeft, rc.top + nFifth, nBoxLeft + (int)(1.5 * d), rc.bottom - nFifth);
            if (rcBox.right <= rc.right)
            {
                // The room is reserved even when the value is zero or missing and no triangle is
                // drawn.
                if (bMarks)
                    rc.left = rcBox.right;
                if (bMarks && nRaw != NOVALUE && nRaw != 0)
                    DrawTriangleMark(pDC, rcBox, crText, nRaw > 0);
            }
        }
    }
    else if (IsLimitMarkField(nField) && pStock != NULL && nRaw != NOVALUE && strText != "--")
    {
        const int nType = pStock->GetSymbolType();
        // The rectangle returned by DrawCompareMark becomes the text area. Field 103 takes this
        // path only for type 17; in other cases it goes on to the limit test.
        if (bCompareMark && (nField == 48 || (nField == 103 && nType == 17)) && nRaw > 0)
        {
            rc = DrawCompareMark(pDC, pFont, rc, pStock->GetField(5), pStock->GetField(48), pStock->GetField(82),
                                 crFlat, crUp, crDown);
        }
        else
        {
            // Field 12 holds the direction: 49 draws a down arrow and 50 an up arrow, in place of
            // the text and in a strip one digit wide at the right edge. Limit backgrounds are
            // tested only when neither value is present.
            const INT32 nDirection = IsArrowField(nField) ? pStock->GetField(12) : 0;
            if (nDirection == 49 || nDirection == 50)
            {
                crText = nDirection == 49 ? crDown : crUp;
                CRect rcStrip(rc.right - d, rc.top, rc.right, rc.bottom);
                if (rcStrip.left >= rcKeep.left)
                {
                    rc = rcStrip;
                    nArrow = nDirection == 50 ? 1 : -1;
                }
                else
                    nArrow = 2;  // no room: neither arrow nor text
            }
            else if (nRaw == pStock->GetField(10))
            {
                // The background is painted by the opaque text mode, so it lies behind the text
                // rather than filling the cell. The test against field 10 comes first and wins if
                // fields 10 and 11 are equal.
                bOpaque = TRUE;
                crBack = GetSchemeColor(pColors, SCHEME_UP_LIMIT_BK);
            }
            else if (nRaw == pStock->GetField(11))
            {
                bOpaque = TRUE;
                crBack = GetSchemeColor(pColors, SCHEME_DOWN_LIMIT_BK);
            }
        }
    }

    if (nField == 126 || nField == 168)
    {
        // The returned string replaces the text, so the frame, the width and the text drawing
        // below work on what DrawTrendMarks hands back.
        strText = DrawTrendMarks(pDC, pFont, rc.left, rc.top, rc.right, rc.bottom, strText, crFlat, crUp, crDown);
    }
    else if (nField == 160)
    {
        strText.Empty();
        DrawGaugeBar(pDC, pRows != NULL ? &pRows->m_levelRange : NULL, rc, crUp, nRaw);
    }
    else if (nField == 161)
    {
        strText.Empty();
        if (pStock != NULL && nRaw != NOVALUE)
            DrawBalanceGauge(pDC, pRows != NULL ? &pRows->m_balanceRange : NULL, rc, crUp, crDown, nRaw,
                             GetSchemeColor(pColors, SCHEME_BAR_BG));
    }

    DrawCellMoreMark(pWnd, pDC, pColors, pFont, place, rcKeep.left);

    const BOOL bTextField = IsTextField(nField);
    // Measured after the branches above have settled the text. Gauge and bar fields have emptied
    // theirs and count as zero wide.
    const int nTextWidth = TextWidth(pDC, pFont, strText);
    if (pRows != NULL)
    {
        int nFlag1 = 0, nFlag2 = 0;
        pRows->GetCellFlags(nRow, nField, nFlag1, nFlag2);
        // Both flags must be set and neither may be NOVALUE for the cell to get a refresh frame.
        if (nFlag1 != 0 && nFlag2 != 0 && nFlag1 != NOVALUE && nFlag2 != NOVALUE)
        {
            CRect rcBox;
            if (bTextField)
            {
                rcBox.left = rc.left;
                rcBox.right = std::min((int)rc.left + nTextWidth, (int)rc.right - 3);
            }
            else
            {
                // Starts the frame at the marks beside the text, but not left of the cell. With no
                // marks, a right edge of 100 and text 30 wide, it spans 70 to 98, then 69 to 99
                // once inflated.
                rcBox.left = std::max(RightTextLeft(pDC, pFont, nField, rc.right, nTextWidth, bMarks, bCompareMark),
                                      (int)rcKeep.left);
                rcBox.right = std::min((int)rc.right - 2, (int)rcKeep.right);
            }
            rcBox.InflateRect(1, 0);
            rcBox.top = rc.top + (rc.Height() - nEightHeight) / 2;
            rcBox.bottom = rcBox.top + nEightHeight;
            // Skips frames no wider than one digit, which leaves out cells whose text is empty.
            if (rcBox.Width() > d)
            {
                CBrush brush(GetSchemeColor(pColors, SCHEME_REFRESH_BORDER));
                pDC->FrameRect(&rcBox, &brush);
            }
        }
    }

    // Reports the width the content takes, capped by the cell, plus 2. A text field 30 wide that
    // fits gives 32.
    if (pWidth != NULL)
    {
        if (bTextField)
            *pWidth = std::min((int)rc.left + nTextWidth, (int)rc.right) - (int)rc.left + 2;
        else
        {
            int nNeed = nTextWidth;
            if (nField == 48 || nField == 103)
                nNeed += d;
            if (nField == 78)
                nNeed += 2 * d + 1;
            if (nField == 79)
                nNeed += 1;
            // Fields 48 and 103 measure from the cell's own right edge because the compare mark
            // may have replaced rc. With a digit 8 wide and text 30 wide, field 48 needs 38 and
            // reports 40 if the cell has room.
            const int nEnd = nField == 48 || nField == 103 ? (int)rcKeep.right + 1 : (int)rc.right;
            *pWidth = nEnd - std::max(nEnd - nNeed, (int)rcKeep.left) + 2;
        }
    }

    pDC->SetTextColor(crText);
    if (nArrow == 1 || nArrow == -1)
        DrawArrowMark(pDC, nArrow == 1, crText, rc.left, rc.top, rc.Width(), nEightHeight, rc.Height());
    else if (nArrow == 0 && !strText.IsEmpty())
    {
        const int nOldMode = pDC->SetBkMode(bOpaque ? OPAQUE : TRANSPARENT);
        const COLORREF crOldBack = pDC->SetBkColor(crBack);
        UINT nFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        // Works on a copy, so the caller gets back the full strText even when the shown text is
        // shortened.
        CString strShown = strText;
        if (bTextField)
            nFormat |= DT_LEFT | DT_END_ELLIPSIS;
        else if (nField == 103 || nField == 104)
        {
            // These two fields are shortened by ElideTextStart beforehand, so DrawText is not
            // asked for an end ellipsis as it is for the others.
            ElideTextStart(pDC, pFont, strShown, rc.left, rc.top, rc.right, rc.bottom);
            nFormat |= DT_RIGHT;
        }
        else
            nFormat |= DT_RIGHT | DT_END_ELLIPSIS;
        CRect rcText(rc);
        pDC->DrawText(strShown, &rcText, nFormat);
        pDC->SetBkColor(crOldBack);
        pDC->SetBkMode(nOldMode);
    }
    pDC->SelectObject(pOldFont);
}

void GetFieldCellText(CWnd* pWnd, CDC* pDC, int nAvail, CStockKey* pStock, CBidAskRowSource* pRows, CStockList* pList,
                      CFontEntry* pFont, int nRow, int nField, CString& strText, COLORREF& crText, int& nRaw,
                      CColorSet* pColors, BOOL bUseFieldColours, BOOL bCompareMark)
{
    const CStockKeyFields fields(pStock);
    // A null key is passed on as NULL rather than as a wrapper around nothing, so the null tests
    // in the other overload still work. The wrapper lives only for this call.
    GetFieldCellText(pWnd, pDC, nAvail, pStock != NULL ? &fields : NULL, pRows, pList, pFont, nRow, nField, strText,
                     crText, nRaw, pColors, bUseFieldColours, bCompareMark);
}

void DrawFieldCell(CWnd* pWnd, CDC* pDC, CColorSet* pColors, int nField, int nRow, CStockKey* pStock,
                   CStockList* pList, const FieldCellPlace& place, CFontEntry* pFont, CString& strText,
                   CBidAskRowSource* pRows, int* pWidth, BOOL bMarks, BOOL bCompareMark, BOOL bUseFieldColours)
{
    const CStockKeyFields fields(pStock);
    // The null key is handled as in the overload above. strText and *pWidth are filled by the
    // forwarded call.
    DrawFieldCell(pWnd, pDC, pColors, nField, nRow, pStock != NULL ? &fields : NULL, pList, place, pFont, strText,
                  pRows, pWidth, bMarks, bCompareMark, bUseFieldColours);
}
