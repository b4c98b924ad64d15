#pragma once
// CBackBuffer: an off-screen surface (a memory DC compatible with the screen holding a bitmap)
// that only grows. A window class paints into one shared static buffer and copies the finished
// picture to the screen with one BitBlt.
#include <afxwin.h>

class CBackBuffer
{
public:
    CBackBuffer();
    virtual ~CBackBuffer();

    // The memory DC holding a bitmap of at least cx by cy pixels (exactly cx by cy with
    // bForce); null when the DC or the bitmap cannot be made. The bitmap's content after a
    // growth is undefined: callers paint all they copy.
    CDC* GetDC(int cx, int cy, BOOL bForce);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // The bitmap now selected into the DC; null before the first successful GetDC.
    CBitmap* GetBitmap() const { return m_pBitmap; }

private:
    CBackBuffer(const CBackBuffer&) = delete;
    CBackBuffer& operator=(const CBackBuffer&) = delete;

    void ReleaseBitmap();

    int m_nWidth;
    int m_nHeight;
    CDC* m_pMemDC;
    CBitmap* m_pBitmap;
    HBITMAP m_hPrevBitmap;
};
