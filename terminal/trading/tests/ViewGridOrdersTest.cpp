// Orders taken from grid rows for a send and their outcomes written back into those rows.
#include "ViewGridOrders.h"

#include <gtest/gtest.h>
#include <Order.h>

#include <memory>

#include "OvtReportCtrl.h"
#include "StockTradeRec.h"

namespace {

// The order is made on the heap for a CStockTradeRec to take; the tests never delete a row's order
// themselves.
COrder* NewOrder(const char* pszSymbol, const char* pszOrderNo)
{
    COrder* pOrder = new COrder;
    pOrder->strSymbolID = pszSymbol;
    pOrder->strOrderNo = pszOrderNo;
    return pOrder;
}

// A grid window with three rows: two with orders, one empty; and a record that is no order row.
class ViewGridOrdersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 400, 300), NULL, 0));
        ASSERT_TRUE(m_grid.CreateGrid(&m_parent, 6947, CRect(0, 0, 0, 0), 32, 16, 68));
        m_pFirst = new CStockTradeRec(1, NULL, NewOrder("2330.TW", ""));
        m_pSecond = new CStockTradeRec(0, NULL, NewOrder("2317.TW", ""));
        // A record built without an order returns null from GetOrder, and it must still do so
        // after an update.
        m_pEmpty = new CStockTradeRec;
        m_pPlain = new CXTPReportRecord;
        m_grid.AddRecord(m_pFirst);
        m_grid.AddRecord(m_pSecond);
        m_grid.AddRecord(m_pEmpty);
        m_grid.AddRecord(m_pPlain);
        // Records become rows of the grid only when it is populated.
        m_grid.Populate();
    }
    void TearDown() override
    {
        // The records are dropped while the grid still has its window.
        m_grid.ResetContent();
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // A copy of a row's order with its outcome.
    static COrder* Outcome(CStockTradeRec* pRow, CXTPReportRecord* pRecorded, const char* pszOrderNo)
    {
        // The order's data comes from pRow while pRecorded says where the outcome should land. The
        // two differ in the tests of copies that must not land. The update functions delete the
        // returned copy.
        COrder* pCopy = new COrder(*pRow->GetOrder());
        pCopy->pRow = pRecorded;
        pCopy->nResult = 1;
        pCopy->strOrderNo = pszOrderNo;
        return pCopy;
    }

    CWnd m_parent;
    COvtReportCtrl m_grid;
    CStockTradeRec* m_pFirst = nullptr;
    CStockTradeRec* m_pSecond = nullptr;
    CStockTradeRec* m_pEmpty = nullptr;
    CXTPReportRecord* m_pPlain = nullptr;
};

} // namespace

TEST_F(ViewGridOrdersTest, CopiesAreDeepAndRememberTheirRows)
{
    COrderPtrArray source;
    m_pFirst->GetOrder()->pRow = m_pFirst;
    source.Add(m_pFirst->GetOrder());
    source.Add(m_pSecond->GetOrder());
    COrderPtrArray target;
    // An entry already in the target must stay in front: one null plus two copies gives a size of
    // 3.
    target.Add(nullptr);
    ASSERT_TRUE(ViewCopyOrders(source, target));
    ASSERT_EQ(3, target.GetSize());
    EXPECT_EQ(nullptr, target[0]);
    ASSERT_NE(m_pFirst->GetOrder(), target[1]);
    EXPECT_STREQ("2330.TW", target[1]->strSymbolID);
    EXPECT_EQ(m_pFirst, target[1]->pRow);
    // Changing the copy and finding the row's symbol unchanged shows that they share no data.
    target[1]->strSymbolID = "1101.TW";
    EXPECT_STREQ("2330.TW", m_pFirst->GetOrder()->strSymbolID);
    EXPECT_STREQ("2317.TW", target[2]->strSymbolID);
    // After a successful copy the caller owns the copies; the array does not delete them.
    delete target[1];
    delete target[2];
}

TEST_F(ViewGridOrdersTest, EachCopyLandsInTheRowItRecordsAndIsDeleted)
{
    // Counted before the five copies are made, so an equal count at the end means that each of
    // them was deleted, landed or not.
    const long nLive = COrder::GetLiveCount();
    COrderPtrArray edited;
    // The second row's copy goes in first, so landing by position in the array would swap B0001
    // and B0002.
    edited.Add(Outcome(m_pSecond, m_pSecond, "B0002"));
    edited.Add(Outcome(m_pFirst, m_pFirst, "B0001"));
    // Copies that record no row, an empty row or a record that is no order row change nothing.
    edited.Add(Outcome(m_pFirst, nullptr, "X1"));
    edited.Add(Outcome(m_pFirst, m_pEmpty, "X2"));
    edited.Add(Outcome(m_pFirst, m_pPlain, "X3"));
    // Three of the five copies find no order row, and the result is still TRUE: it does not report
    // how many landed.
    EXPECT_TRUE(ViewUpdateRowsFromOrders(&m_grid, edited));
    EXPECT_EQ(0, edited.GetSize());
    EXPECT_EQ(nLive, COrder::GetLiveCount());
    EXPECT_STREQ("B0001", m_pFirst->GetOrder()->strOrderNo);
    EXPECT_STREQ("2330.TW", m_pFirst->GetOrder()->strSymbolID);
    EXPECT_EQ(1, m_pFirst->GetOrder()->nResult);
    EXPECT_STREQ("B0002", m_pSecond->GetOrder()->strOrderNo);
    EXPECT_EQ(nullptr, m_pEmpty->GetOrder());

    // The variant for a single order takes over its copy in the same way and deletes it, so the
    // live count stays as it was.
    ASSERT_TRUE(ViewUpdateRowFromOrder(&m_grid, Outcome(m_pSecond, m_pSecond, "B0003")));
    EXPECT_STREQ("B0003", m_pSecond->GetOrder()->strOrderNo);
    EXPECT_EQ(nLive, COrder::GetLiveCount());
}

TEST_F(ViewGridOrdersTest, ACopyWhoseRowWasRemovedIsDeletedWithoutLanding)
{
    COrder* pCopy = Outcome(m_pSecond, m_pSecond, "B0002");
    // From here on the copy's pRow names a record the grid no longer has. It may only be compared
    // with the grid's records, not followed.
    ASSERT_TRUE(m_grid.RemoveRecordEx(m_pSecond));
    // Taken after the removal, so anything freed with the record is already out of the count and
    // the later difference of 1 is the copy alone.
    const long nLive = COrder::GetLiveCount();
    COrderPtrArray edited;
    edited.Add(pCopy);
    EXPECT_TRUE(ViewUpdateRowsFromOrders(&m_grid, edited));
    EXPECT_EQ(0, edited.GetSize());
    EXPECT_EQ(nLive - 1, COrder::GetLiveCount());
    EXPECT_STREQ("", m_pFirst->GetOrder()->strOrderNo);
}

TEST_F(ViewGridOrdersTest, WithoutAGridOrRowsNothingLandsAndTheCopiesStillGo)
{
    struct Case
    {
        const char* pszName;
        bool bGrid;
    } cases[] = {{"no grid", false}, {"grid without rows", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CStockTradeRec> pRow(new CStockTradeRec(1, NULL, NewOrder("2330.TW", "")));
        // This grid never gets a window or a record, so it stands for the case of a grid without
        // rows.
        COvtReportCtrl empty;
        const long nLive = COrder::GetLiveCount();
        COrderPtrArray edited;
        edited.Add(Outcome(pRow.get(), pRow.get(), "B0001"));
        edited.Add(Outcome(pRow.get(), pRow.get(), "B0002"));
        // FALSE means that there was nothing to write into, yet the array is emptied and both
        // copies are deleted, so a caller has no clean-up to do in either case.
        EXPECT_FALSE(ViewUpdateRowsFromOrders(c.bGrid ? &empty : nullptr, edited));
        EXPECT_EQ(0, edited.GetSize());
        EXPECT_FALSE(ViewUpdateRowFromOrder(c.bGrid ? &empty : nullptr, Outcome(pRow.get(), pRow.get(), "B0003")));
        EXPECT_EQ(nLive, COrder::GetLiveCount());
        EXPECT_STREQ("", pRow->GetOrder()->strOrderNo);
    }
}
