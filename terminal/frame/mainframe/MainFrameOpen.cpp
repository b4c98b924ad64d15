// CMainFrame: opening addresses (command links, outside addresses, page addresses and page or
// link files), the symbol parameter of opened pages and typed page codes.
#include "MainFrame.h"

#include "TradeInfoCache.h"

#include <ovCommon.h>

#include "ChildViewWnd.h"
#include "ExternalOpener.h"
#include "FrameDocTemplate.h"
#include "PageCode.h"
#include "PageLink.h"
#include "SymbolComboBox.h"
#include "UrlMacros.h"
#include "ovDoc.h"
#include "ovView.h"

// Takes an address or typed page code to whatever it opens. OpenUrl tries a command link first,
// then an outside address, and only then OpenPath, which loads the page into a work window. Its
// TRUE can mean that a command was merely posted, and its FALSE also covers an address opened
// outside. RunPageCode starts from typed codes and falls back on ResolveSymbolText and ApplySymbol
// when a star code is not taken.
BOOL CMainFrame::OpenUrl(LPCTSTR pszAddress, int nFlags)
{
    UINT nCommand = 0;
    if (IsCommandLink(pszAddress, nCommand))
    {
        PostMessage(WM_COMMAND, LOWORD(nCommand), 0);
        return TRUE;
    }
    if (OpenExternalAddress(pszAddress))
        return FALSE;   // opened outside, not in the terminal
    return OpenPath(pszAddress, nFlags) != NULL;
}

// Text that is not a URL must resolve to a file and then to a page link. NULL counts as empty text
// and ends in the failure path, which drops the text from the recent pages even when the error box
// is suppressed.
CovDoc* CMainFrame::OpenPath(LPCTSTR pszText, int nFlags)
{
    ovResetErrCode();
    const CString strText(pszText != NULL ? pszText : "");
    CovDoc* pDoc = NULL;
    if (m_pPageTemplate != NULL && !strText.IsEmpty())
    {
        CString strLink;
        BOOL bLink = FALSE;
        if (CPageLink::IsUrlText(strText))
        {
            strLink = strText;
            bLink = TRUE;
        }
        else
        {
            char szPath[RESOLVED_PATH_SIZE];
            bLink = ResolveFilePath(szPath, strText) && FileToPageLink(szPath, strLink);
        }
        // the active work window, the first one when none is active yet
        if (bLink)
            pDoc = m_pPageTemplate->OpenPage(strLink, m_nActiveChildID >= 0 ? m_nActiveChildID : 0,
                                             nFlags & ~OpenFlagNoErrorBox);
    }
    if (pDoc != NULL)
        return pDoc;
    if (!(nFlags & OpenFlagNoErrorBox))
        ShowFileError(35042, strText);
    m_recentPages.Remove(strText);
    return NULL;
}

// On an early FALSE the link is unchanged, so a caller may ignore the result and open the page
// without a symbol.
BOOL CMainFrame::AppendActiveSymbol(CString& strLink)
{
    CPageLink link;
    if (!link.Parse(strLink))
        return FALSE;
    CString strSymbol, strList;
    if (!QueryActiveSymbol(strSymbol, strList) || strSymbol.IsEmpty())
        return FALSE;
    return AppendSymbolParam(strLink, strSymbol, strList);
}

BOOL CMainFrame::QueryActiveSymbol(CString& strSymbol, CString& strList)
{
    CChildViewWnd* pChild = dynamic_cast<CChildViewWnd*>(GetActiveContent());
    if (pChild == NULL || !pChild->GetActiveSymbol(strSymbol))
        return FALSE;
    // The watch list is optional: without one the symbol still counts, with an empty list.
    if (!pChild->GetActiveWatchList(strList))
        strList.Empty();
    return TRUE;
}

CString CMainFrame::GetSymbolBoxText()
{
    CString strText;
    for (CXTPToolBar* pBar : m_pToolBars)
    {
        CXTPControl* pControl = pBar != NULL ? pBar->GetControls()->FindControl(SYMBOL_BOX_ID) : NULL;
        CXTPControlComboBox* pCombo = dynamic_cast<CXTPControlComboBox*>(pControl);
        // The first toolbar holding the combo decides, even if its text is empty; the entry text
        // serves only when no toolbar has it.
        if (pCombo != NULL)
        {
            strText = pCombo->GetEditText();
            strText.Trim(' ');
            return strText;
        }
    }
    strText = GetSymbolEntryText();
    strText.Trim(' ');
    return strText;
}

CStarCodeMap& CMainFrame::GetStarCodes()
{
    // Loaded on first use; after a failed load the flag stays unset and the next call tries again.
    if (!m_bStarCodesLoaded)
        m_bStarCodesLoaded = m_starCodes.Load(2);
    return m_starCodes;
}

BOOL CMainFrame::RunPageCode(LPCTSTR pszText, int nKind, UINT nSource)
{
    if (nKind == PAGECODE_STAR)
    {
        CChildViewWnd* pChild = dynamic_cast<CChildViewWnd*>(GetActiveContent());
        if (pChild != NULL && pChild->RunQuickCode(pszText))
            return TRUE;
    }
    else if (nKind == PAGECODE_STAR2)
    {
        int nIndex = -1;
        if (GetStarCodes().Lookup(pszText, nIndex))
        {
            // The index is an offset from the base command: index 2 sends ID_SWITCH_WORKWND + 2.
            // Sent, not posted, so the command is handled before the return.
            SendMessage(WM_COMMAND, ID_SWITCH_WORKWND + nIndex, 0);
            return TRUE;
        }
    }
    else if (nKind != PAGECODE_DOT)
        return TRUE;
    // The whole text through the symbol resolver and the page opener.
    CString strResolved;
    if (!ResolveSymbolText(pszText, strResolved))
        return FALSE;
    return ApplySymbol(strResolved, nSource == ID_SYMBOL_GO_POSTED);
}

// ---------------------------------------------------------------------------------------------
// What the application gives

CString CMainFrame::ExpandLinkMacros(LPCTSTR pszLink, LPCTSTR pszSymbol)
{
    return ExpandUrlMacrosWith(GetAppUrlMacroValues(), pszLink, pszSymbol);
}

BOOL CMainFrame::FileToPageLink(LPCTSTR pszPath, CString& strLink)
{
    return ResolveDocumentAddressWith(GetAppUrlMacroValues(), pszPath, strLink);
}

BOOL CMainFrame::GetViewSettingText(int nSetting, CString& strText)
{
    strText = GetTradeInfoCache().GetViewSettingText(nSetting, CTradeInfoCache::FieldLink);
    // The cache goes first and the dock manager is asked only when it has no text.
    if (strText.IsEmpty() && !m_dockManager.GetHandlerParam(nSetting, strText))
        strText.Empty();
    return !strText.IsEmpty();
}
