/*
 * Gives a control bar separate docked and floating sizes and can float it in its own kind of
 * frame. CalcDynamicLayout answers the framework's size queries and records the user's resizing in
 * the same members. The bar and its frame point at each other from FloatInDockFrame until
 * OnDestroy.
 */
#include "FrameDialogBars.h"

#include "OvDockFrame.h"

BEGIN_MESSAGE_MAP(CFloatingBar, CFrameDialogBar)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFloatingBar::CFloatingBar(UINT nTemplateID, DWORD dwBarStyle)
    : CFrameDialogBar(nTemplateID, dwBarStyle), m_sizeDocked(0, 0), m_sizeFloat(0, 0), m_bDockedFollows(FALSE),
      m_pDockFrame(NULL)
{
}

CFloatingBar::~CFloatingBar()
{
}

BOOL CFloatingBar::FloatInDockFrame(CFrameWnd* pFrame, CPoint pt, DWORD dwStyle)
{
    if (pFrame == NULL || m_hWnd == NULL)
        return FALSE;
    EnableDocking(0);
    CRuntimeClass* pOldClass = pFrame->m_pFloatingFrameClass;
    // FloatControlBar creates its frame from this class, so it is swapped for this one call and
    // restored for the other bars.
    pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(COvDockFrame);
    pFrame->FloatControlBar(this, pt, dwStyle);
    pFrame->m_pFloatingFrameClass = pOldClass;
    m_pDockFrame = DYNAMIC_DOWNCAST(COvDockFrame, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (m_pDockFrame == NULL)
        return FALSE;
    m_pDockFrame->SetBar(this);
    return TRUE;
}

void CFloatingBar::InitSizes(BOOL bDockedFollows)
{
    m_sizeDocked = m_sizeFloat = m_sizeDefault;
    m_bDockedFollows = bDockedFollows;
}

BOOL CFloatingBar::GetWorkArea(CWnd* pWnd, CRect& rcWork)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    HMONITOR hMonitor = ::MonitorFromWindow(pWnd->m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (hMonitor == NULL || !::GetMonitorInfo(hMonitor, &mi))
        return FALSE;
    rcWork = mi.rcWork;
    return TRUE;
}

CSize CFloatingBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK))
    {
        // 32767 asks for all the room along the docked edge; the other dimension stays as docked.
        if (dwMode & LM_STRETCH)
            return (dwMode & LM_HORZ) ? CSize(32767, m_sizeDocked.cy) : CSize(m_sizeDocked.cx, 32767);
        return m_sizeDocked;
    }
    if (dwMode & LM_MRUWIDTH)
        return m_sizeFloat;
    // With LM_LENGTHY nLength is a height, otherwise a width: 300 x 200 with a lengthy 250 becomes
    // 300 x 250.
    if (dwMode & LM_LENGTHY)
    {
        m_sizeFloat.cy = nLength;
        if (m_bDockedFollows)
            m_sizeDocked.cy = nLength;
        return CSize(m_sizeFloat.cx, nLength);
    }
    m_sizeFloat.cx = nLength;
    if (m_bDockedFollows)
        m_sizeDocked.cx = nLength;
    return CSize(nLength, m_sizeFloat.cy);
}

void CFloatingBar::OnDestroy()
{
    if (m_pDockFrame != NULL)
    {
        // The frame may have been given another bar meanwhile, whose link must stay.
        if (m_pDockFrame->GetBar() == this)
            m_pDockFrame->SetBar(NULL);
        m_pDockFrame = NULL;
    }
    CFrameDialogBar::OnDestroy();
}
