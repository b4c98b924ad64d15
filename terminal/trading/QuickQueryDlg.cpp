/*
 * Hosts the quick query panel: the dialog owns a CQuickQueryCtrl, created in OnInitDialog, and
 * hands the work to it. OnCommand turns control messages into queries, account changes and market
 * mode switches, and outside callers reach the controller through thin forwarding methods. The
 * controller exists only once the window is initialised, so the methods that use it test for null
 * first.
 */
#include "QuickQueryDlg.h"

#include "QuickQueryCtrl.h"

IMPLEMENT_DYNAMIC(CQuickQueryDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CQuickQueryDlg, CXTResizeDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQuickQueryDlg::CQuickQueryDlg(CDealMgr* pDeal, CWnd* pParent) : CXTResizeDialog(IDD, pParent), m_pDeal(pDeal) {}

CQuickQueryDlg::~CQuickQueryDlg()
{
    delete m_pCtrl;
}

BOOL CQuickQueryDlg::CreatePanel(CWnd* pParent)
{
    return Create(IDD, pParent);
}

BOOL CQuickQueryDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    m_pCtrl = new CQuickQueryCtrl(this, m_pDeal);
    m_pCtrl->Init();
    SetResize(IDC_QQ_HEADER_STRIP, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_QQ_FILLS_STRIP, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_QQ_ACCOUNT, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_QQ_QUERY, XT_ANCHOR_TOPRIGHT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_QQ_DELETE_ALL, XT_ANCHOR_TOPRIGHT, XT_ANCHOR_TOPRIGHT);
    // When the dialog grows 100 pixels taller, the order grid's bottom edge and the fill grid's
    // top edge both move down 50, so the two grids share the new space.
    const XT_RESIZEPOINT kHalf = {0.0f, 0.5f};
    const XT_RESIZEPOINT kHalfRight = {1.0f, 0.5f};
    SetResize(IDC_QQ_ORDER_GRID, XT_ANCHOR_TOPLEFT, kHalfRight);
    SetResize(IDC_QQ_FILLS_LABEL, kHalf, kHalf);
    SetResize(IDC_QQ_FILL_GRID, kHalf, XT_ANCHOR_BOTTOMRIGHT);
    return TRUE;
}

BOOL CQuickQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Child controls can send commands while the window is still being created, before the
    // controller exists.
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
        if (nCode == CBN_SELCHANGE)
            m_pCtrl->OnAccountChosen();
        return TRUE;
    case IDC_QQ_SECURITIES:
    case IDC_QQ_FUTURES:
    case IDC_QQ_OVERSEAS:
        // Clicking the mode already in force sends no new query.
        if (nID != (UINT)m_pCtrl->GetMarketMode())
        {
            m_pCtrl->SetMarketMode(nID);
            m_pCtrl->Query();
        }
        return TRUE;
    }
    return CXTResizeDialog::OnCommand(wParam, lParam);
}

void CQuickQueryDlg::OnDestroy()
{
    // The controller gets this call while the child windows still exist; the object itself is
    // freed in the destructor.
    if (m_pCtrl != NULL)
        m_pCtrl->RebuildAccounts(NULL, FALSE);
    CXTResizeDialog::OnDestroy();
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
    // Posted, not sent: OnCommand handles the change from the message loop, as if the user had
    // picked an entry.
    PostMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_ACCOUNT, CBN_SELCHANGE), (LPARAM)::GetDlgItem(m_hWnd, IDC_QQ_ACCOUNT));
}
