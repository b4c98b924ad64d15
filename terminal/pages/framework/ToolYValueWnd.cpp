/*
 * A small label window that shows its own window text, sized by its callers' measuring calls.
 * Measuring also picks the look: a CFont leads to the framed, centred label, a CFontEntry to the
 * frame's colours unless SetColors was called. Each kind of measuring clears the other font
 * pointer, and painting later uses whichever remains, so that font must stay alive as long as the
 * label can paint.
 */
#include "ToolYValueWnd.h"

#include "BkMode.h"
#include "ColorSet.h"
#include "ColorText.h"
#include "FontEntry.h"

IMPLEMENT_DYNCREATE(CToolYValueWnd, CWnd)

BEGIN_MESSAGE_MAP(CToolYValueWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CToolYValueWnd::CToolYValueWnd()
    : m_pFont(NULL), m_pEntry(NULL), m_clrText(RGB(0, 0, 0)), m_clrBack(RGB(255, 255, 225)), m_bOwnColors(FALSE)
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
    m_bOwnColors = TRUE;
}

// Only measures: the top left corner of rcOut is input and the far edges are computed. With left
// 10, top 5 and a text of 40 by 12, right becomes 56 and bottom 19.
void CToolYValueWnd::ShowValue(CFont* pFont, CRect& rcOut)
{
    m_pFont = pFont;
    m_pEntry = NULL;
    CString strText;
    GetWindowText(strText);
    CClientDC dc(this);
    CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
    // An empty text is measured as one blank so that the label keeps a line's height.
    const CSize sz = dc.GetTextExtent(strText.IsEmpty() ? CString(" ") : strText);
    if (pOld != NULL)
        dc.SelectObject(pOld);
    rcOut.right = rcOut.left + sz.cx + 6;
    rcOut.bottom = rcOut.top + sz.cy + 2;
}

CSize CToolYValueWnd::MeasureEntry(CFontEntry* pFont)
{
    // The entry is stored before the window test, so it counts for later painting even when the
    // size comes back as 0 by 0.
    m_pEntry = pFont;
    m_pFont = NULL;
    if (pFont == NULL || m_hWnd == NULL)
        return CSize(0, 0);
    CString strText;
    GetWindowText(strText);
    CClientDC dc(this);
    return pFont->MeasureText(&dc, strText);
}

void CToolYValueWnd::MeasureValue(CFontEntry* pFont, CRect& rcOut)
{
    const CSize sz = MeasureEntry(pFont);
    rcOut.SetRect(0, 0, sz.cx, sz.cy);
}

// Places the label in parent coordinates and returns TRUE only if it was updated.
BOOL CToolYValueWnd::PlaceCrosshairLabel(CFontEntry* pFont, const CString& strText, int x, int y, BOOL bValueLabel,
                                         int nRightLimit)
{
    if (m_hWnd == NULL || GetParent() == NULL)
        return FALSE;
    CString strOld;
    GetWindowText(strOld);
    const BOOL bTextChanged = strOld != strText;
    // The text is set first because MeasureValue reads it back from the window.
    if (bTextChanged)
        SetWindowText(strText);
    CRect rcSize;
    MeasureValue(pFont, rcSize);
    int nLeft = x, nTop;
    // A value label is centred on y: with y 100 and height 14 its top is 93. The other kind starts
    // half a height below, at 107, and is pushed left to end at nRightLimit.
    if (bValueLabel)
        nTop = y - rcSize.Height() / 2;
    else
    {
        if (nLeft + rcSize.Width() > nRightLimit)
            nLeft = nRightLimit - rcSize.Width();
        nTop = y + rcSize.Height() / 2;
    }
    CRect rcOld;
    GetWindowRect(&rcOld);
    // The old position must be in the parent's client coordinates to compare with nLeft and nTop.
    GetParent()->ScreenToClient(&rcOld);
    const BOOL bMoved = rcOld.left != nLeft || rcOld.top != nTop || rcOld.Width() != rcSize.Width() ||
                        rcOld.Height() != rcSize.Height();
    // A visible label with the same text and place is left untouched, which avoids repainting on
    // each mouse move.
    if (!bTextChanged && !bMoved && IsWindowVisible())
        return FALSE;
    SetWindowPos(&CWnd::wndTop, nLeft, nTop, rcSize.Width(), rcSize.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate(FALSE);
    return TRUE;
}

void CToolYValueWnd::HideLabel()
{
    if (m_hWnd != NULL && IsWindowVisible())
        ShowWindow(SW_HIDE);
}

void CToolYValueWnd::ShowValue(CFontEntry* pFont, CRect& rcOut)
{
    const CSize sz = MeasureEntry(pFont);
    rcOut.SetRect(0, 0, sz.cx, sz.cy);
    if (m_hWnd == NULL)
        return;
    // SWP_NOMOVE ignores the zero position, so only the size changes. UpdateWindow below paints at
    // once instead of waiting for the queue.
    SetWindowPos(NULL, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    UpdateWindow();
}

BOOL CToolYValueWnd::OnEraseBkgnd(CDC*)
{
    // Painting fills the background itself, so erasing first would only add flicker.
    return TRUE;
}

void CToolYValueWnd::OnSize(UINT, int, int)
{
}

// Needs a non-NULL m_pEntry, which Draw checks before calling. Without a colour set nothing is
// painted.
void CToolYValueWnd::PaintEntryLabel(CDC* pDC, const CRect& rc)
{
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors == NULL)
        return;
    pDC->FillSolidRect(&rc, pColors->GetColor(20));
    CBkMode bk(pDC, OPAQUE);
    CColorText text(pDC, pColors->GetColor(251));
    CFont* pOld = m_pEntry->GetFont() != NULL ? pDC->SelectObject(m_pEntry->GetFont()) : NULL;
    CString strText;
    GetWindowText(strText);
    CRect rcText = rc;
    pDC->DrawText(strText, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CToolYValueWnd::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

LRESULT CToolYValueWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    // FromHandle only wraps the caller's device context, so it is not released here.
    Draw(CDC::FromHandle((HDC)wParam));
    return 0;
}

void CToolYValueWnd::Draw(CDC* pDC)
{
    CDC& dc = *pDC;
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    // Labels measured with a font entry take the frame's colours, unless the chart set its own.
    if (m_pEntry != NULL && !m_bOwnColors)
    {
        PaintEntryLabel(pDC, rc);
        return;
    }
    dc.FillSolidRect(&rc, m_clrBack);
    // The same colour on both sides turns the 3D rectangle into a plain one-pixel frame.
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
