#pragma once
// The tick lists of one stock data object: what the market-data service delivered for the
// symbol, list by list (by tick id), renewed when an event says a list changed.
#include "ovStock.h"

#include <vector>

class CStockTicks
{
public:
    CStockTicks(CStockFeed* pFeed, const CString& strID);
    ~CStockTicks();

    // The symbol's item layout: as given, else asked of the service once (again after a new
    // day); null when the service does not know the symbol.
    const KNItemTicks* GetLayout();
    void SetLayout(const KNItemTicks& layout);
    // The sub-type and exchange in the base attributes the layout was read from; -1 before such a read.
    int GetBaseSubType() const { return m_nBaseSubType; }
    int GetBaseExchID() const { return m_nBaseExchID; }
    // Trading session n (0 or 1) of the feed's base attributes; -1 without them.
    INT32 GetSession(int n);
    // The decimal places in those base attributes; -1 before such a read.
    int GetBaseDecimals() const { return m_nBaseDecimals; }
    // The symbol type the service gives the symbol; 0 when unknown.
    int QuerySymbolType() const;
    // Subscribes the list and marks it for renewal; 0 when the symbol or the list is unknown.
    BOOL Subscribe(int nTickID);
    // Number of ticks held after renewal; -1 when the symbol has no such list.
    int CurrentIndex(int nTickID);
    // Record nIndex (0-based) of the list and its tick type; null outside the list.
    const BYTE* Record(int nTickID, int nIndex, int* pTickType);
    // A market-data event (code, payload); TRUE when it concerns this symbol.
    BOOL OnEvent(WPARAM wCode, const BYTE* pPayload);
    // Whether list nTickID was asked for and changed since it was last read.
    BOOL IsDirty(int nTickID) const;
    // Drops the records of list nTickID; it is read anew on the next question.
    void Clear(int nTickID);
    // Whether an event for the symbol came since the quote was last taken.
    BOOL IsQuoteDirty() const { return m_bQuoteDirty; }
    void SetQuoteDirty(BOOL bDirty) { m_bQuoteDirty = bDirty; }
    // The service's handle of the symbol, opened when first wanted; null when it is unknown.
    void* Handle() { return Open() ? m_hSymbol : nullptr; }

private:
    struct CList
    {
        int nTickID = 0;
        BOOL bLooked = FALSE;  // the symbol's layout was searched for the list
        BOOL bPresent = FALSE; // the symbol has the list
        int nType = 0;
        int nSize = 0;
        BOOL bSubscribed = FALSE;
        BOOL bDirty = TRUE;
        int nCount = 0;
        std::vector<BYTE> data;
    };

    CStockTicks(const CStockTicks&) = delete;
    CStockTicks& operator=(const CStockTicks&) = delete;

    int m_nBaseSubType = -1;
    int m_nBaseExchID = -1;
    INT32 m_nSession[2] = {-1, -1};
    int m_nBaseDecimals = -1;

    BOOL Open();
    CList& List(int nTickID);
    // Brings the list up to date; FALSE when the symbol has no such list.
    BOOL Renew(CList& list);
    void Forget(CList& list);

    CStockFeed* m_pFeed;
    CString m_strID;
    void* m_hSymbol = nullptr;
    BOOL m_bLayout = FALSE;
    KNItemTicks m_layout;
    std::vector<CList> m_lists;
    BOOL m_bQuoteDirty = TRUE;
};
