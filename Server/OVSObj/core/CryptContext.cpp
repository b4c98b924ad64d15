/*
 * Encrypts texts with CryptoAPI, carries the result as Base64 and escapes texts for use in URLs. A
 * CCryptContext needs a successful Acquire first; until then its encrypting, decrypting and digest
 * methods return E_FAIL. These methods clear their output on entry and return 0 for success or an
 * error code. MakeParameterKey and EncryptParameter combine the steps with the shared key from the
 * settings and signal failure by an empty string.
 */
#include "CryptContext.h"

#include "OvsSettings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c)
{
    const char* p = strchr(kBase64, c);
    // The test for 0 is needed because strchr also finds the terminating zero of the alphabet and
    // would return 64 for it.
    return (c != 0 && p != nullptr) ? int(p - kBase64) : -1;
}

// Accepts upper-case digits only, which is the form UrlEscape writes; "%2f" is refused where "%2F"
// is read.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

// Packs up to three bytes into 24 bits and writes them as four 6-bit characters. The two bytes
// "Ma" give 0x4D6100, whose first three groups are 19, 22 and 4, so the result is "TWE=".
std::string OvsBase64Encode(const BYTE* data, size_t size)
{
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3)
    {
        DWORD v = DWORD(data[i]) << 16;
        if (i + 1 < size)
            v |= DWORD(data[i + 1]) << 8;
        if (i + 2 < size)
            v |= data[i + 2];
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += (i + 1 < size) ? kBase64[(v >> 6) & 63] : '=';
        out += (i + 2 < size) ? kBase64[v & 63] : '=';
    }
    return out;
}

// Strict decoder: the length must be a multiple of 4, and line breaks or blanks are refused. An
// empty text succeeds with no bytes. After a false return the output may hold groups decoded
// before the error, so it must not be used.
bool OvsBase64Decode(const char* text, std::string& bytes)
{
    bytes.clear();
    if (text == nullptr)
        return false;
    size_t len = strlen(text);
    if (len % 4 != 0)
        return false;
    for (size_t i = 0; i < len; i += 4)
    {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k)
        {
            char c = text[i + k];
            // Padding is accepted only as the third or fourth character of the last group.
            if (c == '=' && i + 4 == len && k >= 2)
            {
                v[k] = 0;
                ++pad;
                continue;
            }
            // Once a "=" was seen, only another "=" may follow, so "TW=E" is refused.
            if (pad != 0)
                return false;
            v[k] = Base64Value(c);
            if (v[k] < 0)
                return false;
        }
        DWORD w = (DWORD(v[0]) << 18) | (DWORD(v[1]) << 12) | (DWORD(v[2]) << 6) | DWORD(v[3]);
        bytes += char((w >> 16) & 0xFF);
        if (pad < 2)
            bytes += char((w >> 8) & 0xFF);
        if (pad < 1)
            bytes += char(w & 0xFF);
    }
    return true;
}

CCryptContext::CCryptContext() : m_prov(0)
{
    InitializeCriticalSection(&m_cs);
}

CCryptContext::~CCryptContext()
{
    if (m_prov != 0)
        CryptReleaseContext(m_prov, 0);
    DeleteCriticalSection(&m_cs);
}

DWORD CCryptContext::Acquire()
{
    EnterCriticalSection(&m_cs);
    DWORD rc = 0;
    // A provider already held is kept, so repeated calls return 0 without acquiring again. The
    // lock keeps two threads from both acquiring one and losing a handle.
    if (m_prov == 0 &&
        !CryptAcquireContextA(&m_prov, NULL, NULL, PROV_RSA_FULL,
                              CRYPT_VERIFYCONTEXT | CRYPT_MACHINE_KEYSET))
    {
        rc = GetLastError();
        m_prov = 0;
        // 0 means success to the callers, so a failure without an error code is turned into
        // E_FAIL.
        if (rc == 0)
            rc = DWORD(E_FAIL);
    }
    LeaveCriticalSection(&m_cs);
    return rc;
}

// The key depends only on the pass phrase, which is how Decrypt rebuilds the one Encrypt used. On
// success the caller owns the key and must destroy it.
DWORD CCryptContext::MakeKey(const char* passPhrase, HCRYPTKEY* key)
{
    HCRYPTHASH hash = 0;
    if (!CryptCreateHash(m_prov, CALG_MD5, 0, 0, &hash))
        return GetLastError();
    DWORD rc = 0;
    // The high 16 bits of the flags give the key length: 0x0028 is 40 bits. Changing the length or
    // either algorithm makes existing encrypted texts unreadable.
    if (!CryptHashData(hash, reinterpret_cast<const BYTE*>(passPhrase), DWORD(strlen(passPhrase)), 0) ||
        !CryptDeriveKey(m_prov, CALG_RC4, hash, 0x00280000, key))
        rc = GetLastError();
    CryptDestroyHash(hash);
    return rc;
}

DWORD CCryptContext::Encrypt(const char* passPhrase, const char* text, std::string& base64)
{
    base64.clear();
    if (m_prov == 0)
        return DWORD(E_FAIL);
    if (passPhrase == nullptr || *passPhrase == 0 || text == nullptr || *text == 0)
        return DWORD(E_INVALIDARG);
    HCRYPTKEY key = 0;
    DWORD rc = MakeKey(passPhrase, &key);
    if (rc != 0)
        return rc;
    // The terminating zero is encrypted too, and Decrypt uses it to find the end. RC4 keeps the
    // length, so a 16-character text becomes 17 bytes and 24 Base64 characters.
    size_t plainLength = strlen(text) + 1;
    DWORD size = DWORD(plainLength);
    // With no buffer, this call only asks for the output size; the data is encrypted in place by
    // the second call.
    if (!CryptEncrypt(key, 0, TRUE, 0, NULL, &size, 0))
    {
        rc = GetLastError();
        CryptDestroyKey(key);
        return rc;
    }
    std::vector<BYTE> buffer(std::max<size_t>(size, plainLength));
    memcpy(buffer.data(), text, plainLength);
    DWORD length = DWORD(plainLength);
    if (!CryptEncrypt(key, 0, TRUE, 0, buffer.data(), &length, DWORD(buffer.size())))
        rc = GetLastError();
    else
        base64 = OvsBase64Encode(buffer.data(), length);
    CryptDestroyKey(key);
    if (rc == 0 && base64.empty())
        rc = DWORD(E_FAIL);
    return rc;
}

// Encrypts the phrase with itself, reverses the Base64 text, encrypts that again, reverses it and
// takes the middle 16 characters. A 10-character phrase gives 16 characters, then 24, so the key
// text starts at (24 - 16) / 2 = 4. A very short phrase can give fewer than 16 characters, and
// then all of them are used.
DWORD CCryptContext::Derive(const char* passPhrase, std::string& keyText)
{
    keyText.clear();
    std::string e1, e2;
    DWORD rc = Encrypt(passPhrase, passPhrase, e1);
    if (rc != 0)
        return rc;
    std::reverse(e1.begin(), e1.end());
    rc = Encrypt(passPhrase, e1.c_str(), e2);
    if (rc != 0)
        return rc;
    std::reverse(e2.begin(), e2.end());
    size_t start = e2.size() > 16 ? (e2.size() - 16) / 2 : 0;
    keyText = e2.substr(start, 16);
    return 0;
}

DWORD CCryptContext::Decrypt(const char* passPhrase, const char* base64, std::string& text)
{
    text.clear();
    if (m_prov == 0)
        return DWORD(E_FAIL);
    if (passPhrase == nullptr || *passPhrase == 0 || base64 == nullptr || *base64 == 0)
        return DWORD(E_INVALIDARG);
    std::string bytes;
    if (!OvsBase64Decode(base64, bytes) || bytes.empty())
        return DWORD(E_FAIL);
    HCRYPTKEY key = 0;
    DWORD rc = MakeKey(passPhrase, &key);
    if (rc != 0)
        return rc;
    std::vector<BYTE> buffer(bytes.begin(), bytes.end());
    DWORD length = DWORD(buffer.size());
    if (!CryptDecrypt(key, 0, TRUE, 0, buffer.data(), &length))
        rc = GetLastError();
    else
        text.assign(reinterpret_cast<const char*>(buffer.data()),
                    strnlen(reinterpret_cast<const char*>(buffer.data()), length));
    CryptDestroyKey(key);
    return rc;
}

// SHA-1 of the text without its terminating zero, unlike Encrypt. The 20 bytes always give 28
// Base64 characters.
DWORD CCryptContext::Digest(const char* text, std::string& base64)
{
    base64.clear();
    if (m_prov == 0)
        return DWORD(E_FAIL);
    if (text == nullptr || *text == 0)
        return DWORD(E_INVALIDARG);
    HCRYPTHASH hash = 0;
    if (!CryptCreateHash(m_prov, CALG_SHA1, 0, 0, &hash))
        return GetLastError();
    DWORD rc = 0;
    BYTE digest[20];
    DWORD size = sizeof(digest);
    if (!CryptHashData(hash, reinterpret_cast<const BYTE*>(text), DWORD(strlen(text)), 0) ||
        !CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0))
        rc = GetLastError();
    else
        base64 = OvsBase64Encode(digest, size);
    CryptDestroyHash(hash);
    return rc;
}

std::string MakeParameterKey(const char* runtimePart)
{
    std::string phrase = runtimePart != nullptr ? runtimePart : "";
    // The runtime part comes first and the shared key second; the order is part of the key, so
    // whoever decrypts must join them the same way. A null runtime part counts as empty.
    phrase += COvsSettings::Instance().SharedKey();
    CCryptContext context;
    std::string keyText;
    if (context.Acquire() != 0 || context.Derive(phrase.c_str(), keyText) != 0)
        keyText.clear();
    return keyText;
}

// The derived key text serves as the pass phrase here. Reading the result back takes
// MakeParameterKey with the same runtime part, followed by Decrypt.
std::string EncryptParameter(const char* text, const char* runtimePart)
{
    if (text == nullptr || *text == 0)
        return std::string();
    std::string keyText = MakeParameterKey(runtimePart);
    if (keyText.empty())
        return std::string();
    CCryptContext context;
    std::string out;
    if (context.Acquire() != 0 || context.Encrypt(keyText.c_str(), text, out) != 0)
        out.clear();
    return out;
}

// Keeps ASCII letters and digits, turns a blank into "+" and writes every other byte as % and two
// hex digits: "a b/c" becomes "a+b%2Fc". The caller owns the result and must release it with free.
char* UrlEscape(const char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t len = strlen(text);
    // Keeps len * 6 + 1 from wrapping. At most three characters are written per input byte, so the
    // buffer is large enough, and calloc's zero fill supplies the terminator.
    if (len > (SIZE_MAX - 1) / 6)
        return nullptr;
    char* out = static_cast<char*>(calloc(len * 6 + 1, 1));
    if (out == nullptr)
        return nullptr;
    static const char kHex[] = "0123456789ABCDEF";
    char* p = out;
    for (size_t i = 0; i < len; ++i)
    {
        // Without the unsigned type, bytes from 0x80 up would be negative and index outside kHex.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ')
            *p++ = '+';
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            *p++ = char(c);
        else
        {
            *p++ = '%';
            *p++ = kHex[c >> 4];
            *p++ = kHex[c & 15];
        }
    }
    return out;
}

// Reverses UrlEscape into a buffer the caller must free. A bad or cut escape ends the work and
// keeps what came before it: "ab%4" gives "ab". The output is never longer than the input, so len
// + 1 bytes are enough.
char* UrlUnescape(const char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t len = strlen(text);
    char* out = static_cast<char*>(calloc(len + 1, 1));
    if (out == nullptr)
        return nullptr;
    char* p = out;
    for (size_t i = 0; i < len; ++i)
    {
        if (text[i] == '+')
            *p++ = ' ';
        else if (text[i] == '%')
        {
            int hi = i + 1 < len ? HexValue(text[i + 1]) : -1;
            int lo = i + 2 < len ? HexValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                break;
            *p++ = char(hi * 16 + lo);
            // Skips the two hex digits; the loop's own step passes the percent sign.
            i += 2;
        }
        else
            *p++ = text[i];
    }
    return out;
}

// Takes over freeing the buffer. A null text and a failed allocation both give an empty string,
// and free accepts the null pointer.
std::string UrlEscapeString(const char* text)
{
    char* escaped = UrlEscape(text);
    std::string out = escaped != nullptr ? escaped : "";
    free(escaped);
    return out;
}
