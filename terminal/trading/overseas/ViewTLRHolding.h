#pragma once
// The overseas real-time holdings of an overseas or Hong Kong account: CViewTLRHoldingRT (form
// 490, the overseas account group's 即時庫存), CViewHKHoldingRT (the Hong Kong one with whole-unit
// values) and CViewHKHolding (on the domestic holding row), each holding with its live price and
// market value; the two real-time views total the values per currency in a summary list.
#include <KRProxy2.h>

#include <functional>
#include <vector>

#include "ViewHolding.h"

class CAccountInfo;
class COVIconButton;
class CTradeInfoCache;

#define IDD_VIEW_TLRHOLDINGRT 490
#define IDC_HOLDING_ICONPLACE 1105
#define IDC_HOLDING_CSV 1106

extern const VIEW_GRID_COLUMN g_viewTLRHoldingRTColumns[12];
extern const VIEW_GRID_COLUMN g_viewHKHoldingRTColumns[12];
extern const VIEW_GRID_COLUMN g_viewHKHoldingColumns[6];

// The trading date of an overseas holdings query (yyyymmdd) from the login service's date of the
// kind (its last trading date); without one, today's local date when bTodayOnFailure, else 0.
int ViewHoldingQueryDate(int nDateKind, BOOL bTodayOnFailure);
// The holdings query of the view's selected account on a date: the answer's typed result and the
// update time shown; FALSE (nothing changed) on any failure.
BOOL ViewQueryHKHoldings(CViewTitleBase& view, int nDate, ITSResultHKHolding& typed);
// A holding's order of a record: overseas kind, the symbol, the quantity block (and the holding
// figures it gives), the account's ids and the currency id; null without memory.
COrder* ViewHoldingOrderOf(const KRP_HK_HOLDING_RECORD& record, const CAccountInfo* pAccount);
// Where the holdings' market and currency names come from.
enum
{
    HOLDING_NAMES_NONE = 0,
    HOLDING_NAMES_CACHE = 1,   // the active service's trade information, by the symbol's suffix
    HOLDING_NAMES_LISTS = 2,   // the view's lists of exchanges and currencies
};
// The rows of a holdings result for the view's selected account: rows and queue cleared, each
// record's order named and handed to add (deleted when add makes no row), the queue flushed.
// FALSE, nothing changed, without a selected account.
BOOL ViewFillHoldingRows(CViewHolding& view, const ITSResultHKHolding& result, int nNames,
                         const std::function<BOOL(COrder*)>& add);
// A child window's rectangle in its parent's client coordinates.
CRect ViewChildRect(CWnd* pParent, CWnd* pChild);
// Pools an order's symbol (one more user) and takes its name and current price from the pool.
void ViewPoolHoldingSymbol(COrder& order);
// Yesterday's quantity plus today's buy fills less today's sell orders.
int ViewHoldingSellable(const COrder& order);

// The per-currency totals of the market values: currencies in order of first appearance (names
// compared byte by byte).
class CHoldingCurrencyTotals
{
public:
    void Clear()
    {
        m_names.RemoveAll();
        m_totals.clear();
    }
    // The index of a currency, appended with a total of 0 when new.
    int Find(const CString& strName);
    void Add(const CString& strName, double dValue) { m_totals[(size_t)Find(strName)] += dValue; }
    // Adds a whole value to a total kept as a 64-bit integer.
    void AddWhole(const CString& strName, long long nValue);
    int GetCount() const { return (int)m_names.GetSize(); }
    const CString& GetName(int n) const { return m_names[n]; }
    double GetTotal(int n) const { return m_totals[(size_t)n]; }
    // The summary list's rows ("幣別", name, "庫存現值", total in the format through the order's
    // number text): rebuilt, or the existing rows' texts updated in place.
    void Fill(CListCtrl& list, LPCTSTR pszFormat, BOOL bRebuild) const;

private:
    CStringArray m_names;
    std::vector<double> m_totals;
};

class CViewTLRHoldingRT : public CViewHolding
{
    DECLARE_DYNCREATE(CViewTLRHoldingRT)
public:
    CViewTLRHoldingRT();
    ~CViewTLRHoldingRT() override;

    void OnInitialUpdate() override;
    void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected) override;
    void ClearRows() override;
    void RecalcPresentValues() override;
    int RunQuery() override;
    // The values, then the summary rows made anew.
    virtual void RefreshValuesAndRebuild();
    int FillRows(const ITSResultHKHolding& result);
    // A holding's row (the action cell only with something left to sell); FALSE when none is made.
    BOOL AddTLRHoldingRow(COrder* pOrder);
    // The account combo, query button, status line and icon button by the width.
    void LayoutQueryBar(int cx);

    const CHoldingCurrencyTotals& GetCurrencyTotals() const { return m_totals; }
    CListCtrl& GetSummaryList() { return m_wndTotal; }
    COVIconButton* GetIconButton() const { return m_pIcon; }

protected:
    void CreateTitleControls() override;
    void SetupHoldingColumns() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The values and totals; the summary rows rebuilt or updated.
    void RefreshValues(BOOL bRebuild);
    void Relayout(int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnQuery();
    afx_msg void OnExportCsv();
    DECLARE_MESSAGE_MAP()

    CHoldingCurrencyTotals m_totals;
    COVIconButton* m_pIcon = nullptr;
    CToolTipCtrl m_wndTips;
};

class CViewHKHoldingRT : public CViewHolding
{
    DECLARE_DYNCREATE(CViewHKHoldingRT)
public:
    CViewHKHoldingRT();

    void OnInitialUpdate() override;
    void ClearRows() override;
    BOOL AddHoldingRow(COrder* pOrder) override;
    // Values made whole, totals in 64 bits, the summary rebuilt.
    void RecalcPresentValues() override;
    int RunQuery() override;
    int FillRows(const ITSResultHKHolding& result);
    // The summary list (at most three rows) at the bottom above the footer, the grid above it.
    void Relayout();

    const CHoldingCurrencyTotals& GetCurrencyTotals() const { return m_totals; }
    CListCtrl& GetSummaryList() { return m_wndTotal; }

protected:
    void SetupHoldingColumns() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    CHoldingCurrencyTotals m_totals;
};

class CViewHKHolding : public CViewHolding
{
    DECLARE_DYNCREATE(CViewHKHolding)
public:
    CViewHKHolding();

    int RunQuery() override;

protected:
    void SetupHoldingColumns() override;
    DECLARE_MESSAGE_MAP()
};
