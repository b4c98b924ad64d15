// Shows the securities batch order view (證券批次下單) with four prepared orders under the trade
// bar: ticked rows with their delete and send buttons, live prices, lots and prices. For
// screenshots (tools/screenshot.sh); not a test.
#include <afxpriv.h>
#include <afxwin.h>

#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"
#include "TradeColorTable.h"
#include "ViewTradeM.h"

namespace {

// Builds a window with a single batch order view and puts four prepared orders into it.
// CreateShown installs the scripted feed and a connected service with one account before it
// creates the view, then initialises the view and sends it the orders one at a time by message.
// The feed is a member of the window, so the destructor takes it out of use before the member is
// destroyed.
class CBatchOrderWnd : public CWnd
{
public:
    ~CBatchOrderWnd() override { ovStockSetFeed(NULL); }
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        const struct
        {
            const char* pszID;
            const char* pszName;
            INT32 nClose;
        } stocks[] = {{"2330.TW", "台積電", 108500}, {"2317.TW", "鴻海", 19650}, {"2603.TW", "長榮", 19150},
                      {"2454.TW", "聯發科", 132550}};
        for (const auto& s : stocks)
        {
            // The limits are ten percent above and below the close: 19650 gives 21615 and 17685.
            SetScriptedListedStock(m_feed, s.pszID,
                                   ScriptedLimitHeader(20261216, s.nClose, s.nClose * 11 / 10, s.nClose * 9 / 10));
            m_feed.symbols[s.pszID].name = s.pszName;
        }
        ovStockSetFeed(&m_feed);
        const int nService = DealMgr.AddTradeService("SVC", "證券", 1);
        // The prepared orders below name this same account.
        DealMgr.GetTradeService(nService)->m_accounts.Add("98011234567");
        DealMgr.SetActService("SVC");
        DealMgr.SetTradeConnState(2);
        DealMgr.SetTradeDate(20261216);
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                      "證券批次下單", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 1280, 800), NULL, 0))
            return FALSE;
        // Measured after the window exists, so that the view fills exactly the client area without
        // border and caption.
        CRect rc;
        GetClientRect(&rc);
        m_pView = new CViewTradeM;   // deleted with its window
        if (!m_pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rc, this, 0xE900))
            return FALSE;
        // Comes before WM_INITIALUPDATE so that the value is already there when the view
        // initialises.
        m_pView->SetViewData(0);
        m_pView->SendMessage(WM_INITIALUPDATE);
        const struct
        {
            const char* pszID;
            // The last order has 'N', which is neither buy 'B' nor sell 'S'.
            char cSide;
            int nVolume;
            // In whole currency units, while the feed counts hundredths: 1080 here stands against
            // a close of 108500, or 1085.00.
            double dPrice;
        } orders[] = {{"2330.TW", 'B', 2000, 1080}, {"2317.TW", 'S', 5000, 197.5}, {"2603.TW", 'B', 1000, 191},
                      {"2454.TW", 'N', 3000, 1320}};
        for (const auto& o : orders)
        {
            // Lives for one pass of the loop. SendMessage waits until the view has handled the
            // order, so the address is valid during the call, but the view must copy whatever it
            // keeps.
            COrder order;
            order.strAccountID = "98011234567";
            order.strSymbolID = o.pszID;
            order.cSide = o.cSide;
            order.nVolume = o.nVolume;
            order.dPrice = o.dPrice;
            m_pView->SendMessage(0x537, (WPARAM)-2, (LPARAM)&order);
        }
        m_pView->SetKeepAfterSend(TRUE);
        m_pView->ShowWindow(SW_SHOW);
        return TRUE;
    }
    CViewTradeM* m_pView = nullptr;
    CScriptedStockFeed m_feed;
};

class CBatchOrderShowcaseApp : public CShowcaseApp
{
public:
    CBatchOrderShowcaseApp() : CShowcaseApp("BatchOrderShowcase", START_OLE) {}

protected:
    CWnd* CreateShowcase() override
    {
        CBatchOrderWnd* pWnd = Own(new CBatchOrderWnd);
        if (!pWnd->CreateShown())
            return NULL;
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

// MFC needs its application object constructed before WinMain runs, hence the object at namespace
// scope.
CBatchOrderShowcaseApp theApp;

} // namespace
