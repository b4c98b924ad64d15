#pragma once
// The cipher's shared key identifier (36 characters, GUID form), shared with the servers: the
// login service's cipher and the program's encrypted web requests read it from here alone.
#include <windows.h>

#include <string>

// Registry value, beside "Primary" and "Backup" of the login service's key, that may override it.
#define OVS_CIPHER_KEY_VALUE "CipherKey"

const char* DefaultSharedCipherKey();
// The non-empty "CipherKey" text of an open key; false when there is none.
bool ReadCipherKeyValue(HKEY hKey, std::string& value);
// "CipherKey" under HKLM\pszKey when set, else the default.
std::string ReadSharedCipherKey(const char* pszKey);
