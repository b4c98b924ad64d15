/*
 * Builds a region that covers the pixels of a bitmap that differ from one key colour. The picture
 * is read as 32-bit rows, each row is cut into runs of kept pixels, and the runs become the
 * rectangles of a single region. The caller owns the result; NULL means the bitmap could not be
 * read or the region not made.
 */
#include "BitmapRegion.h"

#include <vector>

HRGN CreateRegionFromBitmap(CWnd* /*pWnd*/, HBITMAP hBitmap, COLORREF crTransparent)
{
    if (hBitmap == NULL)
        return NULL;
    BITMAP bm = {};
    if (!::GetObjectA(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return NULL;
    const int cx = bm.bmWidth;
    const int cy = bm.bmHeight;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;   // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels((size_t)cx * (size_t)cy);
    HDC hDC = ::CreateCompatibleDC(NULL);
    int nLines = ::GetDIBits(hDC, hBitmap, 0, (UINT)cy, pixels.data(), &bi, DIB_RGB_COLORS);
    ::DeleteDC(hDC);
    if (nLines != cy)
        return NULL;
    // A COLORREF holds red in its low byte, the pixels hold blue there, so the two are swapped:
    // 0x0000FF becomes 0xFF0000.
    const DWORD key = ((crTransparent & 0xFF) << 16) | (crTransparent & 0xFF00) | ((crTransparent >> 16) & 0xFF);
    // one rectangle per run of kept pixels, gathered into one region
    std::vector<RECT> rects;
    for (int y = 0; y < cy; y++)
    {
        const DWORD* pRow = &pixels[(size_t)y * (size_t)cx];
        int x = 0;
        while (x < cx)
        {
            while (x < cx && (pRow[x] & 0xFFFFFF) == key)
                x++;
            // In a row of 6 with the key at 0, 1 and 5, the run is x0 = 2 to x = 5, right edge
            // exclusive.
            int x0 = x;
            while (x < cx && (pRow[x] & 0xFFFFFF) != key)
                x++;
            if (x > x0)
                rects.push_back(RECT{x0, y, x, y + 1});
        }
    }
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATA* pData = reinterpret_cast<RGNDATA*>(data.data());
    pData->rdh.dwSize = sizeof(RGNDATAHEADER);
    pData->rdh.iType = RDH_RECTANGLES;
    pData->rdh.nCount = (DWORD)rects.size();
    pData->rdh.nRgnSize = (DWORD)(rects.size() * sizeof(RECT));
    pData->rdh.rcBound = RECT{0, 0, cx, cy};
    if (!rects.empty())
        memcpy(pData->Buffer, rects.data(), rects.size() * sizeof(RECT));
    return ::ExtCreateRegion(NULL, (DWORD)data.size(), pData);
}
