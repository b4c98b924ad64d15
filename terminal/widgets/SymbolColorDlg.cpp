/*
 * Colour dialog whose defaults differ by scheme: white, black and light yellow, with black for any
 * other scheme number.
 */
#include "SymbolColorDlg.h"

IMPLEMENT_DYNAMIC(CSymbolColorDlg, CColorItemsDlg)

CSymbolColorDlg::CSymbolColorDlg(CWnd* pParent) : CColorItemsDlg(IDD, 37011, pParent)
{
}

COLORREF CSymbolColorDlg::GetDefaultColor(int nScheme) const
{
    static const COLORREF kDefaults[3] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 244, 95)};
    return nScheme >= 0 && nScheme < 3 ? kDefaults[nScheme] : RGB(0, 0, 0);
}
