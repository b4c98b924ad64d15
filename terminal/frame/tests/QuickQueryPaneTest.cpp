// The frame's quick-query pane: its panel is made when the pane is first shown, and the pane's
// activation makes the panel take over the account last traded in another window.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <MsgSymbol.h>
#include <XTPDockingPaneManager.h>
#include <ovTrade.h>

#include "AppGlobals.h"
#include "ConnState.h"
#include "LoginInfoRecords.h"
#include "MainFrame.h"
#include "MgrMsg.h"
#include "OvcMgr.h"
#include "OvtReportCtrl.h"
#include "OrderBarDock.h"
#include "QuickQueryCtrl.h"
#include "QuickQueryDlg.h"
#include "QuoteDataMgrSwap.h"
#include "ReportRecords.h"
#include "TestPump.h"
#include "TestFolder.h"
#include "TradeWindowStage.h"
#include "UserProfile.h"

namespace {

const char kQuickQueryTradeView[] =
    "<KWConfig><GroupDocs ColorBase=\"2\" BmpBar=\"0\" InitDoc=\"500\">"
    "<GroupDoc ID=\"500\" Description=\"A\" OrderView=\"500,0\" QueryView=\"500,2\"/>"
    "</GroupDocs><TradeMenu/></KWConfig>";

class QuickQueryPaneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
        ASSERT_TRUE(DealMgr.Init(&m_owner, 0, "", 0));
        CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.AddTradeService("S2", "Two", 7));
        pService->m_accounts.Add("9801-1");
        pService->m_accounts.Add("9801-2");
        m_strSavedLast = CDealMgr::strAccLastTradeID;
        CDealMgr::strAccLastTradeID.Empty();
        ASSERT_TRUE(m_quotes.Create(&m_owner, 1001));
        m_pOldQuotes = SwapQuoteDataMgr(&m_quotes);
        m_pFrame = m_stage.MakeFrame();
        ASSERT_NE(nullptr, m_pFrame);
        m_pDock = m_pFrame->GetDockingLayout();
        // Connected to S2 once the frame is up.
        DealMgr.SetActServiceTSID("S2");
        DealMgr.SetTradeConnState(2);
    }
    void TearDown() override
    {
        // The frame goes while its panel can still let its report subscriptions go.
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        DealMgr.SetTradeConnState(0);
        DealMgr.Term();
        SwapQuoteDataMgr(m_pOldQuotes);
        m_owner.DestroyWindow();
        CDealMgr::strAccLastTradeID = m_strSavedLast;
    }

    // The quick-query pane shown with its panel made; null when either is missing.
    CQuickQueryDlg* ShowQueryPane()
    {
        m_pQuery = m_pDock->FindPaneById(ID_QUICKQUERY_PANE);
        if (m_pQuery == nullptr)
            return nullptr;
        m_pDock->ShowPane(m_pQuery, FALSE);
        CQuickQueryDlg* pDlg = m_pFrame->GetQuickQuery();
        return pDlg != nullptr && pDlg->GetCtrl() != nullptr ? pDlg : nullptr;
    }

    CTestAppRegistry m_registry;
    CTradeWindowStage m_stage{kQuickQueryTradeView};
    CWnd m_owner;
    CQuoteDataMgr m_quotes;
    CQuoteDataMgr* m_pOldQuotes = nullptr;
    CString m_strSavedLast;
    CMainFrame* m_pFrame = nullptr;
    COrderBarDockManager* m_pDock = nullptr;
    COrderBarDockPane* m_pQuery = nullptr;
};

TEST_F(QuickQueryPaneTest, ShownPaneGetsThePanelAndActivationTakesOverTheLastAccount)
{
    COrderBarDockPane* pQuery = m_pDock->FindPaneById(ID_QUICKQUERY_PANE);
    ASSERT_NE(nullptr, pQuery);
    EXPECT_EQ(nullptr, m_pFrame->GetQuickQuery()) << "made only when first shown";
    m_pDock->ShowPane(pQuery, FALSE);
    CQuickQueryDlg* pDlg = m_pFrame->GetQuickQuery();
    ASSERT_NE(nullptr, pDlg);
    ASSERT_NE(nullptr, pDlg->GetSafeHwnd());
    EXPECT_EQ(pDlg, pQuery->GetChild());
    ASSERT_NE(nullptr, pDlg->GetCtrl());
    EXPECT_EQ(2, pDlg->GetCtrl()->GetAccountCount());
    EXPECT_EQ(CString("9801-1"), pDlg->GetCtrl()->GetSelectedAccount());
    PumpMessages();

    // Another window traded with account 2; the pane's activation (action 13) selects it.
    CDealMgr::strAccLastTradeID = "9801-2";
    m_pDock->NotifyAction(pQuery, xtpPaneActionActivated);
    EXPECT_EQ(CString("9801-2"), pDlg->GetCtrl()->GetSelectedAccount());
    const int nQueries = pDlg->GetCtrl()->GetQueryCount();
    PumpMessages();   // the posted account command: the same account, nothing more
    EXPECT_EQ(nQueries, pDlg->GetCtrl()->GetQueryCount());
    EXPECT_EQ(CString("9801-2"), CDealMgr::strAccLastTradeID);
    // Action 17 stays cancelled for the quick-query pane.
    EXPECT_FALSE(m_pDock->NotifyAction(pQuery, xtpPaneActionAttaching));
    // Showing it again keeps the one panel.
    m_pDock->ShowPane(pQuery, FALSE);
    EXPECT_EQ(pDlg, m_pFrame->GetQuickQuery());
}

TEST_F(QuickQueryPaneTest, ReportNoticesOfTheQuoteDataManagerReachTheShownPanel)
{
    CQuickQueryDlg* pDlg = ShowQueryPane();
    ASSERT_NE(nullptr, pDlg);
    PumpMessages();
    // The panel holds its accounts' subscriptions at the message manager.
    CMsgSymbol* pMine = GetMgrMsg()->FindMsgSymbol("S2", "9801-1");
    CMsgSymbol* pOther = GetMgrMsg()->FindMsgSymbol("S2", "9801-2");
    ASSERT_NE(nullptr, pMine);
    ASSERT_NE(nullptr, pOther);
    pMine->AppendLine(report_records::OverseasRecord("20261215", "093001", "A0001", "AAPL.US", 'B', 10, 187, 0).c_str());
    pOther->AppendLine(report_records::OverseasRecord("20261215", "093002", "A0002", "IBM.US", 'S', 2, 150, 0).c_str());
    m_quotes.Broadcast(1144, 3, (LPARAM)pMine);
    m_quotes.Broadcast(1144, 2, (LPARAM)pOther);
    EXPECT_EQ(1, pDlg->GetCtrl()->GetFillGrid().GetRecords()->GetCount());
    EXPECT_EQ(1, pDlg->GetCtrl()->GetPendingCount());
    EXPECT_TRUE(pDlg->GetCtrl()->IsBlinking());
    // The frame closing the pane's panel takes it off the manager's listeners.
    const int nListeners = m_quotes.GetListenerCount();
    pDlg->DestroyWindow();
    EXPECT_EQ(nListeners - 1, m_quotes.GetListenerCount());
}

// Against the trade server, with the user's report options asking for the quick-query window
// (login item 19, bit 4), a live report of the selected account brings the closed pane up through
// the status bar's quick-query command.
TEST_F(QuickQueryPaneTest, ALiveReportBringsTheClosedPaneUpWhenTheUserAskedForIt)
{
    CLoginInfoRecords records;
    ASSERT_TRUE(records.Start("QuickQueryPane"));
    struct CEditionGuard
    {
        CString strSaved = GetConnLinks().strEdition;
        ~CEditionGuard() { GetConnLinks().strEdition = strSaved; }
    } edition;
    GetConnLinks().strEdition = "TALOR";
    CQuickQueryDlg* pDlg = ShowQueryPane();
    ASSERT_NE(nullptr, pDlg);
    COrderBarDockPane* pQuery = m_pQuery;   // shown with its panel
    EXPECT_EQ(m_pFrame, pDlg->GetOwner());
    PumpMessages();
    CMsgSymbol* pMine = GetMgrMsg()->FindMsgSymbol("S2", "9801-1");
    ASSERT_NE(nullptr, pMine);
    pMine->AppendLine(report_records::OverseasRecord("20261215", "093001", "A0001", "AAPL.US", 'B', 10, 187, 0).c_str());
    // The options ask for the report window and the alert only: the pane stays closed.
    ASSERT_TRUE(CUserProfile::SetLoginInfoItem19(3));
    m_pDock->ClosePane(pQuery);
    ASSERT_FALSE(pQuery->IsShown());
    m_quotes.Broadcast(1144, 2, (LPARAM)pMine);
    EXPECT_FALSE(pQuery->IsShown());
    ASSERT_TRUE(CUserProfile::SetLoginInfoItem19(4));
    m_quotes.Broadcast(1144, 2, (LPARAM)pMine);
    EXPECT_TRUE(pQuery->IsShown());
    EXPECT_TRUE(pDlg->IsWindowVisible());
    // Shown already: a further report leaves it up (the command does not hide it).
    m_quotes.Broadcast(1144, 2, (LPARAM)pMine);
    EXPECT_TRUE(pQuery->IsShown());
}

} // namespace
