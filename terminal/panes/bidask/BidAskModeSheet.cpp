/*
 * Shows a bid/ask pane's settings on two pages that work on one shared CBidAskModeData held by the
 * sheet. Loading copies that data into the controls. Some controls write back as soon as the user
 * changes them and the rest are read when the page is stored, so a change to a field has to look
 * at both paths. A page whose window does not exist neither loads nor stores, which leaves its
 * part of the data as it was. In the data the statistic type counts from 1, while combo rows and
 * statistic IDs count from 0.
 */
#include "BidAskModeSheet.h"

#include "AppMessages.h"
#include "BidAskPageLists.h"
#include "PaneFontLists.h"
#include "QuoteDataMgr.h"
#include "SheetPageControls.h"
#include "Utility.h"
#include "ovSymbol.h"

#include <commctrl.h>

namespace
{
// Controls of page 311.
enum
{
    kShowTab = 1181,
    kShowChart = 1182,
    kShowTable = 1183,
    kShowTitle = 1184,
    kRotate = 1185,
    kFreq5 = 1162,
    kFreq1 = 1163,
    kPerMinute = 1164,
    kCumulative = 1165,
    kCycleTime = 1121,
    kCycleSpin = 1221,
    kExchanges = 1241,
    kType = 1242,
    kFontSize = 1243,
    kLineWidth = 1244,
    kTextFace = 1245,
    kDigitFace = 1246,
    // The twelve column boxes take the consecutive IDs 1186 to 1197, so column i is kFirstColumn +
    // i. A new control must stay out of that run.
    kFirstColumn = 1186,
    kColumnCount = 12
};
// Must match the group type that CBidAskPaneWnd::IsIndexGroupSymbol searches.
const int kGroupType = 4;
const int kMinPeriod = 3, kMaxPeriod = 180;
const UINT kNoDisplay = 43504, kNoColumn = 43524;

// Controls of page 312.
enum
{
    kAvailable = 1201,
    kChosen = 1202,
    kAdd = 1101,
    kRemove = 1102,
    kUp = 1103,
    kDown = 1104
};

} // namespace

BEGIN_MESSAGE_MAP(CBidAskGeneralPage, CModePropertyPage)
    ON_CBN_SELCHANGE(kExchanges, OnExchange)
    ON_CBN_SELCHANGE(kType, OnStatistic)
    ON_CBN_SELCHANGE(kFontSize, OnFontSize)
    ON_CONTROL_RANGE(BN_CLICKED, kFreq5, kFirstColumn + kColumnCount - 1, OnButton)
END_MESSAGE_MAP()

CBidAskGeneralPage::CBidAskGeneralPage(CBidAskModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
    SetSeparators({1141, 1142, 1143});
    // OK stores this page even when ValidatePage refuses it, so StoreToSettings has to cope with a
    // bad rotation period by itself.
    SetStoreRefusedValues(TRUE);
}

BOOL CBidAskGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The rows must exist before LoadFromSettings runs, because a row cannot be selected in an
    // empty combo box.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kType))
        FillBidAskStatisticList(*pCombo);
    // Attached before LoadFromSettings, which fills the list through m_lineWidth.
    m_lineWidth.SubclassDlgItem(kLineWidth, this);
    LoadFromSettings();
    return TRUE;
}

void CBidAskGeneralPage::FillExchanges()
{
    // Keys and combo rows are rebuilt together, so row n of the combo box belongs to
    // m_exchangeKeys[n]. This holds as long as the combo box does not sort its rows.
    m_exchangeKeys.RemoveAll();
    CComboBox* pCombo = (CComboBox*)GetDlgItem(kExchanges);
    if (pCombo == NULL)
        return;
    pCombo->ResetContent();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    int nSel = 0;
    const int nGroups = pLists != NULL ? pLists->GetGroupCount(kGroupType, NULL) : 0;
    for (int g = 0; g < nGroups; ++g)
    {
        void* hGroup = pLists->GetGroupHandle(kGroupType, NULL, g);
        const int nSubs = pLists->GetGroupCount(kGroupType, hGroup);
        for (int k = 0; k < nSubs; ++k)
        {
            CString strName, strIDs;
            void* hSub = pLists->GetGroupHandle(kGroupType, hGroup, k);
            // A sub-group without a name or without symbols gets neither a row nor a key, so the
            // two lists stay in step.
            if (!pLists->GetGroupInfo(kGroupType, hGroup, k, strName) || !pLists->GetGroupListIDs(hSub, strIDs) ||
                strIDs.IsEmpty())
                continue;
            // The count before AddString is the row this entry will get: with three rows present,
            // the match is row 3. Without a match row 0 is shown, but SetCurSel sends no
            // CBN_SELCHANGE, so the stored ID stays.
            if (strIDs == m_pData->GetID())
                nSel = pCombo->GetCount();
            pCombo->AddString(strName);
            m_exchangeKeys.Add(strIDs);
        }
    }
    pCombo->SetCurSel(pCombo->GetCount() > 0 ? nSel : -1);
}

void CBidAskGeneralPage::EnableByChartAndTable()
{
    const BOOL bChart = GetBoxCheck(this, kShowChart), bTable = GetBoxCheck(this, kShowTable);
    for (int nID : {kType, kShowTab, kLineWidth, kRotate})
        EnableControl(this, nID, bChart);
    // The period needs both chart and rotation; with the chart off it is greyed even if the rotate
    // box is still ticked.
    EnableControl(this, kCycleTime, bChart && GetBoxCheck(this, kRotate));
    EnableControl(this, kCycleSpin, bChart && GetBoxCheck(this, kRotate));
    EnableControl(this, kPerMinute, bTable);
    EnableControl(this, kCumulative, bTable);
    for (int i = 0; i < kColumnCount; ++i)
        EnableControl(this, kFirstColumn + i, bTable);
}

void CBidAskGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    FillExchanges();
    CheckDlgButton(kShowChart, m_pData->GetShowChart() ? BST_CHECKED : BST_UNCHECKED);
    // Types 1 to 10 select rows 0 to 9, so type 5 selects row 4; another value clears the
    // selection.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kType))
        pCombo->SetCurSel(m_pData->GetType() >= 1 && m_pData->GetType() <= 10 ? m_pData->GetType() - 1 : -1);
    CheckDlgButton(kShowTab, m_pData->GetShowTab() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowTable, m_pData->GetShowTable() ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(kFreq5, kFreq1, m_pData->GetFreq() == 1 ? kFreq1 : kFreq5);
    CheckDlgButton(kShowTitle, m_pData->GetShowTitle() ? BST_CHECKED : BST_UNCHECKED);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    CheckDlgButton(kRotate, m_pData->GetRotate() ? BST_CHECKED : BST_UNCHECKED);
    LoadSpinPeriod(this, kCycleTime, m_period, kMinPeriod, kMaxPeriod, m_pData->GetCycleTime());
    LoadLineWidthList(m_lineWidth, m_pData->GetLineWidth());
    for (int i = 0; i < kColumnCount; ++i)
        CheckDlgButton(kFirstColumn + i, m_pData->GetShowCol(i) ? BST_CHECKED : BST_UNCHECKED);
    // A nonzero data mode ticks the per-minute box and zero ticks the cumulative one, so loading
    // ticks exactly one of the two.
    CheckDlgButton(kPerMinute, m_pData->GetDataMode() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kCumulative, m_pData->GetDataMode() == 0 ? BST_CHECKED : BST_UNCHECKED);
    EnableByChartAndTable();
}

void CBidAskGeneralPage::OnExchange()
{
    // StoreToSettings does not write the ID, so it changes only when the user picks a row here.
    CString strKey;
    if (GetChosenKey(this, kExchanges, m_exchangeKeys, strKey))
        m_pData->SetID(strKey);
}

void CBidAskGeneralPage::OnStatistic()
{
    // A selection of -1 means no row is chosen and keeps the old type.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kType))
        if (pCombo->GetCurSel() >= 0)
            m_pData->SetType(pCombo->GetCurSel() + 1);
}

void CBidAskGeneralPage::OnFontSize()
{
    TakeChosenFontSize(this, kFontSize, *m_pData);
}

void CBidAskGeneralPage::OnButton(UINT nID)
{
    // The mapped range 1162 to 1197 also takes in the column, per-minute and cumulative boxes.
    // They fall to the default case and are read in StoreToSettings.
    switch (nID)
    {
    case kShowChart:
    case kShowTable:
        m_pData->SetShowChart(GetBoxCheck(this, kShowChart));
        m_pData->SetShowTable(GetBoxCheck(this, kShowTable));
        EnableByChartAndTable();
        break;
    case kShowTab:
        m_pData->SetShowTab(GetBoxCheck(this, kShowTab));
        break;
    case kShowTitle:
        m_pData->SetShowTitle(GetBoxCheck(this, kShowTitle));
        break;
    case kRotate:
        m_pData->SetRotate(GetBoxCheck(this, kRotate));
        // The rotate box is enabled only while the chart is on, so its own state is enough here.
        EnableControl(this, kCycleTime, GetBoxCheck(this, kRotate));
        EnableControl(this, kCycleSpin, GetBoxCheck(this, kRotate));
        break;
    case kFreq5:
    case kFreq1:
        m_pData->SetFreq(GetBoxCheck(this, kFreq1) ? 1 : 5);
        break;
    default:
        break;
    }
}

BOOL CBidAskGeneralPage::ValidatePage()
{
    if (!GetSafeHwnd())
        return TRUE;
    if (!GetBoxCheck(this, kShowChart) && !GetBoxCheck(this, kShowTable))
    {
        ShowMessageId(this, kNoDisplay);
        return FALSE;
    }
    BOOL bColumn = FALSE;
    for (int i = 0; i < kColumnCount; ++i)
        bColumn = bColumn || GetBoxCheck(this, kFirstColumn + i);
    if (!bColumn)
    {
        ShowMessageId(this, kNoColumn);
        return FALSE;
    }
    // The period is checked only while rotating, so an odd value left in the box does not hold up
    // a pane that does not rotate.
    return !GetBoxCheck(this, kRotate) || CheckSpinPeriod(this, kCycleTime, m_period, kMinPeriod, kMaxPeriod);
}

void CBidAskGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetShowChart(GetBoxCheck(this, kShowChart));
    m_pData->SetShowTable(GetBoxCheck(this, kShowTable));
    m_pData->SetShowTab(GetBoxCheck(this, kShowTab));
    m_pData->SetRotate(GetBoxCheck(this, kRotate));
    m_pData->SetShowTitle(GetBoxCheck(this, kShowTitle));
    m_pData->SetFreq(GetBoxCheck(this, kFreq1) ? 1 : 5);
    // A result of zero or less keeps the old cycle time, as does a cleared rotate box.
    const int nPeriod = ReadSpinPeriod(m_period, kMinPeriod, kMaxPeriod);
    if (GetBoxCheck(this, kRotate) && nPeriod > 0)
        m_pData->SetCycleTime(nPeriod);
    // Row n stands for width n + 1, so the first row stores 1.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kLineWidth))
        if (pCombo->GetCurSel() >= 0)
            m_pData->SetLineWidth(pCombo->GetCurSel() + 1);
    for (int i = 0; i < kColumnCount; ++i)
        m_pData->SetShowCol(i, GetBoxCheck(this, kFirstColumn + i));
    m_pData->SetDataMode(GetBoxCheck(this, kPerMinute) ? 1 : 0);
    SavePaneFaceLists(this, kTextFace, kDigitFace, *m_pData);
}

// The advanced page.

BEGIN_MESSAGE_MAP(CBidAskAdvancedPage, CModePropertyPage)
END_MESSAGE_MAP()

CBidAskAdvancedPage::CBidAskAdvancedPage(CBidAskModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_hToolTip(NULL),
      m_lists(this, m_available, m_chosen, kAdd, kRemove, m_up, m_down,
              [this] { FillBidAskAvailableStatistics(m_available, m_chosen); })
{
}

BOOL CBidAskAdvancedPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The controls must be attached before LoadFromSettings, since m_lists was built over these
    // same members and fills them.
    m_available.SubclassDlgItem(kAvailable, this);
    m_chosen.SubclassDlgItem(kChosen, this);
    m_up.SubclassDlgItem(kUp, this);
    m_down.SubclassDlgItem(kDown, this);
    m_hToolTip = SetUpMoveButtons(this, m_up, m_down);
    LoadFromSettings();
    return TRUE;
}

void CBidAskAdvancedPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    // Only known statistics, each once.
    CUIntArray ids;
    const CUIntArray& chart = m_pData->GetChartIDs();
    for (INT_PTR i = 0; i < chart.GetSize(); ++i)
    {
        // The flag starts TRUE for an ID out of range, so one test drops unknown and repeated IDs
        // alike: 3, 3, 0 becomes 3, 0, and the first place of each is kept.
        BOOL bSeen = chart[i] >= (UINT)BIDASK_STATISTIC_COUNT;
        for (INT_PTR k = 0; k < ids.GetSize() && !bSeen; ++k)
            bSeen = ids[k] == chart[i];
        if (!bSeen)
            ids.Add(chart[i]);
    }
    m_lists.Load(ids, m_pData->GetSelectChartIDs(), GetBidAskStatisticName);
}

void CBidAskAdvancedPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    CUIntArray ids, ticks;
    m_lists.Store(ids, ticks);
    m_pData->SetChartIDs(ids);
    m_pData->SetSelectChartIDs(ticks);
}

BOOL CBidAskAdvancedPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command that m_lists takes ends here; the base class sees the others.
    return m_lists.OnCommand(wParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

// The sheet.

CBidAskModeSheet::CBidAskModeSheet(CWnd* pParent)
    : CModeSheetOf("C7ACBC65-0FE9-4031-889D-62EA06D65AC0", pParent, 7), m_general(&m_data),
      m_advanced(&m_data)
{
    // Both pages point to m_data, which is a base class member and so outlives them.
    AddPage(&m_general);
    AddPage(&m_advanced);
    // The keys are given in the order in which the pages were added.
    SetPageKeys({"(&J)", "(&T)"});
}
