#pragma once
// The outside DDE server: registers the program's DDE service and is fed every market-data
// record by the program.
#include <afxwin.h>

// Registers the DDE service under the given name; TRUE when it runs (also when it ran already).
BOOL InitDDEServer(LPCSTR pszServiceName);
// Unregisters the service and ends the DDE instance.
void FiniDDEServer();
// A market-data record: event code and the payload address (valid during the call only).
void OnDDEDSNotify(WPARAM wCode, LPARAM lParam);

BOOL IsDDEServerRunning();
CString GetDDEServiceName();
// Records fed since the server started, and the code of the last one (-1 none).
int GetDDERecordCount();
int GetDDELastCode();
