#pragma once
// SHA-1 of a text as standard Base64 (28 characters) through CryptoAPI.
#include <windows.h>
#include <wincrypt.h>

#include <string>

class CSha1Hasher
{
public:
    CSha1Hasher();
    ~CSha1Hasher();
    CSha1Hasher(const CSha1Hasher&) = delete;
    CSha1Hasher& operator=(const CSha1Hasher&) = delete;

    // Acquires the CryptoAPI context (verify context, machine key set); 0 or the system error.
    DWORD Acquire();
    bool IsAcquired() const { return m_hProv != 0; }
    // 0 with the Base64 digest in out; E_FAIL without a context, E_INVALIDARG for a null or
    // empty text, else the system error (out then empty).
    int Hash(const char* text, std::string& out);

private:
    CRITICAL_SECTION m_cs;
    HCRYPTPROV m_hProv;
};
