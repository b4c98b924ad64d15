#pragma once
// A 32-bit top-down DIB section selected into a memory DC, for reading what was drawn (white at
// first). Shared by the platform's and the terminal's test programs.
#include <afxwin.h>

#include <vector>

class CDibCanvas
{
public:
    CDibCanvas(int cx, int cy, COLORREF crFill = RGB(255, 255, 255)) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&m_pBits, NULL, 0);
        m_dc.CreateCompatibleDC(NULL);
        m_hOld = (HBITMAP)::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        Fill(crFill);
    }
    ~CDibCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        m_dc.DeleteDC();
        ::DeleteObject(m_hBitmap);
    }

    CDibCanvas(const CDibCanvas&) = delete;
    CDibCanvas& operator=(const CDibCanvas&) = delete;

    CDC* DC() { return &m_dc; }
    HDC Hdc() const { return m_dc.GetSafeHdc(); }
    bool IsValid() const { return m_pBits != nullptr; }
    // Copies the same-sized area of another DC onto the canvas.
    void CopyFrom(CDC* pSource)
    {
        ::BitBlt(m_dc.GetSafeHdc(), 0, 0, m_cx, m_cy, pSource->GetSafeHdc(), 0, 0, SRCCOPY);
    }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

    void Fill(COLORREF cr)
    {
        ::GdiFlush();
        for (int i = 0; i < m_cx * m_cy; ++i)
            m_pBits[i] = ToPixel(cr);
    }
    void SetPixel(int x, int y, COLORREF cr)
    {
        ::GdiFlush();
        m_pBits[y * m_cx + x] = ToPixel(cr);
    }
    // CLR_INVALID outside the canvas.
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        if (x < 0 || y < 0 || x >= m_cx || y >= m_cy)
            return CLR_INVALID;
        const DWORD p = m_pBits[y * m_cx + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Pixels of the colour inside the rectangle (the part on the canvas).
    int Count(const CRect& rc, COLORREF cr) const
    {
        const CRect r = OnCanvas(rc);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += Pixel(x, y) == cr ? 1 : 0;
        return n;
    }
    // Columns of the rectangle holding at least one pixel of the colour.
    int Columns(const CRect& rc, COLORREF cr) const
    {
        const CRect r = OnCanvas(rc);
        int n = 0;
        for (int x = r.left; x < r.right; ++x)
        {
            for (int y = r.top; y < r.bottom; ++y)
            {
                if (Pixel(x, y) == cr)
                {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }
    int Count(COLORREF cr) const { return Count(CRect(0, 0, m_cx, m_cy), cr); }
    std::vector<COLORREF> Snapshot() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                v.push_back(Pixel(x, y));
        return v;
    }

    // Runs f(HBITMAP) with the bitmap taken out of the DC for the call (as saving it wants).
    template <class F> auto WithBitmap(F f) -> decltype(f(HBITMAP()))
    {
        ::GdiFlush();
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        struct Reselect
        {
            HDC hdc;
            HBITMAP hbm;
            ~Reselect() { ::SelectObject(hdc, hbm); }
        } reselect = {m_dc.GetSafeHdc(), m_hBitmap};
        return f(m_hBitmap);
    }

private:
    CRect OnCanvas(const CRect& rc) const
    {
        return CRect(rc.left < 0 ? 0 : rc.left, rc.top < 0 ? 0 : rc.top, rc.right > m_cx ? m_cx : rc.right,
                     rc.bottom > m_cy ? m_cy : rc.bottom);
    }
    static DWORD ToPixel(COLORREF cr) { return (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr); }

    int m_cx, m_cy;
    CDC m_dc;
    HBITMAP m_hBitmap = NULL;
    HBITMAP m_hOld = NULL;
    DWORD* m_pBits = nullptr;
};
