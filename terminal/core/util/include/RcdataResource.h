#pragma once
// Reads a named RCDATA resource of a module into a memory file, without a copy.
#include <afxwin.h>
#include <afxfile.h>

// 0 for a null module or a missing or empty resource. The memory file is attached to the
// resource's bytes and must not outlive the module.
BOOL LoadRcdataResource(HMODULE hModule, LPCTSTR pszName, CMemFile& file);
