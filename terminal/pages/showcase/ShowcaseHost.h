// The main windows of the page, pane and navigation showcases (their application is a
// CShowcaseApp): a top-level window that serves the pane host, keeps its view over its client
// area and ends the program when it closes; CShowcaseHost's view is a page view over a page
// record of its own.
#pragma once

#include <afxwin.h>

#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "ToolMgr.h"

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

// A visible top-level window serving the pane host: it keeps its view over its client area
// (FitView) and ends the program when it closes.
class CShowcasePaneHost : public CWnd, public IPaneHost
{
public:
    // At 40, 40 with the caption and size.
    BOOL CreateHostWindow(LPCTSTR pszCaption, int cx, int cy)
    {
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), pszCaption,
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 40, 40, cx, cy, NULL, NULL) &&
               m_tools.Init(this);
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
    // The view over the new client size.
    virtual void FitView(int cx, int cy)
    {
        if (m_pView != NULL && m_pView->m_hWnd != NULL)
            m_pView->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void PostNcDestroy() override { ::PostQuitMessage(0); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE && LOWORD(lParam) > 0 && HIWORD(lParam) > 0)
            FitView(LOWORD(lParam), HIWORD(lParam));
        return lResult;
    }

    CWnd* m_pView = NULL;
    CToolMgr m_tools;
    BOOL m_bSyncShown = FALSE;
};

// The host of a page: a page view over a page record of its own.
class CShowcaseHost : public CShowcasePaneHost
{
public:
    // A visible top-level window of the size with the caption; the page record's size is its
    // client's.
    BOOL CreateHost(LPCTSTR pszCaption, int cx, int cy)
    {
        if (!CreateHostWindow(pszCaption, cx, cy))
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
        m_pView = &m_view;
        m_view.OnInitView();
        return TRUE;
    }

protected:
    CShowcasePageView m_view;
};
