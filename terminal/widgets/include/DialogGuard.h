#pragma once
// CDialogGuard: one open dialog at a time across every main frame. A command about to open a
// dialog puts a guard on its stack and asks CheckSingle; a second one is refused with string
// 35077, one box at a time. Dialog windows that outlive a command (the print preview, the
// pages used last) count themselves with AddOpen and RemoveOpen instead.
#include <afxwin.h>

class CDialogGuard
{
public:
    CDialogGuard();
    ~CDialogGuard();

    // TRUE when no other dialog is open; otherwise FALSE, and the box 35077 (owned by pOwner)
    // unless one is already up.
    BOOL CheckSingle(CWnd* pOwner);

    static LONG GetOpenCount();
    // A long-lived dialog window counts itself while it is open; each returns the new count.
    static LONG AddOpen();
    static LONG RemoveOpen();

private:
    CDialogGuard(const CDialogGuard&) = delete;
    CDialogGuard& operator=(const CDialogGuard&) = delete;

    // Open dialogs: live guards plus windows counted with AddOpen.
    static volatile LONG s_openCount;
    // 1 while the refusal box is up: a second refusal shows nothing.
    static volatile LONG s_showing;
};

const UINT OVK_MSG_CLOSE_DIALOGS_FIRST = 35077;
