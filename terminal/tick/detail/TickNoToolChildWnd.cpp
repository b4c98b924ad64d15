/*
 * Gives a tick child window empty versions of several operations and guards its painting. Both
 * paint paths, Draw and DrawContentBuffered, need an initialized pane and a frame colour set, and
 * clear m_bBlankValues only after painting, so a skipped paint leaves the flag as it was.
 */
#include "TickNoToolChildWnd.h"

#include "ColorSet.h"

namespace {
const int kColorBorder = 70; // "Chart_Border"
} // namespace

IMPLEMENT_DYNCREATE(CTickNoToolChildWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickNoToolChildWnd, CTickChildWnd)
    ON_MESSAGE(WM_OVK_TOOLDATACHANGED, OnToolDataChanged)
END_MESSAGE_MAP()

CTickNoToolChildWnd::CTickNoToolChildWnd() : m_bBlankValues(FALSE)
{
}

CTickNoToolChildWnd::~CTickNoToolChildWnd()
{
}

void CTickNoToolChildWnd::RotateNext()
{
}

void CTickNoToolChildWnd::RefreshPulse()
{
}

void CTickNoToolChildWnd::BroadcastRepaint()
{
}

ITickPane* CTickNoToolChildWnd::FindTickPane()
{
    return FindTickPaneOf(this);
}

ITickPane* CTickNoToolChildWnd::FindTickPaneOf(const CWnd* pWnd)
{
    // The search starts at the parent, so a window that is itself a pane is not its own result.
    if (pWnd == NULL || pWnd->m_hWnd == NULL)
        return NULL;
    for (HWND h = ::GetParent(pWnd->m_hWnd); h != NULL; h = ::GetParent(h))
    {
        // FromHandlePermanent makes no temporary wrapper; a parent without a permanent CWnd yields
        // null, the cast stays null and the climb continues.
        if (ITickPane* pPane = dynamic_cast<ITickPane*>(CWnd::FromHandlePermanent(h)))
            return pPane;
    }
    return NULL;
}

void CTickNoToolChildWnd::DrawBorder(CDC* pDC, const CRect& rc)
{
    if (pDC == NULL)
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors == NULL)
        return;
    const COLORREF clr = pColors->m_colors[kColorBorder];
    // One colour for both edge pairs turns the 3D rectangle into a flat frame.
    pDC->Draw3dRect(rc, clr, clr);
}

void CTickNoToolChildWnd::Draw(CDC* pDC)
{
    if (!IsPaneInitialized() || GetFrameColorSet(this) == NULL)
        return;
    CTickChildWnd::Draw(pDC);
    m_bBlankValues = FALSE;
}

LRESULT CTickNoToolChildWnd::OnToolDataChanged(WPARAM, LPARAM)
{
    return 0;
}

void CTickNoToolChildWnd::DrawContentBuffered(CDC* pDC)
{
    if (pDC == NULL || !IsPaneInitialized() || GetFrameColorSet(this) == NULL)
        return;
    DrawBuffered(pDC, [this](CDC* pTarget, const CRect& rcClient, const CRect&) { DrawContent(pTarget, rcClient); });
    m_bBlankValues = FALSE;
}
