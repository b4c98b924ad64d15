// The history schedule dialog over its scheduler: the task panel of exchanges and kinds, the
// group rows, the row menu and the workers' messages.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <KNProxyApi.h>
#include <KNRecords.h>
#include <OVLog.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "DefaultScheduleDlg.h"
#include "DialogGuard.h"
#include "HistScheduleDlg.h"
#include "HistScheduleTimeDlg.h"
#include "RegistryMgr.h"
#include "MarketDataInProcess.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "XmlDoc.h"

namespace {

// A window's client area as it prints itself, in a memory bitmap.
struct ClientPicture
{
    CDC mem;
    CBitmap bitmap;
    CBitmap* pOld = NULL;
    CRect rc;
    explicit ClientPicture(CWnd& wnd)
    {
        wnd.GetClientRect(&rc);
        CClientDC dc(&wnd);
        mem.CreateCompatibleDC(&dc);
        bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
        pOld = mem.SelectObject(&bitmap);
        wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)mem.GetSafeHdc(), PRF_CLIENT);
    }
    ~ClientPicture() { mem.SelectObject(pOld); }
};

std::string Xml(const std::string& exchanges)
{
    return "<Configuration><HistData>" + exchanges + "</HistData></Configuration>";
}

// Exchange 1 (known to the market data) with kinds 1 and 2; exchange 9 the market data does not
// know.
const char* kSchedule =
    "<Exch ID='1'>"
    " <Symbol Type='1' Name='Stocks'>"
    "  <SchGroup ID='3' Name='Stock bars' Time='00:00-23:59'><TA ID='3' FreqType='8,9'/></SchGroup>"
    "  <SchGroup ID='1' Name='' Time='09:00-13:30'><TA ID='3' FreqType='8'/></SchGroup>"
    " </Symbol>"
    " <Symbol Type='2' Name='Indexes'><SchGroup ID='1' Name='Index bars' Time='09:00-13:30'><TA ID='3' FreqType='8'/></SchGroup></Symbol>"
    "</Exch>"
    "<Exch ID='9'><Symbol Type='1' Name='Lost'><SchGroup ID='1' Name='x'/></Symbol></Exch>";

CString CellText(CListCtrl& list, int row, int col)
{
    return list.GetItemText(row, col);
}

class HistScheduleDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_log.reset(new CTestFolder("histdlg"));
        OvLog().Close();
        OvLog().storage(m_log->Path().c_str(), "OV", "Ov", false);
        m_nLevel = OVLogGetLevel();
        OVLogInit(m_log->Path().c_str(), 60, 8);
        ASSERT_TRUE(m_object.Start());
        m_hNotify = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        ASSERT_EQ(1, KNSInit(m_hNotify, 1, GetInternalName(), m_object.GetProgId(), 3));
    }
    void TearDown() override
    {
        m_dlg.reset();
        KNSFini();
        ::DestroyWindow(m_hNotify);
        m_object.Stop();
        OvLog().Close();
        OVLogInit(m_log->Path().c_str(), 60, m_nLevel);
    }
    // dwTick: the scheduler thread's pass interval (a long one keeps passes out of a test).
    CHistScheduleDlg& Open(const std::string& exchanges, DWORD dwTick = 100)
    {
        m_dlg.reset(new CHistScheduleDlg(NULL));
        CHistScheduler* pScheduler = new CHistScheduler;
        CXmlDoc doc;
        EXPECT_TRUE(doc.LoadXml(Xml(exchanges).c_str()));
        EXPECT_TRUE(pScheduler->LoadFrom(doc.GetRoot()));
        pScheduler->SetTickInterval(dwTick);
        m_dlg->SetScheduler(pScheduler);
        EXPECT_TRUE(m_dlg->Start());
        return *m_dlg;
    }
    std::string LogText()
    {
        OvLog().Close();
        return m_log->Read("OV_Ov.log");
    }
    CHistSchGroup* Group(int exch, int type, int id)
    {
        CHistNode* pExch = m_dlg->GetScheduler()->GetRoot().FindChild(exch);
        CHistNode* pKind = pExch ? pExch->FindChild(type) : NULL;
        return pKind ? static_cast<CHistSchGroup*>(pKind->FindChild(id)) : NULL;
    }
    CTestAppRegistry m_registry;
    std::unique_ptr<CTestFolder> m_log;
    CMarketDataInProcess m_object;
    HWND m_hNotify = NULL;
    int m_nLevel = 7;
    std::unique_ptr<CHistScheduleDlg> m_dlg;
};

TEST_F(HistScheduleDlgTest, ThePanelNamesTheExchangesAndTheListShowsTheGroupsOfAKind)
{
    CHistScheduleDlg& dlg = Open(kSchedule);
    ASSERT_TRUE(dlg.GetSafeHwnd() != NULL);
    EXPECT_FALSE(dlg.IsWindowVisible());   // made hidden
    EXPECT_NE(std::string::npos, LogText().find("HistData Scheduler Start"));

    // Exchange 9 is not known to the market data: no group for it.
    CScheduleTaskPanel& panel = dlg.GetTaskPanel();
    ASSERT_EQ(1, panel.GetGroupCount());
    CXTPTaskPanelGroup* pGroup = panel.GetAt(0);
    EXPECT_EQ(10140u, pGroup->GetID());
    EXPECT_STREQ("Taiwan Stock Exchange", pGroup->GetCaption());
    EXPECT_TRUE(pGroup->IsExpanded());
    ASSERT_EQ(2, pGroup->GetItemCount());
    EXPECT_EQ(10141u, pGroup->GetItem(0)->GetID());
    EXPECT_STREQ("Stocks", pGroup->GetItem(0)->GetCaption());
    EXPECT_EQ(10142u, pGroup->GetItem(1)->GetID());

    // The first kind is shown: its groups in ascending ID.
    CPrgListCtrl& list = dlg.GetList();
    ASSERT_EQ(2, list.GetItemCount());
    EXPECT_STREQ("GroupID 1", CellText(list, 0, 0));
    EXPECT_STREQ("Stock bars", CellText(list, 1, 0));
    // Not scheduled: no schedule time or next run.
    EXPECT_STREQ("  ", CellText(list, 0, 1));
    EXPECT_STREQ("  ", CellText(list, 0, 3));
    EXPECT_STREQ("  ", CellText(list, 0, 2));
    EXPECT_EQ(LoadAppString(37119), CellText(list, 0, 4));
    EXPECT_TRUE(list.GetItemState(0, LVIS_SELECTED) & LVIS_SELECTED);
    ASSERT_TRUE(list.GetProgress(1) != NULL);
    EXPECT_EQ(CPrgListCtrl::ProgressBase + 1, list.GetProgress(1)->GetDlgCtrlID());
    EXPECT_EQ(CPrgListCtrl::ButtonBase + 1, list.GetButton(1)->GetDlgCtrlID());

    // A click on the second kind (pressed and released on it) shows its group.
    dlg.ShowWindow(SW_SHOWNA);
    CRect rc = panel.GetItemRect(pGroup->GetItem(1));
    const LPARAM at = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    panel.SendMessage(WM_LBUTTONUP, 0, at);
    ASSERT_EQ(1, list.GetItemCount());
    EXPECT_STREQ("Index bars", CellText(list, 0, 0));
    EXPECT_EQ(pGroup->GetItem(1), pGroup->GetSelectedItem());

    // The caption folds the group and shows its selected kind again.
    ASSERT_TRUE(dlg.GetShownKind() != NULL);
    rc = panel.GetItemRect(pGroup);
    const LPARAM cap = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, cap);
    panel.SendMessage(WM_LBUTTONUP, 0, cap);
    EXPECT_FALSE(pGroup->IsExpanded());
    EXPECT_STREQ("Index bars", CellText(list, 0, 0));
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, cap);
    panel.SendMessage(WM_LBUTTONUP, 0, cap);
    EXPECT_TRUE(pGroup->IsExpanded());

    // Pixels: the caption band is drawn in the panel's caption colour.
    {
        ClientPicture pic(panel);
        EXPECT_EQ(RGB(33, 93, 198), pic.mem.GetPixel(rc.left + 2, rc.top + 2));
        EXPECT_EQ(RGB(214, 223, 247), pic.mem.GetPixel(pic.rc.Width() / 2, pic.rc.Height() - 3));
    }

    dlg.Stop();
    EXPECT_NE(std::string::npos, LogText().find("HistData Scheduler Stop"));
}

TEST_F(HistScheduleDlgTest, TheRowMenuFollowsTheGroupAndARunShowsItsProgress)
{
    // No scheduler pass runs in this test: once the policy is on, a pass would queue the group
    // (its window is open all day) and start a scheduled run before the menu's "run now".
    CHistScheduleDlg& dlg = Open(kSchedule, 3600000);
    CPrgListCtrl& list = dlg.GetList();
    ASSERT_EQ(2, list.GetItemCount());
    CHistSchGroup* pStocks = Group(1, 1, 3);
    ASSERT_EQ(pStocks, (CHistSchGroup*)list.GetItemData(1));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    auto states = [](HMENU h) {
        std::string s;
        for (UINT cmd = 1945; cmd <= 1949; ++cmd)
            s += (::GetMenuState(h, cmd, MF_BYCOMMAND) & MF_GRAYED) ? '-' : '+';
        return s;
    };
    // Policy off, no worker: run now and add.
    std::string seen;
    dlg.SetMenuTracker([&](HMENU h) { seen = states(h); return 0u; });
    dlg.SendMessage(WM_COMMAND, CPrgListCtrl::ButtonBase + 1, 0);
    EXPECT_EQ("+-+--", seen);
    pStocks->SetPolicy(1);
    dlg.OpenRowMenu(1, CPoint(0, 0));
    EXPECT_EQ("+--++", seen);

    // Run now: the state column says running; the worker's end fills the last run.
    KNSetBackHistSpeed(20);
    dlg.SetMenuTracker([&](HMENU h) { seen = states(h); return 1945u; });
    EXPECT_EQ(1945u, dlg.OpenRowMenu(1, CPoint(0, 0)));
    EXPECT_EQ(LoadAppString(37116), CellText(list, 1, 4));
    EXPECT_TRUE(pStocks->IsRunningNow());
    // While it runs only the cancel is offered.
    dlg.SetMenuTracker([&](HMENU h) { seen = states(h); return 0u; });
    dlg.OpenRowMenu(1, CPoint(0, 0));
    EXPECT_EQ("-+---", seen);
    ASSERT_TRUE(PumpUntil([&] { return list.GetProgress(1)->GetPos() > 0 || pStocks->GetWorker() == NULL; }, 30000));
    int lower = 0, upper = 0;
    list.GetProgress(1)->GetRange(lower, upper);
    ASSERT_TRUE(PumpUntil([&] { return pStocks->GetWorker() == NULL; }, 30000));
    KNSetBackHistSpeed(0);
    // Two frequency types x seven listed stocks of the demo history (2330, 2317, 2454 also with
    // their ".TW" IDs) x one data kind.
    EXPECT_EQ(14, upper);
    EXPECT_NE(std::string("  "), std::string(CellText(list, 1, 2)));
    EXPECT_EQ(0, list.GetProgress(1)->GetPos());
    EXPECT_NE(std::string::npos, LogText().find("UpdateNow: Stock bars"));

    // Drop the schedule: not scheduled, blanks in the time columns.
    dlg.SetMenuTracker([&](HMENU) { return 1948u; });
    dlg.OpenRowMenu(1, CPoint(0, 0));
    EXPECT_EQ(0, pStocks->GetPolicy());
    EXPECT_STREQ("  ", CellText(list, 1, 1));
    EXPECT_EQ(LoadAppString(37119), CellText(list, 1, 4));
    dlg.Stop();
}

TEST_F(HistScheduleDlgTest, MessagesForGroupsNotShownOrGoneChangeNothing)
{
    CHistScheduleDlg& dlg = Open(kSchedule);
    CPrgListCtrl& list = dlg.GetList();
    CHistSchGroup* pIndexes = Group(1, 2, 1);   // its kind is not shown
    CHistSchGroup* pStocks = Group(1, 1, 3);
    pIndexes->m_nTotal = 10;
    pIndexes->m_nDone = 5;
    dlg.SendMessage(WM_HISTSCH_PROGRESS, (WPARAM)pIndexes, 1);
    dlg.SendMessage(WM_HISTSCH_PROGRESS, (WPARAM)pIndexes, 0);
    for (int i = 0; i < list.GetItemCount(); ++i) {
        int lower = 0, upper = 0;
        list.GetProgress(i)->GetRange(lower, upper);
        EXPECT_EQ(100, upper) << i;
        EXPECT_EQ(0, list.GetProgress(i)->GetPos()) << i;
    }
    // A shown group's progress moves its bar.
    pStocks->m_nTotal = 8;
    pStocks->m_nDone = 3;
    dlg.SendMessage(WM_HISTSCH_PROGRESS, (WPARAM)pStocks, 1);
    dlg.SendMessage(WM_HISTSCH_PROGRESS, (WPARAM)pStocks, 0);
    EXPECT_EQ(3, list.GetProgress(1)->GetPos());

    // After a reload the old pointers are no groups: ignored, nothing read from them.
    dlg.Reload("");
    EXPECT_FALSE(dlg.GetScheduler()->IsGroup(pStocks));
    dlg.SendMessage(WM_HISTSCH_PROGRESS, (WPARAM)pStocks, 1);
    dlg.SendMessage(WM_WORKER_ENDED, 1, (LPARAM)pStocks);
    dlg.SendMessage(WM_HISTSCH_UPDATEROW, (WPARAM)pStocks, 1);
    dlg.SendMessage(WM_WORKER_ENDED, 1, 0x12345678);
    dlg.Stop();
}

TEST_F(HistScheduleDlgTest, RowsPastTheFiftiethGetNoRowControls)
{
    std::string groups;
    for (int i = 1; i <= 55; ++i)
        groups += "<SchGroup ID='" + std::to_string(i) + "' Name='G" + std::to_string(i) + "'><TA ID='3' FreqType='8'/></SchGroup>";
    CHistScheduleDlg& dlg = Open("<Exch ID='1'><Symbol Type='1' Name='Many'>" + groups + "</Symbol></Exch>");
    CPrgListCtrl& list = dlg.GetList();
    ASSERT_EQ(55, list.GetItemCount());
    EXPECT_TRUE(list.GetProgress(49) != NULL);
    EXPECT_TRUE(list.GetProgress(50) == NULL);
    EXPECT_TRUE(list.GetButton(50) == NULL);
    // 6850 is the first row's button, never the 51st row's bar.
    CWnd* pFirst = list.GetDlgItem(CPrgListCtrl::ButtonBase);
    ASSERT_TRUE(pFirst != NULL);
    EXPECT_EQ(list.GetButton(0)->GetSafeHwnd(), pFirst->GetSafeHwnd());
    // No 51st bar would share the ID 6800 + 50 with it.
    int nSame = 0;
    for (HWND h = ::GetWindow(list.GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        nSame += ::GetDlgCtrlID(h) == CPrgListCtrl::ProgressBase + 50;
    EXPECT_EQ(1, nSame);
    dlg.Stop();
}

TEST(HistScheduleTimeDlg, TheTimesMustLieInsideTheRangeWithTheStartFirst)
{
    const struct { int from, to, start, end; BOOL valid; } cases[] = {
        {800, 200, 2300, 130, TRUE},     // past midnight: 23:00 < 25:30
        {800, 200, 100, 30, FALSE},      // 25:00 is not before 24:30
        {900, 1700, 1700, 1700, FALSE},  // the start is not before the end
        {900, 1700, 1659, 1700, TRUE},
        {900, 1700, 859, 1000, FALSE},   // before the range
        {900, 1700, 1000, 1701, FALSE},  // after it
        {1800, 700, 1800, 700, TRUE},
        {2000, 400, 2230, 300, TRUE},    // "22:30-03:00" inside 20:00-04:00
        {2000, 400, 300, 2230, FALSE},   // 27:00 is not before 22:30
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, CHistScheduleTimeDlg::IsValidWindow(c.from, c.to, c.start, c.end))
            << c.from << "-" << c.to << " " << c.start << "-" << c.end;
}

TEST(HistScheduleTimeDlg, AGroupWithoutWindowOpensAtTimeZeroAndEmptyNamesShowTheirNumbers)
{
    CHistExch exch(5, 0, NULL);
    CHistSymbol kind(7, &exch);
    CHistSchGroup group(9, &kind, NULL);
    ASSERT_EQ(-1, group.m_nConfStart);
    CHistScheduleTimeDlg dlg(&group, FALSE, NULL);
    EXPECT_EQ(0, dlg.m_startTime.GetTime());
    EXPECT_EQ(0, dlg.m_endTime.GetTime());
    ASSERT_TRUE(dlg.Create(CHistScheduleTimeDlg::IDD, NULL));
    CString strTask;
    dlg.GetDlgItemText(CHistScheduleTimeDlg::IDC_TASK, strTask);
    EXPECT_STREQ("5 7\n9", strTask);
    dlg.DestroyWindow();
}

TEST(DefaultScheduleDlg, ACheckedGroupsWindowIsClippedToTheCommonOne)
{
    const struct { int taskStart, taskEnd, start, end; const char* window; } cases[] = {
        {2200, 2600, 2300, 3000, "23:00-02:00"},
        {100, 300, 2300, 2600, "01:00-02:00"},   // an early-morning group is placed a day later
        {2100, 2500, 2200, 2900, "22:00-01:00"},
        {200, 400, 2200, 2700, "02:00-03:00"},
        {2300, 2400, 2300, 3000, "23:00-24:00"},
        {0, 200, 2300, 2700, "00:00-02:00"},     // a start at midnight is hour 0
        {900, 1000, 2200, 2900, ""},              // no overlap: the group keeps its window
        {1800, 3100, 2300, 2400, "23:00-24:00"}, // midnight of the next day is hour 24
        {900, 1330, 1000, 1200, "10:00-12:00"},
        {1100, 1330, 1000, 1200, "11:00-12:00"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.window, CDefaultScheduleDlg::ClipWindow(c.taskStart, c.taskEnd, c.start, c.end))
            << c.taskStart << "-" << c.taskEnd;
}

// Steps run inside a modal loop of this thread: the action at once, the watchdog after 20 s
// (it ends the dialog cancelled, and the test fails instead of waiting).
std::function<void()> g_modalAction;
bool g_watchdogFired = false;
CHistScheduleDlg* g_watched = NULL;
void CALLBACK RunModalAction(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(NULL, nID);
    std::function<void()> action;
    action.swap(g_modalAction);
    if (action)
        action();
}
void CALLBACK ModalWatchdog(HWND, UINT, UINT_PTR nID, DWORD)
{
    ::KillTimer(NULL, nID);
    g_watchdogFired = true;
    if (g_watched != NULL && g_watched->GetModalDialog() != NULL && ::IsWindow(g_watched->GetModalDialog()->GetSafeHwnd()))
        g_watched->GetModalDialog()->EndDialog(IDCANCEL);
}

std::vector<UINT> g_messages;
void RecordMessage(UINT nID)
{
    g_messages.push_back(nID);
}

SYSTEMTIME TodayAt(int nHour, int nMinute)
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    st.wHour = (WORD)nHour;
    st.wMinute = (WORD)nMinute;
    st.wSecond = 0;
    st.wMilliseconds = 0;
    return st;
}

void SetPicker(CWnd* pDlg, int nID, int nHour, int nMinute)
{
    SYSTEMTIME st = TodayAt(nHour, nMinute);
    ::SendDlgItemMessageA(pDlg->GetSafeHwnd(), nID, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
}

std::string Text(CWnd* pDlg, int nID)
{
    CString s;
    pDlg->GetDlgItemText(nID, s);
    return (LPCTSTR)s;
}

class HistScheduleEditTest : public HistScheduleDlgTest
{
protected:
    void SetUp() override
    {
        HistScheduleDlgTest::SetUp();
        // 08:00 today: every configured window of the schedule lies ahead.
        SYSTEMTIME st = TodayAt(8, 0);
        const time_t at = CTime(st).GetTime();
        CHistScheduler::SetClock([at] { return at; });
        g_messages.clear();
        g_watchdogFired = false;
        CScheduleModalDlg::SetMessageSink(&RecordMessage);
    }
    void TearDown() override
    {
        CScheduleModalDlg::SetMessageSink(NULL);
        CHistScheduler::SetClock(nullptr);
        g_watched = NULL;
        g_modalAction = nullptr;
        HistScheduleDlgTest::TearDown();
    }
    // Runs the row command or the default schedule with the action inside the modal dialog.
    UINT RunRowCommand(int nRow, UINT nCmd, std::function<void(CDialog*)> action)
    {
        g_watched = m_dlg.get();
        g_modalAction = [this, action] { action(m_dlg->GetModalDialog()); };
        const UINT_PTR nAct = ::SetTimer(NULL, 0, 10, &RunModalAction);
        const UINT_PTR nDog = ::SetTimer(NULL, 0, 20000, &ModalWatchdog);
        UINT nResult = 0;
        if (nCmd == CHistScheduleDlg::IDC_DEFAULT) {
            m_dlg->SendMessage(WM_COMMAND, CHistScheduleDlg::IDC_DEFAULT, 0);
        } else {
            m_dlg->SetMenuTracker([nCmd](HMENU) { return nCmd; });
            nResult = m_dlg->OpenRowMenu(nRow, CPoint(0, 0));
        }
        ::KillTimer(NULL, nAct);
        ::KillTimer(NULL, nDog);
        EXPECT_FALSE(g_watchdogFired);
        return nResult;
    }
    std::string RegString(const char* pszSection, const char* pszEntry)
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
        return (LPCTSTR)reg.GetProfileString(pszSection, pszEntry, "");
    }
};

TEST_F(HistScheduleEditTest, AddingAScheduleTakesATimeInsideTheConfiguredWindow)
{
    CHistScheduleDlg& dlg = Open(kSchedule, 3600000);
    CPrgListCtrl& list = dlg.GetList();
    CHistSchGroup* pGroup = Group(1, 1, 1);   // "GroupID 1", 09:00-13:30
    ASSERT_EQ(pGroup, (CHistSchGroup*)list.GetItemData(0));
    ASSERT_EQ(0, pGroup->GetPolicy());

    std::string task, range, current;
    bool refusedKeptOpen = false;
    RunRowCommand(0, CHistScheduleDlg::ID_ADD_SCHEDULE, [&](CDialog* p) {
        ASSERT_TRUE(p != NULL);
        task = Text(p, CHistScheduleTimeDlg::IDC_TASK);
        range = Text(p, CHistScheduleTimeDlg::IDC_RANGE);
        current = Text(p, CHistScheduleTimeDlg::IDC_CURRENT);
        // Before the configured window: refused, the dialog stays.
        SetPicker(p, CHistScheduleTimeDlg::IDC_START, 8, 30);
        SetPicker(p, CHistScheduleTimeDlg::IDC_END, 11, 0);
        p->SendMessage(WM_COMMAND, IDOK, 0);
        refusedKeptOpen = ::IsWindow(p->GetSafeHwnd()) != FALSE;
        SetPicker(p, CHistScheduleTimeDlg::IDC_START, 10, 0);
        SetPicker(p, CHistScheduleTimeDlg::IDC_END, 11, 15);
        p->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ("Taiwan Stock Exchange Stocks\n1", task);
    EXPECT_EQ("09:00 - 13:30", range);
    EXPECT_EQ("09:00 - 13:30", current);
    EXPECT_TRUE(refusedKeptOpen);
    EXPECT_EQ((std::vector<UINT>{37121}), g_messages);
    // Add mode turned the policy on; the window is stored and shown.
    EXPECT_EQ(1, pGroup->GetPolicy());
    EXPECT_EQ(4500, pGroup->GetDuration());
    EXPECT_EQ(CTime(TodayAt(10, 0)).GetTime(), (time_t)pGroup->GetNextStart());
    EXPECT_EQ("10:00-11:15", RegString("HistSchTime", pGroup->GetRegistryEntry()));
    EXPECT_STREQ("10:00 - 11:15", CellText(list, 0, 1));
    EXPECT_EQ(LoadAppString(37117), CellText(list, 0, 4));

    // Change mode keeps the policy; Cancel changes nothing.
    RunRowCommand(0, CHistScheduleDlg::ID_CHANGE_SCHEDULE, [&](CDialog* p) {
        current = Text(p, CHistScheduleTimeDlg::IDC_CURRENT);
        SetPicker(p, CHistScheduleTimeDlg::IDC_START, 9, 0);
        p->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ("10:00 - 11:15", current);
    EXPECT_EQ("10:00-11:15", RegString("HistSchTime", pGroup->GetRegistryEntry()));
    pGroup->SetPolicy(0);
    dlg.Stop();
}

TEST_F(HistScheduleEditTest, TheDefaultScheduleSetsEveryCheckedGroupAndTurnsTheOthersOff)
{
    CHistScheduleDlg& dlg = Open(kSchedule, 3600000);
    CPrgListCtrl& list = dlg.GetList();
    std::vector<std::string> lines;
    RunRowCommand(0, CHistScheduleDlg::IDC_DEFAULT, [&](CDialog* p) {
        CDefaultScheduleDlg* pDlg = static_cast<CDefaultScheduleDlg*>(p);
        for (int i = 0; i < pDlg->GetList().GetCount(); ++i) {
            CString s;
            pDlg->GetList().GetText(i, s);
            lines.push_back((LPCTSTR)s);
        }
        // Defaults 23:00-06:00; all checked, then 10:00-12:00.
        EXPECT_EQ("23:00", std::string((LPCTSTR)pDlg->m_startTime.Format("%H:%M")));
        EXPECT_EQ("06:00", std::string((LPCTSTR)pDlg->m_endTime.Format("%H:%M")));
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(CDefaultScheduleDlg::IDC_ALL, BN_CLICKED), 0);
        SetPicker(p, CDefaultScheduleDlg::IDC_START, 10, 0);
        SetPicker(p, CDefaultScheduleDlg::IDC_END, 12, 0);
        p->SendMessage(WM_COMMAND, IDOK, 0);
    });
    // The exchange the market data does not name gives no line.
    EXPECT_EQ((std::vector<std::string>{"Taiwan Stock Exchange Stocks ", "Taiwan Stock Exchange Stocks Stock bars",
                                        "Taiwan Stock Exchange Indexes Index bars"}),
              lines);
    for (CHistSchGroup* pGroup : {Group(1, 1, 1), Group(1, 1, 3), Group(1, 2, 1)}) {
        EXPECT_EQ(1, pGroup->GetPolicy()) << (LPCTSTR)pGroup->m_strName;
        EXPECT_EQ(7200, pGroup->GetDuration()) << (LPCTSTR)pGroup->m_strName;
    }
    // The rows were made again with the new windows.
    ASSERT_EQ(2, list.GetItemCount());
    EXPECT_STREQ("10:00 - 12:00", CellText(list, 0, 1));
    EXPECT_STREQ("10:00 - 12:00", CellText(list, 1, 1));
    EXPECT_TRUE(list.GetProgress(1) != NULL);

    // None checked: every group off, windows kept; an end not after the start is refused.
    RunRowCommand(0, CHistScheduleDlg::IDC_DEFAULT, [&](CDialog* p) {
        p->SendMessage(WM_COMMAND, MAKEWPARAM(CDefaultScheduleDlg::IDC_NONE, BN_CLICKED), 0);
        SetPicker(p, CDefaultScheduleDlg::IDC_START, 6, 0);
        SetPicker(p, CDefaultScheduleDlg::IDC_END, 6, 0);
        p->SendMessage(WM_COMMAND, IDOK, 0);
        SetPicker(p, CDefaultScheduleDlg::IDC_END, 7, 0);
        p->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ((std::vector<UINT>{37121}), g_messages);
    for (CHistSchGroup* pGroup : {Group(1, 1, 1), Group(1, 1, 3), Group(1, 2, 1)}) {
        EXPECT_EQ(0, pGroup->GetPolicy());
        EXPECT_EQ(7200, pGroup->GetDuration());
    }
    EXPECT_STREQ("  ", CellText(list, 0, 1));
    dlg.Stop();
}

TEST_F(HistScheduleEditTest, AReloadWhileATimeDialogIsOpenWaitsUntilItCloses)
{
    CHistScheduleDlg& dlg = Open(kSchedule, 3600000);
    CHistSchGroup* pGroup = Group(1, 1, 1);
    bool pending = false, stillGroup = false;
    RunRowCommand(0, CHistScheduleDlg::ID_ADD_SCHEDULE, [&](CDialog* p) {
        dlg.Reload("");
        pending = dlg.IsReloadPending() != FALSE;
        stillGroup = dlg.GetScheduler()->IsGroup(pGroup) != FALSE;
        SetPicker(p, CHistScheduleTimeDlg::IDC_START, 10, 0);
        SetPicker(p, CHistScheduleTimeDlg::IDC_END, 11, 0);
        p->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(pending);
    EXPECT_TRUE(stillGroup);
    // The reload ran after the dialog (a new tree); the row command did not touch the old group.
    EXPECT_FALSE(dlg.IsReloadPending());
    EXPECT_FALSE(dlg.GetScheduler()->IsGroup(pGroup));
    dlg.Stop();
}

TEST_F(HistScheduleEditTest, DestroyingTheScheduleWithATimeOrDefaultDialogOpenEndsThatDialogUnused)
{
    for (UINT nCmd : {(UINT)CHistScheduleDlg::ID_ADD_SCHEDULE, (UINT)CHistScheduleDlg::IDC_DEFAULT}) {
        CHistScheduleDlg& dlg = Open(kSchedule, 3600000);
        CHistSchGroup* pGroup = Group(1, 1, 1);
        bool opened = false;
        RunRowCommand(0, nCmd, [&](CDialog* p) {
            opened = p != NULL && ::IsWindow(p->GetSafeHwnd());
            SetPicker(p, CHistScheduleTimeDlg::IDC_START, 10, 0);
            dlg.DestroyWindow();
        });
        EXPECT_TRUE(opened) << nCmd;
        EXPECT_TRUE(dlg.GetSafeHwnd() == NULL) << nCmd;
        EXPECT_TRUE(dlg.GetModalDialog() == NULL) << nCmd;
        EXPECT_EQ(0, pGroup->GetPolicy()) << nCmd;
        EXPECT_EQ(0, CDialogGuard::GetOpenCount()) << nCmd;
        m_dlg.reset();
    }
}

TEST_F(HistScheduleEditTest, HeadingClicksLeaveTheRowsAndTheLastTwoColumnsKeepTheirWidths)
{
    CHistScheduleDlg& dlg = Open(kSchedule, 3600000);
    CPrgListCtrl& list = dlg.GetList();
    CXTHeaderCtrl& header = dlg.GetHeader();
    ASSERT_TRUE(header.GetSafeHwnd() != NULL);
    EXPECT_EQ(list.GetHeaderCtrl()->GetSafeHwnd(), header.GetSafeHwnd());
    EXPECT_TRUE(header.IsColumnFrozen(5));
    EXPECT_TRUE(header.IsColumnFrozen(6));
    EXPECT_FALSE(header.IsColumnFrozen(0));
    // The header paints in the kit's Office 2003 look: its last line is the theme's shadow.
    EXPECT_EQ(CXTHeaderCtrl::themeOffice2003, header.GetTheme());
    {
        ClientPicture pic(header);
        EXPECT_EQ(CXTHeaderCtrl::GetOffice2003Shadow(), pic.mem.GetPixel(10, pic.rc.bottom - 1));
        EXPECT_EQ(CXTHeaderCtrl::GetOffice2003Top(), pic.mem.GetPixel(pic.rc.right - 2, 0));
    }
    // A click on the name heading would sort "Stock bars" above "GroupID 1" away from its bar.
    NMHEADERA nm = {};
    nm.hdr.hwndFrom = header.GetSafeHwnd();
    nm.hdr.idFrom = header.GetDlgCtrlID();
    nm.hdr.code = HDN_ITEMCLICKA;
    nm.iItem = 0;
    list.SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
    nm.iItem = 0;
    list.SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
    EXPECT_STREQ("GroupID 1", CellText(list, 0, 0));
    EXPECT_EQ(Group(1, 1, 1), (CHistSchGroup*)list.GetItemData(0));
    EXPECT_EQ(Group(1, 1, 3), (CHistSchGroup*)list.GetItemData(1));
    // Dragging the divider of column 6 does not widen it.
    const int nWidth = list.GetColumnWidth(6);
    CRect rc;
    header.GetItemRect(6, &rc);
    const LPARAM at = MAKELPARAM(rc.right - 1, rc.CenterPoint().y);
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right + 40, rc.CenterPoint().y));
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right + 40, rc.CenterPoint().y));
    EXPECT_EQ(nWidth, list.GetColumnWidth(6));
    dlg.Stop();
}

} // namespace
