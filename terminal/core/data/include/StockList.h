#pragma once
// Symbol lists the panes show: `CStockList` (a user list, all symbols, holdings, benchmarks,
// relations), `CGroupList` (one watch-list group) and `CSpecialList` (a special list). A list
// is reference counted; its owner deletes it through the virtual destructor or Release.
#include <afxwin.h>

#include "KNRecords.h"

class CQuoteDataMgr;
class COVSymbolListMgr;
class CSymbolListRef;

class CStockList
{
public:
    CStockList();
    virtual ~CStockList();

    LONG AddRef();
    LONG Release();

    // Fills the list for the reference. *pRetry is set when the symbol-list manager has not
    // delivered the list yet and it must be built again.
    virtual BOOL Load(CQuoteDataMgr* pQuoteData, COVSymbolListMgr* pMgr, const CSymbolListRef* pRef,
                      BOOL* pRetry);
    // From the client library's records (symbol ID text at offset 2).
    BOOL FillFromBenchmarks(const BenchmarkInfo* pRecords, int nCount);
    BOOL FillFromRelations(const SymbolInfo* pRecords, int nCount);

    int GetCount() const { return (int)m_arrIDs.GetSize(); }
    // The symbol ID of an item into a buffer of nSize bytes; 0 for a bad index or buffer.
    BOOL GetSymbolID(int nIndex, char* pszBuffer, int nSize) const;
    // The symbol ID of an item; 0 (text untouched) for a bad index.
    BOOL GetSymbolIDString(int nIndex, CString& strID) const;
    void RemoveAll() { m_arrIDs.RemoveAll(); }

protected:
    // Appends the IDs of a comma list; 0 when it held an ID longer than 15 characters.
    BOOL AddCommaList(const CString& strIDs);
    void AddID(const CString& strID);

    CStringArray m_arrIDs;

private:
    LONG m_nRef;
};

// The list of one watch-list group (kind 2: ID "group,sub-group").
class CGroupList : public CStockList
{
public:
    BOOL Load(CQuoteDataMgr* pQuoteData, COVSymbolListMgr* pMgr, const CSymbolListRef* pRef,
              BOOL* pRetry) override;

protected:
    virtual int GetGroupType() const { return 1; }
};

// A special list (kind 3): the special groups of the symbol-list manager.
class CSpecialList : public CGroupList
{
protected:
    int GetGroupType() const override { return 2; }
};
