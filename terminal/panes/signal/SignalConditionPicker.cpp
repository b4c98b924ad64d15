/*
 * Lets the user pick conditions by market and strategy, moving them between an available and a
 * chosen list. Load copies the symbol lists' groups into m_markets, and the items of both lists
 * then hold the addresses of condition records inside it. Those items must therefore be emptied
 * before m_markets changes. SetUp has to come before Load, because it attaches the list objects to
 * the dialog's controls. Store reads the chosen list back into ID arrays. Two separate functions
 * at the end carry the exchange check list to and from the settings.
 */
#include "SignalConditionPicker.h"

#include "OVIconButton.h"
#include "QuoteDataMgr.h"
#include "SignalModeData.h"
#include "ovStock.h"
#include "Utility.h"
#include "ovSymbol.h"

namespace
{
const int kConditionGroups = 12;
const int kConditionAttrs = 21;
const UINT kRegionMarks[] = {47343, 47344, 47345};

const CSignalCondition* ConditionOf(DWORD_PTR nData)
{
    return reinterpret_cast<const CSignalCondition*>(nData);
}
} // namespace

CSignalConditionPicker::CSignalConditionPicker(CWnd* pPage, const Controls& ids, COVIconButton& up, COVIconButton& down)
    : m_pPage(pPage), m_ids(ids), m_up(up), m_down(down),
      m_lists(pPage, m_available, m_chosen, ids.nAdd, ids.nRemove, up, down, [this] { FillAvailable(); })
{
    // Items are the same when their IDs match, even if they point to different records.
    m_lists.SetSameItem([](DWORD_PTR a, DWORD_PTR b) { return ConditionOf(a)->strID == ConditionOf(b)->strID; });
    // The suffix follows the market selected in the combo box, not the region in the item's
    // record. Without a valid selection the region is -1 and the name stays as it is.
    m_lists.SetChosenText([this](DWORD_PTR, const CString& strName) {
        CComboBox* pMarkets = (CComboBox*)m_pPage->GetDlgItem(m_ids.nMarkets);
        const int nMarket = pMarkets != NULL ? pMarkets->GetCurSel() : -1;
        return AppendRegionSuffix(strName, nMarket >= 0 && nMarket < (int)m_markets.size() ? m_markets[nMarket].nRegion : -1);
    });
}

int CSignalConditionPicker::RegionCode(const CString& strMarket)
{
    const int nCodes[] = {1, 7, 8};
    // The first mark found anywhere in the name decides, so the order of kRegionMarks matters and
    // must match nCodes. A name with none of the marks gives -1.
    for (int i = 0; i < 3; ++i)
        if (strMarket.Find(LoadResText(kRegionMarks[i])) >= 0)
            return nCodes[i];
    return -1;
}

CString CSignalConditionPicker::AppendRegionSuffix(const CString& strName, int nRegion)
{
    // Regions 8 and 9 share one suffix; an unlisted region, -1 included, adds nothing.
    const UINT nSuffix = nRegion == 1 ? 47340 : nRegion == 7 ? 47341 : nRegion == 8 || nRegion == 9 ? 47342 : 0;
    return nSuffix != 0 ? strName + LoadResText(nSuffix) : strName;
}

int CSignalConditionPicker::GetMarketRegions()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    int nRegions = 0;
    const int nMarkets = pLists != NULL ? pLists->GetGroupCount(kConditionGroups, NULL) : 0;
    for (int m = 0; m < nMarkets; ++m)
    {
        CString strName;
        if (!pLists->GetGroupInfo(kConditionGroups, NULL, m, strName))
            continue;
        const int nRegion = RegionCode(strName);
        // Each region sets one bit: 1 gives 1, 7 gives 2 and 8 gives 4, so markets of regions 1
        // and 8 return 5. Unrecognized markets add nothing.
        nRegions |= nRegion == 1 ? 1 : nRegion == 7 ? 2 : nRegion == 8 ? 4 : 0;
    }
    return nRegions;
}

HWND CSignalConditionPicker::SetUp()
{
    m_available.SubclassDlgItem(m_ids.nAvailable, m_pPage);
    m_chosen.SubclassDlgItem(m_ids.nChosen, m_pPage);
    {
        CClientDC dc(&m_available);
        CFont* pOld = dc.SelectObject(m_available.GetFont());
        // Needs the subclassed window for its font. Rows are twice the text height, so 16 pixels
        // of text make a row of 32.
        m_available.SetItemHeight(0, (UINT)dc.GetTextExtent("Ag").cy * 2);
        dc.SelectObject(pOld);
    }
    m_up.SubclassDlgItem(m_ids.nUp, m_pPage);
    m_down.SubclassDlgItem(m_ids.nDown, m_pPage);
    return SetUpMoveButtons(m_pPage, m_up, m_down);
}

// Replaces m_markets, so the caller must have emptied both lists first. Without a list manager it
// leaves no markets.
void CSignalConditionPicker::LoadTables(COVSymbolListMgr* pLists)
{
    m_markets.clear();
    const int nMarkets = pLists != NULL ? pLists->GetGroupCount(kConditionGroups, NULL) : 0;
    for (int m = 0; m < nMarkets; ++m)
    {
        Market market;
        // A skipped market shifts the later ones down, so indexes into m_markets may differ from
        // the manager's group numbers. The combo box is filled from m_markets and so agrees with
        // it.
        if (!pLists->GetGroupInfo(kConditionGroups, NULL, m, market.strName))
            continue;
        market.nRegion = RegionCode(market.strName);
        OVBaseAttr* pAttrs = NULL;
        int nCount = 0;
        if (pLists->GetBaseAttrs(market.nRegion, kConditionAttrs, 1, &pAttrs, &nCount) && pAttrs != NULL)
        {
            for (int i = 0; i < nCount; ++i)
                market.conditions.push_back({pAttrs[i].szID, pAttrs[i].szName, market.nRegion, pAttrs[i].nFlag});
            // The attribute table is handed over by GetBaseAttrs and released here, once the
            // records have been built from it.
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
            // Tokenize sets nPos to -1 when nothing is left, which ends the loop. It skips empty
            // entries and Trim drops the blanks: "A, B,,C" gives A, B and C.
            for (CString strID = strIDs.Tokenize(",", nPos); nPos >= 0; strID = strIDs.Tokenize(",", nPos))
                ids.push_back(strID.Trim());
            // strategyNames and members are parallel: entry s of one belongs to entry s of the
            // other. Both are added even when the name could not be read, which keeps them in
            // step.
            market.strategyNames.push_back(strName);
            market.members.push_back(ids);
        }
        // Growing the vector may move the records, so their addresses are taken only after all
        // markets are loaded.
        m_markets.push_back(market);
    }
}

void CSignalConditionPicker::FillStrategies()
{
    CComboBox* pMarkets = (CComboBox*)m_pPage->GetDlgItem(m_ids.nMarkets);
    CComboBox* pStrategies = (CComboBox*)m_pPage->GetDlgItem(m_ids.nStrategies);
    if (pMarkets == NULL || pStrategies == NULL)
        return;
    pStrategies->ResetContent();
    const int m = pMarkets->GetCurSel();
    if (m >= 0 && m < (int)m_markets.size())
        for (const CString& strName : m_markets[m].strategyNames)
            pStrategies->AddString(strName);
    // SetCurSel sends no notification, so callers must refill the available list themselves.
    pStrategies->SetCurSel(pStrategies->GetCount() > 0 ? 0 : -1);
}

// Shows the conditions of the selected market that belong to the selected strategy and are not
// chosen yet. Without a valid selection in both combo boxes the list stays empty.
void CSignalConditionPicker::FillAvailable()
{
    m_available.ResetContent();
    CComboBox* pMarkets = (CComboBox*)m_pPage->GetDlgItem(m_ids.nMarkets);
    CComboBox* pStrategies = (CComboBox*)m_pPage->GetDlgItem(m_ids.nStrategies);
    const int m = pMarkets != NULL ? pMarkets->GetCurSel() : -1;
    const int s = pStrategies != NULL ? pStrategies->GetCurSel() : -1;
    if (m < 0 || m >= (int)m_markets.size() || s < 0 || s >= (int)m_markets[m].members.size())
        return;
    const std::vector<CString>& members = m_markets[m].members[s];
    // Three passes add kind 0 first, then 1, then 2; conditions of another kind are not offered.
    for (int nKind = 0; nKind <= 2; ++nKind)
        for (const CSignalCondition& c : m_markets[m].conditions)
        {
            if (c.nKind != nKind)
                continue;
            BOOL bMember = FALSE, bChosen = FALSE;
            for (const CString& strID : members)
                bMember = bMember || strID == c.strID;
            for (int i = 0; i < m_chosen.GetCount() && !bChosen; ++i)
                bChosen = ConditionOf(m_chosen.GetItemData(i))->strID == c.strID;
            if (bMember && !bChosen)
                m_available.SetItemData(m_available.AddString(c.strName), (DWORD_PTR)&c);
        }
    m_available.SetCurSel(m_available.GetCount() > 0 ? 0 : -1);
}

// Goes through the stored IDs on the outside, so items are added in the stored order. An ID
// without a matching record gets no item, and a later Store leaves it out.
void CSignalConditionPicker::FillChosen(const CStringArray& chosen, const CStringArray& ticked)
{
    m_chosen.ResetContent();
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i)
        for (const Market& market : m_markets)
        {
            if (market.nRegion < 0)
                continue;
            for (const CSignalCondition& c : market.conditions)
                if (c.strID == chosen[i] && c.nKind >= 0 && c.nKind <= 2)
                    m_chosen.SetItemData(m_chosen.AddString(AppendRegionSuffix(c.strName, c.nRegion)), (DWORD_PTR)&c);
        }
    // Selects the last item; with an empty list this is -1, which means no selection.
    m_chosen.SetCurSel(m_chosen.GetCount() - 1);
    m_lists.SetMoveButtons(m_chosen.GetCurSel());
    for (INT_PTR k = 0; k < ticked.GetSize(); ++k)
        for (int i = 0; i < m_chosen.GetCount(); ++i)
            if (ConditionOf(m_chosen.GetItemData(i))->strID == ticked[k])
            {
                m_chosen.SetCheck(i, 1);
                break;
            }
}

void CSignalConditionPicker::Load(const CStringArray& chosen, const CStringArray& ticked)
{
    // Both lists are emptied before LoadTables discards the records their items point to.
    m_available.ResetContent();
    m_chosen.ResetContent();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    LoadTables(pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL);
    if (CComboBox* pMarkets = (CComboBox*)m_pPage->GetDlgItem(m_ids.nMarkets))
    {
        pMarkets->ResetContent();
        for (const Market& market : m_markets)
            pMarkets->AddString(market.strName);
        pMarkets->SetCurSel(pMarkets->GetCount() > 0 ? 0 : -1);
    }
    // The order matters: strategies depend on the market just selected, and FillAvailable leaves
    // out what FillChosen has put in the chosen list.
    FillStrategies();
    FillChosen(chosen, ticked);
    FillAvailable();
    if (m_chosen.GetCount() > 0 && m_chosen.GetCurSel() < 0)
        m_chosen.SetCurSel(0);
    m_lists.SetAddRemoveButtons();
}

void CSignalConditionPicker::Store(CStringArray& chosen, CStringArray& ticked)
{
    chosen.RemoveAll();
    ticked.RemoveAll();
    // IDs are stored in list order, and ticked is a subset of chosen: A, B, C with B ticked stores
    // A, B, C and B.
    for (int i = 0; i < m_chosen.GetCount(); ++i)
    {
        const CSignalCondition* pCondition = ConditionOf(m_chosen.GetItemData(i));
        chosen.Add(pCondition->strID);
        if (m_chosen.GetCheck(i))
            ticked.Add(pCondition->strID);
    }
}

int CSignalConditionPicker::GetTickedCount()
{
    int nTicked = 0;
    for (int i = 0; i < m_chosen.GetCount(); ++i)
        nTicked += m_chosen.GetCheck(i) != 0;
    return nTicked;
}

BOOL CSignalConditionPicker::OnCommand(WPARAM wParam)
{
    const int nID = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELENDOK && (nID == m_ids.nMarkets || nID == m_ids.nStrategies))
    {
        // A new market needs its strategies first, because FillAvailable reads the strategy
        // selection.
        if (nID == m_ids.nMarkets)
            FillStrategies();
        FillAvailable();
        m_lists.SetAddRemoveButtons();
        return TRUE;
    }
    return m_lists.OnCommand(wParam);
}

void CSignalConditionPicker::Clear()
{
    // The handle checks allow a call while the lists have no window. The items go before the
    // records they point to.
    if (m_available.GetSafeHwnd() != NULL)
        m_available.ResetContent();
    if (m_chosen.GetSafeHwnd() != NULL)
        m_chosen.ResetContent();
    m_markets.clear();
}

void FillSignalExchanges(CCheckListBox& list, CSignalModeData& data, int& nTSE, int& nOTC)
{
    list.ResetContent();
    nTSE = nOTC = -1;
    const OVExchEntry* pTable = NULL;
    const int nCount = CStockKey::GetExchInfo(&pTable);
    for (int i = 0; i < nCount && pTable != NULL; ++i)
    {
        const UINT nExch = (UINT)pTable[i].nExchID;
        // Exchange 1 becomes two rows that carry the same item data, so only the row numbers nTSE
        // and nOTC tell them apart. Both stay -1 when the table lacks exchange 1.
        if (nExch == 1)
        {
            nTSE = list.AddString(LoadResText(43200));
            list.SetItemData(nTSE, nExch);
            nOTC = list.AddString(LoadResText(43201));
            list.SetItemData(nOTC, nExch);
        }
        else
            list.SetItemData(list.AddString(pTable[i].szName), nExch);
    }
    const CUIntArray& exch = data.GetExchIDs();
    for (INT_PTR k = 0; k < exch.GetSize(); ++k)
        for (int i = 0; i < list.GetCount(); ++i)
        {
            if (list.GetItemData(i) != exch[k])
                continue;
            // ID 1 matches both rows, and the two flags decide between them: with TSE set and OTC
            // clear, only row nTSE is ticked.
            if (exch[k] == 1 && ((i == nTSE && !data.GetTSE()) || (i == nOTC && !data.GetOTC())))
                continue;
            list.SetCheck(i, 1);
        }
}

// Takes the row numbers that FillSignalExchanges returned for this list. Either row of exchange 1
// adds ID 1, so the two flags record which was ticked; a row number of -1 stores 0.
void StoreSignalExchanges(CCheckListBox& list, int nTSE, int nOTC, CSignalModeData& data)
{
    CUIntArray exch;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetCheck(i))
            exch.Add((UINT)list.GetItemData(i));
    data.SetExchIDs(exch);
    data.SetTSE(nTSE >= 0 && list.GetCheck(nTSE) ? 1 : 0);
    data.SetOTC(nOTC >= 0 && list.GetCheck(nOTC) ? 1 : 0);
}
