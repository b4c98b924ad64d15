#pragma once
// CStockTradeRec: one row of the order grid, showing one order of the trading library. The row
// holds its order (deleted with the row unless detached first) and the highlight mark that the
// quick-query panel sets. It colours itself by the order's side and serves the grid's pickers
// and spin control with the market data of the order's symbol.
#include <XTPReportControl.h>

#include <NumSpinCtrl.h>
#include <OvtPicker.h>

class COrder;
class COvtPricePicker2;
class COvtVolPicker;
class CStockKey;

class CStockTradeRec : public CXTPReportRecord, public CPickerDataProvider, public CSpinTableProvider
{
    DECLARE_DYNAMIC(CStockTradeRec)
public:
    CStockTradeRec();
    // The order-entry row of an order (taken over by the row) with its initial tick and the
    // view's row buttons (OVT_REC_BUTTON*, copied): one cell per column item by the order's deal
    // kind; a row without an order stays empty.
    CStockTradeRec(int nChecked, CPtrArray* pButtons, COrder* pOrder);
    ~CStockTradeRec() override;

    COrder* GetOrder() const { return m_pOrder; }
    // Gives the order back to the caller; the row no longer refers to it.
    COrder* DetachOrder();
    void SetHighlight(BOOL bHighlight) { m_bHighlight = bHighlight ? 1 : 0; }
    BOOL IsHighlighted() const { return m_bHighlight != 0; }
    BOOL IsChecked() const { return m_bChecked; }

    // Volumes of an order are shown divided by this: 1 for overseas and odd-lot orders (shares),
    // else 1000 (lots).
    static int GetLotDivisor(const COrder& order);
    // 'B' 0, 'S' 1, any other -1.
    static int GetSideIndex(char cSide);
    // The trading colour number of the row's background: 39 buy, 40 sell, 4 any other side, 14
    // without an order.
    int GetBackColorIndex() const;
    // Every cell of the row gets the side's background.
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

    // The pickers' data: a price picker gets the quotes and marked prices of the order's symbol,
    // a volume picker its lot size; 1 when the picker was filled.
    BOOL FillPicker(COvtPicker* pPicker) override;
    BOOL SetupPricePicker(COvtPricePicker2* pPicker);
    BOOL SetupVolPicker(COvtVolPicker* pPicker);

    // The spin's next value for the cell being edited (user data), nSteps steps from dValue (0
    // brings a typed value onto a valid one); 0 without an order or cell.
    double StepValue(int nSteps, void* pUserData, double dValue) override;
    double GetTableValue(int /*nIndex*/, void* /*pUserData*/) override { return 0; }
    // The same by what the value is: 1 a price, 2 a volume; 0 for any other kind.
    double StepOrderValue(int nDataKind, int nSteps, double dValue) const;

protected:
    // For the query and holding rows, which add their own cells: takes the order over.
    void AttachOrder(COrder* pOrder, BOOL bChecked)
    {
        m_pOrder = pOrder;
        m_bChecked = pOrder != NULL && bChecked;
    }

    // The order-entry cells of the attached order by its deal kind.
    void AddEntryCells(int nChecked, CPtrArray* pButtons);

private:
    double StepPrice(int nSteps, double dValue) const;
    double StepVolume(int nSteps, double dValue) const;
    // Lot size and free-volume flag of the order's symbol (1 and 0 when the pool has none).
    void GetLotSize(int& nLotSize, int& nFreeVol) const;
    CStockKey* GetPoolKey() const;

    COrder* m_pOrder;
    BYTE m_bHighlight;
    BOOL m_bChecked;
};
