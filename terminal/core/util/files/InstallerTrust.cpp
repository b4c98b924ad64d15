/*
 * Checks a file's embedded signature through WinVerifyTrust, after ruling out empty, missing and
 * directory paths, and reduces the verdict to TRUE or FALSE.
 */
#include "InstallerTrust.h"

#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <OVLog.h>

#include "AppGlobals.h"

BOOL IsTrustedInstaller(LPCTSTR pszPath)
{
    if (pszPath == NULL || *pszPath == '\0')
        return FALSE;
    DWORD dwAttr = GetFileAttributesA(pszPath);
    if (dwAttr == INVALID_FILE_ATTRIBUTES || (dwAttr & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    WCHAR szPath[MAX_PATH * 2];
    // The length -1 converts the terminator too; a path needing more than 520 wide characters
    // gives 0 and is refused, not cut.
    if (MultiByteToWideChar(CP_ACP, 0, pszPath, -1, szPath, MAX_PATH * 2) == 0)
        return FALSE;
    WINTRUST_FILE_INFO file = {};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = szPath;
    WINTRUST_DATA data = {};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    LONG lResult = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    // The verify call keeps state data that only a close call on the same structure frees, so this
    // runs whatever the verdict.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    if (lResult != ERROR_SUCCESS)
        OvLog()(3).Write("Installer not trusted (0x%08lx): %s\n", (unsigned long)lResult, pszPath);
    return lResult == ERROR_SUCCESS;
}
