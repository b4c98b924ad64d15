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

namespace {
// The frame manager's colour-scheme lookup, which this program has no frame manager to set.
CMainFrame* g_pFrame = NULL;
CColorSet* ShowcaseScheme(CWnd*)
{
    return g_pFrame != NULL ? g_pFrame->GetColorSet() : NULL;
}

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
        g_pFrame = pFrame;
        SetFrameColorSetLookup(ShowcaseScheme);
        pFrame->SetWindowText("ovkTALOR");
        pFrame->MoveWindow(40, 30, 1000, 680);
        pFrame->ShowWindow(SW_SHOW);
        // Four cells, as a layout gives them to a new page.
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
        pDoc->SetModifiedLevel(1, TRUE, FALSE);
        pFrame->SetSymbolEntryText("2330");
        pFrame->UpdateWindow();
        return TRUE;
    }
};

CPageFrameShowcaseApp theApp;
}
