// Program-wide values that every layer reaches without the application object: the internal
// name, string-table texts, pane-mode names and the program's logger.
#pragma once

#include <afx.h>

// Internal name of the version block ("OVKTALOR"); first set by the application's start.
const CString& GetInternalName();
void SetInternalName(LPCTSTR pszName);

// Class name of the manager window: "OVKFrameMgr" followed by the internal name.
CString GetFrameMgrClassName();

// Pane-mode names 0..14 (strings 36001 to 36015), read by LoadPaneModeNames.
void LoadPaneModeNames();
LPCTSTR GetPaneModeName(int nMode);

// A text of the program's string table, empty when the number has none.
CString LoadAppString(UINT nID);

// The main program's logger (group "OV", tag "Ov").
class COVLog;
COVLog& OvLog();
