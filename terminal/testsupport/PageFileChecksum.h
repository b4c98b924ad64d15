// The checksum of a page file as its format defines it, computed here on its own: every byte
// after the first ">" but blanks and quotes, as a signed byte shifted into one of four places,
// XORed; "" without a ">".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string PageFileChecksum(const std::string& text)
{
    const size_t start = text.find('>');
    if (start == std::string::npos)
        return "";
    uint32_t sum = 0;
    int p = 0;
    for (size_t i = start + 1; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '"' || c == '\'')
            continue;
        sum ^= (uint32_t)(int32_t)(signed char)c << (8 * p);
        p = (p + 1) % 4;
    }
    char buf[16];
    snprintf(buf, sizeof(buf), "%04x", sum);
    return buf;
}
