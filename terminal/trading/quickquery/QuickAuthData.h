#pragma once
// The order sources of the quick-query panel, one per market: each asks the trading service for
// the selected account's orders (requests that post 1337 to the panel, lParam 0 or 1) and turns
// the answers into rows of the order grid.
//   CAuthStockData     securities: the day's orders and the reserved ones, rows appended
//   CAuthFutOptData    futures and options: two futures order queries, rows appended
//   CAuthOverseasData  overseas: one merged query, long-lasting orders placed first
#include <afxwin.h>

#include <memory>

class COrder;
class COvtReportCtrl;
class CQuickQueryCtrl;
class CStockTradeRec;

struct ITSResult;
struct ITSRequest;
struct IKRTradeObj;

class CQuickAuthData
{
public:
    CQuickAuthData(COvtReportCtrl* pGrid, CQuickQueryCtrl* pCtrl) : m_pGrid(pGrid), m_pCtrl(pCtrl) {}
    virtual ~CQuickAuthData() {}
    // Starts the queries; FALSE when they could not be started.
    virtual BOOL Run() = 0;
    // The answer of request 0 or 1 into the order grid; FALSE on an error (no rows added).
    virtual BOOL Import(int nRequest) = 0;
    // The item index of the column fitting may shrink.
    virtual int GetFitColumn() const { return 3; }
    virtual void ApplySort() = 0;

    // The action buttons of an order by its action bits: 6901 for 0x01, 6906 for 0x08 (only the
    // first for overseas orders); icon 1 for a reserved order.
    static CPtrArray* MakeButtons(const COrder& order, BOOL bFirstOnly);

protected:
    // Sends request nSlot (the account block filled in) to post 1337 with lParam nSlot; the
    // request goes into the panel's slot. FALSE when any step fails.
    BOOL SendRequest(int nSlot, BOOL (*pfnMake)(IKRTradeObj*, ITSRequest**, int, int), int nValue, int nKind);
    // The result of request nSlot (a counted reference); null on an error or no answer.
    ITSResult* TakeResult(int nSlot);
    // Sorts the rows by item 2, newest first.
    void SortByTimeDescending();

    COvtReportCtrl* m_pGrid;
    CQuickQueryCtrl* m_pCtrl;
};

class CAuthStockData : public CQuickAuthData
{
public:
    using CQuickAuthData::CQuickAuthData;
    BOOL Run() override;
    BOOL Import(int nRequest) override;
    void ApplySort() override { SortByTimeDescending(); }
};

class CAuthFutOptData : public CQuickAuthData
{
public:
    using CQuickAuthData::CQuickAuthData;
    BOOL Run() override;
    BOOL Import(int nRequest) override;
    void ApplySort() override { SortByTimeDescending(); }
};

class CAuthOverseasData : public CQuickAuthData
{
public:
    using CQuickAuthData::CQuickAuthData;
    BOOL Run() override;
    BOOL Import(int nRequest) override;
    // The placement is the order: no column sorts the rows.
    void ApplySort() override;
    // Where a new overseas order goes among the rows of this run: long-lasting orders before the
    // others, each group newest first, equal times after the earlier row; the record index.
    static int FindPlace(const std::vector<CStockTradeRec*>& rows, const COrder& order);
};
