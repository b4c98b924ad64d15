#pragma once
// A small registry accessor: its base key and path joined with "\" and a sub-key.
#include <windows.h>

class CAddinRegistry
{
public:
    CAddinRegistry(HKEY hBase, const char* pszBasePath);

    // A DWORD value of a sub-key; FALSE when the key or the value is missing or not a DWORD.
    BOOL ReadDword(const char* pszSubKey, const char* pszValue, DWORD& dwValue) const;
    // Creates or opens the key (non-volatile, read and write) and writes the value; FALSE when the
    // key cannot be created or written.
    BOOL WriteDword(const char* pszSubKey, const char* pszValue, DWORD dwValue) const;

private:
    void KeyPath(const char* pszSubKey, char* pszOut, size_t nSize) const;

    HKEY m_hBase;
    const char* m_pszBasePath;
};
