/*
 * Limits typing in an edit box to digits and a single decimal point, beeping and dropping any
 * other printable character.
 */
#include "NumEdit.h"

BEGIN_MESSAGE_MAP(CNumEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

CNumEdit::CNumEdit()
{
}

CNumEdit::~CNumEdit()
{
}

BOOL CNumEdit::IsCharAccepted(UINT nChar) const
{
    // Control characters must pass, or Backspace and the Ctrl shortcuts would stop working.
    if (nChar < 0x20)
        return TRUE;
    if (nChar >= '0' && nChar <= '9')
        return TRUE;
    if (nChar != '.')
        return FALSE;
    // One point: allowed when the text outside the selection has none.
    CString strText;
    GetWindowText(strText);
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    const CString strRest = strText.Left(nStart) + strText.Mid(nEnd);
    return strRest.Find('.') < 0;
}

void CNumEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsCharAccepted(nChar))
    {
        ::MessageBeep(MB_OK);
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}
