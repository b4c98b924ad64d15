/*
 * Sets a styled static's system colours once at construction and passes a colour request to the
 * base class as one for the control itself.
 */
#include "ColorStatic.h"

BEGIN_MESSAGE_MAP(CColorStatic, CStyledStatic)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CColorStatic::CColorStatic() : CStyledStatic(0, 0, 15)
{
    SetColors(::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_GRAYTEXT),
              ::GetSysColor(COLOR_BTNFACE));
}

CColorStatic::~CColorStatic()
{
}

HBRUSH CColorStatic::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return CStyledStatic::OnCtlColor(pDC, pWnd == this ? pWnd : this, nCtlColor);
}
