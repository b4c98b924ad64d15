#include "ovUI.h"

#include <ole2.h>

BOOL OVOleInit(DWORD dwThreadId)
{
    // OLE belongs to one thread: only the caller's own thread can be initialised here.
    if (dwThreadId != 0 && dwThreadId != ::GetCurrentThreadId())
        return FALSE;
    HRESULT hr = ::OleInitialize(NULL);
    return SUCCEEDED(hr) ? TRUE : FALSE;
}

void OVOleUninit()
{
    ::OleUninitialize();
}
