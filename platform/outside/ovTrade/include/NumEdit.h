#pragma once
// CNumEdit: an edit that takes a non-negative decimal number: digits and one decimal point;
// editing keys pass, any other character is refused with a beep.
#include <afxwin.h>

class CNumEdit : public CEdit
{
public:
    CNumEdit();
    ~CNumEdit() override;
    // Whether the character may go into the text as it is now (the selection replaced).
    BOOL IsCharAccepted(UINT nChar) const;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
