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
        auto ok = [&] { open.push_back(PressOKStaysOpen(sheet)); };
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

namespace {


std::vector<UINT> Vec(const CUIntArray& arr)
{
    return std::vector<UINT>(arr.GetData(), arr.GetData() + arr.GetSize());
}

} // namespace

// Alt+T shows page 312: the chosen statistics of ChartID in order (an unknown id dropped, each
// once), ticked as in SelectChartID, the others available in id order; the last chosen entry
// is selected, so it cannot move down.
TEST_F(BidAskModeSheetTest, TheAdvancedPageListsTheChosenStatisticsInOrderWithTheirTicks)
{
    CBidAskModeSheet sheet(NULL);
    SetIds(sheet.GetData().GetChartIDs(), {8, 2, 42, 8, 6});
    SetIds(sheet.GetData().GetSelectChartIDs(), {6});
    std::vector<std::string> chosen, available;
    std::vector<int> ticks;
    int nActive = -1, nChosenSel = -2;
    bool bUp = false, bDown = true;
    RunSheet(sheet, [&] {
        sheet.SendMessage(WM_COMMAND, 1116);
        nActive = sheet.GetActiveIndex();
        HWND h = Page(sheet);
        chosen = ListTexts(h, 1202);
        available = ListTexts(h, 1201);
        for (int i = 0; i < (int)chosen.size(); ++i)
            ticks.push_back(sheet.GetPage(1) == NULL ? -1 : static_cast<CBidAskAdvancedPage*>(sheet.GetPage(1))->GetChosen().GetCheck(i));
        nChosenSel = (int)::SendDlgItemMessageA(h, 1202, LB_GETCURSEL, 0, 0);
        bUp = Enabled(h, 1103);
        bDown = Enabled(h, 1104);
        sheet.SendMessage(WM_COMMAND, 1115);
    });
    EXPECT_EQ(1, nActive);
    EXPECT_EQ((std::vector<std::string>{"買賣差", "委買委賣筆數", "掛買賣"}), chosen);
    EXPECT_EQ((std::vector<int>{0, 0, 1}), ticks);
    EXPECT_EQ((std::vector<std::string>{"委買委賣均張", "委買委賣張數", "累計委買委賣均張", "累計委買委賣張數",
                                        "累計委買委賣筆數", "累計掛買賣", "累計買賣差"}),
              available);
    EXPECT_EQ(2, nChosenSel);
    EXPECT_TRUE(bUp);
    EXPECT_FALSE(bDown);
}

// Add puts the statistic after the selected chosen one, ticked; the available selection stays
// at its place; move and remove keep ids and ticks; without a selection each shows 43500. OK
// stores the order and the ticks.
TEST_F(BidAskModeSheetTest, AddRemoveAndMoveOnTheAdvancedPageAreStoredByOK)
{
    CBidAskModeSheet sheet(NULL);
    SetIds(sheet.GetData().GetChartIDs(), {0, 1});
    SetIds(sheet.GetData().GetSelectChartIDs(), {0});
    std::vector<std::string> afterAdd;
    int nAvailSel = -2;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SetActivePage(1);
        HWND h = Page(sheet);
        Choose(h, 1202, 0, false);
        Choose(h, 1201, 1, false); // 累計委買委賣均張 (3)
        Click(h, 1101);
        afterAdd = ListTexts(h, 1202);
        nAvailSel = (int)::SendDlgItemMessageA(h, 1201, LB_GETCURSEL, 0, 0);
        Click(h, 1103); // 3 up to the top
        Choose(h, 1202, 2, false);
        Click(h, 1102); // 1 removed
        ::SendDlgItemMessageA(h, 1201, LB_SETCURSEL, (WPARAM)-1, 0);
        ::SendDlgItemMessageA(h, 1202, LB_SETCURSEL, (WPARAM)-1, 0);
        Click(h, 1101);
        Click(h, 1102);
        Click(h, 1104);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ((std::vector<std::string>{"委買委賣均張", "累計委買委賣均張", "委買委賣張數"}), afterAdd);
    EXPECT_EQ(1, nAvailSel);
    EXPECT_EQ((std::vector<UINT>{3, 0}), Vec(sheet.GetData().GetChartIDs()));
    EXPECT_EQ((std::vector<UINT>{3, 0}), Vec(sheet.GetData().GetSelectChartIDs()));
    EXPECT_EQ(std::vector<std::string>(3, "您尚未選取任一指示燈選項"), Messages());
}

// Removing every chosen statistic is accepted: both lists are stored empty.
TEST_F(BidAskModeSheetTest, AnEmptyRotationListIsAccepted)
{
    CBidAskModeSheet sheet(NULL);
    SetIds(sheet.GetData().GetChartIDs(), {3});
    SetIds(sheet.GetData().GetSelectChartIDs(), {3});
    bool bAddOn = false, bRemoveOff = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SetActivePage(1);
        HWND h = Page(sheet);
        Click(h, 1102);
        bAddOn = Enabled(h, 1101);
        bRemoveOff = !Enabled(h, 1102) && !Enabled(h, 1103) && !Enabled(h, 1104);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_TRUE(bAddOn);
    EXPECT_TRUE(bRemoveOff);
    EXPECT_EQ(0, sheet.GetData().GetChartIDs().GetSize());
    EXPECT_EQ(0, sheet.GetData().GetSelectChartIDs().GetSize());
}

// The general page paints its three separator lines.
TEST_F(BidAskModeSheetTest, TheGeneralPagePaintsItsSeparatorLines)
{
    CBidAskModeSheet sheet(NULL);
    RunSheet(sheet, [&] { ExpectSeparatorsPainted(Page(sheet), {1141, 1142, 1143}); });
}

// Rotating with a period of 181: OK is refused with the box's message, the period is kept and
// the other values are stored all the same; a frequency other than 1 shows "五分鐘"; the 13th
// column flag, which the page has no box for, is never changed.
TEST_F(BidAskModeSheetTest, ARefusedPeriodKeepsTheSheetOpenAndTheThirteenthFlagIsKept)
{
    for (int nFlag13 : {0, 1}) {
        ovClearMessageLog();
        CBidAskModeSheet sheet(NULL);
        CBidAskModeData& d = sheet.GetData();
        d.SetShowChart(1);
        d.SetShowTable(1);
        d.SetRotate(1);
        d.SetCycleTime(10);
        d.SetFreq(3);
        d.SetLineWidth(1);
        for (int i = 0; i < 12; ++i)
            d.SetShowCol(i, 1);
        d.SetShowCol(12, nFlag13);
        bool bFive = false, bOne = true, bOpen = false;
        const INT_PTR nResult = RunSheet(sheet, [&] {
            HWND h = Page(sheet);
            bFive = Ticked(h, 1162);
            bOne = Ticked(h, 1163);
            ::CheckDlgButton(h, 1187, BST_UNCHECKED);
            Choose(h, 1244, 2, true);
            ::SetDlgItemTextA(h, 1121, "181");
            bOpen = PressOKStaysOpen(sheet);
        });
        EXPECT_TRUE(bFive) << nFlag13;
        EXPECT_FALSE(bOne) << nFlag13;
        EXPECT_TRUE(bOpen) << nFlag13;
        EXPECT_EQ(IDCANCEL, nResult);
        EXPECT_EQ((std::vector<std::string>{"請輸入介於 3 與 180 之間的數值。"}), Messages());
        EXPECT_EQ(10, d.GetCycleTime());
        EXPECT_EQ(3, d.GetLineWidth()) << "stored all the same";
        EXPECT_EQ(0, d.GetShowCol(1)) << "stored all the same";
        EXPECT_EQ(nFlag13, d.GetShowCol(12));
    }
}

// The statistic is taken at once (entry n is Type n + 1); the line width is the owner-drawn
// line list with "1" to "5", LineWidth - 1 selected (none outside 1 to 5), and is stored at OK.
TEST_F(BidAskModeSheetTest, TheStatisticIsTakenAtOnceAndTheLineWidthIsTheLineList)
{
    struct Case
    {
        int nWidth, nSel;
    } cases[] = {{1, 0}, {5, 4}, {0, -1}, {6, -1}};
    for (const Case& c : cases) {
        CBidAskModeSheet sheet(NULL);
        sheet.GetData().SetType(5);
        sheet.GetData().SetLineWidth(c.nWidth);
        int nTypeAtOnce = -1, nSel = -2;
        std::vector<std::string> widths;
        bool bLineList = false, bOwnerDrawn = false;
        const INT_PTR nResult = RunSheet(sheet, [&] {
            HWND h = Page(sheet);
            Choose(h, 1242, 8, true);
            nTypeAtOnce = sheet.GetData().GetType();
            HWND hWidth = ::GetDlgItem(h, 1244);
            bLineList = DYNAMIC_DOWNCAST(COvLineWidthComboBox, CWnd::FromHandlePermanent(hWidth)) != NULL;
            bOwnerDrawn = (::GetWindowLongA(hWidth, GWL_STYLE) & CBS_OWNERDRAWFIXED) != 0;
            widths = ComboTexts(h, 1244);
            nSel = ComboSel(h, 1244);
            Choose(h, 1244, 2, true);
            sheet.PressButton(PSBTN_OK);
        });
        EXPECT_EQ(IDOK, nResult);
        EXPECT_EQ(9, nTypeAtOnce) << "買賣差";
        EXPECT_TRUE(bLineList);
        EXPECT_TRUE(bOwnerDrawn);
        EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5"}), widths);
        EXPECT_EQ(c.nSel, nSel) << c.nWidth;
        EXPECT_EQ(3, sheet.GetData().GetLineWidth()) << c.nWidth;
    }
}
