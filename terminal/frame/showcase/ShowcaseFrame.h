#pragma once
// What the frame showcases share: the colour-scheme lookup the frame manager would set, and
// a new page of four cells, as a layout gives them.
#include <afxwin.h>

#include "ColorSet.h"
#include "MainFrame.h"
#include "PageArea.h"
#include "ovDoc.h"

inline CMainFrame*& ShowcaseFrame()
{
    static CMainFrame* s_pFrame = NULL;
    return s_pFrame;
}

inline CColorSet* ShowcaseFrameScheme(CWnd*)
{
    return ShowcaseFrame() != NULL ? ShowcaseFrame()->GetColorSet() : NULL;
}

// Makes the frame the lookup's; the new page of four cells in work window 0, or null.
inline CovDoc* OpenFourCellPage(CMainFrame* pFrame)
{
    ShowcaseFrame() = pFrame;
    SetFrameColorSetLookup(ShowcaseFrameScheme);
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
