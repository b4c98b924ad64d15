/*
 * Three wizard pages edit the quote settings of mode 4: the symbol list with its lock, the column
 * set with its marks, and the fonts, title and rotation. Members carry the values between the mode
 * data (LoadFrom, SaveTo) and the controls (LoadFromSettings, OnCommand). The column page also
 * works on the shared title manager: new and edited sets go through the manager's own dialogs,
 * after which the box is brought up to date. Positions in that box serve as indices into the
 * manager, so the two must keep the same order.
 */
#include "QuotePages.h"

#include "SheetListName.h"
#include "SheetPageControls.h"
#include "SymbolListRef.h"
#include "ovSymbol.h"
#include "ovTitle.h"

#include <stdlib.h>

namespace {

const int kMinSeconds = 3, kMaxSeconds = 180;
const UINT kButtonStrip = 55;

} // namespace

// ---- 259: the symbol list.

CQuoteListPage::CQuoteListPage()
    : CWizardStepPage(IDD_WIZ_QUOTE_LIST, 4, 1, FALSE, TRUE), m_nListType(0), m_nLock(0)
{
}

void CQuoteListPage::LoadFrom(CModeData* pData)
{
    CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(pData);
    if (pQuote == NULL)
        return;
    // The reference in its text form "<type>,<ID>".
    const CSymbolListRef* pRef = pQuote->GetWatchList();
    // Without a reference the page starts with type 1 and an empty ID.
    const CString strText = pRef != NULL ? pRef->Format() : CString("1,");
    // The type is taken as a single digit: "2,ABC" gives type 2 and, from position 2 on, the ID
    // "ABC". A text of two characters such as "1," gives an empty ID.
    m_nListType = strText.IsEmpty() ? 0 : strText[0] - '0';
    m_strListID = strText.GetLength() > 2 ? strText.Mid(2) : CString();
    m_nLock = pQuote->GetLockSymbol();
}

void CQuoteListPage::ShowListName()
{
    CString strName;
    // When no name is found the text in the control stays as it was.
    if (GetPageListName(GetSheetListMgr(), m_nListType, m_strListID, strName))
        SetDlgItemText(IDC_WIZ_QUOTE_LISTNAME, strName);
}

void CQuoteListPage::LoadFromSettings()
{
    ShowListName();
    SetBoxCheck(this, IDC_WIZ_QUOTE_LOCK, m_nLock);
    BuildStepTab();
}

BOOL CQuoteListPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CWizardStepPage::OnCommand(wParam, lParam);
    if (nID == IDC_WIZ_QUOTE_LOCK)
    {
        m_nLock = GetBoxCheck(this, IDC_WIZ_QUOTE_LOCK);
        return TRUE;
    }
    if (nID == IDC_WIZ_QUOTE_CHOOSELIST)
    {
        COVSymbolListMgr* pLists = GetSheetListMgr();
        CSymbolListRef ref;
        // The current list is handed in with the reference. The members change after a successful
        // pick, so a cancelled one leaves them and the shown name alone.
        ref.Set(m_nListType, m_strListID);
        if (pLists != NULL && PickSheetList(this, pLists, 1, ref))
        {
            m_nListType = ref.m_nType;
            m_strListID = ref.m_strID;
            ShowListName();
        }
        return TRUE;
    }
    return CWizardStepPage::OnCommand(wParam, lParam);
}

void CQuoteListPage::SaveTo(CModeData* pData)
{
    CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(pData);
    if (pQuote == NULL)
        return;
    // The reference inside the mode data is rewritten in place from the same text form that
    // LoadFrom splits. If there is none, the list is not saved but the lock still is.
    if (CSymbolListRef* pRef = pQuote->GetWatchList())
    {
        CString strText;
        strText.Format("%d,%s", m_nListType, (LPCTSTR)m_strListID);
        pRef->Parse(strText);
    }
    pQuote->SetLockSymbol(m_nLock);
}

void CQuoteListPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 260: the column set, columns and marks.

CQuoteColumnsPage::CQuoteColumnsPage()
    : CWizardStepPage(IDD_WIZ_QUOTE_COLUMNS, 4, 2, FALSE, FALSE), m_nColumn(1), m_nHeader(1), m_nUpDown(1),
      m_nSuttle(1)
{
}

void CQuoteColumnsPage::LoadFrom(CModeData* pData)
{
    CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(pData);
    if (pQuote == NULL)
        return;
    m_strTitleID = pQuote->GetTitleListID();
    m_nHeader = pQuote->GetShowHeader();
    m_nUpDown = pQuote->GetShowUpDownSymbol();
    m_nSuttle = pQuote->GetShowSuttle();
    m_nColumn = pQuote->GetColumn();
}

void CQuoteColumnsPage::SetUpPage()
{
    // The last number is the button's picture within the strip of 16 by 16 images.
    struct { COVIconButton* pButton; UINT nID; int nImage; } buttons[] = {
        {&m_new, IDC_WIZ_QUOTE_NEWTITLE, 5}, {&m_edit, IDC_WIZ_QUOTE_EDITTITLE, 6}};
    for (auto& b : buttons)
    {
        b.pButton->SubclassDlgItem(b.nID, this);
        b.pButton->SetNoFocus(FALSE);
        b.pButton->SetBitmap(kButtonStrip, 16, 16, b.nImage, RGB(192, 192, 192));
        b.pButton->SetImageLayout(TRUE, TRUE);
    }
}

void CQuoteColumnsPage::FillTitles()
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(IDC_WIZ_QUOTE_TITLES);
    if (pCombo == NULL)
        return;
    // The resolved ID replaces the loaded one, so a later SaveTo writes the ID that is in use
    // here.
    m_strTitleID = GetExistingTitleID(m_strTitleID);
    pCombo->ResetContent();
    COVTitleMgr* pTitles = GetSheetTitleMgr();
    int nSel = -1;
    const int nCount = pTitles != NULL ? pTitles->GetCount() : 0;
    for (int i = 0; i < nCount; ++i)
        if (COVTitle* pTitle = pTitles->GetTitle(i))
        {
            pCombo->AddString(pTitle->GetDispName());
            // The first set with the ID wins. Its manager index is used below as the position to
            // select.
            if (nSel < 0 && pTitle->GetID() == m_strTitleID)
                nSel = i;
        }
    if (nSel < 0 && pTitles != NULL)
    {
        // The default set, when the manager has one.
        CString strDefault;
        // The default ID is asked for in the loop condition, so a manager without one ends the
        // loop at once. Then nothing is selected and m_strTitleID stays.
        for (int i = 0; pTitles->GetDefaultTitleID(strDefault) && i < nCount; ++i)
            if (COVTitle* pTitle = pTitles->GetTitle(i))
                if (pTitle->GetID() == strDefault)
                {
                    nSel = i;
                    m_strTitleID = strDefault;
                    break;
                }
    }
    pCombo->SetCurSel(nSel);
    // SetCurSel sends no CBN_SELCHANGE, so the edit button has to be updated by hand.
    EnableEdit();
}

void CQuoteColumnsPage::EnableEdit()
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(IDC_WIZ_QUOTE_TITLES);
    COVTitleMgr* pTitles = GetSheetTitleMgr();
    COVTitle* pTitle =
        pCombo != NULL && pTitles != NULL && pCombo->GetCurSel() >= 0 ? pTitles->GetTitle(pCombo->GetCurSel()) : NULL;
    // System sets can't be edited, and without a selection there is nothing to edit.
    EnableControl(this, IDC_WIZ_QUOTE_EDITTITLE, pTitle != NULL && !pTitle->IsSystemTitle());
}

void CQuoteColumnsPage::LoadFromSettings()
{
    FillTitles();
    if (CComboBox* pColumns = (CComboBox*)GetDlgItem(IDC_WIZ_QUOTE_COLUMNS))
    {
        pColumns->ResetContent();
        for (const char* psz : {"1", "2", "3", "4", "5"})
            pColumns->AddString(psz);
        // Position n stands for n + 1 columns, so 3 columns select position 2. A number outside
        // 1-5 shows no selection and is saved unchanged unless the user picks another.
        pColumns->SetCurSel(m_nColumn >= 1 && m_nColumn <= 5 ? m_nColumn - 1 : -1);
    }
    SetBoxCheck(this, IDC_WIZ_QUOTE_HEADER, m_nHeader);
    SetBoxCheck(this, IDC_WIZ_QUOTE_UPDOWN, m_nUpDown);
    SetBoxCheck(this, IDC_WIZ_QUOTE_SUTTLE, m_nSuttle);
    BuildStepTab();
}

void CQuoteColumnsPage::OnTitleChosen()
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(IDC_WIZ_QUOTE_TITLES);
    COVTitleMgr* pTitles = GetSheetTitleMgr();
    // Without a selection or a set behind it the old ID stays, but the edit button is still
    // brought up to date.
    if (pCombo != NULL && pTitles != NULL && pCombo->GetCurSel() >= 0)
        if (COVTitle* pTitle = pTitles->GetTitle(pCombo->GetCurSel()))
            m_strTitleID = pTitle->GetID();
    EnableEdit();
}

void CQuoteColumnsPage::OnNewTitle()
{
    COVTitleMgr* pTitles = GetSheetTitleMgr();
    if (pTitles == NULL || pTitles->DoTitleNewUI(GetSafeHwnd()) == 0)
        return;
    // The refill puts the new set in the box but selects the set with the old ID, so the selection
    // is moved afterwards.
    FillTitles();
    // The new set is the manager's last.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(IDC_WIZ_QUOTE_TITLES))
        pCombo->SetCurSel(pCombo->GetCount() - 1);
    // Called directly, as the selection made by code sends no notification. It takes over the new
    // set's ID.
    OnTitleChosen();
}

void CQuoteColumnsPage::OnEditTitle()
{
    COVTitleMgr* pTitles = GetSheetTitleMgr();
    CComboBox* pCombo = (CComboBox*)GetDlgItem(IDC_WIZ_QUOTE_TITLES);
    // A result of 0 from the dialog means there is nothing to refresh.
    if (pTitles == NULL || pCombo == NULL || pTitles->DoTitleEditUI(GetExistingTitleID(m_strTitleID), GetSafeHwnd()) == 0)
        return;
    const int nIndex = pCombo->GetCurSel();
    COVTitle* pTitle = nIndex >= 0 ? pTitles->GetTitle(nIndex) : NULL;
    if (pTitle == NULL)
        return;
    // A combo box can't change an item's text, so the item is replaced. The same position keeps
    // the box in step with the manager, and InsertString does not sort. Deleting the selected item
    // drops the selection, so it is set again.
    pCombo->DeleteString(nIndex);
    pCombo->InsertString(nIndex, pTitle->GetDispName());
    pCombo->SetCurSel(nIndex);
    EnableEdit();
}

BOOL CQuoteColumnsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nID == IDC_WIZ_QUOTE_TITLES && nCode == CBN_SELCHANGE)
        OnTitleChosen();
    else if (nID == IDC_WIZ_QUOTE_COLUMNS && nCode == CBN_SELCHANGE)
    {
        CComboBox* pColumns = (CComboBox*)GetDlgItem(IDC_WIZ_QUOTE_COLUMNS);
        CString strText;
        if (pColumns->GetCurSel() >= 0)
            pColumns->GetLBText(pColumns->GetCurSel(), strText);
        // The number comes from the text of the item and not from its position; without a
        // selection the old number stays.
        if (!strText.IsEmpty())
            m_nColumn = atoi(strText);
    }
    else if (nID == IDC_WIZ_QUOTE_NEWTITLE && nCode == BN_CLICKED)
        OnNewTitle();
    else if (nID == IDC_WIZ_QUOTE_EDITTITLE && nCode == BN_CLICKED)
        OnEditTitle();
    else if (nID == IDC_WIZ_QUOTE_HEADER && nCode == BN_CLICKED)
        m_nHeader = GetBoxCheck(this, nID);
    else if (nID == IDC_WIZ_QUOTE_UPDOWN && nCode == BN_CLICKED)
        m_nUpDown = GetBoxCheck(this, nID);
    else if (nID == IDC_WIZ_QUOTE_SUTTLE && nCode == BN_CLICKED)
        m_nSuttle = GetBoxCheck(this, nID);
    else
        return CWizardStepPage::OnCommand(wParam, lParam);
    // Reached by the handled commands alone; other notifications of the same controls went to the
    // base class above.
    return TRUE;
}

void CQuoteColumnsPage::SaveTo(CModeData* pData)
{
    CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(pData);
    if (pQuote == NULL)
        return;
    pQuote->SetTitleListID(m_strTitleID);
    pQuote->SetColumn(m_nColumn);
    pQuote->SetShowHeader(m_nHeader);
    pQuote->SetShowUpDownSymbol(m_nUpDown);
    pQuote->SetShowSuttle(m_nSuttle);
}

void CQuoteColumnsPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 261: fonts, title and rotation.

CQuoteDisplayPage::CQuoteDisplayPage()
    : CWizardDisplayPageOf(IDD_WIZ_QUOTE_DISPLAY, 4, 3, TRUE, 1244, 1241, 1242),
      m_cycle(IDC_WIZ_QUOTE_ROTATE, IDC_WIZ_QUOTE_SECONDS, kMinSeconds, kMaxSeconds)
{
    // The shortest allowed time stands until LoadFrom brings the stored one.
    m_cycle.m_nSeconds = kMinSeconds;
}

void CQuoteDisplayPage::LoadFrom(CModeData* pData)
{
    // The base class loads its share from the same data first; the rotation is added if the data
    // is of the quote kind.
    CWizardDisplayPage::LoadFrom(pData);
    if (CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(pData))
    {
        m_cycle.m_nOn = pQuote->GetCycleMode();
        m_cycle.m_nSeconds = pQuote->GetCycleTime();
    }
}

void CQuoteDisplayPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardDisplayPage::DoDataExchange(pDX);
    m_cycle.Exchange(pDX);
}

void CQuoteDisplayPage::LoadFromSettings()
{
    CWizardDisplayPage::LoadFromSettings();
    m_cycle.Fill(this);
}

BOOL CQuoteDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class is asked if the rotation controls did not take the command.
    return m_cycle.OnCommand(this, wParam) || CWizardDisplayPage::OnCommand(wParam, lParam);
}

BOOL CQuoteDisplayPage::ValidatePage()
{
    // Runs DoDataExchange in the saving direction, where the rotation takes part; a failed check
    // there gives FALSE.
    return UpdateData(TRUE);
}

void CQuoteDisplayPage::SaveTo(CModeData* pData)
{
    CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(pData);
    if (pQuote == NULL)
        return;
    pQuote->SetShowTitle(m_nShowTitle);
    pQuote->SetCycleMode(m_cycle.m_nOn);
    int nSeconds = 0;
    // Seconds that can't be read leave the stored time alone, while the rotation switch is saved
    // in either case.
    if (m_cycle.ReadSeconds(this, nSeconds))
        pQuote->SetCycleTime(nSeconds);
    SaveFontSet(*pQuote);
}

BOOL CQuoteDisplayPage::OnKillActive()
{
    // If the base class refuses, the page stays active and the wizard buttons must not be restored
    // yet.
    if (!CModePropertyPage::OnKillActive())
        return FALSE;
    RestoreWizardButtons();
    return TRUE;
}
