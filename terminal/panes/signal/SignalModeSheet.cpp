/*
 * Connects the three pages of the signal settings to one shared working copy. LoadFromSettings
 * fills a page's controls from it, ValidatePage judges them and StoreToSettings writes them back;
 * each of these leaves a page without a window alone. Some choices skip the store step: the
 * rotation, tab and DB boxes, the threshold dialogs and the clearing of a threshold box change the
 * working copy at once. The condition page leaves its lists to a picker, and the filter page keeps
 * the chosen symbol list in a member of its own until it is stored.
 */
#include "SignalModeSheet.h"

#include "AppMessages.h"
#include "PaneFontLists.h"
#include "QuoteDataMgr.h"
#include "SheetListName.h"
#include "SheetPageControls.h"
#include "SignalFilterDlg.h"
#include "Utility.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <commctrl.h>

namespace
{
// Controls of page 313.
enum
{
    kMarquee = 1161,
    kTable = 1162,
    kShowTab = 1181,
    kRotate = 1182,
    kFirstField = 1183,
    kShowDB = 1188,
    kCycleTime = 1122,
    kCycleSpin = 1222,
    kFontSize = 1242,
    kTextFace = 1243,
    kSpeed = 1244,
    kDigitFace = 1245
};
// Field boxes 1183 to 1187 stand for field IDs 2 to 6. kShowDB follows directly at 1188, so a
// sixth box would collide with it.
const int kFieldCount = 5, kFirstFieldID = 2;
const int kMinPeriod = 3, kMaxPeriod = 180;
// The order matters: list positions 0, 1 and 2 are stored as speeds 1, 2 and 3.
const char* const kSpeeds[] = {"快", "中", "慢"};

// Controls of page 314.
enum
{
    kMarkets = 1241,
    kStrategies = 1242,
    kAvailable = 1201,
    kChosen = 1202,
    kAdd = 1103,
    kRemove = 1104,
    kUp = 1101,
    kDown = 1102
};
const UINT kNoChosen = 43523, kNoTicked = 43509;

// Controls of page 315.
enum
{
    // Numbers such as 1181 recur on other pages without conflict, because a control is looked up
    // within its own page's window.
    kPriceBox = 1181,
    kVolumeBox = 1182,
    kExchangeBox = 1183,
    kListBox = 1184,
    kPriceDialog = 1101,
    kVolumeDialog = 1102,
    kChooseList = 1103,
    kExchanges = 1201,
    kListName = 1121
};
const UINT kNoPriceMarket = 43527, kNoVolumeMarket = 43528, kNoExchange = 43512;

COVSymbolListMgr* SymbolLists()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    return pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
}

void ShowWarning(CWnd* pPage, UINT nID)
{
    ShowMessageId(pPage, nID, MB_OK | MB_ICONEXCLAMATION);
}
} // namespace

// ---- page 313 ----

BEGIN_MESSAGE_MAP(CSignalGeneralPage, CModePropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, kMarquee, kTable, OnButton)
    ON_CONTROL_RANGE(BN_CLICKED, kShowTab, kShowDB, OnButton)
END_MESSAGE_MAP()

CSignalGeneralPage::CSignalGeneralPage(CSignalModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CSignalGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    SetSpinRange(this, kCycleSpin, kMinPeriod, kMaxPeriod, m_pData->GetCycleTime());
    LoadFromSettings();
    return TRUE;
}

void CSignalGeneralPage::EnableByType()
{
    // With the marquee chosen, only the speed stays enabled among the controls handled here. With
    // the table, the tab, rotation and field boxes are enabled, and the period additionally needs
    // the rotation box ticked.
    const BOOL bTable = !GetBoxCheck(this, kMarquee) && GetBoxCheck(this, kTable);
    EnableControl(this, kSpeed, GetBoxCheck(this, kMarquee));
    for (int nID : {kRotate, kShowTab})
        EnableControl(this, nID, bTable);
    for (int i = 0; i < kFieldCount; ++i)
        EnableControl(this, kFirstField + i, bTable);
    EnableControl(this, kCycleTime, bTable && GetBoxCheck(this, kRotate));
    EnableControl(this, kCycleSpin, bTable && GetBoxCheck(this, kRotate));
}

void CSignalGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    // Any type other than 1 shows as the marquee, and StoreToSettings then writes it back as 2.
    SetBoxCheck(this, kTable, m_pData->GetType() == 1);
    SetBoxCheck(this, kMarquee, m_pData->GetType() != 1);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
    {
        // Loading can happen again on an open page; without the reset the speeds would be listed
        // twice.
        pCombo->ResetContent();
        for (const char* psz : kSpeeds)
            pCombo->AddString(psz);
        pCombo->SetCurSel(m_pData->GetSpeed() == 1 ? 0 : m_pData->GetSpeed() == 2 ? 1 : 2);
    }
    const CUIntArray& fields = m_pData->GetSelectFields();
    for (int i = 0; i < kFieldCount; ++i)
    {
        BOOL bOn = FALSE;
        // Only membership counts here. The order of the stored fields is not shown, and
        // StoreToSettings writes them back in ascending order.
        for (INT_PTR k = 0; k < fields.GetSize() && !bOn; ++k)
            bOn = fields[k] == (UINT)(kFirstFieldID + i);
        SetBoxCheck(this, kFirstField + i, bOn);
    }
    SetBoxCheck(this, kRotate, m_pData->GetRotate());
    SetBoxCheck(this, kShowTab, m_pData->GetShowTab());
    SetDlgItemInt(kCycleTime, (UINT)m_pData->GetCycleTime(), FALSE);
    SetBoxCheck(this, kShowDB, m_pData->GetShowDB());
    // This comes last because it reads the type and rotation boxes set above.
    EnableByType();
}

void CSignalGeneralPage::OnButton(UINT nID)
{
    switch (nID)
    {
    case kMarquee:
    case kTable:
        EnableByType();
        break;
    case kRotate:
        // Written at once because ValidatePage and StoreToSettings ask the working copy, not the
        // box, whether rotation is on.
        m_pData->SetRotate(GetBoxCheck(this, kRotate));
        EnableControl(this, kCycleTime, GetBoxCheck(this, kRotate));
        EnableControl(this, kCycleSpin, GetBoxCheck(this, kRotate));
        break;
    case kShowTab:
        m_pData->SetShowTab(GetBoxCheck(this, kShowTab));
        break;
    case kShowDB:
        m_pData->SetShowDB(GetBoxCheck(this, kShowDB));
        break;
    // The field boxes also arrive here through the message range 1181 to 1188; their state is not
    // needed until StoreToSettings reads it.
    default:
        break;
    }
}

BOOL CSignalGeneralPage::ValidatePage()
{
    // The period is checked only while rotation is on, so a leftover number in a disabled box does
    // not hold up a page without rotation.
    return !GetSafeHwnd() || !m_pData->GetRotate() || CheckNumberBox(this, kCycleTime, kMinPeriod, kMaxPeriod);
}

void CSignalGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetType(GetBoxCheck(this, kMarquee) ? 2 : 1);
    CComboBox* pSpeed = (CComboBox*)GetDlgItem(kSpeed);
    const int nSpeed = pSpeed != NULL ? pSpeed->GetCurSel() : -1;
    // A missing combo box or an empty selection gives -1 and is stored as 3, the slowest speed.
    m_pData->SetSpeed(nSpeed == 0 ? 1 : nSpeed == 1 ? 2 : 3);
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    const int nPeriod = ReadNumberBox(this, kCycleTime, kMinPeriod, kMaxPeriod);
    // The old period survives when rotation is off or when no positive number was read.
    if (m_pData->GetRotate() && nPeriod > 0)
        m_pData->SetCycleTime(nPeriod);
    CUIntArray fields;
    // Ticked boxes 1183 and 1186 give the fields 2 and 5; with no box ticked an empty list is
    // stored.
    for (int i = 0; i < kFieldCount; ++i)
        if (GetBoxCheck(this, kFirstField + i))
            fields.Add((UINT)(kFirstFieldID + i));
    m_pData->SetSelectFields(fields);
}

// ---- page 314 ----

BEGIN_MESSAGE_MAP(CSignalConditionPage, CModePropertyPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSignalConditionPage::CSignalConditionPage(CSignalModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_hToolTip(NULL),
      m_picker(this, {kMarkets, kStrategies, kAvailable, kChosen, kAdd, kRemove, kUp, kDown}, m_up, m_down)
{
    // StoreToSettings can therefore run after ValidatePage has returned FALSE, which is why it has
    // its own checks for empty lists.
    SetStoreRefusedValues(TRUE);
}

BOOL CSignalConditionPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The picker is set up before LoadFromSettings hands it the chosen and the active condition
    // IDs.
    m_hToolTip = m_picker.SetUp();
    LoadFromSettings();
    return TRUE;
}

void CSignalConditionPage::LoadFromSettings()
{
    if (GetSafeHwnd())
        m_picker.Load(m_pData->GetAlertSelectIDs(), m_pData->GetAlertIDs());
}

BOOL CSignalConditionPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The picker sees each command first, and one it reports as handled does not reach the base
    // page.
    return m_picker.OnCommand(wParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

BOOL CSignalConditionPage::ValidatePage()
{
    if (!GetSafeHwnd())
        return TRUE;
    // An empty chosen list is reported first, since the message about ticks would make no sense
    // with nothing to tick.
    if (m_picker.GetChosenCount() == 0)
    {
        ShowWarning(this, kNoChosen);
        return FALSE;
    }
    if (m_picker.GetTickedCount() > 0)
        return TRUE;
    ShowWarning(this, kNoTicked);
    return FALSE;
}

void CSignalConditionPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    CStringArray chosen, ticked;
    m_picker.Store(chosen, ticked);
    // Empty results do not overwrite settings. With nothing chosen both stored lists stay; with
    // conditions chosen but none ticked, the chosen list is replaced and the former active IDs
    // remain.
    if (chosen.GetSize() == 0)
        return;
    m_pData->SetAlertSelectIDs(chosen);
    if (ticked.GetSize() > 0)
        m_pData->SetAlertIDs(ticked);
}

void CSignalConditionPage::OnDestroy()
{
    // WM_DESTROY reaches a parent before its child windows go, so the picker can still use its
    // list controls here. Clearing after the children are gone would be too late for that.
    m_picker.Clear();
    CModePropertyPage::OnDestroy();
}

// ---- page 315 ----

BEGIN_MESSAGE_MAP(CSignalFilterPage, CModePropertyPage)
    ON_BN_CLICKED(kPriceBox, OnPriceBox)
    ON_BN_CLICKED(kVolumeBox, OnVolumeBox)
    ON_BN_CLICKED(kExchangeBox, OnExchangeBox)
    ON_CLBN_CHKCHANGE(kExchanges, OnExchangeCheck)
    ON_BN_CLICKED(kPriceDialog, OnPriceDialog)
    ON_BN_CLICKED(kVolumeDialog, OnVolumeDialog)
    ON_BN_CLICKED(kChooseList, OnChooseList)
END_MESSAGE_MAP()

CSignalFilterPage::CSignalFilterPage(CSignalModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_nRegions(0), m_nTSE(-1), m_nOTC(-1), m_bPriceMarket(FALSE),
      m_bVolumeMarket(FALSE)
{
}

BOOL CSignalFilterPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The list must be attached before LoadFromSettings, because FillExchangeList works through
    // m_exchanges.
    m_exchanges.SubclassDlgItem(kExchanges, this);
    m_exchanges.SetCheckStyle(BS_AUTOCHECKBOX);
    LoadFromSettings();
    return TRUE;
}

void CSignalFilterPage::FillExchangeList()
{
    // The same two members are passed to StoreSignalExchanges later, so filling and storing work
    // with one pair of values.
    FillSignalExchanges(m_exchanges, *m_pData, m_nTSE, m_nOTC);
    SetBoxCheck(this, kExchangeBox, m_pData->GetFilterByExch());
}

void CSignalFilterPage::ShowListName(int nKind, const CString& strID)
{
    SetDlgItemText(kListName, GetFilterListName(SymbolLists(), nKind, strID));
}

void CSignalFilterPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    COVSymbolListMgr* pLists = SymbolLists();
    m_nRegions = CSignalConditionPicker::GetMarketRegions();
    // The working copy has no separate switch for these two boxes: each is ticked when at least
    // one market has its flag set. Both members start from FALSE so that a reload does not keep an
    // earlier result.
    m_bVolumeMarket = m_bPriceMarket = FALSE;
    for (int i = 0; i < CSignalModeData::kMarketCount; ++i)
    {
        m_bVolumeMarket = m_bVolumeMarket || m_pData->GetFilterByAvgVol(i) > 0;
        m_bPriceMarket = m_bPriceMarket || m_pData->GetFilterByPrice(i) > 0;
    }
    SetBoxCheck(this, kVolumeBox, m_bVolumeMarket);
    SetBoxCheck(this, kPriceBox, m_bPriceMarket);
    FillExchangeList();
    SetBoxCheck(this, kListBox, m_pData->GetSymbolList());
    // The page edits this copy, so choosing another list does not touch the working copy before
    // StoreToSettings.
    m_ref = m_pData->GetWatchListID();
    SetDlgItemText(kListName, GetFilterListName(pLists, m_ref));
}

void CSignalFilterPage::OnPriceBox()
{
    // Ticking the box changes no market by itself; ValidatePage refuses the page if no market has
    // been picked in the dialog by then.
    if (GetBoxCheck(this, kPriceBox))
        return;
    for (int i = 0; i < CSignalModeData::kMarketCount; ++i)
        m_pData->SetFilterByPrice(0, i);
    m_bPriceMarket = FALSE;
}

void CSignalFilterPage::OnVolumeBox()
{
    // Works like OnPriceBox: ticking waits for the dialog, while clearing drops the volume flag of
    // every market at once.
    if (GetBoxCheck(this, kVolumeBox))
        return;
    for (int i = 0; i < CSignalModeData::kMarketCount; ++i)
        m_pData->SetFilterByAvgVol(0, i);
    m_bVolumeMarket = FALSE;
}

void CSignalFilterPage::OnExchangeBox()
{
    if (GetBoxCheck(this, kExchangeBox))
        return;
    // Clearing the box unticks every exchange, so the box and the list agree again.
    for (int i = 0; i < m_exchanges.GetCount(); ++i)
        m_exchanges.SetCheck(i, 0);
}

void CSignalFilterPage::OnExchangeCheck()
{
    BOOL bAny = FALSE;
    // The box follows the list: the first ticked exchange turns it on, and unticking the last one
    // turns it off.
    for (int i = 0; i < m_exchanges.GetCount() && !bAny; ++i)
        bAny = m_exchanges.GetCheck(i) != 0;
    SetBoxCheck(this, kExchangeBox, bAny);
}

namespace
{
// Runs a threshold dialog on one filter's flags and limits of the working copy; after OK they
// take the dialog's. Whether a market is filtered then (FALSE also after Cancel: nothing changed).
BOOL RunFilterDialog(CSignalFilterDlg& dlg, CSignalModeData& data, int nRegions,
                     int (CSignalModeData::*getFlag)(int) const, int (CSignalModeData::*getLimit)(int) const,
                     void (CSignalModeData::*setFlag)(int, int), void (CSignalModeData::*setLimit)(int, int),
                     BOOL& bFiltered)
{
    dlg.m_nRegions = nRegions;
    for (int i = 0; i < CSignalFilterDlg::kMarkets; ++i)
    {
        // A stored flag counts as set only when positive, and the dialog receives it as plain 0 or
        // 1. The accessors come in as member pointers, so one routine serves both prices and
        // volumes.
        dlg.m_nFlags[i] = (data.*getFlag)(i) > 0 ? 1 : 0;
        dlg.m_nLimits[i] = (data.*getLimit)(i);
    }
    // Leaving before bFiltered is touched keeps the caller's member valid after Cancel.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    bFiltered = FALSE;
    for (int i = 0; i < CSignalFilterDlg::kMarkets; ++i)
    {
        (data.*setFlag)(dlg.m_nFlags[i], i);
        (data.*setLimit)(dlg.m_nLimits[i], i);
        // One ticked row is enough; if OK was pressed with all rows cleared, this stays FALSE.
        bFiltered = bFiltered || dlg.m_nFlags[i] != 0;
    }
    return TRUE;
}
} // namespace

void CSignalFilterPage::OnPriceDialog()
{
    CSignalPriceFilterDlg dlg;
    // After OK the box shows the outcome, so clearing every row also unticks it. After Cancel the
    // box is left alone.
    if (RunFilterDialog(dlg, *m_pData, m_nRegions, &CSignalModeData::GetFilterByPrice, &CSignalModeData::GetPriceLimit,
                        &CSignalModeData::SetFilterByPrice, &CSignalModeData::SetPriceLimit, m_bPriceMarket))
        SetBoxCheck(this, kPriceBox, m_bPriceMarket);
}

void CSignalFilterPage::OnVolumeDialog()
{
    CSignalAvgVolFilterDlg dlg;
    if (RunFilterDialog(dlg, *m_pData, m_nRegions, &CSignalModeData::GetFilterByAvgVol,
                        &CSignalModeData::GetAvgVolLimit, &CSignalModeData::SetFilterByAvgVol,
                        &CSignalModeData::SetAvgVolLimit, m_bVolumeMarket))
        SetBoxCheck(this, kVolumeBox, m_bVolumeMarket);
}

void CSignalFilterPage::OnChooseList()
{
    COVSymbolListMgr* pLists = SymbolLists();
    if (pLists == NULL)
        return;
    int nKind = m_ref.m_nType;
    CString strID;
    m_ref.GetListID(strID);
    // Kind and ID go in with the current choice. A result of 0 leaves the reference, the shown
    // name and the box as they were.
    if (COVSymbolListMgr::DoSelectUI(pLists, pLists->m_pSymbolTable, GetSafeHwnd(), nKind, strID, 0) == 0)
        return;
    m_ref.Set(nKind, strID);
    ShowListName(nKind, strID);
    SetBoxCheck(this, kListBox, 1);
}

BOOL CSignalFilterPage::ValidatePage()
{
    if (!GetSafeHwnd())
        return TRUE;
    // m_bPriceMarket is kept current by loading, by clearing the box and by the dialog, so it
    // tells whether some market is really filtered. The volume check below relies on its own
    // member in the same way.
    if (!m_bPriceMarket && GetBoxCheck(this, kPriceBox))
    {
        ShowWarning(this, kNoPriceMarket);
        return FALSE;
    }
    if (!m_bVolumeMarket && GetBoxCheck(this, kVolumeBox))
    {
        ShowWarning(this, kNoVolumeMarket);
        return FALSE;
    }
    BOOL bAny = FALSE;
    for (int i = 0; i < m_exchanges.GetCount() && !bAny; ++i)
        bAny = m_exchanges.GetCheck(i) != 0;
    // This state arises when the user ticks the box itself, because OnExchangeBox then leaves the
    // list unchanged.
    if (GetBoxCheck(this, kExchangeBox) && !bAny)
    {
        ShowWarning(this, kNoExchange);
        return FALSE;
    }
    return TRUE;
}

void CSignalFilterPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    // No thresholds are stored here, since the dialogs and the box handlers have already written
    // them to the working copy.
    m_pData->SetFilterByExch(GetBoxCheck(this, kExchangeBox));
    StoreSignalExchanges(m_exchanges, m_nTSE, m_nOTC, *m_pData);
    m_pData->SetSymbolList(GetBoxCheck(this, kListBox));
    m_pData->SetWatchList(m_ref);
}

// ---- the sheet ----

CSignalModeSheet::CSignalModeSheet(CWnd* pParent)
    : CModeSheetOf("A02525CC-0C58-487b-B3C6-62344183FE66", pParent, 8), m_general(&m_data),
      m_conditions(&m_data), m_filter(&m_data)
{
    // The pages are members, so they live as long as the sheet that refers to them. The keys below
    // must follow the order of these calls: G for general, F for conditions, N for the filter.
    AddPage(&m_general);
    AddPage(&m_conditions);
    AddPage(&m_filter);
    SetPageKeys({"(&G)", "(&F)", "(&N)"});
}
