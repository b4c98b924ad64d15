/*
 * Symbol colour dialog that supplies white, black or yellow as the default for schemes 0 to 2.
 */
#include "SymbolColorDlg.h"

IMPLEMENT_DYNAMIC(CSymbolColorDlg, CColorItemsDlg)

CSymbolColorDlg::CSymbolColorDlg(CWnd* pParent)
    : CColorItemsDlg(IDD, 37011, m_symbolList, pParent), m_symbolList(this)
{
}

COLORREF CSymbolColorDlg::GetDefaultColor(int nScheme) const
{
    static const COLORREF kDefaults[3] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 244, 95)};
    // The range check keeps other scheme numbers from reading outside the table; they get black.
    return nScheme >= 0 && nScheme < 3 ? kDefaults[nScheme] : RGB(0, 0, 0);
}

int CSymbolColorDlg::GetNameColumnWidth()
{
    // Column 0 fitted to its contents first.
    m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    return m_list.GetColumnWidth(0);
}
