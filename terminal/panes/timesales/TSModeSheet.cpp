/*
 * Builds the two-page settings sheet of the pane, with both pages editing the one CTSModeData that
 * the sheet passes to them. LoadFromSettings fills a page's controls from that data, and
 * StoreToSettings writes them back. The general page writes most choices into the data as soon as
 * a control changes and leaves just the font faces to StoreToSettings, while the field page
 * gathers its boxes and lists there. Both directions do nothing while the page has no window, so a
 * page that was not opened leaves the data as it was.
 */
#include "TSModeSheet.h"

#include "AppMessages.h"
#include "ChosenListPair.h"
#include "PaneFontLists.h"
#include "QuoteDataMgr.h"
#include "ovSymbol.h"
#include "SheetListName.h"
#include "SheetPageControls.h"
#include "TSPageLists.h"
#include "Utility.h"

#include <commctrl.h>

namespace
{
// Controls of page 307.
enum
{
    kListName = 1121,
    kChooseList = 1101,
    // The four box IDs from here to kShowUpDown must stay consecutive and in this order, because
    // OnBox uses the distance from kLockSymbol as an index into its setters.
    kLockSymbol = 1181,
    kShowTitle = 1182,
    kShowHeader = 1183,
    kShowUpDown = 1184,
    kMarquee = 1161,
    kTable = 1162,
    kLine1 = 1146,
    kLine2 = 1147,
    kTextFace = 1241,
    kSpeed = 1242,
    kFontSize = 1243,
    kColumns = 1244,
    kDigitFace = 1245
};
// Controls of page 308.
enum
{
    // Some numbers repeat those of page 307, for example 1181. They do not clash, because each
    // page looks its controls up in its own dialog window.
    kShowID = 1181,
    kShowName = 1182,
    kNameKind = 1241,
    kAvailable = 1201,
    kChosen = 1202,
    kAdd = 1101,
    kRemove = 1102,
    kUp = 1103,
    kDown = 1104
};
const UINT kNoSymbolColumn = 43521;
} // namespace

// The general page.

BEGIN_MESSAGE_MAP(CTSGeneralPage, CModePropertyPage)
    ON_BN_CLICKED(kMarquee, OnMarquee)
    ON_BN_CLICKED(kTable, OnTable)
    ON_BN_CLICKED(kChooseList, OnChooseList)
    ON_CBN_SELCHANGE(kSpeed, OnSpeedChosen)
    ON_CBN_SELCHANGE(kColumns, OnColumnChosen)
    ON_CBN_SELCHANGE(kFontSize, OnFontSize)
    ON_CONTROL_RANGE(BN_CLICKED, kLockSymbol, kShowUpDown, OnBox)
END_MESSAGE_MAP()

CTSGeneralPage::CTSGeneralPage(CTSModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
    SetSeparators({kLine1, kLine2});
}

BOOL CTSGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The entries are added without a selection here; LoadFromSettings fills the list again and
    // picks the stored speed.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        FillTSSpeedList(*pCombo, -1);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kColumns))
        for (int i = 1; i <= 5; ++i)
        {
            CString s;
            s.Format("%d", i);
            pCombo->AddString(s);
        }
    // Must follow the filling of the column list, since a selection can be set just on entries
    // that exist.
    LoadFromSettings();
    return TRUE;
}

void CTSGeneralPage::ShowDisplayForm(int nType)
{
    ShowTSDisplayForm(this, nType, kMarquee, kTable, kSpeed, {kShowHeader, kShowUpDown, kColumns});
}

void CTSGeneralPage::LoadFromSettings()
{
    // A property page gets its window when it is first shown. Before that there are no controls to
    // fill, and OnInitDialog calls this again later.
    if (!GetSafeHwnd())
        return;
    EnableControl(this, kListName, FALSE);
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CString strName;
    if (GetSheetListName(pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL, m_pData->GetListID(), strName))
        SetDlgItemText(kListName, strName);
    // The counts 1 to 5 stand at the indexes 0 to 4, so 3 columns selects index 2. A count outside
    // the range clears the selection.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kColumns))
        pCombo->SetCurSel(m_pData->GetColumn() >= 1 && m_pData->GetColumn() <= 5 ? m_pData->GetColumn() - 1 : -1);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    SetBoxCheck(this, kShowTitle, m_pData->GetShowTitle());
    SetBoxCheck(this, kLockSymbol, m_pData->GetLockSymbol());
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        FillTSSpeedList(*pCombo, m_pData->GetMarqueeData());
    ShowDisplayForm(m_pData->GetType());
    SetBoxCheck(this, kShowHeader, m_pData->GetShowHeader());
    SetBoxCheck(this, kShowUpDown, m_pData->GetShowUpDownSymbol());
}

void CTSGeneralPage::StoreToSettings()
{
    // Without a window there are no lists to read, and the faces in the data stay.
    if (GetSafeHwnd())
        SavePaneFaceLists(this, kTextFace, kDigitFace, *m_pData);
}

void CTSGeneralPage::OnSpeedChosen()
{
    // "快", "中", "慢" are 0, 3 and 6
    CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed);
    // The index times 3 is the stored level, so the last entry, index 2, stores 6. With nothing
    // selected the index is -1 and the level is kept.
    if (pCombo != NULL && pCombo->GetCurSel() >= 0)
        m_pData->SetMarqueeData(pCombo->GetCurSel() * 3);
}

void CTSGeneralPage::OnColumnChosen()
{
    const int nColumn = GetChosenNumber(this, kColumns);
    // A negative number means that there is nothing to take over, so the stored count stays.
    if (nColumn >= 0)
        m_pData->SetColumn(nColumn);
}

void CTSGeneralPage::OnFontSize()
{
    TakeChosenFontSize(this, kFontSize, *m_pData);
}

void CTSGeneralPage::OnBox(UINT nID)
{
    // The setters stand in the order of the control IDs: 1183 minus 1181 gives index 2,
    // SetShowHeader. A box added to the range needs its setter at the same place.
    static void (CTSModeData::*const setters[])(int) = {&CTSModeData::SetLockSymbol, &CTSModeData::SetShowTitle,
                                                        &CTSModeData::SetShowHeader, &CTSModeData::SetShowUpDownSymbol};
    // 1181 to 1184 in order
    if (nID >= (UINT)kLockSymbol && nID <= (UINT)kShowUpDown)
        (m_pData->*setters[nID - kLockSymbol])(GetBoxCheck(this, nID));
}

void CTSGeneralPage::OnMarquee()
{
    ShowDisplayForm(2);
    m_pData->SetType(2);
}

void CTSGeneralPage::OnTable()
{
    ShowDisplayForm(1);
    m_pData->SetType(1);
}

void CTSGeneralPage::OnChooseList()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    // The picker works on a local reference that starts at the current list, so leaving it without
    // a choice changes nothing in the data.
    CSymbolListRef ref = m_pData->GetListID();
    if (!PickSheetList(this, pLists, 0, ref))
        return;
    m_pData->SetWatchList(ref);
    CString strName;
    if (GetSheetListName(pLists, ref, strName))
        SetDlgItemText(kListName, strName);
}

// The quote field page.

BEGIN_MESSAGE_MAP(CTSQuoteFieldPage, CModePropertyPage)
    ON_BN_CLICKED(kShowName, OnShowName)
END_MESSAGE_MAP()

CTSQuoteFieldPage::CTSQuoteFieldPage(CTSModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_hToolTip(NULL),
      m_lists(this, m_available, m_chosen, kAdd, kRemove, m_up, m_down,
            [this] { FillTSAvailableFields(m_available, m_chosen); })
{
    SetStoreRefusedValues(TRUE);
}

BOOL CTSQuoteFieldPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // Both list objects must be attached to their controls before LoadFromSettings, because
    // m_lists fills them through these objects.
    m_available.SubclassDlgItem(kAvailable, this);
    m_chosen.SubclassDlgItem(kChosen, this);
    // The move buttons, 14 by 14 dialog units at (228, 49) and (244, 49).
    struct { COVIconButton* pButton; int x; UINT nID; } buttons[] = {{&m_up, 228, kUp}, {&m_down, 244, kDown}};
    for (auto& b : buttons)
    {
        CRect rc(b.x, 49, b.x + 14, 63);
        // Turns the dialog units into pixels for the dialog's font, so the buttons keep their
        // place beside the lists at other font sizes.
        MapDialogRect(&rc);
        b.pButton->Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, b.nID);
    }
    // Needs both buttons to exist, so it follows the loop.
    m_hToolTip = SetUpMoveButtons(this, m_up, m_down);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kNameKind))
        FillTSNameKinds(*pCombo);
    LoadFromSettings();
    return TRUE;
}

void CTSQuoteFieldPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    SetBoxCheck(this, kShowID, m_pData->GetShowSymbolIDField());
    SetBoxCheck(this, kShowName, m_pData->GetShowSymbolnNameField());
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kNameKind))
    {
        const int nKind = m_pData->GetNameField();
        // The kind is used as an index, which relies on FillTSNameKinds adding the kinds in the
        // order 0 to 4. Other values clear the selection.
        pCombo->SetCurSel(nKind >= 0 && nKind <= 4 ? nKind : -1);
        pCombo->EnableWindow(m_pData->GetShowSymbolnNameField() != 0);
    }
    CUIntArray fields;
    // Drops the code, the name and field 10 from the stored selection, so the two lists hold just
    // fields that can be moved here.
    KeepTSTableFields(m_pData->GetSelectFields(), fields);
    m_lists.Load(fields, m_pData->GetCheckField(), GetTSFieldCaption);
}

BOOL CTSQuoteFieldPage::ValidatePage()
{
    // A page without a window passes, since the user cannot have cleared its boxes.
    if (GetSafeHwnd() == NULL || GetBoxCheck(this, kShowID) || GetBoxCheck(this, kShowName))
        return TRUE;
    ShowMessageId(this, kNoSymbolColumn);
    return FALSE;
}

void CTSQuoteFieldPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetShowSymbolIDField(GetBoxCheck(this, kShowID));
    m_pData->SetShowSymbolnNameField(GetBoxCheck(this, kShowName));
    // The kind is read just while the name column is ticked, so hiding that column keeps the kind
    // chosen earlier.
    if (GetBoxCheck(this, kShowName))
        if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kNameKind))
            m_pData->SetNameField(pCombo->GetCurSel() >= 0 ? (int)pCombo->GetItemData(pCombo->GetCurSel()) : -1);
    // select receives the chosen fields and ticked those with a tick; the pane builds its columns
    // from the ticked ones.
    CUIntArray select, ticked;
    m_lists.Store(select, ticked);
    m_pData->SetSelectFields(select);
    m_pData->SetCheckFields(ticked);
}

BOOL CTSQuoteFieldPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The list pair gets the command first; when it reports the command as handled, the base class
    // does not see it.
    return m_lists.OnCommand(wParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

void CTSQuoteFieldPage::OnShowName()
{
    EnableControl(this, kNameKind, GetBoxCheck(this, kShowName));
}

// The sheet.

CTSModeSheet::CTSModeSheet(CWnd* pParent)
    : CModeSheetOf("D1BFAC37-51B6-4d57-A79A-69FC5EF07F99", pParent, 5), m_general(&m_data), m_fields(&m_data)
{
    AddPage(&m_general);
    AddPage(&m_fields);
    // The keys are given in the order in which the pages were added above.
    SetPageKeys({"(&G)", "(&Q)"});
}
