#pragma once
// A 32-bit DIB section selected into a memory DC: what is drawn there is read back pixel by
// pixel from its bits.
#include <afxwin.h>

class CDibSurface
{
public:
    CDibSurface(int cx, int cy) : m_cx(cx), m_cy(cy), m_pBits(NULL)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;  // top-down
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        m_hDC = ::CreateCompatibleDC(NULL);
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), NULL, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        m_dc.Attach(m_hDC);
    }
    ~CDibSurface()
    {
        m_dc.Detach();
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CDibSurface(const CDibSurface&) = delete;
    CDibSurface& operator=(const CDibSurface&) = delete;

    CDC* DC() { return &m_dc; }
    bool IsValid() const { return m_pBits != NULL; }

    void Fill(COLORREF clr)
    {
        RECT rc = {0, 0, m_cx, m_cy};
        m_dc.FillSolidRect(&rc, clr);
    }
    // Copies the same-sized area of another DC into the surface.
    void CopyFrom(CDC* pSource)
    {
        ::BitBlt(m_hDC, 0, 0, m_cx, m_cy, pSource->GetSafeHdc(), 0, 0, SRCCOPY);
    }

    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        const DWORD v = m_pBits[y * m_cx + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

private:
    int m_cx;
    int m_cy;
    DWORD* m_pBits;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    CDC m_dc;
};
