#pragma once
// A memory bitmap to draw on in GDI tests: the usual memory-DC pattern (a DC compatible with
// the screen and a compatible bitmap selected into it), filled with a background colour.
#include "afxgdi.h"
#include <gtest/gtest.h>

// Colours the drawing tests paint with and look for.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kMagenta = RGB(255, 0, 255);

class GdiSurface
{
public:
    GdiSurface(int cx, int cy, COLORREF background = RGB(255, 255, 255))
        : m_cx(cx), m_cy(cy), m_hOldBitmap(NULL)
    {
        m_screen.Attach(::GetDC(NULL));
        m_dc.CreateCompatibleDC(&m_screen);
        m_bitmap.CreateCompatibleBitmap(&m_screen, cx, cy);
        // Keep the handle, not the wrapper: temporary wrappers go away with the temp maps.
        m_hOldBitmap = m_dc.SelectObject(&m_bitmap)->m_hObject;
        Clear(background);
    }
    ~GdiSurface()
    {
        m_dc.SelectObject(m_hOldBitmap);
        ::ReleaseDC(NULL, m_screen.Detach());
    }
    GdiSurface(const GdiSurface&) = delete;
    GdiSurface& operator=(const GdiSurface&) = delete;

    CDC& DC() { return m_dc; }
    CBitmap& Bitmap() { return m_bitmap; }
    CDC& Screen() { return m_screen; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

    void Clear(COLORREF color)
    {
        HBRUSH hBrush = ::CreateSolidBrush(color);
        RECT all = {0, 0, m_cx, m_cy};
        ::FillRect(m_dc.m_hDC, &all, hBrush);
        ::DeleteObject(hBrush);
    }

    // In logical coordinates of the DC (device pixels while the mapping is MM_TEXT).
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc.m_hDC, x, y); }

    // Number of pixels of the colour inside the rectangle (the whole surface by default).
    int Count(COLORREF color) const { return Count(color, CRect(0, 0, m_cx, m_cy)); }
    int Count(COLORREF color, const CRect& area) const
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (Pixel(x, y) == color)
                    ++n;
        return n;
    }
    // Number of pixels that differ from the colour.
    int CountOther(COLORREF color, const CRect& area) const
    {
        return area.Width() * area.Height() - Count(color, area);
    }

private:
    int m_cx;
    int m_cy;
    CDC m_screen;
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap;
};
