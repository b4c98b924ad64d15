/*
 * Hosts an account panel, a report window and two tick panes, and shows them according to two
 * flags kept in the page frame: verified and split. OnCreate builds the child windows, and
 * StartReport fills them once the account is verified, either at once in OnInitView or later in
 * OnVerified. Layout reads both flags and places or hides the children, so code that changes a
 * flag has to call it afterwards. Notifications and query replies arrive at this window and are
 * passed on to the report or the panel. Derived classes supply the IDs, the panel and the report
 * window.
 */
#include "ReportViewBase.h"

#include <AppMessages.h>
#include <PageFrame.h>
#include <PageLink.h>
#include <PaneWnd.h>
#include <KNProxyApi.h>
#include <QuoteDataMgr.h>
#include <ReportTickPanes.h>
#include <ovDoc.h>

#include "AccountVerifyPanel.h"

#include <stdio.h>
#include <string.h>

namespace {

// The notification and reply messages are passed on to the child windows under the same number
// they arrive with.
const UINT kPlxReply = 0x482;
const UINT kMsgNotify = 0x478;
const UINT kMsgReply = 0x48C;
const UINT kRefresh = 0x605;
const UINT kStyle = 0x52000000; // child, visible, clip children

} // namespace

IMPLEMENT_DYNCREATE(CReportViewBase, CChildViewWnd)

BEGIN_MESSAGE_MAP(CReportViewBase, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_PAINT()
    ON_COMMAND(ID_SWITCH_MODE, OnSwitchMode)
    ON_COMMAND(ID_NEXT_REPORT, OnNextReport)
    ON_MESSAGE(WM_REPORT_VIEW_SYMBOL, OnViewSymbol)
    ON_COMMAND(ID_TOGGLE_SPLIT, OnToggleSplit)
    ON_COMMAND(ID_ESCAPE, OnEscape)
    ON_UPDATE_COMMAND_UI(ID_MENU_NEXT_REPORT, OnUpdateNextReportMenu)
    ON_UPDATE_COMMAND_UI(ID_MENU_SWITCH_MODE, OnUpdateSwitchModeMenu)
    ON_UPDATE_COMMAND_UI(ID_MENU_SPLIT, OnUpdateSplitMenu)
    ON_COMMAND_RANGE(ID_MENU_NEXT_REPORT, ID_MENU_SPLIT, OnMenuCommand)
    ON_MESSAGE(WM_REPORT_LOGIN_NOTIFY, OnLoginNotify)
    ON_MESSAGE(WM_PANEL_VERIFIED, OnVerified)
    ON_MESSAGE(kMsgNotify, OnMsgNotify)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnStockNotify)
    ON_MESSAGE(kMsgReply, OnMsgReply)
    ON_MESSAGE(kPlxReply, OnPlxReply)
END_MESSAGE_MAP()

CReportViewBase::CReportViewBase() : m_pIndexPane(NULL), m_pSymbolPane(NULL)
{
}

CReportViewBase::~CReportViewBase()
{
    // The panes belong to the view. Their windows are destroyed in OnDestroy and the objects here,
    // so a pane class must not delete itself when its window goes.
    delete m_pIndexPane;
    delete m_pSymbolPane;
}

// ---------------------------------------------------------------------------------------------
// Helpers

int CReportViewBase::GetAccountInfo(CWnd* pWnd, CString& strServerText, CString& strRecordText, CString& strAccount,
                                    CString& strPassword, int nKey)
{
    IPageFrame* pFrame = GetPageFrameOf(pWnd);
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pFrame == NULL || pQuotes == NULL)
        return 0;
    // Account and password are filled in before the server lookup. If that lookup fails, the
    // server texts stay as the caller passed them and the result is still 1.
    pFrame->GetTradeLogin(strAccount, strPassword);
    CString strEntry, strServer;
    if (pQuotes->GetOrderServerInfo(strEntry, strServer, nKey, TRUE))
    {
        strServerText = strServer;
        strRecordText = strEntry;
    }
    return 1;
}

// Handles type and code independently, so one call can show two messages. Returns 0 if the code
// had a message of its own and 1 if not, whatever the type did.
int CReportViewBase::ShowQueryError(CWnd* pWnd, int nType, int nCode)
{
    switch (nType)
    {
    case 1: ShowMessageId(pWnd, 50274); break;
    case 2: ShowMessageId(pWnd, 50308); break;
    case 5: ShowMessageId(pWnd, 50304); break;
    default: break;
    }
    UINT nID = 0;
    switch (nCode)
    {
    case 7: nID = 50300; break;
    case 8: nID = 50301; break;
    case 9: nID = 50302; break;
    case 10: nID = 57604; break;
    case 11: nID = 50303; break;
    default: return 1;
    }
    ShowMessageId(pWnd, nID);
    return 0;
}

void CReportViewBase::LoadFontFaces(CString& strText, CString& strDigits)
{
    strText.LoadString(36021);
    strDigits.LoadString(36022);
}

// The flag is kept in the page frame and not in the view; without a frame the account counts as
// not verified.
int CReportViewBase::IsVerified(CWnd* pWnd)
{
    IPageFrame* pFrame = GetPageFrameOf(pWnd);
    return pFrame != NULL ? pFrame->IsReportVerified() : 0;
}

void CReportViewBase::SetVerified(CWnd* pWnd, int nFlag)
{
    if (IPageFrame* pFrame = GetPageFrameOf(pWnd))
        pFrame->SetReportVerified(nFlag);
}

int CReportViewBase::IsSplit(CWnd* pWnd)
{
    IPageFrame* pFrame = GetPageFrameOf(pWnd);
    return pFrame != NULL ? pFrame->IsReportSplit() : 0;
}

void CReportViewBase::SetSplit(CWnd* pWnd, int nFlag)
{
    if (IPageFrame* pFrame = GetPageFrameOf(pWnd))
        pFrame->SetReportSplit(nFlag);
}

int CReportViewBase::GetReportSymbol(CWnd* pWnd, CString& strSymbol)
{
    IPageFrame* pFrame = GetPageFrameOf(pWnd);
    // The caller's text is replaced in any case, and is empty without a frame.
    strSymbol = pFrame != NULL ? pFrame->GetReportSymbol() : CString();
    return strSymbol.IsEmpty() ? 0 : 1;
}

// Looks up two numeric fields of the symbol and accepts kinds 1 to 3 and 5 to 12. Kind 4 depends
// on the sub-kind: 3 passes, 1 and 2 do not. A failed lookup rejects the symbol.
BOOL CReportViewBase::IsReportSymbol(LPCTSTR pszCode)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL || pszCode == NULL || *pszCode == '\0')
        return FALSE;
    int nSubKind = 0, nKind = 0;
    if (!pQuotes->LookUpSymbolInt(111, pszCode, "", nSubKind) || !pQuotes->LookUpSymbolInt(110, pszCode, "", nKind))
        return FALSE;
    if (nKind == 4)
        return nSubKind != 1 && nSubKind != 2;
    return (nKind >= 1 && nKind <= 3) || (nKind >= 5 && nKind <= 12);
}

// Modules 8 to 11 share one test of the application mode, while 12 needs mode 1. Other modules are
// refused.
BOOL CReportViewBase::IsModuleAllowed(int nModule, int nAppMode)
{
    if (nModule >= 8 && nModule <= 11)
        return IsMatchReportAppMode(nAppMode);
    return nModule == 12 && nAppMode == 1;
}

// ---------------------------------------------------------------------------------------------
// Creation and the page framework

CPaneWnd* CReportViewBase::CreatePane(LPCSTR pszClass, UINT nID)
{
    // The pane is created by class name, so its class must be registered with MFC's runtime class
    // information for dynamic creation. An unknown name gives NULL.
    CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
    CPaneWnd* pPane = pClass != NULL ? dynamic_cast<CPaneWnd*>(pClass->CreateObject()) : NULL;
    if (pPane == NULL)
        return NULL;
    if (!pPane->Create(NULL, "", kStyle, CRect(0, 0, 0, 0), this, nID))
    {
        delete pPane;
        return NULL;
    }
    return pPane;
}

int CReportViewBase::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
        pQuotes->AddListener(m_hWnd);
    const ViewIds* pIds = GetViewIds();
    CAccountVerifyPanel* pPanel = GetPanel();
    // A class that supplies no IDs or no panel gets a plain view without children, which is not an
    // error.
    if (pIds == NULL || pPanel == NULL)
        return 0;
    if (!pPanel->Create(this, pIds->nPanel, kStyle) || !CreateReportWnd(pIds->nReport))
        return -1;
    m_pIndexPane = CreatePane("CReportTickWndR", pIds->nIndexPane);
    m_pSymbolPane = CreatePane("CReportTickWnd", pIds->nSymbolPane);
    // Either pane missing makes the creation of the view fail.
    return m_pIndexPane != NULL && m_pSymbolPane != NULL ? 0 : -1;
}

void CReportViewBase::OnDestroy()
{
    // The listener is removed while m_hWnd is still valid, so the manager does not keep a dead
    // window handle.
    if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
        pQuotes->RemoveListener(m_hWnd);
    for (CPaneWnd* pPane : {m_pIndexPane, m_pSymbolPane})
        if (pPane != NULL && pPane->GetSafeHwnd() != NULL)
            pPane->DestroyWindow();
    CChildViewWnd::OnDestroy();
}

// Runs when the account is known to be verified: from OnInitView if it already was, otherwise from
// OnVerified.
void CReportViewBase::StartReport()
{
    InitReportWnd();
    if (m_pIndexPane != NULL)
        m_pIndexPane->InitialUpdate();
    if (m_pSymbolPane != NULL)
        m_pSymbolPane->InitialUpdate();
}

void CReportViewBase::OnInitView()
{
    CChildViewWnd::OnInitView();
    const ViewIds* pIds = GetViewIds();
    if (pIds != NULL)
        m_strTitle.LoadString(pIds->nTitle);
    CString strSymbol;
    // The symbol chosen earlier reaches the pane before StartReport runs its InitialUpdate.
    if (GetReportSymbol(this, strSymbol) && m_pSymbolPane != NULL)
        m_pSymbolPane->SendMessage(WM_REPORTPANE_SETSYMBOL, (WPARAM)(LPCTSTR)strSymbol, 0);
    CAccountVerifyPanel* pPanel = GetPanel();
    if (pPanel != NULL)
        pPanel->SetTitle(m_strTitle);
    if (IsVerified(this))
        StartReport();
    else if (pPanel != NULL && pPanel->GetSafeHwnd() != NULL)
        pPanel->PostMessage(WM_PANEL_RESTOREFOCUS);
    Layout();
}

BOOL CReportViewBase::GetActiveSymbol(CString& strSymbol)
{
    strSymbol.Empty();
    if (m_pSymbolPane == NULL || m_pSymbolPane->GetSafeHwnd() == NULL)
        return FALSE;
    return m_pSymbolPane->GetSymbol(strSymbol) && !strSymbol.IsEmpty();
}

// Typed symbols go to the symbol entry once the account is verified (or while the frame's
// report-typing flag is set).
BOOL CReportViewBase::AcceptsTypedSymbol()
{
    IPageFrame* pFrame = GetPageFrame();
    return IsVerified(this) || (pFrame != NULL && pFrame->GetReportTyping() != 0);
}

BOOL CReportViewBase::PreTranslateMessage(MSG* pMsg)
{
    CAccountVerifyPanel* pPanel = GetPanel();
    // True for the panel itself and for the controls inside it.
    const BOOL bInPanel = pPanel != NULL && pPanel->GetSafeHwnd() != NULL &&
                          (pMsg->hwnd == pPanel->GetSafeHwnd() || ::IsChild(pPanel->GetSafeHwnd(), pMsg->hwnd));
    if (pMsg->message == WM_KEYDOWN)
    {
        // The multiply key ends the verified state but is not consumed, so it continues through
        // the checks below. The slash keys switch the split and stop here.
        if (pMsg->wParam == VK_MULTIPLY)
        {
            ResetPanel(1);
            DropVerification();
        }
        else if (pMsg->wParam == VK_OEM_2 || pMsg->wParam == VK_DIVIDE)
        {
            ToggleSplit();
            return TRUE;
        }
    }
    // The panel's own keys, when the message did not pass through it already.
    if (!bInPanel && !IsVerified(this) && pPanel != NULL && pPanel->GetSafeHwnd() != NULL &&
        pPanel->IsWindowVisible() && pPanel->PreTranslateMessage(pMsg))
        return TRUE;
    // What is typed into the panel stays there.
    if (bInPanel && pMsg->message == WM_CHAR)
        return FALSE;
    return CChildViewWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------------------
// The view's operations

void CReportViewBase::SwitchDisplayMode()
{
}

// Sent and not posted, because wParam points to the caller's text, which need not outlive the
// call.
void CReportViewBase::BroadcastSymbol(WPARAM wParam, LPARAM lParam)
{
    for (CPaneWnd* pPane : {m_pSymbolPane, m_pIndexPane})
        if (pPane != NULL && pPane->GetSafeHwnd() != NULL)
            pPane->SendMessage(WM_REPORT_VIEW_SYMBOL, wParam, lParam);
}

// Knows three states: not verified shows the panel alone, verified without split the report alone,
// and verified with split the report above the two panes.
void CReportViewBase::Layout()
{
    if (m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const CRect rc(0, 0, rcClient.Width(), rcClient.Height());
    CAccountVerifyPanel* pPanel = GetPanel();
    CWnd* pReport = GetReportWnd();
    auto place = [](CWnd* pWnd, const CRect& r, BOOL bShow) {
        // Missing windows are skipped, so Layout can run from a size message before the children
        // exist.
        if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
            return;
        if (bShow)
            pWnd->SetWindowPos(NULL, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else
            pWnd->ShowWindow(SW_HIDE);
    };
    if (!IsVerified(this))
    {
        place(pPanel, rc, TRUE);
        place(pReport, rc, FALSE);
        place(m_pIndexPane, rc, FALSE);
        place(m_pSymbolPane, rc, FALSE);
    }
    else if (!IsSplit(this))
    {
        place(pPanel, rc, FALSE);
        place(m_pIndexPane, rc, FALSE);
        place(m_pSymbolPane, rc, FALSE);
        place(pReport, rc, TRUE);
    }
    else
    {
        place(pPanel, rc, FALSE);
        // For 900 by 600 the report takes the upper 300 pixels. The panes start at 301, the index
        // pane up to x 300 and the symbol pane from x 301, which leaves a pixel between them for
        // the lines of OnPaint.
        const CRect rcReport(0, 0, rc.right, rc.bottom / 2);
        const CRect rcIndex(0, rcReport.bottom + 1, rc.right / 3, rc.bottom);
        const CRect rcSymbol(rcIndex.right + 1, rcIndex.top, rc.right, rc.bottom);
        place(pReport, rcReport, TRUE);
        place(m_pIndexPane, rcIndex, TRUE);
        place(m_pSymbolPane, rcSymbol, TRUE);
    }
    Invalidate(FALSE);
}

void CReportViewBase::ResetPanel(int nFull)
{
    if (CAccountVerifyPanel* pPanel = GetPanel())
    {
        if (nFull)
            pPanel->ResetFields();
        else
            pPanel->ClearFields();
    }
}

void CReportViewBase::ResetPanelTitle()
{
    CAccountVerifyPanel* pPanel = GetPanel();
    if (pPanel == NULL || pPanel->GetSafeHwnd() == NULL)
        return;
    pPanel->SetTitle(m_strTitle);
    pPanel->PostMessage(WM_PANEL_RESTOREFOCUS);
}

void CReportViewBase::ResetReportWindow()
{
}

// Posted, so the refresh starts after the current message has been handled.
void CReportViewBase::RequestRefresh()
{
    if (CWnd* pReport = GetReportWnd())
        if (pReport->GetSafeHwnd() != NULL)
            pReport->PostMessage(kRefresh);
}

void CReportViewBase::ToggleSplit()
{
    // The flag also changes while the account is not verified; it then takes effect when Layout
    // next shows the report.
    SetSplit(this, !IsSplit(this));
    Layout();
}

void CReportViewBase::DropVerification()
{
    // The flag must be cleared first, because Layout reads it to decide that the panel is shown
    // again.
    SetVerified(this, 0);
    Layout();
    ResetPanelTitle();
}

void CReportViewBase::OpenNextReport()
{
    CovDoc* pDoc = GetDocument();
    IPageFrame* pFrame = GetPageFrame();
    if (pDoc == NULL || pFrame == NULL)
        return;
    const int n = atoi(pDoc->GetLocation());
    // Reports 8 to 11 form a ring: 8 leads to 9, 10 to 11, and 11 back to 8.
    const int nNext = n > 10 ? 8 : n + 1;
    CString strLink;
    strLink.Format("%s://%d", (LPCTSTR)CPageLink::GetLinkSchemeName(pDoc->GetLink().GetScheme()), nNext);
    pFrame->AppendViewParams(strLink);
    pFrame->OpenUrl(strLink, 0);
}

// ---------------------------------------------------------------------------------------------
// Messages

void CReportViewBase::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    Layout();
}

void CReportViewBase::OnPaint()
{
    // Created before the early return on purpose: it validates the window, and without that
    // Windows would keep sending paint messages.
    CPaintDC dc(this);
    if (!IsVerified(this) || !IsSplit(this))
        return;
    CRect rc;
    GetClientRect(&rc);
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* pOld = dc.SelectObject(&pen);
    // The lines use the same half and third as Layout, so a change to one needs the other.
    dc.MoveTo(0, rc.Height() / 2);
    dc.LineTo(rc.Width(), rc.Height() / 2);
    dc.MoveTo(rc.Width() / 3, rc.Height() / 2);
    dc.LineTo(rc.Width() / 3, rc.Height());
    // The old pen goes back before the local one is destroyed, since a selected pen must not be
    // deleted.
    dc.SelectObject(pOld);
}

void CReportViewBase::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (IsVerified(this))
        return;
    if (CAccountVerifyPanel* pPanel = GetPanel())
        if (pPanel->GetSafeHwnd() != NULL)
            pPanel->PostMessage(WM_PANEL_RESTOREFOCUS);
}

void CReportViewBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd* pReport = GetReportWnd();
    // The range covers page up and down, end, home and the arrow keys. The report sees them first,
    // and the base class still gets them afterwards.
    if (nChar >= VK_PRIOR && nChar <= VK_DOWN && pReport != NULL && pReport->GetSafeHwnd() != NULL)
        pReport->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    CChildViewWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CReportViewBase::OnMouseWheel(UINT, short zDelta, CPoint)
{
    CWnd* pReport = GetReportWnd();
    // One wheel message moves the report by one line, whatever the size of zDelta.
    if (pReport != NULL && pReport->GetSafeHwnd() != NULL)
        pReport->SendMessage(WM_VSCROLL, zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    return TRUE;
}

void CReportViewBase::OnSwitchMode()
{
    SwitchDisplayMode();
}

void CReportViewBase::OnNextReport()
{
    if (IsVerified(this))
        OpenNextReport();
}

void CReportViewBase::OnToggleSplit()
{
    ToggleSplit();
}

// Works in two steps. From a verified report it goes back to the panel; pressed again there, it
// clears the trade login and opens the trade home page if there is an address.
void CReportViewBase::OnEscape()
{
    ResetReportWindow();
    ResetPanelTitle();
    ResetPanel(0);
    if (IsVerified(this))
    {
        DropVerification();
        return;
    }
    IPageFrame* pFrame = GetPageFrame();
    if (pFrame == NULL)
        return;
    pFrame->SetTradeLogin("", "");
    const CString strLink = pFrame->GetTradeHomeAddress();
    if (!strLink.IsEmpty())
        pFrame->OpenUrl(strLink, 0);
}

void CReportViewBase::OnUpdateNextReportMenu(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsVerified(this));
}

void CReportViewBase::OnUpdateSwitchModeMenu(CCmdUI* pCmdUI)
{
    CovDoc* pDoc = GetDocument();
    // Switching the mode is offered only for report 8.
    pCmdUI->Enable(IsVerified(this) && pDoc != NULL && atoi(pDoc->GetLocation()) == 8);
}

void CReportViewBase::OnUpdateSplitMenu(CCmdUI* pCmdUI)
{
    if (!IsVerified(this))
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsSplit(this) ? 1 : 0);
}

// Translates a menu ID into the command with the same action, so menu and command share one
// handler. An ID in the range other than the first two tested becomes the split command.
void CReportViewBase::OnMenuCommand(UINT nID)
{
    const UINT nTarget = nID == ID_MENU_NEXT_REPORT ? ID_NEXT_REPORT : nID == ID_MENU_SWITCH_MODE ? ID_SWITCH_MODE
                                                                                               : ID_TOGGLE_SPLIT;
    SendMessage(WM_COMMAND, nTarget, 0);
}

// Ignores the symbol unless the account is verified and the code suits a report. The accepted code
// is stored in the frame, where OnInitView finds it when a view is opened later.
LRESULT CReportViewBase::OnViewSymbol(WPARAM wParam, LPARAM lParam)
{
    const LPCTSTR pszCode = reinterpret_cast<LPCTSTR>(wParam);
    if (pszCode == NULL || *pszCode == '\0' || !IsVerified(this) || !IsReportSymbol(pszCode))
        return 0;
    if (IPageFrame* pFrame = GetPageFrame())
        pFrame->SetReportSymbol(pszCode);
    BroadcastSymbol(wParam, lParam);
    return 0;
}

LRESULT CReportViewBase::OnLoginNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 3 || lParam == 0)
        return 0;
    const BYTE* pRecord = reinterpret_cast<const BYTE*>(lParam);
    INT32 nKind = 0;
    // Copied bytewise because the field may not be aligned in the record.
    memcpy(&nKind, pRecord + kLoginKindOffset, sizeof(nKind));
    if (nKind != 18)
        return 0;
    // The text is read within its record.
    const char* pszText = reinterpret_cast<const char*>(pRecord + kLoginTextOffset);
    // The length is limited to the rest of the record, so the text need not end with a zero.
    const CString strText(pszText, (int)strnlen(pszText, kLoginRecordSize - kLoginTextOffset));
    if (strText.IsEmpty())
        return 0;
    int nState = 0;
    char szWord[64] = {0};
    // Both a number and a word are required: "2 abc" asks for a refresh, "5 abc" is accepted
    // without one, and "2" alone is ignored. The limit of 63 leaves room for the closing zero.
    if (sscanf(strText, "%d %63s", &nState, szWord) != 2)
        return 0;
    if (nState == 2 || nState == 3)
        RequestRefresh();
    return 1;
}

// The report is set up before Layout shows it. The focus comes last, because OnSetFocus would hand
// it back to the panel while the verified flag is still 0.
LRESULT CReportViewBase::OnVerified(WPARAM, LPARAM)
{
    StartReport();
    SetVerified(this, 1);
    Layout();
    SetFocus();
    return 0;
}

// The answer is 1 even if there is no report window, and the report's own result is not passed
// back.
LRESULT CReportViewBase::ForwardToReport(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pReport = GetReportWnd();
    if (pReport != NULL && pReport->GetSafeHwnd() != NULL)
        pReport->SendMessage(nMsg, wParam, lParam);
    return 1;
}

LRESULT CReportViewBase::OnMsgNotify(WPARAM wParam, LPARAM lParam)
{
    return ForwardToReport(kMsgNotify, wParam, lParam);
}

LRESULT CReportViewBase::OnStockNotify(WPARAM wParam, LPARAM lParam)
{
    return ForwardToReport(KN_NOTIFY_MESSAGE, wParam, lParam);
}

LRESULT CReportViewBase::OnMsgReply(WPARAM wParam, LPARAM lParam)
{
    return ForwardToReport(kMsgReply, wParam, lParam);
}

LRESULT CReportViewBase::OnPlxReply(WPARAM wParam, LPARAM lParam)
{
    // Before verification the replies go to the panel; afterwards the derived class names the
    // window that gets them.
    CWnd* pTarget = IsVerified(this) ? GetVerifiedReplyTarget() : GetPanel();
    if (pTarget != NULL && pTarget->GetSafeHwnd() != NULL)
        pTarget->SendMessage(kPlxReply, wParam, lParam);
    return 1;
}
