/*
 * Turns a bitmap into an icon and paints it as the face of a command-bar control. The resource
 * overload of LoadImage loads the bitmap and hands it to the handle overload, which reads the
 * pixels, decides what is transparent, builds a colour bitmap and a mask, and joins them into an
 * icon. The control owns that icon, replaces it only when a new one is complete, and destroys it
 * at the end. Measuring and drawing depend on the stored icon and its size.
 */
#include "ImagePopupControl.h"

#include <XTPCommandBar.h>
#include <XTPPaintManager.h>

#include <vector>

IMPLEMENT_DYNCREATE(CImagePopupControl, CXTPControlPopup)

namespace {

const COLORREF kMaskColour = RGB(192, 192, 192);   // the image manager's

// A top-down 32-bit DIB of cx by cy.
BITMAPINFO TopDown32(int cx, int cy)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes row 0 the top row, so pixel (x, y) lies at y * cx + x. MakeMask
    // counts its flags the same way.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

// The 32-bit pixels of a bitmap (top-down); empty when they cannot be read.
std::vector<DWORD> ReadPixels(HBITMAP hBitmap, int& cx, int& cy, int& nBits)
{
    std::vector<DWORD> pixels;
    BITMAP bm = {};
    if (::GetObject(hBitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return pixels;
    cx = bm.bmWidth;
    cy = bm.bmHeight;
    nBits = bm.bmBitsPixel;
    BITMAPINFO bmi = TopDown32(cx, cy);
    pixels.resize((size_t)cx * (size_t)cy);
    HDC hDC = ::GetDC(NULL);
    const int nLines = ::GetDIBits(hDC, hBitmap, 0, (UINT)cy, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(NULL, hDC);
    // A partial read counts as a failure; the empty vector is what LoadImage tests for.
    if (nLines != cy)
        pixels.clear();
    return pixels;
}

HBITMAP MakeDib(int cx, int cy, const std::vector<DWORD>& pixels)
{
    BITMAPINFO bmi = TopDown32(cx, cy);
    void* pBits = NULL;
    HBITMAP hDib = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hDib != NULL && pBits != NULL)
        memcpy(pBits, pixels.data(), pixels.size() * sizeof(DWORD));
    return hDib;
}

// A monochrome mask: 1 (transparent) where the flag is set; rows padded to 16 bits.
HBITMAP MakeMask(int cx, int cy, const std::vector<BYTE>& clear)
{
    // Rows of a CreateBitmap mask are 16-bit aligned: 20 pixels need two words, so the stride is 4
    // bytes. The leftmost pixel is the highest bit, so pixel 10 is bit 0x20 of byte 1.
    const int nStride = ((cx + 15) / 16) * 2;
    std::vector<BYTE> bits((size_t)nStride * (size_t)cy, 0);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (clear[(size_t)y * (size_t)cx + (size_t)x])
                bits[(size_t)y * (size_t)nStride + (size_t)(x / 8)] |= (BYTE)(0x80 >> (x % 8));
    return ::CreateBitmap(cx, cy, 1, 1, bits.data());
}

} // namespace

CImagePopupControl::~CImagePopupControl()
{
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
}

int CImagePopupControl::LoadImage(int cx, int cy, UINT nIDBitmap)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDBitmap), RT_BITMAP);
    // LR_CREATEDIBSECTION keeps the resource's own colour depth instead of the screen's. The alpha
    // test in the other overload depends on it, since it looks at alpha only in 32-bit bitmaps.
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(hInst, MAKEINTRESOURCEA(nIDBitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (hBitmap == NULL)
        return 0;
    // The other overload does not take the bitmap over, so the handle is deleted here whether or
    // not an icon was made.
    const int nResult = LoadImage(cx, cy, hBitmap);
    ::DeleteObject(hBitmap);
    return nResult;
}

int CImagePopupControl::LoadImage(int cx, int cy, HBITMAP hBitmap)
{
    int cxBmp = 0, cyBmp = 0, nBits = 0;
    std::vector<DWORD> pixels = hBitmap != NULL ? ReadPixels(hBitmap, cxBmp, cyBmp, nBits) : std::vector<DWORD>();
    if (pixels.empty() || cx <= 0 || cy <= 0)
        return 0;
    // Having 32 bits is not enough: at least one pixel must have a nonzero alpha byte. Otherwise
    // the bitmap is treated like one without alpha and the mask colour decides.
    BOOL bAlpha = FALSE;
    if (nBits == 32)
        for (DWORD px : pixels)
            bAlpha = bAlpha || (px >> 24) != 0;
    // The mask: set where the picture is transparent.
    std::vector<BYTE> clear(pixels.size(), 0);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const DWORD rgb = pixels[i] & 0xFFFFFF;
        // A DIB pixel is 0x00RRGGBB and a COLORREF 0x00BBGGRR, so red and blue change places
        // before the comparison. Grey reads the same both ways, but another mask colour would not.
        const BOOL bClear = bAlpha ? (pixels[i] >> 24) == 0
                                   : rgb == (DWORD)RGB(GetBValue(kMaskColour), GetGValue(kMaskColour), GetRValue(kMaskColour));
        if (bClear)
        {
            clear[i] = 1;
            // Black under a set mask bit leaves the background unchanged when the icon is drawn;
            // another colour would be mixed into it. The remaining pixels get full alpha below, so
            // that they stay opaque.
            if (!bAlpha)
                pixels[i] = 0;
        }
        else if (!bAlpha)
            pixels[i] |= 0xFF000000;
    }
    HBITMAP hColour = MakeDib(cxBmp, cyBmp, pixels);
    HBITMAP hMask = MakeMask(cxBmp, cyBmp, clear);
    HICON hIcon = NULL;
    if (hColour != NULL && hMask != NULL)
    {
        // CreateIconIndirect makes its own copies of both bitmaps, so they are deleted below on
        // success and on failure.
        ICONINFO ii = {TRUE, 0, 0, hMask, hColour};
        HICON hFull = ::CreateIconIndirect(&ii);
        if (hFull != NULL)
        {
            // Scaling makes a second icon, and the full-size one is then destroyed. At equal size
            // both names hold the same handle, which must survive; the comparison below sees to
            // that.
            hIcon = (cx == cxBmp && cy == cyBmp) ? hFull : (HICON)::CopyImage(hFull, IMAGE_ICON, cx, cy, 0);
            if (hIcon != hFull)
                ::DestroyIcon(hFull);
        }
    }
    if (hColour != NULL)
        ::DeleteObject(hColour);
    if (hMask != NULL)
        ::DeleteObject(hMask);
    if (hIcon == NULL)
        return 0;
    // The old icon goes only now that the new one exists, so a failed load leaves the control's
    // face and width as they were.
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon;
    m_sizeIcon = CSize(cx, cy);
    // Two pixels of room on each side: an icon 16 wide gives a control width of 20. GetImageSize
    // and the drawing offset of 2 follow the same margin.
    SetWidth(cx + 4);
    return 1;
}

CSize CImagePopupControl::GetImageSize() const
{
    return m_hIcon != NULL ? CSize(m_sizeIcon.cx + 4, m_sizeIcon.cy + 4) : CSize(0, 0);
}

BOOL CImagePopupControl::OnDrawControl(CDC* pDC)
{
    if (m_hIcon == NULL || pDC == NULL)
        return FALSE;
    const CRect rc = GetRect();
    CXTPCommandBar* pBar = GetParent();
    CXTPPaintManager* pPaint = pBar != nullptr ? pBar->GetPaintManager() : XTPPaintManager();
    // Only the checked state gets a frame here. It is drawn before the icon, which would otherwise
    // be covered.
    if (GetChecked())
        pPaint->DrawRectangle(pDC, rc, FALSE, FALSE, GetEnabled(), TRUE, FALSE, xtpBarTypeMenuBar, xtpBarTop);
    // Centred within the control: a height of 22 and an icon of 16 put the icon 3 pixels below the
    // top.
    const int y = rc.top + (rc.Height() - m_sizeIcon.cy) / 2;
    if (GetEnabled())
        ::DrawIconEx(pDC->GetSafeHdc(), rc.left + 2, y, m_hIcon, m_sizeIcon.cx, m_sizeIcon.cy, 0, NULL, DI_NORMAL);
    else
        ::DrawState(pDC->GetSafeHdc(), NULL, NULL, (LPARAM)m_hIcon, 0, rc.left + 2, y, m_sizeIcon.cx, m_sizeIcon.cy,
                    DST_ICON | DSS_DISABLED);
    return TRUE;
}
