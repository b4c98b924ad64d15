// The sector settings sheet run modally and driven through its controls: the group list over
// every sub-group, the checks of OK (a display form, the rotation periods, a table field) and the
// chart layout written at once.
#include "SectorModeSheet.h"

#include "FontSizeCombo.h"
#include "ModeSheetRun.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SectorModeSheetTest : public ModeSheetTest
{
protected:
    CTestFolder folder{"sectorsheet40"};
    CTestQuoteData data;

    void SetUp() override
    {
        ASSERT_TRUE(data.Start(folder, "[Group2]\r\n"
                                       "1=Industry;S01:Cement;1101.TW,1102.TW\r\n"
                                       "2=Industry;S02:Food;1102.TW\r\n"
                                       "3=Concept;C07:Drinks;1103.TW\r\n"));
        ModeSheetTest::SetUp();
    }
    void TearDown() override
    {
        ModeSheetTest::TearDown();
        data.Stop();
    }
    static void Prepare(CSectorModeData& d)
    {
        d.SetShowTable(1);
        d.SetShowChart(1);
        d.SetLayout(2);
        d.SetType(1);
        for (int i = 0; i < 8; ++i)
            d.SetShowField(i, 1);
        d.SetCycleMode(0);
        d.SetCycleSec(10);
        d.SetChartRotate(0);
        d.SetChartCycleTime(10);
    }
};

} // namespace

// Every sub-group of kind 2 in one list; an unknown key selects entry 0 and is kept; choosing
// the n-th entry stores the n-th key.
TEST_F(SectorModeSheetTest, TheGroupListNamesEverySubGroupAndTheChoiceSetsItsKey)
{
    CSectorModeSheet sheet(NULL);
    Prepare(sheet.GetData());
    sheet.GetData().SetGroupID("S99");
    std::vector<std::string> names;
    int nSel = -2;
    CString strKept;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        names = ComboTexts(h, 1241);
        nSel = ComboSel(h, 1241);
        strKept = sheet.GetData().GetGroupID();
        Choose(h, 1241, 2, true);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ((std::vector<std::string>{"Cement", "Food", "Drinks"}), names);
    EXPECT_EQ(0, nSel);
    EXPECT_EQ(CString("S99"), strKept);
    EXPECT_EQ(CString("C07"), sheet.GetData().GetGroupID());
}

// OK is refused, with its message, without table and chart, with a rotation period outside 3 to
// 180 while rotating and without a table field; then the periods and fields are stored.
TEST_F(SectorModeSheetTest, OKNeedsADisplayFormAPeriodInRangeAndATableField)
{
    CSectorModeSheet sheet(NULL);
    Prepare(sheet.GetData());
    std::vector<bool> open;
    bool bPeriodOff = false, bPeriodOn = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        auto ok = [&] { open.push_back(PressOKStaysOpen(sheet)); };
        ::CheckDlgButton(h, 1182, BST_UNCHECKED);
        ::CheckDlgButton(h, 1183, BST_UNCHECKED);
        ok(); // 0: no display form
        ::CheckDlgButton(h, 1182, BST_CHECKED);
        Click(h, 1182);
        bPeriodOff = !Enabled(h, 1121);
        ::CheckDlgButton(h, 1185, BST_CHECKED);
        Click(h, 1185);
        bPeriodOn = Enabled(h, 1121);
        ::SetDlgItemTextA(h, 1121, "200");
        ok(); // 1: out of range
        ::SetDlgItemTextA(h, 1121, "45");
        for (int nID : {1187, 1191, 1192, 1193, 1194, 1195, 1196, 1197})
            ::CheckDlgButton(h, nID, BST_UNCHECKED);
        ok(); // 2: no field
        ::CheckDlgButton(h, 1193, BST_CHECKED);
        ok(); // 3: accepted
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), open);
    EXPECT_TRUE(bPeriodOff);
    EXPECT_TRUE(bPeriodOn);
    EXPECT_EQ((std::vector<std::string>{"請選擇至少一種顯示方式", "請輸入 3 到 180 之間的整數",
                                        "尚未勾選任一表格欄位,請至少勾選一項"}),
              Messages());
    EXPECT_EQ(1, sheet.GetData().GetCycleMode());
    EXPECT_EQ(45, sheet.GetData().GetCycleSec());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i == 3 ? 1 : 0, sheet.GetData().GetShowField(i)) << i;
}

// A stored layout 0 with the chart shown opens vertical and is written back as 1 at once; a type
// outside 1 to 3 checks no comparison item and stays.
TEST_F(SectorModeSheetTest, AnUnknownLayoutOpensVerticalAndAnUnknownTypeChecksNoItem)
{
    CSectorModeSheet sheet(NULL);
    Prepare(sheet.GetData());
    sheet.GetData().SetLayout(0);
    sheet.GetData().SetType(7);
    bool bVertical = false, bAnyItem = true;
    int nLayout = -1;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        bVertical = Ticked(h, 1166) && !Ticked(h, 1167);
        bAnyItem = Ticked(h, 1161) || Ticked(h, 1162) || Ticked(h, 1163);
        nLayout = sheet.GetData().GetLayout();
    });
    EXPECT_TRUE(bVertical);
    EXPECT_FALSE(bAnyItem);
    EXPECT_EQ(1, nLayout);
    EXPECT_EQ(7, sheet.GetData().GetType());
}

// The page paints its two separator lines.
TEST_F(SectorModeSheetTest, ThePagePaintsItsSeparatorLines)
{
    CSectorModeSheet sheet(NULL);
    RunSheet(sheet, [&] { ExpectSeparatorsPainted(Page(sheet), {1141, 1142}); });
}

// OK with a rotation period outside 3 to 180 while rotating stays open and stores nothing of the
// page (fields and faces too); the range message only.
TEST_F(SectorModeSheetTest, AFailedPeriodCheckStoresNothing)
{
    CTestFaceMap faces({"新細明體", "Verdana", "Arial"});
    CSectorModeSheet sheet(NULL);
    Prepare(sheet.GetData());
    sheet.GetData().SetCycleMode(1);
    sheet.GetData().SetTextFontFace("");
    bool bOpen = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        ::SetDlgItemTextA(h, 1121, "181");
        ::CheckDlgButton(h, 1187, BST_UNCHECKED);
        ::CheckDlgButton(h, 1197, BST_UNCHECKED);
        ::SendDlgItemMessageA(h, 1244, CB_SELECTSTRING, (WPARAM)-1, (LPARAM) "Arial");
        bOpen = PressOKStaysOpen(sheet);
    });
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_TRUE(bOpen);
    EXPECT_EQ((std::vector<std::string>{"請輸入 3 到 180 之間的整數"}), Messages());
    const CSectorModeData& d = sheet.GetData();
    EXPECT_EQ(10, d.GetCycleSec());
    EXPECT_EQ(1, d.GetShowField(0));
    EXPECT_EQ(1, d.GetShowField(7));
    EXPECT_EQ(CString(""), d.GetTextFontFace());
}

// A size chosen in the size list is in the working copy at once, also when the sheet is
// cancelled afterwards.
TEST_F(SectorModeSheetTest, AFontSizeChangeReachesTheWorkingCopyAtOnce)
{
    CSectorModeSheet sheet(NULL);
    Prepare(sheet.GetData());
    sheet.GetData().SetFontSize(0);
    int nBefore = -3, nChosen = -1, nAtOnce = -2;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        nBefore = GetComboFontSize((CComboBox*)CWnd::FromHandle(::GetDlgItem(h, 1242)));
        const int nCount = (int)::SendDlgItemMessageA(h, 1242, CB_GETCOUNT, 0, 0);
        const int nIndex = ComboSel(h, 1242) == nCount - 1 ? 0 : nCount - 1;
        Choose(h, 1242, nIndex, true);
        nChosen = GetComboFontSize((CComboBox*)CWnd::FromHandle(::GetDlgItem(h, 1242)));
        nAtOnce = sheet.GetData().GetFontSize();
    });
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_NE(nBefore, nChosen);
    EXPECT_EQ(nChosen, nAtOnce);
    EXPECT_EQ(nChosen, sheet.GetData().GetFontSize());
}
