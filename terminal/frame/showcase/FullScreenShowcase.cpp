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

#include "ShowcaseFrame.h"

namespace {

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
        CovDoc* pDoc = OpenFourCellPage(pFrame);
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
