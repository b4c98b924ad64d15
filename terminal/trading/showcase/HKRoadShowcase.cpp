// Shows the Hong Kong and overseas account views answered by the broker peer through the gateway
// plug-in (tsNorvane.dll beside the program), as the trading window asks them. The peer's play
// account holds 1,000 00700.HK and 10 AAPL.US since yesterday, a buy of 1,000 00700.HK filled 400
// and 100, a reserved buy of 2,000 00005.HK and a withdrawal of 2,500.00 HKD. For screenshots
// (tools/screenshot.sh); not a test.
//
//   ovkhkroad_showcase.exe balances | orders | fills | history | statement | withdrawals | quick
#include <winsock2.h>

#include <afxpriv.h>
#include <afxwin.h>

#include <BrokerPeer.h>
#include <KRObj.h>
#include <KRProxy2.h>
#include <Order.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include <fstream>
#include <memory>
#include <string>

#include "KRConfigScope.h"
#include "QuickQueryCtrl.h"
#include "QuickQueryDlg.h"
#include "QuoteDataMgr.h"
#include "ShowcaseApp.h"
#include "ShowcaseTrading.h"
#include "TradeColorTable.h"
#include "ViewHKInOutApply.h"
#include "ViewHKInOutQuery.h"
#include "ViewHKMoney.h"
#include "ViewHistory.h"
#include "ViewTLRBook.h"
#include "ViewTLRBookAuth.h"
#include "ViewTLRBookMatch.h"
#include "ViewTLRHolding.h"
#include "ViewTLRMatch.h"
#include "ViewTLRMoney.h"
#include "ViewTLRQuery.h"
#include "ViewTLRRate.h"

namespace {

// Starts a broker peer, reaches it through the gateway plug-in and shows two account views, or the
// quick-query panel, as the command line asks. CreateShowcase starts the peer first, writes a
// configuration with its addresses, logs the trading object in and registers it with DealMgr. It
// then plays the account's orders and fills before it creates a view, so that the views' queries
// find them. An unknown word on the command line makes it return FALSE. The same account number
// serves the login, the orders and the peer's commands.
const char kHKRoadClassID[] = "83F629DF-6F0D-4431-ADB1-DB4C0FED966F";
const char kHKRoadProgID[] = "KRObj.KRAppTLR";
const char kHKRoadAccount[] = "98010001234";

class CHKRoadFrame : public CWnd
{
public:
    ~CHKRoadFrame() override
    {
        // Clears the service's pointer before the release, so that DealMgr is not left holding an
        // object this window has given up.
        DealMgr.SetServiceObject("TS01", NULL);
        if (m_pTS != NULL)
            m_pTS->Release();
    }

    BOOL CreateShowcase()
    {
        // The whole command line has to equal one of the words below, and the comparison is
        // case-sensitive.
        const CString strKind = AfxGetApp()->m_lpCmdLine;
        InstallTradeColorTable();
        // The peer must be running first, because StartTrading writes its addresses into the
        // configuration.
        if (!m_peer.Start({}, 600) || !StartTrading())
            return FALSE;
        if (!CreateShowcaseFrame(this, "港股帳務 (券商)"))
            return FALSE;
        if (!DealMgr.Init(this, 0, "", 1))
            return FALSE;
        // Empties the list so that index 0 below is the service added next.
        DealMgr.RemoveTradeServices();
        DealMgr.AddTradeService("TS01", "Broker One", 17);
        CTradeServiceOvt* pService = DealMgr.GetTradeService(0);
        pService->m_accounts.Add(kHKRoadAccount);
        pService->AddAccountInfo("98010001234 王小明", kHKRoadAccount, "");
        CShowcaseTrading::AddCurrencies(pService, {{"HKD", "港幣"}, {"USD", "美元"}});
        CShowcaseTrading::AddMarket(pService, "HK", "香港").m_strId = "HK";
        DealMgr.SetActService("TS01");
        DealMgr.SetServiceObject("TS01", m_pTS);
        DealMgr.SetTradeDate(Today());
        DealMgr.SyncTradeState();
        DealMgr.SetTradeConnState(2);
        // Needs the service, account and connected state set above, since its orders go out
        // through DealMgr, and has to finish before the views below ask for the results.
        PlayTheAccount();

        if (strKind == "balances")
            return Show(new CViewHKMoney, 0, new CViewTLRMoney, 5267);
        if (strKind == "orders")
            return Show(new CViewTLRQuery, 5249, new CViewTLRQueryNext, 5253);
        if (strKind == "fills")
            return Show(new CViewTLRMatch, 5250, new CViewTLRHoldingRT, 5263);
        if (strKind == "history")
            return Show(new CViewTLRBookAuth, 5264, new CViewTLRBookMatch, 5265);
        if (strKind == "statement")
            return Show(new CViewTLRBook, 5266, new CViewTLRRate, 0);
        if (strKind == "withdrawals")
        {
            CViewHKInOutApply* pApply = new CViewHKInOutApply;     // deleted with its window
            CViewHKInOutQuery* pHistory = new CViewHKInOutQuery;   // deleted with its window
            if (!Show(pApply, 0, pHistory, 0))
                return FALSE;
            // The user's application, answered Yes, and the history of the day asked again.
            pApply->GetAmountEdit().SetWindowText("2500");
            // Set before the button is pressed, because the question comes up inside SendMessage,
            // where no user is there to answer it.
            ovSetMessageAnswer(IDYES);
            pApply->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WITHDRAW_APPLY, BN_CLICKED), 0);
            ovSetMessageAnswer(0);
            // Runs the commands the view has posted to itself, so that the application is finished
            // before the history is asked for.
            RunPostedCommands(pApply);
            pHistory->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
            return TRUE;
        }
        if (strKind == "quick")
        {
            if (!m_quotes.Create(this, 1001))
                return FALSE;
            // The manager is created and registered before the panel is made, so the panel can
            // find it from the start.
            SetQuoteDataMgr(&m_quotes);
            m_pQuick.reset(new CQuickQueryDlg(&DealMgr));
            if (!m_pQuick->CreatePanel(this))
                return FALSE;
            m_pQuick->MoveWindow(0, 0, 460, 745);
            m_pQuick->ShowWindow(SW_SHOWNA);
            // The market mode has to be chosen before the query button is pressed, as the query
            // runs at once.
            m_pQuick->GetCtrl()->SetMarketMode(IDC_QQ_OVERSEAS);
            m_pQuick->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
            return TRUE;
        }
        return FALSE;
    }

private:
    // The local date as one number: 8 March 2024 becomes 2024 * 10000 + 3 * 100 + 8 = 20240308.
    static int Today()
    {
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
    }

    // The configured service on the peer's pages through the plug-in, logged in with the account.
    BOOL StartTrading()
    {
        {
            // The enclosing block closes the file, and so writes it out, before the calls below
            // need it. Binary mode keeps each "\r\n" as written; text mode would add a second
            // "\r".
            std::ofstream file(m_config.Path(), std::ios::binary);
            file << "[Services]\r\nCount=1\r\n[Service0]\r\nID=TS01\r\nName=Broker One\r\nPlugin=tsNorvane.dll\r\n"
                 << "InitData=<TSInitData><StockServer>" << m_peer.StockBaseUrl() << "</StockServer><HKStockServer>"
                 << m_peer.HKBaseUrl() << "</HKStockServer></TSInitData>\r\nBroker=" << m_peer.TradingBaseUrl()
                 << "\r\n";
        }
        // Runs from left to right and stops at the first step that does not return 1. A null
        // object counts as failure even if the last call reports success.
        if (KRInit(::GetModuleHandleA(NULL), kHKRoadClassID, kHKRoadProgID) != 1 ||
            KRInitData("Software\\Showcase", "1.0", "127.0.0.1") != 1 || KRPInit(NULL, kHKRoadProgID, 1) != 1 ||
            KRPGetTSObject("TS01", &m_pTS, 0) != 1 || m_pTS == NULL)
            return FALSE;
        KRP_USER_INFO user = {};
        KRSetText(user.szTradeID, "A123456789");
        KRSetText(user.szPassword, "pw1");
        KRP_ACCOUNT account = {};
        account.nKind = 1;
        KRSetText(account.szAccountID, kHKRoadAccount);
        KRSetText(account.szSession, "S0001");
        // The state is set last, after the login and the account, and a failure in one of the
        // three fails the whole start.
        return m_pTS->SetLoginInfo(&user) && m_pTS->SetAccounts(&account, 1) && m_pTS->SetState(2);
    }

    // The overseas orders sent as the order bar sends them.
    void SendOverseasOrder(const char* pszSymbol, int nVolume, const char* pszPrice)
    {
        COrder order;
        order.strAccountID = kHKRoadAccount;
        order.strSymbolID = pszSymbol;
        order.cSide = 'B';
        order.nVolume = nVolume;
        order.strPrice = pszPrice;
        order.nDealKind = KR_DEAL_OVERSEA;
        order.strCurrencyID = "HKD";
        // SendOrder takes a list, so the single order travels as an array of one. The array holds
        // the address of a local, which is gone when this method returns.
        CArray<COrder*, COrder*> orders;
        orders.Add(&order);
        BOOL bShowQuery = FALSE;
        DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, this);
    }

    void PlayTheAccount()
    {
        // Each command to the peer starts with this account field and joins the others to it with
        // "&".
        const std::string strAccount = std::string("u0=") + kHKRoadAccount;
        m_peer.Control("hkholding", strAccount + "&stock=00700.HK&qty=1000");
        m_peer.Control("hkholding", strAccount + "&stock=AAPL.US&qty=10&currency=USD");
        SendOverseasOrder("00700.HK", 1000, "320.4");
        // H0001 is the buy just sent, so it must be the first order the peer receives. The fills
        // of 400 and 100 leave 500 of its 1000 open.
        m_peer.Control("hkfill", strAccount + "&order=H0001&qty=400&price=320.2");
        m_peer.Control("hkfill", strAccount + "&order=H0001&qty=100&price=320.4");
        // The session is closed only around the second buy, which is how that order becomes a
        // reserved one.
        m_peer.SetSessionOpen(false);
        SendOverseasOrder("00005.HK", 2000, "62.5");
        m_peer.SetSessionOpen(true);
    }

    // Places the two views one above the other with a gap of five pixels (370 to 375). ShowViews
    // is reached only when both could be created.
    BOOL Show(CViewBase* pTop, UINT nTopFooter, CViewBase* pBottom, UINT nBottomFooter)
    {
        if (!CreateShowcaseView(pTop, nTopFooter, this, CRect(0, 0, 1250, 370), 0xE900) ||
            !CreateShowcaseView(pBottom, nBottomFooter, this, CRect(0, 375, 1250, 745), 0xE901))
            return FALSE;
        ShowViews({pTop, pBottom});
        return TRUE;
    }

    // Declared first and so destroyed last: the peer is still there while the destructor releases
    // the trading object and while the panel goes.
    CBrokerPeer m_peer;
    CKRConfigScope m_config;
    ITSObject* m_pTS = nullptr;
    CQuoteDataMgr m_quotes;
    // Declared after m_quotes, so the panel is destroyed while the quote manager still exists.
    std::unique_ptr<CQuickQueryDlg> m_pQuick;
};

CShowcaseAppOf<CHKRoadFrame> theApp("HKRoadShowcase");

} // namespace
