/*
 * Converts text between UTF-16 and the ANSI code page and copies ANSI text into fixed buffers. The
 * two converters measure first and then fill a string of that size; a null pointer, zero length or
 * failed measurement yields an empty string, and a negative length means zero-terminated input.
 */
#include "ComText.h"

std::wstring ComAnsiToWide(const char* text, int cb)
{
    if (!text) return std::wstring();
    if (cb < 0) cb = (int)strlen(text);
    if (cb == 0) return std::wstring();
    int cch = MultiByteToWideChar(CP_ACP, 0, text, cb, nullptr, 0);
    if (cch <= 0) return std::wstring();
    std::wstring out((size_t)cch, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, cb, &out[0], cch);
    return out;
}

std::string ComWideToAnsi(const wchar_t* text, int cch)
{
    if (!text) return std::string();
    if (cch < 0) cch = (int)wcslen(text);
    if (cch == 0) return std::string();
    int cb = WideCharToMultiByte(CP_ACP, 0, text, cch, nullptr, 0, nullptr, nullptr);
    if (cb <= 0) return std::string();
    std::string out((size_t)cb, '\0');
    WideCharToMultiByte(CP_ACP, 0, text, cch, &out[0], cb, nullptr, nullptr);
    return out;
}

BSTR ComAnsiToBstr(const char* text, int cb)
{
    std::wstring w = ComAnsiToWide(text, cb);
    return SysAllocStringLen(w.data(), (UINT)w.size());
}

size_t ComCopyAnsi(const char* text, char* buf, size_t cbBuf)
{
    if (!buf || cbBuf == 0) return 0;
    size_t n = 0;
    if (text) {
        while (text[n]) {
            size_t step = 1;
            if (IsDBCSLeadByteEx(CP_ACP, (BYTE)text[n]) && text[n + 1]) step = 2;
            // With cbBuf 5, one single-byte and two double-byte characters take n to 1, then 3; 5
            // > 4 stops, dropping the last character whole instead of cutting it.
            if (n + step > cbBuf - 1) break;
            n += step;
        }
        memcpy(buf, text, n);
    }
    buf[n] = '\0';
    return n;
}

size_t ComCopyWideToAnsi(const wchar_t* text, char* buf, size_t cbBuf)
{
    std::string a = ComWideToAnsi(text);
    return ComCopyAnsi(a.c_str(), buf, cbBuf);
}
