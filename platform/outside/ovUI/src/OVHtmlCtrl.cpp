#include "OVHtmlCtrl.h"

#include <algorithm>
#include <cstring>

COVHtmlCtrl::COVHtmlCtrl() : m_nLoads(0) {}

COVHtmlCtrl::~COVHtmlCtrl()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}

BOOL COVHtmlCtrl::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    m_strURL.Empty();
    m_strHtml.Empty();
    m_nLoads = 0;
    return CWnd::Create(lpszClass, lpszWindowName, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID);
}

BOOL COVHtmlCtrl::Navigate(LPCTSTR lpszURL)
{
    if (m_hWnd == NULL || lpszURL == NULL || *lpszURL == 0)
        return FALSE;
    m_strURL = lpszURL;
    m_strHtml.Empty();
    m_nLoads++;
    UpdateScrollBar();
    Invalidate();
    return TRUE;
}

BOOL COVHtmlCtrl::SetHtml(LPCTSTR lpszHtml)
{
    if (m_hWnd == NULL)
        return FALSE;
    m_strURL = "about:blank";
    m_strHtml = lpszHtml != NULL ? lpszHtml : "";
    m_nLoads++;
    UpdateScrollBar();
    Invalidate();
    return TRUE;
}

BOOL COVHtmlCtrl::PrintPage(BOOL bPreview)
{
    if (m_hWnd == NULL)
        return FALSE;
    if (bPreview)
        m_nPreviews++;
    else
        m_nPrints++;
    return TRUE;
}

BOOL COVHtmlCtrl::IEDefaultPrint(LPCTSTR pszHeader, LPCTSTR pszFooter)
{
    if (m_hWnd == NULL)
        return FALSE;
    m_strPrintHeader = pszHeader != NULL ? pszHeader : "";
    m_strPrintFooter = pszFooter != NULL ? pszFooter : "";
    return PrintPage(FALSE);
}

CString COVHtmlCtrl::GetPlainText(const CString& strHtml)
{
    CString strText;
    CString strLower(strHtml);
    strLower.MakeLower();
    int i = 0;
    const int n = strHtml.GetLength();
    // The head (with its style sheet) shows nothing.
    const int nHead = strLower.Find("<head");
    int nSkipFrom = nHead, nSkipTo = nHead >= 0 ? strLower.Find("</head>", nHead) : -1;
    if (nSkipFrom >= 0 && nSkipTo < 0)
        nSkipTo = n;
    while (i < n)
    {
        if (nSkipFrom >= 0 && i == nSkipFrom)
        {
            i = std::min(n, nSkipTo + 7);
            continue;
        }
        const char c = strHtml[i];
        if (c == '<')
        {
            const int nEnd = strHtml.Find('>', i);
            if (nEnd < 0)
                break;
            const CString strTag = strLower.Mid(i, nEnd - i + 1);
            if (strTag.Left(3) == "<br" || strTag == "</p>" || strTag == "</tr>" || strTag == "</div>")
                strText += "\r\n";
            else if (strTag == "</td>" || strTag == "</th>")
                strText += ' ';
            i = nEnd + 1;
            continue;
        }
        if (c == '&')
        {
            static const struct { const char* name; char ch; } entities[] = {
                {"&nbsp;", ' '}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
            BOOL bDone = FALSE;
            for (const auto& e : entities)
            {
                const int nLen = (int)strlen(e.name);
                if (strLower.Mid(i, nLen) == e.name)
                {
                    strText += e.ch;
                    i += nLen;
                    bDone = TRUE;
                    break;
                }
            }
            if (bDone)
                continue;
        }
        if (c != '\r' && c != '\n')
            strText += c;
        ++i;
        // A double-byte character is taken whole.
        if (i < n && ::IsDBCSLeadByte((BYTE)c))
            strText += strHtml[i++];
    }
    return strText;
}

void COVHtmlCtrl::DrawPage(CDC* pDC, const RECT& rc) const
{
    if (pDC == NULL)
        return;
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    const CString strText = GetPlainText(m_strHtml);
    if (strText.IsEmpty())
        return;
    CRect rcText(rc);
    rcText.DeflateRect(2, 2);
    if (m_scroll.GetSafeHwnd() != NULL && (m_scroll.GetStyle() & WS_VISIBLE) != 0)
        rcText.right -= ScrollBarWidth;
    rcText.top -= m_nScrollPos;
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rc);
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF crOld = pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rcText, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    pDC->SetBkMode(nMode);
    pDC->SetTextColor(crOld);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    pDC->RestoreDC(nSaved);
}

void COVHtmlCtrl::SetScrollBarColor(int nColorStyle)
{
    m_nColorStyle = nColorStyle >= 0 && nColorStyle <= 2 ? nColorStyle : 0;
    if (m_scroll.GetSafeHwnd() != NULL)
        m_scroll.ColorSetChange(m_nColorStyle);
}

int COVHtmlCtrl::TextHeight(int nWidth) const
{
    const CString strText = GetPlainText(m_strHtml);
    if (strText.IsEmpty() || m_hWnd == NULL)
        return 0;
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    RECT rc = {0, 0, std::max(nWidth, 1), 0};
    ::DrawTextA(hDC, strText, strText.GetLength(), &rc, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    m_nLineHeight = std::max(1, (int)tm.tmHeight);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    return rc.bottom - rc.top;
}

void COVHtmlCtrl::UpdateScrollBar()
{
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int nView = std::max(0, rc.Height() - 4);
    const int nText = TextHeight(rc.Width() - 4 - ScrollBarWidth);
    if (nText <= nView)
    {
        if (m_scroll.GetSafeHwnd() != NULL)
            m_scroll.ShowWindow(SW_HIDE);
        m_nScrollPos = 0;
        return;
    }
    const CRect rcBar(rc.right - ScrollBarWidth, rc.top, rc.right, rc.bottom);
    if (m_scroll.GetSafeHwnd() == NULL &&
        !m_scroll.Create(NULL, NULL, WS_CHILD | SBS_VERT, rcBar, this, ScrollBarId, 0, m_nColorStyle))
        return;
    m_scroll.MoveWindow(&rcBar, FALSE);
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, nText - 1, (UINT)std::max(1, nView), 0, 0};
    si.nPos = std::min(m_nScrollPos, std::max(0, nText - nView));
    m_nScrollPos = m_scroll.SetScrollInfo(&si, TRUE);
    m_scroll.ShowWindow(SW_SHOWNA);
}

void COVHtmlCtrl::ScrollTo(int nPos)
{
    const int nOld = m_nScrollPos;
    m_scroll.SetScrollPos(nPos, TRUE);
    m_nScrollPos = m_scroll.GetScrollPos();
    if (m_nScrollPos != nOld)
        Invalidate();
}

LRESULT COVHtmlCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    if (m_filter && ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_CONTEXTMENU ||
                     (message >= WM_KEYFIRST && message <= WM_KEYLAST)))
    {
        if (m_filter(message, wParam, lParam))
            return 0;
    }
    if (message == WM_SIZE)
    {
        UpdateScrollBar();
        Invalidate();
    }
    if (message == WM_VSCROLL && m_scroll.GetSafeHwnd() != NULL && (HWND)lParam == m_scroll.GetSafeHwnd())
    {
        SCROLLINFO si = {sizeof(si), SIF_ALL};
        m_scroll.GetScrollInfo(&si);
        const int nPage = std::max(1, (int)si.nPage - m_nLineHeight);
        switch (LOWORD(wParam))
        {
        case SB_LINEUP: ScrollTo(m_nScrollPos - m_nLineHeight); break;
        case SB_LINEDOWN: ScrollTo(m_nScrollPos + m_nLineHeight); break;
        case SB_PAGEUP: ScrollTo(m_nScrollPos - nPage); break;
        case SB_PAGEDOWN: ScrollTo(m_nScrollPos + nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo((int)HIWORD(wParam)); break;
        case SB_TOP: ScrollTo(0); break;
        case SB_BOTTOM: ScrollTo(si.nMax); break;
        default: break;
        }
        return 0;
    }
    if (message == WM_PAINT)
    {
        PAINTSTRUCT ps;
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        CRect rc;
        GetClientRect(&rc);
        DrawPage(pDC, rc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
