// CStockKey: the stock data object of one symbol and the library-wide tables it sets up.
#include "StockLibrary.h"

#include <algorithm>
#include <cstring>
#include <vector>

CStockKey::CStockKey() : m_baseAttr(), m_pQuote(NULL), m_nQuoteLen(0), m_nKind(0), m_bFixPage(FALSE), m_bListed(FALSE) {}

CStockKey::~CStockKey()
{
    FreeQuote();
    if (m_bListed) {
        std::vector<CStockKey*>& keys = StockLib().keys;
        keys.erase(std::remove(keys.begin(), keys.end(), this), keys.end());
    }
}

BOOL CStockKey::Setup(LPCSTR pszID, int nKind, void* pReserved, LPCSTR pszAppName)
{
    if (pszID == NULL || *pszID == '\0' || strlen(pszID) > OVSTOCK_MAXID)
        return FALSE;
    m_strID = pszID;
    m_strID.Trim();
    if (m_strID.IsEmpty())
        return FALSE;
    // Without a symbol table of its own the library names a symbol by its ID.
    m_strName = m_strID;
    m_nKind = nKind;
    if (pReserved != NULL)
        memcpy(&m_baseAttr, pReserved, sizeof(m_baseAttr));
    FreeQuote();
    m_strApp = pszAppName != NULL ? pszAppName : "";
    if (!m_bListed) {
        StockLib().keys.push_back(this);
        m_bListed = TRUE;
    }
    return TRUE;
}

BOOL CStockKey::SetupFixPage(LPCSTR pszID, LPCSTR pszAppName)
{
    if (!Setup(pszID, 0, NULL, pszAppName))
        return FALSE;
    m_bFixPage = TRUE;
    return TRUE;
}

BOOL CStockKey::KNSDataNotify(WPARAM /*wCode*/, LPARAM /*lPayload*/)
{
    return FALSE;
}

BOOL CStockKey::SetExchInfo()
{
    StockLib().bExch = TRUE;
    ++StockLib().nExchVersion;
    return TRUE;
}
void CStockKey::FreeExchInfo() { StockLib().bExch = FALSE; }
BOOL CStockKey::IsExchInfoSet() { return StockLib().bExch; }
int CStockKey::GetExchInfoVersion() { return StockLib().nExchVersion; }
BOOL CStockKey::SetSymbolTypeInfo()
{
    StockLib().bSymbolType = TRUE;
    return TRUE;
}
void CStockKey::FreeSymbolTypeInfo() { StockLib().bSymbolType = FALSE; }
BOOL CStockKey::SetTADataInfo()
{
    StockLib().bTAData = TRUE;
    return TRUE;
}
void CStockKey::FreeTADataInfo() { StockLib().bTAData = FALSE; }

BOOL CStockKey::AddInfoData(int nType)
{
    std::vector<int>& types = StockLib().infoTypes;
    if (std::find(types.begin(), types.end(), nType) == types.end())
        types.push_back(nType);
    return TRUE;
}

BOOL CStockKey::SetInfoData(int nType)
{
    const std::vector<int>& types = StockLib().infoTypes;
    return std::find(types.begin(), types.end(), nType) != types.end();
}

void CStockKey::FreeInfoData() { StockLib().infoTypes.clear(); }

void CStockKey::GetInfoDataTypes(CDWordArray& arrTypes)
{
    arrTypes.RemoveAll();
    for (int n : StockLib().infoTypes)
        arrTypes.Add((DWORD)n);
}
