/*
 * Backs three wizard pages that edit a CTSModeData through member copies. LoadFrom takes the
 * values into members, LoadFromSettings shows the members in the controls, OnCommand carries user
 * changes back into the members, and SaveTo writes them to whatever data object it is given. The
 * symbol list has no member copy: it is read from and written to the page's own working copy from
 * GetOwnModeData. The chosen fields are gathered from their list controls at save time. Data of
 * another kind fails the cast in TSData and is left untouched by these setters.
 */
#include "TSPages.h"

#include "AppMessages.h"
#include "SheetListName.h"
#include "SheetPageControls.h"
#include "SymbolListRef.h"
#include "TSPageLists.h"
#include "Utility.h"

namespace {

const UINT kNoSymbolColumn = 43521;

// NULL comes back both for a null pointer and for data of another kind, so one test in the caller
// covers both cases.
CTSModeData* TSData(CModeData* pData)
{
    return dynamic_cast<CTSModeData*>(pData);
}

} // namespace

// ---- 262: the symbol list.

CTSListPage::CTSListPage() : CWizardStepPage(IDD_WIZ_TS_LIST, 5, 1, FALSE, TRUE), m_nLock(0)
{
}

void CTSListPage::LoadFrom(CModeData* pData)
{
    if (CTSModeData* pTS = TSData(pData))
        m_nLock = pTS->GetLockSymbol();
}

// The box keeps its present text when the working copy is of another kind or the list's name
// cannot be found.
void CTSListPage::ShowListName()
{
    CTSModeData* pTS = TSData(GetOwnModeData());
    CString strName;
    if (pTS != NULL && GetSheetListName(GetSheetListMgr(), pTS->GetListID(), strName))
        SetDlgItemText(IDC_WIZ_TS_LISTNAME, strName);
}

void CTSListPage::LoadFromSettings()
{
    // The name box only displays; the list changes through the choose button.
    EnableControl(this, IDC_WIZ_TS_LISTNAME, FALSE);
    ShowListName();
    SetBoxCheck(this, IDC_WIZ_TS_LOCK, m_nLock);
    BuildStepTab();
}

// The picker works on a local reference, so when it returns FALSE the working copy's list stays as
// it was.
void CTSListPage::OnChooseList()
{
    COVSymbolListMgr* pLists = GetSheetListMgr();
    CTSModeData* pTS = TSData(GetOwnModeData());
    if (pLists == NULL || pTS == NULL)
        return;
    CSymbolListRef ref = pTS->GetListID();
    if (!PickSheetList(this, pLists, 0, ref))
        return;
    pTS->SetWatchList(ref);
    ShowListName();
}

// Control ids repeat between pages: 1181 is the lock here, the header box on the display page and
// the code box on the field page. A branch moved to another page would react to a different
// control.
BOOL CTSListPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_WIZ_TS_LOCK)
        m_nLock = GetBoxCheck(this, IDC_WIZ_TS_LOCK);
    else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_WIZ_TS_CHOOSELIST)
        OnChooseList();
    else
        return CWizardStepPage::OnCommand(wParam, lParam);
    return TRUE;
}

// Only the lock is written. A chosen list is already in the working copy, and data other than that
// copy does not get it from here.
void CTSListPage::SaveTo(CModeData* pData)
{
    if (CTSModeData* pTS = TSData(pData))
        pTS->SetLockSymbol(m_nLock);
}

void CTSListPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 263: marquee or table, fonts and title.

CTSDisplayPage::CTSDisplayPage()
    : CWizardDisplayPageOf(IDD_WIZ_TS_DISPLAY, 5, 2, FALSE, 1243, 1241, 1245), m_nType(1), m_nSpeed(3), m_nColumn(1),
      m_nHeader(1), m_nUpDown(1)
{
    SetSeparators({IDC_WIZ_TS_LINE});
}

void CTSDisplayPage::LoadFrom(CModeData* pData)
{
    CWizardDisplayPage::LoadFrom(pData);
    if (CTSModeData* pTS = TSData(pData))
    {
        m_nType = pTS->GetType();
        m_nSpeed = pTS->GetMarqueeData();
        m_nColumn = pTS->GetColumn();
        m_nHeader = pTS->GetShowHeader();
        m_nUpDown = pTS->GetShowUpDownSymbol();
    }
}

void CTSDisplayPage::ShowType()
{
    // Disabling all four before ShowTSDisplayForm keeps controls left enabled by the previous type
    // from staying so.
    for (int nID : {IDC_WIZ_TS_SPEED, IDC_WIZ_TS_HEADER, IDC_WIZ_TS_UPDOWN, IDC_WIZ_TS_COLUMNS})
        EnableControl(this, nID, FALSE);
    ShowTSDisplayForm(this, m_nType, IDC_WIZ_TS_MARQUEE, IDC_WIZ_TS_TABLE, IDC_WIZ_TS_SPEED,
                      {IDC_WIZ_TS_HEADER, IDC_WIZ_TS_UPDOWN, IDC_WIZ_TS_COLUMNS});
}

void CTSDisplayPage::LoadFromSettings()
{
    FillFontRow();
    ShowType();
    if (CComboBox* pSpeed = (CComboBox*)GetDlgItem(IDC_WIZ_TS_SPEED))
        FillTSSpeedList(*pSpeed, m_nSpeed);
    if (CComboBox* pColumns = (CComboBox*)GetDlgItem(IDC_WIZ_TS_COLUMNS))
    {
        // Without the reset, loading the page again would append 1 to 5 a second time.
        pColumns->ResetContent();
        for (int i = 1; i <= 5; ++i)
        {
            CString strCount;
            strCount.Format("%d", i);
            pColumns->AddString(strCount);
        }
        // Count n sits at index n - 1, so 3 columns select index 2. A stored value outside 1 to 5
        // shows no selection, while m_nColumn keeps it.
        pColumns->SetCurSel(m_nColumn >= 1 && m_nColumn <= 5 ? m_nColumn - 1 : -1);
    }
    SetBoxCheck(this, IDC_WIZ_TS_HEADER, m_nHeader);
    SetBoxCheck(this, IDC_WIZ_TS_UPDOWN, m_nUpDown);
    SetBoxCheck(this, IDC_WIZARD_SHOWTITLE, m_nShowTitle);
    BuildStepTab();
}

// Type 2 is the marquee and 1 the table. With neither radio checked the type is kept and its
// dependent controls are disabled.
void CTSDisplayPage::OnTypeClicked()
{
    if (GetBoxCheck(this, IDC_WIZ_TS_MARQUEE))
        m_nType = 2;
    else if (GetBoxCheck(this, IDC_WIZ_TS_TABLE))
        m_nType = 1;
    else
    {
        for (int nID : {IDC_WIZ_TS_SPEED, IDC_WIZ_TS_HEADER, IDC_WIZ_TS_UPDOWN, IDC_WIZ_TS_COLUMNS})
            EnableControl(this, nID, FALSE);
        return;
    }
    ShowType();
}

BOOL CTSDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if ((nID == IDC_WIZ_TS_MARQUEE || nID == IDC_WIZ_TS_TABLE) && nCode == BN_CLICKED)
        OnTypeClicked();
    else if (nID == IDC_WIZ_TS_SPEED && nCode == CBN_SELCHANGE)
    {
        CComboBox* pSpeed = (CComboBox*)GetDlgItem(IDC_WIZ_TS_SPEED);
        // The speed is the list index times three, so the third entry (index 2) stores 6. CB_ERR
        // is negative and leaves the speed alone.
        if (pSpeed->GetCurSel() >= 0)
            m_nSpeed = pSpeed->GetCurSel() * 3;
    }
    else if (nID == IDC_WIZ_TS_COLUMNS && nCode == CBN_SELCHANGE)
    {
        const int nColumn = GetChosenNumber(this, IDC_WIZ_TS_COLUMNS);
        // A negative number leaves the column count unchanged.
        if (nColumn >= 0)
            m_nColumn = nColumn;
    }
    else if (nID == IDC_WIZ_TS_HEADER && nCode == BN_CLICKED)
        m_nHeader = GetBoxCheck(this, nID);
    else if (nID == IDC_WIZ_TS_UPDOWN && nCode == BN_CLICKED)
        m_nUpDown = GetBoxCheck(this, nID);
    else
        return CWizardDisplayPage::OnCommand(wParam, lParam);
    return TRUE;
}

void CTSDisplayPage::SaveTo(CModeData* pData)
{
    CTSModeData* pTS = TSData(pData);
    if (pTS == NULL)
        return;
    // Speed and columns are both written whatever the type, so a marquee still carries its table
    // settings and the reverse.
    pTS->SetType(m_nType);
    pTS->SetMarqueeData(m_nSpeed);
    pTS->SetColumn(m_nColumn);
    pTS->SetShowHeader(m_nHeader);
    pTS->SetShowTitle(m_nShowTitle);
    pTS->SetShowUpDownSymbol(m_nUpDown);
    SaveFontSet(*pTS);
}

// ---- 264: the table's fields.

CTSFieldPage::CTSFieldPage()
    : CWizardChosenPage(IDD_WIZ_TS_FIELDS, 5, 3, TRUE, FALSE, FillTSAvailableFields), m_nShowID(1), m_nShowName(1),
      m_nNameKind(0)
{
}

void CTSFieldPage::LoadFrom(CModeData* pData)
{
    CTSModeData* pTS = TSData(pData);
    if (pTS == NULL)
        return;
    m_nShowID = pTS->GetShowSymbolIDField();
    m_nShowName = pTS->GetShowSymbolnNameField();
    m_nNameKind = pTS->GetNameField();
    // Copy duplicates the elements, so list edits on the page do not reach the data before SaveTo.
    m_items.Copy(pTS->GetSelectFields());
    m_ticks.Copy(pTS->GetCheckField());
}

void CTSFieldPage::LoadFromSettings()
{
    SetBoxCheck(this, IDC_WIZ_TS_SHOWID, m_nShowID);
    SetBoxCheck(this, IDC_WIZ_TS_SHOWNAME, m_nShowName);
    if (CComboBox* pKinds = (CComboBox*)GetDlgItem(IDC_WIZ_TS_NAMEKIND))
    {
        FillTSNameKinds(*pKinds);
        // The kind is selected by index here but read from the item data in OnCommand, so entry n
        // of the list has to carry kind n. Values outside 0 to 4 select nothing.
        pKinds->SetCurSel(m_nNameKind >= 0 && m_nNameKind <= 4 ? m_nNameKind : -1);
        pKinds->EnableWindow(m_nShowName != 0);
    }
    LoadLists(GetTSFieldCaption);
    BuildStepTab();
}

BOOL CTSFieldPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nID == IDC_WIZ_TS_SHOWID && nCode == BN_CLICKED)
        m_nShowID = GetBoxCheck(this, nID);
    else if (nID == IDC_WIZ_TS_SHOWNAME && nCode == BN_CLICKED)
    {
        m_nShowName = GetBoxCheck(this, nID);
        // The name kind can be changed only while the name column is shown.
        EnableControl(this, IDC_WIZ_TS_NAMEKIND, m_nShowName);
    }
    else if (nID == IDC_WIZ_TS_NAMEKIND && nCode == CBN_SELCHANGE)
    {
        CComboBox* pKinds = (CComboBox*)GetDlgItem(IDC_WIZ_TS_NAMEKIND);
        if (pKinds->GetCurSel() >= 0)
            m_nNameKind = (int)pKinds->GetItemData(pKinds->GetCurSel());
    }
    else
        return CWizardChosenPage::OnCommand(wParam, lParam);
    return TRUE;
}

BOOL CTSFieldPage::ValidatePage()
{
    // The members can be tested directly because OnCommand updates them on each click.
    if (m_nShowID || m_nShowName)
        return TRUE;
    ShowMessageId(this, kNoSymbolColumn);
    return FALSE;
}

void CTSFieldPage::SaveTo(CModeData* pData)
{
    CTSModeData* pTS = TSData(pData);
    if (pTS == NULL)
        return;
    pTS->SetShowSymbolIDField(m_nShowID);
    pTS->SetShowSymbolnNameField(m_nShowName);
    // With the name column off, the kind already stored in the data is kept.
    if (m_nShowName)
        pTS->SetNameField(m_nNameKind);
    // ReadLists has to come before the two setters, which pass on m_items and m_ticks.
    ReadLists();
    pTS->SetSelectFields(m_items);
    pTS->SetCheckFields(m_ticks);
}

void CTSFieldPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}
