// The signal settings sheet run modally: the general page's display forms and fields, the
// condition page over the condition groups and their base attributes, the filter page with its
// threshold dialogs, exchanges and symbol list.
#include "SignalModeSheet.h"

#include "ModalScript.h"
#include "ModeSheetRun.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char kLists[] = "[Lists]\r\n1=L01;自選一;2330.TW\r\n2=L02;自選二;2317.TW\r\n[Default]\r\nID=L01\r\n"
                      "[Group12]\r\n"
                      "1=台灣市場;P1:技術面;AL000001.TW,AL000002.TW,AL000003.TW,AL000009.TW\r\n"
                      "2=台灣市場;P2:籌碼面;AL000002.TW,AL000004.TW\r\n"
                      "3=香港市場;H1:強勢股;AL000001.HK,AL000002.TW\r\n"
                      "[BaseAttr1.21]\r\n1=AL000001.TW;突破季線;2\r\n2=AL000002.TW;量增價漲;1\r\n"
                      "3=AL000003.TW;低本益比;0\r\n4=AL000004.TW;外資買超;0\r\n5=AL000009.TW;未分類;3\r\n"
                      "[BaseAttr7.21]\r\n1=AL000001.HK;港股強勢;0\r\n2=AL000002.TW;量增價漲;1\r\n";

class SignalModeSheetTest : public ModeSheetTest
{
protected:
    CTestFolder folder{"signalsheet40"};
    CTestQuoteData data;

    void SetUp() override
    {
        ASSERT_TRUE(data.Start(folder, kLists));
        const OVExchEntry entries[] = {{1, {}, "台灣"}, {2, {}, "香港交易所"}};
        ovStockSetExchEntries(entries, 2);
        ModeSheetTest::SetUp();
    }
    void TearDown() override
    {
        ModeSheetTest::TearDown();
        ovStockSetExchEntries(NULL, 0);
        COVSymbolListMgr::ClearSearchAnswers();
        data.Stop();
    }
};

void ChooseCombo(HWND hDlg, int nID, int nIndex)
{
    HWND h = ::GetDlgItem(hDlg, nID);
    ::SendMessageA(h, CB_SETCURSEL, nIndex, 0);
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, CBN_SELENDOK), (LPARAM)h);
}

// The first enabled, visible dialog of this thread with the caption, else NULL.
HWND FindDialog(const char* pszCaption)
{
    HWND h = ::FindWindowA("#32770", pszCaption);
    return h != NULL && ::IsWindowVisible(h) ? h : NULL;
}

// Opens a threshold dialog of the filter page with its button and works it once it is shown;
// whatever is left open is cancelled.
void WorkFilterDialog(HWND hPage, int nButton, const char* pszCaption, const std::function<void(HWND)>& work)
{
    CModalScript script(
        [&] {
            HWND hDlg = FindDialog(pszCaption);
            if (hDlg == NULL)
                return false;
            work(hDlg);
            return true;
        },
        [pszCaption] {
            if (HWND hDlg = FindDialog(pszCaption))
                ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
    Click(hPage, nButton);
    EXPECT_FALSE(script.TimedOut());
}

} // namespace

// A type other than 1 shows the marquee (saved as 2) with its speed list only; another speed
// shows "慢" (saved 3); the field boxes follow "SelectField" and keep their ticks while disabled.
TEST_F(SignalModeSheetTest, TheGeneralPageShowsTheDisplayFormAndSavesItsFields)
{
    CSignalModeSheet sheet(NULL);
    sheet.GetData().SetType(7);
    sheet.GetData().SetSpeed(9);
    sheet.GetData().SetRotate(0);
    CUIntArray fields;
    fields.Add(3);
    fields.Add(6);
    fields.Add(12);
    sheet.GetData().SetSelectFields(fields);
    bool bMarquee = false, bSpeedOn = false, bFieldsOff = false, bTicks = false, bTableOn = false;
    int nSpeed = -1;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        bMarquee = Ticked(h, 1161) && !Ticked(h, 1162);
        bSpeedOn = Enabled(h, 1244);
        nSpeed = ComboSel(h, 1244);
        bFieldsOff = !Enabled(h, 1183) && !Enabled(h, 1187) && !Enabled(h, 1182) && !Enabled(h, 1181) &&
                     !Enabled(h, 1122);
        bTicks = !Ticked(h, 1183) && Ticked(h, 1184) && !Ticked(h, 1185) && !Ticked(h, 1186) && Ticked(h, 1187);
        ::CheckDlgButton(h, 1185, BST_CHECKED);
        ::CheckRadioButton(h, 1161, 1162, 1162);
        Click(h, 1162);
        bTableOn = !Enabled(h, 1244) && Enabled(h, 1183) && Enabled(h, 1182) && !Enabled(h, 1122);
        ::CheckRadioButton(h, 1161, 1162, 1161);
        Click(h, 1161);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_TRUE(bMarquee);
    EXPECT_TRUE(bSpeedOn);
    EXPECT_EQ(2, nSpeed);
    EXPECT_TRUE(bFieldsOff);
    EXPECT_TRUE(bTicks);
    EXPECT_TRUE(bTableOn);
    EXPECT_EQ(2, sheet.GetData().GetType());
    EXPECT_EQ(3, sheet.GetData().GetSpeed());
    const CUIntArray& saved = sheet.GetData().GetSelectFields();
    EXPECT_EQ((std::vector<UINT>{3, 4, 6}), std::vector<UINT>(saved.GetData(), saved.GetData() + saved.GetSize()));
}

// The rotation box writes "Rotate" at once; while rotating a period outside 3 to 180 keeps the
// sheet open; cleared, the period is not checked and "CycleTime" keeps its value.
TEST_F(SignalModeSheetTest, TheRotationPeriodIsCheckedOnlyWhileRotating)
{
    CSignalModeSheet sheet(NULL);
    sheet.GetData().SetType(1);
    sheet.GetData().SetRotate(1);
    sheet.GetData().SetCycleTime(10);
    std::vector<bool> open;
    int nRotateAfterClick = -1;
    bool bPeriodOff = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        ::SetDlgItemTextA(h, 1122, "200");
        open.push_back(PressOKStaysOpen(sheet));
        ::CheckDlgButton(h, 1182, BST_UNCHECKED);
        Click(h, 1182);
        nRotateAfterClick = sheet.GetData().GetRotate();
        bPeriodOff = !Enabled(h, 1122);
        open.push_back(PressOKStaysOpen(sheet));
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ((std::vector<bool>{true, false}), open);
    EXPECT_EQ(0, nRotateAfterClick);
    EXPECT_TRUE(bPeriodOff);
    EXPECT_EQ(10, sheet.GetData().GetCycleTime());
    EXPECT_EQ((std::vector<std::string>{"請輸入 3 到 180 之間的整數"}), Messages());
}

// Alt+F shows the condition page: the markets, the first market's strategies, the strategy's
// conditions by kind (0, 1, 2; kind 3 never) without those chosen; the chosen ones with the
// region suffix (a condition carried by two markets listed for each), ticked as in "AlertID".
TEST_F(SignalModeSheetTest, TheConditionPageListsMarketsStrategiesAndTheChosenConditions)
{
    CSignalModeSheet sheet(NULL);
    SetStrings(sheet.GetData().GetAlertSelectIDs(), {"AL000002.TW", "AL000077.TW", "AL000001.HK"});
    SetStrings(sheet.GetData().GetAlertIDs(), {"AL000001.HK", "AL000077.TW"});
    std::vector<std::string> markets, available, chosen, availableHK;
    std::vector<int> ticks;
    int nActive = -1;
    RunSheet(sheet, [&] {
        sheet.SendMessage(WM_COMMAND, 1116);
        nActive = sheet.GetActiveIndex();
        HWND h = Page(sheet);
        for (int i = 0; i < (int)::SendDlgItemMessageA(h, 1241, CB_GETCOUNT, 0, 0); ++i) {
            char sz[64] = "";
            ::SendDlgItemMessageA(h, 1241, CB_GETLBTEXT, i, (LPARAM)sz);
            markets.push_back(sz);
        }
        available = ListTexts(h, 1201);
        chosen = ListTexts(h, 1202);
        CSignalConditionPage* pPage = static_cast<CSignalConditionPage*>(sheet.GetPage(1));
        for (int i = 0; i < (int)chosen.size(); ++i)
            ticks.push_back(pPage->GetChosen().GetCheck(i));
        ChooseCombo(h, 1241, 1);
        availableHK = ListTexts(h, 1201);
    });
    EXPECT_EQ(1, nActive);
    EXPECT_EQ((std::vector<std::string>{"台灣市場", "香港市場"}), markets);
    EXPECT_EQ((std::vector<std::string>{"低本益比", "突破季線"}), available);
    EXPECT_EQ((std::vector<std::string>{"量增價漲  (台)", "量增價漲  (港)", "港股強勢  (港)"}), chosen);
    EXPECT_EQ((std::vector<int>{0, 0, 1}), ticks);
    EXPECT_EQ(std::vector<std::string>{}, availableHK);
}

// Adding takes the selected condition after the selected chosen one, ticked, with the suffix
// of the market shown; the available selection moves on (back from the last); moves keep the
// ticks; without a selection add, remove and move show 43500. OK stores the order and ticks.
TEST_F(SignalModeSheetTest, AddMoveAndRemoveOnTheConditionPageAreStoredByOK)
{
    CSignalModeSheet sheet(NULL);
    SetStrings(sheet.GetData().GetAlertSelectIDs(), {"AL000004.TW"});
    SetStrings(sheet.GetData().GetAlertIDs(), {"AL000004.TW"});
    std::vector<std::string> afterAdds, afterStrategy;
    int nAvailSel = -2;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SetActivePage(1);
        HWND h = Page(sheet);
        Choose(h, 1201, 2, false); // 突破季線, the last
        Click(h, 1103);
        nAvailSel = (int)::SendDlgItemMessageA(h, 1201, LB_GETCURSEL, 0, 0);
        Choose(h, 1202, 0, false);
        Choose(h, 1201, 0, false);
        Click(h, 1103); // 低本益比 after 外資買超
        afterAdds = ListTexts(h, 1202);
        ChooseCombo(h, 1242, 1);
        afterStrategy = ListTexts(h, 1201);
        Choose(h, 1202, 2, false);
        Click(h, 1101); // 突破季線 up
        ::SendDlgItemMessageA(h, 1202, LB_SETCURSEL, (WPARAM)-1, 0);
        ::SendDlgItemMessageA(h, 1201, LB_SETCURSEL, (WPARAM)-1, 0);
        Click(h, 1103);
        Click(h, 1104);
        Click(h, 1102);
        Choose(h, 1202, 0, false);
        Click(h, 1104); // 外資買超 out
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(1, nAvailSel);
    EXPECT_EQ((std::vector<std::string>{"外資買超  (台)", "低本益比  (台)", "突破季線  (台)"}), afterAdds);
    EXPECT_EQ((std::vector<std::string>{"量增價漲"}), afterStrategy);
    EXPECT_EQ((std::vector<std::string>{"AL000001.TW", "AL000003.TW"}), Strings(sheet.GetData().GetAlertSelectIDs()));
    EXPECT_EQ((std::vector<std::string>{"AL000001.TW", "AL000003.TW"}), Strings(sheet.GetData().GetAlertIDs()));
    EXPECT_EQ(std::vector<std::string>(3, "您尚未選取任一指示燈選項"), Messages());
}

// OK needs a chosen condition and a ticked one; without a tick "AlertSelectID" is already
// replaced.
TEST_F(SignalModeSheetTest, TheConditionPageNeedsAChosenAndATickedCondition)
{
    CSignalModeSheet sheet(NULL);
    SetStrings(sheet.GetData().GetAlertSelectIDs(), {"AL000004.TW", "AL000003.TW"});
    SetStrings(sheet.GetData().GetAlertIDs(), {"AL000003.TW"});
    std::vector<bool> open;
    std::vector<std::string> selectAfterRefusal;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SetActivePage(1);
        HWND h = Page(sheet);
        CSignalConditionPage* pPage = static_cast<CSignalConditionPage*>(sheet.GetPage(1));
        Choose(h, 1202, 0, false);
        Click(h, 1104); // 外資買超 out
        pPage->GetChosen().SetCheck(0, 0);
        open.push_back(PressOKStaysOpen(sheet));
        selectAfterRefusal = Strings(sheet.GetData().GetAlertSelectIDs());
        Choose(h, 1202, 0, false);
        Click(h, 1104);
        open.push_back(PressOKStaysOpen(sheet));
    });
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ((std::vector<bool>{true, true}), open);
    EXPECT_EQ((std::vector<std::string>{"AL000003.TW"}), selectAfterRefusal);
    EXPECT_EQ((std::vector<std::string>{"尚未勾選任一選股條件,請至少勾選一項", "您未選取任一選股條件,請至少選取一項"}), Messages());
}

// The names' region codes and suffixes.
TEST(SignalConditionRegions, NamesGiveRegionCodesAndSuffixes)
{
    struct Case { const char* market; int code; const char* suffixed; };
    const Case cases[] = {{"台灣市場", 1, "X  (台)"}, {"香港市場", 7, "X  (港)"}, {"大陸市場", 8, "X  (陸)"},
                          {"美國市場", -1, "X"}, {"台港", 1, "X  (台)"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, CSignalConditionPage::RegionCode(c.market)) << c.market;
        EXPECT_EQ(CString(c.suffixed), CSignalConditionPage::AppendRegionSuffix("X", c.code)) << c.market;
    }
    EXPECT_EQ(CString("X  (陸)"), CSignalConditionPage::AppendRegionSuffix("X", 9));
}

// The filter page: exchange 1 gives two entries; only "台灣證券櫃檯買賣中心" ticked saves ExchID 1,
// TSE 0, OTC 1; unticking the box unticks every entry and a ticked entry ticks the box. A
// picked list ticks the list box at once; cleared afterwards the list stays but SymbolList is 0.
TEST_F(SignalModeSheetTest, TheFilterPageSavesExchangesAndTheChosenList)
{
    CSignalModeSheet sheet(NULL);
    CUIntArray exch;
    exch.Add(1);
    exch.Add(2);
    sheet.GetData().SetExchIDs(exch);
    sheet.GetData().SetTSE(1);
    sheet.GetData().SetOTC(0);
    sheet.GetData().SetFilterByExch(1);
    COVSymbolListMgr::SearchAnswer answer;
    answer.nResult = IDOK;
    answer.strID = "L02";
    answer.nListType = 1;
    COVSymbolListMgr::PushSearchAnswer(answer);
    std::vector<std::string> entries;
    std::vector<int> ticks;
    std::string strDefaultName, strPicked;
    bool bListTicked = false, bAllCleared = false, bBoxBack = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SendMessage(WM_COMMAND, 1117);
        HWND h = Page(sheet);
        CSignalFilterPage* pPage = static_cast<CSignalFilterPage*>(sheet.GetPage(2));
        CCheckListBox& list = pPage->GetExchanges();
        entries = ListTexts(h, 1201);
        for (int i = 0; i < list.GetCount(); ++i)
            ticks.push_back(list.GetCheck(i));
        strDefaultName = Text(h, 1121);
        Click(h, 1103);
        strPicked = Text(h, 1121);
        bListTicked = Ticked(h, 1184);
        ::CheckDlgButton(h, 1184, BST_UNCHECKED);
        ::CheckDlgButton(h, 1183, BST_UNCHECKED);
        Click(h, 1183);
        bAllCleared = list.GetCheck(0) == 0 && list.GetCheck(1) == 0 && list.GetCheck(2) == 0;
        list.SetCheck(1, 1);
        ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(1201, CLBN_CHKCHANGE), (LPARAM)list.GetSafeHwnd());
        bBoxBack = Ticked(h, 1183);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ((std::vector<std::string>{"台灣證券交易所", "台灣證券櫃檯買賣中心", "香港交易所"}), entries);
    EXPECT_EQ((std::vector<int>{1, 0, 1}), ticks);
    EXPECT_EQ("自選一", strDefaultName);
    EXPECT_EQ("自選二", strPicked);
    EXPECT_TRUE(bListTicked);
    EXPECT_TRUE(bAllCleared);
    EXPECT_TRUE(bBoxBack);
    CSignalModeData& d = sheet.GetData();
    ASSERT_EQ(1, d.GetExchIDs().GetSize());
    EXPECT_EQ(1u, d.GetExchIDs()[0]);
    EXPECT_EQ(0, d.GetTSE());
    EXPECT_EQ(1, d.GetOTC());
    EXPECT_EQ(1, d.GetFilterByExch());
    EXPECT_EQ(0, d.GetSymbolList());
    EXPECT_EQ(1, d.GetWatchListID().m_nType);
    EXPECT_EQ(CString("L02"), d.GetWatchListID().m_strID);
}

// The price box cleared clears every market's flag at once; ticked again without a market OK
// is refused (43527). Dialog 328 shows 0 for a market not filtered, disables the mainland rows
// (no "陸" market), refuses a checked market without a value and takes 12.5 as 1250.
TEST_F(SignalModeSheetTest, ThePriceFilterNeedsAMarketAndTheDialogTakesItsLimits)
{
    CSignalModeSheet sheet(NULL);
    sheet.GetData().SetFilterByPrice(1, 4);
    sheet.GetData().SetPriceLimit(300, 4);
    sheet.GetData().SetPriceLimit(700, 5);
    std::vector<bool> open;
    int nHKAfterClear = -1;
    std::string strTaiwanShown, strHKShown;
    bool bMainlandOff = false, bDialogRefused = false, bBoxTicked = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SetActivePage(2);
        HWND h = Page(sheet);
        ::CheckDlgButton(h, 1181, BST_UNCHECKED);
        Click(h, 1181);
        nHKAfterClear = sheet.GetData().GetFilterByPrice(4);
        ::CheckDlgButton(h, 1181, BST_CHECKED);
        Click(h, 1181);
        open.push_back(PressOKStaysOpen(sheet));
        int nStep = 0;
        CModalScript script(
            [&] {
                HWND hDlg = FindDialog("設定 成交價過濾條件");
                if (hDlg == NULL)
                    return false;
                if (nStep == 0) {
                    strTaiwanShown = Text(hDlg, 1126);
                    strHKShown = Text(hDlg, 1125);
                    bMainlandOff = !Enabled(hDlg, 1181) && !Enabled(hDlg, 1124) && Enabled(hDlg, 1186);
                    ::CheckDlgButton(hDlg, 1186, BST_CHECKED);
                    ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
                    bDialogRefused = ::IsWindow(hDlg) && ::IsWindowVisible(hDlg);
                    ::SetDlgItemTextA(hDlg, 1126, "12.5");
                    ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
                    nStep = 1;
                }
                return true;
            },
            [] {
                if (HWND hDlg = FindDialog("設定 成交價過濾條件"))
                    ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
            });
        Click(h, 1101);
        EXPECT_FALSE(script.TimedOut());
        bBoxTicked = Ticked(h, 1181);
        open.push_back(PressOKStaysOpen(sheet));
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(0, nHKAfterClear);
    EXPECT_EQ((std::vector<bool>{true, false}), open);
    EXPECT_EQ("0.00", strTaiwanShown);
    EXPECT_EQ("0.00", strHKShown);
    EXPECT_TRUE(bMainlandOff);
    EXPECT_TRUE(bDialogRefused);
    EXPECT_TRUE(bBoxTicked);
    EXPECT_EQ(1, sheet.GetData().GetFilterByPrice(5));
    EXPECT_EQ(1250, sheet.GetData().GetPriceLimit(5));
    EXPECT_EQ(0, sheet.GetData().GetFilterByPrice(4));
    EXPECT_EQ(0, sheet.GetData().GetPriceLimit(4));
    EXPECT_EQ((std::vector<std::string>{"尚未勾選任一成交價的過濾條件,請至少勾選一項", "請輸入 1 到 999999 之間的整數"}),
              Messages());
}

// The volume dialog's OK keeps a checked market's whole limit; Cancel changes nothing.
TEST_F(SignalModeSheetTest, TheVolumeDialogIsTakenOnOKOnly)
{
    CSignalModeSheet sheet(NULL);
    sheet.GetData().SetFilterByAvgVol(1, 5);
    sheet.GetData().SetAvgVolLimit(500, 5);
    std::string strShown;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SetActivePage(2);
        HWND h = Page(sheet);
        for (int nRun = 0; nRun < 2; ++nRun) {
            WorkFilterDialog(h, 1102, "設定 5日均量過濾條件", [&](HWND hDlg) {
                strShown = Text(hDlg, 1126);
                ::SetDlgItemTextA(hDlg, 1126, nRun == 0 ? "900" : "50");
                ::SendMessageA(hDlg, WM_COMMAND, nRun == 0 ? IDCANCEL : IDOK, 0);
            });
            EXPECT_EQ("500", strShown) << nRun;
        }
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(1, sheet.GetData().GetFilterByAvgVol(5));
    EXPECT_EQ(50, sheet.GetData().GetAvgVolLimit(5));
}

// The available conditions are painted red (kind 0), green (kind 1) and in the window text colour
// (kind 2), each entry twice as tall as its text.
TEST_F(SignalModeSheetTest, TheConditionListsColourTheConditionsByKind)
{
    CSignalModeSheet sheet(NULL);
    SetStrings(sheet.GetData().GetAlertSelectIDs(), {"AL000004.TW"});
    SetStrings(sheet.GetData().GetAlertIDs(), {"AL000004.TW"});
    std::vector<int> red, green, text;
    int nItem = 0, nText = 0;
    RunSheet(sheet, [&] {
        sheet.SetActivePage(1);
        HWND h = Page(sheet);
        HWND hList = ::GetDlgItem(h, 1201);
        ::SendMessageA(hList, LB_SETCURSEL, (WPARAM)-1, 0);
        nItem = (int)::SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0);
        CClientDC dc(CWnd::FromHandle(hList));
        CFont* pOld = dc.SelectObject(CWnd::FromHandle(hList)->GetFont());
        nText = dc.GetTextExtent("Ag").cy;
        dc.SelectObject(pOld);
        CRect rc;
        ::GetClientRect(hList, &rc);
        CDibCanvas canvas(rc.Width(), rc.Height(), RGB(255, 0, 255));
        ::SendMessageA(hList, WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT | PRF_ERASEBKGND);
        for (int i = 0; i < 3; ++i) {
            CRect rcItem;
            ::SendMessageA(hList, LB_GETITEMRECT, i, (LPARAM)&rcItem);
            red.push_back(canvas.Count(rcItem, RGB(255, 0, 0)));
            green.push_back(canvas.Count(rcItem, RGB(23, 123, 47)));
            text.push_back(canvas.Count(rcItem, ::GetSysColor(COLOR_WINDOWTEXT)));
        }
    });
    EXPECT_EQ(2 * nText, nItem);
    ASSERT_EQ(3u, red.size());
    EXPECT_GT(red[0], 0);
    EXPECT_EQ(0, green[0]);
    EXPECT_GT(green[1], 0);
    EXPECT_EQ(0, red[1]);
    EXPECT_GT(text[2], 0);
    EXPECT_EQ(0, red[2] + green[2]);
}

// Unticking every field box saves an empty "SelectField".
TEST_F(SignalModeSheetTest, UntickingEveryFieldSavesNoField)
{
    CSignalModeSheet sheet(NULL);
    sheet.GetData().SetType(1);
    CUIntArray fields;
    fields.Add(2);
    fields.Add(5);
    sheet.GetData().SetSelectFields(fields);
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        for (int nID = 1183; nID <= 1187; ++nID)
            ::CheckDlgButton(h, nID, BST_UNCHECKED);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(0, sheet.GetData().GetSelectFields().GetSize());
    EXPECT_EQ(std::vector<std::string>{}, Messages());
}

// Alt+N shows the filter page and Alt+G the general page from whichever page is shown; Alt+F
// the condition page.
TEST_F(SignalModeSheetTest, AltNAndAltGSwitchPagesFromAnyPage)
{
    CSignalModeSheet sheet(NULL);
    SetStrings(sheet.GetData().GetAlertSelectIDs(), {"AL000004.TW"});
    SetStrings(sheet.GetData().GetAlertIDs(), {"AL000004.TW"});
    std::vector<int> shown;
    RunSheet(sheet, [&] {
        auto alt = [&](char ch) {
            MSG msg = {sheet.GetSafeHwnd(), WM_SYSCHAR, (WPARAM)(unsigned char)ch, (LPARAM)(1 | (1 << 29)), 0, {0, 0}};
            ::IsDialogMessageA(sheet.GetSafeHwnd(), &msg);
            PumpMessages();
            shown.push_back(sheet.GetActiveIndex());
        };
        alt('n'); // from the general page
        alt('g'); // from the filter page
        alt('f');
        alt('n'); // from the condition page
        alt('f');
        alt('g'); // from the condition page
        alt('n');
        alt('n'); // stays
    });
    EXPECT_EQ((std::vector<int>{2, 0, 1, 2, 1, 0, 2, 2}), shown);
}

// Taking the only available condition empties the list, disables the add button and gives the
// focus to the remove button.
TEST_F(SignalModeSheetTest, AddingTheOnlyAvailableConditionDisablesAdd)
{
    CSignalModeSheet sheet(NULL);
    SetStrings(sheet.GetData().GetAlertSelectIDs(), {"AL000004.TW"});
    SetStrings(sheet.GetData().GetAlertIDs(), {"AL000004.TW"});
    std::vector<std::string> before, after, chosen;
    bool bAddOff = false, bRemoveOn = false, bFocusOnRemove = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SetActivePage(1);
        HWND h = Page(sheet);
        ChooseCombo(h, 1242, 1); // P2: 量增價漲 and the chosen 外資買超
        before = ListTexts(h, 1201);
        Choose(h, 1201, 0, false);
        ::SetFocus(::GetDlgItem(h, 1103)); // as the click gives it
        Click(h, 1103);
        after = ListTexts(h, 1201);
        chosen = ListTexts(h, 1202);
        bAddOff = !Enabled(h, 1103);
        bRemoveOn = Enabled(h, 1104);
        bFocusOnRemove = ::GetFocus() == ::GetDlgItem(h, 1104);
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ((std::vector<std::string>{"量增價漲"}), before);
    EXPECT_EQ(std::vector<std::string>{}, after);
    EXPECT_EQ((std::vector<std::string>{"外資買超  (台)", "量增價漲  (台)"}), chosen);
    EXPECT_TRUE(bAddOff);
    EXPECT_TRUE(bRemoveOn);
    EXPECT_TRUE(bFocusOnRemove);
    EXPECT_EQ((std::vector<std::string>{"AL000004.TW", "AL000002.TW"}), Strings(sheet.GetData().GetAlertIDs()));
}

// Going through every market and strategy keeps the chosen conditions, and none of them is ever
// offered.
TEST_F(SignalModeSheetTest, ChangingMarketOrStrategyKeepsTheChosenOutOfTheAvailable)
{
    CSignalModeSheet sheet(NULL);
    SetStrings(sheet.GetData().GetAlertSelectIDs(), {"AL000002.TW", "AL000003.TW", "AL000001.HK"});
    SetStrings(sheet.GetData().GetAlertIDs(), {"AL000003.TW"});
    std::vector<std::string> chosenFirst;
    std::vector<std::string> offered; // "market/strategy:ID"
    bool bChosenKept = true;
    RunSheet(sheet, [&] {
        sheet.SetActivePage(1);
        HWND h = Page(sheet);
        CSignalConditionPage* pPage = static_cast<CSignalConditionPage*>(sheet.GetPage(1));
        chosenFirst = ListTexts(h, 1202);
        for (int m = 0; m < 2; ++m) {
            ChooseCombo(h, 1241, m);
            const int nStrategies = (int)::SendDlgItemMessageA(h, 1242, CB_GETCOUNT, 0, 0);
            for (int s = 0; s < nStrategies; ++s) {
                ChooseCombo(h, 1242, s);
                bChosenKept = bChosenKept && ListTexts(h, 1202) == chosenFirst;
                CSignalConditionListBox& avail = pPage->GetAvailable();
                for (int i = 0; i < avail.GetCount(); ++i)
                    offered.push_back(std::to_string(m) + "/" + std::to_string(s) + ":" +
                                      (LPCSTR)reinterpret_cast<const CSignalCondition*>(avail.GetItemData(i))->strID);
            }
        }
    });
    EXPECT_EQ((std::vector<std::string>{"量增價漲  (台)", "量增價漲  (港)", "低本益比  (台)", "港股強勢  (港)"}), chosenFirst);
    EXPECT_TRUE(bChosenKept);
    EXPECT_EQ((std::vector<std::string>{"0/0:AL000001.TW", "0/1:AL000004.TW"}), offered);
}

// The volume box cleared and ticked again refuses OK without dialog 329 (43528); the dialog
// refuses a ticked Taiwan row at 0 (minimum 1). Dialog 328 without a mainland market keeps a
// ticked disabled row's flag and limit after OK, and a cleared row's limit becomes 0.
TEST_F(SignalModeSheetTest, TheVolumeBoxNeedsAMarketAndDisabledTickedRowsAreKept)
{
    CSignalModeSheet sheet(NULL);
    CSignalModeData& d = sheet.GetData();
    d.SetFilterByAvgVol(1, 5);
    d.SetAvgVolLimit(800, 5);
    d.SetFilterByPrice(1, 0);
    d.SetPriceLimit(500, 0);
    d.SetFilterByPrice(0, 4);
    d.SetPriceLimit(300, 4);
    std::vector<bool> open;
    std::string strTaiwanShown;
    bool bVolumeRefused = false, bMainlandOff = false, bMainlandTicked = false;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        sheet.SetActivePage(2);
        HWND h = Page(sheet);
        ::CheckDlgButton(h, 1182, BST_UNCHECKED);
        Click(h, 1182);
        ::CheckDlgButton(h, 1182, BST_CHECKED);
        Click(h, 1182);
        open.push_back(PressOKStaysOpen(sheet));
        WorkFilterDialog(h, 1102, "設定 5日均量過濾條件", [&](HWND hDlg) {
            strTaiwanShown = Text(hDlg, 1126);
            ::CheckDlgButton(hDlg, 1186, BST_CHECKED);
            ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
            bVolumeRefused = ::IsWindow(hDlg) && ::IsWindowVisible(hDlg);
            ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
        WorkFilterDialog(h, 1101, "設定 成交價過濾條件", [&](HWND hDlg) {
            bMainlandOff = !Enabled(hDlg, 1181) && !Enabled(hDlg, 1121);
            bMainlandTicked = Ticked(hDlg, 1181);
            ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
        });
        ::CheckDlgButton(h, 1182, BST_UNCHECKED);
        Click(h, 1182);
        open.push_back(PressOKStaysOpen(sheet));
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ((std::vector<bool>{true, false}), open);
    EXPECT_EQ("0", strTaiwanShown);
    EXPECT_TRUE(bVolumeRefused);
    EXPECT_TRUE(bMainlandOff);
    EXPECT_TRUE(bMainlandTicked);
    EXPECT_EQ(1, d.GetFilterByPrice(0));
    EXPECT_EQ(500, d.GetPriceLimit(0));
    EXPECT_EQ(0, d.GetFilterByPrice(4));
    EXPECT_EQ(0, d.GetPriceLimit(4));
    EXPECT_EQ(0, d.GetFilterByAvgVol(5));
    EXPECT_EQ((std::vector<std::string>{"尚未勾選任一5日均量的過濾條件,請至少勾選一項", "請輸入 1 到 100000 之間的整數"}),
              Messages());
}
