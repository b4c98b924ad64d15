/*
 * Edits a list of accounts on a dialog page, where a typed account becomes a row after a server
 * has accepted it with its password. Attach binds the page first; Load fills the list control,
 * which itself holds the data, and Read copies it out. Add sends one request and sets the busy
 * flag, OnVerifyNotify takes the answer, and EndRequest releases the handle and unlocks the
 * buttons. Busy flag, handle and pending account describe that single request and have to change
 * together.
 */
#include "AccountVerifyList.h"

#include <AppGlobals.h>
#include <AppMessages.h>
#include <MgrPLX.h>
#include <OVLog.h>
#include <QuoteDataMgr.h>

#include "PageFrame.h"
#include "SheetPageControls.h"

#include <afxcmn.h>

namespace {

enum
{
    kAccount = CAccountVerifyList::IDC_ACCOUNT,
    kPassword = CAccountVerifyList::IDC_PASSWORD,
    kAdd = CAccountVerifyList::IDC_ADD,
    kDelete = CAccountVerifyList::IDC_DELETE,
    kList = CAccountVerifyList::IDC_LIST,
};

const int kMatchReportMode = 14;

CListCtrl* AccountList(CWnd* pPage)
{
    return (CListCtrl*)pPage->GetDlgItem(kList);
}

} // namespace

CAccountVerifyList::CAccountVerifyList() : m_pPage(NULL), m_hRequest(0), m_bBusy(FALSE)
{
    memset(&m_request, 0, sizeof(m_request));
}

void CAccountVerifyList::Attach(CWnd* pPage)
{
    m_pPage = pPage;
    if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
        pQuotes->AddListener(pPage->GetSafeHwnd());
    const struct { COVIconButton* pButton; UINT nID; int nImage; } buttons[] = {
        {&m_btnAdd, kAdd, 5}, {&m_btnDelete, kDelete, 7},
    };
    // A button that already has a window is skipped, so a second Attach does not subclass the same
    // control again.
    for (const auto& b : buttons)
        if (b.pButton->GetSafeHwnd() == NULL && b.pButton->SubclassDlgItem(b.nID, pPage))
        {
            b.pButton->SetBitmap(55, 16, 16, b.nImage, RGB(192, 192, 192));
            b.pButton->SetImageLayout(16, 1);
        }
    // EM_LIMITTEXT bounds what the user enters, not text set by code, so Add still checks each
    // field's size.
    pPage->SendDlgItemMessage(kAccount, EM_LIMITTEXT, 7);
    pPage->SendDlgItemMessage(kPassword, EM_LIMITTEXT, 10);
}

void CAccountVerifyList::Detach()
{
    if (m_pPage == NULL)
        return;
    if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
        pQuotes->RemoveListener(m_pPage->GetSafeHwnd());
    // A request still out is released: its answer has no window to go to.
    if (m_bBusy)
    {
        PLXRelease(m_hRequest);
        m_bBusy = FALSE;
        m_strPending.Empty();
    }
}

void CAccountVerifyList::Load(const CStringArray& accounts)
{
    CListCtrl* pList = AccountList(m_pPage);
    if (pList == NULL)
        return;
    pList->DeleteAllItems();
    // DeleteColumn fails once no column is left, which ends the loop; a repeated Load therefore
    // does not stack up columns.
    while (pList->DeleteColumn(0))
        ;
    pList->InsertColumn(0, "", LVCFMT_LEFT, 200);
    // Empty strings are dropped and the rest appended at the current count, so no gaps arise.
    // Duplicates are not looked for here, unlike in AddAccountRow.
    for (INT_PTR i = 0; i < accounts.GetSize(); ++i)
        if (!accounts[i].IsEmpty())
            pList->InsertItem(pList->GetItemCount(), accounts[i]);
    UpdateDeleteButton();
}

// Fails only for an existing list without rows; if the control is missing it returns TRUE, whereas
// Read returns FALSE.
BOOL CAccountVerifyList::CheckNotEmpty()
{
    CListCtrl* pList = AccountList(m_pPage);
    if (pList != NULL && pList->GetItemCount() == 0)
    {
        ShowMessageId(m_pPage, 50270);
        return FALSE;
    }
    return TRUE;
}

BOOL CAccountVerifyList::Read(CStringArray& accounts)
{
    CListCtrl* pList = AccountList(m_pPage);
    if (pList == NULL)
        return FALSE;
    // Cleared only once the control is found, so a FALSE return leaves the caller's array as it
    // was.
    accounts.RemoveAll();
    for (int i = 0; i < pList->GetItemCount(); ++i)
        accounts.Add(pList->GetItemText(i, 0));
    return TRUE;
}

BOOL CAccountVerifyList::OnCommand(WPARAM wParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    if (LOWORD(wParam) == kAdd)
        Add();
    else if (LOWORD(wParam) == kDelete)
        DeleteSelected();
    else
        return FALSE;
    return TRUE;
}

CString CAccountVerifyList::ReadAccount()
{
    CString strAccount;
    m_pPage->GetDlgItemText(kAccount, strAccount);
    strAccount = NormalizeAccount(strAccount);
    // The normalized text goes back into the field, so the user sees exactly what is sent and
    // compared.
    m_pPage->SetDlgItemText(kAccount, strAccount);
    return strAccount;
}

// Checks login, then permission, then the account, and shows one message for the first that fails.
// Add relies on the login check when it uses the quote manager without testing it for NULL.
BOOL CAccountVerifyList::PrepareAdd(CString& strAccount)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL || !pQuotes->IsLogin())
    {
        ShowMessageId(m_pPage, 57602);
        return FALSE;
    }
    if (!IsPaneModeAllowed(kMatchReportMode))
    {
        ShowMessageId(m_pPage, 57603);
        return FALSE;
    }
    strAccount = ReadAccount();
    if (strAccount.IsEmpty())
    {
        ShowMessageId(m_pPage, 57605);
        return FALSE;
    }
    return TRUE;
}

BOOL CAccountVerifyList::AddAccountRow(const CString& strAccount)
{
    CListCtrl* pList = AccountList(m_pPage);
    if (pList == NULL || strAccount.IsEmpty())
        return FALSE;
    // The comparison is exact and case-sensitive. It runs when the answer arrives, so a duplicate
    // is still sent to the server first.
    for (int i = 0; i < pList->GetItemCount(); ++i)
        if (pList->GetItemText(i, 0) == strAccount)
        {
            ShowMessageId(m_pPage, 50272);
            return FALSE;
        }
    pList->InsertItem(pList->GetItemCount(), strAccount);
    UpdateDeleteButton();
    return TRUE;
}

void CAccountVerifyList::Add()
{
    // There is one request buffer and one handle; a second request would overwrite the handle by
    // which the first answer is recognized.
    if (m_bBusy)
        return;
    CString strAccount;
    if (!PrepareAdd(strAccount))
        return;
    CString strPassword, strRecord, strService;
    m_pPage->GetDlgItemText(kPassword, strPassword);
    GetQuoteDataMgr()->GetOrderServerInfo(strRecord, strService, 0, TRUE);
    // A text longer than its field is never cut: nothing is sent.
    if (!CopyPLXField(m_request.szServer, sizeof(m_request.szServer), strService) ||
        !CopyPLXField(m_request.szServerRecord, sizeof(m_request.szServerRecord), strRecord) ||
        !CopyPLXField(m_request.szAccount, sizeof(m_request.szAccount), strAccount) ||
        !CopyPLXField(m_request.szPassword, sizeof(m_request.szPassword), strPassword))
    {
        memset(&m_request, 0, sizeof(m_request));
        ShowMessageId(m_pPage, 57606);
        return;
    }
    OvLog()(8).Write("Send Add account Message to Server\n");
    // EndRequest leaves the old value in the handle; without this reset a failed send could
    // release it a second time.
    m_hRequest = 0;
    if (!PLXVerify(&m_request, &m_hRequest))
    {
        // Not sent: no answer will come, so the page is not locked waiting for one.
        PLXRelease(m_hRequest);
        m_hRequest = 0;
        ShowMessageId(m_pPage, 50274);
        return;
    }
    OvLog()(8).Write("LockButton\n");
    EnableControl(m_pPage, kAdd, FALSE);
    EnableControl(m_pPage, kDelete, FALSE);
    m_strPending = strAccount;
    m_bBusy = TRUE;
}

// Ends a request after its answer or after Escape. The handle keeps its value, but with the busy
// flag down OnVerifyNotify ignores a late answer.
void CAccountVerifyList::EndRequest()
{
    PLXRelease(m_hRequest);
    m_bBusy = FALSE;
    m_strPending.Empty();
    OvLog()(8).Write("Enable Button\n");
    EnableControl(m_pPage, kAdd, TRUE);
    UpdateDeleteButton();
}

void CAccountVerifyList::OnVerifyNotify(WPARAM wParam, LPARAM lParam)
{
    OvLog()(8).Write("Get Server Notify\n");
    if (!m_bBusy || (unsigned long)lParam != m_hRequest)
        return;
    // Two code sets apply: wParam is the request's status, and only status 0 leads to the result
    // code inside the reply. Code 9 is in both tables: as a status it shows 50308, as a result
    // 50302. Codes in neither table show nothing.
    static const struct { int nCode; UINT nMessage; } kStatus[] = {
        {1, 50274}, {2, 50308}, {9, 50308}, {3, 57607}, {4, 57606}, {5, 50304},
    };
    static const struct { int nCode; UINT nMessage; } kResult[] = {
        {7, 50300}, {8, 50301}, {9, 50302}, {10, 57604}, {11, 50303},
    };
    const int nStatus = (int)wParam;
    if (nStatus == 0)
    {
        IPLXVerify* pVerify = NULL;
        // The reply is reached through the request handle, so it is read before EndRequest
        // releases that handle.
        if (PLXGetInterfaceVerify(m_hRequest, &pVerify) && pVerify != NULL && pVerify->GetReply() != NULL)
        {
            const int nResult = pVerify->GetReply()->nCode;
            if (nResult == 6)
            {
                // The account that was sent, whatever the field holds by now.
                AddAccountRow(m_strPending);
                // Both fields are emptied even when AddAccountRow refused the row as a duplicate.
                m_pPage->SetDlgItemText(kAccount, "");
                m_pPage->SetDlgItemText(kPassword, "");
            }
            for (const auto& r : kResult)
                if (r.nCode == nResult)
                    ShowMessageId(m_pPage, r.nMessage);
        }
    }
    else
    {
        for (const auto& r : kStatus)
            if (r.nCode == nStatus)
                ShowMessageId(m_pPage, r.nMessage);
    }
    if (CEdit* pAccount = (CEdit*)m_pPage->GetDlgItem(kAccount))
    {
        pAccount->SetFocus();
        pAccount->SetSel(0, -1);
    }
    EndRequest();
}

void CAccountVerifyList::DeleteSelected()
{
    CListCtrl* pList = AccountList(m_pPage);
    const int nSel = pList != NULL ? pList->GetNextItem(-1, LVNI_SELECTED) : -1;
    if (nSel < 0)
        return;
    pList->DeleteItem(nSel);
    pList->SetFocus();
    const int nCount = pList->GetItemCount();
    if (nCount > 0)
    {
        // Selects the row that moved into the gap, or the new last one: deleting row 2 of 5
        // selects row 2, deleting row 4 selects row 3.
        const int nNext = nSel < nCount ? nSel : nCount - 1;
        pList->SetItemState(nNext, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    UpdateDeleteButton();
}

// The class calls this after its own changes; a mere change of selection has to be passed on from
// outside.
void CAccountVerifyList::UpdateDeleteButton()
{
    CListCtrl* pList = AccountList(m_pPage);
    EnableControl(m_pPage, kDelete, pList != NULL && pList->GetItemCount() > 0 && pList->GetSelectedCount() > 0);
}

BOOL CAccountVerifyList::Translate(MSG* pMsg)
{
    // Escape is consumed only while a request is out; otherwise it goes on to the page's normal
    // handling.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_bBusy)
    {
        EndRequest();
        return TRUE;
    }
    const BOOL bAlt = pMsg->message == WM_SYSKEYDOWN;
    if ((pMsg->message == WM_KEYDOWN || bAlt) && (bAlt ? (pMsg->wParam == 'D' || pMsg->wParam == 'A') : pMsg->wParam == VK_RETURN))
    {
        // Only Alt+D gets here with 'D', since a plain key passes the test above only as Return.
        // Return and Alt+A share the rest, where the focused field decides.
        if (pMsg->wParam == 'D')
        {
            DeleteSelected();
            return TRUE;
        }
        CString strPassword;
        const CString strAccount = ReadAccount();
        m_pPage->GetDlgItemText(kPassword, strPassword);
        CWnd* pFocus = CWnd::GetFocus();
        const HWND hFocus = pFocus != NULL ? pFocus->GetSafeHwnd() : NULL;
        if (hFocus == ::GetDlgItem(m_pPage->GetSafeHwnd(), kAccount) && !strAccount.IsEmpty())
        {
            if (!strPassword.IsEmpty())
            {
                Add();
                m_pPage->GetDlgItem(kAccount)->SetFocus();
            }
            else
                m_pPage->GetDlgItem(kPassword)->SetFocus();
            return TRUE;
        }
        // An empty account is not tested here because PrepareAdd reports it. With the focus
        // elsewhere the key is left unhandled.
        if (hFocus == ::GetDlgItem(m_pPage->GetSafeHwnd(), kPassword))
        {
            Add();
            m_pPage->GetDlgItem(kAccount)->SetFocus();
            return TRUE;
        }
    }
    return FALSE;
}
