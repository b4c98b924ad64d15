/*
 * Hosts the flat scroll bar over the whole client area and turns its codes into a position.
 * SetScroll passes range, page and position to the bar and keeps the maximum and page, which
 * OnHScroll needs for its limits. OnHScroll then stores the new position and invalidates the
 * parent, which has to read it while painting.
 */
#include "ScrollContainerWnd.h"

#include "ColorSet.h"
#include "Lookups.h"

IMPLEMENT_DYNCREATE(CScrollContainerWnd, CWnd)

BEGIN_MESSAGE_MAP(CScrollContainerWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CScrollContainerWnd::CScrollContainerWnd() : m_nPosition(0), m_nPage(0), m_nMaximum(0)
{
}

CScrollContainerWnd::~CScrollContainerWnd()
{
}

int CScrollContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CColorSet* pColors = GetFrameColorSet(this);
    // The bar takes its style from the colour set, so without one the creation fails.
    if (pColors == NULL)
        return -1;
    if (!m_scrollBar.Create(NULL, NULL, 0x50000300, CRect(0, 0, 0, 0), this, ScrollBarId, 1, pColors->GetStyle()))
        return -1;
    return 0;
}

void CScrollContainerWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_scrollBar.GetSafeHwnd() != NULL)
    {
        CRect rc;
        GetClientRect(&rc);
        m_scrollBar.MoveWindow(&rc, TRUE);
    }
}

void CScrollContainerWnd::OnPaint()
{
    // The paint DC is made before the early return so that the update region is validated;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors == NULL)
        return;
    CRect clip;
    dc.GetClipBox(&clip);
    dc.FillSolidRect(&clip, GetSchemeColor(pColors, 20));
}

void CScrollContainerWnd::SetScroll(int nMin, int nMax, int nPos, int nPage)
{
    if (m_scrollBar.GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(SCROLLINFO);
    // A range that needs no scrolling disables the bar instead of removing it.
    si.fMask = SIF_DISABLENOSCROLL;
    if (nMin != -1 && nMax != -1)
    {
        si.fMask |= SIF_RANGE;
        si.nMin = nMin;
        si.nMax = nMax;
        m_nMaximum = nMax;
    }
    if (nPos != -1)
    {
        si.fMask |= SIF_POS;
        si.nPos = nPos;
    }
    if (nPage != 0 && nPage != -1)
    {
        si.fMask |= SIF_PAGE;
        si.nPage = (UINT)nPage;
        m_nPage = nPage;
    }
    m_scrollBar.ShowWindow(SW_SHOW);
    m_scrollBar.SetScrollInfo(&si, TRUE);
    m_scrollBar.Invalidate();
}

void CScrollContainerWnd::HideScrollBar()
{
    if (m_scrollBar.GetSafeHwnd() != NULL)
        m_scrollBar.ShowWindow(SW_HIDE);
}

void CScrollContainerWnd::PrintScrollBar(CDC* pDC)
{
    if (m_scrollBar.GetSafeHwnd() != NULL && pDC != NULL)
        m_scrollBar.Printing(pDC);
}

void CScrollContainerWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_ALL;
    // SetScroll gives the position to the bar alone, so it is read back before a step is computed.
    if (m_scrollBar.GetScrollInfo(&si))
        m_nPosition = si.nPos;
    int nNew = m_nPosition;
    switch (nSBCode)
    {
    case SB_PAGELEFT:
        nNew = m_nPosition - m_nPage;
        if (nNew < 0)
            nNew = 0;
        break;
    case SB_PAGERIGHT:
        // The last full page starts at maximum - page + 1: with maximum 99 and page 20, position
        // 10 goes to 30, but 70 stops at 80.
        nNew = m_nPosition + 2 * m_nPage - 1 < m_nMaximum ? m_nPosition + m_nPage : m_nMaximum - m_nPage + 1;
        break;
    case SB_THUMBPOSITION:
        nNew = (int)nPos;
        break;
    // SB_LEFT and SB_RIGHT move by one unit here, not to the ends.
    case SB_LEFT:
        nNew = m_nPosition - 1;
        break;
    case SB_RIGHT:
        nNew = m_nPosition + m_nPage < m_nMaximum ? m_nPosition + 1 : m_nMaximum - m_nPage + 1;
        break;
    default:
        break;
    }
    // SB_LEFT at 0 gives -1, and a page longer than the range can also give a negative start; both
    // become 0. A value above the maximum is dropped.
    if (nNew < 0)
        m_nPosition = 0;
    else if (nNew <= m_nMaximum)
    {
        m_nPosition = nNew;
        m_scrollBar.SetScrollPos(nNew, TRUE);
    }
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->Invalidate(TRUE);
}
