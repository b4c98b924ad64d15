/*
 * Colour dialog whose default in every scheme is -1, shown as text.
 */
#include "FieldColorDlg.h"

IMPLEMENT_DYNAMIC(CFieldColorDlg, CColorItemsDlg)

CFieldColorDlg::CFieldColorDlg(CWnd* pParent) : CColorItemsDlg(IDD, 37025, pParent)
{
    m_list.m_bSpecialValues = TRUE;
}

COLORREF CFieldColorDlg::GetDefaultColor(int /*nScheme*/) const
{
    return (COLORREF)-1;
}
