#pragma once
// CPenSelect: selects a pen into a DC for the life of the guard and puts the previous pen back.
// A null DC or pen selects and restores nothing.
#include <afxwin.h>

class CPenSelect
{
public:
    CPenSelect(CDC* pDC, CPen* pPen);
    virtual ~CPenSelect();

private:
    CPenSelect(const CPenSelect&) = delete;
    CPenSelect& operator=(const CPenSelect&) = delete;

    bool m_bHasDC;
    CDC* m_pDC;
    bool m_bHasPen;
    CPen* m_pPrevPen;
};
