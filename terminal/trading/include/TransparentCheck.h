#pragma once
// CTransparentCheck: a check box whose text is painted in the button-text colour on a
// transparent background, so the parent's gradient shows through.
#include <afxwin.h>

class CTransparentCheck : public CButton
{
    DECLARE_DYNAMIC(CTransparentCheck)
public:
    CTransparentCheck() = default;

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
