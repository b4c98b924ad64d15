/*
 * Moves the settings of a sector mode between its data object and the wizard pages that edit them.
 * LoadFrom copies the data into members, LoadFromSettings shows those members in the controls,
 * OnCommand updates a member when its control changes, and SaveTo writes the members back.
 * StoreToSettings is the same SaveTo aimed at the page's own mode data. The members hold the state
 * between these calls, except that SaveTo asks the rotation boxes for their seconds. The font page
 * only hands its ids to its base class.
 */
#include "SectorPages.h"

#include "AppMessages.h"
#include "SectorGroupList.h"
#include "SheetPageControls.h"

namespace {

// Both rotations share this range; the constructor's start value of 5 lies inside it.
const int kMinSeconds = 3, kMaxSeconds = 180;
const UINT kNoDisplay = 43504, kNoField = 43522;

// The cast gives NULL for a null pointer and for data of another kind, so callers test the result
// and then leave page and data as they are.
CSectorModeData* SectorData(CModeData* pData)
{
    return dynamic_cast<CSectorModeData*>(pData);
}

} // namespace

// ---- 275: the industry group.

CSectorGroupPage::CSectorGroupPage() : CWizardStepPage(IDD_WIZ_SECTOR_GROUP, 9, 1, FALSE, TRUE)
{
}

void CSectorGroupPage::LoadFrom(CModeData* pData)
{
    if (CSectorModeData* pSector = SectorData(pData))
        m_strGroupID = pSector->GetGroupID();
}

void CSectorGroupPage::LoadFromSettings()
{
    // A group of no entry shows entry 0 and is kept unless one is picked.
    if (CComboBox* pGroups = (CComboBox*)GetDlgItem(IDC_WIZ_SECTOR_GROUPS))
        FillSectorGroupList(*pGroups, m_keys, m_strGroupID);
    // Called once the list is filled, after m_strGroupID has been used to select the entry.
    BuildStepTab();
}

BOOL CSectorGroupPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // For a control notification the low word is the control id and the high word the code;
    // anything but a new pick in the group list goes to the base class.
    if (LOWORD(wParam) != IDC_WIZ_SECTOR_GROUPS || HIWORD(wParam) != CBN_SELCHANGE)
        return CWizardStepPage::OnCommand(wParam, lParam);
    // The key goes into a local first, so a failed lookup leaves the stored group as it was.
    CString strKey;
    if (GetChosenKey(this, IDC_WIZ_SECTOR_GROUPS, m_keys, strKey))
        m_strGroupID = strKey;
    return TRUE;
}

void CSectorGroupPage::SaveTo(CModeData* pData)
{
    if (CSectorModeData* pSector = SectorData(pData))
        pSector->SetGroupID(m_strGroupID);
}

void CSectorGroupPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 276: table and chart.

CSectorDisplayPage::CSectorDisplayPage()
    : CWizardStepPage(IDD_WIZ_SECTOR_DISPLAY, 9, 2, FALSE, FALSE), m_nTable(1), m_nChart(1), m_nHeader(1), m_nUpDown(1),
      m_nType(1), m_nLayout(1), m_nTabs(1),
      m_tableCycle(IDC_WIZ_SECTOR_TABLEROTATE, IDC_WIZ_SECTOR_TABLESECONDS, kMinSeconds, kMaxSeconds),
      m_chartCycle(IDC_WIZ_SECTOR_CHARTROTATE, IDC_WIZ_SECTOR_CHARTSECONDS, kMinSeconds, kMaxSeconds)
{
    // The loop variable is a reference, so all eight fields start ticked; a plain int would leave
    // the array unset.
    for (int& nOn : m_fields)
        nOn = 1;
    m_tableCycle.m_nSeconds = m_chartCycle.m_nSeconds = 5;
}

void CSectorDisplayPage::LoadFrom(CModeData* pData)
{
    CSectorModeData* pSector = SectorData(pData);
    if (pSector == NULL)
        return;
    // Values are taken as stored, without a range check; LoadFromSettings decides how odd layouts
    // and items are shown.
    m_nTable = pSector->GetShowTable();
    m_tableCycle.m_nOn = pSector->GetCycleMode();
    m_tableCycle.m_nSeconds = pSector->GetCycleSec();
    for (int i = 0; i < SECTOR_WIZARD_FIELDS; ++i)
        m_fields[i] = pSector->GetShowField(i);
    m_nHeader = pSector->GetShowHeader();
    m_nUpDown = pSector->GetShowUpDownSymbol();
    m_nChart = pSector->GetShowChart();
    m_nType = pSector->GetType();
    m_nLayout = pSector->GetLayout();
    m_nTabs = pSector->GetShowTab();
    m_chartCycle.m_nOn = pSector->GetChartRotate();
    m_chartCycle.m_nSeconds = pSector->GetChartCycleTime();
}

// Reads the members, not the boxes, so the caller must update m_nTable or the rotation flag first.
// Greyed controls keep their values.
void CSectorDisplayPage::EnableTableGroup()
{
    for (int nID : {IDC_WIZ_SECTOR_HEADER, IDC_WIZ_SECTOR_UPDOWN, IDC_WIZ_SECTOR_TABLEROTATE})
        EnableControl(this, nID, m_nTable);
    for (int i = 0; i < SECTOR_WIZARD_FIELDS; ++i)
        EnableControl(this, IDC_WIZ_SECTOR_FIRSTFIELD + i, m_nTable);
    // The seconds need both flags: with the table on and rotation off, the rotation box is enabled
    // but the seconds stay grey.
    EnableControl(this, IDC_WIZ_SECTOR_TABLESECONDS, m_nTable && m_tableCycle.m_nOn);
}

void CSectorDisplayPage::EnableChartGroup()
{
    for (int nID : {IDC_WIZ_SECTOR_FIRSTITEM, IDC_WIZ_SECTOR_FIRSTITEM + 1, IDC_WIZ_SECTOR_FIRSTITEM + 2,
                    IDC_WIZ_SECTOR_VERTICAL, IDC_WIZ_SECTOR_HORIZONTAL, IDC_WIZ_SECTOR_TABS, IDC_WIZ_SECTOR_CHARTROTATE})
        EnableControl(this, nID, m_nChart);
    EnableControl(this, IDC_WIZ_SECTOR_CHARTSECONDS, m_nChart && m_chartCycle.m_nOn);
}

void CSectorDisplayPage::LoadFromSettings()
{
    SetBoxCheck(this, IDC_WIZ_SECTOR_TABLE, m_nTable);
    m_tableCycle.Fill(this);
    for (int i = 0; i < SECTOR_WIZARD_FIELDS; ++i)
        SetBoxCheck(this, IDC_WIZ_SECTOR_FIRSTFIELD + i, m_fields[i]);
    SetBoxCheck(this, IDC_WIZ_SECTOR_HEADER, m_nHeader);
    SetBoxCheck(this, IDC_WIZ_SECTOR_UPDOWN, m_nUpDown);
    SetBoxCheck(this, IDC_WIZ_SECTOR_CHART, m_nChart);
    // A layout other than 2 shows the vertical one; an item outside 1-3 none.
    SetBoxCheck(this, IDC_WIZ_SECTOR_VERTICAL, m_nLayout != 2);
    SetBoxCheck(this, IDC_WIZ_SECTOR_HORIZONTAL, m_nLayout == 2);
    // Items count from 1 while the ids count from 0: item 2 ticks the second button. With a stored
    // item of 0 none is ticked, and 0 is kept until the user picks one.
    for (int i = 0; i < 3; ++i)
        SetBoxCheck(this, IDC_WIZ_SECTOR_FIRSTITEM + i, m_nType == i + 1);
    SetBoxCheck(this, IDC_WIZ_SECTOR_TABS, m_nTabs);
    m_chartCycle.Fill(this);
    EnableTableGroup();
    EnableChartGroup();
    BuildStepTab();
}

BOOL CSectorDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The item and the layout are worked out from the state of the buttons, not from the id that
    // was clicked. With the third item ticked, the second button reads off and the third on, so
    // m_nType becomes 3; with neither on it falls back to 1.
    const int nID = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CWizardStepPage::OnCommand(wParam, lParam);
    // Each rotation box gets the click first and returns nonzero if it was its own; the group is
    // then refreshed because its seconds depend on the rotation flag.
    if (m_tableCycle.OnCommand(this, wParam))
        EnableTableGroup();
    else if (m_chartCycle.OnCommand(this, wParam))
        EnableChartGroup();
    else if (nID == IDC_WIZ_SECTOR_TABLE)
    {
        // The member must change before the refresh, which reads it.
        m_nTable = GetBoxCheck(this, nID);
        EnableTableGroup();
    }
    else if (nID == IDC_WIZ_SECTOR_CHART)
    {
        m_nChart = GetBoxCheck(this, nID);
        EnableChartGroup();
    }
    else if (nID >= IDC_WIZ_SECTOR_FIRSTFIELD && nID < IDC_WIZ_SECTOR_FIRSTFIELD + SECTOR_WIZARD_FIELDS)
        m_fields[nID - IDC_WIZ_SECTOR_FIRSTFIELD] = GetBoxCheck(this, nID);
    else if (nID == IDC_WIZ_SECTOR_HEADER)
        m_nHeader = GetBoxCheck(this, nID);
    else if (nID == IDC_WIZ_SECTOR_UPDOWN)
        m_nUpDown = GetBoxCheck(this, nID);
    else if (nID == IDC_WIZ_SECTOR_TABS)
        m_nTabs = GetBoxCheck(this, nID);
    else if (nID >= IDC_WIZ_SECTOR_FIRSTITEM && nID < IDC_WIZ_SECTOR_FIRSTITEM + 3)
        m_nType = GetBoxCheck(this, IDC_WIZ_SECTOR_FIRSTITEM + 1) ? 2 : GetBoxCheck(this, IDC_WIZ_SECTOR_FIRSTITEM + 2) ? 3 : 1;
    else if (nID == IDC_WIZ_SECTOR_VERTICAL || nID == IDC_WIZ_SECTOR_HORIZONTAL)
        m_nLayout = GetBoxCheck(this, IDC_WIZ_SECTOR_HORIZONTAL) ? 2 : 1;
    else
        return CWizardStepPage::OnCommand(wParam, lParam);
    return TRUE;
}

void CSectorDisplayPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardStepPage::DoDataExchange(pDX);
    // Checked only in the saving direction, and against the boxes themselves: at least one of
    // table and chart must be ticked.
    if (pDX->m_bSaveAndValidate && !GetBoxCheck(this, IDC_WIZ_SECTOR_TABLE) && !GetBoxCheck(this, IDC_WIZ_SECTOR_CHART))
    {
        // The message comes before Fail, which throws: nothing after it runs, the seconds are not
        // exchanged and UpdateData returns FALSE.
        ShowMessageId(this, kNoDisplay);
        pDX->Fail();
    }
    m_tableCycle.Exchange(pDX);
    m_chartCycle.Exchange(pDX);
}

BOOL CSectorDisplayPage::ValidatePage()
{
    // UpdateData runs DoDataExchange, so a missing display or a refused number of seconds has
    // already been reported when this returns.
    if (!UpdateData(TRUE))
        return FALSE;
    for (int nOn : m_fields)
        if (nOn)
            return TRUE;
    ShowMessageId(this, kNoField);
    return FALSE;
}

void CSectorDisplayPage::SaveTo(CModeData* pData)
{
    CSectorModeData* pSector = SectorData(pData);
    if (pSector == NULL)
        return;
    pSector->SetShowTable(m_nTable);
    pSector->SetCycleMode(m_tableCycle.m_nOn);
    // One variable serves both rotations. Each setter runs only if ReadSeconds succeeds, so
    // otherwise the stored seconds stay and the rotation flag is still saved.
    int nSeconds = 0;
    if (m_tableCycle.ReadSeconds(this, nSeconds))
        pSector->SetCycleSec(nSeconds);
    for (int i = 0; i < SECTOR_WIZARD_FIELDS; ++i)
        pSector->SetShowField(i, m_fields[i]);
    pSector->SetShowHeader(m_nHeader);
    pSector->SetShowUpDownSymbol(m_nUpDown);
    pSector->SetShowChart(m_nChart);
    pSector->SetType(m_nType);
    pSector->SetLayout(m_nLayout);
    pSector->SetShowTab(m_nTabs);
    if (m_chartCycle.ReadSeconds(this, nSeconds))
        pSector->SetChartCycleTime(nSeconds);
    pSector->SetChartRotate(m_chartCycle.m_nOn);
}

void CSectorDisplayPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 277: fonts and title.

CSectorFontPage::CSectorFontPage() : CWizardCheckedLastPage(IDD_WIZ_SECTOR_FONTS, 9, 3, TRUE, 1242, 1241, 1243)
{
}
