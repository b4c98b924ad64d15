/*
 * Paints a combo box flat, with its own frame, drop arrow and text, in colours the caller can set.
 * Mouse messages keep m_bHot, GetDrawState turns it and the dropped state into a number, and
 * OnPaint passes that through DoPaint to DrawCombo, which draws into a CXTMemDC to avoid flicker.
 */
#include "XTFlatComboBox.h"

#include "XTAuxData.h"
#include "XTMemDC.h"

IMPLEMENT_DYNAMIC(CXTFlatComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CXTFlatComboBox, CComboBox)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

CXTFlatComboBox::CXTFlatComboBox()
    : m_bHot(FALSE), m_clrBack(::GetSysColor(COLOR_WINDOW)), m_clrText(::GetSysColor(COLOR_WINDOWTEXT))
{
}

CXTFlatComboBox::~CXTFlatComboBox()
{
    // Destroys the window while this class's part of the object still exists to receive its last
    // messages.
    DestroyWindow();
}

void CXTFlatComboBox::SetBackColor(COLORREF clr)
{
    m_clrBack = clr;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CXTFlatComboBox::SetTextColor(COLORREF clr)
{
    m_clrText = clr;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// An open list (3) outranks a hovering mouse (2); 1 is the resting state, which DrawCombo gives
// the lighter frame.
int CXTFlatComboBox::GetDrawState()
{
    if (m_hWnd != NULL && SendMessage(CB_GETDROPPEDSTATE) != 0)
        return 3;
    return m_bHot ? 2 : 1;
}

void CXTFlatComboBox::DrawCombo(CDC* pDC, int nState)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_clrBack);
    const COLORREF clrFrame = ::GetSysColor(nState == 1 ? COLOR_BTNFACE : COLOR_BTNSHADOW);
    pDC->Draw3dRect(&rc, clrFrame, clrFrame);
    CRect arrow(rc.right - XTAuxData().cxDropButton - 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    pDC->FillSolidRect(&arrow, ::GetSysColor(COLOR_BTNFACE));
    const int cx = arrow.CenterPoint().x, cy = arrow.CenterPoint().y;
    // Three rows, 5, 3 and 1 pixels wide, each starting one pixel further right, form a triangle
    // pointing down.
    for (int i = 0; i < 3; ++i)
        pDC->FillSolidRect(cx - 2 + i, cy - 1 + i, 5 - 2 * i, 1, m_clrText);
    CString strText;
    GetWindowText(strText);
    CRect text(rc.left + 3, rc.top + 1, arrow.left - 1, rc.bottom - 1);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrText);
    CFont* pOld = pDC->SelectObject(GetFont());
    pDC->DrawText(strText, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CXTFlatComboBox::DoPaint(CDC* pDC)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    // The finished picture reaches pDC when memDC is destroyed at the end of this method.
    CXTMemDC memDC(pDC, rc, m_clrBack);
    DrawCombo(&memDC, GetDrawState());
}

void CXTFlatComboBox::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CXTFlatComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bHot)
    {
        // Leave tracking ends with one WM_MOUSELEAVE, so it is requested again at the first move
        // after each leave; m_bHot keeps later moves from repeating it.
        m_bHot = TRUE;
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        ::TrackMouseEvent(&tme);
        Invalidate(FALSE);
    }
    CComboBox::OnMouseMove(nFlags, point);
}

LRESULT CXTFlatComboBox::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_bHot)
    {
        m_bHot = FALSE;
        Invalidate(FALSE);
    }
    return 0;
}
