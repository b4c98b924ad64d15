/*
 * Edits a signal mode in three steps: which conditions to watch, which symbols pass the filter,
 * and how the results are shown. LoadFrom fills members from the data, LoadFromSettings shows
 * them, OnCommand follows the user, ValidatePage may refuse to go on, and SaveTo writes back. Part
 * of the state is read from the page's own mode data only when the controls are filled: the
 * conditions, the exchange ticks and the watch list. The conditions and exchange ticks live in
 * list controls, so they are saved only while those windows exist.
 */
#include "SignalPages.h"

#include "AppMessages.h"
#include "SheetListName.h"
#include "SheetPageControls.h"
#include "TSPageLists.h"

namespace {

const UINT kNoChosen = 43523, kNoTicked = 43509, kNoExchange = 43512;
// The same limits go to the spin boxes in SetUpPage and to the checks in DoDataExchange; change
// them here so that both stay equal.
const int kPriceMin = 100, kPriceMax = 99999900, kVolumeMin = 1, kVolumeMax = 100000;
const int kMinSeconds = 3, kMaxSeconds = 180;
// Unit texts and up-down controls of the rows.
const int kFirstPriceUnit = 1141, kFirstVolumeUnit = 1147, kFirstPriceSpin = 1221, kFirstVolumeSpin = 1227;
// The field boxes: fields 2 to 6.
const int kFieldBoxes[SIGNAL_WIZARD_FIELDS] = {1183, 1185, 1186, 1187, 1188};

// Returns NULL for a null pointer or data of another kind; callers then skip their work.
CSignalModeData* SignalData(CModeData* pData)
{
    return dynamic_cast<CSignalModeData*>(pData);
}

// The region a row needs: rows 0-3 the mainland, 4 Hong Kong, 5 Taiwan.
int RowRegion(int nRow)
{
    // The values are single bits, so they can be tested against a mask of several regions: a mask
    // of 5 (4 + 1) covers rows 0 to 3 and row 5, but not row 4.
    return nRow == 5 ? 1 : nRow == 4 ? 2 : 4;
}

} // namespace

// ---- 272: the conditions.

BEGIN_MESSAGE_MAP(CWizSignalConditionPage, CWizardStepPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CWizSignalConditionPage::CWizSignalConditionPage()
    : CWizardStepPage(IDD_WIZ_SIGNAL_CONDITIONS, 8, 1, FALSE, TRUE),
      m_picker(this,
               {IDC_WIZ_SIGNAL_MARKETS, IDC_WIZ_SIGNAL_STRATEGIES, IDC_WIZ_SIGNAL_AVAILABLE, IDC_WIZ_SIGNAL_CHOSEN,
                IDC_WIZ_SIGNAL_ADD, IDC_WIZ_SIGNAL_REMOVE, IDC_WIZ_SIGNAL_UP, IDC_WIZ_SIGNAL_DOWN},
               m_up, m_down)
{
}

void CWizSignalConditionPage::LoadFrom(CModeData*)
{
    // The conditions are read from the working copy when the page fills its lists.
}

void CWizSignalConditionPage::SetUpPage()
{
    // The picker was given m_up and m_down in the constructor. They are declared before it in the
    // class, so they are built first and destroyed after it; keep that order.
    m_picker.SetUp();
}

// The picker receives two lists, the chosen conditions and the ticked ones; SaveTo gets the same
// pair back from it.
void CWizSignalConditionPage::LoadFromSettings()
{
    // Each market takes its region code from its name, so stored conditions come back.
    if (CSignalModeData* pSignal = SignalData(GetOwnModeData()))
        m_picker.Load(pSignal->GetAlertSelectIDs(), pSignal->GetAlertIDs());
    BuildStepTab();
}

BOOL CWizSignalConditionPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The picker sees a command first; the base class is called only for what it does not take.
    return m_picker.OnCommand(wParam) || CWizardStepPage::OnCommand(wParam, lParam);
}

BOOL CWizSignalConditionPage::ValidatePage()
{
    // An empty list has no ticks either, so this test must come first for the user to get the
    // message about choosing rather than the one about ticking.
    if (m_picker.GetChosenCount() == 0)
    {
        ShowMessageId(this, kNoChosen);
        return FALSE;
    }
    if (m_picker.GetTickedCount() == 0)
    {
        ShowMessageId(this, kNoTicked);
        return FALSE;
    }
    return TRUE;
}

void CWizSignalConditionPage::SaveTo(CModeData* pData)
{
    CSignalModeData* pSignal = SignalData(pData);
    // The conditions are held in the page's lists, so without a window there is nothing to read;
    // storing then would replace the saved conditions with empty lists.
    if (pSignal == NULL || GetSafeHwnd() == NULL)
        return;
    CStringArray chosen, ticked;
    m_picker.Store(chosen, ticked);
    pSignal->SetAlertSelectIDs(chosen);
    pSignal->SetAlertIDs(ticked);
}

void CWizSignalConditionPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

void CWizSignalConditionPage::OnDestroy()
{
    // Windows sends WM_DESTROY to the page before its child windows go, so the lists can still be
    // emptied here.
    m_picker.Clear();
    CWizardStepPage::OnDestroy();
}

// ---- 273: the filter.

CWizSignalFilterPage::CWizSignalFilterPage()
    : CWizardStepPage(IDD_WIZ_SIGNAL_FILTER, 8, 2, FALSE, FALSE), m_nByExch(0), m_nListOnly(0), m_nRegions(0),
      m_nTSE(-1), m_nOTC(-1)
{
    for (int i = 0; i < SIGNAL_WIZARD_ROWS; ++i)
        m_priceOn[i] = m_price[i] = m_volumeOn[i] = m_volume[i] = 0;
}

void CWizSignalFilterPage::LoadFrom(CModeData* pData)
{
    CSignalModeData* pSignal = SignalData(pData);
    if (pSignal == NULL)
        return;
    for (int i = 0; i < SIGNAL_WIZARD_ROWS; ++i)
    {
        // Flags are reduced to 0 or 1. The limit is read only for a row that is on; a row that is
        // off keeps the member's value, 0 after construction.
        m_priceOn[i] = pSignal->GetFilterByPrice(i) != 0;
        m_volumeOn[i] = pSignal->GetFilterByAvgVol(i) != 0;
        if (m_priceOn[i])
            m_price[i] = pSignal->GetPriceLimit(i);
        if (m_volumeOn[i])
            m_volume[i] = pSignal->GetAvgVolLimit(i);
    }
    m_nByExch = pSignal->GetFilterByExch();
    m_nListOnly = pSignal->GetSymbolList();
}

void CWizSignalFilterPage::SetUpPage()
{
    // Ties the member to the dialog's list; the code that fills it and loops over its ticks
    // depends on this.
    m_exchanges.SubclassDlgItem(IDC_WIZ_SIGNAL_EXCHANGES, this);
    m_exchanges.SetCheckStyle(BS_AUTOCHECKBOX);
    for (int i = 0; i < SIGNAL_WIZARD_ROWS; ++i)
    {
        // Edit ids must run without gaps in row order: prices 1121 to 1126, volumes 1127 to 1132.
        m_priceBoxes[i].Attach(this, IDC_WIZ_SIGNAL_FIRSTPRICE + i);
        m_priceBoxes[i].SetDP(2);
        m_priceBoxes[i].SetRange(kPriceMin, kPriceMax);
        m_volumeBoxes[i].Attach(this, IDC_WIZ_SIGNAL_FIRSTVOLUME + i);
        m_volumeBoxes[i].SetDP(0);
        m_volumeBoxes[i].SetRange(kVolumeMin, kVolumeMax);
    }
}

void CWizSignalFilterPage::FillRows()
{
    // The mask is kept in a member so that DoDataExchange later checks the same rows that were
    // enabled here.
    m_nRegions = CSignalConditionPicker::GetMarketRegions();
    for (int i = 0; i < SIGNAL_WIZARD_ROWS; ++i)
    {
        // With a mask of 6 (4 + 2), rows 0 to 4 are enabled and row 5 is greyed.
        const BOOL bRow = (m_nRegions & RowRegion(i)) != 0;
        // Describes the volume and the price half of a row alike, with pointers to their members,
        // so one loop body serves both.
        struct { int nBox, nEdit, nSpin, nUnit; int* pOn; int* pLimit; COVSpinBox* pSpin; } rows[] = {
            {IDC_WIZ_SIGNAL_FIRSTVOLUMEBOX + i, IDC_WIZ_SIGNAL_FIRSTVOLUME + i, kFirstVolumeSpin + i, kFirstVolumeUnit + i,
             &m_volumeOn[i], &m_volume[i], &m_volumeBoxes[i]},
            {IDC_WIZ_SIGNAL_FIRSTPRICEBOX + i, IDC_WIZ_SIGNAL_FIRSTPRICE + i, kFirstPriceSpin + i, kFirstPriceUnit + i,
             &m_priceOn[i], &m_price[i], &m_priceBoxes[i]}};
        for (auto& r : rows)
        {
            for (int nID : {r.nBox, r.nEdit, r.nSpin, r.nUnit})
                EnableControl(this, nID, bRow);
            // A row without its region is greyed and its member values are left alone, so SaveTo
            // still writes back what was loaded.
            if (!bRow)
                continue;
            SetBoxCheck(this, r.nBox, *r.pOn);
            r.pSpin->SetValue(*r.pLimit);
            // Narrows the enabling above: in an unticked row the box and the unit stay enabled,
            // while the edit and its up-down control are greyed.
            EnableControl(this, r.nEdit, *r.pOn);
            EnableControl(this, r.nSpin, *r.pOn);
        }
    }
}

void CWizSignalFilterPage::ShowListName()
{
    SetDlgItemText(IDC_WIZ_SIGNAL_LISTNAME, GetFilterListName(GetSheetListMgr(), m_ref));
}

void CWizSignalFilterPage::LoadFromSettings()
{
    FillRows();
    CSignalModeData* pSignal = SignalData(GetOwnModeData());
    if (pSignal != NULL)
    {
        // The two entry positions start at -1, and OnCommand skips a negative one, so a list
        // without those entries does no harm there.
        FillSignalExchanges(m_exchanges, *pSignal, m_nTSE, m_nOTC);
        m_ref = pSignal->GetWatchListID();
    }
    SetBoxCheck(this, IDC_WIZ_SIGNAL_BYEXCH, m_nByExch);
    SetBoxCheck(this, IDC_WIZ_SIGNAL_LISTONLY, m_nListOnly);
    // Must follow the assignment of m_ref, from which the name is made.
    ShowListName();
    BuildStepTab();
}

BOOL CWizSignalFilterPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam), nCode = HIWORD(wParam);
    // The filter flag follows the list: ticking a first exchange turns it on, and unticking the
    // last one turns it off.
    if (nID == IDC_WIZ_SIGNAL_EXCHANGES && nCode == CLBN_CHKCHANGE)
    {
        BOOL bAny = FALSE;
        for (int i = 0; i < m_exchanges.GetCount() && !bAny; ++i)
            bAny = m_exchanges.GetCheck(i) != 0;
        m_nByExch = bAny ? 1 : 0;
        SetBoxCheck(this, IDC_WIZ_SIGNAL_BYEXCH, m_nByExch);
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CWizardStepPage::OnCommand(wParam, lParam);
    if (nID >= IDC_WIZ_SIGNAL_FIRSTPRICEBOX && nID < IDC_WIZ_SIGNAL_FIRSTPRICEBOX + SIGNAL_WIZARD_ROWS)
    {
        // The offset from the first id is the row: 1184 - 1181 gives row 3, whose edit is 1124.
        const int i = nID - IDC_WIZ_SIGNAL_FIRSTPRICEBOX;
        m_priceOn[i] = GetBoxCheck(this, nID);
        EnableControl(this, IDC_WIZ_SIGNAL_FIRSTPRICE + i, m_priceOn[i]);
        EnableControl(this, kFirstPriceSpin + i, m_priceOn[i]);
    }
    else if (nID >= IDC_WIZ_SIGNAL_FIRSTVOLUMEBOX && nID < IDC_WIZ_SIGNAL_FIRSTVOLUMEBOX + SIGNAL_WIZARD_ROWS)
    {
        const int i = nID - IDC_WIZ_SIGNAL_FIRSTVOLUMEBOX;
        m_volumeOn[i] = GetBoxCheck(this, nID);
        EnableControl(this, IDC_WIZ_SIGNAL_FIRSTVOLUME + i, m_volumeOn[i]);
        EnableControl(this, kFirstVolumeSpin + i, m_volumeOn[i]);
    }
    else if (nID == IDC_WIZ_SIGNAL_BYEXCH)
    {
        m_nByExch = GetBoxCheck(this, nID);
        // Unticking the filter clears the two Taiwan entries only.
        if (!m_nByExch)
            for (int nEntry : {m_nTSE, m_nOTC})
                if (nEntry >= 0)
                    m_exchanges.SetCheck(nEntry, 0);
    }
    else if (nID == IDC_WIZ_SIGNAL_LISTONLY)
        m_nListOnly = GetBoxCheck(this, nID);
    else if (nID == IDC_WIZ_SIGNAL_CHOOSELIST)
    {
        if (PickSheetList(this, GetSheetListMgr(), 0, m_ref))
        {
            // Runs only when the picker reports a choice. Choosing a list also turns on the
            // restriction to it, so the user need not tick the box separately.
            ShowListName();
            m_nListOnly = 1;
            SetBoxCheck(this, IDC_WIZ_SIGNAL_LISTONLY, 1);
        }
    }
    else
        return CWizardStepPage::OnCommand(wParam, lParam);
    return TRUE;
}

void CWizSignalFilterPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardStepPage::DoDataExchange(pDX);
    // The rows show their limits when they are filled; only the saving direction checks them.
    if (!pDX->m_bSaveAndValidate)
        return;
    // Skips rows of other regions and unticked halves, so a value in a greyed control can't block
    // the page.
    for (int i = 0; i < SIGNAL_WIZARD_ROWS; ++i)
    {
        if ((m_nRegions & RowRegion(i)) == 0)
            continue;
        if (m_priceOn[i])
        {
            // The range check must directly follow the exchange of the same control, because MFC
            // gives the focus to the last control prepared when a check fails. A failure throws:
            // later rows are not read, while earlier ones already have their new values.
            DDX_SpinBox(pDX, IDC_WIZ_SIGNAL_FIRSTPRICE + i, m_priceBoxes[i], kPriceMin, kPriceMax, 2, m_price[i]);
            DDV_MinMaxSpinBox(pDX, IDC_WIZ_SIGNAL_FIRSTPRICE + i, m_priceBoxes[i], kPriceMin, kPriceMax, 2, m_price[i]);
        }
        if (m_volumeOn[i])
        {
            DDX_SpinBox(pDX, IDC_WIZ_SIGNAL_FIRSTVOLUME + i, m_volumeBoxes[i], kVolumeMin, kVolumeMax, 0, m_volume[i]);
            DDV_MinMaxSpinBox(pDX, IDC_WIZ_SIGNAL_FIRSTVOLUME + i, m_volumeBoxes[i], kVolumeMin, kVolumeMax, 0, m_volume[i]);
        }
    }
}

BOOL CWizSignalFilterPage::ValidatePage()
{
    // The exchange rule is checked before the thresholds, so its message comes first. It applies
    // only while the filter is on.
    BOOL bAny = FALSE;
    for (int i = 0; i < m_exchanges.GetCount() && !bAny; ++i)
        bAny = m_exchanges.GetCheck(i) != 0;
    if (m_nByExch && !bAny)
    {
        ShowMessageId(this, kNoExchange);
        return FALSE;
    }
    // Runs DoDataExchange in the saving direction and returns FALSE if a limit is refused.
    return UpdateData(TRUE);
}

void CWizSignalFilterPage::SaveTo(CModeData* pData)
{
    CSignalModeData* pSignal = SignalData(pData);
    if (pSignal == NULL)
        return;
    // Only ticked rows write a limit, while every row writes its flag. Unticking a row with a
    // stored limit of 500 saves flag 0 and leaves 500 in the data.
    for (int i = 0; i < SIGNAL_WIZARD_ROWS; ++i)
        if (m_volumeOn[i])
            pSignal->SetAvgVolLimit(m_volume[i], i);
    for (int i = 0; i < SIGNAL_WIZARD_ROWS; ++i)
        pSignal->SetFilterByAvgVol(m_volumeOn[i] ? 1 : 0, i);
    for (int i = 0; i < SIGNAL_WIZARD_ROWS; ++i)
        if (m_priceOn[i])
            pSignal->SetPriceLimit(m_price[i], i);
    for (int i = 0; i < SIGNAL_WIZARD_ROWS; ++i)
        pSignal->SetFilterByPrice(m_priceOn[i] ? 1 : 0, i);
    pSignal->SetFilterByExch(m_nByExch);
    // The ticks exist only in the control; if the page has no window, the stored exchanges stay as
    // they are.
    if (m_exchanges.GetSafeHwnd() != NULL)
        StoreSignalExchanges(m_exchanges, m_nTSE, m_nOTC, *pSignal);
    pSignal->SetSymbolList(m_nListOnly);
    pSignal->SetWatchList(m_ref);
}

void CWizSignalFilterPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 274: the display.

CWizSignalDisplayPage::CWizSignalDisplayPage()
    : CWizardStepPage(IDD_WIZ_SIGNAL_DISPLAY, 8, 3, TRUE, FALSE), m_nType(1), m_nSpeed(2), m_nTabs(1),
      m_cycle(IDC_WIZ_SIGNAL_ROTATE, IDC_WIZ_SIGNAL_SECONDS, kMinSeconds, kMaxSeconds)
{
    SetFontRow(1242, 1241, 1243);
    m_cycle.m_nSeconds = 5;
}

void CWizSignalDisplayPage::LoadFrom(CModeData* pData)
{
    CSignalModeData* pSignal = SignalData(pData);
    if (pSignal == NULL)
        return;
    m_nType = pSignal->GetType();
    m_nSpeed = pSignal->GetSpeed();
    m_nTabs = pSignal->GetShowTab();
    m_cycle.m_nOn = pSignal->GetRotate();
    m_cycle.m_nSeconds = pSignal->GetCycleTime();
    LoadFontSet(*pSignal);
    // CUIntArray can't be assigned, so the elements are copied; later clicks change only the
    // page's own array.
    m_fields.Copy(pSignal->GetSelectFields());
}

void CWizSignalDisplayPage::ShowType()
{
    // Type 2 is the marquee and 1 the table. The speed belongs to the marquee; tabs, rotation and
    // fields belong to the table. Any other value ticks neither button and greys all of these.
    SetBoxCheck(this, IDC_WIZ_SIGNAL_MARQUEE, m_nType == 2);
    SetBoxCheck(this, IDC_WIZ_SIGNAL_TABLE, m_nType == 1);
    EnableControl(this, IDC_WIZ_SIGNAL_SPEED, m_nType == 2);
    for (int nID : {IDC_WIZ_SIGNAL_TABS, IDC_WIZ_SIGNAL_ROTATE})
        EnableControl(this, nID, m_nType == 1);
    for (int nID : kFieldBoxes)
        EnableControl(this, nID, m_nType == 1);
    EnableControl(this, IDC_WIZ_SIGNAL_SECONDS, m_nType == 1 && m_cycle.m_nOn);
}

void CWizSignalDisplayPage::LoadFromSettings()
{
    FillFontRow();
    if (CComboBox* pSpeed = (CComboBox*)GetDlgItem(IDC_WIZ_SIGNAL_SPEED))
    {
        FillTSSpeedList(*pSpeed, -1);
        // Speeds run from 1 to 3 and list positions from 0 to 2, so speed 2 selects entry 1. A
        // speed out of range shows no selection and is kept until one is picked.
        pSpeed->SetCurSel(m_nSpeed >= 1 && m_nSpeed <= 3 ? m_nSpeed - 1 : -1);
    }
    SetBoxCheck(this, IDC_WIZ_SIGNAL_TABS, m_nTabs);
    m_cycle.Fill(this);
    for (int i = 0; i < SIGNAL_WIZARD_FIELDS; ++i)
    {
        // Box i stands for field i + 2, so the first box shows field 2 and the fifth field 6. The
        // search stops at the first match, so a repeated field does no harm.
        BOOL bOn = FALSE;
        for (INT_PTR k = 0; k < m_fields.GetSize() && !bOn; ++k)
            bOn = m_fields[k] == (UINT)(i + 2);
        SetBoxCheck(this, kFieldBoxes[i], bOn);
    }
    ShowType();
    BuildStepTab();
}

BOOL CWizSignalDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nID == IDC_WIZ_SIGNAL_SPEED && nCode == CBN_SELCHANGE)
    {
        const int nSel = (int)SendDlgItemMessage(nID, CB_GETCURSEL);
        // CB_GETCURSEL gives -1 when nothing is selected; the speed then stays unchanged. Entry 0
        // gives speed 1.
        if (nSel >= 0)
            m_nSpeed = nSel + 1;
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CWizardStepPage::OnCommand(wParam, lParam);
    if (m_cycle.OnCommand(this, wParam))
        return TRUE;
    if (nID == IDC_WIZ_SIGNAL_MARQUEE || nID == IDC_WIZ_SIGNAL_TABLE)
    {
        // Reads both buttons and keeps the old type if neither is ticked. ShowType then swaps the
        // enabled controls.
        m_nType = GetBoxCheck(this, IDC_WIZ_SIGNAL_MARQUEE) ? 2 : GetBoxCheck(this, IDC_WIZ_SIGNAL_TABLE) ? 1 : m_nType;
        ShowType();
    }
    else if (nID == IDC_WIZ_SIGNAL_TABS)
        m_nTabs = GetBoxCheck(this, nID);
    else
    {
        // The field list is rebuilt from all the boxes, so it is in ascending order without
        // duplicates: boxes 1 and 3 ticked give 2 and 4. bField records whether the click came
        // from one of them.
        BOOL bField = FALSE;
        m_fields.RemoveAll();
        for (int i = 0; i < SIGNAL_WIZARD_FIELDS; ++i)
        {
            bField = bField || kFieldBoxes[i] == nID;
            if (GetBoxCheck(this, kFieldBoxes[i]))
                m_fields.Add((UINT)(i + 2));
        }
        // A click from some other control still has to reach the base class.
        if (!bField)
            return CWizardStepPage::OnCommand(wParam, lParam);
    }
    return TRUE;
}

void CWizSignalDisplayPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardStepPage::DoDataExchange(pDX);
    m_cycle.Exchange(pDX);
}

BOOL CWizSignalDisplayPage::ValidatePage()
{
    // The only check here is the data exchange, in which the rotation box takes part.
    return UpdateData(TRUE);
}

void CWizSignalDisplayPage::SaveTo(CModeData* pData)
{
    CSignalModeData* pSignal = SignalData(pData);
    if (pSignal == NULL)
        return;
    pSignal->SetType(m_nType);
    pSignal->SetSpeed(m_nSpeed);
    pSignal->SetShowTab(m_nTabs);
    pSignal->SetRotate(m_cycle.m_nOn);
    int nSeconds = 0;
    // The stored seconds are replaced only if they can be read; the rotation flag above is saved
    // either way.
    if (m_cycle.ReadSeconds(this, nSeconds))
        pSignal->SetCycleTime(nSeconds);
    pSignal->SetSelectFields(m_fields);
    SaveFontSet(*pSignal);
}

void CWizSignalDisplayPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}
