/*
 * Keeps the status, market, currency and view-setting records of one trading service in memory and
 * uses them to complete orders with display texts, decimals and market data. GetTradeInfoCache
 * hands out the shared instance and builds and loads a new one when the active service changes.
 * The cache owns its records through raw pointers, so loading, replacing and clearing must each
 * keep deletion and removal together. A failed lookup writes fallback values into the order, and
 * the price formatting accepts the -1 decimals such a fallback leaves.
 */
#include "TradeInfoCache.h"

#include <mbstring.h>

#include <cstdlib>
#include <memory>

CTradeInfoCache::CTradeInfoCache(LPCTSTR pszServiceId) : m_strServiceId(pszServiceId != NULL ? pszServiceId : "")
{
}

CTradeInfoCache::~CTradeInfoCache()
{
    Clear();
}

// Deletes the records before emptying each container, so no dangling pointer stays behind and a
// second call finds nothing to delete.
void CTradeInfoCache::Clear()
{
    for (INT_PTR i = 0; i < m_statuses.GetSize(); ++i)
        delete m_statuses[i];
    m_statuses.RemoveAll();
    for (INT_PTR i = 0; i < m_markets.GetSize(); ++i)
        delete m_markets[i];
    m_markets.RemoveAll();
    for (INT_PTR i = 0; i < m_currencies.GetSize(); ++i)
        delete m_currencies[i];
    m_currencies.RemoveAll();
    RemoveAllViewSettings();
}

// Loads all four sets or none: any exception clears what was already fetched and gives FALSE. An
// empty service id counts as success with an empty cache.
BOOL CTradeInfoCache::Load()
{
    if (m_strServiceId.IsEmpty())
        return TRUE;
    try
    {
        DealMgr.GetActReportInfo(m_strServiceId, m_statuses);
        DealMgr.GetSupportMarket(m_strServiceId, m_markets);
        DealMgr.GetSupportCurrency(m_strServiceId, m_currencies);
        DealMgr.GetViewSetting(m_strServiceId, m_viewSettings);
    }
    catch (CException* e)
    {
        // MFC exceptions are caught by pointer and must be released with Delete.
        e->Delete();
        Clear();
        return FALSE;
    }
    catch (...)
    {
        Clear();
        return FALSE;
    }
    return TRUE;
}

// Copies the texts and flags of the first record with the order's status code. Without a match the
// fields are overwritten all the same, so nothing from an earlier status remains; status 7 is then
// shown as "07".
BOOL CTradeInfoCache::LookupStatus(COrder* pOrder) const
{
    if (pOrder == NULL)
        return FALSE;
    for (INT_PTR i = 0; i < m_statuses.GetSize(); ++i)
    {
        const CActReportInfo* pInfo = m_statuses[i];
        if (pInfo->m_nStatus != pOrder->nStatusCode)
            continue;
        pOrder->dwReportFlags = pInfo->m_dwAttr;
        pOrder->strStatusText = pInfo->m_strText;
        pOrder->strActionTemplate = pInfo->m_strAction;
        return TRUE;
    }
    pOrder->dwReportFlags = 0;
    pOrder->strStatusText.Format("%02d", pOrder->nStatusCode);
    pOrder->strActionTemplate.Empty();
    return FALSE;
}

// Compares whole codes with case, using the multibyte comparison. The returned record still
// belongs to the cache and is gone after Clear.
const CMarketInfo* CTradeInfoCache::FindMarketByCode(const CString& strCode) const
{
    for (INT_PTR i = 0; i < m_markets.GetSize(); ++i)
        if (_mbscmp((const unsigned char*)(LPCTSTR)m_markets[i]->m_strCode, (const unsigned char*)(LPCTSTR)strCode) == 0)
            return m_markets[i];
    return NULL;
}

// Finds the market from the text after the first dot of the symbol, so "0005.HK" looks for "HK".
// On success it also sets nTradeType, the id ResolveMarketById starts from.
BOOL CTradeInfoCache::ResolveMarketBySuffix(COrder* pOrder) const
{
    if (pOrder == NULL)
        return FALSE;
    const int nDot = pOrder->strSymbolID.Find('.');
    if (nDot < 0)
    {
        // Without a suffix only the decimals are reset; the market name stays as it was.
        pOrder->nPriceDecimals = -1;
        return FALSE;
    }
    const CString strSuffix = pOrder->strSymbolID.Mid(nDot + 1);
    const CMarketInfo* pMarket = FindMarketByCode(strSuffix);
    if (pMarket == NULL)
    {
        // An unknown market is shown by its suffix, and -1 marks the decimals as unknown.
        pOrder->strMarketName = strSuffix;
        pOrder->nPriceDecimals = -1;
        return FALSE;
    }
    pOrder->strMarketName = pMarket->m_strName;
    pOrder->nPriceDecimals = pMarket->m_nDecimals;
    pOrder->nPriceChoice = pMarket->m_nPriceFlag;
    pOrder->nTradeType = pMarket->m_nMarketId;
    return TRUE;
}

// The counterpart of ResolveMarketBySuffix: it matches the order's nTradeType against the market
// ids and leaves that field unchanged. The symbol must still contain a dot, and its suffix becomes
// the name when no id matches.
BOOL CTradeInfoCache::ResolveMarketById(COrder* pOrder) const
{
    if (pOrder == NULL)
        return FALSE;
    const int nDot = pOrder->strSymbolID.Find('.');
    if (nDot < 0)
    {
        pOrder->nPriceDecimals = -1;
        return FALSE;
    }
    for (INT_PTR i = 0; i < m_markets.GetSize(); ++i)
    {
        const CMarketInfo* pMarket = m_markets[i];
        if (pMarket->m_nMarketId != pOrder->nTradeType)
            continue;
        pOrder->strMarketName = pMarket->m_strName;
        pOrder->nPriceDecimals = pMarket->m_nDecimals;
        pOrder->nPriceChoice = pMarket->m_nPriceFlag;
        return TRUE;
    }
    pOrder->strMarketName = pOrder->strSymbolID.Mid(nDot + 1);
    pOrder->nPriceDecimals = -1;
    return FALSE;
}

// Falls back to the currency id as the name, so the order has something to show even when FALSE is
// returned.
BOOL CTradeInfoCache::LookupCurrency(COrder* pOrder) const
{
    if (pOrder == NULL)
        return FALSE;
    for (INT_PTR i = 0; i < m_currencies.GetSize(); ++i)
        if (m_currencies[i]->m_strCode == pOrder->strCurrencyID)
        {
            pOrder->strCurrencyName = m_currencies[i]->m_strName;
            return TRUE;
        }
    pOrder->strCurrencyName = pOrder->strCurrencyID;
    return FALSE;
}

CString CTradeInfoCache::GetViewSettingText(int nKey, int nField) const
{
    ViewSetting* pSetting = NULL;
    CString str;
    // The map's keys are 16 bits wide. Without the range check a key such as 65536 would be cut to
    // 0 and find another setting.
    if (nKey < 0 || nKey > 0xFFFF || !m_viewSettings.Lookup((WORD)nKey, pSetting))
        return str;
    switch (nField)
    {
    case 0: str.Format("%d", pSetting->nField0); break;
    case 1: str.Format("%d", pSetting->nField1); break;
    case 2: str.Format("%s", (LPCTSTR)pSetting->strField2); break;
    case 3: str.Format("%d", pSetting->nField3); break;
    case 4: str.Format("%s", (LPCTSTR)pSetting->strField4); break;
    case 5: str.Format("%d", pSetting->nField5); break;
    default: break;
    }
    return str;
}

// Gives only the numeric fields. A missing setting, a text field (2 or 4) and an unknown field
// number all return -1, so a stored -1 cannot be told apart from them.
int CTradeInfoCache::GetViewSettingInt(int nKey, int nField) const
{
    ViewSetting* pSetting = NULL;
    if (nKey < 0 || nKey > 0xFFFF || !m_viewSettings.Lookup((WORD)nKey, pSetting))
        return -1;
    switch (nField)
    {
    case 0: return pSetting->nField0;
    case 1: return pSetting->nField1;
    case 3: return pSetting->nField3;
    case 5: return pSetting->nField5;
    default: return -1;
    }
}

void CTradeInfoCache::SetViewSetting(int nKey, const CStringArray& arrFields)
{
    if (nKey < 0 || nKey > 0xFFFF)
        return;
    // Fields beyond the end of the array read as empty text, which atoi turns into 0.
    auto field = [&arrFields](int n) { return n < arrFields.GetSize() ? arrFields[n] : CString(); };
    // The new setting is filled completely before the old one is touched, so an exception while
    // copying leaves the map unchanged and the unique_ptr frees the unfinished record.
    std::unique_ptr<ViewSetting> pNew(new ViewSetting);
    pNew->nField0 = atoi(field(0));
    pNew->nField1 = atoi(field(1));
    pNew->strField2 = field(2);
    pNew->nField3 = atoi(field(3));
    pNew->strField4 = field(4);
    pNew->nField5 = atoi(field(5));
    ViewSetting* pOld = NULL;
    // The map stores plain pointers and SetAt would only overwrite the old one, so it is deleted
    // first.
    if (m_viewSettings.Lookup((WORD)nKey, pOld))
        delete pOld;
    m_viewSettings.SetAt((WORD)nKey, pNew.release());
}

void CTradeInfoCache::RemoveAllViewSettings()
{
    POSITION pos = m_viewSettings.GetStartPosition();
    while (pos != NULL)
    {
        WORD wKey = 0;
        ViewSetting* pSetting = NULL;
        // GetNextAssoc moves pos on before the record is deleted; the map's entries themselves
        // stay until RemoveAll.
        m_viewSettings.GetNextAssoc(pos, wKey, pSetting);
        delete pSetting;
    }
    m_viewSettings.RemoveAll();
}

CString CTradeInfoCache::FormatPrice(double dValue, int nDecimals)
{
    CString str;
    str.Format(MakePriceFormat(nDecimals), dValue);
    return str;
}

// Builds the printf format for a number of decimals: 2 gives "%.2f", so 1.5 prints as 1.50.
// Negative values, used for unknown decimals, give "%f" with its six places, and anything above 20
// is limited to 20.
CString MakePriceFormat(int nDecimals)
{
    if (nDecimals < 0)
        return "%f";
    CString str;
    str.Format("%%.%df", nDecimals > 20 ? 20 : nDecimals);
    return str;
}

// Returns the one cache, rebuilt when the active service id differs from the one it was made for.
// The rebuild deletes the previous cache, so references and record pointers from earlier calls
// must not be kept across a change of service.
CTradeInfoCache& GetTradeInfoCache()
{
    static std::unique_ptr<CTradeInfoCache> s_pCache;
    const CString strActive = DealMgr.GetActServiceTSID();
    if (s_pCache == nullptr || s_pCache->GetServiceId() != strActive)
    {
        s_pCache.reset(new CTradeInfoCache(strActive));
        s_pCache->Load();
    }
    return *s_pCache;
}
