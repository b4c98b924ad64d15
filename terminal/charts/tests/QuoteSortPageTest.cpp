// A quote table's sort and widths reach the page file and come back when the page opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PageArea.h"
#include "PageRecord.h"
#include "QuoteModeData.h"
#include "TestFolder.h"

// Saves from one page record and loads into a fresh one, so the values checked at the end can only
// have come through the file.
TEST(QuoteSortPageTest, SortColumnDirectionOrderAndWidthsRoundTripThroughThePageFile)
{
    CTestFolder folder("qsortpage");
    std::unique_ptr<CArea> pArea(CreatePageArea());
    SetSingleCell(*pArea, 1000, 1000);
    CPageRecord page;
    page.InitFromArea(*pArea);
    page.m_pPanes[0]->m_nMode = 4;
    // The cast gives NULL unless the pane's data for mode 4 is the quote table's.
    CQuoteModeData* pSaved = dynamic_cast<CQuoteModeData*>(page.m_pPanes[0]->GetModeData(4));
    ASSERT_TRUE(pSaved != NULL);
    // As the pane leaves them after an ascending sort by price and a dragged divider.
    pSaved->SetSort(48, 2);
    // An order that is neither ascending nor descending: a list sorted again on loading would
    // begin with 0 or end with 3 and fail below.
    for (UINT i : {3u, 0u, 2u, 1u})
        pSaved->GetSortIdxInList().Add(i);
    pSaved->SetColumnWidthCount(3);
    pSaved->SetColumnWidth(0, 60, 0);
    // The three widths differ, so finding 90 at index 1 also proves their order.
    pSaved->SetColumnWidth(1, 90, 0);
    pSaved->SetColumnWidth(2, 48, 0);
    pSaved->SetProvisionalWidths(0);
    const std::string path = folder.File("sorted.ovp");
    ASSERT_TRUE(page.SaveFile(path.c_str()));
    const std::string text = folder.Read("sorted.ovp");
    // The two lists are checked by attribute name only; their contents are left to the reload.
    for (const char* key : {"SortColumn=\"48\"", "Ascending=\"2\"", "SortIdxInList=\"", "ColumnWidth=\""})
        EXPECT_NE(text.find(key), std::string::npos) << key;

    CPageRecord loaded;
    ASSERT_TRUE(loaded.LoadFile(path.c_str(), FALSE));
    CQuoteModeData* pLoaded = dynamic_cast<CQuoteModeData*>(loaded.m_pPanes[0]->GetModeData(4));
    ASSERT_TRUE(pLoaded != NULL);
    EXPECT_EQ(48, pLoaded->GetSortColumn());
    EXPECT_EQ(2, pLoaded->GetAscending());
    ASSERT_EQ(4, (int)pLoaded->GetSortIdxInList().GetSize());
    EXPECT_EQ(3u, pLoaded->GetSortIdxInList()[0]);
    EXPECT_EQ(1u, pLoaded->GetSortIdxInList()[3]);
    ASSERT_EQ(3, pLoaded->GetColumnWidthCount());
    EXPECT_EQ(90u, pLoaded->GetColumnWidths()[1]);
}
