// The symbol-detail kind's pages, opened from a pane frame (its menu's 8476 over the defaults, or
// 6102 on a frame showing the kind) over a quote-data manager that knows two symbols, with a
// symbol input that resolves them, driven as the user does.
#include "WizardFixture.h"

#include "FontMgr.h"
#include "RelatedInfoOrder.h"
#include "SymbolInputResolver.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "SymbolListRef.h"
#include "TickModeData.h"
#include "TickPages.h"
#include "TwoSymbolInput.h"
#include "ovSymbol.h"

namespace {

// List boxes and combo boxes are read alike: nCount takes no parameters, and nData takes the
// item's index in wParam. The item data is the related-information kind's id, so the tests compare
// ids rather than shown names.
std::vector<UINT> ListData(HWND hList, UINT nCount, UINT nData)
{
    std::vector<UINT> ids;
    // The count is kept signed, so an error result of -1 runs the loop zero times and gives an
    // empty vector.
    const int n = (int)::SendMessage(hList, nCount, 0, 0);
    for (int i = 0; i < n; ++i)
        ids.push_back((UINT)::SendMessage(hList, nData, i, 0));
    return ids;
}

std::vector<UINT> ComboData(HWND hPage, int nID)
{
    return ListData(::GetDlgItem(hPage, nID), CB_GETCOUNT, CB_GETITEMDATA);
}

std::vector<UINT> ListBoxData(HWND hPage, int nID)
{
    return ListData(::GetDlgItem(hPage, nID), LB_GETCOUNT, LB_GETITEMDATA);
}

// Gives 0 when nothing is selected, which differs from the kinds 1, 2 and 3 the tests expect, so a
// lost selection fails their comparison.
UINT SelectedData(HWND hPage, int nID)
{
    HWND hCombo = ::GetDlgItem(hPage, nID);
    const LRESULT n = ::SendMessage(hCombo, CB_GETCURSEL, 0, 0);
    return n == CB_ERR ? 0 : (UINT)::SendMessage(hCombo, CB_GETITEMDATA, n, 0);
}

// Expected lists are built from the program's own ordering function, so the tests hold each page
// to that order without repeating it here.
std::vector<UINT> Catalogue()
{
    CUIntArray ids;
    GetOrderedRelatedInfoKinds(ids);
    return WizardFixture::Ids(ids);
}

// Each test lays out frames, prepares their stored data, builds a CWizardDriver with one step per
// page visit, sends the opening command, and compares the frame's data once the sheet has closed.
// ID_FRAME_WIZARD opens on the chooser (page 0). The pane menu's command opens one page further
// on, at the symbol page, so the same page takes one Next less.
class TickPagesTest : public WizardFixture
{
protected:
    CTestFolder folder{"wizardtick"};
    CTestQuoteData data;
    // The resolver is registered by address, so this member must outlive every use of it; TearDown
    // unregisters it before the fixture is destroyed. Its asked list records the text of each
    // query.
    CTwoSymbolInput input;

    void SetUp() override
    {
        WizardFixture::SetUp();
        ASSERT_TRUE(data.Start(folder, "[Lists]\r\n1=L1;Watch;2330.TW,TSE.TW\r\n2=L2;Banks;2330.TW\r\n[Default]\r\nID=L1\r\n"));
        CSymbolTableMgr* pTable = data->GetSymbolTable();
        ASSERT_TRUE(pTable != NULL);
        for (const char* pszID : {"2330.TW", "TSE.TW"})
        {
            // AddSymbols gets one fixed cell of 15 characters padded with blanks: "2330.TW" has 7
            // characters and gains 8 blanks, "TSE.TW" has 6 and gains 9.
            std::string cell = pszID;
            cell.resize(15, ' ');
            ASSERT_TRUE(pTable->AddSymbols(1, cell.c_str(), 1));
        }
        // The kind can be set only after AddSymbols has put the symbol in the table, hence the
        // separate step after the loop.
        ASSERT_TRUE(pTable->SetSymbolKind("2330.TW", 1));
        ASSERT_TRUE(pTable->SetSymbolKind("TSE.TW", 3));
        SetSymbolInputResolver(&input);
    }
    // Runs even when an ASSERT in SetUp stopped it half way. The resolver, the search answers and
    // the face names live outside the fixture and would otherwise carry over into the next test.
    void TearDown() override
    {
        SetSymbolInputResolver(NULL);
        COVSymbolListMgr::ClearSearchAnswers();
        // The map handed over by the period test is a local of that test and no longer exists at
        // this point.
        GetFontMgr().SetFaceNames(NULL);
        data.Stop();
        WizardFixture::TearDown();
    }
    // Gives the stored data of frame i for mode 1, or null if it is of another type. While the
    // sheet is open this is the frame's own data, not the wizard's working copy.
    CTickModeData* Tick(int i) { return dynamic_cast<CTickModeData*>(page.m_pPanes[i]->GetModeData(1)); }
    // Posted, not sent, so the key passes through the sheet's message loop like a real one. It is
    // handled after the current step returns and before the next step, because the driver posts
    // its own message for the next step later.
    static void Key(HWND hWnd, UINT nKey) { ::PostMessage(hWnd, WM_KEYDOWN, nKey, 0); }
    // Reads the symbol from the sheet's working copy, which shows what a page has already taken
    // over before Finish stores anything in the frame.
    static CString CopySymbol(HWND hSheet)
    {
        CString strID;
        Sheet(hSheet)->GetModeData(1)->GetActiveSymbol(strID);
        return strID;
    }
};

// A layout click keeps the related information the new layout still offers and otherwise takes
// the layout's default; the list of layout 1 is every kind in the kinds' order.
TEST_F(TickPagesTest, ALayoutClickReplacesTheRelatedInformationItNoLongerOffers)
{
    Lay({1});
    Tick(0)->SetLayout(1);
    // Kind 1 is offered by layout 1 but by none of the layouts 2, 3 and 4, so each click below has
    // to replace it.
    Tick(0)->SetSubchart(1);
    std::vector<UINT> listOfOne, listOfFour;
    UINT shownFirst = 0, afterTwo = 0, afterThree = 0, afterFour = 0;
    int styleShown = 0;
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            CTickStylePage* pPage = Page<CTickStylePage>(hSheet);
            // A failed ASSERT here leaves only this step, not the test. The sheet then stays open
            // with no steps left, the driver cancels it, and the cancelledByDriver check fails
            // too.
            ASSERT_NE(pPage, nullptr);
            styleShown = pPage->GetStyle();
            listOfOne = ComboData(hPage, IDC_WIZ_TICK_INFO);
            shownFirst = SelectedData(hPage, IDC_WIZ_TICK_INFO);
            // From 走勢圖 under layout 1 to each other layout.
            const struct { int nStyle; UINT* pAfter; } clicks[] = {{2, &afterTwo}, {3, &afterThree}, {4, &afterFour}};
            for (const auto& c : clicks)
            {
                // Every round starts again from layout 1 with its first entry, kind 1, selected.
                // Without this the second round would start from the kind the first one left, and
                // would not show a replacement.
                Click(hPage, IDC_WIZ_TICK_FIRSTSTYLE);
                Choose(hPage, IDC_WIZ_TICK_INFO, 0);
                // The layout controls have consecutive ids and layouts count from 1, so layout 4
                // is IDC_WIZ_TICK_FIRSTSTYLE + 3.
                Click(hPage, IDC_WIZ_TICK_FIRSTSTYLE + c.nStyle - 1);
                *c.pAfter = SelectedData(hPage, IDC_WIZ_TICK_INFO);
            }
            listOfFour = ComboData(hPage, IDC_WIZ_TICK_INFO);
            // Icons count from 0: icon 3 is layout 4, the last one clicked, and icon 0 is layout
            // 1.
            EXPECT_TRUE(pPage->GetStyleIcon(3).IsChecked());
            EXPECT_FALSE(pPage->GetStyleIcon(0).IsChecked());
            Press(hSheet, PSBTN_FINISH);
        },
    });
    // SendMessage returns only when the modal sheet has closed. The driver must therefore exist
    // before it, and the captured locals can be checked only after it.
    view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(styleShown, 1);
    EXPECT_EQ(listOfOne, Catalogue());
    EXPECT_EQ(shownFirst, 1u);
    EXPECT_EQ(afterTwo, 2u);   // 報價彙總
    EXPECT_EQ(afterThree, 2u); // 報價彙總
    EXPECT_EQ(afterFour, 3u);  // 成交明細
    std::vector<UINT> expectFour = Catalogue();
    // Layout 4 offers the whole catalogue except its first two entries, with the order unchanged.
    expectFour.erase(expectFour.begin(), expectFour.begin() + 2);
    EXPECT_EQ(listOfFour, expectFour);
    // Exactly one message is expected in a run opened by the frame command; the percentage test,
    // opened from the pane menu, expects none.
    EXPECT_EQ(Messages(), std::vector<CString>{LoadResText(43511)});
    EXPECT_EQ(Tick(0)->GetLayout(), 4);
    EXPECT_EQ(Tick(0)->GetSubchart(), 3);
}

// Next on the chooser makes the kind's pages anew from the working copy: a layout clicked before
// going back is forgotten, and the page's icons and lists are there again.
TEST_F(TickPagesTest, ThePagesStartAgainFromTheWorkingCopyAfterTheChooser)
{
    Lay({0});
    int styleBefore = 0, styleAgain = 0;
    bool iconsAgain = false;
    size_t infoAgain = 0;
    // The path is symbol page (1), layout page (2), back to 1, back to the chooser (0), then
    // forward through 1 to 2 again. The two Next presses at the end are what rebuild the pages and
    // reach the layout page.
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            Click(PageWnd(hSheet), IDC_WIZ_TICK_FIRSTSTYLE);
            styleBefore = Page<CTickStylePage>(hSheet)->GetStyle();
            Press(hSheet, PSBTN_BACK);
        },
        [&](HWND hSheet) { Press(hSheet, PSBTN_BACK); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            CTickStylePage* pPage = Page<CTickStylePage>(hSheet);
            ASSERT_NE(pPage, nullptr);
            styleAgain = pPage->GetStyle();
            iconsAgain = true;
            // Each icon must be a visible window again, not just an object of the new page, so one
            // that was not recreated turns the result false.
            for (int i = 0; i < TICK_LAYOUTS; ++i)
                iconsAgain = iconsAgain && ::IsWindowVisible(pPage->GetStyleIcon(i).GetSafeHwnd());
            iconsAgain = iconsAgain && pPage->GetStyleIcon(3).IsChecked();
            infoAgain = ComboData(pPage->m_hWnd, IDC_WIZ_TICK_INFO).size();
            Press(hSheet, PSBTN_CANCEL);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_PANE_WIZARD_FIRST + 0, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(styleBefore, 1);
    // The click on layout 1 was never written to the working copy, so the rebuilt page shows
    // layout 4, the value the copy started with.
    EXPECT_EQ(styleAgain, 4);
    EXPECT_TRUE(iconsAgain);
    // 25 is the catalogue less the two kinds that layout 4 leaves out.
    EXPECT_EQ(infoAgain, 25u);
    // Cancel leaves the frame in its former mode 0, while a finished run from the same command
    // puts it in mode 1.
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 0);
}

// A stored kind the stored layout does not offer shows, and is saved as, the layout's default;
// the pages never shown keep the frame's values.
TEST_F(TickPagesTest, AKindTheLayoutDoesNotOfferIsSavedAsItsDefaultAndUnshownPagesAreNotSaved)
{
    Lay({1});
    Tick(0)->SetLayout(2);
    Tick(0)->SetSubchart(1);
    // The scale and volume controls are on pages after the layout page. Finish is pressed before
    // they are shown, so these values must come back as they are.
    Tick(0)->SetYScale(3);
    Tick(0)->SetVolume(3);
    Tick(0)->SetSymbolCycleTime(9);
    UINT shown = 0;
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        // Straight to the layout page by its step header.
        [&](HWND hSheet) { ::SendMessage(PageWnd(hSheet), WM_LBUTTONDOWN, 0, MAKELPARAM(2, 0)); },
        [&](HWND hSheet) {
            shown = SelectedData(PageWnd(hSheet), IDC_WIZ_TICK_INFO);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    // Stored kind 1 is not in layout 2's list, so the page falls back to kind 2, and Finish writes
    // that 2 although the user chose nothing.
    EXPECT_EQ(shown, 2u);
    EXPECT_EQ(Tick(0)->GetLayout(), 2);
    EXPECT_EQ(Tick(0)->GetSubchart(), 2);
    EXPECT_EQ(Tick(0)->GetYScale(), 3);
    EXPECT_EQ(Tick(0)->GetVolume(), 3);
    EXPECT_EQ(Tick(0)->GetSymbolCycleTime(), 9);
}

// Enter on the shown text (in another letter case) resolves nothing and finishes nothing; a
// typed code is resolved at once into the working copy; leaving the box for Cancel resolves
// nothing; an emptied box keeps the symbol, also when the page is left.
TEST_F(TickPagesTest, TheSymbolBoxResolvesOnlyAChangedTextAndKeepsTheSymbolWhenEmptied)
{
    Lay({1});
    Tick(0)->SetActiveSymbol("TSE.TW", TRUE, FALSE);
    CSymbolListRef order;
    order.Set(1, "L1");
    Tick(0)->SetWatchList(order);
    CString listName;
    CString shown, afterSameEnter, afterEnter, copyAfterEnter, afterEmptied;
    int pageAfterSameEnter = -1, pageAfterLeaving = -1;
    // The starting values are ones no check expects, so a step that did not run cannot pass by
    // accident.
    size_t askedAfterSameEnter = 99, askedAfterCancelFocus = 99, askedAtEnd = 99;
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hEdit = ::GetDlgItem(PageWnd(hSheet), IDC_WIZ_TICK_SYMBOL);
            shown = Text(PageWnd(hSheet), IDC_WIZ_TICK_SYMBOL);
            listName = Text(PageWnd(hSheet), IDC_WIZ_TICK_LISTNAME);
            ::SetWindowTextA(hEdit, "tse TAIEX");
            ::SetFocus(hEdit);
            // "tse TAIEX" differs from the shown "TSE Taiex" only in case, so it counts as
            // unchanged: no query is made, the text stays as typed and the page stays active.
            Key(hEdit, VK_RETURN);
        },
        [&](HWND hSheet) {
            pageAfterSameEnter = Sheet(hSheet)->GetActiveIndex();
            askedAfterSameEnter = input.asked.size();
            afterSameEnter = Text(PageWnd(hSheet), IDC_WIZ_TICK_SYMBOL);
            HWND hEdit = ::GetDlgItem(PageWnd(hSheet), IDC_WIZ_TICK_SYMBOL);
            ::SetWindowTextA(hEdit, "2330");
            Key(hEdit, VK_RETURN);
        },
        [&](HWND hSheet) {
            afterEnter = Text(PageWnd(hSheet), IDC_WIZ_TICK_SYMBOL);
            copyAfterEnter = CopySymbol(hSheet);
            HWND hEdit = ::GetDlgItem(PageWnd(hSheet), IDC_WIZ_TICK_SYMBOL);
            ::SetWindowTextA(hEdit, "TSE");
            ::SetFocus(::GetDlgItem(hSheet, IDCANCEL));
            // SetFocus delivers the loss of focus before it returns, so the count can be read at
            // once. It is still 1, from "2330"; the pending "TSE" was not looked up.
            askedAfterCancelFocus = input.asked.size();
            // Emptied, then the focus to another control of the page.
            ::SetFocus(hEdit);
            ::SetWindowTextA(hEdit, "");
            ::SetFocus(::GetDlgItem(PageWnd(hSheet), IDC_WIZ_TICK_SHOWCODE));
            afterEmptied = Text(PageWnd(hSheet), IDC_WIZ_TICK_SYMBOL);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            pageAfterLeaving = Sheet(hSheet)->GetActiveIndex();
            // Read after the page was left, so a lookup made by emptying the box or by pressing
            // Next would show here as a second query.
            askedAtEnd = input.asked.size();
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(shown, "TSE Taiex");
    EXPECT_EQ(listName, "Watch");
    EXPECT_EQ(askedAfterSameEnter, 0u);
    EXPECT_EQ(pageAfterSameEnter, 1) << "Enter pressed no button";
    EXPECT_EQ(afterSameEnter, "tse TAIEX");
    EXPECT_EQ(afterEnter, "2330 TSMC");
    EXPECT_EQ(copyAfterEnter, "2330.TW");
    EXPECT_EQ(askedAfterCancelFocus, 1u);
    EXPECT_EQ(afterEmptied, "");
    EXPECT_EQ(pageAfterLeaving, 2);
    EXPECT_EQ(askedAtEnd, 1u);
    // Stops the test before an empty list is indexed below.
    ASSERT_FALSE(input.asked.empty());
    EXPECT_EQ(input.asked[0], "2330");
    CString strSymbol;
    Tick(0)->GetActiveSymbol(strSymbol);
    EXPECT_EQ(strSymbol, "2330.TW");
}

// Alt+X on the shown symbol opens the search empty; a cancelled list pick keeps the order list,
// a chosen one is shown and saved.
TEST_F(TickPagesTest, AltXSearchesAndTheOrderListPickerReplacesTheListOnlyWhenOneIsChosen)
{
    Lay({1});
    Tick(0)->SetActiveSymbol("TSE.TW", TRUE, FALSE);
    CSymbolListRef order;
    order.Set(1, "L1");
    Tick(0)->SetWatchList(order);
    CString afterCancel, afterPick;
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hEdit = ::GetDlgItem(PageWnd(hSheet), IDC_WIZ_TICK_SYMBOL);
            ::SetFocus(hEdit);
            ::PostMessage(hEdit, WM_SYSKEYDOWN, 'X', 0);
        },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            // The answer must be queued before the click, since the picker takes it while the
            // click is handled. The first answer cancels and leaves "Watch"; the second picks L2,
            // whose name "Banks" is then shown.
            COVSymbolListMgr::PushSearchAnswer({IDCANCEL, "", "", "", ""});
            Click(hPage, IDC_WIZ_TICK_CHOOSELIST);
            afterCancel = Text(hPage, IDC_WIZ_TICK_LISTNAME);
            COVSymbolListMgr::PushSearchAnswer({IDOK, "L2", "", "", ""});
            Click(hPage, IDC_WIZ_TICK_CHOOSELIST);
            afterPick = Text(hPage, IDC_WIZ_TICK_LISTNAME);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    // The single query has empty text: Alt+X does not pass on the symbol shown in the box, and
    // TSE.TW is still the symbol at the end.
    EXPECT_EQ(input.asked, std::vector<std::string>{""});
    EXPECT_EQ(afterCancel, "Watch");
    EXPECT_EQ(afterPick, "Banks");
    CString strID;
    Tick(0)->GetWatchListID().GetListID(strID);
    EXPECT_EQ(Tick(0)->GetWatchListID().m_nType, 1);
    EXPECT_EQ(strID, "L2");
    CString strSymbol;
    Tick(0)->GetActiveSymbol(strSymbol);
    EXPECT_EQ(strSymbol, "TSE.TW");
}

// Focusing the percentage chooses 固定; the volume sub-chart off and on shows its scale and
// overlap again and off saves as no sub-chart; the rotation list starts with every kind in
// order and a removed kind returns to its place.
TEST_F(TickPagesTest, ThePercentageFixesTheRangeTheVolumeSwitchRestoresItsChoicesAndRemovedKindsReturn)
{
    Lay({0});
    bool fixedAfterFocus = false, scaleDisabledWhenOff = false, logAfterOn = false, overlapAfterOn = false;
    std::vector<UINT> availableAtStart, availableAfterRemove;
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            ::SetFocus(::GetDlgItem(hPage, IDC_WIZ_TICK_PERCENT));
            fixedAfterFocus = Checked(hPage, IDC_WIZ_TICK_FIXED) && !Checked(hPage, IDC_WIZ_TICK_FIRSTSCALE);
            ::SetDlgItemTextA(hPage, IDC_WIZ_TICK_PERCENT, "7");
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            ::CheckDlgButton(hPage, CVolumeChartSwitch::IDC_ABSOLUTE, BST_UNCHECKED);
            ::CheckDlgButton(hPage, CVolumeChartSwitch::IDC_LOG, BST_CHECKED);
            ::CheckDlgButton(hPage, CVolumeChartSwitch::IDC_OVERLAP, BST_CHECKED);
            // The switch starts on and is clicked three times: off clears and disables the
            // choices, on brings log and overlap back, and the last click leaves it off for
            // Finish.
            Click(hPage, CVolumeChartSwitch::IDC_SWITCH);
            scaleDisabledWhenOff = !Enabled(hPage, CVolumeChartSwitch::IDC_LOG) &&
                                   !Checked(hPage, CVolumeChartSwitch::IDC_LOG) &&
                                   !Checked(hPage, CVolumeChartSwitch::IDC_OVERLAP);
            Click(hPage, CVolumeChartSwitch::IDC_SWITCH);
            logAfterOn = Checked(hPage, CVolumeChartSwitch::IDC_LOG) && Enabled(hPage, CVolumeChartSwitch::IDC_LOG);
            overlapAfterOn = Checked(hPage, CVolumeChartSwitch::IDC_OVERLAP);
            Click(hPage, CVolumeChartSwitch::IDC_SWITCH);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            CTickRotationPage* pPage = Page<CTickRotationPage>(hSheet);
            ASSERT_NE(pPage, nullptr);
            HWND hPage = pPage->m_hWnd;
            EXPECT_EQ(pPage->GetChosen().GetCount(), 0);
            availableAtStart = ListBoxData(hPage, IDC_WIZ_TICK_AVAILABLE);
            // 分量表 (sixth), then 走勢圖 (first) after it; 分量表 taken out again.
            pPage->GetAvailable().SetCurSel(5);
            // The chosen list goes from the sixth kind, to the sixth and 1, to 1 alone after the
            // removal, and to 1 and 9 at the end. Kind 1 is unticked at index 1 before the removal
            // moves it to index 0.
            Click(hPage, IDC_WIZ_TICK_ADD);
            pPage->GetAvailable().SetCurSel(0);
            Click(hPage, IDC_WIZ_TICK_ADD);
            pPage->GetChosen().SetCheck(1, 0);
            pPage->GetChosen().SetCurSel(0);
            Click(hPage, IDC_WIZ_TICK_REMOVE);
            availableAfterRemove = ListBoxData(hPage, IDC_WIZ_TICK_AVAILABLE);
            // Looked up by name because the row of kind 9 depends on which kinds have been moved
            // out of the list.
            pPage->GetAvailable().SetCurSel(pPage->GetAvailable().FindStringExact(-1, GetRelatedInfoName(9)));
            Click(hPage, IDC_WIZ_TICK_ADD);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_PANE_WIZARD_FIRST + 0, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_TRUE(fixedAfterFocus);
    EXPECT_TRUE(scaleDisabledWhenOff);
    EXPECT_TRUE(logAfterOn);
    EXPECT_TRUE(overlapAfterOn);
    EXPECT_EQ(availableAtStart, Catalogue());
    std::vector<UINT> expectAfterRemove = Catalogue();
    // Only the first kind is still missing; the removed sixth kind is back in its old place, not
    // at the end.
    expectAfterRemove.erase(expectAfterRemove.begin());
    EXPECT_EQ(availableAfterRemove, expectAfterRemove);
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Tick(0)->GetYScale(), 4);
    EXPECT_EQ(Tick(0)->GetPercent(), 7);
    EXPECT_EQ(Tick(0)->GetVolume(), 1);
    // The scale is stored even though the sub-chart was off at Finish.
    EXPECT_EQ(Tick(0)->GetVolumeScale(), 2);
    // The first list holds every chosen kind, ticked or not, and the second only the ticked ones.
    // Kind 1 was unticked, and 9 kept the tick it got when added.
    EXPECT_EQ(Ids(Tick(0)->GetRotatePaneIDs()), (std::vector<UINT>{1, 9}));
    EXPECT_EQ(Ids(Tick(0)->GetSelectRotatePaneIDs()), (std::vector<UINT>{9}));
}

// The related-information period is checked only while its rotation is on (a refusal makes its
// page active); the symbol period, its rotation off, is neither checked nor written. The face
// lists show the built-in faces when they are installed.
TEST_F(TickPagesTest, APeriodIsCheckedAndWrittenOnlyWhileItsRotationIsOn)
{
    CMapStringToString faces;
    for (const char* psz : {"Arial", "Verdana", "新細明體"})
        faces.SetAt(psz, psz);
    // Has to come before the wizard opens, as the pages fill their face lists from these names.
    GetFontMgr().SetFaceNames(&faces);
    Lay({0});
    std::vector<CString> refusal;
    int activeAfterRefusal = -1;
    CString textFace, digitFace;
    CWizardDriver driver({
        [&](HWND hSheet) {
            ::SetDlgItemTextA(PageWnd(hSheet), IDC_WIZ_TICK_SYMBOLPERIOD, "999");
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            textFace = Text(hPage, 1243);
            digitFace = Text(hPage, 1244);
            ::CheckDlgButton(hPage, IDC_WIZ_TICK_ROTATE, BST_CHECKED);
            Click(hPage, IDC_WIZ_TICK_ROTATE);
            // Rotation must be on before the period counts: 181 is then refused and 180 accepted,
            // so the pair marks the upper limit.
            EXPECT_TRUE(Enabled(hPage, IDC_WIZ_TICK_PERIOD));
            ::SetDlgItemTextA(hPage, IDC_WIZ_TICK_PERIOD, "181");
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) { Press(hSheet, PSBTN_FINISH); },
        [&](HWND hSheet) {
            refusal = Messages();
            // Finish was pressed on page 3, and the refusal brought back page 2, which holds the
            // period.
            activeAfterRefusal = Sheet(hSheet)->GetActiveIndex();
            ::SetDlgItemTextA(PageWnd(hSheet), IDC_WIZ_TICK_PERIOD, "180");
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_PANE_WIZARD_FIRST + 0, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(textFace, "新細明體");
    EXPECT_EQ(digitFace, "Verdana");
    // One message in all: the 181 caused it, and the 999 typed for the symbol period caused none.
    EXPECT_EQ(refusal.size(), 1u);
    EXPECT_EQ(activeAfterRefusal, 2);
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 1);
    EXPECT_EQ(Tick(0)->GetRotate(), 1);
    EXPECT_EQ(Tick(0)->GetCycleTime(), 180);
    EXPECT_EQ(Tick(0)->GetSymbolRotate(), 0);
    // The typed 999 is dropped and the earlier 5 stays, because the symbol rotation was off.
    EXPECT_EQ(Tick(0)->GetSymbolCycleTime(), 5);
    EXPECT_EQ(Tick(0)->GetTextFontFace(), "新細明體");
    EXPECT_EQ(Tick(0)->GetDigitFontFace(), "Verdana");
}

} // namespace
