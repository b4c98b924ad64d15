#pragma once
// The fill sources of the quick-query panel, one per market: each takes the selected account's
// fills from its report subscription of the message service into rows of the fill grid.
//   CMatchStockData     securities fill reports (market kind 0, type "01")
//   CMatchFutOptData    futures and options: no rows
//   CMatchOverseasData  overseas records (market kind 2)
#include <afxwin.h>

class CMsgSymbol;
class COrder;
class COvtReportCtrl;
class CQuickQueryCtrl;
class CStockTradeRec;

class CQuickMatchData
{
public:
    CQuickMatchData(COvtReportCtrl* pGrid, CQuickQueryCtrl* pCtrl) : m_pGrid(pGrid), m_pCtrl(pCtrl) {}
    virtual ~CQuickMatchData() {}
    // Renews the selected account's report subscription so that its records come again; TRUE
    // when both calls succeeded or the account is not listed.
    virtual BOOL Run();
    // Rows for the subscription's new (and re-sent) records; FALSE when a record is longer than
    // 258 characters (nothing more is done).
    virtual BOOL Import(const CMsgSymbol& msg);
    // The item index of the column fitting may shrink.
    virtual int GetFitColumn() const { return 2; }
    // Fills newest first by item 1.
    virtual void ApplySort();

protected:
    // The fill of a record as a row; null for a record of another kind or one that cannot be read.
    virtual CStockTradeRec* MakeRow(const CString& strRecord, const CMsgSymbol& msg, int nIndex) = 0;
    // Whether a row holds the same fill (record index and order number; overseas also the order
    // time).
    virtual BOOL IsSameFill(const COrder& row, const COrder& fill) const;

    COvtReportCtrl* m_pGrid;
    CQuickQueryCtrl* m_pCtrl;
};

class CMatchStockData : public CQuickMatchData
{
public:
    using CQuickMatchData::CQuickMatchData;

protected:
    CStockTradeRec* MakeRow(const CString& strRecord, const CMsgSymbol& msg, int nIndex) override;
};

class CMatchFutOptData : public CQuickMatchData
{
public:
    using CQuickMatchData::CQuickMatchData;
    // Adds nothing.
    BOOL Import(const CMsgSymbol&) override { return TRUE; }
    void ApplySort() override {}

protected:
    CStockTradeRec* MakeRow(const CString&, const CMsgSymbol&, int) override { return nullptr; }
};

class CMatchOverseasData : public CQuickMatchData
{
public:
    using CQuickMatchData::CQuickMatchData;

protected:
    CStockTradeRec* MakeRow(const CString& strRecord, const CMsgSymbol& msg, int nIndex) override;
    BOOL IsSameFill(const COrder& row, const COrder& fill) const override;
};
