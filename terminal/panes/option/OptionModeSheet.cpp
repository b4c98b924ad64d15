/*
 * Edits the option chain pane's settings on two pages that share the sheet's one COptionModeData.
 * Series, arrangement and rotation switch go into that object as soon as they are clicked, while
 * the rotation period, the font faces and the field list are read from the controls when the page
 * is stored. A page without a window passes validation and neither loads nor stores, so its
 * settings stay as they were.
 */
#include "OptionModeSheet.h"

#include "AppGlobals.h"
#include "ChosenListPair.h"
#include "PaneFontLists.h"
#include "QuoteDataMgr.h"
#include "SheetPageControls.h"
#include "ovCommon.h"
#include "ovTitle.h"

namespace
{
// Controls of page 309.
enum
{
    kSeries = 1241,
    kFontSize = 1242,
    kTextFace = 1243,
    kDigitFace = 1244,
    kByMonth = 1161,
    kByStrike = 1162,
    kSeparator = 1141,
    kCycle = 1185,
    kCycleSec = 1121,
    kCycleSpin = 1221
};
// Controls of page 310.
enum
{
    kUp = COptionFieldLists::kUp,
    kDown = COptionFieldLists::kDown
};
const int kMinPeriod = 3, kMaxPeriod = 180;
const UINT kNoField = 43524;

// TRUE when the comma list holds the ID (case-insensitive).
BOOL ListHolds(const CString& strIDs, const CString& strID)
{
    int nPos = 0;
    // Tokenize sets nPos to -1 once no token is left, which ends the loop and keeps that last
    // empty result from being compared. Tokens are trimmed, so "A, b" holds "B".
    while (nPos >= 0)
    {
        CString tok = strIDs.Tokenize(",", nPos);
        if (nPos >= 0 && tok.Trim().CompareNoCase(strID) == 0)
            return TRUE;
    }
    return FALSE;
}
} // namespace

// ---- page 309 ----

BEGIN_MESSAGE_MAP(COptionGeneralPage, CModePropertyPage)
    ON_CBN_SELCHANGE(kSeries, OnSeriesChanged)
    ON_BN_CLICKED(kByMonth, OnArrangement)
    ON_BN_CLICKED(kByStrike, OnArrangement)
    ON_CBN_SELCHANGE(kFontSize, OnFontSizeChanged)
    ON_BN_CLICKED(kCycle, OnCycleClicked)
END_MESSAGE_MAP()

COptionGeneralPage::COptionGeneralPage(COptionModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
    SetSeparators({kSeparator});
    // the faces are stored when the period is refused too
    SetStoreRefusedValues(TRUE);
}

BOOL COptionGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    LoadFromSettings();
    return TRUE;
}

CString COptionGeneralPage::GetSeriesSymbols(int n) const
{
    return n >= 0 && n < (int)m_series.size() ? m_series[n] : CString();
}

void COptionGeneralPage::LoadSeries()
{
    CComboBox* pSeries = (CComboBox*)GetDlgItem(kSeries);
    if (pSeries == NULL)
        return;
    m_series.clear();
    pSeries->ResetContent();
    CString strActive;
    m_pData->GetActiveSymbol(strActive);
    // The callback captures nothing, so all it needs travels through the void pointer to this
    // struct, which lives on the stack for the length of the call.
    struct Walk
    {
        COptionGeneralPage* pPage;
        CComboBox* pSeries;
        CString strActive;
        int nSelect;
    } walk = {this, pSeries, strActive, -1};
    CModeData::FindNamedSubGroup(COptionModeData::GetSymbolKind(), [](const CString& strName, const CString& strIDs, void* p) {
        Walk* w = static_cast<Walk*>(p);
        CString strFirst = strIDs;
        // A group without symbols gets no entry in the box.
        if (strFirst.Trim().IsEmpty())
            return FALSE;
        const int n = w->pSeries->AddString(strName);
        if (n < 0)
            return FALSE;
        // AddString tells where the name landed, and the symbols go in at the same index.
        // Appending them instead would break the match between box and m_series if the box sorts.
        w->pPage->m_series.insert(w->pPage->m_series.begin() + n, strIDs);
        if (w->nSelect < 0 && !w->strActive.IsEmpty() && ListHolds(strIDs, w->strActive))
            w->nSelect = n;
        return FALSE;
    }, &walk);
    // When no series holds the active symbol, the box stays without a selection.
    if (walk.nSelect >= 0)
        pSeries->SetCurSel(walk.nSelect);
}

void COptionGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    LoadSeries();
    SetBoxCheck(this, kByMonth, m_pData->GetType() == 1);
    SetBoxCheck(this, kByStrike, m_pData->GetType() == 2);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    SetBoxCheck(this, kCycle, m_pData->GetCycleMode());
    LoadSpinPeriod(this, kCycleSec, m_cycle, kMinPeriod, kMaxPeriod, m_pData->GetCycleSec());
    // The period's edit field and its spin button are usable only while the rotation is on;
    // OnCycleClicked keeps to the same rule.
    for (int nID : {kCycleSec, kCycleSpin})
        EnableControl(this, nID, m_pData->GetCycleMode() != 0);
}

void COptionGeneralPage::OnSeriesChanged()
{
    CComboBox* pSeries = (CComboBox*)GetDlgItem(kSeries);
    // No selection gives index -1, for which GetSeriesSymbols returns an empty text.
    const CString strIDs = GetSeriesSymbols(pSeries != NULL ? pSeries->GetCurSel() : -1);
    int nPos = 0;
    CString strFirst = strIDs.Tokenize(",", nPos);
    // A series of several symbols: the one shown stays when it belongs to it.
    CString strActive;
    if (m_pData->GetActiveSymbol(strActive) && ListHolds(strIDs, strActive))
        return;
    // With the series "A, B", an active B is kept by the test above, while any symbol outside the
    // series is replaced by A.
    m_pData->SetActiveSymbol(strFirst.Trim(), TRUE, FALSE);
}

// The codes are those LoadFromSettings reads: 1 by month, 2 by strike. With neither button checked
// the type stays unchanged.
void COptionGeneralPage::OnArrangement()
{
    if (GetBoxCheck(this, kByStrike))
        m_pData->SetType(2);
    else if (GetBoxCheck(this, kByMonth))
        m_pData->SetType(1);
}

void COptionGeneralPage::OnFontSizeChanged()
{
    TakeChosenFontSize(this, kFontSize, *m_pData);
}

// The switch is stored at once because ValidatePage and StoreToSettings ask the settings, not the
// check box, whether the rotation is on.
void COptionGeneralPage::OnCycleClicked()
{
    const int nOn = GetBoxCheck(this, kCycle);
    m_pData->SetCycleMode(nOn);
    for (int nID : {kCycleSec, kCycleSpin})
        EnableControl(this, nID, nOn);
}

BOOL COptionGeneralPage::ValidatePage()
{
    // the period counts only while the rotation is on
    return !GetSafeHwnd() || !m_pData->GetCycleMode() || CheckSpinPeriod(this, kCycleSec, m_cycle, kMinPeriod, kMaxPeriod);
}

void COptionGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    // The seconds are stored only with the rotation on and a reading above 0; otherwise the
    // earlier period stays.
    const int nSeconds = ReadSpinPeriod(m_cycle, kMinPeriod, kMaxPeriod);
    if (m_pData->GetCycleMode() && nSeconds > 0)
        m_pData->SetCycleSec(nSeconds);
    SavePaneFaceLists(this, kTextFace, kDigitFace, *m_pData);
}

// ---- page 310 ----


COptionQuoteFieldPage::COptionQuoteFieldPage(COptionModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_lists(this)
{
}

// The lists are loaded last, because loading already enables and disables the up and down buttons
// set up before it.
BOOL COptionQuoteFieldPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    m_btnUp.SubclassDlgItem(kUp, this);
    m_btnDown.SubclassDlgItem(kDown, this);
    SetUpMoveButtons(this, m_btnUp, m_btnDown);
    LoadFromSettings();
    return TRUE;
}

void COptionQuoteFieldPage::LoadFromSettings()
{
    if (GetSafeHwnd())
        m_lists.Load(m_pData->GetTitleIDs());
}

// The lists see each command first, and one they handle does not reach the base class.
BOOL COptionQuoteFieldPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return m_lists.OnCommand(wParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

BOOL COptionQuoteFieldPage::ValidatePage()
{
    if (!GetSafeHwnd() || m_lists.HasField())
        return TRUE;
    ovShowMessage(GetSafeHwnd(), kNoField, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void COptionQuoteFieldPage::StoreToSettings()
{
    // Validation is repeated here so that an empty choice cannot overwrite the stored fields; the
    // old list and its widths then remain.
    if (!GetSafeHwnd() || !ValidatePage())
        return;
    CUIntArray ids;
    m_lists.Store(ids);
    m_pData->SetTitleIDList(ids);
    // the widths belonged to the old columns
    m_pData->SetColumnWidths(CUIntArray());
}

// ---- the sheet ----

BEGIN_MESSAGE_MAP(COptionModeSheet, CModePropertySheet)
END_MESSAGE_MAP()

COptionModeSheet::COptionModeSheet(CWnd* pParent)
    : CModeSheetOf("90509C04-73F6-4620-A16A-05F2FEE41C07", pParent, 6), m_general(&m_data), m_fields(&m_data)
{
    AddPage(&m_general);
    AddPage(&m_fields);
    SetPageKeys({"(&D)", "(&Q)"});
}

// Only the defaults passed in are changed here; the sheet's own working settings keep their widths
// and scroll position.
void COptionModeSheet::OnDefaultsStoring(CModeData& defaults)
{
    COptionModeData& option = static_cast<COptionModeData&>(defaults);
    option.GetColumnWidths().RemoveAll();
    option.SetFirstCol(0);
    CString strPos;
    // The position is written as item and row, so an active item X gives "X,0".
    strPos.Format("%s,%d", (LPCTSTR)option.GetActiveItem(), 0);
    option.SetScrollPosInfo(strPos);
}
