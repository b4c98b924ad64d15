/*
 * Fills a read-only list with exchanges or news providers and marks those found among the login's
 * rights. OnInitDialog builds a pager holding a menu list; a choice there comes back through
 * OnCommand, which sets the title and calls Fill. Fill gets both the records and the rights
 * through the function pointers in g_pSources and joins them by code. m_bFilled is off while Fill
 * works and on afterwards, which is what lets OnItemChanging tell the dialog's own changes from
 * the user's.
 */
#include "UserAuthDlg.h"

#include <commctrl.h>
#include <cstdlib>
#include <cstring>

#include "AppGlobals.h"
#include "KNProxyApi.h"
#include "OVSObjApi.h"

namespace {

const UINT kColumns[] = {37101, 37102, 37103, 37104};
const UINT kExchangeText = 37098;
const char kNewsText[] = "新聞";
// Records are walked as raw bytes, 68 for an exchange and 54 for a news provider. The name runs
// from byte 5 to the end of the record, so it has 63 or 49 bytes. These numbers must agree with
// what the sources deliver.
const int kExchRecordSize = 68;
const int kNewsRecordSize = 54;
const int kNameOffset = 5;

// Fits the three-argument service call to the two-argument pointer type of Sources.
int GetExchFromService(ExchInfo** ppRecords, int* pCount)
{
    return KNGetExch(ppRecords, pCount, 0);
}

const CUserAuthDlg::Sources kServices = {GetExchFromService, KNGetNewsProviderInfos, OVSGetLoginInfoAuth,
                                         OVSGetLoginInfo};
const CUserAuthDlg::Sources* g_pSources = &kServices;

// A fixed-width text field (no terminator needed).
CString FieldText(const void* p, int nSize)
{
    const char* psz = static_cast<const char*>(p);
    int n = 0;
    while (n < nSize && psz[n] != '\0')
        n++;
    return CString(psz, n);
}

} // namespace

BEGIN_MESSAGE_MAP(CUserAuthDlg, CUserForm)
    ON_NOTIFY(LVN_ITEMCHANGING, IDC_RIGHTS, OnItemChanging)
END_MESSAGE_MAP()

CUserAuthDlg::CUserAuthDlg(CWnd* pParent) : CUserForm(IDD, pParent), m_nCategory(CATEGORY_EXCH), m_bFilled(FALSE)
{
}

// Only the pointer is kept, and all dialogs share it, so the caller's structure must outlive its
// use. NULL goes back to the real services.
void CUserAuthDlg::SetSources(const Sources* pSources)
{
    g_pSources = pSources != NULL ? pSources : &kServices;
}

BOOL CUserAuthDlg::OnInitDialog()
{
    CUserForm::OnInitDialog();
    // The category list box of the template gives its place to the pager with the menu list.
    CWnd* pBox = GetDlgItem(IDC_CATEGORY);
    CRect rc(0, 0, 60, 120);
    if (pBox != NULL)
    {
        // The rectangle has to be read before the box is destroyed, and the box has to go before
        // the menu list takes over its ID. Without a box the default rectangle above is used.
        pBox->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pBox->DestroyWindow();
    }
    if (m_pager.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rc, this, IDC_PAGER) &&
        m_menu.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, rc.Width(), rc.Height()), &m_pager, IDC_CATEGORY))
    {
        m_menu.SetFont(GetFont());
        m_menu.SetTheme(2);
        // The position in the menu is used as the category number in OnCommand, so items must be
        // added in the order of the CATEGORY_ values.
        m_menu.AddMenuItem(6507, LoadAppString(kExchangeText));
        m_menu.AddMenuItem(6508, kNewsText);
        m_pager.SetChild(m_menu.GetSafeHwnd());
        // Two icon heights are reserved per item: with 32-pixel icons, two items give a scroll
        // height of 128.
        m_pager.SetScrollArea(0, m_menu.GetCount() * 2 * ::GetSystemMetrics(SM_CYICON));
        m_pager.SetButtonSize(15);
        // LB_SETCURSEL sends no LBN_SELCHANGE, hence the explicit SetTitle and Fill further down.
        m_menu.SetCurSel(0);
    }
    m_list.SubclassDlgItem(IDC_RIGHTS, this);
    m_list.InsertColumns(kColumns, 4, TRUE);
    m_list.SubclassHeader(FALSE);
    m_list.SetColumnWidth(0, 40);
    m_list.SetColumnWidth(1, 140);
    m_list.SetColumnWidth(2, 80);
    m_list.SetColumnWidth(3, 80);
    // The title control's template text serves as the format string. It must be read before the
    // first SetTitle, which overwrites the control.
    GetDlgItemText(IDC_TITLE, m_strTitleFormat);
    SetTitle(LoadAppString(kExchangeText));
    Fill(CATEGORY_EXCH);
    char szChanged[1024] = "";
    if (g_pSources->pfnGetLoginInfo != NULL && g_pSources->pfnGetLoginInfo(LIF_LastAuthTime, szChanged, sizeof(szChanged)))
    {
        // Terminates the text even if the source filled the whole buffer.
        szChanged[sizeof(szChanged) - 1] = '\0';
        SetDlgItemText(IDC_CHANGED, szChanged);
    }
    SetResize(IDC_PAGER, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMLEFT);
    SetResize(IDC_RIGHTS, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
    return TRUE;
}

void CUserAuthDlg::SetTitle(const CString& strCategory)
{
    CString strTitle;
    strTitle.Format(m_strTitleFormat.IsEmpty() ? "%s" : (LPCTSTR)m_strTitleFormat, (LPCTSTR)strCategory);
    SetDlgItemText(IDC_TITLE, strTitle);
}

BOOL CUserAuthDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The menu list's choice, passed on by the pager.
    if (LOWORD(wParam) == IDC_CATEGORY && HIWORD(wParam) == LBN_SELCHANGE && m_menu.GetSafeHwnd() != NULL)
    {
        const int nItem = m_menu.GetCurSel();
        if (nItem == CATEGORY_EXCH || nItem == CATEGORY_NEWS)
        {
            CString strText;
            m_menu.GetText(nItem, strText);
            SetTitle(strText);
            Fill(nItem);
        }
        return TRUE;
    }
    return CUserForm::OnCommand(wParam, lParam);
}

// Rebuilds the list for one category. The service arrays are freed here with CoTaskMemFree, so a
// replacement source must allocate them with the COM task allocator.
void CUserAuthDlg::Fill(int nCategory)
{
    if (nCategory != CATEGORY_EXCH && nCategory != CATEGORY_NEWS)
        return;
    m_nCategory = nCategory;
    // Must be off before the rows are touched, otherwise OnItemChanging would veto the SetCheck
    // calls below.
    m_bFilled = FALSE;
    if (m_list.GetSafeHwnd() == NULL)
        return;
    m_list.DeleteAllItems();
    AuthInfo* pAuth = NULL;
    int nAuth = 0;
    const LoginInfoFlag eFlag = nCategory == CATEGORY_EXCH ? LIF_Exch : LIF_News;
    // With no usable rights the count becomes 0: the records are still listed, just without check
    // marks and dates.
    if (g_pSources->pfnGetAuth == NULL || !g_pSources->pfnGetAuth(eFlag, &pAuth, &nAuth) || pAuth == NULL || nAuth < 0)
        nAuth = 0;
    BYTE* pRecords = NULL;
    int nCount = 0;
    int nRecordSize = 0;
    if (nCategory == CATEGORY_EXCH)
    {
        ExchInfo* pExch = NULL;
        if (g_pSources->pfnGetExch != NULL && g_pSources->pfnGetExch(&pExch, &nCount))
            pRecords = reinterpret_cast<BYTE*>(pExch);
        nRecordSize = kExchRecordSize;
    }
    else
    {
        NewsProviderInfo* pNews = NULL;
        if (g_pSources->pfnGetNews != NULL && g_pSources->pfnGetNews(&pNews, &nCount))
            pRecords = reinterpret_cast<BYTE*>(pNews);
        nRecordSize = kNewsRecordSize;
    }
    for (int i = 0; pRecords != NULL && i < nCount; i++)
    {
        // The byte offset is computed by hand because the record size depends on the category:
        // exchange record 2 starts at byte 136.
        const BYTE* pRecord = pRecords + (size_t)i * nRecordSize;
        const CString strName = FieldText(pRecord + kNameOffset, nRecordSize - kNameOffset);
        const int nRow = m_list.InsertItem(m_list.GetItemCount(), "");
        if (nRow < 0)
            continue;
        m_list.SetItemText(nRow, 1, strName);
        const AuthInfo* pFound = NULL;
        if (nCategory == CATEGORY_EXCH)
        {
            // An exchange record starts with a two-byte binary code, copied out with memcpy so
            // that alignment doesn't matter. The rights carry the code as text, so "12" matches
            // code 12. The first match wins.
            short nCode = 0;
            memcpy(&nCode, pRecord, sizeof(nCode));
            for (int j = 0; j < nAuth && pFound == NULL; j++)
                if ((short)atoi(FieldText(pAuth[j].szID, sizeof(pAuth[j].szID))) == nCode)
                    pFound = &pAuth[j];
        }
        else
        {
            // A news record starts with a text code of up to 5 bytes, compared without regard to
            // case.
            const CString strProvider = FieldText(pRecord, kNameOffset);
            for (int j = 0; j < nAuth && pFound == NULL; j++)
                if (FieldText(pAuth[j].szID, sizeof(pAuth[j].szID)).CompareNoCase(strProvider) == 0)
                    pFound = &pAuth[j];
        }
        if (pFound != NULL)
        {
            // Being in the rights is not enough for a check mark: an entry whose nValid is 0 shows
            // its dates but stays unchecked.
            m_list.SetCheck(nRow, pFound->nValid != 0);
            m_list.SetItemText(nRow, 2, FieldText(pFound->szStartDate, sizeof(pFound->szStartDate)));
            // the end date may fill its field and the byte after it
            m_list.SetItemText(nRow, 3, FieldText(pFound->szEndDate, sizeof(pFound->szEndDate) + 1));
        }
    }
    ::CoTaskMemFree(pRecords);
    ::CoTaskMemFree(pAuth);
    m_bFilled = TRUE;
}

// A nonzero result for LVN_ITEMCHANGING makes the list view refuse the change. Changes other than
// state, such as item text, are let through.
void CUserAuthDlg::OnItemChanging(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Once filled the list is read-only: no check or selection changes.
    const NMLISTVIEW* pItem = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    *pResult = m_bFilled && (pItem->uChanged & LVIF_STATE) != 0 ? 1 : 0;
}
