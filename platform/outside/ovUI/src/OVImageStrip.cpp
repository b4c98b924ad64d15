// COVImageStrip: an image of a bitmap strip, drawn with its transparent colour left out.
#include "OVImageStrip.h"

#include <afxwin.h>

BOOL COVImageStrip::Set(HBITMAP hBitmap, int cx, int cy, int nIndex)
{
    Free();
    BITMAP bm = {};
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
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION);
    if (hBitmap == NULL)
        hBitmap = (HBITMAP)::LoadImageA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(nBitmapID), IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION);
    if (!Set(hBitmap, cx, cy, nIndex)) {
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        return FALSE;
    }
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
