// Shows the print preview of a page of four cells on the PostScript test printer (toolbar
// 8436, the page at 50 %), for screenshots. With "print" the page's print dialog is shown
// instead, with "picture" the picture file dialog.
#include <afxwin.h>

#include <string.h>

#include "ShowcaseFrame.h"
#include "TestPrinter.h"
#include "ovViewPrint.h"

namespace {

class CPreviewShowcaseApp : public CFrameShowcaseApp
{
public:
    CPreviewShowcaseApp() : CFrameShowcaseApp("ovkpreview_showcase") {}

protected:
    BOOL Prepare() override
    {
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        return AddTestPrinter(std::string(szTemp) + "ovkpreview.ps");
    }
    CWnd* CreateShowcase() override
    {
        CMainFrame* pFrame = CreateMainFrame();
        if (pFrame == NULL)
            return NULL;
        pFrame->MoveWindow(40, 30, 1000, 700);
        pFrame->ShowWindow(SW_SHOW);
        if (OpenFourCellPage(pFrame) == NULL)
            return NULL;
        pFrame->UpdateWindow();
        // The dialogs are modal: they come up from the message loop.
        if (m_lpCmdLine != NULL && strstr(m_lpCmdLine, "print") != NULL)
            pFrame->PostMessage(WM_COMMAND, ID_PRINT_PAGE, 0);
        else if (m_lpCmdLine != NULL && strstr(m_lpCmdLine, "picture") != NULL)
            pFrame->PostMessage(WM_COMMAND, ID_PRINT_TO_IMAGE, 0);
        else
            pFrame->SendMessage(WM_COMMAND, ID_PRINT_PREVIEW, 0);
        return pFrame;
    }
    void Finish() override { RemoveTestPrinter(); }
};

CPreviewShowcaseApp theApp;
}
