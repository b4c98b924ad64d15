// A parent window that records what its children send, and a 32-bit DIB to draw into.
#pragma once
#include <afxwin.h>

#include <vector>

struct CSentMessage
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
};

class CRecordingParent : public CWnd
{
public:
    BOOL Create()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 400), NULL, 0);
    }
    std::vector<CSentMessage> m_sent;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VSCROLL || message == WM_HSCROLL || message == WM_COMMAND)
        {
            m_sent.push_back({message, wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CTestDib
{
public:
    CTestDib(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&m_pBits, NULL, 0);
        m_hDC = ::CreateCompatibleDC(NULL);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    ~CTestDib()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteDC(m_hDC);
        ::DeleteObject(m_hBitmap);
    }
    HDC GetDC() const { return m_hDC; }
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        const DWORD v = m_pBits[y * m_cx + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

private:
    int m_cx, m_cy;
    HBITMAP m_hBitmap;
    DWORD* m_pBits = nullptr;
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
