// The change-quantity dialog.
#include "OrderModify.h"

#include <cstdlib>

#include "Order.h"

// Runs a small dialog that lowers an order's open quantity. DoModal builds the dialog template in
// memory, OnInitDialog creates the controls by hand, and OnOK writes the new volume straight into
// the caller's order. The dialog only keeps a pointer to that order, which must outlive it.
COrderModify::COrderModify(COrder* pOrder, CWnd* pParent) : CDialog((UINT)0, pParent), m_pOrder(pOrder) {}

// Uses the same unit rule as COrder::IsValid; the two must agree or quantities would be read on
// different scales.
int COrderModify::Unit() const
{
    if (m_pOrder == NULL)
        return 1;
    return m_pOrder->nDealKind == KR_DEAL_STOCK && m_pOrder->nTradeType != 1 ? 1000 : 1;
}

int COrderModify::GetOpenQuantity() const
{
    if (m_pOrder == NULL)
        return 0;
    // Volume 5000 with 1000 cancelled and 1000 filled leaves 3000, shown as 3 board lots.
    return (m_pOrder->nVolume - m_pOrder->nCancelledVolume - m_pOrder->nFilledVolume) / Unit();
}

INT_PTR COrderModify::DoModal()
{
    if (m_pOrder == NULL)
        return IDCANCEL;
    // An empty modal frame with its caption and font; the controls come in OnInitDialog.
    m_template.assign(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    // The header is filled in before anything is appended, because push_back can move the storage
    // and leave pHead dangling.
    DLGTEMPLATE* pHead = (DLGTEMPLATE*)m_template.data();
    pHead->style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    pHead->cx = 180;
    pHead->cy = 76;
    m_template.push_back(0);   // no menu
    m_template.push_back(0);   // the dialog class
    for (const wchar_t* p = L"\x6539\x91cf"; *p != 0; ++p)   // caption "改量"
        m_template.push_back((WORD)*p);
    m_template.push_back(0);
    // DS_SETFONT requires the point size and then the face name right after the caption.
    m_template.push_back(9);
    for (const wchar_t* p = L"\x65b0\x7d30\x660e\x9ad4"; *p != 0; ++p)   // "新細明體"
        m_template.push_back((WORD)*p);
    m_template.push_back(0);
    // Keeps only a pointer to the template, which is why the buffer is a member and not a local.
    if (!InitModalIndirect((LPCDLGTEMPLATE)m_template.data(), m_pParentWnd))
        return IDCANCEL;
    return CDialog::DoModal();
}

BOOL COrderModify::OnInitDialog()
{
    CDialog::OnInitDialog();
    const COrder& o = *m_pOrder;
    CString strInfo;
    strInfo.Format("委託書號 %s  %s %s  剩餘 %d", (LPCSTR)o.strOrderNo, (LPCSTR)o.FormatOTString(m_nCreditType, 1),
                   (LPCSTR)o.FormatSymbolString(0), GetOpenQuantity());
    // Controls created by hand do not take over the dialog's font, so each one is sent it.
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    CRect rc(0, 0, 180, 76);
    MapDialogRect(&rc);
    auto make = [&](LPCSTR pszClass, LPCSTR pszText, DWORD dwStyle, DWORD dwExStyle, CRect r, UINT nId) {
        // Converts dialog units to pixels; r is passed by value, so the caller's rectangle is
        // untouched.
        MapDialogRect(&r);
        HWND h = ::CreateWindowExA(dwExStyle, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, r.left, r.top,
                                   r.Width(), r.Height(), m_hWnd, (HMENU)(UINT_PTR)nId, NULL, NULL);
        ::SendMessage(h, WM_SETFONT, (WPARAM)hFont, FALSE);
        return h;
    };
    make("STATIC", strInfo, SS_LEFT, 0, CRect(8, 8, 172, 20), IDC_ORDERMODIFY_INFO);
    make("STATIC", "改後數量", SS_LEFT, 0, CRect(8, 28, 60, 40), 0xFFFF);
    CString strQty;
    // Suggests one unit less than is open: 3 gives 2. With 1 open it shows 0, which OnOK refuses.
    strQty.Format("%d", GetOpenQuantity() > 1 ? GetOpenQuantity() - 1 : 0);
    HWND hEdit = make("EDIT", strQty, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, CRect(64, 26, 120, 40),
                      IDC_ORDERMODIFY_QTY);
    make("BUTTON", "確定", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, CRect(64, 54, 114, 68), IDOK);
    make("BUTTON", "取消", BS_PUSHBUTTON | WS_TABSTOP, 0, CRect(122, 54, 172, 68), IDCANCEL);
    ::SetFocus(hEdit);
    ::SendMessage(hEdit, EM_SETSEL, 0, -1);
    // FALSE tells the dialog manager to leave the focus on the edit box set above.
    return FALSE;
}

void COrderModify::OnOK()
{
    char sz[32] = "";
    ::GetDlgItemTextA(m_hWnd, IDC_ORDERMODIFY_QTY, sz, (int)sizeof(sz));
    const int nKeep = atoi(sz);
    // The kept quantity must lie between 1 and one less than the open quantity. Otherwise the
    // dialog beeps and stays open. Keeping 2 lots with 1000 shares filled stores 2 * 1000 + 1000 =
    // 3000.
    if (nKeep <= 0 || nKeep >= GetOpenQuantity())
    {
        ::MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    // The broker takes the quantity the order keeps, with what is filled.
    m_pOrder->nVolume = nKeep * Unit() + m_pOrder->nFilledVolume;
    CDialog::OnOK();
}
