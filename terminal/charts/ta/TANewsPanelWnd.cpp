/*
 * Hosts a headline list and a flat scroll bar as child windows and keeps the two in step. A new
 * source or a news event goes to the list first and then through Layout, which decides from the
 * list's content whether the bar is needed. OnVScroll and OnChartKey also move the list first, and
 * UpdateScrollBar then reads the position back from it. The list holds the top item and the
 * marker; the panel holds the source, so that later events can query it again.
 */
#include "TANewsPanelWnd.h"

#include "ColorSet.h"
#include "PaneHost.h"
#include "QuoteNotice.h"

#include <algorithm>

namespace {
const int kColorBG = 20;

int ColorStyleOf(CWnd* pWnd)
{
    CColorSet* pColors = GetFrameColorSet(pWnd);
    return pColors != NULL ? pColors->GetStyle() : 0;
}
} // namespace

BEGIN_MESSAGE_MAP(CTANewsPanelWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CTANewsPanelWnd::CTANewsPanelWnd() : m_nDays(0), m_nKind(-1)
{
}

CTANewsPanelWnd::~CTANewsPanelWnd()
{
}

// The window starts with no size, and the first OnSize with a real area lays out the children.
// WS_CLIPCHILDREN keeps the fill in OnPaint off the list and the bar.
BOOL CTANewsPanelWnd::Create(CWnd* pParent, UINT nID)
{
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "",
                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent, nID);
}

int CTANewsPanelWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_list.CreateList(this, kListId))
        return -1;
    if (!m_scroll.Create(NULL, NULL, 0x50000301, CRect(0, 0, 0, 0), this, kScrollId, 0, ColorStyleOf(this)))
        return -1;
    m_scroll.ShowWindow(SW_HIDE);
    m_list.SetupColumns();
    return 0;
}

BOOL CTANewsPanelWnd::IsBare()
{
    IPaneHost* pHost = GetPaneHostOf(this);
    return pHost != NULL && pHost->IsFullScreenNoBar();
}

// The list gets the full client area first, so that NeedsScrolling measures the new height. If it
// must scroll, it gives up kScrollWidth on the right: a client 400 wide leaves 384 for the list
// and puts the bar at x = 384.
void CTANewsPanelWnd::Layout()
{
    if (m_hWnd == NULL || m_list.m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    m_list.MoveWindow(0, 0, rc.Width(), rc.Height(), FALSE);
    if (m_list.NeedsScrolling() && !IsBare() && rc.Width() > kScrollWidth)
    {
        m_list.MoveWindow(0, 0, rc.Width() - kScrollWidth, rc.Height(), FALSE);
        m_scroll.MoveWindow(rc.Width() - kScrollWidth, 0, kScrollWidth, rc.Height(), FALSE);
        m_scroll.ShowWindow(SW_SHOW);
        UpdateScrollBar();
    }
    else
        m_scroll.ShowWindow(SW_HIDE);
    m_list.Invalidate(FALSE);
}

void CTANewsPanelWnd::UpdateScrollBar()
{
    if (m_scroll.m_hWnd == NULL)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // By the Win32 convention the largest position is nMax - nPage + 1. 50 items with 20 rows give
    // 49 - 20 + 1 = 30, which is also nLast in OnVScroll.
    si.nMax = std::max(0, m_list.GetItemCount() - 1);
    si.nPage = (UINT)std::max(0, m_list.GetRowsShown());
    si.nPos = m_list.GetTop();
    m_scroll.SetScrollInfo(&si, TRUE);
}

void CTANewsPanelWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    Layout();
    Invalidate(FALSE);
}

BOOL CTANewsPanelWnd::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids a flash, since OnPaint fills it.
    return TRUE;
}

void CTANewsPanelWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors != NULL)
        dc.FillSolidRect(&rc, pColors->GetColor(kColorBG));
}

void CTANewsPanelWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (!m_list.NeedsScrolling())
        return;
    const int nRows = std::max(1, m_list.GetRowsShown());
    const int nTop = m_list.GetTop();
    const int nLast = std::max(0, m_list.GetItemCount() - nRows);
    switch (nSBCode)
    {
    case SB_LINEUP: m_list.ScrollTo(nTop - 1); break;
    // A step down stops at the last full page: with nLast 30, a top of 29 goes to 30 and 30 stays.
    // Steps up may ask for less than 0 and rely on the clamping in ScrollTo.
    case SB_LINEDOWN: m_list.ScrollTo(std::min(nTop + 1, std::max(nLast, nTop))); break;
    case SB_PAGEUP: m_list.ScrollTo(nTop - nRows); break;
    case SB_PAGEDOWN: m_list.ScrollTo(std::min(nTop + nRows, std::max(nLast, nTop))); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: m_list.ScrollTo((int)nPos); break;
    default: return;
    }
    UpdateScrollBar();
}

void CTANewsPanelWnd::SetSource(const CString& strSymbol, const CString& strDate, int nDays, int nKind)
{
    m_strSymbol = strSymbol;
    m_strDate = strDate;
    m_nDays = nDays;
    m_nKind = nKind;
    // The lists of the old source go before the query. Layout has to follow it, because the new
    // item count decides about the scroll bar.
    m_list.DropLists();
    m_list.Query(strSymbol, strDate, nDays, nKind, TRUE, TRUE);
    Layout();
}

void CTANewsPanelWnd::OnNewsEvent(const CQuoteNotice& notice)
{
    // The general part matters for these two kinds alone; before SetSource the kind is -1, so
    // general events are ignored.
    const BOOL bGeneral = m_nKind == CTANewsListWnd::kKindGeneral || m_nKind == CTANewsListWnd::kKindBoth;
    BOOL bChanged = FALSE;
    switch (notice.Kind())
    {
    case KNN_DIRECTORYCHANGE:
    case KNN_NEWSPROVIDERCHANGE:
    case KNN_NEWSTICKLIST:
        if (bGeneral)
        {
            m_list.Query(m_strSymbol, m_strDate, m_nDays, m_nKind, TRUE, FALSE);
            bChanged = TRUE;
        }
        break;
    case KNN_NEWSTICK:
        if (bGeneral && notice.HasPayload())
            bChanged = m_list.AddNotified(notice) > 0;
        break;
    case KNN_STOCKNEWSHEADLINE:
        // Queries the stock part alone and leaves it to Query to check the kind.
        m_list.Query(m_strSymbol, m_strDate, m_nDays, m_nKind, FALSE, TRUE);
        bChanged = TRUE;
        break;
    default:
        break;
    }
    if (bChanged && m_hWnd != NULL)
    {
        Layout();
        Invalidate(FALSE);
        m_list.Invalidate(FALSE);
    }
}

void CTANewsPanelWnd::OnChartKey(UINT nKey)
{
    switch (nKey)
    {
    case VK_RETURN: m_list.OpenItem(m_list.GetCurrent()); break;
    case VK_UP: m_list.MoveCurrent(-1); break;
    case VK_DOWN: m_list.MoveCurrent(1); break;
    default: return;
    }
    // Moving the marker can scroll the list, so a visible bar has to take over the new top.
    if (m_scroll.m_hWnd != NULL && m_scroll.IsWindowVisible())
        UpdateScrollBar();
}

void CTANewsPanelWnd::Refresh()
{
    if (m_list.m_hWnd != NULL)
        m_list.SetupColumns();
    Layout();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTANewsPanelWnd::ClearLists()
{
    m_list.ClearContents();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTANewsPanelWnd::OnColorsChanged()
{
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ColorStyleOf(this));
    if (m_hWnd != NULL)
        Invalidate(FALSE);
    if (m_list.m_hWnd != NULL)
        m_list.Invalidate(FALSE);
}

void CTANewsPanelWnd::PrintTo(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_list.m_hWnd == NULL)
        return;
    CRect rc;
    m_list.GetWindowRect(&rc);
    GetParent()->ScreenToClient(&rc);
    // The offset is relative to the panel's parent and scaled to device units: left 10 at scale 4
    // becomes 40. The old origin is restored before the bar is drawn, or the two offsets would add
    // up.
    CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
    m_list.DrawAll(pDC);
    pDC->SetViewportOrg(ptOld);
    if (m_list.NeedsScrolling() && m_scroll.m_hWnd != NULL && m_scroll.IsWindowVisible())
    {
        m_scroll.GetWindowRect(&rc);
        GetParent()->ScreenToClient(&rc);
        ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
        m_scroll.Printing(pDC);
        pDC->SetViewportOrg(ptOld);
    }
}
