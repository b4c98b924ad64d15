#pragma once
// CFrameShowcaseApp: the application of the main-frame showcases. It starts as the program does
// (the pane modes' names, OLE for the colour presets), makes a main frame as the frame manager
// would, answers the frame's colour scheme to every frame lookup when asked, and opens a new page
// of four cells, as a layout gives them. The frame deletes itself when it closes.
#include <afxwin.h>

#include "ColorSet.h"
#include "MainFrame.h"
#include "PageArea.h"
#include "ShowcaseApp.h"
#include "ovDoc.h"
#include "resource.h"

class CFrameShowcaseApp : public CShowcaseApp
{
public:
    explicit CFrameShowcaseApp(LPCSTR pszName) : CShowcaseApp(pszName, START_OLE | START_MODE_NAMES) {}

protected:
    // A main frame of work window 1, the program's main window, with the caption; null when it
    // was not made.
    CMainFrame* CreateMainFrame(LPCTSTR pszCaption = "ovkTALOR")
    {
        CMainFrame* pFrame = new CMainFrame(1, NULL);
        if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL))
            return NULL;
        m_pMainWnd = pFrame;
        pFrame->SetWindowText(pszCaption);
        return pFrame;
    }
    // That frame shown at (40, 30), 1000 by 680; null when it was not made.
    CMainFrame* CreateShownFrame()
    {
        CMainFrame* pFrame = CreateMainFrame();
        if (pFrame == NULL)
            return NULL;
        pFrame->MoveWindow(40, 30, 1000, 680);
        pFrame->ShowWindow(SW_SHOW);
        return pFrame;
    }
    // That frame with its lookup set and the new page of four cells; null when either was not made.
    CMainFrame* CreateFourCellFrame()
    {
        CMainFrame* pFrame = CreateShownFrame();
        if (pFrame == NULL || OpenFourCellPage(pFrame) == NULL)
            return NULL;
        return pFrame;
    }
    // The frame's colour scheme answered to every frame lookup.
    static void UseFrameScheme(CMainFrame* pFrame)
    {
        Frame() = pFrame;
        SetFrameColorSetLookup(LookUpFrameScheme);
    }
    // The frame's lookup set; the new page of four cells in work window 0, or null.
    static CovDoc* OpenFourCellPage(CMainFrame* pFrame)
    {
        UseFrameScheme(pFrame);
        CArea& area = CovDoc::GetNewPageTemplate();
        area.m_cx = area.m_cy = 1000;
        area.m_nCount = 4;
        const RECT cells[4] = {{1, 1, 499, 499}, {501, 1, 999, 499}, {1, 501, 499, 999}, {501, 501, 999, 999}};
        for (int i = 0; i < 4; i++)
            area.m_rcCell[i] = cells[i];
        CovDoc* pDoc = pFrame->OpenInChild(NULL, 0, 0);
        ClearArea(area);
        return pDoc;
    }

public:
    // The frame of UseFrameScheme.
    static CMainFrame*& Frame()
    {
        static CMainFrame* s_pFrame = NULL;
        return s_pFrame;
    }

private:
    static CColorSet* LookUpFrameScheme(CWnd*) { return Frame() != NULL ? Frame()->GetColorSet() : NULL; }
};
