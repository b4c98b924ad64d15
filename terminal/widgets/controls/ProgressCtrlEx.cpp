/*
 * Shows a row of blocks in a static control, with one lit block moved along by a worker thread.
 * Attach takes over a dialog item, after which Start creates the stop event and the thread;
 * ThreadProc then steps and draws until Stop sets the event and waits for it to end. OnDestroy and
 * the destructor both call Stop, which does nothing when no thread is running. The position is
 * shared between the thread and WM_PAINT.
 */
#include "ProgressCtrlEx.h"

BEGIN_MESSAGE_MAP(CProgressCtrlEx, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CProgressCtrlEx::CProgressCtrlEx(int nBlocks, void* pData) : m_nBlocks(nBlocks > 0 ? nBlocks : 1), m_pData(pData)
{
}

CProgressCtrlEx::~CProgressCtrlEx()
{
    Stop();
}

void CProgressCtrlEx::SetColors(COLORREF clrBack, COLORREF clrBlock, COLORREF clrFrame, COLORREF clrEdge)
{
    m_clrBack = clrBack;
    m_clrBlock = clrBlock;
    m_clrFrame = clrFrame;
    m_clrEdge = clrEdge;
}

BOOL CProgressCtrlEx::Attach(CWnd* pParent, UINT nID)
{
    if (pParent == NULL || pParent->GetDlgItem(nID) == NULL)
        return FALSE;
    return SubclassDlgItem(nID, pParent);
}

BOOL CProgressCtrlEx::Start()
{
    // A control without a window, or one already running, is refused.
    if (GetSafeHwnd() == NULL || m_hThread != NULL)
        return FALSE;
    // The event must exist before the thread does, because ThreadProc waits on it at once.
    m_hStop = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    if (m_hStop == NULL)
        return FALSE;
    m_hThread = ::CreateThread(NULL, 0, ThreadProc, this, 0, NULL);
    if (m_hThread == NULL)
    {
        ::CloseHandle(m_hStop);
        // Cleared so that no stale handle remains and Start can be tried again.
        m_hStop = NULL;
        return FALSE;
    }
    return TRUE;
}

// Must not be called from the drawing thread itself, which would then wait for its own end. The
// handles are closed after the wait because the thread still uses the event until it ends.
void CProgressCtrlEx::Stop()
{
    if (m_hThread == NULL)
        return;
    ::SetEvent(m_hStop);
    // The thread looks at the stop event every step: two steps are enough; it is joined, never killed.
    if (::WaitForSingleObject(m_hThread, 2 * m_nStepMs) != WAIT_OBJECT_0)
        ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
    ::CloseHandle(m_hStop);
    m_hThread = NULL;
    m_hStop = NULL;
}

DWORD WINAPI CProgressCtrlEx::ThreadProc(LPVOID pParam)
{
    CProgressCtrlEx* pThis = static_cast<CProgressCtrlEx*>(pParam);
    const HWND hWnd = pThis->GetSafeHwnd();
    // The wait is also the timer: each timeout of m_nStepMs is one step, and any other result ends
    // the loop.
    while (::WaitForSingleObject(pThis->m_hStop, pThis->m_nStepMs) == WAIT_TIMEOUT)
    {
        pThis->Advance();
        HDC hdc = ::GetDC(hWnd);
        // The step still counts when no device context is available; just the drawing is left out.
        if (hdc == NULL)
            continue;
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        pThis->DrawBar(CDC::FromHandle(hdc), rc);
        ::ReleaseDC(hWnd, hdc);
    }
    return 0;
}

// With 5 blocks, position 4 and direction 1, the next position would be 5: bouncing turns round to
// 3, otherwise it restarts at 0. The new value is worked out in a local, so m_nPos does not hold
// an out-of-range position in between.
void CProgressCtrlEx::Advance()
{
    LONG nPos = m_nPos + m_nDir;
    if (nPos >= m_nBlocks || nPos < 0)
    {
        // A single block has no neighbour to bounce to, so it stays at 0.
        if (m_bBounce && m_nBlocks > 1)
        {
            m_nDir = -m_nDir;
            nPos = m_nPos + m_nDir;
        }
        else
            nPos = 0;
    }
    m_nPos = nPos;
}

CRect CProgressCtrlEx::GetBlockRect(const CRect& rc, int nBlock) const
{
    CRect rcIn = rc;
    rcIn.DeflateRect(2, 2);
    const int nWidth = rcIn.Width();
    // Multiplying before dividing spreads the remainder over the blocks: a width of 100 and 3
    // blocks give edges at 0, 33, 66 and 100. One pixel is then taken off each side as a gap.
    const int nLeft = rcIn.left + nWidth * nBlock / m_nBlocks;
    const int nRight = rcIn.left + nWidth * (nBlock + 1) / m_nBlocks;
    return CRect(nLeft + 1, rcIn.top, nRight - 1, rcIn.bottom);
}

void CProgressCtrlEx::DrawBar(CDC* pDC, const CRect& rc) const
{
    // Drawn by both the thread and WM_PAINT: raw GDI only.
    const HDC hdc = pDC->GetSafeHdc();
    HBRUSH hBack = ::CreateSolidBrush(m_clrBack);
    ::FillRect(hdc, &rc, hBack);
    ::DeleteObject(hBack);
    if (m_bFrame)
    {
        HBRUSH hFrame = ::CreateSolidBrush(m_clrFrame);
        ::FrameRect(hdc, &rc, hFrame);
        ::DeleteObject(hFrame);
    }
    HBRUSH hBlock = ::CreateSolidBrush(m_clrBlock);
    HBRUSH hEdge = ::CreateSolidBrush(m_clrEdge);
    // Read once, so that a step taken during the loop cannot light two blocks or none.
    const int nPos = m_nPos;
    for (int i = 0; i < m_nBlocks; i++)
    {
        const CRect rcBlock = GetBlockRect(rc, i);
        // In a very narrow control the gaps can use up a whole block.
        if (rcBlock.IsRectEmpty())
            continue;
        if (i == nPos)
            ::FillRect(hdc, &rcBlock, hBlock);
        else if (m_bEdges)
            ::FrameRect(hdc, &rcBlock, hEdge);
    }
    ::DeleteObject(hBlock);
    ::DeleteObject(hEdge);
}

void CProgressCtrlEx::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    DrawBar(&dc, rc);
}

BOOL CProgressCtrlEx::OnEraseBkgnd(CDC*)
{
    // DrawBar fills the entire area itself, so erasing first would only cause flicker.
    return TRUE;
}

void CProgressCtrlEx::OnDestroy()
{
    // The thread draws into this window, so it has to end before the window does.
    Stop();
    CStatic::OnDestroy();
}
