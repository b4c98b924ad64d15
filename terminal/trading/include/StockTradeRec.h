#pragma once
// CStockTradeRec: one row of the order grid, showing one order of the trading library. The row
// holds its order (deleted with the row unless detached first) and the highlight mark that the
// quick-query panel sets.
#include <XTPReportControl.h>

class COrder;

class CStockTradeRec : public CXTPReportRecord
{
    DECLARE_DYNAMIC(CStockTradeRec)
public:
    CStockTradeRec();
    // A row for an order (taken over by the row) with its initial tick and the view's row
    // buttons; a row without an order stays empty.
    CStockTradeRec(int nChecked, CPtrArray* pButtons, COrder* pOrder);
    ~CStockTradeRec() override;

    COrder* GetOrder() const { return m_pOrder; }
    // Gives the order back to the caller; the row no longer refers to it.
    COrder* DetachOrder();
    void SetHighlight(BOOL bHighlight) { m_bHighlight = bHighlight ? 1 : 0; }
    BOOL IsHighlighted() const { return m_bHighlight != 0; }
    BOOL IsChecked() const { return m_bChecked; }

private:
    COrder* m_pOrder;
    BYTE m_bHighlight;
    BOOL m_bChecked;
};
