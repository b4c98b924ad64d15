#pragma once
// ovUI: the outside user-interface library; here OLE start-up of the user-interface thread.
#include <windows.h>

// Initialises OLE on the calling thread, which must be the thread named (0 = the caller).
// TRUE when OLE is ready on it (also when it already was).
BOOL OVOleInit(DWORD dwThreadId);
// Undoes a successful OVOleInit on the calling thread.
void OVOleUninit();
