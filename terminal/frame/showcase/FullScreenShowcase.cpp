// A main frame in full-screen mode 1: no caption, menu bar or status bar, a page of four cells
// over the whole screen and the full-screen toolbar. "2" shows mode 2 (no toolbar), "0" the
// normal frame. For screenshots (tools/screenshot.sh <out.png> ovkfullscreen_showcase.exe);
// not a test.
#include <afxwin.h>

#include "ShowcaseFrame.h"

namespace {

class CFullScreenShowcaseApp : public CFrameShowcaseApp
{
public:
    CFullScreenShowcaseApp() : CFrameShowcaseApp("ovkfullscreen_showcase") {}

protected:
    CWnd* CreateShowcase() override
    {
        CMainFrame* pFrame = CreateMainFrame();
        if (pFrame == NULL)
            return NULL;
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
            return NULL;
        CString strMode = m_lpCmdLine;
        strMode.Trim();
        if (strMode == "2")
            pFrame->PostMessage(WM_COMMAND, 6251, 0);
        else if (strMode != "0")
            pFrame->PostMessage(WM_COMMAND, 6207, 0);
        pFrame->UpdateWindow();
        return pFrame;
    }
};

CFullScreenShowcaseApp theApp;
}
