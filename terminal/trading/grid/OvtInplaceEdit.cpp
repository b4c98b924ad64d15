/*
 * Filters typed characters and has the edited cell check its text on every update and once more
 * when focus leaves.
 */
#include "OvtInplaceEdit.h"

IMPLEMENT_DYNAMIC(COvtInplaceEdit, CXTPReportInplaceEdit)

BEGIN_MESSAGE_MAP(COvtInplaceEdit, CXTPReportInplaceEdit)
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_UPDATE, OnEnUpdate)
END_MESSAGE_MAP()

COvtInplaceEdit::COvtInplaceEdit() : m_bSetFromSpin(FALSE) {}

COvtInplaceEdit::~COvtInplaceEdit() {}

void COvtInplaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL bAllowed = (nChar >= '0' && nChar <= '9') || nChar == '.' || nChar == VK_BACK || nChar == VK_RETURN ||
                          nChar == VK_ESCAPE;
    if (!bAllowed)
        return;
    CXTPReportInplaceEdit::OnChar(nChar, nRepCnt, nFlags);
}

UINT COvtInplaceEdit::OnGetDlgCode()
{
    // Claims all keys, so Enter and Escape reach this edit instead of being used up by dialog
    // navigation.
    return DLGC_WANTALLKEYS;
}

void COvtInplaceEdit::ValidateNow()
{
    if (m_bSetting || m_args.pItem == NULL || GetSafeHwnd() == NULL)
        return;
    // The cell gets a copy, so changes it makes to the arguments do not reach m_args.
    XTP_REPORTRECORDITEM_ARGS args = m_args;
    args.pItem->OnValidateEdit(&args);
}

void COvtInplaceEdit::OnEnUpdate()
{
    ValidateNow();
}

void COvtInplaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    // Runs before the base class handles the loss of focus, so the last text is checked first.
    ValidateNow();
    CXTPReportInplaceEdit::OnKillFocus(pNewWnd);
}
