#pragma once
// Folder of a loaded module. KNObj and KNProxy put their logs in this folder + "\Log".
#include <afx.h>

// The folder of the module that holds the given address ("" when unknown), without a
// trailing backslash.
CString ModuleFolderOf(const void* address);
