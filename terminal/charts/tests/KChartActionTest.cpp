// The K-line pane's quick actions in a page view of a test main frame: the pick lists answered
// through their controls, the open-dialog guard, adding and removing chart areas, the toggles and
// the tool commands; and the pick-list sources on their own.
#include "AppContext.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "DialogClicks.h"
#include "DialogGuard.h"
#include "HeaderRecords.h"
#include "IndicatorParamDlg.h"
#include "IndicatorSelectDlg.h"
#include "KChartAction.h"
#include "KChartModeData.h"
#include "KChartModeSheet.h"
#include "KChartPaneFixture.h"
#include "KChartPaneWnd.h"
#include "ModalHookOf.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "PickListDlg.h"
#include "PickListSource.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "TAObjFixture.h"
#include "TestPump.h"
#include "ToolMgr.h"
#include "ovCommon.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Runs the K-line pane's numbered quick actions through RunAction and checks the mode data,
// message log, tool state and posted commands they leave. Dialogs do not wait for a user: the
// fixture installs modal hooks that answer from the shared g_answers, which a test fills before an
// action and reads after it. Show puts the current frequency into a known state, and Shown and
// EntryID read it back in the same terms. Tests ahead of the fixture exercise the list sources,
// the action factory and the pick-list dialog without a pane.
const char kBusyText[] = "目前尚有未關閉的對話窗。請先關閉所有對話窗。";
const char kFiveSubChartsText[] = "不可再增加，已存在五個副圖！";
const char kLastAreaText[] = "不可刪除，至少需有一主圖或副圖存在！";

// --------------------------------------------------------------------------------------------
// The sources on their own

TEST(PickListSourceTest, ItemsAreNumberedWithinTheirCount)
{
    // The index i counts from zero and n is the number of items. A number is put before the name
    // when 0 <= i < n, left-aligned in three places and followed by two spaces, so index 12 of 13
    // gives "13", one pad space and two more. With i at -1 or equal to n the bare name comes back.
    struct Case
    {
        int i, n;
        const char* pszName;
        const char* pszText;
    } cases[] = {
        {0, 13, "Tick", "1    Tick"},
        {12, 13, "還原月線圖", "13   還原月線圖"},
        {5, 6, "不顯示主圖", "6    不顯示主圖"},
        {-1, 13, "Tick", "Tick"},
        {13, 13, "Tick", "Tick"},
        {0, 0, "K線", "K線"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.pszText), CPickListSource::FormatItem(c.i, c.n, c.pszName)) << c.i << "/" << c.n;
}

// Out-of-range choices must leave the earlier choice standing rather than clamp or reset it, so
// each loop starts from a value that is not the default.
TEST(PickListSourceTest, ChoicesOutsideTheTablesAreIgnored)
{
    CFreqListSource freq;
    EXPECT_EQ(0, freq.GetSel());
    // List indexes count from zero and frequencies from one, so index 12 selects frequency 13, the
    // last one. Index 13 is the first that must be ignored.
    freq.SetSel(12);
    EXPECT_EQ(13, freq.GetFreq());
    for (int nIndex : {13, 14, 15, -1, 100})
    {
        freq.SetSel(nIndex);
        EXPECT_EQ(13, freq.GetFreq()) << nIndex;
    }
    // Chart types count from zero, so here the index and the type are the same number: index 5 is
    // type 5, and 6 is already outside the table.
    CChartTypeListSource type;
    EXPECT_EQ(1, type.GetSel());
    type.SetSel(5);
    EXPECT_EQ(5, type.GetChartType());
    for (int nIndex : {6, -1, 15})
    {
        type.SetSel(nIndex);
        EXPECT_EQ(5, type.GetChartType()) << nIndex;
    }
    // A plain base source reports no selection and no items, which is the state a source has
    // without a table of its own.
    CPickListSource base;
    EXPECT_EQ(-1, base.GetSel());
    EXPECT_EQ(0, base.GetCount());
}

TEST(PickListSourceTest, FrequencySourceLoadsFillsAndApplies)
{
    CKChartModeData mode;
    // Frequency 8 is loaded as index 7, and choosing index 2 is written back as frequency 3.
    // SetSel alone changes the source; the mode data follows with Apply.
    mode.SetFreq(8);
    CFreqListSource source;
    source.Load(&mode);
    EXPECT_EQ(7, source.GetSel());
    source.Fill();
    ASSERT_EQ(13, source.GetCount());
    EXPECT_EQ(CString("資料頻率設定"), source.GetTitle());
    EXPECT_EQ(CString("1    Tick"), source.GetItem(0));
    EXPECT_EQ(CString("8    日線圖"), source.GetItem(7));
    EXPECT_EQ(CString("13   還原月線圖"), source.GetItem(12));
    source.SetSel(2);
    source.Apply(&mode);
    EXPECT_EQ(3, mode.GetFreq());
}

TEST(PickListSourceTest, StyleSourceAppliesToEveryFrequency)
{
    CKChartModeData mode;
    // The current frequency is 3, yet Apply has to write the style to every frequency, which the
    // loop from 1 to KCHART_FREQ_COUNT confirms.
    mode.SetFreq(3);
    CChartTypeListSource source;
    source.Fill();
    ASSERT_EQ(6, source.GetCount());
    EXPECT_EQ(CString("主圖圖形設定"), source.GetTitle());
    EXPECT_EQ(CString("3    竹線(美國線)"), source.GetItem(2));
    source.SetSel(2);
    source.Apply(&mode);
    for (int nFreq = 1; nFreq <= KCHART_FREQ_COUNT; ++nFreq)
        EXPECT_EQ(2, mode.GetChartType(nFreq)) << nFreq;
    source.Load(&mode);
    EXPECT_EQ(2, source.GetSel());
}

TEST(KChartActionNumbersTest, NumbersOutsideTheTableMakeNoAction)
{
    for (int n : {-1, 23, 100})
        EXPECT_EQ(nullptr, CreateKChartAction(n)) << n;
    // Numbers 9 and 22 are the two ends of the range that maps to the tool command class; 23 is
    // the first number without an action.
    struct Case
    {
        int n;
        const char* pszClass;
    } cases[] = {{0, "CFreqPickAction"},          {1, "CChartTypePickAction"},
                 {2, "CSubChartIndicatorAction"}, {3, "CSubChartParamAction"},
                 {4, "CAddSubChartAction"},       {5, "CRemoveSubChartAction"},
                 {6, "CToggleGridAction"},        {7, "CToggleHighLowAction"},
                 {8, "CToggleInspectorAction"},   {9, "CToolCommandAction"},
                 {22, "CToolCommandAction"}};
    for (const Case& c : cases)
    {
        // The factory hands over ownership, so the loop deletes each action. The null check has to
        // come before typeid, which dereferences the pointer.
        CKChartAction* p = CreateKChartAction(c.n);
        ASSERT_NE(nullptr, p) << c.n;
        // The text of type_info::name() depends on the implementation and may carry extra
        // characters around the class name, so the test searches for the name instead of comparing
        // whole strings.
        EXPECT_NE(std::string::npos, std::string(typeid(*p).name()).find(c.pszClass)) << c.n;
        delete p;
    }
}

// --------------------------------------------------------------------------------------------
// The pick-list dialog through its controls

CString ListText(CListBox& list, int i)
{
    // An index outside the list gives an empty string, so a wrong item count shows up as a failed
    // comparison and GetText is not called with a bad index.
    CString s;
    if (i >= 0 && i < list.GetCount())
        list.GetText(i, s);
    return s;
}

// Gives a control's rectangle in the dialog's client coordinates, so that two dialogs at different
// screen positions can be compared. The control must exist, because the result of GetDlgItem is
// used directly.
CRect PlaceOf(CWnd& dlg, int nID)
{
    CRect rc;
    dlg.GetDlgItem(nID)->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    return rc;
}

TEST(PickListDlgTest, TheListFitsItsItemsAndTheDialogGivesBackTheHeight)
{
    // A bare CDialog on the same template shows the layout before any fitting. Its rectangles are
    // the baseline for the fitted dialog below.
    CDialog plain(IDD_PICKLIST, NULL);
    ASSERT_TRUE(plain.Create(IDD_PICKLIST, NULL));
    const CRect rcList0 = PlaceOf(plain, IDC_PICKLIST_LIST);
    const CRect rcFrame0 = PlaceOf(plain, IDC_PICKLIST_FRAME);
    const CRect rcOK0 = PlaceOf(plain, IDOK);
    const CRect rcCancel0 = PlaceOf(plain, IDCANCEL);
    CRect rcDlg0;
    plain.GetWindowRect(&rcDlg0);
    plain.DestroyWindow();

    CChartTypeListSource source;
    // The selection is set before the list is filled and the dialog created, so the dialog has to
    // pick up index 3 by itself; that item carries the number 4.
    source.SetSel(3);
    source.Fill();
    CPickListDlg dlg(NULL);
    dlg.SetSource(&source);
    ASSERT_TRUE(dlg.Create(IDD_PICKLIST, NULL));
    CString strCaption;
    dlg.GetWindowText(strCaption);
    EXPECT_EQ(CString("主圖圖形設定"), strCaption);
    ASSERT_EQ(6, dlg.GetList().GetCount());
    EXPECT_EQ(CString("4    OX線"), ListText(dlg.GetList(), 3));
    EXPECT_EQ(3, dlg.GetList().GetCurSel());

    const CRect rcList = PlaceOf(dlg, IDC_PICKLIST_LIST);
    CRect rcDlg;
    dlg.GetWindowRect(&rcDlg);
    // The height the list gave up, which is positive because six items need less room than the
    // template's list. The same amount must come off the dialog's height and off the top of both
    // buttons; a change to one of these without the others breaks the layout.
    const int d = rcList0.Height() - rcList.Height();
    EXPECT_GT(d, 0);
    EXPECT_EQ(rcDlg0.Height() - d, rcDlg.Height());
    EXPECT_EQ(rcOK0.top - d, PlaceOf(dlg, IDOK).top);
    EXPECT_EQ(rcCancel0.top - d, PlaceOf(dlg, IDCANCEL).top);
    const CRect rcFrame = PlaceOf(dlg, IDC_PICKLIST_FRAME);
    // The frame keeps the template's gap above the list and repeats it below, hence the list's
    // height plus twice that gap.
    EXPECT_EQ(rcList.Height() + 2 * (rcList0.top - rcFrame0.top), rcFrame.Height());
    // Every item is seen whole: the list holds them plus one line.
    EXPECT_GE(rcList.Height(), 6 * dlg.GetList().GetItemHeight(0));
    dlg.DestroyWindow();
}

TEST(PickListDlgTest, WithoutASourceTheListIsEmptyAndOkEndsTheDialog)
{
    CPickListDlg dlg(NULL);
    ASSERT_TRUE(dlg.Create(IDD_PICKLIST, NULL));
    EXPECT_EQ(0, dlg.GetList().GetCount());
    EXPECT_EQ(LB_ERR, dlg.GetList().GetCurSel());
    // OK with nothing selected has to be harmless: the list still reports LB_ERR afterwards.
    Press(dlg, IDOK);
    EXPECT_EQ(LB_ERR, dlg.GetList().GetCurSel());
    dlg.DestroyWindow();
}

// --------------------------------------------------------------------------------------------
// Actions on a K-line pane

// What the dialogs' hooks do; each test sets the ones it needs.
struct DialogAnswers
{
    int nPickRuns = 0;
    int nSelectRuns = 0;
    int nParamRuns = 0;
    int nSheetRuns = 0;
    // Both sheet values start at -1, which neither a default-button flag of 0 nor a flag of 1 can
    // be mistaken for, so a sheet that did not run is recognisable.
    int nSheetPage = -1;
    int nSheetDefaults = -1;
    std::vector<CString> items;
    // Starts at -2 because LB_ERR is -1: a list shown without a selection can then be told from a
    // list that was not shown.
    int nShownSel = -2;
    CString strCaption;
    int nChoose = -1; // the item clicked before OK; -1 clicks none
    // One answer serves all four hooks, so a test that cancels one kind of dialog cancels the
    // others too until it sets the value back.
    INT_PTR nAnswer = IDOK;
    // Called by the pick-list hook while its dialog exists and before the item is clicked, which
    // lets a test start a second action in the middle of the first.
    std::function<void()> duringPick;
};
// The hooks are plain functions without a context argument, so they share their state with the
// tests through this global. SetUp resets it for each test.
DialogAnswers g_answers;

// Stands in for the modal loop: it creates the dialog, records caption, items and preselection
// before touching anything, then clicks the chosen item and presses a button. If the dialog cannot
// be created it returns IDCANCEL, so the action sees a cancelled list.
INT_PTR AnswerPickList(CPickListDlg& dlg)
{
    ++g_answers.nPickRuns;
    if (!dlg.Create(IDD_PICKLIST, NULL))
        return IDCANCEL;
    dlg.GetWindowText(g_answers.strCaption);
    g_answers.items.clear();
    for (int i = 0; i < dlg.GetList().GetCount(); ++i)
        g_answers.items.push_back(ListText(dlg.GetList(), i));
    g_answers.nShownSel = dlg.GetList().GetCurSel();
    if (g_answers.duringPick)
        g_answers.duringPick();
    if (g_answers.nChoose >= 0)
    {
        dlg.GetList().SetCurSel(g_answers.nChoose);
        // SetCurSel does not send LBN_SELCHANGE, so the notification a real click would cause is
        // sent by hand; the dialog would otherwise not be told of the choice.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PICKLIST_LIST, LBN_SELCHANGE), (LPARAM)dlg.GetList().m_hWnd);
    }
    Press(dlg, g_answers.nAnswer == IDOK ? IDOK : IDCANCEL);
    dlg.DestroyWindow();
    return g_answers.nAnswer;
}

// Counts the run and answers without creating a window or choosing an indicator. The adding tests
// therefore expect a new sub-chart to carry the id of a default CIndicatorSetting.
INT_PTR AnswerSelect(CIndicatorSelectDlg&)
{
    ++g_answers.nSelectRuns;
    return g_answers.nAnswer;
}

INT_PTR AnswerParams(CIndicatorParamDlg&)
{
    ++g_answers.nParamRuns;
    return g_answers.nAnswer;
}

// Flips the grid flag in the sheet's own data, so a test can tell from the pane's mode data
// whether the sheet's copy was applied.
INT_PTR AnswerSheet(CKChartModeSheet& sheet)
{
    ++g_answers.nSheetRuns;
    g_answers.nSheetPage = sheet.GetKind();
    g_answers.nSheetDefaults = sheet.GetShowDefaultButtons();
    sheet.GetData().SetShowGrid(!sheet.GetData().GetShowGrid());
    return g_answers.nAnswer;
}

class KChartActionTest : public CKChartPaneFixture
{
protected:
    void SetUp() override
    {
        g_answers = DialogAnswers();
        CKChartPaneFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure must
        // be asked for here before the rest relies on the host.
        if (HasFatalFailure())
            return;
        CPickListDlg::SetModalHook(AnswerPickList);
        CModalHookOf<CIndicatorSelectDlg>::SetModalHook(AnswerSelect);
        CModalHookOf<CIndicatorParamDlg>::SetModalHook(AnswerParams);
        CKChartModeSheet::SetModalHook(AnswerSheet);
        // Message boxes are answered with OK. The log is cleared after the base set-up so that the
        // tests count only messages from this point on.
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();

        // The page is laid out before the pane is asked for. The tests use Pane() without checking
        // it, so a null pane has to end the test here.
        ASSERT_NO_FATAL_FAILURE(Lay());
        ASSERT_NE(Pane(), nullptr);
    }
    void TearDown() override
    {
        // The hooks are set on the classes, not on one dialog object, and would otherwise still
        // answer dialogs of later tests.
        CPickListDlg::SetModalHook(NULL);
        CModalHookOf<CIndicatorSelectDlg>::SetModalHook(NULL);
        CModalHookOf<CIndicatorParamDlg>::SetModalHook(NULL);
        CKChartModeSheet::SetModalHook(NULL);
        ovSetMessageAnswer(0);
        CKChartPaneFixture::TearDown();
    }
    void AddSymbols() override { AddSymbol(kID); }
    // The entries shown at the current frequency ("1" shown, "0" hidden; six of them), the main
    // chart's style and the selected area.
    void Show(const char* pszEntries, int nType, int nSelected)
    {
        CKChartModeData* pMode = Mode();
        pMode->SetChartTypeAll(nType);
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        {
            CIndicatorSetting* pEntry = pMode->GetIndicator(pMode->GetFreq(), i);
            pEntry->SetSubChart(pszEntries[i] == '1');
            // Each entry gets its own id, 1001 to 1006 by position, so a test can follow an entry
            // that moves: id 1004 found in entry 2 is the former entry 3. pszEntries needs one
            // character for each entry.
            pEntry->SetID(1, 1001 + i);
        }
        pMode->SetSelectedPanel(nSelected);
    }
    std::string Shown()
    {
        std::string s;
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
            s += Mode()->GetIndicatorSubChart(Mode()->GetFreq(), i) ? '1' : '0';
        return s;
    }
    int EntryID(int i) { return Mode()->GetIndicator(Mode()->GetFreq(), i)->GetID(1); }
    static std::vector<CString> Messages()
    {
        std::vector<CString> v;
        for (int i = 0; i < ovGetMessageCount(); ++i)
        {
            OVMessageRecord r;
            if (ovGetMessage(i, &r))
                v.push_back(r.strText);
        }
        return v;
    }
    static int CountMessages(const char* pszText)
    {
        int n = 0;
        for (const CString& s : Messages())
            n += s == pszText ? 1 : 0;
        return n;
    }
    // The WM_COMMAND ids posted to the main frame so far.
    std::vector<int> PostedCommands()
    {
        std::vector<int> ids;
        MSG msg;
        // PM_REMOVE empties the queue of these messages, so a second call returns just what was
        // posted since the first one.
        while (::PeekMessage(&msg, host.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ids.push_back(LOWORD(msg.wParam));
        return ids;
    }
};

TEST_F(KChartActionTest, TheFrequencyListIsNumberedPreselectsTheCurrentOneAndTakesTheClickedOne)
{
    // Index 4 stands for frequency 5. The pane starts at frequency 8, which is why the list must
    // come up with index 7 preselected.
    g_answers.nChoose = 4;
    EXPECT_EQ(1, Pane()->RunAction(0));
    EXPECT_EQ(1, g_answers.nPickRuns);
    EXPECT_EQ(CString("資料頻率設定"), g_answers.strCaption);
    ASSERT_EQ(13u, g_answers.items.size());
    const char* names[13] = {"Tick", "1分鐘", "5分鐘", "10分鐘", "15分鐘", "30分鐘", "60分鐘",
                             "日線圖", "週線圖", "月線圖", "還原日線圖", "還原週線圖", "還原月線圖"};
    for (int i = 0; i < 13; ++i)
    {
        CString strWant;
        strWant.Format("%-3d  %s", i + 1, names[i]);
        EXPECT_EQ(strWant, g_answers.items[i]) << i;
    }
    EXPECT_EQ(7, g_answers.nShownSel);
    EXPECT_EQ(5, Mode()->GetFreq());
    EXPECT_NE(nullptr, dynamic_cast<CFreqPickAction*>(Pane()->GetQuickAction()));
}

TEST_F(KChartActionTest, CancelOrTheSameFrequencyChangesNothingAndDoesNotRepaint)
{
    g_answers.nChoose = 2;
    g_answers.nAnswer = IDCANCEL;
    Pane()->RunAction(0);
    EXPECT_EQ(8, Mode()->GetFreq());

    g_answers.nAnswer = IDOK;
    g_answers.nChoose = 7;
    // Clears the pane's update region first, so that a region found after the action could only
    // come from a repaint request made in between.
    Pane()->ValidateRect(NULL);
    Pane()->RunAction(0);
    EXPECT_EQ(8, Mode()->GetFreq());
    EXPECT_FALSE(::GetUpdateRect(Pane()->m_hWnd, NULL, FALSE));

    // ApplyModeData reports whether anything differed: an equal copy returns FALSE, and the same
    // copy with another frequency returns TRUE and is taken over.
    CKChartModeData same(*Mode());
    EXPECT_FALSE(Pane()->ApplyModeData(Mode(), &same));
    same.SetFreq(3);
    EXPECT_TRUE(Pane()->ApplyModeData(Mode(), &same));
    EXPECT_EQ(3, Mode()->GetFreq());
}

TEST_F(KChartActionTest, AStyleChoiceAppliesToAllThirteenFrequenciesAndSelectsTheMainChart)
{
    // Area 2 is selected and the style is 1 at the start, so both the style 2 on every frequency
    // and the selection of area 0 are real changes.
    Show("110000", 1, 2);
    g_answers.nChoose = 2;
    Pane()->RunAction(1);
    EXPECT_EQ(CString("主圖圖形設定"), g_answers.strCaption);
    ASSERT_EQ(6u, g_answers.items.size());
    EXPECT_EQ(CString("1    收盤價連線"), g_answers.items[0]);
    EXPECT_EQ(CString("6    不顯示主圖"), g_answers.items[5]);
    EXPECT_EQ(1, g_answers.nShownSel);
    for (int nFreq = 1; nFreq <= KCHART_FREQ_COUNT; ++nFreq)
        EXPECT_EQ(2, Mode()->GetChartType(nFreq)) << nFreq;
    EXPECT_EQ(0, Mode()->GetSelectedPanel());
}

TEST_F(KChartActionTest, ASecondActionWhileADialogIsOpenShowsTheWarningOnceAndDoesNothing)
{
    Show("100000", 1, 1);
    g_answers.nChoose = 4;
    g_answers.duringPick = [this]() {
        // The style list is refused; only the frequency list runs.
        EXPECT_EQ(1, Pane()->RunAction(1));
    };
    Pane()->RunAction(0);
    EXPECT_EQ(1, g_answers.nPickRuns);
    EXPECT_EQ(0, g_answers.nSelectRuns);
    EXPECT_EQ(1, CountMessages(kBusyText));
    EXPECT_EQ(1, Mode()->GetChartType(8));
    // The frequency list was answered, and the pane keeps that action.
    EXPECT_EQ(5, Mode()->GetFreq());
    EXPECT_NE(nullptr, dynamic_cast<CFreqPickAction*>(Pane()->GetQuickAction()));

    // A dialog open elsewhere: refused before any list.
    ovClearMessageLog();
    g_answers.duringPick = nullptr;
    // Raises the count of open dialogs without a real one. The matching RemoveOpen is needed, or
    // later actions would also be refused.
    CDialogGuard::AddOpen();
    Pane()->RunAction(2);
    CDialogGuard::RemoveOpen();
    EXPECT_EQ(1, g_answers.nPickRuns);
    EXPECT_EQ(0, g_answers.nSelectRuns);
    EXPECT_EQ(1, CountMessages(kBusyText));
}

TEST_F(KChartActionTest, AddingWithFiveSubChartsShowsTheLimit)
{
    // Entry 5 is the news area and does not count towards the five sub-charts; entries 0 to 4 are
    // full, so the limit is reported before the indicator dialog runs.
    Show("111110", 1, 1);
    Pane()->RunAction(4);
    EXPECT_EQ(1, CountMessages(kFiveSubChartsText));
    EXPECT_EQ(0, g_answers.nSelectRuns);
    EXPECT_EQ("111110", Shown());
}

TEST_F(KChartActionTest, AddingPutsTheSubChartBeforeTheNewsArea)
{
    // Main chart, sub-charts in entries 0 and 1, the news area selected (area 3).
    Show("110001", 1, 3);
    // The new sub-chart takes entry 2 and becomes area 3, while the news area moves on to area 4.
    // The selected number stays 3 but now means the new sub-chart.
    Pane()->RunAction(4);
    EXPECT_EQ(1, g_answers.nSelectRuns);
    EXPECT_EQ("111001", Shown());
    EXPECT_EQ(1001, EntryID(0));
    EXPECT_EQ(1002, EntryID(1));
    EXPECT_EQ(CIndicatorSetting().GetID(1), EntryID(2));
    EXPECT_EQ(3, Mode()->GetSelectedPanel());
    EXPECT_TRUE(ovGetMessageCount() == 0);
}

TEST_F(KChartActionTest, AddingCloseUpTheSubChartsAndInsertsAfterTheSelectedOne)
{
    // Sub-charts in entries 0 and 3; the first selected: the new one comes second.
    Show("100100", 1, 1);
    // The gap is closed first, moving id 1004 from entry 3 to entry 1; inserting after the
    // selected entry 0 then pushes it to entry 2. The selection moves to the new area 2.
    Pane()->RunAction(4);
    EXPECT_EQ("111000", Shown());
    EXPECT_EQ(1001, EntryID(0));
    EXPECT_EQ(CIndicatorSetting().GetID(1), EntryID(1));
    EXPECT_EQ(1004, EntryID(2));
    EXPECT_EQ(2, Mode()->GetSelectedPanel());

    // Cancel leaves the settings as they were.
    g_answers.nAnswer = IDCANCEL;
    Pane()->RunAction(4);
    EXPECT_EQ("111000", Shown());
    EXPECT_EQ(2, Mode()->GetSelectedPanel());
}

TEST_F(KChartActionTest, AddingWithASelectionBeyondTheShownAreasAddsAfterTheLastSubChart)
{
    // The shown areas are 0 to 2, so a selection of 6 matches none of them. The new sub-chart goes
    // after the last one, into entry 2, and is selected as area 3.
    Show("110000", 1, 6);
    Pane()->RunAction(4);
    EXPECT_EQ(1, g_answers.nSelectRuns);
    EXPECT_EQ("111000", Shown());
    EXPECT_EQ(1001, EntryID(0));
    EXPECT_EQ(1002, EntryID(1));
    EXPECT_EQ(3, Mode()->GetSelectedPanel());
}

TEST_F(KChartActionTest, RemovingRefusesTheLastArea)
{
    // The news area does not count as a chart that may remain, so a main chart with news is still
    // the last one. Types 3 and 4 refuse removal even though two sub-charts are shown.
    struct Case
    {
        const char* pszEntries;
        int nType, nSelected;
    } refused[] = {
        {"000000", 1, 0}, // the main chart alone
        {"100000", 5, 1}, // one sub-chart, no main chart
        {"000001", 1, 0}, // main chart and news, main selected
        {"100001", 5, 1}, // no main chart, area 1 of a sub-chart and the news
        {"110000", 3, 1}, // point and figure
        {"110000", 4, 2}, // dual axis
    };
    for (const Case& c : refused)
    {
        Show(c.pszEntries, c.nType, c.nSelected);
        ovClearMessageLog();
        Pane()->RunAction(5);
        EXPECT_EQ(1, CountMessages(kLastAreaText)) << c.pszEntries << " " << c.nType;
        EXPECT_EQ(c.pszEntries, Shown());
        EXPECT_EQ(c.nType, Mode()->GetPanel(8)->GetType());
    }
}

TEST_F(KChartActionTest, RemovingHidesTheSelectedAreaAndKeepsTheSelection)
{
    Show("110001", 1, 2);
    // Removes entry 1, which was area 2. The selection keeps its number and so lands on the news
    // area, which the next action removes.
    Pane()->RunAction(5);
    EXPECT_EQ("100001", Shown());
    EXPECT_EQ(2, Mode()->GetSelectedPanel());
    EXPECT_EQ(0, ovGetMessageCount());
    // The news area selected (area 2 now).
    Pane()->RunAction(5);
    EXPECT_EQ("100000", Shown());
    // The main chart selected: hidden on every frequency.
    Mode()->SetSelectedPanel(0);
    Pane()->RunAction(5);
    for (int nFreq = 1; nFreq <= KCHART_FREQ_COUNT; ++nFreq)
        EXPECT_EQ(5, Mode()->GetPanel(nFreq)->GetType()) << nFreq;
    // With the main chart hidden, the sub-chart in entry 0 is the one chart left.
    EXPECT_EQ(1, Pane()->CountVisibleCharts());
}

TEST_F(KChartActionTest, IndicatorAndParametersOpenOnASubChartButNotOnTheNewsArea)
{
    // With one sub-chart in entry 0, the news marks of entry 5 form area 2. Neither action may
    // open a dialog there.
    Show("100001", 1, 2);
    Pane()->RunAction(2);
    Pane()->RunAction(3);
    EXPECT_EQ(0, g_answers.nSelectRuns);
    EXPECT_EQ(0, g_answers.nParamRuns);
    EXPECT_EQ(0, g_answers.nSheetRuns);

    Mode()->SetSelectedPanel(1);
    Pane()->RunAction(2);
    Pane()->RunAction(3);
    EXPECT_EQ(1, g_answers.nSelectRuns);
    EXPECT_EQ(1, g_answers.nParamRuns);

    // The main chart selected: the settings sheet of the main chart's indicators without its
    // default-value buttons; OK applies its copy.
    const int nGrid = Mode()->GetShowGrid();
    Mode()->SetSelectedPanel(0);
    Pane()->RunAction(3);
    EXPECT_EQ(1, g_answers.nSheetRuns);
    EXPECT_EQ(KCHART_SHEET_MAIN_INDICATORS, g_answers.nSheetPage);
    EXPECT_EQ(0, g_answers.nSheetDefaults);
    EXPECT_EQ(!nGrid, Mode()->GetShowGrid());

    // Nothing for point and figure.
    Show("100001", 3, 1);
    Pane()->RunAction(2);
    EXPECT_EQ(1, g_answers.nSelectRuns);
}

TEST_F(KChartActionTest, TheInspectorToggleTwiceReturnsToThePlainCursor)
{
    ASSERT_EQ(TOOL_POINTER, host.tools.GetCurrentToolType());
    Pane()->RunAction(8);
    EXPECT_EQ(TOOL_INSPECTOR, host.tools.GetCurrentToolType());
    // Must stop the test when nothing was recorded, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(host.inspectMessages.empty());
    EXPECT_EQ((WPARAM)TOOL_INSPECTOR, host.inspectMessages.back().first);
    EXPECT_EQ(1, host.inspectMessages.back().second);
    Pane()->RunAction(8);
    EXPECT_EQ(TOOL_POINTER, host.tools.GetCurrentToolType());
    EXPECT_EQ((WPARAM)TOOL_POINTER, host.inspectMessages.back().first);
}

TEST_F(KChartActionTest, GridAndHighLowToggles)
{
    const int nGrid = Mode()->GetShowGrid();
    Pane()->RunAction(6);
    EXPECT_EQ(!nGrid, Mode()->GetShowGrid());
    Pane()->RunAction(6);
    EXPECT_EQ(nGrid, Mode()->GetShowGrid());

    const int nMarks = Mode()->GetShowHighLowPrice();
    Pane()->RunAction(7);
    EXPECT_EQ(!nMarks, Mode()->GetShowHighLowPrice());
    // For this chart type the high/low action has no effect, so the flag keeps the value of the
    // toggle before.
    Mode()->SetChartTypeAll(KCHART_TYPE_OX);
    Pane()->RunAction(7);
    EXPECT_EQ(!nMarks, Mode()->GetShowHighLowPrice());
}

TEST_F(KChartActionTest, ToolNumbersPostTheirCommandsAndOthersAreRefused)
{
    // Drops commands already waiting from the set-up, so that the next call returns just those of
    // the two tool actions.
    PostedCommands();
    EXPECT_EQ(1, Pane()->RunAction(9));
    EXPECT_EQ(1, Pane()->RunAction(22));
    // The command id is the action number plus 6222: 9 gives 6231 and 22 gives 6244.
    EXPECT_EQ((std::vector<int>{6231, 6244}), PostedCommands());
    CKChartAction* pKept = Pane()->GetQuickAction();
    for (int n : {23, -1, 1000})
        EXPECT_EQ(0, Pane()->RunAction(n)) << n;
    EXPECT_TRUE(PostedCommands().empty());
    // A refused number must not replace the action the pane keeps, so the pointer from before the
    // loop is compared.
    EXPECT_EQ(pKept, Pane()->GetQuickAction());
}

} // namespace
