/*
 * Keeps the settings of a signal list: the chosen alerts, exchanges, price and volume filters per
 * market, display switches and a watch list. A new object asks the quote data manager for a
 * default alert and starts with that alert selected. The per-market values are stored under keys
 * built from s_markets, which Save and Load both go through. Load reads the alert list before the
 * selected alerts, because the first is the fallback for the second.
 */
#include "SignalModeData.h"

#include "AppGlobals.h"
#include "QuoteDataMgr.h"
#include "TSModeData.h"
#include "ovSymbol.h"

IMPLEMENT_DYNCREATE(CSignalModeData, CModeData)

namespace {
// The position links a name to its entry in the filter arrays, and the text is part of the stored
// keys. Reordering would assign values to other markets in memory, and renaming would leave stored
// values unread.
const char* const s_markets[CSignalModeData::kMarketCount] = {
    "ShanghaiA", "ShanghaiB", "ShenzhenA", "ShenzhenB", "HK", "TWC"};
// Serves as the default both for a new object and for a node without SelectField.
const int s_selectFields[] = {2, 3, 4, 5, 6};
const UINT IDS_MARKET_TW = 47343;
const UINT IDS_MARKET_HK = 47344;
const UINT IDS_MARKET_CN = 47345;
const int kAlertGroupKind = 12;
const int kAlertAttrKind = 21;

// Joins prefix, market name and suffix: ("FilterBy", 4, "Price") gives "FilterByHKPrice", and ("",
// 0, "AvgVol") gives "ShanghaiAAvgVol". nMarket must be a valid index into s_markets, as it is not
// checked.
CString MarketKey(const char* pszPrefix, int nMarket, const char* pszSuffix)
{
    CString str;
    str.Format("%s%s%s", pszPrefix, s_markets[nMarket], pszSuffix);
    return str;
}
} // namespace

CSignalModeData::CSignalModeData()
    : m_nTSE(1), m_nOTC(1), m_nFilterByExch(0), m_nType(1), m_nSpeed(2), m_nShowTab(1), m_nRotate(0),
      m_nCycleTime(3), m_nSymbolList(0), m_nShowDB(1)
{
    // All filters start switched off with a limit of 0.
    for (int i = 0; i < kMarketCount; ++i)
        m_nPrice[i] = m_nAvgVol[i] = m_nFilterByPrice[i] = m_nFilterByAvgVol[i] = 0;
    FillUIntArray(m_arrSelectField, s_selectFields, _countof(s_selectFields));
    FillDefaultAlert();
    // Has to follow FillDefaultAlert, so that the selection starts out equal to the alert list.
    m_arrAlertSelectID.Copy(m_arrAlertID);
}

// Looks through the alert groups for the first whose name contains the HK text and which has at
// least one entry, and makes that entry's ID the only alert. When no group qualifies, the present
// list is left alone, which for a new object means an empty one.
void CSignalModeData::FillDefaultAlert()
{
    CQuoteDataMgr* pQuoteData = QuoteData();
    // Without quote data there are no groups to search, so a fixed ID is used.
    if (pQuoteData == NULL)
    {
        m_arrAlertID.RemoveAll();
        m_arrAlertID.Add("AL000001.HK");
        return;
    }
    COVSymbolListMgr* pMgr = pQuoteData->GetSymbolListMgr();
    if (pMgr == NULL)
        return;
    const CString strTW = LoadAppString(IDS_MARKET_TW);
    const CString strHK = LoadAppString(IDS_MARKET_HK);
    const CString strCN = LoadAppString(IDS_MARKET_CN);
    const int nGroups = pMgr->GetGroupCount(kAlertGroupKind, NULL);
    for (int g = 0; g < nGroups; ++g)
    {
        CString strName;
        if (!pMgr->GetGroupInfo(kAlertGroupKind, NULL, g, strName))
            continue;
        // The emptiness test matters because Find returns 0 for an empty search text, so a string
        // that failed to load would match every group.
        const BOOL bHK = !strHK.IsEmpty() && strName.Find(strHK) >= 0;
        // The texts are tried in the order TW, HK, CN and the first match decides; a name with
        // none of them is queried with -1.
        int nMarket = -1;
        if (!strTW.IsEmpty() && strName.Find(strTW) >= 0)
            nMarket = 1;
        else if (bHK)
            nMarket = 7;
        else if (!strCN.IsEmpty() && strName.Find(strCN) >= 0)
            nMarket = 8;
        OVBaseAttr* pAttrs = NULL;
        int nCount = 0;
        if (!pMgr->GetBaseAttrs(nMarket, kAlertAttrKind, 1, &pAttrs, &nCount) || pAttrs == NULL)
            continue;
        // The ID is copied into a CString before the array is freed, since pAttrs must not be read
        // after that.
        const CString strFirst = nCount > 0 ? CString(pAttrs[0].szID) : CString();
        COVSymbolListMgr::FreeBaseAttrs(pAttrs);
        if (bHK && nCount > 0)
        {
            // Replaces the list instead of adding to it, and the return keeps later groups from
            // changing the choice.
            m_arrAlertID.RemoveAll();
            m_arrAlertID.Add(strFirst);
            return;
        }
    }
}

void CSignalModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CSignalModeData* p = dynamic_cast<const CSignalModeData*>(&src);
    // Settings of another mode pass on their fonts only.
    if (p == NULL)
        return;
    m_arrAlertID.Copy(p->m_arrAlertID);
    m_arrExchID.Copy(p->m_arrExchID);
    m_nTSE = p->m_nTSE;
    m_nOTC = p->m_nOTC;
    // The per-market arrays are plain arrays, copied whole by their size in bytes.
    memcpy(m_nPrice, p->m_nPrice, sizeof(m_nPrice));
    memcpy(m_nAvgVol, p->m_nAvgVol, sizeof(m_nAvgVol));
    m_nFilterByExch = p->m_nFilterByExch;
    memcpy(m_nFilterByPrice, p->m_nFilterByPrice, sizeof(m_nFilterByPrice));
    memcpy(m_nFilterByAvgVol, p->m_nFilterByAvgVol, sizeof(m_nFilterByAvgVol));
    m_nType = p->m_nType;
    m_nSpeed = p->m_nSpeed;
    m_strActiveSymbol = p->m_strActiveSymbol;
    m_arrAlertSelectID.Copy(p->m_arrAlertSelectID);
    m_nShowTab = p->m_nShowTab;
    m_nRotate = p->m_nRotate;
    m_nCycleTime = p->m_nCycleTime;
    m_nSymbolList = p->m_nSymbolList;
    m_watchListID = p->m_watchListID;
    m_arrSelectField.Copy(p->m_arrSelectField);
    m_nShowDB = p->m_nShowDB;
}

BOOL CSignalModeData::Save(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        SaveFonts(io);
        io.PutStringArray("AlertID", m_arrAlertID);
        io.PutUIntArray("ExchID", m_arrExchID);
        io.PutInt("TSE", m_nTSE);
        io.PutInt("OTC", m_nOTC);
        io.PutInt("FilterByExch", m_nFilterByExch);
        // Each market gets its own key for each of the four filter arrays, so a single value can
        // be missing without moving the others.
        for (int i = 0; i < kMarketCount; ++i)
            io.PutInt(MarketKey("FilterBy", i, "Price"), m_nFilterByPrice[i]);
        for (int i = 0; i < kMarketCount; ++i)
            io.PutInt(MarketKey("FilterBy", i, "AvgVol"), m_nFilterByAvgVol[i]);
        for (int i = 0; i < kMarketCount; ++i)
            io.PutInt(MarketKey("", i, "Price"), m_nPrice[i]);
        for (int i = 0; i < kMarketCount; ++i)
            io.PutInt(MarketKey("", i, "AvgVol"), m_nAvgVol[i]);
        io.PutInt("Type", m_nType);
        io.PutInt("Speed", m_nSpeed);
        io.PutStringArray("AlertSelectID", m_arrAlertSelectID);
        io.PutInt("ShowTab", m_nShowTab);
        io.PutInt("Rotate", m_nRotate);
        io.PutInt("CycleTime", m_nCycleTime);
        io.PutInt("SymbolList", m_nSymbolList);
        io.PutSymbolListRef("WatchListID", m_watchListID);
        io.PutUIntArray("SelectField", m_arrSelectField);
        io.PutInt("ShowDB", m_nShowDB);
    });
}

BOOL CSignalModeData::Load(IPropNode* pNode, int /*nVersion*/)
{
    return Exchange(pNode, [&](CPropIO& io) {
        LoadFonts(io);
        io.GetStringArray("AlertID", m_arrAlertID);
        io.GetUIntArray("ExchID", m_arrExchID);
        io.GetInt("TSE", m_nTSE);
        io.GetInt("OTC", m_nOTC);
        io.GetInt("FilterByExch", m_nFilterByExch);
        // A market whose key is missing gets 0, the same as in a new object.
        for (int i = 0; i < kMarketCount; ++i)
            io.GetIntDef(MarketKey("FilterBy", i, "Price"), m_nFilterByPrice[i], 0);
        for (int i = 0; i < kMarketCount; ++i)
            io.GetIntDef(MarketKey("FilterBy", i, "AvgVol"), m_nFilterByAvgVol[i], 0);
        for (int i = 0; i < kMarketCount; ++i)
            io.GetIntDef(MarketKey("", i, "Price"), m_nPrice[i], 0);
        for (int i = 0; i < kMarketCount; ++i)
            io.GetIntDef(MarketKey("", i, "AvgVol"), m_nAvgVol[i], 0);
        io.GetInt("Type", m_nType);
        io.GetInt("Speed", m_nSpeed);
        // Falls back to m_arrAlertID, so AlertID must already be loaded here; a node without a
        // selection then has all its alerts selected.
        io.GetStringArrayDef("AlertSelectID", m_arrAlertSelectID, m_arrAlertID);
        io.GetIntDef("ShowTab", m_nShowTab, 1);
        io.GetIntDef("Rotate", m_nRotate, 0);
        io.GetIntDef("CycleTime", m_nCycleTime, 3);
        io.GetIntDef("SymbolList", m_nSymbolList, 0);
        io.GetSymbolListRefDef("WatchListID", m_watchListID, CSymbolListRef());
        // The default is needed as a CUIntArray, so the constant table is first put into a
        // temporary one.
        CUIntArray fields;
        FillUIntArray(fields, s_selectFields, _countof(s_selectFields));
        io.GetUIntArrayDef("SelectField", m_arrSelectField, fields);
        io.GetIntDef("ShowDB", m_nShowDB, 1);
    });
}

CSymbolListRef* CSignalModeData::GetWatchList()
{
    return CheckedWatchList(m_watchListID);
}

BOOL CSignalModeData::GetActiveSymbol(CString& strSymbol)
{
    return CopyIfSet(m_strActiveSymbol, strSymbol);
}

// The answer rests on the stored active symbol, not on the symbol offered.
BOOL CSignalModeData::CanTakeSymbol(const CString& /*strSymbol*/)
{
    return IsKnownSymbol(m_strActiveSymbol);
}
