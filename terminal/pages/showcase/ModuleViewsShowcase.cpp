// The tele page view and the exchange-rate table on screen (for screenshots): "tele" shows the
// page home with a page written into it (a coloured line and a rule among them), "fx" the table
// of catalogue node 1102 with eleven currencies over scripted quotes, one just ticked. Not run
// by ctest.
#include <afxwin.h>

#include "AppConfig.h"
#include "HeaderRecords.h"
#include "KNProxyApi.h"
#include "ModuleCatalog.h"
#include "ModuleDocView.h"
#include "ModuleViews.h"
#include "QuoteDataMgr.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"
#include "SysParam.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The three tables run in parallel: entry i of each describes the same currency. Prepare walks
// them with a fixed count of 11, so a new currency needs an entry in all three and a higher count
// there.
const char* const kCurrencies[] = {"TWD.FX", "JPY.FX", "EUR.FX", "GBP.FX", "CHF.FX", "CNY.FX",
                                   "HKD.FX", "KRW.FX", "CAD.FX", "AUD.FX", "NZD.FX"};
// Bid of each, in units of 0.0001 (dollars per unit for "f", units per dollar for "t").
const INT32 kBids[] = {299800, 1498000, 10999, 12650, 11240, 71200, 77800, 13240000, 13600, 6550, 6010};
const char* const kFlags[] = {"t", "t", "f", "f", "f", "t", "t", "t", "t", "f", "f"};

// Builds the raw header bytes that the scripted feed hands out. The previous close equals the bid,
// and the ask lies a five-thousandth higher in whole units: 1498000 gives 1498000 + 299 = 1498299.
// Fields not set here are zero.
std::vector<BYTE> Quote(INT32 nBid)
{
    RTHeader18 h;
    memset(&h, 0, sizeof(h));
    h.p.nPreClose = nBid;
    h.nBid = nBid;
    h.nAsk = nBid + nBid / 5000;
    const BYTE* b = reinterpret_cast<const BYTE*>(&h);
    return std::vector<BYTE>(b, b + sizeof(h));
}

class CModuleShowcaseWnd : public CWnd
{
public:
    CModuleDocView m_docView;

    BOOL CreateShowcase(bool bTable)
    {
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)),
                      bTable ? "交叉匯率 - module://6?1102" : "dov頁 - module://3",
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20, 1000, 640, NULL, NULL))
            return FALSE;
        CRect rc;
        GetClientRect(&rc);
        CPageLink link;
        // Module 6 with parameter 1102 leads to the list that Prepare files under the same number,
        // so the two must stay equal.
        link.Set(CPageLink::SchemeModule, bTable ? "6" : "3", bTable ? "1102" : "");
        CView* pView = m_docView.Open(link, this, rc.Width(), rc.Height());
        if (pView == NULL)
            return FALSE;
        // The casts give both branches of the conditional a common type, as neither view class
        // pointer converts to the other.
        CChildViewWnd* pChild = bTable ? (CChildViewWnd*)new CFXTableViewWnd : (CChildViewWnd*)new CTeleViewWnd;
        if (!pChild->Create(NULL, "", WS_CHILD | WS_VISIBLE, rc, pView, 2))
            return FALSE;
        // Set once the child has a window, so OnSize cannot move one that does not exist yet.
        m_pChild = pChild;
        pChild->OnInitView();
        if (CTeleViewWnd* pTele = DYNAMIC_DOWNCAST(CTeleViewWnd, pChild))
            WritePage(pTele);
        return TRUE;
    }
    CChildViewWnd* m_pChild = NULL;

private:
    static void WritePage(CTeleViewWnd* pTele)
    {
        const char* const lines[] = {
            "0388.HK  香港交易所                                  HKEX   2026/12/17 16:10",
            "",
            "  按盤價      328.400     變動     +2.600    (+0.80%)",
            "  最高        330.000     最低    325.200    成交額  28.15億",
            "  開市        326.000     前收    325.800    成交量   8.57百萬股",
            "",
            "  買入  328.200  328.000  327.800  327.600  327.400",
            "  賣出  328.400  328.600  328.800  329.000  329.200",
            "",
            "  恒生指數  20,134.52   +183.06      國企指數   7,265.41    +71.22",
            "",
            "  頁 9999: 頁目錄    頁 0388: 本頁    頁 0700, 0005, 0941: 成分股",
        };
        std::string page;
        for (const char* p : lines) {
            std::string line(p);
            // Each line is padded to 80 bytes, so line n starts at byte 80 * n of the page. The
            // length counts bytes, not characters.
            line.resize(80, ' ');
            page += line;
        }
        pTele->WriteChars(0, reinterpret_cast<const BYTE*>(page.data()), (int)page.size());
        CTextLineCtrl* pLines = pTele->GetLineCtrl();
        // A line with spans shows its spans only: the price in the text colours, the change in red.
        pLines->SetColorText(2, 0, page.substr(160, 30).c_str(), 21, 20);
        pLines->SetColorText(2, 35, "+2.600", 28, 20);
        pLines->SetColorText(2, 45, "(+0.80%)", 28, 20);
        pLines->SetRule(10, 70, 2);
    }
    // Closing the window ends the message loop. The object does not delete itself, since the
    // application passed it to Own.
    void PostNcDestroy() override { ::PostQuitMessage(0); }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CWnd::OnSize(nType, cx, cy);
        // Sizes arrive while CreateEx is still running, before there is a view, and a minimised
        // window reports 0 by 0. The child sits inside the view and does not follow its size, so
        // both are moved.
        if (m_docView.GetView() != NULL && cx > 0 && cy > 0) {
            m_docView.GetView()->MoveWindow(0, 0, cx, cy);
            if (m_pChild != NULL)
                m_pChild->MoveWindow(0, 0, cx, cy);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModuleShowcaseWnd, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

class CModuleViewsShowcaseApp : public CShowcaseApp
{
public:
    CModuleViewsShowcaseApp() : CShowcaseApp("ovkmoduleviews_showcase", START_PAGES) {}

protected:
    BOOL Prepare() override
    {
        // The feed has to be installed before the data manager is initialised, and the manager is
        // announced last, when it is ready for the views. Finish takes things down the other way
        // round.
        GetSysParam().m_nDefaultFont = 12;
        CModuleItemList list;
        list.m_nId = 1102;
        list.m_strCaption = "交叉匯率";
        for (int i = 0; i < 11; i++) {
            CScriptedStockFeed::Symbol& s = m_feed.symbols[kCurrencies[i]];
            s.nSymbolType = 1;
            s.nHeaderType = 18;
            // Type and size must match the RTHeader18 record that Quote fills, and the 4 decimals
            // match its units: a bid of 10999 stands for 1.0999.
            s.nHeaderSize = (int)sizeof(RTHeader18);
            s.nDecimals = 4;
            s.lists[2].nType = 1;
            s.lists[2].nSize = 16;
            m_feed.quotes[kCurrencies[i]] = Quote(kBids[i]);
            list.Add(CModuleItem(kCurrencies[i], kFlags[i]));
        }
        GetAppConfig().GetMenuSource(1102)->AddList(list);
        ovStockSetFeed(&m_feed);
        // A one-pixel popup that is not made visible serves as parent for the data manager's
        // window.
        if (!m_dataParent.CreateEx(0, AfxRegisterWndClass(0), "data", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0) ||
            !m_data.Create(&m_dataParent, 1001))
            return FALSE;
        m_data.Init();
        SetQuoteDataMgr(&m_data);
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        CModuleShowcaseWnd* pWnd = Own(new CModuleShowcaseWnd);
        // Without the "fx" argument the tele page is shown.
        return pWnd->CreateShowcase(IsArg("fx") != FALSE) ? pWnd : NULL;
    }
    void Shown() override
    {
        CModuleShowcaseWnd* pWnd = static_cast<CModuleShowcaseWnd*>(m_pMainWnd);
        CFXTableViewWnd* pFx = DYNAMIC_DOWNCAST(CFXTableViewWnd, pWnd->m_pChild);
        // The tele page has no table to mark, so it is finished at this point.
        if (pFx == NULL)
            return;
        // JPY just ticked: its line and column marked.
        m_feed.quotes["JPY.FX"] = Quote(1503500);
        // The notification is laid out by hand: the symbol in bytes 0 to 15, padded with zeros by
        // strncpy, a 32-bit 1 at byte 16 and a 16-bit 2 at byte 20. The new quote, up from 149.80
        // to 150.35, is stored beforehand so that it is there when the table handles the message.
        std::vector<BYTE> tick(KN_NOTIFY_PAYLOAD, 0);
        strncpy(reinterpret_cast<char*>(tick.data()), "JPY.FX", 16);
        const INT32 n = 1;
        memcpy(&tick[16], &n, 4);
        const INT16 nTick = 2;
        memcpy(&tick[20], &nTick, 2);
        CFXTableWnd::SetClock(&FrozenClock);
        // SendMessage returns after the table has handled the tick, so the local buffer lives long
        // enough. The clock is frozen first, so the marks get a time that does not advance.
        pFx->GetTable().SendMessage(KN_NOTIFY_MESSAGE, KNN_TICKCHANGE, (LPARAM)tick.data());
    }
    void Finish() override
    {
        // The manager is withdrawn from the views before it is shut down, its window goes before
        // its parent's, and the feed is removed last. The handle tests cover a Prepare that
        // stopped halfway.
        CFXTableWnd::SetClock(NULL);
        SetQuoteDataMgr(NULL);
        m_data.Fini();
        if (m_data.GetSafeHwnd() != NULL)
            m_data.DestroyWindow();
        if (m_dataParent.GetSafeHwnd() != NULL)
            m_dataParent.DestroyWindow();
        ovStockSetFeed(NULL);
    }
    // The marks stay for the screenshot.
    static time_t FrozenClock() { return 1000000; }

    // Declared ahead of the manager so that it is destroyed after it.
    CScriptedStockFeed m_feed;
    CQuoteDataMgr m_data;
    CWnd m_dataParent;
};

CModuleViewsShowcaseApp theApp;

} // namespace
