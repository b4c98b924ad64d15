// What the page showcases share: a colour scheme for the frame lookup, a page view over a page
// record of its own, and a top-level window that serves the pane host, keeps the page view over
// its client area and ends the program when it closes.
#pragma once

#include <afxwin.h>
#include <ole2.h>

#include "AppFolders.h"
#include "AppGlobals.h"

#include "ColorSet.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "ToolMgr.h"

inline CColorSet& ShowcaseColors()
{
    static CColorSet s_scheme;
    return s_scheme;
}

inline CColorSet* ShowcaseScheme(CWnd*)
{
    return &ShowcaseColors();
}

// The program's start: pane-mode names, OLE (the colour presets are read through MSXML) and
// the default colour scheme for every frame lookup. EndShowcase undoes OLE.
inline void StartShowcase()
{
    LoadPaneModeNames();
    ::OleInitialize(NULL);
    CAppFolders::LoadDefaultColorSet(&ShowcaseColors());
    ShowcaseColors().SelectPreset(0);
    SetFrameColorSetLookup(ShowcaseScheme);
}

inline void EndShowcase()
{
    SetFrameColorSetLookup(NULL);
    ::OleUninitialize();
}

class CShowcasePageView : public CPageViewWnd
{
public:
    CPageRecord m_page;
    CPageRecord* GetPageRecord() const override { return const_cast<CPageRecord*>(&m_page); }
    void SetModifiedLevel(int) override {}

protected:
    BOOL IsPageLink() const override { return TRUE; }
    void PostNcDestroy() override {}
};

class CShowcaseHost : public CWnd, public IPaneHost
{
public:
    // A visible top-level window of the size with the caption; the page record's size is its
    // client's.
    BOOL CreateHost(LPCTSTR pszCaption, int cx, int cy)
    {
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), pszCaption,
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 40, 40, cx, cy, NULL, NULL))
            return FALSE;
        CRect client;
        GetClientRect(&client);
        m_view.m_page.m_cx = client.Width();
        m_view.m_page.m_cy = client.Height();
        return TRUE;
    }
    // The page view over the client, once the page record holds its cells.
    BOOL ShowPage()
    {
        CRect client;
        GetClientRect(&client);
        if (!m_view.Create(NULL, "", WS_CHILD | WS_VISIBLE, client, this, 1))
            return FALSE;
        m_view.OnInitView();
        return TRUE;
    }

    BOOL IsSyncShown() const override { return m_bSyncShown; }
    void SetSyncShown(BOOL) override {}
    BOOL IsFullScreenNoBar() const override { return FALSE; }
    void HideInspectBar(int) override {}
    void UpdateControlBars(int, CSymbolListRef*) override {}
    void RouteSymbol(LPCTSTR, int) override {}
    void OpenSystemPage(LPCTSTR, int, int) override {}
    CToolMgr* GetToolMgr() override { return &m_tools; }
    void SetSymbolContextText(LPCTSTR) override {}

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE && m_view.m_hWnd != NULL && LOWORD(lParam) > 0 && HIWORD(lParam) > 0)
            m_view.SetWindowPos(NULL, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        return lResult;
    }

    CShowcasePageView m_view;
    CToolMgr m_tools;
    BOOL m_bSyncShown = FALSE;
};
