/*
 * Collects the bid/ask settings over four wizard steps: the market symbol, the chart and table
 * options, the statistics to rotate through, and the fonts. The first three pages copy values from
 * the mode data in LoadFrom, show them in LoadFromSettings, and write them back in SaveTo, which
 * StoreToSettings calls with the page's own mode data. The market page keeps a member list beside
 * its combo box, matched by index. The display page keeps a running count of ticked columns, which
 * its validation relies on.
 */
#include "BidAskPages.h"

#include "AppMessages.h"
#include "BidAskPageLists.h"
#include "SheetPageControls.h"

namespace {

const int kMarketGroups = 4;
const int kMinSeconds = 3, kMaxSeconds = 180;
const UINT kNoDisplay = 43504, kNoColumn = 43524;

// Gives NULL for a null pointer or for mode data of another kind; the pages then load or save
// nothing.
CBidAskModeData* BidAskData(CModeData* pData)
{
    return dynamic_cast<CBidAskModeData*>(pData);
}

} // namespace

// ---- 268: the market.

CBidAskExchangePage::CBidAskExchangePage()
    : CWizardStepPage(IDD_WIZ_BIDASK_MARKET, 7, 1, FALSE, TRUE), m_strSymbol("TSE.TW")
{
}

void CBidAskExchangePage::LoadFrom(CModeData* pData)
{
    if (CBidAskModeData* pBidAsk = BidAskData(pData))
        m_strSymbol = pBidAsk->GetID();
}

void CBidAskExchangePage::LoadFromSettings()
{
    // m_members is indexed by combo box entry, so it is emptied and refilled together with the
    // list.
    m_members.clear();
    if (CComboBox* pMarkets = (CComboBox*)GetDlgItem(IDC_WIZ_BIDASK_MARKET))
    {
        pMarkets->ResetContent();
        // The callback gets its state through a void pointer, so the page, the list and the entry
        // to preselect travel in this struct. nNoted stays -1 until a sub-group matches.
        struct Walk
        {
            CBidAskExchangePage* pPage;
            CComboBox* pMarkets;
            int nNoted;
        } walk = {this, pMarkets, -1};
        // One entry per sub-group with members; the stored symbol among them (or all of them
        // joined, as older settings hold) preselects it.
        CModeData::FindNamedSubGroup(kMarketGroups, [](const CString& strName, const CString& strIDs, void* p) {
            Walk* w = static_cast<Walk*>(p);
            std::vector<CString> members;
            BOOL bHolds = strIDs == w->pPage->m_strSymbol;
            // For "A, B" the loop takes "A", then "B" after trimming; the third Tokenize call sets
            // nPos to -1, which ends it. Blank members are skipped.
            for (int nPos = 0; nPos >= 0;)
            {
                CString strMember = strIDs.Tokenize(",", nPos);
                if (nPos < 0 || strMember.Trim().IsEmpty())
                    continue;
                members.push_back(strMember);
                bHolds = bHolds || strMember == w->pPage->m_strSymbol;
            }
            // A sub-group without members gets no entry, so the front() call in OnCommand has a
            // member to return. Every path returns FALSE so that the walk goes on to the next
            // sub-group.
            if (members.empty())
                return FALSE;
            // The size before the push is the index the new entry will get: with two entries
            // stored, the third is noted as 2. This needs a combo box that keeps insertion order.
            // If several sub-groups match, the last one wins.
            if (bHolds)
                w->nNoted = (int)w->pPage->m_members.size();
            w->pMarkets->AddString(strName);
            w->pPage->m_members.push_back(members);
            return FALSE;
        }, &walk);
        // SetCurSel sends no CBN_SELCHANGE, so a stored symbol found in no entry stays in
        // m_strSymbol although the first entry is shown, until the user picks one.
        pMarkets->SetCurSel(walk.nNoted >= 0 ? walk.nNoted : (pMarkets->GetCount() > 0 ? 0 : -1));
    }
    BuildStepTab();
}

BOOL CBidAskExchangePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != IDC_WIZ_BIDASK_MARKET || HIWORD(wParam) != CBN_SELCHANGE)
        return CWizardStepPage::OnCommand(wParam, lParam);
    // The entry's own sub-group gives its first member.
    const int nEntry = (int)SendDlgItemMessage(IDC_WIZ_BIDASK_MARKET, CB_GETCURSEL);
    // CB_ERR is -1 and fails the range test, so the symbol then stays as it was.
    if (nEntry >= 0 && nEntry < (int)m_members.size())
        m_strSymbol = m_members[nEntry].front();
    return TRUE;
}

void CBidAskExchangePage::SaveTo(CModeData* pData)
{
    if (CBidAskModeData* pBidAsk = BidAskData(pData))
        pBidAsk->SetID(m_strSymbol);
}

void CBidAskExchangePage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 269: chart, table and frequency.

CBidAskDisplayPage::CBidAskDisplayPage()
    : CWizardStepPage(IDD_WIZ_BIDASK_DISPLAY, 7, 2, FALSE, FALSE), m_nChart(1), m_nTable(1), m_nType(5), m_nTabs(1),
      m_nLineWidth(2), m_nDataMode(1), m_nFreq(5), m_nColumnsOn(BIDASK_WIZARD_COLUMNS),
      m_cycle(IDC_WIZ_BIDASK_ROTATE, IDC_WIZ_BIDASK_SECONDS, kMinSeconds, kMaxSeconds)
{
    // All columns start on, in step with m_nColumnsOn, which the initialiser list sets to the full
    // number.
    for (int& nOn : m_columns)
        nOn = 1;
    m_cycle.m_nSeconds = 5;
    SetSeparators({IDC_WIZ_BIDASK_LINE});
}

void CBidAskDisplayPage::LoadFrom(CModeData* pData)
{
    CBidAskModeData* pBidAsk = BidAskData(pData);
    if (pBidAsk == NULL)
        return;
    m_nChart = pBidAsk->GetShowChart();
    m_nTable = pBidAsk->GetShowTable();
    m_nType = pBidAsk->GetType();
    m_nTabs = pBidAsk->GetShowTab();
    m_cycle.m_nOn = pBidAsk->GetRotate();
    m_cycle.m_nSeconds = pBidAsk->GetCycleTime();
    m_nColumnsOn = 0;
    for (int i = 0; i < BIDASK_WIZARD_COLUMNS; ++i)
    {
        // The count is rebuilt from zero with the flags, and a flag of any non-zero value counts
        // as one column.
        m_columns[i] = pBidAsk->GetShowCol(i);
        m_nColumnsOn += m_columns[i] != 0;
    }
    m_nFreq = pBidAsk->GetFreq();
    m_nLineWidth = pBidAsk->GetLineWidth();
    m_nDataMode = pBidAsk->GetDataMode();
}

void CBidAskDisplayPage::SetUpPage()
{
    // The combo box has to be attached before LoadLineWidthList works on it in LoadFromSettings.
    m_lineWidth.SubclassDlgItem(IDC_WIZ_BIDASK_LINEWIDTH, this);
}

void CBidAskDisplayPage::EnableByChartAndTable()
{
    for (int nID : {IDC_WIZ_BIDASK_STATISTIC, IDC_WIZ_BIDASK_TABS, IDC_WIZ_BIDASK_ROTATE, IDC_WIZ_BIDASK_LINEWIDTH})
        EnableControl(this, nID, m_nChart);
    // The seconds need both the chart and the rotation, so switching the chart off disables them
    // even while the rotation box stays ticked.
    EnableControl(this, IDC_WIZ_BIDASK_SECONDS, m_nChart && m_cycle.m_nOn);
    for (int nID : {IDC_WIZ_BIDASK_PERIOD, IDC_WIZ_BIDASK_ACCUMULATED})
        EnableControl(this, nID, m_nTable);
    for (int i = 0; i < BIDASK_WIZARD_COLUMNS; ++i)
        EnableControl(this, IDC_WIZ_BIDASK_FIRSTCOLUMN + i, m_nTable);
}

void CBidAskDisplayPage::LoadFromSettings()
{
    SetBoxCheck(this, IDC_WIZ_BIDASK_CHART, m_nChart);
    SetBoxCheck(this, IDC_WIZ_BIDASK_TABLE, m_nTable);
    // Mode 0 is shown as accumulated and any other value as period.
    SetBoxCheck(this, IDC_WIZ_BIDASK_PERIOD, m_nDataMode != 0);
    SetBoxCheck(this, IDC_WIZ_BIDASK_ACCUMULATED, m_nDataMode == 0);
    if (CComboBox* pStatistic = (CComboBox*)GetDlgItem(IDC_WIZ_BIDASK_STATISTIC))
    {
        FillBidAskStatisticList(*pStatistic);
        // Types count from 1 and list rows from 0, so type 5 selects row 4. A type out of range
        // selects nothing and is kept in m_nType until the user chooses.
        pStatistic->SetCurSel(m_nType >= 1 && m_nType <= BIDASK_STATISTIC_COUNT ? m_nType - 1 : -1);
    }
    SetBoxCheck(this, IDC_WIZ_BIDASK_TABS, m_nTabs);
    SetBoxCheck(this, IDC_WIZ_BIDASK_FREQ1, m_nFreq == 1);
    SetBoxCheck(this, IDC_WIZ_BIDASK_FREQ5, m_nFreq != 1);
    m_cycle.Fill(this);
    LoadLineWidthList(m_lineWidth, m_nLineWidth);
    for (int i = 0; i < BIDASK_WIZARD_COLUMNS; ++i)
        SetBoxCheck(this, IDC_WIZ_BIDASK_FIRSTCOLUMN + i, m_columns[i]);
    EnableByChartAndTable();
    BuildStepTab();
}

BOOL CBidAskDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nCode == CBN_SELCHANGE && (nID == IDC_WIZ_BIDASK_STATISTIC || nID == IDC_WIZ_BIDASK_LINEWIDTH))
    {
        const int nSel = (int)SendDlgItemMessage(nID, CB_GETCURSEL);
        // Row 0 stands for value 1, for the statistic as well as the width; without a selection
        // the old value stays.
        if (nSel >= 0)
            (nID == IDC_WIZ_BIDASK_STATISTIC ? m_nType : m_nLineWidth) = nSel + 1;
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CWizardStepPage::OnCommand(wParam, lParam);
    // The cycle box gets the click first; the branches below see only what it does not handle.
    if (m_cycle.OnCommand(this, wParam))
        return TRUE;
    if (nID >= IDC_WIZ_BIDASK_FIRSTCOLUMN && nID < IDC_WIZ_BIDASK_FIRSTCOLUMN + BIDASK_WIZARD_COLUMNS)
    {
        int& nOn = m_columns[nID - IDC_WIZ_BIDASK_FIRSTCOLUMN];
        nOn = GetBoxCheck(this, nID);
        // The count moves by one per click, which relies on the click having flipped the box:
        // clearing one of 12 ticked columns gives 11.
        m_nColumnsOn += nOn ? 1 : -1;
    }
    else if (nID == IDC_WIZ_BIDASK_CHART || nID == IDC_WIZ_BIDASK_TABLE)
    {
        (nID == IDC_WIZ_BIDASK_CHART ? m_nChart : m_nTable) = GetBoxCheck(this, nID);
        EnableByChartAndTable();
    }
    else if (nID == IDC_WIZ_BIDASK_TABS)
        m_nTabs = GetBoxCheck(this, nID);
    // A radio that was already shown checked (also when it takes the focus) keeps a value the
    // radios show only roughly.
    else if (nID == IDC_WIZ_BIDASK_PERIOD || nID == IDC_WIZ_BIDASK_ACCUMULATED)
    {
        const int nShown = GetBoxCheck(this, IDC_WIZ_BIDASK_PERIOD) ? 1 : GetBoxCheck(this, IDC_WIZ_BIDASK_ACCUMULATED) ? 0 : 1;
        if (nShown != (m_nDataMode != 0 ? 1 : 0))
            m_nDataMode = nShown;
    }
    else if (nID == IDC_WIZ_BIDASK_FREQ5 || nID == IDC_WIZ_BIDASK_FREQ1)
    {
        const int nShown = GetBoxCheck(this, IDC_WIZ_BIDASK_FREQ1) ? 1 : 5;
        // With 10 stored, the 5 radio is shown checked. Clicking it compares 5 with 5 and keeps
        // 10, while clicking the 1 radio stores 1.
        if (nShown != (m_nFreq == 1 ? 1 : 5))
            m_nFreq = nShown;
    }
    else
        return CWizardStepPage::OnCommand(wParam, lParam);
    return TRUE;
}

void CBidAskDisplayPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardStepPage::DoDataExchange(pDX);
    // Fail() throws, so the cycle box exchange below is not reached and UpdateData returns FALSE
    // to ValidatePage.
    if (pDX->m_bSaveAndValidate && !GetBoxCheck(this, IDC_WIZ_BIDASK_CHART) && !GetBoxCheck(this, IDC_WIZ_BIDASK_TABLE))
    {
        ShowMessageId(this, kNoDisplay);
        pDX->Fail();
    }
    m_cycle.Exchange(pDX);
}

BOOL CBidAskDisplayPage::ValidatePage()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // Columns matter only while the table is shown; a page with the chart alone passes with none
    // ticked.
    if (m_nTable && m_nColumnsOn <= 0)
    {
        ShowMessageId(this, kNoColumn);
        return FALSE;
    }
    return TRUE;
}

void CBidAskDisplayPage::SaveTo(CModeData* pData)
{
    CBidAskModeData* pBidAsk = BidAskData(pData);
    if (pBidAsk == NULL)
        return;
    pBidAsk->SetShowChart(m_nChart);
    pBidAsk->SetShowTable(m_nTable);
    pBidAsk->SetType(m_nType);
    pBidAsk->SetShowTab(m_nTabs);
    pBidAsk->SetRotate(m_cycle.m_nOn);
    int nSeconds = 0;
    // If the seconds cannot be read, the mode data keeps its earlier cycle time and the local 0 is
    // not stored.
    if (m_cycle.ReadSeconds(this, nSeconds))
        pBidAsk->SetCycleTime(nSeconds);
    // The thirteenth flag is not on this page.
    for (int i = 0; i < BIDASK_WIZARD_COLUMNS; ++i)
        pBidAsk->SetShowCol(i, m_columns[i]);
    pBidAsk->SetFreq(m_nFreq);
    pBidAsk->SetLineWidth(m_nLineWidth);
    pBidAsk->SetDataMode(m_nDataMode);
}

void CBidAskDisplayPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 270: the charts rotated through.

CBidAskRotationPage::CBidAskRotationPage()
    : CWizardChosenPage(IDD_WIZ_BIDASK_ROTATION, 7, 3, FALSE, FALSE, FillBidAskAvailableStatistics)
{
}

void CBidAskRotationPage::LoadFrom(CModeData* pData)
{
    if (CBidAskModeData* pBidAsk = BidAskData(pData))
    {
        // Both arrays are copied together: m_ticks says which of the charts in m_items are
        // selected.
        m_items.Copy(pBidAsk->GetChartIDs());
        m_ticks.Copy(pBidAsk->GetSelectChartIDs());
    }
}

void CBidAskRotationPage::LoadFromSettings()
{
    LoadLists(GetBidAskStatisticName);
    BuildStepTab();
}

void CBidAskRotationPage::SaveTo(CModeData* pData)
{
    CBidAskModeData* pBidAsk = BidAskData(pData);
    if (pBidAsk == NULL)
        return;
    // The lists are read back first, so that the arrays written below hold the user's latest order
    // and ticks.
    ReadLists();
    pBidAsk->SetSelectChartIDs(m_ticks);
    pBidAsk->SetChartIDs(m_items);
}

void CBidAskRotationPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 271: fonts and title.

CBidAskFontPage::CBidAskFontPage() : CWizardCheckedLastPage(IDD_WIZ_BIDASK_FONTS, 7, 4, TRUE, 1243, 1244, 1245)
{
}
