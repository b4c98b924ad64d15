// The symbol-detail pane's settings sheet driven through its pages' messages: the layouts and the
// related-information list, the symbol typed and resolved (Enter, leaving the page, Cancel), the
// cycle times, the chart page's volume switch and fixed range, and the rotation list of the
// advanced page. Message boxes are answered OK and recorded.
#include "AppGlobals.h"
#include "DefaultPaneStore.h"
#include "ModalScript.h"
#include "ModeSheetRun.h"
#include "PaneRecord.h"
#include "RelatedInfoOrder.h"
#include "SymbolInputResolver.h"
#include "TwoSymbolInput.h"
#include "TickModeSheet.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "TickPaneFixture.h"
#include "Utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ticksheet {

// Big5 texts of the names the tests look for.
std::string Name(UINT nKind)
{
    return (LPCSTR)GetRelatedInfoName(nKind);
}

std::string ComboSelText(HWND hDlg, int nID)
{
    const int n = ComboSel(hDlg, nID);
    char sz[128] = "";
    if (n >= 0)
        ::SendDlgItemMessageA(hDlg, nID, CB_GETLBTEXT, n, (LPARAM)sz);
    return sz;
}

int ComboIndexOf(HWND hDlg, int nID, const std::string& strText)
{
    const std::vector<std::string> texts = ComboTexts(hDlg, nID);
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == strText)
            return (int)i;
    return -1;
}

std::vector<UINT> Ids(const CUIntArray& arr)
{
    return std::vector<UINT>(arr.GetData(), arr.GetData() + arr.GetSize());
}

// The sheet over a quote-data manager that knows the symbols, with the test symbol input.
class TickModeSheetTest : public CTickPaneFixture
{
protected:
    void SetUp() override
    {
        CTickPaneFixture::SetUp();
        ASSERT_TRUE(lists.Start(folder, "[Lists]\r\n1=L1;Watch;2330.TW,TSE.TW\r\n[Default]\r\nID=L1\r\n"));
        // Both symbols known to the symbol table as stocks and an index.
        CSymbolTableMgr* pTable = lists->GetSymbolTable();
        ASSERT_TRUE(pTable != NULL);
        for (const char* pszID : {"2330.TW", "TSE.TW"}) {
            std::string cell = pszID;
            cell.resize(15, ' ');
            ASSERT_TRUE(pTable->AddSymbols(1, cell.c_str(), 1));
        }
        ASSERT_TRUE(pTable->SetSymbolKind("2330.TW", 1));
        ASSERT_TRUE(pTable->SetSymbolKind("TSE.TW", 3));
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        SetSymbolInputResolver(&input);
    }
    void TearDown() override
    {
        SetSymbolInputResolver(NULL);
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        lists.Stop();
        CTickPaneFixture::TearDown();
    }
    void AddSymbols() override
    {
        AddSymbol("2330.TW", 1, 0, 5900);
        AddSymbol("TSE.TW", 3, 0, 170000);
    }
    static std::vector<std::string> Messages() { return RecordedMessageTexts(); }
    // The sheet made modeless with page nPage shown; its window.
    HWND Open(CTickModeSheet& sheet, int nPage)
    {
        EXPECT_TRUE(sheet.Create(NULL));
        if (nPage > 0)
            sheet.SetActivePage(nPage);
        return Page(sheet);
    }
    CTestFolder folder{"ticksheet"};
    CTestQuoteData lists;
    CTwoSymbolInput input;
};

// Layouts 2 and 3 list no 走勢圖, 4 and 5 no 報價彙總 either; the rest keep the related
// information's order; each layout selects its default kind.
TEST_F(TickModeSheetTest, TheRelatedInformationListFollowsTheLayout)
{
    CUIntArray kinds;
    GetOrderedRelatedInfoKinds(kinds);
    struct Case { int nLayout; size_t nCount; UINT nFirst; UINT nDefault; } cases[] = {
        {1, 27, 1, 1}, {2, 26, 2, 2}, {3, 26, 2, 2}, {4, 25, 3, 3}, {5, 25, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLayout);
        CTickModeSheet sheet(NULL);
        sheet.GetData().SetLayout(c.nLayout);
        sheet.GetData().SetSubchart(0);
        HWND h = Open(sheet, 0);
        const std::vector<std::string> texts = ComboTexts(h, 1241);
        ASSERT_EQ(c.nCount, texts.size());
        EXPECT_EQ(Name(c.nFirst), texts[0]);
        // the remaining kinds in their order
        std::vector<std::string> expected;
        for (INT_PTR i = 0; i < kinds.GetSize(); ++i)
            if (!(kinds[i] == 1 && c.nLayout != 1) && !(kinds[i] == 2 && c.nLayout >= 4))
                expected.push_back(Name(kinds[i]));
        EXPECT_EQ(expected, texts);
        EXPECT_EQ(Name(c.nDefault), ComboSelText(h, 1241));
        EXPECT_TRUE(sheet.GetGeneralPage().GetLayoutIcon(c.nLayout - 1).IsChecked());
        sheet.DestroyWindow();
    }
    CTickModeSheet sheet(NULL);
    sheet.GetData().SetLayout(2);
    HWND h = Open(sheet, 0);
    const std::vector<std::string> texts = ComboTexts(h, 1241);
    const std::vector<std::string> head(texts.begin(), texts.begin() + 6);
    EXPECT_EQ(std::vector<std::string>({"\xb3\xf8\xbb\xf9\xb7\x4a\xc1\x60", "\xa6\xa8\xa5\xe6\xa9\xfa\xb2\xd3",
                                        "\xa4\xc0\xbb\xf9\xaa\xed", "\xa4\xc0\xbb\xf9\xb9\xcf",
                                        "\xa4\xc0\xb6\x71\xaa\xed", "\xa4\xe4\xbc\xb5\xc0\xa3\xa4\x4f"}),
              head); // 報價彙總 成交明細 分價表 分價圖 分量表 支撐壓力
    sheet.DestroyWindow();
}

// A layout icon checks only itself; the kind selected stays when the new layout lists it, else
// the new layout's default is selected.
TEST_F(TickModeSheetTest, ALayoutClickKeepsAListedKindAndOtherwiseTakesTheLayoutsDefault)
{
    CTickModeSheet sheet(NULL);
    sheet.GetData().SetLayout(1);
    sheet.GetData().SetSubchart(1);
    HWND h = Open(sheet, 0);
    EXPECT_EQ(Name(1), ComboSelText(h, 1241));
    Click(h, 1106); // layout 4
    EXPECT_EQ(Name(3), ComboSelText(h, 1241));
    CTickGeneralPage& pg = sheet.GetGeneralPage();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i == 3, pg.GetLayoutIcon(i).IsChecked() != FALSE) << i;
    Choose(h, 1241, ComboIndexOf(h, 1241, Name(9)), true); // 新聞
    Click(h, 1103);                                          // layout 1
    EXPECT_EQ(Name(9), ComboSelText(h, 1241));
    EXPECT_EQ(27u, ComboTexts(h, 1241).size());
    sheet.DestroyWindow();
}

// Stored layout 2 with Subchart 1 (not listed there) shows the layout's default, and OK stores it
// with the layout of the checked icon.
TEST_F(TickModeSheetTest, AStoredKindTheLayoutDoesNotListIsReplacedByItsDefaultOnOK)
{
    CTickModeSheet sheet(NULL);
    sheet.GetData().SetLayout(2);
    sheet.GetData().SetSubchart(1);
    sheet.GetData().SetActiveSymbol("2330.TW", TRUE, FALSE);
    std::string strShown;
    bool bOpen = true;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        strShown = ComboSelText(h, 1241);
        bOpen = PressOKStaysOpen(sheet);
    });
    EXPECT_FALSE(bOpen);
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(Name(2), strShown);
    EXPECT_EQ(2, sheet.GetData().GetSubchart());
    EXPECT_EQ(2, sheet.GetData().GetLayout());
}

// The saved symbol shows its display text; Enter resolves a typed text through the symbol input
// without closing the sheet, and the working copy takes the symbol at once.
TEST_F(TickModeSheetTest, EnterResolvesTheTypedSymbolAndTheSheetStaysOpen)
{
    CTickModeSheet sheet(NULL);
    sheet.GetData().SetActiveSymbol("TSE.TW", TRUE, FALSE);
    int nStep = 0;
    std::string strShown, strAfter;
    CString strSymbolAfter;
    bool bOpenAfterEnter = false;
    CModalScript script(
        [&]() {
            if (sheet.GetSafeHwnd() == NULL || !::IsWindowVisible(sheet.GetSafeHwnd()))
                return false;
            HWND h = Page(sheet);
            HWND hEdit = ::GetDlgItem(h, 1121);
            switch (nStep++) {
            case 0:
                strShown = Text(h, 1121);
                ::SetWindowTextA(hEdit, "2330");
                ::SetFocus(hEdit);
                ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
                return false;
            case 1:
                bOpenAfterEnter = SheetIsOpen(sheet);
                strAfter = Text(h, 1121);
                sheet.GetData().GetActiveSymbol(strSymbolAfter);
                sheet.PressButton(PSBTN_CANCEL);
                return true;
            default:
                return true;
            }
        },
        [&]() { sheet.PressButton(PSBTN_CANCEL); });
    sheet.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ("TSE Taiex", strShown);
    EXPECT_TRUE(bOpenAfterEnter) << "Enter does not close the sheet";
    EXPECT_EQ("2330 TSMC", strAfter);
    EXPECT_EQ(CString("2330.TW"), strSymbolAfter) << "the copy takes the symbol at once";
    ASSERT_FALSE(input.asked.empty());
    EXPECT_EQ("2330", input.asked[0]);
}

// Cancel clicked while the symbol edit holds a text nothing resolves: the sheet closes and no
// search is opened (nothing is resolved at all).
TEST_F(TickModeSheetTest, CancelWithAnUnresolvableSymbolClosesWithoutASearch)
{
    CTickModeSheet sheet(NULL);
    sheet.GetData().SetActiveSymbol("TSE.TW", TRUE, FALSE);
    bool bEditFocused = false;
    CModalScript script(
        [&]() {
            if (sheet.GetSafeHwnd() == NULL || !::IsWindowVisible(sheet.GetSafeHwnd()))
                return false;
            HWND h = Page(sheet);
            HWND hEdit = ::GetDlgItem(h, 1121);
            ::SetWindowTextA(hEdit, "no such symbol");
            ::SetFocus(hEdit);
            bEditFocused = ::GetFocus() == hEdit;
            // a click on Cancel: the button takes the focus, then it is pressed
            HWND hCancel = ::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL);
            ::SetFocus(hCancel);
            ::SendMessageA(hCancel, BM_CLICK, 0, 0);
            return true;
        },
        [&]() { sheet.PressButton(PSBTN_CANCEL); });
    const INT_PTR nResult = sheet.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_TRUE(bEditFocused) << "the edit had the focus the button took";
    EXPECT_TRUE(input.asked.empty()) << input.asked.size();
    CString strSymbol;
    sheet.GetData().GetActiveSymbol(strSymbol);
    EXPECT_EQ(CString("TSE.TW"), strSymbol);
}

// The edit losing the focus to another control of the page resolves its text; an empty text is
// left empty.
TEST_F(TickModeSheetTest, LeavingTheSymbolEditForAnotherControlResolvesIt)
{
    CTickModeSheet sheet(NULL);
    sheet.GetData().SetActiveSymbol("TSE.TW", TRUE, FALSE);
    std::string strAfter;
    bool bEditFocused = false;
    CModalScript script(
        [&]() {
            if (sheet.GetSafeHwnd() == NULL || !::IsWindowVisible(sheet.GetSafeHwnd()))
                return false;
            HWND h = Page(sheet);
            HWND hEdit = ::GetDlgItem(h, 1121);
            ::SetFocus(hEdit);
            bEditFocused = ::GetFocus() == hEdit;
            ::SetWindowTextA(hEdit, "2330");
            ::SetFocus(::GetDlgItem(h, 1185));
            strAfter = Text(h, 1121);
            sheet.PressButton(PSBTN_CANCEL);
            return true;
        },
        [&]() { sheet.PressButton(PSBTN_CANCEL); });
    sheet.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(bEditFocused);
    EXPECT_EQ("2330 TSMC", strAfter);
    ASSERT_EQ(1u, input.asked.size());
    EXPECT_EQ("2330", input.asked[0]);
}

// A text nothing resolves keeps the page (the focus back in the edit) and the copy's symbol; the
// search button on the symbol shown opens the search empty; an empty edit shows the symbol again
// when the page is left.
TEST_F(TickModeSheetTest, AnUnresolvableSymbolKeepsThePageAndTheCopysSymbol)
{
    CTickModeSheet sheet(NULL);
    sheet.GetData().SetActiveSymbol("TSE.TW", TRUE, FALSE);
    HWND h = Open(sheet, 0);
    CTickGeneralPage& pg = sheet.GetGeneralPage();
    Click(h, 1101);
    ASSERT_EQ(1u, input.asked.size());
    EXPECT_EQ("", input.asked[0]) << "the search, empty";
    ::SetDlgItemTextA(h, 1121, "no such symbol");
    EXPECT_FALSE(pg.OnKillActive());
    EXPECT_FALSE(sheet.SetActivePage(1) && sheet.GetActiveIndex() == 1);
    EXPECT_EQ(0, sheet.GetActiveIndex());
    CString strSymbol;
    sheet.GetData().GetActiveSymbol(strSymbol);
    EXPECT_EQ(CString("TSE.TW"), strSymbol);
    ::SetDlgItemTextA(h, 1121, "");
    EXPECT_TRUE(pg.OnKillActive());
    EXPECT_EQ("TSE Taiex", Text(h, 1121));
    sheet.DestroyWindow();
}

// The related information's cycle time is checked only while its rotation is on: 2 passes (and is
// not stored) with the switch off; switched on, the spin box refuses it.
TEST_F(TickModeSheetTest, ACycleTimeOfTwoPassesOnlyWhileItsRotationIsOff)
{
    CTickModeSheet sheet(NULL);
    sheet.GetData().SetActiveSymbol("TSE.TW", TRUE, FALSE);
    sheet.GetData().SetRotate(0);
    sheet.GetData().SetCycleTime(5);
    HWND h = Open(sheet, 0);
    CTickGeneralPage& pg = sheet.GetGeneralPage();
    EXPECT_FALSE(Enabled(h, 1123));
    ::SetDlgItemTextA(h, 1123, "2");
    EXPECT_TRUE(pg.OnKillActive());
    EXPECT_TRUE(Messages().empty());
    pg.StoreToSettings();
    EXPECT_EQ(5, sheet.GetData().GetCycleTime());

    ::CheckDlgButton(h, 1183, BST_CHECKED);
    Click(h, 1183);
    EXPECT_EQ(1, sheet.GetData().GetRotate()) << "written at once";
    EXPECT_TRUE(Enabled(h, 1123));
    EXPECT_FALSE(pg.OnKillActive());
    EXPECT_EQ(1u, Messages().size());
    ::SetDlgItemTextA(h, 1123, "30");
    EXPECT_TRUE(pg.OnKillActive());
    pg.StoreToSettings();
    EXPECT_EQ(30, sheet.GetData().GetCycleTime());
    sheet.DestroyWindow();
}

// The page's switches and lists go into the copy with OK.
TEST_F(TickModeSheetTest, TheGeneralPageStoresItsSwitchesOrderListAndLayout)
{
    CTickModeSheet sheet(NULL);
    CTickModeData& d = sheet.GetData();
    d.SetActiveSymbol("TSE.TW", TRUE, FALSE);
    d.SetLockSymbol(0);
    d.SetShowTab(1);
    d.SetShowTitle(1);
    d.SetSymbolRotate(0);
    d.SetShowSymbolID(1);
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        EXPECT_TRUE(Ticked(h, 1162));
        EXPECT_FALSE(Enabled(h, 1122));
        ::CheckDlgButton(h, 1161, BST_CHECKED);
        ::CheckDlgButton(h, 1162, BST_UNCHECKED);
        ::CheckDlgButton(h, 1181, BST_UNCHECKED);
        ::CheckDlgButton(h, 1182, BST_UNCHECKED);
        ::CheckDlgButton(h, 1185, BST_UNCHECKED);
        Click(h, 1185);
        ::CheckDlgButton(h, 1184, BST_CHECKED);
        Click(h, 1184);
        ::SetDlgItemTextA(h, 1124, "12");
        Click(h, 1105); // layout 3
        EXPECT_FALSE(PressOKStaysOpen(sheet));
    });
    EXPECT_EQ(1, d.GetLockSymbol());
    EXPECT_EQ(0, d.GetShowTab());
    EXPECT_EQ(0, d.GetShowTitle());
    EXPECT_EQ(0, d.GetShowSymbolID());
    EXPECT_EQ(1, d.GetSymbolRotate());
    EXPECT_EQ(12, d.GetSymbolCycleTime());
    EXPECT_EQ(3, d.GetLayout());
    EXPECT_EQ(3, d.GetSubchart()) << "the kind of layout 4 is listed in layout 3 too";
}

// The page paints its two etched lines and a sunken frame around each layout icon.
TEST_F(TickModeSheetTest, TheGeneralPagePaintsItsLinesAndFramesTheLayoutIcons)
{
    CTickModeSheet sheet(NULL);
    sheet.GetData().SetActiveSymbol("TSE.TW", TRUE, FALSE);
    HWND h = Open(sheet, 0);
    ExpectSeparatorsPainted(h, {1141, 1142});
    CRect rcClient;
    ::GetClientRect(h, &rcClient);
    CDibCanvas canvas(rcClient.Width(), rcClient.Height(), RGB(255, 0, 255));
    ASSERT_TRUE(::PrintWindow(h, canvas.Hdc(), PW_CLIENTONLY));
    ::GdiFlush();
    for (int i = 0; i < 5; ++i) {
        CRect rc;
        ::GetWindowRect(::GetDlgItem(h, 1103 + i), &rc);
        ::MapWindowPoints(NULL, h, (POINT*)&rc, 2);
        rc.InflateRect(1, 1);
        const int x = rc.CenterPoint().x, y = rc.CenterPoint().y;
        EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas.Pixel(x, rc.top)) << i;
        EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas.Pixel(rc.left, y)) << i;
        EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), canvas.Pixel(x, rc.bottom - 1)) << i;
        EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), canvas.Pixel(rc.right - 1, y)) << i;
    }
    sheet.DestroyWindow();
}

// Unticking the volume chart clears and disables its scale and overlay; ticking it restores
// them; OK unticked stores Volume 1 and VolumeScale 2.
TEST_F(TickModeSheetTest, TheVolumeSwitchClearsAndRestoresItsScaleAndOverlay)
{
    CTickModeSheet sheet(NULL);
    CTickModeData& d = sheet.GetData();
    d.SetActiveSymbol("TSE.TW", TRUE, FALSE);
    d.SetVolume(3);
    d.SetVolumeScale(2);
    RunSheet(sheet, [&] {
        sheet.SetActivePage(1);
        HWND h = Page(sheet);
        EXPECT_TRUE(Ticked(h, 1181));
        EXPECT_TRUE(Ticked(h, 1173));
        EXPECT_TRUE(Ticked(h, 1182));
        Click(h, 1181);
        EXPECT_FALSE(Ticked(h, 1181));
        for (int nID : {1172, 1173, 1182}) {
            EXPECT_FALSE(Ticked(h, nID)) << nID;
            EXPECT_FALSE(Enabled(h, nID)) << nID;
        }
        Click(h, 1181);
        EXPECT_TRUE(Ticked(h, 1181));
        EXPECT_FALSE(Ticked(h, 1172));
        EXPECT_TRUE(Ticked(h, 1173));
        EXPECT_TRUE(Ticked(h, 1182));
        for (int nID : {1172, 1173, 1182})
            EXPECT_TRUE(Enabled(h, nID)) << nID;
        Click(h, 1181);
        EXPECT_FALSE(PressOKStaysOpen(sheet));
    });
    EXPECT_EQ(1, d.GetVolume());
    EXPECT_EQ(2, d.GetVolumeScale());
}

// Into the range edit selects "固定"; 101 is refused with "固定" and not stored without it; the
// chart, scale, label and colour radios are stored; LineWidth 0 selects no width.
TEST_F(TickModeSheetTest, TheFixedRangeIsCheckedOnlyWithFixedAndTheRadiosAreStored)
{
    CTickModeSheet sheet(NULL);
    CTickModeData& d = sheet.GetData();
    d.SetActiveSymbol("TSE.TW", TRUE, FALSE);
    d.SetYScale(1);
    d.SetPercent(5);
    d.SetLineWidth(0);
    HWND h = Open(sheet, 1);
    CTickChartPage& pg = sheet.GetChartPage();
    EXPECT_EQ(-1, ComboSel(h, 1241));
    EXPECT_TRUE(Ticked(h, 1164));
    ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(1121, EN_SETFOCUS), (LPARAM)::GetDlgItem(h, 1121));
    EXPECT_TRUE(Ticked(h, 1167));
    EXPECT_FALSE(Ticked(h, 1164));
    ::SetDlgItemTextA(h, 1121, "101");
    EXPECT_FALSE(pg.ValidatePage());
    EXPECT_EQ(1u, Messages().size());
    ::CheckDlgButton(h, 1167, BST_UNCHECKED);
    ::CheckDlgButton(h, 1166, BST_CHECKED);
    ::CheckDlgButton(h, 1161, BST_UNCHECKED);
    ::CheckDlgButton(h, 1163, BST_CHECKED);
    ::CheckDlgButton(h, 1168, BST_UNCHECKED);
    ::CheckDlgButton(h, 1169, BST_CHECKED);
    EXPECT_TRUE(pg.ValidatePage());
    pg.StoreToSettings();
    EXPECT_EQ(5, d.GetPercent()) << "not stored without the fixed range";
    EXPECT_EQ(3, d.GetYScale());
    EXPECT_EQ(3, d.GetChart());
    EXPECT_EQ(2, d.GetYLabel());
    Choose(h, 1241, 3, true);
    ::CheckDlgButton(h, 1166, BST_UNCHECKED);
    ::CheckDlgButton(h, 1167, BST_CHECKED);
    ::SetDlgItemTextA(h, 1121, "40");
    EXPECT_TRUE(pg.ValidatePage());
    pg.StoreToSettings();
    EXPECT_EQ(40, d.GetPercent());
    EXPECT_EQ(4, d.GetYScale());
    EXPECT_EQ(4, d.GetLineWidth());
    ExpectSeparatorsPainted(h, {1141, 1142});
    sheet.DestroyWindow();
}

// Defaults: every kind available in order, none chosen. An added kind is ticked and goes below the
// selection; a removed one returns to its place; up at the top and down at the bottom change
// nothing; OK stores the list and its ticks in order; a move without a selection asks for one.
TEST_F(TickModeSheetTest, TheRotationListAddsRemovesAndMovesKindsInOrder)
{
    CTickModeSheet sheet(NULL);
    sheet.GetData().SetActiveSymbol("TSE.TW", TRUE, FALSE);
    CUIntArray kinds;
    GetOrderedRelatedInfoKinds(kinds);
    std::vector<std::string> all;
    for (INT_PTR i = 0; i < kinds.GetSize(); ++i)
        all.push_back(Name(kinds[i]));
    std::vector<std::string> available0, chosen0;
    bool bAdd0 = false, bRemove0 = true;
    RunSheet(sheet, [&] {
        sheet.SetActivePage(2);
        HWND h = Page(sheet);
        available0 = ListTexts(h, 1201);
        chosen0 = ListTexts(h, 1202);
        bAdd0 = Enabled(h, 1101);
        bRemove0 = Enabled(h, 1102);
        Choose(h, 1201, 2, false); // 成交明細
        Click(h, 1101);
        Choose(h, 1201, 0, false); // 走勢圖, below it
        Click(h, 1101);
        Choose(h, 1202, 0, false);
        Choose(h, 1201, 0, false); // 報價彙總, below the first
        Click(h, 1101);
        EXPECT_EQ(std::vector<std::string>({Name(3), Name(2), Name(1)}), ListTexts(h, 1202));
        CCheckListBox& chosen = sheet.GetAdvancedPage().GetChosen();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(1, chosen.GetCheck(i)) << i;
        EXPECT_EQ(1, chosen.GetCurSel());
        // 走勢圖 removed goes back to the top of the available list
        Choose(h, 1202, 2, false);
        Click(h, 1102);
        EXPECT_EQ(Name(1), ListTexts(h, 1201)[0]);
        EXPECT_EQ(25u, ListTexts(h, 1201).size());
        EXPECT_EQ(1, chosen.GetCurSel()) << "the previous entry once the last is gone";
        // top up, bottom down: nothing
        Choose(h, 1202, 0, false);
        EXPECT_FALSE(Enabled(h, 1103));
        Click(h, 1103);
        Choose(h, 1202, 1, false);
        EXPECT_FALSE(Enabled(h, 1104));
        Click(h, 1104);
        EXPECT_EQ(std::vector<std::string>({Name(3), Name(2)}), ListTexts(h, 1202));
        Click(h, 1103);
        EXPECT_EQ(std::vector<std::string>({Name(2), Name(3)}), ListTexts(h, 1202));
        chosen.SetCheck(1, 0);
        Choose(h, 1202, -1, false);
        ovClearMessageLog();
        Click(h, 1104);
        EXPECT_EQ(1u, Messages().size());
        EXPECT_FALSE(PressOKStaysOpen(sheet));
    });
    EXPECT_EQ(all, available0);
    EXPECT_TRUE(chosen0.empty());
    EXPECT_TRUE(bAdd0);
    EXPECT_FALSE(bRemove0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(std::string((LPCSTR)LoadResText(43500)), Messages().back());
    EXPECT_EQ(std::vector<UINT>({2, 3}), Ids(sheet.GetData().GetRotatePaneIDs()));
    EXPECT_EQ(std::vector<UINT>({2}), Ids(sheet.GetData().GetSelectRotatePaneIDs()));
}

// A stored rotation list shows in its order with its ticks; the available list lacks its kinds.
TEST_F(TickModeSheetTest, AStoredRotationListIsShownWithItsTicks)
{
    CTickModeSheet sheet(NULL);
    CTickModeData& d = sheet.GetData();
    d.SetActiveSymbol("TSE.TW", TRUE, FALSE);
    CUIntArray ids, ticks;
    for (UINT n : {9u, 21u, 1u})
        ids.Add(n);
    ticks.Add(21);
    d.SetRotatePaneIDs(ids);
    d.SetSelectRotatePaneIDs(ticks);
    HWND h = Open(sheet, 2);
    EXPECT_EQ(std::vector<std::string>({Name(9), Name(21), Name(1)}), ListTexts(h, 1202));
    CCheckListBox& chosen = sheet.GetAdvancedPage().GetChosen();
    EXPECT_EQ(0, chosen.GetCheck(0));
    EXPECT_EQ(1, chosen.GetCheck(1));
    EXPECT_EQ(2, chosen.GetCurSel());
    const std::vector<std::string> available = ListTexts(h, 1201);
    EXPECT_EQ(24u, available.size());
    EXPECT_EQ(Name(2), available[0]);
    sheet.DestroyWindow();
}

} // namespace ticksheet
