// Shows the print preview of a page of four cells on the PostScript test printer (toolbar
// 8436, the page at 50 %), for screenshots.
#include <afxwin.h>

#include "AppGlobals.h"
#include "MainFrame.h"
#include "ovViewPrint.h"
#include "resource.h"

#include "ShowcaseFrame.h"
#include "TestPrinter.h"

namespace {

class CPreviewShowcaseApp : public CWinApp
{
public:
    CPreviewShowcaseApp() : CWinApp("ovkpreview_showcase") {}
    BOOL InitInstance() override
    {
        LoadPaneModeNames();
        ::OleInitialize(NULL);
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        if (!AddTestPrinter(std::string(szTemp) + "ovkpreview.ps"))
            return FALSE;
        CMainFrame* pFrame = new CMainFrame(1, NULL);
        if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->SetWindowText("ovkTALOR");
        pFrame->MoveWindow(40, 30, 1000, 700);
        pFrame->ShowWindow(SW_SHOW);
        if (OpenFourCellPage(pFrame) == NULL)
            return FALSE;
        pFrame->UpdateWindow();
        pFrame->SendMessage(WM_COMMAND, ID_PRINT_PREVIEW, 0);
        return TRUE;
    }
    int ExitInstance() override
    {
        RemoveTestPrinter();
        return CWinApp::ExitInstance();
    }
};

CPreviewShowcaseApp theApp;
}
