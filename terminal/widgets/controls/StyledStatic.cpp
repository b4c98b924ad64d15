#include "StyledStatic.h"

BEGIN_MESSAGE_MAP(CStyledStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CStyledStatic::CStyledStatic(int nStyleMask, int nHeight) : m_nStyleMask(nStyleMask), m_nHeight(nHeight)
{
}

CStyledStatic::~CStyledStatic()
{
}

void CStyledStatic::SetColors(COLORREF clrText, COLORREF clrBack, COLORREF clrText2, COLORREF clrBack2)
{
    m_clrText = clrText;
    m_clrBack = clrBack;
    m_clrText2 = clrText2;
    m_clrBack2 = clrBack2;
}

void CStyledStatic::SetTextAndRepaint(LPCTSTR pszText)
{
    SetWindowText(pszText);
    Invalidate();
    UpdateWindow();
}

CFont* CStyledStatic::GetStyledFont()
{
    if (m_font.GetSafeHandle() == NULL)
    {
        LOGFONTA lf = {};
        CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
        CFont* pBase = pParent != NULL ? pParent->GetFont() : NULL;
        if (pBase == NULL || !pBase->GetLogFont(&lf))
            ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        lf.lfHeight = -m_nHeight;
        lf.lfWidth = 0;
        lf.lfWeight = (m_nStyleMask & StyleBold) ? FW_BOLD : FW_NORMAL;
        m_font.CreateFontIndirect(&lf);
    }
    return &m_font;
}

void CStyledStatic::DrawLabel(CDC* pDC, const CRect& rc)
{
    const BOOL bEnabled = GetSafeHwnd() == NULL || IsWindowEnabled();
    if (m_dwBk != 0)
        pDC->FillSolidRect(&rc, bEnabled ? m_clrBack : m_clrBack2);
    CString strText;
    if (GetSafeHwnd() != NULL)
        GetWindowText(strText);
    CFont* pOld = pDC->SelectObject(GetStyledFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bEnabled ? m_clrText : m_clrText2);
    UINT nFormat = DT_WORDBREAK | DT_NOPREFIX;
    const DWORD dwStyle = GetSafeHwnd() != NULL ? GetStyle() : 0;
    if ((dwStyle & SS_TYPEMASK) == SS_CENTER)
        nFormat |= DT_CENTER;
    else if ((dwStyle & SS_TYPEMASK) == SS_RIGHT)
        nFormat |= DT_RIGHT;
    CRect rcText = rc;
    pDC->DrawText(strText, &rcText, nFormat);
    pDC->SelectObject(pOld);
}

void CStyledStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (m_dwBk == 0)
    {
        // The parent's background under the text.
        CWnd* pParent = GetParent();
        HBRUSH hBrush = pParent != NULL ? (HBRUSH)pParent->SendMessage(WM_CTLCOLORDLG, (WPARAM)dc.GetSafeHdc(),
                                                                         (LPARAM)pParent->GetSafeHwnd())
                                        : NULL;
        ::FillRect(dc.GetSafeHdc(), &rc, hBrush != NULL ? hBrush : ::GetSysColorBrush(COLOR_BTNFACE));
    }
    DrawLabel(&dc, rc);
}

HBRUSH CStyledStatic::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrText);
    return (HBRUSH)::GetStockObject(HOLLOW_BRUSH);
}
