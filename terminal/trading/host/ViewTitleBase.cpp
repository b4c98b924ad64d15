// CViewTitleBase: the account line, automatic query, service lists, column fitting and summary
// rows of the account-bound trading views.
#include "ViewTitleBase.h"

#include "ViewFormTemplate.h"

#include <KRProxy2.h>
#include <algorithm>
#include <ovTrade.h>

#include <XTPPaintManager.h>

#include <ctime>

#include "AppMessages.h"
#include "OvtView.h"
#include "QueryBusyGuard.h"

IMPLEMENT_DYNCREATE(CViewTitleBase, CViewBase)

BEGIN_MESSAGE_MAP(CViewTitleBase, CViewBase)
    ON_WM_CREATE()
    ON_CBN_SELCHANGE(IDC_VIEW_ACCOUNTS, OnAccountSelChange)
END_MESSAGE_MAP()

namespace {

// Deletes the objects and then empties the array, so no dangling pointers remain and a second call
// does nothing.
template <class T> void FreeEntries(CArray<T*, T*>& entries)
{
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
        delete entries[i];
    entries.RemoveAll();
}

// The regular font of the kit, else the window's.
CFont* RegularFont(CWnd* pWnd)
{
    CXTPPaintManager* pPaint = XTPPaintManager();
    if (pPaint != NULL && pPaint->GetRegularFont()->GetSafeHandle() != NULL)
        return pPaint->GetRegularFont();
    return pWnd != NULL ? pWnd->GetFont() : NULL;
}

} // namespace

void SetLabelText(CWnd* pLabel, LPCTSTR pszText)
{
    CStyledStatic::SetTextRedraw(pLabel, pszText);
}

CViewTitleBase::CViewTitleBase()
    : m_wndTitle(CStyledStatic::StyleBold, 0, 20), m_wndAccount(CStyledStatic::StyleBold, 0, 18)
{
}

CViewTitleBase::CViewTitleBase(UINT nIDTemplate)
    : CViewBase(nIDTemplate), m_wndTitle(CStyledStatic::StyleBold, 0, 20), m_wndAccount(CStyledStatic::StyleBold, 0, 18)
{
}

CViewTitleBase::~CViewTitleBase()
{
    FreeMarketInfo();
    FreeCurrencyInfo();
}

// Gives the view its title controls in one of three ways: a control that already has a window is
// left, a child with the right id is attached, and otherwise a new one is created. Running it
// after CreateFormTitleControls therefore fills in only what the form lacks.
void CViewTitleBase::CreateTitleControls()
{
    // A stock font belongs to the system, so it is never deleted here.
    CFont* pFont = CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    auto make = [&](CWnd& wnd, LPCTSTR pszClass, LPCTSTR pszText, DWORD dwStyle, const RECT& rc, UINT nId) {
        if (wnd.GetSafeHwnd() != NULL)
            return;
        // A control the view already has (its own form) is taken over as it is.
        if (GetDlgItem(nId) != NULL)
        {
            wnd.SubclassDlgItem(nId, this);
            return;
        }
        if (wnd.CreateEx(0, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, rc, this, nId))
            wnd.SendMessage(WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), FALSE);
    };
    make(m_wndTitle, "STATIC", "", SS_LEFT | SS_NOPREFIX, CRect(8, 4, 300, 30), IDC_VIEW_TITLE);
    make(m_wndAccounts, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, CRect(8, 34, 208, 234), IDC_VIEW_ACCOUNTS);
    make(m_btnQuery, "BUTTON", "查詢", BS_PUSHBUTTON | WS_TABSTOP, CRect(214, 33, 274, 57), IDC_VIEW_QUERY);
    make(m_wndAccount, "STATIC", "", SS_LEFT | SS_NOPREFIX, CRect(284, 36, 600, 58), IDC_VIEW_ACCOUNT_NAME);
    make(m_wndTime, "STATIC", "", SS_LEFT | SS_NOPREFIX, CRect(8, 62, 600, 78), IDC_VIEW_UPDATE_TIME);
    for (CStyledStatic* pLabel : {&m_wndTitle, &m_wndAccount, (CStyledStatic*)&m_wndTime})
        if (pLabel->GetSafeHwnd() != NULL)
            pLabel->ApplyFont(FALSE);
    // The marker is created without WS_VISIBLE, so it takes part in the layout by its id and
    // position but is not seen.
    if (GetDlgItem(IDC_VIEW_GRID_PLACE) == NULL)
    {
        CWnd* pPlace = new CWnd;
        if (!pPlace->CreateEx(0, "STATIC", "", WS_CHILD | SS_ETCHEDHORZ, CRect(0, 82, 600, 84), this, IDC_VIEW_GRID_PLACE))
            delete pPlace;
        else
        {
            // The placeholder only marks a place; its object goes at once.
            pPlace->Detach();
            // Detach came first because the CWnd destructor destroys a window that is still
            // attached. The static control lives on as a child of the view.
            delete pPlace;
        }
    }
}

// The form's controls have to exist before they can be attached, so the template is built first.
// The time label's id is a parameter, while the other four ids are fixed. A control the form does
// not have stays without a window.
void CViewTitleBase::CreateFormTitleControls(UINT nTimeLabel)
{
    ViewCreateFormControls(this, GetTemplateId());
    const struct
    {
        CWnd* pWnd;
        UINT nId;
    } title[] = {{&m_wndAccounts, IDC_VIEW_ACCOUNTS}, {&m_btnQuery, IDC_VIEW_QUERY}, {&m_wndTime, nTimeLabel},
                 {&m_wndTitle, IDC_VIEW_TITLE}, {&m_wndAccount, IDC_VIEW_ACCOUNT_NAME}};
    for (const auto& c : title)
        if (c.pWnd->GetSafeHwnd() == NULL && GetDlgItem(c.nId) != NULL)
            c.pWnd->SubclassDlgItem(c.nId, this);
    for (CStyledStatic* pLabel : {&m_wndTitle, &m_wndAccount, (CStyledStatic*)&m_wndTime})
        if (pLabel->GetSafeHwnd() != NULL)
            pLabel->ApplyFont(FALSE);
}

// The controls are made only after the base class has succeeded. Each one is tested for a window
// before it is styled, so a control that could not be created does not stop the view from opening.
int CViewTitleBase::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewBase::OnCreate(lpcs) == -1)
        return -1;
    CreateTitleControls();
    if (m_btnQuery.GetSafeHwnd() != NULL)
        m_btnQuery.SetXButtonStyle(0x1010, FALSE);
    if (m_wndTitle.GetSafeHwnd() != NULL)
        m_wndTitle.SetTextColor(GetColor(7));
    if (m_wndAccount.GetSafeHwnd() != NULL)
        m_wndAccount.SetTextColor(GetColor(17));
    if (m_wndTime.GetSafeHwnd() != NULL)
        m_wndTime.SetTextColor(GetColor(41));
    // Loaded once here and reused by SetUpdateTime as the text in front of the bracketed time.
    m_strTimeCaption.LoadString(37459);
    return 0;
}

void CViewTitleBase::OnInitialUpdate()
{
    CViewBase::OnInitialUpdate();
    // The title is written at the initial update, so m_strTitle may still be set after the window
    // has been created.
    SetLabelText(&m_wndTitle, m_strTitle);
}

// Returns null until the combo has a window; the methods here that fill or search the list use
// this as their test.
CComboBox* CViewTitleBase::GetAccountCombo()
{
    return m_wndAccounts.GetSafeHwnd() != NULL ? &m_wndAccounts : NULL;
}

// Asks the owner first and takes its answer as final when it is a COvtView. Otherwise the parent
// chain is climbed to the nearest COvtView, and without one the answer is FALSE.
BOOL CViewTitleBase::IsSwitchingHost() const
{
    if (COvtView* pOwner = DYNAMIC_DOWNCAST(COvtView, GetOwner()))
        return pOwner->IsSwitchingForOrder();
    for (CWnd* pWnd = GetParent(); pWnd != NULL; pWnd = pWnd->GetParent())
        if (COvtView* pHost = DYNAMIC_DOWNCAST(COvtView, pWnd))
            return pHost->IsSwitchingForOrder();
    return FALSE;
}

// Posts a click of the query button instead of calling the query, so it runs after the current
// message has been handled and takes the same path as a user's click. Without a button nothing is
// posted.
void CViewTitleBase::PostQuery()
{
    if (m_btnQuery.GetSafeHwnd() != NULL)
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), (LPARAM)m_btnQuery.GetSafeHwnd());
}

// Rebuilds the account list when the trade service connects and empties the view when it
// disconnects. On connecting, the first account is chosen as a fallback, then the last used one if
// it is listed, and finally the automatic query is posted. A pending request is cancelled on
// disconnecting even if there is no combo.
void CViewTitleBase::OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected)
{
    if (!bConnected)
        DealMgr.CancelRequest();
    CComboBox* pCombo = GetAccountCombo();
    if (pCombo == NULL)
        return;
    // The items hold plain pointers to the service's account objects, so the old ones are dropped
    // before the list is filled again.
    pCombo->ResetContent();
    if (bConnected)
    {
        CTradeServiceOvt* pService = DealMgr.GetTradeService(pszServiceId);
        if (pService == NULL)
            return;
        for (INT_PTR i = 0; i < pService->m_accountInfos.GetSize(); ++i)
        {
            CAccountInfo* pAccount = pService->m_accountInfos[i];
            if (pAccount == NULL || !IsAccountAccepted(pAccount))
                continue;
            // The pointer is stored at the index AddString returns, which stays right even if the
            // form's combo sorts its items. The combo only borrows the account object.
            const int nItem = pCombo->AddString(pAccount->m_strText);
            if (nItem >= 0)
                pCombo->SetItemDataPtr(nItem, pAccount);
        }
        if (pCombo->GetCount() <= 0)
            return;
        if (pCombo->GetCurSel() < 0)
        {
            pCombo->SetCurSel(0);
            OnAccountSelected(0, FALSE);
        }
        // An id that is not in the list changes nothing, so the first account stays selected.
        if (!CDealMgr::strAccLastTradeID.IsEmpty())
            SelectAccountById(CDealMgr::strAccLastTradeID, FALSE);
        if (m_bAutoQuery && !IsSwitchingHost())
            PostQuery();
        return;
    }
    // Only the disconnected case gets here: the selection, both labels and the rows are cleared so
    // that no data of the lost service stays on screen.
    pCombo->SetCurSel(-1);
    SetLabelText(&m_wndAccount, "");
    SetLabelText(&m_wndTime, "");
    ClearRows();
}

// Searches by account id without regard to case. SetCurSel sends no CBN_SELCHANGE, so
// OnAccountSelected is called directly, and the remembered last account is not changed by a
// selection made in code.
BOOL CViewTitleBase::SelectAccountById(LPCTSTR pszAccountId, BOOL bShow)
{
    CComboBox* pCombo = GetAccountCombo();
    if (pszAccountId == NULL || *pszAccountId == 0 || pCombo == NULL || pCombo->GetCount() <= 0)
        return FALSE;
    for (int i = 0; i < pCombo->GetCount(); ++i)
    {
        const CAccountInfo* pAccount = (const CAccountInfo*)pCombo->GetItemDataPtr(i);
        // GetItemDataPtr reports an error as -1 rather than null, so both values have to be ruled
        // out before the pointer is used.
        if (pAccount != NULL && pAccount != (void*)-1 && pAccount->m_strID.CompareNoCase(pszAccountId) == 0)
        {
            pCombo->SetCurSel(i);
            return OnAccountSelected(i, bShow);
        }
    }
    return FALSE;
}

// Checks that the index leads to a real account and shows a message if not. With bShow FALSE a
// valid account changes nothing on screen; with TRUE its name is shown and the old time is
// blanked, as it belonged to an earlier result.
BOOL CViewTitleBase::OnAccountSelected(int nIndex, BOOL bShow)
{
    CComboBox* pCombo = GetAccountCombo();
    const CAccountInfo* pAccount = NULL;
    if (pCombo != NULL && nIndex >= 0 && nIndex < pCombo->GetCount())
    {
        pAccount = (const CAccountInfo*)pCombo->GetItemDataPtr(nIndex);
        if (pAccount == (void*)-1)
            pAccount = NULL;
    }
    if (pAccount == NULL)
    {
        ShowNoAccountMessage();
        return FALSE;
    }
    if (bShow)
    {
        SetLabelText(&m_wndAccount, pAccount->m_strText);
        SetLabelText(&m_wndTime, "");
    }
    return TRUE;
}

// Picks the message by connection state: 37449 outside states 2 and 3, otherwise 37451 when the
// list has accounts and 37450 when it is empty. The focus moves to the combo after the message box
// has closed.
void CViewTitleBase::ShowNoAccountMessage()
{
    CComboBox* pCombo = GetAccountCombo();
    const int nState = DealMgr.TradeConnState();
    UINT nId = 37449;
    if (nState == 2 || nState == 3)
        nId = pCombo != NULL && pCombo->GetCount() > 0 ? 37451 : 37450;
    ShowMessageId(this, nId, MB_OK | MB_ICONEXCLAMATION);
    if (pCombo != NULL)
        pCombo->SetFocus();
}

void CViewTitleBase::OnAccountSelChange()
{
    CComboBox* pCombo = GetAccountCombo();
    if (pCombo == NULL)
        return;
    const int nSel = pCombo->GetCurSel();
    OnAccountSelected(nSel, FALSE);
    // Remembered only for a real account, so a failed selection keeps the earlier id. The value is
    // static, and OnServiceChanged reads it when it refills a list.
    if (CAccountInfo* pAccount = GetSelectedAccount())
        CDealMgr::strAccLastTradeID = pAccount->m_strID;
}

// The returned object belongs to the trade service and must not be deleted. Null stands for no
// combo, no selection or an item without an account.
CAccountInfo* CViewTitleBase::GetSelectedAccount() const
{
    if (m_wndAccounts.GetSafeHwnd() == NULL)
        return NULL;
    const int nSel = m_wndAccounts.GetCurSel();
    if (nSel < 0)
        return NULL;
    void* p = m_wndAccounts.GetItemDataPtr(nSel);
    return p != (void*)-1 ? (CAccountInfo*)p : NULL;
}

BOOL CViewTitleBase::BuildAccountInfo(KRP_ACCOUNT_BLOCK* pBlock) const
{
    const CAccountInfo* pAccount = GetSelectedAccount();
    return pAccount != NULL && DealMgr.BuildRequestAccInfo(pBlock, pAccount->m_strID, pAccount->m_strID2);
}

// Returns 1 whether or not the account was found. An unknown id leaves the selection as it is, and
// a requested query is posted in either case, for the account selected when it runs.
int CViewTitleBase::SelectAccount(LPCTSTR pszAccountId, BOOL bQuery)
{
    SelectAccountById(pszAccountId, FALSE);
    if (bQuery)
        PostQuery();
    return 1;
}

void CViewTitleBase::SelectAccountOfOrder(const COrder* pOrder)
{
    if (pOrder != NULL)
        SelectAccount(pOrder->strAccountID, TRUE);
}

// OnServiceChanged asks this for each account before listing it; this version leaves none out.
BOOL CViewTitleBase::IsAccountAccepted(const CAccountInfo* /*pAccount*/)
{
    return TRUE;
}

// An account of kind 0 fits any requested kind. For nKind 2, accounts of kind 0 and 2 pass and one
// of kind 1 does not.
BOOL ViewAccountOfKind(const CAccountInfo* pAccount, int nKind)
{
    return pAccount != NULL && (pAccount->m_nKind == 0 || pAccount->m_nKind == nKind);
}

// DrawListItem combines this alignment with its own flags for the first column only; further
// columns follow their header alignment.
UINT CViewTitleBase::GetRowTextFormat(int /*nRow*/)
{
    return DT_CENTER;
}

// A given time must have the form YYYYMMDD HHMMSS; null or empty text takes the local clock
// instead.
void CViewTitleBase::SetUpdateTime(LPCTSTR pszTime)
{
    CString strTime = pszTime != NULL ? pszTime : "";
    if (strTime.IsEmpty())
    {
        const time_t t = time(NULL);
        char sz[32] = "";
        strftime(sz, sizeof(sz), "%Y/%m/%d %H:%M:%S", localtime(&t));
        strTime = sz;
    }
    else
    {
        // Each position counts the characters already inserted: 4 and 7 split the date, then 13
        // and 16 split the time, giving YYYY/MM/DD HH:MM:SS.
        strTime.Insert(4, '/');
        strTime.Insert(7, '/');
        strTime.Insert(13, ':');
        strTime.Insert(16, ':');
    }
    CString strText;
    strText.Format("%s [%s]", (LPCTSTR)m_strTimeCaption, (LPCTSTR)strTime);
    SetLabelText(&m_wndTime, strText);
}

// Runs the query for the selected account. The shown time is saved first, because
// OnAccountSelected blanks it, and is put back when RunQuery returns 0, so a query without a
// result does not lose it. The guard covers the early return as well.
void CViewTitleBase::QuerySelectedAccount()
{
    CQueryBusyGuard guard(&m_btnQuery);
    CString strTime;
    m_wndTime.GetWindowText(strTime);
    if (!OnAccountSelected(m_wndAccounts.GetSafeHwnd() != NULL ? m_wndAccounts.GetCurSel() : -1, TRUE))
        return;
    if (RunQuery() == 0)
        SetLabelText(&m_wndTime, strTime);
}

void CViewTitleBase::ShowResultTime(LPCSTR pszTime)
{
    CString strTime = pszTime != NULL ? pszTime : "";
    // A 14-character stamp, YYYYMMDDHHMMSS, gets a blank after the date, which is the form
    // SetUpdateTime expects. Any other length is emptied, so the local clock is shown.
    if (strTime.GetLength() == 14)
        strTime.Insert(8, ' ');
    else
        strTime.Empty();
    SetUpdateTime(strTime);
}

// Releases whatever was obtained, at any stage of the query; pTS goes last so that it outlives the
// result and the request.
CViewTitleBase::CAccountQuery::~CAccountQuery()
{
    if (pResult != NULL)
        pResult->Release();
    if (pRequest != NULL)
        pRequest->Release();
    if (pTS != NULL)
        pTS->Release();
}

// Fetches the object once; a repeated call keeps the one already held.
BOOL CViewTitleBase::CAccountQuery::Open()
{
    if (pTS == NULL)
        pTS = DealMgr.GetTSObject();
    return pTS != NULL;
}

// The caller sets pRequest before this call; without it nothing is sent. Success needs both a
// non-zero return from HandleRequest and a result object.
BOOL CViewTitleBase::CAccountQuery::Run(const CViewTitleBase* pView, int nFlag)
{
    if (pRequest == NULL)
        return FALSE;
    KRP_ACCOUNT_BLOCK block = {};
    // The outcome is kept in a variable so that the account block is wiped on success and failure
    // alike, before the request is sent. SecureZeroMemory is not optimized away as a plain
    // clearing of a local could be.
    const BOOL bBlock = pView->BuildAccountInfo(&block) && pRequest->SetAccountInfo(&block);
    ::SecureZeroMemory(&block, sizeof(block));
    return bBlock && DealMgr.HandleRequest(pRequest, &pResult, nFlag) != 0 && pResult != NULL;
}

// Works in two passes: the first measures caption and cells of each column into m_colWidths, the
// second widens the columns and adds up their real widths. Both results are reset before the
// checks, so a failed call leaves no old values behind.
BOOL CViewTitleBase::AutoFitColumns(CListCtrl* pList)
{
    m_colWidths.RemoveAll();
    m_nTotalWidth = 0;
    if (pList == NULL || pList->GetSafeHwnd() == NULL)
        return FALSE;
    CClientDC dc(pList);
    CFont* pOld = dc.SelectObject(RegularFont(pList));
    const int cxWide = dc.GetTextExtent("國").cx;
    CHeaderCtrl* pHeader = pList->GetHeaderCtrl();
    const int nColumns = pHeader != NULL ? pHeader->GetItemCount() : 0;
    if (nColumns <= 0)
    {
        dc.SelectObject(pOld);
        return FALSE;
    }
    const int nItems = pList->GetItemCount();
    for (int c = 0; c < nColumns; ++c)
    {
        char szCaption[256] = "";
        LVCOLUMNA col = {};
        col.mask = LVCF_TEXT;
        col.pszText = szCaption;
        col.cchTextMax = sizeof(szCaption);
        pList->GetColumn(c, &col);
        int w = dc.GetTextExtent(szCaption).cx;
        for (int i = 0; i < nItems; ++i)
            w = std::max(w, (int)dc.GetTextExtent(COrder::ConvertNumber(pList->GetItemText(i, c), -1)).cx);
        // Padding is one and a half wide characters plus 4 pixels, with the fraction cut off. With
        // cxWide 13 and a widest text of 60 this is 19.5 + 60 + 4 = 83.5, stored as 83.
        m_colWidths.Add((double)(int)(1.5 * cxWide + w + 4));
    }
    dc.SelectObject(pOld);
    for (int c = 0; c < nColumns; ++c)
    {
        // A column is never narrowed. With 83 measured, a column of 70 becomes 83, while one of
        // 120 stays and counts as 120 in the total.
        const int cx = std::max(pList->GetColumnWidth(c), (int)m_colWidths[c]);
        m_nTotalWidth += cx;
        pList->SetColumnWidth(c, cx);
    }
    return TRUE;
}

// Draws one row of an owner-drawn list, with the even columns (0, 2, 4) filled in the summary
// colour and the odd ones written in black on the existing background. FALSE means that nothing
// was drawn.
BOOL CViewTitleBase::DrawListItem(LPDRAWITEMSTRUCT lpDIS, CListCtrl* pList)
{
    if (pList == NULL || pList->GetSafeHwnd() == NULL || lpDIS == NULL)
        return FALSE;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    // The font, colours and clip regions set below are undone together by RestoreDC, so the
    // caller's context comes back as it was.
    const int nSaved = pDC->SaveDC();
    const int nRow = (int)lpDIS->itemID;
    CRect rcBounds, rcLabel, rcClient;
    pList->GetItemRect(nRow, &rcBounds, LVIR_BOUNDS);
    pList->GetItemRect(nRow, &rcLabel, LVIR_LABEL);
    pList->GetClientRect(&rcClient);
    const UINT nFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS;
    pDC->SelectObject(RegularFont(pList));
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF crSummary = GetColor(18);
    const COLORREF crText = GetColor(19);

    // First column: its own cell.
    CRect rcFirst(rcBounds.left, rcBounds.top, rcBounds.left + pList->GetColumnWidth(0), rcBounds.bottom);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcFirst);
    // The text is drawn with DT_NOCLIP, so this region is what keeps it inside the first cell.
    pDC->SelectClipRgn(&rgn);
    CString strText = pList->GetItemText(nRow, 0);
    if (!strText.IsEmpty())
    {
        pDC->FillSolidRect(&rcLabel, crSummary);
        pDC->SetTextColor(crText);
        CRect rcText(rcLabel);
        rcText.DeflateRect(4, 0);
        pDC->DrawText(strText, &rcText, GetRowTextFormat(nRow) | nFlags);
    }

    // Further columns: slices of the row, stretched to the client width at least.
    CRect rcRow(rcBounds);
    rcRow.right = std::max(rcRow.right, rcClient.right);
    CRgn rgnRow;
    rgnRow.CreateRectRgnIndirect(&rcRow);
    // Selecting a region replaces the previous one, so the limit to the first cell ends here.
    pDC->SelectClipRgn(&rgnRow);
    int x = rcFirst.right;
    LVCOLUMNA col = {};
    col.mask = LVCF_FMT | LVCF_WIDTH;
    // GetColumn fails for an index past the last column, which ends the loop without a column
    // count.
    for (int i = 1; pList->GetColumn(i, &col); ++i)
    {
        CRect rcCell(x, rcBounds.top, x + col.cx, rcBounds.bottom);
        // Moved on before the test for empty text, so that a skipped cell still takes up its width
        // and later cells stay under their headers.
        x += col.cx;
        strText = pList->GetItemText(nRow, i);
        if (strText.IsEmpty())
            continue;
        if (i % 2 == 0)
        {
            pDC->FillSolidRect(&rcCell, crSummary);
            pDC->SetTextColor(crText);
        }
        else
            pDC->SetTextColor(RGB(0, 0, 0));
        const int nAlign = col.fmt & LVCFMT_JUSTIFYMASK;
        const UINT nFormat = nAlign == LVCFMT_RIGHT ? DT_RIGHT : nAlign == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
        // Shrunk only after the fill, so the margin of 4 pixels applies to the text and not to the
        // coloured cell.
        rcCell.DeflateRect(4, 0);
        pDC->DrawText(strText, &rcCell, nFormat | nFlags);
    }
    pDC->RestoreDC(nSaved);
    return TRUE;
}

// The old tables are freed first, so a repeated call replaces them. Without an active service both
// stay empty.
void CViewTitleBase::LoadMarketInfo()
{
    FreeMarketInfo();
    const CString strService = DealMgr.GetActServiceTSID();
    if (strService.IsEmpty())
        return;
    DealMgr.GetSupportMarket(strService, m_markets);
    DealMgr.GetSupportExchange(strService, m_exchanges);
}

void CViewTitleBase::FreeMarketInfo()
{
    FreeEntries(m_markets);
    FreeEntries(m_exchanges);
}

BOOL CViewTitleBase::LookupMarketName(CString& strName, LPCTSTR pszText, BOOL bBySuffix) const
{
    return ViewLookupMarketName(strName, pszText, bBySuffix, m_markets);
}

BOOL CViewTitleBase::LookupExchangeName(CString& strName, LPCTSTR pszText) const
{
    return ViewLookupExchangeName(strName, pszText, m_exchanges);
}

void CViewTitleBase::LoadCurrencyInfo()
{
    // Freed before the service is asked, so a currency of an earlier service cannot be found once
    // the service has changed.
    FreeCurrencyInfo();
    const CString strService = DealMgr.GetActServiceTSID();
    if (strService.IsEmpty())
        return;
    try
    {
        DealMgr.GetSupportCurrency(strService, m_currencies);
    }
    catch (CException* e)
    {
        // A service whose tables cannot be read has no currencies here.
        e->Delete();
    }
}

void CViewTitleBase::FreeCurrencyInfo()
{
    FreeEntries(m_currencies);
}

// An unknown code is returned as the name itself together with FALSE, so the caller still has a
// text to show.
BOOL CViewTitleBase::LookupCurrencyName(LPCTSTR pszCurrencyId, CString& strName) const
{
    for (INT_PTR i = 0; i < m_currencies.GetSize(); ++i)
        if (m_currencies[i]->m_strCode == pszCurrencyId)
        {
            strName = m_currencies[i]->m_strName;
            return TRUE;
        }
    strName = pszCurrencyId != NULL ? pszCurrencyId : "";
    return FALSE;
}

// Computes the colour of one client row. The gradient runs from the top of the view to the top of
// pBelow, and rows outside it get the window colour. Without pBelow the range is empty, so there
// is no gradient at all.
COLORREF CViewTitleBase::GradientColorAt(int y, CWnd* pBelow) const
{
    CRect rc;
    GetClientRect(&rc);
    int nBottom = rc.top;
    if (pBelow != NULL && pBelow->GetSafeHwnd() != NULL)
    {
        CRect rcBelow;
        pBelow->GetWindowRect(&rcBelow);
        ScreenToClient(&rcBelow);
        nBottom = std::min((int)rc.bottom, (int)rcBelow.top);
    }
    if (y < rc.top || y >= nBottom)
        return ::GetSysColor(COLOR_WINDOW);
    const COLORREF crTop = GetColor(6), crBottom = GetColor(4);
    const int nHeight = nBottom - rc.top;
    // Dividing by the height less one makes the last row reach the bottom colour exactly. For a
    // height of 101 and red going from 200 to 100, row 25 gives 200 - 100 * 25 / 100 = 175. A
    // height of 1 uses 0 / 1, which avoids a division by zero.
    const int n = nHeight > 1 ? y - rc.top : 0, d = nHeight > 1 ? nHeight - 1 : 1;
    return RGB(GetRValue(crTop) + (GetRValue(crBottom) - GetRValue(crTop)) * n / d,
               GetGValue(crTop) + (GetGValue(crBottom) - GetGValue(crTop)) * n / d,
               GetBValue(crTop) + (GetBValue(crBottom) - GetBValue(crTop)) * n / d);
}

void CViewTitleBase::PaintGradientBackground(CDC* pDC, CWnd* pBelow)
{
    CRect rc;
    GetClientRect(&rc);
    // The footer is taken out of the rectangle, so it is neither filled nor copied over here.
    ExcludeFooter(rc);
    if (rc.IsRectEmpty())
        return;
    CDC mem;
    CBitmap bmp;
    // The bitmap reaches to rc.right and rc.bottom rather than just the rectangle's size, because
    // the drawing below uses client coordinates. If it cannot be made, a plain fill replaces the
    // gradient.
    if (!mem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, rc.right, rc.bottom))
    {
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
        return;
    }
    CBitmap* pOld = mem.SelectObject(&bmp);
    for (int y = rc.top; y < rc.bottom; ++y)
        mem.FillSolidRect(rc.left, y, rc.Width(), 1, GradientColorAt(y, pBelow));
    // The default painting goes into the memory context over the finished gradient, and only then
    // is the picture copied to the screen, which avoids flicker.
    DefWindowProc(WM_PAINT, (WPARAM)mem.GetSafeHdc(), 0);
    pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, rc.left, rc.top, SRCCOPY);
    // A bitmap still selected in a context cannot be deleted, so the old one is put back before
    // both objects go out of scope.
    mem.SelectObject(pOld);
}

// Gives the three title labels a background brush that continues the view's gradient behind them.
// Other messages and other static controls go to the base class.
LRESULT CViewTitleBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC)
    {
        const HWND hLabel = (HWND)lParam;
        CStyledStatic* pLabel = hLabel == m_wndTitle.GetSafeHwnd()     ? &m_wndTitle
                                : hLabel == m_wndAccount.GetSafeHwnd() ? &m_wndAccount
                                : hLabel == m_wndTime.GetSafeHwnd()    ? (CStyledStatic*)&m_wndTime
                                                                       : NULL;
        if (pLabel != NULL)
        {
            // A one-pixel-wide column of the view's background, laid from the view's top.
            CRect rcClient, rcLabel;
            GetClientRect(&rcClient);
            pLabel->GetWindowRect(&rcLabel);
            ScreenToClient(&rcLabel);
            CWnd* pStop = GetGradientStop();
            CRect rcStop(0, 0, 0, 0);
            if (pStop != NULL && pStop->GetSafeHwnd() != NULL)
            {
                pStop->GetWindowRect(&rcStop);
                ScreenToClient(&rcStop);
            }
            // The brush is kept between messages and rebuilt only when the client height or the
            // top of the stop window changes. If building it failed, the missing handle causes
            // another try at the next message.
            if (m_labelBrush.GetSafeHandle() == NULL || m_nLabelBrushHeight != rcClient.Height() ||
                m_nLabelBrushStop != rcStop.top)
            {
                m_labelBrush.DeleteObject();
                m_nLabelBrushHeight = rcClient.Height();
                m_nLabelBrushStop = rcStop.top;
                CClientDC dc(this);
                CDC mem;
                CBitmap bmp;
                const int cy = std::max(1, m_nLabelBrushHeight);
                // The picture is 8 pixels wide and as high as the client area. Each row has a
                // single colour, so repeating it sideways shows no seam.
                if (mem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, 8, cy))
                {
                    CBitmap* pOld = mem.SelectObject(&bmp);
                    for (int y = 0; y < cy; ++y)
                        mem.FillSolidRect(0, y, 8, 1, GradientColorAt(y, pStop));
                    // The bitmap must leave the context before it is made into a brush. The brush
                    // keeps its own copy, so the local bitmap may go afterwards.
                    mem.SelectObject(pOld);
                    m_labelBrush.CreatePatternBrush(&bmp);
                }
            }
            // The brush origin is moved up by the label's top, so a label at 62 starts with row 62
            // of the pattern and meets the background around it.
            HDC hDC = (HDC)wParam;
            ::SetBkMode(hDC, TRANSPARENT);
            ::SetTextColor(hDC, pLabel->HasColors() ? pLabel->GetTextColor() : ::GetSysColor(COLOR_BTNTEXT));
            ::SetBrushOrgEx(hDC, 0, -rcLabel.top, NULL);
            // Without a brush the message falls through to the base class, which supplies the
            // background.
            if (m_labelBrush.GetSafeHandle() != NULL)
                return (LRESULT)m_labelBrush.GetSafeHandle();
        }
    }
    return CViewBase::WindowProc(message, wParam, lParam);
}
