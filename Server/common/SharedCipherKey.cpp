/*
 * Looks up the key text in the registry and falls back to a built-in constant when the registry
 * key cannot be opened or holds no usable string.
 */
#include "SharedCipherKey.h"

namespace {
const char kDefaultSharedKey[] = "B7E3A1D4-52C9-4E8F-9A06-1D2C3B4A5F68";
}

const char* DefaultSharedCipherKey()
{
    return kDefaultSharedKey;
}

bool ReadCipherKeyValue(HKEY hKey, std::string& value)
{
    char buffer[256] = {};
    // One byte is held back for the terminator set below, since a registry string may be stored
    // without one.
    DWORD size = sizeof(buffer) - 1;
    DWORD type = 0;
    if (RegQueryValueExA(hKey, OVS_CIPHER_KEY_VALUE, NULL, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    buffer[size < sizeof(buffer) - 1 ? size : sizeof(buffer) - 1] = 0;
    if (buffer[0] == 0)
        return false;
    value = buffer;
    return true;
}

std::string ReadSharedCipherKey(const char* pszKey)
{
    std::string value;
    HKEY hKey = NULL;
    // A null or empty path goes straight to the default without touching the registry.
    if (pszKey != NULL && *pszKey != 0 &&
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, pszKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS)
    {
        const bool bRead = ReadCipherKeyValue(hKey, value);
        RegCloseKey(hKey);
        if (bRead)
            return value;
    }
    return kDefaultSharedKey;
}
