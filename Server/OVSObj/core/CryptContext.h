#pragma once
// Request parameter cipher: MD5-derived 40-bit RC4 (CryptoAPI), Base64, URL escaping.
#include <windows.h>
#include <wincrypt.h>

#include <string>

class CCryptContext
{
public:
    CCryptContext();
    ~CCryptContext();
    CCryptContext(const CCryptContext&) = delete;
    CCryptContext& operator=(const CCryptContext&) = delete;

    DWORD Acquire();
    DWORD Encrypt(const char* passPhrase, const char* text, std::string& base64);
    DWORD Derive(const char* passPhrase, std::string& keyText);
    DWORD Decrypt(const char* passPhrase, const char* base64, std::string& text);
    DWORD Digest(const char* text, std::string& base64);

private:
    DWORD MakeKey(const char* passPhrase, HCRYPTKEY* key);

    CRITICAL_SECTION m_cs;
    HCRYPTPROV m_prov;
};

// Base64 (standard alphabet, '=' padding, no line breaks) and its reverse (false on bad input).
std::string OvsBase64Encode(const BYTE* data, size_t size);
bool OvsBase64Decode(const char* text, std::string& bytes);

// Cipher text of a parameter under the key derived from runtimePart + shared constant
// (empty runtimePart: the fixed key). Empty text for empty input or any failure.
std::string EncryptParameter(const char* text, const char* runtimePart);

// Key text derived from runtimePart + shared constant; empty on failure.
std::string MakeParameterKey(const char* runtimePart);

// "%XX" escaping (space -> '+', letters and digits kept). Caller frees with free(); null
// for a null input or on allocation failure.
char* UrlEscape(const char* text);
// Reverse of UrlEscape (upper-case hex only; ends at the first bad '%'). Caller frees.
char* UrlUnescape(const char* text);

// Both as std::string, for the request builders.
std::string UrlEscapeString(const char* text);
