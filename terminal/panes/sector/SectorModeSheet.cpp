/*
 * Edits a working copy of the sector pane's settings on one property page. LoadFromSettings fills
 * the controls from the copy and disables those whose group or rotation is off. Clicks on the
 * measure, layout, group and display controls reach the copy at once, while the field boxes and
 * rotation periods wait for StoreToSettings. ValidatePage looks at the controls, not at the copy,
 * and sets through SetStoreRefusedValues whether a refused page may still store its values. The
 * sheet holds both the copy and the page.
 */
#include "SectorModeSheet.h"

#include "AppMessages.h"
#include "FontSizeCombo.h"
#include "PaneFontLists.h"
#include "QuoteDataMgr.h"
#include "SectorGroupList.h"
#include "SheetPageControls.h"
#include "Utility.h"
#include "ovSymbol.h"

#include <commctrl.h>
#include <stdlib.h>

namespace
{
// Controls of page 316.
enum
{
    kShowTab = 1181,
    kShowTable = 1182,
    kShowChart = 1183,
    kShowTitle = 1184,
    kTableRotate = 1185,
    kChartRotate = 1186,
    kShowHeader = 1188,
    kShowUpDown = 1189,
    kMeasure1 = 1161,
    kMeasure2 = 1162,
    kMeasure3 = 1163,
    kVertical = 1166,
    kHorizontal = 1167,
    kTablePeriod = 1121,
    kChartPeriod = 1122,
    kTableSpin = 1221,
    kChartSpin = 1222,
    kLine1 = 1141,
    kLine2 = 1142,
    kGroups = 1241,
    kFontSize = 1242,
    kTextFace = 1244,
    kDigitFace = 1245
};
// The eight table field boxes, fields 0 to 7.
const int kFieldBoxes[] = {1187, 1191, 1192, 1193, 1194, 1195, 1196, 1197};
const int kMinPeriod = 3, kMaxPeriod = 180;
const UINT kNoDisplay = 43504, kNoField = 43522;

// A number box and its up-down control: range 3 to 180 and the value.
void SetPeriod(CWnd* pPage, int nEdit, int nSpin, int nValue)
{
    if (CWnd* pSpin = pPage->GetDlgItem(nSpin))
        pSpin->SendMessage(UDM_SETRANGE32, kMinPeriod, kMaxPeriod);
    pPage->SetDlgItemInt(nEdit, (UINT)nValue, FALSE);
}
} // namespace

// MFC takes the first matching entry, so the four boxes named here reach their own handlers
// although the range 1161 to 1189 covers their IDs too. The range also takes in field box 1187,
// which OnButton ignores through its default case.
BEGIN_MESSAGE_MAP(CSectorGeneralPage, CModePropertyPage)
    ON_BN_CLICKED(kShowTable, OnShowTable)
    ON_BN_CLICKED(kShowChart, OnShowChart)
    ON_BN_CLICKED(kTableRotate, OnTableRotation)
    ON_BN_CLICKED(kChartRotate, OnChartRotation)
    ON_CBN_SELCHANGE(kGroups, OnGroupChange)
    ON_CBN_SELCHANGE(kFontSize, OnFontSizeChange)
    ON_CONTROL_RANGE(BN_CLICKED, kMeasure1, kShowUpDown, OnButton)
END_MESSAGE_MAP()

CSectorGeneralPage::CSectorGeneralPage(CSectorModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
    SetSeparators({kLine1, kLine2});
    SetStoreRefusedValues(TRUE);
}

BOOL CSectorGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    LoadFromSettings();
    return TRUE;
}

// The period box and its spin control need two conditions, the group being on and its rotation box
// being ticked, so that box must hold its final state before this is called.
void CSectorGeneralPage::EnableTableGroup(BOOL bEnable)
{
    for (int nID : {kShowHeader, kShowUpDown, kTableRotate})
        EnableControl(this, nID, bEnable);
    for (int nID : kFieldBoxes)
        EnableControl(this, nID, bEnable);
    EnableControl(this, kTablePeriod, bEnable && GetBoxCheck(this, kTableRotate));
    EnableControl(this, kTableSpin, bEnable && GetBoxCheck(this, kTableRotate));
}

void CSectorGeneralPage::EnableChartGroup(BOOL bEnable)
{
    for (int nID : {kMeasure1, kMeasure2, kMeasure3, kVertical, kHorizontal, kShowTab, kChartRotate})
        EnableControl(this, nID, bEnable);
    EnableControl(this, kChartPeriod, bEnable && GetBoxCheck(this, kChartRotate));
    EnableControl(this, kChartSpin, bEnable && GetBoxCheck(this, kChartRotate));
}

// The keys are cleared here as well, so a page without the combo box ends with no keys instead of
// stale ones.
void CSectorGeneralPage::FillGroupCombo()
{
    m_groupKeys.RemoveAll();
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kGroups))
        FillSectorGroupList(*pCombo, m_groupKeys, m_pData->GetGroupID());
}

void CSectorGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    SetBoxCheck(this, kShowTitle, m_pData->GetShowTitle());
    // The chart: a layout other than 1 and 2 shows the vertical one.
    SetBoxCheck(this, kShowChart, m_pData->GetShowChart());
    SetBoxCheck(this, kVertical, m_pData->GetLayout() != 2);
    SetBoxCheck(this, kHorizontal, m_pData->GetLayout() == 2);
    // Relies on the three measure buttons having consecutive IDs: type 2 ticks 1161 + 1 = 1162.
    for (int i = 0; i < 3; ++i)
        SetBoxCheck(this, kMeasure1 + i, m_pData->GetType() == i + 1);
    SetBoxCheck(this, kShowTable, m_pData->GetShowTable());
    FillGroupCombo();
    SetBoxCheck(this, kShowTab, m_pData->GetShowTab());
    SetBoxCheck(this, kTableRotate, m_pData->GetCycleMode());
    SetPeriod(this, kTablePeriod, kTableSpin, m_pData->GetCycleSec());
    SetBoxCheck(this, kShowHeader, m_pData->GetShowHeader());
    SetBoxCheck(this, kShowUpDown, m_pData->GetShowUpDownSymbol());
    SetBoxCheck(this, kChartRotate, m_pData->GetChartRotate());
    SetPeriod(this, kChartPeriod, kChartSpin, m_pData->GetChartCycleTime());
    for (int i = 0; i < 8; ++i)
        SetBoxCheck(this, kFieldBoxes[i], m_pData->GetShowField(i));
    // Enabling comes last because it reads the rotation boxes filled above.
    EnableTableGroup(m_pData->GetShowTable() != 0);
    // This also writes back to the copy: a stored layout of 0 has ticked the vertical button, so
    // with the chart shown the copy's layout becomes 1.
    OnShowChart();
}

void CSectorGeneralPage::OnShowTable()
{
    m_pData->SetShowTable(GetBoxCheck(this, kShowTable));
    EnableTableGroup(GetBoxCheck(this, kShowTable));
}

void CSectorGeneralPage::OnShowChart()
{
    const BOOL bShow = GetBoxCheck(this, kShowChart);
    EnableChartGroup(bShow);
    m_pData->SetShowChart(bShow);
    // With the chart switched off the stored layout is left alone, so it returns when the chart is
    // shown again.
    if (bShow)
        m_pData->SetLayout(GetBoxCheck(this, kVertical) ? 1 : 2);
}

void CSectorGeneralPage::OnTableRotation()
{
    m_pData->SetCycleMode(GetBoxCheck(this, kTableRotate));
    EnableControl(this, kTablePeriod, GetBoxCheck(this, kTableRotate));
    EnableControl(this, kTableSpin, GetBoxCheck(this, kTableRotate));
}

void CSectorGeneralPage::OnChartRotation()
{
    m_pData->SetChartRotate(GetBoxCheck(this, kChartRotate));
    EnableControl(this, kChartPeriod, GetBoxCheck(this, kChartRotate));
    EnableControl(this, kChartSpin, GetBoxCheck(this, kChartRotate));
}

void CSectorGeneralPage::OnGroupChange()
{
    CString strKey;
    // Without a chosen key the copy keeps its previous group.
    if (GetChosenKey(this, kGroups, m_groupKeys, strKey))
        m_pData->SetGroupID(strKey);
}

void CSectorGeneralPage::OnButton(UINT nID)
{
    switch (nID)
    {
    case kMeasure1:
    case kMeasure2:
    case kMeasure3:
        // The buttons are read afresh instead of trusting nID; with neither the second nor the
        // third ticked the measure falls back to 1.
        m_pData->SetType(GetBoxCheck(this, kMeasure3) ? 3 : GetBoxCheck(this, kMeasure2) ? 2 : 1);
        break;
    case kVertical:
    case kHorizontal:
        m_pData->SetLayout(GetBoxCheck(this, kHorizontal) ? 2 : 1);
        break;
    case kShowTab:
        m_pData->SetShowTab(GetBoxCheck(this, kShowTab));
        break;
    case kShowTitle:
        m_pData->SetShowTitle(GetBoxCheck(this, kShowTitle));
        break;
    case kShowHeader:
        m_pData->SetShowHeader(GetBoxCheck(this, kShowHeader));
        break;
    case kShowUpDown:
        m_pData->SetShowUpDownSymbol(GetBoxCheck(this, kShowUpDown));
        break;
    case kShowTable:
        OnShowTable();
        break;
    case kShowChart:
        OnShowChart();
        break;
    case kTableRotate:
        OnTableRotation();
        break;
    case kChartRotate:
        OnChartRotation();
        break;
    default:
        break;
    }
}

BOOL CSectorGeneralPage::ValidatePage()
{
    // A page that has no window holds no edits, so there is nothing to refuse.
    if (!GetSafeHwnd())
        return TRUE;
    // a refused display form or period stores nothing; a missing field keeps what was read
    SetStoreRefusedValues(FALSE);
    if (!GetBoxCheck(this, kShowTable) && !GetBoxCheck(this, kShowChart))
    {
        ShowMessageId(this, kNoDisplay);
        return FALSE;
    }
    // A period is checked only while its rotation is on. With table rotation ticked, 2 and 181 are
    // refused while 3 and 180 pass; with it off, whatever stands in the disabled box does not
    // block the page.
    if ((GetBoxCheck(this, kTableRotate) && !CheckNumberBox(this, kTablePeriod, kMinPeriod, kMaxPeriod)) ||
        (GetBoxCheck(this, kChartRotate) && !CheckNumberBox(this, kChartPeriod, kMinPeriod, kMaxPeriod)))
        return FALSE;
    SetStoreRefusedValues(TRUE);
    BOOL bField = FALSE;
    for (int nID : kFieldBoxes)
        bField = bField || GetBoxCheck(this, nID);
    if (!bField)
    {
        ShowMessageId(this, kNoField);
        return FALSE;
    }
    return TRUE;
}

// Measure, layout and group are not stored here, because their handlers have already written them
// to the copy. A new control needs either such a handler or a line here.
void CSectorGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetShowTable(GetBoxCheck(this, kShowTable));
    m_pData->SetShowChart(GetBoxCheck(this, kShowChart));
    m_pData->SetShowTab(GetBoxCheck(this, kShowTab));
    m_pData->SetCycleMode(GetBoxCheck(this, kTableRotate));
    m_pData->SetChartRotate(GetBoxCheck(this, kChartRotate));
    m_pData->SetShowHeader(GetBoxCheck(this, kShowHeader));
    m_pData->SetShowUpDownSymbol(GetBoxCheck(this, kShowUpDown));
    m_pData->SetShowTitle(GetBoxCheck(this, kShowTitle));
    const int nTablePeriod = ReadNumberBox(this, kTablePeriod, kMinPeriod, kMaxPeriod);
    const int nChartPeriod = ReadNumberBox(this, kChartPeriod, kMinPeriod, kMaxPeriod);
    // With rotation off, or a number that reads as 0 or less, the copy keeps its earlier period.
    if (GetBoxCheck(this, kTableRotate) && nTablePeriod > 0)
        m_pData->SetCycleSec(nTablePeriod);
    if (GetBoxCheck(this, kChartRotate) && nChartPeriod > 0)
        m_pData->SetChartCycleTime(nChartPeriod);
    for (int i = 0; i < 8; ++i)
        m_pData->SetShowField(i, GetBoxCheck(this, kFieldBoxes[i]));
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
}

void CSectorGeneralPage::OnFontSizeChange()
{
    m_pData->SetFontSize(GetComboFontSize((CComboBox*)GetDlgItem(kFontSize)));
}

// m_data belongs to the base class, which is constructed before the members, so its address is
// valid when m_general receives it. The page keeps that pointer and edits the sheet's own copy
// through it.
CSectorModeSheet::CSectorModeSheet(CWnd* pParent)
    : CModeSheetOf("FA7BF1CA-48C2-4475-9638-0D18DA89F87A", pParent, 9), m_general(&m_data)
{
    AddPage(&m_general);
}
