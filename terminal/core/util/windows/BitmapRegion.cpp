/*
 * Builds a window region from a bitmap by leaving out the pixels of one colour. GetBitmapRuns
 * reads the pixels and lists each horizontal run to keep as a rectangle one row high, and
 * CreateRegionFromBitmap packs these into region data for Windows. A bitmap wholly in the
 * transparent colour is a success with no runs. The caller owns the returned region.
 */
#include "BitmapRegion.h"

#include <new>
#include <vector>

BOOL GetBitmapRuns(HBITMAP hBitmap, COLORREF crTransparent, std::vector<RECT>& runs)
{
    runs.clear();
    if (hBitmap == NULL)
        return FALSE;
    BITMAP bm = {};
    if (!::GetObjectA(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return FALSE;
    const int cx = bm.bmWidth;
    const int cy = bm.bmHeight;
    // 32-bit pixels of the whole bitmap must fit one buffer
    if ((unsigned long long)cx * (unsigned long long)cy > (0x7FFFFFFFull / 4))
        return FALSE;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;   // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    try
    {
        std::vector<DWORD> pixels((size_t)cx * (size_t)cy);
        HDC hDC = ::CreateCompatibleDC(NULL);
        if (hDC == NULL)
            return FALSE;
        // GetDIBits needs a bitmap that is not selected into a device context at the time.
        const int nLines = ::GetDIBits(hDC, hBitmap, 0, (UINT)cy, pixels.data(), &bi, DIB_RGB_COLORS);
        ::DeleteDC(hDC);
        if (nLines != cy)
            return FALSE;
        // COLORREF keeps red in the low byte, the pixels keep blue there, so the two are swapped:
        // RGB(255,0,128) is 0x8000FF and becomes 0xFF0080.
        const DWORD key = ((crTransparent & 0xFF) << 16) | (crTransparent & 0xFF00) | ((crTransparent >> 16) & 0xFF);
        // one rectangle per run of kept pixels within a row
        for (int y = 0; y < cy; y++)
        {
            const DWORD* pRow = &pixels[(size_t)y * (size_t)cx];
            int x = 0;
            // With K for the key colour, a row "K..K." gives the runs 1 to 3 and 4 to 5, right
            // edge excluded. A row ending in key pixels leaves x equal to x0, and no empty
            // rectangle is added.
            while (x < cx)
            {
                while (x < cx && (pRow[x] & 0xFFFFFF) == key)
                    x++;
                const int x0 = x;
                while (x < cx && (pRow[x] & 0xFFFFFF) != key)
                    x++;
                if (x > x0)
                    runs.push_back(RECT{x0, y, x, y + 1});
            }
        }
    }
    catch (const std::bad_alloc&)
    {
        runs.clear();
        return FALSE;
    }
    return TRUE;
}

HRGN CreateRegionFromBitmap(CWnd* /*pWnd*/, HBITMAP hBitmap, COLORREF crTransparent)
{
    std::vector<RECT> rects;
    if (!GetBitmapRuns(hBitmap, crTransparent, rects))
        return NULL;
    // the region data must stay within a DWORD
    if (rects.size() > (0xFFFFFFFFull - sizeof(RGNDATAHEADER)) / sizeof(RECT))
        return NULL;
    try
    {
        BITMAP bm = {};
        ::GetObjectA(hBitmap, sizeof(bm), &bm);
        std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
        RGNDATA* pData = reinterpret_cast<RGNDATA*>(data.data());
        pData->rdh.dwSize = sizeof(RGNDATAHEADER);
        pData->rdh.iType = RDH_RECTANGLES;
        pData->rdh.nCount = (DWORD)rects.size();
        pData->rdh.nRgnSize = (DWORD)(rects.size() * sizeof(RECT));
        pData->rdh.rcBound = RECT{0, 0, bm.bmWidth, bm.bmHeight};
        if (!rects.empty())
            memcpy(pData->Buffer, rects.data(), rects.size() * sizeof(RECT));
        return ::ExtCreateRegion(NULL, (DWORD)data.size(), pData);
    }
    catch (const std::bad_alloc&)
    {
        return NULL;
    }
}
