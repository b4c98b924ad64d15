/*
 * Draws a small push button from a strip of arrow images and frames it raised or sunken in the
 * colours of a shared colour set. The colour set must be handed over before anything is drawn;
 * without a loaded bitmap a plain fill stands in for the arrow. DrawItem turns the system's draw
 * requests into Paint calls, while the mouse handlers redraw just the frame. Releasing the mouse
 * passes the focus back to the parent.
 */
#include "ColumnShiftButton.h"

#include "ColorSet.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CColumnShiftButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace
{
// Arrow cells of bitmap 90: 16 x 9 pixels, enabled row then disabled row; per colour style a
// left and a right arrow.
const int kArrowWidth = 16;
const int kArrowHeight = 9;

void Frame(CDC* pDC, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    pDC->Draw3dRect(&rc, clrTopLeft, clrBottomRight);
}
}

CColumnShiftButton::CColumnShiftButton() : m_pColors(NULL)
{
}

CColumnShiftButton::~CColumnShiftButton()
{
}

BOOL CColumnShiftButton::LoadArrows()
{
    // Repeated calls report success without loading again, since the object already holds its
    // bitmap.
    if (m_bitmap.GetSafeHandle())
        return TRUE;
    return m_bitmap.LoadBitmap(IDB_COLUMN_SHIFT);
}

void CColumnShiftButton::Paint(CDC* pDC, const RECT& rc, BOOL bEnabled, BOOL bPressed)
{
    if (!m_pColors || !pDC)
        return;
    const int nRight = (GetSafeHwnd() && GetDlgCtrlID() == 8069) ? 1 : 0;
    // Style 4 on button 8069 gives 1 + 2 * (4 % 3) = 3, so the source starts at x = 48.
    const int nColumn = nRight + 2 * (m_pColors->GetStyle() % 3);
    const int nRow = bEnabled ? 0 : 1;
    if (m_bitmap.GetSafeHandle())
    {
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        CBitmap* pOld = mem.SelectObject(&m_bitmap);
        pDC->StretchBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, &mem, nColumn * kArrowWidth,
                        nRow * kArrowHeight, kArrowWidth, kArrowHeight, SRCCOPY);
        // A bitmap can be selected into one DC at a time, so it is released before the memory DC
        // goes.
        mem.SelectObject(pOld);
    }
    else
    {
        pDC->FillSolidRect(&rc, m_pColors->GetColor(20));
    }
    if (bEnabled)
    {
        if (bPressed)
            Frame(pDC, rc, m_pColors->GetColor(53), m_pColors->GetColor(52));
        else
            Frame(pDC, rc, m_pColors->GetColor(52), m_pColors->GetColor(53));
    }
}

void CColumnShiftButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    Paint(pDC, lpDIS->rcItem, !(lpDIS->itemState & ODS_DISABLED), (lpDIS->itemState & ODS_SELECTED) != 0);
}

BOOL CColumnShiftButton::OnEraseBkgnd(CDC*)
{
    // Reports the erase as done: Paint covers the whole rectangle, and erasing first would
    // flicker.
    return TRUE;
}

void CColumnShiftButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    CButton::OnLButtonDown(nFlags, point);
    if (!IsWindowEnabled())
        return;
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (m_pColors)
        Frame(&dc, rc, m_pColors->GetColor(53), m_pColors->GetColor(52));
}

void CColumnShiftButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    CButton::OnLButtonUp(nFlags, point);
    if (IsWindowEnabled() && m_pColors && GetSafeHwnd())
    {
        CClientDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        Frame(&dc, rc, m_pColors->GetColor(52), m_pColors->GetColor(53));
    }
    if (GetSafeHwnd() && GetParent())
        GetParent()->SetFocus();
}
