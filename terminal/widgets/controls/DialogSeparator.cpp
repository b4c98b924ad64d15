/*
 * Computes and draws a two-pixel line level with a placeholder control, from its left edge to a
 * margin before the dialog's right edge.
 */
#include "DialogSeparator.h"

#include <algorithm>

BOOL GetDialogSeparatorRect(CWnd* pDialog, UINT nPlaceID, CRect& rc)
{
    CWnd* pPlace = pDialog != NULL ? pDialog->GetDlgItem(nPlaceID) : NULL;
    if (pPlace == NULL)
        return FALSE;
    CRect rcPlace, rcClient;
    pPlace->GetWindowRect(&rcPlace);
    pDialog->ScreenToClient(&rcPlace);
    pDialog->GetClientRect(&rcClient);
    // The margin is 7 dialog units converted to pixels; if that fails, 7 pixels are used.
    CRect rcUnits(0, 0, 7, 1);
    if (!::MapDialogRect(pDialog->GetSafeHwnd(), &rcUnits))
        rcUnits.right = 7;
    // A top of 20 and a height of 9 give rows 24 and 25.
    const int y = rcPlace.top + rcPlace.Height() / 2;
    rc = CRect(rcPlace.left, y, std::max<int>(rcPlace.left, rcClient.right - rcUnits.right), y + 2);
    return !rc.IsRectEmpty();
}

BOOL DrawDialogSeparator(CDC* pDC, CWnd* pDialog, UINT nPlaceID)
{
    CRect rc;
    if (pDC == NULL || !GetDialogSeparatorRect(pDialog, nPlaceID, rc))
        return FALSE;
    // A dark row above a light one looks engraved.
    pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
    pDC->FillSolidRect(rc.left, rc.top + 1, rc.Width(), 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    return TRUE;
}
