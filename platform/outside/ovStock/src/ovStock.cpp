#include "ovStock.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
struct LibState
{
    BOOL bDebug = FALSE;
    BOOL bSpread = FALSE;
    BOOL bExch = FALSE;
    int nExchVersion = 0;
    BOOL bSymbolType = FALSE;
    BOOL bTAData = FALSE;
    std::vector<int> infoTypes;
    std::vector<CStockKey*> keys;
};

LibState& Lib()
{
    static LibState s;
    return s;
}
}

CStockAttr::CStockAttr() {}
CStockAttr::~CStockAttr() {}

void CStockAttr::GetID(char* pszID) const
{
    if (pszID == NULL)
        return;
    const int n = std::min(m_strID.GetLength(), OVSTOCK_MAXID);
    memcpy(pszID, (LPCSTR)m_strID, n);
    pszID[n] = '\0';
}

BOOL CStockAttr::IsMyID(LPCSTR pszID) const
{
    return pszID != NULL && m_strID == pszID;
}

void CStockAttr::DebugStart() { Lib().bDebug = TRUE; }
BOOL CStockAttr::SetSpreadInfo()
{
    Lib().bSpread = TRUE;
    return TRUE;
}
void CStockAttr::FreeSpreadInfo() { Lib().bSpread = FALSE; }
BOOL CStockAttr::IsSpreadInfoSet() { return Lib().bSpread; }

CStockKey::CStockKey() : m_nKind(0), m_bFixPage(FALSE), m_bListed(FALSE) {}

CStockKey::~CStockKey()
{
    if (m_bListed) {
        std::vector<CStockKey*>& keys = Lib().keys;
        keys.erase(std::remove(keys.begin(), keys.end(), this), keys.end());
    }
}

BOOL CStockKey::Setup(LPCSTR pszID, int nKind, void* /*pReserved*/, LPCSTR pszAppName)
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
    m_strApp = pszAppName != NULL ? pszAppName : "";
    if (!m_bListed) {
        Lib().keys.push_back(this);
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
    Lib().bExch = TRUE;
    ++Lib().nExchVersion;
    return TRUE;
}
void CStockKey::FreeExchInfo() { Lib().bExch = FALSE; }
BOOL CStockKey::IsExchInfoSet() { return Lib().bExch; }
int CStockKey::GetExchInfoVersion() { return Lib().nExchVersion; }
BOOL CStockKey::SetSymbolTypeInfo()
{
    Lib().bSymbolType = TRUE;
    return TRUE;
}
void CStockKey::FreeSymbolTypeInfo() { Lib().bSymbolType = FALSE; }
BOOL CStockKey::SetTADataInfo()
{
    Lib().bTAData = TRUE;
    return TRUE;
}
void CStockKey::FreeTADataInfo() { Lib().bTAData = FALSE; }

BOOL CStockKey::AddInfoData(int nType)
{
    std::vector<int>& types = Lib().infoTypes;
    if (std::find(types.begin(), types.end(), nType) == types.end())
        types.push_back(nType);
    return TRUE;
}

BOOL CStockKey::SetInfoData(int nType)
{
    const std::vector<int>& types = Lib().infoTypes;
    return std::find(types.begin(), types.end(), nType) != types.end();
}

void CStockKey::FreeInfoData() { Lib().infoTypes.clear(); }

void CStockKey::GetInfoDataTypes(CDWordArray& arrTypes)
{
    arrTypes.RemoveAll();
    for (int n : Lib().infoTypes)
        arrTypes.Add((DWORD)n);
}

BOOL ovStockKNSDataNotify(HWND /*hWnd*/, WPARAM wCode, LPARAM lPayload)
{
    // A copy: an object may delete itself or another one while it handles the event.
    std::vector<CStockKey*> keys = Lib().keys;
    BOOL bChanged = FALSE;
    for (CStockKey* pKey : keys) {
        const std::vector<CStockKey*>& now = Lib().keys;
        if (std::find(now.begin(), now.end(), pKey) == now.end())
            continue;
        if (pKey->KNSDataNotify(wCode, lPayload))
            bChanged = TRUE;
    }
    return bChanged;
}

void ovStockFini()
{
    Lib().keys.clear();
}
