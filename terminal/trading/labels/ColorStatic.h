// CColorStatic: a styled static of height 15 that paints its text in its own colour over the
// parent's background (the text between the date-range views' two date pickers).
#pragma once

#include "StyledStatic.h"

class CColorStatic : public CStyledStatic
{
public:
    CColorStatic();
    ~CColorStatic() override;

protected:
    // A colour request sent to the control itself: the default handling, for the control.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
