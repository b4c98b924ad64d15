/*
 * Edits a user's symbol list from a dialog while the quote pane keeps the list itself. Typed text
 * goes through ResolveInput, which leaves a full code in m_strResolved, and RunOperation then
 * hands that code to the pane together with m_strSymbol, m_nRow and m_nCount. The pane writes its
 * new cursor state back into those three members, so UpdateButtons and ShowCursorSymbol have to
 * run after an operation, not before it. Edits take effect as they are made, and closing the
 * dialog undoes none of them.
 */
#include "EditSymbolDlg.h"

#include <KNRecords.h>

#include "AppGlobals.h"
#include "QuoteDataMgr.h"
#include "QuotePaneWnd.h"
#include "ovStock.h"
#include "ovSymbol.h"

namespace
{
const UINT kButtonBitmap = 55;
const COLORREF kButtonTransparent = RGB(192, 192, 192);
const UINT kSearchTip = 43610;

struct ButtonPicture
{
    UINT nID;
    int nImage;
};
const ButtonPicture kPictures[7] = {{1101, 3}, {1102, 4}, {1103, 7}, {1104, 2}, {1105, 8}, {1106, 9}, {1107, 10}};

// Stops at the first NUL or at nSize, so a field filled to its last byte without a terminator is
// still read within its bounds.
CString RecordText(const char* p, int nSize)
{
    int n = 0;
    while (n < nSize && p[n] != '\0')
        n++;
    return CString(p, n);
}

COVSymbolListMgr* SymbolListMgr()
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    return pQuotes != NULL ? pQuotes->GetSymbolListMgr() : NULL;
}

// The exchanges of the market table, comma separated ("" when the table is empty).
CString ExchangeList()
{
    const OVExchEntry* pTable = NULL;
    const int nCount = CStockKey::GetExchInfo(&pTable);
    CString strList;
    for (int i = 0; i < nCount && pTable != NULL; i++)
    {
        CString strExch;
        strExch.Format("%d", (int)pTable[i].nExchID);
        if (!strList.IsEmpty())
            strList += ",";
        strList += strExch;
    }
    return strList;
}

// Clears info first, so the early FALSE for a missing manager or an empty code leaves zeros and
// not stack contents. An empty exchange table is passed on as NULL, not as an empty string.
BOOL GetInfoOf(const CString& strCode, SymbolInfo& info)
{
    COVSymbolListMgr* pMgr = SymbolListMgr();
    memset(&info, 0, sizeof(info));
    if (pMgr == NULL || strCode.IsEmpty())
        return FALSE;
    CString strExch = ExchangeList();
    return pMgr->GetSymbolInfo(strCode, strExch.IsEmpty() ? NULL : (LPCTSTR)strExch, &info);
}
}

CEditSymbolDlg::CEditSymbolDlg(CQuotePaneWnd* pPane, const CString& strSymbol, int nRow, int nCount)
    : CDialog(IDD, pPane), m_pPane(pPane), m_strSymbol(strSymbol), m_nRow(nRow), m_nCount(nCount)
{
}

INT_PTR CEditSymbolDlg::DoModal()
{
    INT_PTR nResult = IDCANCEL;
    if (RunModalHook(*this, nResult))
        return nResult;
    return CDialog::DoModal();
}

// Only a valid row of a non-empty list enables anything. With nCount 3, row 0 gives down and
// delete, row 1 all three, row 2 up and delete; row 3 or -1 gives none.
void CEditSymbolDlg::GetButtonStates(int nIndex, int nCount, BOOL& bUp, BOOL& bDown, BOOL& bDelete)
{
    if (nCount <= 0 || nIndex < 0 || nIndex >= nCount)
    {
        bUp = bDown = bDelete = FALSE;
        return;
    }
    bUp = nIndex > 0;
    bDown = nIndex < nCount - 1;
    bDelete = TRUE;
}

CString CEditSymbolDlg::GetDisplayText(const SymbolInfo& info)
{
    CString strCode = RecordText(info.szID, sizeof(info.szID));
    CString strName = RecordText(reinterpret_cast<const char*>(&info) + 34, 50);   // the name at 34
    COVSymbolListMgr* pMgr = SymbolListMgr();
    // The exchange suffix is dropped for a default exchange: "ABC.X" becomes "ABC". A dot in first
    // place is kept, since cutting there would leave an empty code.
    if (pMgr != NULL && pMgr->IsDefaultExchange(info.nExchID))
    {
        const int nDot = strCode.Find('.');
        if (nDot > 0)
            strCode = strCode.Left(nDot);
    }
    CString strText;
    strText.Format("%s %s", (LPCTSTR)strCode, (LPCTSTR)strName);
    return strText;
}

// Returns the pane's own verdict, and FALSE also for a missing pane or an unknown ID. pszSymbol
// matters to the insert and replace commands; move and delete ignore it, so OnCommand passes NULL
// for them.
BOOL CEditSymbolDlg::RunOperation(UINT nID, LPCTSTR pszSymbol)
{
    if (!m_pPane)
        return FALSE;
    switch (nID)
    {
    case IDC_UP: return m_pPane->MoveCursorUp(m_strSymbol, m_nRow, m_nCount);
    case IDC_DOWN: return m_pPane->MoveCursorDown(m_strSymbol, m_nRow, m_nCount);
    case IDC_DELETE: return m_pPane->DeleteActiveSymbol(m_strSymbol, m_nRow, m_nCount);
    case IDC_BEFORE: return m_pPane->InsertSymbolBefore(pszSymbol, m_strSymbol, m_nRow, m_nCount);
    case IDC_AFTER: return m_pPane->InsertSymbolAfter(pszSymbol, m_strSymbol, m_nRow, m_nCount);
    case IDC_REPLACE: return m_pPane->ReplaceActiveSymbol(pszSymbol, m_strSymbol, m_nRow, m_nCount);
    default: return FALSE;
    }
}

// Turns the input field into a known code in up to three steps: lookup as an ID, lookup as a name,
// then the search window. bSearchNow goes straight to the window. pbDirect reports TRUE when a
// lookup found the code without the window. On FALSE the earlier m_strResolved and
// m_strResolvedText stay as they were.
BOOL CEditSymbolDlg::ResolveInput(BOOL bSearchNow, BOOL* pbDirect)
{
    if (pbDirect != NULL)
        *pbDirect = FALSE;
    CString strText;
    GetDlgItemText(IDC_INPUT, strText);
    strText.Trim(" ");
    // The field may hold the "code name" text written by an earlier call; cutting at the first
    // space keeps only the code, so "ABC Some Name" is looked up as "ABC".
    const int nSpace = strText.Find(' ');
    if (nSpace > 0)
        strText = strText.Left(nSpace);
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    COVSymbolListMgr* pMgr = SymbolListMgr();
    CString strCode;
    BOOL bDirect = FALSE;
    if (!bSearchNow && pQuotes != NULL && !strText.IsEmpty())
    {
        bDirect = pQuotes->LookUpSymbolString(OVSYM_FIELD_ID, strText, CString(), strCode) && !strCode.IsEmpty();
        if (!bDirect)
            bDirect = pQuotes->LookUpNameGetSymbolID(strText, strCode) && !strCode.IsEmpty();
    }
    if (!bDirect)
    {
        if (pMgr == NULL)
            return FALSE;
        SymbolInfo chosen;
        memset(&chosen, 0, sizeof(chosen));
        if (pMgr->DoSearchUI(pMgr->m_pSymbolTable, m_hWnd, strText, &chosen) != IDOK)
            return FALSE;
        strCode = RecordText(chosen.szID, sizeof(chosen.szID));
    }
    SymbolInfo info;
    if (!GetInfoOf(strCode, info))
        return FALSE;
    m_strResolved = strCode;
    m_strResolvedText = GetDisplayText(info);
    SetDlgItemText(IDC_INPUT, m_strResolvedText);
    if (pbDirect != NULL)
        *pbDirect = bDirect;
    return TRUE;
}

BOOL CEditSymbolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_tip.Create(this))
    {
        CWnd* pSearch = GetDlgItem(IDC_SEARCH);
        if (pSearch != NULL)
            m_tip.AddTool(pSearch, kSearchTip);
        m_tip.Activate(TRUE);
    }
    for (int i = 0; i < 7; i++)
    {
        if (GetDlgItem(kPictures[i].nID) == NULL || !m_buttons[i].SubclassDlgItem(kPictures[i].nID, this))
            continue;
        m_buttons[i].SetBitmap(kButtonBitmap, 16, 16, kPictures[i].nImage, kButtonTransparent);
        m_buttons[i].SetImageLayout(kPictures[i].nID != IDC_SEARCH, kPictures[i].nID != IDC_SEARCH);
    }
    UpdateButtons();
    ShowCursorSymbol();
    SendDlgItemMessage(IDC_CURSOR, EM_SETREADONLY, TRUE, 0);
    CWnd* pInput = GetDlgItem(IDC_INPUT);
    if (pInput != NULL)
    {
        pInput->SetFocus();
        // FALSE tells MFC that the focus is already set; TRUE would let the dialog choose the
        // control.
        return FALSE;
    }
    return TRUE;
}

void CEditSymbolDlg::UpdateButtons()
{
    BOOL bUp, bDown, bDelete;
    GetButtonStates(m_nRow, m_nCount, bUp, bDown, bDelete);
    const UINT ids[3] = {IDC_UP, IDC_DOWN, IDC_DELETE};
    const BOOL states[3] = {bUp, bDown, bDelete};
    for (int i = 0; i < 3; i++)
    {
        CWnd* pButton = GetDlgItem(ids[i]);
        if (pButton != NULL)
            pButton->EnableWindow(states[i]);
    }
}

void CEditSymbolDlg::ShowCursorSymbol()
{
    SymbolInfo info;
    m_strCursorText = GetInfoOf(m_strSymbol, info) ? GetDisplayText(info) : m_strSymbol;
    SetDlgItemText(IDC_CURSOR, m_strCursorText);
}

// Enter adds only a code that was found directly. One picked in the search window just stays in
// the field, so the user can still choose between before, after and replace.
void CEditSymbolDlg::OnInputEnter()
{
    BOOL bDirect = FALSE;
    if (ResolveInput(FALSE, &bDirect) && bDirect)
    {
        RunOperation(IDC_AFTER, m_strResolved);
        SetDlgItemText(IDC_INPUT, "");
        CWnd* pInput = GetDlgItem(IDC_INPUT);
        if (pInput != NULL)
            pInput->SetFocus();
        UpdateButtons();
        ShowCursorSymbol();
    }
}

void CEditSymbolDlg::OnInputKillFocus()
{
    CString strText;
    GetDlgItemText(IDC_INPUT, strText);
    // Unchanged text from ResolveInput keeps its result. Anything else drops it, and only text
    // that is itself a known code becomes the new m_strResolved.
    if (strText.CompareNoCase(m_strResolvedText) == 0)
        return;
    m_strResolved.Empty();
    m_strResolvedText.Empty();
    SymbolInfo info;
    if (GetInfoOf(strText, info))
        m_strResolved = strText;
}

BOOL CEditSymbolDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tip.GetSafeHwnd() != NULL)
        m_tip.RelayEvent(pMsg);
    // Enter in the input edit is the edit's own: resolve, and add a symbol the table knew.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == ::GetDlgItem(m_hWnd, IDC_INPUT))
    {
        OnInputEnter();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CEditSymbolDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID == IDC_INPUT && nCode == EN_KILLFOCUS)
    {
        OnInputKillFocus();
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (nID)
    {
    case IDC_UP:
    case IDC_DOWN:
    case IDC_DELETE:
        RunOperation(nID, NULL);
        UpdateButtons();
        ShowCursorSymbol();
        return TRUE;
    case IDC_SEARCH:
        ResolveInput(TRUE, NULL);
        return TRUE;
    case IDC_BEFORE:
    case IDC_AFTER:
    case IDC_REPLACE:
        // Here a symbol picked in the search window is used at once, unlike on Enter. Cancelling
        // the search leaves both list and field alone.
        if (ResolveInput(FALSE, NULL))
        {
            RunOperation(nID, m_strResolved);
            UpdateButtons();
            ShowCursorSymbol();
            SetDlgItemText(IDC_INPUT, "");
        }
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CEditSymbolDlg::OnOK()
{
    // The default button while the input edit has the focus: Enter in the edit.
    if (::GetFocus() == ::GetDlgItem(m_hWnd, IDC_INPUT))
    {
        OnInputEnter();
        return;
    }
    CDialog::OnOK();
}
