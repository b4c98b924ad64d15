// Shows the securities holdings view (證券即時庫存) with its grouped two-row header, live prices
// and present values, and under it the securities fills view (證券成交回報) with its totals line;
// both query a scripted trading object. For screenshots (tools/screenshot.sh); not a test.
#include <afxpriv.h>
#include <afxwin.h>

#include <KRProxy2.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <ctime>
#include <string>
#include <vector>

#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"
#include "TradeColorTable.h"
#include "ViewHolding.h"
#include "ViewMatch.h"

namespace {

// Builds one window in which two account views query a scripted trading object. CreateShown
// installs the colours and the stock feed, then gives the trading object its login, account and
// prepared answers, registers it with DealMgr, and only then creates the views and presses their
// query buttons. The helpers at the top supply the answers' records and a fixed trading date, so
// that the picture does not change with the day it is taken. The window holds one reference to the
// trading object until its destructor.
int ShowcaseTDate(const char*, TDateType, OVS_TDATE* pDate)
{
    struct tm t = {};
    // tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 16;
    t.tm_hour = 10;
    // With -1, mktime works out for itself whether daylight saving applies.
    t.tm_isdst = -1;
    pDate->tdate = (INT32)mktime(&t);
    return 1;
}

// One holdings record: the code, then the figures as decimal text in the order given. The fields
// have no names, so a figure counts by its position alone; the lists below have eighteen figures
// each, which makes nineteen fields.
std::vector<std::string> Holding(const char* pszCode, std::initializer_list<int> figures)
{
    std::vector<std::string> f = {pszCode};
    for (int n : figures)
        f.push_back(std::to_string(n));
    return f;
}

// One fill record. The fields do not follow the order of the parameters: the quantity comes after
// the price, and pszNo comes before the time, fee and tax. Nothing is computed here, so a changed
// quantity or price needs a new amount as well (4000 at 191.5 is 766000).
std::vector<std::string> Fill(const char* pszCode, const char* pszSide, int nQty, const char* pszPrice,
                              const char* pszAmount, const char* pszFee, const char* pszTax, const char* pszTime,
                              const char* pszNo)
{
    return {"20261216", "0", pszCode, pszSide, "0", pszPrice, std::to_string(nQty), pszAmount, pszNo,
            "20261216", pszTime, pszFee, pszTax};
}

class CAccountViewsWnd : public CWnd
{
public:
    ~CAccountViewsWnd() override
    {
        // Gives up the reference that came with new; the pointer is still null if CreateShown
        // never ran.
        if (m_pTS != NULL)
            m_pTS->Release();
    }
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        const struct
        {
            const char* pszID;
            const char* pszName;
            // In hundredths: 108500 is a close of 1085.00.
            INT32 nClose;
        } stocks[] = {{"2330.TW", "台積電", 108500}, {"2317.TW", "鴻海", 19650}, {"2603.TW", "長榮", 19150},
                      {"2454.TW", "聯發科", 132550}};
        for (const auto& s : stocks)
        {
            // The limits lie ten percent either side of the close, in whole numbers: 108500 gives
            // 119350 and 97650.
            SetScriptedListedStock(m_feed, s.pszID,
                                   ScriptedLimitHeader(20261216, s.nClose, s.nClose * 11 / 10, s.nClose * 9 / 10));
            m_feed.symbols[s.pszID].name = s.pszName;
        }
        // The feed is passed by address, which is why it is a member and not a local of this
        // method.
        ovStockSetFeed(&m_feed);

        m_pTS = new CKRTradeStandIn;
        KRP_USER_INFO user = {};
        KRSetText(user.szTradeID, "A123456789");
        m_pTS->SetLoginInfo(&user);
        KRP_ACCOUNT account = {};
        account.nKind = 1;
        KRSetText(account.szAccountID, "98011234567");
        m_pTS->SetAccounts(&account, 1);
        // The records carry the bare code, 2330, while the feed above is keyed by 2330.TW.
        KRQueryAnswer holdings;
        holdings.strServerTime = "2026/12/16 10:05:12";
        holdings.records = {Holding("2330", {12345, 0, 0, 1000, 2000, 0, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                            Holding("2317", {5000, 0, 1000, 0, 0, 0, 0, 0, 0, 2000, 0, 0, 1000, 0, 0, 0, 0, 0}),
                            Holding("2603", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4000, 0, 0, 0, 1000, 0})};
        m_pTS->SetQueryAnswer(KRP_QUERY_HOLDING, &holdings);
        KRQueryAnswer fills;
        fills.strServerTime = "2026/12/16 13:40:05";
        fills.records = {Fill("2330", "1", 1000, "1085", "1085000", "1546", "0", "091502", "B0121"),
                         Fill("2603", "2", 4000, "191.5", "766000", "1091", "2298", "101233", "B0124"),
                         Fill("2454", "1", 1000, "1325.5", "1325500", "1888", "0", "112045", "B0123")};
        m_pTS->SetQueryAnswer(KRP_QUERY_MATCH, &fills);

        const int nService = DealMgr.AddTradeService("SVC", "證券", 1);
        // The second argument must stay the same account number that SetAccounts received above.
        DealMgr.GetTradeService(nService)->AddAccountInfo("9801-1234567 王小明", "98011234567", "");
        DealMgr.SetActService("SVC");
        DealMgr.SetServiceObject("SVC", m_pTS);
        DealMgr.SetTradeConnState(2);
        // A static setting of the view class, so it can be made before any view exists.
        CViewHolding::SetTDateSource(ShowcaseTDate);

        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                      "帳務查詢", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 1270, 790), NULL, 0))
            return FALSE;
        m_pHolding = new CViewHolding;   // deleted with its window
        if (!m_pHolding->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1250, 370), this, 0xE900))
            return FALSE;
        // An MFC frame normally sends this to its views; the plain CWnd used here has to do it
        // itself.
        m_pHolding->SendMessage(WM_INITIALUPDATE);
        // SendMessage returns only after the button's handler has run, unlike a posted command.
        m_pHolding->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);

        m_pMatch = new CViewMatch;   // deleted with its window
        m_pMatch->SetViewData(4);
        if (!m_pMatch->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 375, 1250, 745), this, 0xE901))
            return FALSE;
        m_pMatch->SendMessage(WM_INITIALUPDATE);
        m_pMatch->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
        // The views posted their automatic queries; those ran above.
        MSG msg;
        // Only WM_COMMAND is removed, so paint and other messages stay queued. The casts give the
        // list a single element type.
        for (CWnd* pView : {(CWnd*)m_pHolding, (CWnd*)m_pMatch})
            while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
                ;
        // The host shows its views; here both at once.
        m_pHolding->ShowWindow(SW_SHOW);
        m_pMatch->ShowWindow(SW_SHOW);
        return TRUE;
    }

    CScriptedStockFeed m_feed;
    CKRTradeStandIn* m_pTS = nullptr;
    CViewHolding* m_pHolding = nullptr;
    CViewMatch* m_pMatch = nullptr;
};

class CAccountViewsShowcaseApp : public CShowcaseApp
{
public:
    CAccountViewsShowcaseApp() : CShowcaseApp("AccountViewsShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CAccountViewsWnd* pWnd = Own(new CAccountViewsWnd);
        if (!pWnd->CreateShown())
            return NULL;
        // MFC ends the program when the window in m_pMainWnd is destroyed, so this is set only
        // once the window is complete.
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

CAccountViewsShowcaseApp theApp;

} // namespace
