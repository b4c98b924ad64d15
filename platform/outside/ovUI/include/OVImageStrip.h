#pragma once
// COVImageStrip: one image of a bitmap strip, as the flat buttons show it.
#include <afxwin.h>

// Image nIndex (cx by cy pixels) of a strip of images side by side; light grey (192, 192, 192)
// is transparent unless another colour is chosen.
class COVImageStrip
{
public:
    COVImageStrip() {}
    ~COVImageStrip() { Free(); }
    // A bitmap the caller keeps alive; FALSE (and no image) when the image lies outside it.
    BOOL Set(HBITMAP hBitmap, int cx, int cy, int nIndex);
    // The bitmap resource, owned from then on; FALSE when it is missing or too small.
    BOOL Load(UINT nBitmapID, int cx, int cy, int nIndex);
    void Free();
    BOOL IsSet() const { return m_hBitmap != NULL; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // The image centred in the rectangle, moved by nShift pixels right and down.
    void DrawCentred(HDC hDC, const RECT& rc, int nShift) const;
    // The image with its top-left corner at (x, y).
    void DrawAt(HDC hDC, int x, int y) const;
    // The image's shape embossed at (x, y), as a disabled control shows it: every pixel that is
    // not transparent in clrLight one pixel right and down, then in clrShadow in its place.
    void DrawEmbossed(HDC hDC, int x, int y, COLORREF clrLight, COLORREF clrShadow) const;
    void SetTransparentColor(COLORREF clr) { m_clrTransparent = clr; }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }

private:
    COVImageStrip(const COVImageStrip&) = delete;
    COVImageStrip& operator=(const COVImageStrip&) = delete;
    HBITMAP m_hBitmap = NULL;
    BOOL m_bOwn = FALSE;
    int m_cx = 0, m_cy = 0, m_nIndex = 0;
    COLORREF m_clrTransparent = RGB(192, 192, 192);
};
