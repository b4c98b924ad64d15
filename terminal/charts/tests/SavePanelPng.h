/*
 * Turns a test canvas into a PNG without an image library. SavePanelPng reads the pixels row by
 * row, wraps them uncompressed in a zlib stream, and has Chunk frame the header, data and end
 * parts, with PutBE writing the big-endian numbers. The picture is complete in memory before the
 * file is opened.
 */
#pragma once
// Writes what a test drew into a 32-bit DIB as a PNG file (8-bit RGB, stored deflate blocks), for
// looking at a panel as a user would.
#include "IndicatorFixture.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace panelpng {

inline void PutBE(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back((std::uint8_t)(v >> s));
}

// Appends length, type, data and CRC. Exactly four characters of type are copied, and the CRC
// starts at them, leaving the length out.
inline void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    PutBE(out, (std::uint32_t)data.size());
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = start; i < out.size(); ++i)
    {
        crc ^= out[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    PutBE(out, crc ^ 0xFFFFFFFFu);
}

} // namespace panelpng

// The DIB's nWidth x nHeight pixels as a PNG at the path; false when the file cannot be written.
inline bool SavePanelPng(CDibCanvas& dib, int nWidth, int nHeight, const std::string& path)
{
    using namespace panelpng;
    std::vector<std::uint8_t> raw;
    raw.reserve((size_t)nHeight * (1 + 3 * (size_t)nWidth));
    for (int y = 0; y < nHeight; ++y)
    {
        // PNG expects a filter type before each row; 0 leaves the bytes unfiltered.
        raw.push_back(0);
        for (int x = 0; x < nWidth; ++x)
        {
            const COLORREF c = dib.Pixel(x, y);
            raw.push_back(GetRValue(c));
            raw.push_back(GetGValue(c));
            raw.push_back(GetBValue(c));
        }
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // Stored blocks carry at most 65535 bytes, each with its length and the complement of that
    // length, low byte first. Only the block that reaches the end of raw sets the final bit.
    do
    {
        const size_t len = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        const bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back((std::uint8_t)(len & 0xFF));
        z.push_back((std::uint8_t)(len >> 8));
        z.push_back((std::uint8_t)(~len & 0xFF));
        z.push_back((std::uint8_t)((~len >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + (std::ptrdiff_t)pos, raw.begin() + (std::ptrdiff_t)(pos + len));
        pos += len;
    } while (pos < raw.size());
    // The Adler-32 sums run over raw, not over the block headers in z.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw)
    {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBE(z, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    PutBE(ihdr, (std::uint32_t)nWidth);
    PutBE(ihdr, (std::uint32_t)nHeight);
    // Eight bits per channel, colour type 2 (RGB), then the standard compression and filter
    // methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    FILE* f = fopen(path.c_str(), "wb");
    if (f == NULL)
        return false;
    const bool ok = fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first in the expression so that it runs even when the write fell short.
    return fclose(f) == 0 && ok;
}
