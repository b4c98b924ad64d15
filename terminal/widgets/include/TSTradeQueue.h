#pragma once
// CTSTradeRecord / CTSTradeQueue: the trade marquee's records. Every trade of a symbol of the
// marquee's list is one record (a symbol that trades again gets another record; the older ones
// stay), put at the head of the pending list (trades not yet shown) and of the recent list (the
// last trades), each at most `capacity` records (ten unless set). The marquee shows the newest
// pending trades; when fewer are pending than it asks for, the pending list is topped up from
// the head of the recent list. Only the user-interface thread uses them.
#include <afxwin.h>

#include "MarqueeQueue.h"
#include "RowListWnd.h"

class CStockList;
struct CTSTradeValues;

// One trade of one symbol of the queue's source list.
struct CTSTradeRecord
{
    int m_nItem = 0;          // index of the symbol in the source list
    CString m_strTime;        // "hh:mm:ss"; empty without a trade time
    CString m_strName;        // the symbol's name
    CString m_strPrice;       // the trade price formatted; empty without a price
    CString m_strChange;      // the change formatted; "--" without a reference price
    int m_nPrice = 0;         // 0 without a price
    int m_nChange = 0;        // 0 without a reference price
    int m_nUpLimit = 0;       // 0 without a reference price
    int m_nDownLimit = 0;     // 0 without a reference price
    int m_nSymbolType = 0;
    CString m_strSymbolID;
};

class CTSTradeQueue : public CMarqueeQueue<CTSTradeRecord>
{
public:
    CTSTradeQueue();
    virtual ~CTSTradeQueue();

    // Fills rec with the newest pending record and drops it from the pending list: 1. With no
    // pending record: 0, rec as it was. The recent list never changes.
    int TakeNewest(CTSTradeRecord& rec) { return TakePending(rec); }

    // The recent list (the history), newest at the head.
    RecList& Recent() { return History(); }
    const RecList& Recent() const { return History(); }

    // The list whose item indexes the records carry; not owned.
    CStockList* GetSource() const { return m_pSource; }
    void SetSource(CStockList* pSource) { m_pSource = pSource; }
    void SetSymbols(CStockList* pSymbols) { m_pSource = pSymbols; }

    // A trade of the symbol at nIndex of the list: a record at the head of both lists, each
    // dropping its oldest record when it already holds `capacity`; records of earlier trades of
    // the symbol stay. Without a list or values the record keeps only its index.
    void AddTrade(int nIndex, const CTSTradeValues* pValues, int nIgnored);
    // Drops every record of the symbol from both lists.
    void RemoveSymbol(int nIndex);
    // Gives the items (CTSItem) the newest pending trades, first topping the pending list up from
    // the head of the recent list when fewer are pending than items; FALSE when no item got a
    // trade.
    BOOL FillItems(CMarqueeItemArray& items);
    // Gives every item the status record: with a quote-data manager and logged in, "date time"
    // and "no trade yet", otherwise "not connected"; TRUE.
    BOOL FillStatus(CMarqueeItemArray& items);
    // The login-state question FillStatus asks (the login service's OVSIsLogin unless set);
    // returns the one set before. NULL sets the service's back.
    typedef int (*LoginQuery)();
    static LoginQuery SetLoginQuery(LoginQuery pfnQuery);
    // Builds the record of a trade (the same as AddTrade adds).
    void BuildRecord(CTSTradeRecord& rec, int nIndex, const CTSTradeValues* pValues);

private:
    CTSTradeQueue(const CTSTradeQueue&) = delete;
    CTSTradeQueue& operator=(const CTSTradeQueue&) = delete;

    CStockList* m_pSource;
};
