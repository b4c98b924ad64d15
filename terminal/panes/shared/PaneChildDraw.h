// Drawing a pane's child window into the pane's output DC at the child's place (print and copy).
#pragma once

#include <afxwin.h>

// Runs draw with the DC's origin moved to the visible child's top left within the pane; nothing
// for a missing or hidden child.
template <class TDraw>
void DrawChildAtItsPlace(CDC* pDC, CWnd* pPane, HWND hChild, TDraw draw)
{
    if (hChild == NULL || !::IsWindowVisible(hChild))
        return;
    CRect rcPane, rc;
    pPane->GetWindowRect(&rcPane);
    ::GetWindowRect(hChild, &rc);
    const int nSaved = pDC->SaveDC();
    pDC->SetViewportOrg(pDC->GetViewportOrg() + CPoint(rc.left - rcPane.left, rc.top - rcPane.top));
    draw();
    pDC->RestoreDC(nSaved);
}
