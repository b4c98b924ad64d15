// CMainFrame: what a typed text opens (quick page numbers, page codes, symbols for the active
// page), the trend and technical-analysis pages of a symbol and the entry buttons.
#include "MainFrame.h"

#include <ovCommon.h>
#include <ovSymbol.h>

#include "AppConfig.h"
#include "AppMessages.h"
#include "ChildViewWnd.h"
#include "DialogGuard.h"
#include "ModeData.h"
#include "PageCells.h"
#include "PageCode.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "QuickPageStore.h"
#include "QuoteDataMgr.h"
#include "RecentSymbols.h"
#include "SymbolInput.h"
#include "SymbolListRef.h"
#include "SysParam.h"
#include "UrlMacros.h"
#include "ovView.h"
#include "resource.h"
#include "Utility.h"

namespace {

// Decides what typed text opens and keeps the entry box in step. RunEntryCommand passes the text
// to SymbolSearch or ExecuteSymbolEntry; the latter tries quick page numbers, then page codes,
// then a symbol. ApplySymbol offers the symbol to the active page, and a refusal may lead to a
// trend or technical-analysis page. That page opens at once through OpenSystemPage or by a posted
// command, which finds its symbol in m_strContextSymbol.
const int kQuoteListMode = 4;
const UINT IDS_BAD_SYMBOL = 35073;
const UINT IDS_ASK_SYSTEM_TREND = 47090;
const UINT IDS_ASK_SYSTEM_TA = 47091;
const UINT IDS_SYSTEM_TREND = 47094;
const UINT IDS_SYSTEM_TA = 47095;

// Trade-report numbers and the commands they send.
UINT ReportCommandOf(int n)
{
    switch (n)
    {
    case 891: return 6263;
    case 981: return 6260;
    case 983: return 6261;
    case 985: return 6262;
    // Zero tells the caller that the number is no report and opens as a page.
    default: return 0;
    }
}

} // namespace

BOOL CMainFrame::ExecuteSymbolEntry(LPCTSTR pszText, UINT nCommand)
{
    if (GetActivePageView() == NULL)
        return FALSE;
    CString strText(pszText != NULL ? pszText : "");
    strText.Trim();
    if (nCommand == ID_SYMBOL_GO || nCommand == ID_SYMBOL_GO_POSTED)
    {
        // Digits are tried as a page number first; if that is refused, the same text goes on as a
        // code or symbol.
        if (OpenQuickPageNumber(strText))
            return TRUE;
        int nKind = PAGECODE_NONE;
        // Once the text parses as a page code, its result is final, and neither the last symbol
        // nor the recent symbols change here.
        if (ParsePageCode(strText, nKind))
            return RunPageCode(strText, nKind, nCommand);
        CString strSymbol;
        if (!ResolveSymbolText(strText, strSymbol))
            return FALSE;
        // In a quote list the symbol opens its trend page instead of being applied to the active
        // page.
        if (GetActivePaneMode() == kQuoteListMode)
            return OpenSystemPage(strSymbol, TRUE);
        if (!ApplySymbol(strSymbol, nCommand == ID_SYMBOL_GO_POSTED))
            return FALSE;
        m_strLastSymbol = strSymbol;
        GetRecentSymbols().Add(strSymbol);
        return TRUE;
    }
    if (nCommand == ID_SYMBOL_TREND || nCommand == ID_SYMBOL_TA)
    {
        CString strSymbol;
        if (!ResolveSymbolText(strText, strSymbol))
            return FALSE;
        return OpenSystemPage(AddListContext(strSymbol), nCommand == ID_SYMBOL_TREND);
    }
    return FALSE;
}

BOOL CMainFrame::ResolveSymbolText(LPCTSTR pszText, CString& strSymbol)
{
    CString strText(pszText != NULL ? pszText : "");
    strText.Trim();
    if (GetActivePageView() == NULL)
        return FALSE;
    // The active pane may read the text itself (its own codes and names).
    if (CPaneWnd* pPane = GetActivePane())
    {
        CString strChanged = strText;
        int nReplaced = 0;
        const BOOL bAsTyped = pPane->TranslateTypedText(strChanged, &nReplaced);
        // A nonzero count means the pane has taken the text, and the return value picks the typed
        // or the changed form. This runs before the empty check, so a pane may also answer empty
        // text.
        if (nReplaced != 0)
        {
            strSymbol = bAsTyped ? strText : strChanged;
            return TRUE;
        }
    }
    if (strText.IsEmpty())
        return FALSE;
    // "market.code" is looked up as it stands; anything else may go on to the search dialog.
    if (strText.Find('.', 1) > 0)
    {
        if (LookupSymbolText(strText, strSymbol, FALSE))
            return TRUE;
        ShowMessage(this, LoadResText(IDS_BAD_SYMBOL), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return LookupSymbolText(strText, strSymbol, TRUE);
}

BOOL CMainFrame::LookupSymbolText(LPCTSTR pszText, CString& strSymbol, BOOL bSearch)
{
    CDialogGuard guard;
    // Only a lookup that may show the dialog has to pass the guard; the plain one passes no parent
    // window.
    if (bSearch && !guard.CheckSingle(this))
        return FALSE;
    CString strID;
    if (!ResolveSymbolInput(bSearch ? this : NULL, pszText, strID) || strID.IsEmpty())
        return FALSE;
    strSymbol = strID;
    return TRUE;
}

BOOL CMainFrame::ApplySymbol(LPCTSTR pszSymbol, BOOL bPosted)
{
    CovView* pView = dynamic_cast<CovView*>(GetActivePageView());
    if (pView == NULL || pszSymbol == NULL || *pszSymbol == 0)
        return FALSE;
    // The page can refuse twice: when asked beforehand, or by answering the message with -1. The
    // message is sent, so the symbol pointer stays valid while it is handled.
    if (pView->CanAcceptSymbol(pszSymbol, TRUE) &&
        pView->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)pszSymbol, 0) != (LRESULT)-1)
        return TRUE;
    BOOL bTrend = FALSE;
    // The setting for a refused symbol: 0 beeps, 1 opens the trend page, 2 the technical-analysis
    // page, and other values fail silently.
    switch (GetSysParam().m_nInvalidIDType)
    {
    case 0:
        BeepInvalidSymbol();
        return FALSE;
    case 1:
        bTrend = TRUE;
        break;
    case 2:
        bTrend = FALSE;
        break;
    default:
        return FALSE;
    }
    return bPosted ? QueueSystemPageOpen(pszSymbol, bTrend) : OpenSystemPage(pszSymbol, bTrend);
}

void CMainFrame::BeepInvalidSymbol()
{
    // A tone of 500 Hz for 600 ms, with the system sound as fallback if it fails.
    if (!::Beep(500, 600))
        ::MessageBeep(MB_ICONEXCLAMATION);
}

BOOL CMainFrame::QueueSystemPageOpen(LPCTSTR pszSymbol, BOOL bTrend)
{
    if (pszSymbol == NULL || *pszSymbol == 0)
        return FALSE;
    // Must be stored before the post, because the command carries no symbol and its handler reads
    // this member.
    m_strContextSymbol = pszSymbol;
    PostMessage(WM_COMMAND, bTrend ? ID_OPEN_TRENDPAGE : ID_OPEN_TAPAGE, 0);
    return TRUE;
}

// Tries the user's page first, then offers the system page. A TRUE result can also mean that the
// user declined the offer.
BOOL CMainFrame::OpenSystemPage(LPCTSTR pszSymbol, BOOL bTrend)
{
    if (pszSymbol == NULL || *pszSymbol == 0)
        return FALSE;
    m_strSystemPageRequest.Format("%d|%s", bTrend ? 1 : 0, pszSymbol);
    const CString strLink = GetSymbolPageLink(pszSymbol, bTrend, FALSE);
    if (strLink.IsEmpty())
        return FALSE;
    // No error box here, since a failure leads to the question below.
    if (OpenUrl(strLink, OpenFlagNoErrorBox))
        return TRUE;
    const CString strSystem = GetSymbolPageLink(pszSymbol, bTrend, TRUE);
    if (strSystem.IsEmpty())
        return FALSE;
    if (strSystem.CompareNoCase(strLink) == 0)
    {
        // the user's page was the system page already
        ShowFileError(35042, LoadResText(bTrend ? IDS_SYSTEM_TREND : IDS_SYSTEM_TA));
        return FALSE;
    }
    // Declining counts as handled, so RunEntryCommand does not select the text for another try.
    if (ShowMessage(this, LoadResText(bTrend ? IDS_ASK_SYSTEM_TREND : IDS_ASK_SYSTEM_TA),
                    MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return TRUE;
    // The user's page setting is cleared and saved before the retry, so the choice outlasts this
    // call.
    CSysParam& param = GetSysParam();
    if (bTrend)
        param.SetTrendPage("");
    else
        param.SetTAPage("");
    param.Save();
    return OpenSystemPage(pszSymbol, bTrend);
}

CString CMainFrame::GetSymbolPageLink(LPCTSTR pszSymbol, BOOL bTrend, BOOL bSystem)
{
    if (!bSystem)
        return GetSymbolPageAddressWith(GetAppUrlMacroValues(), bTrend ? 1 : 0, pszSymbol);
    CString strUrl;
    // The numbering is reversed between the two sources: trend is 1 in the address call above but
    // 0 here.
    if (!GetAppConfig().GetUrlByType(bTrend ? 0 : 1, strUrl) || strUrl.IsEmpty())
        return CString();
    return ExpandLinkMacros(strUrl, pszSymbol);
}

BOOL CMainFrame::HasQuoteData()
{
    return GetQuoteDataMgr() != NULL;
}

int CMainFrame::GetActivePaneMode()
{
    IPageCells* pCells = dynamic_cast<IPageCells*>(GetActiveContent());
    CPaneFrame* pFrame = pCells != NULL ? pCells->GetActiveFrame() : NULL;
    CPaneRecord* pRecord = pFrame != NULL ? pFrame->GetRecord() : NULL;
    // Gives -1 when there is no active frame or record, which never equals kQuoteListMode.
    return pRecord != NULL ? pRecord->m_nMode : -1;
}

BOOL CMainFrame::OpenQuickPageNumber(LPCTSTR pszText)
{
    const CString strText(pszText != NULL ? pszText : "");
    // One to three digits only: "007" becomes 7, while "1234" and "-1" are refused.
    if (strText.IsEmpty() || strText.GetLength() > 3 || strText.SpanIncluding("0123456789") != strText)
        return FALSE;
    const int n = atoi(strText);
    // Trade numbers need quote data, a login and a nonzero trading mode; other numbers need a
    // current status bar tab of type 1.
    if (CQuickPageStore::IsTradeNumber(n))
    {
        if (!HasQuoteData() || !IsLoggedIn() || GetTradingMode() == 0)
            return FALSE;
    }
    else if (m_wndStatusBar.GetSafeHwnd() == NULL ||
             m_wndStatusBar.GetTabTypeOfKey(m_wndStatusBar.GetCurrentTabKey()) != 1)
        return FALSE;
    CString strLink, strName;
    if (!GetQuickPageStore().Get(n, strLink, strName) || strLink.IsEmpty())
        return FALSE;
    // Checked after the store lookup, so a report number without a stored link sends nothing. For
    // example, 891 sends command 6263.
    if (const UINT nReport = ReportCommandOf(n))
    {
        SendMessage(WM_COMMAND, nReport, 0);
        return TRUE;
    }
    // A user's link opens as stored, without macros or symbol. The number counts as taken even if
    // the page fails, as OpenPath shows the error itself.
    if (CQuickPageStore::IsUserNumber(n))
    {
        OpenPath(strLink, 0);
        return TRUE;
    }
    CString strExpanded = ExpandLinkMacros(strLink, "");
    if (strExpanded.IsEmpty())
        return FALSE;
    AppendActiveSymbol(strExpanded);
    OpenUrl(strExpanded, 0);
    return TRUE;
}

// Gives "symbol|list" when the active pane's list contains the symbol, otherwise the symbol alone.
CString CMainFrame::AddListContext(LPCTSTR pszSymbol)
{
    const CString strSymbol(pszSymbol != NULL ? pszSymbol : "");
    IPageCells* pCells = dynamic_cast<IPageCells*>(GetActiveContent());
    CPaneFrame* pFrame = pCells != NULL ? pCells->GetActiveFrame() : NULL;
    CPaneRecord* pRecord = pFrame != NULL ? pFrame->GetRecord() : NULL;
    CModeData* pData = pRecord != NULL ? pRecord->GetActiveModeData() : NULL;
    CSymbolListRef* pList = pData != NULL ? pData->GetWatchList() : NULL;
    if (pList == NULL || pList->m_nType == 3 || strSymbol.IsEmpty())
        return strSymbol;
    CString strUpper = strSymbol;
    strUpper.MakeUpper();
    CString strIDs;
    // A type 2 list is fetched by its ID from the quote data; other types carry their symbols in
    // the record.
    if (pList->m_nType == 2)
    {
        CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
        COVSymbolListMgr* pMgr = pQuotes != NULL ? pQuotes->GetSymbolListMgr() : NULL;
        if (pMgr == NULL || !pMgr->GetSymoblIDList(pList->m_strID, strIDs, 1))
            return strSymbol;
    }
    else
        strIDs = pList->m_strSymbolIDs;
    // Both sides are in upper case for the comparison only; the result keeps the symbol's own
    // case.
    strIDs.MakeUpper();
    if (strIDs.Find(strUpper) < 0)
        return strSymbol;
    CString strContext;
    strContext.Format("%s|%s", (LPCTSTR)strSymbol, (LPCTSTR)pList->Format());
    return strContext;
}

BOOL CMainFrame::SymbolSearch(LPCTSTR pszText)
{
    if (GetActivePageView() == NULL)
        return FALSE;
    CString strText(pszText != NULL ? pszText : "");
    strText.Trim();
    CString strSymbol;
    // Always allows the search dialog, and never tries page numbers or codes.
    if (!LookupSymbolText(strText, strSymbol, TRUE) || !ApplySymbol(strSymbol, FALSE))
        return FALSE;
    GetRecentSymbols().Add(strSymbol);
    return TRUE;
}

void CMainFrame::OnSymbolEntryButton(UINT nID)
{
    const CString strText = GetSymbolBoxText();
    // The entry text is brought in line with the box before the command runs.
    SetSymbolEntryText(strText);
    RunEntryCommand(nID, strText);
}

BOOL CMainFrame::RunEntryCommand(UINT nID, LPCTSTR pszText)
{
    const BOOL bDone = nID == ID_SYMBOL_SEARCH ? SymbolSearch(pszText) : ExecuteSymbolEntry(pszText, nID);
    if (bDone)
        return TRUE;
    // Not taken: the text stays selected in the box for another try.
    if (CWnd* pBox = FindSymbolEntryBox())
    {
        pBox->SetFocus();
        // The range 0 to -1 selects the whole text, so the next typing replaces it.
        pBox->SendMessage(EM_SETSEL, 0, -1);
        pBox->SendMessage(EM_SCROLLCARET, 0, 0);
    }
    return FALSE;
}

void CMainFrame::OnMySystemPage(UINT nID)
{
    // Sets no symbol: the command uses what m_strContextSymbol holds by then and does nothing if
    // it is empty.
    PostMessage(WM_COMMAND, nID == ID_MY_TRENDPAGE ? ID_OPEN_TRENDPAGE : ID_OPEN_TAPAGE, 0);
}
