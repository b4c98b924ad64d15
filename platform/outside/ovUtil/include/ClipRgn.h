// ovUtil: the clip-region guard.
#pragma once

#include <afxwin.h>

// Selects a clip region (or a rectangle) into a DC for its own lifetime and puts the DC's
// previous clipping back (none when it had none). A null DC is left alone; a null region
// removes the clipping for the guard's lifetime.
class CClipRgn
{
public:
    CClipRgn(CDC* pDC, CRgn* pRgn);
    CClipRgn(CDC* pDC, const RECT& rc);
    ~CClipRgn();

    // Whether the DC was clipped before the guard.
    BOOL HadClip() const { return m_bHadClip; }

private:
    CClipRgn(const CClipRgn&) = delete;
    CClipRgn& operator=(const CClipRgn&) = delete;
    void SaveOld(CDC* pDC);

    CDC* m_pDC;
    HRGN m_hOld;
    BOOL m_bHadClip;
};
