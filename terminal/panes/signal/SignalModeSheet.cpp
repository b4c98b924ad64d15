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
const int kFieldCount = 5, kFirstFieldID = 2;
const int kMinPeriod = 3, kMaxPeriod = 180;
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
const int kConditionGroups = 12;
const int kConditionAttrs = 21;
const UINT kNoChosen = 43523, kNoTicked = 43509;
const UINT kRegionMarks[] = {47343, 47344, 47345};

// Controls of page 315.
enum
{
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
const UINT kTSEName = 43200, kOTCName = 43201;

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
    SetBoxCheck(this, kTable, m_pData->GetType() == 1);
    SetBoxCheck(this, kMarquee, m_pData->GetType() != 1);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
    {
        pCombo->ResetContent();
        for (const char* psz : kSpeeds)
            pCombo->AddString(psz);
        pCombo->SetCurSel(m_pData->GetSpeed() == 1 ? 0 : m_pData->GetSpeed() == 2 ? 1 : 2);
    }
    const CUIntArray& fields = m_pData->GetSelectFields();
    for (int i = 0; i < kFieldCount; ++i)
    {
        BOOL bOn = FALSE;
        for (INT_PTR k = 0; k < fields.GetSize() && !bOn; ++k)
            bOn = fields[k] == (UINT)(kFirstFieldID + i);
        SetBoxCheck(this, kFirstField + i, bOn);
    }
    SetBoxCheck(this, kRotate, m_pData->GetRotate());
    SetBoxCheck(this, kShowTab, m_pData->GetShowTab());
    SetDlgItemInt(kCycleTime, (UINT)m_pData->GetCycleTime(), FALSE);
    SetBoxCheck(this, kShowDB, m_pData->GetShowDB());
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
    default:
        break;
    }
}

BOOL CSignalGeneralPage::ValidatePage()
{
    return !GetSafeHwnd() || !m_pData->GetRotate() || CheckNumberBox(this, kCycleTime, kMinPeriod, kMaxPeriod);
}

void CSignalGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetType(GetBoxCheck(this, kMarquee) ? 2 : 1);
    CComboBox* pSpeed = (CComboBox*)GetDlgItem(kSpeed);
    const int nSpeed = pSpeed != NULL ? pSpeed->GetCurSel() : -1;
    m_pData->SetSpeed(nSpeed == 0 ? 1 : nSpeed == 1 ? 2 : 3);
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
    const int nPeriod = ReadNumberBox(this, kCycleTime, kMinPeriod, kMaxPeriod);
    if (m_pData->GetRotate() && nPeriod > 0)
        m_pData->SetCycleTime(nPeriod);
    CUIntArray fields;
    for (int i = 0; i < kFieldCount; ++i)
        if (GetBoxCheck(this, kFirstField + i))
            fields.Add((UINT)(kFirstFieldID + i));
    m_pData->SetSelectFields(fields);
}

// ---- page 314 ----

BEGIN_MESSAGE_MAP(CSignalConditionPage, CModePropertyPage)
    ON_WM_DESTROY()
    ON_CBN_SELENDOK(kMarkets, OnMarket)
    ON_CBN_SELENDOK(kStrategies, OnStrategy)
END_MESSAGE_MAP()

CSignalConditionPage::CSignalConditionPage(CSignalModeData* pData)
    : CModePropertyPage(IDD), m_pData(pData), m_hToolTip(NULL),
      m_lists(this, m_available, m_chosen, kAdd, kRemove, m_up, m_down, [this] { FillAvailable(); })
{
    SetStoreRefusedValues(TRUE);
    m_lists.SetSameItem([](DWORD_PTR a, DWORD_PTR b) {
        return reinterpret_cast<const CSignalCondition*>(a)->strID == reinterpret_cast<const CSignalCondition*>(b)->strID;
    });
    m_lists.SetChosenText([this](DWORD_PTR, const CString& strName) {
        CComboBox* pMarkets = (CComboBox*)GetDlgItem(kMarkets);
        const int nMarket = pMarkets != NULL ? pMarkets->GetCurSel() : -1;
        return AppendRegionSuffix(strName, nMarket >= 0 && nMarket < (int)m_markets.size() ? m_markets[nMarket].nRegion : -1);
    });
}

int CSignalConditionPage::RegionCode(const CString& strMarket)
{
    const int nCodes[] = {1, 7, 8};
    for (int i = 0; i < 3; ++i)
        if (strMarket.Find(LoadResText(kRegionMarks[i])) >= 0)
            return nCodes[i];
    return -1;
}

CString CSignalConditionPage::AppendRegionSuffix(const CString& strName, int nRegion)
{
    const UINT nSuffix = nRegion == 1 ? 47340 : nRegion == 7 ? 47341 : nRegion == 8 || nRegion == 9 ? 47342 : 0;
    return nSuffix != 0 ? strName + LoadResText(nSuffix) : strName;
}

BOOL CSignalConditionPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    m_available.SubclassDlgItem(kAvailable, this);
    m_chosen.SubclassDlgItem(kChosen, this);
    {
        CClientDC dc(&m_available);
        CFont* pOld = dc.SelectObject(m_available.GetFont());
        m_available.SetItemHeight(0, (UINT)dc.GetTextExtent("Ag").cy * 2);
        dc.SelectObject(pOld);
    }
    m_up.SubclassDlgItem(kUp, this);
    m_down.SubclassDlgItem(kDown, this);
    m_hToolTip = SetUpMoveButtons(this, m_up, m_down);
    LoadFromSettings();
    return TRUE;
}

void CSignalConditionPage::LoadTables(COVSymbolListMgr* pLists)
{
    m_markets.clear();
    const int nMarkets = pLists != NULL ? pLists->GetGroupCount(kConditionGroups, NULL) : 0;
    for (int m = 0; m < nMarkets; ++m)
    {
        Market market;
        if (!pLists->GetGroupInfo(kConditionGroups, NULL, m, market.strName))
            continue;
        market.nRegion = RegionCode(market.strName);
        OVBaseAttr* pAttrs = NULL;
        int nCount = 0;
        if (pLists->GetBaseAttrs(market.nRegion, kConditionAttrs, 1, &pAttrs, &nCount) && pAttrs != NULL)
        {
            for (int i = 0; i < nCount; ++i)
                market.conditions.push_back({pAttrs[i].szID, pAttrs[i].szName, market.nRegion, pAttrs[i].nFlag});
            COVSymbolListMgr::FreeBaseAttrs(pAttrs);
        }
        void* hMarket = pLists->GetGroupHandle(kConditionGroups, NULL, m);
        const int nStrategies = pLists->GetGroupCount(kConditionGroups, hMarket);
        for (int s = 0; s < nStrategies; ++s)
        {
            CString strName, strIDs;
            pLists->GetGroupInfo(kConditionGroups, hMarket, s, strName);
            pLists->GetGroupListIDs(pLists->GetGroupHandle(kConditionGroups, hMarket, s), strIDs);
            std::vector<CString> ids;
            int nPos = 0;
            for (CString strID = strIDs.Tokenize(",", nPos); nPos >= 0; strID = strIDs.Tokenize(",", nPos))
                ids.push_back(strID.Trim());
            market.strategyNames.push_back(strName);
            market.members.push_back(ids);
        }
        m_markets.push_back(market);
    }
}

void CSignalConditionPage::FillStrategies()
{
    CComboBox* pMarkets = (CComboBox*)GetDlgItem(kMarkets);
    CComboBox* pStrategies = (CComboBox*)GetDlgItem(kStrategies);
    if (pMarkets == NULL || pStrategies == NULL)
        return;
    pStrategies->ResetContent();
    const int m = pMarkets->GetCurSel();
    if (m >= 0 && m < (int)m_markets.size())
        for (const CString& strName : m_markets[m].strategyNames)
            pStrategies->AddString(strName);
    pStrategies->SetCurSel(pStrategies->GetCount() > 0 ? 0 : -1);
}

void CSignalConditionPage::FillAvailable()
{
    m_available.ResetContent();
    CComboBox* pMarkets = (CComboBox*)GetDlgItem(kMarkets);
    CComboBox* pStrategies = (CComboBox*)GetDlgItem(kStrategies);
    const int m = pMarkets != NULL ? pMarkets->GetCurSel() : -1;
    const int s = pStrategies != NULL ? pStrategies->GetCurSel() : -1;
    if (m < 0 || m >= (int)m_markets.size() || s < 0 || s >= (int)m_markets[m].members.size())
        return;
    const std::vector<CString>& members = m_markets[m].members[s];
    for (int nKind = 0; nKind <= 2; ++nKind)
        for (const CSignalCondition& c : m_markets[m].conditions)
        {
            if (c.nKind != nKind)
                continue;
            BOOL bMember = FALSE, bChosen = FALSE;
            for (const CString& strID : members)
                bMember = bMember || strID == c.strID;
            for (int i = 0; i < m_chosen.GetCount() && !bChosen; ++i)
                bChosen = reinterpret_cast<const CSignalCondition*>(m_chosen.GetItemData(i))->strID == c.strID;
            if (bMember && !bChosen)
                m_available.SetItemData(m_available.AddString(c.strName), (DWORD_PTR)&c);
        }
    m_available.SetCurSel(m_available.GetCount() > 0 ? 0 : -1);
}

void CSignalConditionPage::FillChosen()
{
    m_chosen.ResetContent();
    const CStringArray& chosen = m_pData->GetAlertSelectIDs();
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i)
        for (const Market& market : m_markets)
        {
            if (market.nRegion < 0)
                continue;
            for (const CSignalCondition& c : market.conditions)
                if (c.strID == chosen[i] && c.nKind >= 0 && c.nKind <= 2)
                    m_chosen.SetItemData(m_chosen.AddString(AppendRegionSuffix(c.strName, c.nRegion)), (DWORD_PTR)&c);
        }
    m_chosen.SetCurSel(m_chosen.GetCount() - 1);
    m_lists.SetMoveButtons(m_chosen.GetCurSel());
    const CStringArray& ticked = m_pData->GetAlertIDs();
    for (INT_PTR k = 0; k < ticked.GetSize(); ++k)
        for (int i = 0; i < m_chosen.GetCount(); ++i)
            if (reinterpret_cast<const CSignalCondition*>(m_chosen.GetItemData(i))->strID == ticked[k])
            {
                m_chosen.SetCheck(i, 1);
                break;
            }
}

void CSignalConditionPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    m_available.ResetContent();
    m_chosen.ResetContent();
    LoadTables(SymbolLists());
    if (CComboBox* pMarkets = (CComboBox*)GetDlgItem(kMarkets))
    {
        pMarkets->ResetContent();
        for (const Market& market : m_markets)
            pMarkets->AddString(market.strName);
        pMarkets->SetCurSel(pMarkets->GetCount() > 0 ? 0 : -1);
    }
    FillStrategies();
    FillChosen();
    FillAvailable();
    if (m_chosen.GetCount() > 0 && m_chosen.GetCurSel() < 0)
        m_chosen.SetCurSel(0);
    m_lists.SetAddRemoveButtons();
}

void CSignalConditionPage::OnMarket()
{
    FillStrategies();
    FillAvailable();
    m_lists.SetAddRemoveButtons();
}

void CSignalConditionPage::OnStrategy()
{
    FillAvailable();
    m_lists.SetAddRemoveButtons();
}

BOOL CSignalConditionPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return m_lists.OnCommand(wParam) || CModePropertyPage::OnCommand(wParam, lParam);
}

BOOL CSignalConditionPage::ValidatePage()
{
    if (!GetSafeHwnd())
        return TRUE;
    if (m_chosen.GetCount() == 0)
    {
        ShowWarning(this, kNoChosen);
        return FALSE;
    }
    for (int i = 0; i < m_chosen.GetCount(); ++i)
        if (m_chosen.GetCheck(i))
            return TRUE;
    ShowWarning(this, kNoTicked);
    return FALSE;
}

void CSignalConditionPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    CStringArray chosen, ticked;
    for (int i = 0; i < m_chosen.GetCount(); ++i)
    {
        const CSignalCondition* pCondition = reinterpret_cast<const CSignalCondition*>(m_chosen.GetItemData(i));
        chosen.Add(pCondition->strID);
        if (m_chosen.GetCheck(i))
            ticked.Add(pCondition->strID);
    }
    if (chosen.GetSize() == 0)
        return;
    m_pData->SetAlertSelectIDs(chosen);
    if (ticked.GetSize() > 0)
        m_pData->SetAlertIDs(ticked);
}

void CSignalConditionPage::OnDestroy()
{
    if (m_available.GetSafeHwnd() != NULL)
        m_available.ResetContent();
    if (m_chosen.GetSafeHwnd() != NULL)
        m_chosen.ResetContent();
    m_markets.clear();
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
    m_exchanges.SubclassDlgItem(kExchanges, this);
    m_exchanges.SetCheckStyle(BS_AUTOCHECKBOX);
    LoadFromSettings();
    return TRUE;
}

void CSignalFilterPage::FillExchangeList()
{
    m_exchanges.ResetContent();
    m_nTSE = m_nOTC = -1;
    const OVExchEntry* pTable = NULL;
    const int nCount = CStockKey::GetExchInfo(&pTable);
    for (int i = 0; i < nCount && pTable != NULL; ++i)
    {
        const UINT nExch = (UINT)pTable[i].nExchID;
        if (nExch == 1)
        {
            m_nTSE = m_exchanges.AddString(LoadResText(kTSEName));
            m_exchanges.SetItemData(m_nTSE, nExch);
            m_nOTC = m_exchanges.AddString(LoadResText(kOTCName));
            m_exchanges.SetItemData(m_nOTC, nExch);
        }
        else
            m_exchanges.SetItemData(m_exchanges.AddString(pTable[i].szName), nExch);
    }
    SetBoxCheck(this, kExchangeBox, m_pData->GetFilterByExch());
    const CUIntArray& exch = m_pData->GetExchIDs();
    for (INT_PTR k = 0; k < exch.GetSize(); ++k)
        for (int i = 0; i < m_exchanges.GetCount(); ++i)
        {
            if (m_exchanges.GetItemData(i) != exch[k])
                continue;
            if (exch[k] == 1 && ((i == m_nTSE && !m_pData->GetTSE()) || (i == m_nOTC && !m_pData->GetOTC())))
                continue;
            m_exchanges.SetCheck(i, 1);
        }
}

void CSignalFilterPage::ShowListName(int nKind, const CString& strID)
{
    SetDlgItemText(kListName, GetFilterListName(SymbolLists(), nKind, strID));
}

void CSignalFilterPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    m_nRegions = 0;
    COVSymbolListMgr* pLists = SymbolLists();
    const int nMarkets = pLists != NULL ? pLists->GetGroupCount(kConditionGroups, NULL) : 0;
    for (int m = 0; m < nMarkets; ++m)
    {
        CString strName;
        if (!pLists->GetGroupInfo(kConditionGroups, NULL, m, strName))
            continue;
        const int nRegion = CSignalConditionPage::RegionCode(strName);
        m_nRegions |= nRegion == 1 ? CSignalFilterDlg::kTaiwan : nRegion == 7 ? CSignalFilterDlg::kHongKong
                                                                : nRegion == 8 ? CSignalFilterDlg::kMainland : 0;
    }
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
    m_ref = m_pData->GetWatchListID();
    SetDlgItemText(kListName, GetFilterListName(pLists, m_ref));
}

void CSignalFilterPage::OnPriceBox()
{
    if (GetBoxCheck(this, kPriceBox))
        return;
    for (int i = 0; i < CSignalModeData::kMarketCount; ++i)
        m_pData->SetFilterByPrice(0, i);
    m_bPriceMarket = FALSE;
}

void CSignalFilterPage::OnVolumeBox()
{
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
    for (int i = 0; i < m_exchanges.GetCount(); ++i)
        m_exchanges.SetCheck(i, 0);
}

void CSignalFilterPage::OnExchangeCheck()
{
    BOOL bAny = FALSE;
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
        dlg.m_nFlags[i] = (data.*getFlag)(i) > 0 ? 1 : 0;
        dlg.m_nLimits[i] = (data.*getLimit)(i);
    }
    if (dlg.DoModal() != IDOK)
        return FALSE;
    bFiltered = FALSE;
    for (int i = 0; i < CSignalFilterDlg::kMarkets; ++i)
    {
        (data.*setFlag)(dlg.m_nFlags[i], i);
        (data.*setLimit)(dlg.m_nLimits[i], i);
        bFiltered = bFiltered || dlg.m_nFlags[i] != 0;
    }
    return TRUE;
}
} // namespace

void CSignalFilterPage::OnPriceDialog()
{
    CSignalPriceFilterDlg dlg;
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
    m_pData->SetFilterByExch(GetBoxCheck(this, kExchangeBox));
    CUIntArray exch;
    for (int i = 0; i < m_exchanges.GetCount(); ++i)
        if (m_exchanges.GetCheck(i))
            exch.Add((UINT)m_exchanges.GetItemData(i));
    m_pData->SetExchIDs(exch);
    m_pData->SetTSE(m_nTSE >= 0 && m_exchanges.GetCheck(m_nTSE) ? 1 : 0);
    m_pData->SetOTC(m_nOTC >= 0 && m_exchanges.GetCheck(m_nOTC) ? 1 : 0);
    m_pData->SetSymbolList(GetBoxCheck(this, kListBox));
    m_pData->SetWatchList(m_ref);
}

// ---- the sheet ----

CSignalModeSheet::CSignalModeSheet(CWnd* pParent)
    : CModeSheetOf("A02525CC-0C58-487b-B3C6-62344183FE66", pParent, 8), m_general(&m_data),
      m_conditions(&m_data), m_filter(&m_data)
{
    AddPage(&m_general);
    AddPage(&m_conditions);
    AddPage(&m_filter);
    SetPageKeys({"(&G)", "(&F)", "(&N)"});
}
