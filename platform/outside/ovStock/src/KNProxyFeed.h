/*
 * Implements the CStockFeed interface on top of the client library's KN functions. A caller opens
 * a symbol, passes the handle to the calls that need one and closes it when done. Data that has to
 * be requested first has Add and Remove calls around the reading ones, though the TA and history
 * reads do their own adding. The class has no fields: results go into the caller's buffers,
 * strings and vectors, and blocks the library allocates are freed before a call returns.
 */
#pragma once
// The stock data objects' feed through the market-data client library (KNProxy.dll).
#include "ovStock.h"

class CKNProxyFeed : public CStockFeed
{
public:
    void* OpenSymbol(LPCSTR pszID) override;
    void CloseSymbol(void* hSymbol) override;
    BOOL GetSymbolInfo(LPCSTR pszID, SymbolInfo* pInfo) override;
    BOOL GetBaseAttr(void* hSymbol, BaseAttr* pAttr) override;
    BOOL AddTick(void* hSymbol, int nTickID) override;
    void RemoveTick(void* hSymbol, int nTickID) override;
    int GetTick(void* hSymbol, BYTE* pBuffer, TickAttr* pRequest) override;
    BOOL GetQuote(BYTE* pBlock, int nSize, int nCount, LPCSTR pszAppName) override;
    // The key returned identifies the list of IDs in later UpdateQuote and RemoveQuote calls.
    unsigned long AddQuote(LPCSTR pszIDs, int nPull) override;
    BOOL UpdateQuote(unsigned long nKey, LPCSTR pszIDs, int nPull) override;
    void RemoveQuote(unsigned long nKey, int nPull) override;
    BOOL GetExtAttrField(LPCSTR pszID, int nField, LPCSTR pszName, CString& strValue) override;
    BOOL GetRelationIDs(LPCSTR pszID, int nType, CStringArray& ids) override;
    BOOL GetInfoData(int nType, CString& strText) override;
    BOOL AddInfoData(int nType) override;
    void RemoveInfoData(int nType) override;
    BOOL GetExtendAttrs(LPCSTR pszID, std::vector<BYTE>& records) override;
    BOOL AddFixPage(void* hSymbol, int nPage) override;
    void RemoveFixPage(void* hSymbol, int nPage) override;
    BOOL GetFixPageLayout(void* hSymbol, int nPage, int* pnKind, int* pnRows, int* pnRowLength) override;
    // The result counts bytes, whereas GetTAData and GetHistData count records.
    int GetFixPageRows(void* hSymbol, int nPage, int nFirst, int nCount, std::vector<BYTE>& out) override;
    BOOL AddDBData(void* hSymbol, int nType) override;
    BOOL GetDBData(void* hSymbol, int nType, LPCSTR pszAppName, CString& strData) override;
    // nRecSize must be the size of one record of the kind asked for, since the buffer is sized
    // from it.
    int GetTAData(void* hSymbol, int nType, int nFreq, LPCSTR pszParam, long nDate, int nCount, int nFlag,
                  int nRecSize, LPCSTR pszAppName, std::vector<BYTE>& out) override;
    void RemoveTAData(void* hSymbol, int nType, int nFreq, LPCSTR pszParam) override;
    BOOL GetTAKinds(std::vector<std::pair<int, int>>& kinds) override;
    int GetHistData(void* hSymbol, int nFreq, long nDate, long nTime, long nSeqNo, int nCount, BOOL bBefore,
                    BOOL bInclude, LPCSTR pszAppName, std::vector<OVServiceBar>& out) override;
    long GetHistAckDate(void* hSymbol, int nFreq) override;
    long GetHistDataCount(void* hSymbol, int nFreq, LPCSTR pszAppName) override;
    void RemoveHistData(void* hSymbol, int nFreq) override;
};
