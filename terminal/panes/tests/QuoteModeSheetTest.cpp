// The quote table's settings sheet run modally and driven through page 306's controls: the
// column sets of a title manager with a system set and two user sets, the column count, the
// list name, the check boxes and the rotation period.
#include "QuoteModeSheet.h"

#include "ModeSheetRun.h"
#include "SymbolListRef.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovTitle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kLists[] = "[Lists]\r\n1=L01;Banks;2880.TW\r\n2=L02;Cement;1101.TW\r\n[Default]\r\nID=L02\r\n"
                      "[Group2]\r\n1=Industry;S01:Demo;2330.TW\r\n";
const char kTitles[] = "[Titles]\r\n1=S;System;5;1,2,3\r\n[Default]\r\nID=S\r\n"
                       "[Fields]\r\n1=1;Code\r\n2=2;Name\r\n3=3;Price\r\n";

void SetList(CQuoteModeData& data, int nKind, const char* pszID)
{
    CSymbolListRef ref;
    ref.Set(nKind, pszID);
    data.SetWatchList(ref);
}

class QuoteModeSheetTest : public ModeSheetTest
{
protected:
    CTestFolder folder{"quotesheet306"};
    CTestQuoteData data;

    void SetUp() override
    {
        ModeSheetTest::SetUp();
        ASSERT_TRUE(data.Start(folder, kLists));
        ASSERT_TRUE(folder.Write("Title.ini", kTitles));
        ASSERT_TRUE(data->GetTitleMgr()->Init(folder.Path().c_str()));
        ASSERT_TRUE(data->GetTitleMgr()->AddNewTitle("U1", "Mine one", 5, "1,2"));
        ASSERT_TRUE(data->GetTitleMgr()->AddNewTitle("U2", "Mine two", 5, "2,3"));
        COVTitleMgr::ClearTitleUIAnswers();
    }
    void TearDown() override
    {
        COVTitleMgr::ClearTitleUIAnswers();
        data.Stop();
        ModeSheetTest::TearDown();
    }
};

} // namespace

// A stored set that no longer exists shows the default set (a system set: "修改" disabled) and
// keeps its ID until the user picks; a user set enables "修改" and becomes the stored set.
TEST_F(QuoteModeSheetTest, TheColumnSetListShowsTheDefaultForAnUnknownSetAndEditsOnlyUserSets)
{
    CQuoteModeSheet sheet(NULL);
    sheet.GetData().SetTitleListID("GONE");
    std::vector<std::string> texts;
    int nSel = -2;
    bool bEditOn = true, bEditOn2 = false, bEditOn3 = true;
    CString strKept;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        texts = ComboTexts(h, 1241);
        nSel = ComboSel(h, 1241);
        bEditOn = Enabled(h, 1103);
        strKept = sheet.GetData().GetTitleListID();
        Choose(h, 1241, 2, true);
        bEditOn2 = Enabled(h, 1103);
        Choose(h, 1241, 0, true);
        bEditOn3 = Enabled(h, 1103);
        Choose(h, 1241, 1, true);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ((std::vector<std::string>{"System", "*Mine one", "*Mine two"}), texts);
    EXPECT_EQ(0, nSel) << "the default set";
    EXPECT_FALSE(bEditOn) << "a system set is not edited";
    EXPECT_EQ(CString("GONE"), strKept) << "kept until the user picks";
    EXPECT_TRUE(bEditOn2);
    EXPECT_FALSE(bEditOn3);
    EXPECT_EQ(CString("U1"), sheet.GetData().GetTitleListID());
}

// "新增" saved selects the manager's last set, the new one, and stores its ID; "修改" saved
// edits the stored set and shows its new name at its place; a cancelled editor changes nothing.
TEST_F(QuoteModeSheetTest, NewSelectsTheNewLastSetAndEditRenamesTheChosenEntry)
{
    CQuoteModeSheet sheet(NULL);
    sheet.GetData().SetTitleListID("U2");
    int nSel = -2, nSelNew = -2, nCountCancelled = -1;
    std::vector<std::string> afterNew, afterEdit;
    CString strNewID, strEditedID;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        nSel = ComboSel(h, 1241);
        COVTitleMgr::PushTitleUIAnswer({0, "", "", ""}); // the editor cancelled
        Click(h, 1102);
        nCountCancelled = (int)::SendDlgItemMessageA(h, 1241, CB_GETCOUNT, 0, 0);
        COVTitleMgr::PushTitleUIAnswer({1, "U3", "Fresh", "3"});
        Click(h, 1102);
        afterNew = ComboTexts(h, 1241);
        nSelNew = ComboSel(h, 1241);
        strNewID = sheet.GetData().GetTitleListID();
        COVTitleMgr::PushTitleUIAnswer({1, "", "Renamed", "1,3"});
        Click(h, 1103);
        strEditedID = COVTitleMgr::GetLastTitleUIID();
        afterEdit = ComboTexts(h, 1241);
    });
    EXPECT_EQ(2, nSel);
    EXPECT_EQ(3, nCountCancelled);
    EXPECT_EQ((std::vector<std::string>{"System", "*Mine one", "*Mine two", "*Fresh"}), afterNew);
    EXPECT_EQ(3, nSelNew);
    EXPECT_EQ(CString("U3"), strNewID);
    EXPECT_EQ(CString("U3"), strEditedID);
    ASSERT_EQ(4u, afterEdit.size());
    EXPECT_EQ("Renamed", afterEdit[3]);
}

// The column count: 1 to 5 select their entry, 0 and 6 none; a choice is stored at once.
TEST_F(QuoteModeSheetTest, TheColumnCountSelectsOneToFiveOnly)
{
    struct Case
    {
        int nColumn, nSel;
    } cases[] = {{0, -1}, {1, 0}, {3, 2}, {5, 4}, {6, -1}};
    for (const Case& c : cases) {
        CQuoteModeSheet sheet(NULL);
        sheet.GetData().SetColumn(c.nColumn);
        int nSel = -2, nStored = -1;
        RunSheet(sheet, [&] {
            HWND h = Page(sheet);
            nSel = ComboSel(h, 1243);
            Choose(h, 1243, 3, true);
            nStored = sheet.GetData().GetColumn();
        });
        EXPECT_EQ(c.nSel, nSel) << c.nColumn;
        EXPECT_EQ(4, nStored) << c.nColumn;
    }
}

// The list's name: a known list by name, kind 4 and an unknown list the default list's name;
// a group of kind 2 or 3 that is not found leaves the earlier text.
TEST_F(QuoteModeSheetTest, TheListNameFollowsTheKindAndAnUnknownGroupKeepsTheText)
{
    CQuoteModeSheet sheet(NULL);
    SetList(sheet.GetData(), 1, "L01");
    std::vector<std::string> names;
    bool bEnabled = true;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        bEnabled = Enabled(h, 1121);
        names.push_back(Text(h, 1121));
        struct Step
        {
            int nKind;
            const char* pszID;
        } steps[] = {{2, "NOPE"}, {3, "NOPE"}, {4, ""}, {1, "L09"}, {1, "L01"}, {6, ""}};
        for (const Step& s : steps) {
            SetList(sheet.GetData(), s.nKind, s.pszID);
            sheet.GetGeneralPage().LoadFromSettings();
            names.push_back(Text(h, 1121));
        }
    });
    EXPECT_FALSE(bEnabled);
    EXPECT_EQ((std::vector<std::string>{"Banks", "Banks", "Banks", "Cement", "Cement", "Banks", "Cement"}), names);
}

// The title, lock and rotation boxes change the copy at once; the header and mark boxes at OK.
// The rotation box enables the period.
TEST_F(QuoteModeSheetTest, TheBoxesStoreAtOnceOrAtOkAndRotationEnablesThePeriod)
{
    CQuoteModeSheet sheet(NULL);
    CQuoteModeData& d = sheet.GetData();
    d.SetShowTitle(0);
    d.SetLockSymbol(0);
    d.SetCycleMode(0);
    d.SetShowHeader(1);
    d.SetShowUpDownSymbol(0);
    d.SetShowSuttle(0);
    std::string strMark;
    bool bPeriodOn = true, bPeriodOn2 = false;
    int nTitleNow = -1, nLockNow = -1, nCycleNow = -1, nHeaderNow = -1;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        strMark = Text(h, 1186);
        bPeriodOn = Enabled(h, 1122);
        for (int nID : {1182, 1181, 1185, 1183, 1184, 1186}) {
            ::CheckDlgButton(h, nID, Ticked(h, nID) ? BST_UNCHECKED : BST_CHECKED);
            Click(h, nID);
        }
        bPeriodOn2 = Enabled(h, 1122) && Enabled(h, 1221);
        nTitleNow = d.GetShowTitle();
        nLockNow = d.GetLockSymbol();
        nCycleNow = d.GetCycleMode();
        nHeaderNow = d.GetShowHeader();
        ::SetDlgItemTextA(h, 1122, "45");
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ("成交欄位顯示註記符號\"S\"(&M)", strMark);
    EXPECT_FALSE(bPeriodOn);
    EXPECT_TRUE(bPeriodOn2);
    EXPECT_EQ(1, nTitleNow);
    EXPECT_EQ(1, nLockNow);
    EXPECT_EQ(1, nCycleNow);
    EXPECT_EQ(1, nHeaderNow) << "stored at OK";
    EXPECT_EQ(0, d.GetShowHeader());
    EXPECT_EQ(1, d.GetShowUpDownSymbol());
    EXPECT_EQ(1, d.GetShowSuttle());
    EXPECT_EQ(45, d.GetCycleTime());
}

// Rotating, a period of 2 or 181 is refused with the box's message and the sheet stays open;
// not rotating, it is neither refused nor stored.
TEST_F(QuoteModeSheetTest, ThePeriodIsRefusedOutsideThreeTo180OnlyWhileRotating)
{
    struct Case
    {
        int nRotate;
        const char* pszPeriod;
        bool bRefused;
    } cases[] = {{1, "2", true}, {1, "181", true}, {0, "2", false}, {0, "181", false}};
    for (const Case& c : cases) {
        ovClearMessageLog();
        CQuoteModeSheet sheet(NULL);
        sheet.GetData().SetCycleMode(c.nRotate);
        sheet.GetData().SetCycleTime(10);
        bool bOpen = false;
        const INT_PTR nResult = RunSheet(sheet, [&] {
            HWND h = Page(sheet);
            ::SetDlgItemTextA(h, 1122, c.pszPeriod);
            bOpen = PressOKStaysOpen(sheet);
        });
        EXPECT_EQ(c.bRefused, bOpen) << c.pszPeriod;
        EXPECT_EQ(c.bRefused ? IDCANCEL : IDOK, nResult) << c.pszPeriod;
        EXPECT_EQ(10, sheet.GetData().GetCycleTime()) << c.pszPeriod;
        EXPECT_EQ(c.bRefused ? std::vector<std::string>{"請輸入介於 3 與 180 之間的數值。"} : std::vector<std::string>{},
                  Messages())
            << c.pszPeriod;
    }
}

// 1101 runs the picker from the page's list: a chosen list is shown by name and becomes the
// watch list; a cancelled pick leaves both.
TEST_F(QuoteModeSheetTest, TheListButtonTakesThePickersListAndACancelKeepsTheOld)
{
    struct Case
    {
        int nResult;
        const char* pszName;
        const char* pszID;
    } cases[] = {{IDOK, "Cement", "L02"}, {IDCANCEL, "Banks", "L01"}};
    for (const Case& c : cases) {
        AnswerListPicker(c.nResult, "L02", 1);
        CQuoteModeSheet sheet(NULL);
        SetList(sheet.GetData(), 1, "L01");
        std::string strAfter;
        RunSheet(sheet, [&] {
            HWND h = Page(sheet);
            Click(h, 1101);
            strAfter = Text(h, 1121);
        });
        EXPECT_EQ(c.pszName, strAfter) << c.nResult;
        EXPECT_EQ("L01", std::string((LPCSTR)COVSymbolListMgr::GetLastSearchText()));
        CString strID;
        sheet.GetData().GetListID().GetListID(strID);
        EXPECT_STREQ(c.pszID, strID) << c.nResult;
    }
    COVSymbolListMgr::ClearSearchAnswers();
}

TEST_F(QuoteModeSheetTest, ThePagePaintsItsSeparatorLines)
{
    CQuoteModeSheet sheet(NULL);
    RunSheet(sheet, [&] { ExpectSeparatorsPainted(Page(sheet), {1146, 1147}); });
}
