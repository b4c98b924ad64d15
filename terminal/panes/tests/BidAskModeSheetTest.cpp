// The bid/ask settings sheet's general page run modally: the exchange list over the index
// groups, the controls that follow the chart and table boxes, and the checks of OK.
#include "BidAskModeSheet.h"

#include "ModeSheetRun.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BidAskModeSheetTest : public ModeSheetTest
{
protected:
    CTestFolder folder{"bidasksheet40"};
    CTestQuoteData data;

    void SetUp() override
    {
        ASSERT_TRUE(data.Start(folder, "[Group4]\r\n1=Index;TSE:Listed;TSE.TW\r\n2=Index;OTC:OverTheCounter;OTC.TW\r\n"));
        ModeSheetTest::SetUp();
    }
    void TearDown() override
    {
        ModeSheetTest::TearDown();
        data.Stop();
    }
};

} // namespace

// One entry per index group; the ID's group is selected; a choice sets the ID at once.
TEST_F(BidAskModeSheetTest, TheExchangeListNamesTheIndexGroupsAndTheChoiceSetsTheID)
{
    CBidAskModeSheet sheet(NULL);
    sheet.GetData().SetID("OTC.TW");
    int nCount = -1, nSel = -2;
    CString strAfter;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        nCount = (int)::SendDlgItemMessageA(h, 1241, CB_GETCOUNT, 0, 0);
        nSel = ComboSel(h, 1241);
        Choose(h, 1241, 0, true);
        strAfter = sheet.GetData().GetID();
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(2, nCount);
    EXPECT_EQ(1, nSel);
    EXPECT_EQ(CString("TSE.TW"), strAfter);
    EXPECT_EQ(CString("TSE.TW"), sheet.GetData().GetID());
}

// Unticking the chart disables its controls; OK needs the chart or the table and at least one
// column (also while the table is off); then the columns and the data mode are stored.
TEST_F(BidAskModeSheetTest, OKNeedsChartOrTableAndATickedColumn)
{
    CBidAskModeSheet sheet(NULL);
    sheet.GetData().SetShowChart(1);
    sheet.GetData().SetShowTable(1);
    sheet.GetData().SetRotate(0);
    std::vector<bool> open;
    bool bChartControlsOff = false, bColumnsOff = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        auto ok = [&] {
            sheet.PressButton(PSBTN_OK);
            PumpMessages();
            open.push_back(SheetIsOpen(sheet));
        };
        ::CheckDlgButton(h, 1182, BST_UNCHECKED);
        Click(h, 1182);
        bChartControlsOff = !Enabled(h, 1242) && !Enabled(h, 1244) && !Enabled(h, 1185) && !Enabled(h, 1181);
        ::CheckDlgButton(h, 1183, BST_UNCHECKED);
        Click(h, 1183);
        bColumnsOff = !Enabled(h, 1186) && !Enabled(h, 1164);
        ok(); // 0: neither
        ::CheckDlgButton(h, 1182, BST_CHECKED);
        Click(h, 1182);
        for (int i = 0; i < 12; ++i)
            ::CheckDlgButton(h, 1186 + i, BST_UNCHECKED);
        ok(); // 1: no column, the table off
        ::CheckDlgButton(h, 1190, BST_CHECKED);
        ::CheckDlgButton(h, 1164, BST_CHECKED);
        ::CheckDlgButton(h, 1165, BST_UNCHECKED);
        ok(); // 2: accepted
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_TRUE(bChartControlsOff);
    EXPECT_TRUE(bColumnsOff);
    EXPECT_EQ((std::vector<bool>{true, true, false}), open);
    EXPECT_EQ((std::vector<std::string>{"請選擇至少一種顯示方式", "尚未選取任一表格欄位,請至少選取一項"}), Messages());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(i == 4 ? 1 : 0, sheet.GetData().GetShowCol(i)) << i;
    EXPECT_EQ(1, sheet.GetData().GetDataMode());
    EXPECT_EQ(0, sheet.GetData().GetShowTable());
}
