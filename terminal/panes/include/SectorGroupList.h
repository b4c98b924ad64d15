// The industry groups a sector settings page offers: every sub-group of the type-2 groups.
#pragma once

#include <afxwin.h>

// The list filled with the groups' names and keys with their ids; the entry of strGroupID
// selected, entry 0 when no entry has it (none without entries).
void FillSectorGroupList(CComboBox& list, CStringArray& keys, const CString& strGroupID);
