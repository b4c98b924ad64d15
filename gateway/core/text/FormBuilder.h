#pragma once
// Form texts of the broker pages: the form builder, the form encoder and the masking of
// secret values for the log.
#include <string>

#include "GrowBuffer.h"

// Joins texts with separators. List mode: one separator between items. Key/value mode, fed key,
// value, key, value: first separator before every key but the first, second one before every
// value ("k=v&k=v"). An empty text still counts and still gets its separator.
class CFormBuilder : public CGrowBuffer
{
public:
    // List mode.
    explicit CFormBuilder(char separator);
    // Key/value mode (the gateway uses '&' and '=').
    CFormBuilder(char pairSeparator, char valueSeparator);

    // A raw text. Key/value mode: '&', '=', '+' and '%' are written percent-escaped, all else
    // unchanged. List mode: written unchanged; a text holding the separator byte (also as the
    // trail byte of a double-byte character, which a byte-wise reader would split) cannot be
    // expressed: IsExpressible turns FALSE.
    void Append(const char* text);
    void Append(const std::string& text) { Append(text.c_str()); }
    // A text already in form encoding (UrlEncode's output, a finished part of a body): unchanged.
    void AppendEncoded(const char* text);
    void AppendEncoded(const std::string& text) { AppendEncoded(text.c_str()); }
    // "%d" of value.
    void AppendInt(int value);

    int GetCount() const { return m_nCount; }
    // FALSE once a list item held the separator.
    bool IsExpressible() const { return m_bExpressible; }

private:
    void AppendSeparator();

    bool m_bAtStart;
    bool m_bKeyValue;
    int m_nCount;
    char m_cFirst;
    char m_cSecond;
    bool m_bExpressible;
};

// Form encoding of a byte text: blank to '+', ASCII letters and digits unchanged, every other
// byte (both bytes of a double-byte character included) as "%XX" in upper-case hexadecimal.
std::string UrlEncode(const char* text);
inline std::string UrlEncode(const std::string& text) { return UrlEncode(text.c_str()); }

// The body for the log: the values of u1 to u3, t1 and ca0 to ca3 (and of p0 to p3 when
// bMaskParams, the signature check's fields) replaced by "***".
std::string MaskFormSecrets(const char* body, bool bMaskParams = false);
