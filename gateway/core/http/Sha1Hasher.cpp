/*
 * Hashes a text with SHA-1 through CryptoAPI and returns the digest as Base64. Acquire must
 * succeed once before Hash can work; the context it gets is kept and used for each hash until the
 * destructor releases it. Results follow one rule: 0 is success and any other value is an error.
 */
#include "Sha1Hasher.h"

#include <string.h>

#include <new>
#include <vector>

namespace {

DWORD LastError()
{
    // Callers read 0 as success, so a failure that left no error code is reported as E_FAIL.
    const DWORD error = GetLastError();
    return error != 0 ? error : DWORD(E_FAIL);
}

} // namespace

CSha1Hasher::CSha1Hasher() : m_hProv(0)
{
    InitializeCriticalSection(&m_cs);
}

CSha1Hasher::~CSha1Hasher()
{
    if (m_hProv != 0)
        CryptReleaseContext(m_hProv, 0);
    DeleteCriticalSection(&m_cs);
}

DWORD CSha1Hasher::Acquire()
{
    EnterCriticalSection(&m_cs);
    DWORD error = 0;
    // A second call finds the context and returns 0; the lock keeps two threads from each
    // acquiring one.
    if (m_hProv == 0) {
        HCRYPTPROV prov = 0;
        if (CryptAcquireContextA(&prov, NULL, NULL, PROV_RSA_FULL,
                                 CRYPT_VERIFYCONTEXT | CRYPT_MACHINE_KEYSET))
            m_hProv = prov;
        else
            error = LastError();
    }
    LeaveCriticalSection(&m_cs);
    return error;
}

int CSha1Hasher::Hash(const char* text, std::string& out)
{
    out.clear();
    if (m_hProv == 0)
        return E_FAIL;
    if (text == nullptr || *text == 0)
        return E_INVALIDARG;
    HCRYPTHASH hash = 0;
    if (!CryptCreateHash(m_hProv, CALG_SHA1, 0, 0, &hash))
        return int(LastError());
    BYTE digest[20];
    DWORD size = sizeof(digest);
    const BOOL hashed = CryptHashData(hash, reinterpret_cast<const BYTE*>(text),
                                      DWORD(strlen(text)), 0) &&
                        CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0);
    // The code is saved first, because CryptDestroyHash may change the thread's last error.
    const DWORD error = hashed ? 0 : LastError();
    CryptDestroyHash(hash);
    if (!hashed)
        return int(error);
    if (size != sizeof(digest))
        return E_FAIL;
    DWORD chars = 0;
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    // Called without a buffer, this gives the needed size with the closing zero: 29 for 20 digest
    // bytes.
    if (!CryptBinaryToStringA(digest, size, flags, NULL, &chars) || chars == 0)
        return int(LastError());
    std::vector<char> base64;
    try {
        base64.resize(chars + 1);
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    if (!CryptBinaryToStringA(digest, size, flags, base64.data(), &chars))
        return int(LastError());
    base64[base64.size() - 1] = 0;
    // Line breaks, should a CryptoAPI add them anyway, are not part of the text.
    for (const char* p = base64.data(); *p; ++p)
        if (*p != '\r' && *p != '\n')
            out += *p;
    // Twenty bytes are six groups of three and two left over, so seven groups of four characters:
    // 28. Another length is not a whole digest.
    if (out.size() != 28) {
        out.clear();
        return E_FAIL;
    }
    return 0;
}
