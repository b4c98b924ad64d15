#pragma once
// CQuickNumberBox: the quick page number of the save dialogs (203, 205): box 1181
// "指定快捷頁碼(&F)" turns on the number 1122 with its arrows 1221 (user numbers 500 to 999,
// starting at the first free one). A number that already has a page asks 43507 before it is
// replaced; the numbers are written through the store's safe save and only a good write is
// announced to every instance (application message 13).
#include <afxwin.h>

#include "OVSpinBox.h"

class CQuickNumberBox
{
public:
    enum { IDC_ASSIGN = 1181, IDC_NUMBER = 1122, IDC_SPIN = 1221 };
    enum { AppMsgQuickPagesChanged = 13 };
    enum Result { Refused, Assigned, Skipped };

    // Binds the number to its arrows (which take their place beside it); before the dialog
    // records where its controls stand.
    void Bind(CWnd* pDlg);
    // The first free user number (999 when none is free), the box cleared and the number off.
    void Init(CWnd* pDlg);
    // Box 1181 clicked: the number follows its state.
    void OnToggle();
    // The ticked number into nNumber (-1 when the box is clear); FALSE, after the spin box's
    // message and with the focus on the number, when it is no user number.
    BOOL Read(int& nNumber);
    // The number given to the path: Refused keeps the dialog open (No at 43507), Skipped saves
    // without a number (Cancel at 43507), Assigned set and saved.
    Result Assign(int nNumber, LPCTSTR pszPath);

    COVSpinBox& GetSpinBox() { return m_spin; }

private:
    CWnd* m_pDlg = nullptr;
    // The number 1122 with its arrows 1221.
    COVSpinBox m_spin;
};
