// Open requests: panes and other windows ask the frame to open a page for them; the frame keeps
// the request and posts the command that opens it, so the opening runs after the asking
// window's own message has been handled.
#include "MainFrame.h"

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
        // a list reference is passed on in its normal form (type, comma, id)
        CSymbolListRef ref;
        m_strOpenRequestText = ref.Parse(strText) ? ref.Format() : strText;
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
    // The trend and technical-analysis pages come with the system pages' catalogue; until
    // then the frame keeps the last request.
    m_strSystemPageRequest.Format("%d|%s", nKind, pszContext);
}

void CMainFrame::OnOpenRequestCommand(UINT nID)
{
    switch (nID)
    {
    case ID_OPEN_TRENDPAGE:
    case ID_OPEN_TAPAGE:
        if (!m_strContextSymbol.IsEmpty())
            OpenSystemPage(m_strContextSymbol, nID == ID_OPEN_TRENDPAGE ? 1 : 0, -1);
        break;
    default:
        // the configuration's addresses by request kind and the links with the application's
        // macros come with the system pages' catalogue
        break;
    }
}
