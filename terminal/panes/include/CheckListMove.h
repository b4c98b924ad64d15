// Moving an entry of a check list box (the chosen lists of the settings pages).
#pragma once

#include <afxwin.h>

// Moves entry nFrom to position nTo keeping its text, item data and tick, and selects it there;
// its new index.
template <class TList> int MoveCheckListEntry(TList& list, int nFrom, int nTo)
{
    CString strText;
    list.GetText(nFrom, strText);
    const DWORD_PTR nData = list.GetItemData(nFrom);
    const int nCheck = list.GetCheck(nFrom);
    list.DeleteString(nFrom);
    const int n = list.InsertString(nTo, strText);
    list.SetItemData(n, nData);
    list.SetCheck(n, nCheck);
    list.SetCurSel(n);
    return n;
}
