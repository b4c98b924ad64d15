// The time-and-sales settings sheet run modally and driven through its controls: the general
// page's list name and display form, the field page's lists, the page keys and the default
// buttons. Every run ends by itself; a watchdog cancels a sheet that stays open.
#include "TSModeSheet.h"

#include "PaneRecord.h"
#include "SymbolListRef.h"
#include "ModeSheetRun.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovCommon.h"
#include "ovSymbol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The entries of a list box as "text" or "text*" for a ticked entry of the chosen list.
std::vector<std::string> Entries(CListBox& list, CCheckListBox* pChecks)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString str;
        list.GetText(i, str);
        std::string s = (LPCSTR)str;
        if (pChecks != NULL && pChecks->GetCheck(i))
            s += "*";
        out.push_back(s);
    }
    return out;
}

std::vector<UINT> Ids(const CUIntArray& arr)
{
    std::vector<UINT> v;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        v.push_back(arr[i]);
    return v;
}


class TSModeSheetTest : public ModeSheetTest
{
protected:
    CTSQuoteFieldPage* Fields(CTSModeSheet& sheet) { return dynamic_cast<CTSQuoteFieldPage*>(sheet.GetPage(1)); }
};

} // namespace

// Page 307: the list's name in the disabled box, the speed by MarqueeData / 3, the columns, and
// the display form's radio buttons enabling the speed or the table controls.
TEST_F(TSModeSheetTest, TheGeneralPageChoosesTheListAndTheDisplayForm)
{
    CTSModeSheet sheet(NULL);
    CSymbolListRef all;
    all.Set(4, "");
    sheet.GetData().SetWatchList(all);
    sheet.GetData().SetType(1);
    sheet.GetData().SetMarqueeData(4);
    sheet.GetData().SetColumn(3);
    std::string strName;
    bool bNameEnabled = true, bSpeedOn = true, bColumnsOn = false, bTable = false, bMarquee = true;
    bool bSpeedOn2 = false, bColumnsOn2 = true, bHeaderOn2 = true;
    int nSpeed = -2, nColumns = -2;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        strName = Text(h, 1121);
        bNameEnabled = Enabled(h, 1121);
        nSpeed = ComboSel(h, 1242);
        nColumns = ComboSel(h, 1244);
        bTable = Ticked(h, 1162);
        bMarquee = Ticked(h, 1161);
        bSpeedOn = Enabled(h, 1242);
        bColumnsOn = Enabled(h, 1244);
        Click(h, 1161);
        bSpeedOn2 = Enabled(h, 1242);
        bColumnsOn2 = Enabled(h, 1244);
        bHeaderOn2 = Enabled(h, 1183) || Enabled(h, 1184);
        Choose(h, 1242, 2, true);
        Choose(h, 1244, 4, true);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ("全部商品", strName);
    EXPECT_FALSE(bNameEnabled);
    EXPECT_EQ(1, nSpeed) << "MarqueeData 4 shows 中";
    EXPECT_EQ(2, nColumns);
    EXPECT_TRUE(bTable);
    EXPECT_FALSE(bMarquee);
    EXPECT_FALSE(bSpeedOn);
    EXPECT_TRUE(bColumnsOn);
    EXPECT_TRUE(bSpeedOn2);
    EXPECT_FALSE(bColumnsOn2);
    EXPECT_FALSE(bHeaderOn2);
    EXPECT_EQ(2, sheet.GetData().GetType());
    EXPECT_EQ(6, sheet.GetData().GetMarqueeData()) << "慢";
    EXPECT_EQ(5, sheet.GetData().GetColumn());
}

// 1101 runs the list picker from the page's list: a chosen list is shown by name and becomes the
// watch list; a cancelled pick leaves both.
TEST_F(TSModeSheetTest, TheListButtonTakesThePickersListAndACancelKeepsTheOld)
{
    CTestFolder folder("tssheetpick40");
    CTestQuoteData data;
    ASSERT_TRUE(data.Start(folder, "[Lists]\r\n1=L01;Banks;2880.TW\r\n2=L02;Cement;1101.TW,1102.TW\r\n"));
    struct Case
    {
        int nResult;
        const char* pszExpectedName;
        const char* pszExpectedID;
    } cases[] = {{IDOK, "Cement", "L02"}, {IDCANCEL, "Banks", "L01"}};
    for (const Case& c : cases) {
        AnswerListPicker(c.nResult, "L02", 1);
        CTSModeSheet sheet(NULL);
        CSymbolListRef start;
        start.Set(1, "L01");
        sheet.GetData().SetWatchList(start);
        std::string strBefore, strAfter;
        RunSheet(sheet, [&] {
            HWND h = Page(sheet);
            strBefore = Text(h, 1121);
            Click(h, 1101);
            strAfter = Text(h, 1121);
            sheet.PressButton(PSBTN_CANCEL);
        });
        EXPECT_EQ("Banks", strBefore);
        EXPECT_EQ(c.pszExpectedName, strAfter) << c.nResult;
        EXPECT_EQ("L01", std::string((LPCSTR)COVSymbolListMgr::GetLastSearchText())) << "the picker starts at the page's list";
        CString strID;
        sheet.GetData().GetListID().GetListID(strID);
        EXPECT_STREQ(c.pszExpectedID, strID) << c.nResult;
        EXPECT_EQ(1, sheet.GetData().GetListID().m_nType);
    }
    COVSymbolListMgr::ClearSearchAnswers();
    data.Stop();
}

// A type other than 1 and 2 ticks neither radio button and keeps the type.
TEST_F(TSModeSheetTest, AnotherTypeTicksNeitherDisplayForm)
{
    CTSModeSheet sheet(NULL);
    sheet.GetData().SetType(3);
    bool bAny = true;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        bAny = Ticked(h, 1161) || Ticked(h, 1162);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_FALSE(bAny);
    EXPECT_EQ(3, sheet.GetData().GetType());
}

// Page 308: field 10 dropped from the chosen list, the rest available; add after the selection
// (ticked), a field already chosen is not added twice, up/down keep ids and ticks, remove gives
// the field back; OK stores the order and the ticks.
TEST_F(TSModeSheetTest, TheFieldPageAddsRemovesAndMovesFieldsWithTheirTicks)
{
    CTSModeSheet sheet(NULL);
    SetIds(sheet.GetData().GetSelectFields(), {3, 10, 4, 7});
    SetIds(sheet.GetData().GetCheckField(), {3, 7});
    std::vector<std::vector<std::string>> chosen, available;
    bool bUpOff = false, bAddOffAfterTwice = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SendMessage(WM_COMMAND, 1116);
        CTSQuoteFieldPage* p = Fields(sheet);
        HWND h = p != NULL ? p->GetSafeHwnd() : NULL;
        if (h == NULL || sheet.GetActiveIndex() != 1)
            return;
        auto look = [&] {
            chosen.push_back(Entries(p->GetChosen(), &p->GetChosen()));
            available.push_back(Entries(p->GetAvailable(), NULL));
        };
        look();                               // 0: as opened
        Choose(h, 1202, 0, false);
        bUpOff = !Enabled(h, 1103);
        Click(h, 1103);                       // the first entry up: nothing
        Click(h, 1104);                       // 成交 below 漲跌
        look();                               // 1
        Choose(h, 1201, 0, false);            // 時間
        Click(h, 1101);                       // after the selection (成交, now 1)
        look();                               // 2
        p->GetAvailable().InsertString(0, "成交");
        p->GetAvailable().SetItemData(0, 3);
        Choose(h, 1201, 0, false);
        Click(h, 1101);                       // already chosen
        bAddOffAfterTwice = !Enabled(h, 1101);
        p->GetAvailable().DeleteString(0);
        Choose(h, 1202, 3, false);            // 總量
        Click(h, 1102);
        look();                               // 3
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    ASSERT_EQ(4u, chosen.size());
    EXPECT_EQ((std::vector<std::string>{"成交*", "漲跌", "總量*"}), chosen[0]);
    EXPECT_EQ((std::vector<std::string>{"時間", "漲幅", "單量", "買進", "賣出", "市場"}), available[0]);
    EXPECT_TRUE(bUpOff);
    EXPECT_EQ((std::vector<std::string>{"漲跌", "成交*", "總量*"}), chosen[1]);
    EXPECT_EQ((std::vector<std::string>{"漲跌", "成交*", "時間*", "總量*"}), chosen[2]);
    EXPECT_EQ((std::vector<std::string>{"漲幅", "單量", "買進", "賣出", "市場"}), available[2]);
    EXPECT_TRUE(bAddOffAfterTwice);
    EXPECT_EQ((std::vector<std::string>{"漲跌", "成交*", "時間*"}), chosen[3]);
    EXPECT_EQ((std::vector<std::string>{"漲幅", "單量", "總量", "買進", "賣出", "市場"}), available[3]);
    EXPECT_EQ((std::vector<UINT>{4, 3, 2}), Ids(sheet.GetData().GetSelectFields()));
    EXPECT_EQ((std::vector<UINT>{3, 2}), Ids(sheet.GetData().GetCheckField()));
}

// Neither the code nor the name column: OK shows message 43521 and the sheet stays open; moving
// without a selection shows 43500 and changes nothing.
TEST_F(TSModeSheetTest, WithoutCodeAndNameOKIsRefusedAndMovesNeedASelection)
{
    CTSModeSheet sheet(NULL);
    SetIds(sheet.GetData().GetSelectFields(), {3, 4});
    sheet.GetData().SetShowSymbolIDField(1);
    bool bStillOpen = false;
    std::vector<std::string> texts;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SendMessage(WM_COMMAND, 1116);
        CTSQuoteFieldPage* p = Fields(sheet);
        if (p == NULL || p->GetSafeHwnd() == NULL)
            return;
        HWND h = p->GetSafeHwnd();
        ::CheckDlgButton(h, 1181, BST_UNCHECKED);
        ::CheckDlgButton(h, 1182, BST_UNCHECKED);
        p->GetChosen().SetCurSel(-1);
        Click(h, 1103);
        bStillOpen = PressOKStaysOpen(sheet);
    });
    texts = Messages();
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ((std::vector<std::string>{"您尚未選取任一指示燈選項", "尚未勾選[商品代碼]或[商品名稱],請至少勾選一項"}), texts);
    EXPECT_EQ(0, sheet.GetData().GetShowSymbolIDField()) << "the fields were stored all the same";
}

// "使用預設值" takes the stored defaults of mode 5 into the sheet (after Yes only); "設為預設值"
// stores the pages and keeps the copy as the defaults with the Init flag.
TEST_F(TSModeSheetTest, TheDefaultButtonsTakeAndKeepTheModesDefaults)
{
    CModeData* pDefaults = GetDefaultPaneRecord().GetModeData(5);
    CTSModeData* pTS = dynamic_cast<CTSModeData*>(pDefaults);
    ASSERT_TRUE(pTS != NULL);
    CTSModeData saved;
    saved.CopyFrom(*pTS);
    pTS->SetColumn(4);
    pTS->SetType(1);
    CTSModeSheet sheet(NULL);
    sheet.GetData().SetColumn(2);
    sheet.GetData().SetType(1);
    int nAfterNo = -2, nAfterYes = -2;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        ovSetMessageAnswer(IDNO);
        sheet.SendMessage(WM_COMMAND, 5052);
        nAfterNo = ComboSel(h, 1244);
        ovSetMessageAnswer(IDYES);
        sheet.SendMessage(WM_COMMAND, 5052);
        nAfterYes = ComboSel(h, 1244);
        Choose(h, 1244, 0, true);
        pTS->SetInit(0);
        sheet.SendMessage(WM_COMMAND, 5051);
    });
    EXPECT_EQ(1, nAfterNo) << "No keeps two columns";
    EXPECT_EQ(3, nAfterYes) << "the defaults' four columns";
    EXPECT_EQ(1, pTS->GetColumn()) << "the page's one column became the default";
    EXPECT_EQ(1, pTS->GetInit());
    EXPECT_EQ(1, sheet.GetData().GetColumn()) << "the working copy keeps what the store wrote";
    pTS->CopyFrom(saved);
}

// The general page paints its two separator lines.
TEST_F(TSModeSheetTest, TheGeneralPagePaintsItsSeparatorLines)
{
    CTSModeSheet sheet(NULL);
    RunSheet(sheet, [&] { ExpectSeparatorsPainted(Page(sheet), {1146, 1147}); });
}

// The name column ticked with no name kind chosen stores NameField -1; an empty chosen list is
// accepted and stored.
TEST_F(TSModeSheetTest, NoNameKindStoresMinusOneAndAnEmptyFieldListIsAccepted)
{
    CTSModeSheet sheet(NULL);
    SetIds(sheet.GetData().GetSelectFields(), {3, 4});
    SetIds(sheet.GetData().GetCheckField(), {3});
    sheet.GetData().SetShowSymbolnNameField(1);
    sheet.GetData().SetNameField(2);
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SendMessage(WM_COMMAND, 1116);
        CTSQuoteFieldPage* p = Fields(sheet);
        if (p == NULL || p->GetSafeHwnd() == NULL)
            return;
        HWND h = p->GetSafeHwnd();
        ::SendDlgItemMessageA(h, 1241, CB_SETCURSEL, (WPARAM)-1, 0);
        while (p->GetChosen().GetCount() > 0) {
            p->GetChosen().SetCurSel(0);
            Click(h, 1102);
        }
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(-1, sheet.GetData().GetNameField());
    EXPECT_EQ(0, sheet.GetData().GetSelectFields().GetSize());
    EXPECT_EQ(0, sheet.GetData().GetCheckField().GetSize());
}

// The list's name: another kind than 1 to 4 and 6 shows "預設" with the default list's name; a
// group of kind 2 that is not found leaves the earlier text.
TEST_F(TSModeSheetTest, AnotherListKindShowsTheDefaultListAndAnUnknownGroupKeepsTheText)
{
    CTestFolder folder("tssheetdefault");
    CTestQuoteData data;
    ASSERT_TRUE(data.Start(folder, "[Lists]\r\n1=L01;Banks;2880.TW\r\n2=L02;Cement;1101.TW\r\n[Default]\r\nID=L02\r\n"));
    CTSModeSheet sheet(NULL);
    CSymbolListRef ref;
    ref.Set(1, "L01");
    sheet.GetData().SetWatchList(ref);
    std::vector<std::string> names;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        names.push_back(Text(h, 1121));
        for (int nKind : {2, 5}) {
            CSymbolListRef other;
            other.Set(nKind, "NOPE");
            sheet.GetData().SetWatchList(other);
            if (CModePropertyPage* p = dynamic_cast<CModePropertyPage*>(sheet.GetPage(0)))
                p->LoadFromSettings();
            names.push_back(Text(h, 1121));
        }
    });
    EXPECT_EQ((std::vector<std::string>{"Banks", "Banks", "預設(Cement)"}), names);
    data.Stop();
}

// Page 307 takes the speed, the column count, the size and its four boxes into the working copy
// as they change; OK stores only the faces: a box ticked without a click and a size that no entry
// holds stay as they were.
TEST_F(TSModeSheetTest, TheGeneralPageTakesEachChangeAtOnceAndOKStoresOnlyTheFaces)
{
    CTestFaceMap faces({"Arial", "Verdana", "新細明體"});
    CTSModeSheet sheet(NULL);
    CTSModeData& d = sheet.GetData();
    d.SetType(1);
    d.SetMarqueeData(3);
    d.SetColumn(1);
    d.SetFontSize(7);
    d.SetTextFontFace("Arial");
    for (auto set : {&CTSModeData::SetShowHeader, &CTSModeData::SetShowUpDownSymbol, &CTSModeData::SetLockSymbol,
                     &CTSModeData::SetShowTitle})
        (d.*set)(0);
    std::vector<int> now;
    int nSizeAfterTick = 0;
    CString strFaceBeforeOK;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        ::CheckDlgButton(h, 1183, BST_CHECKED); // no click: not taken
        Choose(h, 1242, 2, true);
        Choose(h, 1244, 3, true);
        for (int nID : {1184, 1181, 1182}) {
            ::CheckDlgButton(h, nID, BST_CHECKED);
            Click(h, nID);
        }
        nSizeAfterTick = d.GetFontSize();
        const int nVerdana = (int)::SendDlgItemMessageA(h, 1241, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Verdana");
        Choose(h, 1241, nVerdana, true);
        strFaceBeforeOK = d.GetTextFontFace();
        now = {d.GetMarqueeData(), d.GetColumn(), d.GetShowHeader(), d.GetShowUpDownSymbol(), d.GetLockSymbol(),
               d.GetShowTitle()};
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ((std::vector<int>{6, 4, 0, 1, 1, 1}), now) << "speed 慢, four columns, the clicked boxes";
    EXPECT_EQ(7, nSizeAfterTick);
    EXPECT_EQ(CString("Arial"), strFaceBeforeOK) << "the faces wait for OK";
    EXPECT_EQ(CString("Verdana"), d.GetTextFontFace());
    EXPECT_EQ(0, d.GetShowHeader()) << "a tick without its click is not stored at OK";
    EXPECT_EQ(7, d.GetFontSize()) << "no size chosen: the stored size stays";

    // a size chosen is taken at once
    CTSModeSheet sheet2(NULL);
    sheet2.GetData().SetFontSize(7);
    int nChosen = 0, nTaken = 0;
    RunSheet(sheet2, [&] {
        HWND h = Page(sheet2);
        Choose(h, 1243, 1, true);
        nChosen = (int)::SendDlgItemMessageA(h, 1243, CB_GETITEMDATA, 1, 0);
        nTaken = sheet2.GetData().GetFontSize();
    });
    EXPECT_NE(7, nChosen);
    EXPECT_EQ(nChosen, nTaken);
}
