// What the quote detail's and the order book's tests share: a colour scheme with a distinct
// colour per entry, a 32-bit DIB to draw a window into, and quote headers edited in the
// scripted feed.
#pragma once

#include "ColorSet.h"
#include "TickTestPane.h"

#include <cstring>
#include <functional>

inline COLORREF SceneColor(int n)
{
    return RGB(n & 0xFF, n / 256 + 1, 7);
}

inline CColorSet& SceneColors()
{
    static CColorSet s_colors;
    return s_colors;
}

inline CColorSet* LookUpSceneColors(CWnd*)
{
    return &SceneColors();
}

// Installs the scheme as the frame's colour set while it lives.
class CSceneScheme
{
public:
    CSceneScheme()
    {
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            SceneColors().m_colors[n] = SceneColor(n);
        SetFrameColorSetLookup(LookUpSceneColors);
    }
    ~CSceneScheme() { SetFrameColorSetLookup(NULL); }
};

// A top-down 32-bit DIB section selected into a memory DC.
class CDibCanvas
{
public:
    CDibCanvas(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        m_hBitmap = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), NULL, 0);
        dc.Attach(::CreateCompatibleDC(NULL));
        m_hOld = ::SelectObject(dc.m_hDC, m_hBitmap);
    }
    ~CDibCanvas()
    {
        ::SelectObject(dc.m_hDC, m_hOld);
        ::DeleteDC(dc.Detach());
        ::DeleteObject(m_hBitmap);
    }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        if (x < 0 || y < 0 || x >= m_cx || y >= m_cy)
            return CLR_INVALID;
        const DWORD v = m_pBits[y * m_cx + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int Count(const CRect& rc, COLORREF cr) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += At(x, y) == cr;
        return n;
    }
    CDC dc;

private:
    int m_cx, m_cy;
    HBITMAP m_hBitmap = NULL;
    HGDIOBJ m_hOld = NULL;
    DWORD* m_pBits = nullptr;
};

// Edits a symbol's type-2 quote header in the feed.
inline void EditHeader2(CScriptedStockFeed& feed, const char* id, const std::function<void(RTHeader2&)>& edit)
{
    std::vector<BYTE>& q = feed.quotes[id];
    RTHeader2 h;
    memcpy(&h, q.data(), sizeof(h));
    edit(h);
    memcpy(q.data(), &h, sizeof(h));
}

// A symbol with a quote header of another type (its record zeroed but for what edit sets).
template <class H>
void AddHeaderSymbol(CScriptedStockFeed& feed, const char* id, int nType, int nHeaderType,
                     const std::function<void(H&)>& edit)
{
    CScriptedStockFeed::Symbol& s = feed.symbols[id];
    s.nSymbolType = nType;
    s.nHeaderType = nHeaderType;
    s.nHeaderSize = (int)sizeof(H);
    H h;
    memset(&h, 0, sizeof(h));
    edit(h);
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    feed.quotes[id] = std::vector<BYTE>(p, p + sizeof(h));
    feed.AddList(id, 1, 1, sizeof(ScriptedTradeTick));
}
