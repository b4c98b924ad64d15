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
    return CWnd::Create(lpszClass, lpszWindowName, dwStyle | WS_CHILD, rect, pParent, nID);
}

BOOL COVHtmlCtrl::Navigate(LPCTSTR lpszURL)
{
    if (m_hWnd == NULL || lpszURL == NULL || *lpszURL == 0)
        return FALSE;
    m_strURL = lpszURL;
    m_strHtml.Empty();
    m_nLoads++;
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
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF crOld = pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rcText, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    pDC->SetBkMode(nMode);
    pDC->SetTextColor(crOld);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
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
