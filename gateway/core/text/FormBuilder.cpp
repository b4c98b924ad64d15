/*
 * Builds, encodes and masks form bodies as byte texts. The builder's item methods first go through
 * AppendSeparator, which counts the item and writes the byte due before it, and then hand the text
 * to the CGrowBuffer base. In key/value mode the caller must feed keys and values strictly in
 * turn, since only the count tells them apart. UrlEncode and MaskFormSecrets stand alone and keep
 * no state between calls.
 */
#include "FormBuilder.h"

#include <stdio.h>
#include <string.h>

namespace {

bool IsFormSpecial(unsigned char c)
{
    return c == '&' || c == '=' || c == '+' || c == '%';
}

// True when text holds the separator byte anywhere.
bool HoldsSeparator(const char* text, char separator)
{
    return strchr(text, separator) != nullptr;
}

const char kHex[] = "0123456789ABCDEF";

} // namespace

CFormBuilder::CFormBuilder(char separator)
    : m_bAtStart(true), m_bKeyValue(false), m_nCount(0), m_cFirst(separator),
      m_cSecond(separator), m_bExpressible(true)
{
}

CFormBuilder::CFormBuilder(char pairSeparator, char valueSeparator)
    : m_bAtStart(true), m_bKeyValue(true), m_nCount(0), m_cFirst(pairSeparator),
      m_cSecond(valueSeparator), m_bExpressible(true)
{
}

// Odd counts are keys, even counts values: for a, 1, b, 2 the counts 1 to 4 give no separator,
// '=', '&' and '=', hence "a=1&b=2".
void CFormBuilder::AppendSeparator()
{
    ++m_nCount;
    const char separator = !m_bKeyValue || (m_nCount % 2) == 1 ? m_cFirst : m_cSecond;
    if (!m_bAtStart)
        AppendByte(separator);
    m_bAtStart = false;
}

void CFormBuilder::Append(const char* text)
{
    // A null text becomes an empty item, so that the turn of keys and values is kept.
    if (text == nullptr)
        text = "";
    AppendSeparator();
    if (!m_bKeyValue) {
        if (HoldsSeparator(text, m_cFirst))
            m_bExpressible = false;
        CGrowBuffer::Append(text);
        return;
    }
    // Stretches without a special byte are copied whole: for "a&b" the loop writes "a" and "%26",
    // and the call after it writes "b" up to the terminating zero.
    const char* run = text;
    for (const char* p = text; *p; ++p) {
        if (!IsFormSpecial(static_cast<unsigned char>(*p)))
            continue;
        CGrowBuffer::Append(run, p - run);
        const char escape[3] = {'%', kHex[static_cast<unsigned char>(*p) >> 4],
                                kHex[static_cast<unsigned char>(*p) & 15]};
        CGrowBuffer::Append(escape, 3);
        run = p + 1;
    }
    CGrowBuffer::Append(run);
}

void CFormBuilder::AppendEncoded(const char* text)
{
    AppendSeparator();
    CGrowBuffer::Append(text != nullptr ? text : "");
}

void CFormBuilder::AppendInt(int value)
{
    char scratch[32];
    snprintf(scratch, sizeof(scratch), "%d", value);
    AppendEncoded(scratch);
}

std::string UrlEncode(const char* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    out.reserve(strlen(text) * 3);
    // Unsigned bytes keep both table indexes within 0 to 15; a negative char would index before
    // the table.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const unsigned char c = *p;
        if (c == ' ') {
            out += '+';
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string MaskFormSecrets(const char* body, bool bMaskParams)
{
    static const char* const kSecret[] = {"u1", "u2", "u3", "t1", "ca0", "ca1", "ca2", "ca3"};
    static const char* const kParams[] = {"p0", "p1", "p2", "p3"};
    std::string out;
    if (body == nullptr)
        return out;
    const char* pair = body;
    for (;;) {
        const char* end = strchr(pair, '&');
        const size_t length = end != nullptr ? size_t(end - pair) : strlen(pair);
        // The search ends with the pair, so a pair without '=' does not find the next pair's and
        // is copied unchanged.
        const char* equals = static_cast<const char*>(memchr(pair, '=', length));
        bool secret = false;
        if (equals != nullptr) {
            const std::string key(pair, equals - pair);
            for (const char* name : kSecret)
                secret = secret || key == name;
            for (const char* name : kParams)
                secret = secret || (bMaskParams && key == name);
        }
        if (secret) {
            out.append(pair, equals + 1 - pair);
            // An empty value gets no stars, so the log still shows that it was empty: "u1=&u2=x"
            // becomes "u1=&u2=***".
            if (equals + 1 < pair + length)
                out += "***";
        } else {
            out.append(pair, length);
        }
        if (end == nullptr)
            break;
        out += '&';
        pair = end + 1;
    }
    return out;
}
