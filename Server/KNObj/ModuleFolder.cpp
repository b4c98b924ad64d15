/*
 * Finds the directory of the loaded module that contains an address, by asking the loader for the
 * module's path and cutting off the last component.
 */
#include "ModuleFolder.h"

CString ModuleFolderOf(const void* address)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            (LPCSTR)address, &module))
        return CString();
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    // A length of MAX_PATH means the path was truncated, so the folder counts as unknown.
    if (n == 0 || n >= MAX_PATH) return CString();
    CString s(path);
    int slash = s.ReverseFind('\\');
    if (slash < 0) slash = s.ReverseFind('/');
    return slash < 0 ? CString() : s.Left(slash);
}
