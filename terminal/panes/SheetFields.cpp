/*
 * Helpers for number fields on settings pages: one sets up a spin control, the other reads and
 * checks an edit field.
 */
#include "SheetFields.h"

#include <commctrl.h>

#include <algorithm>

#include "ovCommon.h"

namespace
{
const UINT kOutOfRange = 43520;
}

void SetSpinRange(CWnd* pPage, int nSpin, int nLow, int nHigh, int nValue)
{
    if (CWnd* pSpin = pPage->GetDlgItem(nSpin))
    {
        pSpin->SendMessage(UDM_SETRANGE32, nLow, nHigh);
        // Clamps the start value into the range: 150 in 1 to 99 becomes 99.
        pSpin->SendMessage(UDM_SETPOS32, 0, std::max(nLow, std::min(nHigh, nValue)));
    }
}

BOOL ReadRangedField(CWnd* pPage, int nID, int nLow, int nHigh, int& nValue)
{
    BOOL bOK = FALSE;
    const int n = (int)pPage->GetDlgItemInt(nID, &bOK, TRUE);
    if (bOK && n >= nLow && n <= nHigh)
    {
        // nValue changes only on success.
        nValue = n;
        return TRUE;
    }
    ovShowMessage(pPage->GetSafeHwnd(), kOutOfRange, MB_OK | MB_ICONEXCLAMATION, nLow, nHigh);
    if (CEdit* pEdit = (CEdit*)pPage->GetDlgItem(nID))
    {
        pEdit->SetFocus();
        pEdit->SetSel(0, -1);
    }
    return FALSE;
}
