/*
 * Draws a row of blocks and moves or fills them according to the messages handled in WindowProc.
 * In mode 1 a worker thread calls StepOnce at each interval, which changes the position and
 * invalidates the window; the painting itself stays with the window's thread, where DrawBar asks
 * IsLit about each block. In mode 2 the lit blocks follow from the position within the range.
 * Position, step and run flag are atomic because both threads use them.
 */
#include "ProgressCtrlEx.h"

#include <algorithm>

ProgressCtrlEx::ProgressCtrlEx(int nBlocks)
    : m_nBlocks(nBlocks > 0 ? nBlocks : 1), m_nStep(1), m_nPos(0),
      m_colors{::GetSysColor(COLOR_BTNFACE), 15777440, 16768190, 0xFF0000, ::GetSysColor(COLOR_BTNSHADOW)}
{
}

ProgressCtrlEx::~ProgressCtrlEx()
{
    // The thread works on a raw pointer to this object, so it is stopped before the window and the
    // members go.
    StopAnimation();
    if (m_hWnd != NULL)
        DestroyWindow();
}

BOOL ProgressCtrlEx::Create(const RECT& rect, CWnd* pParent, UINT nID)
{
    if (!CWnd::CreateEx(0, "STATIC", "ProgressCtrlEx", WS_CHILD | WS_VISIBLE, rect, pParent, nID))
        return FALSE;
    Recalc();
    return TRUE;
}

void ProgressCtrlEx::Recalc()
{
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    // Gaps lie only between blocks: a width of 109 with 10 blocks and a gap of 1 gives (109 - 9) /
    // 10 = 10. The minimum of 1 keeps a width when the gaps use up the space.
    m_cxBlock = std::max(1, (rc.Width() - m_nGap * (m_nBlocks - 1)) / m_nBlocks);
    m_cyBlock = rc.Height();
    Invalidate(FALSE);
}

void ProgressCtrlEx::ResetMotion()
{
    // Motion 4 runs backwards, so it starts at the last block; the other motions start at block 0
    // going forwards.
    if (m_nMotion == 4)
    {
        m_nStep = -1;
        m_nPos = m_nBlocks - 1;
    }
    else
    {
        m_nStep = 1;
        m_nPos = 0;
    }
}

CRect ProgressCtrlEx::GetBlockRect(int i) const
{
    int x = i * (m_cxBlock + m_nGap);
    return CRect(x, 0, x + m_cxBlock, m_cyBlock);
}

BOOL ProgressCtrlEx::IsLit(int i) const
{
    if (m_nMode == 2)
    {
        int nSpan = m_nUpper - m_nLower;
        if (nSpan <= 0)
            return FALSE;
        // A block lights only once its whole share is reached. With range 0 to 100, 10 blocks and
        // position 35, (i + 1) * 100 <= 350 holds for blocks 0 to 2. The 64-bit products avoid
        // overflow.
        return (long long)(i + 1) * nSpan <= (long long)(m_nPos.load() - m_nLower) * m_nBlocks;
    }
    // animated: m_nCount blocks lit from the position, against the direction of the step
    int nPos = m_nPos.load();
    for (int k = 0; k < m_nCount; k++)
    {
        int j = nPos - k * (m_nStep.load() >= 0 ? 1 : -1);
        // Outside motion 1 the tail wraps round: position 1, step 1, 10 blocks and a count of 5
        // light 1, 0, 9, 8 and 7. In motion 1 the indices beyond the row match no block, so the
        // tail is cut off.
        if (m_nMotion != 1)
            j = ((j % m_nBlocks) + m_nBlocks) % m_nBlocks;
        if (j == i)
            return TRUE;
    }
    return FALSE;
}

void ProgressCtrlEx::StepOnce()
{
    if (m_nMode == 2)
        return;
    int nPos = m_nPos.load() + m_nStep.load();
    if (m_nMotion == 1)
    {
        // Motion 1 bounces: of 10 blocks, position 8 with step 1 moves to 9 and the step becomes
        // -1, so the next position is 8 again.
        if (nPos >= m_nBlocks - 1 || nPos <= 0)
        {
            nPos = std::min(std::max(nPos, 0), m_nBlocks - 1);
            m_nStep = -m_nStep.load();
        }
    }
    else
        nPos = ((nPos % m_nBlocks) + m_nBlocks) % m_nBlocks;
    m_nPos = nPos;
    if (m_hWnd != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

DWORD WINAPI ProgressCtrlEx::AnimationProc(void* pParam)
{
    ProgressCtrlEx* pBar = static_cast<ProgressCtrlEx*>(pParam);
    while (pBar->m_bRun.load())
    {
        pBar->StepOnce();
        ::Sleep(pBar->m_nInterval);
    }
    return 0;
}

void ProgressCtrlEx::StartAnimation()
{
    if (m_hThread != NULL || m_nMode != 1)
        return;
    // Set before the thread exists, or its first look at the flag could end the loop at once.
    m_bRun = true;
    m_hThread = ::CreateThread(NULL, 0, AnimationProc, this, 0, NULL);
    if (m_hThread == NULL)
        m_bRun = false;
}

void ProgressCtrlEx::StopAnimation()
{
    if (m_hThread == NULL)
        return;
    // With the default interval of 100 the wait below lasts 250 ms at most.
    m_bRun = false;
    // the thread sleeps one interval at most between looks at the flag
    ::WaitForSingleObject(m_hThread, 2 * m_nInterval + 50);
    ::CloseHandle(m_hThread);
    m_hThread = NULL;
}

void ProgressCtrlEx::DrawBar(HDC hDC)
{
    CRect rc;
    GetClientRect(&rc);
    HBRUSH hBack = ::CreateSolidBrush(m_bSysBackground ? ::GetSysColor(COLOR_BTNFACE) : m_colors[0]);
    ::FillRect(hDC, &rc, hBack);
    ::DeleteObject(hBack);
    HBRUSH hLit = ::CreateSolidBrush(m_colors[1]);
    HBRUSH hDim = ::CreateSolidBrush(m_colors[2]);
    HPEN hPen = ::CreatePen(PS_SOLID, 1, m_colors[4]);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    for (int i = 0; i < m_nBlocks; i++)
    {
        CRect rcBlock = GetBlockRect(i);
        // Rectangle fills with the selected brush and outlines with the selected pen, so only the
        // brush changes between blocks.
        HGDIOBJ hOldBrush = ::SelectObject(hDC, IsLit(i) ? hLit : hDim);
        ::Rectangle(hDC, rcBlock.left, rcBlock.top, rcBlock.right, rcBlock.bottom);
        ::SelectObject(hDC, hOldBrush);
    }
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
    ::DeleteObject(hLit);
    ::DeleteObject(hDim);
}

LRESULT ProgressCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case PCX_SETBLOCKS: m_nBlocks = std::max(1, (int)wParam); Recalc(); return 0;
    case PCX_SETPOS: m_nPos = (int)wParam; Invalidate(FALSE); return 0;
    case PCX_SETGAP: m_nGap = (int)wParam; Recalc(); return 0;
    case PCX_SETINTERVAL: m_nInterval = (UINT)wParam; return 0;
    case PCX_SETRANGE: m_nLower = (int)wParam; m_nUpper = (int)lParam; return 0;
    case PCX_SETMODE:
        // A change of mode ends the animation, and going back to mode 1 needs a new PCX_START.
        StopAnimation();
        m_nMode = (int)wParam == 2 ? 2 : 1;
        return 0;
    case PCX_START: StartAnimation(); return 0;
    case PCX_STOP: StopAnimation(); return 0;
    case PCX_STEP: StepOnce(); return 0;
    case PCX_SETMOTION:
        m_nMotion = (int)wParam;
        // The direction changes at once but the position stays; PCX_RESET moves it to the starting
        // end.
        if (m_nMode == 1 && m_nMotion == 2)
            m_nStep = 1;
        else if (m_nMode == 1 && m_nMotion == 4)
            m_nStep = -1;
        return 0;
    case PCX_SETSUBMOTION: m_nSubMotion = (int)wParam; return 0;
    case PCX_SETCOUNT: m_nCount = std::max(1, (int)wParam); return 0;
    case PCX_RECALC: Recalc(); return 0;
    case PCX_RESET: ResetMotion(); Invalidate(FALSE); return 0;
    case PCX_SYSBACKGROUND: m_bSysBackground = wParam != 0; Invalidate(FALSE); return 0;
    // DrawBar fills the whole client area, so erasing first would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        DrawBar(hDC);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    // The thread is stopped while the window handle still exists; the message then goes on to the
    // base class.
    case WM_DESTROY: StopAnimation(); break;
    default:
        if (message >= PCX_SETCOLOR_FIRST && message < PCX_SETCOLOR_FIRST + 5)
        {
            m_colors[message - PCX_SETCOLOR_FIRST] = (COLORREF)wParam;
            Invalidate(FALSE);
            return 0;
        }
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
