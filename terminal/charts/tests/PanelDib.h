/*
 * Gives chart drawing a memory bitmap whose pixels can be read back directly. Drawing goes through
 * DC() into the DIB section, and the look-ups read the same memory through m_pBits, flushing GDI's
 * batched calls first so that pending drawing is included. Count, CountOther, RowsWith and SavePng
 * get their pixels from At, which turns the DIB's byte order into a COLORREF. SavePng builds the
 * whole file in memory before it opens the path.
 */
#pragma once
// A 32-bit top-down DIB selected into a memory DC for drawing chart panels, its pixel look-ups,
// and a PNG writer for looking at what was drawn.
#include <afxwin.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace paneldib {

class CPanelDib
{
public:
    CPanelDib(int nWidth, int nHeight, COLORREF crFill) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = nWidth;
        // A negative height puts row 0 first in memory, and 32-bit rows need no padding, so pixel
        // (x, y) lies at y * m_nWidth + x, as At assumes.
        bi.bmiHeader.biHeight = -nHeight;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        m_hBitmap = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), NULL, 0);
        m_dc.CreateCompatibleDC(NULL);
        m_hOld = (HBITMAP)::SelectObject(m_dc.m_hDC, m_hBitmap);
        Fill(CRect(0, 0, nWidth, nHeight), crFill);
    }
    // The old bitmap goes back into the DC first, because GDI does not delete a bitmap that is
    // still selected; m_dc itself is destroyed after this body.
    ~CPanelDib()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
    }
    // A copy would delete the same bitmap handle twice.
    CPanelDib(const CPanelDib&) = delete;
    CPanelDib& operator=(const CPanelDib&) = delete;

    CDC* DC() { return &m_dc; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // Has to be true before a look-up, since At reads m_pBits directly.
    bool Valid() const { return m_hBitmap != NULL && m_pBits != NULL; }

    void Fill(const CRect& rc, COLORREF cr)
    {
        HBRUSH hBrush = ::CreateSolidBrush(cr);
        ::FillRect(m_dc.m_hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
        ::GdiFlush();
    }
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
            return CLR_INVALID;
        ::GdiFlush();
        // The DIB holds 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so 0x00FF8000 comes back as
        // RGB(255, 128, 0).
        const DWORD v = m_pBits[y * m_nWidth + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int Count(const CRect& rcIn, COLORREF cr) const
    {
        ::GdiFlush();
        int n = 0;
        // The rectangle is clipped to the bitmap, right and bottom exclusive, so At never returns
        // CLR_INVALID into the count.
        for (int y = rcIn.top > 0 ? rcIn.top : 0; y < rcIn.bottom && y < m_nHeight; ++y)
            for (int x = rcIn.left > 0 ? rcIn.left : 0; x < rcIn.right && x < m_nWidth; ++x)
                n += At(x, y) == cr;
        return n;
    }
    // Pixels of the rectangle that differ from a colour.
    int CountOther(const CRect& rcIn, COLORREF cr) const
    {
        int n = 0;
        for (int y = rcIn.top > 0 ? rcIn.top : 0; y < rcIn.bottom && y < m_nHeight; ++y)
            for (int x = rcIn.left > 0 ? rcIn.left : 0; x < rcIn.right && x < m_nWidth; ++x)
                n += At(x, y) != cr;
        return n;
    }
    // The rows of the rectangle holding a colour, top to bottom.
    std::vector<int> RowsWith(const CRect& rc, COLORREF cr) const
    {
        std::vector<int> rows;
        for (int y = rc.top; y < rc.bottom; ++y)
        {
            // A strip one row high; rows outside the bitmap count 0 and are left out.
            if (Count(CRect(rc.left, y, rc.right, y + 1), cr) > 0)
                rows.push_back(y);
        }
        return rows;
    }

    // Writes the picture as a PNG (8-bit RGB, stored deflate blocks); false when the file fails.
    bool SavePng(const std::string& path) const
    {
        std::vector<std::uint8_t> raw;
        // Each row is a filter byte (0, none) and three bytes per pixel: 250 x 100 gives 100 * 751
        // = 75100 bytes.
        raw.reserve((size_t)m_nHeight * (1 + 3 * (size_t)m_nWidth));
        for (int y = 0; y < m_nHeight; ++y)
        {
            raw.push_back(0);
            for (int x = 0; x < m_nWidth; ++x)
            {
                const COLORREF c = At(x, y);
                raw.push_back(GetRValue(c));
                raw.push_back(GetGValue(c));
                raw.push_back(GetBValue(c));
            }
        }
        std::vector<std::uint8_t> z = {0x78, 0x01};
        size_t pos = 0;
        // A stored block's length field has 16 bits, so 75100 bytes go out as blocks of 65535 and
        // 9565, the second marked last. The loop runs at least once because even empty data needs
        // a final block.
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
        // Adler-32 of the uncompressed bytes, which closes the zlib stream in big-endian order.
        std::uint32_t a = 1, b = 0;
        for (std::uint8_t v : raw)
        {
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        PutBE(z, (b << 16) | a);

        std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<std::uint8_t> ihdr;
        PutBE(ihdr, (std::uint32_t)m_nWidth);
        PutBE(ihdr, (std::uint32_t)m_nHeight);
        ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
        Chunk(png, "IHDR", ihdr);
        Chunk(png, "IDAT", z);
        Chunk(png, "IEND", {});
        FILE* f = fopen(path.c_str(), "wb");
        if (f == NULL)
            return false;
        const bool ok = fwrite(png.data(), 1, png.size(), f) == png.size();
        // The file is closed even after a short write, and a failure to flush the buffer on
        // closing also gives false.
        return fclose(f) == 0 && ok;
    }

private:
    static void PutBE(std::vector<std::uint8_t>& out, std::uint32_t v)
    {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back((std::uint8_t)(v >> s));
    }
    // The length counts the data alone, while the CRC covers the type and the data, hence start is
    // taken after the length.
    static void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
    {
        PutBE(out, (std::uint32_t)data.size());
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        std::uint32_t crc = 0xFFFFFFFFu;
        for (size_t i = start; i < out.size(); ++i)
        {
            crc ^= out[i];
            // The mask is all ones when the low bit is set and 0 otherwise, which applies the
            // polynomial without a branch.
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        PutBE(out, crc ^ 0xFFFFFFFFu);
    }

    int m_nWidth, m_nHeight;
    HBITMAP m_hBitmap = NULL;
    HBITMAP m_hOld = NULL;
    DWORD* m_pBits = NULL;
    CDC m_dc;
};

} // namespace paneldib
