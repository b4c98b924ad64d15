// A main frame in full-screen mode 1: no caption, menu bar or status bar, a page of four cells
// over the whole screen and the full-screen toolbar. "2" shows mode 2 (no toolbar), "0" the
// normal frame. For screenshots (tools/screenshot.sh <out.png> ovkfullscreen_showcase.exe);
// not a test.
#include <afxwin.h>

#include "AppGlobals.h"
#include "ColorSet.h"
#include "MainFrame.h"
#include "PageArea.h"
#include "ovDoc.h"
#include "resource.h"

namespace {
CMainFrame* g_pFrame = NULL;
CColorSet* ShowcaseScheme(CWnd*)
{
    return g_pFrame != NULL ? g_pFrame->GetColorSet() : NULL;
}

class CFullScreenShowcaseApp : public CWinApp
{
public:
    CFullScreenShowcaseApp() : CWinApp("ovkfullscreen_showcase") {}
    BOOL InitInstance() override
    {
        LoadPaneModeNames();
        ::OleInitialize(NULL);
        CMainFrame* pFrame = new CMainFrame(1, NULL);
        if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL))
            return FALSE;
        m_pMainWnd = pFrame;
        g_pFrame = pFrame;
        SetFrameColorSetLookup(ShowcaseScheme);
        pFrame->SetWindowText("ovkTALOR");
        for (int nID = 0; nID < WORKWND_PAGES; nID++)
            pFrame->OpenDefaultInWorkWindow(nID);
        pFrame->OpenDefaultInWorkWindow(WORKWND_TRADE);
        pFrame->ActivateChildFrame(0, FALSE, FALSE);
        pFrame->GetCommandBars()->ShowCommandBar(pFrame->GetToolBar(0), TRUE);
        // Over the whole screen: Wine without a window manager does not resize a maximised
        // window on the display.
        pFrame->MoveWindow(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        pFrame->ShowWindow(SW_SHOW);
        CArea& area = CovDoc::GetNewPageTemplate();
        area.m_cx = area.m_cy = 1000;
        area.m_nCount = 4;
        const RECT cells[4] = {{1, 1, 499, 499}, {501, 1, 999, 499}, {1, 501, 499, 999}, {501, 501, 999, 999}};
        for (int i = 0; i < 4; i++)
            area.m_rcCell[i] = cells[i];
        CovDoc* pDoc = pFrame->OpenInChild(NULL, 0, 0);
        ClearArea(area);
        if (pDoc == NULL)
            return FALSE;
        CString strMode = m_lpCmdLine;
        strMode.Trim();
        if (strMode == "2")
            pFrame->PostMessage(WM_COMMAND, 6251, 0);
        else if (strMode != "0")
            pFrame->PostMessage(WM_COMMAND, 6207, 0);
        pFrame->UpdateWindow();
        return TRUE;
    }
};

CFullScreenShowcaseApp theApp;
}
