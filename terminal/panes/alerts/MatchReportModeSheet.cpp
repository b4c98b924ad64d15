#include "MatchReportModeSheet.h"

#include <AppGlobals.h>
#include <AppMessages.h>
#include <MgrPLX.h>
#include <OVLog.h>
#include <QuoteDataMgr.h>

#include "PageFrame.h"
#include "PaneFontLists.h"
#include "SheetPageControls.h"

#include <afxcmn.h>

namespace {

enum
{
    kLine1 = 1141,
    kLine2 = 1142,
    kTable = 1161,
    kMarquee = 1162,
    kSpeed = 1241,
    kFontSize = 1242,
    kTextFace = 1243,
    kDigitFace = 1244,
    kShowTitle = 1181,
    kStocks = 1182,
    kFutures = 1183,
    kAccount = 1121,
    kPassword = 1122,
    kAdd = 1101,
    kDelete = 1102,
    kList = 1201,
};

const int kMatchReportMode = 14;

CListCtrl* AccountList(CWnd* pPage)
{
    return (CListCtrl*)pPage->GetDlgItem(kList);
}

} // namespace

// The general page.

BEGIN_MESSAGE_MAP(CMatchReportGeneralPage, CModePropertyPage)
    ON_BN_CLICKED(kTable, OnTable)
    ON_BN_CLICKED(kMarquee, OnMarquee)
END_MESSAGE_MAP()

CMatchReportGeneralPage::CMatchReportGeneralPage(CMatchReportModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
    SetSeparators({kLine1, kLine2});
}

BOOL CMatchReportGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    LoadFromSettings();
    return TRUE;
}

void CMatchReportGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    const int nType = m_pData->GetShowType();
    if (nType == 0 || nType == 1)
    {
        SetBoxCheck(this, kTable, nType == 0);
        SetBoxCheck(this, kMarquee, nType == 1);
        EnableControl(this, kSpeed, nType == 1);
    }
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
    {
        pCombo->ResetContent();
        for (const char* psz : {"快", "中", "慢"})
            pCombo->AddString(psz);
        const int nSpeed = m_pData->GetSpeed();
        pCombo->SetCurSel(nSpeed == 1 ? 0 : nSpeed == 2 ? 1 : 2);
    }
    SetBoxCheck(this, kShowTitle, m_pData->GetShowTitle() != 0);
    SetBoxCheck(this, kStocks, 0);
    SetBoxCheck(this, kFutures, 0);
    CUIntArray types;
    m_pData->GetDisTypes(&types);
    for (INT_PTR i = 0; i < types.GetSize(); ++i)
        if (types[i] == 1)
            SetBoxCheck(this, kStocks, 1);
        else if (types[i] == 2)
            SetBoxCheck(this, kFutures, 1);
}

void CMatchReportGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetShowType(GetBoxCheck(this, kMarquee) && !GetBoxCheck(this, kTable) ? 1 : 0);
    const int nSel = (int)SendDlgItemMessage(kSpeed, CB_GETCURSEL);
    m_pData->SetSpeed(nSel == 0 ? 1 : nSel == 1 ? 2 : 3);
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    m_pData->SetShowTitle(GetBoxCheck(this, kShowTitle));
    CUIntArray types;
    if (GetBoxCheck(this, kStocks))
        types.Add(1);
    if (GetBoxCheck(this, kFutures))
        types.Add(2);
    m_pData->SetDisTypes(&types);
}

void CMatchReportGeneralPage::OnTable()
{
    SetBoxCheck(this, kTable, 1);
    SetBoxCheck(this, kMarquee, 0);
    EnableControl(this, kSpeed, FALSE);
}

void CMatchReportGeneralPage::OnMarquee()
{
    SetBoxCheck(this, kTable, 0);
    SetBoxCheck(this, kMarquee, 1);
    EnableControl(this, kSpeed, TRUE);
}

// The account page.

BEGIN_MESSAGE_MAP(CMatchReportAccountPage, CModePropertyPage)
    ON_BN_CLICKED(kAdd, OnAdd)
    ON_BN_CLICKED(kDelete, OnDelete)
    ON_NOTIFY(NM_CLICK, kList, OnListChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, kList, OnListChanged)
    ON_WM_DESTROY()
    ON_MESSAGE(PLX_NOTIFY_MESSAGE, OnVerifyNotify)
END_MESSAGE_MAP()

CMatchReportAccountPage::CMatchReportAccountPage(CMatchReportModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_hRequest(0), m_bBusy(FALSE)
{
    memset(&m_request, 0, sizeof(m_request));
    SetSeparators({kLine1});
}

BOOL CMatchReportAccountPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
        pQuotes->AddListener(m_hWnd);
    LoadFromSettings();
    const struct { COVIconButton* pButton; UINT nID; int nImage; } buttons[] = {
        {&m_btnAdd, kAdd, 5}, {&m_btnDelete, kDelete, 7},
    };
    for (const auto& b : buttons)
        if (b.pButton->SubclassDlgItem(b.nID, this))
        {
            b.pButton->SetBitmap(55, 16, 16, b.nImage, RGB(192, 192, 192));
            b.pButton->SetImageLayout(16, 1);
        }
    SendDlgItemMessage(kAccount, EM_LIMITTEXT, 7);
    SendDlgItemMessage(kPassword, EM_LIMITTEXT, 10);
    if (CWnd* pAccount = GetDlgItem(kAccount))
        pAccount->SetFocus();
    return FALSE;
}

void CMatchReportAccountPage::LoadFromSettings()
{
    CListCtrl* pList = GetSafeHwnd() ? AccountList(this) : NULL;
    if (pList == NULL)
        return;
    pList->DeleteAllItems();
    while (pList->DeleteColumn(0))
        ;
    pList->InsertColumn(0, "", LVCFMT_LEFT, 200);
    CStringArray accounts;
    m_pData->GetAccounts(&accounts);
    for (INT_PTR i = 0; i < accounts.GetSize(); ++i)
        if (!accounts[i].IsEmpty())
            pList->InsertItem(pList->GetItemCount(), accounts[i]);
    UpdateDeleteButton();
}

BOOL CMatchReportAccountPage::ValidatePage()
{
    CListCtrl* pList = GetSafeHwnd() ? AccountList(this) : NULL;
    if (pList != NULL && pList->GetItemCount() == 0)
    {
        ShowMessageId(this, 50270);
        return FALSE;
    }
    return TRUE;
}

void CMatchReportAccountPage::StoreToSettings()
{
    CListCtrl* pList = GetSafeHwnd() ? AccountList(this) : NULL;
    if (pList == NULL)
        return;
    CStringArray accounts;
    for (int i = 0; i < pList->GetItemCount(); ++i)
        accounts.Add(pList->GetItemText(i, 0));
    m_pData->SetAccounts(&accounts);
}

void CMatchReportAccountPage::UpdateDeleteButton()
{
    CListCtrl* pList = AccountList(this);
    EnableControl(this, kDelete, pList != NULL && pList->GetItemCount() > 0 && pList->GetSelectedCount() > 0);
}

CString CMatchReportAccountPage::ReadAccount()
{
    CString strAccount;
    GetDlgItemText(kAccount, strAccount);
    strAccount = NormalizeAccount(strAccount);
    SetDlgItemText(kAccount, strAccount);
    return strAccount;
}

BOOL CMatchReportAccountPage::PrepareAdd(CString& strAccount)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL || !pQuotes->IsLogin())
    {
        ShowMessageId(this, 57602);
        return FALSE;
    }
    if (!IsPaneModeAllowed(kMatchReportMode))
    {
        ShowMessageId(this, 57603);
        return FALSE;
    }
    strAccount = ReadAccount();
    if (strAccount.IsEmpty())
    {
        ShowMessageId(this, 57605);
        return FALSE;
    }
    return TRUE;
}

BOOL CMatchReportAccountPage::AddAccountRow(const CString& strAccount)
{
    CListCtrl* pList = AccountList(this);
    if (pList == NULL || strAccount.IsEmpty())
        return FALSE;
    for (int i = 0; i < pList->GetItemCount(); ++i)
        if (pList->GetItemText(i, 0) == strAccount)
        {
            ShowMessageId(this, 50272);
            return FALSE;
        }
    pList->InsertItem(pList->GetItemCount(), strAccount);
    UpdateDeleteButton();
    return TRUE;
}

void CMatchReportAccountPage::OnAdd()
{
    if (m_bBusy)
        return;
    CString strAccount;
    if (!PrepareAdd(strAccount))
        return;
    CString strPassword, strRecord, strService;
    GetDlgItemText(kPassword, strPassword);
    GetQuoteDataMgr()->GetOrderServerInfo(strRecord, strService, 0, TRUE);
    // A text longer than its field is never cut: nothing is sent.
    if (!CopyPLXField(m_request.szServer, sizeof(m_request.szServer), strService) ||
        !CopyPLXField(m_request.szServerRecord, sizeof(m_request.szServerRecord), strRecord) ||
        !CopyPLXField(m_request.szAccount, sizeof(m_request.szAccount), strAccount) ||
        !CopyPLXField(m_request.szPassword, sizeof(m_request.szPassword), strPassword))
    {
        memset(&m_request, 0, sizeof(m_request));
        ShowMessageId(this, 57606);
        return;
    }
    OvLog()(8).Write("Send Add account Message to Server\n");
    m_hRequest = 0;
    if (!PLXVerify(&m_request, &m_hRequest))
    {
        // Not sent: no answer will come, so the page is not locked waiting for one.
        PLXRelease(m_hRequest);
        m_hRequest = 0;
        ShowMessageId(this, 50274);
        return;
    }
    OvLog()(8).Write("LockButton\n");
    EnableControl(this, kAdd, FALSE);
    EnableControl(this, kDelete, FALSE);
    m_strPending = strAccount;
    m_bBusy = TRUE;
}

void CMatchReportAccountPage::EndRequest()
{
    PLXRelease(m_hRequest);
    m_bBusy = FALSE;
    m_strPending.Empty();
    OvLog()(8).Write("Enable Button\n");
    EnableControl(this, kAdd, TRUE);
    UpdateDeleteButton();
}

LRESULT CMatchReportAccountPage::OnVerifyNotify(WPARAM wParam, LPARAM lParam)
{
    OvLog()(8).Write("Get Server Notify\n");
    if (!m_bBusy || (unsigned long)lParam != m_hRequest)
        return 0;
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
        if (PLXGetInterfaceVerify(m_hRequest, &pVerify) && pVerify != NULL && pVerify->GetReply() != NULL)
        {
            const int nResult = pVerify->GetReply()->nCode;
            if (nResult == 6)
            {
                // The account that was sent, whatever the field holds by now.
                AddAccountRow(m_strPending);
                SetDlgItemText(kAccount, "");
                SetDlgItemText(kPassword, "");
            }
            for (const auto& r : kResult)
                if (r.nCode == nResult)
                    ShowMessageId(this, r.nMessage);
        }
    }
    else
    {
        for (const auto& r : kStatus)
            if (r.nCode == nStatus)
                ShowMessageId(this, r.nMessage);
    }
    if (CEdit* pAccount = (CEdit*)GetDlgItem(kAccount))
    {
        pAccount->SetFocus();
        pAccount->SetSel(0, -1);
    }
    EndRequest();
    return 0;
}

void CMatchReportAccountPage::OnDestroy()
{
    if (CQuoteDataMgr* pQuotes = GetQuoteDataMgr())
        pQuotes->RemoveListener(m_hWnd);
    if (m_bBusy)
    {
        PLXRelease(m_hRequest);
        m_bBusy = FALSE;
    }
    CModePropertyPage::OnDestroy();
}

void CMatchReportAccountPage::DeleteSelected()
{
    CListCtrl* pList = AccountList(this);
    const int nSel = pList != NULL ? pList->GetNextItem(-1, LVNI_SELECTED) : -1;
    if (nSel < 0)
        return;
    pList->DeleteItem(nSel);
    pList->SetFocus();
    const int nCount = pList->GetItemCount();
    if (nCount > 0)
    {
        const int nNext = nSel < nCount ? nSel : nCount - 1;
        pList->SetItemState(nNext, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    UpdateDeleteButton();
}

void CMatchReportAccountPage::OnDelete()
{
    DeleteSelected();
}

void CMatchReportAccountPage::OnListChanged(NMHDR*, LRESULT* pResult)
{
    UpdateDeleteButton();
    *pResult = 0;
}

BOOL CMatchReportAccountPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_bBusy)
    {
        EndRequest();
        return TRUE;
    }
    const BOOL bAlt = pMsg->message == WM_SYSKEYDOWN;
    if ((pMsg->message == WM_KEYDOWN || bAlt) && (bAlt ? (pMsg->wParam == 'D' || pMsg->wParam == 'A') : pMsg->wParam == VK_RETURN))
    {
        if (pMsg->wParam == 'D')
        {
            DeleteSelected();
            return TRUE;
        }
        CString strPassword;
        const CString strAccount = ReadAccount();
        GetDlgItemText(kPassword, strPassword);
        CWnd* pFocus = GetFocus();
        const HWND hFocus = pFocus != NULL ? pFocus->GetSafeHwnd() : NULL;
        if (hFocus == ::GetDlgItem(m_hWnd, kAccount) && !strAccount.IsEmpty())
        {
            if (!strPassword.IsEmpty())
            {
                OnAdd();
                GetDlgItem(kAccount)->SetFocus();
            }
            else
                GetDlgItem(kPassword)->SetFocus();
            return TRUE;
        }
        if (hFocus == ::GetDlgItem(m_hWnd, kPassword))
        {
            OnAdd();
            GetDlgItem(kAccount)->SetFocus();
            return TRUE;
        }
    }
    return CModePropertyPage::PreTranslateMessage(pMsg);
}

// The sheet.

CMatchReportModeSheet::CMatchReportModeSheet(CWnd* pParent)
    : CModeSheetOf("019A0778-1123-44b5-9F83-D36B924ABEBE", pParent, 14), m_general(&m_data), m_account(&m_data)
{
    AddPage(&m_general);
    AddPage(&m_account);
    SetPageKeys({"(&G)", "(&I)"});
}
