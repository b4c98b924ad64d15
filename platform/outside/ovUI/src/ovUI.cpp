/*
 * Starts and ends OLE on the calling thread, and checks the cell layout held by CArea. Each
 * successful OVOleInit needs one OVOleUninit on the same thread.
 */
#include "ovUI.h"

#include <ole2.h>

BOOL OVOleInit(DWORD dwThreadId)
{
    // OLE belongs to one thread: only the caller's own thread can be initialised here.
    if (dwThreadId != 0 && dwThreadId != ::GetCurrentThreadId())
        return FALSE;
    // On a thread that already has OLE this gives S_FALSE, which counts as success and still has
    // to be balanced.
    HRESULT hr = ::OleInitialize(NULL);
    return SUCCEEDED(hr) ? TRUE : FALSE;
}

void OVOleUninit()
{
    ::OleUninitialize();
}

CArea::CArea() : m_cx(0), m_cy(0), m_nCount(0), m_nBarWidth(0), m_nBorderWidth(0), m_nMinSize(0)
{
    ::ZeroMemory(m_rcCell, sizeof(m_rcCell));
}

BOOL CArea::IsValid() const
{
    // The count is checked before the loop, so that it cannot index past m_rcCell.
    if (m_cx < 1 || m_cy < 1 || m_nCount < 1 || m_nCount > kMaxCells)
        return FALSE;
    for (int i = 0; i < m_nCount; ++i)
    {
        const RECT& rc = m_rcCell[i];
        if (rc.left < 0 || rc.top < 0 || rc.right > m_cx || rc.bottom > m_cy)
            return FALSE;
        // The comparison of the edges also rejects empty cells when m_nMinSize is 0.
        if (rc.right - rc.left < m_nMinSize || rc.bottom - rc.top < m_nMinSize || rc.right <= rc.left ||
            rc.bottom <= rc.top)
            return FALSE;
    }
    return TRUE;
}
