#include "DialogGuard.h"

#include "AppMessages.h"

namespace {

volatile LONG g_nGuarded = 0;
// Set while the refusal box is up: a second refusal shows nothing.
volatile LONG g_nBoxUp = 0;

} // namespace

CDialogGuard::CDialogGuard()
{
    ::InterlockedIncrement(&g_nGuarded);
}

CDialogGuard::~CDialogGuard()
{
    ::InterlockedDecrement(&g_nGuarded);
}

BOOL CDialogGuard::CheckSingle(CWnd* pOwner)
{
    if (g_nGuarded <= 1)
        return TRUE;
    if (::InterlockedCompareExchange(&g_nBoxUp, 1, 0) == 0)
    {
        ShowMessageId(pOwner, OVK_MSG_CLOSE_DIALOGS_FIRST, MB_OK);
        ::InterlockedExchange(&g_nBoxUp, 0);
    }
    return FALSE;
}

LONG CDialogGuard::GetOpenCount()
{
    return g_nGuarded;
}
