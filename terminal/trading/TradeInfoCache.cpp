/*
 * Keeps a map from setting number to a heap-allocated field list that the cache owns, and serves
 * single fields as text. GetTradeInfoCache creates its shared instance on first use.
 */
#include "TradeInfoCache.h"

CTradeInfoCache::~CTradeInfoCache()
{
    RemoveAllViewSettings();
}

// Setting a number that is already present overwrites its list in place, so the map keeps a single
// allocation per number.
void CTradeInfoCache::SetViewSetting(int nSetting, const CStringArray& arrFields)
{
    CStringArray* pFields = NULL;
    if (!m_viewSettings.Lookup(nSetting, pFields))
    {
        pFields = new CStringArray;
        m_viewSettings.SetAt(nSetting, pFields);
    }
    pFields->Copy(arrFields);
}

void CTradeInfoCache::RemoveAllViewSettings()
{
    POSITION pos = m_viewSettings.GetStartPosition();
    while (pos != NULL)
    {
        int nSetting = 0;
        CStringArray* pFields = NULL;
        m_viewSettings.GetNextAssoc(pos, nSetting, pFields);
        delete pFields;
    }
    m_viewSettings.RemoveAll();
}

CString CTradeInfoCache::GetViewSettingText(int nSetting, int nField) const
{
    CStringArray* pFields = NULL;
    // An unknown setting, another field number or a list that is too short gives an empty string.
    if ((nField != FieldLink && nField != FieldHandler) || !m_viewSettings.Lookup(nSetting, pFields) ||
        nField >= (int)pFields->GetSize())
        return CString();
    CString str;
    str.Format("%s", (LPCTSTR)pFields->GetAt(nField));
    return str;
}

CTradeInfoCache& GetTradeInfoCache()
{
    static CTradeInfoCache cache;
    return cache;
}
