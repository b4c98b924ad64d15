/*
 * Paints the rows of two owner-drawn lists of conditions. Each item's data is the address of a
 * CSignalCondition, which picks the text colour by its kind, while the words drawn are the list's
 * own string for that item. The lists do not own these records, so a record must outlive its item.
 */
#include "SignalConditionListBox.h"

namespace
{
const CSignalCondition* Record(LPDRAWITEMSTRUCT lpDraw)
{
    // Windows sends item -1 when it asks an empty list to draw its focus; there is no record to
    // read then.
    return lpDraw->itemID == (UINT)-1 ? NULL : reinterpret_cast<const CSignalCondition*>(lpDraw->itemData);
}

CString EntryText(CListBox& list, UINT nItem)
{
    CString strText;
    if ((int)nItem >= 0 && (int)nItem < list.GetCount())
        list.GetText((int)nItem, strText);
    return strText;
}
} // namespace

COLORREF SignalConditionColor(int nKind, BOOL bEnabled)
{
    // Kinds 0 and 1 keep their colour in a disabled list; only the other kinds turn grey.
    if (nKind == 0)
        return RGB(255, 0, 0);
    if (nKind == 1)
        return RGB(23, 123, 47);
    return bEnabled ? ::GetSysColor(COLOR_WINDOWTEXT) : RGB(128, 128, 128);
}

void CSignalConditionListBox::DrawItem(LPDRAWITEMSTRUCT lpDraw)
{
    CDC* pDC = CDC::FromHandle(lpDraw->hDC);
    CRect rc(lpDraw->rcItem);
    const BOOL bSelected = (lpDraw->itemState & ODS_SELECTED) != 0;
    // Filled before the record is checked, so that an empty list still gets its background.
    pDC->FillSolidRect(rc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const CSignalCondition* pRecord = Record(lpDraw);
    if (pRecord == NULL)
        return;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bSelected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : SignalConditionColor(pRecord->nKind, IsWindowEnabled()));
    pDC->DrawText(EntryText(*this, lpDraw->itemID), rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

void CSignalConditionListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasure)
{
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    // An item without text is measured as "Ag". The row is twice the text's height: 16 pixels give
    // 32.
    const CSize size = dc.GetTextExtent(EntryText(*this, lpMeasure->itemID).IsEmpty() ? CString("Ag")
                                                                                       : EntryText(*this, lpMeasure->itemID));
    dc.SelectObject(pOld);
    lpMeasure->itemHeight = (UINT)size.cy * 2;
}

void CSignalConditionCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDraw)
{
    CDC* pDC = CDC::FromHandle(lpDraw->hDC);
    CRect rc(lpDraw->rcItem);
    const BOOL bEnabled = IsWindowEnabled();
    // Unlike the list above, a disabled check list shows no highlighted row.
    const BOOL bSelected = bEnabled && (lpDraw->itemState & ODS_SELECTED) != 0;
    pDC->FillSolidRect(rc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const CSignalCondition* pRecord = Record(lpDraw);
    if (pRecord == NULL)
        return;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bSelected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : SignalConditionColor(pRecord->nKind, bEnabled));
    const CString strText = EntryText(*this, lpDraw->itemID);
    pDC->ExtTextOut(rc.left + 2, rc.top + 3, ETO_CLIPPED, rc, strText, strText.GetLength(), NULL);
    if ((lpDraw->itemState & ODS_SELECTED) != 0 && CWnd::GetFocus() == this)
        pDC->DrawFocusRect(rc);
}
