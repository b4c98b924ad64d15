// The add-in's registry accessor.
#include "AddinRegistry.h"

#include <stdio.h>

// Reads and writes DWORD values under one base key and path. Each call builds the full path in a
// local buffer, opens or creates the key, makes one transfer and closes the key, so no opened
// handle outlives a call. The base handle and the path pointer are kept as given, neither copied
// nor released here, so both must stay valid as long as the object is used.
CAddinRegistry::CAddinRegistry(HKEY hBase, const char* pszBasePath) : m_hBase(hBase), m_pszBasePath(pszBasePath)
{
}

void CAddinRegistry::KeyPath(const char* pszSubKey, char* pszOut, size_t nSize) const
{
    snprintf(pszOut, nSize, "%s\\%s", m_pszBasePath, pszSubKey != nullptr ? pszSubKey : "");
}

BOOL CAddinRegistry::ReadDword(const char* pszSubKey, const char* pszValue, DWORD& dwValue) const
{
    char path[512];
    KeyPath(pszSubKey, path, sizeof(path));
    HKEY key = nullptr;
    if (RegOpenKeyExA(m_hBase, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return FALSE;
    DWORD type = 0, value = 0, cb = sizeof(value);
    LONG rc = RegQueryValueExA(key, pszValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &cb);
    RegCloseKey(key);
    // The output is assigned only after the result, type and size are checked, so on FALSE the
    // caller's dwValue keeps its earlier value.
    if (rc != ERROR_SUCCESS || type != REG_DWORD || cb != sizeof(value)) return FALSE;
    dwValue = value;
    return TRUE;
}

BOOL CAddinRegistry::WriteDword(const char* pszSubKey, const char* pszValue, DWORD dwValue) const
{
    char path[512];
    KeyPath(pszSubKey, path, sizeof(path));
    HKEY key = nullptr;
    if (RegCreateKeyExA(m_hBase, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return FALSE;
    LONG rc = RegSetValueExA(key, pszValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}
