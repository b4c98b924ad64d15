#pragma once
// COvtInplaceEdit: the order grid's cell edit: numbers only (digits, the decimal point, backspace,
// Enter, Escape); every change is validated by the cell at once.
#include <XTPReportControl.h>

class COvtInplaceEdit : public CXTPReportInplaceEdit
{
    DECLARE_DYNAMIC(COvtInplaceEdit)
public:
    COvtInplaceEdit();
    ~COvtInplaceEdit() override;

    // Raised while the grid copies a picked number into the spin control.
    BOOL IsSetFromSpin() const { return m_bSetFromSpin; }
    void SetFromSpin(BOOL bSetFromSpin) { m_bSetFromSpin = bSetFromSpin; }

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnEnUpdate();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    // The edited cell checks the text now.
    void ValidateNow();

    BOOL m_bSetFromSpin;
};
