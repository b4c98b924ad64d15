/*
 * Helpers that settings pages use to load, check and read their controls by id. Readers of numbers
 * return -1 for a missing or invalid value, so their ranges must not go below 0. The check
 * functions tell the user or report a result, while the read functions stay silent.
 */
#include "SheetPageControls.h"

#include <commctrl.h>

#include <algorithm>
#include <stdlib.h>

#include "AppMessages.h"
#include "OVSpinBox.h"
#include "Utility.h"

namespace
{
const UINT kOutOfRange = 43520;
}

void SetBoxCheck(CWnd* pPage, int nID, int nValue)
{
    if (CButton* pButton = (CButton*)pPage->GetDlgItem(nID))
        pButton->SetCheck(nValue ? BST_CHECKED : BST_UNCHECKED);
}

int GetBoxCheck(CWnd* pPage, int nID)
{
    CButton* pButton = (CButton*)pPage->GetDlgItem(nID);
    // A missing box reads as unticked.
    return pButton != NULL && pButton->GetCheck() == BST_CHECKED ? 1 : 0;
}

void EnableControl(CWnd* pPage, int nID, BOOL bEnable)
{
    if (CWnd* pItem = pPage->GetDlgItem(nID))
        pItem->EnableWindow(bEnable);
}

// keys runs parallel to the combo's entries, so the two must have the same order. strKey is
// untouched on FALSE.
BOOL GetChosenKey(CWnd* pPage, int nCombo, const CStringArray& keys, CString& strKey)
{
    CComboBox* pCombo = (CComboBox*)pPage->GetDlgItem(nCombo);
    const int nSel = pCombo != NULL ? pCombo->GetCurSel() : -1;
    if (nSel < 0 || nSel >= keys.GetSize())
        return FALSE;
    strKey = keys[nSel];
    return TRUE;
}

int ReadNumberBox(CWnd* pPage, int nID, int nMin, int nMax)
{
    BOOL bNumber = FALSE;
    // The text is read as unsigned, so "-5" is no number and gives -1, as does an empty box.
    const int n = (int)pPage->GetDlgItemInt(nID, &bNumber, FALSE);
    return bNumber && n >= nMin && n <= nMax ? n : -1;
}

BOOL CheckNumberBox(CWnd* pPage, int nID, int nMin, int nMax)
{
    if (ReadNumberBox(pPage, nID, nMin, nMax) >= 0)
        return TRUE;
    CString strText;
    strText.Format(LoadResText(kOutOfRange), nMin, nMax);
    ShowMessage(pPage, strText);
    if (CEdit* pBox = (CEdit*)pPage->GetDlgItem(nID)) {
        pBox->SetFocus();
        // Selects the whole text so that typing replaces the rejected value.
        pBox->SetSel(0, -1);
    }
    return FALSE;
}

void SetSpinRange(CWnd* pPage, int nSpin, int nMin, int nMax, int nValue)
{
    if (CWnd* pSpin = pPage->GetDlgItem(nSpin)) {
        // The range goes first because the control limits a new position to its current range.
        pSpin->SendMessage(UDM_SETRANGE32, nMin, nMax);
        // The value is clamped: with a range of 0 to 10, 15 becomes 10.
        pSpin->SendMessage(UDM_SETPOS32, 0, std::max(nMin, std::min(nMax, nValue)));
    }
}

void LoadLineWidthList(CComboBox& list, int nWidth)
{
    if (list.GetSafeHwnd() == NULL)
        return;
    // The entries are added only once, so a second load just changes the selection.
    if (list.GetCount() == 0)
        for (const char* pszWidth : {"1", "2", "3", "4", "5"})
            list.AddString(pszWidth);
    // Width 3 selects index 2; a width outside 1 to 5 selects nothing.
    list.SetCurSel(nWidth >= 1 && nWidth <= 5 ? nWidth - 1 : -1);
    CClientDC dc(&list);
    // A new DC measures with the system font, so the list's own font is selected first, and put
    // back before the DC is released.
    CFont* pOld = dc.SelectObject(list.GetFont());
    const int nHeight = dc.GetTextExtent("1", 1).cy;
    dc.SelectObject(pOld);
    // Index -1 addresses the combo's selection field, not a list entry.
    if (nHeight > 0)
        list.SetItemHeight(-1, (UINT)nHeight);
}

// -1 means no selection; an entry that does not start with a number gives 0.
int GetChosenNumber(CWnd* pPage, int nCombo)
{
    CComboBox* pCombo = (CComboBox*)pPage->GetDlgItem(nCombo);
    if (pCombo == NULL || pCombo->GetCurSel() < 0)
        return -1;
    CString strText;
    pCombo->GetLBText(pCombo->GetCurSel(), strText);
    return atoi(strText);
}

// The exchange runs outside UpdateData, so the exception that MFC throws for a failed exchange or
// check is caught here and becomes FALSE.
BOOL ExchangeSpinBox(CWnd* pPage, BOOL bSave, int nID, COVSpinBox& box, int nMin, int nMax, int& nValue, BOOL bCheck)
{
    try
    {
        CDataExchange dx(pPage, bSave);
        DDX_SpinBox(&dx, nID, box, nMin, nMax, 0, nValue);
        if (bCheck)
            DDV_MinMaxSpinBox(&dx, nID, box, nMin, nMax, 0, nValue);
    }
    catch (CUserException* e)
    {
        // MFC exceptions caught by pointer are released with Delete.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void LoadSpinPeriod(CWnd* pPage, int nID, COVSpinBox& box, int nMin, int nMax, int nValue)
{
    box.SetRange(nMin, nMax);
    box.SetDP(0);
    box.SetUseInnerMinMax(TRUE);
    ExchangeSpinBox(pPage, FALSE, nID, box, nMin, nMax, nValue, TRUE);
}

// Only the outcome of the check matters; the value read is dropped.
BOOL CheckSpinPeriod(CWnd* pPage, int nID, COVSpinBox& box, int nMin, int nMax)
{
    int nValue = 0;
    return ExchangeSpinBox(pPage, TRUE, nID, box, nMin, nMax, nValue, TRUE);
}

// Reads the box without the exchange and its validation, so a bad value gives -1 instead of an
// exception.
int ReadSpinPeriod(const COVSpinBox& box, int nMin, int nMax)
{
    int nValue = 0;
    return box.GetSafeHwnd() != NULL && box.GetValue(nValue) && nValue >= nMin && nValue <= nMax ? nValue : -1;
}
