/*
 * Shows a document's web page in an embedded browser control and serves the calls made by the
 * page's script. OnInitView and NavigateUrl fetch identity headers from GetUserKey and start the
 * load; the browser's events come back through CScript and update the document's title, link and
 * history. An empty m_strPageUrl means that the current page is not yet known, and BeginNavigate,
 * SetPageInfo and OnDocumentComplete all branch on it. Data items that the page registers are kept
 * in three maps with common keys, which OnMarketEvent uses to pass on change notices and which are
 * emptied on refresh and on destruction.
 */
#include "HtmlViewWnd.h"

#include <objbase.h>
#include <wininet.h>

#include <KNProxyApi.h>
#include <OVLog.h>
#include <OVSProxyApi.h>
#include <StaticKey.h>
#include <UrlEncoder.h>
#include <ovFindSymbol.h>
#include <ovSymbol.h>
#include <ovUtil.h>

#include "AppConfig.h"
#include "AppGlobals.h"
#include "DialogGuard.h"
#include "MgrOvs.h"
#include "OvcMgr.h"
#include "PageCells.h"
#include "PageFrame.h"
#include "PageLink.h"
#include "PaneHost.h"
#include "PaneWnd.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "UrlMacros.h"
#include "ovDoc.h"
#include "ovViewPrint.h"

#include "XTPCommandBars.h"

IMPLEMENT_DYNCREATE(CHtmlViewWnd, CChildViewWnd)

namespace {

const UINT kRefresh = 0x605;
const UINT kLoadingTitle = 40000;
const UINT kCopy = 6113;
const UINT kPrevSymbol = 6204;
const UINT kNextSymbol = 6205;
const UINT kTrendPage = 6477;
const UINT kTechPage = 6478;
const int kAreaField = 136;
const int kUserInfoSize = 1024;
// Has to be a variable, because ON_REGISTERED_MESSAGE stores its address in the message map and
// the number is only known at run time.
UINT s_nSelfPrint = GetSelfPrintMessage();

int ServiceUserInfo(int nKind, char* pszBuffer)
{
    return OVSGetUserInfo((LoginInfoFlag)nKind, pszBuffer, "");
}

// One reader serves all views of the process, so replacing it through SetUserInfoReader affects
// views that are already open.
CHtmlViewWnd::UserInfoReader g_pfnUserInfo = ServiceUserInfo;

const CHtmlDataCalls kServiceCalls = {KNGetHtmlData, KNAddHtmlData, KNRemoveHtmlData, KNClearHtmlData};
CHtmlDataCalls g_calls = kServiceCalls;

// The program's full version text from its version block.
const CString& FullVersion()
{
    // The flag is set before the read, so a failed read is not tried again and the version stays
    // empty until the program ends.
    static CString s_strVersion;
    static bool s_bRead = false;
    if (!s_bRead)
    {
        s_bRead = true;
        CFileVersion ver;
        if (ver.VersionInfo(NULL))
            s_strVersion = ver.OvFullVerString();
    }
    return s_strVersion;
}

// Turns a null pointer into an empty string, so that string arguments coming from the page or the
// browser can be used without a check at each place.
CString Text(LPCTSTR psz)
{
    return psz != NULL ? psz : "";
}

// The value carries no expiry date, so WinINet keeps it as a session cookie that ends with the
// process.
void SetCookie(LPCTSTR pszUrl, LPCTSTR pszName, LPCTSTR pszValue)
{
    ::InternetSetCookieA(pszUrl, pszName, pszValue);
}

// Drops a cookie of the address (one set at an earlier login).
void DropCookie(LPCTSTR pszUrl, LPCTSTR pszName)
{
    ::InternetSetCookieA(pszUrl, pszName, "; expires=Thu, 01-Jan-1970 00:00:00 GMT");
}

void LogCookie(LPCTSTR pszName, const CString& strValue)
{
    // The value is the user's identity: only its length goes to the log.
    OvLog()(4).Write("CHtmlViewWnd::GetUserKey() : %s : (%d)\n", pszName, strValue.GetLength());
}

} // namespace

// Passing NULL puts the service's own reader back.
void CHtmlViewWnd::SetUserInfoReader(UserInfoReader pfn)
{
    g_pfnUserInfo = pfn != NULL ? pfn : ServiceUserInfo;
}

// The table is copied, so the caller's structure need not outlive the call; NULL restores the
// service's calls.
void CHtmlViewWnd::SetHtmlDataCalls(const CHtmlDataCalls* pCalls)
{
    g_calls = pCalls != NULL ? *pCalls : kServiceCalls;
}

BEGIN_MESSAGE_MAP(CHtmlViewWnd, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_OVK_SHOWSYMBOL, OnSymbolChange)
    ON_MESSAGE(kRefresh, OnRefresh)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnMarketEvent)
    ON_REGISTERED_MESSAGE(s_nSelfPrint, OnSelfPrint)
    ON_COMMAND(kCopy, OnCopy)
    ON_COMMAND(kPrevSymbol, OnPrevSymbol)
    ON_COMMAND(kNextSymbol, OnNextSymbol)
    ON_COMMAND_RANGE(kTrendPage, kTechPage, OnSystemPage)
    ON_UPDATE_COMMAND_UI(kCopy, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(6203, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(kPrevSymbol, OnUpdatePrevSymbol)
    ON_UPDATE_COMMAND_UI(kNextSymbol, OnUpdateNextSymbol)
    ON_UPDATE_COMMAND_UI_RANGE(6102, 6112, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI_RANGE(6114, 6116, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(6118, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI_RANGE(5022, 5023, OnUpdateDisabled)
END_MESSAGE_MAP()

CHtmlViewWnd::CHtmlViewWnd()
    : m_script(this), m_htmlIDs(10), m_htmlTypes(10), m_htmlParams(10)
{
}

CHtmlViewWnd::~CHtmlViewWnd()
{
}

BOOL CHtmlViewWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class is registered only if the caller named none. It has no background brush, so Windows
    // does not erase the view behind the browser control.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    if (!CChildViewWnd::PreCreateWindow(cs))
        return FALSE;
    // Done after the base class has had its turn, so that a sunken edge added there is removed as
    // well.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

int CHtmlViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    // The script object is handed over before the control is created, so it is in place for the
    // first page. It is a member of this view and points back to it.
    m_wndHtml.SetHtmlExternal(&m_script);
    CRect rc;
    GetClientRect(&rc);
    // Returning -1 makes the creation of the whole view fail, so the later handlers do not run on
    // a view that lacks its browser.
    if (!m_wndHtml.Create(rc, this, IDC_HTML, 0, 0, WS_CHILD | WS_VISIBLE))
        return -1;
    m_wndHtml.Set3DBorder(0);
    m_wndHtml.m_nLineScroll = 16;
    // Change notices are sent to the window handle, which OnDestroy has to take off the list
    // again.
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes != NULL)
        pQuotes->AddListener(m_hWnd);
    return 0;
}

// Loads the document's address directly, without NavigateUrl. On a new view m_strPageUrl is still
// empty, so the BeginNavigate that the browser's event triggers does nothing and no extra history
// entry appears.
void CHtmlViewWnd::OnInitView()
{
    CovDoc* pDoc = GetDocument();
    m_strNavUrl = pDoc != NULL ? pDoc->GetUrl() : CString();
    CString strHeaders;
    GetUserKey(m_strNavUrl, strHeaders);
    m_strPrev.Empty();
    m_strNext.Empty();
    m_wndHtml.Navigate2(m_strNavUrl, 0, strHeaders);
}

void CHtmlViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    // A minimised view reports no usable size, and a size message may come while there is no
    // control to move.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || m_wndHtml.GetSafeHwnd() == NULL)
        return;
    ShowWindowAtSize(&m_wndHtml, cx, cy);
}

// Passes the focus on to the page, since the view itself has no use for keys.
void CHtmlViewWnd::OnSetFocus(CWnd* pOldWnd)
{
    CChildViewWnd::OnSetFocus(pOldWnd);
    if (m_wndHtml.GetSafeHwnd() != NULL)
        m_wndHtml.SetFocusToDocument();
}

// Keys are offered in a fixed order: the base class, then the parent frame with its accelerators,
// and last IsDialogMessage, which handles Tab and similar navigation keys. Before an address is
// set, only the base class is asked.
BOOL CHtmlViewWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CChildViewWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (m_wndHtml.GetSafeHwnd() == NULL || m_strNavUrl.IsEmpty())
        return FALSE;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pFrame->PreTranslateMessage(pMsg))
        return TRUE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

// The load is stopped first, then the data registrations and the listener entry are given up. All
// of this comes before the base handler, while m_hWnd is still a valid handle.
void CHtmlViewWnd::OnDestroy()
{
    if (m_wndHtml.GetSafeHwnd() != NULL)
        m_wndHtml.Stop();
    RemoveAllHtmlData();
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes != NULL)
        pQuotes->RemoveListener(m_hWnd);
    CChildViewWnd::OnDestroy();
}

// This view reports no active symbol, even while m_strSymbolID holds one.
BOOL CHtmlViewWnd::GetActiveSymbol(CString& strSymbol)
{
    strSymbol.Empty();
    return FALSE;
}

// Reads the symbol's area from field 136 and doubles as the test whether a symbol can be used
// here: AcceptSymbol, NavigateSymbol and OnSystemPage all rely on its result. On FALSE strArea is
// empty.
BOOL CHtmlViewWnd::GetSymbolArea(LPCTSTR pszSymbol, CString& strArea)
{
    strArea.Empty();
    if (pszSymbol == NULL || *pszSymbol == 0)
        return FALSE;
    CStaticKey key;
    CString strValue;
    if (key.GetFieldString(pszSymbol, kAreaField, strValue, 0) == OVSTOCK_NOVALUE)
        return FALSE;
    strArea = strValue;
    return TRUE;
}

BOOL CHtmlViewWnd::AcceptSymbol(LPCTSTR pszSymbol, BOOL /*bAskPane*/)
{
    CString strArea;
    return GetSymbolArea(pszSymbol, strArea);
}

// wParam carries a pointer to the symbol text. The result is 1 even when NavigateSymbol refuses
// the symbol.
LRESULT CHtmlViewWnd::OnSymbolChange(WPARAM wParam, LPARAM)
{
    NavigateSymbol(reinterpret_cast<LPCTSTR>(wParam));
    return 1;
}

LRESULT CHtmlViewWnd::OnRefresh(WPARAM, LPARAM)
{
    // The registrations go before the reload. Were they kept, AddHtmlData would take the reloaded
    // page's requests for duplicates and return without calling the service.
    ClearAllHtmlData();
    if (m_wndHtml.GetSafeHwnd() != NULL)
        m_wndHtml.Refresh();
    return 0;
}

// Filters the notices down to data changes for items that this view's page has registered, and
// raises the page's OnHtmlDataChange event for those. Other notices are answered with 1 and
// dropped.
LRESULT CHtmlViewWnd::OnMarketEvent(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    if (notice.Kind() != KNN_HTMLDATACHANGE || !notice.HasPayload())
        return 1;
    const CString strID = notice.HtmlID();
    const CString strType = notice.HtmlType();
    const CString strParam = notice.HtmlParam();
    CString strStored;
    // The stored ID is compared too, because the key is merely the three parts joined as text.
    if (m_htmlIDs.Lookup(HtmlDataKey(strID, strType, strParam), strStored) && strStored == strID)
    {
        CStringArray args;
        // The arguments are added as parameter, type, ID, the reverse of the order used by
        // AddHtmlData. Code that changes this order also changes what the page's handler receives.
        args.Add(strParam);
        args.Add(strType);
        args.Add(strID);
        m_wndHtml.FireEvent("OnHtmlDataChange", args);
    }
    return 1;
}

LRESULT CHtmlViewWnd::OnSelfPrint(WPARAM wParam, LPARAM)
{
    // Print (6) or print preview (7), asking the user (option 1).
    return m_wndHtml.PrintPage(wParam != 0);
}

// Takes the status and title texts sent by the browser control and leaves other notifications to
// the base class. An empty status text is passed on and so clears the frame's message, while an
// empty title is ignored and the document keeps the one it has.
BOOL CHtmlViewWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != NULL && pHdr->idFrom == IDC_HTML &&
        (pHdr->code == OVHTMLN_STATUSTEXTCHANGE || pHdr->code == OVHTMLN_TITLECHANGE))
    {
        const NMOVHTMLTEXT* pText = reinterpret_cast<const NMOVHTMLTEXT*>(lParam);
        const CString strText = Text(pText->pszText);
        if (pHdr->code == OVHTMLN_STATUSTEXTCHANGE)
        {
            CFrameWnd* pFrame = GetTopLevelFrame();
            if (pFrame != NULL)
                pFrame->SetMessageText(strText);
        }
        else if (!strText.IsEmpty())
        {
            CovDoc* pDoc = GetDocument();
            if (pDoc != NULL)
                pDoc->SetTitleFromView(strText);
        }
        if (pResult != NULL)
            *pResult = 0;
        return TRUE;
    }
    return CChildViewWnd::OnNotify(wParam, lParam, pResult);
}

void CHtmlViewWnd::OnCopy()
{
    m_wndHtml.Copy();
}

// NavigateSymbol is given a copy, because BeginNavigate empties m_strPrev while the navigation is
// under way. OnNextSymbol does the same for m_strNext.
void CHtmlViewWnd::OnPrevSymbol()
{
    if (!m_strPrev.IsEmpty())
        NavigateSymbol(CString(m_strPrev));
}

void CHtmlViewWnd::OnNextSymbol()
{
    if (!m_strNext.IsEmpty())
        NavigateSymbol(CString(m_strNext));
}

void CHtmlViewWnd::OnUpdatePrevSymbol(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_strPrev.IsEmpty());
}

void CHtmlViewWnd::OnUpdateNextSymbol(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_strNext.IsEmpty());
}

// Serves both commands of the range: 6477 passes 1 to the host and 6478 passes 0. Nothing opens
// while the page's symbol has no area, for instance before the page has set one.
void CHtmlViewWnd::OnSystemPage(UINT nID)
{
    CString strArea;
    if (!GetSymbolArea(m_strSymbolID, strArea))
        return;
    IPaneHost* pHost = GetPaneHostOf(this);
    if (pHost != NULL)
        pHost->OpenSystemPage(m_strSymbolID, nID == kTrendPage ? 1 : 0, 0);
}

void CHtmlViewWnd::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CHtmlViewWnd::OnUpdateDisabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

// Replaces up to three "%s" marks, in the order area, symbol, mode, with URL-encoded values. With
// area "1", symbol "X" and mode "m", the template "a=%s&s=%s" becomes "a=1&s=X" and the mode is
// left out; a fourth mark would stay as it is. Scanning by hand instead of calling Format leaves
// other percent sequences in the template alone.
CString CHtmlViewWnd::FormatSymbolUrl(const CString& strTemplate, LPCTSTR pszArea, LPCTSTR pszSymbol, LPCTSTR pszMode)
{
    LPCTSTR values[] = {pszArea, pszSymbol, pszMode};
    CString strUrl;
    int nStart = 0;
    for (LPCTSTR pszValue : values)
    {
        const int nAt = strTemplate.Find("%s", nStart);
        if (nAt < 0)
            break;
        strUrl += strTemplate.Mid(nStart, nAt - nStart);
        char* pszEncoded = CUrlEncoder::Encode(Text(pszValue));
        if (pszEncoded != NULL)
        {
            strUrl += pszEncoded;
            CUrlEncoder::Free(pszEncoded);
        }
        // The search goes on behind the mark in the template, so a "%s" within an inserted value
        // is not replaced in turn.
        nStart = nAt + 2;
    }
    strUrl += strTemplate.Mid(nStart);
    return strUrl;
}

void CHtmlViewWnd::NavigateSymbol(LPCTSTR pszSymbol)
{
    // Copied at once, since the caller's pointer may refer to a member that is changed further
    // down.
    const CString strSymbol = Text(pszSymbol);
    CString strArea;
    if (!GetSymbolArea(strSymbol, strArea))
        return;
    // The mode belongs to an area. Moving to a symbol of the same area, ignoring case, keeps it,
    // while another area starts with an empty mode.
    if (strArea.CompareNoCase(m_strArea) != 0)
    {
        m_strArea = strArea;
        m_strMode.Empty();
    }
    m_strSymbolID = strSymbol;
    CString strTemplate;
    if (!GetAppConfig().GetUrlByType(4, strTemplate) || strTemplate.IsEmpty())
        return;
    // The address must be complete before NavigateUrl runs, because BeginNavigate empties the
    // area, symbol and mode it is built from. The new page supplies them again through
    // SetSymbolContext.
    const CString strUrl = FormatSymbolUrl(strTemplate, m_strArea, m_strSymbolID, m_strMode);
    NavigateUrl(ExpandUrlMacrosWith(GetAppUrlMacroValues(), strUrl, m_strSymbolID));
}

void CHtmlViewWnd::NavigateUrl(LPCTSTR pszUrl)
{
    const CString strUrl = Text(pszUrl);
    CString strHeaders;
    GetUserKey(strUrl, strHeaders);
    // Resetting here makes the browser's own OnBeforeNavigate2 harmless: it calls BeginNavigate
    // again, finds m_strPageUrl empty and adds no second history entry. The result is not needed,
    // as the load goes ahead either way.
    BeginNavigate(strUrl);
    m_wndHtml.Navigate2(strUrl, 0, strHeaders);
}

// Leaves the current page: clears what is known about it, shows the loading title and adds a
// history entry for the new link. It does so only if a page was known and the address parses with
// the SchemeHttp scheme. FALSE means that nothing was changed, not that the load is refused.
BOOL CHtmlViewWnd::BeginNavigate(LPCTSTR pszUrl)
{
    CPageLink link;
    if (m_strPageUrl.IsEmpty() || !link.Parse(pszUrl) || link.GetScheme() != CPageLink::SchemeHttp)
        return FALSE;
    m_strPageUrl.Empty();
    m_strPageTitle.Empty();
    m_strArea.Empty();
    m_strSymbolID.Empty();
    m_strMode.Empty();
    m_strPrev.Empty();
    m_strNext.Empty();
    CovDoc* pDoc = GetDocument();
    if (pDoc != NULL)
    {
        pDoc->SetTitle(LoadAppString(kLoadingTitle));
        pDoc->SetPageLink(link);
        pDoc->AddHistoryEntry();
    }
    m_strNavUrl = pszUrl;
    return TRUE;
}

void CHtmlViewWnd::LoadUserInfo(int nKind, CString& strValue) const
{
    strValue.Empty();
    // The reader is told no size, so what it writes has to fit these 1025 bytes. The last byte is
    // set to zero afterwards, which limits the text to 1024 characters.
    char szBuffer[kUserInfoSize + 1] = "";
    if (!g_pfnUserInfo(nKind, szBuffer))
        return;
    szBuffer[kUserInfoSize] = '\0';
    strValue = szBuffer;
}

// Builds the identity headers for a load and sets the matching cookies. Callers ignore the result
// and navigate anyway; on FALSE strHeaders is empty, so the request goes out without identity.
BOOL CHtmlViewWnd::GetUserKey(LPCTSTR pszUrl, CString& strHeaders)
{
    strHeaders.Empty();
    const CString strUrl = Text(pszUrl);
    CString strCookie, strUser, strFullID;
    LoadUserInfo(LIF_KNKey, strCookie);
    LoadUserInfo(LIF_UserID, strUser);
    LoadUserInfo(LIF_UserIDFull, strFullID);
    CMgrOvs* pOvs = GetMgrOvs();
    const BOOL bServiceHost = pOvs != NULL && pOvs->IsServiceHost(strUrl);
    // Checked before any header or cookie is written, so that the user's identity stays with the
    // service's hosts. For other addresses the existing cookies are not touched either.
    if (!bServiceHost)
        return FALSE;
    if (strCookie.IsEmpty() || strUser.IsEmpty())
    {
        // No identity: none of an earlier login goes along either.
        for (LPCTSTR pszName : {"KN_COOKIE", "OVKUser", "FullAppVersion"})
            DropCookie(strUrl, pszName);
        return FALSE;
    }
    // Each header line ends in CR LF, the separator WinINet expects, so further lines can simply
    // be appended.
    strHeaders.Format("KN-COOKIE: %s\r\nOVKUser: %s\r\n", (LPCTSTR)strCookie, (LPCTSTR)strUser);
    SetCookie(strUrl, "KN_COOKIE", strCookie);
    LogCookie("KN_COOKIE", strCookie);
    SetCookie(strUrl, "OVKUser", strUser);
    LogCookie("OVKUser", strUser);
    if (!strFullID.IsEmpty())
    {
        CString strLine;
        strLine.Format("OVKUser2: %s\r\n", (LPCTSTR)strFullID);
        strHeaders += strLine;
        SetCookie(strUrl, "OVKUser", strFullID);
        LogCookie("OVKUser", strFullID);
    }
    CString strLine;
    strLine.Format("FullAppVersion: %s\r\n", (LPCTSTR)FullVersion());
    strHeaders += strLine;
    SetCookie(strUrl, "FullAppVersion", FullVersion());
    LogCookie("FullAppVersion", FullVersion());
    return TRUE;
}

// Asks the control for its present location at each call. m_strPageUrl would not do, since the
// page itself can set it through SetPageInfo.
BOOL CHtmlViewWnd::IsTrustedPage()
{
    if (m_wndHtml.GetSafeHwnd() == NULL)
        return FALSE;
    CMgrOvs* pOvs = GetMgrOvs();
    return pOvs != NULL && pOvs->IsServiceHost(m_wndHtml.GetLocationURL());
}

// Joins the three parts in brackets so that their borders count: "a", "bc" and "ab", "c", each
// with an empty parameter, give "[a][bc][]" and "[ab][c][]". The maps for ID, type and parameter
// share this key and must be changed together.
CString CHtmlViewWnd::HtmlDataKey(LPCTSTR pszID, LPCTSTR pszType, LPCTSTR pszParam)
{
    CString strKey;
    strKey.Format("[%s][%s][%s]", (LPCTSTR)Text(pszID), (LPCTSTR)Text(pszType), (LPCTSTR)Text(pszParam));
    return strKey;
}

void CHtmlViewWnd::RemoveAllHtmlData()
{
    DropHtmlData(FALSE);
}

void CHtmlViewWnd::ClearAllHtmlData()
{
    DropHtmlData(TRUE);
}

// Walks the ID map and finds type and parameter under the same key, giving up each registration at
// the service. With bClear the service's data for the item is cleared as well.
void CHtmlViewWnd::DropHtmlData(BOOL bClear)
{
    POSITION pos = m_htmlIDs.GetStartPosition();
    while (pos != NULL)
    {
        CString strKey, strID, strType, strParam;
        m_htmlIDs.GetNextAssoc(pos, strKey, strID);
        if (m_htmlTypes.Lookup(strKey, strType) && m_htmlParams.Lookup(strKey, strParam))
        {
            g_calls.pfnRemove(strID, strType, strParam);
            if (bClear)
                g_calls.pfnClear(strID, strType, strParam);
        }
    }
    // Emptied only after the walk, because removing entries during it would upset the position
    // held in pos.
    m_htmlIDs.RemoveAll();
    m_htmlTypes.RemoveAll();
    m_htmlParams.RemoveAll();
}

void CHtmlViewWnd::StopBusy()
{
    IPageFrame* pFrame = GetPageFrame();
    if (pFrame != NULL)
        pFrame->PlayBusyAnimation(FALSE);
}

// The page's script. Every operation but the browser's events (11 to 14) is honoured only while
// the page comes from one of the service's own hosts.

void CHtmlViewWnd::CScript::SetPageInfo(LPCTSTR lpszUrl, LPCTSTR lpszTitle)
{
    CHtmlViewWnd* v = m_pView;
    if (!v->IsTrustedPage())
        return;
    v->m_strPageTitle = Text(lpszTitle);
    CovDoc* pDoc = v->GetDocument();
    if (pDoc != NULL)
        pDoc->SetTitleFromView(v->m_strPageTitle);
    const CString strUrl = Text(lpszUrl);
    CPageLink link;
    const BOOL bLink = link.Parse(strUrl);
    if (v->m_strPageUrl.IsEmpty() || v->m_strPageUrl != strUrl)
    {
        // Has to be worked out before the next line overwrites the old address.
        const BOOL bNew = !v->m_strPageUrl.IsEmpty();
        v->m_strPageUrl = strUrl;
        if (pDoc != NULL)
        {
            if (bLink)
                pDoc->SetPageLink(link);
            if (bNew)
                pDoc->AddHistoryEntry();
            else
                pDoc->UpdateHistoryEntry();
        }
    }
    else if (pDoc != NULL)
        pDoc->UpdateHistoryEntry();
}

void CHtmlViewWnd::CScript::SetSymbolContext(LPCTSTR lpszArea, LPCTSTR lpszSymbolID, LPCTSTR lpszMode)
{
    CHtmlViewWnd* v = m_pView;
    if (!v->IsTrustedPage())
        return;
    v->m_strArea = Text(lpszArea);
    v->m_strSymbolID = Text(lpszSymbolID);
    v->m_strMode = Text(lpszMode);
    // The neighbours belonged to the former symbol. A page that wants them must call SetPrevNext
    // after this method, not before.
    v->m_strPrev.Empty();
    v->m_strNext.Empty();
}

// When the page is refused or CheckSingle fails, strResult keeps the value the caller put in.
void CHtmlViewWnd::CScript::QuerySymbol(LPCTSTR lpszKind, LPCTSTR, LPCTSTR, CString& strResult)
{
    CHtmlViewWnd* v = m_pView;
    if (!v->IsTrustedPage())
        return;
    CDialogGuard guard;
    if (!guard.CheckSingle(v))
        return;
    strResult.Empty();
    DoQuery(v->GetSafeHwnd(), Text(lpszKind), strResult);
}

void CHtmlViewWnd::CScript::OpenTrendPage(LPCTSTR lpszText, TCHAR chFlag)
{
    CHtmlViewWnd* v = m_pView;
    IPaneHost* pHost = GetPaneHostOf(v);
    if (!v->IsTrustedPage() || pHost == NULL)
        return;
    pHost->PostOpenRequest(chFlag == '1' ? 0 : 51, Text(lpszText));
}

// The letters A to D stand for 5, 6, 7 and 12 and lead to a request with a chart layout; any other
// letter posts request 52 with the plain text. For "X" and 'B' the posted text is
// "X;M_1_1,S0_2001_5_10,S1_1002_9,S2_6".
void CHtmlViewWnd::CScript::OpenTechPage(LPCTSTR lpszText, TCHAR chLetter)
{
    CHtmlViewWnd* v = m_pView;
    IPaneHost* pHost = GetPaneHostOf(v);
    if (!v->IsTrustedPage() || pHost == NULL)
        return;
    int n = 0;
    switch (chLetter)
    {
    case 'A': n = 5; break;
    case 'B': n = 6; break;
    case 'C': n = 7; break;
    case 'D': n = 12; break;
    default: break;
    }
    if (n == 0)
    {
        pHost->PostOpenRequest(52, Text(lpszText));
        return;
    }
    CString strChart, strSub;
    strChart.Format("M_1_1,S0_%d_%d_%d,S1_%d_%d", 2001, 5, 10, 1002, 9);
    strSub.Format("S2_%d", n);
    pHost->PostOpenRequest(1, Text(lpszText) + ";" + strChart + "," + strSub);
}

void CHtmlViewWnd::CScript::AddSymbolToGroup(LPCTSTR lpszSymbol, LPCTSTR)
{
    CHtmlViewWnd* v = m_pView;
    if (!v->IsTrustedPage() || Text(lpszSymbol).IsEmpty())
        return;
    CDialogGuard guard;
    if (!guard.CheckSingle(v))
        return;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pQuotes != NULL ? pQuotes->GetSymbolListMgr() : NULL;
    if (pLists != NULL)
        COVSymbolListMgr::DoGroupSymbolAdd(pLists, pLists->m_pSymbolTable, v->GetSafeHwnd(), lpszSymbol);
}

void CHtmlViewWnd::CScript::SetSymbolEntry(LPCTSTR lpszText)
{
    CHtmlViewWnd* v = m_pView;
    IPageFrame* pFrame = v->GetPageFrame();
    if (!v->IsTrustedPage() || pFrame == NULL)
        return;
    pFrame->StopPendingTimer();
    pFrame->PutSymbolText(Text(lpszText), TRUE);
}

// Fills slots 0 to 2 of the pane host. They are kept there and not in this view, and GetTabValue
// reads them back by number.
void CHtmlViewWnd::CScript::SetTabValues(LPCTSTR lpszFirst, LPCTSTR lpszSecond, LPCTSTR lpszThird)
{
    CHtmlViewWnd* v = m_pView;
    IPaneHost* pHost = GetPaneHostOf(v);
    if (!v->IsTrustedPage() || pHost == NULL)
        return;
    pHost->SetTabSlot(0, Text(lpszFirst));
    pHost->SetTabSlot(1, Text(lpszSecond));
    pHost->SetTabSlot(2, Text(lpszThird));
}

// The slot number goes to the host unchecked. If the call is refused strResult stays unchanged,
// unlike in GetTabNamedValue, which empties it first.
void CHtmlViewWnd::CScript::GetTabValue(int n, CString& strResult)
{
    CHtmlViewWnd* v = m_pView;
    IPaneHost* pHost = GetPaneHostOf(v);
    if (!v->IsTrustedPage() || pHost == NULL)
        return;
    strResult = pHost->GetTabSlot(n);
}

// An empty text disables the matching command, since the update handlers and the commands test
// these two members.
void CHtmlViewWnd::CScript::SetPrevNext(LPCTSTR lpszPrevious, LPCTSTR lpszNext)
{
    CHtmlViewWnd* v = m_pView;
    if (!v->IsTrustedPage())
        return;
    v->m_strPrev = Text(lpszPrevious);
    v->m_strNext = Text(lpszNext);
}

// Gives width and height joined by a capital X, for example "800X600". The result is empty while
// the view is not in the active frame or the browser is missing.
void CHtmlViewWnd::CScript::GetViewSize(CString& strResult)
{
    CHtmlViewWnd* v = m_pView;
    strResult.Empty();
    if (!v->IsTrustedPage() || !v->IsInActiveFrame() || v->m_wndHtml.GetIWebBrowser2() == NULL)
        return;
    CRect rc;
    v->m_wndHtml.GetClientRect(&rc);
    strResult.Format("%dX%d", rc.Width(), rc.Height());
}

void CHtmlViewWnd::CScript::OnProgressChange(long nProgress, long nMaximum)
{
    CHtmlViewWnd* v = m_pView;
    IPageFrame* pFrame = v->GetPageFrame();
    if (pFrame == NULL)
        return;
    // The animation runs at 50 of 100 and still at 100 of 100, and stops at a maximum of 0. The
    // end of a load is therefore left to StopBusy in OnDocumentComplete.
    pFrame->PlayBusyAnimation(v->IsInActiveFrame() && nMaximum > 0 && nMaximum >= nProgress);
}

void CHtmlViewWnd::CScript::OnDocumentComplete(LPCTSTR lpszUrl)
{
    CHtmlViewWnd* v = m_pView;
    const CString strUrl = Text(lpszUrl);
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    const CString strServer = pQuotes != NULL ? pQuotes->GetHtmlServer() : CString();
    // Skips blank pages, addresses containing the HTML server's name and, once a page is known,
    // addresses that are not part of its own. With "P?x=1" stored, a finished "P" counts and a
    // finished "Q" is passed over.
    const BOOL bSkip = strUrl == "about:blank" || (!strServer.IsEmpty() && strUrl.Find(strServer) >= 0) ||
                       (!v->m_strPageUrl.IsEmpty() && v->m_strPageUrl.Find(strUrl) < 0);
    if (!bSkip)
    {
        CString strTitle;
        v->m_wndHtml.GetHtmltagContent("title", strTitle);
        CovDoc* pDoc = v->GetDocument();
        if (pDoc != NULL)
            pDoc->SetTitleFromView(strTitle);
        // Only a page that has not named itself through SetPageInfo gets its address from the
        // browser here.
        if (v->m_strPageUrl.IsEmpty())
        {
            v->m_strPageUrl = strUrl;
            CPageLink link;
            if (pDoc != NULL)
            {
                if (link.Parse(strUrl))
                    pDoc->SetPageLink(link);
                pDoc->UpdateHistoryEntry();
            }
        }
    }
    // Runs for skipped documents too, or the animation could go on after the load.
    v->StopBusy();
}

void CHtmlViewWnd::CScript::OnBeforeNavigate2(LPCTSTR lpszUrl, DWORD, LPCTSTR lpszTargetFrameName, CByteArray&,
                                              LPCTSTR, BOOL*)
{
    // Only a load without a target frame name replaces the page; a load into a named frame leaves
    // the page's state and history alone.
    if (Text(lpszTargetFrameName).IsEmpty())
        m_pView->BeginNavigate(lpszUrl);
}

void CHtmlViewWnd::CScript::IsActiveView(BOOL* pbActive)
{
    if (pbActive != NULL)
        *pbActive = m_pView->IsInActiveFrame();
}

void CHtmlViewWnd::CScript::ShowSymbolMenu(LPCTSTR lpszSymbol)
{
    CHtmlViewWnd* v = m_pView;
    IPaneHost* pHost = GetPaneHostOf(v);
    if (!v->IsTrustedPage() || pHost == NULL)
        return;
    CStaticKey key;
    CString strID;
    if (key.GetFieldString(Text(lpszSymbol), 1, strID, 0) == OVSTOCK_NOVALUE)
        return;
    CMenu* pMenu = pHost->CreateSymbolMenu(key.GetSymbolType(), key.GetSubType(), lpszSymbol);
    if (pMenu == NULL)
        return;
    // Set before the menu opens, so that the symbol is known by the time a chosen command runs.
    pHost->SetSymbolContextText(lpszSymbol);
    CPoint pt;
    ::GetCursorPos(&pt);
    CXTPCommandBars::TrackPopupMenu(pMenu, TPM_RIGHTBUTTON, pt.x, pt.y, GetPaneHostWnd(v));
    // The menu made by the host belongs to this method: DestroyMenu releases the Windows handle
    // and delete the object.
    pMenu->DestroyMenu();
    delete pMenu;
}

void CHtmlViewWnd::CScript::SetTabNamedValue(LPCTSTR lpszName, LPCTSTR lpszValue)
{
    CHtmlViewWnd* v = m_pView;
    IPaneHost* pHost = GetPaneHostOf(v);
    if (!v->IsTrustedPage() || pHost == NULL)
        return;
    // GetTabNamedValue must use the same 'n' to find the value again.
    pHost->SetTabValue('n', Text(lpszName), Text(lpszValue));
}

void CHtmlViewWnd::CScript::GetTabNamedValue(LPCTSTR lpszName, CString& strResult)
{
    CHtmlViewWnd* v = m_pView;
    IPaneHost* pHost = GetPaneHostOf(v);
    strResult.Empty();
    if (!v->IsTrustedPage() || pHost == NULL)
        return;
    strResult = pHost->GetTabValue('n', Text(lpszName));
}

// Adds the user's full ID and the view's record of the page and symbol to the text, so the page
// needs to send nothing but its message.
void CHtmlViewWnd::CScript::OnWriteLog(LPCTSTR lpszText)
{
    CHtmlViewWnd* v = m_pView;
    if (!v->IsTrustedPage())
        return;
    CString strFullID;
    v->LoadUserInfo(LIF_UserIDFull, strFullID);
    OvLog()(4).Write("CHtmlViewWnd::OnWriteLog() : FullID : %s\n", (LPCTSTR)strFullID);
    OvLog()(4).Write("CHtmlViewWnd::OnWriteLog() : Url : %s\n", (LPCTSTR)v->m_strPageUrl);
    OvLog()(4).Write("CHtmlViewWnd::OnWriteLog() : Title : %s\n", (LPCTSTR)v->m_strPageTitle);
    OvLog()(4).Write("CHtmlViewWnd::OnWriteLog() : Area : %s\n", (LPCTSTR)v->m_strArea);
    OvLog()(4).Write("CHtmlViewWnd::OnWriteLog() : SymbolID : %s\n", (LPCTSTR)v->m_strSymbolID);
    OvLog()(4).Write("CHtmlViewWnd::OnWriteLog() : Mode : %s\n", (LPCTSTR)v->m_strMode);
    OvLog()(4).Write("CHtmlViewWnd::OnWriteLog() : Log : %s\n", (LPCTSTR)Text(lpszText));
}

void CHtmlViewWnd::CScript::GetHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam, CString& strResult)
{
    if (!m_pView->IsTrustedPage())
        return;
    unsigned char* pBuffer = NULL;
    int nLength = 0;
    const int nOk = g_calls.pfnGet(Text(lpszID), Text(lpszType), Text(lpszParam), &pBuffer, &nLength,
                                   GetInternalName());
    // The length comes from the service, so the data needs no closing zero; a negative length
    // counts as 0. On failure strResult is left as it was.
    if (nOk && pBuffer != NULL)
        strResult = CString(reinterpret_cast<const char*>(pBuffer), nLength > 0 ? nLength : 0);
    // The buffer is ours to release, even if the call reported failure.
    if (pBuffer != NULL)
        ::CoTaskMemFree(pBuffer);
}

void CHtmlViewWnd::CScript::AddHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam)
{
    CHtmlViewWnd* v = m_pView;
    if (!v->IsTrustedPage())
        return;
    const CString strKey = HtmlDataKey(lpszID, lpszType, lpszParam);
    CString strStored;
    // A repeated request ends here, so an item is registered once and a single RemoveHtmlData
    // undoes it.
    if (v->m_htmlIDs.Lookup(strKey, strStored) && strStored == Text(lpszID))
        return;
    // Recorded before the service is called, so a change notice arriving during that call would
    // already find its entry.
    v->m_htmlIDs.SetAt(strKey, Text(lpszID));
    v->m_htmlTypes.SetAt(strKey, Text(lpszType));
    v->m_htmlParams.SetAt(strKey, Text(lpszParam));
    g_calls.pfnAdd(Text(lpszID), Text(lpszType), Text(lpszParam));
}

void CHtmlViewWnd::CScript::RemoveHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam)
{
    CHtmlViewWnd* v = m_pView;
    if (!v->IsTrustedPage())
        return;
    const CString strKey = HtmlDataKey(lpszID, lpszType, lpszParam);
    CString strStored;
    // Only items registered by this view are given up; unknown ones do not reach the service.
    if (!v->m_htmlIDs.Lookup(strKey, strStored) || strStored != Text(lpszID))
        return;
    v->m_htmlIDs.RemoveKey(strKey);
    v->m_htmlTypes.RemoveKey(strKey);
    v->m_htmlParams.RemoveKey(strKey);
    g_calls.pfnRemove(Text(lpszID), Text(lpszType), Text(lpszParam));
}

void CHtmlViewWnd::CScript::ClearHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam)
{
    if (!m_pView->IsTrustedPage())
        return;
    // Needs no registration and changes none: an item in the maps goes on receiving its change
    // notices.
    g_calls.pfnClear(Text(lpszID), Text(lpszType), Text(lpszParam));
}
