/*
 * Reads the hits of each condition symbol from its tick data, filters them by the pane's settings
 * and merges them into one sorted record list. LoadSeries passes each tick through
 * CTickSnapshot::Fill and Accept into a per-condition series, and MergeSeries turns the series
 * into records. AddTick takes a single new hit through the same steps. Filtering happens while the
 * series load, so the settings must be set before the condition list. A series change reaches the
 * records only through Refill, UpdateCondition or AddTick. The filter and the condition count
 * decide together whether the record list is capped.
 */
#include "SignalQuoteStore.h"

#include "AppGlobals.h"
#include "KNProxyApi.h"
#include "Lookups.h"
#include "QuoteDataMgr.h"
#include "SignalModeData.h"
#include "StockList.h"
#include "Utility.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <algorithm>
#include <cstring>
#include <mbstring.h>

namespace {
// Indexed by GetMarketCode's result, so the order must follow its codes 0, 1 and 2.
const UINT kMarketNames[3] = {47337, 47338, 47339};
const int kExtAttrAvgVolume = 4;
const int kExchShanghai = 8;
const int kExchShenzhen = 9;

// strncpy writes no terminator when the text fills the space, so the last byte is set by hand. A
// 16-byte target keeps at most 15 characters. nSize must be at least 1.
void CopyText(char* pszDest, size_t nSize, const CString& str)
{
    strncpy(pszDest, str, nSize - 1);
    pszDest[nSize - 1] = '\0';
}

CString KeyID(const CStockAttr* pKey)
{
    char szID[OVSTOCK_MAXID + 1] = {};
    pKey->GetID(szID);
    return szID;
}

// Equal texts (the common case: hits of one condition) are found byte by byte; others are
// ordered by their multibyte characters.
int CompareText(const CString& a, const CString& b)
{
    // The lengths are compared first, so memcmp never reads past the shorter text.
    if (a.GetLength() == b.GetLength() && memcmp((LPCSTR)a, (LPCSTR)b, (size_t)a.GetLength()) == 0)
        return 0;
    return _mbscmp(reinterpret_cast<const unsigned char*>((LPCSTR)a), reinterpret_cast<const unsigned char*>((LPCSTR)b));
}

// Newest first: time value, then condition ID, tick index and symbol ID (texts compared by their
// multibyte characters), each descending.
int Compare(const CSignalRecord& a, const CSignalRecord& b)
{
    // -1 means that a goes before b: of the time values 200 and 100, the record with 200 comes
    // first. The result 0, with all four keys equal, marks the same hit, and callers then
    // overwrite instead of inserting.
    if (a.nTimeValue != b.nTimeValue)
        return a.nTimeValue > b.nTimeValue ? -1 : 1;
    int n = CompareText(a.strCondition, b.strCondition);
    if (n != 0)
        return n > 0 ? -1 : 1;
    if (a.nTickIndex != b.nTickIndex)
        return a.nTickIndex > b.nTickIndex ? -1 : 1;
    n = CompareText(a.strSymbol, b.strSymbol);
    return n == 0 ? 0 : n > 0 ? -1 : 1;
}
} // namespace

CTickSnapshot::CTickSnapshot()
{
    // The members are cleared one by one because the struct has a virtual destructor: a memset
    // over the whole object would wipe its virtual table pointer.
    memset(szTime, 0, sizeof(szTime));
    memset(szSymbol, 0, sizeof(szSymbol));
    memset(szPrice, 0, sizeof(szPrice));
    nTimeValue = nPrice = nTickVolume = nTotalVolume = nRefPrice = nSide = nTickIndex = 0;
}

BOOL CTickSnapshot::Fill(CSymbolTableMgr* pTable, CStockKey* pCondition, int nKind, int nTick)
{
    CString str;
    pCondition->GetTickFieldString(nKind, nTick, SIGNAL_FIELD_TIME, str, 0);
    CopyText(szTime, sizeof(szTime), str);
    nTimeValue = pCondition->GetTickField(nKind, nTick, SIGNAL_FIELD_TIME);
    // A missing time becomes 0, which makes Fill return FALSE at the end, and the callers then
    // drop the tick.
    if (nTimeValue == OVSTOCK_NOVALUE)
        nTimeValue = 0;
    pCondition->GetTickFieldString(nKind, nTick, SIGNAL_FIELD_SYMBOL, str, 0);
    // The symbol has to be copied before the multiplier is looked up, since szSymbol is the lookup
    // key.
    CopyText(szSymbol, sizeof(szSymbol), str);
    nRefPrice = pCondition->GetTickField(nKind, nTick, SIGNAL_FIELD_REFPRICE);
    // Without a table, or when the lookup fails, the factor is 1 and volumes stay as read. With a
    // multiplier of 1000 a tick volume of 5 is stored as 5000.
    long lMultiplier = 1;
    if (pTable != NULL && !pTable->LookUpSymbolGetValue(OVSYM_FIELD_MULTIPLIER, szSymbol, "", lMultiplier))
        lMultiplier = 1;
    // The price is kept both as a number and as text because the price filter in Accept is handed
    // both.
    nPrice = pCondition->GetTickField(nKind, nTick, SIGNAL_FIELD_PRICE);
    pCondition->GetTickFieldString(nKind, nTick, SIGNAL_FIELD_PRICE, str, 0);
    CopyText(szPrice, sizeof(szPrice), str);
    nTickVolume = pCondition->GetTickField(nKind, nTick, SIGNAL_FIELD_TICKVOL) * (INT32)lMultiplier;
    nTotalVolume = pCondition->GetTickField(nKind, nTick, SIGNAL_FIELD_TOTALVOL) * (INT32)lMultiplier;
    nSide = pCondition->GetTickField(nKind, nTick, SIGNAL_FIELD_SIDE);
    nTickIndex = nTick;
    return nTimeValue != 0;
}

// The suffix starts after the first point, so "1234.TW" gives 0, while "A.B.TW" is compared as
// "B.TW" and gives -1. A NULL ID or one without a point also gives -1.
int GetMarketCode(LPCSTR pszID)
{
    const char* pPoint = pszID != NULL ? strchr(pszID, '.') : NULL;
    if (pPoint == NULL)
        return -1;
    if (_stricmp(pPoint + 1, "TW") == 0)
        return 0;
    if (_stricmp(pPoint + 1, "HK") == 0)
        return 1;
    if (_stricmp(pPoint + 1, "SH") == 0)
        return 2;
    return -1;
}

BOOL GetMarketName(LPCSTR pszID, CString& strName)
{
    // A negative code must be caught here, before it is used as an index into kMarketNames.
    const int nMarket = GetMarketCode(pszID);
    if (nMarket < 0)
    {
        strName.Empty();
        return FALSE;
    }
    strName = LoadResText(kMarketNames[nMarket]);
    return TRUE;
}

BOOL GetMarketNameOfSymbol(const CStockAttr* pAttr, CString& strName)
{
    if (pAttr == NULL)
    {
        strName.Empty();
        return FALSE;
    }
    return GetMarketName(KeyID(pAttr), strName);
}

// The array is emptied first, so it holds only this condition's kinds. A NULL condition or an
// unknown market yields 0 kinds, and RebuildSeries then creates no series for it.
int GetConditionTickKinds(const CStockKey* pCondition, CUIntArray& kinds)
{
    kinds.RemoveAll();
    if (pCondition == NULL)
        return 0;
    switch (GetMarketCode(KeyID(pCondition)))
    {
    case 0:
    case 2:
        kinds.Add(24);
        kinds.Add(25);
        break;
    case 1:
        kinds.Add(24);
        break;
    default:
        break;
    }
    return (int)kinds.GetSize();
}

CSignalQuoteStore::CSignalQuoteStore() : m_pConditions(NULL), m_pMode(NULL), m_nFilter(0), m_nConditionCount(0)
{
}

CSignalQuoteStore::~CSignalQuoteStore()
{
}

// Fetched from the data manager at each use and not stored. The result can be NULL, so each user
// checks it.
CSymbolTableMgr* CSignalQuoteStore::Table() const
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    return pMgr != NULL ? pMgr->GetSymbolTable() : NULL;
}

// Only the pointer is kept, and the store does not release it, so the list must outlive its use
// here. The records stay as they were until Refill runs.
void CSignalQuoteStore::SetConditionList(CStockList* pList)
{
    m_pConditions = pList;
    RebuildSeries();
}

// Series that are already loaded are not filtered again, so this belongs before SetConditionList,
// or the conditions must be reloaded afterwards.
void CSignalQuoteStore::SetModeData(CSignalModeData* pMode)
{
    m_pMode = pMode;
    ReloadWatchList();
}

// The old IDs are dropped before anything can fail. After a failure the watch list is empty, and
// if the settings filter by it, Accept refuses every hit.
void CSignalQuoteStore::ReloadWatchList()
{
    m_watchList.clear();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CSymbolListRef* pRef = m_pMode != NULL ? m_pMode->GetWatchList() : NULL;
    CStockList* pList = NULL;
    if (pMgr == NULL || pRef == NULL || !pMgr->CreateSymbolList(pRef, &pList) || pList == NULL)
        return;
    for (int i = 0; i < pList->GetCount(); ++i)
    {
        CString strID;
        pList->GetSymbolIDString(i, strID, FALSE);
        m_watchList.push_back((LPCSTR)strID);
    }
    // The list created above is released here. The IDs were copied into strings, so they don't
    // depend on it.
    pList->Release();
}

// The series stays owned by the store. The pointer must not be kept over a rebuild, which destroys
// the series objects.
const CConditionSeries* CSignalQuoteStore::GetSeries(int nCondition, int nKind) const
{
    if (nCondition < 0 || nCondition >= (int)m_series.size())
        return NULL;
    for (const auto& p : m_series[nCondition])
        if (p->nKind == nKind)
            return p.get();
    return NULL;
}

int CSignalQuoteStore::GetSeriesCount(int nCondition) const
{
    return nCondition >= 0 && nCondition < (int)m_series.size() ? (int)m_series[nCondition].size() : 0;
}

// Runs in two passes: first the empty series of all conditions are created, then they are filled.
// Without a list the old series and the old condition count stay.
void CSignalQuoteStore::RebuildSeries()
{
    if (m_pConditions == NULL)
        return;
    m_series.clear();
    const int nCount = m_pConditions->GetCount();
    for (int i = 0; i < nCount; ++i)
    {
        // A condition without a key gets an empty entry too. This keeps the index in m_series
        // equal to the condition's index in the list.
        m_series.emplace_back();
        CStockKey* pKey = m_pConditions->GetStockKey(i);
        CUIntArray kinds;
        // The call in the loop test also fills kinds, so kinds[k] is valid once the test has
        // passed.
        for (int k = 0; pKey != NULL && k < GetConditionTickKinds(pKey, kinds); ++k)
        {
            std::unique_ptr<CConditionSeries> p(new CConditionSeries);
            p->nKind = (int)kinds[k];
            m_series.back().push_back(std::move(p));
        }
    }
    m_nConditionCount = nCount;
    for (int i = 0; i < nCount; ++i)
        for (auto& p : m_series[i])
            LoadSeries(i, *p);
}

// Picks the index of the threshold settings for a hit. Market 0 uses slot 5 and market 1 slot 4.
// For market 2 the symbol's exchange and class decide: Shanghai A and B give 0 and 1, Shenzhen A
// and B give 2 and 3. *pEnd TRUE tells Accept to take the hit without checking thresholds.
int CSignalQuoteStore::ThresholdSlot(const CTickSnapshot& snap, int nMarket, BOOL* pEnd)
{
    *pEnd = FALSE;
    if (nMarket == 0)
        return 5;
    if (nMarket == 1)
        return 4;
    CSymbolTableMgr* pTable = Table();
    long lExch = 0;
    CString strClass;
    if (nMarket != 2 || pTable == NULL || !pTable->LookUpSymbolGetValue(OVSYM_FIELD_EXCH, snap.szSymbol, "", lExch) ||
        !pTable->LookUpSymbolGetString(OVSYM_FIELD_SUBEXCH, snap.szSymbol, "", strClass))
    {
        *pEnd = TRUE;
        return -1;
    }
    int nSecond = 0;
    if (strClass.CompareNoCase("A") == 0)
        nSecond = 0;
    else if (strClass.CompareNoCase("B") == 0)
        nSecond = 1;
    else
    {
        *pEnd = TRUE;
        return -1;
    }
    if (lExch == kExchShanghai)
        return nSecond;
    if (lExch == kExchShenzhen)
        return 2 + nSecond;
    // Class A or B on another exchange: -1 with *pEnd still FALSE, so Accept goes on to ask the
    // settings about slot -1.
    return -1;
}

// A symbol whose exchange or sub-exchange can't be looked up is refused here, whereas
// ThresholdSlot lets such a symbol pass its own step.
BOOL CSignalQuoteStore::ExchangeAllowed(const CTickSnapshot& snap)
{
    CSymbolTableMgr* pTable = Table();
    long lExch = 0;
    CString strSub;
    if (pTable == NULL || !pTable->LookUpSymbolGetValue(OVSYM_FIELD_EXCH, snap.szSymbol, "", lExch) ||
        !pTable->LookUpSymbolGetString(OVSYM_FIELD_SUBEXCH, snap.szSymbol, "", strSub))
        return FALSE;
    return SignalExchangeAllowed(m_pMode, (int)lExch, strSub);
}

// Tests run in order: exchange, watch list, then price and average volume thresholds. The first
// failure refuses the hit. Without settings everything passes.
BOOL CSignalQuoteStore::Accept(const CTickSnapshot& snap, int nMarket)
{
    if (m_pMode == NULL)
        return TRUE;
    if (m_pMode->GetFilterByExch() != 0 && !ExchangeAllowed(snap))
        return FALSE;
    // The match is exact and case-sensitive, against the IDs that ReloadWatchList copied.
    if (m_pMode->GetSymbolList() != 0 &&
        std::find(m_watchList.begin(), m_watchList.end(), std::string(snap.szSymbol)) == m_watchList.end())
        return FALSE;
    // A condition of an unknown market has no thresholds, so the two tests above are enough.
    if (nMarket < 0)
        return TRUE;
    BOOL bEnd = FALSE;
    const int nSlot = ThresholdSlot(snap, nMarket, &bEnd);
    if (bEnd)
        return TRUE;
    // Only the hit's own market's thresholds apply (slot -1 answers -1 to every question).
    if (m_pMode->GetFilterByPrice(nSlot) != 0 && !SignalPricePasses(snap.nPrice, snap.szPrice, m_pMode->GetPriceLimit(nSlot)))
        return FALSE;
    if (m_pMode->GetFilterByAvgVol(nSlot) != 0)
    {
        CSymbolTableMgr* pTable = Table();
        // This lookup reports success with 0, unlike the other two. A missing, non-positive or
        // absent average refuses the hit. With a limit of 500, 499 is refused and 500 passes.
        long lValue = 0;
        if (pTable == NULL || pTable->LookUpSymbolGetExAttr(kExtAttrAvgVolume, snap.szSymbol, "", lValue) != 0 ||
            lValue <= 0 || lValue == OVSTOCK_NOVALUE || lValue < m_pMode->GetAvgVolLimit(nSlot))
            return FALSE;
    }
    return TRUE;
}

// Rereads the newest ticks of one kind from scratch. Ticks are appended from the newest index
// downwards, the order that InsertSnapshot and MergeSeries rely on.
void CSignalQuoteStore::LoadSeries(int nCondition, CConditionSeries& s)
{
    s.clear();
    CStockKey* pKey = m_pConditions != NULL ? m_pConditions->GetStockKey(nCondition) : NULL;
    if (pKey == NULL)
        return;
    // The quote and the ticks are refreshed before the tick count is read below.
    pKey->UpdateQuote();
    pKey->UpdateTick(s.nKind, 0, 0);
    s.strCondition = KeyID(pKey);
    s.strName = pKey->GetName();
    CString strMarket;
    if (GetMarketName(s.strCondition, strMarket))
        s.strName += "(" + strMarket + ")";
    const int nMarket = GetMarketCode(s.strCondition);
    const int n = pKey->GetTickCurrentIndex(s.nKind);
    // With 1000 ticks the first index is 700 and ticks 999 to 700 are read. The limit counts ticks
    // read, so after filtering the series can hold fewer than 300.
    s.nFirstIndex = n > kMaxRecords ? n - kMaxRecords : 0;
    s.reserve(n > 0 ? (size_t)(n - s.nFirstIndex) : 0);
    CSymbolTableMgr* pTable = Table();
    for (int t = n - 1; t >= s.nFirstIndex; --t)
    {
        CTickSnapshot snap;
        if (snap.Fill(pTable, pKey, s.nKind, t) && Accept(snap, nMarket))
            s.push_back(snap);
    }
}

// Appends the ticks that LoadSeries left out, for example 699 down to 0, behind the newer ones, so
// the series stays newest first.
void CSignalQuoteStore::LoadOlderTicks(int nCondition, CConditionSeries& s)
{
    CStockKey* pKey = m_pConditions != NULL ? m_pConditions->GetStockKey(nCondition) : NULL;
    if (s.nFirstIndex == 0 || pKey == NULL)
        return;
    const int n = pKey->GetTickCurrentIndex(s.nKind);
    const int nMarket = GetMarketCode(s.strCondition);
    CSymbolTableMgr* pTable = Table();
    s.reserve(n > 0 ? (size_t)n : 0);
    for (int t = s.nFirstIndex - 1; t >= 0 && (int)s.size() < n; --t)
    {
        CTickSnapshot snap;
        if (snap.Fill(pTable, pKey, s.nKind, t) && Accept(snap, nMarket))
            s.push_back(snap);
    }
    // Marks the history as complete, so a further call returns at once until LoadSeries sets the
    // index again.
    s.nFirstIndex = 0;
}

// strMessage receives the condition's name, strName the symbol's display name. The texts for
// price, change and volumes are not set here: CSignalQuoteWnd::DrawCell formats them when it
// paints the row.
CSignalRecord CSignalQuoteStore::MakeRecord(const CTickSnapshot& snap, const CString& strName,
                                            const CString& strCondition)
{
    CSignalRecord rec;
    rec.strCondition = strCondition;
    rec.strMessage = strName;
    rec.strTime = snap.szTime;
    rec.nTimeValue = snap.nTimeValue;
    rec.strSymbol = snap.szSymbol;
    rec.nRefPrice = snap.nRefPrice;
    rec.nSide = snap.nSide;
    rec.nTickIndex = snap.nTickIndex;
    rec.nTickVolume = snap.nTickVolume;
    rec.nTotalVolume = snap.nTotalVolume;
    rec.nPrice = snap.nPrice;
    GetSymbolDisplayName(rec.strName, rec.strSymbol, TRUE);
    return rec;
}

// Scans forward from nFrom and needs the records to be sorted. A result equal to the record count
// means that rec belongs at the end.
size_t CSignalQuoteStore::FindPosition(const CSignalRecord& rec, size_t nFrom, BOOL* pEqual) const
{
    size_t j = nFrom;
    *pEqual = FALSE;
    while (j < m_records.size())
    {
        const int n = Compare(m_records[j], rec);
        if (n == 0)
        {
            *pEqual = TRUE;
            break;
        }
        if (n > 0)
            break;
        ++j;
    }
    return j;
}

// Merges two lists that both run newest first, so the search position j only moves forward and the
// records are walked once per series.
void CSignalQuoteStore::MergeSeries(const CConditionSeries& s)
{
    // Room is reserved in one go. With 300 records and a series of 120 the step is the largest of
    // 50, 30 and 120, thus 120.
    const size_t nStep = std::max<size_t>(std::max<size_t>(50, m_records.size() / 10), s.size());
    if (m_records.capacity() < m_records.size() + nStep)
        m_records.reserve(m_records.size() + nStep);
    size_t j = 0;
    const BOOL bUncapped = m_nFilter != 0 || m_nConditionCount <= 1;
    for (const CTickSnapshot& snap : s)
    {
        const CSignalRecord rec = MakeRecord(snap, s.strName, s.strCondition);
        BOOL bEqual = FALSE;
        j = FindPosition(rec, j, &bEqual);
        // The new record replaces the old one together with its formatted texts, which are then
        // built again at the next paint.
        if (bEqual)
            m_records[j] = rec;
        else if (bUncapped || m_records.size() < kMaxRecords)
            m_records.insert(m_records.begin() + j, rec);
        else if (j >= m_records.size())
            break;
        else
        {
            // The full list gives up its last, oldest record. j was below the old size, so it is
            // still a valid place: with 300 records and j 299, the insert goes to the end of the
            // remaining 299. A hit that would land behind all 300 ends the merge, as the rest of
            // the series is older still.
            m_records.pop_back();
            m_records.insert(m_records.begin() + j, rec);
        }
    }
}

// Keeps the series newest first. The first entry with the same time decides: an equal tick index
// is overwritten, any other puts the new hit in front of it.
void CSignalQuoteStore::InsertSnapshot(const CTickSnapshot& snap, CConditionSeries& s)
{
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i].nTimeValue < snap.nTimeValue)
        {
            s.insert(s.begin() + i, snap);
            return;
        }
        if (s[i].nTimeValue == snap.nTimeValue)
        {
            if (s[i].nTickIndex == snap.nTickIndex)
                s[i] = snap;
            else
                s.insert(s.begin() + i, snap);
            return;
        }
    }
    s.push_back(snap);
}

// Lengths are in bytes. The name only grows here; Refill empties it and collects it again.
void CSignalQuoteStore::TakeLongestName(const CSignalRecord& rec)
{
    if (rec.strName.GetLength() > m_strLongestName.GetLength())
        m_strLongestName = rec.strName;
}

// TRUE means that the hit entered its series. If the filter lists another condition, the records
// stay unchanged, and the hit appears with a later Refill.
BOOL CSignalQuoteStore::AddTick(int nCondition, int nTick, int nKind)
{
    CStockKey* pKey = m_pConditions != NULL ? m_pConditions->GetStockKey(nCondition) : NULL;
    if (pKey == NULL)
        return FALSE;
    pKey->UpdateQuote();
    pKey->UpdateTick(nKind, 0, 0);
    CTickSnapshot snap;
    if (!snap.Fill(Table(), pKey, nKind, nTick) || !Accept(snap, GetMarketCode(KeyID(pKey))))
        return FALSE;
    if (nCondition >= (int)m_series.size())
        return FALSE;
    CConditionSeries* pSeries = NULL;
    for (auto& p : m_series[nCondition])
        if (p->nKind == nKind)
            pSeries = p.get();
    if (pSeries == NULL)
        return FALSE;
    InsertSnapshot(snap, *pSeries);
    // The filter is 1-based, so filter 3 lists condition 2.
    if (m_nFilter == 0 || m_nFilter == nCondition + 1)
    {
        const CSignalRecord rec = MakeRecord(snap, pSeries->strName, pSeries->strCondition);
        BOOL bEqual = FALSE;
        size_t j = FindPosition(rec, 0, &bEqual);
        // j was found before the last record is dropped. If it was 300, it now lies past the 299
        // left, and the test for appending below covers that.
        if (!bEqual && m_nFilter == 0 && m_nConditionCount > 1 && m_records.size() >= kMaxRecords)
            m_records.pop_back();
        if (bEqual)
            m_records[j] = rec;
        else if (j >= m_records.size())
            m_records.push_back(rec);
        else
            m_records.insert(m_records.begin() + j, rec);
        TakeLongestName(rec);
    }
    return TRUE;
}

// Only the series are reread. The records follow when UpdateCondition is called afterwards.
void CSignalQuoteStore::ReloadCondition(int nCondition, int nKind)
{
    if (m_pConditions == NULL || nCondition < 0 || nCondition >= m_pConditions->GetCount() ||
        nCondition >= (int)m_series.size())
        return;
    for (auto& p : m_series[nCondition])
        if (nKind == -1 || p->nKind == nKind)
            LoadSeries(nCondition, *p);
}

void CSignalQuoteStore::UpdateCondition(int nCondition, int nMode)
{
    if (m_pConditions == NULL || nCondition < 0 || nCondition >= (int)m_series.size() ||
        m_series[nCondition].empty())
        return;
    // In this mode the condition's records go first. In other modes the merge overwrites equal
    // records and adds new ones, but removes none that have disappeared from the series, except to
    // keep the cap.
    if (nMode == KNN_SUNRISE)
    {
        const CString strCondition = m_series[nCondition][0]->strCondition;
        m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                       [&](const CSignalRecord& r) { return r.strCondition == strCondition; }),
                        m_records.end());
    }
    for (auto& p : m_series[nCondition])
    {
        if (m_nFilter != 0 || m_nConditionCount == 1)
            LoadOlderTicks(nCondition, *p);
        MergeSeries(*p);
    }
}

// nFilter selects the conditions to merge, but MergeSeries reads m_nFilter for the cap. SetFilter
// must therefore be called with the same value first. Without a condition list nothing changes.
void CSignalQuoteStore::Refill(int nFilter)
{
    if (m_pConditions == NULL)
        return;
    m_records.clear();
    if (nFilter != 0)
    {
        // A filter outside the conditions leaves the record list empty.
        const int c = nFilter - 1;
        if (c >= 0 && c < (int)m_series.size())
            for (auto& p : m_series[c])
            {
                LoadOlderTicks(c, *p);
                MergeSeries(*p);
            }
    }
    else
    {
        for (size_t c = 0; c < m_series.size(); ++c)
            for (auto& p : m_series[c])
            {
                if (m_pConditions->GetCount() == 1)
                    LoadOlderTicks((int)c, *p);
                MergeSeries(*p);
            }
    }
    // The longest name is that of the records now listed.
    m_strLongestName.Empty();
    for (const CSignalRecord& rec : m_records)
        TakeLongestName(rec);
}

// Returns a copy, or an empty record for a bad index. Changes to the copy take effect only through
// SetRecord.
CSignalRecord CSignalQuoteStore::GetRecord(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_records.size() ? m_records[nIndex] : CSignalRecord();
}

// The list is not sorted again, so the fields that Compare uses must keep their values.
void CSignalQuoteStore::SetRecord(int nIndex, const CSignalRecord& rec)
{
    if (nIndex >= 0 && nIndex < (int)m_records.size())
        m_records[nIndex] = rec;
}

// Serves as a width sample. The first market's name is appended whatever the condition's own
// market is, and without a list the result is just that name in brackets.
CString CSignalQuoteStore::GetLongestConditionText() const
{
    CString strLongest;
    for (int i = 0; m_pConditions != NULL && i < m_pConditions->GetCount(); ++i)
    {
        CStockKey* pKey = m_pConditions->GetStockKey(i);
        if (pKey != NULL && pKey->GetName().GetLength() >= strLongest.GetLength())
            strLongest = pKey->GetName();
    }
    return strLongest + "(" + LoadResText(kMarketNames[0]) + ")";
}
