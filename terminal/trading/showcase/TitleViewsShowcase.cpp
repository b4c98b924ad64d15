// Shows a securities order-query title view: title, account combo, query button, account and
// time lines, the gradient above the grid and query rows (net volumes, limit-up price, status
// links), and under it a fill list view with rows coloured by side. For screenshots
// (tools/screenshot.sh); not a test.
#include <afxpriv.h>
#include <afxwin.h>

#include <Order.h>
#include <ovTrade.h>

#include <ctime>

#include "ShowcaseApp.h"
#include "StockQueryRec.h"
#include "TradeColorTable.h"
#include "ViewGridOrders.h"
#include "ViewTitleListView.h"
#include "ViewTitleReport.h"

namespace {

// The fill list: time, symbol, volume, price.
class CFillListView : public CViewTitleListView
{
public:
    // Appends the order as the last row and returns FALSE if the list refuses the item. Column 0
    // takes the order number as the item text; columns 1 to 3 take symbol, filled volume and
    // price.
    BOOL AddOrderRow(COrder* pOrder) override
    {
        const int nItem = m_wndList.InsertItem(m_wndList.GetItemCount(), pOrder->strOrderNo);
        if (nItem < 0)
            return FALSE;
        m_wndList.SetItemText(nItem, 1, pOrder->FormatSymbolString(0));
        CString str;
        str.Format("%d", pOrder->nFilledVolume);
        m_wndList.SetItemText(nItem, 2, str);
        str.Format("%.2f", pOrder->dPrice);
        m_wndList.SetItemText(nItem, 3, str);
        // The row keeps a pointer to the order, not a copy, so the order has to live as long as
        // the row.
        m_wndList.SetItemData(nItem, (DWORD_PTR)pOrder);
        return TRUE;
    }
};

// Builds a sample order on the heap. The sequence number also drives the order number, order type
// and time, so that rows differ without further arguments.
COrder* QueryOrder(int nSeq, char cSide, const char* pszSymbol, const char* pszName, int nVolume, int nCancelled,
                   int nFilled, double dPrice, int nPriceType, int nStatus, const char* pszStatus)
{
    COrder* p = new COrder;
    p->nSeqNo = nSeq;
    p->cSide = cSide;
    p->strSymbolID = pszSymbol;
    p->strSymbolName = pszName;
    p->nVolume = nVolume;
    p->nCancelledVolume = nCancelled;
    // The flag follows from the cancelled volume: order 1 with 2000 cancelled gets 0x02, the
    // others get 0.
    p->nFlags = nCancelled > 0 ? 0x02 : 0;
    p->nFilledVolume = nFilled;
    p->dPrice = dPrice;
    p->nPriceType = nPriceType;
    p->nStatusCode = nStatus;
    p->strStatusText = pszStatus;
    // Sequence numbers divisible by three, here 3 and 6, get type 5; the rest get 0.
    p->nOrderType = nSeq % 3 == 0 ? 5 : 0;
    // Sequence 1 gives B0121 and sequence 7 gives B0127.
    p->strOrderNo.Format("B%04d", 120 + nSeq);
    struct tm t = {};
    // tm_year counts from 1900 and tm_mon from 0, so this is 16 December 2026.
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 16;
    t.tm_hour = 9;
    // Later sequence numbers get later times: order 1 is stamped 09:02:07 and order 7 09:14:49.
    t.tm_min = 2 * nSeq;
    t.tm_sec = 7 * nSeq % 60;
    // A negative value makes mktime work out itself whether daylight saving applies.
    t.tm_isdst = -1;
    p->tOrder = mktime(&t);
    return p;
}

class CTitleViewsWnd : public CWnd
{
public:
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        const int nService = DealMgr.AddTradeService("SVC", "證券", 1);
        // Two accounts give the account combo a choice; OnAccountSelected(0, TRUE) below takes the
        // one at index 0.
        DealMgr.GetTradeService(nService)->AddAccountInfo("9801-1234567 王小明", "98011234567", "");
        DealMgr.GetTradeService(nService)->AddAccountInfo("9801-7654321 陳大文", "98017654321", "");
        DealMgr.SetActService("SVC");
        DealMgr.SetTradeConnState(2);
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                      "委託查詢", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 1250, 760), NULL, 0))
            return FALSE;
        m_pReport = new CViewTitleReport;   // deleted with its window
        if (!m_pReport->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1220, 400), this, 0xE900))
            return FALSE;
        // Title and columns are set before WM_INITIALUPDATE, and the fill list below keeps the
        // same order.
        m_pReport->SetTitle("證券委託查詢");
        m_pReport->SetupColumns(g_stockQueryColumns, 11);
        m_pReport->SendMessage(WM_INITIALUPDATE);
        m_pReport->OnAccountSelected(0, TRUE);
        m_pReport->SetTimeCaption("查詢時間");
        m_pReport->SetUpdateTime("20261216 093105");
        COvtReportCtrl* pGrid = m_pReport->GetGrid();
        // The four orders cover different states. In this one 5000 less 2000 cancelled leaves
        // 3000, of which 1000 are filled. Orders 2 and 4 carry price 0 with a non-zero price type.
        pGrid->AddRecord(new CStockQueryRec(1, NULL, QueryOrder(1, 'B', "2330.TW", "台積電", 5000, 2000, 1000, 1085, 0, 1, "部分成交"), TRUE));
        pGrid->AddRecord(new CStockQueryRec(0, NULL, QueryOrder(2, 'S', "2317.TW", "鴻海", 3000, 0, 0, 0, 1, 4, "委託成功"), TRUE));
        pGrid->AddRecord(new CStockQueryRec(0, NULL, QueryOrder(3, 'B', "2454.TW", "聯發科", 1000, 0, 1000, 1325.5, 0, 1, "完全成交"), TRUE));
        pGrid->AddRecord(new CStockQueryRec(1, NULL, QueryOrder(4, 'S', "2603.TW", "長榮", 12000, 0, 4000, 0, 2, 6, "刪單失敗"), TRUE));
        // Populate builds the visible rows from the records added so far, so it follows the last
        // AddRecord and precedes the column fitting.
        pGrid->Populate();
        ViewAutoFitReportColumns(pGrid);
        pGrid->RedrawControl();

        m_pList = new CFillListView;   // deleted with its window
        if (!m_pList->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 405, 1220, 720), this, 0xE901))
            return FALSE;
        m_pList->SetTitle("成交回報");
        // One entry for each of the four columns AddOrderRow fills, in the same order. The count
        // passed to SetupColumns must change with the table.
        const VIEW_LIST_COLUMN columns[] = {{37593, 0, 100}, {37595, 0, 180}, {37599, 1, 100}, {37597, 1, 100}};
        m_pList->SetupColumns(columns, 4);
        m_pList->SendMessage(WM_INITIALUPDATE);
        m_pList->AddOrderRow(QueryOrder(5, 'B', "2330.TW", "台積電", 1000, 0, 1000, 1085, 0, 1, ""));
        m_pList->AddOrderRow(QueryOrder(6, 'S', "2603.TW", "長榮", 4000, 0, 4000, 191.5, 0, 1, ""));
        m_pList->AddOrderRow(QueryOrder(7, 'B', "2454.TW", "聯發科", 1000, 0, 1000, 1325.5, 0, 1, ""));
        // Colouring and sorting come after the last row is added, so that both cover the three
        // rows. Column 1 is the symbol.
        m_pList->ColorRowsBySide();
        m_pList->SortByColumn(1, TRUE);
        // The host shows its views; here both at once.
        m_pReport->ShowWindow(SW_SHOW);
        m_pList->ShowWindow(SW_SHOW);
        return TRUE;
    }

    CViewTitleReport* m_pReport = nullptr;
    CFillListView* m_pList = nullptr;
};

class CTitleViewsShowcaseApp : public CShowcaseApp
{
public:
    CTitleViewsShowcaseApp() : CShowcaseApp("TitleViewsShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CTitleViewsWnd* pWnd = Own(new CTitleViewsWnd);
        // On failure m_pMainWnd stays unset and the NULL tells the base class that there is no
        // showcase window.
        if (!pWnd->CreateShown())
            return NULL;
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

CTitleViewsShowcaseApp theApp;

} // namespace
