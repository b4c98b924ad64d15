// ovUtil: the raster-operation guard.
#pragma once

#include <afxwin.h>

// Sets a mix mode (R2_...) on a DC for its own lifetime and puts the previous one back. A null
// DC is left alone.
class CROP2
{
public:
    CROP2(CDC* pDC, int nROP2);
    ~CROP2();

    // The mode the DC had before; 0 when nothing was set.
    int GetOldROP2() const { return m_nOld; }

private:
    CROP2(const CROP2&) = delete;
    CROP2& operator=(const CROP2&) = delete;

    CDC* m_pDC;
    int m_nOld;
};
