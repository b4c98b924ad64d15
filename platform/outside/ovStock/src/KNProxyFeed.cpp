// CKNProxyFeed: the client library's calls.
#include "KNProxyFeed.h"

#include "KNProxyApi.h"

void* CKNProxyFeed::OpenSymbol(LPCSTR pszID) { return KNGetSymbol(pszID); }
void CKNProxyFeed::CloseSymbol(void* hSymbol) { KNReleaseSymbol(hSymbol); }
BOOL CKNProxyFeed::GetSymbolInfo(LPCSTR pszID, SymbolInfo* pInfo) { return KNGetSymbolInfo(pszID, pInfo); }
BOOL CKNProxyFeed::GetBaseAttr(void* hSymbol, BaseAttr* pAttr) { return KNGetSymbolBaseAttr(hSymbol, pAttr); }
BOOL CKNProxyFeed::AddTick(void* hSymbol, int nTickID) { return KNSymbolAddTick(hSymbol, nTickID); }
void CKNProxyFeed::RemoveTick(void* hSymbol, int nTickID) { KNSymbolRemoveTick(hSymbol, nTickID); }

int CKNProxyFeed::GetTick(void* hSymbol, BYTE* pBuffer, TickAttr* pRequest)
{
    return KNGetSymbolTick(hSymbol, pBuffer, pRequest, NULL);
}

BOOL CKNProxyFeed::GetQuote(BYTE* pBlock, int nSize, int nCount, LPCSTR pszAppName)
{
    return KNGetQuote(pBlock, nSize, nCount, pszAppName) != 0;
}
