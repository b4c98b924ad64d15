/*
 * Shows a vertical stack of headers, each a title with an optional description, and tells the
 * parent which one was clicked. GetHeaderRect derives every position from the header list, and
 * both Draw and HitTest use it, so what is painted and what can be clicked stay the same. The
 * first m_nFixed headers are plain headings that take no clicks. A click leaves m_nActive alone:
 * the highlight moves when SetActiveTab is called.
 */
#include "VerticalTab.h"

namespace {

const int kTitleHeight = 20;
const int kDescriptionHeight = 30;
const int kGap = 4;
const COLORREF kBack = RGB(225, 244, 253);
const COLORREF kActive = RGB(180, 213, 241);
const COLORREF kHeading = RGB(0, 51, 153);

} // namespace

BEGIN_MESSAGE_MAP(CVerticalTab, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CVerticalTab::CVerticalTab() : m_nActive(-1), m_nFixed(0)
{
}

CVerticalTab::~CVerticalTab()
{
    // Done here, while the derived members still exist, and not left to the base destructor.
    DestroyWindow();
}

BOOL CVerticalTab::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    if (!CWnd::Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), lpszText, dwStyle | WS_CHILD, rect,
                      pParent, nID))
        return FALSE;
    LOGFONT lf = {};
    // A negative height asks for the character height in pixels, without internal leading.
    lf.lfHeight = -12;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(lf.lfFaceName, "新細明體");
    m_font.CreateFontIndirect(&lf);
    // The same LOGFONT serves both fonts, so the weight changes only after the normal one is
    // created.
    lf.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(&lf);
    return TRUE;
}

void CVerticalTab::RemoveAll()
{
    m_headers.clear();
    m_nActive = -1;
    m_nFixed = 0;
    if (m_hWnd != NULL)
        Invalidate();
}

int CVerticalTab::AddHeader(LPCTSTR pszTitle, LPCTSTR pszDescription)
{
    Header h;
    h.strTitle = pszTitle != NULL ? pszTitle : "";
    h.strDescription = pszDescription != NULL ? pszDescription : "";
    m_headers.push_back(h);
    if (m_hWnd != NULL)
        Invalidate();
    return (int)m_headers.size() - 1;
}

CString CVerticalTab::GetTitle(int i) const
{
    return i >= 0 && i < GetHeaderCount() ? m_headers[i].strTitle : CString();
}

CString CVerticalTab::GetDescription(int i) const
{
    return i >= 0 && i < GetHeaderCount() ? m_headers[i].strDescription : CString();
}

void CVerticalTab::SetActiveTab(int i)
{
    // The index is not checked; one that matches no header, such as -1, highlights nothing.
    m_nActive = i;
    if (m_hWnd != NULL)
        Invalidate();
}

void CVerticalTab::SetFixedTab(int i)
{
    m_nFixed = i;
    if (m_hWnd != NULL)
        Invalidate();
}

int CVerticalTab::HeaderHeight(int i) const
{
    // The index must be valid, as it is not checked here. A header is 20 pixels high, or 50 with a
    // description.
    return kTitleHeight + (m_headers[i].strDescription.IsEmpty() ? 0 : kDescriptionHeight);
}

CRect CVerticalTab::GetHeaderRect(int i) const
{
    // The empty rectangle contains no point, so HitTest passes over such a header.
    if (i < 0 || i >= GetHeaderCount() || m_hWnd == NULL)
        return CRect(0, 0, 0, 0);
    CRect rcClient;
    GetClientRect(&rcClient);
    // With a description on header 0 and none on header 1, header 0 spans 4 to 54 and header 1
    // spans 58 to 78.
    int y = kGap;
    for (int k = 0; k < i; ++k)
        y += HeaderHeight(k) + kGap;
    return CRect(2, y, rcClient.right - 2, y + HeaderHeight(i));
}

int CVerticalTab::HitTest(CPoint pt) const
{
    for (int i = 0; i < GetHeaderCount(); ++i)
        if (GetHeaderRect(i).PtInRect(pt))
            return i;
    return -1;
}

void CVerticalTab::Draw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, kBack);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOld = pDC->SelectObject(&m_font);
    for (int i = 0; i < GetHeaderCount(); ++i)
    {
        const CRect rc = GetHeaderRect(i);
        if (i == m_nActive)
            pDC->FillSolidRect(&rc, kActive);
        pDC->SelectObject(i == m_nActive || i < m_nFixed ? &m_boldFont : &m_font);
        pDC->SetTextColor(i < m_nFixed ? kHeading : ::GetSysColor(COLOR_WINDOWTEXT));
        CRect rcTitle(rc.left + 4, rc.top, rc.right - 2, rc.top + kTitleHeight);
        pDC->DrawText(m_headers[i].strTitle, &rcTitle, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        if (!m_headers[i].strDescription.IsEmpty())
        {
            // The title may have used the bold font; the next round sets font and colour again for
            // its own title.
            pDC->SelectObject(&m_font);
            pDC->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
            CRect rcText(rc.left + 12, rcTitle.bottom, rc.right - 2, rc.bottom);
            pDC->DrawText(m_headers[i].strDescription, &rcText, DT_LEFT | DT_WORDBREAK);
        }
    }
    pDC->SelectObject(pOld);
}

void CVerticalTab::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

BOOL CVerticalTab::OnEraseBkgnd(CDC*)
{
    // Draw fills the whole client area itself, so erasing first would only make it flicker.
    return TRUE;
}

void CVerticalTab::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int i = HitTest(point);
    CWnd* pParent = GetParent();
    // The parent receives the header's index in the low word of lParam, not a mouse position. A
    // miss gives -1, which is below m_nFixed when that is 0 or more.
    if (i >= m_nFixed && pParent != NULL)
        pParent->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(i, 0));
    CWnd::OnLButtonDown(nFlags, point);
}

BOOL CVerticalTab::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    // This message carries no coordinates, so the cursor's screen position is fetched and
    // converted for HitTest.
    ScreenToClient(&pt);
    const int i = HitTest(pt);
    if (i >= m_nFixed)
    {
        ::SetCursor(::LoadCursor(NULL, IDC_HAND));
        // TRUE ends the handling, so the default cursor does not replace the hand.
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
