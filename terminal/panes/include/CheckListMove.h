// Moving an entry of a list box or check list box (the chosen lists of the settings pages).
#pragma once

#include <afxwin.h>

// Moves entry nFrom of a list box to position nTo keeping its text and item data, and selects
// it there; its new index.
template <class TList> int MoveListEntry(TList& list, int nFrom, int nTo)
{
    CString strText;
    list.GetText(nFrom, strText);
    const DWORD_PTR nData = list.GetItemData(nFrom);
    list.DeleteString(nFrom);
    const int n = list.InsertString(nTo, strText);
    list.SetItemData(n, nData);
    list.SetCurSel(n);
    return n;
}

// The same in a check list box, the entry keeping its tick.
template <class TList> int MoveCheckListEntry(TList& list, int nFrom, int nTo)
{
    const int nCheck = list.GetCheck(nFrom);
    const int n = MoveListEntry(list, nFrom, nTo);
    list.SetCheck(n, nCheck);
    return n;
}
