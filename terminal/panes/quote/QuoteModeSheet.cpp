/*
 * Lets the user edit the quote table's settings on the sheet's working copy, which the page
 * reaches through a pointer. LoadFromSettings fills the controls from that copy. The list, column
 * set, number of columns, font size, title, lock and rotation choices are written back as soon as
 * they are made, while the header and mark options, the two faces and the rotation period wait for
 * StoreToSettings. ValidatePage checks the period by the rotation mode already in the copy. The
 * sheet also strips the column widths from defaults on their way in and out.
 */
#include "QuoteModeSheet.h"

#include "PaneFontLists.h"
#include "QuoteDataMgr.h"
#include "SheetListName.h"
#include "SheetPageControls.h"
#include "ovSymbol.h"
#include "ovTitle.h"


namespace
{
// Controls of page 306.
enum
{
    kListName = 1121,
    kChooseList = 1101,
    kNewTitle = 1102,
    kEditTitle = 1103,
    kLockSymbol = 1181,
    kShowTitle = 1182,
    kShowHeader = 1183,
    kShowUpDown = 1184,
    kRotate = 1185,
    kShowSuttle = 1186,
    kTitles = 1241,
    kTextFace = 1242,
    kColumns = 1243,
    kFontSize = 1244,
    kDigitFace = 1245,
    kCycleTime = 1122,
    kCycleSpin = 1221,
    kLine1 = 1146,
    kLine2 = 1147
};
const int kMinPeriod = 3, kMaxPeriod = 180;
const UINT kButtonStrip = 55;

} // namespace

// The range entry sends clicks of all controls from 1181 to 1186 to OnButton, so a new control
// given an ID in that span arrives there too.
BEGIN_MESSAGE_MAP(CQuoteGeneralPage, CModePropertyPage)
    ON_BN_CLICKED(kChooseList, OnChooseList)
    ON_BN_CLICKED(kNewTitle, OnNewTitle)
    ON_BN_CLICKED(kEditTitle, OnEditTitle)
    ON_CBN_SELCHANGE(kTitles, OnTitleChosen)
    ON_CBN_SELCHANGE(kColumns, OnColumnChosen)
    ON_CBN_SELCHANGE(kFontSize, OnFontSize)
    ON_CONTROL_RANGE(BN_CLICKED, kLockSymbol, kShowSuttle, OnButton)
END_MESSAGE_MAP()

CQuoteGeneralPage::CQuoteGeneralPage(CQuoteModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
    SetSeparators({kLine1, kLine2});
    SetStoreRefusedValues(TRUE);
    m_new.SetNoFocus(0);
    m_edit.SetNoFocus(0);
}

BOOL CQuoteGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The set buttons, 36 by 14 dialog units at (181, 57) and (222, 57), images 5 and 6 of the
    // button strip beside their captions.
    struct { COVIconButton* pButton; int x; UINT nID; const char* pszCaption; int nImage; } buttons[] = {
        {&m_new, 181, kNewTitle, "新增", 5}, {&m_edit, 222, kEditTitle, "修改", 6}};
    for (auto& b : buttons)
    {
        CRect rc(b.x, 57, b.x + 36, 71);
        // The rectangles are in dialog units and must be mapped to pixels before Create. In those
        // units the first button spans 181 to 217 and the second starts at 222.
        MapDialogRect(&rc);
        b.pButton->Create(b.pszCaption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, b.nID);
        b.pButton->SetBitmap(kButtonStrip, 16, 16, b.nImage, RGB(192, 192, 192));
        b.pButton->SetImageLayout(TRUE, TRUE);
    }
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kColumns))
        for (int i = 1; i <= 5; ++i)
        {
            CString s;
            s.Format("%d", i);
            pCombo->AddString(s);
        }
    // Comes after the column list is filled, because loading selects an entry in it by index.
    LoadFromSettings();
    return TRUE;
}

// The index of an entry in the list is used as the index of the set in the manager by
// EnableTitleEdit, OnEditTitle and OnTitleChosen, so both must keep the same order.
void CQuoteGeneralPage::FillTitles()
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(kTitles);
    if (pCombo == NULL)
        return;
    COVTitleMgr* pTitles = GetSheetTitleMgr();
    const CString strWanted = GetExistingTitleID(m_pData->GetTitleListID());
    pCombo->ResetContent();
    int nSel = -1;
    const int nCount = pTitles != NULL ? pTitles->GetCount() : 0;
    for (int i = 0; i < nCount; ++i)
    {
        COVTitle* pTitle = pTitles->GetTitle(i);
        if (pTitle == NULL)
            return;
        pCombo->AddString(pTitle->GetDispName());
        // The first match wins if two sets share an ID. With no match nSel stays -1, which clears
        // the selection.
        if (nSel < 0 && pTitle->GetID() == strWanted)
            nSel = i;
    }
    pCombo->SetCurSel(nSel);
    EnableTitleEdit();
}

void CQuoteGeneralPage::EnableTitleEdit()
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(kTitles);
    COVTitleMgr* pTitles = GetSheetTitleMgr();
    COVTitle* pTitle = pCombo != NULL && pTitles != NULL && pCombo->GetCurSel() >= 0 ? pTitles->GetTitle(pCombo->GetCurSel()) : NULL;
    // The button is created in OnInitDialog, so its window is tested before it is used.
    if (m_edit.GetSafeHwnd())
        m_edit.EnableWindow(pTitle != NULL && !pTitle->IsSystemTitle());
}

void CQuoteGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    EnableControl(this, kListName, FALSE);
    const CSymbolListRef& ref = m_pData->GetListID();
    CString strID, strName;
    ref.GetListID(strID);
    if (GetPageListName(GetSheetListMgr(), ref.m_nType, strID, strName))
        SetDlgItemText(kListName, strName);
    FillTitles();
    // Column counts 1 to 5 sit at indexes 0 to 4: a count of 3 selects index 2. A count outside
    // that range selects nothing.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kColumns))
        pCombo->SetCurSel(m_pData->GetColumn() >= 1 && m_pData->GetColumn() <= 5 ? m_pData->GetColumn() - 1 : -1);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    SetBoxCheck(this, kShowTitle, m_pData->GetShowTitle());
    SetBoxCheck(this, kRotate, m_pData->GetCycleMode());
    SetBoxCheck(this, kLockSymbol, m_pData->GetLockSymbol());
    LoadSpinPeriod(this, kCycleTime, m_period, kMinPeriod, kMaxPeriod, m_pData->GetCycleTime());
    EnableControl(this, kCycleTime, m_pData->GetCycleMode() != 0);
    EnableControl(this, kCycleSpin, m_pData->GetCycleMode() != 0);
    SetBoxCheck(this, kShowHeader, m_pData->GetShowHeader());
    SetBoxCheck(this, kShowUpDown, m_pData->GetShowUpDownSymbol());
    SetBoxCheck(this, kShowSuttle, m_pData->GetShowSuttle());
}

BOOL CQuoteGeneralPage::ValidatePage()
{
    // A page without a window has no input to check, and with rotation off StoreToSettings does
    // not take the period either.
    if (!GetSafeHwnd() || !m_pData->GetCycleMode())
        return TRUE;
    return CheckSpinPeriod(this, kCycleTime, m_period, kMinPeriod, kMaxPeriod);
}

void CQuoteGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    const int nPeriod = ReadSpinPeriod(m_period, kMinPeriod, kMaxPeriod);
    // Only a positive period read while rotating replaces the stored time; otherwise the earlier
    // one stays.
    if (m_pData->GetCycleMode() && nPeriod > 0)
        m_pData->SetCycleTime(nPeriod);
    m_pData->SetShowHeader(GetBoxCheck(this, kShowHeader));
    m_pData->SetShowUpDownSymbol(GetBoxCheck(this, kShowUpDown));
    m_pData->SetShowSuttle(GetBoxCheck(this, kShowSuttle));
    SavePaneFaceLists(this, kTextFace, kDigitFace, *m_pData);
}

void CQuoteGeneralPage::OnChooseList()
{
    COVSymbolListMgr* pLists = GetSheetListMgr();
    // The choice is made on a copy, so cancelling leaves the settings as they were.
    CSymbolListRef ref = m_pData->GetListID();
    if (!PickSheetList(this, pLists, 1, ref))
        return;
    CString strID, strName;
    ref.GetListID(strID);
    if (GetPageListName(pLists, ref.m_nType, strID, strName))
        SetDlgItemText(kListName, strName);
    m_pData->SetWatchList(ref);
}

void CQuoteGeneralPage::OnNewTitle()
{
    COVTitleMgr* pTitles = GetSheetTitleMgr();
    if (pTitles == NULL || pTitles->DoTitleNewUI(GetSafeHwnd()) == 0)
        return;
    FillTitles();
    // The new set is the manager's last.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kTitles))
        pCombo->SetCurSel(pCombo->GetCount() - 1);
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to store the new set's
    // ID and update the edit button.
    OnTitleChosen();
}

void CQuoteGeneralPage::OnEditTitle()
{
    COVTitleMgr* pTitles = GetSheetTitleMgr();
    CComboBox* pCombo = (CComboBox*)GetDlgItem(kTitles);
    if (pTitles == NULL || pCombo == NULL)
        return;
    if (pTitles->DoTitleEditUI(GetExistingTitleID(m_pData->GetTitleListID()), GetSafeHwnd()) == 0)
        return;
    const int nIndex = pCombo->GetCurSel();
    // This form of GetTitle hands out a reference, which is given back by Release at the end of
    // the method.
    COVTitle* pTitle = NULL;
    if (nIndex < 0 || !pTitles->GetTitle(nIndex, &pTitle) || pTitle == NULL)
        return;
    // the set's own name, without the "*" of the list's display names, until the next fill
    pCombo->DeleteString(nIndex);
    pCombo->InsertString(nIndex, pTitle->GetName());
    // Deleting the selected entry also drops the selection, so it is set again at the same index.
    pCombo->SetCurSel(nIndex);
    pTitle->Release();
}

void CQuoteGeneralPage::OnTitleChosen()
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(kTitles);
    COVTitleMgr* pTitles = GetSheetTitleMgr();
    if (pCombo != NULL && pTitles != NULL && pCombo->GetCurSel() >= 0)
        if (COVTitle* pTitle = pTitles->GetTitle(pCombo->GetCurSel()))
            m_pData->SetTitleListID(pTitle->GetID());
    EnableTitleEdit();
}

void CQuoteGeneralPage::OnColumnChosen()
{
    const int nColumn = GetChosenNumber(this, kColumns);
    if (nColumn >= 0)
        m_pData->SetColumn(nColumn);
}

void CQuoteGeneralPage::OnFontSize()
{
    TakeChosenFontSize(this, kFontSize, *m_pData);
}

// The header and mark boxes also arrive here but fall through to the default: they are read from
// the controls in StoreToSettings.
void CQuoteGeneralPage::OnButton(UINT nID)
{
    switch (nID)
    {
    case kShowTitle:
        m_pData->SetShowTitle(GetBoxCheck(this, kShowTitle));
        break;
    case kLockSymbol:
        m_pData->SetLockSymbol(GetBoxCheck(this, kLockSymbol));
        break;
    case kRotate:
        m_pData->SetCycleMode(GetBoxCheck(this, kRotate));
        // The period can be edited only while rotation is on, the same rule LoadFromSettings
        // applies.
        EnableControl(this, kCycleTime, GetBoxCheck(this, kRotate));
        EnableControl(this, kCycleSpin, GetBoxCheck(this, kRotate));
        break;
    default:
        break;
    }
}

// The cast is unchecked and relies on the sheet's data type being CQuoteModeData, as its template
// base is declared.
void CQuoteModeSheet::OnDefaultsTaken(CModeData& copy)
{
    static_cast<CQuoteModeData&>(copy).SetColumnWidthCount(0);
}

void CQuoteModeSheet::OnDefaultsStoring(CModeData& defaults)
{
    CQuoteModeData& quote = static_cast<CQuoteModeData&>(defaults);
    quote.SetColumnWidthCount(0);
    quote.SetFirstCol(0);
}

// The working copy belongs to the base class and is therefore constructed before the page that
// takes its address.
CQuoteModeSheet::CQuoteModeSheet(CWnd* pParent)
    : CModeSheetOf("29F9FFB3-CEEA-47b3-8B4F-E1BC7A5F57EE", pParent, 4), m_general(&m_data)
{
    AddPage(&m_general);
}
