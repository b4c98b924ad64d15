// Shows an overseas order-query grid (long-lasting sides, market and limit prices, whole-number
// volumes, status links) and an overseas statement grid with its total line. For screenshots
// (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include <Order.h>
#include <ovTrade.h>

#include <ctime>

#include "OvtReportCol.h"
#include "OvtReportCtrl.h"
#include "ShowcaseApp.h"
#include "StockTLRQueryMatchRec.h"
#include "StockTLRQueryRec.h"
#include "TradeColorTable.h"
#include "ViewGridOrders.h"

namespace {

// Fills two read-only grids, one with overseas orders and one with a statement that ends in a
// total line. Small builders create the orders in layers: a common overseas order first, then the
// fields of a query row or of a statement row on top. Each grid is created with its columns, given
// its records and then populated. Column numbers follow the position in the local tables, so a
// table must keep the order of the items in its record class.
struct SHOW_COLUMN
{
    const char* pszCaption;
    int nWidth;
    int nAlign;
};

// Builds a local time in December 2026: tm_year counts from 1900, so 126 is 2026, and tm_mon
// counts from 0, so 11 is December. With tm_isdst at -1, mktime works out daylight saving time
// itself.
time_t At(int nDay, int nHour, int nMin, int nSec)
{
    struct tm t = {};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = -1;
    return mktime(&t);
}

// Sets what both grids need; the caller may replace a field afterwards, as the total line does
// with the remark.
COrder* Overseas(char cSide, const char* pszSymbol, const char* pszName, const char* pszMarket, const char* pszCurrency)
{
    COrder* p = new COrder;
    p->nDealKind = 4;
    p->cSide = cSide;
    p->strSymbolID = pszSymbol;
    p->strSymbolName = pszName;
    p->strMarketName = pszMarket;
    p->strCurrencyName = pszCurrency;
    p->nPriceDecimals = 2;
    p->strRemark = "網路";
    return p;
}

COrder* Query(int nSeq, char cSide, const char* pszSymbol, const char* pszName, int nTradeType, int nPriceType,
              double dPrice, int nVolume, int nFilled, double dAvg, int nStatus, const char* pszStatus)
{
    COrder* p = Overseas(cSide, pszSymbol, pszName, "美股", "美元");
    p->nTradeType = nTradeType;
    p->nPriceType = nPriceType;
    p->dPrice = dPrice;
    p->nVolume = nVolume;
    p->nFilledVolume = nFilled;
    p->dAvgPrice = dAvg;
    p->nStatusCode = nStatus;
    p->strStatusText = pszStatus;
    // The sequence number drives both order number and time: 1 gives U0301 at 21:31:07, 5 gives
    // U0305 at 21:35:35.
    p->strOrderNo.Format("U%04d", 300 + nSeq);
    p->tOrder = At(16, 21, 30 + nSeq, 7 * nSeq % 60);
    return p;
}

// Reads eight values from pCharges, so the caller's array must have at least that many; they are
// copied, and the array may go away afterwards.
COrder* Statement(const char* pszSymbol, const char* pszName, char cSide, int nPriceType, int nFilled, double dPrice,
                  double dAmount, const double* pCharges, time_t tSettle)
{
    COrder* p = Overseas(cSide, pszSymbol, pszName, "港股", "港幣");
    p->nPriceType = nPriceType;
    p->nFilledVolume = nFilled;
    p->dFillPrice = dPrice;
    p->dFillAmount = dAmount;
    for (int i = 0; i < 8; ++i)
        p->dCharges[i] = pCharges[i];
    p->tSettle = tSettle;
    return p;
}

class COverseasRowsWnd : public CWnd
{
public:
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                      "海外委託查詢與對帳單", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 1270, 740),
                      NULL, 0))
            return FALSE;
        const SHOW_COLUMN query[] = {
            {"", 36, 0},       {"動作", 38, 1},   {"委託時間", 130, 0}, {"買賣別", 90, 0}, {"市場別", 45, 0},
            {"股票名稱", 120, 0}, {"原委託", 60, 2}, {"價格", 60, 2},      {"幣別", 45, 0},  {"取消", 50, 2},
            {"成交", 50, 2},   {"均價", 60, 2},   {"委託書號", 60, 0},  {"狀態", 75, 0},  {"來源別", 50, 0},
        };
        // A failure here ends the setup before the records are made.
        if (!MakeGrid(m_query, 6947, CRect(8, 8, 1236, 300), query, sizeof(query) / sizeof(query[0])))
            return FALSE;
        m_query.AddRecord(new CStockTLRQueryAuthRec(1, NULL, Query(1, 'B', "AAPL.US", "蘋果", 100, 4, 0, 1500, 1500, 198.375, 1, "完全成交"), TRUE));
        m_query.AddRecord(new CStockTLRQueryAuthRec(0, NULL, Query(2, 'S', "MSFT.US", "微軟", 0, 5, 412.5, 12000, 4000, 412.5, 2, "部分成交"), TRUE));
        m_query.AddRecord(new CStockTLRQueryAuthRec(0, NULL, Query(3, 'B', "NVDA.US", "輝達", 100, 1, 0, 300, 0, 0, 1, "委託成功"), TRUE));
        m_query.AddRecord(new CStockTLRQueryAuthRec(1, NULL, Query(4, 'S', "TSLA.US", "特斯拉", 0, 0, 0, 2500, 0, 0, 6, "刪單失敗"), TRUE));
        m_query.AddRecord(new CStockTLRQueryAuthRec(0, NULL, Query(5, 'B', "AMZN.US", "亞馬遜", 0, 5, 186.25, 800, 800, 186.2, 1, "完全成交"), TRUE));
        // a view's decimals are drawn as whole numbers all the same
        CXTPReportRecordItem* pVolume = m_query.GetRecords()->GetAt(1)->GetItem(6);
        // Item 6 is the original volume, and record 1 is the second one added, with 12000 shares.
        // This format alone would write 12000.000.
        pVolume->SetFormatString("%.3f");
        m_query.Populate();

        const SHOW_COLUMN book[] = {
            {"市場別", 50, 0},     {"股票名稱", 110, 0}, {"買賣別", 90, 0},   {"成交股數", 63, 2}, {"成交價", 63, 2},
            {"成交價金", 80, 2},   {"手續費", 63, 2},    {"處理費", 55, 2},   {"交易所費", 63, 2}, {"結算費", 55, 2},
            {"匯款手續費", 76, 2}, {"交易稅", 55, 2},    {"印花稅", 55, 2},   {"應收付金額", 90, 2}, {"幣別", 45, 0},
            {"交割日期", 76, 0},   {"來源別", 50, 0},
        };
        if (!MakeGrid(m_book, 6948, CRect(8, 310, 1236, 690), book, sizeof(book) / sizeof(book[0])))
            return FALSE;
        // The first seven values are charges and the last is the net amount. For the buy the
        // charges come to 418.7, and 351350 + 418.7 gives the 351768.7 to be paid, hence the minus
        // sign.
        const double buy[8] = {50, 15, 2.5, 1.2, 0, 0, 350, -351768.7};
        const double sell[8] = {60, 15, 3.1, 1.4, 0, 0, 420, 419500.5};
        // Most entries are the buy and sell values added up, such as 50 + 60 = 110. The fifth,
        // 150, is charged on the total line alone, so the net is -351768.7 + 419500.5 - 150 =
        // 67581.8.
        const double total[8] = {110, 30, 5.6, 2.6, 150, 0, 770, 67581.8};
        m_book.AddRecord(new CStockTLRBook(Statement("0700.HK", "騰訊", 'B', 0, 1000, 351.35, 351350, buy, At(18, 0, 0, 0))));
        m_book.AddRecord(new CStockTLRBook(Statement("0005.HK", "匯豐控股", 'S', 5, 6000, 70.05, 420300, sell, At(18, 0, 0, 0))));
        // A total has no side, volume, price, amount or settlement day of its own, so it passes
        // 'N' and -1 for these and carries only the charges.
        COrder* pTotal = Statement("--", "", 'N', 0, -1, -1, -1, total, -1);
        // Replaces the source text that Overseas put in.
        pTotal->strRemark = "--";
        m_book.AddRecord(new CStockTLRBook(pTotal));
        m_book.Populate();
        return TRUE;
    }

private:
    // Creates the grid as a child of this window and then its columns, so the window must exist
    // first. It returns FALSE with no columns added if the grid cannot be created.
    BOOL MakeGrid(COvtReportCtrl& grid, UINT nID, const CRect& rc, const SHOW_COLUMN* pColumns, int nCount)
    {
        if (!grid.CreateGrid(this, nID, rc, 32, 16, 68))
            return FALSE;
        for (int i = 0; i < nCount; ++i)
        {
            COvtReportCol* pColumn = new COvtReportCol;
            // The index serves as the item number, and the FALSE after the alignment makes the
            // column read-only.
            pColumn->Init(i, pColumns[i].pszCaption, pColumns[i].nWidth, 0, -1, TRUE, pColumns[i].nAlign, FALSE, TRUE, FALSE);
            grid.AddColumn(pColumn);
        }
        return TRUE;
    }

    // Members, so the grids live as long as the window object that holds them.
    COvtReportCtrl m_query;
    COvtReportCtrl m_book;
};

class COverseasRowsShowcaseApp : public CShowcaseApp
{
public:
    COverseasRowsShowcaseApp() : CShowcaseApp("OverseasRowsShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        COverseasRowsWnd* pWnd = Own(new COverseasRowsWnd);
        if (!pWnd->CreateShown())
            return NULL;
        // Reached only when both grids were built; on failure the application gets NULL and no
        // main window is set.
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

COverseasRowsShowcaseApp theApp;

} // namespace
