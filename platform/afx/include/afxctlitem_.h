#pragma once
// Code shared by the control classes (private to the layer's sources).
#include "afxwin.h"

// Text of item nIndex of a list or combo box, asked with the length message then the text message;
// empty when there is no such item.
CString AFXAPI AfxGetCtrlItemText(HWND hWnd, UINT msgLen, UINT msgText, int nIndex);

// A child notification the control handled: lResult goes where the caller asked for it.
inline BOOL AfxChildNotifyResult(LRESULT* pResult, LRESULT lResult)
{
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

// An owner-drawn control: the WM_DRAWITEM its parent reflects goes to the control's DrawItem,
// any other message the way of CWnd.
template <class TCtrl>
BOOL AfxDrawItemChildNotify(TCtrl* pCtrl, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return pCtrl->CWnd::OnChildNotify(message, wParam, lParam, pResult);
    pCtrl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return AfxChildNotifyResult(pResult, TRUE);
}

// An owner-drawn list or combo box, which is also measured, compared and told of deleted items.
template <class TBox>
BOOL AfxOwnerDrawChildNotify(TBox* pBox, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_MEASUREITEM:
        pBox->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return AfxChildNotifyResult(pResult, TRUE);
    case WM_COMPAREITEM:
        return AfxChildNotifyResult(pResult, pBox->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)));
    case WM_DELETEITEM:
        pBox->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return AfxChildNotifyResult(pResult, TRUE);
    default:
        return AfxDrawItemChildNotify(pBox, message, wParam, lParam, pResult);
    }
}
