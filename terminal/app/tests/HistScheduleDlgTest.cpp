// The history schedule dialog over its scheduler: the task panel of exchanges and kinds, the
// group rows, the row menu and the workers' messages.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <KNProxyApi.h>
#include <KNRecords.h>
#include <OVLog.h>

#include <commctrl.h>

#include <string>

#include "AppGlobals.h"
#include "HistScheduleDlg.h"
#include "MarketDataInProcess.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "XmlDoc.h"

namespace {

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
    CHistScheduleDlg& Open(const std::string& exchanges)
    {
        m_dlg.reset(new CHistScheduleDlg(NULL));
        CHistScheduler* pScheduler = new CHistScheduler;
        CXmlDoc doc;
        EXPECT_TRUE(doc.LoadXml(Xml(exchanges).c_str()));
        EXPECT_TRUE(pScheduler->LoadFrom(doc.GetRoot()));
        pScheduler->SetTickInterval(100);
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
    CClientDC dc(&panel);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CRect rcPanel;
    panel.GetClientRect(&rcPanel);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, rcPanel.Width(), rcPanel.Height());
    CBitmap* pOld = mem.SelectObject(&bmp);
    panel.SendMessage(WM_PRINTCLIENT, (WPARAM)mem.GetSafeHdc(), PRF_CLIENT);
    EXPECT_EQ(RGB(33, 93, 198), mem.GetPixel(rc.left + 2, rc.top + 2));
    EXPECT_EQ(RGB(214, 223, 247), mem.GetPixel(rcPanel.Width() / 2, rcPanel.Height() - 3));
    mem.SelectObject(pOld);

    dlg.Stop();
    EXPECT_NE(std::string::npos, LogText().find("HistData Scheduler Stop"));
}

TEST_F(HistScheduleDlgTest, TheRowMenuFollowsTheGroupAndARunShowsItsProgress)
{
    CHistScheduleDlg& dlg = Open(kSchedule);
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
    ASSERT_TRUE(PumpUntil([&] { return list.GetProgress(1)->GetPos() > 0 || pStocks->GetWorker() == NULL; }, 5000));
    int lower = 0, upper = 0;
    list.GetProgress(1)->GetRange(lower, upper);
    ASSERT_TRUE(PumpUntil([&] { return pStocks->GetWorker() == NULL; }, 10000));
    KNSetBackHistSpeed(0);
    EXPECT_EQ(8, upper);   // two frequency types x four stocks x one data kind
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

} // namespace
