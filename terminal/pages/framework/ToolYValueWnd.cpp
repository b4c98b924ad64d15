#include "ToolYValueWnd.h"

BEGIN_MESSAGE_MAP(CToolYValueWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CToolYValueWnd::CToolYValueWnd() : m_pFont(NULL), m_clrText(RGB(0, 0, 0)), m_clrBack(RGB(255, 255, 225))
{
}

CToolYValueWnd::~CToolYValueWnd()
{
}

BOOL CToolYValueWnd::Create(DWORD dwStyle, const RECT& rc, CWnd* pParent, UINT nID)
{
    return CWnd::CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "", dwStyle, rc, pParent,
                          nID);
}

void CToolYValueWnd::SetColors(COLORREF clrText, COLORREF clrBack)
{
    m_clrText = clrText;
    m_clrBack = clrBack;
}

void CToolYValueWnd::ShowValue(CFont* pFont, CRect& rcOut)
{
    m_pFont = pFont;
    CString strText;
    GetWindowText(strText);
    CClientDC dc(this);
    CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
    const CSize sz = dc.GetTextExtent(strText.IsEmpty() ? CString(" ") : strText);
    if (pOld != NULL)
        dc.SelectObject(pOld);
    rcOut.right = rcOut.left + sz.cx + 6;
    rcOut.bottom = rcOut.top + sz.cy + 2;
}

BOOL CToolYValueWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CToolYValueWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_clrBack);
    dc.Draw3dRect(&rc, m_clrText, m_clrText);
    CString strText;
    GetWindowText(strText);
    CFont* pOld = m_pFont != NULL ? dc.SelectObject(m_pFont) : NULL;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_clrText);
    dc.DrawText(strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (pOld != NULL)
        dc.SelectObject(pOld);
}
