#include "OptionModeSheet.h"

#include <algorithm>

#include "AppGlobals.h"
#include "CheckListMove.h"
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
    kAvailable = 1201,
    kChosen = 1202,
    kAdd = 1101,
    kRemove = 1102,
    kUp = 1103,
    kDown = 1104
};
const int kMinPeriod = 3, kMaxPeriod = 180;
const UINT kNothingChosen = 43500;
const UINT kNoField = 43524;

const int kFields[] = {49, 50, 48, 78, 79, 51, 52, 101, 102, 8, 9, 7, 6, 77, 80, 37,
                       38, 39, 114, 151, 141, 147, 143, 137, 138, 139, 140, 144, 142, 148, 145, 146};

COVTitleMgr* TitleMgr()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    return pMgr != NULL ? pMgr->GetTitleMgr() : NULL;
}

// TRUE when the comma list holds the ID (case-insensitive).
BOOL ListHolds(const CString& strIDs, const CString& strID)
{
    int nPos = 0;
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
        if (strFirst.Trim().IsEmpty())
            return FALSE;
        const int n = w->pSeries->AddString(strName);
        if (n < 0)
            return FALSE;
        w->pPage->m_series.insert(w->pPage->m_series.begin() + n, strIDs);
        if (w->nSelect < 0 && !w->strActive.IsEmpty() && ListHolds(strIDs, w->strActive))
            w->nSelect = n;
        return FALSE;
    }, &walk);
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
    for (int nID : {kCycleSec, kCycleSpin})
        EnableControl(this, nID, m_pData->GetCycleMode() != 0);
}

void COptionGeneralPage::OnSeriesChanged()
{
    CComboBox* pSeries = (CComboBox*)GetDlgItem(kSeries);
    const CString strIDs = GetSeriesSymbols(pSeries != NULL ? pSeries->GetCurSel() : -1);
    int nPos = 0;
    CString strFirst = strIDs.Tokenize(",", nPos);
    // A series of several symbols: the one shown stays when it belongs to it.
    CString strActive;
    if (m_pData->GetActiveSymbol(strActive) && ListHolds(strIDs, strActive))
        return;
    m_pData->SetActiveSymbol(strFirst.Trim(), TRUE, FALSE);
}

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
    const int nSeconds = ReadSpinPeriod(m_cycle, kMinPeriod, kMaxPeriod);
    if (m_pData->GetCycleMode() && nSeconds > 0)
        m_pData->SetCycleSec(nSeconds);
    SavePaneFaceLists(this, kTextFace, kDigitFace, *m_pData);
}

// ---- page 310 ----

BEGIN_MESSAGE_MAP(COptionQuoteFieldPage, CModePropertyPage)
    ON_BN_CLICKED(kAdd, OnAdd)
    ON_LBN_DBLCLK(kAvailable, OnAdd)
    ON_BN_CLICKED(kRemove, OnRemove)
    ON_BN_CLICKED(kUp, OnUp)
    ON_BN_CLICKED(kDown, OnDown)
    ON_LBN_SELCHANGE(kAvailable, OnAvailableChanged)
    ON_LBN_SELCHANGE(kChosen, OnChosenChanged)
END_MESSAGE_MAP()

COptionQuoteFieldPage::COptionQuoteFieldPage(COptionModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

const int* COptionQuoteFieldPage::GetFieldTable(int& nCount)
{
    nCount = (int)(sizeof(kFields) / sizeof(kFields[0]));
    return kFields;
}

BOOL COptionQuoteFieldPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    m_btnUp.SubclassDlgItem(kUp, this);
    m_btnDown.SubclassDlgItem(kDown, this);
    SetUpMoveButtons(this, m_btnUp, m_btnDown);
    LoadFromSettings();
    return TRUE;
}

void COptionQuoteFieldPage::FillAvailable()
{
    CListBox* pAvail = Available();
    CListBox* pChosen = Chosen();
    COVTitleMgr* pTitles = TitleMgr();
    pAvail->ResetContent();
    if (pTitles == NULL)
        return;
    for (int f : kFields)
    {
        CString strName;
        if (!pTitles->GetFieldNameByID(f, strName) || pChosen->FindStringExact(-1, strName) != LB_ERR)
            continue;
        pAvail->SetItemData(pAvail->AddString(strName), (DWORD_PTR)f);
    }
    pAvail->SetCurSel(0);
    if (pChosen->GetCount() > 0 && pChosen->GetCurSel() < 0)
        pChosen->SetCurSel(0);
}

void COptionQuoteFieldPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    CListBox* pChosen = Chosen();
    COVTitleMgr* pTitles = TitleMgr();
    pChosen->ResetContent();
    if (pTitles != NULL)
    {
        const CUIntArray& ids = m_pData->GetTitleIDs();
        for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        {
            CString strName;
            if (pTitles->GetFieldNameByID((int)ids[i], strName))
                pChosen->SetItemData(pChosen->AddString(strName), (DWORD_PTR)ids[i]);
        }
        // the marker: a place to add at the end, never stored or moved
        pChosen->SetItemData(pChosen->AddString(" "), (DWORD_PTR)-1);
        pChosen->SetCurSel(pChosen->GetCount() - 1);
        SetMoveButtons(pChosen->GetCurSel());
    }
    FillAvailable();
    SetAddRemoveButtons();
}

void COptionQuoteFieldPage::Enable(UINT nID, BOOL bEnable, UINT nFocusElse)
{
    CWnd* p = GetDlgItem(nID);
    if (p == NULL)
        return;
    if (!bEnable && ::GetFocus() == p->GetSafeHwnd())
        if (CWnd* pOther = GetDlgItem(nFocusElse))
            pOther->SetFocus();
    p->EnableWindow(bEnable);
}

void COptionQuoteFieldPage::SetMoveButtons(int nPos)
{
    CListBox* pChosen = Chosen();
    const int nCount = pChosen->GetCount();
    const BOOL bIn = nPos >= 0 && nPos < nCount;
    const BOOL bMarker = bIn && nPos == nCount - 1;
    Enable(kUp, bIn && nPos > 0 && !bMarker, kAdd);
    Enable(kDown, bIn && nPos < nCount - 2, kAdd);
    Enable(kRemove, bIn && (int)pChosen->GetItemData(nPos) != -1, kAdd);
}

void COptionQuoteFieldPage::SetAddRemoveButtons()
{
    CListBox* pChosen = Chosen();
    const int nSel = pChosen->GetCurSel();
    Enable(kAdd, Available()->GetCount() > 0, kRemove);
    Enable(kRemove, nSel >= 0 && (int)pChosen->GetItemData(nSel) != -1, kAdd);
}

void COptionQuoteFieldPage::OnAvailableChanged()
{
    CListBox* pAvail = Available();
    CString strName;
    if (pAvail->GetCurSel() >= 0)
        pAvail->GetText(pAvail->GetCurSel(), strName);
    Enable(kAdd, pAvail->GetCurSel() >= 0 && Chosen()->FindStringExact(-1, strName) == LB_ERR, kRemove);
}

void COptionQuoteFieldPage::OnAdd()
{
    CListBox* pAvail = Available();
    CListBox* pChosen = Chosen();
    const int nFrom = pAvail->GetCurSel();
    if (nFrom < 0)
    {
        ovShowMessage(GetSafeHwnd(), kNothingChosen, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString strName;
    pAvail->GetText(nFrom, strName);
    if (pChosen->FindStringExact(-1, strName) != LB_ERR)
    {
        Enable(kAdd, FALSE, kRemove);
        return;
    }
    const int nAt = std::max(0, pChosen->GetCurSel());
    const int nNew = pChosen->InsertString(nAt, strName);
    pChosen->SetItemData(nNew, pAvail->GetItemData(nFrom));
    pAvail->DeleteString(nFrom);
    const int nLeft = pAvail->GetCount();
    pAvail->SetCurSel(nLeft == 0 ? -1 : (nFrom < nLeft ? nFrom : 0));
    // the entry after the inserted one stays selected
    pChosen->SetCurSel(nNew + 1);
    SetMoveButtons(nNew + 1);
    if (nLeft == 0 && (int)pChosen->GetItemData(pChosen->GetCurSel()) == -1)
    {
        pChosen->SetCurSel(pChosen->GetCount() - 2);
        SetMoveButtons(pChosen->GetCurSel());
    }
    OnAvailableChanged();
    SetAddRemoveButtons();
}

void COptionQuoteFieldPage::OnRemove()
{
    CListBox* pChosen = Chosen();
    const int nSel = pChosen->GetCurSel();
    if (nSel < 0)
    {
        ovShowMessage(GetSafeHwnd(), kNothingChosen, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if ((int)pChosen->GetItemData(nSel) == -1)
        return;
    const int nFields = pChosen->GetCount() - 1;
    int nNext = nSel;
    if (nFields == 1)
        nNext = -1;
    else if (nSel == nFields - 1)
        nNext = nSel - 1;
    pChosen->DeleteString(nSel);
    pChosen->SetCurSel(nNext);
    FillAvailable();
    SetMoveButtons(nNext);
    SetAddRemoveButtons();
}

void COptionQuoteFieldPage::Move(int nStep)
{
    CListBox* pChosen = Chosen();
    const int nSel = pChosen->GetCurSel();
    if (nSel < 0)
    {
        ovShowMessage(GetSafeHwnd(), kNothingChosen, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int nOther = nSel + nStep;
    const int nMarker = pChosen->GetCount() - 1;
    if (nOther < 0 || nSel == nMarker || nOther == nMarker)
        return;
    SetMoveButtons(MoveListEntry(*pChosen, nSel, nOther));
}

void COptionQuoteFieldPage::OnUp()
{
    Move(-1);
}

void COptionQuoteFieldPage::OnDown()
{
    Move(1);
}

void COptionQuoteFieldPage::OnChosenChanged()
{
    SetMoveButtons(Chosen()->GetCurSel());
}

BOOL COptionQuoteFieldPage::ValidatePage()
{
    if (!GetSafeHwnd() || Chosen()->GetCount() > 1)
        return TRUE;
    ovShowMessage(GetSafeHwnd(), kNoField, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void COptionQuoteFieldPage::StoreToSettings()
{
    if (!GetSafeHwnd() || !ValidatePage())
        return;
    CListBox* pChosen = Chosen();
    CUIntArray ids;
    for (int i = 0; i < pChosen->GetCount(); ++i)
        if ((int)pChosen->GetItemData(i) != -1)
            ids.Add((UINT)pChosen->GetItemData(i));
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

void COptionModeSheet::OnDefaultsStoring(CModeData& defaults)
{
    COptionModeData& option = static_cast<COptionModeData&>(defaults);
    option.GetColumnWidths().RemoveAll();
    option.SetFirstCol(0);
    CString strPos;
    strPos.Format("%s,%d", (LPCTSTR)option.GetActiveItem(), 0);
    option.SetScrollPosInfo(strPos);
}
