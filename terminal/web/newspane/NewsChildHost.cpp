/*
 * Lets a window inside a news pane reach the object that serves it, by climbing the window tree,
 * and escapes plain text for use in HTML.
 */
#include "NewsChildHost.h"

INewsChildHost* FindNewsChildHost(CWnd* pWnd)
{
    HWND hWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    while (hWnd != NULL)
    {
        // The search begins with the window itself, so a host finds itself. Only the permanent map
        // is asked, because temporary CWnd wrappers do not carry the derived type the cast needs.
        CWnd* pPerm = CWnd::FromHandlePermanent(hWnd);
        if (INewsChildHost* pHost = pPerm != NULL ? dynamic_cast<INewsChildHost*>(pPerm) : NULL)
            return pHost;
        // Stops at the first window that is not a child, since GetParent would return a popup's
        // owner from there.
        if ((::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) == 0)
            break;
        hWnd = ::GetParent(hWnd);
    }
    return NULL;
}

CNewsModeData* FindNewsModeData(CWnd* pWnd)
{
    INewsChildHost* pHost = FindNewsChildHost(pWnd);
    return pHost != NULL ? pHost->GetNewsModeData() : NULL;
}

CNewsList* FindNewsList(CWnd* pWnd)
{
    INewsChildHost* pHost = FindNewsChildHost(pWnd);
    return pHost != NULL ? const_cast<CNewsList*>(pHost->GetCurrentNews()) : NULL;
}

CString EscapeHtmlText(const CString& strText)
{
    // Big5 trail bytes never take these values, so the text is escaped byte by byte.
    CString strOut;
    // Each input byte is looked at once, so entities written here are not escaped again, but an
    // ampersand already in the text is.
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        const char c = strText[i];
        if (c == '<')
            strOut += "&lt;";
        else if (c == '>')
            strOut += "&gt;";
        else if (c == '&')
            strOut += "&amp;";
        else if (c == '"')
            strOut += "&quot;";
        else
            strOut += c;
    }
    return strOut;
}
