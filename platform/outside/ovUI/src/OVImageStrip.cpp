// COVImageStrip: an image of a bitmap strip, drawn with its transparent colour left out.
#include "OVImageStrip.h"

#include <afxwin.h>

BOOL COVImageStrip::Set(HBITMAP hBitmap, int cx, int cy, int nIndex)
{
    // Freed before the checks, so a refused call leaves the strip empty instead of keeping the
    // former image.
    Free();
    BITMAP bm = {};
    // The cell must lie inside the bitmap: index 2 with cx 16 needs (2 + 1) * 16 = 48 pixels of
    // width.
    if (hBitmap == NULL || cx <= 0 || cy <= 0 || nIndex < 0 || ::GetObject(hBitmap, sizeof(bm), &bm) == 0 ||
        (long long)(nIndex + 1) * cx > bm.bmWidth || cy > bm.bmHeight)
        return FALSE;
    m_hBitmap = hBitmap;
    m_cx = cx;
    m_cy = cy;
    m_nIndex = nIndex;
    return TRUE;
}

BOOL COVImageStrip::Load(UINT nBitmapID, int cx, int cy, int nIndex)
{
    // Looks in MFC's resource module first, then in the program's own executable.
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION);
    if (hBitmap == NULL)
        hBitmap = (HBITMAP)::LoadImageA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(nBitmapID), IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION);
    // Set refuses a null handle too. A bitmap it refuses still belongs to this function, which
    // deletes it.
    if (!Set(hBitmap, cx, cy, nIndex)) {
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        return FALSE;
    }
    // Set leaves m_bOwn FALSE, which marks a borrowed bitmap; from here on Free deletes this one.
    m_bOwn = TRUE;
    return TRUE;
}

void COVImageStrip::Free()
{
    if (m_bOwn && m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = NULL;
    m_bOwn = FALSE;
}

void COVImageStrip::DrawCentred(HDC hDC, const RECT& rc, int nShift) const
{
    // A cell 16 wide in a rectangle from 10 to 50 starts at 10 + (40 - 16) / 2 = 22, plus the
    // shift.
    DrawAt(hDC, rc.left + (rc.right - rc.left - m_cx) / 2 + nShift, rc.top + (rc.bottom - rc.top - m_cy) / 2 + nShift);
}

void COVImageStrip::DrawAt(HDC hDC, int x, int y) const
{
    if (m_hBitmap == NULL)
        return;
    HDC hMem = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOld = ::SelectObject(hMem, m_hBitmap);
    ::TransparentBlt(hDC, x, y, m_cx, m_cy, hMem, m_nIndex * m_cx, 0, m_cx, m_cy, m_clrTransparent);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
}

void COVImageStrip::DrawEmbossed(HDC hDC, int x, int y, COLORREF clrLight, COLORREF clrShadow) const
{
    if (m_hBitmap == NULL)
        return;
    // the cell's pixels read through a 32-bit DIB, whatever the bitmap's own format
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = m_cx;
    // A negative height makes the DIB top-down, so row 0 of the pixels is the top of the cell. At
    // 32 bits a row has no padding, so row * m_cx + col finds a pixel.
    bmi.bmiHeader.biHeight = -m_cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pvBits = NULL;
    HBITMAP hDib = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pvBits, NULL, 0);
    if (hDib == NULL || pvBits == NULL)
        return;
    HDC hCell = ::CreateCompatibleDC(hDC);
    HDC hSrc = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOldCell = ::SelectObject(hCell, hDib);
    HGDIOBJ hOldSrc = ::SelectObject(hSrc, m_hBitmap);
    ::BitBlt(hCell, 0, 0, m_cx, m_cy, hSrc, m_nIndex * m_cx, 0, SRCCOPY);
    ::GdiFlush();
    // Read after GdiFlush, since GDI may batch the BitBlt and the memory could still hold old
    // pixels.
    const DWORD* pBits = static_cast<const DWORD*>(pvBits);
    // A COLORREF has red in its low byte, a 32-bit DIB pixel has blue there, so the key is
    // rebuilt: RGB(255, 0, 128) gives 0xFF0080.
    const DWORD dwKey = (GetRValue(m_clrTransparent) << 16) | (GetGValue(m_clrTransparent) << 8) | GetBValue(m_clrTransparent);
    // The light copy goes first, one pixel right and down; the shadow copy then covers it where
    // they overlap.
    for (int nPass = 0; nPass < 2; ++nPass) {
        const int nOffset = nPass == 0 ? 1 : 0;
        const COLORREF clr = nPass == 0 ? clrLight : clrShadow;
        for (int row = 0; row < m_cy; ++row)
            for (int col = 0; col < m_cx; ++col)
                if ((pBits[row * m_cx + col] & 0xFFFFFF) != dwKey)
                    ::SetPixelV(hDC, x + col + nOffset, y + row + nOffset, clr);
    }
    ::SelectObject(hSrc, hOldSrc);
    ::SelectObject(hCell, hOldCell);
    ::DeleteDC(hSrc);
    ::DeleteDC(hCell);
    ::DeleteObject(hDib);
}
