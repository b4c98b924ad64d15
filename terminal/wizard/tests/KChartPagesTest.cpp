// The K-line chart kind's pages, opened from a pane frame's menu (8485) over the default pane
// record's K-line settings (changed by the test and restored), driven as the user does.
#include "WizardFixture.h"

#include "WizardPage.h"

#include "ChartPanelSetting.h"
#include "KChartModeData.h"
#include "KChartPages.h"
#include "IndicatorSetting.h"
#include "SubChartRow.h"
#include "KnownSymbolInput.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "Utility.h"
#include "ovSymbol.h"

#include <string.h>

#include <algorithm>
#include <memory>

namespace {

// Each test puts known values into the default K-line record, opens the wizard with a command
// message and checks the settings saved in the first pane. The wizard runs inside SendMessage: the
// driver's steps act on its pages one after another and leave what they saw in locals captured by
// reference, which are compared once the call returns. A refused Next or Finish stays on its page,
// so the following step runs on that same page. The default record is shared between tests, so the
// fixtures copy it before changing it and put it back afterwards.
const UINT kKChartCommand = ID_PANE_WIZARD_FIRST + 9;
const int kDay = KCHART_FREQ_DAY;

class KChartPagesTest : public WizardFixture
{
protected:
    // The shared defaults as they were before the test; without this copy one test's changes would
    // become the next test's starting values.
    std::unique_ptr<CKChartModeData> saved;

    void SetUp() override
    {
        WizardFixture::SetUp();
        saved.reset(new CKChartModeData);
        // Copied before SetFreq below, so the original frequency is among the values restored.
        saved->Copy(*Defaults());
        Defaults()->SetFreq(kDay);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the defaults go back while the base fixture is
        // still in place.
        Defaults()->Copy(*saved);
        WizardFixture::TearDown();
    }
    // The cast gives null if slot 10 holds another kind of record. Callers dereference the result
    // at once, so the number must stay the K-line mode, the same 10 the tests expect in m_nMode.
    static CKChartModeData* Defaults()
    {
        return dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().GetModeData(10));
    }
    // The first pane's record, where the finished wizard's result is read. The tests assert that
    // the pane's mode is 10 before they use it.
    CKChartModeData* Frame() { return dynamic_cast<CKChartModeData*>(page.m_pPanes[0]->GetModeData(10)); }
    // CheckDlgButton changes the box without notifying the page, so the click must follow for the
    // page's handler to run, and it finds the new state already set.
    static void Tick(HWND hPage, int nID, bool bOn)
    {
        ::CheckDlgButton(hPage, nID, bOn ? BST_CHECKED : BST_UNCHECKED);
        Click(hPage, nID);
    }
    // A type radio clicked: the others of the group go off.
    static void ChooseType(HWND hPage, int nID)
    {
        // The whole group is set by hand because CheckDlgButton, unlike CheckRadioButton, leaves
        // the other buttons alone; two types could otherwise be on when the page reads them.
        for (int n : {1164, 1166, 1168, 1169, 1170, 1171})
            ::CheckDlgButton(hPage, n, n == nID ? BST_CHECKED : BST_UNCHECKED);
        Click(hPage, nID);
    }
    static void Type(HWND hPage, int nID, const char* pszText) { ::SetDlgItemTextA(hPage, nID, pszText); }
};

// Page 280: out-of-range stored values show their defaults; the SAR start must lie below its
// maximum; an unticked average keeps its stored period; applying to all frequencies makes every
// frequency's overlays those shown.
TEST_F(KChartPagesTest, OverlaysCheckTheSarKeepUntickedPeriodsAndApplyToEveryFrequency)
{
    CChartPanelSetting* pDay = Defaults()->GetPanel(kDay);
    pDay->SetShowMA(2, 1);
    // 400 is out of range for the third average, which the page must show as 20; 11 in SAR slot 2
    // must likewise show as 0.2.
    pDay->SetMA(2, 400);
    pDay->SetSAR(2, 11);
    pDay->SetShowMA(3, 0);
    // 33 is a value no step types, so finding it again at the end proves that the stored period
    // was left alone.
    pDay->SetMA(3, 33);
    Lay({0});
    CString ma3, sarMax, freqShown;
    std::vector<CString> refusal;
    int activeAfterRefusal = -1;
    // The menu command opens the wizard at page index 1, so the two Next presses lead to index 3,
    // the overlay page.
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            ASSERT_NE(Page<CKChartOverlayPage>(hSheet), nullptr);
            freqShown = Text(hPage, IDC_WIZ_KCHART_FREQ);
            ma3 = Text(hPage, 1123);
            sarMax = Text(hPage, 1135);
            Tick(hPage, 1190, true);
            // The start is kept in hundredths and the maximum in tenths: 0.10 is 10 hundredths and
            // 0.1 is 1 tenth, which is the same amount. Equal is not below, so Finish is refused;
            // a comparison of the raw numbers or of the texts could miss this.
            Type(hPage, 1133, "0.10");
            Type(hPage, 1135, "0.1");
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            // Messages() hands over what was shown since it was last read, so each refusal can be
            // checked by itself.
            refusal = Messages();
            activeAfterRefusal = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            // 0.09 is just below the maximum of 0.1 still in the other box, the nearest two-place
            // value that passes.
            Type(hPage, 1133, "0.09");
            Type(hPage, 1124, "99"); // the fourth average is not ticked
            Type(hPage, 1121, "7");
            Tick(hPage, 1181, true);
            // Clicked after the edits, so that the values to be spread over the frequencies are
            // already on the page.
            Click(hPage, IDC_WIZ_KCHART_APPLYALL);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    // Does not return until the wizard has closed; the locals that the steps refer to must
    // therefore live in this function.
    view.Frame(0)->SendMessage(WM_COMMAND, kKChartCommand, 0);
    // The driver cancels a wizard that is still open when its steps have run out; false means that
    // Finish really ended it.
    EXPECT_FALSE(driver.cancelledByDriver);
    // Frequencies count from 1 while the resource strings start at FIRST, hence the minus one.
    EXPECT_EQ(freqShown, LoadResText(IDS_KCHART_FREQ_FIRST + kDay - 1));
    EXPECT_EQ(ma3, "20");
    EXPECT_EQ(sarMax, "0.2");
    EXPECT_EQ(refusal, std::vector<CString>{LoadResText(43517)});
    EXPECT_EQ(activeAfterRefusal, 3);
    ASSERT_EQ(page.m_pPanes[0]->m_nMode, 10);
    CKChartModeData* pFrame = Frame();
    EXPECT_EQ(pFrame->GetPanel(kDay)->GetMA(3), 33) << "an unticked period is not written";
    const CChartPanelSetting* pShown = pFrame->GetPanel(kDay);
    // Slot 0 is not a frequency: the loop runs from 1 up to and including the count.
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
    {
        const CChartPanelSetting* p = pFrame->GetPanel(f);
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(p->GetShowMA(i), pShown->GetShowMA(i)) << f;
            // Periods are compared only for ticked averages, since an unticked one may differ from
            // frequency to frequency.
            if (pShown->GetShowMA(i))
                EXPECT_EQ(p->GetMA(i), pShown->GetMA(i)) << f;
        }
        EXPECT_EQ(p->GetAlligator(), pShown->GetAlligator()) << f;
        EXPECT_EQ(p->GetShowMAChannel(), pShown->GetShowMAChannel()) << f;
        EXPECT_EQ(p->GetShowBBand(), pShown->GetShowBBand()) << f;
        // The comparisons above would also hold if all frequencies had merely kept equal defaults.
        // These fixed values come from the typed texts: 0.09 is saved as 9, 0.1 as 1 and the first
        // period as 7.
        EXPECT_EQ(p->GetShowSAR(), 1) << f;
        EXPECT_EQ(p->GetSAR(0), 9) << f;
        EXPECT_EQ(p->GetSAR(2), 1) << f;
        EXPECT_EQ(p->GetMA(0), 7) << f;
    }
}

// Page 279: the ratio box value has two places up to 100.00 and shows "%"; the values are checked
// only for the point-and-figure chart; the type and the point-and-figure values reach every
// frequency, the coordinate only the current one.
TEST_F(KChartPagesTest, MainTypeChecksTheBoxOnlyForPointAndFigureAndWritesEveryFrequency)
{
    Defaults()->GetPanel(1)->SetCoord(2);
    // Both frequencies start with coordinate 2, so a save that reaches one and not the other can
    // be told apart afterwards.
    Defaults()->GetPanel(kDay)->SetCoord(2);
    // Box type 0 is the one without a percent sign; starting there makes the sign's appearance a
    // result of the choice in the second step.
    Defaults()->SetOXParamAll(0, 0);
    Lay({0});
    bool percentBefore = true, percentAfter = false;
    int dpAfter = -1;
    std::vector<CString> quiet, refusal;
    int activeAfterRefusal = -1;
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            CKChartMainTypePage* pPage = Page<CKChartMainTypePage>(hSheet);
            ASSERT_NE(pPage, nullptr);
            percentBefore = Visible(hPage, IDC_WIZ_KCHART_PERCENT);
            Choose(hPage, IDC_WIZ_KCHART_BOXTYPE, 1);
            percentAfter = Visible(hPage, IDC_WIZ_KCHART_PERCENT);
            // The number of decimals is read from the value control itself, as it decides how 2.50
            // is stored.
            dpAfter = pPage->GetBoxValue().GetDP();
            // Out of range, but not the point-and-figure chart: accepted by the page.
            Type(hPage, IDC_WIZ_KCHART_BOXVALUE, "100.01");
            // ValidatePage is called directly, so the check runs without leaving the page and the
            // same text is still there for the refusal that follows.
            EXPECT_TRUE(pPage->ValidatePage());
            // Reading the messages here also empties them; the refusal read in the next step is
            // then the point-and-figure one alone.
            quiet = Messages();
            ChooseType(hPage, IDC_WIZ_KCHART_OX);
            // The box still holds 100.01. Nothing but the chart type has changed since the page
            // accepted it, so the type must be what causes the refusal.
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusal = Messages();
            activeAfterRefusal = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            Type(hPage, IDC_WIZ_KCHART_BOXVALUE, "2.50");
            Type(hPage, IDC_WIZ_KCHART_REVERSAL, "4");
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, kKChartCommand, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_FALSE(percentBefore);
    EXPECT_TRUE(percentAfter);
    EXPECT_EQ(dpAfter, 2);
    EXPECT_TRUE(quiet.empty());
    EXPECT_EQ(refusal.size(), 1u);
    EXPECT_EQ(activeAfterRefusal, 2);
    ASSERT_EQ(page.m_pPanes[0]->m_nMode, 10);
    CKChartModeData* pFrame = Frame();
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
        EXPECT_EQ(pFrame->GetChartType(f), 3) << f;
    // Started at -1, which none of the expected values equals, so a call that leaves its output
    // untouched fails the test.
    int nType = -1, nValue = -1, nReversal = -1;
    pFrame->GetOXParam(0, nType);
    pFrame->GetOXParam(1, nValue);
    pFrame->GetOXParam(2, nReversal);
    EXPECT_EQ(nType, 1);
    // Two decimals make 2.50 the whole number 250.
    EXPECT_EQ(nValue, 250);
    EXPECT_EQ(nReversal, 4);
    // No step touches a coordinate control: saving alone turns the day's 2 into 1, while frequency
    // 1 keeps the 2 it was given.
    EXPECT_EQ(pFrame->GetPanel(kDay)->GetStoredCoord(), 1);
    EXPECT_EQ(pFrame->GetPanel(1)->GetStoredCoord(), 2);
}

// Page 281: without a main chart a sub-chart must be ticked; MACD's long period is not below its
// short one while ticked; an id of no list shows as RSI; the comparison symbol's field is
// editable, an economic indicator's read-only; applying to all copies the entries and the news
// switch to every frequency.
TEST_F(KChartPagesTest, SubChartsNeedOneWithoutAMainChartAndApplyToEveryFrequency)
{
    // Type 5 is the setting without a main chart, which makes a ticked sub-chart compulsory.
    Defaults()->SetChartTypeAll(5);
    // The bound is inclusive: the entry at SUBCHART_ENTRY_COUNT, after the sub-chart rows, holds
    // the news switch. Leaving it out would let a stored news setting decide the last checks.
    for (int e = 0; e <= SUBCHART_ENTRY_COUNT; ++e)
        Defaults()->GetIndicator(kDay, e)->SetSubChart(0);
    // 214 is in none of the indicator lists. It is put into the second entry, whose boxes are read
    // before any step changes them.
    Defaults()->GetIndicator(kDay, 1)->SetID(1, 214);
    int macdGroup = -1, macdIndex = -1, cmpGroup = -1, cmpIndex = -1, ecoGroup = -1, ecoIndex = -1;
    // Positions are looked up by indicator id, so a reordered list does not break the test.
    LocateSubChartIndicator(1004, macdGroup, macdIndex);
    LocateSubChartIndicator(37, cmpGroup, cmpIndex);
    LocateSubChartIndicator(38, ecoGroup, ecoIndex);
    Lay({0});
    int shownGroup = -1, shownIndex = -1;
    bool compareShown = false, compareReadOnly = true, ecoReadOnly = false, paramsHidden = false;
    std::vector<CString> noSubChart, shortLong;
    int activeAfterNoSubChart = -1, activeAfterShortLong = -1;
    auto readOnly = [](HWND hPage, int nID) { return (::GetWindowLong(::GetDlgItem(hPage, nID), GWL_STYLE) & ES_READONLY) != 0; };
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            ASSERT_NE(Page<CWizKChartSubChartPage>(hSheet), nullptr);
            // The expected 0 and 0 differ from the starting -1 and from CB_ERR, so an empty
            // selection cannot pass as RSI.
            shownGroup = (int)::SendDlgItemMessage(hPage, 1247, CB_GETCURSEL, 0, 0);
            shownIndex = (int)::SendDlgItemMessage(hPage, 1242, CB_GETCURSEL, 0, 0);
            // Row 3: the comparison symbol, then an economic indicator.
            Choose(hPage, 1248, cmpGroup);
            // The group comes first, because the item's index counts within the chosen group.
            Choose(hPage, 1243, cmpIndex);
            compareShown = Visible(hPage, 1138);
            compareReadOnly = readOnly(hPage, 1138);
            paramsHidden = !Visible(hPage, 1127);
            // The group chosen for 37 stays selected, so ecoIndex is counted in that same group.
            Choose(hPage, 1243, ecoIndex);
            ecoReadOnly = readOnly(hPage, 1138);
            // Row 3 has an indicator chosen but its box is not ticked, which does not count as a
            // sub-chart; Next is refused with 43518.
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            noSubChart = Messages();
            activeAfterNoSubChart = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            Choose(hPage, 1246, macdGroup);
            Choose(hPage, 1241, macdIndex);
            Tick(hPage, 1181, true);
            // Short 20 and long 19 miss the rule by one; the tick above matters, since the periods
            // are checked only for a ticked row.
            Type(hPage, 1121, "20");
            Type(hPage, 1122, "19");
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            shortLong = Messages();
            activeAfterShortLong = Sheet(hSheet)->GetActiveIndex();
            HWND hPage = PageWnd(hSheet);
            // Only the long period is corrected: 20 stays from the step before, and 20 with 30
            // passes.
            Type(hPage, 1122, "30");
            // 1186 is the news box, saved in the entry after the sub-chart rows.
            Tick(hPage, 1186, true);
            Click(hPage, IDC_WIZ_KCHART_APPLYALL);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, kKChartCommand, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(shownGroup, 0);
    EXPECT_EQ(shownIndex, 0) << "214 shows as RSI";
    EXPECT_TRUE(compareShown);
    EXPECT_FALSE(compareReadOnly);
    EXPECT_TRUE(paramsHidden);
    EXPECT_TRUE(ecoReadOnly);
    EXPECT_EQ(noSubChart, std::vector<CString>{LoadResText(43518)});
    EXPECT_EQ(activeAfterNoSubChart, 4);
    EXPECT_EQ(shortLong.size(), 1u);
    EXPECT_EQ(activeAfterShortLong, 4);
    ASSERT_EQ(page.m_pPanes[0]->m_nMode, 10);
    CKChartModeData* pFrame = Frame();
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
    {
        const CIndicatorSetting* pMacd = pFrame->GetIndicator(f, 0);
        EXPECT_EQ(pMacd->GetStoredSubChart(), 1) << f;
        EXPECT_EQ(pMacd->GetID(1), 1004) << f;
        EXPECT_EQ(pMacd->GetParam(0), 20) << f;
        EXPECT_EQ(pMacd->GetParam(1), 30) << f;
        EXPECT_EQ(pFrame->GetIndicator(f, SUBCHART_ENTRY_COUNT)->GetStoredSubChart(), 1) << f;
        // The remaining rows must stay off, among them the third, whose indicator was changed
        // without a tick.
        for (int e = 1; e < SUBCHART_ENTRY_COUNT; ++e)
            EXPECT_EQ(pFrame->GetIndicator(f, e)->GetStoredSubChart(), 0) << f;
    }
}

// The K-line kind chosen again after its pages were shown: the pages' windows are made anew, the
// sub-chart page lists its indicators again and a sub-chart ticked the second time is saved.
TEST_F(KChartPagesTest, ThePagesWorkAgainWhenTheKindIsChosenASecondTime)
{
    // With everything off at the start, the one sub-chart found on at the end must come from the
    // second visit.
    for (int e = 0; e <= SUBCHART_ENTRY_COUNT; ++e)
        Defaults()->GetIndicator(kDay, e)->SetSubChart(0);
    Lay({0});
    // Used on the page of kinds at index 0; the offset 9 is the same one that the menu command
    // adds for this kind.
    auto choose = [](HWND hSheet) {
        Click(PageWnd(hSheet), IDC_WIZARD_FIRSTKIND + 9);
        Press(hSheet, PSBTN_NEXT);
    };
    auto next = [](HWND hSheet) { Press(hSheet, PSBTN_NEXT); };
    auto back = [](HWND hSheet) { Press(hSheet, PSBTN_BACK); };
    int groupsFirst = -1, groupsAgain = -1;
    // The first four steps go from index 0 to 4. The counting step and the three after it go back
    // to 0, where the kind is chosen afresh.
    CWizardDriver driver({
        choose, next, next, next,
        [&](HWND hSheet) {
            groupsFirst = (int)::SendDlgItemMessage(PageWnd(hSheet), 1246, CB_GETCOUNT, 0, 0);
            Press(hSheet, PSBTN_BACK);
        },
        back, back, back, choose, next, next, next,
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            ASSERT_NE(Page<CWizKChartSubChartPage>(hSheet), nullptr);
            // Exactly 5 again: a list not refilled would give 0, and one filled twice would give
            // 10.
            groupsAgain = (int)::SendDlgItemMessage(hPage, 1246, CB_GETCOUNT, 0, 0);
            Tick(hPage, 1182, true);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    // This command opens the wizard at the page of kinds, which the pane menu's command skips.
    view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(groupsFirst, 5);
    EXPECT_EQ(groupsAgain, 5);
    ASSERT_EQ(page.m_pPanes[0]->m_nMode, 10);
    EXPECT_EQ(Frame()->GetIndicator(kDay, 1)->GetStoredSubChart(), 1);
    EXPECT_EQ(Frame()->GetIndicator(kDay, 0)->GetStoredSubChart(), 0);
}

// Page 278 with symbols: a display text resolves by its code, an unknown text is asked about and
// changes nothing, an emptied box takes the default list's first symbol; the seconds are checked
// while the page's own rotation box is on.
class KChartSymbolPageTest : public KChartPagesTest
{
protected:
    // Registered by address in SetUp, so it must outlive the registration that TearDown ends.
    CKnownSymbolInput input;
    CTestFolder folder{"wizardkchart"};
    CTestQuoteData data;

    void SetUp() override
    {
        // The base must run first: it saves the defaults that the lines below overwrite.
        KChartPagesTest::SetUp();
        CSymbolTableMgr::SetSymbolInfoSource(KnownInfo);
        SetSymbolInputResolver(&input);
        ASSERT_TRUE(data.Start(folder, "[Lists]\r\n1=L01;Index;TSE.TW\r\n[Default]\r\nID=L01\r\n"));
        Defaults()->SetActiveSymbol("2330.TW", TRUE, FALSE);
        Defaults()->SetSymbolRotate(0);
        Defaults()->SetSymbolCycleTime(10);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the data stops first, then the global pointers are cleared before
        // the input object goes away with the fixture, and the base restores the defaults last.
        data.Stop();
        SetSymbolInputResolver(NULL);
        CSymbolTableMgr::SetSymbolInfoSource(NULL);
        KChartPagesTest::TearDown();
    }
    // The symbol table learns the three symbols of the test's input.
    static int KnownInfo(const char* pszID, SymbolInfo* pInfo)
    {
        for (const char* psz : {"2330.TW", "TSE.TW", "2317.TW"})
            if (strcmp(pszID, psz) == 0)
            {
                memset(pInfo, 0, sizeof(*pInfo));
                pInfo->nExchID = 1;
                // One byte less than the buffer is copied into zeroed memory, so the id always
                // ends in a null.
                strncpy(pInfo->szID, psz, sizeof(pInfo->szID) - 1);
                return 1;
            }
        return 0;
    }
    bool Asked(const char* pszText) const
    {
        // An exact match against the recorded texts, so asking for "2317" does not count as asking
        // for the longer text.
        return std::find(input.texts.begin(), input.texts.end(), std::string(pszText)) != input.texts.end();
    }
};

TEST_F(KChartSymbolPageTest, TypedTextsResolveByTheirCodeAndRotationIsCheckedByThePagesOwnBox)
{
    Lay({0});
    CString first, afterCode, afterUnknown, afterEmpty;
    CString symbolAfterUnknown;
    std::vector<CString> refusal;
    int activeAfterRefusal = -1;
    auto back = [](HWND hSheet) { Press(hSheet, PSBTN_BACK); };
    // Each Next leads to index 2 and the plain back step returns, so the symbol page is left and
    // shown again after each text.
    CWizardDriver driver({
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            first = Text(hPage, IDC_WIZ_KCHART_SYMBOL);
            EXPECT_FALSE(Enabled(hPage, IDC_WIZ_KCHART_SECONDS));
            // The part before the space is the code: 2317 is looked up and the wrong name after it
            // is ignored.
            Type(hPage, IDC_WIZ_KCHART_SYMBOL, "2317 not its name");
            Press(hSheet, PSBTN_NEXT);
        },
        back,
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            afterCode = Text(hPage, IDC_WIZ_KCHART_SYMBOL);
            Type(hPage, IDC_WIZ_KCHART_SYMBOL, "XYZ");
            Press(hSheet, PSBTN_NEXT);
        },
        back,
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            afterUnknown = Text(hPage, IDC_WIZ_KCHART_SYMBOL);
            // Read from the sheet's working record, as the pane is not written before Finish. The
            // box may show XYZ while the record still holds 2317.TW.
            Sheet(hSheet)->GetModeData(10)->GetActiveSymbol(symbolAfterUnknown);
            Type(hPage, IDC_WIZ_KCHART_SYMBOL, "");
            Press(hSheet, PSBTN_NEXT);
        },
        back,
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            afterEmpty = Text(hPage, IDC_WIZ_KCHART_SYMBOL);
            Tick(hPage, IDC_WIZ_KCHART_ROTATE, true);
            EXPECT_TRUE(Enabled(hPage, IDC_WIZ_KCHART_SECONDS));
            // 999 seconds is out of range and refused now that rotation is on; 120 is accepted in
            // the next step.
            Type(hPage, IDC_WIZ_KCHART_SECONDS, "999");
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusal = Messages();
            activeAfterRefusal = Sheet(hSheet)->GetActiveIndex();
            Type(PageWnd(hSheet), IDC_WIZ_KCHART_SECONDS, "120");
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, kKChartCommand, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(first, "2330 台積電");
    EXPECT_EQ(afterCode, "2317 鴻海");
    EXPECT_TRUE(Asked("2317"));
    EXPECT_FALSE(Asked("2317 not its name"));
    EXPECT_TRUE(Asked("XYZ"));
    EXPECT_EQ(symbolAfterUnknown, "2317.TW") << "an unknown text changes nothing";
    EXPECT_EQ(afterUnknown, "XYZ");
    EXPECT_EQ(afterEmpty, "TSE 加權指數");
    EXPECT_EQ(refusal.size(), 1u);
    EXPECT_EQ(activeAfterRefusal, 1);
    ASSERT_EQ(page.m_pPanes[0]->m_nMode, 10);
    CString symbol;
    Frame()->GetActiveSymbol(symbol);
    // The emptied box ended at the first symbol of L01, the default list named in the test data.
    EXPECT_EQ(symbol, "TSE.TW");
    EXPECT_EQ(Frame()->GetSymbolRotate(), 1);
    EXPECT_EQ(Frame()->GetSymbolCycleTime(), 120);
}

} // namespace
