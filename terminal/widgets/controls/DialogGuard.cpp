/*
 * Counts open dialogs in one shared counter, raised and lowered by guard objects or by hand, and
 * warns when more than one is open.
 */
#include "DialogGuard.h"

#include "AppMessages.h"

volatile LONG CDialogGuard::s_openCount = 0;
volatile LONG CDialogGuard::s_showing = 0;

CDialogGuard::CDialogGuard()
{
    ::InterlockedIncrement(&s_openCount);
}

CDialogGuard::~CDialogGuard()
{
    ::InterlockedDecrement(&s_openCount);
}

BOOL CDialogGuard::CheckSingle(CWnd* pOwner)
{
    // One open dialog is accepted, so the caller's own guard may already be counted.
    if (s_openCount < 2)
        return TRUE;
    // While one message is on screen, further calls return FALSE without showing another.
    if (::InterlockedCompareExchange(&s_showing, 1, 0) == 0)
    {
        ShowMessageId(pOwner, OVK_MSG_CLOSE_DIALOGS_FIRST, MB_OK);
        ::InterlockedExchange(&s_showing, 0);
    }
    return FALSE;
}

LONG CDialogGuard::GetOpenCount()
{
    return s_openCount;
}

LONG CDialogGuard::AddOpen()
{
    return ::InterlockedIncrement(&s_openCount);
}

LONG CDialogGuard::RemoveOpen()
{
    return ::InterlockedDecrement(&s_openCount);
}
