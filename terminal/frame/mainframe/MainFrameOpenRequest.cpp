// Open requests: panes and other windows ask the frame to open a page for them; the frame keeps
// the request and posts the command that opens it, so the opening runs after the asking
// window's own message has been handled.
#include "MainFrame.h"

#include "AppConfig.h"
#include "SymbolListRef.h"

void CMainFrame::PostOpenRequest(int nKind, LPCTSTR pszText)
{
    const CString strText(pszText != NULL ? pszText : "");
    CString strRecord;
    strRecord.Format("%d:%s", nKind, (LPCTSTR)strText);
    m_arrRequests.Add(strRecord);
    m_nOpenRequestKind = nKind;
    UINT nCommand = 0;
    if (nKind >= 0 && nKind <= 2)
    {
        m_strOpenRequestText = strText;
        nCommand = ID_OPEN_URL;
    }
    else if (nKind >= 11 && nKind <= 49)
    {
        // A legacy group reference ("1,id" or "3,id") is passed on in its normal form.
        CSymbolListRef ref;
        m_strOpenRequestText = ref.ParseLegacy(strText) ? ref.Format() : strText;
        nCommand = ID_OPEN_URL;
    }
    else if (nKind >= 50 && nKind <= 52)
    {
        m_strContextSymbol = strText;
        nCommand = nKind == 50 ? ID_OPEN_LINK : nKind == 51 ? ID_OPEN_TRENDPAGE : ID_OPEN_TAPAGE;
    }
    if (nCommand != 0 && GetSafeHwnd() != NULL)
        PostMessage(WM_COMMAND, nCommand, 0);
}

void CMainFrame::OpenSystemPage(LPCTSTR pszContext, int nKind, int nReserved)
{
    if (pszContext == NULL || *pszContext == 0)
        return;
    // A pane's request (51 trend page, 52 technical-analysis page) is queued, so the page
    // opens after the pane's key or click has been handled.
    if (nReserved == 51 || nReserved == 52)
    {
        PostOpenRequest(nReserved, pszContext);
        return;
    }
    OpenSystemPage(pszContext, nKind != 0);
}

void CMainFrame::OnOpenRequestCommand(UINT nID)
{
    switch (nID)
    {
    case ID_OPEN_TRENDPAGE:
    case ID_OPEN_TAPAGE:
        if (!m_strContextSymbol.IsEmpty())
            OpenSystemPage(m_strContextSymbol, nID == ID_OPEN_TRENDPAGE);
        break;
    case ID_OPEN_URL:
    {
        // the configuration's address of the request kind, the request text as its symbol
        CString strUrl;
        if (!GetAppConfig().GetUrlByType(m_nOpenRequestKind, strUrl) || strUrl.IsEmpty())
            break;
        const CString strLink = ExpandLinkMacros(strUrl, m_strOpenRequestText);
        if (!strLink.IsEmpty())
            OpenUrl(strLink, 0);
        break;
    }
    case ID_OPEN_LINK:
    {
        // the context symbol is itself a link
        if (m_strContextSymbol.IsEmpty())
            break;
        const CString strLink = ExpandLinkMacros(m_strContextSymbol, "");
        if (!strLink.IsEmpty())
            OpenUrl(strLink, 0);
        break;
    }
    default:
        break;
    }
}

namespace {
CString TabValueKey(int nTab, TCHAR chKind, LPCTSTR pszName)
{
    CString strKey;
    strKey.Format("%d_%c_%s", nTab, chKind, pszName != NULL ? pszName : "");
    return strKey;
}
} // namespace

void CMainFrame::SetTabValue(TCHAR chKind, LPCTSTR pszName, LPCTSTR pszValue)
{
    m_tabValues.SetAt(TabValueKey(GetActiveChildID(), chKind, pszName), pszValue != NULL ? pszValue : "");
}

CString CMainFrame::GetTabValue(TCHAR chKind, LPCTSTR pszName)
{
    CString strValue;
    m_tabValues.Lookup(TabValueKey(GetActiveChildID(), chKind, pszName), strValue);
    return strValue;
}
