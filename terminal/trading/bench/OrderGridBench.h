// The order grid of a bench on a hidden parent of cx by 600, and a memory DC of the grid's client
// size that the bench repaints it into; all released when it goes.
#pragma once

#include <afxwin.h>

#include <cstdio>

#include "OvtReportCtrl.h"

class COrderGridBench
{
public:
    COrderGridBench() : m_hBitmap(NULL), m_hOld(NULL) {}
    ~COrderGridBench()
    {
        if (m_hOld != NULL)
            ::SelectObject(dc.GetSafeHdc(), m_hOld);
        if (m_hBitmap != NULL)
            ::DeleteObject(m_hBitmap);
        if (dc.GetSafeHdc() != NULL)
            ::DeleteDC(dc.Detach());
        if (grid.GetSafeHwnd() != NULL)
            grid.DestroyWindow();
        if (parent.GetSafeHwnd() != NULL)
            parent.DestroyWindow();
    }

    // FALSE, and says which, when the parent or the grid cannot be made.
    bool CreateGrid(int cx)
    {
        if (!parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, cx, 600), NULL, 0))
        {
            printf("the window could not be made\n");
            return false;
        }
        if (!grid.CreateGrid(&parent, 6947, CRect(0, 0, cx, 600), 32, 16, 68))
        {
            printf("the grid could not be made\n");
            return false;
        }
        return true;
    }

    // The memory DC with a screen-compatible bitmap of the grid's client size selected.
    void MakeDC()
    {
        grid.GetClientRect(rcClient);
        HDC hScreen = ::GetDC(NULL);
        dc.Attach(::CreateCompatibleDC(hScreen));
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, rcClient.Width(), rcClient.Height());
        ::ReleaseDC(NULL, hScreen);
        m_hOld = ::SelectObject(dc.GetSafeHdc(), m_hBitmap);
    }

    CWnd parent;
    COvtReportCtrl grid;
    CDC dc;
    CRect rcClient;

private:
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};
