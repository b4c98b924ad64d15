// ovUtil: the background-mode guard.
#pragma once

#include <afxwin.h>

// Sets a DC's background mode (TRANSPARENT or OPAQUE) for its own lifetime and puts the previous
// one back. A null DC is left alone.
class CBkMode
{
public:
    CBkMode(CDC* pDC, int nMode);
    ~CBkMode();

    // The mode the DC had before; 0 when nothing was set.
    int GetOldMode() const { return m_nOld; }

private:
    CBkMode(const CBkMode&) = delete;
    CBkMode& operator=(const CBkMode&) = delete;

    CDC* m_pDC;
    int m_nOld;
};
