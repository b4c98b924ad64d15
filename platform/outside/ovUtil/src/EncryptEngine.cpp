/*
 * Turns texts and byte blocks into Base64 cipher text and back with a keystream made from a seed.
 * Init must succeed first, since every digest needs its provider. GenSeed makes the 64-digit seed,
 * and Apply XORs the data with SHA-256 blocks of that seed and a counter. XOR undoes itself, so
 * encrypting and decrypting share Apply and differ only in the side on which Base64 is handled.
 * The work is done on local copies, so a failed cipher step leaves the caller's outputs as they
 * were.
 */
#include "EncryptEngine.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const BYTE* p, size_t n)
{
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    for (size_t i = 0; i < n; i += 3)
    {
        // Three bytes form 24 bits, cut into four groups of six; missing bytes count as 0 and show
        // as "=". The single byte 0x4D gives 0x4D0000, groups 19 and 16, hence "TQ==".
        const DWORD v = ((DWORD)p[i] << 16) | (i + 1 < n ? (DWORD)p[i + 1] << 8 : 0) | (i + 2 < n ? p[i + 2] : 0);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < n ? kBase64[(v >> 6) & 63] : '=';
        out += i + 2 < n ? kBase64[v & 63] : '=';
    }
    return out;
}

// false on a character outside the alphabet or a length that is not a multiple of four.
bool FromBase64(const char* p, size_t n, std::vector<BYTE>& out)
{
    out.clear();
    if (n % 4 != 0)
        return false;
    for (size_t i = 0; i < n; i += 4)
    {
        DWORD v = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k)
        {
            const char c = p[i + k];
            // strchr would find the terminator for a zero byte, so zero is ruled out first.
            const char* f = c != 0 ? strchr(kBase64, c) : NULL;
            // Padding is accepted only as the third or fourth character of the last group.
            if (c == '=' && i + 4 == n && k >= 2)
            {
                ++pad;
                v <<= 6;
                continue;
            }
            // A letter after padding is refused as well, as in "TQ=A".
            if (f == NULL || pad > 0)
                return false;
            v = (v << 6) | (DWORD)(f - kBase64);
        }
        // Each pad drops one byte: "TQ==" gives back only 0x4D.
        out.push_back((BYTE)(v >> 16));
        if (pad < 2)
            out.push_back((BYTE)(v >> 8));
        if (pad < 1)
            out.push_back((BYTE)v);
    }
    return true;
}

// Turns the 64 hex digits of a seed into 32 bytes; false for null or any other length.
bool SeedBytes(LPCSTR pszSeed, BYTE seed[32])
{
    if (pszSeed == NULL || strlen(pszSeed) != 64)
        return false;
    for (int i = 0; i < 32; ++i)
    {
        unsigned int v = 0;
        if (sscanf(pszSeed + i * 2, "%2x", &v) != 1)
            return false;
        seed[i] = (BYTE)v;
    }
    return true;
}

BYTE* CopyOut(const void* p, size_t n)
{
    // At least one byte is asked for, so an empty result still gets a buffer and null means only
    // that memory ran out.
    BYTE* pOut = (BYTE*)malloc(n > 0 ? n : 1);
    if (pOut != NULL && n > 0)
        memcpy(pOut, p, n);
    return pOut;
}

} // namespace

CEncryptEngine::CEncryptEngine() : m_hProv(0) {}

CEncryptEngine::~CEncryptEngine()
{
    if (m_hProv != 0)
        ::CryptReleaseContext(m_hProv, 0);
}

int CEncryptEngine::Init()
{
    // A repeated call keeps the provider already open.
    if (m_hProv != 0)
        return 0;
    // CRYPT_VERIFYCONTEXT opens the provider without a stored key container, as hashing needs no
    // keys.
    if (!::CryptAcquireContextA(&m_hProv, NULL, NULL, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
    {
        m_hProv = 0;
        return -1;
    }
    return 0;
}

int CEncryptEngine::Digest(const BYTE* p, DWORD n, BYTE out[32])
{
    if (m_hProv == 0)
        return -1;
    HCRYPTHASH hHash = 0;
    if (!::CryptCreateHash(m_hProv, CALG_SHA_256, 0, 0, &hHash))
        return -1;
    DWORD cb = 32;
    const BOOL bOk = ::CryptHashData(hHash, p, n, 0) && ::CryptGetHashParam(hHash, HP_HASHVAL, out, &cb, 0) && cb == 32;
    ::CryptDestroyHash(hHash);
    return bOk ? 0 : -1;
}

int CEncryptEngine::GenSeed(LPCSTR pszText, CString& strSeed)
{
    if (pszText == NULL)
        return -1;
    // The method name is part of the hashed text: "abc" is hashed as "M1|abc". Both sides must
    // build the same text to get the same seed.
    const std::string text = std::string(OVENC_METHOD_M1 "|") + pszText;
    BYTE digest[32];
    if (Digest((const BYTE*)text.data(), (DWORD)text.size(), digest) < 0)
        return -1;
    strSeed.Empty();
    for (BYTE b : digest)
        strSeed.AppendFormat("%.2x", b);
    return 0;
}

int CEncryptEngine::GenSeed(int nFirst, int nSecond, CString& strSeed)
{
    // Two ints take at most 11 characters each; with the dash and the terminator that is 24 of the
    // 32.
    char text[32];
    sprintf(text, "%d-%d", nFirst, nSecond);
    return GenSeed(text, strSeed);
}

// XORs n bytes in place with the keystream. The seed is checked even when n is 0; after a failure
// the buffer may be partly changed, so callers must drop it.
int CEncryptEngine::Apply(LPCSTR pszSeed, BYTE* p, size_t n)
{
    // Bytes 0 to 31 hold the seed, 32 to 35 the block counter.
    BYTE block[36];
    if (!SeedBytes(pszSeed, block))
        return -1;
    BYTE stream[32];
    for (size_t i = 0; i < n; i += 32)
    {
        const DWORD nCounter = (DWORD)(i / 32);
        // The counter is copied in the machine's byte order, low byte first on Windows; the other
        // side must hash the same four bytes. Data byte 40 uses counter 1 and stream byte 8.
        memcpy(block + 32, &nCounter, 4);
        if (Digest(block, sizeof(block), stream) < 0)
            return -1;
        for (size_t k = 0; k < 32 && i + k < n; ++k)
            p[i + k] ^= stream[k];
    }
    return 0;
}

int CEncryptEngine::EncryptMessage(LPCSTR pszSeed, LPCSTR pszPlain, CString& strCipher)
{
    if (pszPlain == NULL)
        return -1;
    std::vector<BYTE> bytes(pszPlain, pszPlain + strlen(pszPlain));
    if (Apply(pszSeed, bytes.data(), bytes.size()) < 0)
        return -1;
    // Cipher bytes may be zero, so the length is taken from the vector and Base64 makes the result
    // fit a C string.
    const std::string text = ToBase64(bytes.data(), bytes.size());
    strCipher = text.c_str();
    return (int)text.size();
}

int CEncryptEngine::EncryptData(LPCSTR pszSeed, const BYTE* pData, int nLength, BYTE** ppOut, int* pnOut)
{
    // A null pData is accepted only with length 0.
    if (ppOut == NULL || pnOut == NULL || nLength < 0 || (pData == NULL && nLength > 0))
        return -1;
    std::vector<BYTE> bytes(pData, pData + nLength);
    if (Apply(pszSeed, bytes.data(), bytes.size()) < 0)
        return -1;
    const std::string text = ToBase64(bytes.data(), bytes.size());
    *ppOut = CopyOut(text.data(), text.size());
    if (*ppOut == NULL)
        return -1;
    *pnOut = (int)text.size();
    return *pnOut;
}

int CEncryptEngine::DecryptMessage(LPCSTR pszSeed, LPCSTR pszCipher, CString& strPlain)
{
    std::vector<BYTE> bytes;
    if (pszCipher == NULL || !FromBase64(pszCipher, strlen(pszCipher), bytes) ||
        Apply(pszSeed, bytes.data(), bytes.size()) < 0)
        return -1;
    // The length is passed explicitly, because the decoded bytes carry no terminator.
    strPlain = CString((LPCSTR)bytes.data(), (int)bytes.size());
    return (int)bytes.size();
}

int CEncryptEngine::DecryptData(LPCSTR pszSeed, const BYTE* pCipher, int nLength, BYTE** ppOut, int* pnOut)
{
    std::vector<BYTE> bytes;
    if (ppOut == NULL || pnOut == NULL || pCipher == NULL || nLength < 0 ||
        !FromBase64((const char*)pCipher, (size_t)nLength, bytes) || Apply(pszSeed, bytes.data(), bytes.size()) < 0)
        return -1;
    *ppOut = CopyOut(bytes.data(), bytes.size());
    if (*ppOut == NULL)
        return -1;
    *pnOut = (int)bytes.size();
    return *pnOut;
}

void CEncryptEngine::FreeData(BYTE* p)
{
    // Pairs with the malloc in CopyOut; buffers from EncryptData and DecryptData must be released
    // here.
    free(p);
}
