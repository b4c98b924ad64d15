/*
 * Hosts a quick query panel in a resizable dialog and routes window messages to the
 * CQuickQueryCtrl object that does the work. OnInitDialog creates that object, OnDestroy ends its
 * work while the child controls still exist, and the destructor frees it. Messages can arrive
 * before the object exists, so handlers test m_pCtrl and otherwise use the base class or do
 * nothing. Splitter dragging runs from button down through mouse moves to button up or loss of
 * capture, with the drag state held by the panel object.
 */
#include "QuickQueryDlg.h"

#include "OvtReportCtrl.h"
#include "QuickQueryCtrl.h"
#include "QuoteDataMgr.h"

IMPLEMENT_DYNAMIC(CQuickQueryDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CQuickQueryDlg, CXTResizeDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(QDM_MSG_NOTIFY, OnReportNotify)
    ON_MESSAGE(QDM_OVS_NOTIFY, OnLoginNotify)
    ON_MESSAGE(WM_QQ_ORDERS_DONE, OnOrdersDone)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CQuickQueryDlg::CQuickQueryDlg(CDealMgr* pDeal, CWnd* pParent) : CXTResizeDialog(IDD, pParent), m_pDeal(pDeal) {}

CQuickQueryDlg::~CQuickQueryDlg()
{
    // The panel lets its accounts' subscriptions go while its controls are there.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
    // Must follow DestroyWindow, which sends WM_DESTROY synchronously and so reaches Term through
    // m_pCtrl. If the dialog was never created the pointer is NULL and the delete does nothing.
    delete m_pCtrl;
}

BOOL CQuickQueryDlg::CreatePanel(CWnd* pParent)
{
    // WM_INITDIALOG is handled inside Create, so m_pSettings and m_fnShowPane must hold their
    // values before this call.
    return Create(IDD, pParent);
}

BOOL CQuickQueryDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    m_pCtrl = new CQuickQueryCtrl(this, m_pDeal);
    // The settings node and pane handler go in before Init, so they are already in place when it
    // runs.
    m_pCtrl->SetSettingsNode(m_pSettings);
    m_pCtrl->SetShowPaneHandler(m_fnShowPane);
    m_pCtrl->Init();
    // The header rows stretch with the width; the grids, the splitter and the fills strip are
    // laid out by the panel.
    SetResize(IDC_QQ_HEADER_STRIP, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_QQ_ACCOUNT, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    // With both anchors at the top right the control keeps its size and moves with the right edge.
    SetResize(IDC_QQ_QUERY, XT_ANCHOR_TOPRIGHT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_QQ_DELETE_ALL, XT_ANCHOR_TOPRIGHT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_QQ_INDICATOR, XT_ANCHOR_TOPRIGHT, XT_ANCHOR_TOPRIGHT);
    CRect rc;
    GetClientRect(&rc);
    // A WM_SIZE that came before m_pCtrl was set skipped the panel, so the first layout is done
    // here.
    m_pCtrl->Layout(rc.Width(), rc.Height());
    return TRUE;
}

BOOL CQuickQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_pCtrl == NULL)
        return CXTResizeDialog::OnCommand(wParam, lParam);
    UINT nID = LOWORD(wParam);
    UINT nCode = HIWORD(wParam);
    switch (nID)
    {
    case IDC_QQ_QUERY:
        m_pCtrl->Query();
        return TRUE;
    case IDC_QQ_ACCOUNT:
        // Other combo box notifications, such as opening the list, are consumed without touching
        // the panel.
        if (nCode == CBN_SELCHANGE)
            m_pCtrl->OnAccountChosen();
        return TRUE;
    case IDC_QQ_SECURITIES:
    case IDC_QQ_FUTURES:
    case IDC_QQ_OVERSEAS:
        m_pCtrl->OnMarketChosen(nID);
        return TRUE;
    case IDC_QQ_DELETE_ALL:
        m_pCtrl->DeleteAllOrders();
        return TRUE;
    case IDC_QQ_INDICATOR:
        if (nCode == STN_CLICKED)
            m_pCtrl->OnIndicatorClicked();
        return TRUE;
    }
    return CXTResizeDialog::OnCommand(wParam, lParam);
}

BOOL CQuickQueryDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = (const NMHDR*)lParam;
    // The sender and code are checked first because only these grid notifications are read as the
    // larger XTP_NM_REPORTRECORDITEM structure below.
    if (m_pCtrl != NULL && pHdr != NULL && pHdr->idFrom == IDC_QQ_ORDER_GRID &&
        (pHdr->code == (UINT)OVT_NM_BUTTONCLICK || pHdr->code == (UINT)XTP_NM_REPORT_HYPERLINK))
    {
        const XTP_NM_REPORTRECORDITEM* pItem = (const XTP_NM_REPORTRECORDITEM*)lParam;
        // Without a row the record is NULL and is still passed on, so OnRowAction and OnStatusLink
        // must accept NULL.
        CXTPReportRecord* pRecord = pItem->pRow != NULL ? pItem->pRow->GetRecord() : NULL;
        if (pHdr->code == (UINT)OVT_NM_BUTTONCLICK)
            *pResult = m_pCtrl->OnRowAction(pRecord, (UINT)pItem->pt.x);
        else
        {
            m_pCtrl->OnStatusLink(pRecord);
            *pResult = 0;
        }
        return TRUE;
    }
    return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

void CQuickQueryDlg::OnDestroy()
{
    // WM_DESTROY reaches the dialog before its children are destroyed, so Term can still use the
    // controls.
    if (m_pCtrl != NULL)
        m_pCtrl->Term();
    CXTResizeDialog::OnDestroy();
}

LRESULT CQuickQueryDlg::OnReportNotify(WPARAM wParam, LPARAM lParam)
{
    return m_pCtrl != NULL ? m_pCtrl->OnReportNotify((int)wParam, (const CMsgSymbol*)lParam) : 0;
}

LRESULT CQuickQueryDlg::OnLoginNotify(WPARAM wParam, LPARAM lParam)
{
    if (m_pCtrl != NULL)
        m_pCtrl->OnLoginNotify((int)wParam, (const void*)lParam);
    return 0;
}

LRESULT CQuickQueryDlg::OnOrdersDone(WPARAM, LPARAM lParam)
{
    if (m_pCtrl != NULL)
        m_pCtrl->OnOrdersDone((int)lParam);
    return 0;
}

void CQuickQueryDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (m_pCtrl != NULL && (nIDEvent == QQ_TIMER_BLINK || nIDEvent == QQ_TIMER_MARKS))
        m_pCtrl->OnTimer(nIDEvent);
    else
        CXTResizeDialog::OnTimer(nIDEvent);
}

void CQuickQueryDlg::OnSize(UINT nType, int cx, int cy)
{
    CXTResizeDialog::OnSize(nType, cx, cy);
    // Minimizing reports a collapsed client area, and skipping it keeps the previous layout.
    if (m_pCtrl != NULL && nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        m_pCtrl->Layout(cx, cy);
}

void CQuickQueryDlg::OnPaint()
{
    // Constructed even without a panel, because it validates the update region; otherwise Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_pCtrl != NULL)
        m_pCtrl->DrawSplitter(&dc);
}

void CQuickQueryDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A FALSE result means the panel did not take the click, which then goes to the base class.
    if (m_pCtrl == NULL || !m_pCtrl->OnSplitterDown(point))
        CXTResizeDialog::OnLButtonDown(nFlags, point);
}

void CQuickQueryDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pCtrl != NULL && m_pCtrl->IsSplitterDragging())
        m_pCtrl->OnSplitterMove(point);
    else
        CXTResizeDialog::OnMouseMove(nFlags, point);
}

void CQuickQueryDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pCtrl != NULL && m_pCtrl->IsSplitterDragging())
        m_pCtrl->OnSplitterUp();
    else
        CXTResizeDialog::OnLButtonUp(nFlags, point);
}

void CQuickQueryDlg::OnCaptureChanged(CWnd* pWnd)
{
    // The mouse taken away mid-drag (a message box, another window) ends the drag.
    if (m_pCtrl != NULL && m_pCtrl->IsSplitterDragging() && pWnd != this)
        m_pCtrl->OnSplitterUp();
    CXTResizeDialog::OnCaptureChanged(pWnd);
}

BOOL CQuickQueryDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // The cursor position was converted to client coordinates to match the splitter rectangle.
    // Requiring pWnd to be this dialog leaves child controls their own cursors.
    if (m_pCtrl != NULL && pWnd == this && m_pCtrl->GetSplitterRect().PtInRect(pt))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_SIZENS));
        return TRUE;
    }
    return CXTResizeDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CQuickQueryDlg::SelectLastAccount()
{
    if (m_pCtrl != NULL)
        m_pCtrl->SelectLastAccount();
}

void CQuickQueryDlg::RefreshGrids()
{
    if (m_pCtrl != NULL)
        m_pCtrl->RefreshGrids();
}

void CQuickQueryDlg::PostAccountCommand()
{
    // Changing a combo box selection from code sends no CBN_SELCHANGE, so this posts one. Being
    // queued, it reaches OnAccountChosen through OnCommand only after the caller has returned to
    // the message loop.
    PostMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_ACCOUNT, CBN_SELCHANGE), (LPARAM)::GetDlgItem(m_hWnd, IDC_QQ_ACCOUNT));
}
