// The history-data download scheduler: its tree from the configuration, its time windows, its
// registry entries, and runs through the market-data object served in this test program.
#include <gtest/gtest.h>

#include <KNProxyApi.h>
#include <OVLog.h>

#include <string>
#include <vector>

#include "AppFolders.h"
#include "AppGlobals.h"
#include "HistScheduler.h"
#include "MarketDataInProcess.h"
#include "RegistryMgr.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestServiceHost.h"
#include "XmlDoc.h"

namespace {

// 2026-12-15 (a Tuesday) at hh:mm local time.
time_t At(int day, int hour, int minute)
{
    struct tm t = {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return mktime(&t);
}

class CFixedClock
{
public:
    explicit CFixedClock(time_t t) { Set(t); }
    ~CFixedClock() { CHistScheduler::SetClock(nullptr); }
    void Set(time_t t)
    {
        m_now = t;
        CHistScheduler::SetClock([this] { return m_now; });
    }

private:
    time_t m_now;
};

std::string ScheduleXml(const char* pszExchanges)
{
    return std::string("<Configuration><HistData>") + pszExchanges + "</HistData></Configuration>";
}

// Exchange 1 (stocks, kinds 1 and 2) and exchange 5 with today (15 December) as a holiday;
// elements without their required attributes are skipped.
const char* kTwoExchanges =
    "<Exch ID='1' WeekDay='1,7'>"
    " <Symbol Type='1' Name='Stocks' SubType='S'>"
    "  <SchGroup ID='2' Name='Day bars' Time='09:00-13:30' Default='1'>"
    "   <TA ID='3' FreqType='8,9,10'/><TA FreqType='8'/><TA ID='4' FreqType='2'/>"
    "  </SchGroup>"
    "  <SchGroup ID='1' Name='' Time='18:00-07:00'><TA ID='3' FreqType='8'/></SchGroup>"
    " </Symbol>"
    " <Symbol Name='no type'><SchGroup ID='9' Name='lost'/></Symbol>"
    " <Symbol Type='2' Name='Indexes'><SchGroup ID='1' Name='Idx' Time='09:00-13:30'><TA ID='3' FreqType='8'/></SchGroup></Symbol>"
    "</Exch>"
    "<Exch Name='no id'><Symbol Type='1'/></Exch>"
    "<Exch ID='5' Holiday='20261215,20270101'>"
    " <Symbol Type='3' Name='Futures'><SchGroup ID='1' Name='Fut' Time='09:00-13:30'><TA ID='3' FreqType='8'/></SchGroup></Symbol>"
    "</Exch>";

CHistSchGroup* GroupOf(CHistScheduler& s, int exch, int type, int id)
{
    CHistNode* pExch = s.GetRoot().FindChild(exch);
    CHistNode* pSymbol = pExch ? pExch->FindChild(type) : NULL;
    return pSymbol ? static_cast<CHistSchGroup*>(pSymbol->FindChild(id)) : NULL;
}

bool LoadText(CHistScheduler& s, const std::string& xml)
{
    CXmlDoc doc;
    if (!doc.LoadXml(xml.c_str()))
        return false;
    return s.LoadFrom(doc.GetRoot()) == TRUE;
}

CString RegString(const char* pszSection, const char* pszEntry)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
    return reg.GetProfileString(pszSection, pszEntry, "<none>");
}

bool RegDword(const char* pszSection, const char* pszEntry, DWORD& value)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
    return reg.GetProfileDword(pszSection, pszEntry, &value) == TRUE;
}

void WriteDword(const char* pszSection, const char* pszEntry, DWORD value)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    reg.WriteProfileDword(pszSection, pszEntry, value);
}

TEST(HistScheduler, LoadBuildsTheTreeAndSkipsBadElements)
{
    CTestAppRegistry registry;
    CFixedClock clock(At(15, 8, 0));
    CHistScheduler s;
    ASSERT_TRUE(LoadText(s, ScheduleXml(kTwoExchanges)));

    EXPECT_EQ(2, s.GetExchanges().GetCount());
    CHistNode* pExch1 = s.GetRoot().FindChild(1);
    ASSERT_TRUE(pExch1 != NULL);
    EXPECT_EQ(0, pExch1->m_nID2);
    EXPECT_EQ(2, s.GetRoot().FindChild(5)->m_nID2); // its position among the Exch elements
    EXPECT_EQ(2, pExch1->GetChildMap().GetCount());
    CHistSymbol* pStocks = static_cast<CHistSymbol*>(pExch1->FindChild(1));
    ASSERT_TRUE(pStocks != NULL);
    EXPECT_STREQ("Stocks", pStocks->m_strName);
    EXPECT_STREQ("S", pStocks->m_strExtra);

    // Groups in ascending ID for the dialog.
    std::vector<CHistNode*> groups = pStocks->GetSortedChildren();
    ASSERT_EQ(2u, groups.size());
    EXPECT_EQ(1, groups[0]->m_nID);
    EXPECT_EQ(2, groups[1]->m_nID);

    CHistSchGroup* pDay = GroupOf(s, 1, 1, 2);
    ASSERT_TRUE(pDay != NULL);
    EXPECT_STREQ("Day bars", pDay->m_strName);
    EXPECT_EQ(1, pDay->m_nDefault);
    EXPECT_EQ(0, pDay->GetPolicy());
    EXPECT_EQ(HISTSCH_OFF, pDay->GetState());
    ASSERT_EQ(2, pDay->m_taList.GetSize()); // the TA without ID is skipped
    CHistTA* pTA = static_cast<CHistTA*>(pDay->m_taList[0]);
    EXPECT_EQ(3, pTA->m_nID);
    EXPECT_STREQ("8910", pTA->GetFreqText());
    EXPECT_STREQ("1,1,2,3,8910", pTA->GetRegistryEntry());
    EXPECT_EQ(-1, pDay->GetLastDuty());
    EXPECT_EQ((int)At(15, 9, 0), pDay->m_nConfStart);
    EXPECT_EQ(4 * 3600 + 1800, pDay->m_nConfDuration);
    EXPECT_EQ((int)At(15, 9, 0), pDay->GetNextStart());
    EXPECT_STREQ("", GroupOf(s, 1, 1, 1)->m_strName);

    // The holiday exchange's window starts on the next day.
    EXPECT_EQ((int)At(16, 9, 0), GroupOf(s, 5, 3, 1)->GetNextStart());

    // No configuration, or one without history data: an empty schedule, and 1.
    EXPECT_TRUE(s.LoadFrom(NULL));
    EXPECT_EQ(0, s.GetExchanges().GetCount());
    EXPECT_TRUE(LoadText(s, "<Configuration/>"));
    EXPECT_EQ(0, s.GetExchanges().GetCount());
}

// A host that names this program's own configuration file.
class COwnConfigHost : public CTestServiceHost
{
public:
    CString GetOwnConfigFileName() const override { return m_strName; }
    CString m_strName;
};

TEST(HistScheduler, WithoutAMainConfigurationTheOwnConfigurationFileIsRead)
{
    CTestAppRegistry registry;
    CFixedClock clock(At(15, 8, 0));
    const CString strOldName = GetAppFolders().GetMainConfigName();
    GetAppFolders().SetMainConfigName("H53NOSUCHCONFIG.XML");
    COwnConfigHost* pHost = new COwnConfigHost;   // deleted with its window
    ASSERT_TRUE(pHost->CreateHostWindow());
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = pHost;
    const std::string strFile = (LPCTSTR)(GetAppFolders().GetRoot() + "\\h53own.xml");
    {
        FILE* f = fopen(strFile.c_str(), "wb");
        ASSERT_TRUE(f != nullptr);
        fputs(ScheduleXml(kTwoExchanges).c_str(), f);
        fclose(f);
    }

    CHistScheduler s;
    pHost->m_strName = "h53own.xml";
    EXPECT_TRUE(s.Load());
    EXPECT_TRUE(GroupOf(s, 1, 1, 2) != NULL);
    EXPECT_TRUE(GroupOf(s, 5, 3, 1) != NULL);
    // No name, or a file that is not there: an empty schedule, still 1.
    for (const char* pszName : {"", "h53missing.xml"}) {
        pHost->m_strName = pszName;
        EXPECT_TRUE(s.Load()) << pszName;
        EXPECT_EQ(0, s.GetRoot().GetChildMap().GetCount()) << pszName;
    }

    ::DeleteFileA(strFile.c_str());
    AfxGetApp()->m_pMainWnd = pOldMain;
    pHost->DestroyWindow();
    GetAppFolders().SetMainConfigName(strOldName);
}

TEST(HistScheduler, ParseTimeFindsTheNextAllowedWindow)
{
    CTestAppRegistry registry;
    CFixedClock clock(At(15, 8, 0));
    CHistScheduler s;
    // Exchange 7 excludes Wednesday (4); exchange 8 has 16 December as a holiday.
    ASSERT_TRUE(LoadText(s, ScheduleXml("<Exch ID='7' WeekDay='4'><Symbol Type='1'><SchGroup ID='1'/></Symbol></Exch>"
                                        "<Exch ID='8' Holiday='20261216'><Symbol Type='1'><SchGroup ID='1'/></Symbol></Exch>"
                                        "<Exch ID='9'><Symbol Type='1'><SchGroup ID='1'/></Symbol></Exch>")));
    struct Case { int exch; const char* text; time_t now; BOOL ok; time_t start; int duration; } cases[] = {
        {9, "09:00-13:30", At(15, 8, 0), TRUE, At(15, 9, 0), 16200},
        {9, "09:00-13:30", At(15, 10, 0), TRUE, At(15, 9, 0), 16200},
        {9, "09:00-13:30", At(15, 14, 0), TRUE, At(16, 9, 0), 16200},
        {9, "18:00-07:00", At(15, 20, 0), TRUE, At(15, 18, 0), 13 * 3600},
        {9, "18:00-07:00", At(15, 8, 0), TRUE, At(15, 18, 0), 13 * 3600},
        // The window that began the evening before is not used.
        {9, "18:00-07:00", At(15, 3, 0), TRUE, At(15, 18, 0), 13 * 3600},
        {9, "09:00-09:00", At(15, 8, 0), TRUE, At(15, 9, 0), 0},
        // Tuesday after the window: Wednesday is excluded, Thursday taken.
        {7, "09:00-13:30", At(15, 14, 0), TRUE, At(17, 9, 0), 16200},
        // The holiday on the 16th is skipped.
        {8, "09:00-13:30", At(15, 14, 0), TRUE, At(17, 9, 0), 16200},
        {9, "0900", At(15, 8, 0), FALSE, 0, 0},
        {9, "09:00-", At(15, 8, 0), FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        clock.Set(c.now);
        int start = 0, duration = 0;
        CHistSchGroup* pGroup = GroupOf(s, c.exch, 1, 1);
        ASSERT_TRUE(pGroup != NULL);
        EXPECT_EQ(c.ok, pGroup->ParseTime(c.text, &start, &duration)) << c.text << " " << c.exch;
        if (c.ok) {
            EXPECT_EQ((int)c.start, start) << c.text << " at " << c.now << " exch " << c.exch;
            EXPECT_EQ(c.duration, duration) << c.text;
        }
    }

    // AdvanceNextStart skips the holiday too.
    clock.Set(At(15, 8, 0));
    CHistSchGroup* pGroup = GroupOf(s, 8, 1, 1);
    pGroup->SetScheduleTime((int)At(15, 9, 0), 3600);
    pGroup->AdvanceNextStart();
    EXPECT_EQ((int)At(17, 9, 0), pGroup->GetNextStart());
}

TEST(HistScheduler, UserWindowAndPolicyAreKeptInTheRegistry)
{
    CTestAppRegistry registry;
    CFixedClock clock(At(15, 8, 0));
    CHistScheduler s;
    ASSERT_TRUE(LoadText(s, ScheduleXml(kTwoExchanges)));
    CHistSchGroup* pDay = GroupOf(s, 1, 1, 2);
    pDay->SetPolicy(1);
    pDay->SetScheduleTime((int)At(15, 10, 0), 3600);
    DWORD policy = 0;
    ASSERT_TRUE(RegDword("HistPolicy", "1,1,2", policy));
    EXPECT_EQ(1u, policy);
    EXPECT_STREQ("10:00-11:00", RegString("HistSchTime", "1,1,2"));
    WriteDword("HistLastDuty", "1,1,2,4,2", (DWORD)At(14, 10, 0));

    CHistScheduler again;
    ASSERT_TRUE(LoadText(again, ScheduleXml(kTwoExchanges)));
    CHistSchGroup* pLoaded = GroupOf(again, 1, 1, 2);
    EXPECT_EQ(1, pLoaded->GetPolicy());
    EXPECT_EQ((int)At(15, 10, 0), pLoaded->GetNextStart());
    EXPECT_EQ(3600, pLoaded->GetDuration());
    // The configured window stays what the configuration says.
    EXPECT_EQ((int)At(15, 9, 0), pLoaded->m_nConfStart);
    EXPECT_EQ((int)At(14, 10, 0), static_cast<CHistTA*>(pLoaded->m_taList[1])->m_lastDuty.Get());
    // One data kind never ran: no last duty for the group.
    EXPECT_EQ(-1, pLoaded->GetLastDuty());
    EXPECT_EQ(HISTSCH_SCHEDULED, pLoaded->GetState());
}

// Records what the scheduler and its workers post, and answers the end of a run as the schedule
// dialog does.
class CRecorderWnd : public CWnd
{
public:
    struct Posted { UINT message; WPARAM wParam; LPARAM lParam; };
    explicit CRecorderWnd(CHistScheduler& s) : m_s(s) {}
    BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "hist", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0); }
    std::vector<Posted> m_posted;
    int Count(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        int n = 0;
        for (const Posted& p : m_posted)
            n += p.message == message && p.wParam == wParam && p.lParam == lParam;
        return n;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WORKER_ENDED || message == WM_HISTSCH_PROGRESS || message == WM_HISTSCH_UPDATEROW) {
            m_posted.push_back({message, wParam, lParam});
            if (message == WM_WORKER_ENDED)
                m_s.OnWorkerEnded((void*)lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CHistScheduler& m_s;
};

class HistSchedulerRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_log.reset(new CTestFolder("histsch"));
        OvLog().Close();
        OvLog().storage(m_log->Path().c_str(), "OV", "Ov", false);
        m_nLevel = OVLogGetLevel();
        OVLogInit(m_log->Path().c_str(), 60, 8);
        ASSERT_TRUE(m_object.Start());
        m_hNotify = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        ASSERT_EQ(1, KNSInit(m_hNotify, 1, GetInternalName(), m_object.GetProgId(), 3));
        KNSetBackHistSpeed(0);
    }
    void TearDown() override
    {
        KNSetBackHistSpeed(0);
        KNSFini();
        ::DestroyWindow(m_hNotify);
        m_object.Stop();
        OvLog().Close();
        OVLogInit(m_log->Path().c_str(), 60, m_nLevel);
    }
    std::string LogText()
    {
        OvLog().Close();
        return m_log->Read("OV_Ov.log");
    }
    // The listed stocks (kind 1) of exchange 1 in the shipped history data: 2330, 2317, 1101.TW,
    // 0050.TW, 2330.TW, 2317.TW and 2454.TW.
    static constexpr int kStocks = 7;
    // The items of a full run of the stocks' group: three frequency types of each stock.
    static constexpr int kStockItems = 3 * kStocks;
    // Exchange 1 kinds 1 (the stocks) and 2 (the indexes), both groups on from 09:00.
    std::string RunXml(const char* pszHoliday = "")
    {
        return ScheduleXml((std::string("<Exch ID='1' Holiday='") + pszHoliday + "'>"
                            "<Symbol Type='1' Name='Stocks'><SchGroup ID='2' Name='Stock bars' Time='09:00-13:30'>"
                            "<TA ID='3' FreqType='8,9'/><TA ID='4' FreqType='2'/></SchGroup></Symbol>"
                            "<Symbol Type='2' Name='Indexes'><SchGroup ID='1' Name='Index bars' Time='09:00-13:30'>"
                            "<TA ID='3' FreqType='8'/></SchGroup></Symbol></Exch>")
                               .c_str());
    }
    CTestAppRegistry m_registry;
    std::unique_ptr<CTestFolder> m_log;
    CMarketDataInProcess m_object;
    HWND m_hNotify = NULL;
    int m_nLevel = 7;
};

TEST_F(HistSchedulerRun, AnOpenWindowRunsTheGroupOnceADay)
{
    CFixedClock clock(At(15, 10, 0));
    CHistScheduler s;
    CRecorderWnd owner(s);
    ASSERT_TRUE(owner.Make());
    s.SetOwner(&owner);
    s.SetTickInterval(100);
    ASSERT_TRUE(LoadText(s, RunXml()));
    CHistSchGroup* pGroup = GroupOf(s, 1, 1, 2);
    pGroup->SetPolicy(1);

    ASSERT_TRUE(s.StartThread());
    const LPARAM lGroup = (LPARAM)pGroup;
    ASSERT_TRUE(PumpUntil([&] { return owner.Count(WM_WORKER_ENDED, 1, lGroup) == 1; }, 10000));
    // The total is reckoned from the first data kind: two frequency types x the stocks x two
    // data kinds; the steps done are the items run.
    EXPECT_EQ(2 * kStocks * 2, pGroup->m_nTotal);
    EXPECT_EQ(kStockItems, pGroup->m_nDone);
    EXPECT_EQ(1, owner.Count(WM_HISTSCH_PROGRESS, (WPARAM)pGroup, 1));
    EXPECT_EQ(kStockItems, owner.Count(WM_HISTSCH_PROGRESS, (WPARAM)pGroup, 0));
    // The progress total comes before every step.
    for (const CRecorderWnd::Posted& p : owner.m_posted)
        if (p.message == WM_HISTSCH_PROGRESS) {
            EXPECT_EQ(1, p.lParam);
            break;
        }
    EXPECT_GE(owner.Count(WM_HISTSCH_UPDATEROW, (WPARAM)pGroup, 0), 1);
    s.StopThread();

    EXPECT_TRUE(pGroup->GetWorker() == NULL);
    EXPECT_FALSE(pGroup->IsQueued());
    DWORD last = 0;
    ASSERT_TRUE(RegDword("HistLastDuty", "1,1,2,3,89", last));
    EXPECT_EQ((DWORD)At(15, 10, 0), last);
    ASSERT_TRUE(RegDword("HistLastDuty", "1,1,2,4,2", last));
    EXPECT_EQ((DWORD)At(15, 10, 0), last);
    EXPECT_EQ((int)At(15, 10, 0), pGroup->GetLastDuty());
    EXPECT_EQ((int)At(16, 9, 0), pGroup->GetNextStart());
    EXPECT_EQ(HISTSCH_SCHEDULED, pGroup->GetState());

    const std::string text = LogText();
    EXPECT_NE(std::string::npos, text.find("Schedule ExeQueue Add: Stock bars")) << text;
    EXPECT_NE(std::string::npos, text.find("ScheduleNow: Stock bars")) << text;
    EXPECT_NE(std::string::npos, text.find("Schedule ExeQueue Exe: Stock bars")) << text;
    EXPECT_NE(std::string::npos, text.find("Schedule ExeQueue Del: Stock bars")) << text;
    // The other group's policy is off: it never ran.
    EXPECT_EQ(std::string::npos, text.find("Index bars")) << text;

    // A reload the same day: the group is done today and its window moves to tomorrow.
    clock.Set(At(15, 11, 0));
    ASSERT_TRUE(LoadText(s, RunXml()));
    pGroup = GroupOf(s, 1, 1, 2);
    EXPECT_EQ((int)At(16, 9, 0), pGroup->GetNextStart());
    s.CheckAll(TRUE);
    EXPECT_FALSE(pGroup->IsQueued());
    EXPECT_TRUE(pGroup->GetWorker() == NULL);
    owner.DestroyWindow();
}

TEST_F(HistSchedulerRun, QueuedGroupsRunInOrderAndAStopAbortsTheRun)
{
    CFixedClock clock(At(15, 10, 0));
    CHistScheduler s;
    CRecorderWnd owner(s);
    ASSERT_TRUE(owner.Make());
    s.SetOwner(&owner);
    ASSERT_TRUE(LoadText(s, RunXml()));
    CHistSchGroup* pStocks = GroupOf(s, 1, 1, 2);
    CHistSchGroup* pIndexes = GroupOf(s, 1, 2, 1);
    pStocks->SetPolicy(1);
    pIndexes->SetPolicy(1);
    KNSetBackHistSpeed(40);

    // Queued in this order: the indexes first, then the stocks, which wait.
    pIndexes->Check(TRUE);
    pStocks->Check(TRUE);
    ASSERT_EQ(2u, s.GetQueue().GetOrder().size());
    EXPECT_EQ(pIndexes, s.GetQueue().GetOrder()[0]);
    EXPECT_EQ(HISTSCH_RUNNING, pIndexes->GetState());
    EXPECT_EQ(HISTSCH_QUEUED, pStocks->GetState());
    EXPECT_TRUE(pStocks->GetWorker() == NULL);

    // The indexes' end starts the stocks.
    ASSERT_TRUE(PumpUntil([&] { return owner.Count(WM_WORKER_ENDED, 1, (LPARAM)pIndexes) == 1; }, 10000));
    ASSERT_TRUE(PumpUntil([&] { return pStocks->GetWorker() != NULL || !pStocks->IsQueued(); }, 2000));
    EXPECT_EQ(HISTSCH_RUNNING, pStocks->GetState());
    EXPECT_EQ((int)At(16, 9, 0), pIndexes->GetNextStart());

    // A stop while its first items run: aborted, no last duty, 1447 (0, group).
    ASSERT_TRUE(PumpUntil([&] { return pStocks->m_nDone >= 1; }, 5000));
    pStocks->Cancel();
    ASSERT_TRUE(PumpUntil([&] { return owner.Count(WM_WORKER_ENDED, 0, (LPARAM)pStocks) == 1; }, 5000));
    EXPECT_EQ(0, owner.Count(WM_WORKER_ENDED, 1, (LPARAM)pStocks));
    EXPECT_LT(pStocks->m_nDone, kStockItems);
    DWORD last = 0;
    EXPECT_FALSE(RegDword("HistLastDuty", "1,1,2,3,89", last));
    EXPECT_EQ(-1, pStocks->GetLastDuty());
    EXPECT_TRUE(pStocks->GetWorker() == NULL);
    EXPECT_NE(std::string::npos, LogText().find("UpdateCancel: Stock bars"));
    owner.DestroyWindow();
}

TEST_F(HistSchedulerRun, AnImmediateRunKeepsTheQueuePlaceAndNextStart)
{
    CFixedClock clock(At(15, 10, 0));
    CHistScheduler s;
    CRecorderWnd owner(s);
    ASSERT_TRUE(owner.Make());
    s.SetOwner(&owner);
    ASSERT_TRUE(LoadText(s, RunXml()));
    CHistSchGroup* pStocks = GroupOf(s, 1, 1, 2);
    CHistSchGroup* pIndexes = GroupOf(s, 1, 2, 1);
    pStocks->SetPolicy(1);
    pIndexes->SetPolicy(1);
    KNSetBackHistSpeed(30);
    pIndexes->Check(TRUE);
    pStocks->Check(TRUE);
    const int next = pStocks->GetNextStart();

    // Run now while it waits in the queue.
    ASSERT_TRUE(pStocks->StartWorker(&owner, TRUE));
    EXPECT_TRUE(pStocks->IsRunningNow());
    EXPECT_TRUE(pStocks->IsQueued());
    ASSERT_TRUE(PumpUntil([&] { return owner.Count(WM_WORKER_ENDED, 1, (LPARAM)pStocks) == 1; }, 10000));
    EXPECT_TRUE(pStocks->IsQueued());
    EXPECT_EQ(next, pStocks->GetNextStart());
    EXPECT_NE(std::string::npos, LogText().find("UpdateNow: Stock bars"));

    // Its queue place is kept: it runs by schedule once the indexes are done.
    ASSERT_TRUE(PumpUntil([&] { return owner.Count(WM_WORKER_ENDED, 1, (LPARAM)pStocks) == 2; }, 10000));
    EXPECT_FALSE(pStocks->IsQueued());
    EXPECT_EQ((int)At(16, 9, 0), pStocks->GetNextStart());
    EXPECT_NE(std::string::npos, LogText().find("ScheduleNow: Stock bars"));
    owner.DestroyWindow();
}

TEST_F(HistSchedulerRun, AHolidayExchangeQueuesNothingAndStaleGroupsAreIgnored)
{
    CFixedClock clock(At(15, 10, 0));
    CHistScheduler s;
    CRecorderWnd owner(s);
    ASSERT_TRUE(owner.Make());
    s.SetOwner(&owner);
    ASSERT_TRUE(LoadText(s, RunXml("20261215")));
    CHistSchGroup* pStocks = GroupOf(s, 1, 1, 2);
    pStocks->SetPolicy(1);
    s.CheckAll(TRUE);
    EXPECT_TRUE(s.GetQueue().GetOrder().empty());
    EXPECT_TRUE(pStocks->GetWorker() == NULL);

    // A group pointer from before a reload is no group of the tree any more.
    EXPECT_TRUE(s.IsGroup(pStocks));
    ASSERT_TRUE(LoadText(s, RunXml()));
    EXPECT_FALSE(s.IsGroup(pStocks));
    EXPECT_FALSE(s.OnWorkerEnded(pStocks));
    EXPECT_FALSE(s.OnWorkerEnded(NULL));

    // Without the dialog nothing is queued.
    s.SetOwner(NULL);
    GroupOf(s, 1, 1, 2)->SetPolicy(1);
    s.CheckAll(TRUE);
    EXPECT_TRUE(s.GetQueue().GetOrder().empty());
    owner.DestroyWindow();
}

} // namespace
