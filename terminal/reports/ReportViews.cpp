/*
 * The four report views differ in the id set each returns from GetViewIds; creation and layout are
 * left to CReportViewBase. CLoginChDataView is a shell around one panel: it sizes the panel to its
 * client area and passes replies, the escape command and keystrokes on to it. OnCreate registers
 * the window as a quote listener and OnDestroy removes it, so the two must stay paired.
 */
#include "ReportViews.h"

#include <QuoteDataMgr.h>

IMPLEMENT_DYNCREATE(CReportView, CReportViewBase)
IMPLEMENT_DYNCREATE(CReportStoreQueryView, CReportViewBase)
IMPLEMENT_DYNCREATE(CReportFinanceQueryView, CReportViewBase)
IMPLEMENT_DYNCREATE(CReportMatchViewFX, CReportViewBase)
IMPLEMENT_DYNCREATE(CLoginChDataView, CChildViewWnd)

namespace {
const CReportViewBase::ViewIds kFillsIds = {42160, 9707, 9690, 9695, 9696};
const CReportViewBase::ViewIds kStoreIds = {42161, 9708, 9691, 9697, 9698};
const CReportViewBase::ViewIds kFinanceIds = {42162, 9709, 9692, 9699, 9700};
// Only the first id differs from kStoreIds; a change to the other four has to be made in both
// sets.
const CReportViewBase::ViewIds kFutOptIds = {42165, 9708, 9691, 9697, 9698};
const UINT kPlxReply = 0x482;
} // namespace

const CReportViewBase::ViewIds* CReportView::GetViewIds() const
{
    return &kFillsIds;
}

void CReportView::SwitchDisplayMode()
{
    if (m_wndReport.GetSafeHwnd() != NULL)
        m_wndReport.SwitchDisplayMode();
}

void CReportView::Layout()
{
    CReportViewBase::Layout();
    // The visibility test keeps a hidden view that is laid out from pulling the keyboard away from
    // the window in use.
    if (!IsVerified(this) && m_panel.GetSafeHwnd() != NULL && IsWindowVisible())
        m_panel.SetFocus();
}

const CReportViewBase::ViewIds* CReportStoreQueryView::GetViewIds() const
{
    return &kStoreIds;
}

const CReportViewBase::ViewIds* CReportFinanceQueryView::GetViewIds() const
{
    return &kFinanceIds;
}

const CReportViewBase::ViewIds* CReportMatchViewFX::GetViewIds() const
{
    return &kFutOptIds;
}

// ---------------------------------------------------------------------------------------------
// CLoginChDataView

BEGIN_MESSAGE_MAP(CLoginChDataView, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND(CAccountVerifyPanel::ID_ESCAPE, OnEscape)
    ON_MESSAGE(kPlxReply, OnPlxReply)
END_MESSAGE_MAP()

BOOL CLoginChDataView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CChildViewWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

int CLoginChDataView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    // A missing manager or a refused listener returns -1, which makes the creation of the window
    // fail.
    if (pQuotes == NULL || !pQuotes->AddListener(m_hWnd))
        return -1;
    if (!m_panel.Create(this, IDC_PANEL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN))
        return -1;
    m_panel.SetMode(1);
    CString strTitle;
    strTitle.LoadString(kTitle);
    m_panel.SetTitle(strTitle);
    return 0;
}

void CLoginChDataView::OnDestroy()
{
    if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
        pQuotes->RemoveListener(m_hWnd);
    CChildViewWnd::OnDestroy();
}

void CLoginChDataView::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the panel exists, and minimizing gives no useful size, so both
    // cases leave the panel alone.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_panel.GetSafeHwnd() != NULL)
        m_panel.MoveWindow(0, 0, cx, cy);
}

void CLoginChDataView::OnEscape()
{
    m_panel.SendMessage(WM_PANEL_ESCAPE);
}

LRESULT CLoginChDataView::OnPlxReply(WPARAM wParam, LPARAM lParam)
{
    return m_panel.GetSafeHwnd() != NULL ? m_panel.SendMessage(kPlxReply, wParam, lParam) : 0;
}

BOOL CLoginChDataView::PreTranslateMessage(MSG* pMsg)
{
    // MFC offers a message to the target window and then to its parents, so the panel has already
    // seen those aimed at itself or its children. Only the others are handed to it explicitly
    // below.
    const BOOL bInPanel = m_panel.GetSafeHwnd() != NULL &&
                          (pMsg->hwnd == m_panel.GetSafeHwnd() || ::IsChild(m_panel.GetSafeHwnd(), pMsg->hwnd));
    if (!bInPanel && m_panel.GetSafeHwnd() != NULL && m_panel.PreTranslateMessage(pMsg))
        return TRUE;
    // Returning here keeps the base class from taking characters typed into the panel, so they are
    // still dispatched to the edit.
    if (bInPanel && pMsg->message == WM_CHAR)
        return FALSE;
    return CChildViewWnd::PreTranslateMessage(pMsg);
}
