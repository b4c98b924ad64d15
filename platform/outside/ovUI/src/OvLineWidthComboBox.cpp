/*
 * Draws a combo box whose entries appear as horizontal bars, each as thick as the number in its
 * text. DrawItem unpacks the draw request and passes it to DrawEntry, which reads the entry's
 * string, gets a thickness from WidthOfText and fills the bar; MeasureItem sets the row height.
 * The box must keep strings, because the text is the only source of the width.
 */
#include "OvLineWidthComboBox.h"

#include <stdlib.h>

IMPLEMENT_DYNAMIC(COvLineWidthComboBox, CComboBox)

COvLineWidthComboBox::COvLineWidthComboBox()
{
}

COvLineWidthComboBox::~COvLineWidthComboBox()
{
}

int COvLineWidthComboBox::WidthOfText(LPCTSTR pszText)
{
    // atoi stops at the first character that is no digit, so "3 pt" gives 3, while "abc" gives 0
    // and is raised to 1.
    const int n = pszText != NULL ? atoi(pszText) : 0;
    return n < 1 ? 1 : n;
}

void COvLineWidthComboBox::DrawEntry(CDC* pDC, int nItem, const RECT& rc, BOOL bSelected)
{
    pDC->FillSolidRect(&rc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The item number is -1 when there is no entry to draw; the background is already filled by
    // then.
    if (nItem < 0 || nItem >= GetCount())
        return;
    CString strText;
    GetLBText(nItem, strText);
    const int nWidth = WidthOfText(strText);
    const int nHeight = rc.bottom - rc.top;
    // The bar leaves at least a pixel free above and below: in a row of 14, width 3 stays 3 and
    // starts 5 pixels down, while width 20 is cut to 12.
    const int nThick = nWidth < nHeight - 2 ? nWidth : (nHeight > 2 ? nHeight - 2 : 1);
    const int yTop = rc.top + (nHeight - nThick) / 2;
    const int xLeft = rc.left + 4;
    const int xRight = rc.right - 4;
    if (xRight > xLeft)
        pDC->FillSolidRect(xLeft, yTop, xRight - xLeft, nThick,
                           ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
}

void COvLineWidthComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == NULL)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    DrawEntry(pDC, (int)lpDrawItemStruct->itemID, lpDrawItemStruct->rcItem, bSelected);
    // The focus rectangle is drawn by XOR, so it has to follow the fills.
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(&lpDrawItemStruct->rcItem);
}

void COvLineWidthComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct != NULL)
        lpMeasureItemStruct->itemHeight = 14;
}
