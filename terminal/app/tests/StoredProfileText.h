#pragma once
// The way the user profile stores a text in section "Settings": Base64 (standard alphabet, "="
// padding); a secret is first protected with CryptProtectData.
#include <windows.h>
#include <wincrypt.h>

#include <string>

inline std::string Base64Of(const BYTE* p, size_t n)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < n; i += 3)
    {
        unsigned v = (unsigned)p[i] << 16 | (i + 1 < n ? (unsigned)p[i + 1] << 8 : 0) | (i + 2 < n ? p[i + 2] : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < n ? kAlphabet[v & 63] : '=';
    }
    return out;
}

// The bytes of a Base64 text; stops at the first character outside the alphabet.
inline std::string BytesOfBase64(const std::string& text)
{
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (char c : text)
    {
        int d = c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' + 26
              : c >= '0' && c <= '9' ? c - '0' + 52 : c == '+' ? 62 : c == '/' ? 63 : -1;
        if (d < 0)
            break;
        v = (v << 6) | (unsigned)d;
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out += (char)((v >> bits) & 0xFF);
        }
    }
    return out;
}

inline std::string StoredText(const std::string& text, bool secret)
{
    if (!secret)
        return Base64Of((const BYTE*)text.data(), text.size());
    DATA_BLOB in = {(DWORD)text.size(), (BYTE*)text.data()};
    DATA_BLOB out = {0, NULL};
    if (!CryptProtectData(&in, NULL, NULL, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return "";
    std::string s = Base64Of(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return s;
}
