#include "LinkGridWnd.h"

#include "FontMgr.h"

namespace {
const int kDefaultFontSize = 16;

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}
}

BEGIN_MESSAGE_MAP(CLinkGridWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CLinkGridWnd::CLinkGridWnd()
    : m_bEmpty(FALSE), m_nPerLine(2), m_nLines(0), m_nFocus(-1), m_nTopLine(0), m_nStyle(0),
      m_nFontSize(0)
{
    m_colors[ClrBack] = RGB(255, 255, 255);
    m_colors[ClrTitleText] = RGB(0, 0, 0);
    m_colors[ClrTitleBack] = RGB(220, 220, 220);
    m_colors[ClrLine] = RGB(192, 192, 192);
    m_colors[ClrAlpha] = 255;
    m_colors[ClrItemText] = RGB(0, 0, 160);
    m_colors[ClrItemBack] = RGB(255, 255, 255);
    m_colors[ClrFocusText] = RGB(255, 255, 255);
    m_colors[ClrFocusBack] = RGB(0, 0, 160);
    m_colors[ClrFrame] = RGB(128, 128, 128);
}

CLinkGridWnd::~CLinkGridWnd()
{
}

BOOL CLinkGridWnd::Create(UINT nID, DWORD dwStyle, CWnd* pParent)
{
    LPCTSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_HAND));
    return CWnd::Create(pszClass, "", dwStyle | WS_VSCROLL, CRect(0, 0, 0, 0), pParent, nID);
}

void CLinkGridWnd::SetTitle(LPCTSTR pszTitle)
{
    m_strTitle = pszTitle != NULL ? pszTitle : "";
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

void CLinkGridWnd::ClearTexts()
{
    m_arrTexts.RemoveAll();
    m_bEmpty = FALSE;
    m_strEmpty.Empty();
    m_nFocus = -1;
}

void CLinkGridWnd::ClearLinks()
{
    m_arrLinks.RemoveAll();
}

void CLinkGridWnd::AddText(LPCTSTR pszText)
{
    if (pszText != NULL && *pszText != '\0')
    {
        m_arrTexts.Add(pszText);
        m_bEmpty = FALSE;
    }
}

void CLinkGridWnd::AddLink(LPCTSTR pszLink)
{
    // kept even when empty, so that entry i keeps link i
    m_arrLinks.Add(pszLink != NULL ? pszLink : "");
}

void CLinkGridWnd::ShowEmpty(LPCTSTR pszText)
{
    m_arrTexts.RemoveAll();
    m_arrLinks.RemoveAll();
    m_strEmpty = pszText != NULL && *pszText != '\0' ? CString(pszText) : LoadText(EmptyTextId);
    m_bEmpty = TRUE;
    m_nFocus = -1;
    m_nTopLine = 0;
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

void CLinkGridWnd::SetPerLine(int nPerLine)
{
    m_nPerLine = nPerLine > 0 ? nPerLine : 1;
}

void CLinkGridWnd::Layout()
{
    const int nCount = GetCount();
    m_nLines = (nCount + m_nPerLine - 1) / m_nPerLine;
    SetTopLine(m_nTopLine);
    UpdateScrollBar();
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

void CLinkGridWnd::SetFocusIndex(int nIndex)
{
    if (nIndex < -1 || nIndex >= GetCount())
        return;
    m_nFocus = nIndex;
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

BOOL CLinkGridWnd::IsSameContent(const CStringArray& arrTexts, const CStringArray& arrLinks) const
{
    if (m_bEmpty || arrTexts.GetSize() != m_arrTexts.GetSize() || arrLinks.GetSize() != m_arrLinks.GetSize())
        return FALSE;
    for (int i = 0; i < (int)arrTexts.GetSize(); i++)
        if (arrTexts[i] != m_arrTexts[i])
            return FALSE;
    for (int i = 0; i < (int)arrLinks.GetSize(); i++)
        if (arrLinks[i] != m_arrLinks[i])
            return FALSE;
    return TRUE;
}

void CLinkGridWnd::SetColors(int nStyle, COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4,
                             COLORREF c5, COLORREF c6, COLORREF c7, COLORREF c8, COLORREF c9)
{
    m_nStyle = nStyle;
    const COLORREF colors[ColorCount] = {c0, c1, c2, c3, c4, c5, c6, c7, c8, c9};
    for (int i = 0; i < ColorCount; i++)
        m_colors[i] = colors[i];
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

void CLinkGridWnd::SetFonts(int nSize, int /*nUnused*/)
{
    if (nSize < 1)
        nSize = kDefaultFontSize;
    if (nSize != m_nFontSize || m_font.GetSafeHandle() == NULL)
    {
        m_font.DeleteObject();
        m_nFontSize = nSize;
        LOGFONT lf = {};
        lf.lfHeight = -nSize;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lstrcpynA(lf.lfFaceName, GetFontMgr().GetTextFace(), LF_FACESIZE);
        m_font.CreateFontIndirect(&lf);
    }
    if (GetSafeHwnd() != NULL)
    {
        CRect rc;
        GetClientRect(&rc);
        if (!rc.IsRectEmpty())
            Layout();
        Invalidate(FALSE);
    }
}

HFONT CLinkGridWnd::GetGridFont() const
{
    if (m_font.GetSafeHandle() != NULL)
        return (HFONT)m_font.GetSafeHandle();
    return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

int CLinkGridWnd::GetRowHeight() const
{
    const int nSize = m_nFontSize > 0 ? m_nFontSize : kDefaultFontSize;
    return nSize + nSize / 2 + 6;
}

BOOL CLinkGridWnd::GetItem(int nIndex, CString& strText, CString& strLink) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    strText = m_arrTexts[nIndex];
    strLink = nIndex < (int)m_arrLinks.GetSize() ? m_arrLinks[nIndex] : CString();
    return TRUE;
}

void CLinkGridWnd::ResetScroll()
{
    SetTopLine(0);
}

int CLinkGridWnd::GetPageLines() const
{
    if (GetSafeHwnd() == NULL)
        return 1;
    CRect rc;
    GetClientRect(&rc);
    const int n = (rc.Height() - GetRowHeight()) / GetRowHeight();
    return n > 1 ? n : 1;
}

void CLinkGridWnd::SetTopLine(int nLine)
{
    const int nMax = m_nLines - GetPageLines();
    if (nLine > nMax)
        nLine = nMax;
    if (nLine < 0)
        nLine = 0;
    if (nLine != m_nTopLine)
    {
        m_nTopLine = nLine;
        if (GetSafeHwnd() != NULL)
            Invalidate(FALSE);
    }
    UpdateScrollBar();
}

void CLinkGridWnd::UpdateScrollBar()
{
    if (GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = m_nLines > 0 ? m_nLines - 1 : 0;
    si.nPage = (UINT)GetPageLines();
    si.nPos = m_nTopLine;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

CRect CLinkGridWnd::GetItemRect(int nIndex) const
{
    CRect rc;
    GetClientRect(&rc);
    const int nRow = GetRowHeight();
    const int nLine = nIndex / m_nPerLine - m_nTopLine;
    const int nCol = nIndex % m_nPerLine;
    const int cx = rc.Width() / m_nPerLine;
    return CRect(nCol * cx, nRow + nLine * nRow, (nCol + 1) * cx, nRow + (nLine + 1) * nRow);
}

int CLinkGridWnd::HitTest(CPoint pt) const
{
    CRect rc;
    GetClientRect(&rc);
    const int nRow = GetRowHeight();
    if (m_bEmpty || pt.y < nRow || rc.Width() <= 0 || pt.x < 0 || pt.x >= rc.Width())
        return -1;
    const int nLine = (pt.y - nRow) / nRow + m_nTopLine;
    const int nCol = pt.x / (rc.Width() / m_nPerLine > 0 ? rc.Width() / m_nPerLine : 1);
    if (nCol >= m_nPerLine)
        return -1;
    const int nIndex = nLine * m_nPerLine + nCol;
    return nIndex < GetCount() ? nIndex : -1;
}

void CLinkGridWnd::Draw(CDC* pDC, const CRect& rcClient, int nTopLine, BOOL bAllLines)
{
    const int nRow = GetRowHeight();
    pDC->FillSolidRect(rcClient, m_colors[ClrBack]);
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), GetGridFont());
    pDC->SetBkMode(TRANSPARENT);
    CRect rcTitle(rcClient.left, rcClient.top, rcClient.right, rcClient.top + nRow);
    pDC->FillSolidRect(rcTitle, m_colors[ClrTitleBack]);
    pDC->SetTextColor(m_colors[ClrTitleText]);
    CRect rcText = rcTitle;
    rcText.DeflateRect(6, 0);
    pDC->DrawText(m_strTitle, rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (m_bEmpty)
    {
        CRect rc(rcClient.left, rcTitle.bottom, rcClient.right, rcTitle.bottom + nRow);
        pDC->SetTextColor(m_colors[ClrItemText]);
        rc.DeflateRect(6, 0);
        pDC->DrawText(m_strEmpty, rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    else
    {
        const int cx = rcClient.Width() / m_nPerLine;
        CPen pen(PS_SOLID, 1, m_colors[ClrLine]);
        HGDIOBJ hOldPen = ::SelectObject(pDC->GetSafeHdc(), pen.GetSafeHandle());
        for (int i = 0; i < GetCount(); i++)
        {
            const int nLine = i / m_nPerLine - nTopLine;
            if (nLine < 0)
                continue;
            const int y = rcTitle.bottom + nLine * nRow;
            if (!bAllLines && y >= rcClient.bottom)
                break;
            const int nCol = i % m_nPerLine;
            CRect rc(rcClient.left + nCol * cx, y, rcClient.left + (nCol + 1) * cx, y + nRow);
            const BOOL bFocus = i == m_nFocus;
            CRect rcCell = rc;
            rcCell.DeflateRect(2, 2);
            pDC->FillSolidRect(rcCell, bFocus ? m_colors[ClrFocusBack] : m_colors[ClrItemBack]);
            pDC->SetTextColor(bFocus ? m_colors[ClrFocusText] : m_colors[ClrItemText]);
            CRect rcItem = rcCell;
            rcItem.DeflateRect(6, 0);
            pDC->DrawText(m_arrTexts[i], rcItem, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            pDC->MoveTo(rc.left + 2, rc.bottom - 1);
            pDC->LineTo(rc.right - 2, rc.bottom - 1);
        }
        ::SelectObject(pDC->GetSafeHdc(), hOldPen);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CLinkGridWnd::Print(CDC* pDC, int /*nScale*/)
{
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int nTop = m_nTopLine;
    Draw(pDC, rc, nTop, FALSE);
}

void CLinkGridWnd::Choose(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    SetFocusIndex(nIndex);
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    NMLINKGRID nm = {};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    nm.hdr.code = NotifyChosen;
    nm.nIndex = nIndex;
    pParent->SendMessage(WM_NOTIFY, (WPARAM)nm.hdr.idFrom, (LPARAM)&nm);
}

void CLinkGridWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
    CBitmap* pOld = memDC.SelectObject(&bmp);
    Draw(&memDC, rc, m_nTopLine, FALSE);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(pOld);
}

BOOL CLinkGridWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CLinkGridWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    SetTopLine(m_nTopLine);
}

void CLinkGridWnd::OnLButtonDown(UINT nFlags, CPoint pt)
{
    CWnd::OnLButtonDown(nFlags, pt);
    SetFocus();
    Choose(HitTest(pt));
}

void CLinkGridWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nCount = GetCount();
    switch (nChar)
    {
    case VK_PRIOR:
        SetTopLine(m_nTopLine - GetPageLines());
        return;
    case VK_NEXT:
        SetTopLine(m_nTopLine + GetPageLines());
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (nCount > 0)
        {
            int n = m_nFocus < 0 ? 0 : m_nFocus;
            if (m_nFocus >= 0)
            {
                const int nStep = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : nChar == VK_UP ? -m_nPerLine : m_nPerLine;
                if (n + nStep >= 0 && n + nStep < nCount)
                    n += nStep;
            }
            SetFocusIndex(n);
            const int nLine = n / m_nPerLine;
            if (nLine < m_nTopLine)
                SetTopLine(nLine);
            else if (nLine >= m_nTopLine + GetPageLines())
                SetTopLine(nLine - GetPageLines() + 1);
        }
        return;
    case VK_RETURN:
        Choose(m_nFocus);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CLinkGridWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar)
{
    switch (nSBCode)
    {
    case SB_LINEUP: SetTopLine(m_nTopLine - 1); break;
    case SB_LINEDOWN: SetTopLine(m_nTopLine + 1); break;
    case SB_PAGEUP: SetTopLine(m_nTopLine - GetPageLines()); break;
    case SB_PAGEDOWN: SetTopLine(m_nTopLine + GetPageLines()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopLine((int)nPos); break;
    case SB_TOP: SetTopLine(0); break;
    case SB_BOTTOM: SetTopLine(m_nLines); break;
    default: CWnd::OnVScroll(nSBCode, nPos, pBar); break;
    }
}

BOOL CLinkGridWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    SetTopLine(m_nTopLine + (zDelta > 0 ? -1 : 1));
    return TRUE;
}

UINT CLinkGridWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}
