/*
 * Draws the news window with a one-pixel frame on screen and in print. Draw composes the
 * background and frame in a memory DC where it can and copies the clip area to the screen, while
 * PlaceChildren shrinks the grid so that the frame stays uncovered.
 */
#include "TickNewsHKModuleWnd.h"

#include "ColorSet.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTickNewsHKModuleWnd, CTickNewsWnd)

BEGIN_MESSAGE_MAP(CTickNewsHKModuleWnd, CTickNewsWnd)
    ON_MESSAGE(WM_OVK_TOOLDATACHANGED, OnToolDataChanged)
END_MESSAGE_MAP()

namespace {
const int kColorBG = 20;
const int kColorBorder = 70; // "Chart_Border"
const int kWiden = 16;
} // namespace

CTickNewsHKModuleWnd::CTickNewsHKModuleWnd()
{
}

CTickNewsHKModuleWnd::~CTickNewsHKModuleWnd()
{
}

void CTickNewsHKModuleWnd::Draw(CDC* pDC)
{
    if (pDC == NULL || GetTickModeData() == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcClip;
    if (pDC->GetClipBox(&rcClip) == NULLREGION || rcClip.IsRectEmpty())
        rcClip = rcClient;
    pDC->FillSolidRect(rcClip, GetColor(kColorBG));
    CDC* pMem = GetMemDC(rcClient.Width(), rcClient.Height(), FALSE);
    // Without a memory DC the same drawing goes straight to pDC and the final BitBlt is skipped.
    CDC* pTarget = pMem != NULL ? pMem : pDC;
    CRect rcWide(rcClip);
    rcWide.right += kWiden;
    pTarget->FillSolidRect(rcWide, GetColor(kColorBG));
    const COLORREF crBorder = GetColor(kColorBorder);
    // The frame comes after the fill, which would otherwise paint over it.
    pTarget->Draw3dRect(rcClient, crBorder, crBorder);
    if (pMem != NULL)
        pDC->BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), pMem, rcClip.left, rcClip.top, SRCCOPY);
}

void CTickNewsHKModuleWnd::PrintDraw(CDC* pDC, int nScale)
{
    CTickNewsWnd::PrintDraw(pDC, nScale);
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const COLORREF crBorder = GetColor(kColorBorder);
    pDC->Draw3dRect(CRect(0, 0, rc.Width() * nScale, rc.Height() * nScale), crBorder, crBorder);
}

void CTickNewsHKModuleWnd::PlaceChildren(int cx, int cy)
{
    CTickNewsWnd::PlaceChildren(cx, cy);
    CTickHeadlineGrid& grid = GetGrid();
    if (grid.m_hWnd == NULL)
        return;
    CRect rc;
    grid.GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, but MoveWindow on a child wants the parent's client
    // coordinates.
    ScreenToClient(&rc);
    rc.left += 1;
    rc.top += 1;
    rc.bottom -= 1;
    // The right edge stays where the base put it. A width of 0 would become -1 here, so it is held
    // at 0.
    grid.MoveWindow(rc.left, rc.top, std::max(0, (int)rc.Width()), std::max(0, (int)rc.Height()));
}

LRESULT CTickNewsHKModuleWnd::OnToolDataChanged(WPARAM, LPARAM)
{
    return 0;
}
