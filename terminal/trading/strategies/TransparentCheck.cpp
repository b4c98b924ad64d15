/*
 * Lets the parent's background show through a check box by answering its reflected colour request
 * with a hollow brush.
 */
#include "TransparentCheck.h"

IMPLEMENT_DYNAMIC(CTransparentCheck, CButton)

BEGIN_MESSAGE_MAP(CTransparentCheck, CButton)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CTransparentCheck::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}
