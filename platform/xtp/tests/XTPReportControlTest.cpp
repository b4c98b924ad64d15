/*
 * Checks who owns the records of a report and how their indexes follow each change. Records that
 * log a tag when they are deleted go into a list, or through a grid's AddRecord, and the log then
 * shows when and in what order the owner deleted them. The list is tested alone first: adding,
 * inserting and removing keep the indexes without gaps. The last test puts the records under a
 * real window, where added records become rows only with Populate, while a removal shows in the
 * row count at once.
 */
#include "XTPReportControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A record that notes its deletion in a shared list.
class CNotedRecord : public CXTPReportRecord
{
public:
    // The log is not owned and is written from the destructor, so it must outlive the record. The
    // tests therefore declare it outside the block that holds the list or the grid.
    CNotedRecord(std::vector<int>* pDeleted, int nTag) : m_pDeleted(pDeleted), m_nTag(nTag) {}
    ~CNotedRecord() override { m_pDeleted->push_back(m_nTag); }

private:
    std::vector<int>* m_pDeleted;
    int m_nTag;
};

} // namespace

TEST(XTPReportControlTest, RecordsKeepTheirPlacesAndAreDeletedWithTheirList)
{
    std::vector<int> deleted;
    {
        CXTPReportRecords records;
        CXTPReportRecord* pA = records.Add(new CNotedRecord(&deleted, 1));
        CXTPReportRecord* pB = records.Add(new CNotedRecord(&deleted, 2));
        CXTPReportRecord* pC = records.Add(new CNotedRecord(&deleted, 3));
        ASSERT_EQ(3, records.GetCount());
        EXPECT_EQ(2, pC->GetIndex());
        EXPECT_EQ(&records, pB->GetRecords());
        // A record already in a list is not taken twice; none is not taken.
        EXPECT_EQ(nullptr, records.Add(pB));
        // Both refused calls return null and leave the list alone, so pC is still at index 2 when
        // the removal starts.
        EXPECT_EQ(nullptr, records.Add(nullptr));

        EXPECT_TRUE(records.RemoveAt(1));
        // RemoveAt deletes the record at once, so tag 2 is logged while the list still lives.
        EXPECT_EQ((std::vector<int>{2}), deleted);
        EXPECT_EQ(pC, records.GetAt(1));
        EXPECT_EQ(1, pC->GetIndex());
        EXPECT_EQ(0, records.IndexOf(pA));
        // The removed record's address is no longer found.
        EXPECT_EQ(-1, records.IndexOf(pB));
        // Two records are left, so 0 and 1 are the valid indexes and 2 is just past the end.
        EXPECT_FALSE(records.RemoveAt(2));
        EXPECT_FALSE(records.RemoveAt(-1));
        EXPECT_EQ(nullptr, records.GetAt(2));
    }
    // Tag 2 went with RemoveAt; the list's destructor then deletes the rest from front to back, 1
    // before 3.
    EXPECT_EQ((std::vector<int>{2, 1, 3}), deleted);
}

TEST(XTPReportControlTest, ARecordInsertedAtAPlaceRenumbersTheRecordsAfterIt)
{
    std::vector<int> deleted;
    {
        CXTPReportRecords records;
        CXTPReportRecord* pA = records.Add(new CNotedRecord(&deleted, 1));
        CXTPReportRecord* pC = records.Add(new CNotedRecord(&deleted, 3));
        CXTPReportRecord* pB = records.InsertAt(1, new CNotedRecord(&deleted, 2));
        ASSERT_NE(nullptr, pB);
        EXPECT_EQ(pA, records.GetAt(0));
        EXPECT_EQ(pB, records.GetAt(1));
        EXPECT_EQ(pC, records.GetAt(2));
        EXPECT_EQ(1, pB->GetIndex());
        EXPECT_EQ(2, pC->GetIndex());
        // At the front; outside the list: at the end; a held record is not taken again.
        CXTPReportRecord* pFirst = records.InsertAt(0, new CNotedRecord(&deleted, 0));
        EXPECT_EQ(0, pFirst->GetIndex());
        EXPECT_EQ(3, pC->GetIndex());
        // The list holds four records at this point, so the index 99 is outside and the record
        // goes to the end, at 4.
        CXTPReportRecord* pLast = records.InsertAt(99, new CNotedRecord(&deleted, 4));
        EXPECT_EQ(4, pLast->GetIndex());
        EXPECT_EQ(nullptr, records.InsertAt(0, pB));
        EXPECT_EQ(nullptr, records.InsertAt(0, nullptr));
        EXPECT_EQ(5, records.GetCount());
    }
    // The tags were chosen to match the final places, so deletion from front to back logs them in
    // rising order.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), deleted);
}

TEST(XTPReportControlTest, TheControlShowsItsRecordsAsRowsAfterPopulate)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
    std::vector<int> deleted;
    {
        CXTPReportControl grid;
        ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 6947));
        EXPECT_EQ(&parent, grid.GetParent());
        EXPECT_EQ(6947, grid.GetDlgCtrlID());
        CXTPReportRecord* pA = grid.AddRecord(new CNotedRecord(&deleted, 1));
        grid.AddRecord(new CNotedRecord(&deleted, 2));
        EXPECT_EQ(0, grid.GetRowCount());
        grid.Populate();
        EXPECT_EQ(2, grid.GetRowCount());

        // The record is deleted and its row goes without another Populate. The second call with
        // the same pointer finds nothing to remove.
        EXPECT_TRUE(grid.RemoveRecordEx(pA));
        EXPECT_EQ(1, grid.GetRowCount());
        EXPECT_FALSE(grid.RemoveRecordEx(pA));
        EXPECT_EQ((std::vector<int>{1}), deleted);
        grid.ResetContent();
        EXPECT_EQ(0, grid.GetRecords()->GetCount());
        EXPECT_EQ(0, grid.GetRowCount());
        EXPECT_EQ((std::vector<int>{1, 2}), deleted);
    }
    // The grid's block has ended by now, so the child is gone before its parent window is
    // destroyed.
    parent.DestroyWindow();
}
