/*
 * Paints a stock's name and three quote fields on one line, from left to right, each in its own
 * colour. Every field is measured, drawn in what is left of the rectangle, and then moves the left
 * edge on for the next. Nothing is painted unless the DC, the key, the window's mode data and its
 * colour set are all there.
 */
#include "HKQuoteLine.h"

#include "ColorSet.h"
#include "FieldColor.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "StockFields.h"
#include "TickChildWnd.h"
#include "TickModeData.h"
#include "ovStock.h"

namespace {
const int kFieldName = 2;
const int kFieldPercent = 79;
const int kGap = 15;
} // namespace

void DrawHKQuoteLine(CTickChildWnd* pWnd, CDC* pDC, CStockKey* pKey, const CRect& rcClient)
{
    CTickModeData* pMode = pWnd != NULL ? pWnd->GetTickModeData() : NULL;
    CColorSet* pColors = pWnd != NULL ? GetFrameColorSet(pWnd) : NULL;
    if (pDC == NULL || pKey == NULL || pMode == NULL || pColors == NULL)
        return;
    CRect rc(rcClient);
    rc.DeflateRect(3, 0);
    const CStockKeyFields fields(pKey);
    char szID[OVSTOCK_MAXID + 1] = {0};
    pKey->GetID(szID);
    CFont* pOldFont = NULL;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->GetTextColor();
    for (int nField : {kFieldName, 48, 78, kFieldPercent})
    {
        CString strValue;
        const BOOL bValue = pKey->GetFieldString(nField, strValue, 0) > 0 && !strValue.IsEmpty();
        // A missing value shows as a bare "--"; the brackets are put only around a real value of
        // field 79.
        CString strText = !bValue ? CString("--") : strValue;
        if (bValue && nField == kFieldPercent)
            strText.Format("(%s)", (LPCTSTR)strValue);
        int nColorMode = 0;
        const COLORREF cr = nField == kFieldName
                                ? GetSymbolColor(szID, pColors)
                                : GetFieldColor(pWnd, pDC, pColors, &fields, nField, pKey->GetField(nField), nColorMode);
        CFontEntry* pFont = pMode->GetFont(nField == kFieldName ? 0 : 1);
        if (pFont == NULL || pFont->GetFont() == NULL)
            break;
        CFont* pPrev = pDC->SelectObject(pFont->GetFont());
        // Only the first font replaced is the caller's; later selections return fonts chosen by
        // this loop.
        if (pOldFont == NULL)
            pOldFont = pPrev;
        const int nWidth = pDC->GetTextExtent(strText).cx;
        // Field 79 is left out rather than cut; the other fields may end in an ellipsis.
        if (nField == kFieldPercent && rc.left + nWidth > rc.right)
            break;
        pDC->SetTextColor(cr);
        CRect rcText(rc);
        pDC->DrawText(strText, rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        CTickChildWnd::NotePaintedText(strText);
        // The step uses the full text width: a 50-pixel text puts the next field 65 pixels further
        // right.
        rc.left += nWidth + kGap;
    }
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}
