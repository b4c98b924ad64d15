// Shows a main frame with a new page of four cells changed by the user ("*" in the title),
// for screenshots.
#include <afxwin.h>

#include <memory>

#include "AppGlobals.h"
#include "ColorSet.h"
#include "MainFrame.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "ovDoc.h"
#include "resource.h"

#include "ShowcaseFrame.h"

namespace {

class CPageFrameShowcaseApp : public CWinApp
{
public:
    CPageFrameShowcaseApp() : CWinApp("ovkpageframe_showcase") {}
    BOOL InitInstance() override
    {
        // What the start-up does first: the pane modes' names, and COM for the colour presets (MSXML).
        LoadPaneModeNames();
        ::OleInitialize(NULL);
        CMainFrame* pFrame = new CMainFrame(1, NULL);
        if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->SetWindowText("ovkTALOR");
        pFrame->MoveWindow(40, 30, 1000, 680);
        pFrame->ShowWindow(SW_SHOW);
        CovDoc* pDoc = OpenFourCellPage(pFrame);
        if (pDoc == NULL)
            return FALSE;
        pDoc->SetModifiedLevel(1, TRUE, FALSE);
        pFrame->SetSymbolEntryText("2330");
        pFrame->UpdateWindow();
        return TRUE;
    }
};

CPageFrameShowcaseApp theApp;
}
