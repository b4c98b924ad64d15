#pragma once
// CDialogGuard: counts the guarded dialogs that are open (login, change of password,
// announcement). CheckSingle refuses a second one with string 35077, one box at a time.
#include <afxwin.h>

class CDialogGuard
{
public:
    CDialogGuard();
    ~CDialogGuard();

    // TRUE when this is the only guarded dialog; otherwise FALSE, and the box 35077 (owned
    // by pOwner) unless one is already up.
    BOOL CheckSingle(CWnd* pOwner);

    static LONG GetOpenCount();

private:
    CDialogGuard(const CDialogGuard&) = delete;
    CDialogGuard& operator=(const CDialogGuard&) = delete;
};

const UINT OVK_MSG_CLOSE_DIALOGS_FIRST = 35077;
