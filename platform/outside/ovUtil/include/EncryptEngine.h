#pragma once
// CEncryptEngine: the "M1" cipher shared with the broker's web servers. A seed is the SHA-256
// digest (64 lower-case hex digits) of a text or of two numbers; the cipher is that digest's
// keystream (SHA-256 of seed and block counter) added to the bytes, sent as Base64 text.
// Results are 0 or more on success, negative on failure.
#include <afx.h>
#include <windows.h>
#include <wincrypt.h>

#define OVENC_METHOD_M1 "M1"

class CEncryptEngine
{
public:
    CEncryptEngine();
    ~CEncryptEngine();
    CEncryptEngine(const CEncryptEngine&) = delete;
    CEncryptEngine& operator=(const CEncryptEngine&) = delete;

    // Opens the hash provider; negative when there is none.
    int Init();
    // Seed of a text (a time stamp followed by a key identifier).
    int GenSeed(LPCSTR pszText, CString& strSeed);
    // Seed of two numbers (a date and a minute-second sum).
    int GenSeed(int nFirst, int nSecond, CString& strSeed);
    // A text's cipher as Base64 text; the length of the text, negative on failure.
    int EncryptMessage(LPCSTR pszSeed, LPCSTR pszPlain, CString& strCipher);
    // Bytes' cipher as Base64 text in a new buffer (FreeData) of *pnOut bytes, not terminated.
    int EncryptData(LPCSTR pszSeed, const BYTE* pData, int nLength, BYTE** ppOut, int* pnOut);
    // The reverse steps, as the servers decrypt.
    int DecryptMessage(LPCSTR pszSeed, LPCSTR pszCipher, CString& strPlain);
    int DecryptData(LPCSTR pszSeed, const BYTE* pCipher, int nLength, BYTE** ppOut, int* pnOut);
    static void FreeData(BYTE* p);

private:
    int Digest(const BYTE* p, DWORD n, BYTE out[32]);
    int Apply(LPCSTR pszSeed, BYTE* p, size_t n);
    HCRYPTPROV m_hProv;
};
